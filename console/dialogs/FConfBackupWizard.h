#pragma once

// The configuration backup wizard: the appliances to back up, the backup
// folder, the comment of the backups and whether they are validated for
// supervision. Confirmed, it fills the project's backup settings and the
// appliances of the update manager's backup window.

#include "compo/FCustomWizard.h"

#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TClientList;
class TGlobalConfig;
class TProject;
class TZelInfoZone;
class TfrmClientList;

class TforConfBackupWizard : public TforCustomWizard {
    Q_OBJECT
public:
    TforConfBackupWizard(TProject& project, const TGlobalConfig* config, const TClientList* clients,
                         QWidget* owner = nullptr);

    // The finishing checks: appliances chosen, a folder that exists (or is
    // made on request), a comment an appliance command can carry.
    bool Validate();
    // Into the project's backup settings.
    void Save();

    QWidget *tsFirewall, *tsCommentBackDir;
    TfrmClientList* frmClientList;
    QLineEdit* ediConfBackupDir;
    QPushButton* BeSelectDir;
    QPlainTextEdit* memComment;
    QCheckBox* cbValidateConfiguration;
    TZelInfoZone* aizValidateConfiguration;

    // The messages and the question; tests answer them.
    std::function<void(const std::string& text)> Warn;
    std::function<bool(const std::string& question)> Ask;

protected:
    void NextClicked(bool finish) override;

private:
    // The comment as it is stored: line breaks become blanks.
    std::string Comment() const;

    TProject& project_;
};

// Runs the wizard on the clients; confirmed, the backup list of the update
// manager holds the wizard's appliances (their validation flag set as chosen).
bool RunConfBackupWizard(TProject& project, const TGlobalConfig* config, const TClientList& clients,
                         QWidget* owner = nullptr);
