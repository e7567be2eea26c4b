/*
 * Copies SNMP settings between TSnmpProperty objects: plain fields are overwritten one by one,
 * while the three trap lists are walked and added element by element.
 */
#include "firewall/modules/Snmp/src/OSnmp.h"

namespace {

template <class Trap>
void AppendCopies(TTrapList<Trap>& to, const TTrapList<Trap>& from)
{
    for (size_t i = 0; i < from.Count(); ++i)
        to.Add(*from.Items(i));
}

} // namespace

void TSnmpProperty::Assign(const TSnmpProperty& other)
{
    Enabled = other.Enabled;
    Community = other.Community;
    UserName = other.UserName;
    AuthType = other.AuthType;
    AuthPass = other.AuthPass;
    PrivType = other.PrivType;
    PrivPass = other.PrivPass;
    Location = other.Location;
    Contact = other.Contact;
    AuthTrapEnabled = other.AuthTrapEnabled;
    ZelAlarms = other.ZelAlarms;
    ZelSendMinor = other.ZelSendMinor;
    SysEventAlarms = other.SysEventAlarms;
    SysEventSendMinor = other.SysEventSendMinor;
    // Traps already in this object stay in front: two V1 traps here and three in other give five.
    AppendCopies(TrapsV1, other.TrapsV1);
    AppendCopies(TrapsV2, other.TrapsV2);
    AppendCopies(TrapsV3, other.TrapsV3);
}
