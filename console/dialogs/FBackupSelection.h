#pragma once

// "Backup selection": the backup file to restore on an appliance, chosen
// among the stored backups (filtered by model, day, version, name and
// validation) or any backup file on disk.

#include "compo/BasicForm.h"

#include "commonlib/FileSystemName.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TBackupFile;
class TClient;
class TProject;

class TforBackupSelection : public TforBasic {
    Q_OBJECT
public:
    explicit TforBackupSelection(TProject& project, QWidget* owner = nullptr);
    ~TforBackupSelection() override;

    // chosen: the restore's current backup (may be none); client: the appliance restored.
    void Setup(TBackupFile* chosen, TClient* client);
    bool CanClose(int result);
    // The file chosen when the dialog was accepted: a stored one, or the custom
    // file read again from its path (its header errors raise EBackupFile).
    TBackupFile* GetSelectedBackup();

    QGroupBox *gbModel, *gbDate, *gbVersion, *gbNameFilter, *gbValidated;
    QComboBox* cbModel;
    QDateEdit* dtpDate;
    QLineEdit* ediVersion;
    QLineEdit* ediNameFilter;
    QRadioButton *rbValidatedYes, *rbValidatedNo;
    QTreeWidget* tvMain;
    QRadioButton *rbStoredFile, *rbCustomFile;
    QLineEdit* edSpecifiedFile;
    QPushButton* bSpecifiedFile;

    // Shows a warning; tests answer it.
    std::function<void(const std::string& text)> Warn;
    // Asks for a backup file, starting on path; empty when none chosen.
    std::function<TPath(const TPath& path)> ChooseFile;

protected:
    bool CloseQuery(int result) override;

private:
    void LoadFilters();
    void ApplyFilters();
    void FillList();
    void NodeFocused();
    void Browse();
    TBackupFile* CurrentFile() const;

    TProject& project_;
    TBackupFile* chosen_ = nullptr;
    std::unique_ptr<TBackupFile> custom_;
    TClient* client_ = nullptr;
    bool loading_ = false;
};
