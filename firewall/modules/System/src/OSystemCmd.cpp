#include "firewall/modules/System/src/OSystemCmd.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "fwmodels/FirewallModels.h"

bool TSystemCmd::Send(const std::string& line, int32_t number, TModuleCallback callback)
{
    if (callback)
        return SendCommandAsync(line, GetCmdId(number), *callback, 1);
    return SendCommand(line);
}

bool TSystemCmd::Property(TModuleCallback callback)
{
    if (callback)
        return Send("SYSTEM PROPERTY", cmdProperty, callback);
    return Session()->ReadApplianceProperties();
}

bool TSystemCmd::Clone(TModuleCallback callback)
{
    return Send("SYSTEM CLONE", cmdClone, callback);
}

std::string TSystemCmd::CloneDumpLine(uint8_t kind, TCommandVersion version)
{
    const char* what = kind == 0 ? "DUMP" : "BOOTDUMP";
    if (version >= 8)
        return std::string("SYSTEM CLONE type=") + what + " fwserial=local";
    return std::string("SYSTEM CLONE ") + what;
}

bool TSystemCmd::CloneDump(uint8_t kind, TModuleCallback callback)
{
    return Send(CloneDumpLine(kind, Session()->GetCommandVersion()), cmdCloneDump, callback);
}

bool TSystemCmd::Reboot(TModuleCallback callback)
{
    return Send("SYSTEM REBOOT", cmdReboot, callback);
}

bool TSystemCmd::Halt()
{
    return SendCommand("SYSTEM HALT");
}

bool TSystemCmd::ClearLed()
{
    return SendCommand("SYSTEM LED ACK");
}

bool TSystemCmd::Date(TModuleCallback callback)
{
    return Send("SYSTEM DATE", cmdDate, callback);
}

bool TSystemCmd::TimeZone(TModuleCallback callback)
{
    return Send("SYSTEM TIMEZONE GET", cmdTimeZone, callback);
}

TFirewallProperties TSystemCmd::DecodeProperties(TSections& answer)
{
    TFirewallProperties properties;
    static_cast<TApplianceProperties&>(properties) = DecodeApplianceProperties(answer);
    properties.ModelCode = StrToFirewallModel(properties.Model);
    return properties;
}

TSystemClone TSystemCmd::DecodeClone(TSections& answer)
{
    TSystemClone clone;
    clone.Partition = static_cast<uint8_t>(StrToPartition(answer.ReadString("Result", "Partition", "")));
    clone.OtherVersion = answer.ReadString("Result", "OtherVersion", "");
    TryParseDateTimeFmt("yyyy-mm-dd", "hh:nn:ss", answer.ReadString("Result", "LastSave", ""), clone.LastSave);
    return clone;
}

TDateTime TSystemCmd::DecodeDate(TSections& answer)
{
    TDateTime date = 0;
    TryParseDateTimeFmt("yyyy-mm-dd", "hh:nn:ss", answer.ReadString("Result", "Date", ""), date);
    return date;
}

TSystemTimeZone TSystemCmd::DecodeTimeZone(TSections& answer)
{
    TSystemTimeZone zone;
    const std::string name = answer.ReadString("Result", "TimeZone", "");
    const size_t slash = name.find('/');
    zone.Region = name.substr(0, slash);
    zone.City = slash == std::string::npos ? std::string() : name.substr(slash + 1);
    zone.Offset = answer.ReadString("Result", "Offset", "");
    return zone;
}
