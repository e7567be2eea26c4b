/*
 * Lets an administrator edit the DHCP server settings of an appliance in a modal window. Init
 * downloads the settings into info_, Fill copies them into the widgets and records them as the
 * unmodified state, and on OK CloseQuery checks them, has Collect write them back into info_ and
 * has Apply upload them. Table rows carry pointers to database objects, and these pointers, not
 * the shown names, decide what is sent. The network table is derived from the ranges and hosts,
 * and a gateway changed in one place is carried over to the rows that depend on it.
 */
#include "firewall/modules/dhcp/src/FDHCPConfiguration.h"

#include "compo/Translator.h"
#include "compo/ZELDuration.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWMemberGroup.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWRangeV2.h"
#include "firewall/modules/src/network/AddressNetwork.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The bit of the session level that Init requires before it enables the OK button.
constexpr uint32_t kModifyLevel = 1;
// Lease times are in seconds. The maximum is 365 days: 365 * 86400 = 31536000. Fill brings stored
// values into these limits.
constexpr int64_t kMinLease = 600;
constexpr int64_t kMaxLease = 31536000;
// Holds the TFWObjectV2 pointer of a cell as an integer. The row does not own the object, so
// deleting a row leaves the object alone.
constexpr int kObjectRole = Qt::UserRole;
// Holds the display name of a range's gateway. The cell shows the short name, while Collect sends
// this one.
constexpr int kQualifiedRole = Qt::UserRole + 1;
// The bounds of a range row as 32-bit numbers (absent when not an address).
constexpr int kBoundRole = Qt::UserRole + 2;
// The characters a domain name may not hold.
const char* const kDomainRefused = "\t !\"&()*,;<=>\\|~";

// The kinds accepted when a stored name may stand for something other than a host, as for gateways
// and for the servers marked so in servers_.
const TFWObjectTypes kAnyKind = KindSet({fwoHOST, fwoRANGE, fwoNETWORK, fwoPROTOCOL, fwoSERVICE, fwoGROUP,
                                         fwoSERVICEGROUP, fwoUSERGROUP, fwoUSER});

void Inform(const std::string& text)
{
    ZelShowMessage(text, kMessageInformation);
}

// Gives null for a cell that never had an object set, because an absent role converts to 0.
// Callers rely on this for empty rows and for names not found in the database.
TFWObjectV2* ObjectOf(const QTreeWidgetItem* row, int column)
{
    return reinterpret_cast<TFWObjectV2*>(row->data(column, kObjectRole).value<quintptr>());
}

void SetObjectOf(QTreeWidgetItem* row, int column, TFWObjectV2* object)
{
    row->setData(column, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

// The address of a host object; empty for any other object.
std::string AddressOf(TFWObjectV2* object)
{
    // The cast also gives null for a null object, so callers may pass an empty cell straight
    // through and get an empty address.
    auto* host = dynamic_cast<TFWHostV2*>(object);
    return host ? host->GetAddress() : std::string();
}

// The numeric bounds of a range row; false when either is not an address.
bool RowBounds(const QTreeWidgetItem* row, uint32_t& first, uint32_t& last)
{
    const QVariant a = row->data(TforDHCPConfiguration::colRangeBegin, kBoundRole);
    const QVariant b = row->data(TforDHCPConfiguration::colRangeEnd, kBoundRole);
    if (!a.isValid() || !b.isValid())
        return false;
    first = a.toUInt();
    last = b.toUInt();
    return true;
}

// True just for a group object without members; an unset button (null) or a single host gives
// false and so passes the check before sending.
bool IsEmptyGroup(TFWObjectV2* object)
{
    auto* group = dynamic_cast<TFWMemberGroup*>(object);
    return group && group->GetMembers().GetCount() == 0;
}

// The duration editor set to a number of seconds, in the largest unit that divides it.
void SetSeconds(TZELDurationEdit* editor, int64_t seconds)
{
    // Tried from the largest unit down: 604800 becomes 7 days, 5400 is divisible by neither 86400
    // nor 3600 and becomes 90 minutes, and 45 falls through to seconds.
    const std::pair<TZelDuration, int64_t> units[] = {{adDay, 86400}, {adHour, 3600}, {adMinute, 60}};
    for (const auto& [unit, size] : units)
        if (seconds % size == 0) {
            editor->SetDurationStyle(unit);
            editor->SetValue(seconds / size);
            return;
        }
    editor->SetDurationStyle(adSecond);
    editor->SetValue(seconds);
}

int64_t Seconds(const TZELDurationEdit* editor)
{
    return editor->GetValueInMilliSecond() / 1000;
}

TZELDurationEdit* LeaseEditor(const char* name, QWidget* parent)
{
    auto* editor = new TZELDurationEdit(parent);
    editor->setObjectName(name);
    editor->SetMaxDurationStyle(adDay);
    editor->SetMinDurationStyle(adSecond);
    // In milliseconds the maximum is 31536000000, which does not fit in 32 bits; the 64-bit type
    // of kMaxLease keeps the product from overflowing.
    editor->SetMaxValueInMilliSecond(kMaxLease * 1000);
    editor->SetMinValueInMilliSecond(1000);
    return editor;
}

QTreeWidget* Table(const char* name, const QStringList& columns, QWidget* parent)
{
    QTreeWidget* table = PlainTable(name, columns, parent);
    for (int c = 0; c < columns.size(); ++c)
        table->setColumnWidth(c, 150);
    return table;
}

// Compares two network keys. An empty key means that the network is unknown, and it matches
// nothing, not even another empty key; otherwise two addresses outside the known networks would
// count as neighbours.
bool SameKey(const std::string& a, const std::string& b)
{
    return !a.empty() && SameText(a, b);
}

} // namespace

// ---- Building

TforDHCPConfiguration::TforDHCPConfiguration(TFirewallSession* session, QWidget* owner)
    : TforConfigurator(owner)
    , session_(session)
    , command_(session)
    , info_(std::make_unique<TDHCPInfo>())
{
    setObjectName("forDHCPConfiguration");
    setWindowTitle("DHCP Configuration");
    SetSendMode(true);
    SetConfirmOnCancel(true);
    // The dialogs for choosing objects go through this replaceable function. With a filter the
    // custom selection runs, which asks the filter for each object whether to show it; an empty
    // filter leads to the plain selection.
    SelectObjects = [this](TFWObjectV2Select& request, const TObjectFilterEvent& filter) {
        return filter ? IObjectsDB::ObjectSelectCustom(session_, &request, filter)
                      : IObjectsDB::NObjectsSelect(session_, &request);
    };
    // The page lambda captures this variable by reference. It stays null until the Server page
    // exists, so pages placed under the server must be created after it is set.
    QTreeWidgetItem* serverNode = nullptr;
    // Adds a tree node and a tab together, which keeps both in the same order. That order is part
    // of the contract: the rb constants are used as tab positions, as in EnablePages, so a page
    // inserted in between shifts those after it.
    auto page = [&](const char* caption, const char* help, bool underServer) {
        auto* item = underServer ? new QTreeWidgetItem(serverNode) : new QTreeWidgetItem(tvRubrik);
        item->setText(0, caption);
        auto* widget = new QWidget(pcDetails);
        auto* layout = new QVBoxLayout(widget);
        if (help)
            layout->addWidget(ConfiguratorHelpZone(QString::fromUtf8(help), widget));
        pcDetails->addTab(widget, caption);
        return widget;
    };
    // The cast to QVBoxLayout holds because the widgets passed in come from the page lambda, which
    // gives each one such a layout.
    auto objectButton = [&](QWidget* widget, const char* name, const char* label) {
        auto* form = new QFormLayout;
        auto* button = new TZELObjectBtn(widget);
        button->setObjectName(name);
        button->setMinimumWidth(220);
        AddFieldRow(form, label, button);
        static_cast<QVBoxLayout*>(widget->layout())->addLayout(form);
        return button;
    };
    auto stretch = [](QWidget* widget) { static_cast<QVBoxLayout*>(widget->layout())->addStretch(1); };

    QWidget* global = page("Global", nullptr, false);
    cbEnableDHCP = new QCheckBox("Enable DHCP", global);
    cbEnableDHCP->setObjectName("cbEnableDHCP");
    global->layout()->addWidget(cbEnableDHCP);
    auto* globalForm = new QFormLayout;
    ediDomainName = new QLineEdit(global);
    ediDomainName->setObjectName("ediDomainName");
    // The refused characters are escaped one by one, so that the backslash, for example, stands
    // for itself inside the bracketed class of the expression.
    ediDomainName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString("[^%1]*").arg(QRegularExpression::escape(kDomainRefused))), ediDomainName));
    AddFieldRow(globalForm, "Domain name", ediDomainName);
    static_cast<QVBoxLayout*>(global->layout())->addLayout(globalForm);
    cbDNSUpdate = new QCheckBox("Dynamic DNS update", global);
    cbDNSUpdate->setObjectName("cbDNSUpdate");
    global->layout()->addWidget(cbDNSUpdate);
    auto* lease = new QGroupBox("Client lease time", global);
    lease->setObjectName("gbLeaseTime");
    auto* leaseForm = new QFormLayout(lease);
    ediDefaultLT = LeaseEditor("ediDefaultLT", lease);
    ediMinLT = LeaseEditor("ediMinLT", lease);
    ediMaxLT = LeaseEditor("ediMaxLT", lease);
    AddFieldRow(leaseForm, "Default", ediDefaultLT);
    AddFieldRow(leaseForm, "Minimum", ediMinLT);
    AddFieldRow(leaseForm, "Maximum", ediMaxLT);
    global->layout()->addWidget(lease);
    stretch(global);

    QWidget* server = page("Server",
                           "The DHCP server gives its clients, with their address, the servers of their network: "
                           "the default gateway, the DNS, WINS, mail, time and news servers and the call manager. "
                           "Choose each of them on the pages below.",
                           false);
    stretch(server);
    // Server is the second top-level page, after Global, hence position 1.
    serverNode = tvRubrik->topLevelItem(1);
    // The server pages under "Server": each one or two object buttons.
    struct TPageButton {
        // Points to the member that receives the created button, so the table below can fill the
        // members in a loop. Pages with one button leave the second slot null, and the loop skips
        // it.
        TZELObjectBtn** button;
        const char* name;
        const char* label;
    };
    const struct {
        const char* caption;
        const char* help;
        TPageButton buttons[2];
    } serverPages[] = {
        {"Gateway", "The default gateway given to the clients of every network.",
         {{&butDefaultGateway, "butDefaultGateway", "Global default gateway:"}}},
        {"DNS", "The name servers given to the clients.",
         {{&butDNS1, "butDNS1", "Primary DNS server:"}, {&butDNS2, "butDNS2", "Secondary DNS server:"}}},
        {"Wins", "The WINS server (a host, a range or a group of hosts).", {{&butWINS, "butWINS", "WINS server:"}}},
        {"Mail", "The mail servers given to the clients.",
         {{&butSMTP, "butSMTP", "SMTP server:"}, {&butPOP, "butPOP", "POP server:"}}},
        {"Time", "The time server (a host, a range or a group of hosts).", {{&butNTP, "butNTP", "NTP server:"}}},
        {"News", "The news server given to the clients.", {{&butNews, "butNews", "News server:"}}},
        {"Call manager", "The call manager of the IP phones (a host or a group of hosts).",
         {{&butCallManager, "butCallManager", "Call Manager server:"}}},
    };
    for (const auto& [caption, help, buttons] : serverPages) {
        QWidget* widget = page(caption, help, true);
        for (const auto& [button, name, label] : buttons)
            if (button)
                *button = objectButton(widget, name, label);
        stretch(widget);
    }
    QWidget* wpad = page("WPAD", "The automatic proxy configuration of the clients' browsers.", false);
    cbEnableWPAD = new QCheckBox("Dipatch the Proxy Autoconfig File (.Pac file) via the DHCP", wpad);
    cbEnableWPAD->setObjectName("cbEnableWPAD");
    wpad->layout()->addWidget(cbEnableWPAD);
    stretch(wpad);

    auto buttonLine = [](QWidget* widget, std::initializer_list<QPushButton*> buttons) {
        auto* line = new QHBoxLayout;
        for (QPushButton* button : buttons)
            line->addWidget(button);
        line->addStretch();
        static_cast<QVBoxLayout*>(widget->layout())->addLayout(line);
    };
    QWidget* range = page("Range", "The address ranges the DHCP server leases addresses from.", false);
    tlRange = Table("tlRange", {"Object", "Begin range", "End range", "Gateway"}, range);
    // The column is hidden but in use: SetRangeGateway writes the gateway of the range here and
    // Collect reads it back.
    tlRange->setColumnHidden(colRangeGateway, true);
    range->layout()->addWidget(tlRange);
    butAddRange = NamedButton("butAddRange", "&Add", range);
    butRemoveRange = NamedButton("butRemoveRange", "&Remove", range);
    buttonLine(range, {butAddRange, butRemoveRange});

    QWidget* host = page("Host", "Hosts that always get the same address, given by their MAC address.", false);
    tlDHCPHost = Table("tlDHCPHost", {"Host", "Mac Address", "Gateway"}, host);
    tlDHCPHost->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With sorting on, writing into the sorted column can move a row at once. Code that fills rows
    // therefore turns sorting off first and on again afterwards.
    tlDHCPHost->setSortingEnabled(true);
    tlDHCPHost->sortByColumn(colHostMac, Qt::AscendingOrder);
    host->layout()->addWidget(tlDHCPHost);
    butAddDhcpHost = NamedButton("butAddDhcpHost", "&Add", host);
    butRemoveDhcpHost = NamedButton("butRemoveDhcpHost", "&Remove", host);
    butHostDefaultGateway = NamedButton("butHostDefaultGateway", "Default gateway", host);
    butHostGateway = NamedButton("butHostGateway", "Gateway...", host);
    buttonLine(host, {butAddDhcpHost, butRemoveDhcpHost, butHostDefaultGateway, butHostGateway});
    auto* hostNote = new QLabel("You can select only Host that have a valid Mac Address in the object database", host);
    hostNote->setObjectName("labHostNote");
    host->layout()->addWidget(hostNote);

    QWidget* networks = page("Gateway",
                             "Select the default gateway to be send to the client according to its network. "
                             "Networks are automatically defined according to addresses ranges.<br>Changing the "
                             "gateway for a particular host overrides the one set for its network.",
                             false);
    tlGateway = Table("tlGateway", {"Network", "Mask", "Gateway"}, networks);
    tlGateway->setSortingEnabled(true);
    tlGateway->sortByColumn(colNetworkGateway, Qt::DescendingOrder);
    networks->layout()->addWidget(tlGateway);
    butNetworkDefaultGateway = NamedButton("butNetworkDefaultGateway", "Default gateway", networks);
    butNetworkGateway = NamedButton("butNetworkGateway", "Gateway...", networks);
    buttonLine(networks, {butNetworkDefaultGateway, butNetworkGateway});
    tvRubrik->expandAll();

    // Ties each server button to its option and to the kinds the dialog offers; the last field
    // lets Fill look the stored name up among all of kAnyKind instead of hosts alone. The button
    // pointers are copied, so this must come after the pages are built. The call manager is stored
    // under the Tftp option.
    servers_ = {{butDefaultGateway, TDHCPServer::DefaultGateway, skHosts, false},
                {butWINS, TDHCPServer::Wins, TSelectKinds(skHosts | skRanges | skGroups), true},
                {butDNS1, TDHCPServer::Dns1, skHosts, false},
                {butDNS2, TDHCPServer::Dns2, skHosts, false},
                {butSMTP, TDHCPServer::Smtp, skHosts, false},
                {butPOP, TDHCPServer::Pop, skHosts, false},
                {butNews, TDHCPServer::News, skHosts, false},
                {butNTP, TDHCPServer::Ntp, TSelectKinds(skHosts | skRanges | skGroups), true},
                {butCallManager, TDHCPServer::Tftp, TSelectKinds(skHosts | skGroups), true}};
    // The entry is captured by value, so the handler does not depend on the loop variable after
    // the constructor ends.
    for (const TServerButton& s : servers_)
        s.button->OnClick = [this, s](QObject*) { ChooseServer(s); };

    ZELModify = new TZELModify(this);
    ZELModify->PalStandard.ParseTLabel = false;
    // The text compared for changes includes the qualified name. Two gateways with the same short
    // name but different display names thus count as a change of the range table.
    ZELModify->OnVstGetText = [](QTreeWidget*, QTreeWidgetItem* item, int column, std::string& text) {
        text = QStringToAnsi(item->text(column)) + "|" + QStringToAnsi(item->data(column, kQualifiedRole).toString());
    };
    // clicked fires on user action but not on setChecked, so Fill has to call EnablePages itself.
    connect(cbEnableDHCP, &QCheckBox::clicked, this, [this] { EnablePages(); });
    connect(butAddRange, &QPushButton::clicked, this, [this] { AddRange(); });
    connect(butRemoveRange, &QPushButton::clicked, this, [this] { RemoveRange(); });
    connect(butAddDhcpHost, &QPushButton::clicked, this, [this] { AddHosts(); });
    connect(butRemoveDhcpHost, &QPushButton::clicked, this, [this] { RemoveHosts(); });
    connect(butHostDefaultGateway, &QPushButton::clicked, this,
            [this] { ApplyDefaultGateway(tlDHCPHost->currentItem()); });
    connect(butHostGateway, &QPushButton::clicked, this, [this] { ChooseGateway(tlDHCPHost->currentItem()); });
    connect(butNetworkDefaultGateway, &QPushButton::clicked, this,
            [this] { ApplyDefaultGateway(tlGateway->currentItem()); });
    connect(butNetworkGateway, &QPushButton::clicked, this, [this] { ChooseGateway(tlGateway->currentItem()); });
    connect(tlDHCPHost, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row, int column) {
        if (column == colHost)
            SelectHostRows(row, false);
        else if (column == colHostGateway)
            ChooseGateway(row);
    });
    connect(tlGateway, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row, int column) {
        if (column == colNetworkGateway)
            ChooseGateway(row);
    });
    // These two tables have a gateway that Delete or Backspace can clear. The range table is left
    // out, since its gateway follows the network.
    for (QTreeWidget* table : {tlDHCPHost, tlGateway})
        table->installEventFilter(this);
    resize(760, 500);
    Splitter1->setSizes({170, 590});
    AttachRubricTranslator(*this, "Translator", [this](TTranslator& translator, QObject* component) {
        if (auto* table = qobject_cast<QTreeWidget*>(component);
            table && (table == tlRange || table == tlDHCPHost || table == tlGateway))
            TranslateColumnTitles(translator, *table);
        return true;
    });
}

TforDHCPConfiguration::~TforDHCPConfiguration() = default;

// Clears the gateway of the current row on Delete or Backspace, provided the gateway column is
// current. Returning true stops the key there; everything else goes on to the base class. One
// column constant serves both tables, which works because the gateway is the third column in each.
bool TforDHCPConfiguration::eventFilter(QObject* watched, QEvent* event)
{
    auto* table = qobject_cast<QTreeWidget*>(watched);
    if (table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && table->currentItem() &&
            table->currentColumn() == colNetworkGateway) {
            ClearGateway(table->currentItem());
            return true;
        }
    }
    return TforConfigurator::eventFilter(watched, event);
}

// True only when the dialog was accepted and its first object is a real one, so callers may use
// Objects.front() without further tests. ChooseServer does not use this, because there "none" is a
// valid answer.
bool TforDHCPConfiguration::Select(TFWObjectV2Select& request, const TObjectFilterEvent& filter)
{
    return SelectObjects(request, filter) && !request.Objects.empty() && request.Objects.front() &&
           !request.Objects.front()->IsNone;
}

// ---- Networks

bool TforDHCPConfiguration::NetworkOf(const std::string& address, std::string& network, std::string& mask) const
{
    return FindAddressNetwork(*session_, address, network, mask);
}

// Reduces an address to the address of its network, so that two addresses can be compared by
// network with SameKey. The result is empty when NetworkOf finds no network for the address.
std::string TforDHCPConfiguration::NetworkKey(const std::string& address) const
{
    std::string network, mask;
    return NetworkOf(address, network, mask) ? GetNetworkAddress(network, mask) : std::string();
}

// Finds the row whose network and mask give the same key as the address; null when there is none
// or when the network of the address is unknown.
QTreeWidgetItem* TforDHCPConfiguration::NetworkRowOf(const std::string& address) const
{
    const std::string key = NetworkKey(address);
    for (int i = 0; i < tlGateway->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tlGateway->topLevelItem(i);
        if (SameKey(key, GetNetworkAddress(QStringToAnsi(row->text(colNetwork)),
                                           QStringToAnsi(row->text(colNetworkMask)))))
            return row;
    }
    return nullptr;
}

// Serves host rows and network rows alike, so colNetworkGateway and colHostGateway must stay the
// same column number. A null gateway shows message 632 instead of a name and clears the tooltip
// and the stored object.
void TforDHCPConfiguration::SetRowGateway(QTreeWidgetItem* row, TFWObjectV2* gateway)
{
    row->setText(colNetworkGateway, AnsiToQString(gateway ? gateway->GetName() : Message(632)));
    row->setToolTip(colNetworkGateway, gateway ? AnsiToQString(gateway->GetHint()) : QString());
    SetObjectOf(row, colNetworkGateway, gateway);
}

// Unlike SetRowGateway this stores names, not the object: the short one to show and the display
// name to send. A null gateway empties both.
void TforDHCPConfiguration::SetRangeGateway(QTreeWidgetItem* row, TFWObjectV2* gateway)
{
    row->setText(colRangeGateway, AnsiToQString(gateway ? gateway->GetName() : std::string()));
    row->setData(colRangeGateway, kQualifiedRole, AnsiToQString(gateway ? gateway->GetDisplayName() : std::string()));
}

// Adds a network once. When the same network and mask are already listed it returns before
// touching the row, so the gateway passed in is ignored and no message appears.
void TforDHCPConfiguration::AddNetworkRow(const std::string& network, const std::string& mask, bool message,
                                          TFWObjectV2* gateway)
{
    for (int i = 0; i < tlGateway->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tlGateway->topLevelItem(i);
        if (SameText(QStringToAnsi(row->text(colNetwork)), network) &&
            SameText(QStringToAnsi(row->text(colNetworkMask)), mask))
            return;
    }
    auto* row = new QTreeWidgetItem(tlGateway);
    row->setText(colNetwork, AnsiToQString(network));
    row->setText(colNetworkMask, AnsiToQString(mask));
    SetRowGateway(row, gateway);
    if (message)
        Inform(GlobalTranslationContainer().GetMessageFmt(970, {network}));
}

// Drops the networks that no range and no host uses any more; call it after rows were removed from
// either table. The begin address is enough to place a range, because AddRange refuses one whose
// ends lie in different networks.
void TforDHCPConfiguration::PruneNetworkRows()
{
    // Runs from the last row to the first, because deleting a row shifts the positions of those
    // after it.
    for (int i = tlGateway->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = tlGateway->topLevelItem(i);
        const std::string key =
            GetNetworkAddress(QStringToAnsi(row->text(colNetwork)), QStringToAnsi(row->text(colNetworkMask)));
        bool used = false;
        for (int r = 0; r < tlRange->topLevelItemCount() && !used; ++r)
            used = SameKey(key, NetworkKey(QStringToAnsi(tlRange->topLevelItem(r)->text(colRangeBegin))));
        for (int h = 0; h < tlDHCPHost->topLevelItemCount() && !used; ++h)
            used = SameKey(key, NetworkKey(AddressOf(ObjectOf(tlDHCPHost->topLevelItem(h), colHost))));
        if (!used)
            delete row;
    }
}

void TforDHCPConfiguration::ApplyGatewayToRanges(const std::string& network, const std::string& mask,
                                                 TFWObjectV2* gateway)
{
    uint32_t n = 0, m = 0;
    if (!ParseIPv4(network, n) || !ParseIPv4(mask, m))
        return;
    for (int i = 0; i < tlRange->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tlRange->topLevelItem(i);
        uint32_t first = 0, last = 0;
        if (RowBounds(row, first, last) && first >= (n & m) && last <= (n | ~m))
            SetRangeGateway(row, gateway);
    }
}

// Moves hosts along when the gateway of their network changes. A host follows if it had the same
// gateway as the network did, including none at all, and lies in the network of the new gateway; a
// host given a gateway of its own keeps it. Clearing the network's gateway leaves the hosts as
// they are.
void TforDHCPConfiguration::NetworkGatewayChanged(TFWObjectV2* old, TFWObjectV2* now)
{
    if (!now)
        return;
    const std::string key = NetworkKey(AddressOf(now));
    for (int i = 0; i < tlDHCPHost->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tlDHCPHost->topLevelItem(i);
        TFWObjectV2* host = ObjectOf(row, colHost);
        if (host && ObjectOf(row, colHostGateway) == old && SameKey(key, NetworkKey(AddressOf(host))))
            SetRowGateway(row, now);
    }
}

// ---- Ranges

bool TforDHCPConfiguration::RangeIntersects(const std::string& first, const std::string& last, int own) const
{
    // The bounds are inclusive. Ranges .10 to .20 and .20 to .30 intersect, since 10 <= 30 and 20
    // <= 20; if the second starts at .21, 21 <= 20 fails and they do not.
    uint32_t a = 0, b = 0;
    if (!ParseIPv4(first, a) || !ParseIPv4(last, b))
        return false;
    for (int i = 0; i < tlRange->topLevelItemCount(); ++i) {
        // own is the position of a row to leave out, so that a listed range is not compared with
        // itself. With -1 no row is left out.
        if (i == own)
            continue;
        uint32_t c = 0, d = 0;
        // Any overlap, also a new range that encloses an existing one.
        if (RowBounds(tlRange->topLevelItem(i), c, d) && a <= d && c <= b)
            return true;
    }
    return false;
}

bool TforDHCPConfiguration::RangeAccepted(TFWObjectV2& object) const
{
    auto* range = dynamic_cast<TFWRangeV2*>(&object);
    std::string network, mask;
    // Used as the filter of the dialog. Both ends must lie in known networks, but the second call
    // overwrites the result of the first, so whether it is the same network is decided later, in
    // AddRange.
    return range && !RangeIntersects(range->GetBeginAddress(), range->GetEndAddress(), -1) &&
           NetworkOf(range->GetBeginAddress(), network, mask) && NetworkOf(range->GetEndAddress(), network, mask);
}

// Without a range object the row shows the given name and holds a null object, and Collect then
// leaves it out.
QTreeWidgetItem* TforDHCPConfiguration::AddRangeRow(TFWRangeV2* range, const std::string& name,
                                                    const std::string& begin, const std::string& end)
{
    auto* row = new QTreeWidgetItem(tlRange);
    row->setText(colRangeObject, AnsiToQString(range ? range->GetName() : name));
    SetObjectOf(row, colRangeObject, range);
    row->setText(colRangeBegin, AnsiToQString(begin));
    row->setText(colRangeEnd, AnsiToQString(end));
    uint32_t first = 0, last = 0;
    // The numeric bounds are stored together or not at all. A row without them makes RowBounds
    // return false, and the overlap and gateway checks pass it over.
    if (ParseIPv4(begin, first) && ParseIPv4(end, last)) {
        row->setData(colRangeBegin, kBoundRole, first);
        row->setData(colRangeEnd, kBoundRole, last);
    }
    return row;
}

// Adds a range after three checks: no overlap with a listed range, both ends in one known network,
// and no listed host inside it. A failed check shows its own message and leaves the tables
// unchanged.
void TforDHCPConfiguration::AddRange()
{
    TFWObjectV2Select request(skRanges, 0, 0, ssLocal | ssGlobal);
    if (!Select(request, [this](TFWObjectV2& object, bool& show) { show = RangeAccepted(object); }))
        return;
    auto* range = dynamic_cast<TFWRangeV2*>(request.Objects.front());
    if (!range)
        return;
    const std::string first = range->GetBeginAddress(), last = range->GetEndAddress();
    if (RangeIntersects(first, last, -1)) {
        Inform(Message(961));
        return;
    }
    std::string network, mask, lastNetwork, lastMask;
    if (!NetworkOf(first, network, mask) || !NetworkOf(last, lastNetwork, lastMask) ||
        !SameText(network, lastNetwork)) {
        Inform(Message(962));
        return;
    }
    uint32_t a = 0, b = 0;
    ParseIPv4(first, a);
    ParseIPv4(last, b);
    // A host with a fixed address may not lie inside a leased range, ends included. HostAccepted
    // keeps the same rule from the other side.
    for (int i = 0; i < tlDHCPHost->topLevelItemCount(); ++i) {
        uint32_t h = 0;
        if (ParseIPv4(AddressOf(ObjectOf(tlDHCPHost->topLevelItem(i), colHost)), h) && h >= a && h <= b) {
            Inform(Message(972));
            return;
        }
    }
    QTreeWidgetItem* row = AddRangeRow(range, {}, first, last);
    // The gateway comes from the first source that applies: the row of the network if it is
    // already listed, even when that row has no gateway; then the gateway the session's network
    // gives for the address; then the global default.
    TFWObjectV2* gateway = nullptr;
    if (QTreeWidgetItem* networkRow = NetworkRowOf(first))
        gateway = ObjectOf(networkRow, colNetworkGateway);
    else if (const std::string name = GetAddressGateway(*session_, first); !name.empty())
        gateway = session_->GetObjectList().FindObjectOfKinds(name, kAnyKind);
    else
        gateway = butDefaultGateway->Object();
    SetRangeGateway(row, gateway);
    AddNetworkRow(network, mask, false, gateway);
}

void TforDHCPConfiguration::RemoveRange()
{
    QTreeWidgetItem* row = tlRange->currentItem();
    if (!row || !ZelConfirmFmt(Message(963), {QStringToAnsi(row->text(colRangeBegin)),
                                              QStringToAnsi(row->text(colRangeEnd))}))
        return;
    // Deleting the item also takes it out of the table, so the networks are pruned against the
    // remaining rows.
    delete row;
    PruneNetworkRows();
}

// ---- Hosts

bool TforDHCPConfiguration::HostAccepted(TFWObjectV2& object, TFWObjectV2* rowHost) const
{
    // Decides whether a host may be offered for a row: its name is plain ASCII, its address is in
    // a known network, its MAC address is valid, it is not listed already and it lies outside the
    // listed ranges.
    auto* host = dynamic_cast<TFWHostV2*>(&object);
    if (!host)
        return false;
    const std::string name = host->GetName();
    // The cast matters where char is signed: bytes above 127 would be negative there and pass the
    // comparison.
    if (std::any_of(name.begin(), name.end(), [](char c) { return (unsigned char)c > 127; }))
        return false;
    std::string network, mask;
    if (!NetworkOf(host->GetAddress(), network, mask) || !IsValidMacAddress(host->GetMacAddress()))
        return false;
    for (int i = 0; i < tlDHCPHost->topLevelItemCount(); ++i) {
        TFWObjectV2* listed = ObjectOf(tlDHCPHost->topLevelItem(i), colHost);
        // rowHost is the host of the row being edited, so it may be chosen again; for a new row it
        // is null.
        if (listed && listed != rowHost && listed->GetDisplayName() == host->GetDisplayName())
            return false;
    }
    uint32_t h = 0;
    ParseIPv4(host->GetAddress(), h);
    for (int i = 0; i < tlRange->topLevelItemCount(); ++i) {
        uint32_t a = 0, b = 0;
        if (RowBounds(tlRange->topLevelItem(i), a, b) && h >= a && h <= b)
            return false;
    }
    return true;
}

// Writes a chosen host into a row and lists its network if needed. The host takes the gateway of
// its network row; for a network not yet listed there is none, and the new network row is
// announced to the user.
void TforDHCPConfiguration::FillHostRow(QTreeWidgetItem* row, TFWHostV2* host)
{
    row->setText(colHost, AnsiToQString(host->GetName()));
    row->setToolTip(colHost, AnsiToQString(host->GetHint()));
    SetObjectOf(row, colHost, host);
    std::string network, mask;
    // The name and the object are already set at this point, but a host outside the known networks
    // gets no MAC address, gateway or network row.
    if (!NetworkOf(host->GetAddress(), network, mask))
        return;
    row->setText(colHostMac, AnsiToQString(host->GetMacAddress()));
    QTreeWidgetItem* networkRow = NetworkRowOf(host->GetAddress());
    TFWObjectV2* gateway = networkRow ? ObjectOf(networkRow, colNetworkGateway) : nullptr;
    SetRowGateway(row, gateway);
    AddNetworkRow(network, mask, true, gateway);
}

// Lets the user choose one or more hosts. The first goes into the given row and each further one
// into a new row, so editing an existing row replaces its host and may add others.
bool TforDHCPConfiguration::SelectHostRows(QTreeWidgetItem* row, bool fresh)
{
    TFWObjectV2* current = ObjectOf(row, colHost);
    TFWObjectV2Select request(skHosts, sboMultiSelect, 0, ssLocal | ssGlobal);
    if (current)
        request.AddObject(current);
    if (!Select(request, [this, current](TFWObjectV2& object, bool& show) { show = HostAccepted(object, current); })) {
        // Only the empty row of "&Add" goes; an existing row keeps its host.
        if (fresh)
            delete row;
        return false;
    }
    // Kept off while rows are filled, since writing the MAC address could otherwise move them
    // under the running loop.
    tlDHCPHost->setSortingEnabled(false);
    bool first = true;
    for (TFWObjectV2* object : request.Objects) {
        auto* host = dynamic_cast<TFWHostV2*>(object);
        if (!host)
            continue;
        QTreeWidgetItem* target = first ? row : new QTreeWidgetItem(tlDHCPHost);
        first = false;
        FillHostRow(target, host);
    }
    tlDHCPHost->setSortingEnabled(true);
    return true;
}

void TforDHCPConfiguration::AddHosts()
{
    tlDHCPHost->setSortingEnabled(false);
    // The empty row is made before the dialog opens, because SelectHostRows needs a row to fill.
    // If the user cancels, that method deletes it and returns before it touches the sorting, so
    // sorting is turned back on here.
    auto* row = new QTreeWidgetItem(tlDHCPHost);
    tlDHCPHost->setCurrentItem(row);
    const int before = tlDHCPHost->topLevelItemCount() - 1;
    if (!SelectHostRows(row, true)) {
        tlDHCPHost->setSortingEnabled(true);
        return;
    }
    TFWObjectV2* fallback = butDefaultGateway->Object();
    for (int i = before; i < tlDHCPHost->topLevelItemCount(); ++i) {
        QTreeWidgetItem* added = tlDHCPHost->topLevelItem(i);
        const std::string address = AddressOf(ObjectOf(added, colHost));
        if (fallback && SameKey(NetworkKey(AddressOf(fallback)), NetworkKey(address)))
            SetRowGateway(added, fallback);
    }
    tlDHCPHost->setSortingEnabled(true);
}

void TforDHCPConfiguration::RemoveHosts()
{
    // A list copied from the table, so deleting its items is no problem. Several selected rows
    // share one question; otherwise the current row is asked about by name.
    const QList<QTreeWidgetItem*> selected = tlDHCPHost->selectedItems();
    if (selected.size() > 1) {
        if (!ZelConfirm(Message(1889)))
            return;
        qDeleteAll(selected);
    } else if (QTreeWidgetItem* row = tlDHCPHost->currentItem()) {
        if (!ZelConfirmFmt(Message(917), {QStringToAnsi(row->text(colHost))}))
            return;
        delete row;
    } else
        return;
    PruneNetworkRows();
}

// ---- Gateways

void TforDHCPConfiguration::ApplyDefaultGateway(QTreeWidgetItem* row)
{
    // Works for a host row and for a network row; the table the row belongs to decides how its
    // network is found.
    if (!row)
        return;
    TFWObjectV2* fallback = butDefaultGateway->Object();
    const bool networkRow = row->treeWidget() == tlGateway;
    const std::string key =
        networkRow ? GetNetworkAddress(QStringToAnsi(row->text(colNetwork)), QStringToAnsi(row->text(colNetworkMask)))
                   : NetworkKey(AddressOf(ObjectOf(row, colHost)));
    // Must be read before the row is overwritten: NetworkGatewayChanged needs the former gateway
    // to recognise the hosts that followed it.
    TFWObjectV2* old = ObjectOf(row, colNetworkGateway);
    // Without a global default the row's gateway is cleared. A default from another network leaves
    // the row as it is, since clients could not reach it directly.
    if (!fallback)
        SetRowGateway(row, nullptr);
    else if (SameKey(key, NetworkKey(AddressOf(fallback))))
        SetRowGateway(row, fallback);
    else
        return;
    if (networkRow) {
        // A changed network passes the gateway on to its ranges and hosts. With no default, the
        // ranges are cleared while NetworkGatewayChanged returns at once.
        ApplyGatewayToRanges(QStringToAnsi(row->text(colNetwork)), QStringToAnsi(row->text(colNetworkMask)), fallback);
        NetworkGatewayChanged(old, fallback);
    }
}

void TforDHCPConfiguration::ChooseGateway(QTreeWidgetItem* row)
{
    if (!row)
        return;
    const bool networkRow = row->treeWidget() == tlGateway;
    const std::string key =
        networkRow ? GetNetworkAddress(QStringToAnsi(row->text(colNetwork)), QStringToAnsi(row->text(colNetworkMask)))
                   : NetworkKey(AddressOf(ObjectOf(row, colHost)));
    TFWObjectV2* old = ObjectOf(row, colNetworkGateway);
    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    if (old)
        request.AddObject(old);
    // Offers just hosts in the network of the row. If that network is unknown, key is empty and
    // SameKey refuses every object.
    const bool chosen = Select(request, [this, key](TFWObjectV2& object, bool& show) {
        show = SameKey(key, NetworkKey(AddressOf(&object)));
    });
    // After a cancelled dialog the former gateway is written again and nothing is passed on to
    // ranges or hosts.
    TFWObjectV2* gateway = chosen ? request.Objects.front() : old;
    SetRowGateway(row, gateway);
    if (networkRow && chosen) {
        ApplyGatewayToRanges(QStringToAnsi(row->text(colNetwork)), QStringToAnsi(row->text(colNetworkMask)), gateway);
        NetworkGatewayChanged(old, gateway);
    }
}

// Expects a row; eventFilter tests for one before calling. For a network its ranges lose the
// gateway too, while its hosts keep theirs.
void TforDHCPConfiguration::ClearGateway(QTreeWidgetItem* row)
{
    SetRowGateway(row, nullptr);
    if (row->treeWidget() == tlGateway)
        ApplyGatewayToRanges(QStringToAnsi(row->text(colNetwork)), QStringToAnsi(row->text(colNetworkMask)), nullptr);
}

// Carries a new global default into the tables. It reads the new value from the button, so it must
// be called after SetObject, with the previous one as argument.
void TforDHCPConfiguration::DefaultGatewayChanged(TFWObjectV2* old)
{
    TFWObjectV2* now = butDefaultGateway->Object();
    const std::string key = now ? NetworkKey(AddressOf(now)) : std::string();
    if (now)
        for (int i = 0; i < tlDHCPHost->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tlDHCPHost->topLevelItem(i);
            TFWObjectV2* gateway = ObjectOf(row, colHostGateway);
            // A host takes the new default if it had no gateway or the old default, and if it is
            // in the same network. A gateway chosen for the host alone stays.
            if ((!gateway || gateway == old) && SameKey(key, NetworkKey(AddressOf(ObjectOf(row, colHost)))))
                SetRowGateway(row, now);
        }
    for (int i = 0; i < tlGateway->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tlGateway->topLevelItem(i);
        // Networks are touched only if they used the old default. When there was none before,
        // network rows without a gateway stay so.
        if (!old || ObjectOf(row, colNetworkGateway) != old)
            continue;
        const std::string rowKey =
            GetNetworkAddress(QStringToAnsi(row->text(colNetwork)), QStringToAnsi(row->text(colNetworkMask)));
        if (!now)
            SetRowGateway(row, nullptr);
        else if (SameKey(rowKey, key))
            SetRowGateway(row, now);
    }
}

// Calls SelectObjects directly instead of Select, because the dialog offers "none" here and
// choosing it empties the button. A cancelled dialog changes nothing, and the tables are updated
// just when the default gateway really differs.
void TforDHCPConfiguration::ChooseServer(const TServerButton& server)
{
    TFWObjectV2* old = server.button->Object();
    TFWObjectV2Select request(server.kinds, sboOfferNone, 0, ssLocal | ssGlobal);
    if (old)
        request.AddObject(old);
    if (!SelectObjects(request, {}) || request.Objects.empty())
        return;
    TFWObjectV2* chosen = request.Objects.front();
    server.button->SetObject(chosen && !chosen->IsNone ? chosen : nullptr);
    if (server.button == butDefaultGateway && server.button->Object() != old)
        DefaultGatewayChanged(old);
}

// ---- Opening, filling, enabling

bool TforDHCPConfiguration::Init()
{
    pcDetails->setCurrentIndex(0);
    // The networks of the appliance come from its network configuration.
    if (session_->GetNetworkConfig().Interfaces().GetCount() == 0)
        INetwork::NetworkLoad(session_, &session_->GetNetworkConfig(), nullptr);
    loaded_ = command_.DownloadConfig(info_);
    if (loaded_)
        Fill();
    else
        EnablePages();
    // OK needs both a loaded configuration and the right to modify; without the right the window
    // still opens for reading.
    bOK->setEnabled(loaded_ && (session_->GetSessionLevel() & kModifyLevel) != 0);
    SelectRubric(0);
    return loaded_;
}

void TforDHCPConfiguration::Fill()
{
    // These flags record that the stored configuration names objects which the database does not
    // have. CloseQuery then sends even if the user changed nothing, and Collect leaves the missing
    // objects out.
    serverReload_ = hostReload_ = rangeReload_ = false;
    TDHCPInfo& info = *info_;
    TFWObjectV2List& objects = session_->GetObjectList();
    cbEnableDHCP->setChecked(info.State);
    ediDomainName->setText(AnsiToQString(info.GetParameter(TDHCPParameter::DomainName)));
    cbDNSUpdate->setChecked(SameText(info.GetParameter(TDHCPParameter::DnsUpdate), "on"));
    cbEnableWPAD->setChecked(SameText(info.GetParameter(TDHCPParameter::Wpad), "on"));
    // atoll gives 0 for an empty or non-numeric parameter, which the limits below replace.
    auto number = [&](TDHCPParameter p) { return int64_t(std::atoll(info.GetParameter(p).c_str())); };
    int64_t d = number(TDHCPParameter::DefaultLTime), m = number(TDHCPParameter::MinLTime),
            x = number(TDHCPParameter::MaxLTime);
    // Values under 600 are replaced: the default by 604800 (7 days), the minimum by 600 and the
    // maximum by a year. A stored default of 300 with a maximum of 86400 shows 7 days for both,
    // because the maximum is raised to the default at the end.
    d = d < kMinLease ? 604800 : std::min(d, kMaxLease);
    m = std::clamp(m, kMinLease, kMaxLease);
    x = x < kMinLease ? kMaxLease : std::min(x, kMaxLease);
    SetSeconds(ediDefaultLT, d);
    SetSeconds(ediMinLT, m);
    SetSeconds(ediMaxLT, std::max(x, d));

    for (const TServerButton& s : servers_) {
        const std::string name = info.GetServer(s.option);
        TFWObjectV2* object =
            name.empty() ? nullptr : objects.FindObjectOfKinds(name, s.anyKind ? kAnyKind : KindSet({fwoHOST}));
        s.button->SetObject(object);
        // A name that is set but not found leaves the button empty; an option that was empty from
        // the start is no reason to send.
        serverReload_ = serverReload_ || (!name.empty() && !object);
    }

    tlDHCPHost->setSortingEnabled(false);
    tlDHCPHost->clear();
    tlRange->clear();
    tlGateway->clear();
    for (int i = 0; i < int(info.HostList.size()); ++i) {
        auto* row = new QTreeWidgetItem(tlDHCPHost);
        const std::string name = info.GetHostName(i);
        auto* host = dynamic_cast<TFWHostV2*>(objects.FindObjectOfKinds(name, KindSet({fwoHOST})));
        if (host) {
            row->setText(colHost, AnsiToQString(host->GetName()));
            row->setText(colHostMac, AnsiToQString(host->GetMacAddress()));
            row->setToolTip(colHost, AnsiToQString(host->GetHint()));
            SetObjectOf(row, colHost, host);
        } else {
            // The host is gone from the database: the row shows message 1753 with its name and the
            // stored MAC address, but holds no object.
            row->setText(colHost, AnsiToQString(GlobalTranslationContainer().GetMessageFmt(1753, {name})));
            row->setText(colHostMac, AnsiToQString(info.GetHostMac(i)));
            hostReload_ = true;
        }
        const std::string gate = info.GetHostGate(i);
        // "auto" is stored for a host without a gateway of its own, and it appears as no gateway.
        SetRowGateway(row, SameText(gate, "auto") ? nullptr : objects.FindObjectOfKinds(gate, kAnyKind));
    }
    tlDHCPHost->setSortingEnabled(true);
    bool intersects = false;
    for (int i = 0; i < int(info.RangeList.size()); ++i) {
        const std::string name = info.GetRangeName(i);
        auto* range = dynamic_cast<TFWRangeV2*>(objects.FindObjectOfKinds(name, KindSet({fwoRANGE})));
        rangeReload_ = rangeReload_ || !range;
        // The bounds come from the stored configuration, not from the range object, so the row
        // shows what the appliance uses.
        const std::string begin = info.GetRangeBegin(i), end = info.GetRangeEnd(i);
        QTreeWidgetItem* row =
            AddRangeRow(range, range ? std::string() : GlobalTranslationContainer().GetMessageFmt(1753, {name}), begin,
                        end);
        const std::string gate = info.GetRangeGate(i);
        TFWObjectV2* gateway = SameText(gate, "auto") ? nullptr : objects.FindObjectOfKinds(gate, kAnyKind);
        SetRangeGateway(row, gateway);
        std::string network, mask;
        if (NetworkOf(begin, network, mask))
            AddNetworkRow(network, mask, false, gateway);
        // Row i is the one just added, so the range is compared with those before it. A clash is
        // thus found when its second range arrives, and one message covers all of them.
        intersects = intersects || RangeIntersects(begin, end, i);
    }
    if (intersects)
        Inform(Message(1657));
    EnablePages();
    // Must come last: what the widgets hold now is the unmodified state, and a value written after
    // this would count as a change by the user.
    ZELModify->StoreValues();
}

void TforDHCPConfiguration::EnablePages()
{
    const bool on = cbEnableDHCP->isChecked();
    for (int i = 0; i < pcDetails->count(); ++i) {
        // The WPAD page needs a command version above 6, even with DHCP switched on.
        const bool enabled = on && (i != rbWpad || session_->GetCommandVersion() > 6);
        // Direct children are enough, because Qt disables the controls inside a group box along
        // with it. The DHCP check box itself stays usable, or the service could not be switched on
        // again.
        for (QWidget* control : pcDetails->widget(i)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->setEnabled(enabled || control == cbEnableDHCP);
    }
}

// ---- Checking and sending

bool TforDHCPConfiguration::Fault(int rubric, QWidget* focus, const std::string& text)
{
    // Shows the page with the wrong value before it explains the problem. The result is false in
    // each case, so that checks can end with "return Fault(...)".
    SelectRubric(rubric);
    if (focus)
        focus->setFocus();
    Inform(text);
    return false;
}

bool TforDHCPConfiguration::CheckConfiguration()
{
    // Pasted text passes no key filter: the domain name is checked again here.
    if (QStringToAnsi(ediDomainName->text()).find_first_of(kDomainRefused) != std::string::npos)
        return Fault(rbGlobal, ediDomainName, Message(964));
    // With DHCP switched off only the domain name is checked, since the remaining settings need
    // not be complete.
    if (!cbEnableDHCP->isChecked())
        return true;
    if (tlDHCPHost->topLevelItemCount() == 0 && tlRange->topLevelItemCount() == 0)
        return Fault(rbRange, tlRange, Message(960));
    // Enforces minimum <= default <= maximum; equal values are allowed.
    const int64_t d = Seconds(ediDefaultLT), m = Seconds(ediMinLT), x = Seconds(ediMaxLT);
    if (m > x)
        return Fault(rbGlobal, ediMinLT, Message(967));
    if (d < m)
        return Fault(rbGlobal, ediDefaultLT, Message(968));
    if (d > x)
        return Fault(rbGlobal, ediDefaultLT, Message(969));
    for (int i = 0; i < tlGateway->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = tlGateway->topLevelItem(i);
        TFWObjectV2* gateway = ObjectOf(row, colNetworkGateway);
        const std::string address = AddressOf(gateway);
        const std::string own =
            GetNetworkAddress(QStringToAnsi(row->text(colNetwork)), QStringToAnsi(row->text(colNetworkMask)));
        const std::string key = NetworkKey(address);
        // A gateway is refused if its network is known and differs from that of the row. One whose
        // network cannot be found is let through.
        if (gateway && !key.empty() && !SameKey(key, own)) {
            tlGateway->setCurrentItem(row, colNetworkGateway);
            return Fault(rbGateway, tlGateway,
                         GlobalTranslationContainer().GetMessageFmt(
                             973, {address, gateway->GetName(), QStringToAnsi(row->text(colNetwork)),
                                   QStringToAnsi(row->text(colNetworkMask))}));
        }
    }
    // These two buttons accept groups, and a group without members names no server.
    if (IsEmptyGroup(butWINS->Object()))
        return Fault(rbWins, butWINS, Message(1837));
    if (IsEmptyGroup(butNTP->Object()))
        return Fault(rbTime, butNTP, Message(1837));
    return true;
}

// Writes the state of the window into info_ for the upload. It adds to the lists of new entries,
// so Apply clears them after a failure; otherwise the next attempt would append the same entries
// again.
void TforDHCPConfiguration::Collect()
{
    TDHCPInfo& info = *info_;
    info.NewState = cbEnableDHCP->isChecked();
    const auto onOff = [](const QCheckBox* box) { return std::string(box->isChecked() ? "on" : "off"); };
    const std::tuple<TDHCPParameter, QWidget*, std::string> parameters[] = {
        {TDHCPParameter::DomainName, ediDomainName, QStringToAnsi(ediDomainName->text())},
        {TDHCPParameter::DnsUpdate, cbDNSUpdate, onOff(cbDNSUpdate)},
        {TDHCPParameter::MaxLTime, ediMaxLT, std::to_string(Seconds(ediMaxLT))},
        {TDHCPParameter::DefaultLTime, ediDefaultLT, std::to_string(Seconds(ediDefaultLT))},
        {TDHCPParameter::MinLTime, ediMinLT, std::to_string(Seconds(ediMinLT))},
        {TDHCPParameter::Wpad, cbEnableWPAD, onOff(cbEnableWPAD)}};
    // Unchanged parameters are marked to be kept, so the stored value stays even where Fill
    // displayed an adjusted one.
    for (const auto& [parameter, control, value] : parameters)
        if (ZELModify->IsControlModified(control))
            info.SetParameter(parameter, value);
        else
            info.KeepParameter(parameter);
    for (const TServerButton& s : servers_)
        if (TFWObjectV2* object = s.button->Object(); object && !object->IsNone)
            info.SetServer(s.option, object->GetDisplayName());
    // When the table changed or a stored host was missing, the complete list is given again. Rows
    // without an object are left out, which drops the missing hosts.
    if (ZELModify->IsControlModified(tlDHCPHost) || hostReload_) {
        for (int i = 0; i < tlDHCPHost->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tlDHCPHost->topLevelItem(i);
            auto* host = dynamic_cast<TFWHostV2*>(ObjectOf(row, colHost));
            TFWObjectV2* gateway = ObjectOf(row, colHostGateway);
            if (host)
                info.AddNewHost(host->GetDisplayName(), host->GetMacAddress(),
                                gateway ? gateway->GetDisplayName() : std::string());
        }
    } else
        info.HostList.clear();
    // A change in the network table counts as well, because the gateway of a network is passed on
    // to its ranges.
    if (ZELModify->IsControlModified(tlRange) || ZELModify->IsControlModified(tlGateway) || rangeReload_) {
        for (int i = 0; i < tlRange->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = tlRange->topLevelItem(i);
            if (TFWObjectV2* range = ObjectOf(row, colRangeObject))
                info.AddNewRange(range->GetDisplayName(), QStringToAnsi(row->text(colRangeBegin)),
                                 QStringToAnsi(row->text(colRangeEnd)),
                                 QStringToAnsi(row->data(colRangeGateway, kQualifiedRole).toString()));
        }
    } else
        info.RangeList.clear();
}

bool TforDHCPConfiguration::Apply()
{
    // The window takes no input while the upload runs, so the values cannot change under it.
    setEnabled(false);
    Collect();
    // Only a notice that appears when WPAD has just been switched on; the upload goes ahead
    // afterwards.
    if (session_->GetCommandVersion() > 6 && ZELModify->IsControlModified(cbEnableWPAD) && cbEnableWPAD->isChecked())
        Inform(Message(2469));
    const bool sent = command_.UploadConfig(info_.get());
    setEnabled(true);
    if (sent)
        return true;
    // The new entries are dropped and the pending activation is cancelled, so the user can correct
    // the values and press OK again. The false result keeps the window open.
    info_->ParamsNewList.clear();
    info_->ServerListToAdd.clear();
    info_->HostNewList.clear();
    info_->RangeNewList.clear();
    command_.ActivateCancel();
    return false;
}

void TforDHCPConfiguration::IsModified(bool& modified)
{
    // Without a loaded configuration there is no recorded state to compare with, so nothing counts
    // as modified.
    modified = loaded_ && ZELModify->HasChanged();
}

bool TforDHCPConfiguration::CloseQuery(int result)
{
    if (result != mrOk)
        return TforConfigurator::CloseQuery(result);
    // OK with nothing to send closes the window like Cancel. The qualified call goes straight to
    // Qt's own done and not through an override; false then tells the caller that the closing has
    // been dealt with.
    if (!ZELModify->HasChanged() && !serverReload_ && !hostReload_ && !rangeReload_) {
        QDialog::done(mrCancel);
        return false;
    }
    // The checks come before the question, so the user confirms only a configuration that can be
    // sent.
    if (!CheckConfiguration() || !ZelConfirm(Message(650)))
        return false;
    return Apply();
}

void TforDHCPConfiguration::Launch(TFirewallSession* session)
{
    // The window lives on the stack until exec returns. The session must not be null; the exported
    // function tests this before it calls.
    TforDHCPConfiguration form(session);
    if (!form.Init())
        return;
    // The wait window is hidden once loading is done, before the modal window opens.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    form.exec();
}
