// The maintenance module library through its binding, against the stateful
// emulated appliance: the backup and restore command lines, the backup file
// as the console's security library opens it, the store replaced by a
// restore, and every failure reported as one, without a partial file.

#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/tests/TestApp.h"
#include "tests/support/ProgramFolder.h"
#include "sealib/backup.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The bit layout matches the one the command code reads: Set({2, 4}) sets bits 2 and 4 of byte 0,
// which is 0x14.
IMaintce::TBackupCategories Set(std::initializer_list<int> categories)
{
    IMaintce::TBackupCategories set;
    for (int category : categories)
        set.Bits[static_cast<size_t>(category / 8)] |= static_cast<uint8_t>(1u << (category % 8));
    return set;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadAll(const TPath& path)
{
    std::ifstream in(path.Bytes(), std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class MaintceModuleTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(folder.isValid());
    }

    // The mark is taken once the appliance has been started, so ReceivedSince(mark) holds only
    // what the test itself caused and none of the commands received while starting.
    void Start(int commandVersion = 9)
    {
        StartStatefulAppliance(commandVersion);
        mark = Received().size();
    }

    TPath Path(const char* name) const { return QStringToPath(folder.filePath(name)); }

    // The files of the folder, by name.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString()))
            names.push_back(entry.path().filename().string());
        // The directory iterator gives no fixed order, and the callers compare exact lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The archive of a backup file as the console opens it; empty when it does not open.
    std::string Opened(const TPath& backup, const std::string& password)
    {
        // The caller's buffer takes the library's error text; the tests only look at the result
        // code, and a failure becomes the empty string.
        char error[BACKUP_ERROR_SIZE] = {};
        const TPath archive = Path("opened.tgz");
        const int result = DecryptVerifyBackupFile(backup.c_str(), archive.c_str(),
                                                   password.c_str(), error);
        if (result != BACKUP_OK)
            return {};
        std::string bytes = ReadAll(archive);
        // The unpacked archive lies in the same folder as the backup, so it has to go before a
        // test compares Files() with the expected names.
        std::filesystem::remove(archive.Bytes());
        return bytes;
    }

    QTemporaryDir folder;
    // How many commands the appliance had received when the part under test began; a test moves it
    // forward to leave its own preparation out.
    size_t mark = 0;
};

// Runs each way of asking for a backup against a fresh appliance, then checks the exact command
// sent, the header of the saved file, the key that opens it and the folder's contents.
TEST_F(MaintceModuleTest, BackupsSendTheirCategoriesAndSaveTheFileWithItsHeader)
{
    struct Case {
        const char* what;
        int commandVersion;
        std::function<bool(TFirewallSession*, const TPath&)> backup;
        std::string line;
        std::string password; // the key the backup opens with
        std::string type;
    };
    // A backup made without a password opens with the appliance's generic key, so the first two
    // cases expect type GENERIC and this key.
    const std::string generic = appliance::Config().genericBackupKey;
    // The second and third cases pass the same set {2, 4}: command version 3 names the parts,
    // version 9 asks for "all". A null handler makes each call wait, so the file can be examined
    // right after it.
    const Case cases[] = {
        { "the whole set", 9,
            [](TFirewallSession* s, const TPath& f) {
                return IMaintce::FirewallBackup(s, Set({ 0 }), "", "", f, nullptr);
            },
            "CONFIG BACKUP list=all", generic, "GENERIC" },
        { "parts of the set, older firmware", 3,
            [](TFirewallSession* s, const TPath& f) {
                return IMaintce::FirewallBackup(s, Set({ 2, 4 }), "before the change", "", f, nullptr);
            },
            "CONFIG BACKUP list=object,filter comment=\"before the change\"", generic, "GENERIC" },
        { "parts of the set, current firmware", 9,
            [](TFirewallSession* s, const TPath& f) {
                return IMaintce::FirewallBackup(s, Set({ 2, 4 }), "", "Bk-Pass 1", f, nullptr);
            },
            "CONFIG BACKUP list=all password=\"Bk-Pass 1\"", "Bk-Pass 1", "PASSWORD" },
        { "a list as given", 9,
            [](TFirewallSession* s, const TPath& f) {
                return IMaintce::FirewallBackupRaw(s, "network,vpn", "weekly", "s3cret", f, nullptr);
            },
            "CONFIG BACKUP list=network,vpn comment=\"weekly\" password=\"s3cret\"", "s3cret", "PASSWORD" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.commandVersion);
        const TPath file = Path("appliance.tv");
        ASSERT_TRUE(c.backup(session.get(), file)) << Trace();
        EXPECT_THAT(ReceivedSince(mark), ElementsAre(c.line));
        const std::string bytes = ReadAll(file);
        // Strictly more than 1024 bytes, so that the header cut out below is complete and
        // something follows it.
        ASSERT_GT(bytes.size(), 1024u);
        const std::string header = bytes.substr(0, 1024);
        EXPECT_EQ(header.rfind("[BACKUP]", 0), 0u);
        EXPECT_THAT(header, HasSubstr("type=" + c.type));
        // Opening with the case's own key shows that the content arrived intact, which the header
        // alone would not.
        EXPECT_NE(Opened(file, c.password), "");
        // One name only: the transfer file is gone, and a later case has replaced the file of the
        // case before it, as the folder lives through the whole loop.
        EXPECT_THAT(Files(), ElementsAre("appliance.tv"));
        // The password "Bk-Pass 1" holds "Pass", while the field name "password" is in lower case
        // and does not match.
        EXPECT_THAT(emulator->commands().back().masked, Not(HasSubstr("Pass")));
        // Ends this case's appliance and session before the next turn of the loop starts one with
        // another command version.
        TearDown();
    }
}

// Three ways a transfer can fail must each give false, keep the older file's content and leave
// nothing else in the folder.
TEST_F(MaintceModuleTest, AFailedBackupLeavesNoFileAndKeepsAnOlderOne)
{
    const std::pair<const char*, appliance::FaultKind> cases[] = {
        { "dropped", appliance::FaultKind::Drop },
        { "no answer the console can read", appliance::FaultKind::Malformed },
        { "the file's CRC is wrong", appliance::FaultKind::BadCrc },
    };
    for (const auto& [what, fault] : cases) {
        SCOPED_TRACE(what);
        // The fault belongs to the configuration the appliance starts with, so Start() is not used
        // here. The capture is written fault = fault because C++17 does not let a lambda capture a
        // structured binding by its name.
        StartAppliance([fault = fault](appliance::Config& config) {
            config.state = appliance::ApplianceEmulator::defaultState();
            config.faults.push_back({ "CONFIG BACKUP *", fault, 0 });
        });
        ASSERT_TRUE(session->Connect());
        const TPath kept = Path("kept.tv");
        { std::ofstream(kept.Bytes()) << "an older backup"; }
        EXPECT_FALSE(IMaintce::FirewallBackupRaw(session.get(), "all", "", "", kept, nullptr));
        EXPECT_EQ(ReadAll(kept), "an older backup");
        // The content check shows that the old file was not overwritten; this one shows that no
        // transfer file was left beside it.
        EXPECT_THAT(Files(), ElementsAre("kept.tv"));
        TearDown();
    }
}

// Each call has exactly one thing wrong with it, so each refusal is tested on its own; the two
// checks at the end then cover all of them together.
TEST_F(MaintceModuleTest, NothingIsSentForRefusedValues)
{
    Start();
    const TPath file = Path("b.tv");
    EXPECT_FALSE(IMaintce::FirewallBackupRaw(session.get(), "", "", "", file, nullptr));
    // An empty set makes an empty list, so this ends in the same refusal as the raw call above.
    EXPECT_FALSE(IMaintce::FirewallBackup(session.get(), Set({}), "", "", file, nullptr));
    // A quote or a line break inside a quoted field would end the field or the command early.
    EXPECT_FALSE(IMaintce::FirewallBackupRaw(session.get(), "all", "a\"b", "", file, nullptr));
    EXPECT_FALSE(IMaintce::FirewallBackupRaw(session.get(), "all", "", "pa\nss", file, nullptr));
    // The list goes into the command without quotes, so a blank in it would begin a further field.
    EXPECT_FALSE(IMaintce::FirewallBackupRaw(session.get(), "all password=x", "", "", file, nullptr));
    EXPECT_FALSE(IMaintce::FirewallRestoreRaw(session.get(), "all", "", Path("missing.tv"), nullptr));
    EXPECT_TRUE(ReceivedSince(mark).empty());
    // The line is built before a transfer file is named, so a refused value leaves no file either.
    EXPECT_TRUE(Files().empty());
}

// The host is added after the backup was saved, so its presence tells which state the appliance
// holds: still there after a failed restore, gone after a successful one.
TEST_F(MaintceModuleTest, ARestoreReplacesTheStoreAndAFailedOneSaysSo)
{
    Start();
    const TPath file = Path("saved.tv");
    ASSERT_TRUE(IMaintce::FirewallBackupRaw(session.get(), "all", "", "Rst-9", file, nullptr));
    ASSERT_TRUE(session->ExecuteCommand("CONFIG OBJECT HOST NEW name=\"added\" ip=10.9.9.9", nullptr));
    // Asks the emulator for its state and not the session, so the answer does not depend on what
    // the console believes. Each call saves into a new folder, so no earlier objects.txt can be
    // read by mistake.
    const auto hostAdded = [&] {
        QTemporaryDir saved;
        emulator->saveState(saved.path().toStdString());
        return ReadAll(QStringToPath(saved.filePath("objects.txt"))).find("[host added]") != std::string::npos;
    };
    ASSERT_TRUE(hostAdded());
    // Leaves the backup and the added host out of the command list compared below.
    mark = Received().size();

    EXPECT_FALSE(IMaintce::FirewallRestoreRaw(session.get(), "all", "wrong", file, nullptr));
    EXPECT_TRUE(hostAdded());
    EXPECT_TRUE(IMaintce::FirewallRestoreRaw(session.get(), "all", "Rst-9", file, nullptr)) << Trace();
    EXPECT_FALSE(hostAdded());
    EXPECT_TRUE(IMaintce::FirewallRestore(session.get(), Set({ 0 }), "Rst-9", file, nullptr)) << Trace();
    // All three restores reach the appliance, the one with the wrong password too, because only
    // the appliance can judge it. The raw call asks for a refresh; the call with a category set
    // does not.
    EXPECT_THAT(ReceivedSince(mark),
        ElementsAre("CONFIG RESTORE list=all password=\"wrong\" Refresh=1", "CONFIG RESTORE list=all password=\"Rst-9\" Refresh=1",
            "CONFIG RESTORE list=all password=\"Rst-9\""));
    // Runs over every command the emulator recorded, so the backup that set the password is
    // checked as well as the restores.
    for (const auto& command : emulator->commands())
        EXPECT_THAT(command.masked, Not(HasSubstr("Rst-9")));

    // A connection dropped during the transfer is a failed restore.
    emulator->configure([](appliance::Config& c) {
        c.faults.push_back({ "CONFIG RESTORE *", appliance::FaultKind::Drop, 0 });
    });
    // The restore to be dropped runs in a session of its own, opened after the fault was added.
    session = NewSession("admin", "admin");
    ASSERT_TRUE(session->Connect());
    EXPECT_FALSE(IMaintce::FirewallRestoreRaw(session.get(), "all", "Rst-9", file, nullptr));
}

// Drives both wizards through their widgets: a backup with a mistyped confirmation first, then a
// restore with a wrong and with the right password, all on a file name with an accented letter and
// a blank.
TEST_F(MaintceModuleTest, TheWizardsBackUpAndRestoreWithTheirPassword)
{
    Start();
    // The wizards give back the chosen name as the disk holds it, which the
    // shared file functions that read the backup's header take.
    const QString chosen = folder.filePath(QStringLiteral(u"caf\u00E9 wizard.tv"));
    const TPath file = QStringToPath(chosen);
    QString backupResult, mismatch;
    // The answer has to be registered before the wizard is launched, since the launch returns only
    // when the window has closed. Texts are copied into locals because the labels belong to the
    // window.
    AnswerNextModal([&](QWidget* wizard) {
        auto* next = wizard->findChild<QPushButton*>("bNext");
        next->click(); // every category
        wizard->findChild<QLineEdit*>("edComment")->setText(QStringLiteral(u"from the caf\u00E9 \u20AC wizard"));
        wizard->findChild<QLineEdit*>("edPassword")->setText("Wz-1");
        wizard->findChild<QLineEdit*>("edConfirm")->setText("Wz-2");
        next->click(); // refused: the passwords differ
        auto* refusal = wizard->findChild<QLabel*>("lblProtection");
        mismatch = refusal->text();
        // Both emptied: they no longer differ.
        wizard->findChild<QLineEdit*>("edPassword")->clear();
        // With only the first field emptied, "" still differs from "Wz-2", so the message has to
        // stay until the second is emptied too.
        EXPECT_EQ(refusal->text(), "The two passwords differ.");
        wizard->findChild<QLineEdit*>("edConfirm")->clear();
        EXPECT_EQ(refusal->text(), "");
        wizard->findChild<QLineEdit*>("edPassword")->setText("Wz-1");
        wizard->findChild<QLineEdit*>("edConfirm")->setText("Wz-1");
        next->click();
        wizard->findChild<QLineEdit*>("edFile")->setText(chosen);
        next->click(); // the transfer
        backupResult = wizard->findChild<QLabel*>("lblResult")->text();
        EXPECT_EQ(wizard->windowTitle(), "Backup wizard");
        next->click(); // Close
    });
    EXPECT_TRUE(IMaintce::LaunchBackupWizard(session.get()));
    EXPECT_EQ(mismatch, "The two passwords differ.");
    EXPECT_EQ(backupResult, "The backup is saved in " + chosen + ".");
    // The comment typed as U+00E9 and U+20AC must reach the appliance as UTF-8, C3 A9 and E2 82
    // AC. The refused step has sent nothing, so there is exactly one command.
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("CONFIG BACKUP list=all comment=\"from the caf\xC3\xA9 \xE2\x82\xAC wizard\" password=\"Wz-1\""));
    EXPECT_NE(Opened(QStringToPath(chosen), "Wz-1"), "");

    struct Case {
        const char* password;
        bool result;
        const char* shown;
    };
    // The wrong password comes first, so the second case also shows that a failed restore leaves
    // the backup file usable.
    const Case cases[] = {
        { "Wz-2", false, "The restore failed" },
        { "Wz-1", true, "The appliance took the backup." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        QString header, result;
        AnswerNextModal([&](QWidget* wizard) {
            auto* next = wizard->findChild<QPushButton*>("bNext");
            wizard->findChild<QLineEdit*>("edFile")->setText(chosen);
            next->click();
            header = wizard->findChild<QLabel*>("lblHeader")->text();
            wizard->findChild<QLineEdit*>("edPassword")->setText(c.password);
            next->click();
            result = wizard->findChild<QLabel*>("lblResult")->text();
            next->click();
        });
        std::string restored;
        EXPECT_EQ(IMaintce::LaunchRestoreWizard(session.get(), 0, &restored), c.result);
        // The path is handed back only on success; after a failure the string has to be empty.
        EXPECT_EQ(restored, c.result ? file.Bytes() : std::string());
        // The header holds the comment in the bytes the appliance wrote it with.
        EXPECT_THAT(header.toStdString(), HasSubstr("Comment: from the caf"));
        EXPECT_THAT(header.toStdString(), HasSubstr("Protected by a password"));
        // Only the start is compared, so the text may go on with details after it.
        EXPECT_EQ(result.left(static_cast<int>(strlen(c.shown))), c.shown);
    }
}

// Each window must show its own caption and the same explanation, return false and send nothing.
TEST_F(MaintceModuleTest, WindowsOfAreasNotConfiguredSaySoAndChangeNothing)
{
    Start();
    const std::pair<const char*, std::function<bool(TFirewallSession*)>> cases[] = {
        { "System setup", [](TFirewallSession* s) { return IMaintce::LaunchFwSetupConfiguration(s); } },
        { "Security", [](TFirewallSession* s) { return IMaintce::LaunchSecurityForm(s); } },
        { "Technical support", [](TFirewallSession* s) { return IMaintce::TechnicalSupport(s); } },
    };
    for (const auto& [caption, launch] : cases) {
        SCOPED_TRACE(caption);
        QString shown, line;
        AnswerNextModal([&](QWidget* modal) {
            shown = modal->windowTitle();
            line = modal->findChild<QLabel*>("lblExplanation")->text();
            modal->findChild<QPushButton*>("bCancel")->click();
        });
        EXPECT_FALSE(launch(session.get()));
        EXPECT_EQ(shown, caption);
        EXPECT_EQ(line, "This configuration is not available in this version.");
    }
    // Launched without an answer being registered, unlike the windows above; it has to return
    // false as well.
    EXPECT_FALSE(IMaintce::LaunchLastUpdateCheck(session.get()));
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

// Joins name and version of each row as "name version", so one substring search covers both
// columns.
TEST_F(MaintceModuleTest, TheModuleListShowsEveryModuleWithItsVersion)
{
    QStringList modules;
    QString caption;
    AnswerNextModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        auto* list = modal->findChild<QTreeWidget*>("lvModules");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            modules << list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(1);
        modal->findChild<QPushButton*>("bCancel")->click();
    });
    EXPECT_TRUE(IMaintce::ShowModuleList());
    EXPECT_EQ(caption, "Modules list");
    EXPECT_THAT(modules.join("\n").toStdString(), HasSubstr("maintmod.so "));
    EXPECT_THAT(modules.join("\n").toStdString(), HasSubstr("protomgr4.so "));
    // A row whose version column begins with "-" would read "maintmod.so -"; this library has to
    // show something else there.
    EXPECT_THAT(modules.join("\n").toStdString(), Not(HasSubstr("maintmod.so -")));
}

// The suite unpacked in a folder whose name holds "é" and a blank: the list
// of this test program run from there shows the modules beside it.
TEST_F(MaintceModuleTest, TheModuleListOfAProgramInAFolderHoldingAnAccentedLetterShowsItsModules)
{
    // The test above is named here as text, so renaming it means changing this string too. An
    // empty result stands for a run without failure.
    EXPECT_EQ(FailureFromAnAccentedFolder("MaintceModuleTest.TheModuleListShowsEveryModuleWithItsVersion",
                                          {"maintmod.so", "protomgr4.so"}).toStdString(),
              "");
}

} // namespace
