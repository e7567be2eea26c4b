/*
 * Runs the address checks over fixed tables of texts and compares each answer with the one written
 * beside the text. The first test puts every text through all four IPv6 checks, so a text accepted
 * by the check of another form fails too. The second does the same for mail domains with a single
 * check. The tests share no state and can run in any order.
 */
#include "commonlib/AddressLiterals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct Case {
    // A std::string, not a char pointer, because the last row has a NUL inside: its five
    // characters would otherwise end at "::1", which is a valid address.
    std::string text;
    // At most one of these is true in a row, as the four forms exclude one another; all false
    // means the text is no IPv6 literal.
    bool full, compressed, v4Full, v4Compressed;
};

// Real addresses in each written form, and texts that are no address.
const Case cases[] = {
    {"1:2:3:4:5:6:7:8", true, false, false, false},
    {"2001:db8:0:0:0:0:0:1", true, false, false, false},
    {"FFFF:ffff:0:0:0:0:0:1", true, false, false, false},
    {"1:2:3:4:5:6:7:10000", false, false, false, false}, // a group above FFFF
    {"1:2:3:4:5:6:7", false, false, false, false},       // seven groups
    {"1:2:3:4:5:6:7:8:9", false, false, false, false},
    {"2001:db8::1", false, true, false, false},           // one group on each side
    {"::1", false, true, false, false},
    {"::", false, true, false, false},
    {"fe80::", false, true, false, false},
    {"1:2:3:4:5:6::7", false, true, false, false},
    {"1:2:3:4:5:6::1:2:3:4:5:6", false, false, false, false}, // twelve groups
    {"1::2::3", false, false, false, false},
    {"fe80::1%eth0", false, false, false, false},              // a scope is no literal
    {"0:0:0:0:0:ffff:192.0.2.1", false, false, true, false},
    {"1:2:3:4:5:6:1.2.3.4", false, false, true, false},
    {"::ffff:192.0.2.1", false, false, false, true},
    {"64:ff9b::198.51.100.7", false, false, false, true},
    {"1:2:3::5:1.2.3.4", false, false, false, true},
    {"::ffff:1.2.3", false, false, false, false},              // three-part IPv4 tail
    {"::ffff:256.1.1.1", false, false, false, false},
    {"1:2:3:4:5:6::1.2.3.4", false, false, false, false},      // "::" standing for no group
    {"192.0.2.1", false, false, false, false},
    {"", false, false, false, false},
    {"g::1", false, false, false, false},
    {":1:2:3:4:5:6:7:8", false, false, false, false},
    {std::string("::1\0x", 5), false, false, false, false},
};

} // namespace

TEST(AddressLiterals, EachRealAddressPassesTheCheckOfItsForm)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIPv6FullAddress(c.text), c.full);
        EXPECT_EQ(IsIPv6CompressedAddress(c.text), c.compressed);
        EXPECT_EQ(IsIPv6v4FullAddress(c.text), c.v4Full);
        EXPECT_EQ(IsIPv6v4CompressedAddress(c.text), c.v4Compressed);
    }
}

TEST(AddressLiterals, MailDomainsAreHostNamesOrBracketedAddresses)
{
    // Outside brackets a name needs a dot between non-empty labels; inside them IPv6 needs the
    // "IPv6:" prefix and IPv4 stands bare.
    const std::pair<const char*, bool> domains[] = {
        {"example.com", true},           {"mail-1.corp.example", true}, {"EXAMPLE.COM", true},
        {"localhost", false},            {".example.com", false},       {"example.com.", false},
        {"", false},                     {"my_corp.com", false},        {"corp example.com", false},
        {"[192.0.2.1]", true},           {"[192.0.2.256]", false},      {"[IPv6:2001:db8::1]", true},
        {"[IPv6:::ffff:192.0.2.1]", true}, {"[2001:db8::1]", false},    {"[IPv6:fe80::1%eth0]", false},
        {"[]", false},                   {"example.com]", false},       {"[IPv6:2001:db8:0:0:0:0:0:1]", true},
        {"[192.0.2.1]x", false},         {"a.b", true},                 {"corp..example", false},
        {"-corp.example", false},        {"corp-.example", false},
    };
    for (const auto& [text, valid] : domains)
        EXPECT_EQ(IsValidMailDomain(text), valid) << text;
}
