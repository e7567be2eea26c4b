/*
 * Shows a list of filter rules as a grid and edits them cell by cell. The Get functions turn a
 * rule field into text, hint, images, font or object. Short values are changed in place:
 * CanEditCell admits the cell, CreateCellEditor fills the editor and ApplyCellText writes the
 * result back. Endpoints, action, queue and inspection options go through EditCellDialog, and
 * dragged objects through CanAcceptObject and DropObject. Setup must run before cells are drawn,
 * as it fills the label tables they index. Changes to the protocol, ports, action and log flag are
 * coupled, so each writer adjusts the related fields too.
 */
#include "firewall/modules/filter/src/FrFilterRulesEdition.h"

#include "firewall/modules/filter/src/FilterOptionDialogs.h"
#include "firewall/modules/frames/src/RulesImages.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/OQos.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

// The position in this table ties a value to its label: DscpLabels builds its list in the same
// order, and ApplyCellText maps a chosen label back by index. Inserting or moving a value
// therefore also shifts the message numbers that are read.
const std::array<int32_t, 21> DscpValues
    = { 0, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 46, 48, 56 };

// ICMP type and code of each message the grid can name. Setup reads the names from consecutive
// messages in this order, with "any" put in front, so pair i has its name at icmpNames_[i + 1].
// For example { 8, 0 } is at index 19, its name comes from message 187 and is stored at index 20.
const std::array<std::pair<int32_t, int32_t>, 28> IcmpPairs = { {
    { 3, 0 }, { 3, 1 }, { 3, 2 }, { 3, 3 }, { 3, 4 }, { 3, 5 }, { 3, 6 }, { 3, 7 }, { 3, 9 }, { 3, 10 },
    { 3, 11 }, { 3, 12 }, { 3, 13 }, { 3, 14 }, { 3, 15 }, { 5, 0 }, { 5, 1 }, { 5, 2 }, { 5, 3 }, { 8, 0 },
    { 9, 0 }, { 10, 0 }, { 11, 0 }, { 11, 1 }, { 12, 0 }, { 12, 1 }, { 13, 0 }, { 17, 0 },
} };

// Gives the position in DscpValues, not a DSCP value: 46 gives 18. The result is -1 for a value
// outside the table, including the -1 a rule holds when no DSCP is set, so callers must test it
// before indexing.
int DscpIndex(int32_t value)
{
    const auto found = std::find(DscpValues.begin(), DscpValues.end(), value);
    return found == DscpValues.end() ? -1 : int(found - DscpValues.begin());
}

std::vector<std::string> DscpLabels()
{
    std::vector<std::string> labels;
    // The messages must be numbered consecutively from 2135 in table order; the value 10, at index
    // 2, takes its label from message 2137.
    for (int i = 0; i < int(DscpValues.size()); ++i)
        labels.push_back(GlobalTranslationContainer().GetMessage(2135 + i));
    return labels;
}

// Besides tcp and udp, "all" and "group" count as having ports. For other protocols the port cells
// stay blank, and ApplyCellText resets both ports when such a protocol is chosen.
bool ProtocolHasPorts(const std::string& protocol)
{
    return SameText(protocol, "tcp") || SameText(protocol, "udp") || SameText(protocol, "all")
        || SameText(protocol, "group");
}

namespace {

// The object kinds passed along with a name when it is looked up for an address, port or route
// cell. The same set has to serve a column's text, image, hint and object, or these could disagree
// about the same name.
const uint16_t kAddressKinds = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });
const uint16_t kServiceKinds = KindSet({ fwoSERVICE, fwoSERVICEGROUP });
const uint16_t kHostKinds = KindSet({ fwoHOST });

// The cast is unchecked. It holds because CreateRule and CreateRulesList supply the filter types
// for this grid, so a rule of another class must not reach these functions.
const TFilterRule& AsFilter(const TRule& rule)
{
    return static_cast<const TFilterRule&>(rule);
}
TFilterRule& AsFilter(TRule& rule)
{
    return static_cast<TFilterRule&>(rule);
}

// The caption for display. Where a rule field is set to "any", the code below stores
// ObjectAny().Value instead, so the two must not be mixed.
std::string AnyText()
{
    return ObjectAny().GetName();
}

// Codes 2 and 3 take their messages in swapped order, 1993 and 1992; GetCellImages crosses its
// images 48 and 47 in the same way. Code 0 or an unknown code gives an empty text, which callers
// take as no fairness to show.
std::string FairnessCaption(uint8_t fairness)
{
    switch (fairness) {
    case 1: return Message(1991);
    case 2: return Message(1993);
    case 3: return Message(1992);
    default: return {};
    }
}

// The object must be of kind fwoSERVICE, as the cast is not checked; a service group has to be
// handled by the caller first. Protocol code 1 picks the second word and any other code the first.
std::string ServiceProtocol(TFWObjectV2* object)
{
    return std::string(ProtocolWords[static_cast<TFWServiceV2*>(object)->GetProtocol() == 1 ? 1 : 0]);
}

} // namespace

TfrmFilterRulesEdition::TfrmFilterRulesEdition(QWidget* parent)
    : TfrmRulesEdition(parent)
{
    setObjectName("frmFilterRulesEdition");
    struct Column {
        const char* caption;
        int width;
    };
    // The captions are added in the order of the grid columns, after column 0, which the base
    // class has already made. A width of 0 keeps the width the column gets by default.
    const Column columns[] = { { "Interface", 55 }, { "DSCP Service", 80 }, { "Protocol", 55 }, { "Message", 55 },
        { "Source", 0 }, { "Source Port", 70 }, { "Destination", 65 }, { "Destination Port", 90 }, { "Action", 0 },
        { "Route", 0 }, { "QoS", 0 }, { "Log", 0 }, { "ZEL options", 75 }, { "Rule name", 0 }, { "Comment", 70 } };
    TreeRules->setColumnWidth(0, 25);
    for (const Column& column : columns) {
        const int index = AddColumn(column.caption);
        if (column.width > 0)
            TreeRules->setColumnWidth(index, column.width);
    }
}

// Keeps the pointers to the queue configuration and the profiles without owning them, so both must
// outlive their use here. Either may be null: queues then show as unknown and profiles as bare
// numbers.
void TfrmFilterRulesEdition::Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, TQosConfig* qos,
    const TProfileList* profiles, bool translate)
{
    qos_ = qos;
    profiles_ = profiles;
    // The assignment starts the list afresh with "any" at index 0, so a repeated Setup does not
    // pile up names. The editor and ApplyCellText rely on this offset of one against IcmpPairs.
    icmpNames_ = { AnyText() };
    for (int i = 0; i < int(IcmpPairs.size()); ++i)
        icmpNames_.push_back(Message(168 + i));
    dscpLabels_ = DscpLabels();
    // The base Setup comes last so that the labels, queues and profiles are in place for any cell
    // it asks for. GetCellText indexes dscpLabels_ without checking its size.
    TfrmRulesEdition::Setup(session, rules, editable, translate);
}

// Passes on the queue configuration and profiles from the last full Setup, so a caller that knows
// just the base signature does not lose them.
void TfrmFilterRulesEdition::Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate)
{
    Setup(session, rules, editable, qos_, profiles_, translate);
}

// Without a session version 9 is assumed, which passes both limits in IsColumnUnavailable, so no
// column is ruled out there on account of the version.
TCommandVersion TfrmFilterRulesEdition::CommandVersion() const
{
    return Session() ? Session()->GetCommandVersion() : TCommandVersion(9);
}

std::unique_ptr<TRulesConfig> TfrmFilterRulesEdition::CreateRulesList() const
{
    return std::make_unique<TFilterConfig>();
}

std::unique_ptr<TRule> TfrmFilterRulesEdition::CreateRule() const
{
    return std::make_unique<TFilterRule>();
}

void TfrmFilterRulesEdition::AssignRule(const TRule& source, TRule& dest) const
{
    dest.Assign(source);
}

bool TfrmFilterRulesEdition::IsExpandedColumn(int column) const
{
    switch (column) {
    case colInterface:
    case colTos:
    case colMessage:
    case colSourcePort:
    case colRoute:
    case colQos:
    case colZel:
    case colRuleName:
        return true;
    default:
        return TfrmRulesEdition::IsExpandedColumn(column);
    }
}

// The DSCP and QoS columns need command version 3 or later and the route column version 7 or
// later. With version 5, for instance, DSCP and QoS are available but the route is not.
bool TfrmFilterRulesEdition::IsColumnUnavailable(int column) const
{
    if (column == colTos || column == colQos)
        return CommandVersion() < 3;
    if (column == colRoute)
        return CommandVersion() < 7;
    return false;
}

int TfrmFilterRulesEdition::GetStretchColumn() const
{
    return colComment;
}

bool TfrmFilterRulesEdition::IsSearchableColumn(int column) const
{
    return column == colSource || column == colSourcePort || column == colDestination
        || column == colDestinationPort || column == colRoute;
}

const char* TfrmFilterRulesEdition::ClipboardKind() const
{
    return "Filter";
}

// No lines give a null result with error left untouched, so a caller can tell an empty input from
// a failed parse. Otherwise the lines are read according to the command version of the session.
std::unique_ptr<TRulesConfig> TfrmFilterRulesEdition::RulesFromLines(const TStringList& lines, std::string& error) const
{
    if (lines.Count() == 0)
        return nullptr;
    return TFilterConfig::RulesFromLines(lines, CommandVersion(), error);
}

// ---- Objects

bool TfrmFilterRulesEdition::IsServiceGroup(const std::string& name) const
{
    TFWObjectV2* object = FindRuleObject(name, kServiceKinds);
    return object && object->Kind == fwoSERVICEGROUP;
}

// Starts from the ordinary object text and replaces it by a service name when a single port number
// matches a service. Names, ranges with a colon and rules shown without a session keep the first
// text. The result is empty when the protocol has no ports.
std::string TfrmFilterRulesEdition::PortCellText(const TFilterRule& rule, const std::string& port) const
{
    if (!ProtocolHasPorts(rule.Protocol))
        return {};
    std::string text;
    GetObjectCellText(port, kServiceKinds, text);
    if (!Session() || !IsPortOrPortRange(port) || port.find(':') != std::string::npos)
        return text;
    // A port number shows as the service of that port and protocol.
    try {
        TFWServicesV2& services = Session()->GetObjectList().GetServices();
        // Protocols other than udp look for services with code 0, so port 80 of an "all" rule
        // takes the same name as under tcp. A service with an end port is passed over, and the
        // first match in the list wins.
        const uint8_t protocol = SameText(rule.Protocol, "udp") ? 1 : 0;
        for (int i = 0; i < services.Count(); ++i) {
            auto* service = static_cast<TFWServiceV2*>(services.Item(i));
            if (service->GetPort() == port && service->GetToPort().empty() && service->GetProtocol() == protocol)
                return service->GetDisplayName();
        }
    } catch (const EObjectLoadError& e) {
        // A failure to load the services must not stop the drawing of the grid; it is logged and
        // the cell falls back to the plain text.
        DebugWriteLog("filter", std::string("Services not loaded: ") + e.what(), 0);
    }
    return text;
}

// ---- Cells

void TfrmFilterRulesEdition::GetCellText(const TRule& base, int column, std::string& text) const
{
    const TFilterRule& rule = AsFilter(base);
    text.clear();
    switch (column) {
    case colInterface:
        text = rule.Interface;
        break;
    // A negative value means that no DSCP is set and leaves the cell blank. A value in the table
    // shows its label, and one outside it, such as 11, shows as the number.
    case colTos:
        if (rule.Tos >= 0)
            text = DscpIndex(rule.Tos) >= 0 ? dscpLabels_[size_t(DscpIndex(rule.Tos))] : std::to_string(rule.Tos);
        break;
    case colProtocol:
        text = rule.Protocol;
        break;
    // The pair is matched as a whole, type and code together. A pair not in the table, including {
    // -1, -1 }, which ApplyCellText stores for "any", shows as "any"; protocols other than icmp
    // leave the cell blank.
    case colMessage:
        if (SameText(rule.Protocol, "icmp")) {
            const auto found = std::find(IcmpPairs.begin(), IcmpPairs.end(), std::pair(rule.IcmpType, rule.IcmpCode));
            text = found == IcmpPairs.end() ? AnyText() : icmpNames_[size_t(found - IcmpPairs.begin()) + 1];
        }
        break;
    case colSource: {
        // A rule names its source either by object or by address and mask. The object takes
        // precedence, and the literal is built only when there is none, with the slash left out
        // when the mask is empty. The destination follows the same rule.
        const std::string object = rule.SourceObject.empty()
            ? rule.SourceAddress + (rule.SourceMask.empty() ? "" : "/" + rule.SourceMask)
            : rule.SourceObject;
        GetUserObjectCellText(rule.SourceUser, object, false, kAddressKinds, text);
        break;
    }
    case colSourcePort:
        text = PortCellText(rule, rule.SourcePort);
        break;
    case colDestination:
        if (rule.DestinationObject.empty())
            text = rule.DestinationAddress + (rule.DestinationMask.empty() ? "" : "/" + rule.DestinationMask);
        else
            GetObjectCellText(rule.DestinationObject, kAddressKinds, text);
        break;
    case colDestinationPort:
        text = PortCellText(rule, rule.DestinationPort);
        break;
    case colAction:
        text = GetActionCaption(rule);
        break;
    case colRoute:
        if (!rule.Route.empty())
            GetObjectCellText(rule.Route, kHostKinds, text);
        break;
    case colQos:
        // The queue name hides the fairness in the cell; GetCellHint shows both.
        text = rule.Queue.empty() ? FairnessCaption(rule.Fairness) : rule.Queue;
        break;
    // Levels 0, 1 and 2 read messages 149, 150 and 151. The cap keeps a higher level on the last
    // of them, and GetCellImages and the editor use the same cap so that text and icon agree.
    case colLog:
        if (rule.Log)
            text = Message(149 + std::min<int>(rule.LogLevel, 2));
        break;
    case colZel:
        text = ProfileText(rule);
        break;
    case colRuleName:
        text = rule.RuleName;
        break;
    case colComment:
        text = rule.Comment;
        break;
    default:
        TfrmRulesEdition::GetCellText(base, column, text);
    }
}

// Joins the profile and the two flag texts with commas. A known profile shows its key with the
// name in brackets, an unknown number above 0 shows as the number, and 0 without a profile adds
// nothing. Number 7 without a matching profile and with flags 3 gives "7, " and both messages.
std::string TfrmFilterRulesEdition::ProfileText(const TFilterRule& rule) const
{
    std::string text;
    const int index = profiles_ ? profiles_->IndexOfNumber(rule.InspectionConf) : -1;
    if (index >= 0) {
        const TProfile& profile = *profiles_->GetItem(index);
        text = profile.Key + (profile.Name.empty() ? "" : " (" + profile.Name + ")");
    } else if (rule.InspectionConf > 0) {
        text = std::to_string(rule.InspectionConf);
    }
    if (rule.InspectionFlags & 1)
        text += (text.empty() ? "" : ", ") + Message(1824);
    if (rule.InspectionFlags & 2)
        text += (text.empty() ? "" : ", ") + Message(1825);
    return text;
}

// Lines of a hint are separated by "\r". The hint carries what the narrow cell leaves out: the
// details of an object, the values of the pass options, and the comment of a queue.
void TfrmFilterRulesEdition::GetCellHint(const TRule& base, int column, std::string& hint) const
{
    const TFilterRule& rule = AsFilter(base);
    hint.clear();
    switch (column) {
    case colSource:
        GetObjectHint(FindRuleObject(rule.SourceObject, kAddressKinds), hint);
        break;
    case colSourcePort:
        GetObjectHint(FindRuleObject(rule.SourcePort, kServiceKinds), hint);
        break;
    case colDestination:
        GetObjectHint(FindRuleObject(rule.DestinationObject, kAddressKinds), hint);
        break;
    case colDestinationPort:
        GetObjectHint(FindRuleObject(rule.DestinationPort, kServiceKinds), hint);
        break;
    case colRoute:
        GetObjectHint(FindRuleObject(rule.Route, kHostKinds), hint);
        break;
    case colAction:
        hint = UpperCaseStr(rule.ActionText());
        if (rule.Count)
            hint += "\r" + Message(145);
        if (rule.RateSet)
            hint += "\r" + Message(1775) + " [TCP=" + std::to_string(rule.Rate[0]) + ", UDP=" + std::to_string(rule.Rate[1])
                + ", ICMP=" + std::to_string(rule.Rate[2]) + "]";
        if (rule.BandwidthSet)
            hint += "\r" + Message(146) + " [" + std::to_string(rule.Bandwidth) + "]";
        if (rule.ActionTosSet)
            hint += "\r" + Message(1776) + " [" + std::to_string(rule.ActionTos) + "]";
        break;
    case colQos: {
        if (!rule.Queue.empty()) {
            hint = "QID: " + rule.Queue;
            // A queue missing from the configuration, or a null configuration, gives -1; the hint
            // then shows the bare QID without a comment.
            const int index = qos_ ? qos_->IndexOfName(rule.Queue) : -1;
            if (index >= 0 && !qos_->GetItem(index)->Comment.empty())
                hint += " (" + qos_->GetItem(index)->Comment + ")";
        }
        const std::string fairness = FairnessCaption(rule.Fairness);
        if (!fairness.empty())
            hint += (hint.empty() ? "" : "\r") + fairness;
        break;
    }
    default:
        TfrmRulesEdition::GetCellHint(base, column, hint);
    }
}

// Adds to the images the base class supplies, so the order of the push_back calls is the order of
// the images in the list.
void TfrmFilterRulesEdition::GetCellImages(const TRule& base, int column, TIntegerList& images) const
{
    TfrmRulesEdition::GetCellImages(base, column, images);
    const TFilterRule& rule = AsFilter(base);
    switch (column) {
    case colInterface:
        // Without a session there are no interfaces to check against, so the name gets the normal
        // image 25 rather than image 4. The QoS column uses image 4 too, for a queue that is not
        // in the configuration.
        images.push_back(!Session() || rule.IsInterfaceValid(Session()->GetNetworkConfig().Interfaces()) ? 25 : 4);
        break;
    case colSource:
    case colDestination: {
        const bool negated = column == colSource ? rule.SourceNegated : rule.DestinationNegated;
        const std::string& object = column == colSource ? rule.SourceObject : rule.DestinationObject;
        // The negation image goes in ahead of the object's own. It is number 6, the same one that
        // port operator 1 gives below.
        if (negated)
            images.push_back(6);
        // An empty object name means that the rule holds a literal address, which has no object to
        // take an image from.
        images.push_back(object.empty() ? 13 : GetAddressImage(object, kAddressKinds));
        break;
    }
    case colSourcePort:
    case colDestinationPort: {
        if (!ProtocolHasPorts(rule.Protocol))
            break;
        const TPortOperator op = column == colSourcePort ? rule.SourcePortOperator : rule.DestinationPortOperator;
        // Operators 1 to 3 give images 6 to 8. Operator 0 means a plain match and adds none, and
        // the range test keeps any other value from picking an unrelated image.
        if (op >= 1 && op <= 3)
            images.push_back(5 + op);
        images.push_back(GetServiceImage(column == colSourcePort ? rule.SourcePort : rule.DestinationPort, kServiceKinds));
        break;
    }
    case colAction:
        switch (rule.Action) {
        case TFilterAction::Pass:
            images.push_back(9);
            // The option images are added for a pass action alone; block, reset and deleg show a
            // single image and None shows none.
            if (rule.Count)
                images.push_back(33);
            if (rule.RateSet)
                images.push_back(40);
            if (rule.BandwidthSet)
                images.push_back(31);
            if (rule.ActionTosSet)
                images.push_back(41);
            break;
        case TFilterAction::Block: images.push_back(10); break;
        case TFilterAction::Reset: images.push_back(32); break;
        case TFilterAction::Deleg: images.push_back(42); break;
        case TFilterAction::None: break;
        }
        break;
    case colRoute:
        // A route may be a literal IP address instead of a host name. It is tested first, as there
        // is no object whose image could be looked up.
        if (!rule.Route.empty())
            images.push_back(IsValidIPAddress(rule.Route) ? 13 : GetAddressImage(rule.Route, kHostKinds));
        break;
    case colQos:
        if (!rule.Queue.empty())
            images.push_back(qos_ && qos_->IndexOfName(rule.Queue) >= 0 ? 45 : 4);
        if (rule.Fairness == 1)
            images.push_back(46);
        else if (rule.Fairness == 2)
            images.push_back(48);
        else if (rule.Fairness == 3)
            images.push_back(47);
        break;
    case colLog:
        if (rule.Log)
            images.push_back(34 + std::min<int>(rule.LogLevel, 2));
        break;
    default:
        break;
    }
}

// Puts addresses in bold and in the colour of the interface they belong to. The base font is set
// first and stays when there is no session, no interface is found, or the colour is 0.
void TfrmFilterRulesEdition::GetCellFont(const TRule& base, int column, TRuleCell& cell) const
{
    TfrmRulesEdition::GetCellFont(base, column, cell);
    const TFilterRule& rule = AsFilter(base);
    if (!Session())
        return;
    if (column == colInterface) {
        GetInterfaceCellFont(rule.Interface, cell);
        return;
    }
    TColor colour = 0;
    bool found = false;
    std::string name;
    std::string address;
    if (column == colSource) {
        name = rule.SourceObject;
        address = rule.SourceAddress;
    } else if (column == colDestination) {
        name = rule.DestinationObject;
        address = rule.DestinationAddress;
    } else if (column == colRoute) {
        name = rule.Route;
    } else {
        return;
    }
    // Takes off enclosing angle brackets before the lookup, so "<lan>" is sought as "lan". The
    // size test keeps a lone character from matching as both ends.
    if (name.size() > 1 && name.front() == '<' && name.back() == '>')
        name = name.substr(1, name.size() - 2);
    // The order matters: the literal address counts only when there is no object name, then a name
    // that is itself an IP address is used directly, and only then is the object list searched.
    if (name.empty() && !address.empty()) {
        found = FindAddressInterfaceColor(*Session(), address, colour);
    } else if (IsValidIPAddress(name)) {
        found = FindAddressInterfaceColor(*Session(), name, colour);
    } else if (TFWObjectV2* object = FindRuleObject(name, column == colRoute ? kHostKinds : kAddressKinds)) {
        // Ranges and groups get no colour here; just hosts and networks are looked up by
        // interface.
        if (object->Kind == fwoHOST || object->Kind == fwoNETWORK)
            found = FindObjectInterfaceColor(*Session(), *object, colour);
    }
    if (found && colour != 0) {
        cell.FontColor = QColor(ColorToRgb(colour));
        cell.FontWeight = QFont::Bold;
    }
}

// Returns the object behind a cell, with the text and image to show for it. Columns without
// objects, and port cells of a protocol without ports, give null with an empty text and image -1.
TFWObjectV2* TfrmFilterRulesEdition::GetCellObject(const TRule& base, int column, std::string& text, int& imageIndex) const
{
    const TFilterRule& rule = AsFilter(base);
    text.clear();
    imageIndex = -1;
    std::string name;
    uint16_t kinds = 0;
    switch (column) {
    case colSource: name = rule.SourceObject; kinds = kAddressKinds; break;
    case colDestination: name = rule.DestinationObject; kinds = kAddressKinds; break;
    case colSourcePort: name = rule.SourcePort; kinds = kServiceKinds; break;
    case colDestinationPort: name = rule.DestinationPort; kinds = kServiceKinds; break;
    case colRoute: name = rule.Route; kinds = kHostKinds; break;
    default: return nullptr;
    }
    if ((column == colSourcePort || column == colDestinationPort) && !ProtocolHasPorts(rule.Protocol))
        return nullptr;
    TFWObjectV2* object = GetNamedCellObject(name, kinds, text, imageIndex);
    // The source cell shows its user too.
    if (column == colSource && imageIndex >= 0)
        GetCellText(rule, column, text);
    return object;
}

// ---- Editing

bool TfrmFilterRulesEdition::CanEditCell(const TRule& base, int column) const
{
    const TFilterRule& rule = AsFilter(base);
    switch (column) {
    case colInterface:
    case colTos:
    case colLog:
    case colRuleName:
    case colComment:
        return true;
    case colProtocol:
        // The protocol is locked while the destination port is a service group, because
        // SelectEndpoint and DropObject set it to "group" for such a port and a free choice would
        // break that pairing.
        return !IsServiceGroup(rule.DestinationPort);
    case colMessage:
        return SameText(rule.Protocol, "icmp");
    default:
        return false;
    }
}

// The editor starts as a closed list; the default branch replaces it for free text. The texts
// offered here are what ApplyCellText compares against, so both must take them from the same
// messages and tables.
void TfrmFilterRulesEdition::CreateCellEditor(const TRule& base, int column, TCellEditor& editor)
{
    const TFilterRule& rule = AsFilter(base);
    editor.Kind = ekCombo;
    editor.ListOnly = true;
    const auto items = [&](const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            editor.Items << AnsiToQString(text);
    };
    switch (column) {
    case colInterface: {
        // Each interface shows a square of its colour.
        editor.Items << "auto";
        // Icons are matched to items by position, so an entry without an icon still needs an empty
        // one here to keep the following squares beside their interfaces.
        editor.Icons << QIcon();
        if (Session()) {
            const TInterfaces& interfaces = Session()->GetNetworkConfig().Interfaces();
            for (int i = 0; i < interfaces.GetCount(); ++i) {
                const TInterface* item = interfaces.GetInterface(i);
                // Hidden and unnamed interfaces are skipped before the item and its icon are
                // added, which keeps both lists in step.
                if (item->Hidden || item->Name.empty())
                    continue;
                editor.Items << AnsiToQString(item->Name);
                QPixmap square(14, 14);
                square.fill(QColor(ColorToRgb(item->Color)));
                editor.Icons << QIcon(square);
            }
        }
        editor.Items << "IPSec";
        editor.Text = AnsiToQString(rule.Interface);
        break;
    }
    case colTos: {
        editor.Items << AnsiToQString(AnyText());
        items(dscpLabels_);
        const int index = DscpIndex(rule.Tos);
        // "any" stands at index 0, so table index i is item i + 1: the value 8, at table index 1,
        // selects item 2. A rule without a DSCP from the table selects "any".
        editor.Text = editor.Items[index >= 0 ? index + 1 : 0];
        break;
    }
    case colProtocol:
        editor.Items << "all";
        if (Session()) {
            try {
                TFWProtocolsV2& protocols = Session()->GetObjectList().GetProtocols();
                for (int i = 0; i < protocols.Count(); ++i)
                    editor.Items << AnsiToQString(protocols.Item(i)->GetDisplayName());
            } catch (const EObjectLoadError& e) {
                // The combo still opens when the protocols cannot be loaded; it then offers "all"
                // and whatever was added before the failure.
                DebugWriteLog("filter", std::string("Protocols not loaded: ") + e.what(), 0);
            }
        }
        editor.Text = AnsiToQString(rule.Protocol);
        break;
    case colMessage: {
        items(icmpNames_);
        const auto found = std::find(IcmpPairs.begin(), IcmpPairs.end(), std::pair(rule.IcmpType, rule.IcmpCode));
        editor.Text = editor.Items[found == IcmpPairs.end() ? 0 : int(found - IcmpPairs.begin()) + 1];
        break;
    }
    case colLog:
        // The entry for no logging is left out when the rule has no action, since such a rule has
        // to log. EditCellDialog keeps the same rule by switching the log on.
        if (rule.Action != TFilterAction::None) {
            editor.Items << AnsiToQString(Message(148));
            editor.Icons << QIcon();
        }
        for (int m : { 149, 150, 151 }) {
            editor.Items << AnsiToQString(Message(m));
            // Messages 149 to 151 pair with images 34 to 36, the same ones the grid shows for
            // levels 0 to 2.
            editor.Icons << QIcon(RulesImage(34 + m - 149));
        }
        editor.Text = AnsiToQString(Message(rule.Log ? 149 + std::min<int>(rule.LogLevel, 2) : 148));
        break;
    default:
        // Starts over from a blank editor to drop the combo kind and the closed list set above,
        // because a rule name or comment is typed freely.
        editor = TCellEditor();
        editor.Text = AnsiToQString(column == colRuleName ? rule.RuleName : rule.Comment);
        break;
    }
}

// Writes the editor's text back into the rule. Labels are turned into values by their position in
// the lists from Setup, and a text that is not found counts as "any".
void TfrmFilterRulesEdition::ApplyCellText(TRule& base, int column, const std::string& text)
{
    TFilterRule& rule = AsFilter(base);
    switch (column) {
    case colInterface:
        rule.Interface = text;
        break;
    case colTos: {
        const auto at = std::find(dscpLabels_.begin(), dscpLabels_.end(), text);
        rule.Tos = at == dscpLabels_.end() ? -1 : DscpValues[size_t(at - dscpLabels_.begin())];
        break;
    }
    case colProtocol:
        // Choosing the same protocol again changes nothing, so the ports and the action are left
        // alone.
        if (text == rule.Protocol)
            break;
        rule.Protocol = text;
        // Reset is kept for tcp and udp only; with another protocol the rule falls back to block,
        // so it still stops the traffic.
        if (!SameText(text, "tcp") && !SameText(text, "udp") && rule.Action == TFilterAction::Reset)
            rule.Action = TFilterAction::Block;
        // Ports and their operators are cleared together, as an operator left behind would have no
        // port to act on. A change from tcp to "all" keeps both, because "all" has ports.
        if (!ProtocolHasPorts(text)) {
            rule.SourcePort = rule.DestinationPort = ObjectAny().Value;
            rule.SourcePortOperator = rule.DestinationPortOperator = 0;
        }
        break;
    case colMessage: {
        const auto at = std::find(icmpNames_.begin(), icmpNames_.end(), text);
        // Index 0 is "any" and is stored as -1 for type and code. A later index is one above its
        // pair, so the name at 20 gives IcmpPairs[19], which is { 8, 0 }.
        const int index = at == icmpNames_.end() ? 0 : int(at - icmpNames_.begin());
        rule.IcmpType = index == 0 ? -1 : IcmpPairs[size_t(index - 1)].first;
        rule.IcmpCode = index == 0 ? -1 : IcmpPairs[size_t(index - 1)].second;
        break;
    }
    case colLog:
        // The choice is recognised by its message text. Message 148 switches logging off; of the
        // others, 150 gives level 1, 151 gives level 2 and the rest level 0.
        rule.Log = text != Message(148);
        rule.LogLevel = text == Message(150) ? 1 : text == Message(151) ? 2 : 0;
        break;
    case colRuleName: {
        const std::string name = Trim(text);
        // An empty name is accepted and clears the old one. A name that is refused brings up the
        // message and leaves the rule as it was.
        if (!name.empty() && !TFilterRule::IsRuleNameAcceptable(name)) {
            ZelShowMessage(Message(2336) + ": \"" + name + "\"\r"
                    + "Blanks, \"#\", double quotes and tabs cannot stand in a rule name.",
                kMessageError);
            break;
        }
        rule.RuleName = name;
        break;
    }
    case colComment:
        rule.Comment = text;
        break;
    default:
        break;
    }
}

// Lets the user pick the object for an address, port or route cell and stores it with its
// operator. The column decides which kinds, operators and special entries are offered. Cancelling
// leaves the rule unchanged.
void TfrmFilterRulesEdition::SelectEndpoint(TFilterRule& rule, int column)
{
    const bool source = column == colSource, route = column == colRoute;
    const bool port = column == colSourcePort || column == colDestinationPort;
    TSelectKinds kinds = 0;
    TSelectBehaviors behaviour = sboOfferAny;
    TSelectOperators operators = 0b11;
    if (source) {
        kinds = skUsers | skUserGroups | skHosts | skRanges | skNetworks | skGroups;
        behaviour = TSelectBehaviors(sboOfferAny | sboOfferNone | sboUserAtHost);
    } else if (column == colDestination) {
        kinds = skHosts | skRanges | skNetworks | skGroups;
    } else if (port) {
        kinds = skTcpServices | skUdpServices | skProtocols | skServiceGroups;
        operators = 0b1111;
    } else if (route) {
        kinds = skHosts;
        // A route can be taken away but cannot be "any", so the dialog offers "none" and no
        // operators for it.
        behaviour = sboOfferNone;
        operators = 0;
    }
    // This reference is bound to the rule's own field, so the assignments to name further down
    // change the rule directly.
    std::string& name = source ? rule.SourceObject
        : column == colDestination ? rule.DestinationObject
        : column == colSourcePort ? rule.SourcePort
        : column == colDestinationPort ? rule.DestinationPort
                                       : rule.Route;
    TFWObjectV2* current = FindRuleObject(name, port ? kServiceKinds : route ? kHostKinds : kAddressKinds);
    // The request gets a pointer to this preset, and the chosen user is read from the request
    // later, so the preset is declared first and lives as long as the request. When the name
    // resolves to no object, "any" is preset.
    TUserAtHostSelect preset;
    InitUserAtHostSelect(source ? rule.SourceUser : std::string(), current ? current : &ObjectAny(), preset);
    TFWObjectV2Select request(kinds, behaviour, operators, ssLocal | ssGlobal, &preset);
    request.MaxCount = 1;
    if (current)
        request.AddObject(current);
    if (source)
        request.Operator = rule.SourceNegated ? 1 : 0;
    else if (column == colDestination)
        request.Operator = rule.DestinationNegated ? 1 : 0;
    else if (port)
        request.Operator = column == colSourcePort ? rule.SourcePortOperator : rule.DestinationPortOperator;
    TFWObjectV2* chosen = nullptr;
    bool any = false;
    if (!ChooseObject(request, chosen, any))
        return;
    // The route comes before the check for an empty choice, because no object is a valid answer
    // here and clears the route.
    if (route) {
        rule.Route = request.NoneChosen || !chosen ? std::string() : RuleObjectName(chosen);
        return;
    }
    // Past this point either "any" was chosen or there is an object, which is why the port code
    // may use chosen->Kind after testing any alone.
    if (!chosen && !any)
        return;
    const bool group = chosen && !any && chosen->Kind == fwoGROUP;
    if (source || column == colDestination) {
        // The object replaces a literal address, so address and mask are cleared with it. Negation
        // is kept only for a single object: "any" and groups reset it whatever operator was
        // picked.
        name = RuleObjectName(any ? nullptr : chosen);
        (source ? rule.SourceAddress : rule.DestinationAddress).clear();
        (source ? rule.SourceMask : rule.DestinationMask).clear();
        bool& negated = source ? rule.SourceNegated : rule.DestinationNegated;
        negated = !any && !group && request.Operator == 1;
        if (source)
            rule.SourceUser = request.UserAtHost.Name;
        return;
    }
    // Ports
    name = RuleObjectName(any ? nullptr : chosen);
    TPortOperator& op = column == colSourcePort ? rule.SourcePortOperator : rule.DestinationPortOperator;
    op = any ? 0 : request.Operator;
    if (!any && chosen->Kind == fwoSERVICE) {
        auto* service = static_cast<TFWServiceV2*>(chosen);
        // A port range takes no operator, so the one from the dialog is dropped.
        if (service->IsPortRange())
            op = 0;
        // The protocol follows the chosen service, and the port at the other end is reset to "any"
        // because it was picked for the old protocol. If a udp service is chosen as destination of
        // a tcp rule, the rule becomes udp and its source port "any".
        if (!SameText(rule.Protocol, "group") && !SameText(rule.Protocol, ServiceProtocol(chosen))) {
            rule.Protocol = ServiceProtocol(chosen);
            std::string& other = column == colSourcePort ? rule.DestinationPort : rule.SourcePort;
            other = ObjectAny().Value;
            (column == colSourcePort ? rule.DestinationPortOperator : rule.SourcePortOperator) = 0;
        }
    } else if (column == colDestinationPort && !any && chosen->Kind == fwoSERVICEGROUP) {
        // A group as destination port fixes the protocol to "group", which in turn locks the
        // protocol cell in CanEditCell. Operators do not apply to it.
        rule.Protocol = "group";
        op = 0;
    } else if (column == colDestinationPort && SameText(rule.Protocol, "group")) {
        // Reached when the destination port is no longer a service or a service group, for
        // instance after choosing "any". The word "group" would then have nothing to refer to, so
        // the rule goes back to "all".
        rule.Protocol = "all";
    }
}

// Opens the dialog for the columns that are not edited in place. The dialogs work on the rule
// itself, and the action needs follow-up changes once it was closed with OK.
void TfrmFilterRulesEdition::EditCellDialog(TRule& base, int column)
{
    TFilterRule& rule = AsFilter(base);
    switch (column) {
    case colSource:
    case colSourcePort:
    case colDestination:
    case colDestinationPort:
    case colRoute:
        SelectEndpoint(rule, column);
        break;
    case colAction: {
        TFWObjectV2List* objects = Session() ? &Session()->GetObjectList() : nullptr;
        if (!ShowFilterActions(rule, objects, Scope == kScopeGlobal, CommandVersion()))
            break;
        // Inspection applies to passed traffic, so its flags and profile are cleared for any other
        // action. The ZEL options cell refuses to open for such a rule on the same grounds.
        if (rule.Action != TFilterAction::Pass) {
            rule.InspectionFlags = 0;
            rule.InspectionConf = 0;
        }
        // A rule that neither acts nor logs would have no effect, so logging is switched on at
        // level 0.
        if (rule.Action == TFilterAction::None && !rule.Log) {
            rule.Log = true;
            rule.LogLevel = 0;
        }
        break;
    }
    case colQos:
        ShowFilterRuleQos(rule, qos_, Session());
        break;
    case colZel:
        if (rule.Action == TFilterAction::Pass)
            ShowFilterZelOptions(rule, profiles_);
        else
            ZelShowMessage(Message(143), kMessageError);
        break;
    default:
        break;
    }
}

// ---- Drops

namespace {

// The columns an object of the kind goes into (fwoNONE: the any pseudo-object).
bool KindFitsColumn(TFWObjectType kind, int column)
{
    using F = TfrmFilterRulesEdition;
    // AcceptingColumns and CanAcceptObject both rest on this table, and DropObject repeats it in
    // its branches; a new kind has to be added in both places. A service group fits the
    // destination port alone, while a single service fits either port.
    switch (kind) {
    case fwoNONE:
        return column == F::colSource || column == F::colSourcePort || column == F::colDestination
            || column == F::colDestinationPort;
    case fwoHOST:
        return column == F::colSource || column == F::colDestination || column == F::colRoute;
    case fwoRANGE:
    case fwoNETWORK:
    case fwoGROUP:
        return column == F::colSource || column == F::colDestination;
    case fwoSERVICE:
        return column == F::colSourcePort || column == F::colDestinationPort;
    case fwoSERVICEGROUP:
        return column == F::colDestinationPort;
    default:
        return false;
    }
}

// A drag without an object stands for "any" or a typed caption and is treated as kind fwoNONE.
TFWObjectType DraggedKind(const TFWObjectDrag& drag)
{
    return drag.Object ? drag.Object->Kind : fwoNONE;
}

} // namespace

std::vector<int> TfrmFilterRulesEdition::AcceptingColumns(const TFWObjectDrag& drag) const
{
    std::vector<int> columns;
    if (drag.IsUrlGroup())
        return columns;
    // The loop relies on the accepting columns lying between the source and the route. The action
    // column in between fits no kind and drops out by itself.
    for (int column = colSource; column <= colRoute; ++column)
        if (KindFitsColumn(DraggedKind(drag), column))
            columns.push_back(column);
    return columns;
}

// Decides for one cell whether a drag may be dropped. Separator rows take nothing. A service
// object is not compared with the rule's protocol here, since a drop on the destination port
// adapts the protocol.
bool TfrmFilterRulesEdition::CanAcceptObject(const TFWObjectDrag& drag, const TRule& base, int column) const
{
    if (base.Separator || !KindFitsColumn(DraggedKind(drag), column))
        return false;
    // "any" goes into a port cell only where the protocol has ports.
    if (!drag.Object && (column == colSourcePort || column == colDestinationPort))
        return ProtocolHasPorts(AsFilter(base).Protocol);
    return true;
}

// Writes the dragged object into the rule and returns false when the kind and the column do not go
// together. Related fields are changed as in SelectEndpoint, but there is no dialog, so the
// operator is reset.
bool TfrmFilterRulesEdition::DropObject(const TFWObjectDrag& drag, TRule& base, int column)
{
    TFilterRule& rule = AsFilter(base);
    TFWObjectV2* object = drag.Object;
    std::string text = drag.Caption;
    if (column == colSource) {
        // A caption such as "bob@lan" is split at the first "@": the user becomes "bob" and "lan"
        // is left as the object text. Without an "@" the rule keeps the user it had.
        const size_t at = text.find('@');
        if (at != std::string::npos) {
            const std::string user = text.substr(0, at);
            rule.SourceUser = IsAnyWord(user) ? ObjectAny().Value : user;
            text = text.substr(at + 1);
        }
    }
    // The name comes from the object when there is one; the caption counts only for a drag without
    // an object, where any word for "any" is stored in its fixed form.
    const std::string name = object ? RuleObjectName(object) : (IsAnyWord(text) ? ObjectAny().Value : text);
    const TFWObjectType kind = object ? object->Kind : fwoNONE;
    const bool address = kind == fwoHOST || kind == fwoRANGE || kind == fwoNETWORK || kind == fwoGROUP;
    if (column == colSource && (address || !object)) {
        rule.SourceObject = name;
        rule.SourceAddress.clear();
        rule.SourceMask.clear();
    } else if (column == colDestination && (address || !object)) {
        rule.DestinationObject = name;
        rule.DestinationAddress.clear();
        rule.DestinationMask.clear();
    } else if (column == colRoute && kind == fwoHOST) {
        rule.Route = name;
    } else if (column == colSourcePort && (kind == fwoSERVICE || !object)) {
        rule.SourcePort = name;
    } else if (column == colDestinationPort && (kind == fwoSERVICE || kind == fwoSERVICEGROUP || !object)) {
        rule.DestinationPort = name;
        // A service of another protocol changes the rule's protocol, and the source port, chosen
        // under the old one, goes back to "any" with its operator.
        if (kind == fwoSERVICE && !SameText(rule.Protocol, ServiceProtocol(object))) {
            rule.Protocol = ServiceProtocol(object);
            rule.SourcePort = ObjectAny().Value;
            rule.SourcePortOperator = 0;
        } else if (kind == fwoSERVICEGROUP) {
            rule.Protocol = "group";
        } else if (!object && SameText(rule.Protocol, "group")) {
            // Dropping "any" over a service group leaves no group to refer to, so the protocol
            // "group" becomes "all".
            rule.Protocol = "all";
        }
    } else {
        return false;
    }
    // The old negation or operator belonged to the replaced object, so it is cleared after a
    // successful drop. Dropping a host on a negated source gives a plain match on that host.
    if (column == colSource)
        rule.SourceNegated = false;
    else if (column == colDestination)
        rule.DestinationNegated = false;
    else if (column == colSourcePort)
        rule.SourcePortOperator = 0;
    else if (column == colDestinationPort)
        rule.DestinationPortOperator = 0;
    return true;
}
