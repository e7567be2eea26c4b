/*
 * Maps the appliance's names to small numbers and back, with the position in a table serving as
 * the number. The order of every table is therefore part of its meaning, and entries may not be
 * moved. Most conversions search from position 1 and use 0 for "nothing"; the backup categories
 * also use position 0, for "all". The conversions differ in how they treat unknown text: some give
 * 0, one a default, two throw. The model list at the end keeps itself sorted as names are added.
 */
#include "firewall/modules/src/DefFirewall.h"

#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>

// A position is at once the TBackupCategory value and the bit in TBackupCategories. The range
// tests below hold positions as plain numbers, so a new name belongs at the end, together with a
// larger bitset.
const std::array<std::string_view, 45> BackupCategoryNames{
    "all",       "network",  "object",      "nat",          "filter",      "url",          "ldap",
    "vpn",       "pattern",  "urlgroup",    "data",         "secure",      "global",       "autoupdate",
    "proxies",   "services", "cert",        "zel",          "vpn-ssl",     "vpn-pptp",     "qos",
    "auth",      "statusweight", "dhcp",    "ntp",          "dns",         "snmp",         "vpn-ipsec",
    "event-slots", "event-rules", "log",    "route",        "sysevent",    "zebos",        "communication",
    "antispam",  "pvm",      "mailgroup",   "urlfiltering", "sslfiltering", "mailfiltering", "securityinspection",
    "webadmin",  "system",   "serverd"};

const std::array<std::string_view, 3> PartitionNames{"None", "Main", "Backup"};
const std::array<std::string_view, 4> UpdateFileTypeNames{"", "Firewall", "Antivirus", "Autoupdate"};
const std::array<std::string_view, 4> AntivirusEngineNames{"", "Tavrik", "Clamav", "Kaspersky"};
const std::array<std::string_view, 12> ModelSizeNames{"",     "S",    "M",    "L",    "XL",   "VM",
                                                      "M-VM", "XL-VM", "S-64", "M-64", "L-64", "XL-64"};
const std::array<std::string_view, 3> BrandingNames{"", "Tavrik", "Partner"};
const std::array<std::string_view, 7> BranchNames{"", "Europe", "Interne", "Export1", "Export2", "Export3", "Generic"};
// Rows follow TProduct: prFirmware is row 1 and prConsole row 6.
const std::array<TProductCodes, 11> ProductCodes{{{"", ""},
                                                 {"firmware_update", "Firmware"},
                                                 {"antivirus_update", "Antivirus"},
                                                 {"autoupdate_package", "Autoupdate"},
                                                 {"log_server", "LogServer"},
                                                 {"event_reporter", "Reporter"},
                                                 {"admin_console", "Console"},
                                                 {"realtime_monitor", "Monitor"},
                                                 {"log_reader", "LogReader"},
                                                 {"vpn_client", "VpnClient"},
                                                 {"client_agent", "Agent"}}};

namespace {

// The first index from 1 whose name equals text without regard to case; 0 when none.
template <size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view text)
{
    // Position 0 is the "nothing" entry, so it is skipped and shares its result with unknown text.
    for (size_t i = 1; i < N; ++i)
        if (SameText(names[i], text))
            return static_cast<int>(i);
    return 0;
}

} // namespace

// A macro because adjacent string literals join at compile time; the fourth and fifth lists share
// it, and the fifth appends two areas.
#define ADVANCED_AREAS                                                                                               \
    "network, object, nat, filter, ldap, url, global, secure, autoupdate, proxies, cert, zel, vpn-ssl, vpn-pptp, "   \
    "vpn-ipsec, event-slots, event-rules, qos, auth, statusweight, dhcp, ntp, dns, snmp, log, route, sysevent, "     \
    "zebos, communication, antispam"
// One entry per generation, even where two are equal, so that the position still selects the
// generation. Some pieces follow a comma and a blank, which StrToBackupCategories trims away.
const std::array<std::string_view, 6> BackupAreaLists{
    "[Config]\r\nlist=all,network,object,nat,filter,vpn,ldap,url\r\n",
    "[Config]\r\nlist=all,global,network,object,nat,filter,vpn,ldap,url\r\n",
    "[Config]\r\nlist=all,global,network,object,nat,filter,vpn,ldap,url\r\n",
    "[Config]\r\nlist=all,network,object,nat,filter,vpn,ldap,url,global,secure,autoupdate,proxies,services\r\n"
    "list_adv=" ADVANCED_AREAS "\r\n",
    "[Config]\r\nlist=all,network,object,nat,filter,vpn,ldap,url,global,secure,autoupdate,proxies,services, pvm\r\n"
    "list_adv=" ADVANCED_AREAS ", pvm, mailgroup\r\n",
    "[Config]\r\nlist=network,object,filter,vpn,ldap,global,urlfiltering,sslfiltering,secure,autoupdate,services,pvm"
    "\r\nlist_adv=network,object,filter,vpn,ldap,global,urlfiltering,sslfiltering,mailfiltering,secure,autoupdate,"
    "services,dhcp,ntp,dns,snmp,cert,securityinspection,vpn-ssl,vpn-pptp,vpn-ipsec,event-slots,event-rules,qos,auth,"
    "webadmin,statusweight,log,route,sysevent,zebos,antispam,mailgroup,communication,system,serverd,pvm\r\n",
};
#undef ADVANCED_AREAS

TBackupCategories StrToBackupCategories(std::string_view text)
{
    TBackupCategories set;
    TStringList pieces = SplitString(",", text, false);
    for (const std::string& piece : pieces) {
        std::string name = Trim(piece);
        // Unknown and empty pieces are ignored and repeats set the same bit: " Nat,,foo,VPN" gives
        // bits 3 and 7. "all" sets bit 0 alone and is not expanded.
        for (size_t i = 0; i < BackupCategoryNames.size(); ++i)
            if (!name.empty() && SameText(BackupCategoryNames[i], name))
                set.set(i);
    }
    return set;
}

TBackupCategory BackupCategoryFromName(std::string_view name)
{
    // An unknown name gives 0, the same as "all", so a caller cannot tell them apart by the
    // result. Case counts here: "Network" is unknown, while StrToBackupCategories accepts it.
    TBackupCategory found = 0;
    for (size_t i = 0; i < BackupCategoryNames.size(); ++i)
        if (BackupCategoryNames[i] == name)
            found = static_cast<TBackupCategory>(i);
    return found;
}

std::string BackupCategoryToStr(int index)
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < static_cast<int>(BackupCategoryNames.size())
               ? std::string(BackupCategoryNames[static_cast<size_t>(index)])
               : std::string();
}

bool IsInnerBackupCategory(int index)
{
    return index >= 8 && index <= 10;
}

bool IsListedBackupCategory(int index)
{
    // Leaves out "all" at 0 and the inner parts at 8 to 10; 11 to 15 run from "secure" to
    // "services", and 36 is "pvm".
    return (index >= 1 && index <= 7) || (index >= 11 && index <= 15) || index == 36;
}

int StrToUpdateFileType(std::string_view text)
{
    return indexOf(UpdateFileTypeNames, text);
}

int StrToAntivirusEngine(std::string_view text)
{
    return indexOf(AntivirusEngineNames, text);
}

int StrToModelSize(std::string_view text)
{
    // Has to come first: the fallback below would turn empty text into 2. So "" gives 0, "xl-64"
    // gives 11 and "XXL" gives 2.
    if (text.empty())
        return 0;
    int index = indexOf(ModelSizeNames, text);
    return index != 0 ? index : 2;
}

int StrToBranding(std::string_view text)
{
    if (text.empty())
        return 0;
    int index = indexOf(BrandingNames, text);
    // As empty text has already returned, 0 can only mean an unknown name here.
    if (index == 0)
        throw EConvertError("Invalid branding");
    return index;
}

int StrToBranch(std::string_view text)
{
    if (text.empty())
        return 0;
    int index = indexOf(BranchNames, text);
    if (index == 0)
        throw EConvertError("Invalid branch");
    return index;
}

int BrandingFromSerial(std::string_view serial)
{
    if (serial.empty())
        return 0;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // The results below are positions in BrandingNames.
    char first = static_cast<char>(std::toupper(static_cast<unsigned char>(serial[0])));
    if (first == 'F' || first == 'V')
        return 1;
    return first == 'B' ? 2 : 0;
}

void TFirewallModelList::Add(const std::string& name)
{
    auto before = [](const std::string& a, const std::string& b) { return UpperCaseStr(a) < UpperCaseStr(b); };
    // The binary search relies on names_ being sorted by this same comparison, which holds because
    // each name enters here at its place: "b1" goes between "A1" and "C1".
    auto place = std::lower_bound(names_.begin(), names_.end(), name, before);
    // The end test guards the dereference. A name differing only in case is dropped, and the first
    // spelling stays.
    if (place == names_.end() || !SameText(*place, name))
        names_.insert(place, name);
}

int GetCmdIndex(int32_t commandId)
{
    return GetCmdNumber(commandId);
}
