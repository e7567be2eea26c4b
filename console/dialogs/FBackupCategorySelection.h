#pragma once

// "Backup category selection": which categories of its backup a restore
// task sends, and whether the appliance may reboot when the restore needs it.

#include "compo/BasicForm.h"

#include "firewall/modules/src/ZELVersion.h"

#include "commonlib/ZelSection.h"

#include <functional>
#include <string>

class QCheckBox;
class TBackupRestoreConfigTask;
class TfrBackupRestoreCategories;

class TforBackupCategorySelection : public TforBasic {
    Q_OBJECT
public:
    explicit TforBackupCategorySelection(QWidget* owner = nullptr);

    // description: the categories offered (a backup's, or the built-in ones
    // of descriptionVersion); advancedOnly: only the advanced kind applies.
    void Setup(const TSections& description, bool builtIn, bool advancedOnly, TCommandVersion descriptionVersion,
               TBackupRestoreConfigTask* task);
    // An accepted choice must name a category.
    bool CanClose(int result);
    // Writes the choice into the task.
    void Save();

    TfrBackupRestoreCategories* frBackupCateg;
    QCheckBox* cbRebootIfNeeded;
    // Shows a warning; tests answer it.
    std::function<void(const std::string& text)> Warn;

protected:
    bool CloseQuery(int result) override;
    void done(int result) override;

private:
    TBackupRestoreConfigTask* task_ = nullptr;
};
