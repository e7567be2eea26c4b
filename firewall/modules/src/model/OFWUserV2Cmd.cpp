#include "firewall/modules/src/model/OFWUserV2Cmd.h"

namespace {

constexpr std::string_view kUserField = "User";

} // namespace

std::string TFWUserV2Cmd::ShowLine(const std::string& dn)
{
    return "USER SHOW " + QuoteCommandField(kUserField, dn);
}

std::string TFWUserV2Cmd::CreateLine(const std::string& uid, const std::string& surname, const std::string& givenName)
{
    return "USER CREATE " + QuoteCommandField("Login", uid) + " " + QuoteCommandField("Surname", surname) + " "
           + QuoteCommandField("Given name", givenName);
}

std::string TFWUserV2Cmd::SetAttributeLine(const std::string& dn, std::string_view attribute, const std::string& value)
{
    return "USER UPDATE " + QuoteCommandField(kUserField, dn) + " MOD " + std::string(attribute) + " "
           + QuoteCommandField(attribute, value);
}

std::string TFWUserV2Cmd::RemoveAttributeLine(const std::string& dn, std::string_view attribute)
{
    return "USER UPDATE " + QuoteCommandField(kUserField, dn) + " DEL " + std::string(attribute);
}

std::string TFWUserV2Cmd::PasswordLine(const std::string& dn, const std::string& password, std::string_view method,
                                       std::string_view hash)
{
    std::string line = "USER PASSWORD dn=" + QuoteCommandField(kUserField, dn + " ")
                       + " password=" + QuoteCommandField("Password", password);
    if (!method.empty())
        line += " method=" + std::string(method);
    if (!hash.empty())
        line += " hash=" + std::string(hash);
    return line;
}

std::string TFWUserV2Cmd::CheckLine(const std::string& dn)
{
    return "USER CHECK name=" + QuoteCommandField(kUserField, dn);
}

std::string TFWUserV2Cmd::RemoveLine(const std::string& dn)
{
    return "USER REMOVE " + QuoteCommandField(kUserField, dn);
}

std::string TFWUserV2Cmd::ListLine(const std::string& query)
{
    return "USER LIST " + QueryValue("Search", query);
}
