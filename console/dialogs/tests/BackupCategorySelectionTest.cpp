// The category choice of a restore task: which kinds a description allows,
// the task's choice loaded into it, and what an accepted dialog writes back.

#include "console/dialogs/FBackupCategorySelection.h"
#include "console/dialogs/tests/DialogTestSupport.h"

#include "console/tasks/OBackupRestoreConfigTask.h"

#include "console/project/OObjects.h"

#include "compo/FRBackupCateg.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kDescription = "[Config]\n"
                                 "list=network,object,filter\n"
                                 "list_adv=network,object,filter,vpn,qos\n"
                                 "[Data]\n"
                                 "list_adv=urlgroup,pattern\n";

class BackupCategorySelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        client.Attributs().SetValue("CommandVersion", "9");
        manager = std::make_unique<TBackupManager>(&list, 1, nullptr, std::string());
        task = new TBackupRestoreConfigTask(manager.get(), &list, &client);
        manager->AddTask(task);
    }
    TSections Description() const
    {
        TSections sections;
        sections.SetTextStr(kDescription);
        return sections;
    }

    TTCPClientList list;
    TClient client{"fw"};
    std::unique_ptr<TBackupManager> manager;
    TBackupRestoreConfigTask* task = nullptr;
};

TEST_F(BackupCategorySelection, TheDescriptionDecidesWhichKindsMayBeChosen)
{
    struct Case {
        const char* name;
        bool builtIn, advancedOnly;
        TCommandVersion version;
        std::string categories;
        bool all, simple, advanced;   // enabled
        int chosen;
        std::string selection;
    };
    const Case cases[] = {
        {"built-in, everything", true, false, 9, "all", true, true, true, 0, "all"},
        {"built-in, some categories", true, false, 9, "vpn,qos", true, true, true, BackupChoice::Advanced, "vpn,qos"},
        {"a backup's own categories", false, false, 9, "network,filter", false, true, false, BackupChoice::Simple,
         "network,filter"},
        {"a backup's advanced categories", false, true, 9, "network,urlgroup", false, false, true,
         BackupChoice::Advanced, "network,urlgroup"},
        {"a backup of another command version", false, false, 8, "network", false, false, false,
         BackupChoice::Simple, "network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        task->Categories = c.categories;
        task->RebootIfNeeded = c.builtIn;
        TforBackupCategorySelection form;
        form.Setup(Description(), c.builtIn, c.advancedOnly, c.version, task);
        TfrBackupRestoreCategories& frame = *form.frBackupCateg;
        EXPECT_EQ(frame.rbCategoryALL->isEnabled(), c.all);
        EXPECT_EQ(frame.rbCategorySimple->isEnabled(), c.simple);
        EXPECT_EQ(frame.rbCategoryAdvanced->isEnabled(), c.advanced);
        EXPECT_EQ(frame.Kind(), c.chosen);
        EXPECT_EQ(frame.GetSelection(), c.selection);
        EXPECT_EQ(form.cbRebootIfNeeded->isChecked(), c.builtIn);
    }
}

TEST_F(BackupCategorySelection, AnAcceptedChoiceMustNameACategoryAndGoesIntoTheTask)
{
    task->Categories = "network";
    TforBackupCategorySelection form;
    std::vector<std::string> warnings;
    form.Warn = [&](const std::string& text) { warnings.push_back(text); };
    form.Setup(Description(), false, false, 9, task);
    form.frBackupCateg->CheckCategory("Config");
    form.frBackupCateg->vstCategories->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(form.CanClose(QDialog::Rejected));
    form.show();
    form.accept();
    EXPECT_EQ(warnings, std::vector<std::string>{"Select an item."});
    EXPECT_TRUE(form.isVisible()) << "kept open";
    EXPECT_EQ(task->Categories, "network") << "nothing written";

    form.frBackupCateg->CheckCategory("filter");
    form.frBackupCateg->CheckCategory("object");
    form.cbRebootIfNeeded->setChecked(true);
    form.accept();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(task->Categories, "object,filter");
    EXPECT_TRUE(task->RebootIfNeeded);
}

} // namespace
