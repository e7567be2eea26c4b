// The finding lines of a configuration check: every module word of the
// table, in any letter case, the sections of "LogComm", slot numbers, quoted
// values with blanks, a slot finding without its number and an unknown word.

#include "firewall/modules/Check/src/CheckLine.h"

#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseCheckLineTest, CaptionOfEveryModuleWord)
{
    TestApp();
    struct Case {
        const char* line;
        const char* caption;
        bool known;
    };
    const Case cases[] = {
        {"module=GlobalFilter slot=3", "Global Filter Slot #3", true},
        {"module=Filter slot=10", "Filter Slot #10", true},
        {"module=NAT slot=1", "Nat Slot #1", true},
        {"module=Url slot=2", "URL Slot #2", true},
        {"module=VPNTunnel slot=4", "VPN Slot #4", true},
        {"module=ZEL", "ZEL", true},
        {"module=Proxy", "Proxy", true},
        {"module=HTTPProxy", "Http Proxy", true},
        {"module=POP3Proxy", "Pop3 Proxy", true},
        {"module=SMTPProxy", "Smtp Proxy", true},
        {"module=Autoupdate", "Livefeed", true},
        {"module=Authentication", "Authentication", true},
        {"module=DNS", "Dns", true},
        {"module=DynamicDNS", "Dynamic DNS", true},
        {"module=DHCP", "Dhcp", true},
        {"module=LDAP", "LDAP", true},
        {"module=Network", "Interface default gateway", true},
        {"module=NTP", "Ntp", true},
        {"module=PPTPServer", "PPtP", true},
        {"module=Route", "Route", true},
        {"module=Security", "Security", true},
        {"module=LogComm section=Mail", "Mails", true},
        {"module=LogComm section=Systlog", "Logs", true},
        {"module=LogComm section=Other", "", true},
        {"module=LogComm", "", true},
        {"module=Log", "Logs", true},
        {"module=SNMP", "Snmp", true},
        {"module=SSLVPN", "VPN-SSL", true},
        {"module=VPNPreSharedKey", "IPSec Pre-Shared Keys", true},
        {"module=Dodovoz", "Route", true},
        {"module=PVM", "Veyrac", true},
        // Words and sections in another letter case.
        {"module=globalfilter slot=7", "Global Filter Slot #7", true},
        {"MODULE=logcomm SECTION=MAIL", "Mails", true},
        {"module=vpnpresharedkey", "IPSec Pre-Shared Keys", true},
        // A quoted value with blanks, other keys, a missing slot.
        {"slot=\"12\" comment=\"used by the head office\" module=\"Filter\"", "Filter Slot #12", true},
        {"module=NAT", "Nat Slot #-1", true},
        {"module=Route slot=5", "Route", true},
        // Unknown words.
        {"module=Firewall", "Module unknown : Firewall", false},
        {"module=\"Global Filter\" slot=1", "Module unknown : Global Filter", false},
        {"section=Mail", "Module unknown : ", false},
    };
    for (const Case& c : cases) {
        std::string caption = "stale";
        EXPECT_EQ(ParseCheckLine(c.line, caption, nullptr, true), c.known) << c.line;
        EXPECT_EQ(caption, c.caption) << c.line;
    }
}

TEST(ParseCheckLineTest, EveryRowHasAWordOfItsOwn)
{
    for (const TCheckModuleRow& row : CheckModuleRows()) {
        const TCheckModuleRow* found = FindCheckModuleRow(row.Word, row.Section ? row.Section : "x");
        EXPECT_EQ(found, &row) << row.Word;
    }
}

} // namespace
