/*
 * Drives the preferences window, its single pages, the backup folder copy and the external tool
 * editor through their widgets, then checks what reached the registry, config.xml and the disk.
 * The base fixture clears the stored settings before a test; two derived fixtures add a folder
 * tree and a list of tools. Values thus travel from a widget through OK or SaveSettings into
 * storage, and the checks read them back with newly built configuration objects or as raw registry
 * values. Modal boxes are answered by a ModalScript, which has to exist before the click or check
 * that opens them.
 */
#include "console/dialogs/FPreferences.h"
#include "console/dialogs/frPrefInterface.h"
#include "console/dialogs/frPrefPaths.h"
#include "console/dialogs/frPrefTools.h"
#include "console/dialogs/frPrefWeb.h"

#include "console/project/OConfig.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "compo/ZelMessageDlg.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Fetches an expected text by its number, so that the comparisons follow the message table and not
// a copy of its wording.
std::string Message(int number) { return GlobalTranslationContainer().GetMessage(number); }

// Every test starts from empty settings, also when the program runs all tests in one process.
class Preferences : public ::testing::Test {
protected:
    // Settings live in two places, the registry key and the user's config file, so both are
    // cleared. The result of the remove is ignored because the file may well not exist yet.
    void SetUp() override
    {
        DialogTestApp();
        TRegistry("\\Software\\Tavrik", HKEY_CURRENT_USER).EraseKey();
        QFile::remove(PathToQString(TGlobalConfig().UserFileName()));
    }
    // Opens the same key that SetUp erases and gives the raw stored values. The getters of
    // TTavrikConfiguration can differ from these: an empty font name, for instance, reads there as
    // a default font.
    static TRegistry Stored() { return TRegistry("\\Software\\Tavrik", HKEY_CURRENT_USER); }
};

// Presses Yes or No in a message box, as one step of a ModalScript. The cast is unchecked, so the
// step must stand where a TForZelMessageDlg is the window that opens.
void AnswerBox(QWidget* modal, bool yes)
{
    auto* box = static_cast<TForZelMessageDlg*>(modal);
    (yes ? box->BitYes : box->BitNo)->click();
}

TEST_F(Preferences, OkWritesEveryPageToTheRegistryAndConfigXml)
{
    // Handed to the window and its pages, which write into this object, so it is declared first
    // and outlives them.
    TGlobalConfig global;
    TforPreferences window(global, amGlobal, nullptr);
    window.show();
    TfrmPrefWebAccess& web = *window.frmPrefWebAccess;
    web.edAccount->setText("customer-4711");
    web.edPassword->setText("s3cret");
    web.cbProto->setCurrentIndex(0);
    // Typed with blanks around it and no final slash: the stored address is expected trimmed and
    // ending in a slash, "updates.example.net/". The help address below gains its slash in the
    // same way.
    web.edServerAddress->setText("  updates.example.net ");
    web.edWebTimeOut->setValue(60);
    web.edProxyHost->setText("proxy.example.net");
    web.edProxyPort->setValue(8080);
    web.edProxyUser->setText("alice");
    web.edProxyPassword->setText("proxy-pw");
    web.cbBasicAuth->setChecked(false);
    web.edOnlineHelp->setText("https://kb.example.net/help");
    window.frmPrefSoftUpdate->rbMonthly->setChecked(true);
    window.frmPrefConfirmation->cbDisconnectConfirmation->setChecked(false);
    window.frmPrefAutomatic->cbRecordLastProject->setChecked(true);
    window.frmPrefAutomatic->cbRecordDesktop->setChecked(true);
    window.frmPrefAutomatic->cbGetInfoAutoClose->setChecked(true);
    window.frmPrefAutomatic->cbReconnectAfterUpdate->setChecked(false);
    window.frmPrefObjectLdap->cbInternalLdap->setChecked(true);    // shown inverted
    window.frmPrefObjectLdap->cbExternalLdap->setChecked(true);
    // Stored as shown, so unticked gives 0, whereas the two boxes above give 0 because they are
    // ticked.
    window.frmPrefObjectLdap->cbHideBaseDn->setChecked(false);
    window.frmPrefObjectMisc->cbDynamicLoading->setChecked(false);
    window.frmPrefToolsExternal->cbWarning->setChecked(true);
    window.frmPrefConnection->edConnectionTimeout->setValue(240);
    window.frmPrefConnection->edCommandTimeout->setValue(600);
    window.frmPrefConnection->tbSimultaneous->setValue(12);
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    // Stops here when OK was refused, since nothing would have been saved and the whole table
    // below would fail for that one reason.
    ASSERT_EQ(window.result(), QDialog::Accepted);

    // Built after the click, so the comparisons are made with what was stored and not with what
    // the widgets show.
    TTavrikConfiguration config;
    TGlobalConfig saved;   // read back from config.xml
    // Numbers and flags are turned into text, which lets one table and one comparison serve
    // settings of different types.
    struct Case {
        const char* setting;
        std::string value, expected;
    };
    // Some rows, such as QuitConfirmation, RegisterExtension and LanguageISO, belong to widgets
    // left alone above; they check that OK writes an untouched default back unchanged. Others show
    // a coding: the monthly radio button is stored as 4.
    const Case cases[] = {
        {"WebSiteOfflineMode", std::to_string(config.GetWebSiteOfflineMode()), "0"},
        {"WebServerProto", std::to_string(config.GetWebServerProto()), "0"},
        {"WebServerAddress", config.GetWebServerAddress(), "updates.example.net/"},
        {"WebServerAccount", config.GetWebServerAccount(), "customer-4711"},
        {"WebServerPassword", config.GetWebServerPassword(), "s3cret"},
        {"WebServerTimeOut", std::to_string(config.GetWebServerTimeOut()), "60"},
        {"WebProxyHost", config.GetWebProxyHost(), "proxy.example.net"},
        {"WebProxyPort", std::to_string(config.GetWebProxyPort()), "8080"},
        {"WebProxyUsername", config.GetWebProxyUsername(), "alice"},
        {"WebProxyPassword", config.GetWebProxyPassword(), "proxy-pw"},
        {"WebProxyBasicAuth", std::to_string(config.GetWebProxyBasicAuth()), "0"},
        {"OnlineHelp", config.GetOnlineHelp(), "https://kb.example.net/help/"},
        {"UpdateCheckType", std::to_string(saved.UpdateCheckType), "4"},
        {"QuitConfirmation", std::to_string(config.GetQuitConfirmation()), "1"},
        {"DisconnectConfirmation", std::to_string(config.GetDisconnectConfirmation()), "0"},
        {"RecordLastProject", std::to_string(saved.RecordLastProject), "1"},
        {"RecordDesktop", std::to_string(saved.RecordDesktop), "1"},
        {"GetInfoAutoClose", std::to_string(saved.GetInfoAutoClose), "1"},
        {"ReconnectAfterUpdate", std::to_string(config.GetReconnectAfterUpdate()), "0"},
        {"UsersConfirmIfInternalLdap", std::to_string(config.GetUsersConfirmIfInternalLdap()), "0"},
        {"UsersConfirmIfExternalLdap", std::to_string(config.GetUsersConfirmIfExternalLdap()), "0"},
        {"UsersHideBaseDn", std::to_string(config.GetUsersHideBaseDn()), "0"},
        {"DynamicLoading", std::to_string(Stored().ReadInteger("DynamicLoading")), "0"},
        {"Warning", std::to_string(saved.Warning), "1"},
        {"FullApplicationMode", std::to_string(saved.FullApplicationMode), "0"},
        {"RegisterExtension", std::to_string(saved.RegisterExtension), "1"},
        {"TimeoutForConnection", std::to_string(config.GetTimeoutForConnection()), "240"},
        {"TimeoutForRead", std::to_string(config.GetTimeoutForRead()), "600"},
        {"SimultaneousUpdate", std::to_string(config.GetSimultaneousUpdate()), "12"},
        {"LanguageISO", config.GetLanguageISO(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Does not stop at a mismatch, so one run reports each wrong setting, named by the trace.
        EXPECT_EQ(c.value, c.expected);
    }
    // The secrets are stored enciphered, never as typed.
    for (const char* secret : {"WebServerPassword", "WebProxyPassword", "WebServerAccount"}) {
        SCOPED_TRACE(secret);
        const std::string stored = Stored().ReadString(secret);
        // Needed for the searches below: in an empty string they would find nothing and pass
        // although no secret had been stored.
        EXPECT_FALSE(stored.empty());
        EXPECT_EQ(stored.find("s3cret"), std::string::npos);
        EXPECT_EQ(stored.find("proxy-pw"), std::string::npos);
        // Part of the account name is enough here, so a value that is only partly readable is
        // caught as well.
        EXPECT_EQ(stored.find("customer"), std::string::npos);
    }
    EXPECT_EQ(web.edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(web.edProxyPassword->echoMode(), QLineEdit::Password);
}

TEST_F(Preferences, CancelWritesNothing)
{
    // Declared outside the inner block because it is examined after the window is gone.
    TGlobalConfig global;
    {
        // The window is destroyed at the end of this block, so the checks after it would also
        // notice a write made while closing.
        TforPreferences window(global, amGlobal, nullptr);
        window.show();
        window.frmPrefWebAccess->edAccount->setText("someone");
        window.frmPrefConnection->edConnectionTimeout->setValue(500);
        window.frmPrefAutomatic->cbRecordDesktop->setChecked(true);
        QTest::mouseClick(window.bCancel, Qt::LeftButton);
        EXPECT_NE(window.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(Stored().ValueExists("WebServerAccount"));
    // This setting was not edited. OK writes untouched settings too, so its absence shows that the
    // font page was not saved either.
    EXPECT_FALSE(Stored().ValueExists("GridsFontName"));
    // 500 lies within the accepted 10 to 960, so a saved value would come back as exactly 500 and
    // not as a clamped number.
    EXPECT_NE(TTavrikConfiguration().GetTimeoutForConnection(), 500);
    EXPECT_FALSE(global.RecordDesktop);
    // SetUp removed the file, so its presence would mean that something wrote it during this test.
    EXPECT_FALSE(QFile::exists(PathToQString(global.UserFileName())));
}

TEST_F(Preferences, OkWithoutChangesShowsNoRestartNoticeAndRefreshesTheProject)
{
    // Offline mode lifts the demand for a web account. Without it OK would stop at that question
    // and the window would stay open.
    TTavrikConfiguration().SetWebSiteOfflineMode(true);
    TTavrikConfiguration().SetSimultaneousUpdate(7);
    TGlobalConfig global;
    TProject project;
    TforPreferences window(global, amGlobal, &project);
    // This step is a trap: a box that appears is reported with its text, then closed so that the
    // test can go on.
    ModalScript boxes({[](QWidget* modal) { ADD_FAILURE() << BoxText(modal); CloseBox(modal); }});
    window.show();
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // No step of the script was used, which means that no box was answered.
    EXPECT_EQ(boxes.Done(), 0u);
    EXPECT_TRUE(Stored().ValueExists("GridsFontSize"));   // every setting written back
    // OK also carries the stored web settings over into the project given to the window, here the
    // two values set at the start of the test.
    EXPECT_TRUE(project.WebSettings.SiteOfflineMode);
    EXPECT_EQ(project.WebSettings.SimultaneousUpdate, 7);
}

TEST_F(Preferences, ChangesThatNeedARestartAreListedInOneBox)
{
    TTavrikConfiguration().SetWebSiteOfflineMode(true);
    TGlobalConfig global;
    TforPreferences window(global, amGlobal, nullptr);
    // The script's step writes to this by reference, so it is declared before the script and
    // outlives it.
    std::string text;
    ModalScript boxes({[&](QWidget* modal) {
        text = BoxText(modal);
        CloseBox(modal);
    }});
    window.show();
    // Index 0 stands for the full application mode. The setting starts as false, so this counts as
    // a change.
    window.frmPrefAppMode->cbDefaultMode->setCurrentIndex(0);
    window.frmPrefGridFont->frmFontSelector->edFontSize->setValue(11);
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The whole text is compared: a heading, one "- " line for each of the two changes in this
    // order, a blank line and the closing sentence. Two separate boxes could not produce it.
    EXPECT_EQ(text, Message(1907) + "\n- " + Message(1904) + "\n- " + Message(1906) + "\n\n" + Message(618));
    EXPECT_TRUE(TGlobalConfig().FullApplicationMode);
    EXPECT_EQ(TTavrikConfiguration().GetGridsFontSize(), 11);
}

TEST_F(Preferences, TheModeDecidesRubricsAndLines)
{
    struct Case {
        TApplicationMode mode;
        bool folders, quitLine, globalLines, modeEnabled;
    };
    // The forced modes show the same pages and lines as their plain counterparts and differ only
    // in the last column, where the choice of the default mode is locked.
    const Case cases[] = {
        {amGlobal, true, false, true, true},
        {amForcedGlobal, true, false, true, false},
        {amManager, false, true, false, true},
        {amForcedManager, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TGlobalConfig global;
        TforPreferences window(global, c.mode, nullptr);
        window.show();
        // RubricOfPage gives null for a page that has no entry in the tree, which is how a page
        // left out in this mode is recognised.
        EXPECT_EQ(window.RubricOfPage(prFolders) != nullptr, c.folders);
        EXPECT_EQ(window.RubricOfPage(prExternalTools) != nullptr, c.folders);
        EXPECT_NE(window.RubricOfPage(prConnection), nullptr);
        // isVisibleTo asks whether the line is hidden within its own page. isVisible would be
        // false for a page that is not the current one, whatever the mode.
        EXPECT_EQ(window.frmPrefConfirmation->cbQuitConfirmation->isVisibleTo(window.frmPrefConfirmation), c.quitLine);
        EXPECT_EQ(window.frmPrefAutomatic->cbRecordDesktop->isVisibleTo(window.frmPrefAutomatic), c.globalLines);
        EXPECT_TRUE(window.frmPrefAutomatic->cbReconnectAfterUpdate->isVisibleTo(window.frmPrefAutomatic));
        EXPECT_EQ(window.frmPrefAppMode->cbDefaultMode->isEnabled(), c.modeEnabled);
        EXPECT_FALSE(window.frmPrefExtension->isVisibleTo(&window));
        // Every remaining rubric shows its own page.
        window.tvRubrik->setCurrentItem(window.RubricOfPage(prConnection));
        EXPECT_EQ(window.CurrentPage(), prConnection);
    }
}

TEST_F(Preferences, TheWebAccountIsRequiredUnlessOffline)
{
    TGlobalConfig global;
    TforPreferences window(global, amGlobal, nullptr);
    // Starts on another page on purpose, so that OK has to bring the web page forward by itself.
    window.SetStartRubric(prConnection);
    std::string text;
    // The box says why once the field shows, which then takes the focus.
    bool shownWhenSaid = false;
    ModalScript boxes({[&](QWidget* modal) {
        text = BoxText(modal);
        // Taken while the box is still open; looking afterwards could not tell whether the field
        // had appeared before or after the message.
        shownWhenSaid = window.CurrentPage() == prWebAccess && window.frmPrefWebAccess->edAccount->isVisible();
        CloseBox(modal);
    }});
    window.show();
    EXPECT_EQ(window.CurrentPage(), prConnection);
    // Hides the account field a second time, behind another tab of its page. OK must therefore
    // switch both the page and the tab before the field can show.
    window.frmPrefWebAccess->pcWeb->setCurrentWidget(window.frmPrefWebAccess->tsProxy);
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(text, Message(1418));
    EXPECT_TRUE(shownWhenSaid);
    EXPECT_EQ(window.CurrentPage(), prWebAccess);
    EXPECT_TRUE(window.frmPrefWebAccess->edAccount->isVisible());
    // Asks the window for its own focus child, which does not depend on the desktop having made
    // this window the active one.
    EXPECT_EQ(window.focusWidget(), window.frmPrefWebAccess->edAccount);
    EXPECT_TRUE(window.frmPrefWebAccess->edProxyHost->isEnabled());

    // Going offline disables the account and proxy fields but not the help address, and the
    // account is still empty when OK is pressed again.
    window.frmPrefWebAccess->cbOffline->click();
    EXPECT_FALSE(window.frmPrefWebAccess->edAccount->isEnabled());
    EXPECT_FALSE(window.frmPrefWebAccess->edProxyHost->isEnabled());
    EXPECT_TRUE(window.frmPrefWebAccess->edOnlineHelp->isEnabled());
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // One box for two presses of OK: the second press went through without asking.
    EXPECT_EQ(boxes.Done(), 1u);
}

TEST_F(Preferences, AStoredSecretThatCannotBeReadIsKept)
{
    // Written straight to the registry, past the setter that would encipher it, so that reading it
    // as a secret fails.
    Stored().WriteString("WebProxyPassword", "not a ciphered value");
    TTavrikConfiguration().SetWebSiteOfflineMode(true);
    TGlobalConfig global;
    TforPreferences window(global, amGlobal, nullptr);
    window.show();
    EXPECT_TRUE(window.frmPrefWebAccess->edProxyPassword->text().isEmpty());
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The field was shown empty and left alone, and saving must not take that for a wish to erase
    // the password. Otherwise pressing OK would silently lose a value that merely could not be
    // read.
    EXPECT_EQ(Stored().ReadString("WebProxyPassword"), "not a ciphered value");
}

TEST_F(Preferences, UpdateCheckScheduleLoadsAndSaves)
{
    struct Case {
        uint8_t stored;
        bool ticked;
        const char* selected;   // none for no radio button
        uint8_t saved;
    };
    // Stored 0 unticks the group and preselects the weekly button, yet saves 0 again. The unknown
    // value 9 ticks the group with no button chosen, and is saved as 4.
    const Case cases[] = {
        {0, false, "rbWeekly", 0},
        {1, true, "rbAtStart", 1},
        {2, true, "rbDaily", 2},
        {4, true, "rbMonthly", 4},
        {9, true, nullptr, 4},
    };
    for (const Case& c : cases) {
        // Cast to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.stored));
        TGlobalConfig global;
        global.UpdateCheckType = c.stored;
        TfrmPrefSoftUpdate page(global);
        TTavrikConfiguration config;
        page.LoadSettings(config);
        EXPECT_EQ(page.gbCheckUpdate->isChecked(), c.ticked);
        // Goes through all radio buttons of the page, so a second one ticked by mistake fails too.
        // With a null name the comparison is skipped and each button is expected off.
        for (QRadioButton* radio : page.findChildren<QRadioButton*>())
            EXPECT_EQ(radio->isChecked(), c.selected && radio->objectName() == c.selected) << radio->objectName().toStdString();
        // The buttons follow the tick of the group: with checks switched off they are disabled,
        // though one may still be selected.
        EXPECT_EQ(page.rbWeekly->isEnabled(), c.ticked);
        page.SaveSettings(config);
        EXPECT_EQ(global.UpdateCheckType, c.saved);
    }
}

TEST_F(Preferences, ConnectionValuesReadClampedAndRestoreDefaults)
{
    struct Case {
        int connection, command, simultaneous;
        int shownConnection, shownCommand, shownSimultaneous;
    };
    // Timeouts of zero or less read as the defaults 180 and 900; others are held between 10 and
    // 960, so 5 becomes 10 and 961 becomes 960. The number of simultaneous updates is held between
    // 1 and 100, so 0 becomes 1 and 250 becomes 100.
    const Case cases[] = {
        {0, -5, 0, 180, 900, 1},
        {5, 9, 250, 10, 10, 100},
        {2000, 961, 100, 960, 960, 100},
        {300, 10, 1, 300, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connection);
        // Written raw, so that values out of range really are in storage when the page loads.
        Stored().WriteInteger("TimeoutForConnection", c.connection);
        Stored().WriteInteger("TimeoutForRead", c.command);
        Stored().WriteInteger("SimultaneousUpdate", c.simultaneous);
        TTavrikConfiguration config;
        TfrmPrefConnection page;
        page.LoadSettings(config);
        EXPECT_EQ(page.edConnectionTimeout->value(), c.shownConnection);
        EXPECT_EQ(page.edCommandTimeout->value(), c.shownCommand);
        EXPECT_EQ(page.tbSimultaneous->value(), c.shownSimultaneous);
        EXPECT_EQ(page.labSimultaneous->text().toInt(), c.shownSimultaneous);
        page.SaveSettings(config);
        // Saving replaces the value out of range with the one shown, so a stored 2000 is 960 from
        // then on.
        EXPECT_EQ(Stored().ReadInteger("TimeoutForConnection"), c.shownConnection);
        // Puts the defaults into the fields, the same 180 and 900 that a stored zero or negative
        // value leads to.
        page.frmRestoreDefaults->btCentered->click();
        EXPECT_EQ(page.edConnectionTimeout->value(), 180);
        EXPECT_EQ(page.edCommandTimeout->value(), 900);
    }
}

TEST_F(Preferences, FontAndLanguageThatAreNotThereSaveEmpty)
{
    TTavrikConfiguration config;
    // Neither this font nor the language below is available, so the pages cannot select them and
    // have to fall back.
    config.SetGridsFontName("No Such Font 1987");
    config.SetLanguageISO("xqz");
    TfrmPrefGridFont font;
    font.LoadSettings(config);
    EXPECT_EQ(font.frmFontSelector->FontName(), "");
    font.SaveSettings(config);
    EXPECT_EQ(config.GetGridsFontName(), "MS Sans Serif");   // an empty text reads as the default
    // The raw value is empty although the getter above names a font: the default is supplied on
    // reading and is not written to storage.
    EXPECT_EQ(Stored().ReadString("GridsFontName"), "");

    TfrmPrefLocalisation language;
    language.LoadSettings(config);
    // The first entry stands for no particular language and is saved as an empty code, so the
    // unknown one is dropped.
    EXPECT_EQ(language.cbLanguage->currentIndex(), 0);
    EXPECT_EQ(language.cbLanguage->currentText().toStdString(), Message(49));
    language.SaveSettings(config);
    EXPECT_EQ(Stored().ReadString("LanguageISO"), "");
}

TEST_F(Preferences, ResetSettingsForgetsTheRememberedAnswers)
{
    TfrmPrefConfirmation page;
    page.btResetSettings->click();   // nothing remembered: nothing deleted, still enabled
    EXPECT_TRUE(page.btResetSettings->isEnabled());
    // Plants one remembered answer, so that the next click has something to delete.
    TRegistry(CancelConfirmationKey(), HKEY_CURRENT_USER).WriteBool("forPreferences", true);
    page.btResetSettings->click();
    EXPECT_FALSE(page.btResetSettings->isEnabled());
    EXPECT_FALSE(TRegistry(CancelConfirmationKey(), HKEY_CURRENT_USER).ValueExists("forPreferences"));
}

// The folders page and its copy worker, on a tree of files in a temporary folder.
class FolderMove : public Preferences {
protected:
    // Runs before the test and again for each case of the tables below, so it first empties the
    // folder; files left by one case could otherwise satisfy the checks of the next.
    void SetUp() override
    {
        Preferences::SetUp();
        // Appending an empty part leaves a delimiter at the end, so paths can be formed by plain
        // joining, as in root + "old/".
        root = (QStringToPath(dir.path()) / "").Bytes();
        for (const auto& entry : std::filesystem::directory_iterator(OnDisk("")))   // of a case before this one
            std::filesystem::remove_all(entry.path());
        // One file on each of three levels, with different contents, so that a check can tell
        // which file arrived and that the copy goes down the whole tree.
        Write("old/a.bak", "first");
        Write("old/sub/b.bak", "second");
        Write("old/sub/deep/c.bak", "third");
    }
    // A path under the folder, in the disk's bytes.
    std::string OnDisk(const std::string& path) const { return root + path; }
    // Creates the missing parent folders first, which opening a stream would not do, and replaces
    // the content of an existing file.
    void Write(const std::string& path, const std::string& content)
    {
        std::filesystem::create_directories(std::filesystem::path(OnDisk(path)).parent_path());
        std::ofstream(OnDisk(path)) << content;
    }
    // A missing file reads as empty, so comparing with a text that is not empty also proves that
    // the file exists.
    std::string Read(const std::string& path) const
    {
        std::ifstream in(OnDisk(path));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& path) const { return std::filesystem::exists(OnDisk(path)); }
    // What the wait window of the copy says.
    static QString WaitText()
    {
        // Has to be called while the copy is waiting on a question, when its window is still
        // visible. The result is a null string when no such window is found.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "forWait" && window->isVisible())
                if (auto* info = window->findChild<QLabel*>("labInfo"))
                    return info->text();
        return {};
    }

    // Moves the backup folder from old/ to target through the page's check.
    bool MoveBackupFolder(const std::string& target, std::vector<std::function<void(QWidget*)>> answers)
    {
        // All three folders are filled in because the page refuses an empty one, and that error
        // would hide the outcome for the backup folder.
        global.BackupFolder = root + "old/";
        global.UpdateFolder = root + "updates/";
        global.ScriptFolder = root + "scripts/";
        TfrmPrefPaths page(global);
        TTavrikConfiguration config;
        page.LoadSettings(config);
        page.edFolders[1]->setText(PathToQString(TPath(target)));
        ModalScript script(std::move(answers));
        // The questions and the copy itself happen inside this check, so the answers must be in
        // place by now. It returns false when the copy was cancelled or failed, and the setting is
        // then left unsaved.
        const bool passed = page.CheckSettings();
        if (passed)
            page.SaveSettings(config);
        return passed;
    }

    // Lives as long as the fixture object: repeated SetUp calls work in the same folder, which is
    // deleted at the end of the test.
    QTemporaryDir dir;
    std::string root;
    TGlobalConfig global;
};

TEST_F(FolderMove, TheTreeIsCopiedAndTheSettingSwitches)
{
    struct Case {
        const char* name;
        std::string target;
        std::vector<std::string> copied, notCopied;
    };
    // The second target lies inside the source. old/a.bak lands in old/sub/, but the content of
    // the target is not copied once more into itself, so old/sub/sub/b.bak must not appear.
    const Case cases[] = {
        {"another folder", "new", {"new/a.bak", "new/sub/b.bak", "new/sub/deep/c.bak"}, {}},
        {"a subfolder of the old one", "old/sub/", {"old/sub/a.bak", "old/sub/deep/c.bak"}, {"old/sub/sub/b.bak"}},
        {"the parent folder", "", {"a.bak", "sub/b.bak", "sub/deep/c.bak"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EXPECT_TRUE(MoveBackupFolder(root + c.target, {[](QWidget* box) { AnswerBox(box, true); }}));
        for (const std::string& file : c.copied)
            EXPECT_TRUE(Exists(file)) << file;
        for (const std::string& file : c.notCopied)
            EXPECT_FALSE(Exists(file)) << file;
        EXPECT_EQ(global.BackupFolder, root + c.target);
        EXPECT_EQ(Read("old/sub/deep/c.bak"), "third");   // the source stays
    }
}

TEST_F(FolderMove, SameFolderAskNothingAndNoLeavesTheNewFolderEmpty)
{
    // For moves that should ask nothing: a box is recorded as a failure and closed.
    const auto unexpected = [](QWidget* box) {
        ADD_FAILURE() << BoxText(box);
        CloseBox(box);
    };
    EXPECT_TRUE(MoveBackupFolder(root + "old", {unexpected}));   // only the trailing delimiter differs
    EXPECT_TRUE(MoveBackupFolder(root + "old//", {unexpected}));
    // Answering No declines the copy, not the change: the check passes and the setting moves to
    // the new folder while the files stay behind.
    EXPECT_TRUE(MoveBackupFolder(root + "empty-new/", {[](QWidget* box) { AnswerBox(box, false); }}));
    EXPECT_TRUE(QDir(PathToQString(TPath(root + "empty-new"))).isEmpty());
    EXPECT_EQ(global.BackupFolder, root + "empty-new/");
}

TEST_F(FolderMove, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> answer;
        std::string content;
    };
    // The question about an existing file is answered with other buttons than the first one,
    // BitNo2 and BitYes2, so AnswerBox does not serve here.
    const Case cases[] = {
        {"kept", [](QWidget* box) { static_cast<TForZelMessageDlg*>(box)->BitNo2->click(); }, "theirs"},
        {"replaced", [](QWidget* box) { static_cast<TForZelMessageDlg*>(box)->BitYes2->click(); }, "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Clashes with old/a.bak and has a content of its own, which shows afterwards whose
        // version survived.
        Write("new/a.bak", "theirs");
        std::string question;
        QString waiting;
        // The first step agrees to the copy; the second answers for the one file that is in the
        // way.
        EXPECT_TRUE(MoveBackupFolder(root + "new/", {[](QWidget* box) { AnswerBox(box, true); },
                                                     [&](QWidget* box) {
                                                         question = BoxText(box);
                                                         waiting = WaitText();
                                                         c.answer(box);
                                                     }}));
        // As the disk names them, in the tests' home.
        EXPECT_NE(question.find(root + "new/a.bak"), std::string::npos) << question;
        EXPECT_TRUE(waiting.startsWith("Copying " + QString::fromUtf8(root + "old/"))) << waiting.toStdString();
        EXPECT_EQ(Read("new/a.bak"), c.content);
        // Keeping one file does not end the copy: the remaining files arrive in both cases.
        EXPECT_EQ(Read("new/sub/b.bak"), "second");
    }
}

TEST_F(FolderMove, ACancelledOrFailedCopyKeepsTheOldFolder)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::function<void(QWidget*)>> answers;
    };
    // In the second case a folder occupies the name a.bak. The user agrees to replace it, the
    // write still fails, and a third box reports the error.
    const Case cases[] = {
        {"cancelled at a question",
         [&] { Write("new/a.bak", "theirs"); },
         {[](QWidget* box) { AnswerBox(box, true); },
          [](QWidget* box) { static_cast<TForZelMessageDlg*>(box)->BitCancel->click(); }}},
        {"a file that cannot be written",
         [&] { std::filesystem::create_directories(OnDisk("new/a.bak")); },   // a folder where the file goes
         {[](QWidget* box) { AnswerBox(box, true); },
          [](QWidget* box) { static_cast<TForZelMessageDlg*>(box)->BitYes2->click(); },
          CloseBox /* "Error while copying file" */}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Comes after SetUp, which would otherwise delete what is prepared here.
        c.prepare();
        global.BackupFolder = root + "old/";
        global.UpdateFolder = root + "updates/";
        global.ScriptFolder = root + "scripts/";
        // The steps are written out instead of using MoveBackupFolder because the page's error and
        // field have to be examined after the refused check.
        TfrmPrefPaths page(global);
        TTavrikConfiguration config;
        page.LoadSettings(config);
        page.edFolders[1]->setText(PathToQString(TPath(root + "new/")));
        ModalScript script(c.answers);
        EXPECT_FALSE(page.CheckSettings());
        std::string error;
        EXPECT_TRUE(page.GetError(error));
        // The refused check puts the old folder back into the field. That is why saving the page
        // right afterwards, without a passed check, still keeps the old setting.
        EXPECT_EQ(page.edFolders[1]->text(), QString::fromUtf8(root + "old/"));
        page.SaveSettings(config);
        EXPECT_EQ(global.BackupFolder, root + "old/");
        EXPECT_EQ(Read("old/a.bak"), "first");
    }
}

TEST_F(FolderMove, TheWorkerCancelledBeforeAnyFileCopiesNothing)
{
    std::filesystem::create_directories(OnDisk("new"));
    TThreadCopyAndMoveDirectory worker(root + "old/", root + "new/", nullptr);
    // Cancelled before the thread starts, so starting must not clear the request.
    worker.Cancel();
    worker.start();
    // The wait is limited to ten seconds, so a worker that does not end fails the test instead of
    // blocking it.
    ASSERT_TRUE(worker.wait(10000));
    EXPECT_FALSE(worker.Result());
    EXPECT_TRUE(worker.Cancelled());
    EXPECT_TRUE(QDir(PathToQString(TPath(root + "new"))).isEmpty());
}

TEST_F(FolderMove, LinksLeadingOutOfTheSourceAreNotFollowed)
{
    // Lies beside old/, not below it, so both links made to it lead out of the source.
    Write("outside/secret.txt", "not to be copied");
    std::filesystem::create_directory_symlink(OnDisk("outside"), OnDisk("old/linked-folder"));
    std::filesystem::create_symlink(OnDisk("outside/secret.txt"), OnDisk("old/linked-file"));
    // Points to a file within the source, so its content is expected at the target, unlike that of
    // the other two links.
    std::filesystem::create_symlink(OnDisk("old/a.bak"), OnDisk("old/inner-link"));
    EXPECT_TRUE(MoveBackupFolder(root + "new/", {[](QWidget* box) { AnswerBox(box, true); }}));
    // Exists follows links, so a link recreated as a link would be noticed here as well as a real
    // copy.
    EXPECT_FALSE(Exists("new/linked-folder"));
    EXPECT_FALSE(Exists("new/linked-file"));
    EXPECT_EQ(Read("new/inner-link"), "first");
    EXPECT_EQ(Read("new/sub/deep/c.bak"), "third");
}

TEST_F(FolderMove, EmptyOrUncreatableFoldersFailOnTheirField)
{
    global.UpdateFolder = root + "updates/";
    global.BackupFolder = root + "old/";
    global.ScriptFolder = root + "scripts/";
    // No folder can be created below a plain file, whatever rights the user has, which makes the
    // last case fail reliably.
    Write("plain-file", "x");
    struct Case {
        int tag;
        std::string text, error;
    };
    // The tag is the index of the field. Blanks alone count as empty, and the last message names
    // the path with the final delimiter that the page adds.
    const Case cases[] = {
        {0, "  ", Message(1832)},
        {1, "", Message(1834)},
        {2, "", Message(2183)},
        {2, root + "plain-file/below", PathToAnsi(TPath(root + "plain-file/below/")) + " " + Message(1249)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TfrmPrefPaths page(global);
        TTavrikConfiguration config;
        page.LoadSettings(config);
        page.edFolders[c.tag]->setText(PathToQString(TPath(c.text)));
        EXPECT_FALSE(page.CheckSettings());
        std::string error;
        EXPECT_TRUE(page.GetError(error));
        EXPECT_EQ(error, c.error);
        QWidget* control = nullptr;
        // The page also names the field at fault, which must be the one changed here and not
        // simply the first.
        page.GetErrorControl(control);
        EXPECT_EQ(control, page.edFolders[c.tag]);
    }
}

// The external tools: a list of twelve at most, edited through the tool window.
class ExternalTools : public Preferences {
protected:
    // Numbers the names from 1, which keeps them distinct, as the tool window does not accept a
    // name twice.
    void AddTools(int count)
    {
        for (int i = 1; i <= count; ++i)
            global.ExternalTools.push_back({"Tool " + std::to_string(i), program, "$ADDRESS$"});
    }
    TGlobalConfig global;
    // Has to be a program that exists, because the tool window refuses a path that leads nowhere.
    std::string program = "/bin/sh";
};

TEST_F(ExternalTools, TwelveToolsFillTheListAndAThirteenthIsRefused)
{
    AddTools(12);
    TfrmPrefToolsGrid page(global);
    TTavrikConfiguration config;
    page.LoadSettings(config);
    EXPECT_EQ(page.labCount->text(), "12 item(s)");
    EXPECT_FALSE(page.btAdd->isEnabled());
    // An empty name asks for a new tool, and a full list refuses it. No script stands ready here
    // to answer a window.
    EXPECT_FALSE(ShowExternalToolConfig("", global));
    EXPECT_EQ(global.ExternalTools.size(), 12u);
    // Indexes start at 0, so this is the twelfth and last tool, and the selection then moves to
    // 10.
    page.SelectTool(11);
    page.btRemove->click();
    EXPECT_TRUE(page.btAdd->isEnabled());
    EXPECT_EQ(global.ExternalTools.size(), 11u);   // written back at once
    EXPECT_EQ(page.SelectedTool(), 10);            // the previous one
}

TEST_F(ExternalTools, TheToolWindowChecksNamesAndPathsAndTidiesTheOptions)
{
    AddTools(2);
    struct Case {
        const char* edited;   // empty for a new tool
        std::string name, path, options;   // options: the file system's text, as typed
        int boxMessage;       // 0: accepted
        std::string storedOptions;
    };
    // The rows build on one another, since the list is not reset between them: the fifth adds
    // "Ping" and the later ones edit it. Names are compared without regard to case, but a tool
    // does not clash with itself, so "Tool 1" may become "TOOL 1". Outside quotes, tabs and runs
    // of blanks shrink to one blank and the ends are trimmed.
    const Case cases[] = {
        {"Tool 1", "TOOL 1", program, "-h\t $ADDRESS$   -u $LOGIN$  ", 0, "-h $ADDRESS$ -u $LOGIN$"},
        {"Tool 1", "tool 2", program, "", 465, ""},
        {"", "Tool 2", program, "", 465, ""},
        {"", "Ping", "/no/such/program", "", 1251, ""},
        {"", "Ping", program, "$ADDRESS$", 0, "$ADDRESS$"},
        // Blanks between quotes are part of one argument and stay as typed.
        {"Ping", "Ping", program, "--titre  \"deux  mots \"\t-f \"/home/d\xc3\xa9j\xc3\xa0 vu/a  b\"  ", 0,
         "--titre \"deux  mots \" -f \"/home/d\xc3\xa9j\xc3\xa0 vu/a  b\""},
        // The options keep every letter, as the tool's path does.
        {"Ping", "Ping", program, "-k \"/srv/cl\xc3\xa9s de Jos\xc3\xa9/cl\xc3\xa9 \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9.pem\"", 0,
         "-k \"/srv/cl\xc3\xa9s de Jos\xc3\xa9/cl\xc3\xa9 \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9.pem\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.path);
        // A copy of the list, to show that a refusal changes nothing and to count the tools after
        // an accepted edit.
        const std::vector<TExternalTool> before = global.ExternalTools;
        TforExternalToolConfig window(c.edited, global);
        window.show();
        window.edName->setText(AnsiToQString(c.name));
        window.edPath->setText(PathToQString(TPath(c.path)));
        // Goes through the file system's text and not the 8-bit conversion used for the name, so
        // letters outside that page survive.
        window.edOptions->setText(PathToQString(TPath(c.options)));
        std::string text;
        ModalScript boxes({[&](QWidget* box) {
            text = BoxText(box);
            CloseBox(box);
        }});
        QTest::mouseClick(window.bOK, Qt::LeftButton);
        if (c.boxMessage) {
            EXPECT_TRUE(window.isVisible());
            // For message 465 a fragment is searched for, for 1251 the complete text of the table.
            EXPECT_NE(text.find(c.boxMessage == 465 ? "already exists" : Message(1251)), std::string::npos) << text;
            EXPECT_EQ(global.ExternalTools, before);
            continue;
        }
        EXPECT_EQ(window.result(), QDialog::Accepted);
        const auto at = std::find_if(global.ExternalTools.begin(), global.ExternalTools.end(),
                                     [&c](const TExternalTool& tool) { return tool.Name == c.name; });
        // Must stop the test on failure, as the iterator is used on the next line.
        ASSERT_NE(at, global.ExternalTools.end());
        EXPECT_EQ(at->Options, c.storedOptions);
        // An empty first name means a new tool, which adds one entry; an edit leaves the count as
        // it was.
        EXPECT_EQ(global.ExternalTools.size(), before.size() + (*c.edited ? 0 : 1));
    }
}

TEST_F(ExternalTools, PasswordsOnTheCommandLineAreShownAsVisibleToOthers)
{
    TforExternalToolConfig window("", global);
    window.show();
    EXPECT_FALSE(window.labPasswordWarning->isVisible());
    // Typed in lower case, unlike $LOGIN$, and the warning still appears as soon as the text
    // changes.
    window.edOptions->setText("-u $LOGIN$ -p $password$");
    EXPECT_TRUE(window.labPasswordWarning->isVisible());
    window.edName->setText("Shell");
    window.edPath->setText(PathToQString(TPath(program)));
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    // The warning informs but does not forbid: OK stores the options with the password constant in
    // them.
    EXPECT_EQ(global.ExternalTools[0].Options, "-u $LOGIN$ -p $password$");   // stored as given
}

TEST_F(ExternalTools, ConstantsAreInsertedAtTheCursor)
{
    TforExternalToolConfig window("", global);
    window.show();
    window.edOptions->setText("-h  -x");
    // Two blanks with the cursor between them at position 3. The constants go in there joined by
    // one blank, and the blanks already present separate them from -h and -x.
    window.edOptions->setCursorPosition(3);
    ModalScript chooser({[](QWidget* modal) {
        auto* select = static_cast<TforOptionSelect*>(modal);
        select->lvConstants->item(2)->setSelected(true);   // $ADDRESS$
        select->lvConstants->item(3)->setSelected(true);   // $LOGIN$
        select->btAdd->click();
    }});
    window.btOptions->click();
    EXPECT_EQ(window.edOptions->text(), "-h $ADDRESS$ $LOGIN$ -x");
}

TEST_F(ExternalTools, ToolsAddedBeforeCancelStayInTheSettings)
{
    TforPreferences window(global, amGlobal, nullptr);
    window.SetStartRubric(prExternalTools);
    window.show();
    ModalScript editor({[&](QWidget* modal) {
        auto* tool = static_cast<TforExternalToolConfig*>(modal);
        tool->edName->setText("Traceroute");
        tool->edPath->setText(PathToQString(TPath(program)));
        tool->bOK->click();
    }});
    // The editor opens and is answered within this click, so the new tool is already in the list
    // when the next line runs.
    window.frmPrefToolsExternal->frmToolsGrid->btAdd->click();
    EXPECT_EQ(window.frmPrefToolsExternal->frmToolsGrid->SelectedTool(), 0);
    // Cancel discards the fields of the pages, but tools are written to the settings as soon as
    // the editor accepts them, so this one remains.
    QTest::mouseClick(window.bCancel, Qt::LeftButton);
    ASSERT_EQ(global.ExternalTools.size(), 1u);
    EXPECT_EQ(global.ExternalTools[0].Name, "Traceroute");
}

// A program in a folder named in letters the 8-bit page lacks: the tools
// page's cell and the tool window show it as the disk names it, and the
// settings keep that file.
TEST_F(ExternalTools, AProgramInAFolderOfForeignLettersIsShownAndKeptWhole)
{
    const QString folder = QDir::home().filePath(
        QString::fromUtf8("\xd0\x98\xd0\xbd\xd1\x81\xd1\x82\xd1\x80\xd1\x83\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b \xc5\x81\xc3\xb3\x64\xc5\xba \xe7\x8e\x8b"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QString::fromUtf8("/R\xc3\xa9seau \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9");
    {
        // The block closes the file, and so writes it out, before the tool window looks for it.
        // The name hides the fixture's own program inside the block.
        QFile program(file);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
    }
    TforPreferences window(global, amGlobal, nullptr);
    window.SetStartRubric(prExternalTools);
    window.show();
    TfrmPrefToolsGrid& grid = *window.frmPrefToolsExternal->frmToolsGrid;
    QString edited;
    // The steps are used in order: the first fills in the new tool for Add, the second notes the
    // path shown for Modify and backs out without a change.
    ModalScript editors({[&](QWidget* modal) {
                             auto* tool = static_cast<TforExternalToolConfig*>(modal);
                             tool->edName->setText("Outil");
                             tool->edPath->setText(file);
                             tool->bOK->click();
                         },
                         [&](QWidget* modal) {
                             edited = static_cast<TforExternalToolConfig*>(modal)->edPath->text();
                             static_cast<QDialog*>(modal)->reject();
                         }});
    grid.btAdd->click();
    // Stops the test when the row is missing, since the next line reads from it.
    ASSERT_EQ(grid.lvTools->topLevelItemCount(), 1);
    EXPECT_EQ(grid.lvTools->topLevelItem(0)->text(1), file);
    grid.btModify->click();
    EXPECT_EQ(edited, file);
    window.frmPrefWebAccess->edAccount->setText("customer-4711");   // OK asks for the web site's account
    window.frmPrefWebAccess->edPassword->setText("s3cret");
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    ASSERT_EQ(window.result(), QDialog::Accepted);

    const TGlobalConfig saved;   // read back from config.xml
    ASSERT_EQ(saved.ExternalTools.size(), 1u);
    EXPECT_EQ(PathToQString(saved.ExternalTools[0].Path), file);
}

} // namespace
