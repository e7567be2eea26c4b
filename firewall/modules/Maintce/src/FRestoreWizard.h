#pragma once

// The restore wizard: the backup file with what its header tells (date,
// appliance, firmware, comment, parts, protection), the password of a
// protected backup, then the transfer with its progress and the appliance's
// result. A restore that fails says so.

#include "firewall/modules/frames/src/FTransferWizard.h"

#include "commonlib/FileSystemName.h"

#include <string>

class QLabel;

class TforRestoreWizard : public TforTransferWizard {
    Q_OBJECT
public:
    enum Page { pgFile = 0, pgPassword = 1, pgTransfer = 2 };

    explicit TforRestoreWizard(TFirewallSession* session, QWidget* owner = nullptr);

    QLineEdit* edPassword;
    QLabel* lblPassword;

    bool Succeeded() const { return succeeded_; }

    // Opens on the backup file given, if any; true when the appliance took
    // the backup, fileName is then the file restored (else empty).
    static bool Launch(TFirewallSession* session, TPath& fileName);

protected:
    bool PageChanging(int from, int to) override;
    void PageChanged(int index) override;
    void Transfer() override;

    bool ReadHeader() override;

private:
    std::string content_;
    bool protected_ = false;
    bool succeeded_ = false;
};
