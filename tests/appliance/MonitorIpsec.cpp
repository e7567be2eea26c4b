/*
 * Holds the SAs as structs and the policies as finished text, both filled from the fixed tables at
 * construction. generate replaces both lists, while a flush takes away SAs only, so policies
 * outlive their SAs. answer takes no lock itself: sas, policyLines and flush each lock the mutex,
 * which is not recursive, so none of them may be called with it held.
 */
#include "tests/appliance/MonitorIpsec.h"

#include <algorithm>
#include <cctype>

namespace appliance {

namespace {

constexpr const char* Local = "192.168.1.254";
constexpr const char* LocalName = "Firewall_out";

// The fixed SAs: a busy tunnel to the head office (SPIs above 2^31, more
// than 4 GB sent), a tunnel to a branch that has not sent yet (its incoming
// SPI 0x1003 is that of a line of the VPN log), a new SA
// still being negotiated, an SA about to expire and an SA whose peer is
// not there.
const IpsecSa fixedSas[] = {
    {Local, LocalName, "203.0.113.10", "headoffice_gw", 3000000001u, 439041101u, 1, "aes-cbc", "hmac-sha256",
     "mature", 1520, 5368709120ull, 3600, 0},
    {"203.0.113.10", "headoffice_gw", Local, LocalName, 439041101u, 3000000001u, 2, "aes-cbc", "hmac-sha256",
     "mature", 1520, 2147483999ull, 3600, 0},
    {Local, LocalName, "198.51.100.7", "branch_lyon", 2882400001u, 4099u, 3, "aes-gcm-16", "null", "mature",
     300, 0, 28800, 0},
    {"198.51.100.7", "branch_lyon", Local, LocalName, 4099u, 2882400001u, 4, "aes-gcm-16", "null", "mature",
     300, 1048576, 28800, 0},
    {Local, LocalName, "192.0.2.33", "branch_nantes", 2000000003u, 0, 5, "3des-cbc", "hmac-sha1", "larval", 5, 0,
     3600, 0},
    {"192.0.2.80", "roadwarrior", Local, LocalName, 3500000004u, 0, 6, "aes-cbc", "hmac-sha1", "dying", 3400,
     73400320ull, 3600, 0},
    {Local, LocalName, "192.0.2.90", "", 12345678u, 87654321u, 7, "aes-cbc", "hmac-md5", "mature", 900, 65536, 3600,
     0},
};

// One policy before it becomes text. The rows are filled by position, so the order of the fields
// matters. The pointers are not owned: the strings must live until policyLine has returned.
struct Policy {
    const char* src;
    const char* srcname;
    int srcmask;
    int srcport;
    const char* dst;
    const char* dstname;
    int dstmask;
    int dstport;
    const char* proto;
    const char* dir;
    const char* policy;
    const char* srcgw;
    const char* srcgwname;
    const char* dstgw;
    const char* dstgwname;
    const char* level;
    // Also gives the spid. A row tied to an SA has the reqid of that SA; the "require" and bypass
    // rows have 0.
    int reqid;
    int maxlifetime;
};

// The answer keeps the order of these rows. A row finds its SA by the reqid: the first one,
// outbound to headoffice_gw, has reqid 1 like the first fixed SA. Reqids 10 and 21 belong to no
// fixed SA, but a plain text search for "reqid=1" would also hit "reqid=10".
const Policy policies[] = {
    {"10.0.0.0", "Network_in", 8, 0, "172.20.0.0", "headoffice_lan", 16, 0, "any", "out", "ipsec", Local, LocalName,
     "203.0.113.10", "headoffice_gw", "unique", 1, 3600},
    {"172.20.0.0", "headoffice_lan", 16, 0, "10.0.0.0", "Network_in", 8, 0, "any", "in", "ipsec", "203.0.113.10",
     "headoffice_gw", Local, LocalName, "unique", 2, 3600},
    {"10.0.0.0", "Network_in", 8, 0, "172.21.4.0", "lyon_lan", 24, 0, "any", "out", "ipsec", Local, LocalName,
     "198.51.100.7", "branch_lyon", "unique", 3, 28800},
    {"172.21.4.0", "lyon_lan", 24, 0, "10.0.0.0", "Network_in", 8, 0, "any", "in", "ipsec", "198.51.100.7",
     "branch_lyon", Local, LocalName, "unique", 4, 28800},
    {"10.0.0.0", "Network_in", 8, 0, "172.21.9.0", "nantes_lan", 24, 0, "any", "out", "ipsec", Local, LocalName,
     "192.0.2.33", "branch_nantes", "unique", 5, 3600},
    {"192.0.2.80", "roadwarrior", 32, 0, "10.0.0.10", "intranet", 32, 443, "tcp", "in", "ipsec", "192.0.2.80",
     "roadwarrior", Local, LocalName, "unique", 6, 3600},
    {"10.0.0.0", "Network_in", 8, 0, "172.22.0.0", "", 16, 0, "any", "out", "ipsec", Local, LocalName, "192.0.2.90",
     "", "require", 0, 0},
    {"192.168.1.254", LocalName, 32, 500, "0.0.0.0", "Any", 0, 0, "udp", "out", "none", "", "", "", "", "default", 0,
     0},
    // Reqids whose digits hold those of others.
    {"10.0.0.0", "Network_in", 8, 0, "172.23.0.0", "rennes_lan", 16, 0, "any", "out", "ipsec", Local, LocalName,
     "192.0.2.110", "branch_rennes", "unique", 10, 3600},
    {"172.23.0.0", "rennes_lan", 16, 0, "10.0.0.0", "Network_in", 8, 0, "any", "in", "ipsec", "192.0.2.110",
     "branch_rennes", Local, LocalName, "unique", 21, 3600},
};

std::string policyLine(const Policy& p)
{
    // The spid follows from the reqid: reqid 3 gives 3 * 8 + 1 = 25, and the rows with reqid 0
    // have spid 1. Names are written without quotes, and an empty one still leaves its key, as in
    // "dstname=".
    return std::string("src=") + p.src + " srcname=" + p.srcname + " srcmask=" + std::to_string(p.srcmask) +
           " srcport=" + std::to_string(p.srcport) + " dst=" + p.dst + " dstname=" + p.dstname +
           " dstmask=" + std::to_string(p.dstmask) + " dstport=" + std::to_string(p.dstport) + " proto=" + p.proto +
           " dir=" + p.dir + " policy=" + p.policy + " seq=0 spid=" + std::to_string(p.reqid * 8 + 1) +
           " pid=0 srcgw=" + p.srcgw + " srcgwname=" + p.srcgwname + " dstgw=" + p.dstgw +
           " dstgwname=" + p.dstgwname + " enc=esp mode=tunnel level=" + p.level +
           " reqid=" + std::to_string(p.reqid) + " lifetime=0 bytes=0 maxlifetime=" + std::to_string(p.maxlifetime) +
           " maxbytes=0";
}

// Tells whether the text is an unsigned decimal of 32 bits: "4294967295" passes; "4294967296",
// "-1", "0x1003" and an empty text don't.
bool isNumber(const std::string& text)
{
    // The order of the tests matters: with at most ten characters, all digits, std::stoull can
    // neither throw nor overflow its 64 bits.
    return !text.empty() && text.size() <= 10
           && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })
           && std::stoull(text) <= 0xFFFFFFFFull;
}

// Makes two SAs per tunnel, one each way, from the tunnel's index alone, so the same count gives
// the same list each time.
std::vector<IpsecSa> generatedSas(int tunnels)
{
    std::vector<IpsecSa> sas;
    for (int i = 0; i < tunnels; ++i) {
        const std::string peer = "198.18." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250);
        // Each tunnel takes two SPIs from 2^31 up, so none is used twice: tunnel 3 has 2147483654
        // out and 2147483655 in.
        const uint32_t out = 0x80000000u + 2 * uint32_t(i);
        sas.push_back({Local, LocalName, peer, "site" + std::to_string(i), out, out + 1, i + 1, "aes-cbc",
                       "hmac-sha256", "mature", 60 + i % 3000, 1000000ull * uint64_t(i), 3600, 0});
        // The way back swaps the addresses and the SPIs but keeps the reqid, unlike the fixed SAs,
        // where each direction has its own.
        sas.push_back({peer, "site" + std::to_string(i), Local, LocalName, out + 1, out, i + 1, "aes-cbc",
                       "hmac-sha256", "mature", 60 + i % 3000, 500000ull * uint64_t(i), 3600, 0});
    }
    return sas;
}

} // namespace

std::string IpsecSa::line() const
{
    std::string text = "src=" + src + " srcname=" + srcname + " dst=" + dst + " dstname=" + dstname +
                       " type=esp mode=tunnel spi=" + std::to_string(spi);
    // An SA without a peer SPI leaves the key out instead of sending 0, as the larval SA to
    // branch_nantes does.
    if (peerspi != 0)
        text += " peerspi=" + std::to_string(peerspi);
    return text + " reqid=" + std::to_string(reqid) + " enc=" + enc + " auth=" + auth + " state=" + state +
           " lifetime=" + std::to_string(lifetime) + " bytes=" + std::to_string(bytes) +
           " maxlifetime=" + std::to_string(maxlifetime) + " maxbytes=" + std::to_string(maxbytes);
}

MonitorIpsec::MonitorIpsec()
    : sas_(std::begin(fixedSas), std::end(fixedSas))
{
    // The policies become text once, here, as nothing changes a single policy later.
    for (const Policy& policy : policies)
        policies_.push_back(policyLine(policy));
}

// Gives the lines "monitor getsa" answers after generate with the same count, without an object or
// a lock.
std::vector<std::string> MonitorIpsec::generatedSaLines(int tunnels)
{
    std::vector<std::string> lines;
    for (const IpsecSa& sa : generatedSas(tunnels))
        lines.push_back(sa.line());
    return lines;
}

std::vector<std::string> MonitorIpsec::generatedPolicyLines(int tunnels)
{
    std::vector<std::string> lines;
    for (int i = 0; i < tunnels; ++i) {
        // Each tunnel has one address of its own as its remote network, hence the mask of 32
        // below: tunnel 300 has 172.16.1.44.
        const std::string lan = "172." + std::to_string(16 + i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                                std::to_string(i % 256);
        const std::string site = "site" + std::to_string(i);
        // Must stay the same formula as in generatedSas, or the gateway of the policy would no
        // longer be the peer of its SAs.
        const std::string peer = "198.18." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250);
        // The pointers from c_str are good here because lan, site and peer live until the end of
        // this pass and policyLine copies the text.
        lines.push_back(policyLine({"10.0.0.0", "Network_in", 8, 0, lan.c_str(), site.c_str(), 32, 0, "any", "out",
                                    "ipsec", Local, LocalName, peer.c_str(), site.c_str(), "unique", i + 1, 3600}));
    }
    return lines;
}

// Drops the fixed entries and the effect of earlier flushes. Both lists change under one lock, so
// no reader gets in between the two assignments.
void MonitorIpsec::generate(int tunnels)
{
    std::lock_guard lock(mutex_);
    sas_ = generatedSas(tunnels);
    policies_ = generatedPolicyLines(tunnels);
}

// Returns a copy, so the caller can go through it without the lock while a flush changes the list.
std::vector<IpsecSa> MonitorIpsec::sas() const
{
    std::lock_guard lock(mutex_);
    return sas_;
}

std::vector<std::string> MonitorIpsec::policyLines() const
{
    std::lock_guard lock(mutex_);
    return policies_;
}

// Takes "all" or an SPI. An SPI that no SA has is still answered with Ok; only a text that is no
// 32-bit number is refused.
AnswerLines MonitorIpsec::flush(const std::string& argument)
{
    std::lock_guard lock(mutex_);
    if (argument == "all") {
        sas_.clear();
        return singleLine(100, kCodeOk, "Ok");
    }
    if (!isNumber(argument))
        return singleLine(200, kCodeError, "Invalid SPI");
    const uint32_t spi = uint32_t(std::stoull(argument));
    // Compares the SA's own SPI, not peerspi, so one direction goes and the other stays: after
    // flushing 3000000001, the SA with SPI 439041101 is still listed.
    sas_.erase(std::remove_if(sas_.begin(), sas_.end(), [spi](const IpsecSa& sa) { return sa.spi == spi; }),
               sas_.end());
    return singleLine(100, kCodeOk, "Ok");
}

std::optional<AnswerLines> MonitorIpsec::answer(const std::string& command)
{
    if (command == "monitor getsa") {
        std::vector<std::string> body;
        for (const IpsecSa& sa : sas())
            body.push_back(sa.line());
        return withBody(101, "Begin", body);
    }
    if (command == "monitor getspd")
        return withBody(101, "Begin", policyLines());
    // The space at the end belongs to the prefix: what follows it is the argument, and "monitor
    // flush sa" alone is not answered here.
    const std::string flushSa = "monitor flush sa ";
    if (command.compare(0, flushSa.size(), flushSa) == 0)
        return flush(command.substr(flushSa.size()));
    return std::nullopt;
}

} // namespace appliance
