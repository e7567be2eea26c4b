#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/system/SystemDiskItem.h"

// The decoder of the appliance's log disks: the list ("SYSTEM LOGDISK
// LIST", one line per disk) then the disk in use ("SYSTEM LOGDISK STATE"),
// into a working list that the data kind takes over.
class MonSystemDisk : public ThreadDecoderObject
{
public:
    // The decoding ids of the two answers.
    enum Answer { ListAnswer = 1, StateAnswer = 2 };

    void decode(int id) override;
    // Every disk listed, each "Unused" until the state answer says otherwise.
    void decodeList(const QString& body);
    // The state of the device it names; a device the list lacks is added.
    void decodeState(const QString& body);
    void setDeviceState(SystemDiskState state, const QString& device);

    static SystemDiskType typeFromText(const QString& text);
    static SystemDiskState stateFromText(const QString& text);
    static QString typeText(SystemDiskType type);
    static QString stateText(SystemDiskState state);

    SystemDiskList& disks() { return working; }

private:
    SystemDiskList working;
};
