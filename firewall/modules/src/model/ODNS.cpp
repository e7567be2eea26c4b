/*
 * Reads the DNS settings into a working copy plus a reference, and later sends the differences
 * between the two. LoadConfig fills the working values and saves them as the reference once all
 * reads have succeeded. SendConfig compares the halves, checks the names it will send, then sends
 * state, advanced values, clients and servers in that order and activates last. A load must
 * therefore come before a send, or the comparison runs against an outdated reference.
 */
#include "firewall/modules/src/model/ODNS.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/CommandValue.h"

#include <algorithm>

namespace {

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); });
}

// The names of one list that the other lacks, from the last to the first.
std::vector<std::string> Missing(const std::vector<std::string>& from, const std::vector<std::string>& in)
{
    // Compares without regard to case and does not merge duplicates: from {a, b, c} against {B}
    // gives {c, a}, and a missing name listed twice is returned twice.
    std::vector<std::string> missing;
    for (auto it = from.rbegin(); it != from.rend(); ++it)
        if (!Holds(in, *it))
            missing.push_back(*it);
    return missing;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += name + "\r\n";
    return text;
}

void DumpValues(const TZELDNSValues& v, std::string& text)
{
    text += std::string("State = ") + (v.State ? "True" : "False") + "\r\n";
    text += std::string("Redirect = ") + (v.Redirect ? "True" : "False") + "\r\n";
    text += "Cachesize = " + std::to_string(v.CacheSize) + "\r\n";
    text += "CacheMaxSize = " + std::to_string(v.CacheMaxSize) + "\r\n";
    text += "Clients:\r\n" + Joined(v.Clients) + "Servers:\r\n" + Joined(v.Servers);
}

} // namespace

void TZELDNSProperties::Clear(bool save)
{
    // Assigns the base part alone. Reference belongs to the derived class, so it keeps its old
    // values unless save is set.
    static_cast<TZELDNSValues&>(*this) = TZELDNSValues();
    if (save)
        SaveState();
}

void TZELDNSProperties::ClientDiff(std::vector<std::string>& added, std::vector<std::string>& removed) const
{
    added = Missing(Clients, Reference.Clients);
    removed = Missing(Reference.Clients, Clients);
}

bool TZELDNSProperties::ServersDiffer() const
{
    // The line break after each name keeps the borders visible: {"ab", "c"} and {"a", "bc"} do not
    // compare equal.
    return !SameText(Joined(Servers), Joined(Reference.Servers));
}

void TZELDNSProperties::Dump(bool withReference) const
{
    std::string text = "TZELDNSProperties Info debug:\r\n";
    DumpValues(*this, text);
    if (withReference) {
        text += "# Reference -------------------- \r\n";
        DumpValues(Reference, text);
    }
    DebugWriteLog("dns", text, 0);
}

bool TZELCmdDns::ReadList(const char* kind, std::vector<std::string>& names)
{
    if (!SendCommandFmt("CONFIG DNS %s LIST", {kind}))
        return false;
    TZelParser parser;
    const TStringList lines = GetSections().ReadSectionLines(kind);
    // Entries are keyed by their position counted from 1, so the line at index 1 is searched for
    // key "2". A line without its own number, or with a blank value, is skipped. Names are
    // appended, which is why LoadConfig clears the lists first.
    for (int n = 1; n <= lines.Count(); ++n) {
        parser.SetTextStr(lines[n - 1]);
        if (std::string entry = Trim(parser.ReadString(std::to_string(n), "")); !entry.empty())
            names.push_back(std::move(entry));
    }
    return true;
}

bool TZELCmdDns::LoadConfig(TZELDNSProperties& properties, bool withClient)
{
    properties.Clear(false);
    // Without the client part, the flags, sizes and clients stay at their cleared values.
    // SaveState puts the same values into the reference, so a later SendConfig does not take them
    // for changes.
    if (withClient) {
        if (!SendCommand("CONFIG DNS SHOW"))
            return false;
        TSections& answer = GetSections();
        properties.State = answer.ReadBool("Config", "State", false);
        properties.Redirect = answer.ReadBool("Advanced", "redirect", false);
        properties.RandomServerOrder = answer.ReadBool("Advanced", "randomserverorder", true);
        properties.CacheSize = answer.ReadInteger("Advanced", "cacheSize", 0);
        properties.CacheMaxSize = answer.ReadInteger("Advanced", "cacheMaxSize", 0);
        if (!ReadList("CLIENT", properties.Clients))
            return false;
    }
    if (!ReadList("SERVER", properties.Servers))
        return false;
    // Reached only when every read succeeded; after a failure the reference still holds the
    // earlier state.
    properties.SaveState();
    properties.Dump(false);
    return true;
}

bool TZELCmdDns::SetState(bool on)
{
    return SendCommandFmt("%s %s", {"CONFIG DNS STATE", OnOff(on)});
}

std::string TZELCmdDns::AdvancedValues(const TZELDNSProperties& p) const
{
    // Turning redirect on and raising the cache size from 0 to 4096 gives " redirect=on
    // cacheSize=4096".
    std::string text;
    if (p.Redirect != p.Reference.Redirect)
        text += std::string(" redirect=") + OnOff(p.Redirect);
    if (p.CacheSize != p.Reference.CacheSize)
        text += " cacheSize=" + std::to_string(p.CacheSize);
    // Command versions 1 and 2 are never sent randomserverorder, even when it differs.
    const int version = Session()->GetCommandVersion();
    if (p.RandomServerOrder != p.Reference.RandomServerOrder && version != 1 && version != 2)
        text += std::string(" randomserverorder=") + OnOff(p.RandomServerOrder);
    return text;
}

bool TZELCmdDns::SetAdvanced(const TZELDNSProperties& properties)
{
    const std::string values = AdvancedValues(properties);
    // An empty text counts as success, and no command goes out.
    return values.empty() || SendCommandFmt("%s %s", {"CONFIG DNS ADVANCED", values});
}

bool TZELCmdDns::SendEntries(const char* verb, const char* kind, const std::vector<std::string>& names)
{
    const std::string command = std::string("CONFIG DNS ") + kind + " " + verb + " ";
    try {
        // The whole list is checked before the first command, so one bad name does not leave the
        // list half sent. The exception ends here and becomes this method's result.
        CheckEntryNames(kind, names);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // An empty list gives true without sending anything. After a failure, the names sent before it
    // are not taken back.
    return std::all_of(names.begin(), names.end(),
                       [&](const std::string& name) { return SendCommand(command + name); });
}

void TZELCmdDns::CheckEntryNames(const char* kind, const std::vector<std::string>& names)
{
    const std::string field = std::string("DNS ") + (std::string(kind) == "CLIENT" ? "client" : "server");
    for (const std::string& name : names)
        ListItemCommandField(field, name, TEmptyItem::Refused);
}

bool TZELCmdDns::AddEntries(const char* kind, const std::vector<std::string>& names)
{
    return SendEntries("ADD", kind, names);
}

bool TZELCmdDns::RemoveEntries(const char* kind, const std::vector<std::string>& names)
{
    return SendEntries("REMOVE", kind, names);
}

bool TZELCmdDns::Activate()
{
    return SendCommand("CONFIG DNS ACTIVATE");
}

bool TZELCmdDns::SendConfig(const TZELDNSProperties& p)
{
    p.Dump(true);
    std::vector<std::string> added, removed;
    p.ClientDiff(added, removed);
    const bool serversDiffer = p.ServersDiffer();
    // Every name is checked before anything of the change goes out.
    try {
        // SendEntries checks names too, but only its own list, and by then the state or the
        // clients could already have been changed. The reference servers are included because they
        // go out again in the REMOVE commands.
        CheckEntryNames("CLIENT", added);
        CheckEntryNames("CLIENT", removed);
        if (serversDiffer) {
            CheckEntryNames("SERVER", p.Reference.Servers);
            CheckEntryNames("SERVER", p.Servers);
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    bool changed = false;
    if (p.State != p.Reference.State) {
        changed = true;
        if (!SetState(p.State))
            return false;
    }
    if (p.Redirect != p.Reference.Redirect || p.CacheSize != p.Reference.CacheSize ||
        p.RandomServerOrder != p.Reference.RandomServerOrder) {
        changed = true;
        if (!SetAdvanced(p))
            return false;
    }
    if (!added.empty() || !removed.empty()) {
        changed = true;
        // Removals go before additions, and only the names that differ are touched.
        if (!RemoveEntries("CLIENT", removed) || !AddEntries("CLIENT", added))
            return false;
    }
    if (serversDiffer) {
        changed = true;
        // Order matters for servers, so the list is rebuilt whole: going from {a, b} to {b, a}
        // sends REMOVE a, REMOVE b, ADD b, ADD a.
        if (!RemoveEntries("SERVER", p.Reference.Servers) || !AddEntries("SERVER", p.Servers))
            return false;
    }
    // With no change nothing has been sent and the result is true. A failed step has already
    // returned above, so a partly sent change is not activated here.
    return !changed || Activate();
}
