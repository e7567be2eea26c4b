/*
 * Runs the dialog for the default router, the static routes and, from command version 6 on, the
 * gateways and load balancing. Edits of routes and gateways go to the appliance as they are made
 * and enter the session's network configuration once accepted; the router's comment and the
 * threshold wait for OK, which then activates the changes. Cancelling restores the copy taken in
 * Open and drops what is pending. Table rows hold plain pointers into the model, or into fresh_
 * for routes not yet accepted, so rows and lists have to change together. busy_ keeps a second
 * command from starting, and outOfStep_ blocks OK after a failed restore until the state has been
 * read back.
 */
#include "firewall/modules/Route/src/routemod/FRoutesConfiguration.h"

#include "compo/Translator.h"
#include "compo/CONFIGURATOR.h"
#include "compo/SaveDialog.h"
#include "compo/TypedTextCheck.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TransConsts.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelString.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These are bits of the session level and are combined by or: writing routes needs 0x1 | 0x4000 =
// 0x4001, cancelling gateway changes 0x1 | 0x1000 = 0x1001.
constexpr uint32_t kModifyRight = 0x1;
constexpr uint32_t kNetworkRight = 0x1000;
constexpr uint32_t kRoutingRight = 0x4000;
constexpr int kItemRole = Qt::UserRole;

void ShowError(const std::string& text)
{
    ZelShowMessage(text, kMessageError);
}

// Reads back the pointer SetItemOf stored in column 0. A null row gives null, and so does a row
// with nothing stored yet, which the itemChanged handlers rely on. The type is not checked: T has
// to be the type stored for that table.
template <class T>
T* ItemOf(const QTreeWidgetItem* row)
{
    return row ? reinterpret_cast<T*>(row->data(0, kItemRole).value<quintptr>()) : nullptr;
}

// The row does not own the item. Whoever destroys the item has to delete or refill the row before
// it is read again.
template <class T>
void SetItemOf(QTreeWidgetItem* row, T* item)
{
    row->setData(0, kItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
}

// Double click is left out of the edit triggers because it opens the pickers. Cells can still be
// edited only in rows that were given the editable flag.
QTreeWidget* Table(const char* name, const QStringList& columns, QWidget* parent)
{
    QTreeWidget* table = PlainTable(name, columns, parent);
    table->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    for (int c = 0; c < columns.size(); ++c)
        table->setColumnWidth(c, 130);
    return table;
}

// Sets flag for the life of the object; a second action started meanwhile finds it set.
class TPending {
public:
    // The destructor sets the flag to false instead of restoring its former value, so two of these
    // must not be nested on one flag: the inner one would clear it while the outer action still
    // runs.
    explicit TPending(bool& flag) : flag_(flag) { flag_ = true; }
    ~TPending() { flag_ = false; }
    TPending(const TPending&) = delete;
    TPending& operator=(const TPending&) = delete;

private:
    bool& flag_;
};

// Puts a gateway at index of its list (the end when index is past it).
void PlaceAt(TGatewayList& list, std::unique_ptr<TGateway> gateway, int index)
{
    // The list can only append, so everything from index on is taken out, the gateway added and
    // the rest put back in order. With A, B, C and index 1 the list shrinks to A, then becomes A,
    // X, B, C. The objects themselves stay alive, so pointers to them remain valid.
    std::vector<std::unique_ptr<TGateway>> after;
    while (list.Count() > index)
        after.push_back(list.Extract(list.GetItem(index)));
    list.Add(std::move(gateway));
    for (auto& moved : after)
        list.Add(std::move(moved));
}

// A profile the appliance listed (the list always holds four).
bool ListedProfile(const TProfile* profile)
{
    // Either a name or a change time is enough; a place with neither is an unused one, to which no
    // setting is sent.
    return !profile->Name.empty() || profile->LastModified != 0;
}

int ThirdFirmwareNumber(const std::string& version)
{
    // "3.2.5" gives 5 and "3.2" gives 0, because there is no third part. atoi reads leading digits
    // only, so a part such as "5b" counts as 5.
    const TStringList parts = SplitString(".", version, true);
    return parts.Count() > 2 ? std::atoi(parts[2].c_str()) : 0;
}

} // namespace

// ---- Building

TforRoutesConfiguration::TforRoutesConfiguration(TFirewallSession* session, QWidget* owner)
    : TforSessionBasic(owner, session)
    , command_(session)
{
    setObjectName("forRoutesConfiguration");
    setWindowTitle("Routes configuration");
    SetConfirmOnCancel(true);
    // The pickers are callable members, and the methods below reach the user's choice only through
    // them. Each one reports a cancelled choice in its result, which the callers test before they
    // change anything.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(Session(), &request); };
    ChooseColor = [this](TColor& color) {
        // A TColor keeps red in the lowest byte: 0xFF8000 is red 0x00, green 0x80, blue 0xFF. An
        // invalid colour means the dialog was cancelled, and then color keeps its value.
        const QColor chosen = QColorDialog::getColor(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), this);
        if (!chosen.isValid())
            return false;
        color = TColor(chosen.red() | chosen.green() << 8 | chosen.blue() << 16);
        return true;
    };
    ChooseSaveFile = [this](const std::string& proposed) {
        // On cancel Qt returns an empty string, hence an empty path, which ExportRoutes and
        // ImportRoutes take as nothing to do.
        return QStringToPath(QFileDialog::getSaveFileName(this, {}, AnsiToQString(proposed), "Text file (*.txt)"));
    };
    ChooseOpenFile = [this] {
        return QStringToPath(QFileDialog::getOpenFileName(this, {}, {}, "Text files (*.txt);;All files (*.*)"));
    };

    auto* layout = new QVBoxLayout(ClientArea());
    pcRoutes = new QTabWidget(ClientArea());
    pcRoutes->setObjectName("pcRoutes");
    layout->addWidget(pcRoutes);

    tsGeneral = new QWidget(pcRoutes);
    tsGeneral->setObjectName("tsGeneral");
    auto* general = new QVBoxLayout(tsGeneral);
    auto* router = new QFormLayout;
    bDefaultRouter = new TZELObjectBtn(tsGeneral);
    bDefaultRouter->setObjectName("bDefaultRouter");
    bDefaultRouter->setMinimumWidth(220);
    bDefaultRouter->OnClick = [this](QObject*) { ChooseDefaultRouter(); };
    edCommentRouter = new QLineEdit(tsGeneral);
    edCommentRouter->setObjectName("edCommentRouter");
    AddFieldRow(router, "Router :", bDefaultRouter);
    AddFieldRow(router, "Comment :", edCommentRouter);
    general->addLayout(router);
    auto* routesLabel = new QLabel("Static routes :", tsGeneral);
    routesLabel->setObjectName("labStaticRoutes");
    general->addWidget(routesLabel);
    TreeStaticRoutes = Table("TreeStaticRoutes", {"Host/network", "Gateway", "Interface", "Color", "Comment"}, tsGeneral);
    TreeStaticRoutes->setContextMenuPolicy(Qt::CustomContextMenu);
    general->addWidget(TreeStaticRoutes, 1);
    auto* routeButtons = new QHBoxLayout;
    bAddRoute = NamedButton("bAddRoute", "&Add", tsGeneral);
    bRemoveRoute = NamedButton("bRemoveRoute", "&Remove", tsGeneral);
    bImport = NamedButton("bImport", "&Import...", tsGeneral);
    bExport = NamedButton("bExport", "&Export...", tsGeneral);
    for (QPushButton* b : {bAddRoute, bRemoveRoute})
        routeButtons->addWidget(b);
    routeButtons->addStretch();
    for (QPushButton* b : {bImport, bExport})
        routeButtons->addWidget(b);
    general->addLayout(routeButtons);
    pcRoutes->addTab(tsGeneral, "General");

    tsAdvanced = new QWidget(pcRoutes);
    tsAdvanced->setObjectName("tsAdvanced");
    auto* advanced = new QVBoxLayout(tsAdvanced);
    advanced->addWidget(ConfiguratorHelpZone(
        "Main gateways are replaced by backup ones when the number of functional main gateways are under the "
        "threshold.<br>Routes are tested by checking the connectivity of hosts specified in the check group. If no "
        "group is specified, the gateway itself will be tested.<br>When there's not any load balancing, the first "
        "main gateway (or the first backup gateway if the main is broken down) will be used as the default route.",
        tsAdvanced));
    cbGatewayFailover = new QCheckBox("Gateway failover activated", tsAdvanced);
    cbGatewayFailover->setObjectName("cbGatewayFailover");
    advanced->addWidget(cbGatewayFailover);
    rgLoadBalancing = new QButtonGroup(tsAdvanced);
    auto* balancing = new QHBoxLayout;
    const char* choices[] = {"No load balancing", "Load balancing by source", "Load balancing by destination"};
    QRadioButton** radios[] = {&rbNoLoadBalancing, &rbLoadBalancingSource, &rbLoadBalancingDestination};
    const char* names[] = {"rbNoLoadBalancing", "rbLoadBalancingSource", "rbLoadBalancingDestination"};
    // The index becomes the button's id and arrives unchanged in ChooseLoadBalancing as the
    // choice, so the three arrays have to keep the order of the lbNone, lbSource and lbDestination
    // values.
    for (int i = 0; i < 3; ++i) {
        *radios[i] = new QRadioButton(choices[i], tsAdvanced);
        (*radios[i])->setObjectName(names[i]);
        rgLoadBalancing->addButton(*radios[i], i);
        balancing->addWidget(*radios[i]);
    }
    balancing->addStretch();
    advanced->addLayout(balancing);
    auto* tables = new QHBoxLayout;
    auto* splitter = new QSplitter(Qt::Vertical, tsAdvanced);
    // A captioned gateway table in the splitter; its box.
    const auto gatewayTable = [splitter](const char* labelName, const char* caption, const char* name,
                                         QTreeWidget*& table) {
        auto* box = new QWidget(splitter);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(caption, box);
        label->setObjectName(labelName);
        layout->addWidget(label);
        table = Table(name, {"Host", "Check group", "Comment"}, box);
        layout->addWidget(table);
        return box;
    };
    gatewayTable("labMainGateways", "Main gateways:", "tlMainGateways", tlMainGateways);
    gatewayTable("labBackupGateways", "Backup gateways:", "tlBackupGateways", tlBackupGateways)->setMinimumHeight(60);
    tables->addWidget(splitter, 1);
    auto* gatewayButtons = new QVBoxLayout;
    gatewayButtons->addStretch();
    bAddGateway = NamedButton("bAddGateway", "Add a new gateway", tsAdvanced);
    auto* addMenu = new QMenu(bAddGateway);
    connect(addMenu->addAction("Add a &main gateway..."), &QAction::triggered, this, [this] { AddGateway(true); });
    connect(addMenu->addAction("Add a &backup gateway..."), &QAction::triggered, this, [this] { AddGateway(false); });
    bAddGateway->setMenu(addMenu);
    bRemoveGateway = NamedButton("bRemoveGateway", "Remove the focused gateway", tsAdvanced);
    bUpGateway = NamedButton("bUpGateway", "Scroll up the focused gateway", tsAdvanced);
    bDownGateway = NamedButton("bDownGateway", "Scroll down the focused gateway", tsAdvanced);
    bToggleGateway = NamedButton("bToggleGateway", "Toggle focused gateway category", tsAdvanced);
    for (QPushButton* b : {bAddGateway, bRemoveGateway, bUpGateway, bDownGateway, bToggleGateway})
        gatewayButtons->addWidget(b);
    gatewayButtons->addStretch();
    tables->addLayout(gatewayButtons);
    advanced->addLayout(tables, 1);
    auto* threshold = new QFormLayout;
    edThreshold = new QSpinBox(tsAdvanced);
    edThreshold->setObjectName("edThreshold");
    // Raising the lower bound to 1 moves the spin box off its initial 0 and emits valueChanged.
    // The handler is connected only further down, so this does not write into the session's
    // configuration.
    edThreshold->setRange(1, 65535);
    AddFieldRow(threshold, "Minimum number of active principal gateways before activating backup gateways:", edThreshold);
    advanced->addLayout(threshold);
    pcRoutes->addTab(tsAdvanced, "Advanced");

    connect(bAddRoute, &QPushButton::clicked, this, [this] { AddRoute(); });
    connect(bRemoveRoute, &QPushButton::clicked, this, [this] { RemoveRoute(); });
    connect(bImport, &QPushButton::clicked, this, [this] { ImportRoutes(); });
    connect(bExport, &QPushButton::clicked, this, [this] { ExportRoutes(); });
    connect(TreeStaticRoutes, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        connect(menu.addAction("&Add a route"), &QAction::triggered, this, [this] { AddRoute(); });
        connect(menu.addAction("&Remove routes"), &QAction::triggered, this, [this] { RemoveRoute(); });
        menu.exec(TreeStaticRoutes->viewport()->mapToGlobal(at));
    });
    connect(TreeStaticRoutes, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row, int column) {
        // The Add button's state, set once in Open, stands for the right to write. The two columns
        // not handled here are edited in place: the interface through its combo box, the comment
        // in the cell.
        if (!bAddRoute->isEnabled())
            return;
        if (column == colRemote)
            ChooseRemote(row);
        else if (column == colGateway)
            ChooseRouteGateway(row);
        else if (column == colColor)
            ChooseRouteColor(row);
    });
    // A comment goes to the appliance as soon as its edit ends: one the page
    // cannot hold is refused there and the row shows the route's own again.
    connect(TreeStaticRoutes, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        // This also fires when code sets data on a row. Comparing with the route's own comment
        // lets only a real edit through, and the null check covers a row whose route is not
        // attached yet.
        if (column != colComment || !RouteOf(row) || AnsiToQString(RouteOf(row)->Comment) == row->text(colComment))
            return;
        if (CellTextFitsAnsi(TreeStaticRoutes, TreeStaticRoutes->indexFromItem(row, column), row->text(column)))
            SetRouteComment(row, QStringToAnsi(row->text(colComment)));
        else
            FillRouteRow(row);
    });
    connect(bRemoveGateway, &QPushButton::clicked, this, [this] { RemoveGateway(); });
    connect(bUpGateway, &QPushButton::clicked, this, [this] { MoveGateway(-1); });
    connect(bDownGateway, &QPushButton::clicked, this, [this] { MoveGateway(1); });
    connect(bToggleGateway, &QPushButton::clicked, this, [this] { ToggleGateway(); });
    for (QTreeWidget* table : {tlMainGateways, tlBackupGateways}) {
        table->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(table, &QTreeWidget::customContextMenuRequested, this, [this, table](const QPoint& at) {
            QMenu menu(this);
            QMenu* add = menu.addMenu("&Add a new");
            connect(add->addAction("&main gateway..."), &QAction::triggered, this, [this] { AddGateway(true); });
            connect(add->addAction("&backup gateway..."), &QAction::triggered, this, [this] { AddGateway(false); });
            connect(menu.addAction("&Remove"), &QAction::triggered, this, [this] { RemoveGateway(); });
            connect(menu.addAction("&Up"), &QAction::triggered, this, [this] { MoveGateway(-1); });
            connect(menu.addAction("&Down"), &QAction::triggered, this, [this] { MoveGateway(1); });
            connect(menu.addAction("&Toggle category"), &QAction::triggered, this, [this] { ToggleGateway(); });
            // Without the rights the menu still opens, but its entries cannot be triggered.
            menu.setEnabled(Writable());
            menu.exec(table->viewport()->mapToGlobal(at));
        });
        connect(table, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int column) {
            if (column == colGatewayHost)
                ChooseGatewayHost();
            else if (column == colGatewayCheck)
                ChooseGatewayCheck();
        });
        // Keeps at most one current row across the two tables, which FocusedGateway depends on.
        // The other table's signals are blocked so that clearing it does not come back here, and a
        // change to no row is ignored so that code can clear both tables.
        connect(table, &QTreeWidget::currentItemChanged, this, [this, table](QTreeWidgetItem* now) {
            QTreeWidget* other = table == tlMainGateways ? tlBackupGateways : tlMainGateways;
            if (now) {
                const QSignalBlocker block(other);
                other->setCurrentItem(nullptr);
                other->clearSelection();
            }
        });
    }
    // Connected for the main table alone, since FillGateways makes only the rows of main gateways
    // editable. A text that does not fit is thrown away by filling the tables again from the
    // model.
    connect(tlMainGateways, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (column != colGatewayComment || !GatewayOf(row) || AnsiToQString(GatewayOf(row)->Comment) == row->text(column))
            return;
        if (CellTextFitsAnsi(tlMainGateways, tlMainGateways->indexFromItem(row, column), row->text(column)))
            SetGatewayComment(QStringToAnsi(row->text(column)));
        else
            FillGateways();
    });
    // clicked and idClicked report the user's action only. The setChecked calls that put a refused
    // choice back therefore do not start another command.
    connect(cbGatewayFailover, &QCheckBox::clicked, this, [this](bool on) { SetFailover(on); });
    connect(rgLoadBalancing, &QButtonGroup::idClicked, this, [this](int id) { ChooseLoadBalancing(id); });
    // Changes the model only. The value is sent in CloseQuery if it then differs from the copy
    // taken at opening.
    connect(edThreshold, &QSpinBox::valueChanged, this, [this](int value) { Gateways().GatewayThreshold = value; });
    resize(760, 520);
    // Attached last, when all widgets exist; the column titles are handed to it table by table.
    TTranslator* translator = AttachTranslator(this, "Translator");
    for (QTreeWidget* table : {TreeStaticRoutes, tlMainGateways, tlBackupGateways})
        TranslateColumnTitles(*translator, *table);
}

TforRoutesConfiguration::~TforRoutesConfiguration() = default;

// These are the session's live objects, not copies. An edit is visible to everything that uses the
// session until Abandon puts the old state back.
TRouting& TforRoutesConfiguration::Routing() const { return Session()->GetNetworkConfig().Routing; }
TStaticRouteList& TforRoutesConfiguration::Routes() const { return Routing().Routes; }
TGatewayConfig& TforRoutesConfiguration::Gateways() const { return Routing().Gateways; }
bool TforRoutesConfiguration::Advanced() const { return Session()->GetCommandVersion() >= 6; }

bool TforRoutesConfiguration::HasRight(uint32_t right) const
{
    // All the bits asked for have to be present: a level of 0x1 does not satisfy 0x4001.
    return (Session()->GetSessionLevel() & right) == right;
}

bool TforRoutesConfiguration::Writable() const
{
    return HasRight(kModifyRight | kRoutingRight);
}

bool TforRoutesConfiguration::CheckGroupShown() const
{
    // Above command version 6 the check group is shown regardless of firmware; at version 6 the
    // third firmware number has to be at least 4. Open asks this only when the advanced page is in
    // use.
    return Session()->GetCommandVersion() > 6 || ThirdFirmwareNumber(Session()->Properties.FirmwareVersion) >= 4;
}

void TforRoutesConfiguration::showEvent(QShowEvent* event)
{
    // The base class handles the event first, so the rule in UpdateOk has the last word on the OK
    // button.
    TforSessionBasic::showEvent(event);
    UpdateOk();
}

void TforRoutesConfiguration::UpdateOk()
{
    bOK->setEnabled(Writable() && !outOfStep_);
}

// ---- Opening and closing

bool TforRoutesConfiguration::Open()
{
    // Export is not in this list because it only reads. The router button is missing too:
    // FillRouter decides on it, and refines the state of the comment field, from the gateways
    // present.
    for (QWidget* control : std::initializer_list<QWidget*>{TreeStaticRoutes, bAddRoute, bRemoveRoute, bImport,
                                                           edCommentRouter})
        control->setEnabled(Writable());
    {
        TWaitShown wait(Session()->WaitForm(), true, Message(93));
        // A failed load ends here, before the backup is taken and before a table is filled. The
        // wait window closes with this block in either case.
        if (!INetwork::NetworkLoad(Session(), &Session()->GetNetworkConfig(), nullptr))
            return false;
        if (Writable())
            command_.RouteActivateCancel();
        // Taken before the user can edit anything. CloseQuery and IsModified compare with this
        // copy, and Abandon writes it back into the session.
        backup_.Assign(Session()->GetNetworkConfig());
    }
    pcRoutes->setTabVisible(pcRoutes->indexOf(tsAdvanced), Advanced());
    if (Advanced()) {
        // ZELShow takes the first profile, so the list has to be read before it. If the list
        // cannot be read, zel_ keeps the values it had.
        if (IZEL::ZELProfileList(Session(), &profiles_))
            IZEL::ZELShow(Session(), &zel_, profiles_.First());
        // Remembered so that CloseQuery can tell whether load balancing ended up different from
        // what was read, and activate it only then.
        hostLbRead_ = zel_.Hostlb;
        connLbRead_ = zel_.Connlb;
        for (QTreeWidget* table : {tlMainGateways, tlBackupGateways}) {
            // The comment column takes over the room of the hidden check group: 260 instead of
            // 130.
            table->setColumnHidden(colGatewayCheck, !CheckGroupShown());
            if (!CheckGroupShown())
                table->setColumnWidth(colGatewayComment, 260);
        }
    }
    FillRouter();
    FillGateways();
    FillRoutes();
    pcRoutes->setCurrentWidget(tsGeneral);
    UpdateOk();
    return true;
}

bool TforRoutesConfiguration::RoutesChanged() const
{
    const std::string router = bDefaultRouter->Object() ? bDefaultRouter->Object()->GetDisplayName() : std::string();
    const std::string backupRouter = backup_.Routing.Routes.DefaultGateway;
    // The button keeps its object when Abandon restores the model, so the answer does not depend
    // on that order. The comparison of names counts only below version 6, because from there on
    // the default router is the first main gateway and belongs to the gateway changes.
    return routesChanged_ || edCommentRouter->isModified() || (!bDefaultRouter->Object() && !backupRouter.empty()) ||
           (bDefaultRouter->Object() && !bDefaultRouter->Object()->IsNone && router != backupRouter &&
            !Advanced());
}

void TforRoutesConfiguration::Abandon()
{
    // The tables are not refilled after the restore, so this is for a form that is finished;
    // Launch destroys it right afterwards. Pending changes are cancelled per area, and only where
    // something was changed and the session has the rights for it.
    Session()->GetNetworkConfig().Assign(backup_);
    if (RoutesChanged() && HasRight(kModifyRight | kRoutingRight))
        command_.RouteActivateCancel();
    if (gatewaysChanged_ && HasRight(kModifyRight | kNetworkRight))
        command_.GatewayActivateCancel();
}

void TforRoutesConfiguration::IsModified(bool& modified)
{
    // Compares the whole routing part, so a threshold that has been set but not sent counts as a
    // change too.
    modified = Routing().Differs(backup_.Routing);
}

bool TforRoutesConfiguration::CloseQuery(int result)
{
    if (result != mrOk)
        return TforSessionBasic::CloseQuery(result);
    if (outOfStep_)
        return false;
    // Having no router is allowed: FillRouter then sets ObjectNone(), which is not null. The
    // object is null when a router name is configured but no host object carries it.
    if (!bDefaultRouter->Object()) {
        ShowError(Message(2216));
        return false;
    }
    for (int i = 0; i < TreeStaticRoutes->topLevelItemCount(); ++i) {
        const TStaticRoute* r = RouteOf(TreeStaticRoutes->topLevelItem(i));
        // A row that was added and left blank is ignored. The interface is not looked at for this,
        // because AddRoute fills it in by itself. Once another field is set, both the destination
        // and the interface are required, while the gateway may stay empty.
        const bool empty = r->Remote.empty() && r->Gateway.empty() && r->Comment.empty();
        if (!empty && (r->Remote.empty() || r->Interface.empty())) {
            TreeStaticRoutes->setCurrentItem(TreeStaticRoutes->topLevelItem(i));
            pcRoutes->setCurrentWidget(tsGeneral);
            TreeStaticRoutes->setFocus();
            // The window stays: it says why.
            ShowError(GlobalTranslationContainer().GetMessageFmt(2505, {i + 1}));
            return false;
        }
    }
    TFWObjectV2* router = bDefaultRouter->Object();
    // The router's comment is not sent while it is typed, so it is compared and sent here, without
    // leading and trailing blanks.
    const std::string comment = Trim(QStringToAnsi(edCommentRouter->text()));
    if (!router->IsNone) {
        if (Advanced() && Gateways().Principal.Count() > 0 && comment != Gateways().Principal.GetItem(0)->Comment) {
            // From version 6 on the comment belongs to the first main gateway. EditFirstPrincipal
            // returns nothing, so success is read from the model; the gateway is fetched again
            // because a Reload on the way may have rebuilt the list.
            EditFirstPrincipal(Gateways().Principal.GetItem(0)->Host, comment);
            if (Gateways().Principal.GetItem(0)->Comment != comment)
                return false;
        } else if (!Advanced() && comment != Routes().DefaultGatewayComment) {
            if (!command_.RouteSetDefault(Routes().DefaultGateway, comment))
                return false;
            Routes().DefaultGatewayComment = comment;
            routesChanged_ = true;
        }
    }
    // The spin box wrote only into the model, so this is the single place where the threshold
    // reaches the appliance.
    if (Advanced() && Gateways().GatewayThreshold != backup_.Routing.Gateways.GatewayThreshold) {
        if (!command_.GatewaySetThreshold(Gateways().GatewayThreshold))
            return false;
        gatewaysChanged_ = true;
    }
    const bool routesDiffer = Routes().Differs(backup_.Routing.Routes);
    // With nothing sent and nothing different the window closes without a question or an
    // activation.
    if (!routesChanged_ && !gatewaysChanged_ && !routesDiffer)
        return true;
    // Answering no keeps the window open. What was already sent stays pending and can still be
    // activated or cancelled later.
    if (!ZelConfirm(Message(83)))
        return false;
    // Keeps the user from starting another edit while the activations run; enabled again whatever
    // their result.
    setEnabled(false);
    bool activated = true;
    {
        TWaitShown wait(Session()->WaitForm(), true, Message(725));
        // Each activation runs only after the ones before it succeeded.
        if (Advanced() && (zel_.Hostlb != hostLbRead_ || zel_.Connlb != connLbRead_))
            activated = IZEL::ZELActivate(Session());
        // The comparison with the backup decides here, not routesChanged_: routes that were
        // changed and ended up as they began do not start this activation.
        if (activated && routesDiffer)
            activated = command_.RouteActivate();
        if (activated && gatewaysChanged_ && Advanced())
            activated = command_.GatewayActivate();
    }
    setEnabled(true);
    if (activated)
        Session()->GetObjectList().LoadAll(true);
    // A failure keeps the window open. Activations that succeeded before the failing one are not
    // undone.
    return activated;
}

bool TforRoutesConfiguration::Launch(TFirewallSession* session)
{
    TforRoutesConfiguration form(session);
    // No Abandon on this path: when the load failed, backup_ was not filled, and restoring it
    // would overwrite the session's configuration with an empty one.
    if (!form.Open())
        return false;
    if (form.exec() == mrOk)
        return true;
    form.Abandon();
    return false;
}

void TforRoutesConfiguration::Reload()
{
    // Called when a removed route or gateway could not be put back. The lists are read from the
    // appliance; if that works OK is allowed again, otherwise outOfStep_ stays set. Rows and
    // entries held before the call are gone afterwards.
    TNetworkConfig& config = Session()->GetNetworkConfig();
    bool read = command_.RouteShow(config);
    if (read && Advanced())
        read = command_.GatewayShow(config.Routing.Gateways);
    outOfStep_ = !read;
    // New routes that were not accepted yet are dropped too. Their rows point to nothing until
    // FillRoutes rebuilds the table, and the two fills before it do not read those rows.
    fresh_.clear();
    FillRouter();
    FillGateways();
    FillRoutes();
    UpdateOk();
}

// ---- The default router

void TforRoutesConfiguration::FillRouter()
{
    // Below version 6 the router is a setting of the routes; from there on it is the first main
    // gateway. With no main gateway both texts stay empty, even if backup gateways exist.
    std::string name, comment;
    if (!Advanced()) {
        name = Routes().DefaultGateway;
        comment = Routes().DefaultGatewayComment;
    } else if (Gateways().Principal.Count() > 0) {
        name = Gateways().Principal.GetItem(0)->Host;
        comment = Gateways().Principal.GetItem(0)->Comment;
    }
    TFWObjectV2* host = name.empty() ? &ObjectNone()
                                     : Session()->GetObjectList().FindObjectOfKinds(name, KindSet({fwoHOST}));
    // The configured name is the caption to fall back on, so a router without a matching host
    // object still shows its name although the button holds no object.
    bDefaultRouter->SetDefaultCaption(name.empty() ? CommonText("<Choose object>") : name);
    bDefaultRouter->SetObject(host);
    edCommentRouter->setText(AnsiToQString(comment));
    // RoutesChanged reads this mark, so filling the field must not look like an edit by the user.
    edCommentRouter->setModified(false);
    // A comment is kept only with a router: without one it would be dropped at OK.
    edCommentRouter->setEnabled(Writable() && !name.empty());
    // Once the list's order matters, the router is chosen on the advanced page. One main gateway
    // alone leaves the button enabled, one main plus one backup disables it, and so do two main
    // ones.
    const bool several = Gateways().Principal.Count() >= 2 ||
                         (Gateways().Principal.Count() > 0 && Gateways().Backup.Count() > 0);
    bDefaultRouter->setEnabled(Writable() && !(Advanced() && several));
}

void TforRoutesConfiguration::ChooseDefaultRouter()
{
    if (busy_)
        return;
    TFWObjectV2Select request(skHosts, sboOfferNone, 0, ssLocal | ssGlobal);
    if (bDefaultRouter->Object() && !bDefaultRouter->Object()->IsNone)
        request.AddObject(bDefaultRouter->Object());
    if (!SelectObjects(request) || request.Objects.empty())
        return;
    TFWObjectV2* chosen = request.Objects.front();
    // A null object and the "none" object both mean that no router is wanted; the name is then
    // empty.
    const bool none = !chosen || chosen->IsNone;
    const std::string name = none ? std::string() : chosen->GetDisplayName();
    if (Advanced()) {
        // Three cases: a main gateway exists and gets another host while keeping its comment, or
        // is removed for "none", or the first one is added. In the last two the model changes only
        // after the appliance has accepted the command.
        if (Gateways().Principal.Count() > 0) {
            TGateway* first = Gateways().Principal.GetItem(0);
            if (!none) {
                EditFirstPrincipal(name, first->Comment);
            } else {
                TPending pending(busy_);
                if (command_.GatewayRemove(*first, true)) {
                    gatewaysChanged_ = true;
                    Gateways().Principal.Extract(first);
                }
            }
        } else if (!none) {
            TPending pending(busy_);
            TGateway gateway;
            gateway.Host = name;
            gateway.Comment = chosen->GetComment();
            if (command_.GatewayAdd(gateway, true, -1)) {
                gatewaysChanged_ = true;
                Gateways().AddGateway(name, true)->Comment = gateway.Comment;
            }
        }
        // Filled again in every case. After a removal the old row still points to the destroyed
        // gateway, so nothing may read the table before this.
        FillGateways();
        FillRouter();
        return;
    }
    // Follows the choice even if the same router is picked again, in which case nothing is sent.
    edCommentRouter->setEnabled(Writable() && !none);
    if (name == Routes().DefaultGateway)
        return;
    TPending pending(busy_);
    const std::string comment = Trim(QStringToAnsi(edCommentRouter->text()));
    // For "none" this sends an empty name. If it is refused, the model and the button keep the
    // former router.
    if (!command_.RouteSetDefault(name, comment))
        return;
    routesChanged_ = true;
    Routes().DefaultGateway = name;
    Routes().DefaultGatewayComment = comment;
    FillRouter();
}

// ---- Static routes

TStaticRoute* TforRoutesConfiguration::RouteOf(const QTreeWidgetItem* row) const
{
    return ItemOf<TStaticRoute>(row);
}

bool TforRoutesConfiguration::Listed(const TStaticRoute* route) const
{
    // Tells a route the appliance has accepted from one that is still in fresh_. The pointer is
    // compared, not the contents.
    return Routes().IndexOf(route) >= 0;
}

std::vector<std::string> TforRoutesConfiguration::RouteInterfaces() const
{
    std::vector<std::string> names;
    const TInterfaces& interfaces = Session()->GetNetworkConfig().Interfaces();
    for (int i = 0; i < interfaces.GetCount(); ++i) {
        TInterface* item = interfaces.GetInterface(i);
        // Dialups, Ethernets and VLANs can be chosen, and of the loopbacks only loopback1 when it
        // is protected. All of them need complete addressing; IPSec is appended without a
        // condition, so the list is not empty.
        const bool kind = dynamic_cast<TDialup*>(item) || dynamic_cast<TEthernet*>(item) || dynamic_cast<TVLan*>(item);
        auto* loopback = dynamic_cast<TLoopback*>(item);
        const bool protectedLoopback = loopback && SameText(loopback->Identifier, "loopback1") && loopback->Protected;
        if ((kind || protectedLoopback) && item->IsAddressingComplete())
            names.push_back(item->Name);
    }
    names.push_back("IPSec");
    return names;
}

void TforRoutesConfiguration::FillRouteRow(QTreeWidgetItem* row)
{
    const TStaticRoute& route = *RouteOf(row);
    TFWObjectV2List& objects = Session()->GetObjectList();
    // Writing the cells would otherwise fire itemChanged and treat the filled comment as an edit.
    const QSignalBlocker block(TreeStaticRoutes);
    TFWObjectV2* remote = objects.FindObjectOfKinds(route.Remote, KindSet({fwoHOST, fwoNETWORK, fwoGROUP}));
    TFWObjectV2* gateway = objects.FindObjectOfKinds(route.Gateway, KindSet({fwoHOST}));
    // Shows the object's name when the object is found, else the stored name, so a route to a
    // missing object stays readable.
    row->setText(colRemote, AnsiToQString(remote ? remote->GetName() : route.Remote));
    row->setText(colGateway, AnsiToQString(gateway ? gateway->GetName() : route.Gateway));
    row->setText(colInterface, AnsiToQString(route.Interface));
    row->setText(colComment, AnsiToQString(route.Comment));
    row->setToolTip(colRemote, remote ? AnsiToQString(remote->GetHint()) : QString());
    row->setBackground(colColor, QColor(route.Color & 0xFF, (route.Color >> 8) & 0xFF, (route.Color >> 16) & 0xFF));
    row->setFlags(row->flags() | (Writable() ? Qt::ItemIsEditable : Qt::NoItemFlags));
    if (!Writable())
        return;
    // The combo box is created the first time a row is filled and reused afterwards. Its list of
    // interfaces therefore dates from the row's creation.
    auto* interfaces = qobject_cast<QComboBox*>(TreeStaticRoutes->itemWidget(row, colInterface));
    if (!interfaces) {
        interfaces = new QComboBox;
        for (const std::string& name : RouteInterfaces())
            interfaces->addItem(AnsiToQString(name));
        TreeStaticRoutes->setItemWidget(row, colInterface, interfaces);
        connect(interfaces, &QComboBox::activated, this, [this, row, interfaces] {
            SetRouteInterface(row, QStringToAnsi(interfaces->currentText()));
        });
    }
    const QSignalBlocker blockCombo(interfaces);
    // An interface that is not in the list gives index -1 and leaves the box empty instead of
    // showing a wrong name.
    interfaces->setCurrentIndex(interfaces->findText(AnsiToQString(route.Interface)));
}

void TforRoutesConfiguration::FillRoutes()
{
    // Shows the accepted routes only. A caller that may still have new rows has to empty fresh_ as
    // well, as Reload and ImportRoutes do, or those routes would live on without a row.
    TreeStaticRoutes->clear();
    for (int i = 0; i < Routes().Count(); ++i) {
        auto* row = new QTreeWidgetItem(TreeStaticRoutes);
        SetItemOf(row, Routes().GetItem(i));
        FillRouteRow(row);
    }
}

void TforRoutesConfiguration::ResendRoute(QTreeWidgetItem* row, const TStaticRoute& old)
{
    // The route already holds the new values and old the former ones. There is no command to
    // change a route in place, so an accepted one is removed and added again; a new one is only
    // added.
    TStaticRoute* route = RouteOf(row);
    TPending pending(busy_);
    if (!Listed(route)) {
        if (!route->Remote.empty() && command_.RouteAdd(*route)) {
            routesChanged_ = true;
            auto it = std::find_if(fresh_.begin(), fresh_.end(), [&](const auto& r) { return r.get() == route; });
            // The ownership moves from fresh_ to the accepted routes, but the object stays the
            // same, so the row's pointer remains valid. If the appliance refuses, the route stays
            // in fresh_ with its edits and the next edit tries again.
            Routes().Add(std::move(*it));
            fresh_.erase(it);
        }
        FillRouteRow(row);
        return;
    }
    // The route is removed by its former destination, the one the appliance knows; the new one may
    // differ. On refusal the model goes back to old.
    if (!command_.RemoveStaticRoute(old.Remote)) {
        *route = old;
        FillRouteRow(row);
        return;
    }
    // Set right after the removal, since from here on the appliance has something pending even if
    // the add fails.
    routesChanged_ = true;
    if (!command_.RouteAdd(*route)) {
        // The appliance lost the route: it gets the old one back.
        const bool restored = command_.RouteAdd(old);
        *route = old;
        if (!restored) {
            outOfStep_ = true;
            // Rebuilds the table and deletes row, so the method has to return without filling the
            // row below.
            Reload();
            return;
        }
    }
    FillRouteRow(row);
}

void TforRoutesConfiguration::AddRoute()
{
    if (busy_)
        return;
    const TEthernetList& ethernets = Session()->GetNetworkConfig().Interfaces().Ethernets;
    // Sends nothing: the appliance hears of the route once a destination is chosen. Until then
    // fresh_ owns it, and moving the pointer in there does not change the address the row has
    // stored.
    auto route = std::make_unique<TStaticRoute>();
    route->Interface = ethernets.Count() > 0 ? ethernets.GetItem(0)->Name : std::string();
    auto* row = new QTreeWidgetItem(TreeStaticRoutes);
    SetItemOf(row, route.get());
    fresh_.push_back(std::move(route));
    FillRouteRow(row);
    TreeStaticRoutes->setCurrentItem(row);
}

void TforRoutesConfiguration::RemoveRoute()
{
    QTreeWidgetItem* row = TreeStaticRoutes->currentItem();
    if (busy_ || !row)
        return;
    TStaticRoute* route = RouteOf(row);
    // Only an accepted route needs a command; a new one is just dropped from fresh_. Either way
    // the route is destroyed here, before its row, so the row must not be read between this and
    // its deletion.
    if (Listed(route)) {
        TPending pending(busy_);
        if (!command_.RemoveStaticRoute(*route))
            return;
        routesChanged_ = true;
        Routes().Extract(route);
    } else {
        fresh_.erase(std::find_if(fresh_.begin(), fresh_.end(), [&](const auto& r) { return r.get() == route; }));
    }
    // Taken before the deletion so that the neighbour becomes current. Removing the last of three
    // rows gives index 2 with two rows left, and min(2, 1) picks the new last one.
    const int index = TreeStaticRoutes->indexOfTopLevelItem(row);
    delete row;
    const int count = TreeStaticRoutes->topLevelItemCount();
    if (count > 0)
        TreeStaticRoutes->setCurrentItem(TreeStaticRoutes->topLevelItem(std::min(index, count - 1)));
}

void TforRoutesConfiguration::ChooseRemote(QTreeWidgetItem* row)
{
    if (busy_ || !row)
        return;
    TStaticRoute* route = RouteOf(row);
    TFWObjectV2Select request(TSelectKinds(skHosts | skNetworks | skGroups), 0, 0, ssLocal | ssGlobal);
    if (TFWObjectV2* current = Session()->GetObjectList().FindObjectOfKinds(
            route->Remote, KindSet({fwoHOST, fwoNETWORK, fwoGROUP})))
        request.AddObject(current);
    if (!SelectObjects(request) || request.Objects.empty() || !request.Objects.front())
        return;
    const std::string name = request.Objects.front()->GetDisplayName();
    // A route is removed by its destination, so two routes must not share one. The rows are
    // searched rather than the accepted routes, which covers new rows as well.
    for (int i = 0; i < TreeStaticRoutes->topLevelItemCount(); ++i) {
        const TStaticRoute* other = RouteOf(TreeStaticRoutes->topLevelItem(i));
        if (other != route && SameText(other->Remote, name)) {
            ShowError(Message(1893));
            return;
        }
    }
    EditRoute(row, [&](TStaticRoute& r) { r.Remote = name; });
}

// The common path for the edits of a route. An edit that changes nothing sends nothing, and a
// route without a destination keeps the edit locally until it gets one.
void TforRoutesConfiguration::EditRoute(QTreeWidgetItem* row, const std::function<void(TStaticRoute&)>& change)
{
    TStaticRoute* route = RouteOf(row);
    if (busy_ || !route)
        return;
    const TStaticRoute old = *route;
    change(*route);
    if (!route->Differs(old) || route->Remote.empty())
        FillRouteRow(row);
    else
        ResendRoute(row, old);
}

void TforRoutesConfiguration::ChooseRouteGateway(QTreeWidgetItem* row)
{
    if (busy_ || !row)
        return;
    TFWObjectV2Select request(skHosts, sboOfferNone, 0, ssLocal | ssGlobal);
    if (TFWObjectV2* current =
            Session()->GetObjectList().FindObjectOfKinds(RouteOf(row)->Gateway, KindSet({fwoHOST})))
        request.AddObject(current);
    if (!SelectObjects(request) || request.Objects.empty())
        return;
    TFWObjectV2* chosen = request.Objects.front();
    // Choosing "none" gives a route without a gateway, which CloseQuery accepts as long as the
    // interface is set.
    const std::string gateway = !chosen || chosen->IsNone ? std::string() : chosen->GetDisplayName();
    EditRoute(row, [&](TStaticRoute& r) { r.Gateway = gateway; });
}

void TforRoutesConfiguration::ChooseRouteColor(QTreeWidgetItem* row)
{
    if (busy_ || !row)
        return;
    TColor color = RouteOf(row)->Color;
    if (ChooseColor(color))
        EditRoute(row, [&](TStaticRoute& r) { r.Color = color; });
}

void TforRoutesConfiguration::SetRouteInterface(QTreeWidgetItem* row, const std::string& name)
{
    EditRoute(row, [&](TStaticRoute& r) { r.Interface = name; });
}

void TforRoutesConfiguration::SetRouteComment(QTreeWidgetItem* row, const std::string& comment)
{
    std::string text = comment;
    // Quotes are removed before the comparison. Typing x" over the comment x thus gives no
    // difference, and EditRoute fills the row again, which takes the quote out of the cell as
    // well.
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    EditRoute(row, [&](TStaticRoute& r) { r.Comment = text; });
}

std::string TforRoutesConfiguration::ProposedExportName() const
{
    const TApplianceProperties& p = Session()->Properties;
    // An appliance without a name is identified by its serial number. Slashes and control
    // characters become underscores: "a/b" gives "a_b-StaticRoutes". The cast keeps bytes above
    // 127 from being negative and so counting as control characters.
    std::string name = (p.Name.empty() ? p.SerialNumber : p.Name) + "-StaticRoutes";
    for (char& c : name)
        if (c == '/' || (unsigned char)c < 32 || c == 127)
            c = '_';
    return name;
}

bool TforRoutesConfiguration::ExportRoutes()
{
    bExport->setEnabled(false);
    TStringList lines;
    // Writes the accepted routes from the model; rows that were not sent yet are not exported.
    TRouteCmd::RouteExport(Routes(), lines);
    const TPath file =
        ExecuteSaveDialog([this] { return ChooseSaveFile(ProposedExportName() + ".txt"); }, 2254);
    bool saved = false;
    if (!file.empty()) {
        // The data goes to a temporary file that replaces the chosen one only at commit, so a
        // failed write leaves an existing file as it was.
        QSaveFile out(PathToQString(file));
        saved = out.open(QIODevice::WriteOnly) && out.write(lines.Text().c_str()) >= 0 && out.commit();
        if (!saved)
            ShowError(QStringToAnsi(out.errorString()));
    }
    bExport->setEnabled(true);
    return saved;
}

bool TforRoutesConfiguration::ImportRoutes()
{
    if (busy_)
        return false;
    bImport->setEnabled(false);
    const TPath file = ChooseOpenFile();
    bool imported = false;
    if (!file.empty()) {
        QFile in(PathToQString(file));
        if (!in.open(QIODevice::ReadOnly)) {
            ShowError(QStringToAnsi(in.errorString()));
        } else {
            TPending pending(busy_);
            TStringList text;
            text.SetTextStr(in.readAll().toStdString());
            // The rows and the new routes go first, since the loop below destroys the routes the
            // rows point to. From here on FillRoutes has to run whatever happens.
            TreeStaticRoutes->clear();
            fresh_.clear();
            bool removed = true;
            // Stops at the first refusal. The model then keeps exactly the routes that were not
            // removed, and nothing from the file is added.
            while (removed && Routes().Count() > 0) {
                removed = command_.RemoveStaticRoute(*Routes().GetItem(0));
                routesChanged_ = true;
                if (removed)
                    Routes().Extract(Routes().GetItem(0));
            }
            if (removed) {
                TStaticRouteList read;
                TRouteCmd::ParseRoutes(read, text);
                // Each route enters the model only if the appliance took it. Refused ones are
                // skipped and the import still counts as done, so the table shows what was really
                // added.
                for (int i = 0; i < read.Count(); ++i)
                    if (command_.RouteAdd(*read.GetItem(i)))
                        Routes().Add()->Assign(*read.GetItem(i));
                imported = true;
            }
            FillRoutes();
        }
    }
    bImport->setEnabled(Writable());
    return imported;
}

// ---- Gateways

QTreeWidget* TforRoutesConfiguration::TableOf(bool principal) const
{
    return principal ? tlMainGateways : tlBackupGateways;
}

TGateway* TforRoutesConfiguration::GatewayOf(const QTreeWidgetItem* row) const
{
    return ItemOf<TGateway>(row);
}

QTreeWidgetItem* TforRoutesConfiguration::FocusedGateway(bool& principal) const
{
    // The main table is asked first. With no current row in either table the result is null and
    // principal false, so callers have to test the row.
    principal = tlMainGateways->currentItem() != nullptr;
    return principal ? tlMainGateways->currentItem() : tlBackupGateways->currentItem();
}

void TforRoutesConfiguration::Focus(QTreeWidget* table, int index)
{
    // An index out of range is ignored, so callers may pass count - 1 for an empty table, which is
    // -1.
    if (index >= 0 && index < table->topLevelItemCount())
        table->setCurrentItem(table->topLevelItem(index));
}

void TforRoutesConfiguration::FillGateways()
{
    TFWObjectV2List& objects = Session()->GetObjectList();
    // Both tables stay silent until the end of the method: neither filling the cells nor clearing
    // and focusing the rows reaches the handlers.
    const QSignalBlocker blockMain(tlMainGateways), blockBackup(tlBackupGateways);
    for (bool principal : {true, false}) {
        QTreeWidget* table = TableOf(principal);
        table->clear();
        TGatewayList& list = principal ? Gateways().Principal : Gateways().Backup;
        for (int i = 0; i < list.Count(); ++i) {
            TGateway* g = list.GetItem(i);
            auto* row = new QTreeWidgetItem(table);
            SetItemOf(row, g);
            row->setText(colGatewayHost, AnsiToQString(g->Host));
            row->setText(colGatewayCheck, AnsiToQString(g->Check));
            row->setText(colGatewayComment, AnsiToQString(g->Comment));
            if (TFWObjectV2* host = objects.FindObjectOfKinds(g->Host, KindSet({fwoHOST})))
                row->setToolTip(colGatewayHost, AnsiToQString(host->GetHint()));
            // Must match the itemChanged handler, which exists for the main table only: an
            // editable backup row would lose its edit unnoticed.
            if (principal && Writable())
                row->setFlags(row->flags() | Qt::ItemIsEditable);
        }
    }
    {
        // The spin box starts at 1, so a threshold of 0 is shown as 1. With the signal blocked the
        // model keeps its 0, and merely showing the page does not count as a change.
        const QSignalBlocker block(edThreshold);
        edThreshold->setValue(std::max(1, Gateways().GatewayThreshold));
    }
    cbGatewayFailover->setChecked(Gateways().State);
    // Both flags set mean by destination, the host flag alone by source. The connection flag
    // without the host flag counts as no balancing.
    SetLoadBalancingButtons(zel_.Hostlb && zel_.Connlb ? lbDestination : zel_.Hostlb ? lbSource : lbNone);
    EnableLoadBalancing();
    // Both tables were just cleared, so setting one row leaves a single current row even though
    // the handler that ensures this is blocked here.
    if (tlMainGateways->topLevelItemCount() > 0)
        Focus(tlMainGateways, 0);
    else
        Focus(tlBackupGateways, 0);
}

void TforRoutesConfiguration::EnableLoadBalancing()
{
    // Load balancing can be chosen only while failover is on.
    for (QAbstractButton* b : rgLoadBalancing->buttons())
        b->setEnabled(cbGatewayFailover->isChecked() && Writable());
}

void TforRoutesConfiguration::SetLoadBalancingButtons(int choice)
{
    // An exclusive group does not let its checked button be unchecked. It is opened for the moment
    // so that a choice of -1 can leave all three unchecked.
    rgLoadBalancing->setExclusive(false);
    for (QAbstractButton* b : rgLoadBalancing->buttons())
        b->setChecked(rgLoadBalancing->id(b) == choice);
    rgLoadBalancing->setExclusive(true);
}

bool TforRoutesConfiguration::ReplaceGateway(TGateway& gateway, bool principal, const TGateway& changed,
                                             bool newPrincipal, int position, int oldPosition)
{
    // Copied because changed may be the same object as gateway, as it is when only the position
    // differs. A gateway is replaced by removing and adding it, and the object takes the new
    // values only after the add succeeded, so a refusal needs no rollback here.
    const TGateway old = gateway;
    if (!command_.GatewayRemove(old, principal))
        return false;
    gatewaysChanged_ = true;
    if (command_.GatewayAdd(changed, newPrincipal, position)) {
        gateway = changed;
        return true;
    }
    // The appliance lost the gateway: it gets the old one back at its place.
    if (!command_.GatewayAdd(old, principal, oldPosition)) {
        outOfStep_ = true;
        // Reads the gateways anew, so after a false result callers must not use the gateway or its
        // row again, only the table and an index.
        Reload();
    }
    return false;
}

void TforRoutesConfiguration::AddGateway(bool principal)
{
    if (busy_)
        return;
    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    TFWObjectV2List& objects = Session()->GetObjectList();
    // The gateways in use are passed in as already chosen. The new one is then the first object in
    // the answer that was not there before; picking only known ones adds nothing.
    for (TGatewayList* list : {&Gateways().Principal, &Gateways().Backup})
        for (int i = 0; i < list->Count(); ++i)
            if (TFWObjectV2* host = objects.FindObjectOfKinds(list->GetItem(i)->Host, KindSet({fwoHOST})))
                request.AddObject(host);
    const std::vector<TFWObjectV2*> before = request.Objects;
    if (!SelectObjects(request))
        return;
    TFWObjectV2* chosen = nullptr;
    for (TFWObjectV2* object : request.Objects)
        if (object && !object->IsNone && std::find(before.begin(), before.end(), object) == before.end()) {
            chosen = object;
            break;
        }
    if (!chosen)
        return;
    TPending pending(busy_);
    TGateway gateway;
    gateway.Host = chosen->GetDisplayName();
    gateway.Comment = chosen->GetComment();
    if (!command_.GatewayAdd(gateway, principal, -1))
        return;
    gatewaysChanged_ = true;
    // Both the command (-1) and the model append, so the new gateway is in the last row, which is
    // focused next.
    Gateways().AddGateway(gateway.Host, principal)->Comment = gateway.Comment;
    FillGateways();
    Focus(TableOf(principal), TableOf(principal)->topLevelItemCount() - 1);
    // The router button depends on the first main gateway and on how many gateways there are, so
    // it has to follow each change of the lists.
    FillRouter();
}

void TforRoutesConfiguration::RemoveGateway()
{
    bool principal = true;
    QTreeWidgetItem* row = FocusedGateway(principal);
    // The question comes last, so it is asked only when there is a gateway that can be removed
    // now.
    if (busy_ || !row || !ZelConfirm(Message(2263)))
        return;
    TPending pending(busy_);
    TGateway* gateway = GatewayOf(row);
    if (!command_.GatewayRemove(*gateway, principal))
        return;
    gatewaysChanged_ = true;
    QTreeWidget* table = TableOf(principal);
    const int index = table->indexOfTopLevelItem(row);
    Gateways().Extract(gateway);
    FillGateways();
    // FillGateways has focused the first row; both tables are cleared so that the row next to the
    // removed one can take over. If its table is now empty, the focus goes to the first backup or
    // the last main gateway.
    tlMainGateways->setCurrentItem(nullptr);
    tlBackupGateways->setCurrentItem(nullptr);
    if (table->topLevelItemCount() > 0)
        Focus(table, std::min(index, table->topLevelItemCount() - 1));
    else if (principal)
        Focus(tlBackupGateways, 0);
    else
        Focus(tlMainGateways, tlMainGateways->topLevelItemCount() - 1);
    FillRouter();
}

void TforRoutesConfiguration::MoveGateway(int by)
{
    bool principal = true;
    QTreeWidgetItem* row = FocusedGateway(principal);
    if (busy_ || !row)
        return;
    QTreeWidget* table = TableOf(principal);
    const int index = table->indexOfTopLevelItem(row), last = table->topLevelItemCount() - 1;
    // The first gateway cannot go up nor the last one down. Changing the category is a separate
    // action.
    if ((by < 0 && index == 0) || (by > 0 && index == last))
        return;
    TPending pending(busy_);
    TGateway* gateway = GatewayOf(row);
    // Up: the place of the gateway above; down: that of the one below, or the end.
    const int position = by < 0 ? index : (index + 1 == last ? -1 : index + 2);
    // Where the gateway goes back if the add is refused: B at index 1 returns to position 2,
    // before C.
    const int oldPosition = index == last ? -1 : index + 1;
    if (!ReplaceGateway(*gateway, principal, *gateway, principal, position, oldPosition)) {
        if (!outOfStep_)
            FillGateways();
        return;
    }
    TGatewayList& list = principal ? Gateways().Principal : Gateways().Backup;
    // The index applies after the gateway has been taken out: moving A down leaves B, C, and index
    // 1 puts A between them, the same order as on the appliance.
    PlaceAt(list, list.Extract(gateway), index + by);
    FillGateways();
    Focus(table, index + by);
    FillRouter();
}

void TforRoutesConfiguration::ToggleGateway()
{
    bool principal = true;
    QTreeWidgetItem* row = FocusedGateway(principal);
    if (busy_ || !row)
        return;
    TPending pending(busy_);
    TGateway* gateway = GatewayOf(row);
    QTreeWidget* table = TableOf(principal);
    const int index = table->indexOfTopLevelItem(row);
    const int oldPosition = index == table->topLevelItemCount() - 1 ? -1 : index + 1;
    // The gateway is added at the end of the other category; oldPosition serves only to put it
    // back where it was if that is refused.
    if (ReplaceGateway(*gateway, principal, *gateway, !principal, -1, oldPosition)) {
        std::unique_ptr<TGateway> moved = Gateways().Extract(gateway);
        (principal ? Gateways().Backup : Gateways().Principal).Add(std::move(moved));
        FillGateways();
        // FocusedGateway asks the main table first, so the row focused by FillGateways has to be
        // cleared before the moved gateway gets the focus in its new table.
        tlMainGateways->setCurrentItem(nullptr);
        Focus(TableOf(!principal), TableOf(!principal)->topLevelItemCount() - 1);
    } else if (!outOfStep_) {
        FillGateways();
    }
    FillRouter();
}

void TforRoutesConfiguration::EditGateway(QTreeWidgetItem* row, bool principal,
                                          const std::function<void(TGateway&)>& change)
{
    TGateway* gateway = GatewayOf(row);
    // The change is made on a copy; the model's gateway takes it only once the appliance has
    // accepted it. Neither row nor busy_ is tested here, so callers have to check what they need
    // beforehand.
    TGateway changed = *gateway;
    change(changed);
    if (!changed.Differs(*gateway))
        return;
    TPending pending(busy_);
    QTreeWidget* table = TableOf(principal);
    const int index = table->indexOfTopLevelItem(row);
    // Its own place when a gateway follows it, else the end.
    const int position = index == table->topLevelItemCount() - 1 ? -1 : index + 1;
    // The result is not needed: the tables are filled from the model either way, which then holds
    // the new values or still the old ones.
    ReplaceGateway(*gateway, principal, changed, principal, position, position);
    if (!outOfStep_) {
        FillGateways();
        Focus(table, index);
        FillRouter();
    }
}

void TforRoutesConfiguration::EditFirstPrincipal(const std::string& host, const std::string& comment)
{
    // Needs at least one main gateway, which both callers check by the count. It also expects the
    // table to mirror the list, so that row 0 is the first gateway.
    EditGateway(tlMainGateways->topLevelItem(0), true, [&](TGateway& g) {
        g.Host = host;
        g.Comment = comment;
    });
}

void TforRoutesConfiguration::ChooseGatewayHost()
{
    bool principal = true;
    QTreeWidgetItem* row = FocusedGateway(principal);
    if (busy_ || !row)
        return;
    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    if (TFWObjectV2* current =
            Session()->GetObjectList().FindObjectOfKinds(GatewayOf(row)->Host, KindSet({fwoHOST})))
        request.AddObject(current);
    // Unlike the check group, the host cannot be "none": a gateway without a host would have no
    // address to route to.
    if (!SelectObjects(request) || request.Objects.empty() || !request.Objects.front() ||
        request.Objects.front()->IsNone)
        return;
    const std::string host = request.Objects.front()->GetDisplayName();
    EditGateway(row, principal, [&](TGateway& g) { g.Host = host; });
}

void TforRoutesConfiguration::ChooseGatewayCheck()
{
    bool principal = true;
    QTreeWidgetItem* row = FocusedGateway(principal);
    if (busy_ || !row)
        return;
    TFWObjectV2Select request(TSelectKinds(skHosts | skGroups), sboOfferNone, 0, ssLocal | ssGlobal);
    if (TFWObjectV2* current =
            Session()->GetObjectList().FindObjectOfKinds(GatewayOf(row)->Check, KindSet({fwoHOST, fwoGROUP})))
        request.AddObject(current);
    if (!SelectObjects(request) || request.Objects.empty())
        return;
    TFWObjectV2* chosen = request.Objects.front();
    // "None" clears the check, and the gateway itself is then tested, as the help text of the page
    // says.
    const std::string check = !chosen || chosen->IsNone ? std::string() : chosen->GetDisplayName();
    EditGateway(row, principal, [&](TGateway& g) { g.Check = check; });
}

void TforRoutesConfiguration::SetGatewayComment(const std::string& comment)
{
    // Only main gateways have editable comments, so the current row of the main table is the
    // edited one and the category is fixed.
    QTreeWidgetItem* row = tlMainGateways->currentItem();
    if (busy_ || !row)
        return;
    std::string text = comment;
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    EditGateway(row, true, [&](TGateway& g) { g.Comment = text; });
}

void TforRoutesConfiguration::SetFailover(bool on)
{
    // The click has already toggled the check box, so it is put back when the change cannot be
    // made now.
    if (busy_ || on == Gateways().State) {
        cbGatewayFailover->setChecked(Gateways().State);
        return;
    }
    {
        // The block ends the pending state before ChooseLoadBalancing is called below, which would
        // return at once if busy_ were still set.
        TPending pending(busy_);
        if (!command_.GatewaySetState(on)) {
            cbGatewayFailover->setChecked(Gateways().State);
            return;
        }
    }
    Gateways().State = on;
    gatewaysChanged_ = true;
    EnableLoadBalancing();
    // Failover switched on without balancing starts with balancing by source. Setting the button
    // from code does not emit idClicked, so the choice is also passed on by hand.
    if (on && !zel_.Hostlb) {
        SetLoadBalancingButtons(lbSource);
        ChooseLoadBalancing(lbSource);
    }
}

void TforRoutesConfiguration::ChooseLoadBalancing(int choice)
{
    if (busy_)
        return;
    TPending pending(busy_);
    const int previous = lastChoice_;
    lastChoice_ = choice;
    // No balancing clears both flags, by source sets the host flag alone, by destination sets
    // both.
    const bool host = choice != lbNone, connection = choice == lbDestination;
    auto back = [&] {
        lastChoice_ = previous;
        // Shows what zel_ holds after a failure, not simply the former button. Going from none to
        // destination, if the host part succeeds and the connection part fails, by source is
        // shown. A negative earlier choice can leave all buttons unchecked.
        SetLoadBalancingButtons(zel_.Hostlb && zel_.Connlb ? lbDestination : zel_.Hostlb ? lbSource : previous < 0 ? -1 : lbNone);
    };
    if (zel_.Hostlb != host) {
        // Set before the call because ZELHost is given zel_ itself; turned back if the appliance
        // refuses.
        zel_.Hostlb = host;
        if (!IZEL::ZELHost(Session(), &zel_)) {
            zel_.Hostlb = !host;
            back();
            return;
        }
        gatewaysChanged_ = true;
    }
    if (zel_.Connlb != connection) {
        // The connection setting is kept per profile, so it goes to each listed one and stops at
        // the first failure. zel_.Connlb changes only after all have accepted, so choosing the
        // same option again sends it to all of them once more.
        bool all = true;
        for (int i = 0; i < profiles_.Count() && all; ++i)
            if (ListedProfile(profiles_.GetItem(i)))
                all = IZEL::ZELSetLBConnection(Session(), connection, profiles_.GetItem(i));
        if (!all) {
            back();
            return;
        }
        zel_.Connlb = connection;
        gatewaysChanged_ = true;
    }
}
