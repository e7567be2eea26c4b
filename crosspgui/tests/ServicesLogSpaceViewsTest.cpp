/*
 * Runs the services table and the log-space bars on emulated appliances and reads the results
 * straight from the widgets. A test starts an appliance with a chosen command set and user rights,
 * shapes what it will report, has the fixture fetch the kinds it needs, and then looks at the
 * dialog. An appliance must be started and logged in before its kinds are fed, and the dialogs
 * find their data through the client chosen for them. Two tests go through the main form to open
 * their view, the others build the dialog directly. The fixture holds one dialog of each sort, so
 * cases that loop delete theirs before the next pass.
 */
#include "crosspgui/common/GraphSeries.h"
#include "crosspgui/common/Histo.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/systemviews/LogSpaceDialog.h"
#include "crosspgui/systemviews/LogSpaceWidget.h"
#include "crosspgui/systemviews/ServicesDialog.h"
#include "crosspgui/kinds/system/ServicesModel.h"
#include "crosspgui/kinds/system/ServicesSortModel.h"
#include "crosspgui/systemviews/ServicesWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedViewsFixture.h"
#include "crosspgui/kinds/system/LogDiskInfo.h"
#include "tests/appliance/MonitorScenario.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

// The login asks for the same mask in every case, so what differs between cases is the rights list
// given to the emulated user.
constexpr quint32 Base = 0x4, Log = 0x10, LogRead = 0x400000;

// The services and log-space views, each case on an emulated appliance of
// its own.
class SystemPanelsTest : public EmulatedViewsFixture
{
protected:
    // A dialog that a test has already deleted reads as null here, and deleting null does nothing.
    void closeViews() override
    {
        delete services;
        delete logSpace;
    }
    // Gives null when the appliance could not be added or the login returned a negative number, so
    // callers assert the result before going on. An empty rights list is not a user without
    // rights: the log-space cases below expect the chart for it.
    appliance::ApplianceEmulator* start(int index, int version, std::vector<std::string> rights)
    {
        appliance::ApplianceEmulator* emulator = appliances.add(index, [&](appliance::Config& c) {
            c.commandVersion = version;
            c.users = {appliance::User("admin", "admin", rights)};
            c.monitorSize = 1;
        });
        // The login is tried only once the appliance exists.
        return emulator && appliances.login(index, Base | Log | LogRead) >= 0 ? emulator : nullptr;
    }
    // Overwrites the pointer without deleting the dialog it held, so an earlier one has to be
    // deleted first.
    void openServices(int index)
    {
        services = new ServicesDialog;
        services->setClientId(ClientSelection(client(index)));
        services->show();
    }
    void openLogSpace(int index)
    {
        logSpace = new LogSpaceDialog;
        logSpace->setClientId(ClientSelection(client(index)));
        logSpace->show();
    }

    // QPointer turns null when its dialog is destroyed, which lets a test delete a dialog early
    // without a second delete at the end.
    QPointer<ServicesDialog> services;
    QPointer<LogSpaceDialog> logSpace;
};

} // namespace

// The services table needs "log" before command set 8 and "log_read" from
// it; refused, the reason is shown while the daemons are still fetched.
TEST_F(SystemPanelsTest, TheServicesTableNeedsTheLogRightOfItsCommandSet)
{
    // Versions 7 and 8 stand on either side of the change, each tried with both rights, so a right
    // accepted on the wrong side fails a case.
    const struct {
        int version;
        std::vector<std::string> rights;
        bool table;
    } cases[] = {
        {7, {"base", "log"}, true},
        {7, {"base", "log_read"}, false},
        {8, {"base", "log"}, false},
        {8, {"base", "log_read"}, true},
    };
    // The index also numbers the appliance, so no case sees the rights or data of another.
    for (int index = 0; index < int(std::size(cases)); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(index);
        ASSERT_TRUE(start(index, c.version, c.rights));
        ASSERT_TRUE(fed(index, {SystemViews::ServicesRow}));
        openServices(index);
        ServicesWidget* widget = services->servicesWidget();
        // Page 0 of the stack holds the table, the other page the reason.
        EXPECT_EQ(widget->stackedWidget()->currentIndex() == 0, c.table);
        if (!c.table) {
            EXPECT_EQ(widget->labelNoServices()->text(), "Not enough level");
        }
        // Checked for refused cases too: the model has rows even while the reason covers the
        // table.
        EXPECT_GT(widget->treeView()->model()->rowCount(), 0);
        delete services;
    }
}

// The first data are sorted by uptime; the user's order and filter stay
// through later data and when the same appliance is chosen again.
TEST_F(SystemPanelsTest, TheServicesTableStartsByUptimeAndKeepsTheUsersOrder)
{
    appliance::ApplianceEmulator* emulator = start(0, 7, {"base", "log"});
    ASSERT_TRUE(emulator);
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::Services));
    // The cast gives null if the main form opened another type of view, and the assertion after it
    // stops the test.
    services = qobject_cast<ServicesDialog*>(MainForm::instance()->openView(MainMenu::Services,
                                                                              ClientSelection(client(0))));
    ASSERT_TRUE(services);
    EXPECT_TRUE(services->windowTitle().startsWith("Services"));
    ServicesWidget* widget = services->servicesWidget();
    QAbstractItemModel* table = widget->treeView()->model();
    // The view is opened before any data, so the sort checked below comes with the first feed.
    EXPECT_EQ(table->rowCount(), 0);
    ASSERT_TRUE(fed(0, {SystemViews::ServicesRow}));
    ASSERT_GT(table->rowCount(), 2);
    EXPECT_EQ(widget->treeView()->header()->sortIndicatorSection(), int(ServicesModel::Uptime));
    // Neighbours are compared by the number in the user role, smallest uptime first; equal uptimes
    // pass.
    for (int row = 1; row < table->rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_LE(table->index(row - 1, ServicesModel::Uptime).data(Qt::UserRole).toLongLong(),
                  table->index(row, ServicesModel::Uptime).data(Qt::UserRole).toLongLong());
    }

    // Both the column and the direction differ from the starting sort, so a reset by the new data
    // would show.
    widget->treeView()->sortByColumn(ServicesModel::Name, Qt::DescendingOrder);
    widget->sortModel()->setColumnCriteria(ServicesModel::Name, "*d*", 4, true, true);
    const int filtered = table->rowCount();
    ASSERT_TRUE(fed(0, {SystemViews::ServicesRow}));
    services->setClientId(ClientSelection(client(0)));
    EXPECT_EQ(widget->treeView()->header()->sortIndicatorSection(), int(ServicesModel::Name));
    EXPECT_EQ(widget->treeView()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(table->rowCount(), filtered);
}

// The bars of each category: the percent allotted, and the percent its
// files use of the partition.
TEST_F(SystemPanelsTest, TheLogSpaceBarsShowEachCategorysShare)
{
    appliance::ApplianceEmulator* emulator = start(0, 9, {});
    ASSERT_TRUE(emulator);
    appliance::MonitorLogStore& store = emulator->monitor()->logs();
    store.setListed("alarm,web");
    store.setDiskSize(1000);
    // The size is measured against the disk and the last number is already a percent: 250 of 1000
    // gives a used bar of 25, beside an allotted bar of 40.
    store.setSpace("alarm", 250, 40);
    store.setSpace("web", 0, 15);
    ASSERT_TRUE(fed(0, {SystemViews::LogSpaceRow}));
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::LogSpace));
    logSpace = qobject_cast<LogSpaceDialog*>(MainForm::instance()->openView(MainMenu::LogSpace,
                                                                              ClientSelection(client(0))));
    ASSERT_TRUE(logSpace);
    LogSpaceWidget* widget = logSpace->logSpaceWidget();
    EXPECT_EQ(widget->stackedWidget()->currentIndex(), 0);
    ASSERT_EQ(widget->allocated()->count(), 2);
    ASSERT_EQ(widget->used()->count(), 2);
    EXPECT_EQ(widget->allocated()->label(0), LogDiskInfo::categoryName("alarm"));
    EXPECT_DOUBLE_EQ(widget->allocated()->value(0), 40.0);
    EXPECT_DOUBLE_EQ(widget->used()->value(0), 25.0);
    EXPECT_EQ(widget->allocated()->label(1), LogDiskInfo::categoryName("web"));
    EXPECT_DOUBLE_EQ(widget->allocated()->value(1), 15.0);
    EXPECT_DOUBLE_EQ(widget->used()->value(1), 0.0);
    EXPECT_EQ(widget->histo()->series().size(), 2);

    // While the kind refreshes the chart stays; its end redraws it.
    store.setSpace("alarm", 500, 40);
    ClientLogSpaceContainer* kind = SystemViews::logSpaceContainer(client(0));
    // No bar can have this value, so it also shows whether the signal came at all.
    double duringRefresh = -1;
    // Reads the bar at the moment of the signal: still 25 there, and 50 (500 of 1000) once the
    // refresh is over.
    QObject::connect(kind, &ClientDataTemplate::dataChanging, widget, [&] { duringRefresh = widget->used()->value(0); });
    ASSERT_TRUE(refreshed(kind));
    EXPECT_DOUBLE_EQ(duringRefresh, 25.0);
    EXPECT_DOUBLE_EQ(widget->used()->value(0), 50.0);
}

// Without the right, or without a log disk, a page tells why.
TEST_F(SystemPanelsTest, TheLogSpacePageTellsWhyNoBarsAreShown)
{
    // From command set 9 a missing disk or logs not kept give the SD card message, where 8 gives
    // the one about the model.
    const struct {
        int version;
        std::vector<std::string> rights;
        bool logsKept;
        quint64 diskSize;
        const char* message;   // none: the chart
    } cases[] = {
        {9, {}, true, 8000000, nullptr},
        {7, {"log"}, true, 8000000, "Not enough level"},
        {8, {"base"}, true, 8000000, "Not enough level"},
        {8, {}, false, 8000000, "Logs are not supported on this firewall model"},
        {8, {}, true, 0, "Logs are not supported on this firewall model"},
        {9, {}, true, 0, "Logs are ready to be activated by using a SD card."},
        {9, {}, false, 8000000, "Logs are ready to be activated by using a SD card."},
    };
    for (int index = 0; index < int(std::size(cases)); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(index);
        appliance::ApplianceEmulator* emulator = start(index, c.version, c.rights);
        ASSERT_TRUE(emulator);
        // The log store is set before the feed, which reads it.
        emulator->monitor()->logs().setLogsKept(c.logsKept);
        emulator->monitor()->logs().setDiskSize(c.diskSize);
        ASSERT_TRUE(fed(index, {SystemViews::LogSpaceRow}));
        openLogSpace(index);
        LogSpaceWidget* widget = logSpace->logSpaceWidget();
        EXPECT_EQ(widget->stackedWidget()->currentIndex(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(widget->labelNoLogs()->text(), c.message);
        }
        // A share of a disk of size zero has no quotient, so the used bars must read 0.
        if (c.diskSize == 0) {
            for (int row = 0; row < widget->used()->count(); ++row)
                EXPECT_DOUBLE_EQ(widget->used()->value(row), 0.0);
        }
        delete logSpace;
    }
}

// The pictures of the services view with a stopped engine and of the
// log-space bars (scripts/render.sh system-views).
TEST_F(SystemPanelsTest, DrawsTheServicesAndLogSpaceViews)
{
    appliance::ApplianceEmulator* emulator = start(0, 9, {});
    ASSERT_TRUE(emulator);
    emulator->monitor()->stopAntivirus(true);
    appliance::MonitorLogStore& store = emulator->monitor()->logs();
    store.setDiskSize(8000000);
    // The allotments add up to 100. Of the 8000000, connection uses 26.25 percent of its 30, while
    // web, at 11.25 percent against 8, is the one category drawn above its allotment.
    const struct {
        const char* category;
        quint64 size;
        int maxSize;
    } spaces[] = {{"alarm", 1200000, 25}, {"auth", 160000, 5},    {"connection", 2100000, 30},
                  {"filter", 400000, 10}, {"ftp", 40000, 5},      {"plugin", 240000, 5},
                  {"pop3", 20000, 2},     {"smtp", 320000, 5},    {"ssl", 80000, 3},
                  {"web", 900000, 8},     {"xvpn", 30000, 2}};
    for (const auto& space : spaces)
        store.setSpace(space.category, space.size, space.maxSize);
    ASSERT_TRUE(fed(0, {SystemViews::ServicesRow}));
    ASSERT_TRUE(fed(0, {SystemViews::LogSpaceRow}));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // Saving a picture does not create its folder, so it is made first.
    ASSERT_TRUE(artefacts.mkpath("."));
    openServices(0);
    services->resize(760, 360);
    // Runs the event loop briefly so that showing and resizing are handled before the picture is
    // taken.
    QTest::qWait(100);
    EXPECT_TRUE(services->grab().save(artefacts.filePath("services-view.png")));
    openLogSpace(0);
    logSpace->resize(760, 520);
    QTest::qWait(100);
    EXPECT_TRUE(logSpace->grab().save(artefacts.filePath("log-space-view.png")));
}
