// The wizards that prepare the update manager's runs: the backup wizard's
// folder and comment checks and what it stores, the restore wizard's
// category offer for the backup to restore and its checks, the script
// wizard's checks and the list it leaves.

#include "console/dialogs/FConfBackupWizard.h"
#include "console/dialogs/FConfRestoreWizard.h"
#include "console/dialogs/FGenericDispatch.h"
#include "console/dialogs/FScriptWizard.h"
#include "console/dialogs/tests/DialogTestSupport.h"

#include "console/project/OBackupFile.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/FRBackupCateg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Lays out a backup as the readable header, zero bytes up to offset 1024, then 300 bytes of body.
// The header must stay under 1024 bytes, because resize would cut a longer one. Missing parent
// folders are made, so a path such as SN-lyon/a.tv works at once.
void WriteBackup(const std::string& path, const std::string& header)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string bytes = header;
    bytes.resize(1024, '\0');
    bytes += std::string(300, 'x');
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Header(const std::string& serial, const std::string& version, const std::string& content,
                   int advanced = 0)
{
    std::string header = "[BACKUP]\nalgo=1\ndate=2026-12-20 10:00:00\nmodel=TVL500\nserial=" + serial + "\n";
    if (!version.empty())
        header += "version=" + version + "\n";
    if (!content.empty())
        header += "content=" + content + "\n";
    if (advanced)
        header += "advanced=" + std::to_string(advanced) + "\n";
    return header;
}

// The categories the frame's tree shows.
std::set<std::string> TreeNames(const TfrBackupRestoreCategories& frame)
{
    std::set<std::string> names;
    for (QTreeWidgetItemIterator it(frame.vstCategories); *it; ++it)
        names.insert((*it)->text(0).toStdString());
    return names;
}

// Gives each test a fresh temporary folder, a project with three clients and a list of the same
// clients. The project takes over the client objects; clients_ holds the pointers AddClient
// returned, in the order paris, lyon, nice, and the tests rely on these positions.
class RunWizards : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        ASSERT_TRUE(folder_.isValid());
        // Joining with an empty name leaves a separator at the end, so the tests can append names
        // to root_ directly.
        root_ = (QStringToPath(folder_.path()) / "").Bytes();
        config_.BackupFolder = root_ + "backups/";
        config_.ScriptFolder = root_ + "scripts/";
        for (const char* name : {"paris", "lyon", "nice"}) {
            auto client = std::make_unique<TClient>(name);
            // Count() is read before the client is added, so the last number of the address runs
            // 1, 2, 3.
            client->SetAddress(std::string("10.0.0.") + std::to_string(clients_.Count() + 1));
            // The serial is also the name of the client's folder under BackupFolder: a backup for
            // lyon goes into SN-lyon.
            client->Attributs().SetValue("Serial", std::string("SN-") + name);
            clients_.Add(project_.AddClient(std::move(client)));
        }
    }

    QTemporaryDir folder_;
    std::string root_;
    TGlobalConfig config_;
    TProject project_;
    TClientList clients_;
};

TEST_F(RunWizards, TheBackupWizardFinishesOnlyWithAppliancesAFolderAndACommentTheyCanCarry)
{
    // One attempt to finish the wizard. The page is compared only after a refusal, so valid cases
    // carry -1. The list said holds warnings and questions together, in the order they came.
    struct Case {
        const char* name;
        bool appliances;
        std::string folder;
        const char* comment;
        bool answer;           // to the creation question
        bool valid;
        int page;              // shown after a refusal
        std::vector<std::string> said;
    };
    const std::string missing = root_ + "new/backups";
    // Page 0 is the appliance choice, page 1 the folder and comment. For the missing folder the
    // answer decides: no leaves the wizard on page 1, yes creates the folder and finishes. The
    // empty and the relative folder are refused without a text reaching Warn or Ask. A line break
    // in the comment is accepted, a quote is not.
    const Case cases[] = {
        {"no appliance", false, root_, "", true, false, 0, {"No Varnguard selected."}},
        {"empty folder", true, "", "", true, false, 1, {}},
        {"relative folder", true, "backups/here", "", true, false, 1, {}},
        {"missing folder, not made", true, missing, "", false, false, 1, {PathToAnsi(TPath(missing)) + " do not exists. Create it?"}},
        {"missing folder, made", true, missing, "weekly", true, true, -1, {PathToAnsi(TPath(missing)) + " do not exists. Create it?"}},
        {"comment with a quote", true, root_, "the \"big\" one", true, false, 1, {}},
        {"comment over lines", true, root_, "first\r\nsecond", true, true, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that answers yes creates this folder. Removing it before each case keeps the
        // creation question coming whatever the order of the cases.
        std::filesystem::remove_all(root_ + "new");
        // Declared before the wizard, which is given its address, so that the list outlives it.
        TClientList none;
        TforConfBackupWizard wizard(project_, &config_, c.appliances ? &clients_ : &none);
        std::vector<std::string> said;
        // Both hooks stand in for message boxes, so Validate can be called directly without a
        // modal loop to answer.
        wizard.Warn = [&](const std::string& text) { said.push_back(text); };
        wizard.Ask = [&](const std::string& question) {
            said.push_back(question);
            return c.answer;
        };
        wizard.ediConfBackupDir->setText(PathToQString(TPath(c.folder)));
        wizard.memComment->setPlainText(c.comment);
        EXPECT_EQ(wizard.Validate(), c.valid);
        // The wording for a quote belongs to another module. Only the fact that exactly one
        // message came is checked here, and the list is emptied so that the common comparison
        // below expects nothing more.
        if (std::string(c.comment).find('"') != std::string::npos) {
            ASSERT_EQ(said.size(), 1u);
            said.clear();   // the value helper's own words
        }
        EXPECT_EQ(said, c.said);
        if (!c.valid)
            EXPECT_EQ(wizard.pcWizard->currentIndex(), c.page);
        else
            EXPECT_TRUE(std::filesystem::is_directory(c.folder));
    }
}

TEST_F(RunWizards, AConfirmedBackupWizardFillsTheBackupSettingsAndList)
{
    project_.SuperviceConfigState = true;
    // With the folder in place there is no creation question, and the script below needs just one
    // step, for the wizard itself.
    std::filesystem::create_directories(config_.BackupFolder.Bytes());
    // A leftover entry for a client that is not in the run. The count of 3 at the end shows that
    // the list is replaced and not extended.
    AddUpdateItem(project_.UpdateLists.GetList(ukBackup))->ClientId = 99;   // an earlier choice goes
    // RunConfBackupWizard blocks in its modal loop, so the script has to be ready before the call.
    // The cast relies on the wizard being the first modal window to appear.
    ModalScript script({[&](QWidget* modal) {
        auto* wizard = static_cast<TforConfBackupWizard*>(modal);
        wizard->memComment->setPlainText("before\nthe change");
        wizard->cbValidateConfiguration->setChecked(true);
        wizard->bNext->click();
        wizard->bNext->click();   // finish
    }});
    ASSERT_TRUE(RunConfBackupWizard(project_, &config_, clients_));
    // The line break typed into the memo is stored as a space, which keeps the comment on one
    // line.
    EXPECT_EQ(project_.BackupInfo.Comment, "before the change");
    EXPECT_EQ(project_.BackupInfo.Folder, config_.BackupFolder);
    const TUpdateList& list = project_.UpdateLists.GetList(ukBackup);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetItem(i)->ClientId, clients_.GetClient(i)->ID);
        // The project has supervision on and the validation box was ticked, and the run leaves
        // this flag set on each of the three clients.
        EXPECT_TRUE(clients_.GetClient(i)->SuperviseFirewallValidBackup);
    }
}

TEST_F(RunWizards, TheRestoreWizardOffersTheCategoriesOfTheBackupToRestore)
{
    // An empty header means that no file is given and the wizard looks at the clients' own
    // backups. The three flags say which category choices are enabled, and kind is the one
    // selected; 0 stands for everything.
    struct Case {
        const char* name;
        std::string header;      // of the specified file; empty: the appliances' own backups
        bool allEnabled, simpleEnabled, advancedEnabled;
        int kind;                // chosen
        const char* version;     // of the backup examined
        const char* shown;       // a category the tree offers in the chosen kind ("" for everything)
    };
    const Case cases[] = {
        {"own backups", "", true, true, true, 0, "0.0.0.0", ""},
        {"content without all, advanced", Header("SN-paris", "9.1.0.0", "network,object,pattern", 2), false, false, true,
         BackupChoice::Advanced, "9.1.0.0", "object"},
        {"content without all, simple", Header("SN-paris", "9.1.0.0", "network,filter"), false, true, false,
         BackupChoice::Simple, "9.1.0.0", "filter"},
        {"content all of an unknown version", Header("SN-paris", "99.1.0.0", "all"), true, true, true, 0, "99.1.0.0",
         ""},
        {"content all of command version 3", Header("SN-paris", "6.1.0.0", "all"), true, true, false, 0, "6.1.0.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TforConfRestoreWizard wizard(project_, &config_, &clients_);
        if (!c.header.empty()) {
            const std::string file = root_ + "given.tv";
            WriteBackup(file, c.header);
            wizard.rgFromSpecifiedFile->setChecked(true);
            // Replaces the file dialog, so it has to be set before the button is clicked.
            wizard.ChooseBackupFile = [&] { return file; };
            wizard.BeSelectFile->click();
            ASSERT_EQ(wizard.edSpecifiedFile->text(), QString::fromUtf8(file));
        }
        wizard.bNext->click();   // PrepareCategories on leaving the date page
        // A given file makes the source page pointless, and the wizard goes from the date page
        // straight to the firewall page.
        EXPECT_EQ(wizard.pcWizard->currentIndex(),
                  c.header.empty() ? TforConfRestoreWizard::pgSource : TforConfRestoreWizard::pgFirewall);
        const TfrBackupRestoreCategories& frame = *wizard.frBackupRestoreCategories;
        EXPECT_EQ(frame.rbCategoryALL->isEnabled(), c.allEnabled);
        EXPECT_EQ(frame.rbCategorySimple->isEnabled(), c.simpleEnabled);
        EXPECT_EQ(frame.rbCategoryAdvanced->isEnabled(), c.advancedEnabled);
        EXPECT_EQ(frame.Kind(), c.kind);
        // In the first case no backup has been written under BackupFolder, so there is nothing to
        // examine and the version stays 0.0.0.0.
        EXPECT_EQ(wizard.BackupVersion().GetAsString(), c.version);
        if (*c.shown) {
            EXPECT_TRUE(TreeNames(frame).count(c.shown)) << c.shown;
        }
    }
}

TEST_F(RunWizards, TheRestoreWizardRefusesAGivenFileWithoutContentAndFinishesOnlyWhenComplete)
{
    TforConfRestoreWizard wizard(project_, &config_, &clients_);
    std::vector<std::string> said;
    wizard.Warn = [&](const std::string& text) { said.push_back(text); };
    const std::string noContent = root_ + "no-content.tv";
    WriteBackup(noContent, Header("SN-paris", "9.1.0.0", ""));
    wizard.rgFromSpecifiedFile->setChecked(true);
    wizard.ChooseBackupFile = [&] { return noContent; };
    wizard.BeSelectFile->click();
    EXPECT_TRUE(wizard.edSpecifiedFile->text().isEmpty());
    wizard.bNext->click();
    EXPECT_EQ(wizard.pcWizard->currentIndex(), TforConfRestoreWizard::pgDate);
    // The two messages come from two steps. The file without a content line is rejected on
    // selection and its path is not taken over; Next then finds the field empty and stays on the
    // date page.
    EXPECT_EQ(said, (std::vector<std::string>{"Invalid format.", "File does not exist, please select another one"}));

    said.clear();
    wizard.rgLastBackup->setChecked(true);
    // Restoring from one other appliance needs a source client, which is still missing, so the
    // first Validate goes back to the source page.
    wizard.cbOneFirewall->setChecked(true);
    EXPECT_FALSE(wizard.Validate());   // no source chosen
    EXPECT_EQ(wizard.pcWizard->currentIndex(), TforConfRestoreWizard::pgSource);
    // Written only now, so that lyon is the one client with a backup when the candidates are
    // gathered. Candidate 0 is therefore client 1 of the full list.
    WriteBackup(config_.BackupFolder.Bytes() + "SN-lyon/a.tv", Header("SN-lyon", "9.1.0.0", "all"));
    wizard.ChooseSourceClient = [&](const TClientList& candidates) {
        EXPECT_EQ(candidates.Count(), 1);   // the appliances with backups
        return candidates.GetClient(0);
    };
    wizard.butSelectASource->click();
    EXPECT_EQ(wizard.SourceClient(), clients_.GetClient(1));
    EXPECT_EQ(wizard.ediSelectASource->text(), "lyon");
    EXPECT_TRUE(wizard.Validate());
    // The Simple kind needs at least one ticked category. Kind 0, chosen further down, needs none
    // and is stored as "all".
    wizard.frBackupRestoreCategories->ChooseKind(BackupChoice::Simple);
    EXPECT_FALSE(wizard.Validate());   // nothing ticked
    EXPECT_EQ(wizard.pcWizard->currentIndex(), TforConfRestoreWizard::pgCategories);
    // One message for each refused Validate since the list was cleared; the successful one in
    // between adds nothing.
    EXPECT_EQ(said, (std::vector<std::string>{"No Varnguard selected.", "Select an item."}));

    wizard.frBackupRestoreCategories->ChooseKind(0);
    wizard.cbSynchronizeHaPeer->setChecked(false);
    wizard.Save();
    EXPECT_EQ(project_.RestoreInfo.Categories, "all");
    EXPECT_EQ(project_.RestoreInfo.Source, TRestoreInfo::rsLastBackup);
    EXPECT_TRUE(project_.RestoreInfo.FromOtherAppliance);
    EXPECT_EQ(project_.RestoreInfo.OtherAppliance, clients_.GetClient(1));
    EXPECT_FALSE(project_.RestoreInfo.SynchronizeHAPeer);
}

// The fixture's clients carry no high availability data, so Next on the categories page leads
// directly to the warning.
TEST_F(RunWizards, TheRestoreWizardSkipsTheHighAvailabilityPageWithoutAPair)
{
    TforConfRestoreWizard wizard(project_, &config_, &clients_);
    wizard.ShowPage(TforConfRestoreWizard::pgCategories);
    wizard.bNext->click();
    EXPECT_EQ(wizard.pcWizard->currentIndex(), TforConfRestoreWizard::pgWarning);
}

TEST_F(RunWizards, TheScriptWizardNeedsAScriptAndAppliancesAndReplacesTheScriptList)
{
    const std::string script = root_ + "housekeeping.tsc";
    std::ofstream(script) << "SYSTEM IDENT\n";
    struct Case {
        const char* name;
        std::string file;
        bool appliances;
        int page;
        const char* said;
        bool previous;   // "< Previous" enabled on the page shown
    };
    // Both cases click Next twice and expect a single message. In the first one the wizard still
    // ends on page 0, so the script is checked on finishing, not on each page turn, and the wizard
    // goes back to the page at fault.
    const Case cases[] = {
        {"missing script", root_ + "missing.tsc", true, 0, "Could not find selected file.", false},
        {"no appliance", script, false, 1, "No Varnguard selected.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TClientList none;
        TforScriptWizard wizard(project_, &config_, c.appliances ? &clients_ : &none);
        std::vector<std::string> said;
        wizard.Inform = [&](const std::string& text) { said.push_back(text); };
        wizard.ediScript->setText(PathToQString(TPath(c.file)));
        wizard.bNext->click();
        wizard.bNext->click();   // finish
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
        EXPECT_EQ(wizard.pcWizard->currentIndex(), c.page);
        EXPECT_EQ(said, std::vector<std::string>{c.said});
        // Going back to a page has to refresh the buttons too: page 0 has no previous page and its
        // button reads Next again, while the last page reads Finish.
        EXPECT_EQ(wizard.bPrevious->isEnabled(), c.previous);
        EXPECT_EQ(wizard.bNext->text(), c.page == 0 ? "&Next >" : "&Finish");
    }

    // An entry from an earlier run, with an id none of the clients is expected to have; it must be
    // gone afterwards.
    auto* earlier = static_cast<TScriptUpdateItem*>(AddUpdateItem(project_.UpdateLists.GetList(ukScript)));
    earlier->ClientId = 99;
    ModalScript steps({[&](QWidget* modal) {
        auto* wizard = static_cast<TforScriptWizard*>(modal);
        wizard->ediScript->setText(PathToQString(TPath(script)));
        wizard->bNext->click();
        // Deleting a QTreeWidgetItem also takes it out of its tree. It happens before the
        // finishing click because the script list is built from the clients left in the tree: two
        // entries, paris and lyon.
        delete wizard->frmClientList->Tree->topLevelItem(2);   // nice is taken off
        wizard->bNext->click();
    }});
    ASSERT_TRUE(RunScriptWizard(project_, &config_, clients_));
    EXPECT_EQ(project_.ScriptFileName, script);
    const TUpdateList& list = project_.UpdateLists.GetList(ukScript);
    ASSERT_EQ(list.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(list.GetItem(i)->ClientId, clients_.GetClient(i)->ID);
        EXPECT_EQ(static_cast<const TScriptUpdateItem*>(list.GetItem(i))->FileName, script);
    }
}

} // namespace
