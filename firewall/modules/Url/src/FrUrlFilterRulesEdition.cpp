/*
 * Supplies the URL-specific part of the rules grid: cell texts, hints, images and fonts, in-place
 * editing of action and comment, dialogs for source and group, and drops from the palette. The
 * overrides receive plain TRule references and cast them to TUrlRule, the type CreateRule makes.
 * The group list belongs to the caller and may be absent, so lookups test the pointer first. "Any"
 * is stored as one fixed word and turned into its shown name only when a cell is drawn.
 */
#include "firewall/modules/Url/src/FrUrlFilterRulesEdition.h"

#include "firewall/modules/frames/src/RulesImages.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelIPRange.h"
#include "compo/IRes.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <QTreeWidget>

// C linkage carries no parameter types, so the linker does not notice if these declarations and
// the definitions drift apart. Change both sides together.
extern "C" bool UrlGroupSelect(TFirewallSession* session, std::string* groupName, bool* edited, bool addAny,
                               bool showStatic, int32_t minPatterns, int32_t maxPatterns);
extern "C" bool DownloadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* groups);

namespace {

using F = TfrmUrlFilterRulesEdition;

// The same four kinds as in IsSourceKind: this set serves lookups by name, the function serves
// drops. A kind added to one must be added to the other.
const uint16_t kSourceKinds = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });

const TUrlRule& AsUrl(const TRule& rule)
{
    // Unchecked cast: a rule of another type here is undefined behaviour.
    return static_cast<const TUrlRule&>(rule);
}
TUrlRule& AsUrl(TRule& rule)
{
    return static_cast<TUrlRule&>(rule);
}

// The word the rules store for any source, user or group: "any".
const std::string& AnyWord()
{
    return ObjectAny().DisplayWord;
}

bool IsSourceKind(TFWObjectType kind)
{
    return kind == fwoHOST || kind == fwoRANGE || kind == fwoNETWORK || kind == fwoGROUP;
}

int ActionImage(TUrlAction action)
{
    // Actions 1, 2 and 3 give images 9, 10 and 11; -1 means no image, and callers test for it
    // before drawing.
    return action >= 1 && action <= 3 ? 8 + action : -1;
}

// The texts of the actions 1 to 3 as the grid shows them.
std::string ActionCaption(TUrlAction action)
{
    // Action 2 gives message 201; a value outside 1 to 3 gives message 632 and so still shows a
    // text.
    return action >= 1 && action <= 3 ? Message(199 + action) : Message(632);
}

} // namespace

TfrmUrlFilterRulesEdition::TfrmUrlFilterRulesEdition(QWidget* parent)
    : TfrmRulesEdition(parent)
{
    setObjectName("frmUrlFilterRulesEdition");
    TreeRules->setColumnWidth(0, 25);
    // The order of the captions must match colSource, colGroup, colAction and colComment, by which
    // the cell code addresses the columns.
    for (const char* caption : { "Source", "URL Group", "Action", "Comment" })
        AddColumn(caption);
    TreeRules->setColumnWidth(colGroup, 70);
    TreeRules->setColumnWidth(colComment, 200);
    // The default chooser offers "Any" and the static groups. It empties name first, so the rule's
    // present group is not handed to the selection.
    SelectGroup = [](TFirewallSession* session, std::string& name, bool& edited) {
        name.clear();
        return UrlGroupSelect(session, &name, &edited, true, true, 0, -1);
    };
}

void TfrmUrlFilterRulesEdition::SetupUrl(
    TFirewallSession* session, TUrlConfig* rules, TUrlGroupConfig* groups, bool editable)
{
    // Set before Setup, so that a cell asked for during it already finds the groups. Only the
    // pointer is kept: the list must outlive its use by the grid.
    groups_ = groups;
    Setup(session, rules, editable, true);
    SeparatorsAllowed = true;
}

std::unique_ptr<TRulesConfig> TfrmUrlFilterRulesEdition::CreateRulesList() const
{
    return std::make_unique<TUrlConfig>();
}

std::unique_ptr<TRule> TfrmUrlFilterRulesEdition::CreateRule() const
{
    return std::make_unique<TUrlRule>();
}

void TfrmUrlFilterRulesEdition::AssignRule(const TRule& source, TRule& dest) const
{
    AsUrl(dest).AssignRule(AsUrl(source));
}

int TfrmUrlFilterRulesEdition::GetStretchColumn() const
{
    return colComment;
}

bool TfrmUrlFilterRulesEdition::IsSearchableColumn(int column) const
{
    return column == colSource || column == colGroup;
}

const char* TfrmUrlFilterRulesEdition::ClipboardKind() const
{
    return "Url";
}

std::unique_ptr<TRulesConfig> TfrmUrlFilterRulesEdition::RulesFromLines(const TStringList& lines, std::string& error) const
{
    return TUrlConfig::RulesFromLines(lines, error);
}

// ---- Cells

int TfrmUrlFilterRulesEdition::GetGroupImage(const std::string& name) const
{
    if (IsAnyWord(name))
        return 12;
    // A missing list and an unknown name both end in image 4, so a rule whose group was deleted
    // still shows a mark. Modifiable groups get 39, the others 38.
    const TUrlGroup* group = groups_ ? groups_->FindGroup(name) : nullptr;
    if (!group)
        return 4;
    return group->Modifiable ? 39 : 38;
}

void TfrmUrlFilterRulesEdition::GetCellText(const TRule& base, int column, std::string& text) const
{
    const TUrlRule& rule = AsUrl(base);
    text.clear();
    switch (column) {
    case colSource: GetUserObjectCellText(rule.User, rule.Source, false, kSourceKinds, text); break;
    // The stored word for any is not the text shown; the cell takes the name of the "Any" object
    // instead.
    case colGroup: text = IsAnyWord(rule.UrlGroup) ? ObjectAny().GetName() : rule.UrlGroup; break;
    case colAction: text = ActionCaption(rule.Action); break;
    case colComment: text = rule.Comment; break;
    default: TfrmRulesEdition::GetCellText(base, column, text);
    }
}

void TfrmUrlFilterRulesEdition::GetCellHint(const TRule& base, int column, std::string& hint) const
{
    const TUrlRule& rule = AsUrl(base);
    switch (column) {
    case colSource:
        GetObjectHint(FindRuleObject(rule.Source, kSourceKinds), hint);
        break;
    case colGroup: {
        // "Any", an unknown group and a missing list all give an empty hint.
        const TUrlGroup* group = groups_ && !IsAnyWord(rule.UrlGroup) ? groups_->FindGroup(rule.UrlGroup) : nullptr;
        hint = group ? group->Comment : std::string();
        break;
    }
    default: TfrmRulesEdition::GetCellHint(base, column, hint);
    }
}

void TfrmUrlFilterRulesEdition::GetCellImages(const TRule& base, int column, TIntegerList& images) const
{
    // The base call comes first, and the column's own image is appended to whatever it put in the
    // list.
    TfrmRulesEdition::GetCellImages(base, column, images);
    const TUrlRule& rule = AsUrl(base);
    switch (column) {
    case colSource: images.push_back(GetAddressImage(rule.Source, kSourceKinds)); break;
    case colGroup:
        // Without a list GetGroupImage would mark every named group as unknown, so no image is
        // added at all.
        if (groups_)
            images.push_back(GetGroupImage(rule.UrlGroup));
        break;
    case colAction:
        if (ActionImage(rule.Action) > 0)
            images.push_back(ActionImage(rule.Action));
        break;
    default: break;
    }
}

void TfrmUrlFilterRulesEdition::GetCellFont(const TRule& base, int column, TRuleCell& cell) const
{
    TfrmRulesEdition::GetCellFont(base, column, cell);
    const TUrlRule& rule = AsUrl(base);
    // Colouring needs the session's interfaces and a definite source; otherwise the font set by
    // the base stays.
    if (column != colSource || !Session() || IsAnyWord(rule.Source))
        return;
    TColor colour = 0;
    uint32_t address = 0;
    bool found = false;
    // A literal address is looked up directly. A name counts only if it is a host or a network, so
    // ranges and groups keep the normal font.
    if (ParseIPv4(rule.Source, address)) {
        found = FindAddressInterfaceColor(*Session(), rule.Source, colour);
    } else if (TFWObjectV2* object = FindCellObject(rule.Source, KindSet({ fwoHOST, fwoNETWORK }))) {
        found = FindObjectInterfaceColor(*Session(), *object, colour);
    }
    // Colour 0 counts as no colour, even when an interface was found.
    if (found && colour != 0) {
        cell.FontColor = QColor(ColorToRgb(colour));
        cell.FontWeight = QFont::Bold;
    }
}

TFWObjectV2* TfrmUrlFilterRulesEdition::GetCellObject(
    const TRule& base, int column, std::string& text, int& imageIndex) const
{
    const TUrlRule& rule = AsUrl(base);
    text.clear();
    imageIndex = -1;
    if (column == colGroup) {
        // A URL group is not a firewall object: text and image are filled in, but the result is
        // null.
        imageIndex = GetGroupImage(rule.UrlGroup);
        text = IsAnyWord(rule.UrlGroup) ? ObjectAny().GetName() : rule.UrlGroup;
        return nullptr;
    }
    if (column != colSource)
        return nullptr;
    TFWObjectV2* object = GetNamedCellObject(rule.Source, kSourceKinds, text, imageIndex);
    // The source cell shows its user too.
    if (object)
        GetUserObjectCellText(rule.User, rule.Source, false, kSourceKinds, text);
    return object;
}

// ---- Editing

bool TfrmUrlFilterRulesEdition::CanEditCell(const TRule&, int column) const
{
    return column == colAction || column == colComment;
}

void TfrmUrlFilterRulesEdition::CreateCellEditor(const TRule& base, int column, TCellEditor& editor)
{
    const TUrlRule& rule = AsUrl(base);
    editor = TCellEditor();
    if (column == colAction) {
        editor.Kind = ekCombo;
        editor.ListOnly = true;
        // The list holds the captions themselves, and ApplyCellText finds the action again by
        // comparing them.
        for (TUrlAction action = 1; action <= 3; ++action) {
            editor.Items << AnsiToQString(ActionCaption(action));
            editor.Icons << QIcon(RulesImage(ActionImage(action)));
        }
        editor.Text = AnsiToQString(ActionCaption(rule.Action));
    } else {
        // CanEditCell admits only action and comment, so this branch is the comment.
        editor.Text = AnsiToQString(rule.Comment);
    }
}

void TfrmUrlFilterRulesEdition::ApplyCellText(TRule& base, int column, const std::string& text)
{
    TUrlRule& rule = AsUrl(base);
    if (column == colComment) {
        rule.Comment = text;
        return;
    }
    if (column != colAction)
        return;
    // The text of message 201 sets action 2. A text that matches no caption leaves the action
    // unchanged, and with two equal captions the higher number would win.
    for (TUrlAction action = 1; action <= 3; ++action)
        if (text == ActionCaption(action))
            rule.Action = action;
}

void TfrmUrlFilterRulesEdition::SelectSource(TUrlRule& rule)
{
    TFWObjectV2* current = FindRuleObject(rule.Source, kSourceKinds);
    TUserAtHostSelect preset;
    // A source that names no known object opens the dialog on "Any". The request holds a pointer
    // to preset, so preset must live until the answer has been read.
    InitUserAtHostSelect(rule.User, current ? current : &ObjectAny(), preset);
    TFWObjectV2Select request(skUsers | skHosts | skRanges | skNetworks | skGroups,
        TSelectBehaviors(sboOfferNone | sboOfferAny | sboUserAtHost | sboShowPseudoObjects), 0, ssLocal | ssGlobal,
        &preset);
    // Cancelling leaves both user and source untouched.
    if (!IObjectsDB::NObjectsSelect(Session(), &request))
        return;
    TFWObjectV2* chosen = request.UserAtHost.Object;
    rule.User = request.UserAtHost.Name;
    // No object and either form of "Any" are stored as the one any word, which IsAnyWord
    // recognises later.
    rule.Source = !chosen || chosen->IsAny || chosen->Kind == fwoANY ? AnyWord() : chosen->GetDisplayName();
}

void TfrmUrlFilterRulesEdition::SelectRuleGroup(TUrlRule& rule)
{
    std::string name;
    bool edited = false;
    const bool chosen = SelectGroup(Session(), name, edited);
    if (chosen)
        rule.UrlGroup = name;
    // Tested apart from chosen, since groups can be edited and the choice then cancelled. The list
    // is reloaded in place before anyone is told, so the listeners see the new groups and the
    // rule's new name.
    if (edited && groups_) {
        DownloadUrlGroupConfig(Session(), groups_);
        NotifyObjectsChanged();
        if (OnGroupsChanged)
            OnGroupsChanged(this);
    }
    TreeRules->viewport()->update();
}

void TfrmUrlFilterRulesEdition::EditCellDialog(TRule& base, int column)
{
    TUrlRule& rule = AsUrl(base);
    if (column == colSource)
        SelectSource(rule);
    else if (column == colGroup)
        SelectRuleGroup(rule);
}

// ---- Drops

std::vector<int> TfrmUrlFilterRulesEdition::AcceptingColumns(const TFWObjectDrag& drag) const
{
    // The order matters: only a drag that is neither "Any" nor a URL group reaches the read of
    // drag.Object, which must then be set.
    if (drag.IsAny())
        return { colSource, colGroup };
    if (drag.IsUrlGroup())
        return { colGroup };
    if (IsSourceKind(drag.Object->Kind))
        return { colSource };
    return {};
}

const TUrlGroup* TfrmUrlFilterRulesEdition::DraggedGroup(const TFWObjectDrag& drag) const
{
    // Looked up by name in this grid's own list, so a dragged group that the list lacks gives null
    // and is refused.
    return drag.IsUrlGroup() && groups_ ? groups_->FindGroup(drag.UrlGroup) : nullptr;
}

bool TfrmUrlFilterRulesEdition::CanAcceptObject(const TFWObjectDrag& drag, const TRule& rule, int column) const
{
    if (rule.Separator)
        return false;
    if (column == colSource)
        return drag.IsAny() || (drag.Object && IsSourceKind(drag.Object->Kind));
    return column == colGroup && (drag.IsAny() || DraggedGroup(drag));
}

bool TfrmUrlFilterRulesEdition::DropObject(const TFWObjectDrag& drag, TRule& base, int column)
{
    TUrlRule& rule = AsUrl(base);
    if (!CanAcceptObject(drag, rule, column))
        return false;
    if (column == colGroup) {
        // After the check above, null can only mean that "Any" was dropped.
        const TUrlGroup* group = DraggedGroup(drag);
        rule.UrlGroup = group ? group->Name : AnyWord();
        return true;
    }
    // An object dragged out of a rule grid brings its user along.
    const size_t at = drag.Caption.find('@');
    // The caption "bob@pc1" sets the user to "bob", the part before the first @. Without an @ the
    // rule keeps the user it had.
    if (drag.Object && at != std::string::npos) {
        const std::string user = drag.Caption.substr(0, at);
        rule.User = IsAnyWord(user) ? AnyWord() : user;
    }
    // A drag without an object passed the check only as "Any"; it replaces the source and leaves
    // the user alone.
    rule.Source = drag.Object ? drag.Object->GetDisplayName() : AnyWord();
    return true;
}
