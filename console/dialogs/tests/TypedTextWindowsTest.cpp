// The console's windows whose typed text goes into 8-bit text (a command to
// the appliances, the project, the settings, a script the appliances run):
// a letter the page (Windows-1252) lacks is refused where the user confirms,
// with the message naming the field, and nothing is kept; the page's letters
// go on, as the page's bytes.

#include "console/dialogs/FConfBackupWizard.h"
#include "console/dialogs/FPreferences.h"
#include "console/dialogs/FProjectOptions.h"
#include "console/dialogs/FProjectPassword.h"
#include "console/dialogs/FScriptEditor.h"
#include "console/dialogs/FTopoName.h"
#include "console/dialogs/UfrmConfSupervise.h"
#include "console/dialogs/frPrefTools.h"
#include "console/dialogs/frPrefWeb.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OConfig.h"
#include "console/project/OProject.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/ZelConfig.h"
#include "compo/LineNumberMemo.h"
#include "compo/TavrikEdit.h"
#include "compo/ZelMessageDlg.h"
#include "tests/support/TypedTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

class TypedTextWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        TRegistry("\\Software\\Tavrik", HKEY_CURRENT_USER).EraseKey();
        ASSERT_TRUE(folder_.isValid());
        config_.BackupFolder = QStringToPath(folder_.filePath("backups"));
        std::filesystem::create_directories(config_.BackupFolder.Bytes());
        clients_.Add(project_.AddClient(std::make_unique<TClient>("paris")));
        std::ofstream(script_, std::ios::binary) << "SYSTEM PROPERTY\r\n";
    }

    // Plays the step on the window that open shows as the program shows it,
    // then answers the boxes it shows (their texts noted, a question answered
    // No); each is played.
    void Play(std::function<void(QWidget*)> step, size_t boxes, const std::function<void()>& open)
    {
        std::vector<std::function<void(QWidget*)>> steps{std::move(step)};
        for (size_t i = 0; i < boxes; ++i)
            steps.push_back([this](QWidget* modal) {
                auto* box = dynamic_cast<TForZelMessageDlg*>(modal);
                ASSERT_NE(box, nullptr);
                boxes_.push_back(box->LabMessage->toPlainText());
                (box->BitNo->isVisible() ? box->BitNo : box->BitOk)->click();
            });
        ModalScript script(steps);
        open();
        EXPECT_EQ(script.Done(), steps.size());
    }

    QTemporaryDir folder_;
    const std::string script_ = QStringToPath(folder_.filePath("daily.tsc")).Bytes();
    TGlobalConfig config_;
    TProject project_;
    TClientList clients_;
    std::vector<QString> boxes_;
};

// A form filled in and its OK pressed; still open after a refusal, it is closed.
template <typename Form>
std::function<void(QWidget*)> FillAndConfirm(const std::function<void(Form&)>& fill)
{
    return [=](QWidget* modal) {
        auto* form = static_cast<Form*>(modal);
        fill(*form);
        form->bOK->click();
        if (form->isVisible())
            form->QDialog::done(QDialog::Rejected);
    };
}

// A form's edit typed into and its OK pressed.
template <typename Form, typename Edit>
std::function<void(QWidget*)> TypeAndConfirm(const QString& typed, Edit* Form::*edit,
                                             const std::function<void(Form&)>& more = {})
{
    return FillAndConfirm<Form>([=](Form& form) {
        (form.*edit)->setText(typed);
        if (more)
            more(form);
    });
}

} // namespace

TEST_F(TypedTextWindows, LettersThePageLacksAreRefusedWhereTheyAreConfirmed)
{
    using namespace typedtexts;
    std::string topologyName = "site";
    std::string projectPassword = "pw";
    // Preferences > web access, one edit typed (an account and its password
    // given, which OK needs) and confirmed; the settings hold what it saved.
    const auto webField = [&](QLineEdit* TfrmPrefWebAccess::*edit) {
        return [=, this](const QString& typed, bool refused) {
            Play(FillAndConfirm<TforPreferences>([=](TforPreferences& window) {
                     TfrmPrefWebAccess& web = *window.frmPrefWebAccess;
                     web.edAccount->setText("customer");
                     web.edPassword->setText("secret");
                     (web.*edit)->setText(typed);
                 }),
                refused ? 1 : 0, [&] { EXPECT_EQ(ShowPreferences(prWebAccess, config_, amGlobal, nullptr), !refused); });
        };
    };
    // Project options > configuration supervision, switched on with a
    // comparison tool and one password for all, one edit typed (a password
    // twice) and confirmed.
    const auto supervision = [&](QLineEdit* TfrmConfSupervise::*edit) {
        return [=, this](const QString& typed, bool refused) {
            Play(FillAndConfirm<TforProjectOptions>([=](TforProjectOptions& window) {
                     TfrmConfSupervise& supervise = *window.frmConfSupervise;
                     if (!supervise.cbConfSupervise->isChecked())
                         supervise.cbConfSupervise->click();
                     supervise.cbPasswordPolicy->setCurrentIndex(1);   // one password for all: typed here
                     supervise.edToolPath->setText("/usr/bin/meld");
                     (supervise.*edit)->setText(typed);
                     if (edit == &TfrmConfSupervise::edPassword)
                         supervise.edConfirmPassword->setText(typed);
                 }),
                refused ? 1 : 0, [&] { EXPECT_EQ(ShowProjectOptions(project_), !refused); });
        };
    };
    struct Row {
        const char* window;
        const char* field;   // named in the refusal
        bool secret;         // its letters not named
        // Opens the window as the program does, types the text and confirms.
        std::function<void(const QString& typed, bool refused)> open;
        std::function<std::string()> kept;   // what the window left for the appliance or the file
        std::string before;
    };
    const Row rows[] = {
        {"backup wizard", "Comment", false,
         [&](const QString& typed, bool refused) {
             Play(
                 [typed](QWidget* modal) {
                     auto* wizard = static_cast<TforConfBackupWizard*>(modal);
                     wizard->memComment->setPlainText(typed);
                     wizard->bNext->click();
                     wizard->bNext->click();   // finish
                     if (wizard->isVisible())
                         wizard->reject();
                 },
                 refused ? 1 : 0, [&] { EXPECT_EQ(RunConfBackupWizard(project_, &config_, clients_), !refused); });
         },
         [&] { return project_.BackupInfo.Comment; }, ""},
        {"script editor", "Script", false,
         [&](const QString& typed, bool refused) {
             // Refused, the save is asked again at the close: no.
             Play(
                 [typed](QWidget* modal) {
                     auto* editor = static_cast<TforScriptEditor*>(modal);
                     editor->Editor()->Memo()->setPlainText(typed);
                     editor->findChild<QAction*>("tbSave")->trigger();
                     editor->close();
                 },
                 refused ? 2 : 0, [&] {
                     TforScriptEditor editor;
                     editor.Editor()->Open(script_);
                     editor.exec();
                 });
         },
         [&] {
             std::string bytes;
             EXPECT_TRUE(ReadFileBytes(script_, bytes));
             return bytes;
         },
         "SYSTEM PROPERTY\r\n"},
        {"topology name", "Enter a name for your new topology", false,
         [&](const QString& typed, bool refused) {
             Play(TypeAndConfirm(typed, &TforTopoName::edMain),
                  refused ? 1 : 0, [&] { EXPECT_EQ(AskTopologyName(topologyName), !refused); });
         },
         [&] { return topologyName; }, "site"},
        {"external tool", "ToolName", false,
         [&](const QString& typed, bool refused) {
             Play(TypeAndConfirm<TforExternalToolConfig, QLineEdit>(typed, &TforExternalToolConfig::edName,
                                                         [](TforExternalToolConfig& form) { form.edPath->setText("/bin/sh"); }),
                  refused ? 1 : 0, [&] { EXPECT_EQ(ShowExternalToolConfig("", config_), !refused); });
         },
         [&] { return config_.ExternalTools.empty() ? std::string() : config_.ExternalTools[0].Name; }, ""},
        {"project password", "New password", true,
         [&](const QString& typed, bool refused) {
             Play(TypeAndConfirm<TforProjectPassword, QLineEdit>(typed, &TforProjectPassword::edNewPassword,
                                                                 [typed](TforProjectPassword& form) {
                                                                     form.edOldPassword->setText("pw");
                                                                     form.edConfirmPassword->setText(typed);
                                                                 }),
                  refused ? 1 : 0, [&] { EXPECT_EQ(ChangeProjectPassword(project_.FileName(), projectPassword), !refused); });
         },
         [&] { return projectPassword; }, "pw"},
        {"preferences, web account", "Account", false, webField(&TfrmPrefWebAccess::edAccount),
         [] { return TTavrikConfiguration().GetWebServerAccount(); }, ""},
        {"preferences, web password", "Password", true, webField(&TfrmPrefWebAccess::edPassword),
         [] { return TTavrikConfiguration().GetWebServerPassword(); }, "secret"},   // given by the row before
        {"preferences, update website", "Tavrik update website", false, webField(&TfrmPrefWebAccess::edServerAddress),
         [] { return TTavrikConfiguration().GetWebServerAddress(); }, TTavrikConfiguration().GetWebServerAddress()},
        {"preferences, proxy server", "Server", false, webField(&TfrmPrefWebAccess::edProxyHost),
         [] { return TTavrikConfiguration().GetWebProxyHost(); }, ""},
        {"preferences, proxy user", "User name", false, webField(&TfrmPrefWebAccess::edProxyUser),
         [] { return TTavrikConfiguration().GetWebProxyUsername(); }, ""},
        {"preferences, proxy password", "Password", true, webField(&TfrmPrefWebAccess::edProxyPassword),
         [] { return TTavrikConfiguration().GetWebProxyPassword(); }, ""},
        {"preferences, online help", "Url for online help", false, webField(&TfrmPrefWebAccess::edOnlineHelp),
         [] { return TTavrikConfiguration().GetOnlineHelp(); }, TTavrikConfiguration().GetOnlineHelp()},
        {"project options, comparison arguments", "Argument line", false, supervision(&TfrmConfSupervise::edArguments),
         [&] { return project_.SuperviceConfigComparisonExeParams; }, project_.SuperviceConfigComparisonExeParams},
        {"project options, supervision password", "Password", true, supervision(&TfrmConfSupervise::edPassword),
         [&] { return project_.SuperviceConfigPassword; }, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        boxes_.clear();
        row.open(Foreign(), true);
        ASSERT_FALSE(boxes_.empty());
        EXPECT_EQ(boxes_.front(), Refusal(row.field, row.secret));
        EXPECT_EQ(row.kept(), row.before);
        boxes_.clear();
        row.open(Page(), false);
        EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? std::string() : boxes_.front().toStdString());
        EXPECT_NE(row.kept().find(kPageBytes), std::string::npos) << row.kept();
    }
}
