#pragma once

// What the appliance's certificate authority offers: whether it exists, the
// key sizes it accepts and its default key sizes and validities (days). The
// caller owns the record; a fill replaces the lists.

#include <cstdint>
#include <vector>

class TPKIProperties {
public:
    bool Initialized = false;
    std::vector<int32_t> CaKeySizes;
    int32_t DefaultCaKeySize = 0;
    int32_t DefaultCaDays = 0;
    int32_t DefaultCrlDays = 0;
    std::vector<int32_t> UserKeySizes;
    int32_t DefaultUserKeySize = 0;
    int32_t DefaultUserDays = 0;
};
