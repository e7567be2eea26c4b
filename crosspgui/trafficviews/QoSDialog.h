#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class QoSWidget;

// The QoS view (code 8): the queues of one appliance, the throughput chart
// and the connections of the selected queue.
class QoSDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 8;

    QoSDialog();

    QoSWidget* qosWidget() const { return widget; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    QoSWidget* widget;
};
