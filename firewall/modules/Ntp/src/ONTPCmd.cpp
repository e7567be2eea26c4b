/*
 * Turns NTP settings into appliance command lines, and the answers back into settings. Load sends
 * three read commands and takes in each answer before sending the next. Apply works out a change
 * from membership tests on two settings records, builds the lines that carry text once as a trial,
 * then sends the commands in an order that matters, with the activation last.
 */
#include "firewall/modules/Ntp/src/ONTPCmd.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/CommandValue.h"

#include <charconv>

namespace {

constexpr std::string_view kServerField = "NTP server";
constexpr std::string_view kKeyField = "NTP key";

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// Compares after trimming and upper-casing, so " On " is true; a missing key reads as empty and
// therefore as false.
bool AnswerBool(TSections& answer, const char* key)
{
    const std::string value = UpperCaseStr(Trim(answer.ReadString("config", key, "")));
    return value == "1" || value == "ON" || value == "TRUE" || value == "YES";
}

// The lines of a list answer that carry values (no section header, not blank).
template <class Each>
void ForEachListedLine(TSections& answer, Each each)
{
    std::string name;
    for (int i = 0; i < answer.Count(); ++i) {
        const std::string line = Trim(answer[i]);
        if (!line.empty() && !answer.IsSectionHeader(line, name))
            each(line);
    }
}

std::string AddKeyLine(const TNTPKey& key)
{
    return "CONFIG NTP KEY ADD md5-ascii=" + QuoteCommandField(kKeyField, key.Data)
        + " keynum=" + std::to_string(key.KeyNum);
}

std::string AddServerLine(const TNTPServer& server)
{
    // No key travels as 0, not as the -1 held in memory; ListedKeyNum turns a listed 0 back into
    // kNoKey.
    const int32_t number = server.KeyNum == TNTPServer::kNoKey ? 0 : server.KeyNum;
    return "CONFIG NTP SERVER ADD name=" + ListItemCommandField(kServerField, server.Name, TEmptyItem::Refused)
        + " keynum=" + std::to_string(number);
}

std::string RemoveServerLine(const TNTPServer& server)
{
    return "CONFIG NTP SERVER REMOVE " + ListItemCommandField(kServerField, server.Name, TEmptyItem::Refused);
}

// Builds every line of the change that carries a value, so that one that
// cannot travel is refused (ECommandValueError) before anything is sent.
void CheckChangeValues(const TNTPProperty& reference, const TNTPProperty& edited)
{
    // The built lines are dropped, only the exception matters. Key removals are left out because
    // their line carries just a number.
    for (const TNTPKey& key : edited.Keys)
        if (!reference.HasKey(key))
            AddKeyLine(key);
    for (const TNTPServer& server : reference.Servers)
        if (!edited.HasServer(server))
            RemoveServerLine(server);
    for (const TNTPServer& server : edited.Servers)
        if (!reference.HasServer(server))
            AddServerLine(server);
}

} // namespace

int32_t TNTPCmd::ListedKeyNum(const std::string& value)
{
    const std::string text = Trim(value);
    int32_t number = 0;
    // The whole trimmed text must be consumed: " 7 " gives 7, while "7x", "+7" and a number too
    // large for 32 bits give kNoKey.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || number <= 0)
        return TNTPServer::kNoKey;
    return number;
}

bool TNTPCmd::Show() { return SendCommand("CONFIG NTP SHOW"); }
bool TNTPCmd::ListServers() { return SendCommand("CONFIG NTP SERVER LIST"); }
bool TNTPCmd::ListKeys() { return SendCommand("CONFIG NTP KEY LIST"); }
bool TNTPCmd::SetState(bool on) { return SendCommand(std::string("CONFIG NTP STATE ") + OnOff(on)); }
bool TNTPCmd::Activate() { return SendCommand("CONFIG NTP ACTIVATE"); }

bool TNTPCmd::SetAllowUnauth(bool on)
{
    return SendCommand(std::string("CONFIG NTP ADVANCED allowUnauth=") + OnOff(on));
}

bool TNTPCmd::AddKey(const TNTPKey& key)
{
    return SendBuiltCommand([&] { return AddKeyLine(key); });
}

bool TNTPCmd::RemoveKey(const TNTPKey& key)
{
    return SendCommand("CONFIG NTP KEY REMOVE " + std::to_string(key.KeyNum));
}

bool TNTPCmd::AddServer(const TNTPServer& server)
{
    return SendBuiltCommand([&] { return AddServerLine(server); });
}

bool TNTPCmd::RemoveServer(const TNTPServer& server)
{
    return SendBuiltCommand([&] { return RemoveServerLine(server); });
}

// The lists are appended to, never cleared, and a failed read leaves behind what was filled before
// it, so pass a fresh record and use it only on success.
bool TNTPCmd::Load(TNTPProperty& property)
{
    TWaitScope wait(GetWaitForm(), GlobalTranslationContainer().GetMessage(708));
    if (!Show())
        return false;
    property.Enabled = AnswerBool(GetSections(), "state");
    property.AllowUnauth = AnswerBool(GetSections(), "allowUnauth");
    TZelParser parser;
    if (!ListServers())
        return false;
    ForEachListedLine(GetSections(), [&](const std::string& line) {
        parser.SetTextStr(line);
        TNTPServer server;
        server.Name = Trim(parser.ReadString("name", ""));
        server.KeyNum = ListedKeyNum(parser.ReadString("keynum", ""));
        server.Type = parser.ReadString("type", "<unknown>");
        property.Servers.push_back(server);
    });
    if (!ListKeys())
        return false;
    ForEachListedLine(GetSections(), [&](const std::string& line) {
        parser.SetTextStr(line);
        const int32_t number = parser.ReadInteger("keynum", -1);
        if (number > 0)
            property.Keys.push_back({number, parser.ReadString("data", "")});
    });
    return true;
}

bool TNTPCmd::Apply(const TNTPProperty& reference, const TNTPProperty& edited)
{
    TWaitScope wait(GetWaitForm(), GlobalTranslationContainer().GetMessage(709));
    try {
        // Checked up front because a refusal halfway through the commands below would leave the
        // appliance with part of the change.
        CheckChangeValues(reference, edited);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // The permission for servers without a key is turned on before any server is added and turned
    // off only after the servers have been changed.
    const bool unauthChanged = edited.AllowUnauth != reference.AllowUnauth;
    if (unauthChanged && edited.AllowUnauth && !SetAllowUnauth(true))
        return false;
    // Removal goes by number, so it must come before the additions. When key 3 gets new data,
    // HasKey fails both ways: the key is removed, then added. In the other order the removal would
    // hit the new key.
    for (const TNTPKey& key : reference.Keys)
        if (!edited.HasKey(key) && !RemoveKey(key))
            return false;
    for (const TNTPKey& key : edited.Keys)
        if (!reference.HasKey(key) && !AddKey(key))
            return false;
    // A server whose key number changed is likewise removed by name, then added with the new
    // number, after the key commands.
    for (const TNTPServer& server : reference.Servers)
        if (!edited.HasServer(server) && !RemoveServer(server))
            return false;
    for (const TNTPServer& server : edited.Servers)
        if (!reference.HasServer(server) && !AddServer(server))
            return false;
    if (unauthChanged && !edited.AllowUnauth && !SetAllowUnauth(false))
        return false;
    if (edited.Enabled != reference.Enabled && !SetState(edited.Enabled))
        return false;
    // A difference in order or server type alone sends none of the commands above, but still sends
    // the activation.
    return !edited.Differs(reference) || Activate();
}
