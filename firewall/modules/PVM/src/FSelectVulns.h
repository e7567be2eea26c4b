#pragma once

// The choice of the vulnerabilities of a custom rule from the catalogue.

#include "compo/BasicForm.h"

#include "firewall/modules/PVM/src/ORvaContainers.h"

class QLabel;
class TFirewallSession;
class TfrVulnerabilities;

class TforSelectVulns : public TforBasic {
    Q_OBJECT
public:
    TforSelectVulns(const TRvaConfigutation& config, TRvaProfileVulnList& selection, TFirewallSession* session,
                    QWidget* owner = nullptr);
    ~TforSelectVulns() override;

    // On OK the selection takes the vulnerabilities ticked; true only then.
    static bool SelectVulnerabilities(const TRvaConfigutation& config, TRvaProfileVulnList& selection,
                                      TFirewallSession* session);
    // Closes with OK when something is ticked; otherwise says so and stays open.
    void bOKClick();
    void UpdateCount();

    TfrVulnerabilities* frVulnerabilities;
    QLabel* lblNbVulns;

private:
    TRvaProfileVulnList working_; // what the grid ticks, the caller's list untouched until OK
};
