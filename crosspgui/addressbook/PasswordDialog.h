#pragma once

#include "crosspgui/common/BasicDialog.h"

// Asks for an existing password; an empty one is accepted.
class PasswordDialog : public BasicDialog {
    Q_OBJECT
public:
    // An empty title gives "Enter your password".
    PasswordDialog(const QString& initialText, const QString& title, QWidget* parent);

    QString password() const;
};
