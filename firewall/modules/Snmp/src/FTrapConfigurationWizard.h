#pragma once

// The wizard that creates a trap destination: the version, host and port on
// its first page, the community or the v3 security settings on its second.

#include "compo/FCustomWizard.h"
#include "firewall/modules/Snmp/src/FTrapConfiguration.h"

class TforTrapConfigurationWizard : public TforCustomWizard {
    Q_OBJECT
public:
    TforTrapConfigurationWizard(TFirewallSession* session, const TTrapRow& row, QWidget* owner = nullptr);
    // The trap's values (those of its version).
    TTrapRow Row() const { return Fields->Row(); }

    TTrapFields* Fields;
    QWidget* TsTrapConfigurationMain;
    QWidget* TsTrapConfigurationDetail;

protected:
    bool PageChanging(int from, int to) override;
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;

private:
    void UpdateNextButton();
};

// Runs the wizard for a new trap (port 162); true when finished, row then holds its values.
bool RunTrapWizard(TFirewallSession* session, TTrapRow& row, QWidget* owner);
