#include "console/manager/DManagerModules.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelUtils.h"
#include "compo/Translator.h"
#include "compo/ZelControls.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IAntispam.h"
#include "firewall/modules/src/bind/IAntivirus.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/bind/IAutoUpdate.h"
#include "firewall/modules/src/bind/IDHCP.h"
#include "firewall/modules/src/bind/IDNS.h"
#include "firewall/modules/src/bind/IFilter.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IMailSetup.h"
#include "firewall/modules/src/bind/INTP.h"
#include "firewall/modules/src/bind/INat.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/bind/IPVM.h"
#include "firewall/modules/src/bind/IProxy.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/IRoute.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/bind/Isnmp.h"
#include "firewall/modules/src/bind/ModuleMenu.h"
#include "firewall/modules/src/bind/SlotHandler.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

constexpr const char* kTagProperty = "Tag";

uint32_t Right(const char* keyword)
{
    return TextToRights(keyword);
}

// The pictures of the areas: a coloured disc with the area's letter.
QIcon AreaIcon(int image)
{
    static const struct {
        const char* letter;
        QRgb colour;
    } pictures[] = {
        {"", 0xff9aa4b0},  {"O", 0xff3d6fb0}, {"N", 0xff2e8b57}, {"P", 0xffc0392b}, {"L", 0xff7f8c8d},
        {"C", 0xff8e44ad}, {"K", 0xffd68910}, {"A", 0xff16a085}, {"V", 0xff2471a3}, {"X", 0xff6c3483},
        {"S", 0xff117a65}, {"F", 0xffb03a2e}, {"T", 0xffa04000}, {"M", 0xff1f618d}, {"H", 0xff7d6608},
        {"J", 0xff943126}, {"R", 0xff1e8449}, {"U", 0xff5b2c6f}, {"Q", 0xff2c3e50},
    };
    const auto& picture = pictures[std::clamp(image, 0, static_cast<int>(std::size(pictures)) - 1)];
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(picture.colour));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(picture.letter));
    return QIcon(pixmap);
}

// One item's handler: the module it needs, its call (the export's answer, or
// true for an export without one) and the refresh flags it sets.
struct THandler {
    TModuleBinding& (*Binding)();
    std::function<bool(TFirewallSession* session)> Call;
    int Before = 0;    // set before the call
    int OnTrue = 0;    // set when the call answers true
    int After = 0;     // set after the call
};

// The slot manager on the slots of one rule module (global: its global slots).
bool ManageSlots(TFirewallSession* session, bool (*fill)(TSlotHandler*), bool global = false)
{
    TSlotHandler handler;
    handler.Global = global;
    if (!fill(&handler))
        return false;
    if (!ISlots::Binding().LoadOptional(ApplicationRepository()))
        return false;
    int32_t changed = 0;
    return ISlots::SlotManager(session, &handler, &changed) && changed != 0;
}

const std::map<int, THandler>& Handlers()
{
    static const std::map<int, THandler> handlers = {
        {11, {IObjectsDB::Binding, [](TFirewallSession* s) { return IObjectsDB::ObjectDBEditor(s, nullptr); }}},
        {20, {INetwork::Binding, [](TFirewallSession* s) { return INetwork::NetworkConfiguration(s); }}},
        {21, {IRoute::Binding, [](TFirewallSession* s) { return IRoute::RouteConfiguration(s); }}},
        {12, {IZEL::Binding, [](TFirewallSession* s) { return IZEL::LaunchZELConfiguration(s, nullptr, -1); }}},
        {13, {IPVM::Binding, [](TFirewallSession* s) { return IPVM::PVMConfiguration(s); }}},
        {14, {IMailSetup::Binding, [](TFirewallSession* s) { return IMailSetup::LaunchMailConfiguration(s); }}},
        {15, {ILog::Binding, [](TFirewallSession* s) { return ILog::LogConfiguration(s); }}},
        {16, {IAutoUpdate::Binding, [](TFirewallSession* s) { return IAutoUpdate::SetupAutoUpdateConfiguration(s); },
              rfAutoUpdate}},
        {17, {IObjectsDB::Binding, [](TFirewallSession* s) { return IObjectsDB::ConfigCalendars(s, nullptr); }}},
        {18, {ISlots::Binding, [](TFirewallSession* s) { return ISlots::SlotScheduler(s, 1); }}},
        {19, {IVpn::Binding, [](TFirewallSession* s) { return IVpn::CertificatesConfiguration(s); }}},
        {22, {IFilter::Binding, [](TFirewallSession* s) { return ManageSlots(s, IFilter::GetSlotHandler, true); },
              0, rfSlots}},
        {23, {IFilter::Binding, [](TFirewallSession* s) { return ManageSlots(s, IFilter::GetSlotHandler); },
              0, rfSlots}},
        {24, {INat::Binding, [](TFirewallSession* s) { return ManageSlots(s, INat::GetSlotHandler); },
              0, rfSlots}},
        {33, {IVpn::Binding, [](TFirewallSession* s) { return ManageSlots(s, IVpn::GetSlotHandler); },
              0, rfSlots}},
        {44, {IUrl::Binding, [](TFirewallSession* s) { return ManageSlots(s, IUrl::GetSlotHandler); },
              0, rfSlots}},
        {25, {IFilter::Binding, [](TFirewallSession* s) { return IFilter::EditImplicitRules(s); }}},
        {26, {IQos::Binding, [](TFirewallSession* s) { return IQos::LaunchQosConfiguration(s); }}},
        {27, {IPKI::Binding, [](TFirewallSession* s) { return IPKI::LaunchPKIConfiguration(s); }, 0, rfTree}},
        {28, {IPKI::Binding, [](TFirewallSession* s) { IPKI::LaunchRequestList(s, 0); return true; }}},
        {29, {IAuth::Binding, [](TFirewallSession* s) { IAuth::LaunchAuthConfig(s); return true; }}},
        {30, {ILdap::Binding, [](TFirewallSession* s) { return ILdap::SetupLDAPConfiguration(&s); }}},
        {31, {IPKI::Binding, [](TFirewallSession* s) { IPKI::LaunchRequestList(s, 1); return true; }}},
        {32, {IVpn::Binding, [](TFirewallSession* s) { return IVpn::PreSharedKeyConfiguration(s); }}},
        {34, {IVpn::Binding, [](TFirewallSession* s) { return IVpn::PPTPConfiguration(s); }}},
        {35, {IXvpn::Binding, [](TFirewallSession* s) { return IXvpn::XvpnConfiguration(s); }}},
        {36, {IProxy::Binding, [](TFirewallSession* s) { IProxy::ProxyGlobalConfiguration(s); return true; }, 0, 0, rfSlots}},
        {37, {IProxy::Binding, [](TFirewallSession* s) { IProxy::LaunchProxySmtp(s, nullptr); return true; }}},
        {38, {IProxy::Binding, [](TFirewallSession* s) { IProxy::LaunchProxyPop3(s, nullptr); return true; }}},
        {39, {IProxy::Binding, [](TFirewallSession* s) { IProxy::HttpProxyConfiguration(s, nullptr); return true; },
              0, 0, rfSlots}},
        {40, {IProxy::Binding, [](TFirewallSession* s) { IProxy::FTPProxyConfiguration(s, nullptr); return true; },
              0, 0, rfSlots}},
        {41, {IAntispam::Binding, [](TFirewallSession* s) { return IAntispam::AntiSpamConfiguration(s); }}},
        {42, {IAntivirus::Binding, [](TFirewallSession* s) { IAntivirus::AVConfig(s); return true; }}},
        {43, {IUrl::Binding, [](TFirewallSession* s) { return IUrl::UrlGroupsEdit(s); }, 0, rfSlots}},
        {45, {IDHCP::Binding, [](TFirewallSession* s) { IDHCP::LaunchDHCPConfiguration(s); return true; }}},
        {46, {IDNS::Binding, [](TFirewallSession* s) { return IDNS::LaunchDNSConfiguration(s); }, rfAutoUpdate}},
        {47, {INTP::Binding, [](TFirewallSession* s) { return INTP::LaunchNTPConfiguration(s); }}},
        {48, {Isnmp::Binding, [](TFirewallSession* s) { Isnmp::LaunchSnmpConfiguration(s); return true; }}},
    };
    return handlers;
}

} // namespace

TdmManagerModules::TdmManagerModules(QObject* owner, bool globalMode)
    : QObject(owner)
    , globalMode_(globalMode)
{
    setObjectName("dmManagerModules");
    ShowError = [](const std::string& text) { ZelShowMessage(text, kMessageError); };
    ppmModules = new QMenu();
    ppmModules->setObjectName("ppmModules");
    connect(this, &QObject::destroyed, ppmModules, &QObject::deleteLater);
    // The menu's items in order, each under its parent's tag (0: the menu itself).
    struct TItem {
        int tag;
        int parent;
        const char* name;
        const char* caption;
        const char* hint;
        int image;
    };
    static const TItem items[] = {
        {11, 0, "miObjects", "Objects", "Objects and services configuration", 1},
        {1, 0, "menuNodeNetwork", "Network", "Network configuration", 2},
        {20, 1, "miNetworkInterfaces", "Interfaces", "", 2},
        {21, 1, "miNetworkRouting", "Routing", "", 2},
        {12, 0, "miZel", "Intrusion Prevention", "", 3},
        {13, 0, "miPVM", "Veyrac", "", 0},
        {14, 0, "miMails", "Mails", "", 13},
        {15, 0, "miLog", "Logs", "", 4},
        {16, 0, "miAutoupdate", "Livefeed", "", 0},
        {17, 0, "miCalendars", "Calendars", "", 5},
        {18, 0, "miSlotScheduler", "Slots scheduler", "", 5},
        {19, 0, "miCertificates", "Certificates", "Certificates manager", 6},
        {2, 0, "menuNodePolicyGlobal", "Global Policy", "", 3},
        {22, 2, "miPolicyGlobalFilter", "Filter", "Global filter rules edition", 11},
        {3, 0, "menuNodePolicy", "Policy", "", 3},
        {23, 3, "miPolicyFilter", "Filter", "Filter rules edition", 11},
        {24, 3, "miPolicyNAT", "NAT", "NAT rules edition", 12},
        {25, 3, "miPolicyImplicitRules", "Implicit rules", "", 3},
        {26, 3, "miPolicyQoS", "Quality of Service", "", 18},
        {4, 0, "menuNodePKI", "PKI", "", 6},
        {27, 4, "miPkiGeneral", "General", "", 6},
        {28, 4, "miPkiCertificateRequestList", "Certificate requests list", "", 6},
        {5, 0, "menuNodeAuthentication", "Authentication", "", 7},
        {29, 5, "miAuthGeneral", "General", "Authentication configuration", 7},
        {30, 5, "miAuthLDAP", "LDAP database", "LDAP database configuration", 7},
        {31, 5, "miAuthUserRequestList", "User requests list", "", 7},
        {6, 0, "menuNodeVPN", "Vpn", "", 8},
        {32, 6, "miVpnIPSecKeys", "Pre-shared Keys", "IPsec keys edition", 8},
        {33, 6, "miVpnIPSecTunnels", "IPSec Tunnels", "IPsec tunnels edition", 8},
        {34, 6, "miVpnPPTP", "PPTP", "PPTP edition", 8},
        {35, 6, "miVpnSslVpn", "SSL VPN", "", 8},
        {7, 0, "menuNodeProxy", "Proxy", "", 9},
        {36, 7, "miProxyGeneral", "General", "", 9},
        {37, 7, "miProxySmtp", "SMTP Proxy", "", 13},
        {38, 7, "miProxyPop3", "POP3 Proxy", "", 13},
        {39, 7, "miProxyHttp", "HTTP Proxy", "Configure transparent HTTP proxy", 14},
        {40, 7, "miProxyFTP", "FTP Proxy", "", 11},
        {8, 0, "menuNodeAnalyze", "Content Analyze", "", 0},
        {41, 8, "miContentAntiSpam", "Anti Spam", "", 15},
        {42, 8, "miContentAntivirus", "Anti Virus", "", 16},
        {9, 8, "menuNodeUrlFiltering", "URL Filtering", "", 17},
        {43, 9, "miUrlGroups", "URL Groups", "URL groups edition", 17},
        {44, 9, "miUrlFiltering", "Filter Rules", "Web rules edition", 17},
        {10, 0, "menuNodeServices", "Services", "", 10},
        {45, 10, "miServicesDhcp", "DHCP", "", 10},
        {46, 10, "miServicesDns", "DNS", "", 10},
        {47, 10, "miServicesNtp", "NTP", "", 10},
        {48, 10, "miServicesSnmp", "SNMP", "", 10},
    };
    std::map<int, QAction*> byTag;
    for (const TItem& item : items) {
        QMenu* menu = ppmModules;
        if (item.parent != 0) {
            QAction* parent = byTag.at(item.parent);
            if (!parent->menu())
                parent->setMenu(new QMenu(ppmModules));
            menu = parent->menu();
        }
        byTag[item.tag] = AddItem(menu, item.tag, item.name, item.caption, item.hint, item.image);
    }
    ResetItems();
}

QAction* TdmManagerModules::AddItem(QMenu* menu, int tag, const char* name, const char* caption, const char* hint,
                                    int image)
{
    auto* item = new QAction(QString::fromUtf8(caption), menu);
    item->setObjectName(name);
    item->setProperty(kTagProperty, tag);
    item->setProperty(kMenuImageIndexProperty, image);
    item->setIcon(AreaIcon(image));
    if (*hint != '\0')
        item->setStatusTip(QString::fromUtf8(hint));
    menu->addAction(item);
    return item;
}

std::vector<QAction*> TdmManagerModules::AllItems() const
{
    std::vector<QAction*> items;
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* item : menu->actions()) {
            items.push_back(item);
            if (item->menu() != nullptr)
                walk(item->menu());
        }
    };
    walk(ppmModules);
    return items;
}

QAction* TdmManagerModules::Item(const char* name) const
{
    for (QAction* item : AllItems())
        if (item->objectName() == QLatin1String(name))
            return item;
    return nullptr;
}

QAction* TdmManagerModules::ItemByTag(int tag) const
{
    for (QAction* item : AllItems())
        if (item->property(kTagProperty).toInt() == tag)
            return item;
    return nullptr;
}

void TdmManagerModules::ResetItems()
{
    for (QAction* item : AllItems())
        item->setEnabled(item->menu() != nullptr && !item->menu()->actions().isEmpty());
}

void TdmManagerModules::AdaptToSession(TFirewallSession* session)
{
    Session = session;
    ResetItems();
    if (session == nullptr || !session->IsAuthenticated() || session->GetSessionLevel() == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TRestore {
        ~TRestore() { QApplication::restoreOverrideCursor(); }
    } restore;
    Item("menuNodePolicyGlobal")->setVisible(IsGlobalConfigurationShown(globalMode_));
    const int version = session->GetCommandVersion();
    if (version < 2)
        return;
    const uint32_t rights = session->GetSessionLevel();
    const auto has = [rights](const char* keyword) { return (rights & Right(keyword)) != 0; };
    const auto enable = [this](const char* name, bool enabled) { Item(name)->setEnabled(enabled); };
    const auto show = [this](const char* name, bool visible) { Item(name)->setVisible(visible); };

    show("miPolicyQoS", false);
    show("miPVM", false);
    show("miMails", false);
    enable("miObjects", has("base"));
    enable("miNetworkInterfaces", has("network"));
    enable("miNetworkRouting", has("route"));
    enable("miZel", has("other"));
    enable("miLog", has("log"));
    for (const char* name : {"miAutoupdate", "miCalendars", "miAuthLDAP", "miVpnSslVpn", "miProxySmtp", "miProxyPop3",
                             "miProxyGeneral", "miContentAntiSpam", "miServicesDhcp", "miServicesDns", "miServicesNtp",
                             "miServicesSnmp"})
        enable(name, has("other"));
    enable("miProxyFTP", has("other") && version >= 7);
    // The appliance's "Antiviral" property is read by the system module; until it is, no antivirus.
    enable("miContentAntivirus", false);
    enable("miSlotScheduler", has("filter") || has("vpn") || has("url"));
    enable("miCertificates", has("vpn"));
    enable("miPolicyGlobalFilter", has("globalfilter"));
    for (const char* name : {"miPolicyFilter", "miPolicyNAT", "miPolicyImplicitRules"})
        enable(name, has("filter"));
    // The PKI items need the authority's properties, which only the PKI module reads.
    for (const char* name : {"miAuthGeneral", "miAuthUserRequestList"})
        enable(name, has("user"));
    for (const char* name : {"miVpnIPSecKeys", "miVpnIPSecTunnels"})
        enable(name, has("vpn"));
    // Up to version 6 PPTP needs a PPTP interface, which the appliance's properties do not count here.
    enable("miVpnPPTP", has("vpn") && version > 6);
    for (const char* name : {"miProxyHttp", "miUrlGroups", "miUrlFiltering"})
        enable(name, has("url"));
    if (version >= 3) {
        show("miPolicyQoS", true);
        enable("miPolicyQoS", has("filter"));
        enable("miZel", has("zel"));
    }
    if (version >= 5) {
        show("miPVM", true);
        enable("miPVM", has("pvm"));
    }
    if (version >= 6) {
        show("miMails", true);
        enable("miMails", has("other"));
    }
}

void TdmManagerModules::RunItem(QAction* item)
{
    RunModuleOfItem(item->property(kTagProperty).toInt(), Session, RefreshFlags, ShowError);
}

bool RunModuleOfItem(int tag, TFirewallSession* session, int& refreshFlags,
                     const std::function<void(const std::string& text)>& showError)
{
    const auto found = Handlers().find(tag);
    if (found == Handlers().end())
        return false;
    const THandler& handler = found->second;
    refreshFlags |= handler.Before;
    // A module that cannot be loaded leaves the program running: the unsaved work stays.
    if (!handler.Binding().LoadOptional(ApplicationRepository())) {
        showError("Error loading module");
        return false;
    }
    const bool result = handler.Call(session);
    if (result)
        refreshFlags |= handler.OnTrue;
    refreshFlags |= handler.After;
    return result;
}

// ---- Tree

void TModulesTreeContext::Save(const QTreeView& tree)
{
    Expanded.clear();
    Selected.clear();
    FocusedTag = -1;
    const auto* model = static_cast<const QStandardItemModel*>(tree.model());
    if (const QStandardItem* focused = model->itemFromIndex(tree.currentIndex()))
        if (const QAction* item = TfrmManagerModules::NodeItem(focused))
            FocusedTag = item->property(kTagProperty).toInt();
    std::function<void(const QStandardItem*)> walk = [&](const QStandardItem* parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            const QStandardItem* node = parent->child(row);
            const int tag = TfrmManagerModules::NodeItem(node)->property(kTagProperty).toInt();
            if (tree.isExpanded(node->index()))
                Expanded.push_back(tag);
            if (tree.selectionModel()->isSelected(node->index()))
                Selected.push_back(tag);
            walk(node);
        }
    };
    walk(model->invisibleRootItem());
}

void TModulesTreeContext::Restore(QTreeView& tree) const
{
    const auto* model = static_cast<const QStandardItemModel*>(tree.model());
    const auto contains = [](const std::vector<int>& tags, int tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    QModelIndex focus;
    tree.setUpdatesEnabled(false);
    std::function<void(const QStandardItem*)> walk = [&](const QStandardItem* parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            const QStandardItem* node = parent->child(row);
            const int tag = TfrmManagerModules::NodeItem(node)->property(kTagProperty).toInt();
            if (tag >= 0) {
                tree.setExpanded(node->index(), contains(Expanded, tag));
                tree.selectionModel()->select(node->index(), contains(Selected, tag) ? QItemSelectionModel::Select
                                                                                     : QItemSelectionModel::Deselect);
                if (tag == FocusedTag)
                    focus = node->index();
            }
            walk(node);
        }
    };
    walk(model->invisibleRootItem());
    if (focus.isValid())
        tree.selectionModel()->setCurrentIndex(focus, QItemSelectionModel::NoUpdate);
    tree.setUpdatesEnabled(true);
}

TfrmManagerModules::TfrmManagerModules(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("frmMngModules");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    vtModules = new QTreeView(this);
    vtModules->setObjectName("vtModules");
    Nodes = new QStandardItemModel(this);
    vtModules->setModel(Nodes);
    vtModules->setHeaderHidden(true);
    vtModules->setIndentation(16);
    vtModules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vtModules->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtModules->setMouseTracking(true);
    vtModules->setIconSize(QSize(16, 16));
    vtModules->installEventFilter(this);
    vtModules->viewport()->installEventFilter(this);
    ApplyGridStyle(vtModules);
    connect(vtModules, &QTreeView::clicked, this, [this](const QModelIndex& index) { PostRun(index); });
    column->addWidget(vtModules);
}

QAction* TfrmManagerModules::NodeItem(const QStandardItem* node)
{
    return node != nullptr ? static_cast<QAction*>(node->data(Qt::UserRole).value<QObject*>()) : nullptr;
}

QStandardItem* TfrmManagerModules::FindNode(int tag) const
{
    std::function<QStandardItem*(QStandardItem*)> walk = [&](QStandardItem* parent) -> QStandardItem* {
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem* node = parent->child(row);
            if (NodeItem(node)->property(kTagProperty).toInt() == tag)
                return node;
            if (QStandardItem* below = walk(node))
                return below;
        }
        return nullptr;
    };
    return walk(Nodes->invisibleRootItem());
}

void TfrmManagerModules::Build(QMenu* menu, bool keepState)
{
    if (keepState)
        Context.Save(*vtModules);
    vtModules->setUpdatesEnabled(false);
    struct TResume {
        TfrmManagerModules* frame;
        bool keep;
        ~TResume()
        {
            frame->vtModules->setUpdatesEnabled(true);
            if (keep)
                frame->Context.Restore(*frame->vtModules);
        }
    } resume{this, keepState};
    Nodes->clear();
    for (QAction* item : menu->actions())
        AddMenuItemNode(Nodes->invisibleRootItem(), item);
    // Room for the captions: the view around grows to it.
    setMinimumWidth(CaptionsWidth(*menu));
}

int TfrmManagerModules::CaptionsWidth(const QMenu& menu) const
{
    int caption = 0;
    for (const QAction* item : menu.actions())
        caption = std::max(caption, vtModules->fontMetrics().horizontalAdvance(item->text().remove('&')));
    // The branch, the icon and its gap, the frame and the scroll bar beside the captions.
    return caption + vtModules->indentation() + vtModules->iconSize().width() + 8 + 2 * vtModules->frameWidth()
           + vtModules->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vtModules);
}

bool TfrmManagerModules::AddMenuItemNode(QStandardItem* parent, QAction* item)
{
    if (!item->isVisible())
        return false;
    auto* node = new QStandardItem(item->icon(), item->text().remove('&'));
    node->setData(QVariant::fromValue<QObject*>(item), Qt::UserRole);
    node->setToolTip(item->statusTip());
    node->setEditable(false);
    parent->appendRow(node);
    bool enabled = item->isEnabled();
    if (item->menu() != nullptr) {
        bool anyChild = false;
        for (QAction* child : item->menu()->actions())
            anyChild = AddMenuItemNode(node, child) || anyChild;
        enabled = enabled && anyChild;
    }
    if (!enabled)
        node->setForeground(vtModules->palette().brush(QPalette::Disabled, QPalette::Text));
    node->setData(enabled, Qt::UserRole + 1);
    return enabled;
}

void TfrmManagerModules::PostRun(const QModelIndex& index)
{
    QStandardItem* node = Nodes->itemFromIndex(index);
    if (node == nullptr)
        return;
    QPointer<QAction> item = NodeItem(node);
    const bool leaf = node->rowCount() == 0;
    QMetaObject::invokeMethod(
        this,
        [this, item, leaf] {
            if (leaf && item != nullptr && item->isEnabled())
                RunNode(item);
        },
        Qt::QueuedConnection);
}

void TfrmManagerModules::RunNode(QAction* item)
{
    if (OnBeforeItem)
        OnBeforeItem(item);
    QPointer<TfrmManagerModules> alive(this);
    struct TAfter {
        QPointer<TfrmManagerModules>& frame;
        QAction* item;
        ~TAfter()
        {
            if (frame != nullptr && frame->OnAfterItem)
                frame->OnAfterItem(item);
        }
    } after{alive, item};
    if (OnRunItem)
        OnRunItem(item);
    QApplication::processEvents();
}

bool TfrmManagerModules::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vtModules && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            PostRun(vtModules->currentIndex());
            return true;
        }
    }
    if (watched == vtModules->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QModelIndex index = vtModules->indexAt(move->position().toPoint());
        const QRect label = vtModules->visualRect(index);
        const bool onItem = index.isValid() && label.contains(move->position().toPoint());
        vtModules->viewport()->setCursor(onItem ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return QFrame::eventFilter(watched, event);
}
