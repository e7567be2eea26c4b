// The syslog transformation wizard: its run in the worker thread, the result
// rows, Cancel, and the refusal to write without a folder.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/views/FWizTransSyslog.h"

#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/tests/ViewShots.h"
#include "tests/support/RunUntil.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WizTransSyslogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The syslog folder is named in letters the 8-bit page lacks: as the
        // disk names it (read by the test), and in the settings.
        shownOutput_ = QDir(dir_.path()).filePath(QString::fromUtf8("syslog \xd0\xb6\xd1\x83\xd1\x80\xd0\xbd\xd0\xb0\xd0\xbb\xd1\x8b \xc3\xa9t\xc3\xa9 \xe7\x8e\x8b"));
        output_ = QFile::encodeName(shownOutput_).toStdString();
        inputs_ = QFile::encodeName(dir_.path()).toStdString() + "/re\xc3\xa7us/";
        QDir().mkpath(shownOutput_);
        QDir().mkpath(QString::fromStdString(inputs_));
        settings_.SetDirSyslog(QStringToPath(shownOutput_));
    }
    void TearDown() override { settings_.SetDirSyslog(""); }

    std::string Input(const std::string& name, const std::vector<std::string>& lines) const
    {
        const std::string path = inputs_ + name;
        std::ofstream out(path);
        for (const std::string& line : lines)
            out << line << "\n";
        return path;
    }

    // Next from the first page to the result page, which starts the run.
    void RunFiles(TfWzTransXSyslog& wizard, const QStringList& files)
    {
        wizard.show();
        wizard.SetFiles(files);
        ASSERT_TRUE(wizard.bNext->isEnabled());
        wizard.bNext->click();
        ASSERT_EQ(wizard.PageIndex(), TfWzTransXSyslog::pgExecute);
        wizard.bNext->click();
    }

    QTemporaryDir dir_;
    QString shownOutput_;
    std::string output_, inputs_;
    TLogdeskConfiguration settings_;
};

TEST_F(WizTransSyslogTest, TwoFilesGiveOneRowEachWithTheirOutputs)
{
    const std::string first = Input("messages", {
        "Dec  1 08:00:00 fw id=firewall time=\"2026-12-01 08:00:00\" fw=\"fw-paris\" logtype=\"alarm\" msg=\"scan\"",
        "Dec  1 08:00:01 fw id=firewall time=\"2026-12-01 08:00:01\" fw=\"fw-paris\" logtype=\"connection\" a=1",
        "Dec  1 08:00:02 host cron[123]: job started",
    });
    const std::string second = Input("messages.1", {
        "Dec  2 09:00:00 fw id=firewall time=\"2026-12-02 09:00:00\" fw=\"fw-lyon\" logtype=\"alarm\" msg=\"x\"",
    });
    TfWzTransXSyslog wizard;
    RunFiles(wizard, {QString::fromStdString(first), QString::fromStdString(second)});
    ASSERT_EQ(wizard.PageIndex(), TfWzTransXSyslog::pgResult);
    ASSERT_TRUE(wizard.WaitForRun(10000));
    ASSERT_TRUE(RunUntil([&] { return wizard.dxtlResult->topLevelItemCount() == 2 && !wizard.pbFiles->isVisible(); }));
    const QTreeWidgetItem* row = wizard.dxtlResult->topLevelItem(0);
    EXPECT_EQ(row->text(0), "messages");
    EXPECT_EQ(row->text(1), "Total: 3 (1 non logs)");
    ASSERT_EQ(row->childCount(), 2);
    EXPECT_EQ(row->child(0)->text(1), "alarm_2026_335.log");
    EXPECT_EQ(row->child(1)->text(1), "connection_2026_335.log");
    EXPECT_EQ(wizard.dxtlResult->topLevelItem(1)->text(1), "Total: 1");
    EXPECT_EQ(wizard.pbFiles->value(), 2);
    EXPECT_TRUE(wizard.bPrevious->isEnabled());
    EXPECT_EQ(ReadAll(output_ + "/alarm_2026_336.log"),
              "id=firewall time=\"2026-12-02 09:00:00\" fw=\"fw-lyon\" logtype=\"alarm\" msg=\"x\"\n");
    SaveShot(&wizard, "syslog-wizard-result.png");

    // Back to "Execute": the warning that a new run adds the lines again.
    wizard.bPrevious->click();
    EXPECT_TRUE(wizard.labTakeCare->isVisible());
    wizard.bNext->click();
    ASSERT_TRUE(wizard.WaitForRun(10000));
    const std::string again = ReadAll(output_ + "/alarm_2026_336.log");
    EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 2);
    wizard.bNext->click();   // "&Finish"
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

// A day file that cannot be written: the row's summary names it as the disk does.
TEST_F(WizTransSyslogTest, ARefusedOutputIsNamedWhole)
{
    const QString refused = QDir(shownOutput_).filePath("alarm_2026_335.log");
    ASSERT_TRUE(QDir().mkpath(refused));   // a folder in the file's place
    const std::string input = Input("messages", {"id=firewall time=\"2026-12-01 08:00:00\" logtype=\"alarm\" a=1"});
    TfWzTransXSyslog wizard;
    RunFiles(wizard, {QString::fromStdString(input)});
    ASSERT_TRUE(wizard.WaitForRun(10000));
    ASSERT_TRUE(RunUntil([&] { return wizard.dxtlResult->topLevelItemCount() == 1; }));
    const QTreeWidgetItem* row = wizard.dxtlResult->topLevelItem(0);
    EXPECT_EQ(row->text(1), "Total: 1, 1 lines could not be written to " + refused);
    ASSERT_EQ(row->childCount(), 1);
    EXPECT_EQ(row->child(0)->text(1), "alarm_2026_335.log");
}

TEST_F(WizTransSyslogTest, CancelStopsTheRunAndKeepsWholeLines)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 300000; ++i)
        lines.push_back("id=firewall time=\"2026-12-01 08:00:00\" logtype=\"alarm\" n=" + std::to_string(i));
    const std::string big = Input("big", lines);
    TfWzTransXSyslog wizard;
    RunFiles(wizard, {QString::fromStdString(big), QString::fromStdString(big)});
    ASSERT_TRUE(RunUntil([&] { return QFileInfo(QString::fromStdString(output_ + "/alarm_2026_335.log")).size() > 0; }));
    ASSERT_TRUE(wizard.Running());
    wizard.bCancel->click();
    EXPECT_TRUE(wizard.isVisible());   // the first Cancel only stops
    EXPECT_TRUE(wizard.labCanceled->isVisible());
    ASSERT_TRUE(wizard.WaitForRun(10000));
    const std::string written = ReadAll(output_ + "/alarm_2026_335.log");
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n');
    EXPECT_LT(written.size(), ReadAll(big).size() * 2);   // not both files
    EXPECT_EQ(written.substr(0, written.find('\n')), lines[0]);
    wizard.bCancel->click();
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(WizTransSyslogTest, WithoutASyslogFolderNothingIsWritten)
{
    settings_.SetDirSyslog("");
    const std::string input = Input("messages", {"id=firewall time=\"2026-12-01 08:00:00\" logtype=\"alarm\""});
    TfWzTransXSyslog wizard;
    QStringList boxes;
    Answering(
        [&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                return dialog->reject();
            if (auto* text = modal->findChild<QTextEdit*>("LabMessage"))
                boxes << text->toPlainText();
            modal->close();
        },
        [&] { RunFiles(wizard, {QString::fromStdString(input)}); });
    EXPECT_EQ(boxes, QStringList({"The syslog folder is not set: choose the folder the files are generated in."}));
    EXPECT_FALSE(wizard.Running());
    EXPECT_EQ(wizard.PageIndex(), TfWzTransXSyslog::pgExecute);
    EXPECT_FALSE(QFile::exists("/alarm_2026_335.log"));
}

} // namespace
