/*
 * Declares the window that holds one DashboardWidget, hands it out through an accessor and
 * overrides the CustomMDIChild handlers for a changed client, a refresh and a changed data kind.
 */
#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class DashboardWidget;

// The dashboard (code 4) of one appliance.
class DashboardDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 4;

    DashboardDialog();

    DashboardWidget* dashboardWidget() const { return widget; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    DashboardWidget* widget;
};
