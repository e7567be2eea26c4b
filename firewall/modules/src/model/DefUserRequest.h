#pragma once

#include <cstdint>
#include <string>

// A certificate request as "USER REQUEST SHOW" gives it (section "Request").
struct TUserRequest {
    int32_t RequestId = 0;
    std::string LastName;
    std::string FirstName;
    std::string Mail;
    std::string Description;
    std::string Phone;
    std::string Password; // a secret: never shown nor logged
    std::string Login;
    std::string RequestType;
};
