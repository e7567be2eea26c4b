/*
 * Lets the user choose backup categories and a reboot flag for a restore task. Setup fills the
 * embedded frame and copies the task's current values into the widgets; it also stores the task
 * pointer that Save writes to, so it has to run before the dialog is accepted. On OK, CloseQuery
 * asks CanClose, which refuses an empty selection, and done calls Save once the dialog has closed.
 * Cancelling leaves the task untouched.
 */
#include "console/dialogs/FBackupCategorySelection.h"

#include "console/tasks/OBackupRestoreConfigTask.h"

#include "console/project/OObjects.h"

#include "compo/FRBackupCateg.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

bool ListHolds(const std::string& list, const std::string& name)
{
    for (const std::string& item : SplitString(",", list, false))
        if (SameText(Trim(item), name))
            return true;
    return false;
}

} // namespace

TforBackupCategorySelection::TforBackupCategorySelection(QWidget* owner) : TforBasic(owner)
{
    setObjectName("forBackupCategorySelection");
    setWindowTitle("Backup category selection");
    auto* layout = new QVBoxLayout(ClientArea());
    frBackupCateg = new TfrBackupRestoreCategories(ClientArea());
    layout->addWidget(frBackupCateg, 1);
    cbRebootIfNeeded = new QCheckBox("Reboot if needed", ClientArea());
    cbRebootIfNeeded->setObjectName("cbRebootIfNeeded");
    layout->addWidget(cbRebootIfNeeded);
    Warn = [](const std::string& text) { ZelShowMessage(text, kMessageWarning); };
    resize(460, 480);
}

void TforBackupCategorySelection::Setup(const TSections& description, bool builtIn, bool advancedOnly,
                                        TCommandVersion descriptionVersion, TBackupRestoreConfigTask* task)
{
    task_ = task;
    TfrBackupRestoreCategories& frame = *frBackupCateg;
    for (int kind : {BackupChoice::Simple, BackupChoice::Advanced})
        frame.SetCategorySource(description, kind, false);
    frame.Init(TranslateResourceString("Warning, restoration of some categories will need to reboot your firewall",
                                       "Tasks"));
    // Without a task there is no version to compare, so this is false. With equal versions, a
    // built-in description enables all three kinds, a backup's own description only the simple
    // one, and advancedOnly only the advanced one.
    const bool sameVersion = task && descriptionVersion == task->Client()->GetCommandVersion();
    const bool all = builtIn && !advancedOnly;
    const bool advanced = (advancedOnly || builtIn) && sameVersion;
    frame.rbCategoryALL->setEnabled(all);
    frame.rbCategorySimple->setEnabled(!advancedOnly && sameVersion);
    frame.rbCategoryAdvanced->setEnabled(advanced);
    if (!task)
        return;
    cbRebootIfNeeded->setChecked(task->RebootIfNeeded);
    if (all && ListHolds(task->Categories, "all")) {
        frame.ChooseKind(0);
        return;
    }
    frame.ChooseKind(advanced ? BackupChoice::Advanced : BackupChoice::Simple);
    for (const std::string& name : SplitString(",", task->Categories, false))
        frame.CheckCategory(Trim(name));
}

bool TforBackupCategorySelection::CanClose(int result)
{
    // Only an accepted dialog needs a category; cancelling with nothing checked is allowed.
    if (result != QDialog::Accepted)
        return true;
    if (!frBackupCateg->GetSelection().empty())
        return true;
    Warn(TranslateResourceString("Select an item.", "Tasks"));
    return false;
}

bool TforBackupCategorySelection::CloseQuery(int result)
{
    return CanClose(result) && TforBasic::CloseQuery(result);
}

void TforBackupCategorySelection::done(int result)
{
    TforBasic::done(result);   // closes only when CloseQuery agrees
    // The argument alone does not prove that the dialog closed: when CloseQuery refuses, the base
    // call returns with the dialog still open. The stored result is therefore tested too, with
    // this-> because the parameter hides the method.
    if (result == QDialog::Accepted && this->result() == QDialog::Accepted)
        Save();
}

void TforBackupCategorySelection::Save()
{
    if (!task_)
        return;
    task_->Categories = frBackupCateg->GetSelection();
    task_->RebootIfNeeded = cbRebootIfNeeded->isChecked();
}
