/*
 * Builds the family-specific tail of a generated log line from the line number. isCounterFamily
 * tells generatedLogLine to put this tail straight after the head, while other families get it
 * after the common items.
 */
#include "tests/appliance/ApplianceStatisticsLogs.h"

#include <array>
#include <strings.h>

namespace appliance {

namespace {

bool is(const std::string& family, const char* name)
{
    return strcasecmp(family.c_str(), name) == 0;
}

std::string item(const char* key, long long value)
{
    return std::string(" ") + key + "=" + std::to_string(value);
}

} // namespace

bool isCounterFamily(const std::string& family)
{
    return is(family, "count") || is(family, "filterstat");
}

std::string familyLogItems(const std::string& family, long long n)
{
    if (is(family, "count"))
        return item("RuleFilter1", n * 3 % 1000) + item("RuleFilter2", n * 7 % 1000) + item("RuleNat1", n % 50);
    if (is(family, "filterstat"))
        return item("Rule", 1 + n % 20) + item("SavedEvaluation", n * 5) + item("HostMem", n % 100)
               + item("ConnMem", n * 3 % 100) + item("Logged", n) + item("LogOverflow", 0) + item("Accepted", n * 10)
               + item("Blocked", n * 2) + item("Byte", n * 4096) + item("TCPPacket", n * 12) + item("UDPPacket", n * 4);
    if (is(family, "server"))
        // Sessions 1 to 5, then the server starts again at 1.
        return item("SessionID", 1 + n % 5) + " Address=10.0.0." + std::to_string(1 + n % 9)
               + item("error", n % 7 == 3 ? 2 : 0);
    // error=3 falls on multiples of 6, which are even, so a line with it has the method PLAIN.
    if (is(family, "auth"))
        return std::string(" method=\"") + (n % 2 ? "LDAP" : "PLAIN") + "\"" + item("error", n % 6 == 0 ? 3 : 0);
    if (is(family, "system")) {
        static const std::array<const char*, 3> services = {"ntp", "sshd", "update"};
        return std::string(" service=") + services[size_t(n % 3)];
    }
    if (is(family, "vpn"))
        return item("error", n % 3) + item("phase", 1 + n % 2) + " cookie_i=" + std::to_string(1000 + n)
               + " cookie_r=" + std::to_string(2000 + n) + item("spi_in", 3000 + n) + item("spi_out", 4000 + n)
               + " side=initiator localnet=10.0.0.0/24 remotenet=10.1.0.0/24";
    if (is(family, "xvpn"))
        return item("error", n % 4 == 1 ? 2 : 0) + " arg=\"/portal\"";
    return {};
}

} // namespace appliance
