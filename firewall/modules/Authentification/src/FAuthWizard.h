#pragma once

// The authentication wizard: a typical configuration in a few steps. Finish
// resets the appliance's authentication to its defaults, reads it back into
// the caller's model, applies the choices to the internal and external
// interface categories and sends the result. A step that fails is shown and
// ends the finish there: the wizard stays open and does not report success.

#include "compo/FCustomWizard.h"
#include "firewall/modules/src/model/OAuth.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;
class TFirewallSession;

class TforAuthWizard : public TforCustomWizard {
    Q_OBJECT
public:
    TforAuthWizard(TFirewallSession* session, QWidget* owner, OAuth::TAuth* auth);

    void ReadDirectoryState();
    // True when every step succeeded (the wizard then ends with OK).
    bool Finish();

    QWidget* tsAuthGeneral;
    QWidget* tsServer;
    QWidget* tsEnrolment;
    QWidget* tsInternalPasswordPolicy;
    QRadioButton* rbGeneralInternal;
    QRadioButton* rbGeneralExternal;
    QRadioButton* rbGeneralInternalExternal;
    QRadioButton* rbServerInternal;
    QRadioButton* rbServerActiveDir;
    QRadioButton* rbServerAnother;
    QCheckBox* cbEnrolment;
    QRadioButton* rbIntUPNeverChange;
    QRadioButton* rbIntUPCanChange;
    QRadioButton* rbIntUPMustChange;
    QSpinBox* udIntUserPwdDelay;

    bool LdapInstalled = false;
    bool PkiInitialized = false;

protected:
    bool PageChanging(int from, int to) override;
    void NextClicked(bool finish) override;

private:
    void pcWizardChange();
    void Apply();

    TFirewallSession* Session;
    OAuth::TAuth* Auth;
};

// The wizard on the caller's model; true when it set the appliance up.
bool ExecuteAuthWizard(TFirewallSession* session, OAuth::TAuth* auth);
