#pragma once

#include "crosspgui/common/LruCache.h"
#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/pvm/HostsBySoftware.h"

#include <QString>

#include <array>

// Data kind 26 (once per appliance): the hosts that run one operating
// system, service or product, on demand. The lists asked are kept per type,
// the least recently asked dropped beyond the "MaxCachedPvmLists" limit
// (never the list asked last); asking again for a kept list sends nothing,
// a forced refresh reads it anew.
class ClientHostsBySoftwareContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 26;

    explicit ClientHostsBySoftwareContainer(const ClientId& client);

    // Asks for the hosts of the software of that SoftwareType; true when
    // they are kept or the refresh started or will.
    bool setSoftware(const QString& name, int type);
    // The hosts of a software as last read; null when they were not.
    const HostsBySoftware* hosts(const QString& name, int type) const;

    bool isReady() const override { return true; }
    int period() const override { return 0; }

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject*, int) override {}

protected:
    void refresh() override;

private:
    // One per SoftwareType.
    struct Request {
        LruCache<QString, HostsBySoftware> cache;
        QString name;
        bool asked = false;
    };
    static bool isType(int type) { return type >= 0 && type < 3; }
    quint32 send(int type, const QString& name);

    std::array<Request, 3> requests;
    MonitorCmdMgr commandManager;
    int sentType = -1;
    QString sentName;
};
