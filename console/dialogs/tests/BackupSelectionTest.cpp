// The choice of the backup file to restore: the stored backups filtered by
// the boxes, the checks before the choice is taken (a newer firmware's
// backup, a custom file that is missing or no backup) and the file chosen.

#include "console/dialogs/FBackupSelection.h"
#include "console/dialogs/tests/DialogTestSupport.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/project/OBackupFile.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Backup {
    const char* path;   // under the backup folder
    const char* serial;
    const char* model;
    const char* version;
    const char* date;
    const char* validated;   // "" for none
};

const Backup kBackups[] = {
    {"SN1/a.tv", "SN1", "TVL500", "9.1.0.0", "2026-12-20 10:00:00", "1"},
    {"SN1/b.tv", "SN1", "TVL500", "9.0.2.0", "2026-11-02 08:30:00", ""},
    {"SN2/c.tv", "SN2", "TVL1000", "8.0.1.0", "2026-12-20 23:59:00", "0"},
    {"SN3/d.tv", "SN3", "TVL500", "9.2.0.0", "2026-12-24 07:15:00", ""},
};

void WriteBackup(const std::string& path, const std::string& header)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string bytes = header;
    bytes.resize(1024, '\0');
    bytes += std::string(200, 'x');   // the enciphered archive
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Header(const Backup& b)
{
    std::string header = std::string("[BACKUP]\nalgo=1\ndate=") + b.date + "\nmodel=" + b.model + "\nversion=" +
                         b.version + "\nserial=" + b.serial + "\ncontent=all\ntype=GENERIC\n";
    if (*b.validated)
        header += std::string("validated=") + b.validated + "\n";
    return header;
}

class BackupSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        ASSERT_TRUE(folder.isValid());
        root = (QStringToPath(folder.path()) / "").Bytes();
        for (const Backup& b : kBackups)
            WriteBackup(root + b.path, Header(b));
        auto paris = std::make_unique<TClient>("paris-core");
        paris->Attributs().SetValue("Serial", "SN1");
        paris->Attributs().SetValue("Firmware", "9.1.0.0");
        client = paris.get();
        project.AddClient(std::move(paris));
        project.BackupFiles.ScanFolder(root);
        form = std::make_unique<TforBackupSelection>(project);
        form->Warn = [this](const std::string& text) { warnings.push_back(text); };
    }
    // The serial and the version of each row.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < form->tvMain->topLevelItemCount(); ++i)
            rows.push_back(form->tvMain->topLevelItem(i)->text(0).toStdString() + " " +
                           form->tvMain->topLevelItem(i)->text(4).toStdString());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    QTreeWidgetItem* Row(const char* version) const
    {
        for (int i = 0; i < form->tvMain->topLevelItemCount(); ++i)
            if (form->tvMain->topLevelItem(i)->text(4) == version)
                return form->tvMain->topLevelItem(i);
        return nullptr;
    }

    QTemporaryDir folder;
    std::string root;
    TProject project;
    TClient* client = nullptr;
    std::unique_ptr<TforBackupSelection> form;
    std::vector<std::string> warnings;
};

TEST_F(BackupSelection, TheBoxesFilterTheStoredBackups)
{
    form->Setup(nullptr, client);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"SN1 9.0.2.0", "SN1 9.1.0.0", "SN2 8.0.1.0", "SN3 9.2.0.0"}));
    // The source: the project's client of that serial, else the serial.
    EXPECT_EQ(Row("9.1.0.0")->text(1).toStdString(), "paris-core");
    EXPECT_EQ(Row("9.2.0.0")->text(1).toStdString(), "SN3");
    struct Case {
        const char* name;
        std::function<void(TforBackupSelection&)> set;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"name", [](TforBackupSelection& f) { f.ediNameFilter->setText("PARIS"); f.gbNameFilter->setChecked(true); },
         {"SN1 9.0.2.0", "SN1 9.1.0.0"}},
        {"name of an appliance outside the project (its serial)",
         [](TforBackupSelection& f) { f.ediNameFilter->setText("sn3"); f.gbNameFilter->setChecked(true); },
         {"SN3 9.2.0.0"}},
        {"model", [](TforBackupSelection& f) { f.gbModel->setChecked(true); f.cbModel->setCurrentText("TVL1000"); },
         {"SN2 8.0.1.0"}},
        {"day", [](TforBackupSelection& f) { f.dtpDate->setDate(QDate(2026, 12, 20)); f.gbDate->setChecked(true); },
         {"SN1 9.1.0.0", "SN2 8.0.1.0"}},
        {"version", [](TforBackupSelection& f) { f.ediVersion->setText("9."); f.gbVersion->setChecked(true); },
         {"SN1 9.0.2.0", "SN1 9.1.0.0", "SN3 9.2.0.0"}},
        {"validated", [](TforBackupSelection& f) { f.gbValidated->setChecked(true); f.rbValidatedYes->click(); },
         {"SN1 9.1.0.0", "SN2 8.0.1.0"}},
        {"not validated", [](TforBackupSelection& f) { f.gbValidated->setChecked(true); f.rbValidatedNo->click(); },
         {"SN1 9.0.2.0", "SN3 9.2.0.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QGroupBox* box : {form->gbModel, form->gbDate, form->gbVersion, form->gbNameFilter, form->gbValidated})
            box->setChecked(false);
        c.set(*form);
        EXPECT_EQ(Rows(), c.rows);
    }
    form->gbVersion->setChecked(true);
    form->ediVersion->clear();
    QTest::keyClicks(form->ediVersion, "9.a1");
    EXPECT_EQ(form->ediVersion->text().toStdString(), "9.1") << "digits and dots only";
}

TEST_F(BackupSelection, AStoredBackupOfANewerFirmwareCannotBeChosen)
{
    form->Setup(nullptr, client);
    EXPECT_FALSE(form->CanClose(QDialog::Accepted)) << "nothing focused";
    EXPECT_TRUE(form->CanClose(QDialog::Rejected));
    form->tvMain->setCurrentItem(Row("9.2.0.0"));
    EXPECT_FALSE(form->CanClose(QDialog::Accepted));
    EXPECT_EQ(warnings, std::vector<std::string>{"You can not restore a more recent firewall version backup"});
    form->tvMain->setCurrentItem(Row("9.0.2.0"));
    form->show();
    form->accept();
    EXPECT_FALSE(form->isVisible());
    TBackupFile* chosen = form->GetSelectedBackup();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->FileName, root + "SN1/b.tv");
    EXPECT_EQ(chosen->Custom, 0);

    TforBackupSelection again(project);
    again.Setup(chosen, client);
    ASSERT_NE(again.tvMain->currentItem(), nullptr) << "the chosen backup is selected";
    EXPECT_EQ(again.tvMain->currentItem()->text(4).toStdString(), "9.0.2.0");
}

TEST_F(BackupSelection, ACustomFileMustBeABackup)
{
    const std::string noContent = root + "other/plain.tv";
    WriteBackup(noContent, "[BACKUP]\nalgo=1\nserial=SN9\nmodel=TVL500\n");
    const std::string custom = root + "other/custom.tv";
    WriteBackup(custom, Header({"", "SN7", "TVL500", "9.1.0.0", "2026-12-01 12:00:00", ""}));
    form->Setup(nullptr, client);
    struct Case {
        std::string path;
        bool accepted;
        std::string warning;
        std::string left;   // the path shown afterwards
    };
    const Case cases[] = {
        {root + "missing.tv", false, "File does not exist, please select another one", root + "missing.tv"},
        {noContent, false, "Invalid format.", ""},
        {custom, true, "", custom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        warnings.clear();
        form->ChooseFile = [&](const TPath&) { return c.path; };
        form->bSpecifiedFile->click();
        EXPECT_TRUE(form->rbCustomFile->isChecked());
        EXPECT_EQ(form->CanClose(QDialog::Accepted), c.accepted);
        EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
        EXPECT_EQ(form->edSpecifiedFile->text(), QString::fromUtf8(c.left));
    }
    form->show();
    form->accept();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    TBackupFile* chosen = form->GetSelectedBackup();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Serial, "SN7");
    EXPECT_EQ(chosen->Custom, 1);
}

} // namespace
