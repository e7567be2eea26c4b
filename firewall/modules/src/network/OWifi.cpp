/*
 * Resets, copies, reads and compares the settings of a Wi-Fi interface, and writes those that
 * differ from a reference as command arguments. The same six fields run through all five methods,
 * so a new one has to be added to each: left out of Differs, a change to it goes unnoticed, and
 * left out of GetChanges, it is missing from the command text.
 */
#include "firewall/modules/src/network/OWifi.h"

#include "commonlib/ZelString.h"

void TWifi::Reset()
{
    TInterface::Reset();
    ResetMember();
    Kind = ikWifi;
    KeepVLan = false;
    MacAddress.clear();
    SSID.clear();
    HostAP = false;
    Channel = 0;
    StationName.clear();
}

void TWifi::Assign(const TWifi& other)
{
    TInterface::Assign(other);
    AssignMember(other);
    KeepVLan = other.KeepVLan;
    MacAddress = other.MacAddress;
    SSID = other.SSID;
    HostAP = other.HostAP;
    Channel = other.Channel;
    StationName = other.StationName;
}

void TWifi::LoadFromAnswer(const TStringList& lines, TColor defaultColor)
{
    TInterfaceAnswer a(lines);
    ReadMemberAnswer(a, defaultColor);
    MacAddress = a.String("MacAddress");
    KeepVLan = a.Bool("KeepVLan");
    SSID = a.String("WifiSSID");
    HostAP = a.Bool("WifiHostAP");
    Channel = a.Integer("WifiChannel");
    StationName = a.String("WifiStationName");
}

std::string TWifi::GetChanges(TCommandVersion version, const TInterface& reference) const
{
    const auto& r = SameKindAs<TWifi>(*this, reference);
    TInterfaceArgs args;
    AddMemberChanges(args, r);
    // The tests here ask for a difference from the reference, not for content, so a value that was
    // emptied or switched off is still passed to args.
    if (MacAddress != r.MacAddress)
        args.Quoted("MacAddress", MacAddress);
    AddFastRouteChange(args, r);
    if (KeepVLan != r.KeepVLan)
        args.Flag("KeepVLan", KeepVLan);
    if (SSID != r.SSID)
        args.Quoted("WifiSSID", SSID);
    if (HostAP != r.HostAP)
        args.Flag("WifiHostAP", HostAP);
    if (Channel != r.Channel)
        args.Number("WifiChannel", Channel);
    if (StationName != r.StationName)
        args.Quoted("WifiStationName", StationName);
    // With no changes on one side the joining blank would be left at that end of the text; Trim
    // takes it away.
    return Trim(TInterface::GetChanges(version, reference) + " " + args.Text());
}

bool TWifi::Differs(const TInterface& other) const
{
    if (TBridgeMember::Differs(other))
        return true;
    const auto& o = static_cast<const TWifi&>(other); // same kind: checked by the base
    return KeepVLan != o.KeepVLan || MacAddress != o.MacAddress || SSID != o.SSID || HostAP != o.HostAP ||
           Channel != o.Channel || StationName != o.StationName;
}
