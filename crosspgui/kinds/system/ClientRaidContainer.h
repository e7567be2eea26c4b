#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/RaidItem.h"

// Data kind 21: the RAID arrays and disks of an appliance, asked with
// "monitor raid" every "System" period when its properties announce RAID.
// The answer is decoded on the user-interface thread, into the tree the
// model reads, inside a publication (the models reset around it).
class ClientRaidContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 21;

    explicit ClientRaidContainer(const ClientId& client);

    const RaidItem& root() const { return rootItem; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    RaidItem rootItem{nullptr, true};
};
