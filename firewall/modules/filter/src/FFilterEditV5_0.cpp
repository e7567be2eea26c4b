/*
 * Shows a slot's filter rules in a grid and lets the user edit, move, copy, print and upload them.
 * The rule list behind rules_ is the data and the grid a picture of it: an edit, a drop or a
 * dialog changes the rule first, then RefreshGrid rebuilds the rows. A rule's index in the list is
 * its top-level row in the grid, and the code relies on this throughout. The list belongs either
 * to the window, filled by LoadSlot, or to a caller that wants its rules edited in place. Objects
 * must be loaded before the window is shown, because FirstShow resolves service groups against
 * them and takes the copy that CloseQuery compares with on OK and restores on cancel.
 */
#include "firewall/modules/filter/src/FFilterEditV5_0.h"

#include "firewall/modules/filter/src/FilterCmd.h"
#include "firewall/modules/filter/src/FilterOptionDialogs.h"
#include "firewall/modules/filter/src/FrFilterRulesEdition.h"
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
#include "firewall/modules/src/network/OInterfacesV5_0.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZELSplitter.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using TConfigV5 = OFilterV5_0::TFilterConfig;
using TRuleV5 = OFilterV5_0::TFilterRule;
using namespace OFWObjectsV5_0;

namespace {

// A caption's position is its column number, so the order must follow the col constants.
// SetAdvancedMode replaces the destination port caption in both modes.
const char* const kHeaders[] = {"",           "Status", "Interface", "Protocol",         "Message", "Source",
                                "Source Port", "Destination", "Destination Port", "Action", "Log", "Comment"};

// The log captions, in the order of the cell's list: no log, log, minor, major.
std::string LogCaption(int index)
{
    return Message(148 + index);
}

// Turns the log flag and level into a position in the log list, the reverse of what ApplyCellText
// stores. No log gives 0, level 0 gives 1, level 1 gives 2, and level 2 or above gives 3, so an
// unexpected level still has a caption.
int LogIndex(const TRuleV5& rule)
{
    return rule.Log ? 1 + std::min<int>(rule.LogLevel, 2) : 0;
}

bool IsAny(const std::string& name)
{
    return SameText(name, "any");
}

// Returns a reference into the rule, so callers can write through it and treat both ports with the
// same code.
std::string& PortOf(TRuleV5& rule, bool source)
{
    return source ? rule.SourcePort : rule.DestinationPort;
}

uint8_t& OperatorOf(TRuleV5& rule, bool source)
{
    return source ? rule.SourcePortOperator : rule.DestinationPortOperator;
}

} // namespace

// A null rules pointer makes the window create and own its list; otherwise it edits the caller's
// list directly and editOnly_ keeps OK from uploading. Members are initialized in the order of
// their declaration, so ownRules_ must be declared before rules_, and panImplicit before
// labImplicit, since the later one reads the earlier.
TforFilterEdit::TforFilterEdit(QWidget* owner, TFirewallSession* session, TConfigV5* rules,
                               const std::string& slotName, bool showImplicit)
    : TforRulesEditV5(owner, session)
    , grImplicit(new QTreeWidget())
    , grRules(new QTreeWidget())
    , panImplicit(new QWidget())
    , labImplicit(new QLabel("Implicit rules", panImplicit))
    , splImplicit(new TZELSplitter(Qt::Vertical))
    , splPalette(new TZELSplitter(Qt::Vertical, ClientArea()))
    , frmObjectDragNDrop(new TfrmObjectDragNDropV5())
    , pmRules(new QMenu(this))
    , bInsertAfter(new QPushButton("Insert after", ClientArea()))
    , bInsertBefore(new QPushButton("Insert before", ClientArea()))
    , bDelete(new QPushButton("Delete", ClientArea()))
    , bPrint(new QPushButton("&Print...", ClientArea()))
    , bUp(new QPushButton(QString::fromUtf8("\xe2\x96\xb2"), ClientArea()))
    , bDown(new QPushButton(QString::fromUtf8("\xe2\x96\xbc"), ClientArea()))
    , bAdvanced(new QPushButton(ClientArea()))
    , bShowImplicit(new QPushButton(ClientArea()))
    , bEditObjects(new QPushButton("Edit objects", ClientArea()))
    , ownRules_(rules ? nullptr : std::make_unique<TConfigV5>(session))
    , rules_(rules ? rules : ownRules_.get())
    , implicit_(session)
    , copied_(session)
    , initialName_(slotName)
    , editOnly_(rules != nullptr)
    , showImplicit_(showImplicit)
{
    setObjectName("forFilterEdit");
    setMinimumSize(716, 320);
    resize(1180, 560);
    SetConfirmOnCancel(false);
    SetSendMode(true);
    bCancel->setText("&Cancel");
    MakeSlotNameEdit(slotName);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);

    QStringList headers;
    for (const char* header : kHeaders)
        headers << header;
    for (QTreeWidget* grid : {grImplicit, grRules}) {
        grid->setColumnCount(colCount);
        grid->setHeaderLabels(headers);
        grid->setUniformRowHeights(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->header()->setStretchLastSection(true);
        grid->setColumnWidth(colComment, 226);
    }
    grImplicit->setObjectName("grImplicit");
    grImplicit->setRootIsDecorated(false);
    grImplicit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grRules->setObjectName("grRules");
    grRules->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double click is left out of the triggers on purpose of the cell rules: CellDoubleClicked
    // decides per column whether to toggle, open a dialog or start the editor itself.
    grRules->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    panImplicit->setObjectName("panImplicit");
    labImplicit->setObjectName("labImplicit");
    auto* implicitLayout = new QVBoxLayout(panImplicit);
    implicitLayout->setContentsMargins(0, 0, 0, 0);
    implicitLayout->addWidget(labImplicit);
    implicitLayout->addWidget(grImplicit, 1);
    splImplicit->setObjectName("splImplicit");
    splImplicit->SetNeighbour(0);
    splImplicit->addWidget(panImplicit);
    splImplicit->addWidget(grRules);
    splImplicit->setStretchFactor(1, 2);
    // The object palette below the rules, its items dropped onto their cells.
    splPalette->setObjectName("splPalette");
    splPalette->addWidget(splImplicit);
    splPalette->addWidget(frmObjectDragNDrop);
    splPalette->setStretchFactor(0, 3);
    splPalette->setStretchFactor(1, 1);
    frmObjectDragNDrop->setObjectName("frmObjectDragNDrop");
    // Edited objects can change group members and the service names shown for ports, so the rows
    // are rebuilt with the same rule kept current.
    frmObjectDragNDrop->OnObjectsEdited = [this] { RefreshGrid(FocusedRule()); };
    AcceptObjectDropsV5(
        *grRules, [this](int row, int column, const TFWObjectDragV5& drag) { return CanDropObject(row, column, drag); },
        [this](int row, int column, const TFWObjectDragV5& drag) { return DropObject(row, column, drag); });
    layout->addWidget(splPalette, 1);

    auto* editor = new TVSTEditor(grRules);
    grRules->setItemDelegate(editor);
    // Decides per cell whether an inline editor opens and with which list; returning false refuses
    // it. Member rows and plain lines are refused, as are the columns handled by double click,
    // such as the action or the endpoints.
    editor->OnCreateEditor = [this](const QModelIndex& index, TCellEditor& cell) {
        const QTreeWidgetItem* item = grRules->itemFromIndex(index);
        if (!item || item->parent())
            return false;
        TRuleV5* rule = rules_->GetRule(RuleIndexOf(item));
        if (rule->IsPlainLine())
            return false;
        cell = TCellEditor();
        switch (index.column()) {
        case colComment:
            cell.Text = AnsiToQString(rule->Comment);
            break;
        case colInterface: {
            cell.Kind = ekCombo;
            cell.ListOnly = true;
            cell.Items << "auto";
            const auto& interfaces = session_->GetNetworkConfigV5().Interfaces();
            // Hidden or unnamed interfaces are not offered, though a rule that already names one
            // still shows it as the cell's text.
            for (int i = 0; i < interfaces.Count(); ++i)
                if (!interfaces.GetItem(i)->Hidden && !interfaces.GetItem(i)->Name.empty())
                    cell.Items << AnsiToQString(interfaces.GetItem(i)->Name);
            cell.Text = AnsiToQString(rule->Interface);
            break;
        }
        case colProtocol:
            // The protocol "group" follows from a service group in the destination port, as
            // SetPort sets it. It is not in the list below, so it cannot be chosen or replaced
            // here.
            if (SameText(rule->Protocol, "group"))
                return false;
            cell.Kind = ekCombo;
            cell.ListOnly = true;
            cell.Items << "all";
            for (const TFWProtocol* protocol : session_->GetObjectConfigV5().Protocols())
                cell.Items << AnsiToQString(protocol->Name);
            cell.Text = AnsiToQString(rule->Protocol);
            break;
        case colMessage: {
            if (!SameText(rule->Protocol, "icmp"))
                return false;
            cell.Kind = ekCombo;
            cell.ListOnly = true;
            cell.Items << "<Any>";
            // Entry i of IcmpPairs has the caption Message(168 + i). CellText and ApplyCellText
            // use the same numbering, so the pairs and the messages must keep the same order.
            for (size_t i = 0; i < IcmpPairs.size(); ++i)
                cell.Items << AnsiToQString(Message(168 + int(i)));
            cell.Text = AnsiToQString(CellText(*rule, colMessage, false));
            break;
        }
        case colLog:
            cell.Kind = ekCombo;
            cell.ListOnly = true;
            for (int i = 0; i < 4; ++i)
                cell.Items << AnsiToQString(LogCaption(i));
            cell.Text = AnsiToQString(LogCaption(LogIndex(*rule)));
            break;
        default:
            return false;
        }
        // While the editor is open, Ctrl+C and Ctrl+V must reach its text and not copy or paste
        // whole rules. The closeEditor signal gives the shortcuts back.
        SetCopyShortcuts(false);
        return true;
    };
    // The editor's text goes to the rule, not to the grid item: ApplyCellText stores it and the
    // row is then rebuilt from the rule.
    editor->OnApplyText = [this](const QModelIndex& index, const QString& value) {
        ApplyCellText(RuleIndexOf(grRules->itemFromIndex(index)), index.column(), QStringToAnsi(value));
    };
    connect(editor, &QAbstractItemDelegate::closeEditor, this, [this] { SetCopyShortcuts(true); });

    auto* buttons = NewButtonRow({ { bInsertAfter, "bInsertAfter" }, { bInsertBefore, "bInsertBefore" },
        { bDelete, "bDelete" }, { bPrint, "bPrint" }, { bUp, "bUp" }, { bDown, "bDown" }, { bAdvanced, "bAdvanced" },
        { bShowImplicit, "bShowImplicit" }, { bEditObjects, "bEditObjects" } });
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addLayout(NewSlotNameRow());

    ConnectRuleButtons({ bUp, bDown, bInsertAfter, bInsertBefore, bDelete, bPrint, bEditObjects }, *frmObjectDragNDrop);
    connect(bAdvanced, &QPushButton::clicked, this, [this] { SetAdvancedMode(!advanced_); });
    connect(bShowImplicit, &QPushButton::clicked, this, [this] { ShowImplicitRules(!panImplicit->isVisible()); });
    SanitizeSlotNameTyping(edSlotName, [this] { UpdateCaption(); });
    // Double clicks on member rows are ignored, since those rows display a group's content and
    // have no rule of their own.
    connect(grRules, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (!item->parent())
            CellDoubleClicked(RuleIndexOf(item), column);
    });
    AttachGridMenu(*grRules, *pmRules);
    const auto item = [this](QAction*& action, const char* name, const char* caption, QKeySequence key,
                             std::function<void()> run) {
        action = AddGridAction(*grRules, *pmRules, name, caption, key, std::move(run));
    };
    item(miCopyRow, "miCopyRow", "Copy row", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopyRows(); });
    item(miPasteRow, "miPasteRow", "Paste row", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { PasteRows(); });
    item(miDeleteRow, "miDeleteRow", "Delete row", QKeySequence(Qt::CTRL | Qt::Key_D),
         [this] { DeleteSelectedRules(); });
    item(miInsertAfter, "miInsertAfter", "Insert Row After", QKeySequence(Qt::Key_Insert), [this] { InsertRule(true); });
    item(miInsertBefore, "miInsertBefore", "Insert row before", QKeySequence(Qt::SHIFT | Qt::Key_Insert),
         [this] { InsertRule(false); });
    // The designed texts in the program's language, before the code writes its own.
    AttachTranslator(this, "Translator");
    SetAdvancedMode(false);
    ShowImplicitRules(false);
    UpdateCaption();
}

TforFilterEdit::~TforFilterEdit() = default;

// Fills the list from the given text, or from the slot when there is none, and takes over the
// slot's name. Returns false when the reading fails, and the window should then not be run. The
// implicit rules are read first, into their own list.
bool TforFilterEdit::LoadSlot(int32_t slotNumber, const TStringList* slotText)
{
    slotNumber_ = slotNumber;
    OFilterV5_0::TFilterCmd(session_).ReadImplicitRules(implicit_);
    // Supplied text counts as a change from the start, so OK offers to upload it even if the user
    // edits nothing.
    changed_ = slotText != nullptr;
    std::string name;
    if (!ReadBehindWaitForm(session_, [&] { return rules_->LoadSlot(slotNumber, slotText, name); }))
        return false;
    // The name as loaded is what CloseQuery compares with, so that a rename alone is enough to
    // upload.
    initialName_ = name;
    edSlotName->setText(AnsiToQString(name));
    UpdateCaption();
    return true;
}

// Loads the object base into the session once; a base that already holds objects is kept, so edits
// made to it in this session are not read over.
void TforFilterEdit::LoadObjects()
{
    TFWObjectConfig& objects = session_->GetObjectConfigV5();
    if (objects.Count() == 0)
        IObjectsDB::ObjectsDBLoadV5(session_, &objects, true);
}

// The starting point for an inserted rule: enabled, blocking, from any to any. Starting with a
// block means that a rule inserted and left as it is does not let traffic through.
std::unique_ptr<TRule> TforFilterEdit::NewRule() const
{
    auto rule = std::make_unique<TRuleV5>();
    rule->Action = TFilterAction::Block;
    rule->Enabled = true;
    rule->SourceObject = rule->DestinationObject = "any";
    return rule;
}

// Prepares the window when it is first shown, once the rules and the objects are both loaded.
void TforFilterEdit::FirstShow()
{
    rules_->ResolveServiceGroups(session_->GetObjectConfigV5());
    // Copied after the service groups are resolved, so that what the resolving changes is not
    // mistaken for a user's edit when OK compares the lists.
    reference_ = rules_->Clone();
    SetAdvancedMode(false);
    if (showImplicit_) {
        implicit_.ResolveServiceGroups(session_->GetObjectConfigV5());
        FillGrid(grImplicit, implicit_, true);
    }
    RefreshGrid(0);
    frmObjectDragNDrop->SetupPaletteV5(session_, true, true, true, true, true, true, false);
    ShowPalette(*frmObjectDragNDrop, bEditObjects, !editOnly_);
    ShowImplicitRules(false);
    int hidden = 0;
    session_->HideWaitForm(false, hidden);
    bShowImplicit->setVisible(showImplicit_);
    // Editing a caller's list sends nothing and needs no right. Otherwise OK depends on the lowest
    // bit of the session level: level 3 enables it, level 2 does not.
    bOK->setEnabled(editOnly_ || (session_->GetSessionLevel() & 1) != 0);
    UpdateCaption();
    grRules->setFocus();
}

// Shows or hides the interface, message and source port columns in both grids, so the implicit
// rules stay lined up with the edited ones. Hiding a column leaves its values in the rules
// untouched.
void TforFilterEdit::SetAdvancedMode(bool advanced)
{
    advanced_ = advanced;
    for (QTreeWidget* grid : {grImplicit, grRules}) {
        for (int column : {int(colInterface), int(colMessage), int(colSourcePort)})
            grid->setColumnHidden(column, !advanced);
        grid->headerItem()->setText(colDestinationPort, AnsiToQString(Message(advanced ? 162 : 165)));
        // Columns filled while hidden take their width when shown.
        for (int c = colNumber; c < colComment; ++c)
            grid->resizeColumnToContents(c);
    }
    bAdvanced->setText(AnsiToQString(advanced ? Message(659) : TranslateResourceString("Advanced mode")));
}

// Showing the implicit rules also switches to advanced mode, which reveals the interface column.
// Hiding them again does not switch back.
void TforFilterEdit::ShowImplicitRules(bool show)
{
    panImplicit->setVisible(show);
    bShowImplicit->setText(AnsiToQString(show ? Message(167) : TranslateResourceString("Show implicit rules")));
    if (show && !advanced_)
        SetAdvancedMode(true);
}

void TforFilterEdit::UpdateCaption()
{
    const std::string name = SlotName();
    setWindowTitle(AnsiToQString(Message(51) + (name.empty() ? "" : " - " + name)));
}

std::string TforFilterEdit::EndpointText(const std::string& user, bool negated, const std::string& object,
                                         const std::string& address, const std::string& mask,
                                         const std::string& interface, bool implicit) const
{
    std::string text;
    if (!user.empty())
        text = (IsAny(user) ? std::string("<Any>") : user) + "@";
    if (negated)
        text += "!";
    if (!object.empty())
        return text + object;
    // In implicit rules this address and mask pair stands for the appliance itself, so it is shown
    // as Firewall_ followed by the interface name.
    if (implicit && address == "0.0.0.0" && mask == "255.255.255.255")
        return text + "Firewall_" + interface;
    return text + address + (mask.empty() ? "" : "/" + mask);
}

// A port made of digits is shown by the name of the service that uses it, if there is one; the
// rule keeps its number. For a tcp or udp rule the search is limited to that protocol, so "53" in
// a udp rule does not take the name of a tcp service. Other protocols search without a limit.
std::string TforFilterEdit::PortCellText(const TRuleV5& rule, uint8_t op, const std::string& port) const
{
    std::string shown = port;
    if (!port.empty() && port.find_first_not_of("0123456789") == std::string::npos) {
        const bool knownProtocol = SameText(rule.Protocol, "tcp") || SameText(rule.Protocol, "udp");
        if (const TFWService* service = session_->GetObjectConfigV5().FindServiceByPort(
                port, knownProtocol ? std::optional<std::string_view>(rule.Protocol) : std::nullopt))
            shown = service->Name;
    }
    return PortText(op, shown);
}

// The single source of a rule's cell texts, for the grid and for the starting text of some
// editors. Columns without a text, such as the number, give an empty string.
std::string TforFilterEdit::CellText(const TRuleV5& rule, int column, bool implicit) const
{
    switch (column) {
    case colStatus:
        return rule.Enabled ? "On" : "Off";
    case colInterface:
        return rule.Interface;
    case colProtocol:
        return rule.Protocol;
    case colMessage: {
        if (!SameText(rule.Protocol, "icmp"))
            return {};
        if (rule.IcmpType == -1)
            return "<Any>";
        // A type and code pair that is not in the list gives an empty cell, which differs from
        // "<Any>", kept for type -1.
        const auto found = std::find(IcmpPairs.begin(), IcmpPairs.end(), std::pair(rule.IcmpType, rule.IcmpCode));
        return found == IcmpPairs.end() ? std::string() : Message(168 + int(found - IcmpPairs.begin()));
    }
    case colSource:
        return EndpointText(rule.SourceUser, rule.SourceNegated, rule.SourceObject, rule.SourceAddress,
                            rule.SourceMask, rule.Interface, implicit);
    case colSourcePort:
        return PortCellText(rule, rule.SourcePortOperator, rule.SourcePort);
    case colDestination:
        return EndpointText({}, rule.DestinationNegated, rule.DestinationObject, rule.DestinationAddress,
                            rule.DestinationMask, rule.Interface, implicit);
    case colDestinationPort:
        return PortCellText(rule, rule.DestinationPortOperator, rule.DestinationPort);
    case colAction:
        return GetActionCaption(rule);
    case colLog:
        return rule.Log ? LogCaption(LogIndex(rule)) : std::string();
    case colComment:
        return rule.Comment;
    default:
        return {};
    }
}

// Rebuilds the whole grid, which destroys its old items, so no item pointer may be kept across a
// call. Every list entry gets one top-level row, plain lines included, which keeps row and rule
// indexes equal.
void TforFilterEdit::FillGrid(QTreeWidget* grid, const TConfigV5& rules, bool implicit)
{
    grid->clear();
    for (int i = 0; i < rules.Count(); ++i) {
        const TRuleV5& rule = *rules.GetRule(i);
        auto* row = new QTreeWidgetItem(grid);
        // A plain line shows its text in the comment column and has no number, but still counts:
        // with a comment line second in the list, the rules around it are numbered 1 and 3.
        if (rule.IsPlainLine()) {
            row->setText(colComment, AnsiToQString(rule.IsUnread() ? rule.UnreadLine : rule.Comment));
            continue;
        }
        if (!implicit)
            row->setFlags(row->flags() | Qt::ItemIsEditable);
        row->setText(colNumber, QString::number(i + 1));
        row->setTextAlignment(colNumber, Qt::AlignRight | Qt::AlignVCenter);
        for (int c = colStatus; c < colCount; ++c)
            row->setText(c, AnsiToQString(CellText(rule, c, implicit)));
        row->setIcon(colStatus, QIcon(RulesImage(rule.Enabled ? 1 : 2)));
        if (!rule.Enabled)
            for (int c = 0; c < colCount; ++c)
                row->setForeground(c, QColor(0x80, 0x80, 0x80));
        AddMemberRows(row, rule);
    }
    for (int c = colNumber; c < colComment; ++c)
        grid->resizeColumnToContents(c);
}

// Adds child rows that list the members of the groups a rule names, side by side. The longest
// group sets the number of rows: a source group of three and a service group of one give three
// rows, with the service on the first. A rule without groups gets none.
void TforFilterEdit::AddMemberRows(QTreeWidgetItem* row, const TRuleV5& rule)
{
    const TFWObjectConfig& objects = session_->GetObjectConfigV5();
    const TFWGroup* source = objects.FindAddressGroup(rule.SourceObject);
    const TFWGroup* destination = objects.FindAddressGroup(rule.DestinationObject);
    const TFWGroup* service = objects.FindServiceGroup(rule.DestinationPort);
    int count = 0;
    for (const TFWGroup* group : {source, destination, service})
        if (group)
            count = std::max(count, group->Members.Count());
    const std::string user = rule.SourceUser.empty() ? "" : (IsAny(rule.SourceUser) ? "<Any>" : rule.SourceUser) + "@";
    for (int m = 0; m < count; ++m) {
        auto* child = new QTreeWidgetItem(row);
        const auto member = [&](const TFWGroup* group, int column, const std::string& prefix) {
            if (group && m < group->Members.Count())
                child->setText(column, AnsiToQString(prefix + group->Members[m]));
        };
        member(source, colSource, user);
        member(destination, colDestination, "");
        member(service, colDestinationPort, "");
    }
}

// Redraws the rules and makes the given one current. The index may lie outside the list: -1
// becomes the first rule, and an index past the end, as after deleting the last rule, becomes the
// new last one. An empty list is left alone, as std::clamp needs its upper bound not below the
// lower.
void TforFilterEdit::RefreshGrid(int index)
{
    FillGrid(grRules, *rules_, false);
    if (rules_->Count() > 0)
        grRules->setCurrentItem(grRules->topLevelItem(std::clamp(index, 0, rules_->Count() - 1)),
                                std::max(int(colStatus), grRules->currentColumn()));
}

// Climbs from a member row to its rule's row, so selecting a member acts on the rule that holds
// the group. Gives -1 when there is no item, which callers must check before using it as an index.
int TforFilterEdit::RuleIndexOf(const QTreeWidgetItem* item) const
{
    while (item && item->parent())
        item = item->parent();
    return item ? grRules->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

int TforFilterEdit::FocusedRule() const
{
    return RuleIndexOf(grRules->currentItem());
}

void TforFilterEdit::SetCopyShortcuts(bool enabled)
{
    miCopyRow->setShortcut(enabled ? QKeySequence(Qt::CTRL | Qt::Key_C) : QKeySequence());
    miPasteRow->setShortcut(enabled ? QKeySequence(Qt::CTRL | Qt::Key_V) : QKeySequence());
}

// Sets the protocol and brings the dependent fields in line. Changing to icmp starts with type 8,
// code 0, the echo request; any other protocol clears both to -1.
void TforFilterEdit::ChangeProtocol(TRuleV5& rule, const std::string& protocol) const
{
    rule.Protocol = protocol;
    const bool icmp = SameText(protocol, "icmp");
    rule.IcmpType = icmp ? 8 : -1;
    rule.IcmpCode = icmp ? 0 : -1;
    // A port naming a service of another protocol no longer fits.
    for (bool source : {true, false}) {
        const TFWService* service = session_->GetObjectConfigV5().FindService(PortOf(rule, source));
        // With a tcp service as port, changing the rule to udp resets that port to "any" with
        // operator 0, while "all" keeps it. A port that matches no service object is kept too.
        if (service && !SameText(protocol, "all") && !SameText(service->Protocol, protocol)) {
            PortOf(rule, source) = "any";
            OperatorOf(rule, source) = 0;
        }
    }
}

// Stores an inline editor's text in the rule and redraws it. List choices arrive as captions, so
// they are matched against the same messages that filled the list.
void TforFilterEdit::ApplyCellText(int index, int column, const std::string& text)
{
    if (index < 0 || index >= rules_->Count())
        return;
    TRuleV5& rule = *rules_->GetRule(index);
    switch (column) {
    case colComment:
        // The comment ends its line: a line break would begin another rule.
        rule.Comment = Trim(text.substr(0, text.find_first_of("\r\n")));
        break;
    case colInterface:
        rule.Interface = text;
        break;
    case colProtocol:
        ChangeProtocol(rule, text);
        break;
    case colMessage: {
        // Cleared first, so that "<Any>", which matches no pair's caption, leaves both at -1.
        rule.IcmpType = rule.IcmpCode = -1;
        for (size_t i = 0; i < IcmpPairs.size(); ++i)
            if (Message(168 + int(i)) == text) {
                rule.IcmpType = IcmpPairs[i].first;
                rule.IcmpCode = IcmpPairs[i].second;
            }
        break;
    }
    case colLog:
        for (int i = 0; i < 4; ++i)
            if (LogCaption(i) == text) {
                // The positions map back to flag and level: 0 is no log, 1 is level 0, 2 is level
                // 1 and 3 is level 2. This must stay the reverse of LogIndex.
                rule.Log = i > 0;
                rule.LogLevel = uint8_t(i > 1 ? i - 1 : 0);
            }
        break;
    default:
        return;
    }
    RefreshGrid(index);
}

// Opens the object choice for the source or destination and writes the result into the rule.
// Returns false, with the rule unchanged, when the choice is cancelled. The dialog's operator
// carries the negation, 1 meaning negated, and the user name applies to the source alone.
bool TforFilterEdit::ChooseEndpoint(TRuleV5& rule, bool source)
{
    std::string& object = source ? rule.SourceObject : rule.DestinationObject;
    bool& negated = source ? rule.SourceNegated : rule.DestinationNegated;
    TFWObjectSelectConfig select;
    select.Kinds = source ? kSourceKindsV5 : kDestinationKindsV5;
    select.OfferAny = true;
    select.Options = 3;
    select.AddressName = object;
    select.SelectedObject = session_->GetObjectConfigV5().FindAddressObject(object);
    select.UserName = source ? rule.SourceUser : std::string();
    select.Operator = negated ? 1 : 0;
    const bool chosen = IObjectsDB::HostObjectSelectV5(session_, &select, 1);
    // The choice's "Edit objects" may have changed the objects, chosen or not.
    frmObjectDragNDrop->RefreshPalette();
    if (!chosen)
        return false;
    // An empty name is stored as "any". The address and mask are cleared because the endpoint is
    // now given by name, and old values must not remain beside it.
    object = select.AddressName.empty() ? "any" : select.AddressName;
    (source ? rule.SourceAddress : rule.DestinationAddress).clear();
    (source ? rule.SourceMask : rule.DestinationMask).clear();
    negated = select.Operator == 1;
    if (source)
        rule.SourceUser = select.UserName;
    return true;
}

// The counterpart of ChooseEndpoint for ports. A source port can be a single service, a
// destination port also a service group. The result goes through SetPort, which may change the
// rule's protocol and its other port.
bool TforFilterEdit::ChoosePort(TRuleV5& rule, bool source)
{
    const TFWObjectConfig& objects = session_->GetObjectConfigV5();
    std::string& port = PortOf(rule, source);
    TFWObjectSelectConfig select;
    select.Kinds = source ? selServiceV5 : selServiceV5 | selServiceGroupV5;
    select.OfferAny = true;
    select.Protocols = kSelectUdp | kSelectTcp;
    select.Options = kSelectOperators;
    select.ServiceName = port;
    select.SelectedObject = source ? static_cast<TFWObject*>(objects.FindService(port)) : objects.FindServiceObject(port);
    select.Operator = OperatorOf(rule, source);
    const bool chosen = IObjectsDB::ServiceObjectSelectV5(session_, &select);
    frmObjectDragNDrop->RefreshPalette();
    if (!chosen)
        return false;
    SetPort(rule, source, select.ServiceName.empty() ? "any" : select.ServiceName, select.Operator);
    return true;
}

// Stores a port and adapts the protocol to it. Putting a tcp service on the destination port of a
// udp rule makes the rule tcp and resets the source port to "any" with operator 0. A service group
// as destination makes the protocol "group", and replacing it by "any" or a plain number turns
// "group" back into "all".
void TforFilterEdit::SetPort(TRuleV5& rule, bool source, const std::string& name, uint8_t op) const
{
    const TFWObjectConfig& objects = session_->GetObjectConfigV5();
    std::string& port = PortOf(rule, source);
    port = name;
    OperatorOf(rule, source) = op;
    if (const TFWService* service = objects.FindService(port); service && !SameText(service->Protocol, rule.Protocol)) {
        // A service of another protocol carries its protocol, which the other port may not fit.
        if (!source || !SameText(rule.Protocol, "group")) {
            rule.Protocol = service->Protocol;
            PortOf(rule, !source) = "any";
            OperatorOf(rule, !source) = 0;
        }
    } else if (!source && objects.FindServiceGroup(port)) {
        rule.Protocol = "group";
    } else if (!source && SameText(rule.Protocol, "group")) {
        rule.Protocol = "all";
    }
}

// Tells whether a dragged object fits the cell, without changing anything. "Any" fits the four
// endpoint and port cells; otherwise hosts, networks and their groups go to source or destination,
// services to either port, and service groups to the destination port alone. Plain lines accept
// nothing.
bool TforFilterEdit::CanDropObject(int index, int column, const TFWObjectDragV5& drag) const
{
    if (index < 0 || index >= rules_->Count() || rules_->GetRule(index)->IsPlainLine())
        return false;
    if (drag.IsAny())
        return column == colSource || column == colSourcePort || column == colDestination
            || column == colDestinationPort;
    switch (column) {
    case colSource:
    case colDestination:
        return drag.Kind == okHost || drag.Kind == okNetwork || drag.Kind == okHostGroup
            || drag.Kind == okNetworkGroup;
    case colSourcePort:
        return drag.Kind == okService;
    case colDestinationPort:
        return drag.Kind == okService || drag.Kind == okServiceGroup;
    default:
        return false;
    }
}

// Checks again with CanDropObject, so the index and the kind are known to fit before the rule is
// touched. A dropped endpoint replaces the address, mask and negation but keeps the source user; a
// dropped port gets operator 0.
bool TforFilterEdit::DropObject(int index, int column, const TFWObjectDragV5& drag)
{
    if (!CanDropObject(index, column, drag))
        return false;
    TRuleV5& rule = *rules_->GetRule(index);
    const std::string name = drag.IsAny() ? "any" : drag.Name;
    if (column == colSource || column == colDestination) {
        const bool source = column == colSource;
        (source ? rule.SourceObject : rule.DestinationObject) = name;
        (source ? rule.SourceAddress : rule.DestinationAddress).clear();
        (source ? rule.SourceMask : rule.DestinationMask).clear();
        (source ? rule.SourceNegated : rule.DestinationNegated) = false;
    } else {
        SetPort(rule, column == colSourcePort, name, 0);
    }
    RefreshGrid(index);
    return true;
}

// Handles a double click by column: the status toggles, endpoints, ports and the action open their
// dialogs, and the remaining columns go to the inline editor. A cancelled dialog returns before
// the redraw. Ports open for protocols that have them, so an icmp rule's port cells do not react.
void TforFilterEdit::CellDoubleClicked(int index, int column)
{
    if (index < 0 || index >= rules_->Count())
        return;
    TRuleV5& rule = *rules_->GetRule(index);
    if (rule.IsPlainLine())
        return;
    const bool ports = ProtocolHasPorts(rule.Protocol);
    switch (column) {
    case colStatus:
        rule.Enabled = !rule.Enabled;
        break;
    case colSource:
    case colDestination:
        if (!ChooseEndpoint(rule, column == colSource))
            return;
        break;
    case colSourcePort:
    case colDestinationPort:
        if (!ports || !ChoosePort(rule, column == colSourcePort))
            return;
        break;
    case colAction:
        if (!ShowFilterActions(rule, nullptr, false, 1))
            return;
        // Marks the list as changed directly, so OK goes on to the upload question after an
        // accepted action dialog, whatever the comparison of the rules says.
        changed_ = true;
        break;
    default:
        grRules->editItem(grRules->topLevelItem(index), column);
        return;
    }
    RefreshGrid(index);
}

void TforFilterEdit::DeleteSelectedRules()
{
    const std::vector<int> indexes = RuleRowsV5::SelectedRules(*grRules);
    if (indexes.empty() || !ZelConfirm(Message(627), kMessageWarning))
        return;
    // Removed from the last to the first, because each removal shifts the rules after it. With 2
    // and 5 selected, 5 goes first and 2 is still in its place. This relies on the indexes being
    // in ascending order.
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index)
        rules_->Extract(*index);
    RefreshGrid(indexes.front());
}

// The copies go into the window's own list, not to the system clipboard, so they are gone when the
// window closes.
void TforFilterEdit::CopyRows()
{
    RuleRowsV5::Copy(*rules_, RuleRowsV5::SelectedRules(*grRules), copied_);
}

// The focused rule's index is read before pasting, as the redraw replaces the grid's items.
// Nothing is redrawn when nothing was pasted.
void TforFilterEdit::PasteRows()
{
    const int focused = FocusedRule();
    if (RuleRowsV5::Paste(*rules_, focused, copied_))
        RefreshGrid(focused);
}

void TforFilterEdit::PrintRules()
{
    // Checked before the print dialog, so that a system without printers gets a message instead of
    // a dialog with nothing to choose.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ZelShowMessage(Message(1894), kMessageError);
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintRulesTo(printer);
}

// Kept apart from the dialog so that a prepared printer can be used directly. It prints the rules
// grid under the window's title; the implicit rules are not passed along.
void TforFilterEdit::PrintRulesTo(QPrinter& printer)
{
    PaintGridPicture(printer, grRules, windowTitle());
}

// Looks for the first rule that OK must refuse, puts the cursor on it and returns true; false
// means that all rules passed. Plain lines are skipped, as they hold no fields to check.
bool TforFilterEdit::FocusInvalidRule()
{
    const TFWObjectConfig& objects = session_->GetObjectConfigV5();
    for (int i = 0; i < rules_->Count(); ++i) {
        const TRuleV5& rule = *rules_->GetRule(i);
        if (rule.IsPlainLine())
            continue;
        // What the slot file holds must read back as this rule.
        if (rule.IsValid(objects) && TConfigV5::WritesBack(rule))
            continue;
        RefreshGrid(i);
        const std::pair<bool, int> checks[] = {{rule.IsSourceValid(objects), colSource},
                                               {rule.IsSourcePortValid(objects), colSourcePort},
                                               {rule.IsDestinationValid(objects), colDestination},
                                               {rule.IsDestinationPortValid(objects), colDestinationPort}};
        bool focused = false;
        for (const auto& [valid, column] : checks)
            if (!valid) {
                // The source port column is hidden in simple mode, so it is shown before the
                // cursor is put there.
                if (column == colSourcePort)
                    SetAdvancedMode(true);
                grRules->setCurrentItem(grRules->topLevelItem(i), column);
                focused = true;
            }
        // A rule can fail although its endpoints and ports are valid, for instance when it would
        // not read back the same. The cursor then goes to the comment column.
        if (!focused)
            grRules->setCurrentItem(grRules->topLevelItem(i), colComment);
        grRules->setFocus();
        return true;
    }
    return false;
}

// Decides whether the window may close; false keeps it open with the edits. Cancelling puts the
// rules back. OK checks the name, then the rules, and after that uploads only if the window edits
// a slot and something has changed.
bool TforFilterEdit::CloseQuery(int result)
{
    if (result != mrOk) {
        // The rules as they were at opening: a caller's list comes back unchanged.
        if (reference_)
            rules_->AssignRules(*reference_);
        return true;
    }
    const std::string name = SlotName();
    // The text of Message(633) is refused like an empty name, so it cannot end up as a slot's
    // name.
    if (name.empty() || SameText(name, Message(633))) {
        ZelShowMessage(Message(669), kMessageWarning);
        edSlotName->setFocus();
        return false;
    }
    if (FocusInvalidRule()) {
        ZelShowMessage(Message(1949), kMessageError);
        return false;
    }
    // The caller's list already holds the edits, because the window worked on it directly. The
    // caller decides what to do with them.
    if (editOnly_)
        return true;
    if (name != initialName_)
        changed_ = true;
    // Without a rename, supplied text or an accepted action dialog, the lists are compared.
    // Changing a rule and changing it back therefore closes without a question or an upload.
    if (!changed_ && reference_ && RulesEqual(*reference_, *rules_))
        return true;
    // No, or a failed upload (shown by the command layer), keeps the window and the edits.
    return ZelConfirm(Message(650), kMessageInformation)
        && rules_->SaveSlot(session_, slotNumber_, kScopeDefault, name, "", true);
}

// Edits a slot of the appliance, with the rules held by the window itself. The slot is loaded
// before the window runs, and a failed load returns false without showing it. The given text, if
// any, replaces the slot's content as the starting point.
bool EditFilterSlotV5(TFirewallSession* session, std::string& name, int32_t slotNumber, const TStringList* slotText)
{
    TforFilterEdit window(QApplication::activeWindow(), session, nullptr, "", true);
    if (!window.LoadSlot(slotNumber, slotText))
        return false;
    window.LoadObjects();
    return window.ExecForName(name);
}

// Edits the caller's rules in place without uploading them. The list must outlive the call, and a
// cancelled window restores it from the copy taken when it was shown.
bool EditFilterRulesV5(TFirewallSession* session, TConfigV5& rules, std::string& name, bool showImplicit)
{
    TforFilterEdit window(QApplication::activeWindow(), session, &rules, name, showImplicit);
    window.LoadObjects();
    return window.ExecForName(name);
}
