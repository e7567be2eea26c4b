/*
 * Supplies the data of an emulated appliance and the base class that starts it. StartZel hands the
 * appliance one of two engine texts, chosen by command version, together with the network objects,
 * then prepares the client session and notes how many commands have been received so far. Since
 * returns what came after that mark, so StartZel has to run first. Tests compare with literal
 * values from these texts, and changing one here means changing the expectations too.
 */
#pragma once

// An emulated appliance with an intrusion-prevention engine: four profiles,
// the settings of profile 01 (every section; Init, Stateful, User, NAT,
// Fragment and Host shared by the profiles), three probes, alarms of two
// classifications, contexts, the four address lists, plugins (SIP per
// transport) and the automatic alarm configuration; the same engine in the
// older form of command version 1.

#include "firewall/modules/Zel/src/OZELCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <string>

namespace zeltest {

// In the section heads a profile number limits a group to that profile, and * shares it among
// them. An alarm head gives profile, classification and number, so "01 3 1207" is alarm 1207 of
// classification 3 in profile 01. Plugins of profile 00 carry the protocol used for filtering,
// those of profile 01 the settings. Mixed spellings such as TCP and tcp or block and Block, and
// the entry listed twice in BlackList, give the readers uneven input to cope with.
inline constexpr const char* kZel = R"(
[profile 00]
name=default
lastMod=2026-11-02 08:15:00
[profile 01]
name=web servers
lastMod=2026-12-01 17:40:05
[profile 02]
name=mail relays
[profile 03]
name=strict
[group 01 Connection]
TCPDataTimeout=3600
TCPSmallWindowTimeout=15
UDPDataTimeout=90
SYNTimeout=25
HalfCloseTimeout=300
ClosedTimeout=10
SkeletonTimeout=40
PurgeTimeout=45
SeqRewrite=0
SecureTCP=1
HalfOpen=1
[group 01 ICMP]
StateTimeout=12
[group * Init]
DataTracking=1
PatternMatching=0
[group * Stateful]
Reload=1
IncomingProfile=01
OutgoingProfile=02
[group * User]
RemoveState=1
[group * NAT]
NatExpire=900
NatOrder=1
[group * Fragment]
FragLimit=200
KeepFrag=0
StateTimeout=3
[group * Host]
Hostlb=1
PortScanRate=12
[probe 80/TCP]
State=1
Category=2
Msg=web probe
[probe 53/UDP]
State=0
Category=1
Msg=dns probe
[probe 8080/tcp]
State=1
Category=2
Msg=proxy probe
[classification 3]
name=Web attacks
[classification 0]
name=Protocol
[classification 7]
name=Malware
[alarm 01 0 1]
Action=block
Level=major
Msg=IP address spoofing
Category=protocol
Dump=1
New=0
[alarm 01 0 2]
Action=Block
Level=Major
Msg=Invalid TCP flags
Category=protocol
[alarm 01 3 1207]
Action=pass
Level=minor
Msg=SQL injection attempt
Category=Web attacks
Reaction=Email
Duration=30
Count=5
New=1
Sensible=2
[alarm 01 3 1208]
Action=quarantine
Level=minor
Msg=Cross-site scripting
Category=Web attacks
Reaction=Blacklist
Duration=600
[alarm 02 3 1207]
Action=block
Level=major
Msg=SQL injection attempt
Category=Web attacks
[context]
line=Client
line=Server
[autoconf 01]
new=high
3=pass,major,dump
7=block,minor
[plugin 00 HTTP]
proto=tcp
[plugin 00 FTP]
proto=tcp
[plugin 00 DNS]
proto=udp
[plugin 00 SIP]
proto=udp
[plugin 01 HTTP]
State=1
Probe=1
ProbeClose=1
Log=0
Shoutcast=1
WebDav=0
kazaa=1
DefaultPort=http,http-alt
UrlBuffer=2048
BodyBuffer=512
CookieBuffer=100000
AllowOp=GET,POST
[plugin 01 FTP]
State=1
rfc775=1
PassOnFail=1
DefaultPort=ftp
LineBuffer=900
[plugin 01 DNS]
State=1
DefaultPort=domain
NameBuffer=512
InternalDomain=corp.example
[plugin 01 SSL]
State=0
AuthSSL=1
NoAuth=0
DefaultPort=https
CipherLevel=24
BlockSkype=0
[plugin 01 SIP_TCP]
State=1
DefaultPort=sip
RequestBuffer=1024
[plugin 01 SIP_UDP]
State=1
DefaultPort=sip
Messenger=0
RequestBuffer=2048
[plugin 01 RTP]
State=1
AllowCodec=PCMU,PCMA
[plugindefault HTTP]
UrlBuffer=1024
BodyBuffer=1024
[plugindefault SIP_TCP]
RequestBuffer=512
[plugindefault SIP_UDP]
RequestBuffer=512
[addresslist BlackList]
entry=attacker
entry=attacker
entry=scanner,any
[addresslist BlackListExclude]
entry=Global_core,dns
[addresslist WhiteList]
entry=monitor,none
[addresslist WhiteListExclude]
)";

// Command version 1: one section of settings, the alarms of profile 00.
inline constexpr const char* kZelV5 = R"(
[group * Stateful]
KeepFrag=0
PortScanRate=10
FragLimit=160
ConnExpire=2400
NatExpire=700
AutoIcmp=0
hostlb=1
connlb=0
Reload=1
SeqRewrite=1
HalfOpen=0
MSSLimit=1400
[group * Init]
DataTracking=0
[probe 80/TCP]
State=1
Category=2
Msg=web probe
[probe 53/UDP]
State=0
Category=1
Msg=dns probe
[alarm 00 0 12]
Action=block
Level=minor
Msg=Port scan
[plugin 00 HTTP]
State=1
kazaa=1
Shoutcast=0
WebDav=1
UrlBuffer=2048
)";

// Defines the hosts that the address lists of the engine text mention. The global host core is the
// one listed there as Global_core, so a renamed host has to be renamed in both texts.
inline constexpr const char* kObjects = R"(
[host attacker]
ip=203.0.113.9
[host scanner]
ip=203.0.113.10
[global host core]
ip=10.0.0.1
[host dns]
ip=10.0.0.53
[host monitor]
ip=10.0.0.60
)";

// Base of the tests that talk to the engine. It starts nothing by itself, so a test or a derived
// fixture can choose version, rights and faults when it calls StartZel.
class ZelTest : public sessiontest::ApplianceSessionTest {
protected:
    // rights: what the administrator may hold (empty: every right).
    void StartZel(int version, const std::vector<std::string>& rights = {},
                  const std::vector<appliance::Fault>& faults = {})
    {
        // Both engine texts are served under the same file name, so the version number alone
        // decides which form of the engine a test meets.
        StartApplianceWithAreas(version, {{"zel.txt", version == 1 ? kZelV5 : kZel}, {"objects.txt", kObjects}},
                                [&](appliance::Config& c) {
                                    // Replaces the user list, leaving admin as the one account
                                    // that can log in. The faults are set here too, before the
                                    // appliance runs; an empty list means that no command is
                                    // disturbed.
                                    c.users = {appliance::User("admin", "admin", rights)};
                                    c.faults = faults;
                                });
        session->Version.SetAsString("8.0.3");
        // The profile for which the newer engine text holds connection settings, plugin values and
        // most alarms.
        profile.Key = "01";
        // Taken last, so that whatever was exchanged while starting does not show up in Since.
        mark = Received().size();
    }
    // Does not move the mark: a second call returns the earlier commands again, followed by the
    // new ones. A test that wants just the latter has to set the mark itself.
    std::vector<std::string> Since()
    {
        return ReceivedSince(mark);
    }

    TProfile profile;
    size_t mark = 0;
};

} // namespace zeltest
