/*
 * Asks the firewall model where an object is used, shows the answer as a tree of groups and
 * modules, and turns the user's choice into a result code. CheckObjectUsage runs the check and,
 * depending on its mode, opens TformCheck. The window passes the configuration lines through
 * TZelModules: Fill builds the rows from kModules, Mark flags those named in the lines, Collect
 * gathers the flagged ones, and FillTree draws them. A click on a module row opens its editor
 * through TZelModule::Execute and then checks the object again. The editorsHeld flag is shared by
 * all check windows and lets one of them at a time offer editors.
 */
#include "firewall/modules/ObjectsDB/src/FObjectCheck.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/BindingUi.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/bind/IAutoUpdate.h"
#include "firewall/modules/src/bind/IDHCP.h"
#include "firewall/modules/src/bind/IDNS.h"
#include "firewall/modules/src/bind/IDynaDnS.h"
#include "firewall/modules/src/bind/IFilter.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IMailSetup.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/bind/INTP.h"
#include "firewall/modules/src/bind/INat.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IPVM.h"
#include "firewall/modules/src/bind/IProxy.h"
#include "firewall/modules/src/bind/IRoute.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/bind/Isnmp.h"
#include "firewall/modules/src/bind/SlotHandler.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/Format.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelMessageDlgHtml.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <iterator>

using namespace objectsui;

namespace {

// Dialog result of the Force button; CheckObjectUsage maps it to coForced, apart from mrOk.
constexpr int kModalForce = 5;

// Binds the module's library when it can be, without ending the program; a
// library that cannot be bound logs the export it was wanted for.
bool Bound(TModuleBinding& binding, const char* exportName)
{
    // A library already loaded is not bound again. Without a BindingUi the load is tried with a
    // null repository.
    if (binding.IsLoaded() || binding.LoadOptional(BindingUi() ? BindingUi()->Repository() : nullptr))
        return true;
    binding.NotMapped(exportName);
    return false;
}

using TGetSlotHandler = bool (*)(TSlotHandler*, TLookup);

// The slot manager on the slots of the module whose handler get fills.
bool Slots(TFirewallSession* session, TGetSlotHandler get, bool global)
{
    // The slot manager's own library is bound here, because Execute binds just the library named
    // in the row, which is the one that supplies get.
    if (!Bound(ISlots::Binding(), "SlotManager"))
        return false;
    TSlotHandler handler;
    if (!get(&handler, TLookup::Optional))
        return false;
    // Set after get has filled the handler, so that this value is the one that counts. Filter and
    // GlobalFilter share one GetSlotHandler and differ in this flag alone.
    handler.Global = global;
    int32_t result = 0;
    // The handler is a local passed by address, and the return value, not result, is what tells
    // the caller whether the manager opened.
    return ISlots::SlotManager(session, &handler, &result);
}

using TOpen = bool (*)(TFirewallSession*);

// One line of the module table. Key is matched against the configuration lines through CheckKey,
// where a bar separates module from section. Caption is a message number. A row's position in the
// table becomes TZelModule::Index, so the table and the rows built by Fill must keep the same
// order. Open reports whether the editor opened; the entries written with ", true" ignore what the
// editor call returns and report success once it comes back.
struct TModuleRow {
    const char* Key;
    int32_t Caption;
    int32_t Image;
    TModuleBinding& (*Binding)(); // the library bound before the editor opens; none: the editor binds
    const char* Export;
    TOpen Open; // none: the row opens nothing
};

// The modules an answer can name, in the order they are listed, with the
// editor each opens.
const TModuleRow kModules[] = {
    {"Filter", 2008, 11, &IFilter::Binding, "EditSlot",
     [](TFirewallSession* s) { return Slots(s, static_cast<TGetSlotHandler>(&IFilter::GetSlotHandler), false); }},
    {"GlobalFilter", 2009, 11, &IFilter::Binding, "EditSlot",
     [](TFirewallSession* s) { return Slots(s, static_cast<TGetSlotHandler>(&IFilter::GetSlotHandler), true); }},
    {"NAT", 2010, 12, &INat::Binding, "EditSlot",
     [](TFirewallSession* s) { return Slots(s, static_cast<TGetSlotHandler>(&INat::GetSlotHandler), false); }},
    {"Url", 2011, 14, &IUrl::Binding, "EditSlot",
     [](TFirewallSession* s) { return Slots(s, static_cast<TGetSlotHandler>(&IUrl::GetSlotHandler), false); }},
    {"Zel", 2012, 3, &IZEL::Binding, "LaunchZELConfiguration",
     [](TFirewallSession* s) { return IZEL::LaunchZELConfiguration(s, nullptr, -1); }},
    {"HTTPProxy", 2013, 9, &IProxy::Binding, "HttpProxyConfiguration",
     [](TFirewallSession* s) { return IProxy::HttpProxyConfiguration(s, nullptr), true; }},
    {"POP3Proxy", 2014, 9, &IProxy::Binding, "LaunchProxyPop3",
     [](TFirewallSession* s) { return IProxy::LaunchProxyPop3(s, nullptr), true; }},
    {"SMTPProxy", 2015, 9, &IProxy::Binding, "LaunchProxySmtp",
     [](TFirewallSession* s) { return IProxy::LaunchProxySmtp(s, nullptr), true; }},
    {"DNS", 2016, 10, &IDNS::Binding, "LaunchDNSConfiguration",
     [](TFirewallSession* s) { return IDNS::LaunchDNSConfiguration(s); }},
    {"DHCP", 2017, 10, &IDHCP::Binding, "LaunchDHCPConfiguration",
     [](TFirewallSession* s) { return IDHCP::LaunchDHCPConfiguration(s), true; }},
    {"NTP", 2018, 10, &INTP::Binding, "LaunchNTPConfiguration",
     [](TFirewallSession* s) { return INTP::LaunchNTPConfiguration(s); }},
    {"SNMP", 2019, 10, &Isnmp::Binding, "LaunchSnmpConfiguration",
     [](TFirewallSession* s) { return Isnmp::LaunchSnmpConfiguration(s), true; }},
    {"Route", 2020, 2, &IRoute::Binding, "RouteConfiguration",
     [](TFirewallSession* s) { return IRoute::RouteConfiguration(s); }},
    {"Network", 2077, 2, &INetwork::Binding, "NetworkConfiguration",
     [](TFirewallSession* s) { return INetwork::NetworkConfiguration(s); }},
    {"Autoupdate", 2046, 0, &IAutoUpdate::Binding, "SetupAutoUpdateConfiguration",
     [](TFirewallSession* s) { return IAutoUpdate::SetupAutoUpdateConfiguration(s); }},
    {"DynamicDNS", 2047, 0, &IDynaDnS::Binding, "LaunchDynaDNSConfig",
     [](TFirewallSession* s) { return IDynaDnS::LaunchDynaDNSConfig(s); }},
    {"PPTPServer", 2048, 8, &IVpn::Binding, "PPTPConfiguration",
     [](TFirewallSession* s) { return IVpn::PPTPConfiguration(s); }},
    {"Security", 2049, 0, &IMaintce::Binding, "LaunchSecurityForm",
     [](TFirewallSession* s) { return IMaintce::LaunchSecurityForm(s); }},
    {"SSLVPN", 2006, 8, &IXvpn::Binding, "XvpnConfiguration",
     [](TFirewallSession* s) { return IXvpn::XvpnConfiguration(s); }},
    {"VPNTunnel", 2007, 8, &IVpn::Binding, "EditSlot",
     [](TFirewallSession* s) { return Slots(s, static_cast<TGetSlotHandler>(&IVpn::GetSlotHandler), false); }},
    {"VPNPreSharedKey", 2075, 8, nullptr, "", nullptr},
    {"Authentication", 2078, 7, &IAuth::Binding, "LaunchAuthConfig",
     [](TFirewallSession* s) { return IAuth::LaunchAuthConfig(s), true; }},
    {"LDAP", 2079, 7, &ILdap::Binding, "SetupLDAPConfiguration",
     [](TFirewallSession* s) { return ILdap::SetupLDAPConfiguration(&s); }},
    {"LogComm|Syslog", 2050, 4, &ILog::Binding, "LogConfiguration",
     [](TFirewallSession* s) { return ILog::LogConfiguration(s); }},
    {"LogComm|Mail", 2076, 13, nullptr, "",
     [](TFirewallSession* s) {
         // The library depends on the session's command version, so this row has no Binding and
         // binds for itself: version 5 goes to the log editor, version 6 to the mail setup. The &&
         // keeps the editor from being called when its library could not be bound.
         if (s->GetCommandVersion() < 6)
             return Bound(ILog::Binding(), "LogConfiguration") && ILog::LogConfiguration(s);
         return Bound(IMailSetup::Binding(), "LaunchMailConfiguration") && IMailSetup::LaunchMailConfiguration(s);
     }},
    {"Pvm", 2080, 0, &IPVM::Binding, "PVMConfiguration", [](TFirewallSession* s) { return IPVM::PVMConfiguration(s); }},
    {"Dodovoz", 2020, 2, &IRoute::Binding, "RouteConfiguration",
     [](TFirewallSession* s) { return IRoute::RouteConfiguration(s); }},
};

// Whether a check window opens module editors now: one at a time in the
// program, so that a window opened from an editor offers none itself.
bool editorsHeld = false;

// The check of the object into result; the wait window around it.
void RunCheck(TFWObjectV2& object, TFWObjectUsage& result)
{
    // An object without a session is checked without a wait window.
    IWaitForm* wait = object.Session ? object.Session->WaitForm() : nullptr;
    TWaitScope scope(wait, Message(2232));
    // The whole result is replaced, so nothing of an earlier check remains in it. If CheckUsage
    // throws, the assignment does not happen and result keeps what it held.
    result = object.CheckUsage();
}

} // namespace

bool TZelModule::Execute(TFirewallSession* session) const
{
    // Index must be the position that TZelModules::Fill gave the row; it is used on the table
    // without a range check.
    const TModuleRow& row = kModules[size_t(Index)];
    // VPNPreSharedKey is listed as a module but has no editor, so it always ends here with false.
    if (!row.Open || !session)
        return false;
    if (row.Binding && !Bound(row.Binding(), row.Export))
        return false;
    // An exception from an editor is logged under the row's key and reported as false, so it does
    // not reach the click handler of the window.
    try {
        return row.Open(session);
    } catch (const std::exception& error) {
        DebugWriteLog("objectsmod", std::string(row.Key) + " editor: " + error.what(), 0);
        return false;
    }
}

// Builds the start of a configuration line that names this module: "DNS" gives "module=DNS", and
// "LogComm|Mail" is cut at the bar into "module=LogComm section=Mail".
std::string TZelModule::CheckKey() const
{
    const size_t bar = Key.find('|');
    if (bar == std::string::npos)
        return "module=" + Key;
    return "module=" + Key.substr(0, bar) + " section=" + Key.substr(bar + 1);
}

void TZelModules::Fill()
{
    rows_.clear();
    // used_ holds pointers into rows_, so it is emptied along with it; otherwise they would dangle
    // once the rows are rebuilt.
    used_.clear();
    for (size_t i = 0; i < std::size(kModules); ++i)
        rows_.push_back({kModules[i].Key, kModules[i].Caption, kModules[i].Image, 0, int32_t(i)});
}

// Flags each row whose key begins at least one of the lines; what follows the key in the line is
// not looked at. A line starting "module=LogComm section=Mail" marks the Mail row but not the
// Syslog row. Flags from an earlier call are reset first, and used_ stays out of date until
// Collect runs.
void TZelModules::Mark(const TStringList& configuration)
{
    for (TZelModule& row : rows_) {
        const std::string key = row.CheckKey();
        row.Used = 0;
        for (const std::string& line : configuration)
            if (line.compare(0, key.size(), key) == 0) {
                // Collect tests this for non-zero only, and one matching line is enough.
                row.Used = 255;
                break;
            }
    }
}

// Keeps the table's order. The pointers stay valid as long as rows_ is not resized; Mark changes
// the rows in place and so does not disturb them.
void TZelModules::Collect()
{
    used_.clear();
    for (const TZelModule& row : rows_)
        if (row.Used)
            used_.push_back(&row);
}

// Fills result in every mode, even when no window opens. Mode 8 checks silently, modes 4 to 7 open
// the window unless Status is 1, and the others always open it. With Status 1, mode 4 returns
// coNotShown; with Status 2 it opens the window with Force and Cancel.
int CheckObjectUsage(TFWObjectV2& object, TFWObjectUsage& result, int mode, bool allowOpen)
{
    try {
        RunCheck(object, result);
        // A check that could not be made is shown like a use: a deletion
        // waits for the user's answer.
        const bool shown = mode != 8 && (mode < 4 || mode > 7 || result.Status != 1);
        if (!shown)
            return coNotShown;
        // Modes 0 to 3 and 4 to 7 repeat the same four button sets: Force and Cancel, Force alone,
        // OK and Cancel, OK alone. Mode 6, for instance, gives forceMode false and cancelMode
        // true.
        const bool forceMode = mode == 0 || mode == 1 || mode == 4 || mode == 5;
        const bool cancelMode = mode == 0 || mode == 2 || mode == 4 || mode == 6;
        TformCheck window(object, result, forceMode, cancelMode, allowOpen);
        const int modal = window.exec();
        // Any other way of ending the dialog counts as coCancelled.
        return modal == mrOk ? coConfirmed : modal == kModalForce ? coForced : coCancelled;
    } catch (const std::exception& error) {
        DebugWriteLog("objectsmod", std::string("CheckObjectUsage: ") + error.what(), 0);
        return coNotShown;
    }
}

TformCheck::TformCheck(TFWObjectV2& object, TFWObjectUsage& result, bool forceMode, bool cancelMode,
                       bool allowOpen, QWidget* owner)
    : TforBasic(owner), object_(object), result_(result)
{
    // The window claims the shared flag if it was asked to open editors, has a session to open
    // them on and no other check window holds the flag. A window opened from within an editor
    // finds it set and shows its modules as plain text.
    holdsEditors_ = allowOpen && object_.Session && !editorsHeld;
    if (holdsEditors_)
        editorsHeld = true;
    setObjectName("formCheck");
    setWindowTitle("Object Checking");
    setMinimumSize(345, 317);
    resize(420, 360);
    // Both values must be read before the object's name is set below, as ShownName depends on
    // them.
    hideBaseDn_ = Registry->GetUsersHideBaseDn();
    if (object_.Session)
        baseDn_ = object_.Session->GetLdapInfo().BaseDN;

    auto* layout = new QVBoxLayout(ClientArea());
    labObjectName = new QLabel(ClientArea());
    labObjectName->setObjectName("labObjectName");
    QFont bold = labObjectName->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    labObjectName->setFont(bold);
    // The base DN is taken off for users and user groups; names of other kinds are shown as they
    // are.
    const bool user = object_.Kind == fwoUSER || object_.Kind == fwoUSERGROUP;
    labObjectName->setText(Q(user ? ShownName(object_.GetName()) : object_.GetName()));
    layout->addWidget(labObjectName);
    labUsage = new QLabel(ClientArea());
    labUsage->setObjectName("labUsage");
    labUsage->setWordWrap(true);
    layout->addWidget(labUsage);
    vtModules = new QTreeWidget(ClientArea());
    vtModules->setObjectName("vtModules");
    vtModules->setHeaderHidden(true);
    vtModules->setRootIsDecorated(true);
    layout->addWidget(vtModules, 1);

    auto* buttons = new QHBoxLayout();
    btnRefresh = new QPushButton("Refresh", ClientArea());
    btnRefresh->setObjectName("btnRefresh");
    btnRefresh->setToolTip("Refresh");
    bCmdResult = new QPushButton("Check command result", ClientArea());
    bCmdResult->setObjectName("bCmdResult");
    bCmdResult->setToolTip("Check command result");
    buttons->addWidget(btnRefresh);
    buttons->addWidget(bCmdResult);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(btnRefresh, &QPushButton::clicked, this, [this] { btnRefreshClick(); });
    connect(vtModules, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { vtModulesClick(item); });
    // The hand over a module row whose editor may open.
    vtModules->setMouseTracking(true);
    // Module rows carry an index in UserRole, while the headings and the groups do not, so the
    // hand appears over neither of those. Greyed rows are left out through their flags. The signal
    // depends on the mouse tracking switched on above.
    connect(vtModules, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item) {
        const bool link = holdsEditors_ && item->data(0, Qt::UserRole).isValid() && (item->flags() & Qt::ItemIsEnabled);
        vtModules->viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    connect(bCmdResult, &QPushButton::clicked, this, [this] { bCmdResultClick(); });

    // "&Force" stands where OK stands.
    bForce = new QPushButton("&Force", panValidate);
    bForce->setObjectName("bForce");
    // The cast relies on panValidate having a box layout; position 0 puts the button ahead of the
    // standard ones.
    static_cast<QBoxLayout*>(panValidate->layout())->insertWidget(0, bForce);
    connect(bForce, &QPushButton::clicked, this, [this] { done(kModalForce); });
    // Force and OK exclude each other, so the window offers exactly one way to go on, and Cancel
    // is decided separately.
    bForce->setVisible(forceMode);
    bOK->setVisible(!forceMode);
    bCancel->setVisible(cancelMode);

    TTranslator translator(this);
    translator.Translate();
    // The order matters: Mark needs the rows from Fill, Collect needs the flags from Mark, and
    // FillTree draws what Collect gathered.
    modules_.Fill();
    modules_.Mark(result_.Configuration);
    modules_.Collect();
    FillTree();
}

TformCheck::~TformCheck()
{
    // A window that never claimed the flag must not clear it, or closing an inner window would
    // release the editors still held by the outer one.
    if (holdsEditors_)
        editorsHeld = false;
}

bool TformCheck::CanOpenEditors() const
{
    return holdsEditors_;
}

void TformCheck::vtModulesClick(QTreeWidgetItem* item)
{
    if (!holdsEditors_ || !item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // Headings and group rows have no index, so a click on them ends here.
    const QVariant index = item->data(0, Qt::UserRole);
    if (!index.isValid())
        return;
    // Taken before the editor runs because the refresh below rebuilds the tree and deletes item.
    // The reference itself survives that, since a refresh does not rebuild the rows.
    const TZelModule& module = modules_.Rows()[size_t(index.toInt())];
    // While the editor is open, the buttons of this window cannot end the dialog or start another
    // check. The search is recursive and so reaches the Force button in panValidate too.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setEnabled(false);
    vtModules->setUpdatesEnabled(false);
    const bool opened = module.Execute(object_.Session);
    vtModules->setUpdatesEnabled(true);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setEnabled(true);
    // An opened editor may have changed the configuration, so the object is checked again.
    // Otherwise the key is remembered as unavailable: a click on VPNPreSharedKey, which has no
    // editor, gets false from Execute and greys the row.
    if (opened)
        btnRefreshClick();
    else if (module.Index >= 0)
        unavailable_.insert(module.Key);
    // Needed for the failed case, where no refresh has redrawn the tree with the greyed row.
    FillTree();
}

std::string TformCheck::ShownName(const std::string& name) const
{
    return hideBaseDn_ ? WithoutBaseDn(name, baseDn_) : name;
}

void TformCheck::FillTree()
{
    vtModules->clear();
    labUsage->setText(Q(result_.Status == 2 ? "The use of this object couldn't have been verified."
                                            : "The object is used in the following modules :"));
    TTranslator translator(this);
    auto root = [&](const char* word) {
        auto* item = new QTreeWidgetItem(vtModules, {Q(translator.TranslateText(word))});
        item->setExpanded(true);
        return item;
    };
    // A heading appears only when there is something to list under it, so a check without groups
    // or known modules leaves the tree empty.
    if (!result_.Groups.Empty()) {
        QTreeWidgetItem* groups = root("Groups");
        for (const std::string& group : result_.Groups)
            new QTreeWidgetItem(groups, {Q(ShownName(group))});
        groups->setExpanded(true);
    }
    if (modules_.UsedCount() > 0) {
        QTreeWidgetItem* modules = root("Modules");
        for (int i = 0; i < modules_.UsedCount(); ++i) {
            const TZelModule& module = modules_.Used(i);
            auto* item = new QTreeWidgetItem(modules, {Q(ShownName(Message(module.Caption)))});
            // The position among all rows, not among the used ones, because vtModulesClick looks
            // it up in Rows(). If DNS is the only module used, i is 0 but the stored index is 8.
            // The subtraction works because Used returns a reference into that same vector.
            item->setData(0, Qt::UserRole, int(&module - modules_.Rows().data()));
            // Editors that may open are links; one whose library is missing is greyed.
            if (unavailable_.count(module.Key)) {
                // The set of unavailable keys is kept across refreshes, so the row is still grey
                // after the tree has been rebuilt.
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            } else if (holdsEditors_) {
                QFont link = item->font(0);
                link.setUnderline(true);
                item->setFont(0, link);
                item->setForeground(0, palette().color(QPalette::Link));
            }
        }
        modules->setExpanded(true);
    }
}

void TformCheck::btnRefreshClick()
{
    // Holds back input to the whole window while the check runs and the tree is replaced.
    setEnabled(false);
    RunCheck(object_, result_);
    // The rows from Fill are reused; marking resets their flags, so a module no longer used drops
    // out of the tree.
    modules_.Mark(result_.Configuration);
    modules_.Collect();
    FillTree();
    setEnabled(true);
}

void TformCheck::bCmdResultClick()
{
    // Each line ends in a break tag because the text is shown as HTML.
    auto joined = [](const TStringList& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "<br>";
        return text;
    };
    // Shows the answer as it came: group names keep their base DN, and configuration lines that
    // match no row of the module table, and so are absent from the tree, can be read here.
    ZelMessageDlgHtml(Format("%s<br><br>[Group]<br>%s<br><br>[Configuration]<br>%s",
                             {Message(2057), joined(result_.Groups), joined(result_.Configuration)}),
                      2, 480, 360, false); // room for the lists of groups and rules
}
