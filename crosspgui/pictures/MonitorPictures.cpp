// Makes the pictures of the monitor: for each resource path its code uses a
// PNG of the size its folder names, from the icon of the installed freedesktop
// icon theme that a word of the picture vocabulary chooses, otherwise drawn;
// and the resource list that compiles them into the monitor under
// ":/Resources/<path>".
#include "compo/resmod/pictures/PictureMaker.h"
#include "crosspgui/common/ProductInfo.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

namespace {

struct MonitorPicture {
    const char* path; // below ":/Resources/"
    const char* word; // of the picture vocabulary; nullptr: drawn from the file's name
    QSize size = {}; // empty: the size the folder names
};

const MonitorPicture Pictures[] = {
    { "12x12/grid_filter.png", "find" },
    { "12x12/led_green.png", nullptr },
    { "12x12/led_grey.png", nullptr },
    { "12x12/led_orange.png", nullptr },
    { "12x12/led_red.png", nullptr },
    { "12x12/led_yellow.png", nullptr },
    { "12x12/play.png", "play" },
    // The actions and the packet of an alarm.
    { "12x12/block.png", "forbidden" },
    { "12x12/deleg.png", "swap" },
    { "12x12/packet.png", "protocol" },
    { "12x12/pass.png", "ok" },
    { "12x12/warning.png", "warning" },
    { "12x12/information.png", "information" },
    { "12x12/remote.png", "global" },
    { "12x12/local.png", "host" },
    { "16x16/about.png", "about" },
    // The alarm view's pause button.
    { "16x16/pause.png", "pause" },
    { "16x16/play.png", "play" },
    // The priorities of alarms: major and minor.
    { "16x16/flag_red.png", "flag" },
    { "16x16/flag_yellow.png", "warning" },
    { "16x16/warning.png", "warning" },
    // The classifications of alarms.
    { "16x16/alarm_application.png", "generic" },
    { "16x16/alarm_malware.png", "antivirus" },
    { "16x16/alarm_protection.png", "firewall" },
    { "16x16/addrbook_add.png", "new_contact" },
    { "16x16/addrbook_edit.png", "modify" },
    { "16x16/addrbook_remove.png", "remove" },
    { "16x16/address_book.png", "address_book" },
    { "16x16/address_book_import.png", "new_contact" },
    { "16x16/cancel.png", "cancel" },
    { "16x16/carnetadresses+connexion.png", "address_book" },
    { "16x16/cascade.png", "cascade" },
    { "16x16/checked.png", "ok" },
    { "16x16/clear.png", "clear" },
    { "16x16/direct_connection.png", "connect" },
    { "16x16/disconnection.png", "disconnect" },
    { "16x16/duplicate.png", "copy" },
    { "16x16/empty.png", nullptr },
    { "16x16/export.png", "export" },
    { "16x16/hide.png", "hide" },
    { "16x16/import.png", "import" },
    { "16x16/key.png", "key" },
    { "16x16/logdesk.png", "logs" },
    { "16x16/manager.png", "firewall" },
    { "16x16/maximize.png", "maximize" },
    { "16x16/minus.png", "remove" },
    { "16x16/monitor.png", "statistics" },
    { "16x16/monitoring.png", "advanced" },
    { "16x16/plus.png", "add" },
    { "16x16/refresh.png", "refresh" },
    { "16x16/save.png", "save" },
    { "16x16/settings.png", "config" },
    { "16x16/tile.png", "tile" },
    { "16x16/vpn_left.png", "previous" },
    { "16x16/vpn_right.png", "next" },
    { "16x16/ok.png", "supervise_ok" },
    // The types of the interfaces.
    { "16x16/ethernet.png", nullptr },
    { "16x16/interface_protected_16x16.png", nullptr },
    { "16x16/vlan.png", nullptr },
    { "16x16/interface_vlan_protected_16x16.png", nullptr },
    { "16x16/pptp.png", nullptr },
    { "16x16/dialup.png", nullptr },
    // The tool bars' large buttons and the views of the main window's tree.
    { "48x32/general-dashboard.png", "dashboard" },
    { "48x32/general-firewall.png", "firewall" },
    { "48x32/generic.png", "generic" },
    { "48x32/log-graph.png", "statistics" },
    { "48x32/log-system.png", "logs" },
    { "48x32/log-vpn.png", "vpn" },
    { "48x32/monitoring-alarm.png", "alarm" },
    { "48x32/monitoring-blacklists.png", "forbidden" },
    { "48x32/monitoring-host.png", "host" },
    { "48x32/monitoring-interface.png", "network" },
    { "48x32/monitoring-pvm.png", "vulnerability" },
    { "48x32/monitoring-qos.png", "qos" },
    { "48x32/monitoring-users.png", "users" },
    { "48x32/on-off.png", "power" },
    { "48x32/policy-filtering.png", "antivirus" },
    { "48x32/policy-ipsec.png", "ipsec" },
    { "48x32/system-hardware.png", "hardware" },
    { "48x32/system-livefeed.png", "feed" },
    { "48x32/system-services.png", "engrenage" },
    { "48x32/vpn-vpn_tunnel.png", "vpn" },
    { "help.png", "help", { 64, 64 } },
};

const QSize SplashSize(400, 250);
const QColor SplashColour(40, 80, 150);

QSize SizeOf(const MonitorPicture& entry)
{
    if (!entry.size.isEmpty())
        return entry.size;
    const QRegularExpressionMatch folder = QRegularExpression("^(\\d+)x(\\d+)/").match(QLatin1String(entry.path));
    return QSize(folder.captured(1).toInt(), folder.captured(2).toInt());
}

QImage MakePicture(const MonitorPicture& entry)
{
    const QSize size = SizeOf(entry);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QString icon
        = entry.word ? ThemeIconOfWord(QLatin1String(entry.word), qMin(size.width(), size.height())) : QString();
    if (!icon.isEmpty())
        DrawThemeIcon(painter, icon, size);
    else
        DrawPicture(painter, QFileInfo(QLatin1String(entry.path)).baseName(), size);
    return picture;
}

// The direction of an IPsec policy that protects its traffic: the plain
// arrow with the secure-channel emblem in its lower corner.
struct ProtectedDirection {
    const char* path;
    const char* arrowWord;
};

const ProtectedDirection ProtectedDirections[] = {
    { "16x16/vpn_left_ipsec.png", "previous" },
    { "16x16/vpn_right_ipsec.png", "next" },
};

QImage MakeProtectedDirection(const ProtectedDirection& entry)
{
    const QSize size(16, 16);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QString arrow = ThemeIconOfWord(QLatin1String(entry.arrowWord), 16);
    if (!arrow.isEmpty())
        DrawThemeIcon(painter, arrow, size);
    else
        DrawPicture(painter, QFileInfo(QLatin1String(entry.path)).baseName(), size);
    const QString emblem = ThemeIconOfWord(QStringLiteral("ipsec"), 16);
    if (!emblem.isEmpty()) {
        painter.translate(7, 7);
        DrawThemeIcon(painter, emblem, QSize(9, 9));
    }
    return picture;
}

// A severity of the vulnerability manager, 1 (low) to 4 (critical): as
// many of four rising bars filled, in a colour from yellow to red.
QImage MakeSeverityLevel(int level)
{
    const QColor colours[] = { QColor(230, 200, 40), QColor(245, 150, 30), QColor(230, 90, 30), QColor(200, 30, 30) };
    QImage picture(QSize(12, 12), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (int bar = 0; bar < 4; ++bar) {
        const QRect shape(bar * 3, 9 - bar * 3, 2, 3 + bar * 3);
        painter.fillRect(shape, bar < level ? colours[level - 1] : QColor(190, 190, 190));
    }
    return picture;
}

// The signal quality of a 3G modem, 0 (none) to 5: as many of five rising
// bars filled in green.
QImage MakeSignalLevel(int level)
{
    QImage picture(QSize(16, 16), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (int bar = 0; bar < 5; ++bar) {
        const QRect shape(bar * 3 + 1, 12 - bar * 3, 2, 3 + bar * 3);
        painter.fillRect(shape, bar < level ? QColor(40, 160, 60) : QColor(190, 190, 190));
    }
    return picture;
}

// The splash window and the about box show the product's name on a panel.
QImage MakeSplash()
{
    QImage picture(SplashSize, QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawTitledPanel(painter, productName(), SplashSize, SplashColour);
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    return MakePictureLibrary(argc, argv, QStringLiteral("monitor"), QStringLiteral("/Resources"), [] {
        std::vector<TPictureFile> pictures;
        for (const MonitorPicture& entry : Pictures)
            pictures.push_back({ QLatin1String(entry.path), MakePicture(entry) });
        for (const ProtectedDirection& entry : ProtectedDirections)
            pictures.push_back({ QLatin1String(entry.path), MakeProtectedDirection(entry) });
        for (int level = 1; level <= 4; ++level)
            pictures.push_back({ QStringLiteral("12x12/level_%1.png").arg(level), MakeSeverityLevel(level) });
        for (int level = 0; level <= 5; ++level)
            pictures.push_back({ QStringLiteral("16x16/3g-signal-%1.png").arg(level), MakeSignalLevel(level) });
        pictures.push_back({ QStringLiteral("splash.png"), MakeSplash() });
        return pictures;
    });
}
