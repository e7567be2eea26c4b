// The exports of the system module library: the appliance's properties,
// partitions, date and time zone, reboot, halt and LEDs, the decoders of
// their answers and the partition reboot window.

#include "firewall/modules/System/src/FEditBootPartition.h"
#include "firewall/modules/System/src/OSystemCmd.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

namespace {

template <class Run>
bool Guarded(const char* name, TFirewallSession* session, Run run)
{
    return GuardedCommand<TSystemCmd>("systemmod", name, session, run);
}

void Decoded(const char* name, TFirewallSession* session, const std::function<void(TSections&)>& decode)
{
    GuardedDecode("systemmod", name, session, decode);
}

} // namespace

TAVRIK_MODULE_LIBRARY()

extern "C" bool LoadSystemDatas(TFirewallSession* session)
{
    return session && GuardedExport("systemmod", "LoadSystemDatas", [&] {
        return session->ReadApplianceProperties() && session->ReadSystemData();
    });
}

extern "C" bool SystemProp(TFirewallSession* session, TModuleCallback callback)
{
    return Guarded("SystemProp", session, [&](TSystemCmd& c) { return c.Property(callback); });
}

extern "C" void FillFwProp(TFirewallProperties* properties, TFirewallSession* session)
{
    if (properties)
        Decoded("FillFwProp", session, [&](TSections& answer) { *properties = TSystemCmd::DecodeProperties(answer); });
}

extern "C" void FillSystemDate(TDateTime* dateTime, TFirewallSession* session)
{
    if (dateTime)
        Decoded("FillSystemDate", session, [&](TSections& answer) { *dateTime = TSystemCmd::DecodeDate(answer); });
}

extern "C" void FillSystemTimeZone(std::string* region, std::string* city, std::string* offset,
    TFirewallSession* session)
{
    if (region && city && offset)
        Decoded("FillSystemTimeZone", session, [&](TSections& answer) {
            TSystemTimeZone zone = TSystemCmd::DecodeTimeZone(answer);
            *region = zone.Region;
            *city = zone.City;
            *offset = zone.Offset;
        });
}

extern "C" void FillSystemClone(uint8_t* partition, std::string* text, TDateTime* dateTime, TFirewallSession* session)
{
    if (partition && text && dateTime)
        Decoded("FillSystemClone", session, [&](TSections& answer) {
            TSystemClone clone = TSystemCmd::DecodeClone(answer);
            *partition = clone.Partition;
            *text = clone.OtherVersion;
            *dateTime = clone.LastSave;
        });
}

extern "C" bool SystemReboot(TFirewallSession* session, TModuleCallback callback)
{
    return Guarded("SystemReboot", session, [&](TSystemCmd& c) { return c.Reboot(callback); });
}

extern "C" bool SystemHalt(TFirewallSession* session)
{
    return Guarded("SystemHalt", session, [](TSystemCmd& c) { return c.Halt(); });
}

extern "C" bool SystemClearLed(TFirewallSession* session)
{
    return Guarded("SystemClearLed", session, [](TSystemCmd& c) { return c.ClearLed(); });
}

extern "C" bool SystemClone(TFirewallSession* session)
{
    return Guarded("SystemClone", session, [](TSystemCmd& c) { return c.Clone(nullptr); });
}

extern "C" bool SystemCloneCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return callback && Guarded("SystemCloneCallBack", session, [&](TSystemCmd& c) { return c.Clone(callback); });
}

extern "C" bool SystemCloneDump(TFirewallSession* session, uint8_t kind, TModuleCallback callback)
{
    return Guarded("SystemCloneDump", session, [&](TSystemCmd& c) { return c.CloneDump(kind, callback); });
}

extern "C" bool SystemDate(TFirewallSession* session, TModuleCallback callback)
{
    return Guarded("SystemDate", session, [&](TSystemCmd& c) { return c.Date(callback); });
}

extern "C" bool SystemDateGet(TFirewallSession* session, TDateTime* dateTime)
{
    return session && dateTime && GuardedExport("systemmod", "SystemDateGet", [&] {
        TSystemCmd command(session);
        if (!command.Date(nullptr))
            return false;
        *dateTime = TSystemCmd::DecodeDate(command.GetSections());
        return *dateTime != 0;
    });
}

extern "C" bool SystemTimeZoneGetCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return callback && Guarded("SystemTimeZoneGetCallBack", session, [&](TSystemCmd& c) { return c.TimeZone(callback); });
}

extern "C" bool SystemTimeZoneGet(TFirewallSession* session, std::string* region, std::string* city,
    std::string* offset)
{
    return region && city && offset && Guarded("SystemTimeZoneGet", session, [&](TSystemCmd& c) {
        if (!c.TimeZone(nullptr))
            return false;
        TSystemTimeZone zone = TSystemCmd::DecodeTimeZone(c.GetSections());
        *region = zone.Region;
        *city = zone.City;
        *offset = zone.Offset;
        return true;
    });
}

extern "C" bool EditBootPartition(TFirewallSession* session, int32_t* partition)
{
    return session && partition && GuardedWindow("systemmod", "EditBootPartition", session, [&] {
        return TforEditBootPartition::Launch(session, partition);
    });
}

// The setters and readers no caller of this version uses.
TAVRIK_EXPORT_NOT_AVAILABLE(SystemDateSet)
TAVRIK_EXPORT_NOT_AVAILABLE(SystemLanguageSet)
TAVRIK_EXPORT_NOT_AVAILABLE(SystemLanguageGet)
TAVRIK_EXPORT_NOT_AVAILABLE(SystemIdentSet)
TAVRIK_EXPORT_NOT_AVAILABLE(SystemIdentGet)
TAVRIK_EXPORT_NOT_AVAILABLE(SystemTimeZoneList)
TAVRIK_EXPORT_NOT_AVAILABLE(SystemTimeZoneSet)
TAVRIK_EXPORT_NOT_AVAILABLE(SystemInformation)
TAVRIK_EXPORT_NOT_AVAILABLE(SystemSetBoot)
