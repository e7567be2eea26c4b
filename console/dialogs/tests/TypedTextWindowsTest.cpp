// The console's windows whose typed text goes into 8-bit text (a command to
// the appliances, the project, the settings, a script the appliances run):
// a letter the page (Windows-1252) lacks is refused where the user confirms,
// with the message naming the field, and nothing is kept; the page's letters
// go on, as the page's bytes.

#include "console/dialogs/FConfBackupWizard.h"
#include "console/dialogs/FProjectPassword.h"
#include "console/dialogs/FScriptEditor.h"
#include "console/dialogs/FTopoName.h"
#include "console/dialogs/frPrefTools.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OConfig.h"
#include "console/project/OProject.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ReadFileBytes.h"
#include "compo/LineNumberMemo.h"
#include "compo/TavrikEdit.h"
#include "compo/ZelMessageDlg.h"
#include "tests/support/TypedTexts.h"

#include <QAction>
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

// A form's edit typed into and its OK pressed; still open after a refusal, it is closed.
template <typename Form, typename Edit>
std::function<void(QWidget*)> TypeAndConfirm(const QString& typed, Edit* Form::*edit,
                                             const std::function<void(Form&)>& more = {})
{
    return [=](QWidget* modal) {
        auto* form = static_cast<Form*>(modal);
        (form->*edit)->setText(typed);
        if (more)
            more(*form);
        form->bOK->click();
        if (form->isVisible())
            form->QDialog::done(QDialog::Rejected);
    };
}

} // namespace

TEST_F(TypedTextWindows, LettersThePageLacksAreRefusedWhereTheyAreConfirmed)
{
    using namespace typedtexts;
    std::string topologyName = "site";
    std::string projectPassword = "pw";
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
         [&] { return config_.ExternalTools.Count() > 0 ? config_.ExternalTools[0] : std::string(); }, ""},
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
