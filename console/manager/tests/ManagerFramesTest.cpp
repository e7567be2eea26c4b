// The pages of the manager view: the address book and the direct connection
// of the disconnected page, the boxes and the module tree of the connected
// page, against an emulated appliance.
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/manager/DManagerMenus.h"
#include "console/manager/DManagerModules.h"
#include "console/manager/FManagerView.h"
#include "console/manager/FWait4Reco.h"
#include "console/manager/frManagerConnected.h"
#include "console/manager/frManagerDisconnect.h"

#include "console/project/OClientTools.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/FMain.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelParams.h"
#include "commonlib/ZelConfig.h"
#include "compo/FAddressBookV2.h"
#include "compo/FInternetUpdate.h"
#include "commonlib/ZelUtils.h"
#include "compo/ReliefLabel.h"
#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/SessionUi.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/support/RunUntil.h"
#include "tests/support/LaunchRecords.h"
#include "tests/support/LoginTexts.h"
#include "tests/support/TypedTexts.h"
#include "tests/support/ModuleFolder.h"
#include "tests/support/SealibTrust.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QApplication>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Stands in for the session layer's windows, so that no login waits for a person. Messages are
// kept, each Confirm is answered yes, and there is no wait window (null). The logins to older
// command versions depend on that yes.
class TQuietUi : public ISessionUi {
public:
    void ShowMessage(const std::string& text, int, int) override { messages.push_back(text); }
    bool Confirm(const std::string&, int, int, const std::string&, bool) override { return true; }
    void MessageDlgHtml(const std::string& html, int, int, int, bool) override { messages.push_back(html); }
    std::unique_ptr<IWaitForm> CreateWaitForm(bool) override { return nullptr; }
    std::vector<std::string> messages;
};

// An existing file is replaced, and it is closed when the statement ends, so an emulator started
// next reads all of it.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Once the modal window of that name shows: its radio button checked, then
// OK (Cancel for none); answered set.
void ChooseInModal(const char* windowName, const char* choice, bool& answered)
{
    // Polls every 10 ms from timers, which also run inside the event loop of a modal window.
    // Another modal window, or none, only means a further wait. A test starts this before it
    // triggers the action, because the trigger returns only after the window has closed.
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr || window->objectName() != windowName) {
        // The lambda copies the two pointers and refers to the flag. The texts must therefore be
        // literals or live as long, and the flag must still exist when the window comes up.
        QTimer::singleShot(10, [=, &answered] { ChooseInModal(windowName, choice, answered); });
        return;
    }
    // Set before the click, since the click may end the modal loop and let the test go on to read
    // the flag.
    answered = true;
    if (choice) {
        window->findChild<QRadioButton*>(choice)->setChecked(true);
        window->findChild<QPushButton*>("bOK")->click();
    } else
        window->findChild<QPushButton*>("bCancel")->click();
}

// A manager-mode main window with its manager view, and optionally an emulated appliance.
class ManagerFrames : public ::testing::Test {
protected:
    // The application must exist before any widget, and the view must be registered before a main
    // window displays it. Tests with several cases also call this by hand after TearDown, to start
    // each case with a new window and emulator.
    void SetUp() override
    {
        App();
        SetSessionUi(&ui);
        RegisterManagerView();
        ASSERT_TRUE(folder.isValid());
    }
    // The order matters: sessions first, then the window whose callbacks use the pool, then the
    // pool, and the emulator last so that it is still there while the sessions close. The folder,
    // the recorded lists and the answer are members and keep their contents when a test calls this
    // between two cases.
    void TearDown() override
    {
        if (pool)
            pool->Clear();   // as the main window does when it closes, before the project goes
        main.reset();
        pool.reset();
        emulator.reset();
        SetSessionUi(nullptr);
    }
    // Call it before MakeMain or OpenView: the pool takes the emulator's port when it is made. An
    // ASSERT in here leaves only this helper, not the test that called it.
    void StartEmulator(appliance::Config config)
    {
        // A test that sets its own fixtures, such as those of PairedFixtures, keeps them.
        if (config.fixtures.empty())
            config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        emulator = std::make_unique<appliance::ApplianceEmulator>(config);
        std::string error;
        ASSERT_TRUE(emulator->start(&error)) << error;
        ASSERT_TRUE(TrustEmulatorInSealib(emulator->ca()));
    }
    // Fixtures in which the appliance says it is one of a high-availability
    // pair, named as the disk names them (the emulator takes those names).
    std::string PairedFixtures()
    {
        namespace fs = std::filesystem;
        const fs::path fixtures = folder.filePath("fixtures").toStdString();
        // The folder lives through all cases of a test, so a copy from the case before may be
        // there. fs::copy would throw on files that already exist.
        fs::remove_all(fixtures);
        fs::copy(appliance::ApplianceEmulator::defaultFixtures(), fixtures, fs::copy_options::recursive);
        std::ifstream in(fixtures / "system-property.txt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the same file is opened for writing below.
        in.close();
        text.replace(text.find("HA=0"), 4, "HA=1");
        std::ofstream(fixtures / "system-property.txt", std::ios::binary) << text;
        return fixtures.string();
    }
    // For tests that need no start through the command line. Those that do call MakeMain, let
    // FirstActivation show the view, and only then call HookView.
    void OpenView()
    {
        MakeMain();
        main->DisplayView(vtManager, true);
        HookView();
    }
    // The main window of manager mode before its start.
    void MakeMain()
    {
        pool = std::make_unique<TSessionList>(&threads);
        // Without an emulator the pool keeps its own port; such tests never log in to an
        // appliance.
        if (emulator)
            pool->Port = emulator->port();
        main = std::make_unique<TforMain>(false);
        // The window keeps using the pool through these callbacks, which is why the pool is made
        // first and released last.
        main->InstallSessionCallbacks(threads, *pool);
        main->AskSerial = [](const std::string&, bool) { return true; };
        main->show();
    }
    // The main window's manager view, its questions and messages recorded.
    void HookView()
    {
        // Works only once the view has been displayed, as it looks for the existing form. The
        // three hooks replace windows that would otherwise wait for a person.
        view = qobject_cast<TforManagerView*>(main->Views().FindViewForm(vtManager));
        ASSERT_NE(view, nullptr);
        view->AskYesNo = [this](const std::string& question) {
            questions.push_back(question);
            // The member is read when the question is asked, so a test can change its answer
            // between two steps without hooking the view again.
            return answer;
        };
        view->ShowMessage = [this](const std::string& text, uint8_t kind) {
            shown.push_back(text);
            kinds.push_back(kind);
        };
        // Errors of the module tree are kept apart from the view's own messages, so a test can
        // tell which of the two spoke.
        view->frmConnected->Modules->ShowError = [this](const std::string& text) { errors.push_back(text); };
    }
    // An appliance of the command version whose administrator holds the rights (none: all), and the view.
    void StartWithRights(const std::vector<std::string>& level, int version)
    {
        // The account is always admin with the password admin; only its rights and the command
        // version differ. An empty list of rights stands for all of them.
        appliance::Config config;
        config.commandVersion = version;
        config.users = {appliance::User("admin", "admin", level)};
        StartEmulator(config);
        OpenView();
    }
    // The address book at path read into the manager mode's project.
    void UseBook(const std::string& path)
    {
        // KeepFile names the file and LoadManagerProject reads it. As the password given is empty,
        // a protected book stays locked until the page's own field opens it.
        main->Project().KeepFile(path, std::string());
        LoadManagerProject(main->Project(), true);
        view->ShowPage();
    }
    // Writes three appliances, deliberately usable in sorting tests: they are added as paris,
    // lyon, branch, the reverse of their name order. The entries have a login but no password of
    // their own.
    std::string SaveBook(const char* name, const std::string& password)
    {
        TProject book;
        for (const auto& [client, address] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"paris-edge-01", "192.168.10.254"}, {"lyon-core", "10.20.0.1"}, {"branch-12", "172.16.12.1"}}) {
            auto entry = std::make_unique<TClient>(client);
            entry->SetAddress(address);
            entry->SetLogin("admin");
            book.AddClient(std::move(entry));
        }
        const std::string path = QStringToPath(folder.filePath(name)).Bytes();
        EXPECT_TRUE(book.Save(path, password));
        return path;
    }
    // These three shortcuts go through view, so they can be used only after HookView.
    TfrmManagerAddrBook& Book() const { return *view->frmDisconnect->frmMngAddrBook; }
    TfrmManagerDirect& Direct() const { return *view->frmDisconnect->frmMngDirect; }
    TfrmManagerBoxNetwork& Network() const { return *view->frmConnected->frmBoxNetwork; }

    TQuietUi ui;
    QTemporaryDir folder;
    TTCPClientList threads;
    std::unique_ptr<TSessionList> pool;
    std::unique_ptr<appliance::ApplianceEmulator> emulator;
    std::unique_ptr<TforMain> main;
    // Owned by the main window. The pointer is of no use once main has been reset, until HookView
    // finds the view of the next window.
    TforManagerView* view = nullptr;
    bool answer = false;
    std::vector<std::string> questions, shown, errors;
    std::vector<uint8_t> kinds;
};

// A frame with one sub-frame, as the pages nest them.
class TNestedFrame : public TfrmManagerBasic {
public:
    TNestedFrame()
        : TfrmManagerBasic(nullptr, okNone)
        , inner(new TfrmManagerBasic(this, okNone))
        , edit(new QLineEdit(this))
        , innerEdit(new QLineEdit(inner))
    {
        // One line edit sits in each frame, so a test can see that a lock on the outer frame also
        // reaches the fields of the inner one. SetSubFrames tells the base class which frame to
        // pass it on to.
        setObjectName("frmOuter");
        inner->setObjectName("frmInner");
        SetSubFrames({inner});
    }
    TfrmManagerBasic* inner;
    QLineEdit *edit, *innerEdit;
};

// The locks are counted: fields and timer come back only when each Lock has had its Unlock,
// however deep the calls nest.
TEST(ManagerFrameBase, DisablingAndTimerSuspensionNest)
{
    App();
    TNestedFrame frame;
    EXPECT_FALSE(frame.AllowTimer);   // until the page is shown
    // The timer must be allowed first; otherwise AllowTimer would be false below for want of
    // permission and would say nothing about the lock.
    frame.SetAllowTimer(true, false);
    EXPECT_TRUE(frame.AllowTimer);
    frame.Lock();
    frame.Lock();
    EXPECT_FALSE(frame.edit->isEnabled());
    EXPECT_FALSE(frame.innerEdit->isEnabled());
    // Two calls of Lock leave 4 here, so each call counts twice on the timer of the sub-frame. The
    // count of the inner frame is therefore not the number of locks taken on the outer one.
    EXPECT_EQ(frame.inner->TimerLockCount, 4);
    frame.Unlock();
    EXPECT_FALSE(frame.edit->isEnabled());   // still inside the outer lock
    EXPECT_FALSE(frame.AllowTimer);
    frame.Unlock();
    EXPECT_TRUE(frame.edit->isEnabled());
    EXPECT_TRUE(frame.innerEdit->isEnabled());
    EXPECT_TRUE(frame.AllowTimer);
    EXPECT_TRUE(frame.inner->AllowTimer);
    // One Unlock too many must be ignored. If the count fell to -1, the next Lock would only bring
    // it back to 0 and the fields would stay enabled.
    frame.Unlock();   // never below nothing
    EXPECT_EQ(frame.DisableCount, 0);
    EXPECT_EQ(frame.TimerLockCount, 0);
}

// Goes through the states in turn within one view: missing, damaged, locked, wrong password,
// opened. It also shows that a page left by one book is replaced properly when the next is read.
TEST_F(ManagerFrames, TheAddressBookPageFollowsTheStateOfTheBook)
{
    OpenView();
    // No file: the page without a book and without an error.
    UseBook(QStringToPath(folder.filePath("missing.ckp")).Bytes());
    EXPECT_EQ(Book().pcContent->currentWidget(), Book().tsAbNone);
    // The panel carries the reason of a failure. A file that is simply missing is no failure, so
    // the panel stays hidden.
    EXPECT_TRUE(Book().panAbNone->isHidden());
    // A damaged file: the same page, saying so.
    const std::string damaged = QStringToPath(folder.filePath("damaged.ckp")).Bytes();
    // The text begins as a ZIP archive does and then breaks off, so the file is there but cannot
    // be read as a book.
    WriteFile(damaged, "PK\x03\x04 not an archive");
    UseBook(damaged);
    EXPECT_EQ(Book().pcContent->currentWidget(), Book().tsAbNone);
    EXPECT_FALSE(Book().panAbNone->isHidden());
    EXPECT_EQ(Book().stAbNone->text(), "File is corrupted.");

    // A protected book opens locked; a wrong password says so and stays selected.
    const std::string locked = SaveBook("regions.ckp", "Sesame-2026");
    UseBook(locked);
    ASSERT_EQ(Book().pcContent->currentWidget(), Book().tsAbLocked);
    // Differs from the real password in its case as well as its length, and must be refused.
    Book().edAbLocked->setText("sesame");
    Book().btAbLocked->click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Bad password!");
    EXPECT_EQ(kinds[0], 0);   // a warning
    EXPECT_EQ(Book().pcContent->currentWidget(), Book().tsAbLocked);
    // The refused text stays selected, so that typing again replaces it.
    EXPECT_EQ(Book().edAbLocked->selectedText(), "sesame");
    EXPECT_EQ(main->Project().FileName(), locked);   // the next attempt reads the same file
    Book().edAbLocked->setText("Sesame-2026");
    Book().btAbLocked->click();
    ASSERT_EQ(Book().pcContent->currentWidget(), Book().tsAbOpened);

    // The grid lists the book's appliances in name order, never the ghosts of direct connections.
    main->Project().AddClient(NewGhostClient({"10.0.0.9", "admin", "", false, false}));
    // The project now holds four clients, the three of the book and the ghost. ShowPage fills the
    // grid again, and the count of 3 shows that the ghost was left out.
    view->ShowPage();
    const QAbstractItemModel* grid = Book().frmMngAddrBookGrid->vtAddrBook->model();
    // The rows are read through the view's model, the sorted one, so their numbers follow the
    // order on the screen: branch-12, lyon-core, paris-edge-01.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->index(0, 0).data().toString(), "branch-12");
    EXPECT_EQ(grid->index(2, 0).data().toString(), "paris-edge-01");
    EXPECT_EQ(grid->index(2, 1).data().toString(), "192.168.10.254");
    // The focused appliance fills the direct connection.
    Book().frmMngAddrBookGrid->vtAddrBook->setCurrentIndex(grid->index(1, 0));
    // Making row 1 current, lyon-core, was enough to fill the fields; no click or key was needed.
    EXPECT_EQ(Direct().edConnectHost->text(), "10.20.0.1");
    EXPECT_EQ(Direct().edConnectUser->text(), "admin");
}

TEST_F(ManagerFrames, ABookChangedOnDiskIsOfferedForReloadingOncePerFileDate)
{
    OpenView();
    const std::string path = SaveBook("sites.ckp", std::string());
    UseBook(path);
    ASSERT_EQ(Book().pcContent->currentWidget(), Book().tsAbOpened);
    // The modification time is set outright, because two saves within a short time might carry the
    // same one. An open file is needed to set it. The two calls use different offsets, 30 and 60
    // seconds ahead, so each gives a date not seen before.
    const auto touch = [&path](int seconds) {
        QFile file(PathToQString(TPath(path)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
    };
    // The date was noted when the book was shown, and nothing has touched the file since.
    Book().CheckFileChange();
    EXPECT_TRUE(questions.empty());   // unchanged
    touch(30);
    Book().CheckFileChange();
    // The second call meets the date already refused. Had it not been remembered, a regular file
    // watch would repeat its question at each tick.
    Book().CheckFileChange();
    ASSERT_EQ(questions.size(), 1u);   // No: not asked again for the same date
    EXPECT_EQ(questions[0], "An external application has changed the address book, do you want to reload it now?");

    // The book gains an appliance elsewhere; Yes reads it again.
    TProject changed;
    // The change is made through a project of its own, as another program would do it; the one in
    // the main window knows nothing of it yet.
    ASSERT_EQ(changed.Load(path, std::string()), psLoaded);
    auto added = std::make_unique<TClient>("nantes-dmz");
    added->SetAddress("10.44.0.1");
    changed.AddClient(std::move(added));
    ASSERT_TRUE(changed.Save(path, std::string()));
    // Another date than the one refused above, so the question may be put again.
    touch(60);
    answer = true;
    Book().CheckFileChange();
    EXPECT_EQ(questions.size(), 2u);
    // Three appliances from SaveBook and the one added: the grid was filled from the file read
    // again.
    EXPECT_EQ(Book().frmMngAddrBookGrid->vtAddrBook->model()->rowCount(), 4);
    EXPECT_EQ(Book().pcContent->currentWidget(), Book().tsAbOpened);
}

TEST_F(ManagerFrames, TheDirectConnectionNeedsAHostAndAUser)
{
    // The last login is stored outside the window and would otherwise come from an earlier test.
    // With an empty record only the factory login is left to show.
    StoreLastLogin(TLoginData());   // no appliance connected to before
    OpenView();
    // Manager mode without a client or a last login: the factory login.
    EXPECT_EQ(Direct().edConnectHost->text(), "10.0.0.254");
    EXPECT_EQ(Direct().edConnectUser->text(), "admin");
    EXPECT_TRUE(Direct().edConnectPass->text().isEmpty());
    EXPECT_TRUE(Direct().btConnect->isEnabled());   // the password may be empty
    Direct().edConnectHost->clear();
    EXPECT_FALSE(Direct().btConnect->isEnabled());
    // Enter in a field tries to connect just as the button does. With the host empty it must stay
    // on this page.
    QTest::keyClick(Direct().edConnectUser, Qt::Key_Return);
    EXPECT_EQ(view->Page, mpDisconnected);
    // The user name is filled in, so the empty host is the first required field found.
    EXPECT_EQ(Direct().GetInvalidControl(), Direct().edConnectHost);

    // A dotted number that is no address is said to be one; nothing is tried.
    for (const char* address : {"300.1.1.1", "999.10.20.30", "10.0.0"}) {
        // The trace names the address in a failure message. The cases are a part above 255, a
        // larger one, and an address with three parts only.
        SCOPED_TRACE(address);
        shown.clear();
        Direct().edConnectHost->setText(address);
        QTest::mouseClick(Direct().btConnect, Qt::LeftButton);
        // The list was cleared for this address, so the comparison demands exactly one message,
        // not merely that one of them fits.
        EXPECT_EQ(shown, std::vector<std::string>{"The address " + std::string(address) + " is not valid."});
        EXPECT_EQ(view->Page, mpDisconnected);
    }
    Direct().edConnectHost->clear();

    // The hint names the field that has the focus; a group box has none.
    TfrmManagerHint& hint = *view->frmDisconnect->frmMngHint;
    // The handler is called with the field itself, so the test does not depend on the window
    // having the keyboard focus.
    view->frmDisconnect->GenericControlEnter(Direct().edConnectUser);
    EXPECT_EQ(hint.lbTitle->text(), "Username");
    EXPECT_TRUE(hint.lbMessage->text().startsWith("Hint :\nadmin is the default user."));
    EXPECT_FALSE(hint.lbMessage->isHidden());
    view->frmDisconnect->GenericControlEnter(Direct().cbConnectRO);
    EXPECT_EQ(hint.lbTitle->text(), "Read-only");
    // The check box has a title of its own but no text of its own; the message falls back to the
    // general one about not being connected.
    EXPECT_TRUE(hint.lbMessage->text().startsWith("You aren't connected to any firewall."));
    view->frmDisconnect->GenericControlEnter(view->frmDisconnect->gbAddressBook);
    EXPECT_TRUE(hint.lbMessage->isHidden());

    // The last appliance connected to comes before the factory login.
    StoreLastLogin({"192.168.10.254", "!admin", "", false, false});
    // The fields are filled anew from the stored login, which now exists and so comes before the
    // factory one. The user stored as "!admin" is shown as "admin", without its leading mark.
    Direct().FillFromClient();
    EXPECT_EQ(Direct().edConnectHost->text(), "192.168.10.254");
    EXPECT_EQ(Direct().edConnectUser->text(), "admin");
}

TEST_F(ManagerFrames, AnAddressBookApplianceConnectsAndTheBoxesShowIt)
{
    appliance::Config config;
    config.commandVersion = 7;
    // The serial number is set here because the model line of the general box is compared with it
    // below.
    config.serial = "V200A1206000117";
    StartEmulator(config);
    OpenView();
    TProject book;
    auto entry = std::make_unique<TClient>("paris-edge-01");
    entry->SetAddress(emulator->address());
    entry->SetLogin("admin");
    entry->SetPassword("admin");
    TClient* client = book.AddClient(std::move(entry));
    const std::string path = QStringToPath(folder.filePath("paris.ckp")).Bytes();
    ASSERT_TRUE(book.Save(path, std::string()));
    UseBook(path);
    // The variable is set anew: until here it pointed into the local book. The view has to be
    // given the client of the project that was read from the file.
    client = main->Project().Clients().FindByName("paris-edge-01", false);
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(view->ConnectClient(client));
    EXPECT_EQ(view->Page, mpConnected);
    // The caption uses the name from the address book, while the general box below shows
    // "emulated", the name the appliance gives itself.
    EXPECT_EQ(view->GetCaption(), "Firewall view - Connected to : paris-edge-01");

    const TfrmManagerBoxGeneral& general = *view->frmConnected->frmBoxGeneral;
    EXPECT_EQ(general.lbFwName->Caption2(), "emulated");
    EXPECT_EQ(general.lbFwModel->Caption2(), "Emulated appliance, V200A1206000117");
    EXPECT_EQ(general.lbFwVersion->Caption2(), "9.1.0");
    const TfrmManagerBoxState& state = *view->frmConnected->frmBoxState;
    EXPECT_EQ(state.lbUserName->Caption2(), "admin");
    // A duration in brackets appears only from the first full minute on; this session has just
    // begun.
    EXPECT_FALSE(state.lbSince->Caption2().contains('('));   // not a minute yet
    EXPECT_TRUE(state.lbUptime->Caption2().endsWith("(3 days 4 h 5 m)")) << state.lbUptime->Caption2().toStdString();
    EXPECT_TRUE(state.lbPrivileges->text().contains("modify"));
    EXPECT_EQ(Network().lbSlotFilter->Caption2(), "Second");
    EXPECT_TRUE(Network().panPeerInfos->isHidden());   // no pair

    // The same appliance again: already managed.
    const int logins = static_cast<int>(emulator->commands().size());
    // The number of commands the emulator has received is compared, not only the result: true
    // could also come from a second login, which would add commands.
    EXPECT_TRUE(view->ConnectClient(client));
    EXPECT_EQ(static_cast<int>(emulator->commands().size()), logins);
}

TEST_F(ManagerFrames, AnotherApplianceIsManagedOnlyWhenTheUserAgrees)
{
    appliance::Config config;
    config.commandVersion = 7;
    // All clients of this test share the one emulator and its address. Two accounts make the
    // sessions distinguishable by their login.
    config.users = {appliance::User("admin", "admin"), appliance::User("audit", "Audit-2026")};
    StartEmulator(config);
    OpenView();
    TProject book;
    auto entry = std::make_unique<TClient>("lyon-core");
    entry->SetAddress(emulator->address());
    entry->SetLogin("audit");
    entry->SetPassword("Audit-2026");
    book.AddClient(std::move(entry));
    auto second = std::make_unique<TClient>("lyon-backup");
    second->SetAddress(emulator->address());
    second->SetLogin("admin");
    second->SetPassword("admin");
    book.AddClient(std::move(second));
    const std::string path = QStringToPath(folder.filePath("lyon.ckp")).Bytes();
    ASSERT_TRUE(book.Save(path, std::string()));
    UseBook(path);
    // A login that is not in the book gives a ghost client, and the caption then shows user and
    // address instead of a name.
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    TClient* lyon = main->Project().Clients().FindByName("lyon-core", false);
    ASSERT_NE(lyon, nullptr);

    // No: the direct connection stays.
    answer = false;
    EXPECT_FALSE(view->ConnectClient(lyon));
    ASSERT_EQ(questions.size(), 1u);
    // Both addresses in the question are the same, as both clients lead to the one emulator.
    EXPECT_EQ(questions[0], "Another client is already being managed.\r\nManage firewall " + emulator->address()
                                + " instead of firewall " + emulator->address());
    EXPECT_EQ(view->GetCaption(), "Firewall view - Connected to : admin@" + emulator->address());
    // Yes: the direct connection's ghost is closed without asking whether to keep it.
    answer = true;
    ASSERT_TRUE(view->ConnectClient(lyon));
    // One question more and not two: for a ghost there is no question about keeping its
    // connection.
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(view->GetCaption(), "Firewall view - Connected to : lyon-core");
    EXPECT_EQ(view->Login.Item()->GetSession()->Login, "audit");
    // From an address-book appliance: asked whether its session stays open; Yes keeps it in the pool.
    TClient* backup = main->Project().Clients().FindByName("lyon-backup", false);
    ASSERT_TRUE(view->ConnectClient(backup));
    // Two questions for this one change: the third asks whether to manage the other appliance, the
    // fourth whether to keep the old session.
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[3], "Firewall " + emulator->address() + " is not managed, keep connection open anyway ?");
    EXPECT_EQ(view->GetCaption(), "Firewall view - Connected to : lyon-backup");
    // The session of lyon-core is no longer the managed one, yet the pool still holds it, because
    // the keep question was answered yes.
    EXPECT_TRUE(pool->IsConnected(lyon));
}

TEST_F(ManagerFrames, TheApplianceChosenInTheAddressBookEditorIsConnected)
{
    appliance::Config config;
    config.commandVersion = 7;
    StartEmulator(config);
    OpenView();
    const std::string path = QStringToPath(folder.filePath("edited.ckp")).Bytes();
    // Only the name is kept; the file does not exist until the editor below writes it.
    main->Project().KeepFile(path, std::string());
    // The editor writes a new book with the emulated appliance and chooses it.
    view->RunAddressBookEditor = [this, &path](TProject&, std::string& password, std::string& chosen) {
        // Takes the place of the editor window and answers through its two references: the
        // password the book was saved with and the name of the appliance to connect. The return
        // value tells whether the book was saved.
        TProject book;
        auto entry = std::make_unique<TClient>("nantes-dmz");
        entry->SetAddress(emulator->address());
        entry->SetLogin("admin");
        entry->SetPassword("admin");
        book.AddClient(std::move(entry));
        password = "Nantes-44";
        // Written in capitals although the entry is in small letters: the caption at the end shows
        // that the client is found whatever the case.
        chosen = "NANTES-DMZ";
        return book.Save(path, password);
    };
    view->EditAddressBook();
    // The new password had to reach the project, since the file could not be read again with the
    // old, empty one.
    EXPECT_EQ(main->Project().Password(), "Nantes-44");
    ASSERT_TRUE(main->Project().IsLoaded());
    EXPECT_EQ(view->Page, mpConnected);
    EXPECT_EQ(view->GetCaption(), "Firewall view - Connected to : nantes-dmz");
}

// Manager mode started without an address book: "&New address book" opens the
// editor, which saves a book with its entry; the page shows the book at once
// and its entry connects, without a restart.
TEST_F(ManagerFrames, ANewAddressBookIsShownAtOnceAndItsEntryConnects)
{
    appliance::Config appliance;
    appliance.commandVersion = 7;
    StartEmulator(appliance);
    // Only the window is made here. The view is to come from FirstActivation, as in a real start.
    MakeMain();
    // The parameters are shared by the whole program. They are emptied again right after they have
    // been evaluated, so that later tests do not start with them.
    SetCommandLineParams({"-MANAGER"});
    TAppParams params;
    std::istringstream input;
    params.Parse(input);
    TGlobalConfig config;
    const std::string book = QStringToPath(folder.filePath("Manager.ckp")).Bytes();
    // Hands over the path of the book the start is to use; there is no file at that path yet.
    params.Validate(config, book);
    SetCommandLineParams({});
    ASSERT_TRUE(main->FirstActivation(params, config, nullptr));
    HookView();
    // FirstActivation has displayed the view by now, which is why it could be hooked only after
    // that call.
    ASSERT_EQ(Book().pcContent->currentWidget(), Book().tsAbNone);

    // The script has to be ready before the button is clicked, because the click returns only when
    // the editor has closed.
    ModalScript editor({[this](QWidget* window) {
        auto* edit = qobject_cast<TforAddressBookV2*>(window);
        ASSERT_NE(edit, nullptr) << window->objectName().toStdString() << ": " << BoxText(window);
        edit->cbRevealPasswords->setChecked(true);
        edit->cbAddressBookEncryptInfos->setChecked(false);
        TAddressBookV2DataSource& source = *edit->sources[acFirewall];
        ASSERT_EQ(source.rowCount(), 1);   // the new book's empty entry
        // Finds a column by its title, so the test does not depend on the order of the columns. It
        // gives -1 when no column has the title.
        const auto column = [&source](const char* title) {
            for (int c = 0; c < source.columnCount(); ++c)
                if (source.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                    return c;
            return -1;
        };
        const std::pair<const char*, std::string> fields[] = {
            {"Name", "nantes-dmz"}, {"Address", emulator->address()}, {"User name", "admin"}, {"User password", "admin"}};
        // The address comes from the running emulator, so the saved entry can be connected to
        // later in the test.
        for (const auto& [title, value] : fields)
            ASSERT_TRUE(source.setData(source.index(0, column(title)), AnsiToQString(value), Qt::EditRole)) << title;
        // Saving leaves the editor open. Since nothing is modified any more, the cancel button
        // then only closes the window.
        QTest::mouseClick(edit->bSave, Qt::LeftButton);
        EXPECT_FALSE(edit->Modified());
        QTest::mouseClick(edit->bCancel, Qt::LeftButton);
    }});
    QTest::mouseClick(Book().btAbNone, Qt::LeftButton);
    // Shows that the editor did appear. If no window had come up, the steps in the script would
    // have been skipped without a failure of their own.
    EXPECT_EQ(editor.Done(), 1u);
    ASSERT_TRUE(QFileInfo::exists(PathToQString(TPath(book))));

    // The page shows the book and its entry.
    EXPECT_EQ(Book().pcContent->currentWidget(), Book().tsAbOpened);
    QTreeView* grid = Book().frmMngAddrBookGrid->vtAddrBook;
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "nantes-dmz");
    // Enter on it connects.
    grid->setFocus();
    // The row is made current first, as Enter acts on the current appliance of the grid.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    // On a failure the messages the view showed are printed, which usually tells why the login was
    // refused.
    EXPECT_EQ(view->Page, mpConnected) << ::testing::PrintToString(shown);
    EXPECT_EQ(view->GetCaption(), "Firewall view - Connected to : nantes-dmz");
}

TEST_F(ManagerFrames, TheMomentTextsShowADurationAfterTheFirstMinute)
{
    App();
    // Built and shown in local time, so the expected text holds in whatever time zone the test
    // runs.
    const int64_t moment = QDateTime(QDate(2026, 12, 27), QTime(8, 15, 0)).toSecsSinceEpoch();
    // The second argument is the duration in seconds. 59 is still below a minute and adds nothing;
    // 60 gives the first bracket, "1 m".
    EXPECT_EQ(TfrmManagerBoxState::MomentText(moment, 59), "27/12/2026 08:15:00");
    EXPECT_EQ(TfrmManagerBoxState::MomentText(moment, 60), "27/12/2026 08:15:00 (1 m)");
    // 7325 seconds are 2 hours (7200), 2 minutes (120) and 5 seconds; the seconds are dropped from
    // the text.
    EXPECT_EQ(TfrmManagerBoxState::MomentText(moment, 7325), "27/12/2026 08:15:00 (2 h 2 m)");
}

TEST_F(ManagerFrames, ActiveSlotsShowOnlyForTheRightsHeld)
{
    struct Case {
        std::vector<std::string> level;
        bool filter, vpn, url;
    };
    // The first row has no rights listed, which means all of them, so each slot shows. The last
    // has only "base" and shows none.
    const Case cases[] = {
        {{}, true, true, true},
        {{"base", "filter"}, true, false, false},
        {{"base", "vpn", "url"}, false, true, true},
        {{"base"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.size());
        StartWithRights(c.level, 7);
        ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
        EXPECT_EQ(Network().lbSlotFilterG->isHidden(), !c.filter);
        EXPECT_EQ(Network().lbSlotFilter->isHidden(), !c.filter);
        // The NAT slot has no right of its own in these cases: it appears together with the two
        // filter slots.
        EXPECT_EQ(Network().lbSlotNat->isHidden(), !c.filter);
        EXPECT_EQ(Network().lbSlotVpn->isHidden(), !c.vpn);
        EXPECT_EQ(Network().lbSlotUrl->isHidden(), !c.url);
        // The rights belong to the emulator's account, so each case needs a new emulator and
        // window. SetUp follows at once, so that the TearDown of the test framework finds a
        // complete fixture again.
        TearDown();
        SetUp();
    }
}

TEST_F(ManagerFrames, AnUnreachablePeerAndTheMissingDnsServerAreShown)
{
    // An appliance of a pair whose peer does not answer, with automatic updates and no DNS server.
    namespace fs = std::filesystem;
    // The appliance says it belongs to a pair, but no peer is configured below. That combination
    // is what makes the peer unreachable.
    const std::string fixtures = PairedFixtures();
    const fs::path state = QStringToPath(folder.filePath("state")).Bytes();
    // A copy of the state, because two of its files are replaced here and a server is added to the
    // DNS settings later.
    fs::copy(appliance::ApplianceEmulator::defaultState(), state, fs::copy_options::recursive);
    // The settings are complete except that no server is listed, which is the very thing the
    // warning is about.
    WriteFile(state / "dns.txt", "[dns]\nstate=on\nredirect=off\nrandomserverorder=off\ncacheSize=1048576\n"
                                 "cacheMaxSize=10485760\n");
    WriteFile(state / "autoupdate.txt", "[autoupdate]\nversion=1.0\n[component Antispam]\nstate=1\nperiod=60\n"
                                        "retries=3\nurl=https://update.example.net/\n");
    appliance::Config config;
    config.commandVersion = 7;
    config.fixtures = fixtures;
    config.state = state;
    StartEmulator(config);
    OpenView();
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    EXPECT_FALSE(Network().panPeerInfos->isHidden());
    EXPECT_FALSE(Network().lbPeerInfos->isHidden());
    for (const TReliefLabel* label : {Network().lbPeerVersionMain, Network().lbPeerModel, Network().lbPeerLicence,
                                      Network().lbPeerVersionBackup}) {
        // Each of the four values says so, not only the first: none may keep a stale or empty text
        // while the peer does not answer.
        EXPECT_EQ(label->Caption2(), "Unreachable");
        EXPECT_TRUE(label->styleSheet().contains("#c00000"));
    }
    EXPECT_FALSE(Network().panLivefeed->isHidden());
    EXPECT_FALSE(Network().lbAUNoDnsServer->isHidden());

    // A DNS server added (as the DNS module does), then the boxes refreshed by flag 64.
    TStringList answer;
    // The command goes straight to the session, past the view, so the warning is still there until
    // the boxes are refreshed. This local list is the reply and hides the fixture's member of the
    // same name.
    ASSERT_TRUE(view->Login.Item()->GetSession()->SendCommand("CONFIG DNS SERVER ADD 10.0.0.53", &answer, 0, 0, 0));
    view->frmConnected->RefreshBoxes(rfAutoUpdate);
    EXPECT_TRUE(Network().panLivefeed->isHidden());
}

// The items of the tree that a session of a version and rights enables.
TEST_F(ManagerFrames, TheModuleTreeFollowsTheVersionAndTheRights)
{
    struct Case {
        int version;
        std::vector<std::string> level;
        std::vector<const char*> enabled, disabled, hidden;
    };
    // The rows with version 3 differ only in their rights, "zel" against "other", and so exchange
    // what is enabled. In the row for version 5 the entry miMails is both disabled and hidden.
    const Case cases[] = {
        {2, {"base", "other", "zel", "filter"}, {"miObjects", "miZel", "miServicesDns", "miPolicyFilter"},
         {"miProxyFTP", "miLog", "miNetworkInterfaces", "miCertificates"}, {"miPolicyQoS", "miPVM", "miMails"}},
        {3, {"base", "zel"}, {"miZel"}, {"miPolicyQoS", "miServicesDns"}, {"miPVM", "miMails"}},
        {3, {"base", "other"}, {"miServicesDns"}, {"miZel"}, {"miPVM", "miMails"}},
        {5, {"base", "pvm"}, {"miPVM"}, {"miMails"}, {"miMails"}},
        {7, {}, {"miProxyFTP", "miMails", "miPVM", "miVpnPPTP", "miNetworkRouting", "miUrlFiltering"},
         {"miContentAntivirus", "miPkiGeneral"}, {"menuNodePolicyGlobal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        StartWithRights(c.level, c.version);
        // Forced: the older versions are asked about, and the session layer's question is answered yes.
        ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, true}));
        const TdmManagerModules& menu = *view->frmConnected->Modules;
        // The names are looked up in the module's items, not in the tree. Each failure names its
        // item, as one case covers several.
        for (const char* name : c.enabled)
            EXPECT_TRUE(menu.Item(name)->isEnabled()) << name;
        for (const char* name : c.disabled)
            EXPECT_FALSE(menu.Item(name)->isEnabled()) << name;
        // Hidden is tested apart from disabled: an entry without its right stays in the menu
        // greyed out, while the ones listed here are not offered at all.
        for (const char* name : c.hidden)
            EXPECT_FALSE(menu.Item(name)->isVisible()) << name;
        // A group whose leaves are all disabled shows disabled.
        const QStandardItem* network = view->frmConnected->frmMngModules->FindNode(1);
        ASSERT_NE(network, nullptr);
        // The tree keeps the enabled state of a group under this role. It is expected to be true
        // as soon as one of the two network entries is enabled.
        EXPECT_EQ(network->data(Qt::UserRole + 1).toBool(),
                  menu.Item("miNetworkInterfaces")->isEnabled() || menu.Item("miNetworkRouting")->isEnabled());
        TearDown();
        SetUp();
    }
}

TEST_F(ManagerFrames, TheTreeKeepsItsStateAndRunsTheItemsModule)
{
    // Must live until the end of the test: while it does, the modules are found in a folder that
    // lacks this one file.
    const TModuleFolderWithout modules({"sslvpnmod.so"});
    appliance::Config config;
    config.commandVersion = 7;
    config.users = {appliance::User("admin", "admin"), appliance::User("audit", "Audit-2026")};
    StartEmulator(config);
    OpenView();
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    TfrmManagerModules& tree = *view->frmConnected->frmMngModules;
    QTreeView& nodes = *tree.vtModules;
    // Group 1 is opened and entry 21 made current, a state that differs from that of a new tree.
    // Otherwise the comparison after ShowPage would prove nothing.
    nodes.expand(tree.FindNode(1)->index());
    nodes.setCurrentIndex(tree.FindNode(21)->index());
    view->ShowPage();   // the same session: the state stays
    EXPECT_TRUE(nodes.isExpanded(tree.FindNode(1)->index()));
    EXPECT_EQ(nodes.currentIndex(), tree.FindNode(21)->index());
    // Never opened by the test: ShowPage must not expand everything as a way of keeping the state.
    EXPECT_FALSE(nodes.isExpanded(tree.FindNode(3)->index()));

    // Enter on a group does nothing; a module that is not there says so and the program goes on.
    nodes.setCurrentIndex(tree.FindNode(1)->index());
    QTest::keyClick(&nodes, Qt::Key_Return);
    // Gives work that waits in the event loop time to run. Without it, the list of errors could be
    // empty merely because nothing had happened yet.
    QTest::qWait(20);
    EXPECT_TRUE(errors.empty());
    nodes.setCurrentIndex(tree.FindNode(35)->index());   // SSL VPN: missing from the module folder
    QTest::keyClick(&nodes, Qt::Key_Return);
    QTest::qWait(20);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Error loading module");
    // The page had to be released again after the failed load; with the button disabled the user
    // could not even leave the appliance.
    EXPECT_TRUE(view->frmConnected->btDisconnect->isEnabled());

    // "Objects" opens the objects module's editor on the open session. The first modal window
    // is closed once it is shown, however long the module takes to load and read the objects.
    QString opened;
    // Prepared before the click, as the window may open at any time after it. The class name is
    // noted before the window is closed.
    ModalScript close({[&opened](QWidget* window) {
        opened = window->metaObject()->className();
        window->close();
    }});
    const QRect objects = nodes.visualRect(tree.FindNode(11)->index());
    // The click goes to the viewport, because item views receive the mouse there and visualRect
    // gives its coordinates.
    QTest::mouseClick(nodes.viewport(), Qt::LeftButton, {}, objects.center());
    // Waits for both: that a window was seen, and that none is modal any more. After the first
    // alone, the module might still be at work.
    EXPECT_TRUE(RunUntil([&opened] { return !opened.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(opened, "TforObjectSelectV2");
    // Still the single error of the missing module: opening the objects added none.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(nodes.isEnabled());

    // Another appliance starts with a collapsed tree.
    ASSERT_TRUE(view->Disconnect(true, rrNone, 0));
    // The same address under another account. The view was disconnected, so this login has a
    // client of its own and the tree starts afresh.
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "audit", "Audit-2026", true, false}));
    EXPECT_FALSE(nodes.isExpanded(tree.FindNode(1)->index()));
}

// The login of the command line, through the console's start, and that of
// the direct-login frame go through the view's login: it holds the session of
// the client it made for the login, records the login and gives the client
// the appliance's firmware version.
TEST_F(ManagerFrames, TheCommandLineAndTheDirectFrameLogInThroughTheViewsLogin)
{
    appliance::Config appliance;
    appliance.commandVersion = 7;
    // The variable hides the namespace of the same name, except before a double colon, where only
    // the namespace can be meant.
    appliance.users.push_back(appliance::User("audit", "Audit-2026"));
    StartEmulator(appliance);
    MakeMain();
    const std::string address = emulator->address();
    struct Case {
        const char* user;
        bool readOnly;
    };
    // One set of expectations for both ways in, which is what the test is about: neither may leave
    // something out that the other does.
    const auto expectLoggedIn = [&](const Case& c) {
        const TManagerLogin& login = view->Login;
        // Returns from the lambda only; the test then goes on, but is already marked as failed.
        ASSERT_TRUE(login.IsConnected()) << ::testing::PrintToString(shown);
        EXPECT_EQ(view->Page, mpConnected);
        const TClient* client = login.Client();
        EXPECT_TRUE(IsGhostClient(client));
        EXPECT_EQ(client->Address(), address);
        EXPECT_EQ(client->Login(), c.user);
        TFirewallSession& session = *login.Item()->GetSession();
        EXPECT_EQ(client->Attributs().GetValue("Firmware", ""), ApplianceVersionText(session));
        // The comparison before it would also hold if both sides were the default, so this line
        // rules that out.
        EXPECT_NE(ApplianceVersionText(session), "7.0.0");   // the appliance's, not a ghost's default
        // A read-only login must not hold the right to modify, and a normal one must.
        EXPECT_EQ((session.GetSessionLevel() & kRightModify) != 0, !c.readOnly);
        EXPECT_EQ(login.Last.Host, address);
        EXPECT_EQ(login.Last.User, c.user);
        EXPECT_EQ(login.Last.ReadOnly, c.readOnly);
        // Read back from where it is stored, as the next start would do it, and not from the
        // view's memory.
        TLoginData stored;
        LoadLastLogin(stored);
        EXPECT_EQ(stored.Host, address);
        EXPECT_EQ(stored.User, c.user);
        // Host and user are remembered for the next start, the password never.
        EXPECT_TRUE(stored.Password.empty());
    };

    // The command line, the password on standard input.
    SetCommandLineParams({"-MANAGER", "-A", address, "-L", "admin", "-P", "-"});
    TAppParams params;
    // The parameter "-" after -P asks for the password on the input stream, so one line with it is
    // provided.
    std::istringstream input("admin\n");
    params.Parse(input);
    TGlobalConfig config;
    params.Validate(config, QStringToPath(folder.filePath("Manager.ckp")));
    SetCommandLineParams({});
    // The start makes the console's login the view's client, then connects.
    ASSERT_TRUE(params.GetConnectArgs(ConsoleLogin()));
    const bool started = main->FirstActivation(params, config, nullptr);
    // This login is shared by the whole program. It is emptied before the result is tested, so
    // that a failed start does not leave it to the tests that follow.
    ConsoleLogin() = TLoginData();
    ASSERT_TRUE(started);
    HookView();
    const TManagerLogin& login = view->Login;
    {
        SCOPED_TRACE("command line");
        expectLoggedIn({"admin", false});
    }
    const TClient* fromCommandLine = login.Client();

    // Disconnected, the direct-login frame: the auditor, read-only.
    ASSERT_TRUE(view->Disconnect(true, rrNone, 0));
    // The view must have let the first session go, or the second set of expectations could be met
    // by what is left of it.
    EXPECT_FALSE(login.IsConnected());
    Direct().edConnectHost->setText(AnsiToQString(address));
    Direct().edConnectUser->setText("audit");
    Direct().edConnectPass->setText("Audit-2026");
    // The only input that makes this login read-only; the account itself holds all rights.
    Direct().cbConnectRO->setChecked(true);
    QTest::mouseClick(Direct().btConnect, Qt::LeftButton);
    {
        SCOPED_TRACE("direct-login frame");
        expectLoggedIn({"audit", true});
    }
    EXPECT_NE(login.Client(), fromCommandLine);   // another login, another client
}

// "Global Policy > Filter" opens the slot manager on the global filter slots,
// "Policy > Filter" on the local ones, each through the real modules.
TEST_F(ManagerFrames, TheTwoFilterItemsOpenTheGlobalAndTheLocalFilterSlots)
{
    // The entries of the global policy are offered only with this setting. It must be in place
    // before the view connects, and it is set back at the end because the configuration outlives
    // the test.
    TTavrikConfiguration().WriteBool("ShowGlobalConfiguration", true);
    StartWithRights({}, 7);
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    TfrmManagerModules& tree = *view->frmConnected->frmMngModules;
    QTreeView& nodes = *tree.vtModules;
    struct Case {
        int item;
        const char* title;
    };
    const Case cases[] = {{22, "Filter slot selection (Global)"}, {23, "Filter slot selection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QString opened;
        // A new script for each entry: it notes the title of the window that opens and closes it
        // again.
        ModalScript close({[&opened](QWidget* window) {
            opened = window->windowTitle();
            window->close();
        }});
        nodes.setCurrentIndex(tree.FindNode(c.item)->index());
        QTest::keyClick(&nodes, Qt::Key_Return);
        EXPECT_TRUE(RunUntil([&opened] { return !opened.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
        // The titles differ only in "(Global)", so the full text is compared. A search for the
        // beginning would take one window for the other.
        EXPECT_EQ(opened.toStdString(), c.title);
    }
    EXPECT_TRUE(errors.empty());
    TTavrikConfiguration().WriteBool("ShowGlobalConfiguration", false);
}

TEST_F(ManagerFrames, TheFirewallAndMaintenanceMenusFollowTheRights)
{
    struct Case {
        std::vector<std::string> level;
        bool maintenance, modify;
    };
    // No case lacks both rights; each of the last two leaves out one, which shows what the entries
    // need alone and what they need together.
    const Case cases[] = {
        {{}, true, true},
        {{"base", "maintenance"}, true, false},
        {{"base", "modify"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.size());
        StartWithRights(c.level, 7);
        TdmManagerMenus& menus = *view->Menus;
        // Not connected: both menus empty.
        menus.UpdateFirewallItems(main->Views().GetManagerClient());
        menus.UpdateMaintenanceItems(main->Views().GetManagerClient());
        // The tags are the numbers of the entries within their own menu, so the same number means
        // different entries in the two loops.
        for (int tag = 2; tag <= 8; ++tag)
            EXPECT_FALSE(menus.FirewallItems.Item(tag)->isVisible()) << tag;
        for (int tag = 1; tag <= 7; ++tag)
            EXPECT_FALSE(menus.MaintenanceItems.Item(tag)->isVisible()) << tag;
        ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
        // Emitted by hand: the entries are brought up to date when a menu is about to open, and
        // the test needs no open menu for that.
        emit main->miFirewall->aboutToShow();
        emit main->miMaintenance->aboutToShow();
        EXPECT_FALSE(menus.FirewallItems.Item(2)->isVisible());   // "Modules list..." never
        for (int tag : {3, 4, 5}) {
            // Without the right an entry is greyed out but still shown; only enabled depends on
            // the case.
            EXPECT_TRUE(menus.FirewallItems.Item(tag)->isVisible()) << tag;
            EXPECT_EQ(menus.FirewallItems.Item(tag)->isEnabled(), c.maintenance) << tag;
        }
        // Needs both rights, so it is enabled in the first case only.
        EXPECT_EQ(menus.FirewallItems.Item(7)->isEnabled(), c.maintenance && c.modify);
        EXPECT_EQ(menus.MaintenanceItems.Item(1)->isEnabled(), c.maintenance);
        for (int tag : {2, 3, 4, 5, 6})
            EXPECT_EQ(menus.MaintenanceItems.Item(tag)->isEnabled(), c.maintenance && c.modify) << tag;
        TearDown();
        SetUp();
    }
}

TEST_F(ManagerFrames, TheHardwareEntriesFollowTheAppliancesProperties)
{
    struct Case {
        bool watchdog, led, clone;
        int version;
        bool highAvailability, leds, bootPartition;
    };
    // The first three columns are options of the emulator, the last three the entries expected.
    // The last row shows that an option is not enough: a backup partition exists, but version 3
    // has no command for it, while version 4 in the row before does.
    const Case cases[] = {
        {true, true, true, 7, true, true, true},
        {false, false, false, 7, false, false, false},
        {true, false, false, 7, true, false, false},
        {false, true, true, 4, false, true, true},
        {false, false, true, 3, false, false, false},   // a backup partition, but too old a command set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.watchdog << c.led << c.clone << c.version);
        appliance::Config config;
        config.commandVersion = c.version;
        config.options.watchdog = c.watchdog;
        config.options.led = c.led;
        config.options.clone = c.clone;
        StartEmulator(config);
        OpenView();
        // Forced: the older versions are asked about, and the question is answered yes.
        ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, true}));
        emit main->miFirewall->aboutToShow();
        emit main->miMaintenance->aboutToShow();
        TdmManagerMenus& menus = *view->Menus;
        // This entry follows the watchdog option, the next one the LEDs; the boot partition also
        // depends on the version.
        EXPECT_EQ(menus.FirewallItems.Item(6)->isVisible(), c.highAvailability);
        EXPECT_EQ(menus.FirewallItems.Item(8)->isVisible(), c.leds);
        EXPECT_EQ(menus.MaintenanceItems.Item(7)->isVisible(), c.bootPartition);
        const QString backup = view->frmConnected->findChild<QLabel*>("lbFwBackup")->text();
        // Compares two truth values, so it works both ways: the text must appear without a backup
        // partition and must not appear with one. The version plays no part here, unlike for the
        // menu entry.
        EXPECT_EQ(backup == "No backup partition.", !c.clone) << backup.toStdString();
        TearDown();
        SetUp();
    }
}

TEST_F(ManagerFrames, TheBootPartitionRebootsOnlyForTheOtherPartition)
{
    appliance::Config config;
    config.commandVersion = 7;
    StartEmulator(config);   // it runs on its main partition
    OpenView();
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    struct Case {
        const char* choice;
        bool rebootAsked;
    };
    // The appliance runs on its main partition. Choosing that one again changes nothing that needs
    // a restart, choosing the backup does.
    const Case cases[] = {{"rbMain", false}, {"rbBackup", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        questions.clear();
        // The question about the reboot is refused, so the session is still there for the next
        // case.
        answer = false;
        bool answered = false;
        // The partition window is modal: choose and confirm once it shows.
        QTimer::singleShot(0, [&] { ChooseInModal("forEditBootPartition", c.choice, answered); });
        // Returns only when the partition window has closed; the timer set just before works
        // inside its event loop.
        view->Menus->MaintenanceItems.Item(7)->trigger();
        EXPECT_TRUE(answered);
        EXPECT_EQ(questions.size(), c.rebootAsked ? 1u : 0u);
    }
}

TEST_F(ManagerFrames, CheckForFirmwareOpensTheWebUpdateForThisAppliancesFirmware)
{
    appliance::Config config;
    config.commandVersion = 7;
    StartEmulator(config);
    OpenView();
    TTavrikConfiguration settings;   // an update server that does not answer
    settings.SetWebServerProto(0);
    settings.SetWebServerAddress("127.0.0.1:9/");
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    uint8_t product = 0;
    std::string serial;
    QString version;
    // A std::function and not auto, because the lambda names itself to try again 10 ms later. It
    // captures by reference, which is enough as the trigger below does not return before the
    // window has been dealt with.
    std::function<void()> answer = [&] {
        auto* window = qobject_cast<TforInternetUpdate*>(QApplication::activeModalWidget());
        if (window == nullptr) {
            QTimer::singleShot(10, answer);
            return;
        }
        // The values are copied while the window exists and compared after it has gone.
        product = window->Product;
        serial = window->Serial;
        version = window->labPCVersion->text();
        // Cancelling while the request is still running brings up a question; a yes lets the
        // window close.
        window->Ask = [](const std::string&) { return true; };   // the stop of the running request
        window->bCancel->click();
    };
    QTimer::singleShot(0, answer);
    view->Menus->MaintenanceItems.Item(3)->trigger();
    EXPECT_EQ(product, prFirmware);
    // The serial number the emulator has when the test sets none.
    EXPECT_EQ(serial, "TEST0000000001");
    EXPECT_EQ(version, "9.1.0");   // the firmware the fixtures report
}

TEST_F(ManagerFrames, ARebootFromTheMaintenanceMenuAsksFirstThenDisconnects)
{
    appliance::Config config;
    config.commandVersion = 7;
    StartEmulator(config);
    OpenView();
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    const size_t commands = emulator->commands().size();
    answer = false;
    view->Menus->MaintenanceItems.Item(5)->trigger();   // the main window's copy of "Reboot"
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].rfind("Are you sure that you want to REBOOT your ", 0), 0u);
    // The number of commands is unchanged, so not even a preparing command was sent before the
    // question.
    EXPECT_EQ(emulator->commands().size(), commands);   // No: nothing sent
    // Yes: the system module reboots the appliance and the view lets the session go,
    // waiting for the appliance with reason 2.
    std::vector<uint8_t> waited;
    // Replaces the window that waits for the appliance, and returns false at once: the emulator
    // would not come back as a real one does.
    view->WaitForAppliance = [&waited](const std::string&, uint8_t reason) {
        waited.push_back(reason);
        return false;
    };
    answer = true;
    view->Menus->MaintenanceItems.Item(5)->trigger();
    EXPECT_TRUE(shown.empty());
    // The view lets the session go from the event loop and not within the trigger, so the test has
    // to wait for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->Page == mpDisconnected; }));
    std::vector<std::string> sent;
    for (const auto& command : emulator->commands())
        sent.push_back(command.line);
    EXPECT_THAT(sent, ::testing::Contains("SYSTEM REBOOT"));
    // Exactly one wait with reason 2. A second entry, or another reason, would fail as well.
    EXPECT_THAT(waited, ::testing::ElementsAre(2));
}

TEST_F(ManagerFrames, AShutdownInAPairAsksWhichAppliancesHalt)
{
    struct Case {
        const char* choice;   // none: the choice window cancelled
        int peerRole;         // 0: the peer does not answer with a role
        std::vector<std::string> asked;    // the questions: which appliance is stopped
        std::vector<std::string> halted;
    };
    // With both chosen, the peer comes first: its command goes through the session of this
    // appliance, which must still be running then.
    const Case cases[] = {
        {"rbThis", 2, {"appliance"}, {"SYSTEM HALT"}},
        {"rbPeer", 2, {"peer"}, {"HA HALT"}},
        {"rbBoth", 2, {"peer", "appliance"}, {"HA HALT", "SYSTEM HALT"}},
        {nullptr, 2, {}, {}},
        {nullptr, 0, {"appliance"}, {"SYSTEM HALT"}},   // an unreachable peer: no choice
    };
    const auto stopped = [](const std::string& question) -> std::string {
        // The longer beginning has to be tried first. A question about the peer also begins with
        // the shorter text and would be taken for one about the appliance.
        if (question.rfind("Are you sure that you want to STOP your peer ", 0) == 0)
            return "peer";
        if (question.rfind("Are you sure that you want to STOP your ", 0) == 0)
            return "appliance";
        return question;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice ? c.choice : "cancel") + " role " + std::to_string(c.peerRole));
        namespace fs = std::filesystem;
        const fs::path state = QStringToPath(folder.filePath("state")).Bytes();
        // The folder is kept from case to case, and the copy would fail on the files of the one
        // before.
        fs::remove_all(state);
        fs::copy(appliance::ApplianceEmulator::defaultState(), state, fs::copy_options::recursive);
        WriteFile(state / "ha.txt", "[ha]\nState=1\nRole=1\n");
        appliance::Config config;
        config.commandVersion = 7;
        config.fixtures = PairedFixtures();
        config.state = state;
        config.haPeer = appliance::Config::HaPeer{"PEER0000000002", "9.1.0.0", "9.0.2.0", c.peerRole};
        StartEmulator(config);
        OpenView();
        ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
        // The role of the peer must be known to the view before the shutdown, as it decides
        // whether there is a choice at all.
        view->frmConnected->RefreshBoxes(rfPeer);   // as the peer watch does
        EXPECT_EQ(Network().lbPeerLicence->Caption2(), c.peerRole == 2 ? "Slave" : "Unreachable");
        const size_t before = emulator->commands().size();
        questions.clear();
        answer = true;
        bool chosen = false;
        // With an unreachable peer no choice window opens. A timer started all the same would go
        // on looking for it after its flag had gone.
        if (c.peerRole != 0)
            QTimer::singleShot(0, [&] { ChooseInModal("forShutDown", c.choice, chosen); });
        view->Menus->MaintenanceItems.Item(6)->trigger();   // "Shutdown"
        EXPECT_EQ(chosen, c.peerRole != 0);
        std::vector<std::string> asked;
        for (const std::string& question : questions)
            asked.push_back(stopped(question));
        // The order counts too, so this also shows that the peer is asked about first.
        EXPECT_EQ(asked, c.asked);
        std::vector<std::string> halted;
        const auto commands = emulator->commands();
        // Starts at the commands sent after the menu was used, and keeps only the two that halt;
        // the rest belongs to the session's normal traffic.
        for (size_t i = before; i < commands.size(); ++i)
            if (commands[i].line == "SYSTEM HALT" || commands[i].line == "HA HALT")
                halted.push_back(commands[i].line);
        EXPECT_EQ(halted, c.halted);
        if (std::find(c.halted.begin(), c.halted.end(), "HA HALT") != c.halted.end()) {
            // The box is expected to change without another call of RefreshBoxes from the test.
            EXPECT_EQ(Network().lbPeerLicence->Caption2(), "Unreachable") << "a halted peer has no role";
        }
        TearDown();
        SetUp();
    }
}

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A client of the project as direct configuration gets it.
std::unique_ptr<TClient> DirectClient(const std::string& address, int commandVersion, const char* password = "admin")
{
    // The client belongs to the caller and to no project or book. Its sessions, if any, are found
    // by its address in memory, so it must outlive them.
    auto client = std::make_unique<TClient>("direct");
    client->SetAddress(address);
    client->SetLogin("admin");
    client->SetPassword(password);
    TAttribut* version = client->Attributs().AddNew();
    // The version is known from this attribute before any login, and decides between a web page
    // and a session: 8 leads to the former, 7 to the latter.
    version->Name = "CommandVersion";
    version->Value = std::to_string(commandVersion);
    return client;
}

TEST_F(ManagerFrames, DirectConfigurationOfRecentAppliancesOpensTheirWebPagesWithoutASession)
{
    // No emulator is started, so an attempt to log in would have nothing to reach.
    OpenView();
    TdmManagerMenus& menus = *view->Menus;
    std::vector<std::string> opened;
    // Collects the links in place of a browser and reports success, as a started browser would.
    menus.OpenWebAdmin = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    const auto client = DirectClient("fw8.example", 8);
    const std::string link = BuildWebAdminUrl("fw8.example", "admin") + "&module=";
    struct Case {
        int tag;
        const char* module;   // none: the area has no web page
    };
    // Where the module is null, the entry has an action, but it opens nothing and DirectConfigure
    // gives false.
    const Case cases[] = {
        {cmtDirectNetworkInterfaces, "network"}, {cmtDirectNetworkRouting, "network-routing"},
        {cmtDirectObjects, "objectdbmodule"},    {cmtDirectSlotFilter, "securitypolicy"},
        {cmtDirectSlotUrl, "urlfiltering"},      {cmtDirectSlotVpn, "ipsec"},
        {cmtDirectAlarms, "alarms"},             {cmtDirectProtocol, "protocol"},
        {cmtMaintenanceBootPartition, "maintenance"}, {cmtDirectZel, nullptr},
        {cmtDirectQos, nullptr},                 {cmtDirectSlotNat, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        opened.clear();
        const TdmManagerMenus::TDirectAction action = menus.DirectAction(c.tag);
        // An action exists for each of these tags, even for those without a web page. Compare the
        // entry after the loop, which has none at all.
        ASSERT_TRUE(action);
        EXPECT_EQ(menus.DirectConfigure(*client, action), c.module != nullptr);
        EXPECT_EQ(opened, c.module ? std::vector<std::string>{link + c.module} : std::vector<std::string>{});
        TSessionItem* item = nullptr;
        // The pool is asked with the client itself: opening a page must leave no session behind.
        EXPECT_FALSE(pool->FindSession(client.get(), item, false)) << "no session";
    }
    EXPECT_FALSE(menus.DirectAction(cmtConfigure));
    for (const std::string& url : opened)
        EXPECT_EQ(url.find("admin&"), std::string::npos) << "no password in the link";
}

TEST_F(ManagerFrames, DirectConfigurationOfOlderAppliancesRunsOnAPoolSessionClosedAfterwards)
{
    StartWithRights({}, 7);
    TdmManagerMenus& menus = *view->Menus;
    // Version 7 has no web page for its areas, so the action needs a session, which is opened for
    // it.
    const auto client = DirectClient(emulator->address(), 7);
    struct Case {
        bool closeAnswer;
        bool connectedAfter;
    };
    // The answer belongs to the question about closing the session afterwards: yes closes it, no
    // leaves it in the pool.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.closeAnswer);
        questions.clear();
        answer = c.closeAnswer;
        uint32_t level = 0;
        bool authenticated = false;
        const bool result = menus.DirectConfigure(*client, [&](TFirewallSession* session, const std::string& host,
                                                               const std::string&, const std::string&) {
            // Given a session, the action gets an empty host: it needs no address to log in with,
            // as it works on the session it is handed.
            authenticated = session != nullptr && session->IsAuthenticated() && host.empty();
            level = session ? session->GetSessionLevel() : 0;
            return true;
        });
        EXPECT_TRUE(result);
        EXPECT_TRUE(authenticated);
        // Tells which rights the temporary session asks for: that to modify is held, but the one
        // to write in the monitor is not, although the account has them all.
        EXPECT_NE(level & TextToRights("modify"), 0u);
        EXPECT_EQ(level & TextToRights("mon_write"), 0u);
        EXPECT_THAT(questions, ElementsAre(GlobalTranslationContainer().GetMessageFmt(649, {emulator->address()})));
        EXPECT_EQ(pool->IsConnected(client.get()), c.connectedAfter);
        // For the case that left the session open; the next step then has to log in again.
        pool->CloseSession(client.get(), false);
    }

    // A refused login runs nothing.
    const auto wrong = DirectClient(emulator->address(), 7, "wrong");
    bool ran = false;
    // The lambda sets the flag and returns true in one expression. A wrong password must keep it
    // from being called at all.
    EXPECT_FALSE(menus.DirectConfigure(*wrong, [&](TFirewallSession*, const std::string&, const std::string&,
                                                   const std::string&) { return ran = true; }));
    EXPECT_FALSE(ran);
}

TEST_F(ManagerFrames, AnOlderAppliancesAreaOpensItsModuleWindowOverTheNetworkItNeeds)
{
    namespace fs = std::filesystem;
    const fs::path state = QStringToPath(folder.filePath("state")).Bytes();
    fs::copy(appliance::ApplianceEmulator::defaultState(), state, fs::copy_options::recursive);
    appliance::Config config;
    config.commandVersion = 7;
    config.state = state;
    StartEmulator(config);
    OpenView();
    TdmManagerMenus& menus = *view->Menus;
    const auto client = DirectClient(emulator->address(), 7);
    struct Case {
        int tag;
        const char* window;
        bool readsNetwork;
    };
    // The QoS window works without the network settings, the objects window needs them. The pair
    // shows that they are read only where they are used.
    const Case cases[] = {{cmtDirectQos, "forQoSConfigurator", false}, {cmtDirectObjects, "forObjectSelectV2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The yes closes the temporary session after the window, on which the last expectation of
        // the loop depends.
        answer = true;
        const size_t before = emulator->commands().size();
        bool opened = false;
        // No choice is given, so the window is cancelled. It is recognised by its object name,
        // which also proves that the right one opened.
        QTimer::singleShot(0, [&] { ChooseInModal(c.window, nullptr, opened); });
        menus.DirectConfigure(*client, menus.DirectAction(c.tag));
        EXPECT_TRUE(opened) << ::testing::PrintToString(shown);
        bool network = false;
        const auto commands = emulator->commands();
        // Looks at the commands from this case only; rfind with position 0 tests the beginning of
        // the line.
        for (size_t i = before; i < commands.size(); ++i)
            network = network || commands[i].line.rfind("CONFIG NETWORK", 0) == 0;
        EXPECT_EQ(network, c.readsNetwork);
        EXPECT_FALSE(pool->IsConnected(client.get())) << "closed afterwards";
    }
}

// While it lives, every modal window that opens is recorded and cancelled.
class TModalCanceller {
public:
    // The timer also runs inside the event loop of a modal window, so windows opened one after
    // another are each dealt with. The lambda refers to this object, and the timer is its member
    // and stops with it.
    TModalCanceller()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* window = QApplication::activeModalWidget();
            if (window == nullptr)
                return;
            Windows.push_back(window->objectName().toStdString());
            // The cancel button is preferred; a window without one is closed directly.
            if (auto* cancel = window->findChild<QPushButton*>("bCancel"))
                cancel->click();
            else
                window->close();
        });
        timer_.start();
    }
    std::vector<std::string> Windows;

private:
    QTimer timer_;
};

TEST_F(ManagerFrames, AFirmware5AppliancesAreasReadItsOlderNetworkAndObjectBaseBeforeTheirWindows)
{
    namespace fs = std::filesystem;
    const fs::path state = QStringToPath(folder.filePath("state-v5")).Bytes();
    fs::copy(appliance::ApplianceEmulator::defaultState(), state, fs::copy_options::recursive);
    // The older appliance describes its network in this file, one "line=" for each line of it: two
    // interfaces, of which only the second is marked as protected.
    WriteFile(state / "networkfile.txt", "[file]\nline=[Ethernet0]\nline=Name=out\nline=Address=198.51.100.2\n"
                                         "line=Mask=255.255.255.0\nline=[Ethernet1]\nline=Name=inside\n"
                                         "line=Protected=1\nline=Address=192.168.1.1\nline=Mask=255.255.255.0\n");
    const std::vector<std::string> network = {"CONFIG DOWNLOAD network"};
    const std::vector<std::string> networkAndObjects = {"CONFIG DOWNLOAD network", "CONFIG DOWNLOAD object",
                                                        "CONFIG DOWNLOAD hostgroup", "CONFIG DOWNLOAD networkgroup",
                                                        "CONFIG DOWNLOAD servicegroup"};
    struct Case {
        const char* name;
        int tag;
        // Lets a case drop the connection at one command, to see what is done with a base that was
        // read only in part.
        std::vector<appliance::Fault> faults;
        bool result;
        std::vector<std::string> windows;
        std::vector<std::string> downloads;
    };
    std::vector<std::string> networkWindow = networkAndObjects;
    // So the whole list for this window is the five files read beforehand and the network file
    // once more, six downloads.
    networkWindow.push_back("CONFIG DOWNLOAD network");   // the window reads the file again
    const Case cases[] = {
        {"network", cmtDirectNetwork, {}, false, {"forNetworkConfigV5"}, networkWindow},
        {"log", cmtDirectLog, {}, false, {"forAnswerView"}, networkAndObjects},
        {"log without objects", cmtDirectLog, {{"CONFIG DOWNLOAD object", appliance::FaultKind::Drop}}, false,
         {}, {"CONFIG DOWNLOAD network", "CONFIG DOWNLOAD object"}},
        // The objects edition window reads the object base itself.
        {"objects", cmtDirectObjects, {}, false, {"forObjectEdit"}, networkAndObjects},
        {"objects without group files", cmtDirectObjects,
         {{"CONFIG DOWNLOAD networkgroup", appliance::FaultKind::Drop}}, false, {},
         {"CONFIG DOWNLOAD network", "CONFIG DOWNLOAD object", "CONFIG DOWNLOAD hostgroup",
          "CONFIG DOWNLOAD networkgroup"}},
    };
    for (const Case& c : cases) {
        // In the two cases with a fault the list of windows is empty and the downloads end with
        // the command that failed: nothing further is read, and no window opens on incomplete
        // data.
        SCOPED_TRACE(c.name);
        appliance::Config config;
        config.commandVersion = 1;
        config.state = state;
        config.faults = c.faults;
        StartEmulator(config);
        OpenView();
        const auto client = DirectClient(emulator->address(), 1);
        answer = true;
        // Made before the action starts, as the windows open and close within that one call.
        TModalCanceller canceller;
        EXPECT_EQ(view->Menus->DirectConfigure(*client, view->Menus->DirectAction(c.tag)), c.result);
        EXPECT_EQ(canceller.Windows, c.windows);
        std::vector<std::string> downloads;
        // The emulator is new for each case, so all its commands belong to it and no starting
        // point is needed. The order of the downloads is compared as well.
        for (const auto& command : emulator->commands())
            if (command.line.rfind("CONFIG DOWNLOAD", 0) == 0)
                downloads.push_back(command.line);
        EXPECT_EQ(downloads, c.downloads);
        EXPECT_FALSE(pool->IsConnected(client.get())) << "closed afterwards";
        TearDown();
        SetUp();
    }
}

TEST_F(ManagerFrames, ARecentAppliancesRebootAndShutdownRunOnATemporarySession)
{
    StartWithRights({}, 8);
    TdmManagerMenus& menus = *view->Menus;
    const auto client = DirectClient(emulator->address(), 8);
    // Asks the emulator anew at each call, so that it can be used in a wait. The argument is the
    // number of commands to skip.
    const auto sentSince = [this](size_t first) {
        std::vector<std::string> sent;
        const auto commands = emulator->commands();
        for (size_t i = first; i < commands.size(); ++i)
            sent.push_back(commands[i].line);
        return sent;
    };
    // The shutdown refused at its question halts nothing.
    answer = false;
    // Version 8 opens web pages for its areas, but a halt is a command and needs a session even
    // here.
    EXPECT_FALSE(menus.DirectConfigure(*client, menus.DirectAction(cmtMaintenanceShutdown)));
    EXPECT_THAT(questions, ElementsAre(HasSubstr("STOP")));
    EXPECT_THAT(sentSince(0), Not(Contains("SYSTEM HALT")));
    // The emulator may record the goodbye a moment after the session has gone.
    EXPECT_TRUE(RunUntil([&] { return ::testing::Value(sentSince(0), Contains("QUIT")); }))
        << "the temporary session is closed";

    questions.clear();
    answer = true;
    // Counted after the wait for QUIT, so a late goodbye of the first session is not taken for a
    // command of the second.
    const size_t before = emulator->commands().size();
    EXPECT_FALSE(menus.DirectConfigure(*client, menus.DirectAction(cmtMaintenanceReboot)))
        << "the appliance restarts: nothing to report";
    EXPECT_THAT(questions, ElementsAre(HasSubstr("REBOOT")));
    EXPECT_THAT(sentSince(before), Contains("SYSTEM REBOOT"));
    TSessionItem* item = nullptr;
    EXPECT_FALSE(pool->FindSession(client.get(), item, false)) << "the pool keeps no session";
}

TEST_F(ManagerFrames, TheApplicationsMenuStartsTheMonitorAndTheLogAnalyserForTheAppliance)
{
    StartWithRights({}, 7);
    TdmManagerMenus& menus = *view->Menus;
    // A null client stands for no connected appliance and hides both entries.
    menus.UpdateApplicationsItems(nullptr);
    for (int tag : {1, 2})
        EXPECT_FALSE(menus.ApplicationsItems.Item(tag)->isVisible()) << "no appliance: " << tag;
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    emit main->miApplications->aboutToShow();
    for (int tag : {1, 2}) {
        EXPECT_TRUE(menus.ApplicationsItems.Item(tag)->isVisible()) << tag;
        EXPECT_TRUE(menus.ApplicationsItems.Item(tag)->isEnabled()) << tag;
    }

    // The record file, the programs' records and the tool are named as the disk names them.
    const std::string record = folder.filePath("record.txt").toStdString();
    // The recording program finds its file through the environment, which it inherits from the
    // test. Both variables are removed at the end, so later tests are not affected.
    qputenv("LAUNCH_RECORD_FILE", record.c_str());
    qputenv("LAUNCH_RECORD_VARIABLES", "TAVRIK_MONITOR_PASSWORD,TAVRIK_PASSWORD");
    const std::string monitor = QStringToPath(folder.filePath("tools/monitor")).Bytes();
    WriteRecordingProgram(monitor, LAUNCH_RECORDER_PROGRAM);
    TClientToolsManager tools;
    // The tool is registered as kind 1, the monitor. No log analyser is registered, which the
    // second half of the test relies on.
    tools.RegisterTool(1, "7.0.0.0", monitor);
    menus.ToolContext = [&tools] { return TToolContext{&tools, true, "", nullptr, ""}; };
    menus.ApplicationsItems.Item(1)->trigger();
    // The password travels in the environment and not among the arguments, where other users of
    // the machine could read it. Only the monitor's variable is set; the other one asked for does
    // not appear in the record.
    EXPECT_EQ(TakeLaunchRecords(record, 1),
              (std::vector<std::string>{"arg:" + monitor, "arg:-A", "arg:" + emulator->address(), "arg:-L",
                                        "arg:admin", "arg:-REVARIRE", "env:TAVRIK_MONITOR_PASSWORD=admin", "end"}));

    // No log analyser fits the appliance's firmware: the user is told, nothing starts.
    std::string told;
    ModalScript boxes({[&told](QWidget* box) {
        told = BoxText(box);
        CloseBox(box);
    }});
    menus.ApplicationsItems.Item(2)->trigger();
    EXPECT_EQ(told, "No version compatible with this FW was indicated.");
    // The 0 says that no record is expected, so there is none to wait for.
    EXPECT_TRUE(TakeLaunchRecords(record, 0).empty());
    qunsetenv("LAUNCH_RECORD_FILE");
    qunsetenv("LAUNCH_RECORD_VARIABLES");
}


// The monitor and the log analyser installed beside the console are offered
// when none is registered: "Yes to a&ll" registers both and starts the one
// asked, "&Cancel" registers and starts nothing.
TEST_F(ManagerFrames, TheCompanionProgramsBesideTheConsoleAreOfferedAndRegistered)
{
    StartWithRights({}, 7);
    TdmManagerMenus& menus = *view->Menus;
    ASSERT_TRUE(view->ConnectWith({emulator->address(), "admin", "admin", false, false}));
    emit main->miApplications->aboutToShow();
    const std::string record = folder.filePath("record.txt").toStdString();   // as the disk names it
    qputenv("LAUNCH_RECORD_FILE", record.c_str());
    // The folder name has a blank and accented letters, written as UTF-8 bytes, to show that the
    // path survives the question and the start unharmed. The final slash lets the program names be
    // appended directly.
    const std::string installed = (QStringToPath(folder.path()) / "programmes \xc3\xa9t\xc3\xa9/").Bytes();
    for (const char* program : {"monitor", "logdesk"})
        WriteRecordingProgram(installed + program, LAUNCH_RECORDER_PROGRAM);
    struct Case {
        const char* answer;
        std::vector<uint8_t> registered;
        const char* started;   // none: nothing
    };
    // The cancelled case comes first, as it must leave nothing registered. The second registers
    // both programs although only the log analyser was asked for.
    const Case cases[] = {{"&Cancel", {}, nullptr}, {"Yes to a&ll", {1, 2}, "logdesk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TGlobalConfig config;
        config.ClientTools.Clear();
        // The context refers to the configuration of this case, so it is set again in each round
        // and once more after the loop.
        menus.ToolContext = [&config, &installed] {
            return TToolContext{&config.ClientTools, true, "", &config, installed};
        };
        std::string asked;
        ModalScript boxes({[&asked, &c](QWidget* box) {
            asked = BoxText(box);
            ClickButton(box, c.answer);
        }});
        menus.ApplicationsItems.Item(2)->trigger();
        // Exactly one question per case: "Yes to all" must not be followed by a second one about
        // the monitor.
        EXPECT_EQ(boxes.Done(), 1u);
        // The box names the folder whole, as the disk does.
        EXPECT_EQ(asked.rfind("A logdesk has been found at " + installed + "logdesk, do you want to use it?",
                              0),
                  0u)
            << asked;
        std::vector<uint8_t> kinds;
        for (int i = 0; i < config.ClientTools.Count(); ++i)
            kinds.push_back(config.ClientTools.Tools().GetItem(i).Kind);
        // Sorted, because the order in which the two were registered does not matter here.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, c.registered);
        const std::vector<std::string> records = TakeLaunchRecords(record, c.started ? 1 : 0);
        if (c.started) {
            ASSERT_FALSE(records.empty());
            EXPECT_EQ(records.front(), "arg:" + installed + c.started);
        } else {
            EXPECT_TRUE(records.empty());
        }
    }
    // Registered and saved now: the monitor starts without a question.
    TGlobalConfig config;
    // A new configuration object already knows both tools, so they were saved and not only kept in
    // memory.
    ASSERT_EQ(config.ClientTools.Count(), 2);
    menus.ToolContext = [&config, &installed] { return TToolContext{&config.ClientTools, true, "", &config, installed}; };
    menus.ApplicationsItems.Item(1)->trigger();
    const std::vector<std::string> records = TakeLaunchRecords(record, 1);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front(), "arg:" + installed + "monitor");
    qunsetenv("LAUNCH_RECORD_FILE");
    // Takes the tools out of the saved configuration again, or a later test would find programs
    // whose folder has gone.
    config.ClientTools.Clear();
    config.Save();
}

} // namespace

// The direct-login frame gives the appliance the page's bytes for the login
// and the password, as the monitor and the log analyser do; one with a letter
// the page lacks is refused with their message before the appliance is reached,
// and so is an address, as the monitor's direct connection refuses it.
TEST_F(ManagerFrames, TheDirectFrameGivesTheLoginAndThePasswordAsThePagesBytes)
{
    // The shared login cases do not include an address, so it is added here. The refusal in a case
    // is null when the login has to succeed.
    struct Row {
        logintexts::TLoginCase c;
        QString address;   // empty: the emulator's
    };
    std::vector<Row> rows;
    for (const logintexts::TLoginCase& c : logintexts::LoginCases())
        rows.push_back({c, QString()});
    // Kept in a variable of its own because the added row only points to its characters; it must
    // live as long as the rows.
    const std::string addressRefusal = typedtexts::Refusal("Address").toStdString();
    rows.push_back({{"an address the page lacks", "admin", QString::fromUtf8("café"), addressRefusal.c_str()},
                    typedtexts::Foreign()});
    for (const auto& [c, address] : rows) {
        SCOPED_TRACE(c.name);
        appliance::Config config;
        config.commandVersion = 7;
        // The special text is once a password and once a login, so each of the two fields is tried
        // with it by itself.
        config.users = {appliance::User("admin", logintexts::kCafe), appliance::User(logintexts::kCafe, "admin")};
        StartEmulator(config);
        OpenView();
        shown.clear();
        Direct().edConnectHost->setText(address.isEmpty() ? AnsiToQString(emulator->address()) : address);
        Direct().edConnectUser->setText(c.login);
        Direct().edConnectPass->setText(c.password);
        QTest::mouseClick(Direct().btConnect, Qt::LeftButton);
        if (!c.refusal) {
            std::string received;
            // Collects the masked form of the commands for the failure message, which shows what
            // the appliance received.
            for (const auto& command : emulator->commands())
                received += command.masked + "\n";
            EXPECT_TRUE(view->Login.IsConnected()) << ::testing::PrintToString(shown) << received;
            EXPECT_TRUE(view->Disconnect(true, rrNone, 0));
        } else {
            EXPECT_FALSE(view->Login.IsConnected());
            EXPECT_EQ(shown, std::vector<std::string>{c.refusal});
            // The refusal has to come before any connection, not as the answer to a failed login.
            EXPECT_EQ(emulator->connectionsAccepted(), 0);
        }
        // The same order as in TearDown, for the next row. The session user interface stays in
        // place, so no SetUp is needed, and TearDown itself copes with a pool that is already
        // gone.
        pool->Clear();
        main.reset();
        pool.reset();
        emulator.reset();
    }
}
