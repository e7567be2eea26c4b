#pragma once

#include "crosspgui/common/BasicDialog.h"

class DirectConnectWidget;

// "Direct connection": asks the address, login and password of an appliance
// and whether to connect read-only. The caller opens the connection.
class DirectConnectDialog : public BasicDialog {
    Q_OBJECT
public:
    explicit DirectConnectDialog(QWidget* parent = nullptr);

    QString address() const;
    QString login() const;
    QString password() const;
    bool readOnly() const;
    void setAddress(const QString& address);
    void setLogin(const QString& login);
    void setReadOnly(bool readOnly);

    // The password field gets the focus when shown (the address and login are prefilled).
    void setFocusOnPassword(bool focus);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    DirectConnectWidget* form;
    bool focusPassword = false;
};
