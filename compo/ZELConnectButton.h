#pragma once

// The connection dialog of an appliance: address, user and password, and
// whether to connect as a read-only user (the session then does not ask for
// the modify privilege).

#include "compo/BasicForm.h"

#include <string>

class QCheckBox;
class QLineEdit;

class TforZELConnect : public TforBasic {
    Q_OBJECT
public:
    explicit TforZELConnect(QWidget* owner = nullptr);

    QLineEdit* edAddress;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QCheckBox* cbReadOnly;
};

class TZELConnectButton {
public:
    std::string Address;
    std::string User;
    std::string Password;
    bool ReadOnlyUser = false;

    // Shows the dialog filled with the values; on OK keeps what was typed.
    // True for OK.
    bool Execute(QWidget* parent = nullptr);
};
