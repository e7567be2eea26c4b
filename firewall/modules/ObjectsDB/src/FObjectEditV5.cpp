/*
 * Edits the session's hosts, networks, services, protocols and their groups in a modal window
 * where the grids hold the working copy. ObjectEditV5 loads the base and runs the window, whose
 * first show takes a snapshot and fills the grids. Cell edits are checked one by one and carried
 * into the group members, which refer to objects by name. OK checks the grids as a whole, rebuilds
 * the base from them, sends it if asked and offers to carry renames into the rules; Cancel puts
 * the snapshot back. Drags between grids pass only the source grid's name.
 */
#include "firewall/modules/ObjectsDB/src/FObjectEditV5.h"

#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/ObjectsDB/src/FReactivation.h"
#include "firewall/modules/ObjectsDB/src/FUserListsV5.h"
#include "firewall/modules/ObjectsDB/src/OObjectCmd.h"
#include "firewall/modules/ObjectsDB/src/ORulesRefreshV5.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/frames/src/VSTEdit.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"
#include "compo/GX_Outlook.h"
#include "compo/IRes.h"
#include "compo/ImageList.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace OFWObjectsV5_0;

using namespace objectsui;

namespace {

// Cell text without surrounding blanks, so a cell holding only spaces counts as empty in the
// checks and when rows are written back.
std::string Text(const QTreeWidgetItem* row, int column)
{
    return Trim(QStringToAnsi(row->text(column)));
}

// Bit tested in the session level; without it OK is disabled in a window that sends its changes.
constexpr uint32_t kModifyRight = 0x1;
// The stack's pages: item x 2 in the section "Objects", item x 2 + 1 in "Object Groups".
constexpr int kProtocolPage = 8;
constexpr int kHostColumnIp = 1;
constexpr int kNetworkColumnAddress = 1, kNetworkColumnMask = 2;
constexpr int kServiceColumnProtocol = 1, kServiceColumnPort = 2, kServiceColumnPlugin = 3;
constexpr int kProtocolColumnNumber = 1;

// A host's address, or a network's: a dotted address other than 0.0.0.0.
bool IsFullAddress(const std::string& address)
{
    // The all-zero address passes the syntax check but names no single host or network, so it is
    // excluded separately.
    return IsValidIPAddress(address) && address != "0.0.0.0";
}

// Rows of the grids in grid order.
std::vector<QTreeWidgetItem*> Rows(const QTreeWidget* grid)
{
    // A copied list of the top-level rows only: group members are not in it, and a caller may go
    // on walking it while children are removed.
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        rows.push_back(grid->topLevelItem(i));
    return rows;
}

// The leading decimal digits of a text as a number (0 without any).
long LeadingNumber(const QString& text)
{
    // Stops at the first character that is not a digit, so the range "1024-2048" gives 1024 and an
    // empty cell gives 0.
    long value = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

} // namespace

// ---- The grids

TObjectEditGrid::TObjectEditGrid(const char* name, const QStringList& columns, QWidget* parent) : QTreeWidget(parent)
{
    // The object name is more than a label: it travels as the drag data and Source finds the grid
    // by it, so it has to be unique among the grids of a window.
    setObjectName(name);
    setColumnCount(int(columns.size()));
    setHeaderLabels(columns);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    // Setting the mode to DragDrop switches dragging and dropping on by itself, so both are
    // switched off after it. Grids that take part in a drag must enable them again.
    setDragEnabled(false);
    setAcceptDrops(false);
    ApplyGridFontSettings(this);
}

// One private format, so that text or files dragged over a grid are not taken for rows.
QStringList TObjectEditGrid::mimeTypes() const
{
    return {kDragFormat};
}

// Only the grid's name is stored, not the dragged rows; the drop handler has to take them from the
// source grid's selection. Qt takes ownership of the returned data.
QMimeData* TObjectEditGrid::mimeData(const QList<QTreeWidgetItem*>&) const
{
    auto* data = new QMimeData();
    data->setData(kDragFormat, objectName().toUtf8());
    return data;
}

// Turns the name in the drag data back into a grid of this same window. Null when the format is
// absent, the name is empty or no grid bears it.
QWidget* TObjectEditGrid::Source(const QDropEvent* event) const
{
    if (!event->mimeData()->hasFormat(kDragFormat))
        return nullptr;
    const QString name = QString::fromUtf8(event->mimeData()->data(kDragFormat));
    return name.isEmpty() ? nullptr : window()->findChild<TObjectEditGrid*>(name);
}

// A grid whose AcceptsFrom is not set refuses every drop, as does one whose callback declines the
// source grid.
bool TObjectEditGrid::Accepts(QDropEvent* event) const
{
    QWidget* source = Source(event);
    return source && AcceptsFrom && AcceptsFrom(source);
}

void TObjectEditGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (Accepts(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TObjectEditGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (Accepts(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TObjectEditGrid::dropEvent(QDropEvent* event)
{
    // Checked again here because Source is passed on to the handler, which may then count on a
    // grid that is not null.
    if (!Accepts(event)) {
        event->ignore();
        return;
    }
    // A copy, always: the rows dragged away are removed by the drop's handler only.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The target item is null when the rows are dropped on the empty area below the last row, so a
    // handler must allow for that.
    if (OnDropRows)
        OnDropRows(Source(event), itemAt(event->position().toPoint()));
}

// ---- The window

TforObjectEdit::TforObjectEdit(TFirewallSession* session, bool allowModifyExisting, bool sendOnOK,
                               const TVisibility& visibility, QWidget* owner)
    : TforBasic(owner), session_(session), base_(session->GetObjectConfigV5()),
      allowModifyExisting_(allowModifyExisting), sendOnOK_(sendOnOK), keelgate_(session->ProductTag == "Keelgate"),
      pictures_(std::make_unique<TGXImages>())
{
    setObjectName("forObjectEdit");
    setWindowTitle("Objects Edition");
    setMinimumSize(410, 299);
    resize(820, 520);
    setSizeGripEnabled(true);
    // Only the controls are built here. The grids stay empty until the first show, because the
    // caller loads the base after constructing the window.
    BuildControls(visibility);
}

TforObjectEdit::~TforObjectEdit() = default;

void TforObjectEdit::SetPluginNames(const QStringList& names)
{
    // Read each time a plugin cell is opened, so the names may arrive after the controls are
    // built. Without names the cell offers an empty list.
    pluginNames_ = names;
}

// Fills the Grid, Add and Remove pointers of the page and wires its buttons. The handlers keep a
// reference to the page, so it must be a member that lives as long as the window, not a temporary.
QWidget* TforObjectEdit::BuildObjectPage(TObjectPage& page, const char* name, const char* gridName,
                                         const QStringList& columns, bool withFiles)
{
    auto* widget = new QWidget(pcObjectEdit);
    widget->setObjectName(name);
    auto* layout = new QHBoxLayout(widget);
    page.Grid = new TObjectEditGrid(gridName, columns, widget);
    layout->addWidget(page.Grid, 1);
    auto* buttons = new QVBoxLayout();
    layout->addLayout(buttons);
    // Drops the "gr" prefix: "grHost" leaves "Host", which gives the button names "btAddHost" and
    // "btRemoveHost".
    const QString suffix = QString(gridName).mid(2);
    auto button = [&](const QString& objectName, const char* caption) {
        auto* b = new QPushButton(caption, widget);
        b->setObjectName(objectName);
        buttons->addWidget(b);
        return b;
    };
    page.Add = button("btAdd" + suffix, "&Add");
    page.Remove = button("btRemove" + suffix, "&Remove");
    connect(page.Add, &QPushButton::clicked, this, [this, &page] { btAddObjectClick(page); });
    connect(page.Remove, &QPushButton::clicked, this, [this, &page] { btRemoveObjectClick(page); });
    if (withFiles) {
        QPushButton* import = button("btImport" + suffix, "&Import...");
        QPushButton* exportButton = button("bExport" + suffix, "&Export...");
        connect(import, &QPushButton::clicked, this, [this, &page] { ImportClick(page); });
        connect(exportButton, &QPushButton::clicked, this, [this, &page] { ExportClick(page); });
    }
    buttons->addStretch(1);
    // Needs page.Grid, because the editor callbacks recognise the page of a cell by comparing grid
    // pointers.
    SetupEditor(page.Grid);
    connect(page.Grid, &QTreeWidget::currentItemChanged, this, [this, &page] { grObjectChangeNode(page); });
    return widget;
}

void TforObjectEdit::BuildControls(const TVisibility& visibility)
{
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    obObject = new TFEGXOutlookBar(ClientArea());
    obObject->setObjectName("obObject");
    obObject->setFixedWidth(130);
    obObject->SmoothScrolling = false;
    ApplyOutlookBarStyle(obObject);
    layout->addWidget(obObject);
    pcObjectEdit = new QStackedWidget(ClientArea());
    pcObjectEdit->setObjectName("pcObjectEdit");
    layout->addWidget(pcObjectEdit, 1);

    auto* userPage = new QWidget(pcObjectEdit);
    userPage->setObjectName("tsUser");
    frmUserList = new TfrmUserListV5(userPage);
    (new QVBoxLayout(userPage))->addWidget(frmUserList);
    auto* userGroupPage = new QWidget(pcObjectEdit);
    userGroupPage->setObjectName("tsUserGroup");
    frmUserGroupList = new TfrmUserGroupListV5(userGroupPage);
    (new QVBoxLayout(userGroupPage))->addWidget(frmUserGroupList);

    // These assignments come before the pages are built, since they reset the widget pointers that
    // the build methods fill in. An object page and its group page point at each other, which lets
    // a rename reach the members. The last number is the page's index in the stack and must match
    // the order of the addWidget calls below.
    hosts_ = {okHost, nullptr, nullptr, nullptr, &hostGroups_, 2};
    networks_ = {okNetwork, nullptr, nullptr, nullptr, &networkGroups_, 4};
    services_ = {okService, nullptr, nullptr, nullptr, &serviceGroups_, 6};
    protocols_ = {okProtocol, nullptr, nullptr, nullptr, nullptr, kProtocolPage};
    hostGroups_ = {okHostGroup, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &hosts_, 3};
    networkGroups_ = {okNetworkGroup, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &networks_, 5};
    serviceGroups_ = {okServiceGroup, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &services_, 7};

    const QStringList hostColumns{"Name", "IP", "Comment"};
    const QStringList networkColumns{"Name", "Network", "Mask", "Comment"};
    const QStringList serviceColumns{"Name", "Protocol", "Port", "Plugin", "Comment"};
    // The order of insertion fixes the indexes: users 0, user groups 1, hosts 2, host groups 3,
    // and so on to protocols at 8. obObjectChange computes the index from section and item, so a
    // page inserted in between would shift all those after it.
    pcObjectEdit->addWidget(userPage);
    pcObjectEdit->addWidget(userGroupPage);
    pcObjectEdit->addWidget(BuildObjectPage(hosts_, "tsHost", "grHost", hostColumns + QStringList{"ID"}, true));
    pcObjectEdit->addWidget(BuildGroupPage(hostGroups_, "tsHostGroup", "grHostGroup", "grHostSel", hostColumns,
                                           "btHostToGroup", "btGroupToHost",
                                           "Use this buttons or  the Drag'n Drop to move your hosts."));
    pcObjectEdit->addWidget(
        BuildObjectPage(networks_, "tsNetwork", "grNetwork", networkColumns + QStringList{"ID"}, true));
    pcObjectEdit->addWidget(BuildGroupPage(networkGroups_, "tsNetworkGroup", "grNetworkGroup", "grNetworkSel",
                                           networkColumns, "btNetworkToGroup", "btGroupToNetwork",
                                           "Use this buttons or  the Drag'n Drop to move your networks."));
    pcObjectEdit->addWidget(
        BuildObjectPage(services_, "tsService", "grService", serviceColumns + QStringList{"ID"}, true));
    pcObjectEdit->addWidget(BuildGroupPage(serviceGroups_, "tsServiceGroup", "grServiceGroup", "grServiceSel",
                                           serviceColumns, "btServiceToGroup", "btGroupToService",
                                           "Use this buttons or  the Drag'n Drop to move your services."));
    pcObjectEdit->addWidget(
        BuildObjectPage(protocols_, "tsProtocol", "grProtocol", {"Name", "Protocol", "Comment", "ID"}, false));
    // Short names for the grids the pages own; they can be taken only now that the build calls
    // have set the pointers.
    grHost = hosts_.Grid;
    grNetwork = networks_.Grid;
    grService = services_.Grid;
    grProtocol = protocols_.Grid;
    grHostGroup = hostGroups_.Grid;
    grNetworkGroup = networkGroups_.Grid;
    grServiceGroup = serviceGroups_.Grid;
    grHostSel = hostGroups_.Selection;
    grNetworkSel = networkGroups_.Selection;
    grServiceSel = serviceGroups_.Selection;
    // Sorting: names and comments as text, addresses by octets, ports and numbers by value.
    for (auto [grid, kinds] : {std::pair{grHost, "tatx"}, {grNetwork, "taatx"}, {grService, "ttnttx"},
                               {grProtocol, "tntx"}, {grHostGroup, "ttx"}, {grNetworkGroup, "ttx"},
                               {grServiceGroup, "ttx"}, {grHostSel, "tat"}, {grNetworkSel, "taat"},
                               {grServiceSel, "ttntt"}})
        grid->setProperty("sortKinds", QString(kinds));

    BuildOutlook(visibility);

    // Users and user groups cannot be added while an external directory lacks their container.
    QObject::disconnect(frmUserList->bAddUser, &QPushButton::clicked, frmUserList, nullptr);
    // The frame's own handler is disconnected first, otherwise a click would run both. This one
    // looks at the directory at the moment of the click and then calls the frame's AddClick
    // itself.
    connect(frmUserList->bAddUser, &QPushButton::clicked, this, [this] {
        const TLdapInfo& directory = session_->GetLdapInfo();
        if (directory.External && directory.ExternalDirectory.UsersDN.empty())
            ZelShowMessage(Message(234), kMessageWarning);
        else
            frmUserList->AddClick();
    });
    QObject::disconnect(frmUserGroupList->bAddUserGroup, &QPushButton::clicked, frmUserGroupList, nullptr);
    connect(frmUserGroupList->bAddUserGroup, &QPushButton::clicked, this, [this] {
        const TLdapInfo& directory = session_->GetLdapInfo();
        if (directory.External && directory.ExternalDirectory.GroupsDN.empty())
            ZelShowMessage(Message(236), kMessageWarning);
        else
            frmUserGroupList->AddClick();
    });
}

// Fills the bar with two sections whose item order decides which page opens: item i of the objects
// leads to page 2i, item i of the groups to page 2i + 1.
void TforObjectEdit::BuildOutlook(const TVisibility& visibility)
{
    // The kinds' pictures of the objects database window: users, hosts,
    // networks, services, protocols, then user, host, network and service groups.
    TImageList* kinds = ObjectPictures(this);
    // The position in this list is the image index used below: 0 to 4 for the objects, 5 to 8 for
    // the groups. Picture 24 appears twice because host and network groups share it.
    for (int picture : {0, 4, 8, 16, 20, 32, 24, 24, 28})
        pictures_->Pictures.push_back(
            kinds->Picture(picture).scaled(pictures_->ImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    obObject->SetImages(pictures_.get());
    const int objectMessages[] = {267, 268, 269, 270, 271};
    const int groupMessages[] = {273, 274, 275, 276};
    TGXOutlookItems* objects = obObject->AddSection();
    objects->SetCaption(Q(Message(266)));
    for (int i = 0; i < 5; ++i) {
        TGXOutlookItem* item = objects->Add();
        item->SetCaption(Q(Message(objectMessages[i])));
        item->SetImageIndex(i);
        item->SetVisible(visibility.ObjectItems[size_t(i)]);
    }
    objects->SetVisible(visibility.Objects);
    TGXOutlookItems* groups = obObject->AddSection();
    groups->SetCaption(Q(Message(272)));
    for (int i = 0; i < 4; ++i) {
        TGXOutlookItem* item = groups->Add();
        item->SetCaption(Q(Message(groupMessages[i])));
        item->SetImageIndex(5 + i);
        // An appliance without group files has no host, network or service groups.
        item->SetVisible(visibility.GroupItems[size_t(i)] && (i == giUserGroups || !keelgate_));
    }
    // With keelgate_ set the whole section is hidden, user groups included, whatever the caller
    // asked for.
    groups->SetVisible(visibility.Groups && !keelgate_);
    // Attached last, so changes made while the sections are being filled do not reach
    // obObjectChange.
    obObject->OnChange = [this](QObject*) { obObjectChange(); };
}

// Gives a grid its cell editor and its sorting by header click. Both callbacks look the page up
// when a cell is edited, so one method serves object and group grids alike.
void TforObjectEdit::SetupEditor(TObjectEditGrid* grid)
{
    auto* editor = new TVSTEditor(grid);
    grid->setItemDelegate(editor);
    editor->OnCreateEditor = [this, grid](const QModelIndex& index, TCellEditor& cell) {
        QTreeWidgetItem* row = grid->itemFromIndex(index);
        // The ID column ties a row to its object and decides whether it may be changed, so it
        // never gets an editor.
        if (!row || index.column() == grid->IdColumn())
            return false;
        cell.Text = row->text(index.column());
        for (TObjectPage* page : {&hosts_, &networks_, &services_, &protocols_}) {
            if (page->Grid != grid)
                continue;
            if (IsReadOnlyRow(*page, row))
                return false;
            if (page == &services_ && index.column() == kServiceColumnProtocol) {
                cell.Kind = ekCombo;
                cell.Items = {"tcp", "udp"};
                cell.ListOnly = true;
            } else if (page == &services_ && index.column() == kServiceColumnPlugin) {
                cell.Kind = ekCombo;
                // The bracketed first entry stands for no plugin; EditValidate turns any text
                // starting with "<" into an empty cell.
                cell.Items = pluginNames_.isEmpty() ? QStringList() : QStringList{"<" + Q(Message(632)) + ">"} + pluginNames_;
                cell.ListOnly = true;
            }
            return true;
        }
        // In a group grid only the group rows can be edited. Members are child rows and follow the
        // object they name, so they change through RenameMembers.
        for (TGroupPage* page : {&hostGroups_, &networkGroups_, &serviceGroups_})
            if (page->Grid == grid)
                return !row->parent() && !IsReadOnlyGroup(*page, row);
        // A grid that belongs to no object or group page stays read-only.
        return false;
    };
    // The validators write the accepted value into the row themselves, often in a corrected form.
    // A refused value leaves the cell as it was and only beeps.
    editor->OnApplyText = [this, grid](const QModelIndex& index, const QString& value) {
        QTreeWidgetItem* row = grid->itemFromIndex(index);
        bool accepted = false;
        for (TObjectPage* page : {&hosts_, &networks_, &services_, &protocols_})
            if (page->Grid == grid)
                accepted = EditValidate(*page, row, index.column(), QStringToAnsi(value));
        for (TGroupPage* page : {&hostGroups_, &networkGroups_, &serviceGroups_})
            if (page->Grid == grid) {
                // A group's name is checked; its other column is free text and is stored here as
                // typed.
                accepted = index.column() == 0 ? GroupEditValidate(*page, row, QStringToAnsi(value)) : true;
                if (accepted && index.column() != 0)
                    row->setText(index.column(), value);
            }
        if (!accepted)
            QApplication::beep();
    };
    connect(grid->header(), &QHeaderView::sectionClicked, this, [this, grid](int column) { SortByColumn(grid, column); });
}

// ---- Showing and navigation

void TforObjectEdit::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // Qt sends a show event each time the window reappears. Filling the grids again would double
    // the rows and replace the snapshot with a later state.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Takes the state needed for undo, copies the base into the grids and opens the first visible
// page. The base must be loaded by then.
void TforObjectEdit::FormShow()
{
    // Must be read before any blank row takes an identifier. Rows with a lower ID existed before
    // the window opened: with 40 here, row 39 is locked when existing objects may not be modified,
    // while row 40 stays editable.
    firstNewId_ = base_.NextId;
    // Serves three later steps: restoring the base on Cancel, finding out whether anything
    // changed, and listing the renames.
    snapshot_ = base_.Clone();
    // A session without the modify right may still press OK when the window does not send, since
    // the changes then stay in the session's base.
    bOK->setEnabled((session_->GetSessionLevel() & kModifyRight) != 0 || !sendOnOK_);
    for (TObjectEditGrid* grid : {grHost, grNetwork, grService, grProtocol, grHostGroup, grNetworkGroup, grServiceGroup})
        grid->setColumnHidden(grid->IdColumn(), true);

    for (const TFWHost* host : base_.Hosts())
        AddRow(grHost, {Q(host->Name), Q(host->Address), Q(host->Comment)}, host->ID);
    for (const TFWNetwork* network : base_.Networks())
        AddRow(grNetwork, {Q(network->Name), Q(network->Address), Q(network->Mask), Q(network->Comment)}, network->ID);
    for (const TFWService* service : base_.Services())
        AddRow(grService,
               {Q(service->Name), Q(service->Protocol), Q(service->Port), service->HasPlugin ? Q(service->Plugin) : QString(),
                Q(service->Comment)},
               service->ID);
    for (const TFWProtocol* protocol : base_.Protocols())
        AddRow(grProtocol, {Q(protocol->Name), QString::number(protocol->Number), Q(protocol->Comment)}, protocol->ID);
    for (TObjectPage* page : {&hosts_, &networks_, &services_, &protocols_}) {
        // An empty grid gets one blank row so that there is something to type into. If it stays
        // blank, CheckGrids passes over it and WriteBack leaves it out.
        if (page->Grid->topLevelItemCount() == 0)
            AddNewRow(*page);
        for (QTreeWidgetItem* row : Rows(page->Grid))
            DecorateRow(*page, row);
        FitColumns(page->Grid, true);
        page->Grid->setCurrentItem(page->Grid->topLevelItem(0), 0);
    }
    for (TGroupPage* page : {&hostGroups_, &networkGroups_, &serviceGroups_})
        FillGroups(*page);

    OFWUsersV5_0::TFWUserConfig& users = session_->GetUserConfigV5();
    frmUserList->Setup(session_, users, true, false, false);
    frmUserGroupList->Setup(session_, users, true);

    // Looks for the first visible item, the objects section before the groups. When nothing is
    // visible no item is selected.
    for (int section = 0; section < 2; ++section) {
        TGXOutlookItems* items = obObject->GetSection(section);
        if (!items->Visible())
            continue;
        for (int item = 0; item < items->Count(); ++item)
            if (items->GetItem(item)->Visible()) {
                ShowItem(section, item);
                return;
            }
    }
}

void TforObjectEdit::ShowItem(int section, int item)
{
    // Stored before the bar is touched, because switching to a section without a selected item
    // makes obObjectChange pick the remembered one.
    rememberedItem_[size_t(section)] = item;
    if (obObject->SelectedButton() == section)
        obObject->SetSelectedItem(item);
    else
        obObject->SetSelectedButton(section);
    // Called directly as well, so the page follows even if the bar reported no change; a repeated
    // call for the page already shown does not switch it again.
    obObjectChange();
}

// Brings the page stack in line with the bar. Each section remembers its own last item, so going
// back to a section returns to the page left there.
void TforObjectEdit::obObjectChange()
{
    const int section = obObject->SelectedButton();
    if (section < 0)
        return;
    if (obObject->SelectedItem() < 0) {
        // Selecting the remembered item comes back here.
        obObject->SetSelectedItem(rememberedItem_[size_t(section)]);
        return;
    }
    const int item = obObject->SelectedItem();
    // Example: item 2 of section 1, the network groups, gives 2 * 2 + 1 = 5, the page number held
    // in networkGroups_.
    const int page = item * 2 + section;
    rememberedItem_[size_t(section)] = item;
    // The visibility test covers the opening of the window, when the wanted index may already be
    // current although its page has not been shown yet.
    if (pcObjectEdit->currentIndex() != page || !pcObjectEdit->currentWidget()->isVisible()) {
        pcObjectEdit->setCurrentIndex(page);
        pcObjectEditChange();
    }
    TObjectPage* objects = ObjectPageShown();
    // The window itself takes drops only on the host, network and service pages, the same three
    // that have import and export buttons.
    setAcceptDrops(objects && objects != &protocols_);
}

// Null on the protocol's neighbours that are not object pages, that is on the user, user group and
// group pages; callers must test for it.
TforObjectEdit::TObjectPage* TforObjectEdit::ObjectPageShown()
{
    for (TObjectPage* page : {&hosts_, &networks_, &services_, &protocols_})
        if (pcObjectEdit->currentIndex() == page->Page)
            return page;
    return nullptr;
}

TforObjectEdit::TGroupPage* TforObjectEdit::GroupPageShown()
{
    for (TGroupPage* page : {&hostGroups_, &networkGroups_, &serviceGroups_})
        if (pcObjectEdit->currentIndex() == page->Page)
            return page;
    return nullptr;
}

// An object page only updates its Remove button. A group page rebuilds its selection grid on
// arrival, since objects may have been edited on another page in the meantime. The user pages need
// nothing here.
void TforObjectEdit::pcObjectEditChange()
{
    if (TObjectPage* page = ObjectPageShown())
        grObjectChangeNode(*page);
    else if (TGroupPage* page = GroupPageShown())
        RebuildSelection(*page);
}

// ---- Rows

QTreeWidgetItem* TforObjectEdit::AddRow(TObjectEditGrid* grid, const QStringList& values, int32_t id)
{
    // Constructing the item with the grid as parent already appends it, and the grid owns it from
    // then on.
    auto* row = new QTreeWidgetItem(grid);
    // Tree items are not editable by default; without this flag the edit triggers would never open
    // an editor.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    for (int column = 0; column < values.size(); ++column)
        row->setText(column, values[column]);
    row->setText(grid->IdColumn(), QString::number(id));
    return row;
}

QTreeWidgetItem* TforObjectEdit::AddNewRow(TObjectPage& page)
{
    // Blank but for a fresh identifier from the base, which marks the row as made in this window
    // and so keeps it editable.
    return AddRow(page.Grid, {}, base_.NextIdentifier());
}

// Reads the hidden last column. The row must be in a grid, because the column count comes from its
// tree. Text that is no number gives -1, which lies below firstNewId_ and so makes the row count
// as an existing object.
int32_t TforObjectEdit::RowId(const QTreeWidgetItem* row) const
{
    bool ok = false;
    const int32_t id = row->text(row->treeWidget()->columnCount() - 1).toInt(&ok);
    return ok ? id : -1;
}

// Hosts and networks share one set of built-in names. Groups fall to the default and have no
// reserved names.
bool TforObjectEdit::IsReservedName(uint8_t kind, const std::string& name) const
{
    switch (kind) {
    case okHost:
    case okNetwork:
        return base_.IsReservedAddressName(name);
    case okService:
        return IsReservedServiceName(name);
    case okProtocol:
        return IsReservedProtocolName(name);
    default:
        return false;
    }
}

// Built-in objects are locked in every mode; the others only when existing objects may not be
// modified and the ID is older than this window.
bool TforObjectEdit::IsReadOnlyRow(const TObjectPage& page, const QTreeWidgetItem* row) const
{
    return IsReservedName(page.Kind, Text(row, 0)) || (!allowModifyExisting_ && RowId(row) < firstNewId_);
}

bool TforObjectEdit::IsReadOnlyGroup(const TGroupPage&, const QTreeWidgetItem* group) const
{
    return !allowModifyExisting_ && RowId(group) < firstNewId_;
}

void TforObjectEdit::DecorateRow(const TObjectPage& page, QTreeWidgetItem* row)
{
    // Starts from the look of column 1, which is never decorated. A name that was bold and
    // coloured thus returns to plain when its address no longer lies in an interface.
    QFont font = row->font(1);
    QBrush colour = row->foreground(1);
    if (page.Kind == okHost || page.Kind == okNetwork) {
        TColor interfaceColour = clNone;
        const bool inInterface = FindAddressInterfaceColorV5(*session_, Text(row, 1), interfaceColour);
        font.setBold(inInterface);
        if (inInterface)
            colour = QColor::fromRgb(ColorToRgb(interfaceColour));
    }
    row->setFont(0, font);
    row->setForeground(0, colour);
    // Loaded once on the first call and shared by all rows from then on.
    static const QIcon builtIn = [] {
        QImage picture;
        LoadResBitmap(nrCle_12x12, &picture, rsOrigin, false, true, clNone);
        return QIcon(QPixmap::fromImage(picture));
    }();
    row->setIcon(0, IsReservedName(page.Kind, Text(row, 0)) ? builtIn : QIcon());
}

// Also runs with no current row, which disables the button.
void TforObjectEdit::grObjectChangeNode(TObjectPage& page)
{
    QTreeWidgetItem* row = page.Grid->currentItem();
    page.Remove->setEnabled(row && !IsReadOnlyRow(page, row));
}

void TforObjectEdit::FitColumns(TObjectEditGrid* grid, bool objectGrid)
{
    for (int column = 0; column < grid->IdColumn(); ++column)
        grid->resizeColumnToContents(column);
    // Room for the built-in emblem, or for the tree's indentation of the members.
    grid->setColumnWidth(0, grid->columnWidth(0) + 32);
    if (!objectGrid)
        return;
    // The comment is the last visible column, just before the ID, and gets at least 300 pixels.
    const int comment = grid->IdColumn() - 1;
    grid->setColumnWidth(comment, std::max(grid->columnWidth(comment), 300));
}

// Sorts by hand so that each column can have its own comparison. A first click sorts ascending,
// another click on the same column reverses the order.
void TforObjectEdit::SortByColumn(TObjectEditGrid* grid, int column)
{
    QHeaderView* header = grid->header();
    const bool same = header->isSortIndicatorShown() && header->sortIndicatorSection() == column;
    const Qt::SortOrder order =
        same && header->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    const QString kinds = grid->property("sortKinds").toString();
    // One letter per column: 'a' compares addresses, 'n' leading numbers, anything else text. In
    // the service grid's "ttnttx" the port at column 2 is 'n', so 80 comes before 443 and 443
    // before "1024-2048".
    const QChar kind = column < kinds.size() ? kinds[column] : QChar('t');
    auto less = [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const QString x = a->text(column), y = b->text(column);
        int result;
        if (kind == 'a')
            result = CompareIPAddresses(QStringToAnsi(x), QStringToAnsi(y));
        else if (kind == 'n')
            result = int(LeadingNumber(x) - LeadingNumber(y));
        else
            result = x.compare(y, Qt::CaseInsensitive);
        // Equal values answer false in both directions, as a strict ordering requires; the stable
        // sort then keeps their earlier order, so sorting by one column and then another combines
        // the two.
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    };
    // Remembered because taking the rows out moves the current item away from it.
    QTreeWidgetItem* current = grid->currentItem();
    std::vector<QTreeWidgetItem*> rows;
    // Rows are taken out, not copied, so item pointers stay valid and a group moves together with
    // its members.
    while (grid->topLevelItemCount() > 0)
        rows.push_back(grid->takeTopLevelItem(0));
    std::stable_sort(rows.begin(), rows.end(), less);
    for (QTreeWidgetItem* row : rows)
        grid->addTopLevelItem(row);
    if (current)
        grid->setCurrentItem(current);
}

// ---- Cell checks

bool TforObjectEdit::NameUsed(uint8_t kind, const std::string& name) const
{
    // Hosts, networks and their groups share one name space, services share theirs with service
    // groups, and protocols stand alone. Only top-level rows are compared; the members of a group
    // are references and do not count as a use of the name.
    std::vector<const QTreeWidget*> grids;
    switch (kind) {
    case okHost:
    case okNetwork:
        grids = {grHost, grNetwork, grHostGroup, grNetworkGroup};
        break;
    case okService:
        grids = {grService, grServiceGroup};
        break;
    default:
        grids = {grProtocol};
        break;
    }
    for (const QTreeWidget* grid : grids)
        for (const QTreeWidgetItem* row : Rows(grid))
            if (SameText(Text(row, 0), name))
                return true;
    return false;
}

// Members hold the name of their object and not its ID, so every group must follow a rename.
// Passing the same name twice updates only the comment. Protocols have no groups and pass null; an
// empty old name belongs to a row just added, which no group can refer to.
void TforObjectEdit::RenameMembers(TGroupPage* groups, const std::string& oldName, const std::string& newName,
                                   const std::string& comment)
{
    if (!groups || oldName.empty())
        return;
    for (QTreeWidgetItem* group : Rows(groups->Grid))
        for (int i = 0; i < group->childCount(); ++i)
            if (SameText(Text(group->child(i), 0), oldName)) {
                group->child(i)->setText(0, Q(newName));
                group->child(i)->setText(1, Q(comment));
            }
}

// Stores the name and renames the members if it is acceptable. The caller's text is changed to the
// corrected form.
bool TforObjectEdit::ValidateName(TObjectPage& page, QTreeWidgetItem* row, std::string& text)
{
    if (page.Kind == okProtocol && IsReservedProtocolName(text))
        return false;
    // May alter the text, so the tests for empty, reserved and used names come after it and judge
    // the name that will really be stored.
    MakeValidObjectName(text);
    if (text.empty() || IsReservedName(page.Kind, text))
        return false;
    if ((page.Kind == okHost || page.Kind == okNetwork) && (IsFirewallObjectName(text) || IsNetworkObjectName(text)))
        return false;
    if (NameUsed(page.Kind, text))
        return false;
    // Read before the cell is overwritten; afterwards the members could no longer be found by the
    // old name.
    const std::string oldName = Text(row, 0);
    row->setText(0, Q(text));
    RenameMembers(page.Groups, oldName, text, Text(row, page.CommentColumn()));
    return true;
}

// Checks one cell and writes it, including whatever depends on it. On false the row keeps its old
// values. The name and comment columns are handled first, as they work alike for each kind.
bool TforObjectEdit::EditValidate(TObjectPage& page, QTreeWidgetItem* row, int column, std::string text)
{
    text = Trim(text);
    if (column == 0) {
        if (!ValidateName(page, row, text))
            return false;
        DecorateRow(page, row);
        return true;
    }
    if (column == page.CommentColumn()) {
        row->setText(column, Q(text));
        if (page.Groups) {
            const std::string name = Text(row, 0);
            // Same old and new name: only the comment shown beside the members is refreshed.
            RenameMembers(page.Groups, name, name, text);
        }
        return true;
    }
    switch (page.Kind) {
    case okHost:
        if (column != kHostColumnIp || !IsFullAddress(text))
            return false;
        break;
    case okNetwork:
        if (column == kNetworkColumnAddress) {
            // Entering an address also replaces the mask with one derived from the address, so a
            // mask of one's own has to be entered after the address.
            std::string mask;
            if (!IsFullAddress(text) || !MaskFromTrailingZeros(text, mask))
                return false;
            row->setText(kNetworkColumnMask, Q(mask));
        } else if (column == kNetworkColumnMask) {
            if (!IsValidIPAddress(text))
                return false;
            if (IsNonContiguousMask(text)) {
                // Such a mask looks like a valid address, so the reason is told in words in
                // addition to the beep of the caller.
                ZelShowMessage(Message(211), kMessageError);
                return false;
            }
        }
        break;
    case okService:
        if (column == kServiceColumnPort && !IsValidPort(text) && !IsValidPortRange(text))
            return false;
        if (column == kServiceColumnProtocol && text != "tcp" && text != "udp")
            return false;
        // The bracketed entry for no plugin becomes an empty cell, from which WriteBack concludes
        // that the service has none.
        if (column == kServiceColumnPlugin && text.starts_with("<"))
            text.clear();
        break;
    case okProtocol: {
        bool ok = false;
        const int number = Q(text).toInt(&ok);
        if (column != kProtocolColumnNumber || !ok || number < 1 || number > 255)
            return false;
        // Numbers must be unique among the protocols. The row itself is skipped, so its present
        // number can be entered again.
        for (const QTreeWidgetItem* other : Rows(grProtocol))
            if (other != row && Text(other, kProtocolColumnNumber) == std::to_string(number))
                return false;
        // Stored in plain form: "006" becomes "6". The comparison above works on text and relies
        // on this.
        text = std::to_string(number);
        break;
    }
    default:
        return false;
    }
    row->setText(column, Q(text));
    // A new address may lie in another interface, so the colour of the name is worked out again.
    DecorateRow(page, row);
    return true;
}

// ---- Buttons of the object pages

void TforObjectEdit::btAddObjectClick(TObjectPage& page)
{
    // The row is added without any check; it can be left blank, and an incomplete one is refused
    // on OK.
    QTreeWidgetItem* row = AddNewRow(page);
    page.Grid->setCurrentItem(row, 0);
    page.Grid->setFocus();
}

// Removes the current row and, if the user agrees, the group members that name it.
void TforObjectEdit::btRemoveObjectClick(TObjectPage& page)
{
    QTreeWidgetItem* row = page.Grid->currentItem();
    if (!row)
        return;
    if (IsReadOnlyRow(page, row)) {
        ZelShowMessage(Message(225), kMessageInformation);
        return;
    }
    const std::string name = Text(row, 0);
    if (page.Groups && !name.empty()) {
        // The question comes once, at the first reference found, and the answer holds for all
        // groups. Without references nothing is asked.
        bool asked = false, removeReferences = false;
        for (QTreeWidgetItem* group : Rows(page.Groups->Grid))
            for (int i = group->childCount() - 1; i >= 0; --i) {
                if (!SameText(Text(group->child(i), 0), name))
                    continue;
                if (!asked) {
                    asked = true;
                    removeReferences = ZelConfirm(Message(228), kMessageInformation);
                }
                if (removeReferences)
                    delete group->takeChild(i);
            }
    }
    // The index must be read before the row is deleted. It then points at the next row; after
    // removing the last of five rows, index 4, the minimum gives 3, the new last row.
    const int index = page.Grid->indexOfTopLevelItem(row);
    delete row;
    // Keeps the rule that an object grid is never empty, so the row selected below exists.
    if (page.Grid->topLevelItemCount() == 0)
        AddNewRow(page);
    page.Grid->setCurrentItem(page.Grid->topLevelItem(std::min(index, page.Grid->topLevelItemCount() - 1)), 0);
    // Called directly so that the Remove button fits the new row even if its selection gave no
    // signal.
    grObjectChangeNode(page);
}

// Opens the page that holds the grid before giving the message, so the user sees the row in
// question behind it. Page 5 splits into section 1 and item 2, the reverse of the sum in
// obObjectChange.
void TforObjectEdit::RefuseRow(TObjectEditGrid* grid, QTreeWidgetItem* row, const std::string& text, int kind)
{
    for (int page = 0; page < pcObjectEdit->count(); ++page)
        if (pcObjectEdit->widget(page)->isAncestorOf(grid)) {
            const int section = page % 2;
            ShowItem(section, page / 2);
        }
    grid->setCurrentItem(row, 0);
    grid->scrollToItem(row);
    grid->setFocus();
    ZelShowMessage(text, uint8_t(kind));
}

// The final check before WriteBack, which silently skips unusable rows. It stops at the first
// problem, shows that row and returns false, so the window stays open.
bool TforObjectEdit::CheckGrids()
{
    for (TObjectPage* page : {&hosts_, &networks_, &services_, &protocols_}) {
        const std::vector<QTreeWidgetItem*> rows = Rows(page->Grid);
        for (size_t r = 0; r < rows.size(); ++r) {
            QTreeWidgetItem* row = rows[r];
            const std::string name = Text(row, 0);
            // A row is written back only with a name and the values its kind needs: one
            // that would be left out is refused rather than dropped.
            bool values = false;
            for (int column = 1; column < page->Grid->IdColumn(); ++column)
                values = values || !Text(row, column).empty();
            if (IsReservedName(page->Kind, name)) // the built-in objects are not written
                continue;
            if (name.empty()) {
                if (values) {
                    RefuseRow(page->Grid, row, "This object has no name.", kMessageError);
                    return false;
                }
                continue;
            }
            bool complete = true;
            if (page->Kind == okHost)
                complete = IsFullAddress(Text(row, kHostColumnIp));
            else if (page->Kind == okNetwork)
                complete = IsFullAddress(Text(row, kNetworkColumnAddress)) && IsValidIPAddress(Text(row, kNetworkColumnMask));
            else if (page->Kind == okService)
                complete = !Text(row, kServiceColumnProtocol).empty()
                           && (IsValidPort(Text(row, kServiceColumnPort)) || IsValidPortRange(Text(row, kServiceColumnPort)));
            if (!complete) {
                RefuseRow(page->Grid, row, "The object \"" + name + "\" is not complete: give it a valid address, mask or port.",
                          kMessageError);
                return false;
            }
            // Two rows may bear the same name only if all other visible columns agree too. The ID
            // is left out, as it differs between such rows. Looking at earlier rows is enough,
            // since each pair is met when its later row is reached.
            for (size_t e = 0; e < r; ++e) {
                if (!SameText(Text(rows[e], 0), name))
                    continue;
                bool same = true;
                for (int column = 1; column < page->Grid->IdColumn(); ++column)
                    same = same && Text(rows[e], column) == Text(row, column);
                if (!same) {
                    RefuseRow(page->Grid, row, Message(79), kMessageError);
                    return false;
                }
                break;
            }
        }
    }
    for (TGroupPage* page : {&hostGroups_, &networkGroups_, &serviceGroups_})
        for (QTreeWidgetItem* group : Rows(page->Grid)) {
            const bool named = !Text(group, 0).empty();
            // A group needs both a name and members. A group with neither passes and is left out
            // later; named without members gives message 213, members without a name message 212.
            if (named != (group->childCount() > 0)) {
                RefuseRow(page->Grid, group, Message(named ? 213 : 212), kMessageInformation);
                return false;
            }
        }
    return true;
}

void TforObjectEdit::WriteBack()
{
    const auto id = [this](const QTreeWidgetItem* row) { return RowId(row); };
    // The base is rebuilt from nothing, so an object whose row is skipped below is gone.
    // CheckGrids must therefore have passed first.
    base_.Clear();
    for (const QTreeWidgetItem* row : Rows(grHost)) {
        if (Text(row, 0).empty() || !IsValidIPAddress(Text(row, kHostColumnIp)))
            continue;
        TFWHost* host = base_.AddHost();
        host->Name = Text(row, 0);
        host->Address = Text(row, kHostColumnIp);
        // Comments are taken as typed; names and values are trimmed.
        host->Comment = QStringToAnsi(row->text(hosts_.CommentColumn()));
        // The ID was lost with the clearing and comes back from the hidden column, so an object
        // keeps its identity even when it was renamed.
        host->ID = id(row);
    }
    for (const QTreeWidgetItem* row : Rows(grNetwork)) {
        if (Text(row, 0).empty() || !IsValidIPAddress(Text(row, kNetworkColumnAddress))
            || !IsValidIPAddress(Text(row, kNetworkColumnMask)))
            continue;
        TFWNetwork* network = base_.AddNetwork();
        network->Name = Text(row, 0);
        network->Address = Text(row, kNetworkColumnAddress);
        network->Mask = Text(row, kNetworkColumnMask);
        network->Comment = QStringToAnsi(row->text(networks_.CommentColumn()));
        network->ID = id(row);
    }
    for (const QTreeWidgetItem* row : Rows(grService)) {
        if (Text(row, 0).empty())
            continue;
        TFWService* service = base_.AddService();
        service->Name = Text(row, 0);
        service->Protocol = Text(row, kServiceColumnProtocol);
        service->Port = Text(row, kServiceColumnPort);
        service->Plugin = Text(row, kServiceColumnPlugin);
        // No plugin is recorded as a flag as well as an empty text, matching how FormShow reads
        // it.
        service->HasPlugin = !service->Plugin.empty();
        service->Comment = QStringToAnsi(row->text(services_.CommentColumn()));
        service->ID = id(row);
    }
    for (const QTreeWidgetItem* row : Rows(grProtocol)) {
        if (Text(row, 0).empty())
            continue;
        TFWProtocol* protocol = base_.AddProtocol();
        protocol->Name = Text(row, 0);
        protocol->Number = row->text(kProtocolColumnNumber).trimmed().toInt();
        protocol->Comment = QStringToAnsi(row->text(protocols_.CommentColumn()));
        protocol->ID = id(row);
    }
    for (const TGroupPage* page : {&hostGroups_, &networkGroups_, &serviceGroups_})
        for (const QTreeWidgetItem* row : Rows(page->Grid)) {
            if (Text(row, 0).empty() || row->childCount() == 0)
                continue;
            // The cast holds because the three pages in this loop carry group kinds only.
            auto* group = static_cast<TFWGroup*>(base_.AddOfKind(page->Kind));
            group->Name = Text(row, 0);
            group->Comment = QStringToAnsi(row->text(1));
            group->ID = id(row);
            for (int i = 0; i < row->childCount(); ++i)
                group->Members.Add(Text(row->child(i), 0));
        }
    // Comes last, when all kinds are in place, and reduces the identical rows that CheckGrids lets
    // through.
    base_.RemoveDuplicateNames();
}

// Decides whether the window may close. False keeps it open with the grids as they are, so the
// user can correct something or try again.
bool TforObjectEdit::CloseQuery(int result)
{
    if (result == mrCancel) {
        // Asked first: if the base form refuses to close, editing goes on and nothing may be
        // restored yet.
        if (!TforBasic::CloseQuery(result))
            return false;
        // Every change of the window is undone in the session's base.
        if (snapshot_)
            base_.Assign(*snapshot_);
        return true;
    }
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    if (!CheckGrids())
        return false;
    WriteBack();
    // Done without sending when the caller does not want it or when the rebuilt base equals the
    // snapshot.
    if (!sendOnOK_ || base_.IsEqual(*snapshot_))
        return true;
    // Declining returns to the window although the base is already rewritten. That is no loss:
    // another OK rebuilds it from the grids, and Cancel restores the snapshot.
    if (!ZelConfirm(Message(650), kMessageInformation))
        return false;
    IWaitForm* wait = session_->WaitForm();
    if (wait) {
        wait->ShowWait(std::nullopt);
        wait->SetText(Message(709));
    }
    const bool sent = TObjectCmd(session_).SaveDatabase(base_);
    if (wait)
        wait->HideWait(true);
    if (!sent)
        return false;
    // Follows only a successful send, since the rules must not refer to new names the appliance
    // does not know yet.
    if (allowModifyExisting_)
        CarryRenames();
    return true;
}

// Offers to replace renamed objects in the rules, then lets the user choose which slots to
// activate again.
void TforObjectEdit::CarryRenames()
{
    // Bits of both sets: 0 filter, 1 address translation, 2 URL, 3 VPN.
    constexpr TReactivationKinds kSlotKinds = 15;
    TRuleKinds changed = 0;
    if (!keelgate_) {
        TDoubleNameList renames;
        base_.BuildRenameList(renames, *snapshot_);
        // Nothing is asked when no object was renamed; the choice of slots below still appears.
        if (renames.Count() > 0 && ZelConfirm(Message(210), kMessageInformation)) {
            TRulesRefresh refresh(session_);
            refresh.Refresh(renames, kSlotKinds, changed);
            ShowNotCarried(session_, refresh.NotCarried);
        }
    }
    // The kinds the refresh changed are chosen beforehand, and the window changes this set to the
    // user's choice. Giving up there reactivates nothing.
    TReactivationKinds chosen = changed;
    if (!ShowReactivation(kSlotKinds, chosen))
        return;
    TSlotCmd slotCmd(session_, kScopeLocal);
    // The order must follow the bits: bit n selects entry n. A choice of 5, bits 0 and 2,
    // reactivates Filter and Url.
    const TSlotKind kinds[] = {TSlotKind::Filter, TSlotKind::Nat, TSlotKind::Url, TSlotKind::Vpn};
    for (int kind = 0; kind < 4; ++kind)
        if (chosen & (1u << kind))
            slotCmd.ReactivateSlot(kinds[kind], kScopeDefault);
}

// ---- The export

extern "C" int32_t ObjectEditV5(TFirewallSession* session, uint8_t allowModifyExisting, uint8_t showObjects,
                                bool showUsers, bool showHosts, bool showNetworks, bool showServices,
                                bool showProtocols, bool showObjectGroups, bool showUserGroups, bool showHostGroups,
                                bool showNetworkGroups, bool showServiceGroups, bool sendOnOK, bool addBuiltInObjects)
{
    // Returned when the database cannot be loaded, in place of the window's own result, so the
    // caller can tell this from a closed window.
    constexpr int32_t kNotLoaded = 3;
    return GuardedWindow("objectsmod", "ObjectEditV5", session, kNotLoaded, [&] {
        TforObjectEdit::TVisibility visibility;
        visibility.Objects = showObjects != 0;
        visibility.ObjectItems = {showUsers, showHosts, showNetworks, showServices, showProtocols};
        visibility.Groups = showObjectGroups;
        visibility.GroupItems = {showUserGroups, showHostGroups, showNetworkGroups, showServiceGroups};
        // Built before the load but shown after it; the grids are filled on the first show, when
        // the base is ready.
        TforObjectEdit window(session, allowModifyExisting != 0, sendOnOK, visibility);
        IWaitForm* wait = session->WaitForm();
        if (wait)
            wait->ShowWait(Message(232));
        const bool loaded = TObjectCmd(session).LoadDatabase(session->GetObjectConfigV5(), addBuiltInObjects);
        if (wait)
            wait->HideWait(true);
        if (!loaded)
            return kNotLoaded;
        TStringList plugins;
        // The plugin names are optional: if the list cannot be had, the window opens all the same
        // and its plugin cells offer nothing to choose.
        if (IZEL::PluginList(session, &plugins)) {
            QStringList names;
            for (int i = 0; i < plugins.Count(); ++i)
                names << AnsiToQString(plugins[i]);
            window.SetPluginNames(names);
        }
        return window.exec();
    });
}
