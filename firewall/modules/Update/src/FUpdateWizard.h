#pragma once

// The firmware update wizard: the update file with what its header tells,
// the upload with its progress, then the activation; the appliance restarts
// on the new firmware afterwards (the caller waits for it to come back).

#include "firewall/modules/frames/src/FTransferWizard.h"

#include "commonlib/FileSystemName.h"

#include <string>

class QLabel;

class TforUpdateWizard : public TforTransferWizard {
    Q_OBJECT
public:
    enum Page { pgFile = 0, pgTransfer = 1 };

    TforUpdateWizard(TFirewallSession* session, const TPath& fileName, QWidget* owner = nullptr);

    // Activated: the appliance restarts.
    bool Activated() const { return activated_; }

    // True when the new firmware was activated.
    static bool Launch(TFirewallSession* session, const TPath& fileName);

protected:
    bool PageChanging(int from, int to) override;
    void Transfer() override;

    bool ReadHeader() override;

private:
    bool activated_ = false;
};
