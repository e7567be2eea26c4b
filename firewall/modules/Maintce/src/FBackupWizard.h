#pragma once

// The backup wizard: the categories (every one, or those chosen), a comment
// and an optional password typed twice, the file, then the transfer with its
// progress and the result. The password never appears in a title, a file
// name or a log.

#include "firewall/modules/frames/src/FTransferWizard.h"

#include <string>

class QLabel;
class QListWidget;
class QRadioButton;

class TforBackupWizard : public TforTransferWizard {
    Q_OBJECT
public:
    enum Page { pgCategories = 0, pgProtection = 1, pgFile = 2, pgTransfer = 3 };

    explicit TforBackupWizard(TFirewallSession* session, QWidget* owner = nullptr);

    QRadioButton* rbAll;
    QRadioButton* rbChosen;
    QListWidget* lvCategories;
    QLineEdit* edComment;
    QLineEdit* edPassword;
    QLineEdit* edConfirm;
    QLabel* lblProtection;

    // The category list sent ("all" or the names chosen, joined by ",").
    std::string Categories() const;
    bool Succeeded() const { return succeeded_; }

    // True when a backup was made.
    static bool Launch(TFirewallSession* session);

protected:
    bool PageChanging(int from, int to) override;
    void Transfer() override;

private:
    bool succeeded_ = false;
};
