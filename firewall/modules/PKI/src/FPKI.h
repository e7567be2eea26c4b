#pragma once

// The administrator's view of the appliance's certificate authority: its
// name, key sizes, validities and distribution points, its certificate and
// revocation list, with the changes of the user certificates' settings and
// of the revocation list's validity, the revocation list made anew, both
// exported to files, every user certificate revoked, and the authority
// destroyed (then made again with the wizard when chosen). A refused step
// is shown and keeps the form open.

#include "compo/BasicForm.h"
#include "firewall/modules/PKI/src/OPKICmd.h"
#include "firewall/modules/src/model/DefPKI.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelDateTime.h"

#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TFirewallSession;
class TZELModify;
class TZELPasswordButton;
class TfrmCertificateViewer;

class TforSetupPKI : public TforBasic {
    Q_OBJECT
public:
    explicit TforSetupPKI(TFirewallSession* session, QWidget* owner = nullptr);

    // Makes sure the authority exists (the directory checked, the wizard
    // run) and reads it; false when the form is not to be shown.
    bool InitPKI();
    bool LoadConfiguration();
    // Sends the user certificates' settings and the revocation list's
    // validity when the user changed them; false when nothing was sent or
    // the appliance refused.
    bool ApplyChanges();
    // The actions of the buttons, after their pass phrase was entered.
    void CreateCRL(const std::string& passphrase);
    void DestroyPKI(const std::string& passphrase);
    // Removes the authority without its pass phrase, after its own warning.
    void ForceDestroyPKI();
    void RevokeAllCertificates();
    void ExportCACertificate();
    void ExportCRL();
    // Enables the actions by the session's rights.
    void EnableActions();
    // The file name proposed for an export with that extension.
    TPath ProposedFile(const std::string& extension) const;
    TDateTime ApplianceDate() const { return applianceDate_; }

    // Chooses the file of an export (the save dialog; empty when cancelled).
    std::function<TPath(const TPath& proposed, const std::string& filter)> ChooseFile;

    QTabWidget* pcPKI;
    QLineEdit* edOrganization;
    QLineEdit* edOrganizationalUnit;
    QLineEdit* edLocality;
    QLineEdit* edState;
    QLineEdit* edCountry;
    QPushButton* bPKIWizard;
    TZELPasswordButton* bPKIRemove;
    QPushButton* bPKIForceRemove;
    QLineEdit* edCAKeysize;
    QLineEdit* edCACertDays;
    QSpinBox* edCACRLDays;
    QSpinBox* edCACRLHours;
    QComboBox* cbUserKeysize;
    QSpinBox* edUserCertDays;
    QListWidget* lbCRLDp;
    QPushButton* bRevokeAllCert;
    TZELPasswordButton* bCreateSaveCRL;
    TfrmCertificateViewer* frmCertificateViewer;
    QPushButton* bSaveCACert;
    QPushButton* bSaveCRL;

protected:
    bool CloseQuery(int result) override;

private:
    QWidget* MakeGlobalPage();
    QWidget* MakeOptionalPage();
    QWidget* MakeAuthorityPage();
    void edOrganizationChange();
    void bPKIRemoveChange();
    void bCreateSaveCRLChange();
    bool HasModifyRight() const;
    // Says whether the removal leaves the enrolment to be changed; true when
    // the wizard made the authority again.
    bool AfterRemoval();
    void Export(bool certificate);

    TFirewallSession* session_;
    TPKICmd command_;
    TPKIProperties properties_;
    TZELModify* modify_;
    int loadedUserKeyIndex_ = -1;
    TDateTime applianceDate_ = 0;
    bool certificateShown_ = false;
    bool crlShown_ = false;
};

// The form on the session; true when it ended with OK.
bool ShowSetupPKI(TFirewallSession* session);
