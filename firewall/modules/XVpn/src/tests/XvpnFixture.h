#pragma once

// An emulated appliance with an SSL VPN portal (two web servers, one with
// aliases, two full-access servers, two profiles and the access rule), the
// host and service objects its servers name, a directory and the
// authentication settings the window reads.

#include "firewall/modules/XVpn/src/OXVpnCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <string>

namespace xvpntest {

// "start x" and "stop x" in base64; the RDP server's script "mstsc /v:rdp".
inline constexpr const char* kXvpn = R"(
[config]
HttpServerState=on
XServerState=off
state=on
ProfileAccess=Default
XvpnID=staff
HttpRewriteURL=vpnmask
HttpHeaderLoginTag=X-Login
XserverStartScript=c3RhcnQgeA==
XserverEndScript=c3RvcCB4
CheckClientCert=off
[MaxValue]
HttpServer=64
HttpServerAlias=24
UrlsOnWhiteList=32
XServer=32
[http intranet]
host=web1
port=http
link=Intranet of the head office
url=portal/index.html
fwport=8001
hidden=0
whitelisturls=
alias=intranet.corp
alias=10.0.0.5
OwaCompatibility=0
BasicAuth=0
Owa=0
lotus=0
[http mail]
host=mail
port=https
link=Webmail
url=owa
fwport=8002
hidden=1
whitelisturls=vpnssl_owa
OwaCompatibility=1
BasicAuth=1
Owa=0
lotus=0
[other rdp]
host=ts1
port=rdp
cport=11220
chost=127.0.0.1
script=bXN0c2MgL3Y6cmRw
citrix=0
[other ssh]
host=web1
port=ssh
cport=11221
chost=127.0.0.300
script=
citrix=0
[profile cn=staff,ou=xvpn,o=corp]
TavrikIdXvpn=staff
TavrikXvpn-server-http=intranet;mail;gone
TavrikXvpn-server-full=rdp
description=All staff
[profile cn=guests,ou=xvpn,o=corp]
TavrikIdXvpn=guests
TavrikXvpn-server-http=intranet
)";

inline constexpr const char* kObjects = R"(
[host web1]
ip=192.168.10.20
[host mail]
ip=192.168.10.25
[host ts1]
ip=192.168.10.30
[service http]
port=80
proto=tcp
[service https]
port=443
proto=tcp
[service rdp]
port=3389
proto=tcp
[service ssh]
port=22
proto=tcp
[service vnc]
port=5900
proto=tcp
[service citrix]
port=1494
proto=tcp
)";

// A usable directory, authentication on both interfaces, the webmail white list.
inline constexpr const char* kDirectory = "[directory]\nkind=internal\nState=1\no=corp\ndc=example\nMethod=SRP\n"
                                          "[check]\noutcome=ok\n";
inline constexpr const char* kAuth = "[interface 0]\nstate=on\n[interface 1]\nstate=on\n";
inline constexpr const char* kUrlGroups = "[group vpnssl_owa]\nmodify=1\nurl=*/owa/*\nurl=*/exchange/*\n";

class XvpnTest : public sessiontest::ApplianceSessionTest {
protected:
    // refusals: the commands the appliance refuses (its "refusals" area).
    void StartXvpnAppliance(int version, const char* refusals = "", const char* xvpn = kXvpn,
        const char* directory = kDirectory, const char* auth = kAuth)
    {
        StartApplianceWithAreas(version, {{"xvpn.txt", xvpn}, {"objects.txt", kObjects}, {"refusals.txt", refusals},
                                             {"ldap.txt", directory}, {"auth.txt", auth}, {"urlgroups.txt", kUrlGroups}});
        mark = Received().size();
    }
    // The configuration as read, with its snapshot; the lines of the read are passed over.
    void Load(TXVpnCmd& command, TXVpnConfig& config)
    {
        ASSERT_TRUE(command.LoadConfig(config)) << Trace();
        ReceivedSince(mark);
    }
    std::vector<std::string> Sent() { return ReceivedSince(mark); }
    size_t mark = 0;
};

} // namespace xvpntest
