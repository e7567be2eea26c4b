/*
 * Turns DHCP settings into command lines for the appliance and its answers back into a TDHCPInfo.
 * A load runs the list commands in turn and takes each answer out of GetSections() before the next
 * command replaces it. An upload walks the parameters, servers and tables twice: first with
 * checkOnly_ set, so that lines are built but held back, then for real, followed by the state and
 * the activation. Commands that carry a caller's text go through Send, which turns a refused value
 * into a shown message; fixed commands go straight to SendCommand.
 */
#include "firewall/modules/dhcp/src/OZELDHCPCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/SessionScopes.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <charconv>

namespace {

// " key=<object name>": one word that is also no list of names.
std::string Word(const char* key, const std::string& value)
{
    // The leading blank lets fields be chained, as in "CONFIG DHCP HOST ADD" + " name=pc3" + "
    // gate=lan_router". A refused value leaves here as an ECommandValueError, so the call belongs
    // inside a make function given to Send.
    return std::string(" ") + key + "=" + ListItemCommandField(key, value, TEmptyItem::Refused);
}

// The whole trimmed text must be one decimal number that fits int64_t: "600" gives 600, while "",
// "600s" and an overflowing value give fallback.
int64_t Number(const std::string& text, int64_t fallback)
{
    const std::string t = Trim(text);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() && end == t.data() + t.size() ? value : fallback;
}

// A reference entry whose value is the appliance's own default needs no removal.
bool IsApplianceDefault(const std::string& line)
{
    const std::string key = DHCPLineKey(line);
    // Without a '=' find returns npos, npos + 1 wraps to 0, and the whole line counts as the
    // value.
    const std::string value = line.substr(line.find('=') + 1);
    const std::pair<TDHCPParameter, int64_t> numbers[] = {{TDHCPParameter::MinLTime, 600},
                                                          {TDHCPParameter::DefaultLTime, 86400},
                                                          {TDHCPParameter::MaxLTime, 604800}};
    // The fallback of -1 equals none of the table's numbers, so an unreadable value is never taken
    // for a default and its entry is still removed.
    for (const auto& [parameter, fallback] : numbers)
        if (SameText(key, DHCPParameterKey(parameter)))
            return Number(value, -1) == fallback;
    return SameText(key, DHCPParameterKey(TDHCPParameter::DnsUpdate)) && value == "off";
}

} // namespace

bool TZELDHCPCmd::Send(const std::function<std::string()>& make, bool ifModify)
{
    // The refusal must not be caught here: UploadConfig relies on the exception to abandon the
    // whole upload, whatever the three steps return.
    if (checkOnly_) {
        make();
        return true;
    }
    std::string line;
    try {
        line = make();
    } catch (const ECommandValueError& error) {
        return RefuseCommand(error);
    }
    return ifModify ? SendCommandIfModify(line) : SendCommand(line);
}

bool TZELDHCPCmd::ListHosts() { return SendCommand("CONFIG DHCP HOST LIST"); }
bool TZELDHCPCmd::ListParameters() { return SendCommand("CONFIG DHCP PARAMETERS LIST"); }
bool TZELDHCPCmd::ListRanges() { return SendCommand("CONFIG DHCP RANGE LIST"); }
bool TZELDHCPCmd::ListServers() { return SendCommand("CONFIG DHCP SERVER LIST"); }

bool TZELDHCPCmd::GetState(bool& state)
{
    // Cleared first, so that a failed command leaves a defined "off" rather than the caller's old
    // value.
    state = false;
    if (!SendCommand("CONFIG DHCP STATE"))
        return false;
    // A missing key reads as "" and therefore as off; the upper-casing makes "on" and "On" match
    // as well.
    const std::string value = UpperCaseStr(Trim(GetSections().ReadString("Result", "state", "")));
    state = value == "1" || value == "ON" || value == "TRUE" || value == "YES";
    return true;
}

// Sends at once whatever checkOnly_ says, so it must stay out of the checking pass.
bool TZELDHCPCmd::SetState(bool on) { return SendCommand(std::string("CONFIG DHCP STATE ") + (on ? "on" : "off")); }

bool TZELDHCPCmd::AddHost(const std::string& name, const std::string& gate)
{
    const std::string n = Trim(name), g = Trim(gate);
    if (n.empty())
        return false;
    // The lambda may capture locals by reference because Send calls it before returning and does
    // not keep it.
    return Send([&] { return "CONFIG DHCP HOST ADD" + Word("name", n) + (g.empty() ? "" : Word("gate", g)); }, true);
}

bool TZELDHCPCmd::RemoveHost(const std::string& name)
{
    const std::string n = Trim(name);
    if (n.empty())
        return false;
    return Send([&] { return "CONFIG DHCP HOST REMOVE" + Word("name", n); }, true);
}

bool TZELDHCPCmd::AddRange(const std::string& name, const std::string& gate)
{
    const std::string g = Trim(gate);
    return Send([&] { return "CONFIG DHCP RANGE ADD" + Word("name", name) + (g.empty() ? "" : Word("gate", g)); },
                true);
}

bool TZELDHCPCmd::RemoveRange(const std::string& name)
{
    const std::string n = Trim(name);
    if (n.empty())
        return false;
    return Send([&] { return "CONFIG DHCP RANGE REMOVE" + Word("name", n); }, true);
}

bool TZELDHCPCmd::AddParameter(const std::string& name, const std::string& value)
{
    const std::string n = Trim(name), v = Trim(value);
    if (v.empty())
        return false;
    // The value is checked under the parameter's own name, so a refused domain name is reported as
    // "domain-name" and not as a general "value".
    return Send([&] { return "CONFIG DHCP PARAMETERS ADD " + ListItemCommandField("name", n, TEmptyItem::Refused) + "=" +
                             WordCommandField(n, v); });
}

bool TZELDHCPCmd::RemoveParameter(const std::string& name)
{
    if (name.empty())
        return false;
    return Send([&] { return "CONFIG DHCP PARAMETERS REMOVE" + Word("name", name); });
}

bool TZELDHCPCmd::AddServer(const std::string& key, const std::string& value)
{
    const std::string k = Trim(key), v = Trim(value);
    if (k.empty() || v.empty())
        return false;
    return Send([&] { return "CONFIG DHCP SERVER ADD " + ListItemCommandField("key", k, TEmptyItem::Refused) + "=" +
                             ListItemCommandField(k, v, TEmptyItem::Refused); });
}

bool TZELDHCPCmd::RemoveServer(const std::string& key)
{
    // Only the key travels, as in "CONFIG DHCP SERVER REMOVE dns1"; the old value is not needed.
    return Send([&] { return "CONFIG DHCP SERVER REMOVE " + ListItemCommandField("key", key, TEmptyItem::Refused); });
}

bool TZELDHCPCmd::Activate()
{
    if (!SendCommand("CONFIG DHCP ACTIVATE"))
        return false;
    DebugWriteLog("dhcp", "DHCP config updated.", 0);
    return true;
}

bool TZELDHCPCmd::ActivateCancel()
{
    if (!SendCommand("CONFIG DHCP ACTIVATE CANCEL"))
        return false;
    DebugWriteLog("dhcp", "DHCP config upload canceled.", 0);
    return true;
}

// Must run straight after its list command, since it reads whatever answer GetSections() holds
// now. Blank lines and section headers are left out; the name filled by the header test is not
// used.
TDHCPLines TZELDHCPCmd::ListedLines()
{
    TDHCPLines lines;
    TSections& answer = GetSections();
    std::string name;
    for (int i = 0; i < answer.Count(); ++i) {
        const std::string line = Trim(answer[i]);
        if (!line.empty() && !answer.IsSectionHeader(line, name))
            lines.push_back(line);
    }
    return lines;
}

bool TZELDHCPCmd::DownloadConfig(std::unique_ptr<TDHCPInfo>& info)
{
    TWaitShown wait(GetWaitForm(), true, GlobalTranslationContainer().GetMessage(705));
    // Clear also empties the new lists. After a load the caller has to fill them or drop the
    // reference entries: uploading at once would count the loaded servers, hosts and ranges as
    // deleted.
    if (info)
        info->Clear();
    else
        info = std::make_unique<TDHCPInfo>();
    try {
        // Nothing is kept from a load that could not read every part.
        TDHCPInfo read;
        if (!ListHosts())
            return false;
        read.HostList = ListedLines();
        if (!ListParameters())
            return false;
        // These values are read before ListRanges, whose answer takes the place of this one.
        TSections& answer = GetSections();
        const std::pair<TDHCPParameter, int64_t> numbers[] = {{TDHCPParameter::DefaultLTime, 86400},
                                                              {TDHCPParameter::MinLTime, 86400},
                                                              {TDHCPParameter::MaxLTime, 604800}};
        for (const auto& [parameter, fallback] : numbers)
            read.AddReferenceParameter(
                parameter, std::to_string(Number(answer.ReadString("Parameters", DHCPParameterKey(parameter), ""),
                                                 fallback)));
        // An empty fallback adds no entry, so an absent domain name or wpad leaves no line in the
        // reference list.
        const std::pair<TDHCPParameter, const char*> texts[] = {
            {TDHCPParameter::DnsUpdate, "off"}, {TDHCPParameter::DomainName, ""}, {TDHCPParameter::Wpad, ""}};
        for (const auto& [parameter, fallback] : texts)
            read.AddReferenceParameter(parameter, answer.ReadString("Parameters", DHCPParameterKey(parameter), fallback));
        if (!ListRanges())
            return false;
        read.RangeList = ListedLines();
        if (!ListServers())
            return false;
        read.ServerList = ListedLines();
        if (!GetState(read.State))
            return false;
        info->HostList = read.HostList;
        info->ParamsList = read.ParamsList;
        info->RangeList = read.RangeList;
        info->ServerList = read.ServerList;
        info->State = read.State;
        // Both states start equal, so the upload sends a state command only after NewState has
        // been changed.
        info->NewState = read.State;
        info->Debug();
        return true;
    } catch (const std::exception& error) {
        DebugWriteLog("dhcp", std::string("function TZELDhcpCmd.DownloadConfig: ") + error.what() + " " +
                                  typeid(error).name(), 0);
        return false;
    }
}

bool TZELDHCPCmd::UploadParameters(TDHCPInfo& info, bool& changed)
{
    // The comparison includes the order of the lines. An unchanged parameter is expected in
    // neither list, because KeepParameter drops its reference entry.
    if (info.ParamsList == info.ParamsNewList)
        return true;
    changed = true;
    // Old entries go before new ones are added: max-ltime=86400 replaced by 172800 gives a REMOVE
    // and then an ADD, while a reference of 604800 gives only the ADD.
    for (const std::string& line : info.ParamsList)
        if (!IsApplianceDefault(line) && !RemoveParameter(DHCPLineKey(line)))
            return false;
    for (const std::string& line : info.ParamsNewList)
        if (!AddParameter(DHCPLineKey(line), line.substr(line.find('=') + 1)))
            return false;
    return true;
}

bool TZELDHCPCmd::UploadServers(TDHCPInfo& info, bool& changed)
{
    // Entries present on both sides cancel out one for one, so duplicates need equally many
    // partners. Walking from the end keeps the indexes still to be visited valid after an erase.
    // The checking pass already shortens the lists; the second pass then finds no pairs left and
    // sends the same remainder.
    for (size_t i = info.ServerList.size(); i-- > 0;) {
        const std::string& line = info.ServerList[i];
        for (auto add = info.ServerListToAdd.begin(); add != info.ServerListToAdd.end(); ++add)
            if (SameText(DHCPLineKey(*add), DHCPLineKey(line)) &&
                add->substr(add->find('=') + 1) == line.substr(line.find('=') + 1)) {
                // Both erasures invalidate add and line, so the loop has to be left right after
                // them.
                info.ServerListToAdd.erase(add);
                info.ServerList.erase(info.ServerList.begin() + std::ptrdiff_t(i));
                break;
            }
    }
    changed = changed || !info.ServerList.empty() || !info.ServerListToAdd.empty();
    for (const std::string& line : info.ServerList)
        if (!RemoveServer(DHCPLineKey(line)))
            return false;
    for (const std::string& line : info.ServerListToAdd)
        if (!AddServer(DHCPLineKey(line), line.substr(line.find('=') + 1)))
            return false;
    return true;
}

bool TZELDHCPCmd::UploadTables(TDHCPInfo& info, bool& changed)
{
    // A difference in one table replaces both, since hosts and ranges share this single test.
    if (info.HostList == info.HostNewList && info.RangeList == info.RangeNewList)
        return true;
    changed = true;
    // One parser serves all four walks: each loads a line into it before send reads its fields.
    TZelParser entry = TZelParser::CreateDefault();
    auto each = [&](const TDHCPLines& list, const std::function<bool()>& send) {
        for (const std::string& line : list) {
            entry.SetTextStr(line);
            if (!send())
                return false;
        }
        return true;
    };
    // Both tables are emptied before either is filled, and && stops at the first failure.
    return each(info.HostList, [&] { return RemoveHost(entry.ReadString("host", "")); }) &&
           each(info.RangeList, [&] { return RemoveRange(entry.ReadString("name", "")); }) &&
           each(info.HostNewList, [&] { return AddHost(entry.ReadString("host", ""), entry.ReadString("gate", "")); }) &&
           each(info.RangeNewList,
                [&] { return AddRange(entry.ReadString("name", ""), entry.ReadString("gate", "")); });
}

bool TZELDHCPCmd::UploadConfig(TDHCPInfo* info)
{
    if (!info)
        return true;
    TWaitShown wait(GetWaitForm(), true, GlobalTranslationContainer().GetMessage(723));
    info->Debug();
    // The upload is built once without sending, so that a value that cannot
    // travel is refused before anything of the change goes out.
    try {
        checkOnly_ = true;
        bool ignored = false;
        // The results are ignored in this pass, as a refused value arrives as an exception.
        UploadParameters(*info, ignored);
        UploadServers(*info, ignored);
        UploadTables(*info, ignored);
        // Reset on both paths; left set, later calls through Send would report success without
        // sending.
        checkOnly_ = false;
    } catch (const ECommandValueError& error) {
        checkOnly_ = false;
        return RefuseCommand(error);
    }
    bool changed = false;
    if (!UploadParameters(*info, changed) || !UploadServers(*info, changed) || !UploadTables(*info, changed))
        return false;
    if (info->NewState != info->State) {
        changed = true;
        if (!SetState(info->NewState))
            return false;
    }
    return !changed || Activate();
}
