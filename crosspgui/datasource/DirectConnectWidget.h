#pragma once

#include "crosspgui/common/BasicDialogWidget.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The form "DirectConnect": address, login, password and the read-only choice
// of one appliance. It only collects the values.
class DirectConnectWidget : public BasicDialogWidget {
public:
    DirectConnectWidget();

    bool validate() override { return true; }
    void apply() override { }

    QLineEdit* leAddress;
    QLineEdit* leLogin;
    QLineEdit* lePassword;
    QCheckBox* cbReadOnly;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* labAddress;
    QLabel* labLogin;
    QLabel* labPassword;
    QLabel* labReadOnly;
};
