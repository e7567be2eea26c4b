/*
 * Declares an MDI child window that keeps a pointer to one ServicesWidget and overrides the
 * CustomMDIChild hooks for a change of client, a refresh, and the moments before and after a data
 * kind changes.
 */
#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class ServicesWidget;

// The services view (code 10): the daemons of one appliance.
class ServicesDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 10;

    ServicesDialog();

    ServicesWidget* servicesWidget() const { return widget; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    ServicesWidget* widget;
};
