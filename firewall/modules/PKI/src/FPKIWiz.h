#pragma once

// The creation of the appliance's certificate authority: its name, pass
// phrase, key sizes and validities, the serial of its first certificate and
// the distribution points of its revocation list, sent as one command on
// Finish; then, when chosen, the web enrolment of users switched on.

#include "compo/FCustomWizard.h"
#include "firewall/modules/PKI/src/OPKICmd.h"
#include "firewall/modules/src/model/DefPKI.h"

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TFirewallSession;

class TforPKIInitializeWizard : public TforCustomWizard {
    Q_OBJECT
public:
    explicit TforPKIInitializeWizard(TFirewallSession* session, QWidget* owner = nullptr);

    // Reads what the appliance offers into the lists and validities.
    bool LoadProperties();
    void FillSchemes();
    // The first wrong field is shown on its page with its message.
    bool CheckFields();
    bool InitializePKI();
    // The listed points in their order, "|" between them.
    std::string JoinDistributionPoints() const;
    std::vector<std::string> DistributionPoints() const;

    void AddDistributionPoint();
    void RemoveDistributionPoint();
    // The scheme and URL of the entry clicked into their fields.
    void SelectDistributionPoint();
    void MoveDistributionPointUp();
    void MoveDistributionPointDown();
    void bRandomSNClick();

    QLineEdit* edOrganization;
    QLineEdit* edOrganizationalUnit;
    QLineEdit* edLocality;
    QLineEdit* edState;
    QComboBox* cbCountry;
    QLineEdit* edCAPassphrase;
    QLineEdit* edConfirmPassPhrase;
    QComboBox* cbCAKeysize;
    QSpinBox* edCACertDays;
    QSpinBox* edCACRLDays;
    QComboBox* cbUserKeysize;
    QSpinBox* edUserCertDays;
    QGroupBox* gbRandomInitSN;
    QLineEdit* eRandomSN;
    QPushButton* bRandomSN;
    QComboBox* cbCRLURI;
    QLineEdit* ediCRLURI;
    QPushButton* butCRLAdd;
    QPushButton* butCRLRemove;
    QPushButton* butCRLUp;
    QPushButton* butCRLDown;
    QListWidget* tlCRLDp;
    QCheckBox* cbActivateWebEnrolment;

protected:
    void NextClicked(bool finish) override;
    void PageChanged(int index) override;

private:
    QWidget* MakeGlobalPage();
    QWidget* MakePassphrasePage();
    QWidget* MakeOptionsPage();
    QWidget* MakeCRLPage();
    QWidget* MakeEnrolmentPage();
    void edCAPassphraseChange();
    // Shows the page and the control with the message as an error; false.
    bool Refuse(QWidget* page, QWidget* control, const std::string& message);
    void MoveDistributionPoint(int from, int to);

    QWidget* passphrasePage_;
    TFirewallSession* session_;
    TPKICmd command_;
    TPKIProperties properties_;
};

// A serial number in 16 upper-case hexadecimal digits.
std::string RandomSerialText(uint64_t value);

// Runs the wizard on the session's appliance; true when it created the authority.
bool ShowPKIWizard(TFirewallSession* session);
