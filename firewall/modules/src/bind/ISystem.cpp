/*
 * Forwards the appliance's system functions to systemmod.so: properties, date, time zone, clone,
 * boot partition, restart and shutdown. The Fill wrappers take the places to fill first and the
 * session last, and return nothing; the others take the session first and return a bool. Some of
 * these hand over a callback, others write through pointers the caller supplies. All of them share
 * the binding that LoadSystemModule loads.
 */
#include "firewall/modules/src/bind/ISystem.h"

namespace ISystem {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "FillFwProp" },
        { "FillSystemClone" },
        { "FillSystemDate" },
        { "FillSystemTimeZone" },
        { "LoadSystemDatas" },
        { "SystemProp" },
        { "SystemReboot" },
        { "SystemHalt" },
        { "SystemClone" },
        { "SystemCloneCallBack" },
        { "SystemClearLed" },
        { "SystemCloneDump" },
        { "SystemDateSet" },
        { "SystemDateGet" },
        { "SystemDate" },
        { "SystemLanguageSet" },
        { "SystemLanguageGet" },
        { "SystemIdentSet" },
        { "SystemIdentGet" },
        { "SystemTimeZoneList" },
        { "SystemTimeZoneGet" },
        { "SystemTimeZoneGetCallBack" },
        { "SystemTimeZoneSet" },
        { "SystemInformation" },
        { "EditBootPartition" },
        { "SystemSetBoot" },
    };

    // The two flags are plain positional bools, so swapping them would compile; this library has
    // false and then true, the reverse of pkimod.so.
    constexpr TModuleDescription kDescription { "systemmod.so", kExports, false, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadSystemModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LoadSystemDatas(TFirewallSession* session)
{
    return Binding().Call<bool>("LoadSystemDatas", false, kHourGlass, session, nullptr, session);
}

bool SystemProp(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("SystemProp", false, kNoPreparation, session, nullptr, session, callback);
}

void FillFwProp(TFirewallProperties* properties, TFirewallSession* session)
{
    // With CallBound and no fallback, the caller gets no sign whether properties was filled.
    Binding().CallBound("FillFwProp", kNoPreparation, session, nullptr, properties, session);
}

void FillSystemDate(TDateTime* dateTime, TFirewallSession* session)
{
    Binding().CallBound("FillSystemDate", kNoPreparation, session, nullptr, dateTime, session);
}

void FillSystemTimeZone(std::string* zone, std::string* region, std::string* city, TFirewallSession* session)
{
    // Three pointers of one type follow each other, so only their order tells them apart: zone,
    // region, city. SystemTimeZoneGet starts with region instead, and a call copied from one to
    // the other would compile with its values shifted.
    Binding().CallBound("FillSystemTimeZone", kNoPreparation, session, nullptr, zone, region, city, session);
}

void FillSystemClone(uint8_t* partition, std::string* text, TDateTime* dateTime, TFirewallSession* session)
{
    // The partition is a single byte here, but an int32_t in EditBootPartition; the two variables
    // can't stand in for each other.
    Binding().CallBound("FillSystemClone", kNoPreparation, session, nullptr, partition, text, dateTime, session);
}

bool SystemReboot(TFirewallSession* session, TModuleCallback callback)
{
    // The restart takes a callback and the shutdown below does not, so the two calls have
    // different signatures.
    return Binding().Call<bool>("SystemReboot", false, kHourGlass, session, nullptr, session, callback);
}

bool SystemHalt(TFirewallSession* session)
{
    return Binding().Call<bool>("SystemHalt", false, kHourGlass, session, nullptr, session);
}

bool SystemClearLed(TFirewallSession* session)
{
    return Binding().Call<bool>("SystemClearLed", false, kHourGlass, session, nullptr, session);
}

bool SystemCloneCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("SystemCloneCallBack", false, kNoPreparation, session, nullptr, session, callback);
}

bool SystemCloneDump(TFirewallSession* session, uint8_t kind, TModuleCallback callback)
{
    // Shows the hour-glass, which SystemCloneCallBack leaves out, and puts the kind before the
    // callback.
    return Binding().Call<bool>("SystemCloneDump", false, kHourGlass, session, nullptr, session, kind, callback);
}

bool SystemDate(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("SystemDate", false, kNoPreparation, session, nullptr, session, callback);
}

bool SystemDateGet(TFirewallSession* session, TDateTime* dateTime)
{
    // Goes through CallOptional, unlike SystemDate above, and writes the date to the caller's
    // variable; dateTime should be read only after true.
    return Binding().CallOptional<bool>("SystemDateGet", false, kHourGlass, session, nullptr, session, dateTime);
}

bool SystemTimeZoneGetCallBack(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("SystemTimeZoneGetCallBack", false, kHourGlass, session, nullptr, session, callback);
}

bool SystemTimeZoneGet(TFirewallSession* session, std::string* region, std::string* city, std::string* offset)
{
    // Fills region, city and offset in that order. Of the two time-zone queries, this one returns
    // its values through pointers and uses CallOptional, while the callback form uses Call.
    return Binding().CallOptional<bool>(
        "SystemTimeZoneGet", false, kHourGlass, session, nullptr, session, region, city, offset);
}

bool EditBootPartition(TFirewallSession* session, int32_t* partition)
{
    // The number is passed by address, so the export can both read the caller's partition and
    // change it.
    return Binding().Call<bool>("EditBootPartition", false, kNoPreparation, session, nullptr, session, partition);
}

} // namespace ISystem
