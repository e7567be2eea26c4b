#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class InterfacesWidget;

// The interfaces view (code 7): the interfaces of one appliance with their
// counters, charts and connections.
class InterfacesDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 7;

    InterfacesDialog();

    InterfacesWidget* interfacesWidget() const { return widget; }
    // Makes the interface of that name current (the dashboard's entry).
    void selectInterface(const QString& name);

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    InterfacesWidget* widget;
};
