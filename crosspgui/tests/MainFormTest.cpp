#include "crosspgui/shell/MainForm.h"
#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/common/ApplicationDebug.h"
#include "crosspgui/common/FocusBar.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/SysTrayApplication.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/datasource/DataSourceDialog.h"
#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/datasource/DirectConnectDialog.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/common/TeardownSteps.h"
#include "crosspgui/tests/AddressBookFiles.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/ModalScript.h"
#include "crosspgui/tests/TestFiles.h"
#include "tests/support/StandInOpener.h"
#include "tests/support/TypedTexts.h"
#include "crosspgui/tools/HelpDialog.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/CustomMDIChild.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/datasource/DataSourceWidget.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/report/ReportMaker.h"
#include "crosspgui/common/ReportSettings.h"
#include "crosspgui/dashboard/DashboardDialog.h"
#include "crosspgui/tests/ReadmeCommands.h"
#include "crosspgui/connection/FwConns.h"
#include "securechannel/fwcrypto.h"
#include "tests/appliance/MonitorScenario.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QChart>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QDir>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTest>
#include <QDialog>
#include <QTimer>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// No configuration left by an earlier test, in memory or on disk (a window
// deleted after the teardown may have saved its columns into a new one).
void freshMonitorFiles()
{
    MonitorConfig::destroyInstance();
    Paths::createDirectories(1, "9.1");
    QFile::remove(MonitorConfig::fileName());
    ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
}

// As the program ends: the view windows go when the application is about to
// quit, before the teardown.
void quitMonitor()
{
    MainForm::instance()->appAboutToQuit();
    shutdownMonitor();
}

void answer(QWidget* box, const QString& text)
{
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    FAIL() << "no button " << text.toStdString();
}

// A fresh configuration and main window for each test.
class MainFormTest : public ::testing::Test {
protected:
    MainFormTest()
    {
        freshMonitorFiles();
        MonitorConfig::instance()->generalSettings()->setBehavior(StartupBehavior::NoConnection);
        window = MainForm::instance();
        window->show();
    }
    ~MainFormTest() override
    {
        quitMonitor();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }

    MainForm* window;
};

} // namespace

TEST_F(MainFormTest, TheWindowHasItsAreaBarAndTitle)
{
    EXPECT_EQ(window->objectName(), "MainForm");
    EXPECT_EQ(window->windowTitle(), "Tavrik ORVANE 9.1");
    EXPECT_NE(window->findChild<QMdiArea*>(), nullptr);
    EXPECT_EQ(window->toolBarArea(window->focusBar()), Qt::BottomToolBarArea);
    EXPECT_EQ(window->focusBar()->windowTitle(), "Windows");
}

// The tree of views opens wide enough for every entry's icon and text.
TEST_F(MainFormTest, TheViewTreeFitsItsLongestEntry)
{
    auto* tree = window->findChild<QTreeWidget*>("treeMenu");
    ASSERT_TRUE(tree);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_GT(tree->topLevelItemCount(), 0);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QModelIndex index = tree->indexFromItem(*it);
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.decorationSize = tree->iconSize();
        option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
        const int needed = tree->visualRect(index).left() + tree->itemDelegate()->sizeHint(option, index).width();
        EXPECT_LE(needed, tree->viewport()->width()) << (*it)->text(0).toStdString();
    }
}

TEST_F(MainFormTest, ClosingAsksAndANoHidesToTheTray)
{
    WhenModalShown no([](QWidget* box) { answer(box, "No"); });
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(action("actionShowApplication")->isVisible());

    MonitorConfig::instance()->generalSettings()->setSystrayReduction(true);
    window->show();
    window->close(); // no question: straight to the tray
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainFormTest, QuitConfirmedSavesTheWindowGeometry)
{
    MonitorConfig::instance()->generalSettings()->setSystrayReduction(true); // quitting still quits
    window->showMaximized();
    WhenModalShown yes([](QWidget* box) { answer(box, "Yes"); });
    action("actionQuit")->trigger();
    EXPECT_FALSE(window->isVisible());
    MonitorConfig::destroyInstance();
    KnowledgeBaseLinks::destroyInstance();
    const GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    EXPECT_FALSE(general->geometry().isEmpty());
    EXPECT_TRUE(general->maximized());
    const QByteArray file = readFile(MonitorConfig::fileName());
    EXPECT_TRUE(file.contains("[General]\n")) << file.constData();
    EXPECT_TRUE(file.contains("SplashScreen=true")); // every key written with its value
}

// Empty values are left out of the file rather than written in the settings
// class's notation for them.
TEST_F(MainFormTest, TheSavedFileHoldsNoInvalidOrEmptyBytesValues)
{
    GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    general->setSplashScreen(false);
    general->setGeometry(QByteArray());
    MonitorConfig::instance()->saveAll();
    MonitorConfig::instance()->settings()->sync();
    const QByteArray file = readFile(MonitorConfig::fileName());
    EXPECT_TRUE(file.contains("SplashScreen=false")) << file.constData();
    EXPECT_FALSE(file.contains("@Invalid()")) << file.constData();
    EXPECT_FALSE(file.contains("@ByteArray()")) << file.constData();

    // Values that are there are still written, and read back the same.
    general->setToolsPath({ "/usr/bin/wireshark" });
    general->setGeometry(window->saveGeometry());
    MonitorConfig::instance()->saveAll();
    MonitorConfig::destroyInstance();
    KnowledgeBaseLinks::destroyInstance();
    general = MonitorConfig::instance()->generalSettings();
    EXPECT_EQ(general->toolsPath(), QStringList({ "/usr/bin/wireshark" }));
    EXPECT_FALSE(general->geometry().isEmpty());
    EXPECT_TRUE(general->toolsParameters().isEmpty());
}

// The about box names the version of the title and of the program's folders.
TEST_F(MainFormTest, AboutShowsTheVersionOfTheTitleAndTheFolders)
{
    QString shownVersion;
    QTimer::singleShot(0, [&shownVersion] {
        auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!about)
            return;
        shownVersion = about->findChild<QLabel*>("labApp")->text();
        about->reject();
    });
    action("actionAbout")->trigger();
    const QString version = window->windowTitle().section(' ', -1);
    EXPECT_EQ(version, "9.1");
    EXPECT_TRUE(shownVersion.startsWith(window->windowTitle().toUpper() + " (")) << shownVersion.toStdString();
    EXPECT_TRUE(QFileInfo(MonitorConfig::fileName()).absolutePath().endsWith("/" + version + "/Monitor"));
}

TEST_F(MainFormTest, RaiseFromAnotherStartShowsTheHiddenWindow)
{
    window->showMaximized();
    window->hide();
    window->anotherMonitorMessageReceived("other");
    EXPECT_FALSE(window->isVisible());
    window->anotherMonitorMessageReceived("raise");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMaximized());
}

TEST(MonitorShutdown, TeardownRunsInItsFixedOrder)
{
    QStringList order;
    const auto record = [&order](const char* name) { return [&order, name] { order << name; }; };
    ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
    MonitorConfig::instance();
    MainForm::instance();
    setTeardownStep(TeardownStep::ThreadDecoder, record("decoder"));
    setTeardownStep(TeardownStep::ConnectionDispatcher, record("dispatcher"));
    setTeardownStep(TeardownStep::AddressBook, record("address book"));
    setTeardownStep(TeardownStep::CryptoLibrary, record("crypto"));
    ApplicationDebug::createInstance(1, "9.1");
    QObject::connect(MainForm::instance(), &QObject::destroyed, [&order] { order << "main window"; });
    shutdownMonitor();
    EXPECT_EQ(order, QStringList({ "dispatcher", "crypto", "main window", "address book", "decoder" }));
    EXPECT_FALSE(ApplicationDebug::isEnabled(1));
    shutdownMonitor(); // every step is done once; a second teardown finds nothing to end
    EXPECT_EQ(order.size(), 5);
}

TEST_F(MainFormTest, DefaultMonitoringSettingsOpensTheFormAndSetsTheTimeout)
{
    QAction* settings = action("actionDefaultMonitoringSettings");
    ASSERT_TRUE(settings->isEnabled());
    QString title;
    QTimer::singleShot(0, [&] {
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_TRUE(form);
        title = form->findChild<QWidget*>("MonitoringParams")->windowTitle();
        form->findChild<QSpinBox*>("sbConnReadTimeOut")->setValue(60);
        form->findChild<QPushButton*>("okButton")->click();
    });
    settings->trigger();
    EXPECT_EQ(title, "Monitoring parameters");
    EXPECT_EQ(DataSourceModel::instance()->connLimits().readTimeout, 60);
}

TEST_F(MainFormTest, ApplicationSettingsShowAndRemoveTheConsoleEntry)
{
    auto* tree = window->findChild<QTreeWidget*>("treeMenu");
    const auto consoleItem = [tree]() -> QTreeWidgetItem* {
        const QList<QTreeWidgetItem*> found = tree->findItems("Console", Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    };
    MonitorConfig::instance()->generalSettings()->setConsoleVisible(false);
    for (bool shown : { true, false }) {
        SCOPED_TRACE(shown);
        QTimer::singleShot(0, [shown] {
            QWidget* form = QApplication::activeModalWidget();
            ASSERT_TRUE(form);
            form->findChild<QCheckBox*>("cbConsole")->setChecked(shown);
            form->findChild<QPushButton*>("okButton")->click();
        });
        action("actionSettings")->trigger();
        ASSERT_EQ(consoleItem() != nullptr, shown);
        if (shown) { // no appliance connected
            EXPECT_FALSE(consoleItem()->flags().testFlag(Qt::ItemIsEnabled));
        }
    }
}

TEST_F(MainFormTest, F1OpensTheHelpWindowFromAnyWindow)
{
    QAction* help = action("actionHelp");
    EXPECT_EQ(help->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(help->shortcutContext(), Qt::ApplicationShortcut);
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<HelpDialog*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            dialog->reject();
    });
    help->trigger();
    EXPECT_TRUE(shown);
}

// The main window shown over a book of the golden files, with one data
// source that the book names.
class MainFormAddressBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        freshMonitorFiles();
        GeneralSettings* general = MonitorConfig::instance()->generalSettings();
        general->setBehavior(StartupBehavior::NoConnection);
        general->setAddressBookPath(folder.copy("plain.ckp", "book.ckp"));
        window = MainForm::instance();
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([] { return AddressBook::instance() != nullptr; }));
        sources = DataSourceModel::instance();
        sources->addDataSource(DataSourcePtr::create("10.0.0.1", "10.0.0.1", "admin", QString(), true, -1));
    }
    void TearDown() override { quitMonitor(); }
    bool SourceNamedByTheBook() const { return sources->dataSourceAt(0)->name == QString::fromUtf8("Z\u00fcrich"); }

    BookFolder folder;
    MainForm* window = nullptr;
    DataSourceModel* sources = nullptr;
};

TEST_F(MainFormAddressBook, AChangedBookIsReloadedOnceShownAndNamesTheSources)
{
    window->showMinimized();
    window->addressBookFileChanged(); // minimized: kept for the next show
    EXPECT_EQ(sources->dataSourceAt(0)->name, "10.0.0.1");
    window->showNormal();
    EXPECT_EQ(sources->dataSourceAt(0)->name, QString::fromUtf8("Z\u00fcrich"));
}

// Another program saves the book while a dialog of the monitor is open: the
// entries the dialog may hold stay until it is closed, then the book is read.
TEST_F(MainFormAddressBook, AChangedBookWaitsForTheOpenDialogToClose)
{
    AddressBook* book = AddressBook::instance();
    ASSERT_TRUE(book->open(true, QString()));
    const AddressBookEntry* held = book->nthOfKind(0, KindFirewall);
    ASSERT_NE(held, nullptr);
    const QString name = held->name();

    bool seen = false;
    {
        QDialog dialog(window);
        QTimer::singleShot(0, &dialog, [&] {
            window->addressBookFileChanged();
            QTest::qWait(1200);   // past the next tries while the dialog stays open
            seen = book->nthOfKind(0, KindFirewall) == held && held->name() == name
                   && sources->dataSourceAt(0)->name == "10.0.0.1";
            dialog.reject();
        });
        dialog.exec();
    }
    EXPECT_TRUE(seen) << "the book was read again under the open dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return SourceNamedByTheBook(); }, 5000));
}

TEST(MainFormStartup, TheStartupBehaviourRunsOnceAfterTheFirstShow)
{
    struct Case {
        StartupBehavior behavior;
        bool directConnectionAsked;
        bool dataSourcesShown;
    };
    const Case cases[] = {
        { StartupBehavior::NoConnection, false, false },
        { StartupBehavior::ConnectToLastConnected, false, true },
        { StartupBehavior::DirectConnection, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        freshMonitorFiles();
        MonitorConfig::instance()->generalSettings()->setBehavior(c.behavior);
        int asked = 0;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&asked] {
            // The data-source window of an empty model asks for a source too.
            if (auto* dialog = qobject_cast<DirectConnectDialog*>(QApplication::activeModalWidget())) {
                ++asked;
                dialog->reject();
            }
        });
        answering.start(10);
        MainForm* window = MainForm::instance();
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([] { return ConnDispatcher::instance() != nullptr; }));
        QTest::qWait(100);
        window->hide();
        window->show();
        QTest::qWait(100);
        const QList<QMdiSubWindow*> windows = window->mdiArea()->subWindowList();
        EXPECT_EQ(windows.size(), c.dataSourcesShown ? 1 : 0);
        if (!windows.isEmpty()) {
            EXPECT_TRUE(qobject_cast<DataSourceDialog*>(windows.first()->widget()));
        }
        if (c.directConnectionAsked) {
            EXPECT_EQ(asked, 1);
        } else if (!c.dataSourcesShown) {
            EXPECT_EQ(asked, 0);
        }
        quitMonitor();
    }
}

// The direct connection and the configuration launcher against emulated
// appliances: command-set version 8 gets the web administration, 7 the
// configuration program.
TEST_F(MainFormTest, DirectConnectionConnectsOnceAndLaunchesTheAdministration)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return ConnDispatcher::instance() != nullptr; }));
    appliance::ApplianceFarm farm;
    const char* password = "Direct-Pw-5";
    std::string error;
    for (int index : { 0, 1 }) {
        ASSERT_TRUE(farm.add(
            index,
            [&](appliance::Config& c) {
                c.users = { appliance::User("admin", password) };
                c.commandVersion = index == 0 ? 8 : 7;
            },
            &error))
            << error;
    }
    const auto connectToText = [&](ModalScript& script, const QString& address) {
        script.then([address, password](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("leAddress")->setText(address);
            dialog->findChild<QLineEdit*>("leLogin")->setText("admin");
            dialog->findChild<QLineEdit*>("lePassword")->setText(password);
            dialog->findChild<QCheckBox*>("cbReadOnly")->setChecked(true);
            ModalScript::clickNamed(dialog, "okButton");
        });
    };
    const auto connectTo = [&](ModalScript& script, int index) {
        connectToText(script, QString::fromStdString(appliance::ApplianceFarm::address(index)));
    };
    ModalScript script;
    connectTo(script, 0);
    script.answerMessage(QMessageBox::Yes); // the serial seen for the first time
    action("actionDirectConnection")->trigger();
    DataSourceModel* sources = DataSourceModel::instance();
    ASSERT_EQ(sources->rowCount(), 1);
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(qobject_cast<DataSourceDialog*>(window->mdiArea()->subWindowList().first()->widget()));
    ASSERT_TRUE(QTest::qWaitFor([] { return ClientIdManager::instance()->clients().size() == 1; }, 20000));
    EXPECT_EQ(window->openView(DataSourceDialog::ViewCode, ClientSelection::none()), DataSourceDialog::instance());
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);

    // A second connection to the same address is refused, whatever login.
    connectTo(script, 0);
    script.answerMessage();
    action("actionDirectConnection")->trigger();
    EXPECT_EQ(sources->rowCount(), 1);
    ASSERT_EQ(script.messages.size(), 2);
    EXPECT_TRUE(script.messages.last().startsWith(
        "You are already connected to " + QString::fromStdString(appliance::ApplianceFarm::address(0))));
    // So also when its last part is written with a leading zero: the address reached is the same.
    const QString address = QString::fromStdString(appliance::ApplianceFarm::address(0));
    const QString withZero = address.left(address.lastIndexOf('.') + 1) + "0" + address.mid(address.lastIndexOf('.') + 1);
    connectToText(script, withZero);
    script.answerMessage();
    action("actionDirectConnection")->trigger();
    EXPECT_EQ(sources->rowCount(), 1);
    ASSERT_EQ(script.messages.size(), 3);
    EXPECT_TRUE(script.messages.last().startsWith("You are already connected to " + withZero))
        << script.messages.last().toStdString();

    const TStandInOpener browser(0);
    window->launchAdminApp(ClientIdManager::instance()->clients().first());
    EXPECT_EQ(browser.Opened(1),
        std::vector<std::string>{"https://" + appliance::ApplianceFarm::address(0) + "/admin/admin.html"});

    connectTo(script, 1);
    script.answerMessage(QMessageBox::Yes);
    action("actionDirectConnection")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return ClientIdManager::instance()->clients().size() == 2; }, 20000));
    ClientId older;
    for (const ClientId& client : ClientIdManager::instance()->clients()) {
        if (client.name() == QString::fromStdString(appliance::ApplianceFarm::address(1)))
            older = client;
    }
    script.answerMessage();
    const QTemporaryDir noPrograms;
    window->setProgramFolder(noPrograms.path());
    window->launchAdminApp(older);
    // No configuration program in that folder: its absence is reported.
    EXPECT_EQ(script.messages.last(), "Could not find Tavrik QUILLON");
    EXPECT_EQ(browser.Opened(1, 200).size(), 1u);
    EXPECT_TRUE(script.done());
    window->setProgramFolder(QString());
}

namespace {

// What the list's delegate last drew in each column of the first row.
class PaintedTexts : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() == 0)
            texts[index.column()] = index.data().toString();
        QStyledItemDelegate::paint(painter, option, index);
    }
    mutable QMap<int, QString> texts;
};

// A first session as the README walks it: the main window, the appliance's
// monitoring data, the direct connection.
class FirstSessionTest : public ::testing::Test {
protected:
    FirstSessionTest()
    {
        freshMonitorFiles();
        MonitorConfig::instance()->generalSettings()->setBehavior(StartupBehavior::NoConnection);
        TrafficViews::installTemplates();
        SystemViews::installTemplates();
        IpsecViews::installTemplates();
        PvmViews::installTemplates();
        window = MainForm::instance();
        window->resize(3600, 700);
        window->show();
        // After the window's start-up, which set the library up with the file
        // beside the program.
        EXPECT_TRUE(QTest::qWaitFor([] { return ConnDispatcher::instance() != nullptr; }));
        farm = std::make_unique<appliance::ApplianceFarm>();
    }
    ~FirstSessionTest() override
    {
        quitMonitor();
        QApplication::setQuitOnLastWindowClosed(false);
        PvmViews::removeTemplates();
        IpsecViews::removeTemplates();
        SystemViews::removeTemplates();
        TrafficViews::removeTemplates();
    }
    // Connects to the emulator of that index through File > Direct
    // connection, taking its serial; the source once logged in.
    DataSourcePtr connect(int index)
    {
        const QString address = QString::fromStdString(appliance::ApplianceFarm::address(index));
        ModalScript script;
        script.then([address](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("leAddress")->setText(address);
            dialog->findChild<QLineEdit*>("leLogin")->setText("admin");
            dialog->findChild<QLineEdit*>("lePassword")->setText("admin");
            ModalScript::clickNamed(dialog, "okButton");
        });
        script.answerMessage(QMessageBox::Yes);
        window->findChild<QAction*>("actionDirectConnection")->trigger();
        DataSourceModel* sources = DataSourceModel::instance();
        if (sources->rowCount() != 1)
            return {};
        const DataSourcePtr source = sources->dataSourceAt(0);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(DataSourceDialog::instance()->parentWidget()))
            frame->showMaximized();
        const bool in = QTest::qWaitFor([&] { return source->ledState == LedConnected && source->dataContainer; }, 20000);
        EXPECT_TRUE(in) << DataSourceDialog::instance()->widget()->logsView()->toPlainText().toStdString();
        return in ? source : DataSourcePtr();
    }
    static bool refreshedOnce(const ClientDataContainer* data, const QList<int>& kinds)
    {
        return QTest::qWaitFor([&] { return data->templates().allRefreshedKinds(kinds); }, 60000);
    }

    MainForm* window;
    std::unique_ptr<appliance::ApplianceFarm> farm;
};

// A kind of the report that the appliance of a first session refuses: the
// commands refused, its row of templates, its column of the "Firewalls" row
// (-1: none), what the report then says and a count it must not state.
struct Refusal {
    const char* name;
    std::vector<const char*> commands;
    int row;
    int column;
    const char* said;
    const char* count;
};

class FirstSessionRefusalTest : public FirstSessionTest, public ::testing::WithParamInterface<Refusal> {
};

} // namespace

// The row of the "Firewalls" window shows each column as its kind comes in,
// without a click; "Generate report..." is offered once every kind it needs
// was asked, also when the appliance refused one, and the report says what
// was refused in place of its counts; the row of the appliance once
// disconnected reads whole.
TEST_P(FirstSessionRefusalTest, TheRowFillsAsTheDataComeAndReadsWholeOffline)
{
    const Refusal& refusal = GetParam();
    std::string error;
    appliance::ApplianceEmulator* emulator = farm->add(2, [](appliance::Config& c) { c.monitorSize = 12; }, &error);
    ASSERT_TRUE(emulator) << error;
    emulator->monitor()->livefeed().setModules({ { "Antispam", "Uptodate" }, { "Antivirus", "Uptodate" } });
    // This appliance has RAID arrays.
    emulator->monitor()->properties().setProperty("Raid", "1");
    for (const char* command : refusal.commands)
        emulator->monitor()->refuse(command, true);
    const DataSourcePtr source = connect(2);
    ASSERT_TRUE(source);
    DataSourceWidget* list = DataSourceDialog::instance()->widget();
    TreeView* view = list->sourcesView();
    auto* painted = new PaintedTexts(view);
    view->setItemDelegate(painted);
    view->viewport()->update();
    QAction* report = list->findChild<QAction*>("actionReport");
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    const ClientDataContainer* data = source->dataContainer;
    ASSERT_TRUE(refreshedOnce(data, { 0, 1, 13, 14, 15, 16, 25 }));
    ASSERT_TRUE(refreshedOnce(data, ReportMaker::requiredDataKinds()));
    ASSERT_TRUE(templateOf<ClientDataTemplate>(data, refusal.row)->lastRefreshFailed());
    EXPECT_TRUE(report->isEnabled());
    QTest::qWait(300);   // the repaints that the changes asked for
    const int columns[] = { DataSourceModel::ModelColumn, DataSourceModel::FirmwareColumn,
        DataSourceModel::LivefeedColumn, DataSourceModel::PvmColumn, DataSourceModel::AntivirusColumn,
        DataSourceModel::PassivePartitionColumn, DataSourceModel::AlarmsColumn,
        DataSourceModel::VulnerabilitiesColumn, DataSourceModel::GlobalFilterColumn, DataSourceModel::FilterColumn,
        DataSourceModel::VpnColumn, DataSourceModel::UrlColumn, DataSourceModel::NatColumn,
        DataSourceModel::SessionColumn };
    for (int column : columns) {
        SCOPED_TRACE(column);
        ASSERT_LE(view->columnViewportPosition(column) + view->columnWidth(column), view->viewport()->width());
        const QString shown = view->model()->index(0, column).data().toString();
        if (column != refusal.column) {
            EXPECT_FALSE(shown.isEmpty());
        }
        EXPECT_EQ(painted->texts.value(column).toStdString(), shown.toStdString());
    }
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(DataSourceDialog::instance()->grab().save(artefacts.filePath(
        QStringLiteral("first-session-row-%1.png").arg(QLatin1String(refusal.name)))));

    // The report says what the appliance refused.
    QTemporaryDir exportFolder;
    MonitorConfig::instance()->reportSettings()->setFilePath(exportFolder.path());
    MonitorConfig::instance()->reportSettings()->setOpenReport(false);
    ModalScript written;
    written.answerMessage();
    report->trigger();
    ASSERT_EQ(written.messages.size(), 1);
    const QString html = QString::fromUtf8(readFile(written.messages.first().section('\n', 1, 1)));
    EXPECT_TRUE(html.contains(QLatin1String(refusal.said))) << html.toStdString();
    if (refusal.count) {
        EXPECT_FALSE(html.contains(QLatin1String(refusal.count))) << html.toStdString();
    }

    // Offline, the row keeps what it knew and says what it cannot know, and
    // the dashboard's choice of appliance names it whole.
    list->findChild<QAction*>("actionShowDashboard")->trigger();
    auto* dashboard = window->findChild<DashboardDialog*>();
    ASSERT_TRUE(dashboard);
    const auto* chosen = dashboard->findChild<QComboBox*>("clientCombo");
    ASSERT_TRUE(chosen);
    QTest::qWait(300);   // shown, as the user sees it before the connection ends
    emulator->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedDisconnected; }, 20000));
    QTest::qWait(300);
    QStyleOptionComboBox option;
    option.initFrom(chosen);
    const QSize text(chosen->fontMetrics().horizontalAdvance(chosen->currentText()), chosen->fontMetrics().height());
    EXPECT_GE(chosen->width(), chosen->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, chosen).width())
        << chosen->currentText().toStdString();
    for (int column = 0; column < DataSourceModel::ColumnCount; ++column) {
        SCOPED_TRACE(column);
        EXPECT_GE(view->columnWidth(column), static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column));
    }
    EXPECT_TRUE(DataSourceDialog::instance()->grab().save(artefacts.filePath(
        QStringLiteral("first-session-offline-%1.png").arg(QLatin1String(refusal.name)))));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstSessionRefusalTest,
    ::testing::Values(
        Refusal { "raid", { "monitor raid" }, SystemViews::RaidRow, -1, "Not answered by the appliance: RAID (Refused)",
            nullptr },
        Refusal { "alarms",
            { "monitor alarm get lastid", "monitor alarm get", "monitor log alarm lastid", "monitor log alarm all" },
            SystemViews::MonLogsRow, DataSourceModel::AlarmsColumn, "Alarms: not answered", "MAJOR=0" }),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

namespace {

// Puts an appliance's certificate authority in place as its emulator does:
// the file at caFile, the [Trust] group written into monitor.cfg by another
// program.
void putAuthorityInPlace(const appliance::TestCa& ca, const QString& caFile)
{
    QFile::remove(caFile);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(ca.caPath()), caFile));
    QString text = QString::fromUtf8(readFile(MonitorConfig::fileName()));
    text.remove(QRegularExpression("\\[Trust\\][^\\[]*"));
    text += "\n[Trust]\nCaSha1=" + QString::fromStdString(ca.caSha1())
        + "\nRootNameHash=" + QString::number(ca.rootNameHash(), 16).rightJustified(8, '0')
        + "\nSignerCn=" + appliance::TestCa::signerCn() + "\nSignerOu=" + appliance::TestCa::signerOu() + "\n";
    writeFile(MonitorConfig::fileName(), text.toUtf8());
}

// The boxes shown while it lives, each answered, with the connection log as
// it read when the box came.
class BoxRecorder {
public:
    BoxRecorder()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                titles << box->windowTitle();
                logs << DataSourceDialog::instance()->widget()->logsView()->toPlainText();
                box->accept();
            }
        });
        timer.start(50);
    }
    QStringList titles;
    QStringList logs;

private:
    QTimer timer;
};

QString connectionLog()
{
    return DataSourceDialog::instance()->widget()->logsView()->toPlainText();
}

// The lines of the connection log after the first line that holds text.
QString logAfter(const QString& log, const QString& text)
{
    const qsizetype at = log.indexOf(text);
    return at < 0 ? QString() : log.mid(log.indexOf('\n', at) + 1);
}

} // namespace

// The appliance starts again with a new certificate authority, and its new
// file and trust values are put in place while the monitor waits to connect
// again: the automatic reconnection logs in with them, no box and no Connect.
TEST_F(FirstSessionTest, TheAutomaticReconnectionTakesTheAuthorityInPlaceWhenItLogsIn)
{
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    dispatcher->communicationThread()->setReconnectDelay(4);
    QTemporaryDir folder;
    const QString caFile = folder.filePath("tavrik.ca");
    fw_libcrypto_ca_init(QFile::encodeName(caFile).constData());
    std::string error;
    appliance::ApplianceEmulator* first = farm->add(3, [](appliance::Config& c) { c.issuer = nullptr; }, &error);
    ASSERT_TRUE(first) << error;
    putAuthorityInPlace(first->ca(), caFile);
    const DataSourcePtr source = connect(3);
    ASSERT_TRUE(source);
    QObject watching;
    int announced = 0;
    QObject::connect(dispatcher, &ConnDispatcher::socketAutoReconnectPending, &watching, [&] { ++announced; });
    QAction* connectAction = DataSourceDialog::instance()->widget()->findChild<QAction*>("actionConnect");
    int connects = 0;
    QObject::connect(connectAction, &QAction::triggered, &watching, [&] { ++connects; });
    const BoxRecorder boxes;

    QTemporaryDir nextFolder;
    const appliance::TestCa next(nextFolder.path().toStdString(), appliance::ApplianceFarm::serialOf(3));
    first->stop();
    // What is in place when the loss is announced is the old authority.
    ASSERT_TRUE(QTest::qWaitFor([&] { return announced > 0; }, 20000)) << connectionLog().toStdString();
    appliance::ApplianceEmulator* second = farm->add(3, [&](appliance::Config& c) { c.issuer = &next; }, &error);
    ASSERT_TRUE(second) << error;
    putAuthorityInPlace(next, caFile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedConnected; }, 60000))
        << connectionLog().toStdString();
    EXPECT_TRUE(logAfter(connectionLog(), "automatic reconnection start").contains("Authenticated"))
        << connectionLog().toStdString();
    EXPECT_TRUE(boxes.titles.isEmpty()) << boxes.titles.join('\n').toStdString();
    EXPECT_EQ(connects, 0);
}

// A login tried between the new start and the new values is refused, logged
// when it is refused and then said in a box; once the new file and values are
// in place, the user's Connect logs in without a restart.
TEST_F(FirstSessionTest, ANewAuthorityOfTheApplianceNeedsNoRestart)
{
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    dispatcher->communicationThread()->setReconnectDelay(1);
    QTemporaryDir folder;
    const QString caFile = folder.filePath("tavrik.ca");
    fw_libcrypto_ca_init(QFile::encodeName(caFile).constData());
    // Each start of the appliance makes an authority of its own.
    const auto ownAuthority = [](appliance::Config& c) { c.issuer = nullptr; };
    std::string error;
    appliance::ApplianceEmulator* first = farm->add(3, ownAuthority, &error);
    ASSERT_TRUE(first) << error;
    putAuthorityInPlace(first->ca(), caFile);
    const DataSourcePtr source = connect(3);
    ASSERT_TRUE(source);

    const BoxRecorder boxes;
    first->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState != LedConnected; }, 20000));
    appliance::ApplianceEmulator* second = farm->add(3, ownAuthority, &error);
    ASSERT_TRUE(second) << error;
    ASSERT_NE(second->ca().caSha1(), first->ca().caSha1());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.titles.isEmpty(); }, 60000)) << connectionLog().toStdString();
    // No more automatic reconnection: the user's Connect is what logs in.
    dispatcher->communicationThread()->setReconnectDelay(3600);
    EXPECT_EQ(boxes.titles, QStringList({ "Trust values" }));
    // The refusal was logged before its box came.
    const QString lastLine = boxes.logs.first().trimmed().section('\n', -1);
    EXPECT_TRUE(lastLine.contains("Authentication error") || lastLine.contains("login signature was refused"))
        << boxes.logs.first().toStdString();
    const QString address = QString::fromStdString(appliance::ApplianceFarm::address(3));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return dispatcher->isWaitingReconnection(source->currentConnectionId)
                || (source->ledState == LedDisconnected && dispatcher->connectionCount(address) == 0);
        },
        20000))
        << connectionLog().toStdString();

    putAuthorityInPlace(second->ca(), caFile);
    DataSourceWidget* list = DataSourceDialog::instance()->widget();
    TreeView* view = list->sourcesView();
    view->selectionModel()->select(
        view->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->findChild<QAction*>("actionConnect")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedConnected; }, 30000))
        << connectionLog().toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const auto& command : second->commands())
                if (command.line == "SYSTEM PROPERTY")
                    return true;
            return false;
        },
        20000));
    EXPECT_EQ(boxes.titles.size(), 1) << boxes.titles.join('\n').toStdString();
}

// On a laptop's screen the dashboard fills a main window of 1366x768 and its
// charts are narrow, the appliance's long date-time beside them: each label
// of their time axes is drawn whole, with the room of its text between its
// neighbours, as those of the value axes are.
TEST_F(FirstSessionTest, TheDashboardsTimeAxesWriteTheirLabelsWholeOnALaptop)
{
    std::string error;
    appliance::ApplianceEmulator* emulator = farm->add(4, [](appliance::Config& c) { c.monitorSize = 12; }, &error);
    ASSERT_TRUE(emulator) << error;
    const QString zone = QStringLiteral("America/Argentina/ComodRivadavia");
    emulator->monitor()->reference().setTimeZone(zone.toStdString(), "-03", "UTC-03:00");
    const DataSourcePtr source = connect(4);
    ASSERT_TRUE(source);
    window->resize(1366, 768);
    DataSourceWidget* list = DataSourceDialog::instance()->widget();
    TreeView* view = list->sourcesView();
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->findChild<QAction*>("actionShowDashboard")->trigger();
    auto* dashboard = window->findChild<DashboardDialog*>();
    ASSERT_TRUE(dashboard);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(dashboard->parentWidget()))
        frame->showMaximized();
    const QLabel* dateTime = dashboard->findChild<QLabel*>("labDateTimeValue");
    ASSERT_TRUE(dateTime);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dateTime->text().endsWith(zone); }, 30000))
        << dateTime->text().toStdString();
    QTest::qWait(300);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(window->grab().save(artefacts.filePath("dashboard-1366x768.png")));
    constexpr qreal LabelPadding = 2 * 4;
    for (const char* name : { "cpuchart", "tempchart" }) {
        SCOPED_TRACE(name);
        const auto* chart = dashboard->findChild<QChartView*>(name);
        ASSERT_TRUE(chart);
        const QRectF plot = chart->chart()->plotArea();
        auto* axis = qobject_cast<QCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
        ASSERT_TRUE(axis);
        const QStringList written = axis->categoriesLabels();
        QList<std::pair<QRectF, QString>> timeLabels;
        for (const QGraphicsItem* item : chart->scene()->items()) {
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            if (!text || !text->isVisible() || text->toPlainText().isEmpty())
                continue;
            const QRectF drawn = text->sceneBoundingRect();
            if (drawn.top() >= plot.bottom() - 1)
                timeLabels.append({ drawn, text->toPlainText() });
        }
        std::sort(timeLabels.begin(), timeLabels.end(),
            [](const auto& a, const auto& b) { return a.first.center().x() < b.first.center().x(); });
        ASSERT_GE(timeLabels.size(), 2) << plot.width();
        for (qsizetype i = 0; i < timeLabels.size(); ++i) {
            EXPECT_TRUE(written.contains(timeLabels[i].second))
                << timeLabels[i].second.toStdString() << " of " << written.join(", ").toStdString();
            if (i + 1 == timeLabels.size())
                continue;
            const qreal spacing = timeLabels[i + 1].first.center().x() - timeLabels[i].first.center().x();
            EXPECT_GE(spacing, std::max(timeLabels[i].first.width(), timeLabels[i + 1].first.width()) + LabelPadding)
                << "plot width " << plot.width();
        }
    }
}

// The appliance emulator started as the README says, and the monitor's own
// window: the row, the dashboard and the report show the appliance with its
// update modules, and the report names what the appliance refused.
TEST_F(FirstSessionTest, TheReadmesApplianceShowsInTheRowTheDashboardAndTheReport)
{
    const QStringList commands = readmeMonitorCommands(QStringLiteral(TAVRIK_SOURCE_DIR "/README.md"));
    ASSERT_EQ(commands.size(), 2) << commands.join('\n').toStdString();
    QTemporaryDir folder;
    const QString caFile = folder.filePath("tavrik.ca");
    // An address of this program's own, in place of the README's.
    const int index = 9;
    QString line = commands[0];
    // Paths as one word each for the shell, whatever blanks they hold.
    const auto quoted = [](QString path) { return "'" + path.replace("'", "'\\''") + "'"; };
    line.replace("scripts/run.sh ", quoted(QCoreApplication::applicationDirPath() + "/"))
        .replace("build/bin/tavrik.ca", quoted(caFile))
        .replace("127.0.0.2", QString::fromStdString(appliance::ApplianceFarm::address(index)));
    QProcess emulator;
    emulator.setWorkingDirectory(TAVRIK_SOURCE_DIR);
    emulator.setStandardOutputFile(QProcess::nullDevice());
    emulator.start("bash", { "-c", "exec " + line });
    ASSERT_TRUE(emulator.waitForStarted(10000));
    const auto stop = qScopeGuard([&] {
        emulator.terminate();
        if (!emulator.waitForFinished(20000))
            emulator.kill();
    });
    QByteArray banner;
    ASSERT_TRUE(readEmulatorBanner(emulator, banner)) << banner.toStdString();
    ASSERT_TRUE(banner.contains("trust values written into")) << banner.toStdString();
    // The monitor checks logins against the copied authority.
    fw_libcrypto_ca_init(QFile::encodeName(caFile).constData());
    const DataSourcePtr source = connect(index);
    ASSERT_TRUE(source);
    DataSourceWidget* list = DataSourceDialog::instance()->widget();
    TreeView* view = list->sourcesView();
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QAction* report = list->findChild<QAction*>("actionReport");
    ASSERT_TRUE(QTest::qWaitFor([&] { return report->isEnabled(); }, 90000));
    EXPECT_EQ(view->model()->index(0, DataSourceModel::LivefeedColumn).data().toString(), "Enabled");
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(DataSourceDialog::instance()->grab().save(artefacts.filePath("first-session-readme-row.png")));

    window->resize(1600, 900);
    list->findChild<QAction*>("actionShowDashboard")->trigger();
    DashboardDialog* dashboard = window->findChild<DashboardDialog*>();
    ASSERT_TRUE(dashboard);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(dashboard->parentWidget()))
        frame->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dashboard->findChild<QLabel*>("m_llLivefeed")->text() != "Updating..."; }, 30000));
    QTest::qWait(300);
    EXPECT_TRUE(window->grab().save(artefacts.filePath("first-session-readme-dashboard.png")));

    QTemporaryDir exportFolder;
    ReportSettings* settings = MonitorConfig::instance()->reportSettings();
    settings->setFilePath(exportFolder.path());
    settings->setOpenReport(false);
    ModalScript written;
    written.answerMessage();
    report->trigger();
    ASSERT_TRUE(written.done());
    ASSERT_EQ(written.messages.size(), 1);
    const QString page = written.messages.first().section('\n', 1, 1);
    const QString html = QString::fromUtf8(readFile(page));
    EXPECT_TRUE(html.contains("Tavrik antispam database")) << html.mid(html.indexOf("name=\"Livefeed_status\""), 1200).toStdString();
    // Every kind of the report that the appliance refused is named once in
    // the summary, with why.
    QSet<int> refused;
    const ClientDataContainer* data = source->dataContainer;
    for (int row = 0; row < data->templates().size(); ++row) {
        const ClientDataTemplate* kind = data->templates().at(row);
        if (ReportMaker::requiredDataKinds().contains(kind->kind()) && kind->lastRefreshFailed()) {
            refused.insert(kind->kind());
            EXPECT_TRUE(html.contains(kind->lastError().toHtmlEscaped())) << kind->kind();
        }
    }
    const qsizetype summaryStart = html.indexOf("<a name=\"000\">");
    const QString summary = html.mid(summaryStart, html.indexOf("<a name=\"System\">") - summaryStart);
    EXPECT_EQ(summary.count("Not answered by the appliance: "), refused.size()) << summary.toStdString();
    QTextBrowser shown;
    shown.setSearchPaths({ QFileInfo(page).path() });
    shown.setHtml(html);
    shown.resize(1000, 1400);
    EXPECT_TRUE(shown.grab().save(artefacts.filePath("first-session-readme-report.png")));
}

// Each window of the monitor whose typed text goes to an appliance or into
// the shared address book (both 8-bit text, Windows-1252) refuses a letter
// the page lacks where the user confirms, naming the field, and nothing of
// it reaches the appliance or the book's file; the page's letters go on, as
// the page's bytes.
TEST_F(FirstSessionTest, TypedLettersThePageLacksAreRefusedWhereTheyAreConfirmed)
{
    std::string error;
    appliance::ApplianceEmulator* connected = farm->add(0, {}, &error);
    ASSERT_TRUE(connected) << error;
    appliance::ApplianceEmulator* direct = farm->add(1, {}, &error);
    ASSERT_TRUE(direct) << error;
    ASSERT_TRUE(connect(0));
    const ClientId client = ClientIdManager::instance()->clients().first();
    const QString bookFile = MonitorConfig::instance()->generalSettings()->addressBookPath();
    ASSERT_FALSE(QFileInfo::exists(bookFile));

    using typedtexts::Foreign, typedtexts::Page, typedtexts::Refusal, typedtexts::kPageBytes;
    const auto linesOf = [](const appliance::ApplianceEmulator* emulator) {
        std::vector<std::string> lines;
        for (const auto& c : emulator->commands())
            lines.push_back(c.line);
        return lines;
    };
    // What the console sent, among the views' own commands.
    const auto flushes = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : linesOf(connected))
            if (line.rfind("monitor flush user ", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    // The console's command line, confirmed by Enter.
    const auto command = [&](const QString& typed, bool refused, ModalScript& script) {
        if (refused)
            script.answerMessage();
        CustomMDIChild* console = window->openView(MainMenu::Console, ClientSelection(client));
        ASSERT_TRUE(console);
        auto* line = console->findChild<QLineEdit*>("leCmd");
        ASSERT_TRUE(line);
        line->setText("monitor flush user \"" + typed + "\"");
        QTest::keyClick(line, Qt::Key_Return);
    };
    const auto commandSent = [&](bool refused) {
        if (refused) {
            EXPECT_TRUE(flushes().empty());
            return;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !flushes().empty(); }, 20000));
        EXPECT_EQ(flushes(), std::vector<std::string>{"monitor flush user \"" + std::string(kPageBytes) + "\""});
    };
    // The window's line edits filled in order and OK pressed; still open
    // after a refusal, it is closed.
    const auto fillAndConfirm = [](QWidget* dialog, const std::vector<std::pair<const char*, QString>>& texts) {
        for (const auto& [name, text] : texts)
            dialog->findChild<QLineEdit*>(name)->setText(text);
        ModalScript::clickNamed(dialog, "okButton");
        if (dialog->isVisible())
            static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
    };
    // File > Direct connection to the second appliance, one field typed.
    const auto directField = [&](const char* field) {
        return [=, this](const QString& typed, bool, ModalScript& script) {
            script.then([=](QWidget* dialog) {
                fillAndConfirm(dialog, {{"leAddress", QString::fromStdString(appliance::ApplianceFarm::address(1))},
                                        {"leLogin", "admin"}, {"lePassword", "admin"}, {field, typed}});
            });
            script.answerMessage();   // the refusal
            window->findChild<QAction*>("actionDirectConnection")->trigger();
        };
    };
    const auto directUntouched = [&](bool) { EXPECT_TRUE(direct->commands().empty()); };
    // File > Address book, a new entry with one field typed.
    const auto bookField = [&](const char* field) {
        return [=, this](const QString& typed, bool, ModalScript& script) {
            script.then([](QWidget* book) {
                ModalScript::clickNamed(book, "pushButtonAdd");
                static_cast<QDialog*>(book)->done(QDialog::Rejected);
            });
            script.then([=](QWidget* editor) {
                fillAndConfirm(editor, {{"lineEditName", "Lyon"}, {"lineEditAddress", "10.0.0.9"}, {field, typed}});
            });
            script.answerMessage();   // the refusal
            window->findChild<QAction*>("actionAddressBook")->trigger();
        };
    };
    const auto bookUntouched = [&](bool) { EXPECT_FALSE(QFileInfo::exists(bookFile)); };

    struct Row {
        const char* window;
        QString typed;
        QString refusal;   // the box's text; empty: the text goes on
        std::function<void(const QString&, bool refused, ModalScript&)> confirm;
        std::function<void(bool refused)> check;
    };
    // The rows of a window refused first, then the page's letters.
    const Row rows[] = {
        {"direct connection, address", Foreign(), Refusal("Address"), directField("leAddress"), directUntouched},
        {"direct connection, login", Foreign(), Refusal("Login"), directField("leLogin"), directUntouched},
        {"direct connection, password", Foreign(), Refusal("Password", true), directField("lePassword"),
         directUntouched},
        {"console", Foreign(), Refusal("Command"), command, commandSent},
        {"console", Page(), {}, command, commandSent},
        {"address book, name", Foreign(), Refusal("Name"), bookField("lineEditName"), bookUntouched},
        {"address book, description", Foreign(), Refusal("Description"), bookField("lineEditDescription"),
         bookUntouched},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.window) + ": " + row.typed.toStdString());
        const bool refused = !row.refusal.isEmpty();
        ModalScript script;
        row.confirm(row.typed, refused, script);
        ASSERT_TRUE(QTest::qWaitFor([&] { return script.done(); }, 20000));
        EXPECT_EQ(script.messages, refused ? QStringList{row.refusal} : QStringList{});
        row.check(refused);
    }
}
