#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/MonitorPolicies.h"
#include "crosspgui/kinds/system/SlotList.h"
#include "crosspgui/kinds/system/SystemClone.h"
#include "crosspgui/kinds/system/SystemProperties.h"

#include <array>

// Data kind 16: an appliance as a machine, every "Config" period: its
// active policies ("monitor policy"), properties ("system property"), name
// ("system ident"), partitions ("system clone", when it has a backup one)
// and, from command set 8, the names of four kinds of policy slots. The
// answers go into a working set that replaces the displayed one when the
// chain ends; a failed answer ends the chain and keeps the displayed set.
class ClientPropertiesContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 16;
    // The displayed slot lists, in this order.
    enum SlotKind { SecurityInspectionSlots = 0, UrlFilteringSlots, MailFilteringSlots, SslFilteringSlots };

    explicit ClientPropertiesContainer(const ClientId& client);

    const SystemProperties& properties() const { return displayed.properties; }
    const SystemClone& clone() const { return displayed.clone; }
    const MonitorPolicies& policies() const { return displayed.policies; }
    const SlotList& slotList(SlotKind kind) const { return displayed.lists.at(size_t(kind)); }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    enum Step {
        PolicyStep = 1,
        PropertyStep,
        IdentStep,
        CloneStep,
        SecurityInspectionStep,
        MailFilteringStep,
        SslFilteringStep,
        UrlFilteringStep,
    };
    struct Set {
        SystemProperties properties;
        SystemClone clone;
        MonitorPolicies policies;
        std::array<SlotList, 4> lists;
    };

    void send(Step next);
    ThreadDecoderObject* workingObject();
    void readIdent(const TavrikResponse& response);
    void afterClone();
    void finishRefresh();

    MonitorCmdMgr commandManager;
    Step step = PolicyStep;
    Set displayed;
    Set working;
};
