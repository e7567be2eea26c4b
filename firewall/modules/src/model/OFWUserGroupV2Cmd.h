/*
 * Declares the builders for group commands as static functions, so that a line can be made without
 * a session; an object of the class is needed only to send it, through what TFWObjectCmd provides.
 */
#pragma once

// The command lines of directory user groups.

#include "firewall/modules/src/model/OFWUserGroupV2.h"

class TFWUserGroupV2Cmd : public TFWObjectCmd {
public:
    using TFWObjectCmd::TFWObjectCmd;

    static std::string ListLine() { return "USER GROUP LIST"; }
    static std::string ShowLine(const std::string& group);
    static std::string CreateLine(const std::string& group, const std::string& firstMember);
    static std::string AddUserLine(const std::string& group, const std::string& member);
    static std::string DelUserLine(const std::string& group, const std::string& member);
    static std::string CheckLine(const std::string& group);
    static std::string RemoveLine(const std::string& group);
};
