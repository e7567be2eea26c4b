// The firmware module library through its binding, against the stateful
// emulated appliance: the update file uploaded whole and activated, queued
// with their identifiers or waited for, and the update wizard.

#include "firewall/modules/src/bind/IUpdate.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/tests/TestApp.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Gives each test a valid update file on disk and an emulated appliance. Start must come first in
// a test, as it opens the session and sets the mark from which commands are counted.
class UpdateModuleTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(folder.isValid());
        std::string header = "[MAJ]\nversion=9.2.0.0\nmodel=Emulated appliance\ndate=2026-12-20\nbranch=Generic\n";
        // Pads the header with zero bytes to 1024, so the file holds 1024 + 70000 = 71024 bytes,
        // text and binary padding together.
        header.resize(1024, '\0');
        content = header + std::string(70000, 'F');
        QFile out(chosen);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The file is flushed and closed when out leaves scope, so it is complete before a test
        // body reads it.
        out.write(content.data(), static_cast<qint64>(content.size()));
    }

    void Start()
    {
        StartStatefulAppliance(9);
        // Commands received while the session opened are left out of the later comparisons.
        mark = Received().size();
    }

    // Must stay declared before chosen and file: members are initialised in declaration order, and
    // each of these is built from the one before.
    QTemporaryDir folder;
    // The file as the wizard's user chooses it, and in Windows-1252 as the
    // shared file functions take it.
    QString chosen = folder.filePath(QStringLiteral(u"caf\u00E9 firmware.maj"));
    TPath file = QStringToPath(chosen);
    std::string content;
    size_t mark = 0;
};

TEST_F(UpdateModuleTest, TheFileIsUploadedWholeThenActivated)
{
    Start();
    std::vector<std::pair<int32_t, TResponseCategory>> answers;
    bool rebooting = false;   // the activation's result lines, as its handler reads them
    // Passed by address, so it has to live until both answers have arrived; the waits below ensure
    // that.
    const TAnswerHandler handler = [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&,
                                       TResponseCategory category) {
        answers.emplace_back(tag, category);
        // Overwritten at each answer, so the value left at the end is the activation's.
        rebooting = session->GetResultList()->HasCode({0x102700});
    };
    ASSERT_TRUE(IUpdate::UpdateUploadCallback(session.get(), file, &handler));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return answers.size() == 1; })) << Trace();
    ASSERT_TRUE(IUpdate::UpdateActivateCallback(session.get(), &handler));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return answers.size() == 2; })) << Trace();
    // The identifier is the domain times 4096 plus the command: 3 * 4096 + 0 = 12288 for the
    // upload, 12289 for the activation.
    EXPECT_EQ(answers[0].first, 3 * 4096 + 0);
    EXPECT_EQ(answers[1].first, 3 * 4096 + 1);
    EXPECT_TRUE(IsSuccessCategory(answers[0].second) && IsSuccessCategory(answers[1].second));
    EXPECT_TRUE(rebooting);
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("SYSTEM UPDATE UPLOAD", "SYSTEM UPDATE ACTIVATE"));
    ASSERT_EQ(emulator->uploads().size(), 1u);
    EXPECT_EQ(emulator->uploads()[0].content, content);
}

TEST_F(UpdateModuleTest, NothingIsSentWithoutTheFileAndNoActivationWithoutAnUpload)
{
    Start();
    const TAnswerHandler handler = [](TTcpClientItem*, void*, int32_t, const std::string&, const std::string&,
                                       TResponseCategory) {};
    EXPECT_FALSE(IUpdate::UpdateUploadCallback(session.get(), folder.filePath("none.maj").toStdString(), &handler));
    EXPECT_TRUE(ReceivedSince(mark).empty());
    // The wizard's own activation is refused by an appliance that took no file.
    QString result;
    // Set up before the launch, because the wizard's exec() blocks until the dialog closes.
    AnswerNextModal([&](QWidget* wizard) {
        wizard->findChild<QLineEdit*>("edFile")->setText(folder.filePath("none.maj"));
        wizard->findChild<QPushButton*>("bNext")->click(); // refused: no update file
        result = wizard->findChild<QLabel*>("lblHeader")->text();
        wizard->findChild<QPushButton*>("bCancel")->click();
    });
    // False because the wizard was cancelled with nothing activated.
    EXPECT_FALSE(IUpdate::LaunchUpdateWiz(session.get(), 0));
    EXPECT_EQ(result, "This file is no firmware update file.");
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

TEST_F(UpdateModuleTest, TheWizardUploadsActivatesAndSaysTheApplianceRestarts)
{
    Start();
    QString caption, header, result;
    AnswerNextModal([&](QWidget* wizard) {
        caption = wizard->windowTitle();
        wizard->findChild<QLineEdit*>("edFile")->setText(chosen);
        auto* next = wizard->findChild<QPushButton*>("bNext");
        // The whole transfer runs inside this click, so both labels can be read straight after it.
        next->click();
        header = wizard->findChild<QLabel*>("lblHeader")->text();
        result = wizard->findChild<QLabel*>("lblResult")->text();
        // Ends the wizard, which lets the launch below return.
        next->click();
    });
    EXPECT_TRUE(IUpdate::LaunchUpdateWiz(session.get(), 0));
    EXPECT_EQ(caption, "Firewall update wizard");
    // Only the start is compared, as the label goes on with the file's date.
    EXPECT_THAT(header.toStdString(), HasSubstr("Firmware 9.2.0.0 for Emulated appliance"));
    EXPECT_EQ(result, "The new firmware is activated: the appliance restarts with it.");
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("SYSTEM UPDATE UPLOAD", "SYSTEM UPDATE ACTIVATE"));
}

} // namespace
