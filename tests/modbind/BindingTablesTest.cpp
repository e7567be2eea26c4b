// The export lists of every binding, in mapping order, as the module libraries
// must provide them ("?" marks an export looked up without stopping the
// program), with the file name and the InitModule options of each binding.

#include "firewall/modules/src/bind/IAntispam.h"
#include "firewall/modules/src/bind/IAntivirus.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/bind/IAutoUpdate.h"
#include "firewall/modules/src/bind/IDHCP.h"
#include "firewall/modules/src/bind/IDNS.h"
#include "firewall/modules/src/bind/IDynaDnS.h"
#include "firewall/modules/src/bind/IDongle.h"
#include "firewall/modules/src/bind/IFilter.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/ILog.h"
#include "firewall/modules/src/bind/IMailMan.h"
#include "firewall/modules/src/bind/IMailSetup.h"
#include "firewall/modules/src/bind/IMaintce.h"
#include "firewall/modules/src/bind/INTP.h"
#include "firewall/modules/src/bind/INat.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/bind/IPVM.h"
#include "firewall/modules/src/bind/IProxy.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/IRoute.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/IUpdate.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/bind/IW3Update.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/bind/Isnmp.h"

#include <gtest/gtest.h>

namespace {

// One row of expectations for one binding. The strings are plain literals kept apart from the
// bindings' own tables, so a change to a binding has to be repeated here by hand before the test
// passes again.
struct TableCase {
    // Used only to label failures, through SCOPED_TRACE; it is not compared with anything in the
    // binding.
    const char* Binding;
    // The address of the static accessor, not the binding itself. Filling the table therefore
    // calls no accessor; the binding is fetched when a test calls Of().
    TModuleBinding& (*Of)();
    const char* File;
    // Must be written exactly as Listed() builds it: each name is followed by one space, the last
    // one too, and an optional name by "?" and then the space. A row without the trailing space
    // fails even when all its names are right.
    const char* Exports;
    // Counts every export in the row, InitModule and the optional ones included: "InitModule
    // DongleConf " counts as 2. It is a second guard beside the text, since a name dropped from
    // both the binding and the row's text still leaves the count wrong.
    size_t Count;
};

// The position of a name within a row matters, because the whole list is compared as one string:
// the optional names of IUrl stand tenth to twelfth of 18 and cannot be moved to the end. Adjacent
// literals are joined by the compiler with nothing between them, so each piece of a long list has
// to end in its own space, or two names would run together. InitModule comes first in every row,
// and is optional for IDynaDnS, Isnmp and IXvpn. The order of the rows themselves does not matter
// to the tests.
const TableCase tables[] = {
    { "IObjectsDB", IObjectsDB::Binding, "objectsmod.so",
        "InitModule ObjectSelect ObjectSelectCustom ObjectDBEditor UserCreate UserShow "
        "UserGroupAddUser UserGroupCreate UserGroupDescription UserGroupRemove UserGroupDelUser "
        "UserGroupList UserGroupShow UserList UserPassword UserRemove UserRequestApprove "
        "UserRequestList UserRequestRemove UserRequestShow UserRequestUpdate UserUpdate "
        "UserCertificateShow UserCertificateGet UserCertificateRevoke UserCertificateRevokeAll "
        "UserCertificateSign UserCertificateCreateRequest UserCertificateCreatePKCS12 "
        "ConfigCalendars ShowCalendarPreview HideCalendarPreview DownloadCalendarList CalendarAdd "
        "UserCreationWizardV2 HostCreationWizardV2 RangeCreationWizardV2 NetworkCreationWizardV2 "
        "ServiceCreationWizardV2 ProtocolCreationWizardV2 GroupCreationWizardV2 "
        "ServiceGroupCreationWizardV2 UserGroupCreationWizardV2 ObjectsDBLoadV5 DecodeObjectsV5 "
        "DecodeObjectGroupsV5 ObjectEditV5 ServiceObjectSelectV5 ServiceObjectSelectFilterV5 "
        "HostObjectSelectV5 LoadHostGroupsCallbackV5 LoadNetworkGroupsCallbackV5 "
        "LoadServiceGroupsCallbackV5 LoadObjectsCallbackV5 SaveObjectsCallbackV5 "
        "SaveHostGroupsCallbackV5 SaveNetworkGroupsCallbackV5 SaveServiceGroupsCallbackV5 "
        "ActivateHostGroupsCallbackV5 ActivateNetworkGroupsCallbackV5 ActivateObjectsCallbackV5 "
        "ActivateServiceGroupsCallbackV5 ObjectExists CheckTypesAndVersionsCompatibility "
        "UserExists HostExists NetworkExists ServiceExists ProtocolExists UserGroupExists "
        "HostGroupExists NetworkGroupExists ServiceGroupExists RangeExists GroupExists "
        "GetLastExistsResult RulesRefreshV5? ChooseReactivation? ",
        78 },
    { "IFilter", IFilter::Binding, "filtermod.so",
        "InitModule FilterShow EditImplicitRules ManageFilterRules EditFilterConfigV5 ", 5 },
    { "INat", INat::Binding, "natmod.so", "InitModule ManageNatRules EditNatConfigV5 ", 3 },
    { "IUrl", IUrl::Binding, "urlmod.so",
        "InitModule UrlGroupsEdit ActivateUrlGroupConfigCallBack DownloadUrlGroupConfigCallBack "
        "UploadUrlGroupConfigCallBack DecodeUrlGroupConfig UrlGroupList DownloadUrlGroupConfig "
        "UploadUrlGroupConfig ManageUrlRules? UrlGroupSelect? UrlGroupSetBaseInfos? "
        "DownloadUrlGroupConfigV5 UploadUrlGroupConfigV5 DownloadUrlGroupConfigCallBackV5 "
        "UploadUrlGroupConfigCallBackV5 DecodeUrlGroupConfigV5 EditUrlConfigV5 ",
        18 },
    { "ISlots", ISlots::Binding, "slotsmod.so",
        "InitModule SlotManager SlotSelector SlotScheduler SlotUpload SlotList SlotActivate "
        "SlotReactivate ReactivateRules ",
        9 },
    { "IQos", IQos::Binding, "qosmod.so",
        "InitModule LaunchQosConfiguration LoadQosConfiguration DecodeQIdList Cmd_QosActivate "
        "Cmd_QosSet Cmd_QidList Cmd_QidAdd Cmd_QidRemove ",
        9 },
    { "IZEL", IZEL::Binding, "zelmod.so",
        "InitModule LaunchZELConfiguration LaunchZELConfigurationClient "
        "LaunchZELConfigurationWithoutSend ZELProfileList PluginList PluginListByProtocol "
        "ZELSetAuthorizationBufferSize ZELDownloadConfig ZELUploadConfig ZELUploadConfigCallBack "
        "ZELShow ZELActivate ZELConnection ZELConnectionCallBack ZELSetLBConnection ZELIcmp "
        "ZELIcmpCallBack ZELInitialize ZELInitializeCallBack ZELStateful ZELStatefulCallBack "
        "ZELUser ZELUserCallBack ZELNat ZELNatCallBack ZELFragment ZELFragmentCallBack ZELHost "
        "ZELHostCallBack ZELShowCallBack ZELActivateCallBack ZELAlarmActivateCallBack "
        "ZELPluginShowCallBack ZELPluginSetCallBack ZELPluginUploadCallBack ZELAlarmShow "
        "ZELAlarmShowCallBack ZELAlarmSetCallBack ZELDownloadAlarmClassicationList "
        "ZELPortProbeShowCallBack ZELDecodeShow ZELDecodeShowV5 ZELDecodeAlarmShow "
        "ZELDecodePluginShow ZELDecodePortProbeShow ZELPortProbeAddCallBack "
        "ZELPortProbeModifyCallBack ZELPortProbeRemoveCallBack ZELUploadAddressListConfigCallback "
        "ZELAddressListShow ZELAddressListShowCallBack ZELDecodeAddressList ZELAddressListAdd "
        "ZELAddressListRemove ZELMisc ZELMiscCallBack ZELTCP ZELTcpCallBack ZELIP ZELIPCallBack ",
        61 },
    { "INetwork", INetwork::Binding, "networkmod.so",
        "InitModule NetworkConfiguration NetworkInterfaceLimitSetPPTP NetworkLoad "
        "FillNetworkConfig NetworkLoadV5 NetworkConfigV5 FillNetworkConfigV5 ",
        8 },
    { "IRoute", IRoute::Binding, "routemod.so", "InitModule RouteConfiguration RouteActivateCancel ", 3 },
    { "IDHCP", IDHCP::Binding, "dhcpmod.so", "InitModule LaunchDHCPConfiguration ", 2 },
    { "IDNS", IDNS::Binding, "dnsmod.so", "InitModule LaunchDNSConfiguration ", 2 },
    { "IDynaDnS", IDynaDnS::Binding, "ddnsmod.so", "InitModule? LaunchDynaDNSConfig? LoadConfigList? ", 3 },
    { "INTP", INTP::Binding, "ntpmod.so", "InitModule LaunchNTPConfiguration ", 2 },
    { "Isnmp", Isnmp::Binding, "snmpmod.so", "InitModule? LaunchSnmpConfiguration ", 2 },
    { "IMailSetup", IMailSetup::Binding, "mailsetupmod.so", "InitModule LaunchMailConfiguration ", 2 },
    { "IMailMan", IMailMan::Binding, "mailpolicymod.so",
        "InitModule Activate ConfigCommunicationShow SendMailServerConfig LoadMailGroups "
        "LoadMailGroupsAsString SaveMailGroupDiff CheckMailGroupDep LoadTemplateList "
        "LoadTemplateListAsString RestoreDefaultTemplate SaveTemplateListDiff LoadMailPolicies "
        "SaveMailPoliciesDiff ActivateMailPolicies ",
        15 },
    { "ILog", ILog::Binding, "logmod.so",
        "InitModule LogConfiguration LogConfigurationClient InfoFileLog LogSMTPServerState "
        "FillMonitorLogsInformation ",
        6 },
    { "IVpn", IVpn::Binding, "vpnmod.so",
        "InitModule PreSharedKeyConfiguration CertificatesConfiguration "
        "CertificatesConfigurationClient CertificateChoose PPTPConfiguration ",
        6 },
    { "IXvpn", IXvpn::Binding, "sslvpnmod.so", "InitModule? XvpnConfiguration GetXvpConfig ", 3 },
    { "IPKI", IPKI::Binding, "pkimod.so",
        "InitModule LaunchPKIConfiguration? LaunchRequestList? PKIInitialized PKICRLCreate PKICRLGet "
        "PKICRLShow PKIGetCACertificate PKIInitialize PKIProperties PKIRemove PKIRequestApprove "
        "PKIRequestList PKIRequestRemove PKIRequestRemoveIfExists PKIRequestShow "
        "PKIShowCACertificate PKIShowConfiguration PKIUpdate CertificateAdd CertificateInternal "
        "CertificateInternalRevoke CertificateList CertificateRemove CertificateShow ",
        25 },
    { "IAuth", IAuth::Binding, "authmod.so",
        "InitModule LaunchAuthenticationConfiguration LaunchAuthenticationConfigurationClient "
        "LaunchAuthConfig LaunchAuthConfigClient Upload Download UploadAuthConfig "
        "DownloadAuthConfig ",
        9 },
    { "ILdap", ILdap::Binding, "ldapmod.so",
        "InitModule SetupLDAPConfiguration LDAPInitialized Check CheckEx LDAPDownloadConfig State "
        "LDAPShow ",
        8 },
    { "IProxy", IProxy::Binding, "proxymod.so",
        "InitModule LaunchProxySmtp LaunchProxyPop3 HttpProxyConfiguration FTPProxyConfiguration "
        "ProxyGlobalConfiguration Proxy_SMTP_State ",
        7 },
    { "IAntivirus", IAntivirus::Binding, "antivirusmod.so",
        "InitModule LaunchAntivirusConfiguration AVConfig AVGetCurrentAvState "
        "AVGetCurrentAvSolution ",
        5 },
    { "IAntispam", IAntispam::Binding, "antispammod.so", "InitModule AntiSpamConfiguration ", 2 },
    { "IPVM", IPVM::Binding, "vulnmod.so", "InitModule PVMConfiguration ", 2 },
    { "ISystem", ISystem::Binding, "systemmod.so",
        "InitModule FillFwProp FillSystemClone FillSystemDate FillSystemTimeZone LoadSystemDatas "
        "SystemProp SystemReboot SystemHalt SystemClone SystemCloneCallBack SystemClearLed "
        "SystemCloneDump SystemDateSet SystemDateGet SystemDate SystemLanguageSet "
        "SystemLanguageGet SystemIdentSet SystemIdentGet SystemTimeZoneList SystemTimeZoneGet "
        "SystemTimeZoneGetCallBack SystemTimeZoneSet SystemInformation EditBootPartition "
        "SystemSetBoot ",
        27 },
    { "IHA", IHA::Binding, "hamod.so",
        "InitModule HAHalt HAInfo HAInfoCallback StateGet FillState HARunning Properties "
        "PeerProperties PeerPropertiesCallback FillHaInfoVersion FillHaInfo HASynchronize "
        "Synchronize LaunchHighAvailabilitySetup PassiveUpdate PassiveUpdateCallBack "
        "DeactivatePriority ShutDown RebootPeer ",
        20 },
    { "IMaintce", IMaintce::Binding, "maintmod.so",
        "InitModule LaunchBackupWizard LaunchRestoreWizard LaunchFwSetupConfiguration "
        "LaunchLastUpdateCheck LaunchSecurityForm FileSharingConfiguration ShowModuleList "
        "TechnicalSupport FirewallBackup FirewallRestore WebdeckAvailable WebServerDisable "
        "FirewallBackupRaw FirewallRestoreRaw ",
        15 },
    { "IUpdate", IUpdate::Binding, "firmwaremod.so",
        "InitModule LaunchUpdateWiz LaunchUpdateWizWithFile UpdateUpload UpdateUploadCallback "
        "UpdateActivate UpdateActivateCallback UpdateResult UpdateResultClear ",
        9 },
    { "IDongle", IDongle::Binding, "usbkeymod.so", "InitModule DongleConf ", 2 },
    { "IW3Update", IW3Update::Binding, "webupdatemod.so",
        "InitModule NeedToCheckForUpdateAvailable UpdateAvailableOnWeb WebUpdateManager "
        "WebUpdateCK ",
        5 },
    { "IAutoUpdate", IAutoUpdate::Binding, "autoupdatemod.so",
        "InitModule SetupAutoUpdateConfiguration GetAutoUpdateStatus LaunchAutoUpdate ", 4 },
};

// Turns a description's exports into the text form of the table, so that one string comparison
// checks names, order and lookup kind together. For Isnmp the result is "InitModule?
// LaunchSnmpConfiguration ". An empty export list gives an empty string.
std::string Listed(const TModuleDescription& description)
{
    std::string text;
    // Walks the exports in their stored order without sorting, which is what lets the comparison
    // notice two swapped entries. Only TLookup::Optional gets the mark; an entry with any other
    // lookup is listed as a bare name.
    for (const TModuleExport& entry : description.Exports)
        text += std::string(entry.Name) + (entry.Lookup == TLookup::Optional ? "? " : " ");
    return text;
}

} // namespace

// Compares each row with the description its binding reports. It only reads descriptions and calls
// none of the listed exports. The checks are EXPECT rather than ASSERT, so one wrong binding does
// not hide differences in the rows after it.
TEST(BindingTablesTest, EveryBindingMapsItsListInOrder)
{
    for (const TableCase& table : tables) {
        // All rows share the same EXPECT lines below, so without this trace a failure would not
        // say which binding it belongs to. The trace lasts until the end of the loop body, so each
        // row reports under its own name.
        SCOPED_TRACE(table.Binding);
        const TModuleDescription& description = table.Of().Description();
        EXPECT_EQ(description.FileName, table.File);
        // Listed() returns a std::string, so this compares characters and not addresses. A failure
        // prints both lists in full, which shows the missing, moved or differently marked name.
        EXPECT_EQ(Listed(description), table.Exports);
        // Compares the number of entries, not the text, so it also fails when a row's list was
        // edited together with the binding but its count was not.
        EXPECT_EQ(description.Exports.size(), table.Count);
    }
}

// Repeats the sizes of the two longest lists as literals outside the table. Changing one of these
// bindings thus takes three agreeing edits: the row's text, its count and the number here.
TEST(BindingTablesTest, ListsHoldTheCountsTheirModulesAreKnownBy)
{
    // The u suffix keeps both sides unsigned, as size() returns an unsigned type and a plain int
    // literal can draw a signed comparison warning inside EXPECT_EQ.
    EXPECT_EQ(IObjectsDB::Binding().Description().Exports.size(), 78u);
    EXPECT_EQ(IZEL::Binding().Description().Exports.size(), 61u);
}

// Checks the description fields that the table has no column for. The loader form is checked for
// six bindings by name, and the objects database option only as a total over all rows.
TEST(BindingTablesTest, LoaderFormsAndObjectsDatabaseOption)
{
    EXPECT_EQ(IQos::Binding().Description().Form, TLoaderForm::Second);
    EXPECT_EQ(IAntispam::Binding().Description().Form, TLoaderForm::Second);
    // This is also the one binding in the table whose exports are all optional, InitModule
    // included.
    EXPECT_EQ(IDynaDnS::Binding().Description().Form, TLoaderForm::Plain);
    // An initializer list cannot hold references, so the loop goes over the addresses of the
    // bindings. There is no trace here: a failure shows the differing form but not which of the
    // three has it.
    for (TModuleBinding* binding : { &IObjectsDB::Binding(), &INetwork::Binding(), &IRoute::Binding() })
        EXPECT_EQ(binding->Description().Form, TLoaderForm::StandardHourGlass);
    // A running total over the table: each binding with the option set adds 1, and one without it
    // adds 0.
    int loadObjectsDB = 0;
    for (const TableCase& table : tables)
        loadObjectsDB += table.Of().Description().LoadObjectsDB;
    // With 33 rows, a total of 24 leaves 9 bindings without the option. Only the sum is compared,
    // so a failure tells that the number changed but not for which binding. A new binding that
    // sets the option raises this number as well as the row count below.
    EXPECT_EQ(loadObjectsDB, 24);
    // Guards the table itself: the tests loop over whatever rows exist, so a deleted row would
    // otherwise just leave its binding unchecked. Adding a binding means adding its row and
    // raising this number.
    EXPECT_EQ(std::size(tables), 33u);
}
