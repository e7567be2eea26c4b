#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class LogSpaceWidget;

// The log-space view (code 14): how an appliance's log partition is shared
// among its log categories.
class LogSpaceDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 14;

    LogSpaceDialog();

    LogSpaceWidget* logSpaceWidget() const { return widget; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    LogSpaceWidget* widget;
};
