#pragma once

#include "crosspgui/common/BasicDialog.h"

// Asks for a new password, typed twice.
class EditPasswordDialog : public BasicDialog {
    Q_OBJECT
public:
    // An empty title gives "Enter your password".
    EditPasswordDialog(const QString& initialText, const QString& title, QWidget* parent);

    QString password() const;
};
