#pragma once

// The request options: the workstation's login format for user requests and
// the automatic signature of their certificate requests, the appliance's
// notification mails for requests switched on and off, and the four mail
// templates (subject first, then the body) read, edited and sent back.

#include "compo/BasicForm.h"
#include "firewall/modules/PKI/src/OPKICmd.h"
#include "firewall/modules/src/model/DefPKI.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TFirewallSession;

class TforCertRequestOptions : public TforBasic {
    Q_OBJECT
public:
    // mode 0: certificate requests, 1: user requests.
    TforCertRequestOptions(TFirewallSession* session, int mode, const TPKIProperties& properties,
                           QWidget* owner = nullptr);

    void RefreshMailState();
    // Shows template index (0 to 3), after offering to send the one shown when it changed.
    void ChooseTemplate(int index);
    // Sends the template shown when it changed, asking first with ask; false when the send was refused.
    bool SaveMailTemplate(bool ask);
    // Switches the mails of user requests (or of certificate requests) after a question.
    void SwitchMails(bool userRequests);
    void InsertToken(const QString& token);
    int TemplateShown() const { return shown_; }
    bool TemplateModified() const { return modified_; }

    QTabWidget* pcOptions;
    QWidget* tsOptions;
    QWidget* tsMailService;
    QWidget* tsMailFormat;
    QLineEdit* edLoginFormat;
    QLabel* panExample;
    QCheckBox* cbAutoApprovePKI;
    QLabel* labAutoApprove;
    QLabel* panMailDisabled;
    QPushButton* bMailServerSetup;
    QGroupBox* gbLDAPMails;
    QLabel* labLDAPState;
    QPushButton* bSendmailLDAP;
    QGroupBox* gbCertificateMails;
    QLabel* labCertificateState;
    QPushButton* bSendmailCertificate;
    QListWidget* obMailType;
    QLabel* labMailHeader;
    QLineEdit* eSubject;
    QPlainTextEdit* mMailContent;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakeOptionsPage();
    QWidget* MakeMailServicePage();
    QWidget* MakeMailFormatPage();
    bool SendAllowed() const;

    TFirewallSession* session_;
    int mode_;
    TPKIProperties properties_;
    TPKICmd command_;
    bool userMails_ = false;
    bool certificateMails_ = false;
    int shown_ = -1;
    bool modified_ = false;
};

// The form on the session; true when it ended with OK.
bool ShowRequestOptions(TFirewallSession* session, int mode, const TPKIProperties& properties);
