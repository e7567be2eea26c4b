#pragma once

#include "crosspgui/common/BasicDialog.h"

// The modal form of the default monitoring parameters.
class MonitoringParamsDialog : public BasicDialog {
    Q_OBJECT
public:
    explicit MonitoringParamsDialog(QWidget* parent = nullptr);
};
