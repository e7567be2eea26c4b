#pragma once

// The appliance's maximum number of VLANs: a track bar and a number between
// the VLANs configured and the model's limit. A change needs a reboot of
// the appliance, which the user confirms first.

#include "firewall/modules/frames/src/FSessionBasic.h"

class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class TFirewallSession;

class TforAdvanced : public TforSessionBasic {
    Q_OBJECT
public:
    // changesPending: interface changes not yet activated, which the reboot discards.
    TforAdvanced(TFirewallSession* session, bool changesPending, QWidget* owner = nullptr);

    QSlider* tbVLAN;
    QLineEdit* edCurrentMax;
    QToolButton* bUp;
    QToolButton* bDown;
    QLabel* lblMax;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    bool changesPending_;
    // Set while one of the two controls moves the other.
    bool guard_ = true;
};

// Shows the dialog; true only when the new maximum was sent and accepted.
bool RunAdvancedParameters(TFirewallSession* session, bool changesPending = false, QWidget* owner = nullptr);
