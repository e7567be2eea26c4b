#pragma once

// The configuration restore wizard: which backup each appliance takes (its
// own last one, its last one of a day, or one given file; its own or those
// of one source appliance), the appliances, the categories to restore and
// the high-availability peer's synchronisation. Confirmed, it fills the
// project's restore settings and the appliances of the restore window.

#include "compo/FCustomWizard.h"

#include "firewall/modules/src/ZELVersion.h"

#include "commonlib/FileSystemName.h"

#include <functional>
#include <string>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TClient;
class TClientList;
class TGlobalConfig;
class TProject;
class TfrBackupRestoreCategories;
class TfrmClientList;

class TforConfRestoreWizard : public TforCustomWizard {
    Q_OBJECT
public:
    enum TPage { pgDate, pgSource, pgFirewall, pgCategories, pgHA, pgWarning };

    TforConfRestoreWizard(TProject& project, const TGlobalConfig* config, const TClientList* clients,
                          QWidget* owner = nullptr);

    // The categories the frame offers for the backup that will be restored.
    void PrepareCategories();
    // Offers the appliances that have backups of the date chosen; one becomes the source.
    void ChooseSource();
    bool Validate();
    void Save();
    TClient* SourceClient() const { return source_; }
    const TVersion& BackupVersion() const { return backupVersion_; }

    QRadioButton *rgLastBackup, *rgLastFoundedBackupDay, *rgFromSpecifiedFile;
    QDateEdit* dtpLastFoundedBackupDay;
    QLineEdit* edSpecifiedFile;
    QPushButton* BeSelectFile;
    QRadioButton *cbFromOrigin, *cbOneFirewall;
    QLineEdit* ediSelectASource;
    QPushButton* butSelectASource;
    TfrmClientList* frmClientList;
    QCheckBox* cbRebootIfNeeded;
    TfrBackupRestoreCategories* frBackupRestoreCategories;
    QCheckBox* cbSynchronizeHaPeer;

    std::function<void(const std::string& text)> Warn;
    // The backup file chosen for "From a specified file"; empty when cancelled.
    std::function<TPath()> ChooseBackupFile;
    // One of the candidates as the source; none when cancelled.
    std::function<TClient*(const TClientList& candidates)> ChooseSourceClient;

protected:
    bool PageChanging(int from, int to) override;
    void NextClicked(bool finish) override;

private:
    void UpdateEnabled();
    void SpecifiedFileChosen(const TPath& path);
    // The backup list filtered by the chosen day (in day mode).
    void FilterByDay();
    TPath BackupFolder() const;

    TProject& project_;
    const TGlobalConfig* config_;
    TClient* source_ = nullptr;
    TVersion backupVersion_;
    bool scanned_ = false;
};

// Runs the wizard on the clients; confirmed, rebootIfNeeded is its choice and
// the restore list of the update manager holds the wizard's appliances.
bool RunConfRestoreWizard(TProject& project, const TGlobalConfig* config, const TClientList& clients,
                          bool& rebootIfNeeded, QWidget* owner = nullptr);
