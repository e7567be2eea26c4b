/*
 * Holds the DHCP settings as lists of "key=value" text lines and converts between these and single
 * values. Parameters and servers take one line each, while a host or range packs several pairs
 * into one line, which the parser member splits again on reading. The getters look at the
 * reference lists and the setters append to separate lists of new lines, so a value just set is
 * not what the matching getter returns.
 */
#include "firewall/modules/dhcp/src/ODHCP.h"

#include "commonlib/ZelString.h"
#include "commonlib/IDebug.h"

namespace {

// Indexed by the integer value of TDHCPParameter: an entry added or moved here needs the same
// change in the enum, or values go out under the wrong key.
const char* const kParameterKeys[] = {"min-ltime",  "max-ltime",   "default-ltime",    "dns-update", "Authoritative",
                                      "serverdns-update-host", "dns-use-hostname", "ping-check", "domain-name",
                                      "wpad"};
const char* const kServerKeys[] = {"defaultgateway", "dns1", "dns2", "news", "ntp", "pop", "smtp", "wins", "tftp"};

std::string Pair(const char* key, const std::string& value)
{
    return std::string(key) + "=" + value;
}

// One pair of a table entry line; a value holding a blank, a tab or "=" is
// written between double quotes so that the entry reads back whole.
void AppendPair(std::string& line, const char* key, const std::string& value)
{
    // A value such as "pc 1" under the key host becomes host="pc 1"; unquoted, the blank would
    // look like the separator between two pairs.
    const bool quoted = value.find_first_of(" \t=") != std::string::npos;
    line += (line.empty() ? "" : " ") + Pair(key, quoted ? "\"" + value + "\"" : value);
}

} // namespace

const char* DHCPParameterKey(TDHCPParameter parameter)
{
    return kParameterKeys[int(parameter)];
}

const char* DHCPServerKey(TDHCPServer server)
{
    return kServerKeys[int(server)];
}

// Without "=", find gives npos and the whole trimmed line counts as the key.
std::string DHCPLineKey(const std::string& line)
{
    return Trim(line.substr(0, line.find('=')));
}

// The first matching line wins, and its value starts after the first "=": "wpad=a=b" gives "a=b".
// Lines without "=" are skipped; an absent key and an empty value both give an empty string.
std::string DHCPLineValue(const TDHCPLines& list, const std::string& key)
{
    for (const std::string& line : list)
        if (line.find('=') != std::string::npos && SameText(DHCPLineKey(line), key))
            return line.substr(line.find('=') + 1);
    return {};
}

TDHCPInfo::TDHCPInfo() : Parser(TZelParser::CreateDefault()) {}

void TDHCPInfo::Clear()
{
    for (TDHCPLines* list : {&HostList, &HostNewList, &ParamsList, &ParamsNewList, &RangeList, &RangeNewList,
                             &ServerList, &ServerListToAdd})
        list->clear();
}

// Each call loads the line into the shared Parser, replacing the entry parsed before, which is why
// the entry getters are not const. An index outside the list gives an empty string.
std::string TDHCPInfo::EntryValue(const TDHCPLines& list, int i, const char* key)
{
    if (i < 0 || size_t(i) >= list.size())
        return {};
    Parser.SetTextStr(list[size_t(i)]);
    return Parser.ReadString(key, "");
}

// The global default gateway answers only for an index outside the list. An existing entry without
// "gate" gives an empty string, so "no gateway" stays distinct from "no such entry".
std::string TDHCPInfo::EntryGate(const TDHCPLines& list, int i)
{
    std::string gate = GetServer(TDHCPServer::DefaultGateway);
    if (i >= 0 && size_t(i) < list.size())
        gate = EntryValue(list, i, "gate");
    return gate;
}

std::string TDHCPInfo::GetHostName(int i) { return EntryValue(HostList, i, "host"); }
std::string TDHCPInfo::GetHostMac(int i) { return EntryValue(HostList, i, "macaddr"); }
std::string TDHCPInfo::GetHostGate(int i) { return EntryGate(HostList, i); }
std::string TDHCPInfo::GetRangeName(int i) { return EntryValue(RangeList, i, "name"); }
std::string TDHCPInfo::GetRangeBegin(int i) { return EntryValue(RangeList, i, "begin"); }
std::string TDHCPInfo::GetRangeEnd(int i) { return EntryValue(RangeList, i, "end"); }
std::string TDHCPInfo::GetRangeGate(int i) { return EntryGate(RangeList, i); }

std::string TDHCPInfo::GetParameter(TDHCPParameter parameter) const
{
    return DHCPLineValue(ParamsList, DHCPParameterKey(parameter));
}

std::string TDHCPInfo::GetServer(TDHCPServer server) const
{
    return DHCPLineValue(ServerList, DHCPServerKey(server));
}

void TDHCPInfo::AddReferenceParameter(TDHCPParameter parameter, const std::string& value)
{
    if (const std::string v = Trim(value); !v.empty())
        ParamsList.push_back(Pair(DHCPParameterKey(parameter), v));
}

// Appends without looking for an earlier line of the same key, so a second call adds a second
// line. A blank value adds nothing.
void TDHCPInfo::SetParameter(TDHCPParameter parameter, const std::string& value)
{
    if (const std::string v = Trim(value); !v.empty())
        ParamsNewList.push_back(Pair(DHCPParameterKey(parameter), v));
}

void TDHCPInfo::SetServer(TDHCPServer server, const std::string& value)
{
    if (const std::string v = Trim(value); !v.empty())
        ServerListToAdd.push_back(Pair(DHCPServerKey(server), v));
}

// Takes the parameter out of the reference list, first match only; the new list is untouched.
void TDHCPInfo::KeepParameter(TDHCPParameter parameter)
{
    for (auto it = ParamsList.begin(); it != ParamsList.end(); ++it)
        if (SameText(DHCPLineKey(*it), DHCPParameterKey(parameter))) {
            // The erase invalidates the iterator, so the loop must end here.
            ParamsList.erase(it);
            return;
        }
}

// Host and MAC go in together or not at all: "pc1" with a blank MAC and gateway "gw" leaves just
// "gate=gw". With all three blank no entry is added.
void TDHCPInfo::AddNewHost(const std::string& host, const std::string& mac, const std::string& gate)
{
    const std::string h = Trim(host), m = Trim(mac), g = Trim(gate);
    std::string line;
    if (!h.empty() && !m.empty()) {
        AppendPair(line, "host", h);
        AppendPair(line, "macaddr", m);
    }
    if (!g.empty())
        AppendPair(line, "gate", g);
    if (!line.empty())
        HostNewList.push_back(line);
}

// The name stands on its own, but begin and end need each other: name "lan" with a begin and no
// end yields "name=lan".
void TDHCPInfo::AddNewRange(const std::string& name, const std::string& begin, const std::string& end,
                            const std::string& gate)
{
    const std::string n = Trim(name), b = Trim(begin), e = Trim(end), g = Trim(gate);
    std::string line;
    if (!n.empty())
        AppendPair(line, "name", n);
    if (!b.empty() && !e.empty()) {
        AppendPair(line, "begin", b);
        AppendPair(line, "end", e);
    }
    if (!g.empty())
        AppendPair(line, "gate", g);
    if (!line.empty())
        RangeNewList.push_back(line);
}

void TDHCPInfo::Debug() const
{
    std::string text = "TDHCPInfo Debug";
    const std::pair<const char*, const TDHCPLines*> lists[] = {
        {"HostList", &HostList},   {"HostNewList", &HostNewList},   {"ParamsList", &ParamsList},
        {"ParamsNewList", &ParamsNewList}, {"RangeList", &RangeList}, {"RangeNewList", &RangeNewList},
        {"ServerList", &ServerList}, {"ServerListToAdd", &ServerListToAdd}};
    for (const auto& [name, list] : lists) {
        text += std::string("\n") + name;
        for (const std::string& line : *list)
            text += "\n" + line;
    }
    text += std::string("\nState ") + (State ? "on" : "off");
    DebugWriteLog("dhcp", text, 0);
}
