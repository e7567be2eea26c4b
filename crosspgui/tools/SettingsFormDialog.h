#pragma once

#include "crosspgui/common/BasicDialog.h"

// The modal form of the application settings.
class SettingsFormDialog : public BasicDialog {
    Q_OBJECT
public:
    explicit SettingsFormDialog(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};
