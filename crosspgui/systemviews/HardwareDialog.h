/*
 * Declares the window that wraps one hardware widget and routes client and data changes to it.
 */
#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class HardwareWidget;

// The hardware view (code 13) of one appliance.
class HardwareDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 13;

    HardwareDialog();

    HardwareWidget* hardwareWidget() const { return widget; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void firstShown() override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    // Has no value until the constructor body creates the widget, so nothing may use it earlier.
    HardwareWidget* widget;
};
