/*
 * Writes the "USER GROUP" commands for one group and, where needed, one member. Both go through
 * QuoteCommandField together with the field's name, and TFWUserGroupV2 calls these builders from
 * the lambdas it hands to the sending methods.
 */
#include "firewall/modules/src/model/OFWUserGroupV2Cmd.h"

namespace {

constexpr std::string_view kGroupField = "Group";
constexpr std::string_view kMemberField = "Member";

} // namespace

std::string TFWUserGroupV2Cmd::ShowLine(const std::string& group)
{
    return "USER GROUP SHOW " + QuoteCommandField(kGroupField, group);
}

std::string TFWUserGroupV2Cmd::CreateLine(const std::string& group, const std::string& firstMember)
{
    return "USER GROUP CREATE " + QuoteCommandField(kGroupField, group) + " " + QuoteCommandField(kMemberField, firstMember);
}

std::string TFWUserGroupV2Cmd::AddUserLine(const std::string& group, const std::string& member)
{
    return "USER GROUP ADDUSER " + QuoteCommandField(kGroupField, group) + " " + QuoteCommandField(kMemberField, member);
}

std::string TFWUserGroupV2Cmd::DelUserLine(const std::string& group, const std::string& member)
{
    return "USER GROUP DELUSER " + QuoteCommandField(kGroupField, group) + " " + QuoteCommandField(kMemberField, member);
}

std::string TFWUserGroupV2Cmd::CheckLine(const std::string& group)
{
    // CHECK takes the group as name=, whereas the other commands here expect it by position,
    // directly after the verb.
    return "USER GROUP CHECK name=" + QuoteCommandField(kGroupField, group);
}

std::string TFWUserGroupV2Cmd::RemoveLine(const std::string& group)
{
    return "USER GROUP REMOVE " + QuoteCommandField(kGroupField, group);
}
