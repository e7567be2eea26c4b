#include "firewall/modules/DynaDNS/src/ODDNSCmd.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"

namespace {

bool IsOn(const std::string& value)
{
    return SameText(Trim(value), "on");
}

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

uint32_t ReadNumber(TSections& answer, const std::string& section, const char* key)
{
    const int32_t value = answer.ReadInteger(section, key, 0);
    return value < 0 ? 0 : static_cast<uint32_t>(value);
}

} // namespace

bool TZELDDNSCmd::NamedCommand(const char* verb, const std::string& name)
{
    return SendBuiltCommand([&] { return std::string("CONFIG DDNSCLIENT ") + verb + " name=" + Quoted(name); });
}

bool TZELDDNSCmd::SetValue(const std::string& name, const char* key, const std::string& value)
{
    return SendBuiltCommand(
        [&] { return "CONFIG DDNSCLIENT SET name=" + Quoted(name) + " " + key + "=" + Quoted(value); });
}

bool TZELDDNSCmd::LoadConfigList(TDDNSConfigList& list)
{
    DebugTrace("DynamicDNS command LoadConfigList.", 0, false);
    if (!SendCommand("CONFIG DDNSCLIENT LIST"))
        return false;
    std::vector<std::string> names;
    const TStringList listed = GetSections().ReadSectionLines("Result");
    for (int i = 0; i < listed.Count(); ++i)
        if (const std::string name = Trim(listed[i]); !name.empty())
            names.push_back(name);
    for (const std::string& name : names) {
        DebugTrace("DynamicDNS command LoadConfigList client " + name + ".", 0, false);
        if (!NamedCommand("SHOW", name))
            return false;
        TSections& answer = GetSections();
        const bool dyn = SameText(Trim(answer.ReadString(name, "Provider", "")), "DynDNS");
        std::unique_ptr<TDDNSClient> client;
        if (dyn)
            client = std::make_unique<TDynDNSClient>(name);
        else
            client = std::make_unique<TDDNSClient>(name, 0);
        client->State = IsOn(answer.ReadString(name, "State", "off"));
        client->HostName = answer.ReadString(name, "Hostname", "");
        client->UserName = answer.ReadString(name, "User", "");
        client->Password = answer.ReadString(name, "Password", "");
        client->RenewInterval = ReadNumber(answer, name, "RenewInterval");
        client->DynamicStatus = static_cast<uint8_t>(ReadNumber(answer, name, "DynamicStatus"));
        client->BrokenCode = static_cast<uint8_t>(ReadNumber(answer, name, "BrokenCode"));
        client->LastKnownIP = answer.ReadString(name, "LastKnownIP", "");
        client->LastEventGMTDate = answer.ReadString(name, "LastEventGMTDate", "");
        if (IsOn(answer.ReadString(name, "WildcardOption", "off")))
            client->Options |= TDDNSClient::kWildcardOption;
        if (auto* d = dynamic_cast<TDynDNSClient*>(client.get())) {
            d->Service = DDNSWordIndex(DDNSServiceWords(), Trim(answer.ReadString(name, "Service", "")));
            d->Protocol = DDNSWordIndex(DDNSProtocolWords(), Trim(answer.ReadString(name, "Protocol", "")));
            d->Server = answer.ReadString(name, "Server", "");
            if (IsOn(answer.ReadString(name, "OfflineOption", "off")))
                d->Options |= TDDNSClient::kOfflineOption;
        }
        client->SaveState();
        list.Add(std::move(client));
    }
    DebugTrace("DynamicDNS command LoadConfigList. Done.", 0, false);
    return true;
}

bool TZELDDNSCmd::Update(const TDDNSClient& client, bool onlyChanges)
{
    const TDDNSClient& ref = client.GetReference();
    // The login and password are compared exactly: a change of letter case is sent.
    const auto text = [&](const char* key, const std::string& value, const std::string& old, bool exact) {
        const bool same = exact ? value == old : SameText(value, old);
        return (onlyChanges && same) || SetValue(client.Name, key, value);
    };
    if (!text("User", client.UserName, ref.UserName, true) ||
        !text("Password", client.Password, ref.Password, true) ||
        !text("Hostname", client.HostName, ref.HostName, false))
        return false;
    if ((!onlyChanges || client.RenewInterval != ref.RenewInterval) &&
        !SetValue(client.Name, "RenewInterval", std::to_string(client.RenewInterval)))
        return false;
    for (const auto& [bit, key] : {std::pair<uint8_t, const char*>{TDDNSClient::kOfflineOption, "OfflineOption"},
                                   {TDDNSClient::kWildcardOption, "WildcardOption"}}) {
        const bool on = client.Options & bit;
        if ((!onlyChanges || on != bool(ref.Options & bit)) && !SetValue(client.Name, key, OnOff(on)))
            return false;
    }
    if (client.Provider == 1) {
        const auto& dyn = dynamic_cast<const TDynDNSClient&>(client);
        const auto& old = dynamic_cast<const TDynDNSClient&>(ref);
        if (!text("Server", dyn.Server, old.Server, false))
            return false;
        if ((!onlyChanges || dyn.Service != old.Service) &&
            !SetValue(client.Name, "Service", DDNSServiceWords()[dyn.Service]))
            return false;
        if ((!onlyChanges || dyn.Protocol != old.Protocol) &&
            !SetValue(client.Name, "Protocol", DDNSProtocolWords()[dyn.Protocol]))
            return false;
    }
    if (client.ResetPending && !NamedCommand("RESETEVENT", client.Name))
        return false;
    return (onlyChanges && client.State == ref.State) || SetValue(client.Name, "State", OnOff(client.State));
}

bool TZELDDNSCmd::SendConfigList(TDDNSConfigList& list)
{
    std::vector<TDDNSClient*> added, modified, removed;
    if (list.Reference())
        list.Reference()->Diff(list, added, modified, removed);
    for (TDDNSClient* client : added) {
        if (!SendBuiltCommand([&] {
                return "CONFIG DDNSCLIENT NEW name=" + Quoted(client->Name) +
                       " provider=" + Quoted(DDNSProviderWords()[client->Provider == 1 ? 1 : 0]);
            }) ||
            !Update(*client, false))
            return false;
        list.SaveClientState(*client);
    }
    for (TDDNSClient* client : removed) {
        if (!NamedCommand("DELETE", client->Name))
            return false;
        list.Reference()->Remove(*client);
    }
    for (TDDNSClient* client : modified) {
        if (!Update(*client, true))
            return false;
        list.SaveClientState(*client);
    }
    return true;
}
