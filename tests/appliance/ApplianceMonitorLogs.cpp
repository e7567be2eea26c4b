/*
 * Builds the items of one monitor sample from its number alone. A daily cosine cycle drives the
 * load, and short modulo cycles add variation, so neighbouring samples differ while the same
 * number gives the same text.
 */
#include "tests/appliance/ApplianceMonitorLogs.h"

#include <array>
#include <cmath>
#include <strings.h>

namespace appliance {

namespace {

// A day's cycle of sample n (one a minute): 0 at night to 1000 in the afternoon.
long long daily(long long n)
{
    // Shifted by 240 samples: sample 480 gives the peak of 1000, sample 1200 gives 0 and sample 0
    // gives 250.
    return std::lround(500 * (1 - std::cos(2 * 3.14159265358979 * double((n + 240) % 1440) / 1440)));
}

// in, max in, out, max out of a link carrying about base bits/s.
std::string throughput(const std::string& name, long long base, long long n)
{
    // Multiplied before divided, as the integer division would lose the fraction otherwise: base
    // 60000 at sample 480 gives 15000 + 60000 + 6000 = 81000.
    const long long in = base / 4 + base * daily(n) / 1000 + base * (n % 7) / 40;
    const long long out = base / 8 + base * daily(n + 30) / 2000 + base * (n % 5) / 40;
    return "\"" + name + "," + std::to_string(in) + "," + std::to_string(in + base / 3) + "," + std::to_string(out) +
           "," + std::to_string(out + base / 4) + "\"";
}

} // namespace

bool isMonitorFamily(const std::string& family)
{
    return strcasecmp(family.c_str(), "monitor") == 0;
}

std::string monitorLogItems(long long n)
{
    const long long load = daily(n);
    std::string items = " security=" + std::to_string(5 + load / 40 + n % 3) + " system=" + std::to_string(20 + load / 50 + n % 4);
    items += " CPU=\"" + std::to_string(10 + load / 25 + n % 5) + "," + std::to_string(1 + n % 3) + "," +
             std::to_string(5 + load / 100 + n % 2) + "\"";
    items += " Pvm=\"";
    // n / 10 holds the counters still for ten samples at a time.
    for (int counter = 0; counter < 11; ++counter)
        items += (counter ? "," : "") + std::to_string((n / 10 + counter * 3) % 25);
    items += "\"";
    static const std::array<const char*, 3> aliases = {"out", "in", "dmz"};
    static const std::array<long long, 3> rates = {2000000, 800000, 60000};
    for (size_t i = 0; i < aliases.size(); ++i)
        items += " Ethernet" + std::to_string(i) + "=" + throughput(aliases[i], rates[i], n + long(i));
    items += " Qid0=" + throughput("web", 500000, n) + " Qid1=" + throughput("mail", 40000, n + 3);
    return items;
}

} // namespace appliance
