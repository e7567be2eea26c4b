/*
 * Edits the URL filtering rules of a slot in a grid, with palettes of URL groups and network
 * objects to drag onto it. The rules list is the single source of truth: an edit, a double click
 * or a drop changes a rule, then RefreshGrid rebuilds the rows from the list. A copy taken at
 * first show serves to undo on cancel and to detect changes on OK. The window works either on a
 * slot, which it uploads itself, or embedded on a caller's rules, which it changes in place and
 * never uploads. Rules and groups must be loaded before the window is shown.
 */
#include "firewall/modules/Url/src/FUrlFilterEdit.h"

#include "firewall/modules/Url/src/FUrlGroups.h"
#include "firewall/modules/Url/src/FUrlRulesManager.h"
#include "firewall/modules/Url/src/OUrlCmd.h"
#include "firewall/modules/frames/src/FObjectDragNDropV5.h"
#include "firewall/modules/frames/src/FSessionBasic.h"
#include "firewall/modules/frames/src/GridPrint.h"
#include "firewall/modules/frames/src/RuleRowsV5.h"
#include "firewall/modules/frames/src/RulesImages.h"
#include "firewall/modules/frames/src/SlotNameEdit.h"
#include "firewall/modules/frames/src/VSTEdit.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelColors.h"
#include "commonlib/ZelIPRange.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"

#include <QAction>
#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using TUrlRuleV5 = OUrlV5_0::TUrlRule;
using namespace OFWObjectsV5_0;

namespace {

// What the user sees for "any"; the window stores the plain word "any" in a rule when this caption
// is chosen or dropped.
const char* const kAnyCaption = "<Any>";

// Accepts both the stored word, in any letter case, and the displayed caption.
bool IsAny(const std::string& name)
{
    return SameText(name, "any") || name == kAnyCaption;
}

// The user part of a source cell: "<Any>@" for any user, the user and "@", or nothing.
std::string UserPart(const std::string& user)
{
    if (user.empty())
        return {};
    return (IsAny(user) ? std::string(kAnyCaption) : user) + "@";
}

// The members of a host or network group of the older objects; null for another name.
const TFWGroup* SourceGroup(TFirewallSession& session, const std::string& source)
{
    // Host groups are searched first, so they win when a network group has the same name.
    const TFWObjectConfig& objects = session.GetObjectConfigV5();
    if (const TFWGroup* group = objects.FindHostGroup(source))
        return group;
    return objects.FindNetworkGroup(source);
}

// Picks the picture by the first list that knows the name, in the order host, network, host group,
// network group. A name found in none of them, such as a plain address, gets picture 3.
int SourceImage(TFirewallSession& session, const std::string& source)
{
    if (IsAny(source))
        return 12;
    const TFWObjectConfig& objects = session.GetObjectConfigV5();
    if (objects.FindHost(source))
        return 13;
    if (objects.FindNetwork(source))
        return 15;
    if (objects.FindHostGroup(source))
        return 19;
    if (objects.FindNetworkGroup(source))
        return 20;
    return 3;
}

// The palette's list: an item dragged carries its caption.
class TGroupList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // Carries the first item alone, as UTF-8 text that the editor's eventFilter decodes again. The
    // drag takes ownership of the returned data.
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(kUrlGroupDragMime, items.front()->text().toUtf8());
        return data;
    }
    QStringList mimeTypes() const override { return { kUrlGroupDragMime }; }
};

QColor Rgb(int red, int green, int blue)
{
    return QColor(red, green, blue);
}

} // namespace

// ---- Palette

TfrmUrlGroupDragNDrop::TfrmUrlGroupDragNDrop(QWidget* parent)
    : QWidget(parent)
    , lvItems(new TGroupList(this))
    , bEdit(new QPushButton("Edit...", this))
{
    setObjectName("frmUrlGroupDragNDrop");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(AnsiToQString(Message(1213)), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    lvItems->setObjectName("lvItems");
    lvItems->setDragEnabled(true);
    // The list is a source of drags only; nothing can be dropped or reordered in it.
    lvItems->setDragDropMode(QAbstractItemView::DragOnly);
    layout->addWidget(lvItems, 1);
    bEdit->setObjectName("bEdit");
    layout->addWidget(bEdit);
    connect(bEdit, &QPushButton::clicked, this, &TfrmUrlGroupDragNDrop::bEditClick);
}

// Does nothing until Init has supplied the session and the groups. When the dialog reports success
// the groups are downloaded again, and a failed download empties the list rather than keeping
// outdated names.
void TfrmUrlGroupDragNDrop::bEditClick()
{
    if (!session_ || !groups_ || !TdlgUrlGroupsEdit::Execute(session_, true))
        return;
    if (!OUrlCmdV5::TUrlCmd(session_).DownloadGroups(*groups_))
        groups_->Clear();
    Refill();
}

// Both pointers are borrowed and must outlive the palette. The groups object is shared with the
// editor, so a download made from here changes the editor's groups too.
void TfrmUrlGroupDragNDrop::Init(TFirewallSession* session, TUrlGroupConfig* groups)
{
    session_ = session;
    groups_ = groups;
    Refill();
}

void TfrmUrlGroupDragNDrop::Refill()
{
    lvItems->clear();
    lvItems->addItem(new QListWidgetItem(QIcon(RulesImage(12)), kAnyCaption));
    // Without a groups object the loop does not run, and "<Any>" stays the only entry.
    for (int i = 0; groups_ && i < groups_->Count(); ++i)
        lvItems->addItem(new QListWidgetItem(QIcon(RulesImage(39)), AnsiToQString(groups_->GetGroup(i)->Name)));
}

// ---- Editor

TforUrlFilterEdit::TforUrlFilterEdit(QWidget* owner, TFirewallSession* session, OUrlV5_0::TUrlConfig* rules,
    TUrlGroupConfig* groups, int32_t slotNumber, const std::string& slotName)
    : TforRulesEditV5(owner, session)
    , grUrlFilter(new QTreeWidget(ClientArea()))
    , frmUrlGroupDragNDrop(new TfrmUrlGroupDragNDrop(ClientArea()))
    , frmObjectDragNDrop(new TfrmObjectDragNDropV5(ClientArea()))
    , pmGrid(new QMenu(this))
    , bUp(new QPushButton(QString::fromUtf8("\xe2\x96\xb2"), ClientArea()))
    , bDown(new QPushButton(QString::fromUtf8("\xe2\x96\xbc"), ClientArea()))
    , bInsertAfter(new QPushButton("&Insert after", ClientArea()))
    , bInsertBefore(new QPushButton("Insert &before", ClientArea()))
    , bDelete(new QPushButton("&Delete", ClientArea()))
    , bPrint(new QPushButton("&Print", ClientArea()))
    , bEditObjects(new QPushButton("Edit objects", ClientArea()))
    , bExtraParams(new QPushButton("E&xtra parameters", ClientArea()))
    , ownRules_(rules ? nullptr : std::make_unique<OUrlV5_0::TUrlConfig>(session))
    , rules_(rules ? rules : ownRules_.get())
    , reference_(session)
    , ownGroups_(groups ? nullptr : std::make_unique<TUrlGroupConfig>())
    , groups_(groups ? groups : ownGroups_.get())
    , clipboard_(session)
    , slotNumber_(slotNumber)
    , nameAtOpening_(slotName)
    , embedded_(rules != nullptr)
{
    // rules_ and groups_ point at the caller's objects when given, otherwise at ones this window
    // owns, so the code below never needs to tell the two apart. embedded_ is true exactly when
    // the caller gave rules, and decides in CloseQuery whether anything is uploaded.
    setObjectName("forUrlFilterEdit");
    setMinimumSize(597, 320);
    resize(900, 480);
    SetConfirmOnCancel(false);
    SetSendMode(true);
    MakeSlotNameEdit(slotName);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    auto* splitter = new QSplitter(Qt::Horizontal, ClientArea());
    grUrlFilter->setParent(splitter);
    grUrlFilter->setObjectName("grUrlFilter");
    grUrlFilter->setColumnCount(colCount);
    // The captions follow the order of the column constants; the blank first one heads the rule
    // numbers.
    grUrlFilter->setHeaderLabels({ "", "Status", "Source", "Group", "Action", "Comment" });
    grUrlFilter->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grUrlFilter->setUniformRowHeights(true);
    grUrlFilter->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    grUrlFilter->header()->setSectionsMovable(false);
    grUrlFilter->header()->setStretchLastSection(true);
    grUrlFilter->setColumnWidth(colNumber, 44);
    grUrlFilter->setAcceptDrops(true);
    // Qt delivers a scroll area's drag and drop events to its viewport, so the filter goes there
    // and not on the grid.
    grUrlFilter->viewport()->installEventFilter(this);
    frmUrlGroupDragNDrop->setParent(splitter);
    splitter->addWidget(grUrlFilter);
    splitter->addWidget(frmUrlGroupDragNDrop);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    // The objects below the rules and the URL groups.
    auto* bottom = new QSplitter(Qt::Vertical, ClientArea());
    bottom->setObjectName("splObjects");
    bottom->addWidget(splitter);
    bottom->addWidget(frmObjectDragNDrop);
    bottom->setStretchFactor(0, 3);
    bottom->setStretchFactor(1, 1);
    frmObjectDragNDrop->setObjectName("frmObjectDragNDrop");
    // Pictures, member rows and interface colours all derive from the objects, so the grid is
    // rebuilt once they have been edited.
    frmObjectDragNDrop->OnObjectsEdited = [this] { RefreshGrid(FocusedRule()); };
    layout->addWidget(bottom, 1);

    auto* editor = new TVSTEditor(grUrlFilter);
    grUrlFilter->setItemDelegate(editor);
    // Returning false leaves the cell without an editor. That covers member rows, which stand for
    // no rule of their own, and the columns other than comment and action; status, source and
    // group are changed by double click instead.
    editor->OnCreateEditor = [this](const QModelIndex& index, TCellEditor& cell) {
        if (index.parent().isValid() || index.row() >= rules_->Count())
            return false;
        const TUrlRuleV5& rule = *rules_->GetRule(index.row());
        cell = TCellEditor();
        if (index.column() == colComment) {
            cell.Text = AnsiToQString(rule.Comment);
            return true;
        }
        if (index.column() != colAction)
            return false;
        cell.Kind = ekCombo;
        cell.ListOnly = true;
        // Actions run from 1 to 3: action 1 takes message 200 and picture 9, action 3 message 202
        // and picture 11. OnApplyText and RefreshGrid rely on the same offsets.
        for (int action = 1; action <= 3; ++action) {
            cell.Items << AnsiToQString(Message(199 + action));
            cell.Icons << QIcon(RulesImage(8 + action));
        }
        // The same text as in the cell, so that it matches one of the items above.
        cell.Text = AnsiToQString(CellText(rule, colAction));
        return true;
    };
    editor->OnApplyText = [this](const QModelIndex& index, const QString& value) {
        if (index.parent().isValid() || index.row() >= rules_->Count())
            return;
        TUrlRuleV5& rule = *rules_->GetRule(index.row());
        const std::string text = QStringToAnsi(value);
        if (index.column() == colComment)
            rule.Comment = text;
        // The editor hands back text, so the action is found by comparing captions. A text that
        // matches none leaves the action as it was. For another column the condition fails at once
        // and the loop does nothing.
        for (int action = 1; index.column() == colAction && action <= 3; ++action)
            if (text == Message(199 + action))
                rule.Action = TUrlAction(action);
        RefreshGrid(index.row());
    };

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel("Slot Name :", ClientArea()));
    buttons->addWidget(edSlotName, 1);
    buttons->addLayout(NewButtonRow({ { bUp, "bUp" }, { bDown, "bDown" }, { bInsertAfter, "bInsertAfter" },
        { bInsertBefore, "bInsertBefore" }, { bDelete, "bDelete" }, { bPrint, "bPrint" },
        { bEditObjects, "bEditObjects" }, { bExtraParams, "bExtraParams" } }));
    layout->addLayout(buttons);

    ConnectRuleButtons({ bUp, bDown, bInsertAfter, bInsertBefore, bDelete, bPrint, bEditObjects }, *frmObjectDragNDrop);
    connect(bExtraParams, &QPushButton::clicked, this, [this] { EditUrlFilterOptions(rules_->Default, this); });
    // Typing a name sets changed_, which makes OK upload the slot even when the rules are the same
    // as at opening.
    SanitizeSlotNameTyping(edSlotName, [this] {
        changed_ = true;
        UpdateCaption();
    });
    // Member rows ignore double clicks, as their texts are only copies of the rule's.
    connect(grUrlFilter, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (!item->parent())
            CellDoubleClicked(RuleIndexOf(item), column);
    });
    connect(grUrlFilter, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // Expansion is remembered by the rule's address, not by row, because RefreshGrid destroys
        // the row items and has to find the state again.
        if (const int index = RuleIndexOf(item); index >= 0)
            expanded_.insert(rules_->GetRule(index));
    });
    connect(grUrlFilter, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (const int index = RuleIndexOf(item); index >= 0)
            expanded_.erase(rules_->GetRule(index));
    });
    // The focus is drawn through the cell backgrounds, so both the row left and the row entered
    // are painted again. Either can be null, for instance at the first selection.
    connect(grUrlFilter, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        for (QTreeWidgetItem* item : { before, now })
            if (item)
                PaintRow(item, RuleIndexOf(item));
    });
    AttachGridMenu(*grUrlFilter, *pmGrid);
    const auto item = [this](const char* name, const char* caption, QKeySequence key, std::function<void()> action) {
        AddGridAction(*grUrlFilter, *pmGrid, name, caption, key, std::move(action));
    };
    item("miCopyRow", "Copy row", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyRows(); });
    item("miPasteRow", "Paste row", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { PasteRows(); });
    item("miDeleteRow", "Delete row", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { DeleteFocusedRule(true); });
    item("miInsertAfter", "Insert row after", QKeySequence(Qt::Key_Insert), [this] { InsertRule(true); });
    item("miInsertBefore", "Insert row before", QKeySequence(Qt::SHIFT | Qt::Key_Insert), [this] { InsertRule(false); });
    UpdateCaption();
}

TforUrlFilterEdit::~TforUrlFilterEdit() = default;

// Fills the rules from the slot, or from slotText when it is given. Given text counts as a change,
// with an empty opening name, so OK goes on to the upload even if the user edits nothing.
void TforUrlFilterEdit::LoadSlot(const TStringList* slotText)
{
    ReadSlot([&](std::string& name) { return rules_->LoadSlot(slotNumber_, slotText, name); }, slotText != nullptr);
    // Taken after ReadSlot, so that the name compared on closing is the one the slot was read
    // with.
    nameAtOpening_ = slotText ? std::string() : SlotName();
    changed_ = slotText != nullptr;
    LoadGroups();
    UpdateCaption();
}

void TforUrlFilterEdit::LoadGroups()
{
    // Without groups the palette offers "<Any>" alone.
    if (!OUrlCmdV5::TUrlCmd(session_).DownloadGroups(*groups_))
        groups_->Clear();
}

// A new rule covers any source and any group but starts disabled, so it shows as "Off" until the
// user double-clicks its status.
std::unique_ptr<TRule> TforUrlFilterEdit::NewRule() const
{
    auto rule = std::make_unique<TUrlRuleV5>();
    rule->Source = "any";
    rule->UrlGroup = "any";
    rule->Action = 2;
    rule->Enabled = false;
    return rule;
}

// Climbs from a member row to its rule's row. Top-level rows stand in the order of the rules, so
// the row's position is also the rule's index; no item gives -1.
int TforUrlFilterEdit::RuleIndexOf(const QTreeWidgetItem* item) const
{
    while (item && item->parent())
        item = item->parent();
    return item ? grUrlFilter->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

int TforUrlFilterEdit::FocusedRule() const
{
    return RuleIndexOf(grUrlFilter->currentItem());
}

// Finishes what needs loaded data. The reference copy has to be taken before the user can edit,
// since CloseQuery both compares with it and restores from it.
void TforUrlFilterEdit::FirstShow()
{
    reference_.CopyFrom(*rules_);
    RefreshGrid(0);
    UpdateCaption();
    grUrlFilter->setFocus();
    frmUrlGroupDragNDrop->Init(session_, groups_);
    // The objects a rule's source may name.
    frmObjectDragNDrop->SetupPaletteV5(session_, true, true, true, true, false, false, false);
    ShowPalette(*frmObjectDragNDrop, bEditObjects, !embedded_);
    // Without this bit a slot cannot be confirmed, but an embedded window still can, as it only
    // changes the caller's list. Editing the URL groups needs the bit in both cases.
    const bool modify = (session_->GetSessionLevel() & 1) != 0;
    bOK->setEnabled(embedded_ || modify);
    frmUrlGroupDragNDrop->bEdit->setEnabled(modify);
}

void TforUrlFilterEdit::UpdateCaption()
{
    const std::string name = SlotName();
    setWindowTitle(AnsiToQString(Message(52) + (name.empty() ? "" : " - " + name)));
}

// The displayed text of a cell. User "any" with source "any" gives "<Any>@<Any>", user "bob" with
// source "lan" gives "bob@lan", and an empty user leaves "lan" alone. An action outside 1 to 3
// shows as blank.
std::string TforUrlFilterEdit::CellText(const TUrlRuleV5& rule, int column) const
{
    switch (column) {
    case colStatus: return rule.Enabled ? "On" : "Off";
    case colSource: return UserPart(rule.User) + (IsAny(rule.Source) ? std::string(kAnyCaption) : rule.Source);
    case colGroup: return IsAny(rule.UrlGroup) ? std::string(kAnyCaption) : rule.UrlGroup;
    case colAction: return rule.Action >= 1 && rule.Action <= 3 ? Message(199 + rule.Action) : std::string();
    case colComment: return rule.Comment;
    default: return {};
    }
}

// Lists the members of a source group below its rule, one level deep: a member that is itself a
// group gets a group picture but no rows of its own. The other cells are copied from the rule's
// row, so its texts must be set before this call.
void TforUrlFilterEdit::AddMemberRows(QTreeWidgetItem* row, const TUrlRuleV5& rule)
{
    const TFWGroup* group = SourceGroup(*session_, rule.Source);
    if (!group)
        return;
    for (const std::string& member : group->Members) {
        auto* child = new QTreeWidgetItem(row);
        for (int c = colStatus; c < colCount; ++c)
            child->setText(c, row->text(c));
        child->setText(colSource, AnsiToQString(UserPart(rule.User) + member));
        child->setIcon(colSource, QIcon(RulesImage(SourceImage(*session_, member))));
        // A member row only displays, so it must not open an editor.
        child->setFlags(child->flags() & ~Qt::ItemIsEditable);
    }
}

// Rebuilds all rows from the rules and focuses the rule at index. Every item pointer obtained
// earlier is invalid afterwards, which is why callers keep rule indexes instead.
void TforUrlFilterEdit::RefreshGrid(int index)
{
    grUrlFilter->clear();
    for (int i = 0; i < rules_->Count(); ++i) {
        const TUrlRuleV5& rule = *rules_->GetRule(i);
        auto* row = new QTreeWidgetItem(grUrlFilter);
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        row->setText(colNumber, QString::number(i + 1));
        row->setTextAlignment(colNumber, Qt::AlignRight | Qt::AlignVCenter);
        for (int c = colStatus; c < colCount; ++c)
            row->setText(c, AnsiToQString(CellText(rule, c)));
        row->setIcon(colStatus, QIcon(RulesImage(rule.Enabled ? 1 : 2)));
        row->setIcon(colSource, QIcon(RulesImage(SourceImage(*session_, rule.Source))));
        if (rule.Action >= 1 && rule.Action <= 3)
            row->setIcon(colAction, QIcon(RulesImage(8 + rule.Action)));
        AddMemberRows(row, rule);
        row->setExpanded(expanded_.count(&rule) > 0);
    }
    // An index out of range goes to the nearest rule: with 3 rules, 5 selects the last one and -1
    // the first. The test for an empty list is needed because clamp requires an upper bound not
    // below the lower one.
    if (rules_->Count() > 0)
        grUrlFilter->setCurrentItem(grUrlFilter->topLevelItem(std::clamp(index, 0, rules_->Count() - 1)), colSource);
    // Painted after the current item is set, since PaintRow compares each row with it.
    for (int i = 0; i < grUrlFilter->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = grUrlFilter->topLevelItem(i);
        PaintRow(row, i);
        for (int m = 0; m < row->childCount(); ++m)
            PaintRow(row->child(m), i);
    }
    // The comment column is left out: as the last section it stretches over the remaining width.
    for (int c = colStatus; c < colComment; ++c)
        grUrlFilter->resizeColumnToContents(c);
}

// Colours one row, index being that of its rule even for a member row. For a member the source is
// read back from the cell without the user part: "bob@pc1" loses the 4 characters of "bob@" and
// leaves "pc1".
void TforUrlFilterEdit::PaintRow(QTreeWidgetItem* row, int index)
{
    if (!row || index < 0 || index >= rules_->Count())
        return;
    const TUrlRuleV5& rule = *rules_->GetRule(index);
    const bool member = row->parent() != nullptr;
    const bool focused = row == grUrlFilter->currentItem();
    for (int c = 0; c < colCount; ++c) {
        // Odd columns are a little darker, which draws vertical stripes over the alternating rows.
        // In rule 1, the second row, column 1 gets 236 and column 2 gets 246. Member rows have a
        // single shade.
        const bool odd = c % 2 == 1;
        QColor colour;
        if (member)
            colour = focused ? Rgb(192, 192, 255) : Rgb(240, 240, 255);
        else if (focused)
            colour = odd ? Rgb(208, 208, 255) : Rgb(218, 218, 255);
        else if (index % 2)
            colour = odd ? Rgb(236, 236, 236) : Rgb(246, 246, 246);
        else
            colour = odd ? Rgb(246, 246, 246) : QColor(Qt::white);
        row->setBackground(c, colour);
        // Disabled rules are written in grey.
        row->setForeground(c, rule.Enabled ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    }
    // A source on the network of an interface wears that interface's colour.
    const std::string source = member ? QStringToAnsi(row->text(colSource)).substr(UserPart(rule.User).size())
                                      : rule.Source;
    const TFWObjectConfig& objects = session_->GetObjectConfigV5();
    std::string address;
    uint32_t number = 0;
    // The source is taken as an address if it parses as one, else looked up as a host, then as a
    // network. A group or "any" normally matches none of these, so the address stays empty and no
    // interface colour applies.
    if (ParseIPv4(source, number))
        address = source;
    else if (const TFWHost* host = objects.FindHost(source))
        address = host->Address;
    else if (const TFWNetwork* network = objects.FindNetwork(source))
        address = network->Address;
    TColor colour = 0;
    // Colour 0 counts as no colour. This has to follow the loop above, whose text colour it
    // replaces in the source cell, even for a disabled rule.
    if (!address.empty() && FindAddressInterfaceColorV5(*session_, address, colour) && colour != 0) {
        QFont font = grUrlFilter->font();
        font.setBold(true);
        row->setFont(colSource, font);
        row->setForeground(colSource, QColor(ColorToRgb(colour)));
    }
}

// Toggles the status or opens the choice for a source or a group, then rebuilds the grid.
// Cancelling a choice returns early with the rule untouched; action and comment have their own
// in-place editors.
void TforUrlFilterEdit::CellDoubleClicked(int index, int column)
{
    if (index < 0 || index >= rules_->Count())
        return;
    TUrlRuleV5& rule = *rules_->GetRule(index);
    if (column == colStatus) {
        rule.Enabled = !rule.Enabled;
    } else if (column == colSource) {
        // The firmware-5 host choice, preset with the rule's user and source.
        TFWObjectSelectConfig select;
        select.Kinds = kSourceKindsV5;
        select.OfferAny = true;
        select.UserName = rule.User;
        select.AddressName = rule.Source;
        select.SelectedObject = session_->GetObjectConfigV5().FindAddressObject(rule.Source);
        const bool chosen = IObjectsDB::HostObjectSelectV5(session_, &select, 1);
        // The choice's "Edit objects" may have changed the objects, chosen or not.
        frmObjectDragNDrop->RefreshPalette();
        if (!chosen)
            return;
        // An empty name is stored as "any", the form NewRule uses.
        rule.Source = select.AddressName.empty() ? "any" : select.AddressName;
        rule.User = select.UserName;
    } else if (column == colGroup) {
        // The choice works on a copy, so the rule changes only once it is accepted.
        std::string name = rule.UrlGroup;
        if (!TforUrlGroupSelect::ChooseOlderFirmwareGroup(session_, name))
            return;
        rule.UrlGroup = name;
    } else {
        return;
    }
    RefreshGrid(index);
}

// The caption "<Any>" is stored as "any"; other captions are stored as the group's name.
void TforUrlFilterEdit::DropGroup(int index, const std::string& caption)
{
    if (index < 0 || index >= rules_->Count())
        return;
    rules_->GetRule(index)->UrlGroup = caption == kAnyCaption ? "any" : caption;
    RefreshGrid(index);
}

// Decides for both the drag feedback and the drop itself. With kind 0, "<Any>" is accepted on the
// source and the group, while a URL group such as "Games" is accepted on the group alone. An empty
// caption of kind 0, which is what foreign data yields, is refused everywhere.
bool TforUrlFilterEdit::CanDrop(int index, int column, const std::string& caption, uint8_t kind) const
{
    if (index < 0 || index >= rules_->Count())
        return false;
    // An object goes on the source; a URL group on the group; "<Any>" on either.
    if (kind != 0)
        return column == colSource
            && (kind == okHost || kind == okNetwork || kind == okHostGroup || kind == okNetworkGroup);
    return !caption.empty() && (column == colGroup || (column == colSource && caption == kAnyCaption));
}

// Checks again through CanDrop, so it can be called without a preceding drag. False means that
// nothing was changed.
bool TforUrlFilterEdit::Drop(int index, int column, const std::string& caption, uint8_t kind)
{
    if (!CanDrop(index, column, caption, kind))
        return false;
    if (column == colGroup) {
        DropGroup(index, caption);
        return true;
    }
    // Kind 0 gets past CanDrop on this column only with "<Any>", so no group name can end up as a
    // source.
    rules_->GetRule(index)->Source = kind == 0 ? "any" : caption;
    RefreshGrid(index);
    return true;
}

bool TforUrlFilterEdit::eventFilter(QObject* object, QEvent* event)
{
    if (object != grUrlFilter->viewport())
        return TforBasic::eventFilter(object, event);
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return TforBasic::eventFilter(object, event);
    // Valid for all three event types, as Qt derives the drag enter and drag move events from
    // QDropEvent.
    auto* drag = static_cast<QDropEvent*>(event);
    const QMimeData& data = *drag->mimeData();
    // A URL group of its palette, or an object (or "<Any>") of the object palette.
    std::string caption;
    uint8_t kind = 0;
    if (data.hasFormat(kUrlGroupDragMime)) {
        caption = QStringToAnsi(QString::fromUtf8(data.data(kUrlGroupDragMime)));
    } else if (const std::optional<TFWObjectDragV5> item = TFWObjectDragV5::FromMimeData(data)) {
        caption = item->IsAny() ? std::string(kAnyCaption) : item->Name;
        kind = item->Kind;
    }
    // No cell is judged yet: entering is accepted for any known data, because Qt sends no move
    // events after a refused enter.
    if (type == QEvent::DragEnter) {
        drag->setAccepted(!caption.empty());
        return true;
    }
    const QModelIndex cell = grUrlFilter->indexAt(drag->position().toPoint());
    // A member row or the empty space below the rules gives -1, which CanDrop refuses.
    const int index = cell.isValid() && !cell.parent().isValid() ? cell.row() : -1;
    const bool accepted = CanDrop(index, cell.column(), caption, kind);
    drag->setAccepted(accepted);
    if (type == QEvent::Drop && accepted)
        Drop(index, cell.column(), caption, kind);
    // The event stops here, so the tree's own drop handling never runs.
    return true;
}

// Copies into a clipboard held by this window, not into the system's.
void TforUrlFilterEdit::CopyRows()
{
    RuleRowsV5::Copy(*rules_, RuleRowsV5::SelectedRules(*grUrlFilter), clipboard_);
}

// The focus is read before the paste and reused afterwards, as the rebuild discards the current
// item.
void TforUrlFilterEdit::PasteRows()
{
    const int focused = FocusedRule();
    if (RuleRowsV5::Paste(*rules_, focused, clipboard_))
        RefreshGrid(focused);
}

// Decides whether the window may close. Any result but mrOk puts the opening rules back. OK needs
// a name; an embedded window then closes with its changes already in the caller's list. A slot is
// uploaded after a confirmation, but only if the name, the rules or the loaded text call for it.
bool TforUrlFilterEdit::CloseQuery(int result)
{
    if (result != mrOk) {
        // The rules as they were at opening: a caller's list comes back unchanged.
        rules_->CopyFrom(reference_);
        return true;
    }
    const std::string typed = QStringToAnsi(edSlotName->text());
    // Neither an empty name nor the text of message 633, in any letter case, is taken as a slot
    // name; the window stays open with the focus on the field.
    if (typed.empty() || SameText(typed, Message(633))) {
        ZelShowMessage(Message(669), kMessageInformation);
        edSlotName->setFocus();
        return false;
    }
    if (embedded_)
        return true;
    if (!AcceptSlotText(edSlotName, "Slot name", SlotName()))
        return false;
    if (SlotName() != nameAtOpening_)
        changed_ = true;
    // Nothing differs from the opening state, so the window closes without a question or an
    // upload.
    if (!changed_ && rules_->SameAs(reference_))
        return true;
    // The upload starts only after a yes. A refused question or a failed upload ends the window
    // with mrAbort, so the caller does not get mrOk.
    if (!ZelConfirm(Message(650), kMessageInformation) || !rules_->UploadToSlot(slotNumber_, SlotName())) {
        done(mrAbort);
        return false;
    }
    return true;
}

void TforUrlFilterEdit::PrintGrid()
{
    PrintGridPicture(grUrlFilter, "URL filtering rules", this);
}

// Edits a slot with rules and groups owned by the window, so they vanish with it and the result
// lives in the uploaded slot. LoadSlot also downloads the groups.
bool EditUrlSlotV5(TFirewallSession* session, std::string& name, int32_t slotNumber, const TStringList* slotText)
{
    TforUrlFilterEdit window(QApplication::activeWindow(), session, nullptr, nullptr, slotNumber, "");
    window.LoadSlot(slotText);
    return window.ExecForName(name);
}

// Edits the caller's rules in place. The slot number 0 is never used, as an embedded window closes
// before the upload. The caller's groups are downloaded anew, or emptied if that fails, and unlike
// the rules they are not restored on cancel.
bool EditUrlRulesV5(TFirewallSession* session, OUrlV5_0::TUrlConfig& rules, TUrlGroupConfig& groups, std::string& name)
{
    TforUrlFilterEdit window(QApplication::activeWindow(), session, &rules, &groups, 0, name);
    window.LoadGroups();
    return window.ExecForName(name);
}
