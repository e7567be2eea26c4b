/*
 * Edits NAT rules in a grid window, either those of a numbered slot or a list handed in by the
 * caller. rules_ holds the truth: in-place editors, double clicks and drops change a rule first,
 * and RefreshGrid then rebuilds the rows from it, so row i is always rule i. ChangeType,
 * SetTranslated and FollowObject keep the dependent fields in step with the one edited. FirstShow
 * copies the rules into reference_, so a slot has to be loaded before the window is shown.
 * CloseQuery puts that copy back on cancel; on OK it checks the rules and uploads a slot.
 */
#include "firewall/modules/Nat/src/FNatEdit.h"

#include "firewall/modules/Nat/src/NatOptionDialogs.h"
#include "firewall/modules/frames/src/FObjectDragNDropV5.h"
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

#include "commonlib/ZelColors.h"
#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"
#include "compo/ZELSplitter.h"
#include "compo/ZelMessageDlg.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

using TNatRuleV5 = ONatV5_0::TNatRule;
using T = TNatRuleType;
using namespace OFWObjectsV5_0;

namespace {

bool IsAny(const std::string& name)
{
    return SameText(name, "any");
}

bool IsRedirectOrSplit(T type)
{
    return type == T::Rdr || type == T::Split;
}

// The header captions: the band on the first line, the column below it.
const char* const kHeaders[] = { "", "Others\nStatus", "Others\nInterface", "Operation\nAction", "Operation\nOption",
    "Original\nSource", "Original\nDestination", "Original\nPort", "Translated\nSource", "Translated\nPort",
    "Description\nComment" };

// Band captions are numbered messages; the column names follow them.
QString HeaderText(int column)
{
    // Keyed by the English band name that starts the entries of kHeaders, so a renamed band has to
    // be changed in both places or its caption stays untranslated.
    static const std::pair<const char*, int> bands[]
        = { { "Others", 1209 }, { "Operation", 1210 }, { "Original", 1211 }, { "Translated", 1212 } };
    QString text = kHeaders[column];
    for (const auto& [band, message] : bands)
        if (text.startsWith(QString(band) + "\n"))
            return AnsiToQString(Message(message)) + text.mid(int(strlen(band)));
    return text;
}

QColor Rgb(TColor colour)
{
    return QColor(ColorToRgb(colour));
}

} // namespace

// A null rules pointer means slot mode: the window creates and owns its configuration. Otherwise
// rules_ points at the caller's list, which must outlive the window and is edited in place. rules_
// is initialised from ownRules_, and members are initialised in the order the class declares them,
// so ownRules_ has to be declared first.
TforNatEdit::TforNatEdit(QWidget* owner, TFirewallSession* session, ONatV5_0::TNatConfig* rules, int32_t slotNumber,
    const std::string& slotName)
    : TforRulesEditV5(owner, session)
    , grdNat(new QTreeWidget())
    , splPalette(new TZELSplitter(Qt::Vertical, ClientArea()))
    , frmObjectDragNDrop(new TfrmObjectDragNDropV5())
    , pmGrid(new QMenu(this))
    , bMode(new QPushButton(ClientArea()))
    , bEditObjects(new QPushButton("Edit objects", ClientArea()))
    , bUp(new QPushButton(QString::fromUtf8("\xe2\x96\xb2"), ClientArea()))
    , bDown(new QPushButton(QString::fromUtf8("\xe2\x96\xbc"), ClientArea()))
    , bInsertAfter(new QPushButton("&Insert after", ClientArea()))
    , bInsertBefore(new QPushButton("Insert &before", ClientArea()))
    , bDelete(new QPushButton("&Delete", ClientArea()))
    , bPrint(new QPushButton("&Print", ClientArea()))
    , ownRules_(rules ? nullptr : std::make_unique<ONatV5_0::TNatConfig>(session))
    , rules_(rules ? rules : ownRules_.get())
    , reference_(session)
    , slotNumber_(slotNumber)
    , given_(rules != nullptr)
{
    setObjectName("forNatEdit");
    setMinimumSize(716, 300);
    resize(1100, 520);
    SetConfirmOnCancel(false);
    SetSendMode(true);
    MakeSlotNameEdit(slotName);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    grdNat->setObjectName("grdNat");
    grdNat->setColumnCount(colCount);
    // Reads one kHeaders entry for each column number, so that array has to keep the order and the
    // count of the column constants.
    QStringList headers;
    for (int c = 0; c < colCount; ++c)
        headers << HeaderText(c);
    grdNat->setHeaderLabels(headers);
    grdNat->setRootIsDecorated(false);
    grdNat->setUniformRowHeights(true);
    grdNat->setAllColumnsShowFocus(false);
    // Single cells are selected and not rows, because what an edit does depends on the column.
    grdNat->setSelectionBehavior(QAbstractItemView::SelectItems);
    // DoubleClicked is left out on purpose: a double click goes to CellDoubleClicked, which opens
    // the choice windows, while a click on a selected cell or the edit key opens the in-place
    // editor.
    grdNat->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    grdNat->header()->setSectionsMovable(false);
    grdNat->header()->setStretchLastSection(true);
    grdNat->header()->setDefaultAlignment(Qt::AlignCenter);
    AcceptObjectDropsV5(
        *grdNat, [this](int row, int column, const TFWObjectDragV5& drag) { return CanDropObject(row, column, drag); },
        [this](int row, int column, const TFWObjectDragV5& drag) { return DropObject(row, column, drag); });
    // The rules with their buttons above the splitter, the object palette below it.
    auto* rulesPane = new QWidget;
    auto* rulesLayout = new QVBoxLayout(rulesPane);
    rulesLayout->setContentsMargins(0, 0, 0, 0);
    rulesLayout->addWidget(grdNat, 1);
    splPalette->setObjectName("splPalette");
    splPalette->addWidget(rulesPane);
    splPalette->addWidget(frmObjectDragNDrop);
    splPalette->setStretchFactor(0, 3);
    splPalette->setStretchFactor(1, 1);
    frmObjectDragNDrop->setObjectName("frmObjectDragNDrop");
    // Cells show the addresses of the objects they name, so an edited object can change the text
    // of rules that were not touched themselves.
    frmObjectDragNDrop->OnObjectsEdited = [this] { RefreshGrid(FocusedRule()); };
    layout->addWidget(splPalette, 1);

    auto* editor = new TVSTEditor(grdNat);
    grdNat->setItemDelegate(editor);
    // Decides which cells are edited in place: the comment as free text, interface and action as
    // closed lists. Returning false opens no editor, which leaves the other columns to
    // CellDoubleClicked.
    editor->OnCreateEditor = [this](const QModelIndex& index, TCellEditor& cell) {
        TNatRuleV5* rule = RuleAt(index.row());
        if (!rule || rule->IsPlainLine())
            return false;
        cell = TCellEditor();
        if (index.column() == colComment) {
            cell.Text = AnsiToQString(rule->Comment);
            return true;
        }
        cell.Kind = ekCombo;
        cell.ListOnly = true;
        if (index.column() == colInterface) {
            const auto& interfaces = session_->GetNetworkConfigV5().Interfaces();
            for (int i = 0; i < interfaces.Count(); ++i) {
                const auto* item = interfaces.GetItem(i);
                // Interfaces that are hidden or have no address are not offered.
                if (item->Hidden || item->Addresses.Count() == 0)
                    continue;
                cell.Items << AnsiToQString(
                    item->Name.empty() && item->Kind == OInterfacesV5_0::ikBridge ? Message(681) : item->Name);
            }
            cell.Text = AnsiToQString(rule->Interface);
            return true;
        }
        if (index.column() == colAction) {
            for (T type : { T::Map, T::Bimap, T::Rdr, T::Split, T::Nomap })
                cell.Items << AnsiToQString(TNatRuleV5::TypeName(type));
            cell.Text = AnsiToQString(TNatRuleV5::TypeName(rule->Type));
            return true;
        }
        return false;
    };
    // Writes the edited text into the rule and then redraws from the rule. An action name that
    // TypeFromName does not know changes nothing, and the refresh brings the old text back.
    editor->OnApplyText = [this](const QModelIndex& index, const QString& value) {
        TNatRuleV5* rule = RuleAt(index.row());
        if (!rule)
            return;
        const std::string text = QStringToAnsi(value);
        if (index.column() == colComment)
            rule->Comment = text;
        else if (index.column() == colInterface)
            rule->Interface = text;
        else if (index.column() == colAction && TNatRuleV5::TypeFromName(text) != T::None) {
            // ChangeType refreshes the grid itself, so the common refresh below is skipped.
            ChangeType(index.row(), TNatRuleV5::TypeFromName(text));
            return;
        }
        RefreshGrid(index.row());
    };

    auto* buttons = NewButtonRow({ { bMode, "bMode" }, { bEditObjects, "bEditObjects" }, { bUp, "bUp" },
        { bDown, "bDown" }, { bInsertAfter, "bInsertAfter" }, { bInsertBefore, "bInsertBefore" },
        { bDelete, "bDelete" }, { bPrint, "bPrint" } });
    buttons->addStretch(1);
    rulesLayout->addLayout(buttons);
    layout->addLayout(NewSlotNameRow());

    connect(bMode, &QPushButton::clicked, this, [this] { SetAdvancedMode(!advanced_); });
    ConnectRuleButtons({ bUp, bDown, bInsertAfter, bInsertBefore, bDelete, bPrint, bEditObjects }, *frmObjectDragNDrop);
    SanitizeSlotNameTyping(edSlotName, [this] { UpdateCaption(); });
    connect(grdNat, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* item, int column) { CellDoubleClicked(grdNat->indexOfTopLevelItem(item), column); });
    // Moving the focus repaints just two rows, the one that loses the highlight and the one that
    // gains it. paintedRow_ remembers the former, and either may be -1, which PaintRow ignores.
    connect(grdNat, &QTreeWidget::currentItemChanged, this, [this] {
        const int previous = paintedRow_;
        paintedRow_ = FocusedRule();
        PaintRow(previous);
        PaintRow(paintedRow_);
    });
    AttachGridMenu(*grdNat, *pmGrid);
    const auto item = [this](const char* name, const char* caption, QKeySequence key, std::function<void()> action) {
        AddGridAction(*grdNat, *pmGrid, name, caption, key, std::move(action));
    };
    // The copy is a clone, so editing or deleting the row afterwards does not change what a paste
    // brings.
    item("miCopyRow", "Copy row", QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
        if (TNatRuleV5* rule = RuleAt(FocusedRule()))
            copiedRow_ = rule->Clone();
    });
    // Paste overwrites the focused rule's content and inserts no row; without a focused rule or an
    // earlier copy it does nothing.
    item("miPasteRow", "Paste row", QKeySequence(Qt::CTRL | Qt::Key_V), [this] {
        if (TNatRuleV5* rule = RuleAt(FocusedRule()); rule && copiedRow_) {
            rule->AssignRule(*copiedRow_);
            RefreshGrid(FocusedRule());
        }
    });
    item("miDeleteRow", "Delete row", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { DeleteFocusedRule(true); });
    item("miInsertBefore", "Insert row before", QKeySequence(Qt::Key_Insert), [this] { InsertRule(false); });
    item("miInsertAfter", "Insert row after", QKeySequence(Qt::SHIFT | Qt::Key_Insert), [this] { InsertRule(true); });
    // bMode was created without a caption, so this call also gives the button its first text.
    SetAdvancedMode(false);
    UpdateCaption();
}

TforNatEdit::~TforNatEdit() = default;

// Rules loaded from a given text count as changed from the start, so OK goes on to the upload even
// if the user edits nothing. With a null slotText only real changes lead there.
void TforNatEdit::LoadSlot(const TStringList* slotText)
{
    ReadSlot([&](std::string& name) { return rules_->LoadSlot(slotNumber_, slotText, name); }, slotText != nullptr);
    changed_ = slotText != nullptr;
    UpdateCaption();
}

std::unique_ptr<TRule> TforNatEdit::NewRule() const
{
    auto rule = std::make_unique<TNatRuleV5>();
    rule->Enabled = true;
    return rule;
}

// Returns null for a row outside the list, the -1 of FocusedRule included, so callers can pass any
// row and test the result.
TNatRuleV5* TforNatEdit::RuleAt(int row) const
{
    return row >= 0 && row < rules_->Count() ? rules_->GetRule(row) : nullptr;
}

int TforNatEdit::FocusedRule() const
{
    return grdNat->currentItem() ? grdNat->indexOfTopLevelItem(grdNat->currentItem()) : -1;
}

// Takes the snapshot that CloseQuery compares with and restores from. The rules are cloned because
// rules_ is edited in place, and sharing them would let every edit reach the snapshot.
void TforNatEdit::FirstShow()
{
    reference_.Clear();
    for (int i = 0; i < rules_->Count(); ++i)
        reference_.Add(rules_->GetRule(i)->Clone());
    nameAtOpening_ = SlotName();
    SetAdvancedMode(false);
    RefreshGrid(0);
    // OK on a slot may upload, so it needs bit 0 of the session level. OK on a caller's list sends
    // nothing from here and is always possible.
    bOK->setEnabled(given_ || (session_->GetSessionLevel() & 1) != 0);
    // What the rules' cells take: address objects and services.
    frmObjectDragNDrop->SetupPaletteV5(session_, true, true, true, true, true, false, false);
    ShowPalette(*frmObjectDragNDrop, bEditObjects, !given_);
    int hidden = 0;
    session_->HideWaitForm(true, hidden);
}

// Simple mode hides the interface, destination and translated port columns but keeps their values.
// Hidden columns are sized when they appear, so they fit the current texts.
void TforNatEdit::SetAdvancedMode(bool advanced)
{
    advanced_ = advanced;
    for (int column : { int(colInterface), int(colDestination), int(colTranslatedPort) }) {
        grdNat->setColumnHidden(column, !advanced);
        if (advanced)
            grdNat->resizeColumnToContents(column);
    }
    // The button offers the other mode.
    bMode->setText(AnsiToQString(Message(advanced ? 659 : 658)));
}

void TforNatEdit::UpdateCaption()
{
    const std::string name = SlotName();
    setWindowTitle(AnsiToQString(Message(50) + (name.empty() ? "" : " - " + name)));
}

std::string TforNatEdit::CellText(const TNatRuleV5& rule, int column) const
{
    const TFWObjectConfig& objects = session_->GetObjectConfigV5();
    const auto objectText = [&](const std::string& name, bool withNetwork) {
        if (IsAny(name))
            return std::string("<Any>");
        if (const TFWHost* host = objects.FindHost(name))
            return name + " (" + host->Address + ")";
        // Networks are looked up only for the source column; in the translated column a name that
        // is not a host is shown bare.
        if (const TFWNetwork* network = withNetwork ? objects.FindNetwork(name) : nullptr)
            return name + " (" + network->Address + "/" + network->Mask + ")";
        // A name found in neither lookup, such as a group, is shown as it is.
        return name;
    };
    switch (column) {
    case colStatus: return rule.Enabled ? "On" : "Off";
    case colInterface: return rule.Interface;
    case colAction: return TNatRuleV5::TypeName(rule.Type);
    case colOption: return NatProxyOptionsText(rule.ProxyFlags, "|");
    case colSource: return (rule.SourceNegated ? "!" : "") + objectText(rule.Source, true);
    case colDestination: return IsAny(rule.Destination) ? "<Any>" : rule.Destination;
    case colPort: return IsAny(rule.Port) ? "<Any>" : rule.Port;
    // A no-map rule stores "none" as its translated address, so the type decides here and no
    // object is looked up.
    case colTranslated: return rule.Type == T::Nomap ? "<None>" : objectText(rule.MappedAddress, false);
    case colTranslatedPort: return IsAny(rule.MappedPort) ? "<Any>" : rule.MappedPort;
    case colComment: return rule.Comment;
    default: return {};
    }
}

// Rebuilds every row from rules_ and puts the focus back on the given row. Items from before the
// call are destroyed, so no item pointer may be kept across it.
void TforNatEdit::RefreshGrid(int focus)
{
    grdNat->clear();
    int number = 0;
    for (int i = 0; i < rules_->Count(); ++i) {
        const TNatRuleV5& rule = *rules_->GetRule(i);
        auto* item = new QTreeWidgetItem(grdNat);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (rule.IsPlainLine()) {
            // Comment and unread lines keep a row of their own, since skipping them would break
            // the match of row and rule index. They get no number: rule, comment, rule shows 1,
            // blank, 2 on rows 0 to 2.
            item->setText(colSource, AnsiToQString(rule.IsUnread() ? rule.UnreadLine : rule.Comment));
            continue;
        }
        item->setText(colNumber, QString::number(++number));
        for (int c = colStatus; c < colCount; ++c)
            item->setText(c, AnsiToQString(CellText(rule, c)));
        item->setIcon(colStatus, QIcon(RulesImage(rule.Enabled ? 1 : 2)));
        item->setTextAlignment(colNumber, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The remembered row belonged to the old items; without the reset the next focus change would
    // repaint an unrelated row.
    paintedRow_ = -1;
    if (grdNat->topLevelItemCount() > 0) {
        // After the last of five rows is deleted, a focus of 4 falls back to 3, and a focus of -1
        // becomes row 0. The clamp needs a non-empty grid, hence the test before it.
        const int row = std::clamp(focus, 0, grdNat->topLevelItemCount() - 1);
        // Without a current item currentColumn() is -1, which the max raises to the status column.
        grdNat->setCurrentItem(grdNat->topLevelItem(row), std::max(int(colStatus), grdNat->currentColumn()));
    }
    for (int i = 0; i < grdNat->topLevelItemCount(); ++i)
        PaintRow(i);
    // Every column as wide as its widest text; the comment takes what is left.
    for (int c = 0; c < colComment; ++c)
        grdNat->resizeColumnToContents(c);
}

// Sets the colours of one row from the focus, the row parity and the rule's state. The plain
// colours come first for every column, so that the interface and object colours can replace them
// afterwards.
void TforNatEdit::PaintRow(int row)
{
    QTreeWidgetItem* item = row >= 0 ? grdNat->topLevelItem(row) : nullptr;
    TNatRuleV5* rule = RuleAt(row);
    // Clearing the grid can trigger the focus handler while grid and rule list differ in length,
    // so both the item and the rule are tested.
    if (!item || !rule)
        return;
    const bool focused = row == FocusedRule();
    // Rows and columns alternate their shade: in an unfocused row 0, column 0 gets 0xFFFFFF and
    // column 1 gets 16185078; in row 1 these are 16185078 and 15527148.
    for (int c = 0; c < colCount; ++c) {
        TColor colour;
        if (focused)
            colour = c % 2 ? 0xFFD0D0 : 16767706;
        else if (row % 2)
            colour = c % 2 ? 15527148 : 16185078;
        else
            colour = c % 2 ? 16185078 : 0xFFFFFF;
        item->setBackground(c, Rgb(colour));
        item->setForeground(c, QColor(rule->Enabled ? Qt::black : QColor(0x80, 0x80, 0x80)));
    }
    // Stops before the interface and object colours, which would otherwise cover the grey of a
    // disabled rule.
    if (!rule->Enabled || rule->IsPlainLine())
        return;
    const auto& interfaces = session_->GetNetworkConfigV5().Interfaces();
    // "auto" names no particular interface, so it keeps the plain text colour.
    for (int i = 0; i < interfaces.Count(); ++i)
        if (!SameText(rule->Interface, "auto") && SameText(interfaces.GetItem(i)->Name, rule->Interface))
            item->setForeground(colInterface, Rgb(interfaces.GetItem(i)->Color));
    const TFWObjectConfig& objects = session_->GetObjectConfigV5();
    for (auto [column, name] : { std::pair(int(colSource), &rule->Source),
             std::pair(int(colTranslated), &rule->MappedAddress) }) {
        // Stays empty when the name is neither a host nor a network, for instance "any" or a
        // group, and the cell then keeps its plain look.
        std::string address;
        if (const TFWHost* host = objects.FindHost(*name))
            address = host->Address;
        else if (const TFWNetwork* network = objects.FindNetwork(*name))
            address = network->Address;
        // Zero means that no colour was found; the test below therefore leaves a colour of 0
        // unapplied too.
        TColor colour = 0;
        if (!address.empty() && FindAddressInterfaceColorV5(*session_, address, colour) && colour != 0) {
            QFont font = grdNat->font();
            font.setBold(true);
            item->setFont(column, font);
            item->setForeground(column, Rgb(colour));
        }
    }
}

// Derives the rule's interface from the named object and the interface the rule has so far.
// Callers pass the translated object for map and bimap and the source for redirect and split.
void TforNatEdit::FollowObject(TNatRuleV5& rule, const std::string& name) const
{
    rule.Interface = session_->GetObjectConfigV5().InterfaceOfAddressObject(name, rule.Interface);
}

// Switches a rule's type and drops the field values that do not fit the new one. A cleared source
// or translated address is left empty, which FindFailingRule reports at OK, so the user has to
// choose it again.
void TforNatEdit::ChangeType(int row, TNatRuleType type)
{
    TNatRuleV5* rule = RuleAt(row);
    if (!rule || rule->Type == type)
        return;
    const TFWObjectConfig& objects = session_->GetObjectConfigV5();
    const auto clearSource = [&] {
        // The negation goes with the source it belonged to, so a source chosen later does not
        // start out negated.
        rule->Source.clear();
        rule->SourceNegated = false;
    };
    // Both answers are taken from the old field values, before the cases below overwrite them.
    const bool sourceHostOrNetwork = objects.FindHostOrNetwork(rule->Source) != nullptr;
    const bool translatedHost = objects.FindHost(rule->MappedAddress) != nullptr;
    rule->Type = type;
    switch (type) {
    case T::Nomap:
        // The word "none" and not an empty string, because FindFailingRule takes an empty
        // translated address for a missing one. The source is kept.
        rule->MappedAddress = "none";
        rule->Destination.clear();
        rule->Port = rule->MappedPort = "any";
        rule->ProxyFlags = 0;
        rule->Interface.clear();
        break;
    case T::Map:
        if (!sourceHostOrNetwork)
            clearSource();
        if (!translatedHost)
            rule->MappedAddress.clear();
        rule->Port = rule->MappedPort = "any";
        // A translated host that was kept decides the interface again, as the rule may come from a
        // redirect, where the source decided it.
        if (translatedHost)
            FollowObject(*rule, rule->MappedAddress);
        break;
    case T::Bimap:
        // A bimap pairs one host with one host, so a source that is a network is cleared here
        // while a map keeps it.
        if (!objects.FindHost(rule->Source))
            clearSource();
        if (!translatedHost)
            rule->MappedAddress.clear();
        rule->Port = rule->MappedPort = "any";
        rule->Destination.clear();
        if (translatedHost)
            FollowObject(*rule, rule->MappedAddress);
        break;
    case T::Rdr:
    case T::Split:
        // A split keeps "any" or a known host or network as its source; a redirect keeps a known
        // host or network.
        if (type == T::Rdr ? !sourceHostOrNetwork : !(IsAny(rule->Source) || sourceHostOrNetwork))
            clearSource();
        // A redirect sends to a single host and a split spreads over a host group, so changing
        // between the two clears the translated object.
        if (type == T::Rdr ? !translatedHost : !objects.FindHostGroup(rule->MappedAddress))
            rule->MappedAddress.clear();
        rule->ProxyFlags = 0;
        rule->Destination.clear();
        // The two ports start out equal: Port "http" gives MappedPort "http". This also avoids the
        // mix of "any" and a fixed port that FindFailingRule refuses.
        rule->MappedPort = rule->Port;
        // Looked up again because the source may have been cleared above; "any" or an empty source
        // leaves the interface alone.
        if (objects.FindHostOrNetwork(rule->Source))
            FollowObject(*rule, rule->Source);
        break;
    case T::None:
        break;
    }
    RefreshGrid(row);
}

// Opens the object choice with the current name selected and writes name and negated only when
// something was chosen, so a cancelled choice leaves the rule intact. A null negated means that no
// operators are offered.
bool TforNatEdit::ChooseAddress(std::string& name, bool* negated, uint16_t kinds, bool offerAny)
{
    TFWObjectSelectConfig select;
    select.Kinds = kinds;
    select.OfferAny = offerAny;
    select.Options = negated ? kSelectOperators : 0;
    select.AddressName = name;
    select.SelectedObject = session_->GetObjectConfigV5().FindAddressObject(name);
    select.Operator = negated && *negated ? 1 : 0;
    const bool chosen = IObjectsDB::HostObjectSelectV5(session_, &select, 1);
    // The choice's "Edit objects" may have changed the objects, chosen or not.
    frmObjectDragNDrop->RefreshPalette();
    if (!chosen)
        return false;
    // An empty name from the choice means any object. It is stored as the word, since an empty
    // field counts as not filled in.
    name = select.AddressName.empty() ? "any" : select.AddressName;
    if (negated)
        *negated = select.Operator == 1;
    return true;
}

// The counterpart of ChooseAddress for ports: it offers UDP and TCP services, with rangesOnly
// narrowing the choice, and name changes only on a confirmed choice.
bool TforNatEdit::ChooseService(std::string& name, bool offerAny, bool rangesOnly)
{
    TFWObjectSelectConfig select;
    select.Kinds = selServiceV5;
    select.OfferAny = offerAny;
    select.RangesOnly = rangesOnly;
    select.Protocols = kSelectUdp | kSelectTcp;
    select.ServiceName = name;
    select.SelectedObject = session_->GetObjectConfigV5().FindService(name);
    const bool chosen = IObjectsDB::ServiceObjectSelectV5(session_, &select);
    frmObjectDragNDrop->RefreshPalette();
    if (!chosen)
        return false;
    name = select.ServiceName.empty() ? "any" : select.ServiceName;
    return true;
}

// Stores the translated object with its consequences, for both the choice window and a drop. For
// types other than map and bimap the interface is left alone, as a redirect or split takes it from
// its source.
void TforNatEdit::SetTranslated(TNatRuleV5& rule, const std::string& name) const
{
    rule.MappedAddress = name;
    if (rule.Type != T::Map && rule.Type != T::Bimap)
        return;
    FollowObject(rule, name);
    // A map onto the appliance itself takes its ports from the appliance's ephemeral range.
    if (rule.Type == T::Map && IsFirewallObjectName(name) && session_->GetObjectConfigV5().FindService("ephemeral_fw"))
        rule.MappedPort = "ephemeral_fw";
}

// Handles the cells that toggle or open a choice window. A case that does not apply to the rule's
// type, or whose window is cancelled, returns early, so the grid is rebuilt only after a change
// was possible.
void TforNatEdit::CellDoubleClicked(int row, int column)
{
    TNatRuleV5* rule = RuleAt(row);
    if (!rule || rule->IsPlainLine())
        return;
    const T type = rule->Type;
    const bool redirectOrSplit = IsRedirectOrSplit(type);
    constexpr uint16_t addressKinds = selHostV5 | selNetworkV5 | selHostGroupV5 | selNetworkGroupV5;
    switch (column) {
    case colStatus:
        rule->Enabled = !rule->Enabled;
        break;
    case colOption: {
        const bool offered = type == T::None || type == T::Map || type == T::Bimap;
        if (!offered || rule->SourceNegated)
            return;
        ShowNatProxyOptions(rule->ProxyFlags, this);
        break;
    }
    case colSource:
        // A bimap offers hosts only. "Any" is offered for redirect and split.
        if (!ChooseAddress(rule->Source, &rule->SourceNegated, type == T::Bimap ? uint16_t(selHostV5) : addressKinds,
                redirectOrSplit))
            return;
        if (redirectOrSplit)
            FollowObject(*rule, rule->Source);
        break;
    case colPort:
        // The type is tested before the window is opened; thanks to the short circuit a type
        // without an original port shows no window at all.
        if (!(type == T::None || redirectOrSplit) || !ChooseService(rule->Port, redirectOrSplit, false))
            return;
        // A new original port overwrites the translated one, so a different translated port has to
        // be chosen after it.
        if (redirectOrSplit)
            rule->MappedPort = rule->Port;
        break;
    case colDestination:
        if (!(type == T::None || type == T::Map || type == T::Rdr)
            || !ChooseAddress(rule->Destination, nullptr, addressKinds, type == T::Map || type == T::Rdr))
            return;
        break;
    case colTranslated: {
        // The slot's line holds no negation of the translated object: none is offered.
        std::string name = rule->MappedAddress;
        // A split translates to a host group, the other types that get here to a host; a no-map
        // rule has no translated object to choose.
        if (type == T::Nomap || !ChooseAddress(name, nullptr, type == T::Split ? selHostGroupV5 : selHostV5, false))
            return;
        SetTranslated(*rule, name);
        break;
    }
    case colTranslatedPort: {
        // Works on a copy so that a service unfit for a map can be dropped afterwards: one with
        // the port "1024:65535" is taken, one with "80" leaves the old port in place.
        std::string name = rule->MappedPort;
        if (type == T::Nomap || type == T::Bimap || !ChooseService(name, true, type == T::Map))
            return;
        // A map takes a port range only.
        const TFWService* service = session_->GetObjectConfigV5().FindService(name);
        if (type != T::Map || IsAny(name) || (service && service->Port.find(':') != std::string::npos))
            rule->MappedPort = name;
        break;
    }
    // Interface, action and comment end up here because the in-place editor handles them.
    default:
        return;
    }
    RefreshGrid(row);
}

// Tells whether a dragged object fits the cell, and is asked again by DropObject. These conditions
// are written separately from those in CellDoubleClicked, so a change to what a type accepts
// concerns both methods.
bool TforNatEdit::CanDropObject(int row, int column, const TFWObjectDragV5& drag) const
{
    const TNatRuleV5* rule = RuleAt(row);
    if (!rule || rule->IsPlainLine())
        return false;
    const T type = rule->Type;
    const bool redirectOrSplit = IsRedirectOrSplit(type);
    const bool group = drag.Kind == okHostGroup || drag.Kind == okNetworkGroup;
    switch (column) {
    case colSource:
        // "Any" fits where the choice window offers it too: as the source of a redirect or split.
        if (drag.IsAny())
            return redirectOrSplit;
        return drag.Kind == okHost || (drag.Kind == okNetwork && (type == T::Map || redirectOrSplit))
            || (group && type != T::Bimap);
    case colPort:
        return redirectOrSplit && (drag.IsAny() || drag.Kind == okService);
    case colTranslated:
        if (drag.Kind == okHost)
            return type != T::Nomap && type != T::Split;
        return group && type == T::Split;
    case colTranslatedPort: {
        if (drag.IsAny())
            return type == T::Map || redirectOrSplit;
        if (drag.Kind != okService)
            return false;
        if (type != T::Map)
            return redirectOrSplit;
        const TFWService* service = session_->GetObjectConfigV5().FindService(drag.Name);
        return service && service->Port.find(':') == std::string::npos;
    }
    default:
        return false;
    }
}

bool TforNatEdit::DropObject(int row, int column, const TFWObjectDragV5& drag)
{
    // The second check also guarantees that RuleAt finds a rule, so its result can be dereferenced
    // below without a test.
    if (!CanDropObject(row, column, drag))
        return false;
    TNatRuleV5& rule = *RuleAt(row);
    const std::string name = drag.IsAny() ? "any" : drag.Name;
    switch (column) {
    case colSource:
        rule.Source = name;
        // Only a dropped host moves the interface; a network, a group or "any" leaves it as it
        // was.
        if (IsRedirectOrSplit(rule.Type) && drag.Kind == okHost)
            FollowObject(rule, name);
        break;
    case colPort:
        // Both ports are set together, as after a choice by double click.
        rule.Port = rule.MappedPort = name;
        break;
    case colTranslated:
        SetTranslated(rule, name);
        break;
    // Only the translated port can get here, because CanDropObject has refused every other column.
    default:
        rule.MappedPort = name;
        break;
    }
    RefreshGrid(row);
    return true;
}

// Finds the first rule that is incomplete or contradicts itself and the cell to show for it.
// Disabled rules are checked too, comment and unread lines are not. row is also written for rules
// that pass, so the two outputs mean something only when the result is true.
bool TforNatEdit::FindFailingRule(int& row, int& column) const
{
    for (int i = 0; i < rules_->Count(); ++i) {
        const TNatRuleV5& rule = *rules_->GetRule(i);
        if (rule.IsPlainLine())
            continue;
        row = i;
        // For a redirect or split both ports must be "any" or neither: "any" to "http" points at
        // the original port, "http" to "any" at the translated one.
        const bool portAny = IsAny(rule.Port), translatedPortAny = IsAny(rule.MappedPort);
        if (rule.Source.empty())
            column = colSource;
        else if (rule.MappedAddress.empty())
            column = colTranslated;
        else if (rule.Type == T::None)
            column = colAction;
        else if ((rule.Type == T::Map || rule.Type == T::Bimap) && SameText(rule.Source, rule.MappedAddress))
            column = colTranslated;
        else if (IsRedirectOrSplit(rule.Type) && portAny && !translatedPortAny)
            column = colPort;
        else if (IsRedirectOrSplit(rule.Type) && translatedPortAny && !portAny)
            column = colTranslatedPort;
        else if (rule.Interface.empty())
            column = colInterface;
        else
            continue;
        return true;
    }
    return false;
}

// Decides whether the window may close. A cancel always may; an OK has to pass the name and rule
// checks, and for a slot the upload as well. False keeps the window open with the edits in it.
bool TforNatEdit::CloseQuery(int result)
{
    if (result != mrOk) {
        // The rules as they were at opening: a caller's list comes back unchanged.
        rules_->Clear();
        for (int i = 0; i < reference_.Count(); ++i)
            rules_->Add(reference_.GetRule(i)->Clone());
        return true;
    }
    const std::string name = SlotName();
    // The text of message 633 is refused as a name just like an empty one.
    if (name.empty() || SameText(name, Message(633))) {
        ZelShowMessage(Message(669), kMessageError);
        edSlotName->setFocus();
        return false;
    }
    int row = 0, column = 0;
    if (FindFailingRule(row, column)) {
        // The interface column is hidden in simple mode, so the failing cell could not be seen
        // without the switch.
        if (column == colInterface)
            SetAdvancedMode(true);
        grdNat->setCurrentItem(grdNat->topLevelItem(row), column);
        ZelShowMessage(Message(115), kMessageError);
        grdNat->setFocus();
        return false;
    }
    // A caller's list was edited in place and is already up to date, so nothing is compared or
    // uploaded.
    if (given_)
        return true;
    // A new name alone is reason enough to upload, even when the rules are equal to the snapshot.
    if (name != nameAtOpening_)
        changed_ = true;
    if (!changed_ && RulesEqual(reference_, *rules_))
        return true;
    if (!ZelConfirm(Message(650), kMessageInformation)) {
        // Declining the upload ends the window with mrAbort, so the caller does not take it for an
        // OK; false stops the OK that was under way.
        done(mrAbort);
        return false;
    }
    // A failed upload (shown by the command layer) keeps the window and the edits.
    return rules_->UploadToSlot(slotNumber_, name, true);
}

void TforNatEdit::PrintGrid()
{
    PrintGridPicture(grdNat, "Translation Rules (NAT)", this);
}

// Edits one slot. The rules are loaded before the window runs, because the snapshot for cancel is
// taken when it is first shown. Passing no rules makes the window own them, so they are gone when
// this returns.
bool EditNatSlotV5(TFirewallSession* session, std::string& name, int32_t slotNumber, const TStringList* slotText)
{
    TforNatEdit window(QApplication::activeWindow(), session, nullptr, slotNumber, "");
    window.LoadSlot(slotText);
    return window.ExecForName(name);
}

// Edits the caller's list directly, without loading or uploading; slot number 0 is just a filler
// here. After an OK rules holds the edits, after a cancel clones of its former rules, so pointers
// to single rules do not survive the call.
bool EditNatRulesV5(TFirewallSession* session, ONatV5_0::TNatConfig& rules, std::string& name)
{
    TforNatEdit window(QApplication::activeWindow(), session, &rules, 0, name);
    return window.ExecForName(name);
}
