#pragma once

// The command builder of directory users.

#include "firewall/modules/src/model/OFWUserV2.h"

class TFWUserV2Cmd : public TFWObjectCmd {
public:
    using TFWObjectCmd::TFWObjectCmd;

    static std::string ShowLine(const std::string& dn);
    static std::string CreateLine(const std::string& uid, const std::string& surname, const std::string& givenName);
    static std::string SetAttributeLine(const std::string& dn, std::string_view attribute, const std::string& value);
    static std::string RemoveAttributeLine(const std::string& dn, std::string_view attribute);
    // method and hash empty when not sent.
    static std::string PasswordLine(const std::string& dn, const std::string& password, std::string_view method,
                                    std::string_view hash);
    static std::string CheckLine(const std::string& dn);
    static std::string RemoveLine(const std::string& dn);
    static std::string ListLine(const std::string& query);
};
