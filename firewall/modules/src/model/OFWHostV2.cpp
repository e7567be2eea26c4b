/*
 * Turns list answers of the appliance into host objects, holds their fields, and filters and
 * exports them. Load refreshes the translated labels and then has DecodeHostList build hosts from
 * the answer lines. Later edits go through setters based on SetMarked, and Commit, Delete and
 * CheckUsage hand the host to TFWHostV2Cmd. The numeric type and resolve codes link it all: the
 * word functions give command text, the label functions give user text, and the parsers accept
 * both.
 */
#include "firewall/modules/src/model/OFWHostV2.h"

#include "firewall/modules/src/model/OFWHostV2Cmd.h"

#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"

namespace {

// The English texts stand until LoadHostLabels runs. Slots 0 to 2 are host types and 3 to 5
// resolve modes, an order that HostTypeLabel and ResolveLabel rely on.
std::array<std::string, 6> hostLabels{"Host", "Router", "Server", "Static", "Dynamic", "Semi-dynamic"};

} // namespace

void LoadHostLabels()
{
    // Message numbers follow the array order: resolve mode 2 is slot 4, so its text comes from
    // message 1803.
    for (int i = 0; i < 6; ++i)
        hostLabels[size_t(i)] = Message(1799 + i);
}

const std::string& HostTypeLabel(uint8_t hostType)
{
    return hostLabels[hostType == 2 ? 1 : hostType == 3 ? 2 : 0];
}

const std::string& ResolveLabel(uint8_t resolve)
{
    return hostLabels[resolve == 2 ? 4 : resolve == 3 ? 5 : 3];
}

std::string_view HostTypeWord(uint8_t hostType)
{
    return hostType == 2 ? "router" : hostType == 3 ? "server" : "host";
}

std::string_view ResolveWord(uint8_t resolve)
{
    return resolve == 2 ? "dynamic" : resolve == 3 ? "manual" : "static";
}

uint8_t ParseResolveMode(std::string_view text)
{
    if (SameText(text, "dynamic") || SameText(text, ResolveLabel(2)))
        return 2;
    // The English "Semi-dynamic" is accepted beside the current label, so it still parses once the
    // labels are translated.
    if (SameText(text, "manual") || SameText(text, "Semi-dynamic") || SameText(text, ResolveLabel(3)))
        return 3;
    return 1;
}

uint8_t ParseHostType(std::string_view text)
{
    if (text == "router" || text == HostTypeLabel(2))
        return 2;
    if (text == "server" || text == HostTypeLabel(3))
        return 3;
    return 1;
}

TFWHostV2::TFWHostV2(TFirewallSession* session, std::string_view name, bool global) : TFWObjectV2(session)
{
    Kind = fwoHOST;
    ImageIndex = 5;
    SetName(name);
    SetGlobal(global);
    // Set after the setters, so the object starts as new whatever they do to the state.
    State = fwsNEW;
}

void TFWHostV2::SetAddress(std::string_view value)
{
    SetMarked(address_, value);
}

void TFWHostV2::SetHostType(uint8_t value)
{
    SetMarked(hostType_, value);
}

void TFWHostV2::SetResolve(uint8_t value)
{
    SetMarked(resolve_, value);
}

void TFWHostV2::SetMacAddress(std::string_view value)
{
    SetMarked(macAddress_, value);
}

void TFWHostV2::SetColor(std::string_view value)
{
    SetMarked(color_, value);
}

std::string TFWHostV2::GetDisplayName()
{
    return Session ? TFWObjectV2::GetDisplayName() : GetName();
}

TColor TFWHostV2::GetInterfaceColor()
{
    return CachedInterfaceColor(*this);
}

bool TFWHostV2::Commit()
{
    return TFWHostV2Cmd::CommitObject(*this);
}

bool TFWHostV2::Delete(bool force)
{
    return TFWHostV2Cmd::DeleteObject(*this, force);
}

TFWObjectUsage TFWHostV2::CheckUsage()
{
    return TFWHostV2Cmd::CheckObject(*this);
}

std::unique_ptr<TZelCSVItem> TFWHostV2::ToCSVItem()
{
    auto row = std::make_unique<TZelCSVItem>();
    for (const std::string& field : {std::string("Host"), GetName(), address_, macAddress_, GetComment(),
                                     ResolveLabel(resolve_), HostTypeLabel(hostType_),
                                     std::string(GetGlobal() ? "-1" : "0")})
        row->Add(field);
    return row;
}

std::string TFWHostV2::GetHint()
{
    return TFWObjectV2::GetHint() + "\r" + CommonText("Value: ") + address_;
}

bool TFWHostV2::IsDummyHost() const
{
    // Resolve codes 0, 1 and 3 all count here; only 2 rules a host out whatever its address.
    return resolve_ != 2 && (SameText(address_, "0.0.0.0") || SameText(address_, "255.255.255.255"));
}

void TFWHostsContainer::ApplyFilter()
{
    const THostFilter& f = Filter;
    const TObjectPattern name(f.Name), address(f.Address), mac(f.Mac), comment(f.Comment);
    FilterBy(f.Scope, [&](TFWHostV2& host) {
        // A stored type or mode of 0 has a clause of its own: it matches filter text that parses
        // to 1, which is what the parsers return for text they do not recognise.
        return name.Matches(host.GetName()) && address.Matches(host.GetAddress())
               && (f.Kind == "*" || HostTypeLabel(host.GetHostType()) == f.Kind
                   || (host.GetHostType() == 0 && ParseHostType(f.Kind) == 1))
               && (f.Resolution == "*" || ResolveLabel(host.GetResolve()) == f.Resolution
                   || (host.GetResolve() == 0 && ParseResolveMode(f.Resolution) == 1))
               && mac.Matches(host.GetMacAddress()) && comment.Matches(host.GetComment());
    });
}

void DecodeHostList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                    TFWObjectsContainer& items)
{
    const bool current = commandVersion >= kCurrentObjectForms;
    DecodeObjectList<TFWHostV2>(
        answer, global, {" ,", 5}, items, [&](const TZelParser& parser, const std::string& line) {
            std::string name = current ? parser.ReadString("name", "") : line.substr(0, line.find('='));
            auto host = std::make_unique<TFWHostV2>(session, name, false);
            host->SetAddress(parser.ReadString(current ? std::string_view("ip") : std::string_view(name), ""));
            host->SetResolve(ParseResolveMode(parser.ReadString("resolve", "")));
            host->SetMacAddress(parser.ReadString("mac", ""));
            host->SetHostType(ParseHostType(parser.ReadString("type", "")));
            host->SetColor(parser.ReadString("color", ""));
            return host;
        });
}

bool TFWHostsV2::Load(bool waitShown)
{
    // Has to come before decoding, since the parsers compare the answer's words with these labels.
    LoadHostLabels();
    LoadObjectLists<TFWHostV2Cmd>(Session, *this, 268, waitShown, true, DecodeHostList);
    RefileByScope();
    return true;
}
