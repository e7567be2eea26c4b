#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class FilteringWidget;

// The filtering view (code 17): the rules in force on one appliance and the
// connections of the selected rule.
class FilteringDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 17;

    FilteringDialog();

    FilteringWidget* filteringWidget() const { return widget; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    FilteringWidget* widget;
};
