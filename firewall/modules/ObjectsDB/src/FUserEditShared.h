#pragma once

// What both user edit dialogs show: the secret edits, the authentication box
// with the user's calendar, and the certificate page with its actions on the
// appliance's certificate authority.

#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/src/model/OCalendar.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelDateTime.h"

#include <QGroupBox>
#include <QLineEdit>

#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QTabWidget;
class TforBasic;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
class TFirewallSession;
class TfrmCertificateViewer;

// A password or key the appliance never shows: empty at first with a grey
// hint, and marked changed once the administrator types, pastes or clears in
// it. Only a changed secret is sent, whatever its text.
class TSecretEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSecretEdit(QWidget* parent);
    bool Changed() const { return changed_; }

private:
    bool changed_ = false;
};

// The name label above the pages of a user edit dialog (set in send mode).
struct TUserEditFrame {
    QLabel* labIconName;
    QTabWidget* pcUser;
};
TUserEditFrame BuildUserEditFrame(TforBasic& dialog, const char* name);
// The label of a user: first name, two blanks, last name; the last name alone without a first name.
std::string UserLabelText(const std::string& firstName, const std::string& lastName);
void SetBold(QWidget* widget);

// Methods by index: 0 none, 1 "LDAP" (PLAIN), 2 certificate, 3 SRP, 4 SRP
// with the directory's hash, 5 Radius, 6 NTLM, 7 Kerberos.
inline constexpr uint8_t kMethodPlain = 1, kMethodSRP = 3, kMethodSRPLdap = 4;
// The methods that take the directory's password.
bool MethodUsesPassword(uint8_t method);

// The group "Authentication": whether the user may authenticate, by which
// method, its password button and its calendar.
class TUserAuthenticationBox : public QGroupBox {
    Q_OBJECT
public:
    TUserAuthenticationBox(TFirewallSession* session, bool firmware5, QWidget* parent);

    // The radio button of a method (1 to 7).
    QRadioButton* RadioOf(uint8_t method) const;
    // The method of the checked radio button; 0 when none.
    uint8_t SelectedMethod() const;
    // 0 while "Authentication allowed" is cleared.
    uint8_t WantedMethod() const;
    void ShowMethod(uint8_t method, bool allowed);

    // Downloads the time objects and builds the menu, the user's calendar
    // shown when it is one of them; false when the list cannot be read.
    // canCreate: "Create a calendar..." is offered.
    bool LoadCalendars(const std::string& userCalendar, bool canCreate);
    // The chosen time object's name; empty for none.
    std::string ChosenCalendar() const;

    // Decides whether a time object may be created now (otherwise it tells why).
    std::function<bool()> CreationAllowed;
    // After a cancelled creation: whether "Preview" stays as it was.
    bool KeepPreviewOnCancel = false;
    // Called when the check box or a radio button changes.
    std::function<void()> OnChange;

    QCheckBox* cbAuthAllowed;
    QRadioButton* rbSRPLdap;
    QRadioButton* rbSRP;
    QRadioButton* rbLDAP;
    QLabel* labNoPassword;
    QRadioButton* rbSSL;
    QRadioButton* rbNTLM;
    QRadioButton* rbRadius;
    QRadioButton* rbKerberos;
    QPushButton* bModifyPassword;
    QToolButton* bCalendar;
    QMenu* pmCalendar;
    QPushButton* bPreview;

private:
    void BuildMenu();
    void Choose(const TCalendar* calendar);
    void CreateCalendar();

    TFirewallSession* session_;
    bool firmware5_;
    bool canCreate_ = false;
    TCalendarList calendars_;
    std::string chosen_;
};

// The page "Authentication" with its box, added to the pages.
TUserAuthenticationBox* AddAuthenticationPage(QTabWidget* pages, TFirewallSession* session, bool firmware5);

// The user a certificate page acts for, as its dialog knows it.
struct TCertificateOwner {
    std::function<std::string()> Key;         // the user's directory key
    std::function<std::string()> TypedMail;   // the e-mail as typed
    std::function<std::string()> StoredMail;  // the e-mail the appliance holds
    std::function<std::string()> DisplayName; // first name, two blanks, last name
    std::function<std::string()> FileBaseName; // last name and first name
    // Writes the typed values and sends them; true when the update succeeded.
    std::function<bool()> UpdateUser;
    // Takes back what UpdateUser wrote after a failed update.
    std::function<void()> RestoreUser;
    // Whether "Generate the CRL?" is asked after a revocation.
    std::function<bool()> CrlAllowed;
};

// The page "Certificate": the viewer or "There is no certificate for that
// user", and the creation, revocation and export of the certificate.
class TUserCertificatePage : public QWidget {
    Q_OBJECT
public:
    TUserCertificatePage(TFirewallSession* session, OUserCmd::TUserCmd& builder, TCertificateOwner owner,
                         QWidget* parent);

    // Reads the appliance's date and the certificate, and whether the
    // authority exists; true when a certificate is shown.
    bool Load();
    bool CertificateShown() const { return shown_; }
    bool AuthorityExists() const { return authority_; }
    // Enables the actions: creation and revocation need the modify right and
    // the authority, the export only a shown certificate.
    void UpdateButtons(bool enabled, bool modifyRight);

    void CreateCertificate();
    void RevokeCertificate();
    void ExportCertificate(bool asPkcs12);

    // The save dialog: the chosen file, empty when cancelled.
    std::function<TPath(const TPath& defaultPath, const std::string& filter)> ChooseSaveFile;

    TfrmCertificateViewer* Viewer;
    QLabel* labNoCertificate;
    QLabel* labDateNote;
    QLabel* labAuthorityNote;
    QPushButton* bCreateCert;
    QPushButton* bRevokeCert;
    QPushButton* bExportCert;
    QMenu* pmExport;
    QAction* miSaveP12;
    QAction* miSaveCert;

private:
    TDateTime ReferenceDate();
    void ApplyButtons(bool enabled);

    TFirewallSession* session_;
    OUserCmd::TUserCmd& builder_;
    TCertificateOwner owner_;
    bool shown_ = false;
    bool authority_ = false;
    bool enabled_ = false, modifyRight_ = false;
};

// The default file of an exported certificate: the home folder and the
// user's name cleaned to file-name characters, then the extension.
TPath DefaultCertificateFile(const std::string& baseName, const std::string& extension);
// A pass phrase refused as a command value is shown as an error: false.
bool PassphraseAccepted(TFirewallSession* session, const std::string& field, const std::string& value);
