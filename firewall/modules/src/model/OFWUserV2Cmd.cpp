#include "firewall/modules/src/model/OFWUserV2Cmd.h"

std::string TFWUserV2Cmd::ShowLine(const std::string& dn)
{
    return "USER SHOW " + Quoted(dn);
}

std::string TFWUserV2Cmd::CreateLine(const std::string& uid, const std::string& surname, const std::string& givenName)
{
    return "USER CREATE " + Quoted(uid) + " " + Quoted(surname) + " " + Quoted(givenName);
}

std::string TFWUserV2Cmd::SetAttributeLine(const std::string& dn, std::string_view attribute, const std::string& value)
{
    return "USER UPDATE " + Quoted(dn) + " MOD " + std::string(attribute) + " " + Quoted(value);
}

std::string TFWUserV2Cmd::RemoveAttributeLine(const std::string& dn, std::string_view attribute)
{
    return "USER UPDATE " + Quoted(dn) + " DEL " + std::string(attribute);
}

std::string TFWUserV2Cmd::PasswordLine(const std::string& dn, const std::string& password, std::string_view method,
                                       std::string_view hash)
{
    std::string line = "USER PASSWORD dn=" + Quoted(dn + " ") + " password=" + Quoted(password);
    if (!method.empty())
        line += " method=" + std::string(method);
    if (!hash.empty())
        line += " hash=" + std::string(hash);
    return line;
}

std::string TFWUserV2Cmd::CheckLine(const std::string& dn)
{
    return "USER CHECK name=" + Quoted(dn);
}

std::string TFWUserV2Cmd::RemoveLine(const std::string& dn)
{
    return "USER REMOVE " + Quoted(dn);
}

std::string TFWUserV2Cmd::ListLine(const std::string& query)
{
    return "USER LIST " + QueryValue("Search", query);
}
