#pragma once

// The reaction of one intrusion-prevention alarm besides its action:
// nothing, a mail when the alarm occurs a number of times within a period,
// or the offending host put in quarantine for some minutes. It also tells
// whether the appliance can send mail, and on recent firmware offers the
// mail server setup.

#include "compo/BasicForm.h"
#include "firewall/modules/src/rules/OZEL.h"

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFirewallSession;

class TforAlarmReaction : public TforBasic {
    Q_OBJECT
public:
    TforAlarmReaction(TFirewallSession* session, OZEL::TAlarmProperty& alarm, QWidget* owner = nullptr);

    // Shows the dialog modally; the alarm is changed only by OK.
    static bool Execute(TFirewallSession* session, OZEL::TAlarmProperty& alarm);

    void LoadAlarm();
    void rbReactionNothingClick();
    void bMailServerSetupClick();
    void bOKClick();

    // How the dialog reads the appliance's mail alert state and opens the mail
    // server setup: the log and mail module libraries by default, quietly
    // nothing when they are missing.
    std::function<bool(TFirewallSession*, bool& active)> ReadSmtpState;
    std::function<void(TFirewallSession*)> OpenMailSetup;

    QLabel* labAlarmName;
    QRadioButton* rbReactionNothing;
    QRadioButton* rbReactionMail;
    QSpinBox* eMailCount;
    QSpinBox* eMailDuration;
    QLabel* panMailDisabled;
    QPushButton* bMailServerSetup;
    QRadioButton* rbReactionQuarantine;
    QSpinBox* eQuarantineDuration;

private:
    TFirewallSession* session_;
    OZEL::TAlarmProperty& alarm_;
};
