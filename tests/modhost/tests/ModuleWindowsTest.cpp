// The configuration windows of the module libraries as the console opens them
// through their bindings: in the language of the program's translations,
// untouched under a complete translation as they are in English (Cancel asks
// nothing, Send sends the same), with the pictures of their rubrics, and at
// the place and column widths the user left them.

#include "tests/modhost/tests/RunModHost.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The appliance the windows read: the areas each of them needs.
const std::pair<const char*, const char*> kAreas[] = {
    {"proxy.txt", "[proxy http]\nstate=on\n[profile http 00]\nname=Default\n[profile http 01]\nname=Staff\n"
                  "[blockpage]\nline=<html></html>\n[proxy pop3]\nstate=on\n[profile pop3 00]\nname=Mailboxes\n"
                  "[proxy ftp]\nstate=on\n[profile ftp 00]\nname=Files\n[profile ftp 01]\nname=\n"
                  "[profile ftp 02]\nname=\n[profile ftp 03]\nname=\n[proxy smtp]\nstate=on\n"
                  "[profile smtp 00]\nname=Mail in\n[redirect]\nline=http,8080,in,00#web\n"},
    {"antivirus.txt", "[antivirus]\nselected=0\n[engine 0]\nName=ClamAV\nVersion=0.103\nState=on\nOnFailedPass=off\n"
                      "Date=2026-12-26 04:00:00\nScanArchives=on\nScanArchives_capa=1\nHttpState=on\nHttpAV=clamav\n"
                      "[services]\nSmtpVirusCode=554\nSmtpVirusMsg=Virus detected\nFtpVirusCode=550\n"
                      "FtpVirusMsg=File infected\n"},
    {"auth.txt", "[auth]\nCONFIG/state=on\nCONFIG/radius=on\nRADIUS/host=radius1\nRADIUS/port=radius\n"},
    {"ldap.txt", "[directory]\nkind=internal\nState=1\no=corp\ndc=example\nMethod=PLAIN\nHash=SHA\n"},
    {"pki.txt", "[ca]\ninitialized=1\no=Corp\nc=FR\ncasize=2048\ncadays=3650\ncrldays=30\nusersize=1024\n"
                "userdays=365\n[request anna@corp]\ncn=Anna Arnaud\nou=Sales\n[request ben@corp]\ncn=Ben Brunet\n"
                "ou=Support\n"},
    {"check.txt", "[cert gateway]\nGroup=vpn users\nConfiguration=module=VPNTunnel slot=3\n"},
    {"zel.txt", "[profile 02]\nname=Strict\n"},
    {"qos.txt", "[qos]\nbandwidth=100000\n"},
};

using TAreas = std::vector<std::pair<const char*, const char*>>;

// The state folder of an appliance: the shipped state with those areas.
void FillState(const QTemporaryDir& folder, const TAreas& areas)
{
    ASSERT_TRUE(folder.isValid());
    for (const QString& shipped : QDir(QStringLiteral(TAVRIK_APPLIANCE_STATE)).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVRIK_APPLIANCE_STATE "/") + shipped, folder.filePath(shipped)));
    for (const auto& [name, text] : areas) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
}

class ModuleWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { FillState(state, TAreas(std::begin(kAreas), std::end(kAreas))); }
    // The window of the export, on the appliance of that command version with
    // those rights; more: further options of the host; folder: another state of the appliance.
    TRun Open(const char* module, const char* exportName, const char* version, const char* level,
              const QStringList& more = {}, const QTemporaryDir* folder = nullptr)
    {
        return RunModHost(QStringList{"--module", module, "--export", exportName, "--command-version", version,
                                      "--level", level, "--state", (folder ? folder : &state)->path(), "--object",
                                      "gateway"}
                          + more);
    }
    static QStringList Lines(const TRun& run) { return run.Out.split('\n'); }

    QTemporaryDir state;
};

// A text of a window: its key in a translation file, its English text, its
// translation, and the line of the host that shows it ("<kind> <where>=";
// null for a caption of a control without name, which the caption check alone sees).
struct TText {
    const char* key;
    const char* english;
    const char* translation;
    const char* shown;
};

// The texts of the windows' code (rubrics, columns) are looked up under this key.
constexpr const char* kCodeText = "Application::ResourceString::Message";

struct TWindow {
    const char* module;
    const char* exportName;
    const char* version;
    const char* level;
    std::vector<TText> texts;
    // A dialog of the window, opened by this control (the host's --inner): its texts are checked.
    const char* inner = nullptr;
    // Areas of the appliance that the dialog needs in another state than the other windows.
    TAreas areas = {};
    // What the export works on (the host's --object), when not the usual object.
    const char* object = nullptr;
};

// The controls of a window that show the appliance's data or a value, which
// no translator reaches; every other caption of every window reaches one.
struct TCaptionCheck {
    const char* window;
    std::vector<const char*> data;
};

const TCaptionCheck kCaptionChecks[] = {
    {"forAuthentication", {}},
    {"forLDAPSetup", {}},
    {"forLDAPWizard", {}},
    {"forSetupPKI", {"stItemCount"}},
    {"forPKIInitializeWizard", {}},
    {"forCertRequestOptions", {"panExample"}},
    {"forCertRequestList", {"stItemCount"}},
    {"forCertRequestDetails", {}},
    {"forConfigProxyHttp", {"labExceededLimitMax", "labPostProcAvailable", "labPostProcessing"}},
    {"forProxySMTP", {"labExceededLimitMax", "labPostProcAvailable", "labPostProcessing"}},
    {"forProxyPOP3", {"labExceededLimitMax", "labPostProcAvailable", "labPostProcessing"}},
    {"forProxyFtp", {"labExceededLimitMax", "labPostProcAvailable", "labPostProcessing"}},
    {"forGeneralProxy", {}},
    {"forAntispamConfigurator", {"labCount", "labPreview"}},
    {"dlgDnsblZoneEdit", {}},
    {"forSMTPFilterRules", {}},
    {"forImplicitRules", {}},
    {"forcheck", {"lblItemName"}},
    {"forPSK", {}},
    // The level of a priority queue, shown through its translated format.
    {"forQoSConfigurator", {"stItemCount", "lbLimit", "lbLevel"}},
    {"forDHCPConfiguration", {}},
    {"forSNMPConfiguration", {}},
    {"forNTPConfig", {}},
    {"forFilterRulesManager", {}},
    {"forNatRulesManager", {}},
    {"forUrlRulesManager", {}},
    {"forRoutesConfiguration", {"bDefaultRouter"}},
    {"forFilterActions", {}},
    {"forNetworkConfiguration", {"lblTitle"}},
    {"forAdvanced", {}},
    {"forPPTPAdvanced", {}},
    // The address pool, shown by its object's name.
    {"forPPTPSetup", {"bPool"}},
    // The calendar buttons and the time range groups add texts of the message table to their captions.
    {"forAuth", {"butIntCalendar", "butExtCalendar", "gbIntTimeRange", "gbExtTimeRange"}},
    {"forNetworkConfigV5", {}},
    {"forObjectSelectV2", {}},
    {"forHostWizardV2", {}},
    {"forNetworkWizardV2", {}},
    {"forRangeWizardV2", {}},
    {"forGroupWizardV2", {}},
    {"forServiceWizardV2", {}},
    {"forServiceGroupWizardV2", {}},
    {"forProtocolWizardV2", {}},
    {"forUserWizardV2", {}},
    // The member chosen when the wizard opens, shown by its DN.
    {"forUserGroupWizardV2", {"bMember"}},
    // The user's name, above the pages.
    {"dlgUserEditV2", {"labIconName"}},
    {"forCalendars", {}},
    {"forCalendarsV5", {}},
    {"forCalendarEdit", {}},
    {"forCalendarEditV5", {}},
    {"forZelConfiguration", {"panBlacklistCount"}},
    {"VPNCertificates", {"labNumber"}},
    // The title names the slot.
    {"forFilterEdit", {"forFilterEdit"}},
    // The captions of the tunnel wizard's first four pages stay in English.
    {"forVPNWizard", {"labTitleName", "labTitleType", "labTitleInterfaces", "labTitlePeers"}},
    // The tunnel's name, its local end and its peer.
    {"VPNDynForm", {"lbRealName", "bbLocal", "bbPeer"}},
};

// The "unreached" lines of the host for the window it opened, the data
// controls of its caption check aside.
QStringList Unreached(const TRun& run)
{
    const QStringList lines = run.Out.split('\n');
    const QString shown = lines.filter(QRegularExpression("^window ")).value(0).section(' ', 1).section('=', 0, 0);
    const auto check = std::find_if(std::begin(kCaptionChecks), std::end(kCaptionChecks),
                                    [&](const TCaptionCheck& c) { return shown == c.window; });
    QStringList unreached;
    for (const QString& line : lines) {
        const QString where = line.section(' ', 2).section('=', 0, 0);
        if (line.startsWith("unreached ")
            && (check == std::end(kCaptionChecks)
                || std::none_of(check->data.begin(), check->data.end(), [&](const char* name) { return where == name; })))
            unreached << line;
    }
    return unreached;
}

// An IPsec slot of one tunnel and the appliance's algorithms, for the tunnel editor.
constexpr const char* kIpsecSlot
    = "[vpn]\nactive=3\n\n[vpn 3]\nname=Branches\ncomment=all offices\nlastmod=2026-01-02 10:11:12\n"
      "line=[Global]\nline=Tunnels=Tunnel_1\nline=DumpCA=0\nline=\nline=[Tunnel_1]\nline=Name=Paris\n"
      "line=Method=PSK\nline=Mode=MAIN\nline=Lifetime=3600\nline=CheckMode=Claim\nline=ResponderOnly=0\n"
      "line=AdvancedMode=0\nline=dpd_mode=passive\nline=Src=Firewall_lan\nline=Peer=gw\nline=State=1\nline=\n"
      "line=[Tunnel_1_1_1]\nline=Dh=2\nline=Hash=1/160\nline=Enc=1/128\nline=\nline=[Tunnel_1_2_1]\n"
      "line=Mode=ESP,TUNNEL\nline=Auth=2/256,1/160\nline=Enc=1/256\nline=Dh=2\nline=Lifetime=3600\n"
      "line=Src=lan\nline=Dst=web\nline=keepalive=0\n";
constexpr const char* kIpsecAlgorithms
    = "[algorithm]\nline=[Hash]\nline=0=hmac-md5,1,1,128\nline=1=hmac-sha1,1,1,160\nline=2=hmac-sha256,1,1,256\n"
      "line=3=none,0,1,0\nline=[Encryption]\nline=0=null,0,1,0\nline=1=aes,1,1,128-256/64\nline=2=3des,1,1,192\n"
      "[vpntunnel]\nline=[Global]\nline=Tunnels=Tunnel_1\nline=[Tunnel_1]\nline=Name=Roaming users\n"
      "line=Mode=AGGRESSIVE\n";

// A user of a firmware-5 directory, and the choice of it that opens its edition.
const TAreas kUsersV5 = {{"users.txt", "[user uid=bob,ou=users,o=corp]\nSn=Builder\nGivenName=Bob\ncn=Bob Builder\nUid=bob\n"
                                         "TavrikAuth-method=PLAIN\n"}};
constexpr const char* kUserEditV5 = "tabUserFilter.1>grUser=uid=bob,ou=users,o=corp>bModifyUser";
constexpr const char* kUserPasswordV5 = "tabUserFilter.1>grUser=uid=bob,ou=users,o=corp>bModifyUser|bModifyPassword";

// A user of the later firmwares' directory, whose certificate the appliance shows, and the choice of it in
// the objects window that opens its edition.
const TAreas kUsersV2 = {{"users.txt", "[user uid=bob,ou=users,o=corp]\nsn=Builder\ngivenName=Bob\ncn=Bob Builder\n"
                                         "uid=bob\nmail=bob@corp\nTavrikAuth-method=SRP\n"}};
constexpr const char* kUserEditV2 = "vstObjectDB=uid=bob,ou=users,o=corp>bModify";

// A firmware-5 appliance's named address translation and URL filter slots, for their editors.
const TAreas kSlotsV5 = {{"slots.txt", "[nat 1]\nname=Outbound\nline=[NAT]\nline=map out lan -> Firewall_out # outbound\n"
                                       "[url 1]\nname=Web\nline=[URL]\n"}};

// The SSL VPN portal: a web server on a host of the shipped objects and the
// profile the access rule names, a usable directory and the authentication.
const TAreas kSslVpnAreas = {
    {"xvpn.txt", "[config]\nHttpServerState=on\nXServerState=off\nstate=on\nProfileAccess=Default\nXvpnID=staff\n"
                 "HttpRewriteURL=vpnmask\nHttpHeaderLoginTag=X-Login\nCheckClientCert=off\n[MaxValue]\n"
                 "HttpServer=64\nHttpServerAlias=24\nUrlsOnWhiteList=32\nXServer=32\n[http intranet]\nhost=web\n"
                 "port=http\nlink=Intranet\nurl=portal/index.html\nfwport=8001\nhidden=0\nwhitelisturls=\n"
                 "OwaCompatibility=0\nBasicAuth=0\nOwa=0\nlotus=0\n[profile cn=staff,ou=xvpn,o=corp]\n"
                 "TavrikIdXvpn=staff\nTavrikXvpn-server-http=intranet\ndescription=All staff\n"},
    {"ldap.txt", "[directory]\nkind=internal\nState=1\no=corp\ndc=example\nMethod=SRP\n[check]\noutcome=ok\n"},
    {"auth.txt", "[interface 0]\nstate=on\n[interface 1]\nstate=on\n"}};

const TWindow kWindows[] = {
    {"proxymod", "HttpProxyConfiguration", "7", "3",
     {{"forConfigProxyHttp::Caption", "Http proxy configuration", "Configuration du proxy HTTP", "window forConfigProxyHttp="},
      {"forConfigProxyHttp::cbEnableHTTPProxy::Caption", "Enable HTTP proxy", "Activer le proxy HTTP", "text cbEnableHTTPProxy="},
      {"forConfigProxyHttp::tsBlockPage::Caption", "Block page", "Page de blocage", "tab tsBlockPage="},
      {kCodeText, "Icap Reqmod", "Module ICAP Reqmod", "item tvRubrik.3="},
      {"forConfigProxyHttp::labReqmodHost::Caption", "Icap host name:", "Nom de l'hote ICAP :", "text labReqmodHost="},
      {"forConfigProxyHttp::labPartialDL::Caption", "Behavior on partial download:",
       "Comportement des telechargements partiels :", "text labPartialDL="},
      {"forConfigProxyHttp::labInfectedFileDetected::Caption", "On infected file detected",
       "Fichier infecte detecte", "text labInfectedFileDetected="},
      {"forConfigProxyHttp::labExternalProxyService::Caption", "Port name:", "Nom du port :",
       "text labExternalProxyService="},
      {"forConfigProxyHttp::bOK::Caption", "&Send", "&Envoyer", "text bOK="},
      // An empty object button shows the shared text.
      {kCodeText, "<Choose object>", "<Choisir un objet>", "text btExternalProxyObjectHost="},
      {kCodeText, "Service name", "Nom du service", "column tlPortlist.0="}}},
    {"proxymod", "LaunchProxySmtp", "7", "3",
     {{"forProxySMTP::Caption", "SMTP Proxy", "Proxy SMTP", "window forProxySMTP="},
      {"forProxySMTP::cbEnableSmtpProxy::Caption", "Enable SMTP proxy", "Activer le proxy SMTP", "text cbEnableSmtpProxy="},
      {"forProxySMTP::twExternalProxy::Caption", "External proxy", "Proxy externe", "tab twExternalProxy="},
      {kCodeText, "Smtp filters", "Filtres SMTP", "item tvRubrik.7="},
      {"forProxySMTP::gbExtraCommand::Caption", "Extra commands to authorize", "Commandes supplementaires autorisees",
       "text gbExtraCommand="},
      {"forProxySMTP::labChangeAll::Caption", "Change all", "Tout changer", "text labChangeAll="},
      {kCodeText, "Command list", "Liste des commandes", "column tlExtraCmdList.0="}}},
    {"proxymod", "LaunchProxyPop3", "7", "3",
     {{"forProxyPOP3::Caption", "Pop3 Proxy", "Proxy POP3", "window forProxyPOP3="},
      {"forProxyPOP3::cbEnablePop3Proxy::Caption", "Enable POP3 proxy", "Activer le proxy POP3", "text cbEnablePop3Proxy="},
      {kCodeText, "GenericCommands", "Commandes generiques", "item tvRubrik.3="},
      {kCodeText, "Authorization", "Autorisation", "column dxtlGenericCommand.1="},
      {"forProxyPOP3::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}}},
    {"proxymod", "FTPProxyConfiguration", "7", "3",
     {{"forProxyFtp::Caption", "FTP proxy", "Proxy FTP", "window forProxyFtp="},
      {"forProxyFtp::CbProxyState::Caption", "Enable FTP proxy", "Activer le proxy FTP", "text CbProxyState="},
      {"forProxyFtp::tsBypassList::Caption", "Bypass", "Contournement", "tab tsBypassList="},
      {kCodeText, "Modification commands", "Commandes de modification", "item tvRubrik.3="},
      {"forProxyFtp::labTransfertModeClient::Caption", "Client", "Cote client", "text labTransfertModeClient="},
      {"forProxyFtp::gbTransfertMode::Caption", "Transfert mode", "Mode de transfert", "text gbTransfertMode="},
      {kCodeText, "Command", "Commande", "column dxtlGenericCommand.0="},
      {kCodeText, "Server list", "Liste des serveurs", "column tlAuthorizedServerList.0="}}},
    {"proxymod", "ProxyGlobalConfiguration", "7", "3",
     {{"forGeneralProxy::Caption", "Proxy general configuration", "Configuration generale des proxys", "window forGeneralProxy="},
      {"forGeneralProxy::labRedirectedPorts::Caption", "Redirected ports :", "Ports rediriges :", "text labRedirectedPorts="},
      {"forGeneralProxy::panAdvancedProxies::Caption", "Accelerated Transparent Proxies", "Proxys transparents acceleres",
       "text panAdvancedProxies="},
      {"forGeneralProxy::bAdd::Caption", "&Add", "&Ajouter", "text bAdd="},
      {kCodeText, "Protocol", "Protocole", "column tlPort.0="}}},
    {"antispammod", "AntiSpamConfiguration", "9", "3",
     {{"forAntispamConfigurator::Caption", "Antispam configuration", "Configuration antispam",
       "window forAntispamConfigurator="},
      {"frmDnsblMain::cbEnabled::Caption", "Enable &DNSRBL antispam", "Activer l'antispam &DNSRBL", "text cbEnabled="},
      {"frmBlacklist::btEmpty::Caption", "&Empty list", "&Vider la liste", "text btEmpty="},
      {kCodeText, "DNS Target", "Cible DNS", "column vtZoneList.2="},
      {kCodeText, "Domain Whitelist", "Liste blanche des domaines", "item tvRubrik.8="},
      {"forAntispamConfigurator::bOK::Caption", "&Send", "&Envoyer", "text bOK="}}},
    {"antivirusmod", "AVConfig", "7", "3",
     {{"forAVConfig::gbFtp::Caption", "FTP Service antivirus message", "Message antivirus du service FTP", "text gbFtp="},
      {kCodeText, "Files", "Fichiers", "item tvRubrik.1="}}},
    {"authmod", "LaunchAuthenticationConfiguration", "2", "3",
     {{"forAuthentication::Caption", "Authentication setup", "Configuration de l'authentification",
       "window forAuthentication="},
      {"forAuthentication::gbRadius::Caption", "Enable radius authentication", "Activer l'authentification Radius",
       "text gbRadius="},
      {"forAuthentication::edSharedKey::TextHint", "(unchanged)", "(inchangee)", "placeholder edSharedKey="},
      {kCodeText, "Available methods", "Methodes disponibles", "item tvRubrik.2="}}},
    {"ldapmod", "SetupLDAPConfiguration", "9", "7",
     {{"forLDAPSetup::Caption", "LDAP database configuration", "Configuration de la base LDAP", "window forLDAPSetup="},
      {"forLDAPSetup::cbLDAPActive::Caption", "LDAP access is active", "L'acces LDAP est actif", "text cbLDAPActive="},
      {"forLDAPSetup::TsMapping::Caption", "Mapping", "Correspondances", "tab TsMapping="},
      {"forLDAPSetup::bLDAPWizard::Caption", "LDAP initialization wizard...", "Assistant d'initialisation LDAP...",
       "text bLDAPWizard="},
      {kCodeText, "Tavrik attribute", "Attribut Tavrik", "column grMapping.0="},
      {kCodeText, "Maped attribute", "Attribut associe", "column grMapping.1="}}},
    {"pkimod", "LaunchPKIConfiguration", "9", "c1",
     {{"forSetupPKI::Caption", "Internal PKI configuration", "Configuration de la PKI interne", "window forSetupPKI="},
      {"forSetupPKI::tsAuthority::Caption", "Authority", "Autorite", "tab tsAuthority="},
      {"forSetupPKI::bSaveCACert::Caption", "Export CA certificate...", "Exporter le certificat de l'AC...",
       "text bSaveCACert="}}},
    {"pkimod", "LaunchRequestList", "9", "c1",
     {{"forCertRequestList::bIgnore::Caption", "&Ignore", "&Ignorer", "text bIgnore="},
      {"forCertRequestList::bRefresh::Caption", "&Refresh", "&Actualiser", "text bRefresh="},
      {kCodeText, "User cn", "Nom commun", "column dxtList.2="},
      {kCodeText, "Created", "Creee le", "column dxtList.4="}}},
    {"vpnmod", "PreSharedKeyConfiguration", "9", "3",
     {{"forPSK::Caption", "VPN Pre-shared key configuration", "Configuration des cles partagees VPN", "window forPSK="},
      {"forPSK::cbShowPassword::Caption", "Show in text string", "Afficher en texte", "text cbShowPassword="}}},
    {"qosmod", "LaunchQosConfiguration", "9", "3",
     {{"forQoSConfigurator::Caption", "Quality of Service configuration", "Configuration de la qualite de service",
       "window forQoSConfigurator="},
      {kCodeText, "Class Based Queuing", "Files par classes", "item tvRubrik.3="},
      {kCodeText, "Priority", "Priorite", "column vtStringTree.2="}}},
    {"dhcpmod", "LaunchDHCPConfiguration", "9", "3",
     {{"forDHCPConfiguration::Caption", "DHCP Configuration", "Configuration DHCP", "window forDHCPConfiguration="},
      {kCodeText, "Gateway", "Passerelle", "item tvRubrik.2="}}},
    {"ntpmod", "LaunchNTPConfiguration", "9", "3",
     {{"forNTPConfig::Caption", "NTP Configuration", "Configuration NTP", "window forNTPConfig="},
      {"forNTPConfig::tsKeys::Caption", "Keys", "Cles", "tab tsKeys="},
      {"forNTPConfig::cbShowKeys::Caption", "Show the key data", "Afficher les cles", "text cbShowKeys="}}},
    {"snmpmod", "LaunchSnmpConfiguration", "9", "3",
     {{"forSNMPConfiguration::Caption", "SNMP Configuration", "Configuration SNMP", "window forSNMPConfiguration="},
      {"forSNMPConfiguration::cbEnableSNMP::Caption", "Enable SNMP", "Activer SNMP", "text cbEnableSNMP="},
      {"forSNMPConfiguration::tsAlarms::Caption", "Alarms", "Alarmes", "tab tsAlarms="}}},
    {"filtermod", "ManageFilterRules", "9", "3",
     {{"forFilterRulesManager::Caption", "Filter rules edition", "Edition des regles de filtrage",
       "window forFilterRulesManager="},
      {"forFilterRulesManager::cbUsedObjects::Caption", "Show used objects only", "Objets utilises seulement",
       "text cbUsedObjects="},
      {"frmRulesControlPanel::bUp::Hint", "Up a rule", "Monter une regle", "hint bUp="}}},
    {"filtermod", "EditImplicitRules", "9", "3",
     {{"forImplicitRules::Caption", "Implicit rules", "Regles implicites", "window forImplicitRules="},
      {"forImplicitRules::labCategories::Caption", "Filter categories :", "Categories de filtrage :",
       "text labCategories="}}},
    // The NAT and URL rules managers read slot 1 of their kind.
    {"natmod", "ManageNatRules", "9", "3",
     {{"forNatRulesManager::Caption", "NAT rules edition", "Edition des regles de NAT", "window forNatRulesManager="},
      {"forNatRulesManager::bExtraParams::Caption", "E&xtra parameters", "Parametres e&xtra",
       "text bExtraParams="},
      {kCodeText, "Original Source", "Source d'origine", "column TreeRules.5="}},
     nullptr,
     {{"slots.txt", "[nat 1]\nname=Outbound\nline=[NAT]\n"}}},
    {"urlmod", "ManageUrlRules", "9", "3",
     {{"forUrlRulesManager::Caption", "Url rules edition", "Edition des regles d'URL", "window forUrlRulesManager="},
      {"forUrlRulesManager::bPrint::Caption", "&Print", "&Imprimer", "text bPrint="},
      {kCodeText, "URL Group", "Groupe d'URL", "column TreeRules.3="}},
     nullptr,
     {{"slots.txt", "[url 1]\nname=Web\nline=[URL]\n"}}},
    // The dialogs that the windows open.
    {"ldapmod", "SetupLDAPConfiguration", "9", "7",
     {{"forLDAPWizard::Caption", "LDAP initialization wizard", "Assistant d'initialisation LDAP", "window forLDAPWizard="},
      {"forLDAPWizard::rbExternalLDAP::Caption", "External LDAP database", "Base LDAP externe", "text rbExternalLDAP="},
      {"forLDAPWizard::bPrevious::Caption", "< &Previous", "< &Precedent", "text bPrevious="},
      {"forLDAPWizard::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "bLDAPWizard",
     {{"pki.txt", "[ca]\ninitialized=0\n"}}}, // the wizard sets up a directory before the authority
    {"pkimod", "LaunchPKIConfiguration", "9", "c1",
     {{"forPKIInitializeWizard::Caption", "PKI wizard", "Assistant PKI", "window forPKIInitializeWizard="},
      {"forPKIInitializeWizard::cbActivateWebEnrolment::Caption", "Activate user enrolment",
       "Activer l'inscription des utilisateurs", "text cbActivateWebEnrolment="},
      {"forPKIInitializeWizard::butCRLUp::Hint", "Move the distribution point up", "Monter le point de distribution",
       "hint butCRLUp="},
      {"forPKIInitializeWizard::bNext::Caption", "&Next >", "&Suivant >", "text bNext="}},
     nullptr,
     {{"pki.txt", "[ca]\ninitialized=0\n"}}}, // an authority not set up yet: the window starts its wizard
    {"pkimod", "LaunchRequestList", "9", "c1",
     {{"forCertRequestOptions::Caption", "Request options", "Options des requetes", "window forCertRequestOptions="},
      {"forCertRequestOptions::tsMailService::Caption", "Mail service", "Service de messagerie", "tab tsMailService="},
      {"forCertRequestOptions::bMailServerSetup::Caption", "Mail server setup...", "Serveur de messagerie...",
       "text bMailServerSetup="},
      {"forCertRequestOptions::bOK::Caption", "&Send", "&Envoyer", "text bOK="}},
     "bExtraParam"},
    {"antispammod", "AntiSpamConfiguration", "9", "3",
     {{"dlgDnsblZoneEdit::Caption", "DNS Zone configuration", "Configuration de la zone DNS", "window dlgDnsblZoneEdit="},
      {"dlgDnsblZoneEdit::labDnsTarget::Caption", "&DNS Target :", "Cible &DNS :", "text labDnsTarget="},
      {"dlgDnsblZoneEdit::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "frmDnsblList/btAppend"},
    {"proxymod", "LaunchProxySmtp", "7", "3",
     {{"forSMTPFilterRules::Caption", "SMTP filter rules", "Regles de filtrage SMTP", "window forSMTPFilterRules="},
      {"frmRulesControlPanel::bAddSep::Hint", "Insert a separator", "Inserer un separateur", "hint bAddSep="},
      {kCodeText, "Destination", "Destinataire", "column TreeRules.4="},
      {"forSMTPFilterRules::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "tvRubrik.7"},
    {"filtermod", "ManageFilterRules", "9", "3",
     {{"forFilterActions::Caption", "Filter actions", "Actions de filtrage", "window forFilterActions="},
      {"forFilterActions::gbOptions::Caption", "Options", "Options de la regle", "text gbOptions="},
      {"forFilterActions::rbBlock::Caption", "Block", "Bloquer", "text rbBlock="},
      {kCodeText, "08 Class 1", "08 Catégorie 1", "item cbDscpList.1="},
      {"forFilterActions::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "TreeRules.0.10"}, // the action cell of the first rule
    // The QoS and intrusion-prevention cells of the first rule (a pass rule), shown in the expanded mode.
    {"filtermod", "ManageFilterRules", "9", "3",
     {{"forFilterRuleQOS::Caption", "Filter rule QOS parameters", "Parametres QoS de la regle",
       "window forFilterRuleQOS="},
      {"forFilterRuleQOS::gbQID::Caption", "QID", "File d'attente", "text gbQID="},
      {"forFilterRuleQOS::labQID::Caption", "Choose a QID :", "Choisissez une file :", "text labQID="},
      {"forFilterRuleQOS::bEditQos::Caption", "Edit QoS configuration", "Modifier la QoS", "text bEditQos="},
      {"forFilterRuleQOS::gbFairness::Caption", "Fairness", "Equite", "text gbFairness="},
      {"forFilterRuleQOS::labFairness::Caption", "Choose a fairness type :", "Type d'equite :", "text labFairness="}},
     "frmRulesControlPanel/bExpandedMode>TreeRules.0.12"},
    {"filtermod", "ManageFilterRules", "9", "3",
     {{"forFilterZELOptions::Caption", "Filter ZEL options", "Options ZEL de la regle", "window forFilterZELOptions="},
      {"forFilterZELOptions::labProfile::Caption", "Profile number :", "Numero du profil :", "text labProfile="},
      {"forFilterZELOptions::cbNoPlugin::Caption", "Don't attach plugin", "Sans greffon", "text cbNoPlugin="},
      {"forFilterZELOptions::cbNoMatch::Caption", "No match", "Sans correspondance", "text cbNoMatch="}},
     "frmRulesControlPanel/bExpandedMode>TreeRules.0.14"},
    {"networkmod", "NetworkConfigV5", "9", "3",
     {{"forBridgeWizardV5::Caption", "Bridge wizard", "Assistant de pont", "window forBridgeWizardV5="},
      {"forBridgeWizardV5::labUnique::Caption", "Your bridge name must be unique.",
       "Le nom du pont doit etre unique.", "text labUnique="},
      {"forBridgeWizardV5::rgAddressQuestion::Caption", " Do you want an address for your bridge or a DHCP? ",
       " Voulez-vous une adresse ou le DHCP pour le pont ? ", "text rgAddressQuestion="},
      {"forBridgeWizardV5::labInterfaces::Caption", "Choose the interfaces you want to put in your bridge",
       "Choisissez les interfaces du pont", "text labInterfaces="},
      {kCodeText, "Interfaces", "Interfaces éligibles", "text lblLeft="},
      {kCodeText, "Bridge", "Pont créé", "text lblRight="},
      {"forBridgeWizardV5::bNext::Caption", "&Next >", "&Suivant >", "text bNext="}},
     "miAddBridge"},
    {"networkmod", "NetworkConfigV5", "9", "3",
     {{"forVlanWizardV5::Caption", "Vlan wizard", "Assistant VLAN", "window forVlanWizardV5="},
      {"forVlanWizardV5::labTag::Caption", "Enter the Vlan tag :", "Etiquette du VLAN :", "text labTag="},
      {"forVlanWizardV5::rgExternal::Caption", " Is your Vlan an external interface? ",
       " Le VLAN est-il une interface externe ? ", "text rgExternal="},
      {"forVlanWizardV5::labMask::Caption", "Netmask :", "Masque :", "text labMask="},
      {"forVlanWizardV5::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "tvNetwork.1>miAddVlan"}, // a VLAN of the Ethernet interface chosen first
    {"networkmod", "NetworkConfigV5", "9", "3",
     {{"forDialupWizardV5::Caption", "Dialup wizard", "Assistant de connexion commutee", "window forDialupWizardV5="},
      {"forDialupWizardV5::labConfirm::Caption", "Confirm password :", "Confirmez le mot de passe :",
       "text labConfirm="},
      {"forDialupWizardV5::rgTypeQuestion::Caption", " What type of dialup do you want to create ? ",
       " Quel type de connexion voulez-vous creer ? ", "text rgTypeQuestion="},
      {"forDialupWizardV5::labPhone::Caption", "Phone number", "Numero de telephone", "text labPhone="},
      {"forDialupWizardV5::bPrevious::Caption", "< &Previous", "< &Precedent", "text bPrevious="}},
     "miAddDialup"},
    {"routemod", "RouteConfiguration", "9", "1003",
     {{"forRoutesConfiguration::Caption", "Routes configuration", "Configuration des routes",
       "window forRoutesConfiguration="},
      {"forRoutesConfiguration::tsAdvanced::Caption", "Advanced", "Avance", "tab tsAdvanced="},
      {"forRoutesConfiguration::cbGatewayFailover::Caption", "Gateway failover activated",
       "Bascule des passerelles active", "text cbGatewayFailover="}}},
    // The later firmwares' network window and the frames of every kind of interface.
    {"networkmod", "NetworkConfiguration", "9", "1003",
     {{"forNetworkConfiguration::Caption", "Network configuration", "Configuration du reseau",
       "window forNetworkConfiguration="},
      {"forNetworkConfiguration::bAdvanced::Caption", "&Advanced options", "Options &avancees", "text bAdvanced="},
      {"frmBridgeConfiguration::tsIdentity::Caption", "Identity", "Identite", "tab tsIdentity="},
      {"frmBridgeConfiguration::labDescription::Caption", "Description:", "Description :", "text labDescription="},
      {"frmBridgeConfiguration::labMacAddress::Caption", "Mac address :", "Adresse MAC :", "text labMacAddress="},
      {kCodeText, "Netmask", "Masque de sous-reseau", "column grAddresses.1="},
      {"frmEthernetConfiguration::gbCharacteristics::Caption", " Characteristics ", " Caracteristiques ",
       "text gbCharacteristics="},
      {"frmVLanConfiguration::labTag::Caption", "Tag :", "Etiquette :", "text labTag="},
      {"frmDialupConfiguration::labLogin::Caption", "Login:", "Identifiant :", "text labLogin="},
      {"frmDialupConfiguration::labSeconds::Caption", "Seconds", "secondes", "text labSeconds="},
      {"frmDialupConfiguration::seRedialTimeout::Suffix", " seconds", " secondes", "suffix seRedialTimeout="},
      {"frmDialupConfiguration::tsL2TPAdvanced::Caption", "Advanced", "Avance", "tab tsL2TPAdvanced="},
      {"frmDialupConfiguration::labRedialCount::Caption", "Redial count:", "Nombre de rappels :",
       "text labRedialCount="}}},
    // The wizards of the later firmwares' network window, from the tree's menu.
    {"networkmod", "NetworkConfiguration", "9", "1003",
     {{"forBridgeWizard::Caption", "Bridge wizard", "Assistant de pont", "window forBridgeWizard="},
      {"forBridgeWizard::labUnique::Caption", "Your bridge name must be unique.", "Le nom du pont doit etre unique.",
       "text labUnique="},
      {"forBridgeWizard::labDescription::Caption", "Description:", "Description :", "text labDescription="},
      {"forBridgeWizard::rgAddressQuestion::Caption", " Do you want an address for your bridge or a DHCP? ",
       " Voulez-vous une adresse ou le DHCP pour le pont ? ", "text rgAddressQuestion="},
      {"forBridgeWizard::labSeconds::Caption", "Seconds", "Secondes", "text labSeconds="},
      {"forBridgeWizard::labInterfaces::Caption", "Choose the interfaces you want to put in your bridge",
       "Choisissez les interfaces du pont", "text labInterfaces="},
      {kCodeText, "Interfaces", "Interfaces éligibles", "text lblLeft="},
      {kCodeText, "Bridge", "Pont créé", "text lblRight="},
      {"forBridgeWizard::bNext::Caption", "&Next >", "&Suivant >", "text bNext="}},
     "miTreeNewBridge"},
    {"networkmod", "NetworkConfiguration", "9", "1003",
     {{"forVlanWizard::Caption", "Vlan wizard", "Assistant VLAN", "window forVlanWizard="},
      {"forVlanWizard::labName::Caption", "Choose a name for your Vlan:", "Nom du VLAN :", "text labName="},
      {"forVlanWizard::labTag::Caption", "Enter the Vlan tag :", "Etiquette du VLAN :", "text labTag="},
      {"forVlanWizard::labMask::Caption", "Netmask :", "Masque :", "text labMask="},
      {"forVlanWizard::labInterface::Caption", "Choose the interface to attach this VLan to:",
       "Interface du VLAN :", "text labInterface="},
      {"forVlanWizard::rgExternal::Caption", " Is your Vlan an external interface? ",
       " Le VLAN est-il une interface externe ? ", "text rgExternal="},
      {"forVlanWizard::labType::Caption", "What type of network is it?", "Type de reseau :", "text labType="},
      {"forVlanWizard::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "miTreeNewVLan"}, // a VLAN of the bridge, the node chosen when the window opens
    {"networkmod", "NetworkConfiguration", "9", "1003",
     {{"forDialupWizard::Caption", "Dialup wizard", "Assistant de connexion commutee", "window forDialupWizard="},
      {"forDialupWizard::labUnique::Caption", "You must choose a name that will identify your dialup connection",
       "Choisissez le nom de la connexion", "text labUnique="},
      {"forDialupWizard::labConfirm::Caption", "Confirm password", "Confirmez le mot de passe", "text labConfirm="},
      {"forDialupWizard::rgTypeQuestion::Caption", " What type of dialup do you want to create ? ",
       " Quel type de connexion voulez-vous creer ? ", "text rgTypeQuestion="},
      {"forDialupWizard::labPhone::Caption", "Phone number", "Numero de telephone", "text labPhone="},
      {"forDialupWizard::labSecret::Caption", "Tunnel secret:", "Secret du tunnel :", "text labSecret="},
      {"forDialupWizard::rgGateway::Caption", "Add the dialup peer as a gateway?",
       "Ajouter le correspondant comme passerelle ?", "text rgGateway="},
      {"forDialupWizard::bPrevious::Caption", "< &Previous", "< &Precedent", "text bPrevious="}},
     "miTreeNewDialup"},
    {"networkmod", "NetworkConfiguration", "9", "1003",
     {{"forAdvanced::Caption", "Advanced parameters", "Parametres avances", "window forAdvanced="},
      {"forAdvanced::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "bAdvanced"},
    {"networkmod", "NetworkConfiguration", "9", "1003",
     {{"forMacAddress::Caption", "Mac Address", "Adresse MAC", "window forMacAddress="},
      {"forMacAddress::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "frmBridgeConfiguration/bEditMac"}, // the bridge's, the node chosen when the window opens
    // The details of a user request, from the list of the user requests.
    {"pkimod", "LaunchRequestList", "9", "c1",
     {{"forCertRequestDetails::Caption", "Request properties", "Proprietes de la requete",
       "window forCertRequestDetails="},
      {kCodeText, "Last name", "Nom de famille", "item dxProperties.2="},
      {kCodeText, "Certificate request", "Demande de certificat", "item dxProperties.8="},
      {"forCertRequestDetails::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "dxtList.0>bModify", {}, "1"},
    // The PPTP server's limit, from the PPTP window, which reads the appliance's PPTP server as it opens.
    {"vpnmod", "PPTPConfiguration", "9", "3",
     {{"forPPTPAdvanced::Caption", "Advanced parameters", "Parametres avances du PPTP", "window forPPTPAdvanced="},
      {"forPPTPAdvanced::bCancel::Caption", "&Cancel", "&Annuler", "text bCancel="}},
     "bAdvancedOptions",
     {{"pptp.txt", "[pptp]\nstate=1\nMPPE128=1\n"}}},
    // The current firmwares' authentication window, every page of it: the
    // texts of its code as well as those of its named controls.
    {"authmod", "LaunchAuthConfig", "9", "3",
     {{"forAuth::Caption", "Authentication", "Authentification", "window forAuth="},
      {"forAuth::tsWebPortal::Caption", "Web Portal", "Portail web", "tab tsWebPortal="},
      {kCodeText, "Certificates", "Certificats", "column tlTrustedCA.0="},
      {kCodeText, "Validity of password:", "Validite du mot de passe :", nullptr},
      {kCodeText, "Trusted certificate authorities", "Autorites de confiance", nullptr},
      {kCodeText, "Server netbios name:", "Nom NetBIOS du serveur :", nullptr},
      // The counters' units, the key edits' grey text and the none entry of the mail groups.
      {"forAuth::udIntMinAuthDur::Suffix", " minutes", " min", "suffix udIntMinAuthDur="},
      {"forAuth::udIntUserPwdDelay::Suffix", " days", " jours", "suffix udIntUserPwdDelay="},
      {"forAuth::ediRadiusSharedKey::TextHint", "(unchanged)", "(inchangee)", "placeholder ediRadiusSharedKey="},
      {kCodeText, "none", "aucun", "item cbIntMailgroup.0="},
      {kCodeText, "none", "aucun", "item cbExtMailgroup.0="}}},
    // The firmware-5 network window, its interface pages and its routes.
    {"networkmod", "NetworkConfigV5", "9", "3",
     {{kCodeText, "Host/Network", "Hote/Reseau", "column grStaticRoute.0="},
      {kCodeText, "Static routes :", "Routes statiques :", nullptr},
      {kCodeText, "Lease time (s) :", "Duree du bail (s) :", nullptr},
      {kCodeText, "Telephone number :", "Numero de telephone :", nullptr}}},
    // The objects database, its choice and the creation wizards of every kind.
    {"objectsmod", "ObjectDBEditor", "9", "3", {}},
    {"objectsmod", "ObjectSelect", "9", "3", {}},
    {"objectsmod", "HostCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "NetworkCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "RangeCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "GroupCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "ServiceCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "ServiceGroupCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "ProtocolCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "UserCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "UserGroupCreationWizardV2", "9", "3", {}, nullptr, {}, ""},
    {"objectsmod", "ShowUserGroupWizardWithMember", "9", "3", {}, nullptr, {}, "uid=bob,ou=users,o=corp"},
    // A user's edition from the objects database, with the viewer of the user's certificate.
    {"objectsmod", "ObjectDBEditor", "9", "10141",
     {{"dlgUserEditV2::Caption", "User edition", "Edition de l'utilisateur", "window dlgUserEditV2="},
      {kCodeText, "Country (C)", "Pays (C)", "item sgIssuer.0="},
      {kCodeText, "Common Name (CN)", "Nom commun (CN)", "item sgSubject.4="},
      {kCodeText, "Issued On", "Emis le", "item sgValidity.0="},
      {kCodeText, "Firewall date and time: ", "Date et heure du pare-feu : ", "item sgValidity.2="}},
     kUserEditV2, kUsersV2},
    // The calendars manager and a calendar's editor, of both families.
    {"objectsmod", "ConfigCalendars", "9", "3",
     {{"forCalendars::Caption", "Calendars manager", "Gestionnaire des calendriers", "window forCalendars="},
      {"forCalendars::bModify::Caption", "&Modify", "&Modifier", "text bModify="},
      {kCodeText, "InternalName", "Nom interne", "column grCalendars.3="}}},
    {"objectsmod", "ConfigCalendarsV5", "1", "3",
     {{"forCalendarsV5::Caption", "Calendars manager", "Gestionnaire des calendriers", "window forCalendarsV5="},
      {"forCalendarsV5::bRemove::Caption", "&Remove", "&Supprimer", "text bRemove="}}},
    {"objectsmod", "CalendarAdd", "9", "3",
     {{"forCalendarEdit::Caption", "Calendar edit", "Modification du calendrier", "window forCalendarEdit="},
      {"forCalendarEdit::lblName::Caption", "Name :", "Nom :", "text lblName="}},
     nullptr, {}, "office"},
    {"objectsmod", "CalendarAddV5", "1", "3",
     {{"forCalendarEditV5::Caption", "Calendar edit", "Modification du calendrier", "window forCalendarEditV5="},
      {"forCalendarEditV5::lblCalendar::Caption", "Calendar :", "Calendrier :", "text lblCalendar="}},
     nullptr, {}, "office"},
    {"checkmod", "CheckConfiguration", "9", "3",
     {{"forcheck::Caption", "Configuration check", "Verification de la configuration", "window forcheck="},
      {"forcheck::labUsage::Caption", "The item is used in the following modules :",
       "L'element est utilise dans les modules suivants :", "text labUsage="}}},
    // The windows whose files attach no translator: their base form translates them when they are shown.
    {"dnsmod", "LaunchDNSConfiguration", "9", "3", {}},
    {"autoupdatemod", "SetupAutoUpdateConfiguration", "9", "3", {}, nullptr,
     {{"autoupdate.txt", "[autoupdate]\nversion=4.2\n[component Antispam]\nstate=1\nperiod=1d\nretries=0\n"
                         "url=http://updates.example.net/1\nstart=02:30\n"}}},
    {"ddnsmod", "LaunchDynaDNSConfig", "9", "3", {}},
    {"ddnsmod", "LaunchDynaDNSConfig", "9", "3", {}, "bAdd"},
    {"urlmod", "UrlGroupsEdit", "9", "3", {}},
    // The filter slots' weekly programs, with every right as the console asks; the IPsec slots.
    {"slotsmod", "SlotScheduler", "9", "ffffffff", {}, nullptr,
     {{"slots.txt", "[filter]\nactive=1\n[filter 1]\nname=Default\nline=[Filter]\n[nat]\nactive=2\n[nat 2]\n"
                    "name=Outbound\nline=[NAT]\n[url 1]\nname=Web\n[program filter]\nstate=1\n"
                    "1=07:00;07:00;07:00;07:00;07:00;;\n[program nat]\nstate=1\n2=08:00;;;;;;\n[program vpn]\n"
                    "state=1\n[program url]\nstate=1\n"}}},
    {"slotsmod", "SlotManager", "9", "3", {}, nullptr, {}, "vpnmod"},
    {"vpnmod", "CertificatesConfiguration", "9", "3", {}, nullptr,
     {{"certs.txt", "[cert fw_cert]\ntype=privkey\nIssuer=CN=Site CA\nSubject=CN=gateway\n"
                    "NotBefore=Jan  1 00:00:00 2026 GMT\nNotAfter=Jan  1 00:00:00 2027 GMT\n[cert nantes]\ntype=cert\n"
                    "[cert Site_CA]\ntype=ca\nlabel=Site CA\n"},
      {"pki.txt", "[ca]\ninitialized=1\n"}}},
    {"vpnmod", "PPTPConfiguration", "9", "3", {}, nullptr, {{"pptp.txt", "[pptp]\nstate=1\nMPPE128=1\n"}}},
    // The IPsec tunnel editor, from the IPsec module's slot manager: Edit on slot 3.
    {"slotsmod", "SlotManager", "9", "3", {}, "grSlots.2>bEdit",
     {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}}, "vpnmod"},
    // Its tunnel creation wizard (New) and its slot properties.
    {"slotsmod", "SlotManager", "9", "3", {}, "grSlots.2>bEdit|btNew",
     {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}}, "vpnmod"},
    {"slotsmod", "SlotManager", "9", "3", {}, "grSlots.2>bEdit|bSlotProperties",
     {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}}, "vpnmod"},
    // The choice of the tunnel's local end, from its button.
    {"slotsmod", "SlotManager", "9", "3",
     {{"VPNDynLocalForm::Caption", "Local Firewall", "Extremite locale", "window VPNDynLocalForm="},
      {kCodeText, "Choose the local firewall's interface:", "Interface locale du pare-feu :", nullptr}},
     "grSlots.2>bEdit|bbLocal", {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}}, "vpnmod"},
    {"sslvpnmod", "XvpnConfiguration", "9", "3", {}, nullptr, kSslVpnAreas},
    // The firmware-5 filter editor, from the filter slots' manager of a firmware-5 appliance: Edit on slot 1.
    {"slotsmod", "SlotManager", "1", "3", {}, "grSlots.0>bEdit", {}, "filtermod"},
    // The firmware-5 choices of a rule's source and service, and the objects edition, on a firmware-5 appliance.
    {"objectsmod", "HostObjectSelectV5", "1", "3",
     {{"dlgHostObjectSelect::Caption", "Objects selection", "Choix des objets", "window dlgHostObjectSelect="},
      {"dlgHostObjectSelect::tsHostGroup::Caption", "Host group", "Groupe d'hotes", "tab tsHostGroup="},
      {kCodeText, "Find:", "Chercher :", nullptr},
      {kCodeText, "Filter:", "Filtre :", nullptr},
      {kCodeText, "Operator :", "Operateur :", nullptr}}},
    {"objectsmod", "ServiceObjectSelectV5", "1", "3",
     {{"dlgServiceObjectSelectV5::Caption", "Objects selection", "Choix des objets", "window dlgServiceObjectSelectV5="},
      {"dlgServiceObjectSelectV5::tsServiceGroup::Caption", "Service group", "Groupe de services",
       "tab tsServiceGroup="}}},
    {"objectsmod", "ObjectEditV5", "1", "47",
     {{"forObjectEdit::Caption", "Objects Edition", "Edition des objets", "window forObjectEdit="},
      {"forObjectEdit::btHostToGroup::Hint", "Into the group", "Dans le groupe", "hint btHostToGroup="},
      {kCodeText, "Use this buttons or  the Drag'n Drop to move your hosts.",
       "Deplacez les hotes avec ces boutons ou en les glissant.", nullptr},
      {kCodeText, "Use this buttons or  the Drag'n Drop to move your services.",
       "Deplacez les services avec ces boutons ou en les glissant.", nullptr}}},
    // What to reactivate once renamed objects reached the rules.
    {"objectsmod", "ChooseReactivation", "1", "3",
     {{"forReactivation::Caption", "Choose what to reactivate", "Choix des reactivations", "window forReactivation="},
      {"forReactivation::labChoose::Caption", "Choose the slot type you want to reactivate.",
       "Choisissez les slots a reactiver.", "text labChoose="}}},
    // Its user and user group creation wizards, from the directory lists.
    {"objectsmod", "ObjectEditV5", "1", "47",
     {{"forUserWizardV5::Caption", "User creation wizard", "Assistant de creation d'utilisateur",
       "window forUserWizardV5="},
      {"forUserWizardV5::labCertificateHelp::Caption",
       "If you want to manage a certificate for this user, you MUST enter his/her Email address.",
       "Pour gerer un certificat de cet utilisateur, saisissez son adresse e-mail.", "text labCertificateHelp="}},
     "bAddUser"},
    {"objectsmod", "ObjectEditV5", "1", "47",
     {{"dlgUserEditV5::Caption", "User edition", "Edition de l'utilisateur", "window dlgUserEditV5="},
      // The viewer of the user's certificate.
      {kCodeText, "Organization (O)", "Organisation (O)", "item sgIssuer.2="},
      {kCodeText, "Expires On", "Expire le", "item sgValidity.1="}},
     kUserEditV5, kUsersV5},
    // Its password, from the user edition. (Untouched, its OK keeps it open: it takes no empty password; so the
    // language test alone checks it.)
    {"objectsmod", "ObjectEditV5", "1", "47",
     {{"dlgAuthPassword::Caption", "Authentication password", "Mot de passe d'authentification",
       "window dlgAuthPassword="}},
     kUserPasswordV5, kUsersV5},
    {"objectsmod", "ObjectEditV5", "1", "47",
     {{"forUserGroupWizard::Caption", "User group creation wizard", "Assistant de creation de groupe",
       "window forUserGroupWizard="}},
     "bAddUserGroup"},
    // The firmware-5 address translation and URL filter editors, from their slot managers: Edit on slot 1.
    {"slotsmod", "SlotManager", "1", "3",
     // The title, the shared text, names the slot.
     {{kCodeText, "NAT rules edition", "Edition des regles de NAT", nullptr},
      {"forNatEdit::tsHosts::Caption", "Hosts", "Hotes", "tab tsHosts="},
      {kCodeText, "Slot Name :", "Nom du slot :", nullptr}},
     "grSlots.0>bEdit", kSlotsV5, "natmod"},
    {"slotsmod", "SlotManager", "1", "3",
     {{kCodeText, "Url filtering rules edition", "Edition du filtrage d'URL", nullptr},
      {"forUrlFilterEdit::bEditObjects::Caption", "Edit objects", "Modifier les objets", "text bEditObjects="}},
     "grSlots.0>bEdit", kSlotsV5, "urlmod"},
    // The SSL VPN window's new-name input (a new HTTP server) and its application-launch wizard.
    {"sslvpnmod", "XvpnConfiguration", "9", "3",
     {{"FInputNewName::Caption", "Enter new name", "Saisissez le nouveau nom", "window FInputNewName="},
      {"FInputNewName::lblName::Caption", "Name :", "Nom du serveur :", "text lblName="}},
     "miAddHttpServer", kSslVpnAreas},
    {"sslvpnmod", "XvpnConfiguration", "9", "3",
     {{"FWizLaunchApplication::Caption", "External launch application Wizard",
       "Assistant de lancement d'application externe", "window FWizLaunchApplication="},
      {"FWizLaunchApplication::rgOperationSystem::Caption", "Choose operation system", "Systeme d'exploitation",
       "text rgOperationSystem="}},
     "ZelBtnWizAppletLanching", kSslVpnAreas},
    {"zelmod", "LaunchZELConfiguration", "9", "3",
     // The address list's peer host, the any pseudo-object, under its translated name.
     {{kCodeText, "<Any>", "<Toutes>", "text bPeerHostForAddressList="}}},
    {"vulnmod", "PVMConfiguration", "9", "3", {}},
    // The trap wizard of the SNMP window, on an agent that runs.
    {"snmpmod", "LaunchSnmpConfiguration", "9", "3", {}, "btAdd",
     {{"snmp.txt", "[snmp]\nstate=on\nauthtrapenable=off\ncommunity=public\nlocation=Server room 2\n"
                   "[trap v1 nms1]\ncommunity=traps1\nPort=162\n"}}},
    {"snmpmod", "LaunchSnmpConfiguration", "9", "3", {}, "grTrap.0>bEditTrap",
     {{"snmp.txt", "[snmp]\nstate=on\nauthtrapenable=off\ncommunity=public\nlocation=Server room 2\n"
                   "[trap v1 nms1]\ncommunity=traps1\nPort=162\n"}}},
    // With the rights on objects and users that the import asks.
    {"objectsmod", "ObjectDBEditor", "9", "10141", {}, "bImport"},
    {"antivirusmod", "LaunchAntivirusConfiguration", "7", "3", {}},
    {"authmod", "LaunchAuthConfig", "9", "3", {}, "bLDAPWizard"},
};

TEST_F(ModuleWindowsTest, EveryWindowSpeaksTheProgramsLanguage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString language = folder.filePath("language.txt");
    {
        // A translation file holds 8-bit text (Windows-1252).
        QFile file(language);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const TWindow& window : kWindows)
            for (const TText& text : window.texts)
                file.write(QString("%1=%2\r\n%3\r\n").arg(text.key, text.english, text.translation).toLatin1());
    }
    for (const TWindow& window : kWindows) {
        SCOPED_TRACE(std::string(window.exportName) + (window.inner ? std::string(" then ") + window.inner : ""));
        QStringList options{"--language", language, "--texts", "--unreached"};
        if (window.inner)
            options << "--inner" << window.inner;
        if (window.object)
            options << "--object" << window.object;
        QTemporaryDir other;
        if (!window.areas.empty()) {
            TAreas areas(std::begin(kAreas), std::end(kAreas));
            areas.insert(areas.end(), window.areas.begin(), window.areas.end());
            FillState(other, areas);
        }
        const TRun run = Open(window.module, window.exportName, window.version, window.level, options,
                              window.areas.empty() ? nullptr : &other);
        EXPECT_EQ(run.ExitCode, 0) << run.Out.toStdString();
        if (run.ExitCode != 0)
            continue;
        // The window itself, not a box that tells why it did not open.
        EXPECT_FALSE(run.Out.contains("window ForZelMessageDlg=")) << run.Out.toStdString();
        for (const TText& text : window.texts) {
            if (!text.shown)
                continue;
            const QString expected = QString(text.shown) + text.translation;
            EXPECT_TRUE(Lines(run).contains(expected) || Lines(run).contains(expected + " [picture]"))
                << expected.toStdString() << "\n" << run.Out.toStdString();
        }
        // Every caption shown reaches a translator, the data aside.
        const QStringList unreached = Unreached(run);
        EXPECT_TRUE(unreached.isEmpty()) << unreached.join('\n').toStdString();
    }
}

// A window planted without its translation fails the caption check; one on
// the base form whose file attaches no translator passes it.
TEST_F(ModuleWindowsTest, AWindowWithoutItsTranslationFailsTheCheck)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString language = folder.filePath("language.txt");
    {
        QFile file(language);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("forPlanted::Caption=Window of a module\r\nFenetre d'un module\r\n");
    }
    struct Case {
        const char* library;
        const char* exportName;
        QStringList unreached;
    };
    const Case cases[] = {
        {"modhost_WindowFake.so", "ShowWindow",
         {"unreached window WindowFake=Window of a module", "unreached text <QLabel>=A window that a module export opened."}},
        {"modhost_BasicWindowFake.so", "ShowBasicWindow", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const TRun run = RunModHost({"--library", c.library, "--export", c.exportName, "--language", language,
                                     "--texts", "--unreached"});
        ASSERT_EQ(run.ExitCode, 0) << run.Out.toStdString();
        EXPECT_EQ(Unreached(run), c.unreached) << run.Out.toStdString();
    }
}

// What a window does once a button is pressed: the boxes it shows, the lines
// and files the appliance receives, whether it stayed open, what a choice gave back.
QStringList Effects(const TRun& run)
{
    QStringList effects;
    for (const QString& line : run.Out.split('\n'))
        if (line.startsWith("box ") || line.startsWith("sent ") || line.startsWith("upload ")
            || line.startsWith("open ") || line.startsWith("chosen "))
            effects << line;
    return effects;
}

// The faults of a window opened untouched in English and under a complete
// translation (every text it looked up in English, translated): a box at
// Cancel, a caption left in English (its data controls aside), or another
// effect of the button that sends than in English. open: the host's run of
// the window with those options.
QStringList UntouchedFaults(const std::function<TRun(const QStringList&)>& open, const char* send)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {"no folder for the translation"};
    const QString language = folder.filePath("complete.txt");
    QStringList faults;
    const auto run = [&](const char* what, const QStringList& options) {
        const TRun done = open(options);
        if (done.ExitCode != 0)
            faults << QString("%1: the host ended with %2:\n%3").arg(what).arg(done.ExitCode).arg(done.Out);
        // The window itself was pressed (then each window named after it), not a box that tells why it did not open.
        const QStringList pressed = done.Out.split('\n').filter(QRegularExpression("^pressed "));
        const qsizetype presses = options.value(options.indexOf("--press") + 1).split('|').size();
        if (pressed.size() != presses || pressed[0].startsWith("pressed ForZelMessageDlg/"))
            faults << QString("%1: no button of the window pressed:\n%2").arg(what, done.Out);
        return done;
    };
    const TRun english = run("Cancel in English", {"--press", "bCancel", "--complete-translation", language});
    const TRun translated
        = run("Cancel translated",
              {"--language", language, "--press", "bCancel", "--texts", "--unreached", "--translated"});
    for (const TRun* cancel : {&english, &translated})
        for (const QString& effect : Effects(*cancel))
            faults << (cancel == &english ? "Cancel in English: " : "Cancel translated: ") + effect;
    for (const QString& line : Unreached(translated))
        faults << "translated: " + line;
    // The boxes of Send speak each language: they count, not their texts.
    const auto sent = [](const TRun& done) {
        QStringList effects = Effects(done);
        for (QString& effect : effects)
            if (effect.startsWith("box "))
                effect = "box";
        return effects;
    };
    const QStringList sentInEnglish = sent(run("Send in English", {"--press", send}));
    const QStringList sentTranslated = sent(run("Send translated", {"--language", language, "--press", send}));
    if (sentInEnglish != sentTranslated)
        faults << "Send in English:\n" + sentInEnglish.join('\n') + "\nSend translated:\n" + sentTranslated.join('\n');
    return faults;
}

// A window opened untouched by the language test: the module, the export, the
// appliance's command version, the rights, the button that sends, and the
// areas and object it needs (as for kWindows).
struct TUntouched {
    const char* name; // of the case
    const char* module;
    const char* exportName;
    const char* version;
    const char* level;
    // "|" before the button of the window the dialog was opened from, pressed next (the host's --press).
    const char* send;
    TAreas areas = {};
    const char* object = nullptr;
    // A dialog of the window, opened by this control (the host's --inner): the one checked.
    const char* inner = nullptr;
};


const TUntouched kUntouched[] = {
    // A server with its pool: the untouched window's Send closes it.
    {"PPTP", "vpnmod", "PPTPConfiguration", "9", "3", "bOK",
     {{"pptp.txt", "[pptp]\nstate=1\npool=servers\ncryptorequired=1\nMPPE128=1\n"}}},
    {"LDAP", "ldapmod", "SetupLDAPConfiguration", "9", "7", "bOK"},
    {"Livefeed", "autoupdatemod", "SetupAutoUpdateConfiguration", "9", "3", "bOK",
     {{"autoupdate.txt", "[autoupdate]\nversion=4.2\n[component Antispam]\nstate=1\nperiod=1d\nretries=0\n"
                         "url=http://updates.example.net/1\nstart=02:30\n"}}},
    // With the vulnerability right, without which Send stays disabled.
    {"Vulnerabilities", "vulnmod", "PVMConfiguration", "9", "100003", "bOK"},
    {"Authentication", "authmod", "LaunchAuthConfig", "9", "3", "bOK"},
    {"NTP", "ntpmod", "LaunchNTPConfiguration", "9", "3", "bOK"},
    {"DHCP", "dhcpmod", "LaunchDHCPConfiguration", "9", "3", "bOK"},
    {"SNMP", "snmpmod", "LaunchSnmpConfiguration", "9", "3", "bOK"},
    {"QoS", "qosmod", "LaunchQosConfiguration", "9", "3", "bOK"},
    {"PreSharedKeys", "vpnmod", "PreSharedKeyConfiguration", "9", "3", "bOK"},
    {"HttpProxy", "proxymod", "HttpProxyConfiguration", "7", "3", "bOK"},
    {"SmtpProxy", "proxymod", "LaunchProxySmtp", "7", "3", "bOK"},
    {"Pop3Proxy", "proxymod", "LaunchProxyPop3", "7", "3", "bOK"},
    {"FtpProxy", "proxymod", "FTPProxyConfiguration", "7", "3", "bOK"},
    {"Proxies", "proxymod", "ProxyGlobalConfiguration", "7", "3", "bOK"},
    {"Antispam", "antispammod", "AntiSpamConfiguration", "9", "3", "bOK"},
    {"Antivirus", "antivirusmod", "AVConfig", "7", "3", "bOK"},
    // With the rights without which OK stays disabled (the host presses no disabled button).
    {"Routes", "routemod", "RouteConfiguration", "9", "5003", "bOK"},
    {"Network", "networkmod", "NetworkConfiguration", "9", "1003", "bOK"},
    // With the modify and network rights.
    {"NetworkV5", "networkmod", "NetworkConfigV5", "9", "403", "bOK"},
    {"DNS", "dnsmod", "LaunchDNSConfiguration", "9", "3", "bOK"},
    {"DynamicDNS", "ddnsmod", "LaunchDynaDNSConfig", "9", "3", "bOK"},
    // With the intrusion-prevention right, without which Send stays disabled.
    {"Intrusion", "zelmod", "LaunchZELConfiguration", "9", "80003", "bOK"},
    {"OlderAuthentication", "authmod", "LaunchAuthenticationConfiguration", "2", "3", "bOK"},
    {"Calendars", "objectsmod", "ConfigCalendars", "9", "3", "bOK"},
    // The certificate wizard, from the VPN certificates' Add: untouched, it only cancels.
    {"CertificateWizard", "vpnmod", "CertificatesConfiguration", "9", "3", "bCancel",
     {{"certs.txt", "[cert fw_cert]\ntype=privkey\nIssuer=CN=Site CA\nSubject=CN=gateway\n[cert Site_CA]\ntype=ca\n"
                    "label=Site CA\n"},
      {"pki.txt", "[ca]\ninitialized=1\n"}},
     nullptr, "bAdd"},
    // The SSL VPN window: a web server on a host of the shipped objects and the profile the access rule names.
    {"SslVpn", "sslvpnmod", "XvpnConfiguration", "9", "3", "bOK", kSslVpnAreas},
    // The firmware-5 filter editor, from the filter slots' manager of a firmware-5 appliance: Edit on slot 1.
    {"Firmware5FilterEditor", "slotsmod", "SlotManager", "1", "3", "bOK", {}, "filtermod", "grSlots.0>bEdit"},
    // The tunnel creation wizard (New) and the slot properties of the IPsec tunnel editor: untouched, the
    // wizard only cancels.
    {"IpsecTunnelWizard", "slotsmod", "SlotManager", "9", "3", "bCancel",
     {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}}, "vpnmod", "grSlots.2>bEdit|btNew"},
    {"IpsecSlotProperties", "slotsmod", "SlotManager", "9", "3", "bOK",
     {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}}, "vpnmod", "grSlots.2>bEdit|bSlotProperties"},
    // The firmware-5 choices of a rule's source and service: OK gives back the same choice; the objects edition.
    {"Firmware5HostChoice", "objectsmod", "HostObjectSelectV5", "1", "3", "bOK"},
    {"Firmware5ServiceChoice", "objectsmod", "ServiceObjectSelectV5", "1", "3", "bOK"},
    {"Firmware5Objects", "objectsmod", "ObjectEditV5", "1", "47", "bOK"},
    // What to reactivate: OK gives back the kinds ticked as they came.
    {"Reactivation", "objectsmod", "ChooseReactivation", "1", "3", "bOK"},
    // Its user creation wizard: untouched, it only cancels. (The group list reads the directory again after
    // its group wizard, whatever that answered, so the group wizard is checked by the language test alone.)
    {"Firmware5UserWizard", "objectsmod", "ObjectEditV5", "1", "47", "bCancel", {}, nullptr, "bAddUser"},
    // The later firmwares' user edition, from the objects database: Modify on a user with a certificate.
    {"UserEditV2", "objectsmod", "ObjectDBEditor", "9", "10141", "bOK", kUsersV2, nullptr, kUserEditV2},
    // Its user edition: Modify on a user the "A, B, C" tab lists.
    {"Firmware5UserEdit", "objectsmod", "ObjectEditV5", "1", "47", "bOK", kUsersV5, nullptr, kUserEditV5},
    // The firmware-5 address translation and URL filter editors: Edit on slot 1 of their managers.
    {"Firmware5NatEditor", "slotsmod", "SlotManager", "1", "3", "bOK", kSlotsV5, "natmod", "grSlots.0>bEdit"},
    {"Firmware5UrlEditor", "slotsmod", "SlotManager", "1", "3", "bOK", kSlotsV5, "urlmod", "grSlots.0>bEdit"},
    // The SSL VPN window's new-name input and application-launch wizard: untouched, they only cancel.
    {"SslVpnNewName", "sslvpnmod", "XvpnConfiguration", "9", "3", "bCancel", kSslVpnAreas, nullptr, "miAddHttpServer"},
    {"SslVpnLaunchWizard", "sslvpnmod", "XvpnConfiguration", "9", "3", "bCancel", kSslVpnAreas, nullptr,
     "ZelBtnWizAppletLanching"},
    // The choice of the tunnel's local end: its OK, then the editor's Send.
    {"IpsecLocalChoice", "slotsmod", "SlotManager", "9", "3", "bOK|bOK",
     {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}}, "vpnmod", "grSlots.2>bEdit|bbLocal"},
    // The IPsec tunnel editor, from the slot manager of the IPsec module: Edit on slot 3.
    {"IpsecTunnelEditor", "slotsmod", "SlotManager", "9", "3", "bOK",
     {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}}, "vpnmod", "grSlots.2>bEdit"},
};

void PrintTo(const TUntouched& window, std::ostream* out)
{
    *out << window.name;
}

class UntouchedWindowTest : public ModuleWindowsTest, public ::testing::WithParamInterface<TUntouched> {};

// Cancel on the untouched window asks nothing, no caption stays in English,
// and the button that sends sends exactly what the English window sends.
TEST_P(UntouchedWindowTest, SendsUnderACompleteTranslationWhatItSendsInEnglish)
{
    const TUntouched& w = GetParam();
    const QStringList faults = UntouchedFaults(
        [&](const QStringList& options) {
            // Each run on the appliance as it was: the state copied afresh.
            QTemporaryDir fresh;
            TAreas areas(std::begin(kAreas), std::end(kAreas));
            areas.insert(areas.end(), w.areas.begin(), w.areas.end());
            FillState(fresh, areas);
            return Open(w.module, w.exportName, w.version, w.level,
                        options + (w.object ? QStringList{"--object", w.object} : QStringList())
                            + (w.inner ? QStringList{"--inner", w.inner} : QStringList()),
                        &fresh);
        },
        w.send);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ModuleWindows, UntouchedWindowTest, ::testing::ValuesIn(kUntouched),
                         [](const ::testing::TestParamInfo<TUntouched>& info) { return std::string(info.param.name); });

// A window whose line edits all get a typed text before its button that sends
// is pressed (the host's --type): a text with letters the page lacks, refused
// at that button, or a text of the page, which goes on as before.
struct TTyped {
    const char* name; // of the case
    const char* typed;
    bool refused;
    TUntouched window;
    // Typed into the cells of the window's grids instead, through their editors: a cell whose text the
    // window takes as its edit ends is refused there, each one.
    bool inCells = false;
    // Further options of the host: fields the window checks by a rule of its own first, settings it reads.
    QStringList more = {};
    // A line the appliance receives all the same, without the typed text: the drop of the pending changes
    // as the host closes the window that stayed open, the read of the window it was opened from.
    const char* alsoSent = nullptr;
};

const char* const kLacked = "Склад Łódź";
const char* const kOfThePage = "Château €";
// That text as the appliance gets it in a profile's name, which travels as the
// profile list is read (8-bit text), and in a command the session sends as UTF-8.
const QByteArray kOfThePageBytes = "Ch\xe2teau \x80";
const QByteArray kOfThePageUtf8 = "Ch\xc3\xa2teau \xe2\x82\xac";

// Services whose windows enable their edits only while the service runs.
const TAreas kSnmpOn
    = {{"snmp.txt", "[snmp]\nstate=on\nauthtrapenable=off\ncommunity=public\nlocation=Lyon\ncontact=Noc\n"}};
const TAreas kDhcpOn = {{"dhcp.txt", "[dhcp]\nstate=on\n"}};
const TAreas kIpsecSlots = {{"slots.txt", kIpsecSlot}, {"vpnfiles.txt", kIpsecAlgorithms}};
const TAreas kNtpOn = {{"ntp.txt", "[ntp]\nstate=on\nallowUnauth=on\n"}};
// A default router (the first principal gateway, a host of the objects) with its comment, and a static route.
const TAreas kRoutes = {{"network.txt", "[interface Ethernet0]\nState=1\nName=lan\nAddress=192.168.1.1\n"
                                        "Mask=255.255.255.0\nColor=40A0FF\n[route web]\nInterface=lan\nGateway=gw\n"
                                        "Color=FF0000\nComment=branch office\n[gateways]\nState=1\n"
                                        "GatewayThreshold=1\n[gateway PrincipalGateway gw]\nComment=main link\n"}};
// A time object, whose name and description are typed.
const TAreas kCalendars
    = {{"calendars.txt", "[calendar office]\ndn=cn=office\nhours=08:00-12:00;;;;;;\ndescription=Office\n"}};
// The dynamic DNS wizard's domain is checked on its first page, its server is the default one.
const QStringList kDdnsWizard = {"--set", "edDomain=example.net", "--setting", "DynDNSDefaultServer=web"};
constexpr const char* kDdnsFinish = "bNext>bNext>bNext>bNext|bOK";

const TTyped kTyped[] = {
    {"LDAP", kLacked, true, {"", "ldapmod", "SetupLDAPConfiguration", "9", "7", "bOK"}},
    // The appliance's identifier takes letters and digits only: left as it was.
    {"LDAPOfThePage", kOfThePage, false, {"", "ldapmod", "SetupLDAPConfiguration", "9", "7", "bOK"}, false,
     {"--set", "neFwid="}},
    {"Authentication", kLacked, true, {"", "authmod", "LaunchAuthConfig", "9", "3", "bOK"}},
    {"Antispam", kLacked, true, {"", "antispammod", "AntiSpamConfiguration", "9", "3", "bOK"}},
    {"QoS", kLacked, true, {"", "qosmod", "LaunchQosConfiguration", "9", "3", "bOK"}},
    {"OlderAuthentication", kLacked, true, {"", "authmod", "LaunchAuthenticationConfiguration", "2", "3", "bOK"}},
    {"Firmware5Objects", kLacked, true, {"", "objectsmod", "ObjectEditV5", "1", "47", "bOK"}},
    // Edits enabled by the running service; the first one of SNMP is its community, a secret.
    {"SNMP", kLacked, true, {"", "snmpmod", "LaunchSnmpConfiguration", "9", "3", "bOK", kSnmpOn}},
    {"SNMPOfThePage", kOfThePage, false, {"", "snmpmod", "LaunchSnmpConfiguration", "9", "3", "bOK", kSnmpOn}},
    {"DHCP", kLacked, true, {"", "dhcpmod", "LaunchDHCPConfiguration", "9", "3", "bOK", kDhcpOn}},
    {"Calendar", kLacked, true, {"", "objectsmod", "CalendarAdd", "9", "3", "bOK", {}, "office"}},
    // With the intrusion-prevention right, without which Send stays disabled; its OK handler is its own.
    {"Intrusion", kLacked, true, {"", "zelmod", "LaunchZELConfiguration", "9", "80003", "bOK"}},
    {"IntrusionOfThePage", kOfThePage, false, {"", "zelmod", "LaunchZELConfiguration", "9", "80003", "bOK"}},
    // Its Apply sends as well, and keeps the window open.
    {"IntrusionApply", kLacked, true, {"", "zelmod", "LaunchZELConfiguration", "9", "80003", "bApplyConfig"}},
    // Windows that ask before they are cancelled once the refusal kept them open.
    {"HttpProxy", kLacked, true, {"", "proxymod", "HttpProxyConfiguration", "7", "3", "bOK"}},
    {"HttpProxyOfThePage", kOfThePage, false, {"", "proxymod", "HttpProxyConfiguration", "7", "3", "bOK"}},
    {"SmtpProxy", kLacked, true, {"", "proxymod", "LaunchProxySmtp", "7", "3", "bOK"}},
    {"Pop3Proxy", kLacked, true, {"", "proxymod", "LaunchProxyPop3", "7", "3", "bOK"}},
    {"FtpProxy", kLacked, true, {"", "proxymod", "FTPProxyConfiguration", "7", "3", "bOK"}},
    {"FtpProxyOfThePage", kOfThePage, false, {"", "proxymod", "FTPProxyConfiguration", "7", "3", "bOK"}},
    // Windows whose own OK handler sends: the check comes before any handler hears of the click.
    {"SslVpn", kLacked, true, {"", "sslvpnmod", "XvpnConfiguration", "9", "3", "bOK", kSslVpnAreas}},
    {"IpsecTunnelEditor", kLacked, true,
     {"", "slotsmod", "SlotManager", "9", "3", "bOK", kIpsecSlots, "vpnmod", "grSlots.2>bEdit"}},
    {"IpsecTunnelEditorOfThePage", kOfThePage, false,
     {"", "slotsmod", "SlotManager", "9", "3", "bOK", kIpsecSlots, "vpnmod", "grSlots.2>bEdit"}},
    {"Firmware5UserEdit", kLacked, true,
     {"", "objectsmod", "ObjectEditV5", "1", "47", "bOK", kUsersV5, nullptr, kUserEditV5}},
    // The key's name and peer identity are typed in the grid's cells.
    {"PreSharedKeys", kLacked, true, {"", "vpnmod", "PreSharedKeyConfiguration", "9", "3", "bOK"}, true},
    // The key dialog of the NTP window, whose keys are added while the service runs: its eight letters.
    {"NtpKey", kLacked, true, {"", "ntpmod", "LaunchNTPConfiguration", "9", "3", "bOK", kNtpOn, nullptr, "bKeysAdd"}},
    // The routes window with its routing right; leaving it after the refusal drops the pending route changes.
    {"Routes", kLacked, true, {"", "routemod", "RouteConfiguration", "9", "5003", "bOK", kRoutes}, false, {},
     "CONFIG NETWORK ROUTE ACTIVATE CANCEL"},
    {"RoutesOfThePage", kOfThePage, false, {"", "routemod", "RouteConfiguration", "9", "5003", "bOK", kRoutes}},
    // Its comments are sent as each cell's edit ends: each refused there.
    {"RoutesCells", kLacked, true, {"", "routemod", "RouteConfiguration", "9", "5003", "bOK", kRoutes}, true},
    // The dynamic DNS wizard, from Add: the check runs at its finish.
    {"DynamicDnsWizard", kLacked, true,
     {"", "ddnsmod", "LaunchDynaDNSConfig", "9", "3", kDdnsFinish, {}, nullptr, "bAdd"}, false, kDdnsWizard},
    {"DynamicDnsWizardOfThePage", kOfThePage, false,
     {"", "ddnsmod", "LaunchDynaDNSConfig", "9", "3", kDdnsFinish, {}, nullptr, "bAdd"}, false, kDdnsWizard},
    // Windows whose grids' cells hold text the appliance gets; the rule editors' cells, refused as each edit
    // ends, leave the rules as they were, and the slot manager reads the slots again.
    {"Firmware5ObjectsCells", kLacked, true, {"", "objectsmod", "ObjectEditV5", "1", "47", "bOK"}, true},
    {"ProxiesCells", kLacked, true, {"", "proxymod", "ProxyGlobalConfiguration", "7", "3", "bOK"}, true},
    {"Firmware5FilterEditorCells", kLacked, true,
     {"", "slotsmod", "SlotManager", "1", "3", "bOK", {}, "filtermod", "grSlots.0>bEdit"}, true, {},
     "CONFIG SLOT LIST filter"},
    {"Firmware5NatEditorCells", kLacked, true,
     {"", "slotsmod", "SlotManager", "1", "3", "bOK", kSlotsV5, "natmod", "grSlots.0>bEdit"}, true, {},
     "CONFIG SLOT LIST nat"},
    {"Firmware5UrlEditorCells", kLacked, true,
     {"", "slotsmod", "SlotManager", "1", "3", "bOK", kSlotsV5, "urlmod", "grSlots.0>bEdit"}, true, {},
     "CONFIG SLOT LIST url"},
    {"CalendarsCells", kLacked, true, {"", "objectsmod", "ConfigCalendars", "9", "3", "bOK", kCalendars}, true},
    // The current firmwares' filter rules (slot 1, as the host calls it), edited in the same cell editors.
    {"FilterRulesCells", kLacked, true, {"", "filtermod", "ManageFilterRules", "9", "3", "bOK"}, true},
};

void PrintTo(const TTyped& row, std::ostream* out)
{
    *out << row.name;
}

class TypedTextWindowTest : public ModuleWindowsTest, public ::testing::WithParamInterface<TTyped> {};

// A letter the page lacks: the button shows the refusal naming a field and
// the appliance receives nothing; a text of the page: no refusal, the window
// closes, and the appliance receives the text whole.
TEST_P(TypedTextWindowTest, RefusesLettersThePageLacksAndSendsNothing)
{
    const TUntouched& w = GetParam().window;
    TAreas areas(std::begin(kAreas), std::end(kAreas));
    areas.insert(areas.end(), w.areas.begin(), w.areas.end());
    QTemporaryDir fresh;
    FillState(fresh, areas);
    const TRun run = Open(w.module, w.exportName, w.version, w.level,
                          QStringList{"--press", w.send, "--type", QString::fromUtf8(GetParam().typed)}
                              + (w.object ? QStringList{"--object", w.object} : QStringList())
                              + (w.inner ? QStringList{"--inner", w.inner} : QStringList())
                              + (GetParam().inCells ? QStringList{"--type-cells"} : QStringList())
                              + GetParam().more,
                          &fresh);
    ASSERT_EQ(run.ExitCode, 0) << run.Out.toStdString();
    ASSERT_FALSE(Lines(run).filter(QRegularExpression("^pressed ")).isEmpty()) << run.Out.toStdString();
    // The letters of a masked edit are not named.
    const QRegularExpression refusal("^box \\S.* holds letters that the appliances and the suite's files cannot take "
                                     "\\(Windows-1252 only\\)(: U\\+|\\. )");
    const QStringList effects = Effects(run);
    const QStringList refusals = effects.filter(refusal);
    if (GetParam().refused) {
        if (GetParam().inCells)
            EXPECT_FALSE(refusals.isEmpty()) << run.Out.toStdString();
        else
            EXPECT_EQ(refusals.size(), 1) << run.Out.toStdString();
        const QStringList sent = effects.filter(QRegularExpression("^(sent|upload) "));
        const QStringList also
            = GetParam().alsoSent ? QStringList{QString("sent ") + GetParam().alsoSent} : QStringList();
        EXPECT_EQ(sent, also) << run.Out.toStdString();
    } else {
        EXPECT_TRUE(refusals.isEmpty()) << run.Out.toStdString();
        EXPECT_TRUE(effects.filter(QRegularExpression("^open ")).isEmpty()) << run.Out.toStdString();
        // What the window sends holds the text whole, a profile's new name in the page's bytes.
        QList<QByteArray> received, carrying;
        for (const QByteArray& line : run.Bytes.split('\n'))
            if (line.startsWith("sent ") || line.startsWith("upload "))
                received << line;
        for (const QByteArray& line : received)
            if (line.contains(kOfThePageBytes) || line.contains(kOfThePageUtf8))
                carrying << line;
        EXPECT_EQ(carrying.isEmpty(), received.isEmpty()) << run.Out.toStdString();
        for (const QByteArray& line : carrying) {
            if (line.contains(" RENAME ")) {
                EXPECT_TRUE(line.contains("name=\"" + kOfThePageBytes + "\"")) << line.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ModuleWindows, TypedTextWindowTest, ::testing::ValuesIn(kTyped),
                         [](const ::testing::TestParamInfo<TTyped>& info) { return std::string(info.param.name); });

// The check finds the planted faults: a list of the window's data translated
// and read back by its text, and the values Cancel compares with recorded
// before the translation.
TEST(UntouchedWindowCheck, APlantedWindowFailsIt)
{
    struct Case {
        const char* exportName;
        const char* fault;
    };
    const Case cases[] = {{"ShowDataListWindow", "sent CONFIG MODE fr:Claim"},
                          {"ShowEarlyRecordWindow", "Cancel translated: box You will lose your modifications."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        const QStringList faults = UntouchedFaults(
            [&](const QStringList& options) {
                return RunModHost(QStringList{"--library", "modhost_BasicWindowFake.so", "--export", c.exportName}
                                  + options);
            },
            "bOK");
        EXPECT_TRUE(faults.join('\n').contains(c.fault)) << faults.join('\n').toStdString();
    }
    // The same check passes the window whose faults are mended.
    EXPECT_TRUE(UntouchedFaults(
                    [](const QStringList& options) {
                        return RunModHost(
                            QStringList{"--library", "modhost_BasicWindowFake.so", "--export", "ShowBasicWindow"}
                            + options);
                    },
                    "bOK")
                    .isEmpty());
}

// The module windows that scripts/render.sh draws and the language test does
// not open, each with the reason.
struct TUnchecked {
    const char* module;
    const char* exportName;
    const char* inner;
    const char* reason;
};

const TUnchecked kUnchecked[] = {
    // The system modules' windows attach no translator.
    {"firmwaremod", "LaunchUpdateWiz", nullptr, "the firmware update wizard attaches no translator"},
    {"maintmod", "LaunchBackupWizard", nullptr, "the backup wizard attaches no translator"},
    {"maintmod", "LaunchRestoreWizard", nullptr, "the restore wizard attaches no translator"},
    {"maintmod", "LaunchSecurityForm", nullptr, "the security window attaches no translator"},
    {"maintmod", "ShowModuleList", nullptr, "the module list attaches no translator"},
    {"hamod", "LaunchHighAvailabilitySetup", nullptr, "the high-availability window attaches no translator"},
    {"hamod", "ShutDown", nullptr, "the shutdown window attaches no translator"},
    {"systemmod", "EditBootPartition", nullptr, "the partition reboot window attaches no translator"},
    // The previews are pictures the host saves itself, no window that stays open.
    {"objectsmod", "ShowCalendarPreview", nullptr, "the preview is drawn straight into a picture"},
    {"objectsmod", "ShowCalendarPreviewV5", nullptr, "the preview is drawn straight into a picture"},
};

// Every module window of the drawing table (its "module" lines: the module,
// the export and the dialog opened in it) is opened by the language test, or
// the table above says why not.
TEST(ModuleWindowsCoverage, EveryWindowTheDrawingsShowIsCheckedOrSaysWhyNot)
{
    QFile table(QStringLiteral(TAVRIK_RENDER_TABLE));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QString& line : QString::fromUtf8(table.readAll()).split('\n')) {
        const QStringList fields = line.split('|');
        if (line.trimmed().startsWith('#') || fields.size() < 5 || fields[1].trimmed() != "module")
            continue;
        // "<folder> <picture> <module> <export> <options of the host>"
        const QStringList words = fields[4].split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 4) << line.toStdString();
        const QString module = words[2], exportName = words[3];
        const int innerAt = words.indexOf("--inner");
        const QString inner = innerAt > 0 && innerAt + 1 < words.size() ? words[innerAt + 1] : QString();
        const auto same = [&](const char* m, const char* e, const char* i) {
            return module == m && exportName == e && inner == QString(i ? i : "");
        };
        const bool checked = std::any_of(std::begin(kWindows), std::end(kWindows),
                                         [&](const TWindow& w) { return same(w.module, w.exportName, w.inner); });
        const bool excused = std::any_of(std::begin(kUnchecked), std::end(kUnchecked),
                                         [&](const TUnchecked& u) { return same(u.module, u.exportName, u.inner); });
        EXPECT_TRUE(checked || excused) << line.toStdString();
    }
}

// A window the language test opens: the module, the export and the dialog opened in it.
struct TOpened {
    const char* module;
    const char* exportName;
    const char* inner = nullptr;
    // What the export works on, where the row names one (the host's --object).
    const char* object = nullptr;
};

// The rows of the drawing table that the module host does not draw: the
// windows of each that the language test opens, or why it opens none.
struct TDrawnRow {
    const char* row;
    std::vector<TOpened> windows;
    const char* reason = nullptr;
};

constexpr const char* kConsole = "a window of the console itself, not of a module library: the module host opens "
                                 "module exports only";
constexpr const char* kComponents = "the component library's widgets, in no window of a module";
constexpr const char* kMonitor = "a window of the monitor, which loads no module library";
constexpr const char* kLogdesk = "a window of the log analyser, which loads no module library";

const TDrawnRow kDrawnRows[] = {
    {"cockpit", {}, kConsole}, {"cockpit-main", {}, kConsole}, {"cockpit-dialogs", {}, kConsole},
    {"cockpit-manager", {}, kConsole}, {"cockpit-views", {}, kConsole}, {"preferences", {}, kConsole},
    {"script-windows", {}, kConsole}, {"backup-forms", {}, kConsole}, {"dispatch-forms", {}, kConsole},
    {"update-manager", {}, kConsole}, {"run-wizards", {}, kConsole}, {"supervision", {}, kConsole},
    {"web-update", {}, kConsole}, {"ping", {}, kConsole}, {"get-infos", {}, kConsole},
    {"gallery", {}, kComponents}, {"input-query", {}, kComponents}, {"html-report", {}, kComponents}, {"password", {}, kComponents},
    {"antispam", {{"antispammod", "AntiSpamConfiguration"}, {"antispammod", "AntiSpamConfiguration", "frmDnsblList/btAppend"}}},
    {"antivirus", {{"antivirusmod", "AVConfig"}, {"antivirusmod", "LaunchAntivirusConfiguration"}}},
    {"auth", {{"authmod", "LaunchAuthConfig"}, {"authmod", "LaunchAuthConfig", "bLDAPWizard"}},
     "the proxy auto-configuration viewer needs a file of the appliance that the emulator does not serve yet"},
    {"auth-setup", {{"authmod", "LaunchAuthenticationConfiguration"}}},
    {"autoupdate", {{"autoupdatemod", "SetupAutoUpdateConfiguration"}}},
    {"check", {{"checkmod", "CheckConfiguration"}}},
    {"check-using", {}, "a frame the network module's tests draw alone, in none of the windows its exports open"},
    {"ddns", {{"ddnsmod", "LaunchDynaDNSConfig"}, {"ddnsmod", "LaunchDynaDNSConfig", "bAdd"}}},
    {"dhcp", {{"dhcpmod", "LaunchDHCPConfiguration"}}},
    {"dns", {{"dnsmod", "LaunchDNSConfiguration"}}},
    {"filter-dialogs", {{"filtermod", "ManageFilterRules", "TreeRules.0.10"},
                        {"filtermod", "ManageFilterRules", "frmRulesControlPanel/bExpandedMode>TreeRules.0.12"},
                        {"filtermod", "ManageFilterRules", "frmRulesControlPanel/bExpandedMode>TreeRules.0.14"}}},
    {"filter-frame", {{"filtermod", "ManageFilterRules"}}},
    {"filter-manager", {{"filtermod", "ManageFilterRules"}, {"filtermod", "EditImplicitRules"}}},
    {"interface-frames", {{"networkmod", "NetworkConfiguration"}, {"networkmod", "NetworkConfiguration", "bAdvanced"},
                          {"networkmod", "NetworkConfiguration", "miTreeNewBridge"},
                          {"networkmod", "NetworkConfiguration", "miTreeNewVLan"},
                          {"networkmod", "NetworkConfiguration", "miTreeNewDialup"}}},
    {"ldap", {{"ldapmod", "SetupLDAPConfiguration"}, {"ldapmod", "SetupLDAPConfiguration", "bLDAPWizard"}}},
    {"nat", {{"natmod", "ManageNatRules"}, {"slotsmod", "SlotManager", "grSlots.0>bEdit", "natmod"}}},
    {"network-v5", {{"networkmod", "NetworkConfigV5"}, {"networkmod", "NetworkConfigV5", "miAddBridge"},
                    {"networkmod", "NetworkConfigV5", "tvNetwork.1>miAddVlan"}}},
    {"ntp", {{"ntpmod", "LaunchNTPConfiguration"}}},
    {"numedit", {}, "one edit of the rules frames, drawn alone"},
    {"objectedit", {{"objectsmod", "ObjectDBEditor"}, {"objectsmod", "HostCreationWizardV2"},
                    {"objectsmod", "NetworkCreationWizardV2"}, {"objectsmod", "ServiceCreationWizardV2"}}},
    {"objectfilters", {{"objectsmod", "ObjectDBEditor"}}},
    {"objectimport", {{"objectsmod", "ObjectDBEditor", "bImport"}}},
    {"pki", {{"pkimod", "LaunchPKIConfiguration"}, {"pkimod", "LaunchRequestList"}}},
    {"proxy-ftp", {{"proxymod", "FTPProxyConfiguration"}}},
    {"proxy-general", {{"proxymod", "ProxyGlobalConfiguration"}}},
    {"proxy-http", {{"proxymod", "HttpProxyConfiguration"}}},
    {"proxy-pop3", {{"proxymod", "LaunchProxyPop3"}}},
    {"proxy-smtp", {{"proxymod", "LaunchProxySmtp"}, {"proxymod", "LaunchProxySmtp", "tvRubrik.7"}}},
    {"pvm-dialogs", {{"vulnmod", "PVMConfiguration"}}},
    {"qos", {{"qosmod", "LaunchQosConfiguration"}}},
    {"request-options", {{"pkimod", "LaunchRequestList", "bExtraParam"}}},
    {"routes", {{"routemod", "RouteConfiguration"}}},
    {"rules-diagnostic", {}, "a frame of the rules frames, drawn alone"},
    {"rules-frame", {}, "the rules grid with a sample rule kind of its test, in no module's window"},
    {"slots", {{"slotsmod", "SlotManager"}, {"slotsmod", "SlotScheduler"}}},
    {"snmp", {{"snmpmod", "LaunchSnmpConfiguration"}, {"snmpmod", "LaunchSnmpConfiguration", "btAdd"},
              {"snmpmod", "LaunchSnmpConfiguration", "grTrap.0>bEditTrap"}}},
    {"url-groups", {{"urlmod", "UrlGroupsEdit"}}},
    {"url-rules", {{"urlmod", "ManageUrlRules"}, {"slotsmod", "SlotManager", "grSlots.0>bEdit", "urlmod"}}},
    {"vpn-certificates", {{"vpnmod", "CertificatesConfiguration"}, {"vpnmod", "PPTPConfiguration"},
                          {"vpnmod", "PPTPConfiguration", "bAdvancedOptions"}}},
    {"vpn-editor",
     {{"vpnmod", "PreSharedKeyConfiguration"}, {"slotsmod", "SlotManager", "grSlots.2>bEdit"},
      {"slotsmod", "SlotManager", "grSlots.2>bEdit|btNew"}, {"slotsmod", "SlotManager", "grSlots.2>bEdit|bSlotProperties"}}},
    {"xvpn", {{"sslvpnmod", "XvpnConfiguration"}, {"sslvpnmod", "XvpnConfiguration", "miAddHttpServer"},
              {"sslvpnmod", "XvpnConfiguration", "ZelBtnWizAppletLanching"}}},
    {"zel-profiles", {{"zelmod", "LaunchZELConfiguration"}}},
    {"zel-window", {{"zelmod", "LaunchZELConfiguration"}}},
    {"filter-edit-v5", {{"slotsmod", "SlotManager", "grSlots.0>bEdit", "filtermod"},
                        {"objectsmod", "HostObjectSelectV5"}, {"objectsmod", "ServiceObjectSelectV5"}}},
    {"objectedit-v5", {{"objectsmod", "ObjectEditV5"}}}, {"reactivation", {{"objectsmod", "ChooseReactivation"}}},
    {"user-dialogs", {{"objectsmod", "ObjectEditV5", "bAddUser"}, {"objectsmod", "ObjectEditV5", kUserEditV5},
                      {"objectsmod", "ObjectEditV5", kUserPasswordV5}, {"objectsmod", "ObjectDBEditor", kUserEditV2}}},
    {"userlists-v5", {{"objectsmod", "ObjectEditV5"}, {"objectsmod", "ObjectEditV5", "bAddUserGroup"}}},
    {"vpn-local", {{"slotsmod", "SlotManager", "grSlots.2>bEdit|bbLocal", "vpnmod"}}},
    {"monitor", {}, kMonitor}, {"monitor-dialogs", {}, kMonitor}, {"monitor-trust", {}, kMonitor}, {"monitor-lock", {}, kMonitor},
    {"monitor-users", {}, kMonitor}, {"monitor-interfaces", {}, kMonitor}, {"monitor-qos", {}, kMonitor},
    {"monitor-filtering", {}, kMonitor}, {"monitor-dynamic-lists", {}, kMonitor}, {"cpu-chart", {}, kMonitor},
    {"dashboard", {}, kMonitor}, {"dashboard-laptop", {}, kMonitor}, {"datasource-window", {}, kMonitor},
    {"force-name", {}, kMonitor}, {"hosts-pvm", {}, kMonitor}, {"hosts-view", {}, kMonitor},
    {"interfaces-view", {}, kMonitor}, {"policy-views", {}, kMonitor}, {"pvm-list-view", {}, kMonitor},
    {"report", {}, kMonitor}, {"system-views", {}, kMonitor}, {"traffic-trees", {}, kMonitor},
    {"vpn-views", {}, kMonitor},
    {"logdesk", {}, kLogdesk}, {"logdesk-lock", {}, kLogdesk}, {"logdesk-analysis", {}, kLogdesk},
    {"logdesk-autoreport", {}, kLogdesk}, {"logdesk-charts", {}, kLogdesk}, {"logdesk-collector", {}, kLogdesk},
    {"logdesk-dbselect", {}, kLogdesk}, {"logdesk-export", {}, kLogdesk}, {"logdesk-grid", {}, kLogdesk},
    {"logdesk-misc", {}, kLogdesk}, {"logdesk-options", {}, kLogdesk}, {"logdesk-report-dialogs", {}, kLogdesk},
    {"logdesk-splash", {}, kLogdesk}, {"logdesk-statistics", {}, kLogdesk}, {"logdesk-syslog-wizard", {}, kLogdesk},
};

// Every other row of the drawing table names the windows of it that the
// language test opens, or says why it opens none.
TEST(ModuleWindowsCoverage, EveryOtherRowOfTheDrawingsIsCheckedOrSaysWhyNot)
{
    QFile table(QStringLiteral(TAVRIK_RENDER_TABLE));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    const auto opened = [](const TOpened& o) {
        return std::any_of(std::begin(kWindows), std::end(kWindows), [&](const TWindow& w) {
            return std::string(w.module) == o.module && std::string(w.exportName) == o.exportName
                   && std::string(w.inner ? w.inner : "") == (o.inner ? o.inner : "")
                   && (!o.object || std::string(w.object ? w.object : "") == o.object);
        });
    };
    for (const QString& line : QString::fromUtf8(table.readAll()).split('\n')) {
        const QStringList fields = line.split('|');
        if (line.trimmed().startsWith('#') || fields.size() < 5 || fields[1].trimmed() == "module")
            continue;
        const QString name = fields[0].trimmed();
        const auto row = std::find_if(std::begin(kDrawnRows), std::end(kDrawnRows),
                                      [&](const TDrawnRow& r) { return name == r.row; });
        ASSERT_NE(row, std::end(kDrawnRows)) << line.toStdString();
        EXPECT_TRUE(!row->windows.empty() || row->reason) << line.toStdString();
        for (const TOpened& window : row->windows)
            EXPECT_TRUE(opened(window)) << row->row << ": " << window.module << " " << window.exportName << " "
                                        << (window.inner ? window.inner : "");
    }
}

TEST_F(ModuleWindowsTest, EveryRubricShowsItsPicture)
{
    struct Case {
        const char* module;
        const char* exportName;
        const char* version;
        const char* more = nullptr; // another line of the host that shows a picture
    };
    const Case windows[] = {{"proxymod", "HttpProxyConfiguration", "7", "column tlPortlist.0=Service name [picture]"},
                            {"proxymod", "LaunchProxySmtp", "7"},
                            {"proxymod", "LaunchProxyPop3", "7"},        {"proxymod", "FTPProxyConfiguration", "7"},
                            {"antispammod", "AntiSpamConfiguration", "9"}, {"antivirusmod", "AVConfig", "7"},
                            {"authmod", "LaunchAuthenticationConfiguration", "2"}, {"authmod", "LaunchAuthConfig", "9"}};
    for (const Case& c : windows) {
        SCOPED_TRACE(c.exportName);
        const TRun run = Open(c.module, c.exportName, c.version, "3", {"--texts"});
        ASSERT_EQ(run.ExitCode, 0) << run.Out.toStdString();
        const QStringList rubrics = Lines(run).filter(QRegularExpression("^item tvRubrik\\."));
        ASSERT_FALSE(rubrics.isEmpty()) << run.Out.toStdString();
        for (const QString& rubric : rubrics)
            EXPECT_TRUE(rubric.endsWith(" [picture]")) << rubric.toStdString();
        if (c.more) {
            EXPECT_TRUE(Lines(run).contains(c.more)) << c.more << "\n" << run.Out.toStdString();
        }
    }
}

TEST_F(ModuleWindowsTest, WindowsReopenWhereTheUserLeftThem)
{
    struct Case {
        const char* module;
        const char* exportName;
        const char* window;
        const char* place;
    };
    // Places on the host's screen of 800 x 600 pixels.
    const Case windows[] = {{"objectsmod", "ObjectDBEditor", "forObjectSelectV2", "20,30,700,560"},
                            {"filtermod", "ManageFilterRules", "forFilterRulesManager", "0,40,800,540"},
                            {"filtermod", "EditImplicitRules", "forImplicitRules", "300,60,400,480"}};
    for (const Case& c : windows) {
        SCOPED_TRACE(c.exportName);
        const TRun moved = Open(c.module, c.exportName, "9", "3", {"--move", c.place});
        ASSERT_EQ(moved.ExitCode, 0) << moved.Out.toStdString();
        const TRun again = Open(c.module, c.exportName, "9", "3", {"--texts"});
        ASSERT_EQ(again.ExitCode, 0) << again.Out.toStdString();
        EXPECT_TRUE(Lines(again).contains(QString("place %1=%2").arg(c.window, c.place))) << again.Out.toStdString();
    }
}

TEST_F(ModuleWindowsTest, ThePreSharedKeyGridKeepsItsColumnWidths)
{
    const TRun first = Open("vpnmod", "PreSharedKeyConfiguration", "9", "3", {"--texts"});
    ASSERT_EQ(first.ExitCode, 0) << first.Out.toStdString();
    EXPECT_TRUE(Lines(first).contains("width grKey.0=130")) << "the designed width at first";
    const TRun widened = Open("vpnmod", "PreSharedKeyConfiguration", "9", "3",
                              {"--column-width", "grKey.0=210", "--column-width", "grKey.2=150"});
    ASSERT_EQ(widened.ExitCode, 0) << widened.Out.toStdString();
    const TRun again = Open("vpnmod", "PreSharedKeyConfiguration", "9", "3", {"--texts"});
    EXPECT_TRUE(Lines(again).contains("width grKey.0=210")) << again.Out.toStdString();
    EXPECT_TRUE(Lines(again).contains("width grKey.2=150")) << again.Out.toStdString();
}

} // namespace
