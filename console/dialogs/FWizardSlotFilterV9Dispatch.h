#pragma once

// The slot filtering wizard of version-9 appliances: a whole filter and NAT
// slot goes from one appliance to others by a full backup of the source, of
// which the destinations restore the chosen slot with what it depends on.
// Finishing backs the source up; the backup becomes the project's restore file.

#include "console/dialogs/FGenericDispatch.h"

#include "compo/FCustomWizard.h"
#include "commonlib/FileSystemName.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TBackupManager;
class TClient;
class TCustomTask;
class TDispatching;
class TGlobalConfig;
class TProject;
class TTCPClientList;

// Of an appliance kind, enabled, command version 8 or above, with firmware
// 9.0.8 or later at command version 8 and 9.1.2 or later at 9.
bool IsSlotFilterV9Eligible(const TClient& client);
// A context client that gets the wizard rather than the slot form: command
// version above 9, or 8 from firmware 9.0.8, or 9 from firmware 9.1.2.
bool IsSlotFilterV9Client(const TClient& client);
// "filterslot" and the slot number on two digits; "global_filterslot" for global slots.
std::string SlotFilterBackupCategories(bool global, int slot);

class TforWizardSlotFilterV9Dispatch : public TforCustomWizard {
    Q_OBJECT
public:
    TforWizardSlotFilterV9Dispatch(TProject& project, TTCPClientList* threads, const TGlobalConfig* config,
                                   bool global, QWidget* owner = nullptr);
    ~TforWizardSlotFilterV9Dispatch() override;

    QWidget *tsSource, *tsDestinations, *tsDependencies, *tsObjects, *tsSummary;
    QPushButton* bSource;
    QComboBox* cbSlot;
    QCheckBox* cbActivate;
    TfrmClientList* frmClientList;
    QCheckBox *cbRestoreQos, *cbRestoreUrl, *cbRestoreSsl, *cbRestoreMail;
    QCheckBox *cbCopyObjects, *cbMerge, *cbCopyProtected, *cbReplaceDuplicates;

    TClient* Source() const { return source_; }
    void SetSource(TClient* client);
    // The listed clients that are eligible and of the source's command version.
    std::vector<TClient*> Destinations() const;
    // The wizard's choices into the job (after OK).
    void SaveToJob(TDispatching& job) const;

    // Chooses the source among the eligible clients; tests put their own in place.
    TSourceChooser ChooseSource;
    std::function<void(const std::string& text)> ShowError;
    // Shows the wait box until the backup ends; tests may run it without a box.
    std::function<void(const std::string& text, const std::function<void()>& start)> ShowWait;
    std::function<void()> HideWait;

protected:
    void showEvent(QShowEvent* event) override;
    void NextClicked(bool finish) override;

private:
    void ChooseSourceClicked();
    void ApplyObjectRule();
    void RepaintDestinations();
    void BackupFailed(const TCustomTask& task);
    void BackupEnded();
    void FreeManager();

    TProject& project_;
    TTCPClientList* threads_;
    const TGlobalConfig* config_;
    bool global_;
    TClient* source_ = nullptr;
    bool loaded_ = false;
    std::unique_ptr<TBackupManager> manager_;
    TPath backupFile_;
    bool failed_ = false;
};
