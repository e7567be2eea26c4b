/*
 * Translates between client objects and the appliance's CONFIG DDNSCLIENT commands.
 * LoadConfigList() lists the names, asks for each client with SHOW and saves each as its own
 * reference state. SendConfigList() lets the list's reference sort clients into added, removed and
 * modified, has NamedLine() and UpdateLines() build the commands, and then sends them, updating
 * the reference after each client. That order matters: building can throw on a value that cannot
 * be sent, while sending changes the appliance.
 */
#include "firewall/modules/DynaDNS/src/ODDNSCmd.h"

#include "firewall/modules/src/CommandValue.h"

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
    // A missing key reads as 0 and a negative value is raised to 0, as the cast would otherwise
    // turn -1 into 4294967295.
    const int32_t value = answer.ReadInteger(section, key, 0);
    return value < 0 ? 0 : static_cast<uint32_t>(value);
}

} // namespace

std::string TZELDDNSCmd::NamedLine(const char* verb, const std::string& name)
{
    return std::string("CONFIG DDNSCLIENT ") + verb + " name=" + QuoteCommandField("name", name);
}

bool TZELDDNSCmd::NamedCommand(const char* verb, const std::string& name)
{
    // The line is built inside the callback, so an ECommandValueError from quoting the name is
    // raised within SendBuiltCommand() and not before it.
    return SendBuiltCommand([&] { return NamedLine(verb, name); });
}

bool TZELDDNSCmd::SendLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (!SendCommand(line))
            return false;
    return true;
}

bool TZELDDNSCmd::LoadConfigList(TDDNSConfigList& list)
{
    DebugTrace("DynamicDNS command LoadConfigList.", 0, false);
    if (!SendCommand("CONFIG DDNSCLIENT LIST"))
        return false;
    // All names are copied out before the first SHOW, because the answers to both commands are
    // read through GetSections().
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
        // The answer's section bears the client's name. A provider other than DynDNS, or none,
        // gives a plain client with provider 0, without service, protocol or server.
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
        // What was just read becomes the reference, so UpdateLines() later finds a difference only
        // where a value has been changed since.
        client->SaveState();
        list.Add(std::move(client));
    }
    DebugTrace("DynamicDNS command LoadConfigList. Done.", 0, false);
    return true;
}

// Each value travels in a SET line of its own. With onlyChanges, a client whose interval alone
// went from 28 to 30 days gives one line, setting RenewInterval to 2592000.
std::vector<std::string> TZELDDNSCmd::UpdateLines(const TDDNSClient& client, bool onlyChanges)
{
    const TDDNSClient& ref = client.GetReference();
    std::vector<std::string> lines;
    const auto set = [&](const char* key, const std::string& value) {
        lines.push_back("CONFIG DDNSCLIENT SET name=" + QuoteCommandField("name", client.Name) +
                        QuotedCommandArgument(key, value));
    };
    // The login and password are compared exactly: a change of letter case is sent.
    const auto text = [&](const char* key, const std::string& value, const std::string& old, bool exact) {
        const bool same = exact ? value == old : SameText(value, old);
        if (!onlyChanges || !same)
            set(key, value);
    };
    text("User", client.UserName, ref.UserName, true);
    text("Password", client.Password, ref.Password, true);
    // Compared without regard to letter case, so a host name changed only in case sends nothing.
    text("Hostname", client.HostName, ref.HostName, false);
    if (!onlyChanges || client.RenewInterval != ref.RenewInterval)
        set("RenewInterval", std::to_string(client.RenewInterval));
    for (const auto& [bit, key] : {std::pair<uint8_t, const char*>{TDDNSClient::kOfflineOption, "OfflineOption"},
                                   {TDDNSClient::kWildcardOption, "WildcardOption"}}) {
        const bool on = client.Options & bit;
        if (!onlyChanges || on != bool(ref.Options & bit))
            set(key, OnOff(on));
    }
    // The casts are to references and throw std::bad_cast on a mismatch, which SendConfigList()
    // does not catch. Provider 1 must therefore go with a TDynDNSClient, both for the client and
    // for its reference.
    if (client.Provider == 1) {
        const auto& dyn = dynamic_cast<const TDynDNSClient&>(client);
        const auto& old = dynamic_cast<const TDynDNSClient&>(ref);
        text("Server", dyn.Server, old.Server, false);
        if (!onlyChanges || dyn.Service != old.Service)
            set("Service", DDNSServiceWords()[dyn.Service]);
        if (!onlyChanges || dyn.Protocol != old.Protocol)
            set("Protocol", DDNSProtocolWords()[dyn.Protocol]);
    }
    // The reset does not depend on onlyChanges. It follows the corrected settings and precedes the
    // State line, so the client is switched on or off last.
    if (client.ResetPending)
        lines.push_back(NamedLine("RESETEVENT", client.Name));
    if (!onlyChanges || client.State != ref.State)
        set("State", OnOff(client.State));
    return lines;
}

bool TZELDDNSCmd::SendConfigList(TDDNSConfigList& list)
{
    std::vector<TDDNSClient*> added, modified, removed;
    // Without a reference the three groups stay empty, nothing is sent and the result is true.
    if (list.Reference())
        list.Reference()->Diff(list, added, modified, removed);
    // Every line of the change is built before the first goes out, so a
    // value that cannot travel leaves the appliance as it was.
    std::vector<std::vector<std::string>> addedLines, modifiedLines;
    std::vector<std::string> removedLines;
    try {
        for (TDDNSClient* client : added) {
            // NEW has to come first, since the SET lines that follow address the client by name.
            // They carry every value, not just the differences.
            std::vector<std::string> lines = {
                NamedLine("NEW", client->Name) +
                QuotedCommandArgument("provider", DDNSProviderWords()[client->Provider == 1 ? 1 : 0])};
            for (std::string& line : UpdateLines(*client, false))
                lines.push_back(std::move(line));
            addedLines.push_back(std::move(lines));
        }
        for (TDDNSClient* client : removed)
            removedLines.push_back(NamedLine("DELETE", client->Name));
        for (TDDNSClient* client : modified)
            modifiedLines.push_back(UpdateLines(*client, true));
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    for (size_t i = 0; i < added.size(); ++i) {
        if (!SendLines(addedLines[i]))
            return false;
        // Recorded client by client, so if a later command fails, those already sent are not
        // counted as changes again.
        list.SaveClientState(*added[i]);
    }
    for (size_t i = 0; i < removed.size(); ++i) {
        if (!SendCommand(removedLines[i]))
            return false;
        // The entry leaves the reference once the appliance has accepted the DELETE. The reference
        // exists here, because removed is filled only through it.
        list.Reference()->Remove(*removed[i]);
    }
    for (size_t i = 0; i < modified.size(); ++i) {
        if (!SendLines(modifiedLines[i]))
            return false;
        list.SaveClientState(*modified[i]);
    }
    return true;
}
