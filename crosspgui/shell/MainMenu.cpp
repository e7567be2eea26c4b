/*
 * Describes the monitor's views in two static structures: a flat list giving each view code its
 * caption and icon file, and a nested table giving the menu's hierarchy. Both are keyed by the
 * same code, so a view needs a row in each to be found in the hierarchy and shown with its own
 * caption and icon. Lookups are linear scans, and a code without a row yields a fallback instead
 * of an error. The nested table is writable and shared by everyone who obtains it through table().
 */
#include "crosspgui/shell/MainMenu.h"

#include "crosspgui/common/MenuItem.h"
#include "crosspgui/common/CommLog.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>

namespace {

struct ViewResource {
    qint32 code;
    const char* text;
    const char* icon;
};

// QT_TRANSLATE_NOOP only marks the captions for extraction and leaves the English text in place;
// text() translates it at each call. The context "MainMenu" must therefore be the same here and
// there, or the translation is not found.
const ViewResource Resources[] = {
    { MainMenu::DataSources, QT_TRANSLATE_NOOP("MainMenu", "Firewalls"), "general-firewall.png" },
    { MainMenu::Console, QT_TRANSLATE_NOOP("MainMenu", "Console"), "generic.png" },
    { MainMenu::Dashboard, QT_TRANSLATE_NOOP("MainMenu", "Dashboard"), "general-dashboard.png" },
    { MainMenu::Alarms, QT_TRANSLATE_NOOP("MainMenu", "Activity"), "monitoring-alarm.png" },
    { MainMenu::Vulnerabilities, QT_TRANSLATE_NOOP("MainMenu", "Veyrac"), "monitoring-pvm.png" },
    { MainMenu::Hosts, QT_TRANSLATE_NOOP("MainMenu", "Hosts"), "monitoring-host.png" },
    { MainMenu::Interfaces, QT_TRANSLATE_NOOP("MainMenu", "Interfaces"), "monitoring-interface.png" },
    { MainMenu::QoS, QT_TRANSLATE_NOOP("MainMenu", "Quality of Service"), "monitoring-qos.png" },
    { MainMenu::Users, QT_TRANSLATE_NOOP("MainMenu", "Users"), "monitoring-users.png" },
    { MainMenu::DynamicLists, QT_TRANSLATE_NOOP("MainMenu", "Dynamic address lists"), "monitoring-blacklists.png" },
    { MainMenu::VpnTunnels, QT_TRANSLATE_NOOP("MainMenu", "VPN tunnels"), "vpn-vpn_tunnel.png" },
    { MainMenu::Livefeed, QT_TRANSLATE_NOOP("MainMenu", "Livefeed"), "system-livefeed.png" },
    { MainMenu::Services, QT_TRANSLATE_NOOP("MainMenu", "Services"), "system-services.png" },
    { MainMenu::Hardware, QT_TRANSLATE_NOOP("MainMenu", "Hardware"), "system-hardware.png" },
    { MainMenu::Filtering, QT_TRANSLATE_NOOP("MainMenu", "Filtering policy"), "policy-filtering.png" },
    { MainMenu::VpnPolicy, QT_TRANSLATE_NOOP("MainMenu", "VPN policy"), "policy-ipsec.png" },
    { MainMenu::LogSpace, QT_TRANSLATE_NOOP("MainMenu", "Log spacing"), "log-graph.png" },
    { MainMenu::VpnLog, QT_TRANSLATE_NOOP("MainMenu", "Vpn"), "log-vpn.png" },
    { MainMenu::SystemLog, QT_TRANSLATE_NOOP("MainMenu", "System"), "log-system.png" },
};

const ViewResource* resourceOf(qint32 code)
{
    for (const ViewResource& resource : Resources) {
        if (resource.code == code)
            return &resource;
    }
    return nullptr;
}

// A view whose window is not part of this program yet has the flag 0 until
// its window joins MainForm::createView.
MenuItem FirewallsChildren[] = {
    { MainMenu::Console, nullptr, nullptr, 1 },
    { 0, nullptr, nullptr, 0 },
};

// The row with id 0 ends the level. rowOf() has no other bound, so it must stay last.
MenuItem LogSpaceChildren[] = {
    { MainMenu::VpnLog, nullptr, nullptr, 1 },
    { MainMenu::SystemLog, nullptr, nullptr, 1 },
    { 0, nullptr, nullptr, 0 },
};

MenuItem Table[] = {
    { MainMenu::DataSources, nullptr, FirewallsChildren, 1 },
    { MainMenu::Dashboard, nullptr, nullptr, 1 },
    { MainMenu::Alarms, nullptr, nullptr, 1 },
    { MainMenu::Vulnerabilities, nullptr, nullptr, 1 },
    { MainMenu::Hosts, nullptr, nullptr, 1 },
    { MainMenu::Interfaces, nullptr, nullptr, 1 },
    { MainMenu::QoS, nullptr, nullptr, 1 },
    { MainMenu::Users, nullptr, nullptr, 1 },
    { MainMenu::DynamicLists, nullptr, nullptr, 1 },
    { MainMenu::VpnTunnels, nullptr, nullptr, 1 },
    { MainMenu::Livefeed, nullptr, nullptr, 1 },
    { MainMenu::Services, nullptr, nullptr, 1 },
    { MainMenu::Hardware, nullptr, nullptr, 1 },
    { MainMenu::Filtering, nullptr, nullptr, 1 },
    { MainMenu::VpnPolicy, nullptr, nullptr, 1 },
    { MainMenu::LogSpace, nullptr, LogSpaceChildren, 1 },
    { 0, nullptr, nullptr, 0 },
};

} // namespace

// Hands out the static array itself, not a copy: a flag changed through this pointer also changes
// what hasWindow() answers.
MenuItem* MainMenu::table()
{
    return Table;
}

namespace {

// Searches depth first, each row before its children. Console, for example, does not match the
// DataSources row and is then found in FirewallsChildren. A null level ends the loop at once, so
// rows without children need no test before the recursion. Code 0 is never found, as it marks the
// end.
const MenuItem* rowOf(const MenuItem* level, qint32 code)
{
    for (const MenuItem* entry = level; entry && entry->id != 0; ++entry) {
        if (entry->id == code)
            return entry;
        if (const MenuItem* child = rowOf(entry->children, code))
            return child;
    }
    return nullptr;
}

} // namespace

bool MainMenu::hasWindow(qint32 code)
{
    const MenuItem* row = rowOf(Table, code);
    // Only the low byte of the flag counts: 1 gives true, while 0x100 would give false. A code
    // without a row also gives false.
    return row && (row->flag & 0xFF) != 0;
}

QIcon MainMenu::icon(qint32 code)
{
    const ViewResource* resource = resourceOf(code);
    // An unknown code still gets the generic icon, so the caller need not handle a failure; the
    // debug log is the only trace.
    if (!resource || !resource->icon) {
        CommLog::logDebug(QStringLiteral("MainMenu::icon(): Invalid ID %1").arg(code));
        return QIcon(QStringLiteral(":/Resources/48x32/generic.png"));
    }
    return QIcon(QStringLiteral(":/Resources/48x32/") + QLatin1String(resource->icon));
}

// Translates at the time of the call, so a translator must be installed before the captions are
// requested. An unknown code gives a visible placeholder, without the log entry icon() writes.
QString MainMenu::text(qint32 code)
{
    const ViewResource* resource = resourceOf(code);
    return resource ? QCoreApplication::translate("MainMenu", resource->text)
                    : QCoreApplication::translate("MainMenu", "non defined resource");
}

// Fills column 0 of the tree entry from the row's id. The row's item must already point to a live
// tree entry, since it is dereferenced directly.
void MainMenu::on_treeWidgetMenu_setResources(MenuItem* menu)
{
    menu->item->setText(0, text(menu->id));
    menu->item->setIcon(0, icon(menu->id));
}
