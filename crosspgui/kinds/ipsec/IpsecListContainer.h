#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"

#include <functional>

// A periodic IPsec data kind of one query on the "Activity" period: the
// answer is decoded in the decoder thread into the working list, which the
// derived kind publishes in objectDecoded.
class IpsecListContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);

protected:
    using Query = std::function<quint32(MonitorCmdMgr&)>;
    // working lives in the derived kind.
    IpsecListContainer(const ClientId& client, int kind, Query query, ThreadDecoderObject* working);

    void refresh() override;
    // The decoder's signal is for the working list of a running refresh.
    bool isOwnDecoding(ThreadDecoderObject* object) const { return object == working && isBusy(); }

private:
    MonitorCmdMgr commandManager;
    Query query;
    ThreadDecoderObject* working;
};
