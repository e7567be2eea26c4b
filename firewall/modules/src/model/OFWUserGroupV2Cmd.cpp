#include "firewall/modules/src/model/OFWUserGroupV2Cmd.h"

std::string TFWUserGroupV2Cmd::ShowLine(const std::string& group)
{
    return "USER GROUP SHOW " + Quoted(group);
}

std::string TFWUserGroupV2Cmd::CreateLine(const std::string& group, const std::string& firstMember)
{
    return "USER GROUP CREATE " + Quoted(group) + " " + Quoted(firstMember);
}

std::string TFWUserGroupV2Cmd::AddUserLine(const std::string& group, const std::string& member)
{
    return "USER GROUP ADDUSER " + Quoted(group) + " " + Quoted(member);
}

std::string TFWUserGroupV2Cmd::DelUserLine(const std::string& group, const std::string& member)
{
    return "USER GROUP DELUSER " + Quoted(group) + " " + Quoted(member);
}

std::string TFWUserGroupV2Cmd::CheckLine(const std::string& group)
{
    return "USER GROUP CHECK name=" + Quoted(group);
}

std::string TFWUserGroupV2Cmd::RemoveLine(const std::string& group)
{
    return "USER GROUP REMOVE " + Quoted(group);
}
