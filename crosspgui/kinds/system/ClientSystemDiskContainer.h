#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/system/MonSystemDisk.h"

// Data kind 32: the disks an appliance of command set 9 or later can keep
// its logs on, asked with "SYSTEM LOGDISK LIST" then "SYSTEM LOGDISK STATE"
// every "Log" period. Both answers are decoded in the decoder thread into
// the working list; the displayed list is replaced when both were decoded,
// and a failed answer keeps it. Older appliances are asked nothing.
class ClientSystemDiskContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 32;

    explicit ClientSystemDiskContainer(const ClientId& client);

    const SystemDiskList& disks() const { return displayed; }

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    MonSystemDisk decoder;
    SystemDiskList displayed;
    MonSystemDisk::Answer step = MonSystemDisk::ListAnswer;
};
