#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/traffic/MonFiltering.h"

// Data kind 20: the rules in force on an appliance, asked with "monitor
// filter" every "Config" period, decoded into a working object and copied
// into the displayed one on the user-interface thread. A refused answer
// keeps the displayed rules but still reports a change, so that the views
// redraw from them.
class ClientFilteringContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 20;

    explicit ClientFilteringContainer(const ClientId& client);

    const MonFiltering& filtering() const { return displayed; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    MonFiltering displayed;
    MonFiltering working;
};
