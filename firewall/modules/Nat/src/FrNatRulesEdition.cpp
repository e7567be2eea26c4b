/*
 * Shows address translation rules as grid rows and turns typed text, dialog choices and dropped
 * objects back into rule fields. The rule's type decides what a column may hold; NatSelectionFor
 * answers this for the dialogs and CanAcceptObject for drops, each with its own table, so a change
 * to one has to be weighed against the other. Rules refer to objects by name, and the objects are
 * looked up again whenever a cell is drawn or edited. Some edits reach further than their cell: a
 * new type normalizes the rule, a new destination port may replace the translated port, and a
 * chosen object may set the interface.
 */
#include "firewall/modules/Nat/src/FrNatRulesEdition.h"

#include "firewall/modules/Nat/src/NatOptionDialogs.h"
#include "firewall/modules/frames/src/RulesImages.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWServiceV2.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/OInterface.h"
#include "firewall/modules/src/network/OInterfaces.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"

#include <QTreeWidget>

namespace {

using F = TfrmNatRulesEdition;
using T = TNatRuleType;

// These two sets limit the lookup of a name to addresses or to services. The kSelect constants
// below are their counterparts for the choice dialog, so a kind added to one pair usually needs
// adding to the other.
const uint16_t kAddressKinds = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });
const uint16_t kServiceKinds = KindSet({ fwoSERVICE, fwoSERVICEGROUP });
constexpr TSelectKinds kSelectAddresses = skHosts | skRanges | skNetworks | skGroups;
constexpr TSelectKinds kSelectServices = skTcpServices | skUdpServices | skServiceGroups;

// The cast is unchecked: the rule has to be a TNatRule. CreateRule and CreateRulesList keep this
// true for what the base frame creates through them.
const TNatRule& AsNat(const TRule& rule)
{
    return static_cast<const TNatRule&>(rule);
}
TNatRule& AsNat(TRule& rule)
{
    return static_cast<TNatRule&>(rule);
}

bool In(T type, std::initializer_list<T> types)
{
    for (T t : types)
        if (t == type)
            return true;
    return false;
}

bool IsAddressKind(TFWObjectType kind)
{
    return kind == fwoHOST || kind == fwoRANGE || kind == fwoNETWORK || kind == fwoGROUP;
}

bool IsServiceKind(TFWObjectType kind)
{
    return kind == fwoSERVICE || kind == fwoSERVICEGROUP;
}

// A null object, a service group and a port range all give false, so callers can pass the result
// of a lookup without testing it first.
bool IsSinglePort(const TFWObjectV2* object)
{
    return object && object->Kind == fwoSERVICE && !static_cast<const TFWServiceV2*>(object)->IsPortRange();
}

int TypeImage(T type)
{
    switch (type) {
    case T::Nomap: return 30;
    case T::Map: return 26;
    case T::Bimap: return 27;
    case T::Rdr: return 28;
    case T::Split: return 29;
    case T::None: break;
    }
    // A rule without a type has no picture; GetCellImages tests for a positive number before it
    // adds one.
    return -1;
}

// The interfaces a rule may name: those with addresses that are not hidden,
// each by its name (an unnamed bridge by message 681).
std::vector<const TInterface*> RuleInterfaces(TFirewallSession* session)
{
    // The pointers belong to the session's network configuration, so the list is for immediate use
    // and must not be kept. Without a session it is empty.
    std::vector<const TInterface*> items;
    if (!session)
        return items;
    const TInterfaces& interfaces = session->GetNetworkConfig().Interfaces();
    for (int i = 0; i < interfaces.GetCount(); ++i) {
        const TInterface* item = interfaces.GetInterface(i);
        // An interface on DHCP passes whatever its address is, while one with a fixed setup needs
        // a valid address.
        if (!item->Hidden && (item->IsDHCP() || IsValidIPAddress(item->GetAddress())))
            items.push_back(item);
    }
    return items;
}

std::string InterfaceCaption(const TInterface& item)
{
    // Only a bridge gets the substitute caption; another interface without a name keeps its empty
    // one. ApplyCellText compares against this same caption to find the bridge again.
    if (item.Name.empty() && dynamic_cast<const TBridge*>(&item))
        return Message(681);
    return item.Name;
}

} // namespace

// Gives the choice dialog's settings for a cell from the column and the rule's type. For example,
// the source of a Nomap rule offers hosts and ranges with neither negation nor "any", while the
// source of a Rdr rule offers all four address kinds with both. destinationPortAny matters only
// for the translated port of Rdr and Split.
TNatSelection NatSelectionFor(int column, TNatRuleType type, bool destinationPortAny)
{
    const auto offer = [](TSelectKinds kinds, bool negation, bool any) { return TNatSelection { true, kinds, negation, any }; };
    switch (column) {
    case F::colSource:
        if (type == T::Nomap)
            return offer(skHosts | skRanges, false, false);
        if (In(type, { T::Map, T::Bimap }))
            return offer(kSelectAddresses, false, false);
        if (In(type, { T::Rdr, T::Split }))
            return offer(kSelectAddresses, true, true);
        break;
    case F::colDestination:
        if (In(type, { T::Nomap, T::Map }))
            return offer(kSelectAddresses, true, true);
        if (In(type, { T::Bimap, T::Rdr, T::Split }))
            return offer(kSelectAddresses, false, true);
        break;
    case F::colDestinationPort:
        if (In(type, { T::Map, T::Split }))
            return offer(kSelectServices, false, false);
        // A redirection takes one port, so ranges are left out here, unlike for Map and Split
        // above.
        if (type == T::Rdr)
            return offer(kSelectServices | skSinglePortsOnly, false, false);
        break;
    case F::colTranslated:
        switch (type) {
        case T::Map: return offer(skHosts | skRanges | skNetworks, false, false);
        case T::Bimap: return offer(kSelectAddresses, false, false);
        case T::Rdr: return offer(skHosts | skRanges | skNetworks, false, true);
        case T::Split: return offer(skRanges | skGroups, false, false);
        default: break;
        }
        break;
    case F::colTranslatedPort:
        if (type == T::Map)
            return offer(kSelectServices | skPortRangesOnly, false, true);
        // "Any" is offered as translated port only while the destination port is "any" too;
        // CanAcceptObject applies the same condition to a dropped "any".
        if (In(type, { T::Rdr, T::Split }))
            return offer(kSelectServices | skSinglePortsOnly, false, destinationPortAny);
        break;
    default:
        break;
    }
    // The empty result has no dialog, which makes SelectObject leave the cell untouched.
    return {};
}

TfrmNatRulesEdition::TfrmNatRulesEdition(QWidget* parent)
    : TfrmRulesEdition(parent)
{
    setObjectName("frmNatRulesEdition");
    TreeRules->setColumnWidth(0, 25);
    // The order of the captions has to match the column constants, since the cell methods pick the
    // rule's field by column number.
    for (const char* caption : { "Interface", "Action", "Option", "Original Source", "Destination", "Destination Port",
             "Translated", "Translated Port", "Comment" })
        AddColumn(caption);
}

void TfrmNatRulesEdition::Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate)
{
    TfrmRulesEdition::Setup(session, rules, editable, translate);
    SeparatorsAllowed = true;
}

std::unique_ptr<TRulesConfig> TfrmNatRulesEdition::CreateRulesList() const
{
    return std::make_unique<TNatConfig>();
}

std::unique_ptr<TRule> TfrmNatRulesEdition::CreateRule() const
{
    return std::make_unique<TNatRule>();
}

void TfrmNatRulesEdition::AssignRule(const TRule& source, TRule& dest) const
{
    AsNat(dest).AssignRule(&AsNat(source));
}

bool TfrmNatRulesEdition::IsExpandedColumn(int column) const
{
    return column == colInterface || column == colTranslatedPort;
}

int TfrmNatRulesEdition::GetStretchColumn() const
{
    return colComment;
}

bool TfrmNatRulesEdition::IsSearchableColumn(int column) const
{
    // Relies on the object columns lying side by side, from the source to the translated port.
    // EditCellDialog uses the same range, so a column inserted between them would be treated as an
    // object column in both places.
    return column >= colSource && column <= colTranslatedPort;
}

const char* TfrmNatRulesEdition::ClipboardKind() const
{
    return "Nat";
}

std::unique_ptr<TRulesConfig> TfrmNatRulesEdition::RulesFromLines(const TStringList& lines, std::string& error) const
{
    return TNatConfig::RulesFromLines(lines, error);
}

// ---- Objects

bool TfrmNatRulesEdition::IsSinglePortService(const std::string& name) const
{
    return IsSinglePort(FindRuleObject(name, kServiceKinds));
}

bool TfrmNatRulesEdition::IsPortRangeService(const std::string& name) const
{
    // This is not the opposite of IsSinglePortService: a service group, or a name with no object
    // behind it, is neither a single port nor a range.
    TFWObjectV2* object = FindRuleObject(name, kServiceKinds);
    return object && object->Kind == fwoSERVICE && static_cast<TFWServiceV2*>(object)->IsPortRange();
}

void TfrmNatRulesEdition::FollowObject(TNatRule& rule, const std::string& name) const
{
    // Without a session there is no network configuration to search, and the rule keeps its
    // interface.
    if (!Session())
        return;
    // The lookup accepts address kinds only. The rule's present interface is handed on with the
    // object's name and address, and the answer replaces it.
    const std::string address = ObjectInterfaceAddress(FindRuleObject(name, kAddressKinds));
    rule.Interface = InterfaceOfObjectAddress(Session()->GetNetworkConfig(), name, address, rule.Interface);
}

void TfrmNatRulesEdition::AdjustTranslatedPort(TNatRule& rule) const
{
    // Rdr and Split need a single translated port. If the present one is a range, a group or not
    // found, the destination port is copied over it: with destination port "http" and a range as
    // translated port, the translated port becomes "http". A translated port that is already
    // single stays, even if it differs. Other types are not touched.
    if (In(rule.Type, { T::Rdr, T::Split }) && !IsSinglePortService(rule.MappedPort))
        rule.MappedPort = rule.DestinationPort;
}

// ---- Cells

void TfrmNatRulesEdition::GetCellText(const TRule& base, int column, std::string& text) const
{
    const TNatRule& rule = AsNat(base);
    text.clear();
    switch (column) {
    case colInterface: text = rule.Interface; break;
    case colAction: text = TNatRule::TypeName(rule.Type); break;
    case colOption: text = NatProxyOptionsText(rule.ProxyFlags, " | "); break;
    case colSource: GetObjectCellText(rule.Source, kAddressKinds, text); break;
    case colDestination: GetObjectCellText(rule.Destination, kAddressKinds, text); break;
    case colDestinationPort: GetObjectCellText(rule.DestinationPort, kServiceKinds, text); break;
    case colTranslated: GetObjectCellText(rule.MappedAddress, kAddressKinds, text); break;
    case colTranslatedPort:
        // A rule that translates nothing has no translated port.
        if (rule.Type != T::Nomap)
            GetObjectCellText(rule.MappedPort, kServiceKinds, text);
        break;
    case colComment: text = rule.Comment; break;
    default: TfrmRulesEdition::GetCellText(base, column, text);
    }
}

void TfrmNatRulesEdition::GetCellHint(const TRule& base, int column, std::string& hint) const
{
    const TNatRule& rule = AsNat(base);
    switch (column) {
    case colSource: GetObjectHint(FindRuleObject(rule.Source, kAddressKinds), hint); break;
    case colDestination: GetObjectHint(FindRuleObject(rule.Destination, kAddressKinds), hint); break;
    case colTranslated: GetObjectHint(FindRuleObject(rule.MappedAddress, kAddressKinds), hint); break;
    case colDestinationPort: GetObjectHint(FindRuleObject(rule.DestinationPort, kServiceKinds), hint); break;
    case colTranslatedPort: GetObjectHint(FindRuleObject(rule.MappedPort, kServiceKinds), hint); break;
    default: TfrmRulesEdition::GetCellHint(base, column, hint);
    }
}

void TfrmNatRulesEdition::GetCellImages(const TRule& base, int column, TIntegerList& images) const
{
    // The base frame's pictures go in first, and the column's own are appended after them.
    TfrmRulesEdition::GetCellImages(base, column, images);
    const TNatRule& rule = AsNat(base);
    switch (column) {
    case colInterface:
        // The condition covers the whole "or": picture 25 is used without a session or for a valid
        // interface, picture 4 for an interface the configuration does not accept.
        images.push_back(!Session() || rule.IsInterfaceValid(Session()->GetNetworkConfig().Interfaces()) ? 25 : 4);
        break;
    case colAction:
        if (TypeImage(rule.Type) > 0)
            images.push_back(TypeImage(rule.Type));
        break;
    case colSource:
    case colDestination: {
        const bool negated = column == colSource ? rule.SourceNegated : rule.DestinationNegated;
        // The negation picture is added before the object's, so a negated source yields 6 and then
        // the address picture.
        if (negated)
            images.push_back(6);
        images.push_back(GetAddressImage(column == colSource ? rule.Source : rule.Destination, kAddressKinds));
        break;
    }
    case colDestinationPort:
        images.push_back(GetServiceImage(rule.DestinationPort, kServiceKinds));
        break;
    case colTranslated:
        if (rule.MappedNegated)
            images.push_back(6);
        // A Nomap rule may have no translated object, and its empty cell then gets no picture. For
        // the other types an empty name still goes through GetAddressImage.
        if (rule.Type != T::Nomap || !rule.MappedAddress.empty())
            images.push_back(GetAddressImage(rule.MappedAddress, kAddressKinds));
        break;
    case colTranslatedPort:
        if (rule.Type != T::Nomap)
            images.push_back(GetServiceImage(rule.MappedPort, kServiceKinds));
        break;
    default:
        break;
    }
}

void TfrmNatRulesEdition::GetCellFont(const TRule& base, int column, TRuleCell& cell) const
{
    TfrmRulesEdition::GetCellFont(base, column, cell);
    const TNatRule& rule = AsNat(base);
    if (!Session())
        return;
    if (column == colInterface) {
        GetInterfaceCellFont(rule.Interface, cell);
        return;
    }
    // Columns without an address give null here and keep the font set by the base frame.
    const std::string* name = column == colSource ? &rule.Source
        : column == colDestination               ? &rule.Destination
        : column == colTranslated                ? &rule.MappedAddress
                                                 : nullptr;
    if (!name)
        return;
    TFWObjectV2* object = FindRuleObject(*name, kAddressKinds);
    TColor colour = 0;
    // Colour 0 counts as no colour, so such an object keeps the normal font.
    if (object && FindObjectInterfaceColor(*Session(), *object, colour) && colour != 0) {
        cell.FontColor = QColor(ColorToRgb(colour));
        cell.FontWeight = QFont::Bold;
    }
}

TFWObjectV2* TfrmNatRulesEdition::GetCellObject(const TRule& base, int column, std::string& text, int& imageIndex) const
{
    const TNatRule& rule = AsNat(base);
    // Both outputs are reset first, so a column without an object returns null with empty text and
    // image -1 and not the values of an earlier call.
    text.clear();
    imageIndex = -1;
    const std::string* name = nullptr;
    uint16_t kinds = kAddressKinds;
    switch (column) {
    case colSource: name = &rule.Source; break;
    case colDestination: name = &rule.Destination; break;
    case colTranslated: name = &rule.MappedAddress; break;
    case colDestinationPort: name = &rule.DestinationPort; kinds = kServiceKinds; break;
    case colTranslatedPort: name = &rule.MappedPort; kinds = kServiceKinds; break;
    default: return nullptr;
    }
    return GetNamedCellObject(*name, kinds, text, imageIndex);
}

// ---- Editing

bool TfrmNatRulesEdition::CanEditCell(const TRule&, int column) const
{
    // Only these three columns are edited in place; options and objects go through EditCellDialog.
    // CreateCellEditor depends on this, because it treats whatever is not interface or action as
    // the comment.
    return column == colInterface || column == colAction || column == colComment;
}

void TfrmNatRulesEdition::CreateCellEditor(const TRule& base, int column, TCellEditor& editor)
{
    const TNatRule& rule = AsNat(base);
    // Starts from a fresh editor so that items and icons of a previously edited cell do not
    // remain.
    editor = TCellEditor();
    if (column == colInterface) {
        editor.Kind = ekCombo;
        editor.ListOnly = true;
        for (const TInterface* item : RuleInterfaces(Session())) {
            editor.Items << AnsiToQString(InterfaceCaption(*item));
            QPixmap square(14, 14);
            square.fill(QColor(ColorToRgb(item->Color)));
            editor.Icons << QIcon(square);
        }
        // This entry has no icon. It comes after the interfaces, so the icons before it still line
        // up with their items.
        editor.Items << "IPSec";
        editor.Text = AnsiToQString(rule.Interface);
    } else if (column == colAction) {
        editor.Kind = ekCombo;
        editor.ListOnly = true;
        // T::None is not offered: a rule can be moved from one type to another but not back to
        // having none.
        for (T type : { T::Map, T::Bimap, T::Rdr, T::Split, T::Nomap }) {
            editor.Items << AnsiToQString(TNatRule::TypeName(type));
            editor.Icons << QIcon(RulesImage(TypeImage(type)));
        }
        editor.Text = AnsiToQString(TNatRule::TypeName(rule.Type));
    } else {
        editor.Text = AnsiToQString(rule.Comment);
    }
}

void TfrmNatRulesEdition::ApplyCellText(TRule& base, int column, const std::string& text)
{
    TNatRule& rule = AsNat(base);
    switch (column) {
    case colInterface:
        rule.Interface = text;
        // An unnamed bridge is known to the appliance by its identifier.
        for (const TInterface* item : RuleInterfaces(Session()))
            if (item->Name.empty() && InterfaceCaption(*item) == text)
                rule.Interface = item->Identifier;
        break;
    case colAction: {
        const T type = TNatRule::TypeFromName(text);
        // Choosing the same type again must not normalize the rule, and a name that gives T::None
        // leaves the type as it was.
        if (type == rule.Type || type == T::None)
            break;
        // The new type has to be stored before NormalizeForType, which receives only the object
        // list and reads the type from the rule.
        rule.Type = type;
        if (!Session())
            break;
        try {
            rule.NormalizeForType(Session()->GetObjectList());
        } catch (const EObjectLoadError& e) {
            DebugWriteLog("nat", std::string("Rule objects not loaded: ") + e.what(), 0);
        }
        break;
    }
    case colComment:
        rule.Comment = text;
        break;
    default:
        break;
    }
}

void TfrmNatRulesEdition::EditOptions(TNatRule& rule)
{
    // Options need a translating rule, and for Rdr and Split also "any" as source. A Rdr rule
    // whose source is a host therefore gets the message, while a Map rule with the same source
    // opens the dialog. SelectObject keeps to this by clearing the options when such a source is
    // chosen.
    if (rule.Type == T::Nomap || (In(rule.Type, { T::Rdr, T::Split }) && !IsAnyWord(rule.Source))) {
        ZelShowMessage(Message(1766), kMessageError);
        return;
    }
    ShowNatRuleOptions(rule, this);
}

void TfrmNatRulesEdition::SelectObject(TNatRule& rule, int column)
{
    const TNatSelection offer = NatSelectionFor(column, rule.Type, IsAnyWord(rule.DestinationPort));
    // This test must come before the field is picked: the selection below falls through to the
    // translated port for a column it does not name.
    if (!offer.Dialog)
        return;
    const bool port = column == colDestinationPort || column == colTranslatedPort;
    // A reference to the rule's own field, so the assignment after the dialog changes the rule
    // directly.
    std::string& name = column == colSource ? rule.Source
        : column == colDestination          ? rule.Destination
        : column == colDestinationPort      ? rule.DestinationPort
        : column == colTranslated           ? rule.MappedAddress
                                            : rule.MappedPort;
    // The port columns have no negation flag and give null, which the code below has to allow for.
    bool* negated = column == colSource ? &rule.SourceNegated
        : column == colDestination      ? &rule.DestinationNegated
        : column == colTranslated       ? &rule.MappedNegated
                                        : nullptr;
    TFWObjectV2Select request(offer.Kinds, offer.Any ? sboOfferAny : 0, offer.Negation ? 0b11 : 0b01, ssLocal | ssGlobal);
    request.MaxCount = 1;
    // The present object is preselected if it is still found under its name.
    if (TFWObjectV2* current = FindRuleObject(name, port ? kServiceKinds : kAddressKinds))
        request.AddObject(current);
    request.Operator = negated && *negated ? 1 : 0;
    TFWObjectV2* chosen = nullptr;
    bool any = false;
    // Cancelling, or closing without an object or "any", leaves the rule unchanged.
    if (!ChooseObject(request, chosen, any) || (!chosen && !any))
        return;
    name = RuleObjectName(any ? nullptr : chosen);
    const bool redirectOrSplit = In(rule.Type, { T::Rdr, T::Split });
    switch (column) {
    // "Any" and groups are never stored as negated, even with the negation operator set. When
    // "any" was chosen there may be no object, so it is tested before chosen is read.
    case colSource:
    case colDestination:
        *negated = !any && chosen->Kind != fwoGROUP && request.Operator == 1;
        // Proxy options of Rdr and Split go only with "any" as source, the condition EditOptions
        // checks, so a concrete source clears them.
        if (column == colSource && redirectOrSplit && !any)
            rule.ProxyFlags = 0;
        // Rdr and Split take their interface from the destination; Map and Bimap take it from the
        // translated object below.
        if (column == colDestination && redirectOrSplit)
            FollowObject(rule, name);
        break;
    case colDestinationPort:
        // Runs after the new destination port is stored, because that value is what may be copied.
        AdjustTranslatedPort(rule);
        break;
    case colTranslated:
        *negated = request.Operator == 1;
        if (In(rule.Type, { T::Map, T::Bimap }))
            FollowObject(rule, name);
        break;
    default:
        break;
    }
}

void TfrmNatRulesEdition::EditCellDialog(TRule& base, int column)
{
    TNatRule& rule = AsNat(base);
    if (column == colOption)
        EditOptions(rule);
    else if (column >= colSource && column <= colTranslatedPort)
        SelectObject(rule, column);
}

// ---- Drops

std::vector<int> TfrmNatRulesEdition::AcceptingColumns(const TFWObjectDrag& drag) const
{
    // A first filter by the kind of the dragged object alone; CanAcceptObject then looks at the
    // rule's type. A drag without an object stands for "any" and could fit every object column.
    if (drag.IsUrlGroup())
        return {};
    if (!drag.Object)
        return { colSource, colDestination, colDestinationPort, colTranslated, colTranslatedPort };
    if (IsAddressKind(drag.Object->Kind))
        return { colSource, colDestination, colTranslated };
    if (IsServiceKind(drag.Object->Kind))
        return { colDestinationPort, colTranslatedPort };
    return {};
}

bool TfrmNatRulesEdition::CanAcceptObject(const TFWObjectDrag& drag, const TRule& base, int column) const
{
    // A separator row has no translation fields to fill, so it is turned away before its type is
    // read.
    if (base.Separator)
        return false;
    const TNatRule& rule = AsNat(base);
    const T t = rule.Type;
    // From here on fwoNONE stands for a dragged "any", and each column decides separately whether
    // its type allows it.
    const TFWObjectType kind = drag.Object ? drag.Object->Kind : fwoNONE;
    const bool service = IsServiceKind(kind);
    switch (column) {
    case colSource:
        switch (kind) {
        // "Any" as source is for Rdr and Split only, as in the dialog; Map, Bimap and Nomap need a
        // concrete source.
        case fwoNONE: return In(t, { T::Rdr, T::Split });
        case fwoHOST:
        case fwoRANGE: return true;
        case fwoNETWORK: return In(t, { T::Map, T::Bimap, T::Rdr, T::Split });
        case fwoGROUP: return t != T::Nomap;
        default: return false;
        }
    case colDestination:
        switch (kind) {
        case fwoNONE: return In(t, { T::Nomap, T::Map, T::Bimap, T::Rdr });
        case fwoHOST:
        case fwoRANGE:
        case fwoNETWORK: return true;
        case fwoGROUP: return t != T::None;
        default: return false;
        }
    case colDestinationPort:
        if (kind == fwoNONE)
            return In(t, { T::Map, T::Rdr, T::Split });
        if (!service)
            return false;
        // Map and Split take services and service groups alike, while Rdr takes a service only if
        // it is a single port.
        return In(t, { T::Map, T::Split }) || (t == T::Rdr && IsSinglePort(drag.Object));
    case colTranslated:
        switch (kind) {
        case fwoNONE: return t == T::Rdr;
        case fwoHOST: return t != T::Nomap;
        case fwoNETWORK:
        case fwoRANGE: return In(t, { T::Map, T::Bimap, T::Rdr });
        // A group as translated object suits Bimap and Split; Map and Rdr refuse it.
        case fwoGROUP: return In(t, { T::Bimap, T::Split });
        default: return false;
        }
    case colTranslatedPort:
        // Map accepts "any" in every case, Rdr and Split only while their destination port is
        // "any".
        if (kind == fwoNONE)
            return t == T::Map || (In(t, { T::Rdr, T::Split }) && IsAnyWord(rule.DestinationPort));
        if (!service)
            return false;
        if (t == T::Map)
            return kind == fwoSERVICE && !IsPortRangeService(RuleObjectName(drag.Object));
        return In(t, { T::Rdr, T::Split }) && IsSinglePort(drag.Object);
    default:
        return false;
    }
}

bool TfrmNatRulesEdition::DropObject(const TFWObjectDrag& drag, TRule& base, int column)
{
    TNatRule& rule = AsNat(base);
    // Checked here again, so a drop that does not fit returns false before a field has changed,
    // whatever the caller tested earlier.
    if (!CanAcceptObject(drag, rule, column))
        return false;
    const std::string name = RuleObjectName(drag.Object);
    const bool redirectOrSplit = In(rule.Type, { T::Rdr, T::Split });
    switch (column) {
    case colSource:
        rule.Source = name;
        // Unlike a choice in the dialog, a host dropped on the source of a Rdr or Split rule also
        // sets the interface; a network, range or group does not.
        if (redirectOrSplit && drag.Object && drag.Object->Kind == fwoHOST)
            FollowObject(rule, name);
        break;
    case colDestination:
        rule.Destination = name;
        if (redirectOrSplit)
            FollowObject(rule, name);
        break;
    case colDestinationPort:
        rule.DestinationPort = name;
        // A dropped "any" leaves the translated port as it is, since only a real service can take
        // its place.
        if (drag.Object)
            AdjustTranslatedPort(rule);
        break;
    case colTranslated:
        rule.MappedAddress = name;
        // The interface follows the translated object for Map and Bimap only, the same split as in
        // SelectObject.
        if (In(rule.Type, { T::Map, T::Bimap }))
            FollowObject(rule, name);
        break;
    case colTranslatedPort:
        rule.MappedPort = name;
        break;
    default:
        return false;
    }
    return true;
}
