#pragma once

#include "crosspgui/common/LruCache.h"
#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/pvm/HostsByPvmId.h"

// Data kind 26 (twice per appliance: for the vulnerability and for the
// information event a view selected): the hosts affected by one finding,
// on demand. The lists asked are kept, the least recently asked dropped
// beyond the "MaxCachedPvmLists" limit (never the list asked last); asking
// again for a kept list sends nothing, a forced refresh reads it anew.
class ClientHostsByPvmIdContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 26;

    explicit ClientHostsByPvmIdContainer(const ClientId& client);

    // Asks for the hosts of the finding (-1: none); true when they are kept
    // or the refresh started or will.
    bool setPvmId(int pvmId);
    int pvmId() const { return askedId; }
    // The hosts of a finding as last read; null when they were not.
    const HostsByPvmId* hosts(int pvmId) const { return cache.find(pvmId); }

    bool isReady() const override { return true; }
    int period() const override { return 0; }

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject*, int) override {}

protected:
    void refresh() override;

private:
    LruCache<int, HostsByPvmId> cache;
    MonitorCmdMgr commandManager;
    int askedId = -1;
    int sentId = -1;
};
