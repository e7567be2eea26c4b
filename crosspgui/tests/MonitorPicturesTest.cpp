/*
 * Loads pictures from the Qt resources by the paths the monitor uses and compares each one's real
 * size with the expected one. A single table holds path and size, and one loop runs through it, so
 * a new picture needs only a new row. Nothing is read from the disk or from an appliance. QPixmap
 * needs a running QGuiApplication, which the test program must have created before this test
 * starts.
 */
#include <QPixmap>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

// Every picture the monitor's code names, the icons of the views of the main
// window's tree (MainMenu) among them, is compiled into the program at the
// size its folder names.
TEST(MonitorPicturesTest, EveryPictureTheCodeNamesLoadsAtItsSize)
{
    // The size stands beside the path instead of being worked out from the folder's name, because
    // the last two pictures lie directly under Resources, where no folder gives a size.
    struct Case {
        const char* path;
        QSize size;
    };
    const QSize s12(12, 12), s16(16, 16), s48x32(48, 32);
    // The table is kept by hand: a picture that the code starts to use is checked only once it has
    // a row here. Paths start with ":/", which makes Qt look in the compiled resources, and they
    // must match the names there exactly, including case and signs such as the "+" in one of them.
    const Case cases[] = {
        { ":/Resources/12x12/grid_filter.png", s12 },
        { ":/Resources/12x12/led_green.png", s12 },
        { ":/Resources/12x12/led_grey.png", s12 },
        { ":/Resources/12x12/led_orange.png", s12 },
        { ":/Resources/12x12/led_red.png", s12 },
        { ":/Resources/12x12/led_yellow.png", s12 },
        { ":/Resources/12x12/block.png", s12 },
        { ":/Resources/12x12/deleg.png", s12 },
        { ":/Resources/12x12/packet.png", s12 },
        { ":/Resources/12x12/pass.png", s12 },
        { ":/Resources/12x12/warning.png", s12 },
        { ":/Resources/12x12/information.png", s12 },
        { ":/Resources/12x12/level_1.png", s12 },
        { ":/Resources/12x12/level_2.png", s12 },
        { ":/Resources/12x12/level_3.png", s12 },
        { ":/Resources/12x12/level_4.png", s12 },
        { ":/Resources/12x12/remote.png", s12 },
        { ":/Resources/12x12/local.png", s12 },
        { ":/Resources/16x16/about.png", s16 },
        { ":/Resources/16x16/pause.png", s16 },
        { ":/Resources/16x16/play.png", s16 },
        { ":/Resources/16x16/flag_red.png", s16 },
        { ":/Resources/16x16/flag_yellow.png", s16 },
        { ":/Resources/16x16/warning.png", s16 },
        { ":/Resources/16x16/3g-signal-0.png", s16 },
        { ":/Resources/16x16/3g-signal-5.png", s16 },
        { ":/Resources/16x16/alarm_application.png", s16 },
        { ":/Resources/16x16/alarm_malware.png", s16 },
        { ":/Resources/16x16/alarm_protection.png", s16 },
        { ":/Resources/16x16/addrbook_add.png", s16 },
        { ":/Resources/16x16/addrbook_edit.png", s16 },
        { ":/Resources/16x16/addrbook_remove.png", s16 },
        { ":/Resources/16x16/address_book.png", s16 },
        { ":/Resources/16x16/address_book_import.png", s16 },
        { ":/Resources/16x16/cancel.png", s16 },
        { ":/Resources/16x16/carnetadresses+connexion.png", s16 },
        { ":/Resources/16x16/cascade.png", s16 },
        { ":/Resources/16x16/checked.png", s16 },
        { ":/Resources/16x16/clear.png", s16 },
        { ":/Resources/16x16/direct_connection.png", s16 },
        { ":/Resources/16x16/disconnection.png", s16 },
        { ":/Resources/16x16/duplicate.png", s16 },
        { ":/Resources/16x16/empty.png", s16 },
        { ":/Resources/16x16/export.png", s16 },
        { ":/Resources/16x16/hide.png", s16 },
        { ":/Resources/16x16/import.png", s16 },
        { ":/Resources/16x16/key.png", s16 },
        { ":/Resources/16x16/logdesk.png", s16 },
        { ":/Resources/16x16/manager.png", s16 },
        { ":/Resources/16x16/maximize.png", s16 },
        { ":/Resources/16x16/minus.png", s16 },
        { ":/Resources/16x16/monitor.png", s16 },
        { ":/Resources/16x16/monitoring.png", s16 },
        { ":/Resources/16x16/plus.png", s16 },
        { ":/Resources/16x16/refresh.png", s16 },
        { ":/Resources/16x16/save.png", s16 },
        { ":/Resources/16x16/settings.png", s16 },
        { ":/Resources/16x16/tile.png", s16 },
        { ":/Resources/16x16/vpn_left.png", s16 },
        { ":/Resources/16x16/vpn_right.png", s16 },
        { ":/Resources/48x32/general-dashboard.png", s48x32 },
        { ":/Resources/48x32/general-firewall.png", s48x32 },
        { ":/Resources/48x32/generic.png", s48x32 },
        { ":/Resources/48x32/log-graph.png", s48x32 },
        { ":/Resources/48x32/log-system.png", s48x32 },
        { ":/Resources/48x32/log-vpn.png", s48x32 },
        { ":/Resources/48x32/monitoring-alarm.png", s48x32 },
        { ":/Resources/48x32/monitoring-blacklists.png", s48x32 },
        { ":/Resources/48x32/monitoring-host.png", s48x32 },
        { ":/Resources/48x32/monitoring-interface.png", s48x32 },
        { ":/Resources/48x32/monitoring-pvm.png", s48x32 },
        { ":/Resources/48x32/monitoring-qos.png", s48x32 },
        { ":/Resources/48x32/monitoring-users.png", s48x32 },
        { ":/Resources/48x32/on-off.png", s48x32 },
        { ":/Resources/48x32/policy-filtering.png", s48x32 },
        { ":/Resources/48x32/policy-ipsec.png", s48x32 },
        { ":/Resources/48x32/system-hardware.png", s48x32 },
        { ":/Resources/48x32/system-livefeed.png", s48x32 },
        { ":/Resources/48x32/system-services.png", s48x32 },
        { ":/Resources/48x32/vpn-vpn_tunnel.png", s48x32 },
        { ":/Resources/help.png", QSize(64, 64) },
        { ":/Resources/splash.png", QSize(400, 250) },
    };
    // The checks in the loop are EXPECT and not ASSERT, so one bad picture does not hide those
    // after it and a single run lists them all.
    for (const Case& c : cases) {
        // Puts the path into every failure message of this round; the checks themselves would show
        // only a size or a boolean.
        SCOPED_TRACE(c.path);
        const QPixmap picture(QString::fromLatin1(c.path));
        // QPixmap reports no error when a path is missing or its data cannot be decoded: it just
        // stays null, so this has to be asked.
        EXPECT_FALSE(picture.isNull());
        // Finds a picture that loads but was put in the wrong folder: a 16x16 icon under 12x12 is
        // not null, yet its size differs from s12. A null picture has size 0x0, so a missing one
        // fails both checks.
        EXPECT_EQ(picture.size(), c.size);
    }
}
