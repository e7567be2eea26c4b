#pragma once

#include "crosspgui/common/LruCache.h"
#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/pvm/PvmHost.h"

#include <QString>

class MonHosts;

// Data kind 27: what the vulnerability manager knows of the hosts a view
// asks for, on demand once the hosts kind has been fed. The hosts asked are
// kept, the least recently asked dropped beyond the "MaxCachedPvmLists"
// limit (never the host asked last), and so is a host the appliance no
// longer knows.
class ClientPvmHostContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 27;

    explicit ClientPvmHostContainer(const ClientId& client);

    // Asks for the host; true when the refresh started or will.
    bool setHostId(const QString& hostId);
    const QString& hostId() const { return askedId; }
    // The host as last read; an empty host (not valid) when none was.
    const PvmHost& host(const QString& hostId) const;
    // Forgets the hosts that the appliance's host list no longer holds.
    void pruneHosts(const MonHosts& hosts);

    bool isReady() const override { return true; }
    int period() const override { return 0; }

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    LruCache<QString, PvmHost> cache;
    MonitorCmdMgr commandManager;
    QString askedId;
    QString decodingHostId;
    PvmHost working;
};
