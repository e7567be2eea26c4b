// monitor-views: the main window of the monitor with one view open (the
// users view on all appliances, the others on the first one), against
// emulated appliances whose monitoring scenarios have users, saved as a
// picture once the data arrived.
//
//   monitor-views --view users|interfaces|qos|filtering|dynamic-lists --out PICTURE [--users N]
//
// The appliances listen on port 1300 of loopback addresses: run it in a
// network namespace of its own.

#include "crosspgui/common/Paths.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/tests/DataFramework.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QThread>

#include <cstdio>

namespace {

// Limit in milliseconds of each single waitFor, not of the whole run.
constexpr int WaitMs = 20000;

// The index of an entry also picks the farm address, the size and the seed of its scenario. Entry
// 0 is the appliance that the views not opened on all appliances show, so the order matters.
struct Appliance {
    const char* source;
    int commandVersion;
    std::vector<std::string> rights;
};
const Appliance appliances[] = {
    {"Paris HQ", 9, {"base", "mon_write", "log_read", "filter_read"}},
    {"Lyon branch", 7, {"base", "mon_write", "log", "filter"}},
};

// A view the program shows: its code, the data kinds it waits for (their
// rows, each refreshed that many times for the histories), and whether it
// opens on all appliances.
struct View {
    const char* name;
    qint32 code;
    // Indices handed to templateAt of each container; the sessions are fetched besides these for
    // every view.
    std::vector<int> rows;
    int refreshes;
    bool allAppliances;
};
const View views[] = {
    {"users", MainMenu::Users, {TrafficViews::UsersRow}, 1, true},
    {"interfaces", MainMenu::Interfaces, {TrafficViews::InterfacesRow}, 6, false},
    {"qos", MainMenu::QoS, {TrafficViews::QoSRow}, 6, false},
    {"filtering", MainMenu::Filtering, {TrafficViews::FilteringRow}, 1, false},
    {"dynamic-lists", MainMenu::DynamicLists, {SystemViews::DynamicListRow}, 1, false},
};

// Gives a pointer into the constant table, which nobody frees, or null for an unknown name. A
// missing --view reads as an empty string and so gives null too.
const View* viewNamed(const QString& name)
{
    for (const View& view : views) {
        if (name == QLatin1String(view.name))
            return &view;
    }
    return nullptr;
}

// Runs the event loop until done holds or WaitMs has passed. The condition is tested before the
// deadline, so one that comes true in the last round still counts as success, and one already true
// returns without handling events.
bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(WaitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// Runs events for the whole time given, for work that offers no condition to wait on.
void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Returns the exit code of a failure, so that main can report and leave in one statement.
int fail(const char* what)
{
    std::fprintf(stderr, "monitor-views: %s\n", what);
    return 1;
}

// The program folder holds the appliances' trust file of a monitor.
void ensureTrustFile()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/tavrik.ca");
    if (QFile::exists(path))
        return;
    // The file is created empty, and only commit puts it under its final name.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"view", "the view to show (users, interfaces, qos, filtering, dynamic-lists)", "name"});
    parser.addOption({"out", "the picture to write", "path"});
    parser.addOption({"users", "users of each appliance's scenario", "count", "30"});
    parser.process(application);
    const View* shown = viewNamed(parser.value("view"));
    // Checked before anything is started, so a wrong call leaves no folders, connections or
    // windows behind.
    if (!shown || parser.value("out").isEmpty())
        return fail("usage: monitor-views --view users|interfaces|qos|filtering|dynamic-lists --out PICTURE [--users N]");
    const int users = parser.value("users").toInt();

    Paths::createDirectories(1, "9.1");
    ensureTrustFile();
    TrafficViews::installTemplates();
    SystemViews::installTemplates();
    ConnDispatcher::createInstance(1, "9.9.0", QThread::NormalPriority);
    int exitCode = 0;
    {
        appliance::ApplianceFarm farm;
        FakeDataSources sources;
        ClientDataManager::instance()->setActive(false);
        std::map<int, bool> loggedIn;
        // Keeps the latest state of each connection: any state other than Authenticated sets the
        // entry back to false.
        QObject::connect(ConnDispatcher::instance(), &ConnDispatcher::socketStateChanged, &application,
                         [&](int id, QAbstractSocket::SocketState, Authentication_n::State state) {
                             loggedIn[id] = state == Authentication_n::Authenticated;
                         });
        std::vector<int> connections;
        for (int i = 0; i < int(std::size(appliances)); ++i) {
            std::string error;
            const Appliance& a = appliances[i];
            if (!farm.add(i, [&](appliance::Config& c) {
                    c.commandVersion = a.commandVersion;
                    c.users = {appliance::User("admin", "admin", a.rights)};
                    // With the default of 30 users the appliances get sizes 30 and 23 and seeds
                    // 100 and 101, so their scenarios differ from each other while the inputs stay
                    // the same in every run.
                    c.monitorSize = users - 7 * i;
                    c.monitorSeed = 100 + uint32_t(i);
                }, &error))
                return fail(error.c_str());
            const int id = ConnDispatcher::instance()->openConnection(
                QString::fromStdString(appliance::ApplianceFarm::address(i)), "admin", "admin", 0x1400036, false);
            // The index operator adds a false entry for an id that has reported no state yet, so
            // the wait may begin before the first signal.
            if (!waitFor([&] { return loggedIn[id]; }))
                return fail("an appliance did not log in");
            // The sources are keyed by connection id, so the name can be set only after
            // openConnection has returned one.
            sources.sources[id].name = QString::fromLatin1(a.source);
            connections.push_back(id);
        }
        for (ClientDataContainer* container : ClientDataManager::instance()->containers()) {
            // The sessions go first in the list, so they are in place before the rows of the view
            // are asked for.
            std::vector<ClientDataTemplate*> kinds{container->sessions()};
            for (int row : shown->rows)
                kinds.push_back(container->templateAt(row));
            for (ClientDataTemplate* kind : kinds) {
                // Each refresh is complete before the next is asked for. For interfaces this makes
                // six answers one after the other, each of which can add to the history.
                for (int i = 0; i < shown->refreshes; ++i) {
                    // A refresh that is not accepted fails at once without waiting. Otherwise the
                    // data must have arrived and neither a query nor decoding may still be
                    // running.
                    if (!kind->forceRefreshInfos(true)
                        || !waitFor([&] { return kind->isFed() && !kind->isBusy() && !kind->isDecoding(); }))
                        return fail("no answer to the monitoring queries");
                }
            }
        }

        MainForm* window = MainForm::instance();
        window->resize(1100, 720);
        window->show();
        window->setClientsConnected(true);
        // An empty selection stands for all appliances; the other views name the first one by its
        // address and serial number.
        const ClientSelection selection
            = shown->allAppliances ? ClientSelection()
                                   : ClientSelection(ClientId(QString::fromStdString(appliance::ApplianceFarm::address(0)),
                                                              QString::fromStdString(appliance::ApplianceFarm::serialOf(0))));
        CustomMDIChild* view = window->openView(shown->code, selection);
        if (!view)
            return fail("the view did not open");
        window->mdiArea()->activeSubWindow()->showMaximized();
        settle(1500);   // the on-demand connections of the selected row
        // A failed save only sets the exit code, so that the window, the connections and the
        // monitor are still closed below.
        if (!window->grab().save(parser.value("out")))
            exitCode = fail("the picture was not written");
        // The window goes before the connections it shows, and settle then lets the closing be
        // handled while the farm still runs.
        MainForm::destroyInstance();
        for (int id : connections)
            ConnDispatcher::instance()->closeConnection(id);
        settle(300);
    }
    // Runs after the block has ended, when the farm and the sources are already destroyed.
    shutdownMonitor();
    return exitCode;
}
