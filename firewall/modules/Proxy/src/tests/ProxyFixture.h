#pragma once

// An emulated appliance with its application proxies: an HTTP proxy with two
// named profiles (an external proxy and ICAP on the staff profile), an SMTP
// proxy with filter rules and authorised servers, a POP3 proxy with two
// profiles, an FTP proxy with its command actions, lists and modes, the
// redirections of traffic to them and the block page; and the service
// objects the HTTP port defaults name.

#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <string>
#include <vector>

namespace proxytest {

inline constexpr const char* kProxy = R"(
[proxy http]
state=on
[proxy smtp]
state=on
[proxy pop3]
state=off
[proxy ftp]
state=on
[profile http 00]
name=Default
lastMod=2026-11-02 08:15:00
Antivirus/CheckVirus=on
Antivirus/OnFailedPolicy=Pass
Antivirus/OnInfectedPolicy=Pass
Postprocessing/Policy=Block
Postprocessing/MaxSize=40000
Postprocessing/Size=10000
Config/webdav=on
Config/qos=5000000000
Config/connect=on
Config/PartialDownload=filter
Config/MaxDataSize=2048
Config/ConnectPort=443, 8443,,563
Config/ProxyAuth=on
Config/multiuser=1
[profile http 01]
name=Staff
lastMod=2026-12-20 17:40:05
Antivirus/OnFailedPolicy=Deny
Config/ProxyName=upstream
Config/ProxyPort=http
Config/XStopName=xstop
Config/XStopPort=xstop_port
Config/CheckEncoding=off
Icap/ReqmodState=on
Icap/ReqmodHost=icap1
Icap/ReqmodPort=1344
Icap/ReqmodService=reqmod
Icap/ReqmodLdapAuth=on
Icap/ReqmodIPAuth=on
IcapRespmod/RespmodState=off
[profile http 02]
name=
lastMod=
[profile http 03]
name=
lastMod=
[profile smtp 00]
name=Mail in
lastMod=2026-10-01 09:00:00
Config/qos=0
Config/WelcomeMsgFiltering=on
Config/CheckSpam=on
Antivirus/CheckVirus=on
Antivirus/OnFailedPolicy=Block
Antivirus/OnInfectedPolicy=Pass
Postprocessing/Policy=Pass
Postprocessing/MaxSize=40000
Postprocessing/Size=4000
Config/ProxyName=relay
Config/ProxyPort=smtp
Config/MaxDataSize=10240
Config/MaxRecipient=50
cmd=HELO = Pass
cmd=VRFY=Block
cmd=EXPN=Filter
extracmd=XCLIENT
server=mx1.example.net
server=mx2.example.net
serverstate=on
rule=status=on action=pass from=*@example.net to=*@*
rule=status=on action=block from=spam@* to=*@*
rule=status=off action=pass from=none to=boss@example.net
[profile smtp 01]
name=Mail out
lastMod=2026-10-01 09:00:00
[profile smtp 02]
name=
[profile smtp 03]
name=
[profile pop3 00]
name=Mailboxes
lastMod=2026-09-30 12:00:00
Config/qos=100
Antivirus/CheckVirus=on
Postprocessing/MaxSize=1000
Postprocessing/Size=250
Config/ProxyName=pop-relay
Config/ProxyPort=pop3
cmd=USER=Pass
cmd=APOP=Block
server=pop.example.net
[profile pop3 01]
name=Guests
[profile pop3 02]
name=
[profile pop3 03]
name=
[profile ftp 00]
name=Files
lastMod=2026-12-01 10:00:00
Config/bindaddr=10.0.0.1
Antivirus/CheckVirus=on
Antivirus/OnInfectedPolicy=Block
Antivirus/OnFailedPolicy=Pass
Postprocessing/Policy=Pass
Postprocessing/MaxSize=2000
Postprocessing/size=500
Result/banner=off
Result/MODIFY=Pass
Result/clientMode=passive
Result/serverMode=Active
cmd=RETR=pass
cmd=STOR=filter
cmd=CWD = pass
cmd=DELE=block
cmd=SITE=refuse
extracmd=XDUP
server=ftp.example.net
serverstate=on
bypass=mirror.example.net
[profile ftp 01]
name=Uploads
[profile ftp 02]
name=
[profile ftp 03]
name=
[redirect]
line=http,8080,in,01#first
line=http_explicit, 3128 ,dmz,00
line=smtp,25,out,00
line=ftp,21,in,01#files#old
[blockpage]
line=<html><body>
line=<h1>Blocked</h1>
line=</body></html>
)";

// Service objects: the external proxy's default port and the X-Stop server's.
inline constexpr const char* kObjects = R"(
[host upstream]
ip=192.168.1.10
[service http]
port=80
proto=tcp
[service http_proxy]
port=8080
proto=tcp
[global service xstop_default]
port=13111
proto=tcp
)";

// Everything the editors read, made as the forms make it.
struct TModel {
    TProfileList http, smtp, pop3, ftp;
    TProxyHTTPPropertyList httpList { http };
    TProxySMTPPropertyList smtpList { smtp };
    TProxyPOP3PropertyList pop3List { pop3 };
    TProxyFtpConfiguration ftpConfig { ftp };
    std::unique_ptr<TProxyGlobalProperty> global;

    // The general download, then each protocol's.
    bool Download(TZELProxyCmd& command)
    {
        return command.DownloadGlobalConfig(http, smtp, pop3, ftp, global) && command.DownloadHTTPConfig(httpList)
            && command.DownloadSMTPConfig(smtpList) && command.DownloadPOP3Config(pop3List)
            && command.DownloadFTPConfig(ftpConfig);
    }
    // Every protocol's upload, each run; true when all succeeded.
    bool Upload(TZELProxyCmd& command)
    {
        const bool http = command.UploadHTTPConfig(httpList);
        const bool smtp = command.UploadSMTPConfig(smtpList);
        const bool pop3 = command.UploadPOP3Config(pop3List);
        const bool ftp = command.UploadFTPConfig(ftpConfig);
        return http && smtp && pop3 && ftp;
    }
};

class ProxyTest : public sessiontest::ApplianceSessionTest {
protected:
    // proxy: the proxy area; refused: command words the appliance refuses.
    // objects: the object area.
    void StartProxyAppliance(int version, const std::string& proxy = kProxy, const std::string& refused = {},
        const char* objects = kObjects)
    {
        std::string area = proxy;
        if (!refused.empty())
            area += "[refuse]\nwords=" + refused + "\n";
        StartApplianceWithAreas(version, { { "proxy.txt", area.c_str() }, { "objects.txt", objects } });
        mark = Received().size();
    }
    // The proxy lines received since the mark (the object loads left out); the mark moves.
    std::vector<std::string> ProxyLines()
    {
        std::vector<std::string> lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG PROXY", 0) == 0 || line.rfind("CONFIG DOWNLOAD", 0) == 0
                || line.rfind("CONFIG UPLOAD", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    void Skip() { ReceivedSince(mark); }
    // The appliance started and everything downloaded into downloaded by
    // downloader; the mark moves past the download.
    void StartAndDownload(int version, const std::string& proxy = kProxy)
    {
        StartProxyAppliance(version, proxy);
        downloader = std::make_unique<TZELProxyCmd>(session.get());
        downloaded = std::make_unique<TModel>();
        ASSERT_TRUE(downloaded->Download(*downloader)) << Trace();
        Skip();
    }
    void TearDown() override
    {
        downloader.reset();
        downloaded.reset();
        ApplianceSessionTest::TearDown();
    }
    size_t mark = 0;
    std::unique_ptr<TZELProxyCmd> downloader;
    std::unique_ptr<TModel> downloaded;
};

} // namespace proxytest
