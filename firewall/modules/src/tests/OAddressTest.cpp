/*
 * Checks the address helpers with tables of inputs and expected results: reading, completing,
 * masking and comparing dotted addresses, telling a host name from a malformed address, the CRC of
 * a string, and the address records with their lists. The text helpers mostly report bad input by
 * an empty string or false, so the tables mix good and malformed rows. The table loops name the
 * current row with SCOPED_TRACE, so a failure tells which input broke.
 */
#include "firewall/modules/src/network/OAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A valid address has four numbers of 0 to 255. A partial one has one to four of them, so "10" is
// partial, while an empty piece, as in "1..3.4" or "1.2.3.", spoils both.
TEST(OAddressTest, DottedAddressHelpers)
{
    struct Case {
        const char* text;
        bool valid;
        bool partial;
    };
    const Case cases[] = {
        {"10.0.0.1", true, true},     {"0.0.0.0", true, true},     {"255.255.255.255", true, true},
        {"1.2.3", false, true},       {"1.2.3.4.5", false, false}, {"1.2.3.256", false, false},
        {"1.2.3.-4", false, false},   {"1..3.4", false, false},    {"", false, false},
        {"10", false, true},          {"a.b.c.d", false, false},   {"1.2.3.", false, false},
        // What the one dotted-address reader refuses, the session library's checks refuse too.
        {"0x0A.1.1.1", false, false}, {"+10.1.1.1", false, false}, {" 10.1.1.1", false, false},
        {"+10", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidIPAddress(c.text), c.valid);
        EXPECT_EQ(IsPartialIPAddress(c.text), c.partial);
    }
}

TEST(OAddressTest, AnApplianceAddressIsDottedOrAHostName)
{
    struct Case {
        const char* text;
        bool address;   // without a resolver
        bool asked;     // the resolver is asked
    };
    const Case cases[] = {
        {"10.0.0.1", true, false},   {"300.1.1.1", false, false}, {"10.1.1", false, false},
        {"10", false, false},        {"0x0A.1.1.1", false, false}, {"+10.1.1.1", false, false},
        {"gw-1.example", true, true}, {"localhost", true, true},    {"bad host", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsApplianceAddress(c.text), c.address);
        std::vector<std::string> asked;
        // The resolver given here notes what it is asked and finds nothing. A host name must then
        // fail although its spelling passed above, and a dotted address must not reach the
        // resolver at all.
        EXPECT_FALSE(IsApplianceAddress(c.text, [&asked](const std::string& host) {
            asked.push_back(host);
            return false;
        }) && c.asked);
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{c.text} : std::vector<std::string>{});
    }
}

// The length counts the leading ones: 12 is eight ones and four more, so the second number is
// 11110000, or 240. Lengths outside 0 to 32 give an empty string.
TEST(OAddressTest, MaskFromPrefixLength)
{
    struct Case {
        int length;
        const char* mask;
    };
    const Case cases[] = {{0, "0.0.0.0"},           {1, "128.0.0.0"},         {8, "255.0.0.0"},
                          {12, "255.240.0.0"},      {24, "255.255.255.0"},    {25, "255.255.255.128"},
                          {31, "255.255.255.254"},  {32, "255.255.255.255"},  {33, ""},
                          {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(MaskFromPrefixLength(c.length), c.mask);
    }
}

TEST(OAddressTest, NetworksMasksAndComparisons)
{
    struct Case {
        const char* address;
        const char* mask;
        const char* network;
        const char* broadcast;
        const char* defaultMask;
    };
    const Case cases[] = {
        {"192.168.10.77", "255.255.255.0", "192.168.10.0", "192.168.10.255", "255.255.255.0"},
        {"172.16.5.4", "255.255.0.0", "172.16.0.0", "172.16.255.255", "255.255.0.0"},
        {"10.1.2.3", "255.255.255.128", "10.1.2.0", "10.1.2.127", "255.0.0.0"},
        {"230.1.1.1", "255.255.255.255", "230.1.1.1", "230.1.1.1", "240.0.0.0"},
        {"127.0.0.1", "300.0.0.0", "", "", "255.0.0.0"},
        {"10.1.2", "255.0.0.0", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(GetNetworkAddress(c.address, c.mask), c.network);
        EXPECT_EQ(GetBroadcastAddress(c.address, c.mask), c.broadcast);
        EXPECT_EQ(DefaultMaskForAddress(c.address), c.defaultMask);
    }
    // Each number is taken from 255, so 240 becomes 15.
    EXPECT_EQ(InvertIPAddress("255.255.240.0"), "0.0.15.255");
    EXPECT_EQ(InvertIPAddress("1.2.3"), "");
    EXPECT_EQ(OrIPAddresses("10.0.0.0", "0.0.0.255"), "10.0.0.255");

    // The second argument fills the missing numbers: 0 gives the first address of "10.1", 255 the
    // last. It must lie in 0 to 255, and a full address has no use for it.
    EXPECT_EQ(CompleteIPAddress("10.1", 0), "10.1.0.0");
    EXPECT_EQ(CompleteIPAddress("10.1", 255), "10.1.255.255");
    EXPECT_EQ(CompleteIPAddress("10.1.2.3", 7), "10.1.2.3");
    EXPECT_EQ(CompleteIPAddress("10.1", 256), "");
    EXPECT_EQ(CompleteIPAddress("10..1", 0), "");

    EXPECT_EQ(CompareIPAddresses("10.0.0.9", "10.0.0.10"), -1);
    EXPECT_EQ(CompareIPAddresses("10.2.0.0", "10.0.0.200"), 2);
    EXPECT_EQ(CompareIPAddresses("10.0.0.1", "10.0.0.1"), 0);

    struct Zeros {
        const char* text;
        bool ok;
        const char* mask;
    };
    const Zeros zeros[] = {{"10.0.0.0", true, "255.0.0.0"},     {"172.16.0.0", true, "255.255.0.0"},
                           {"0.0.0.0", true, "0.0.0.0"},         {"10.0.0.1", true, "255.255.255.255"},
                           {"10.0.5.0", true, "255.255.255.0"},  {"010.0.0.0", false, ""},
                           {"10.0.0", false, ""},                {"10.0.0.0 ", false, ""}};
    for (const Zeros& z : zeros) {
        SCOPED_TRACE(z.text);
        // The preset text shows that a refused address leaves the caller's mask as it was.
        std::string mask = "unchanged";
        EXPECT_EQ(MaskFromTrailingZeros(z.text, mask), z.ok);
        EXPECT_EQ(mask, z.ok ? z.mask : "unchanged");
    }
}

// The usual CRC-32 ends by inverting the value and this one leaves that step out. The empty text
// therefore gives the start value 0xFFFFFFFF, where the standard result is 0.
TEST(OAddressTest, StringCrcIsTheComplementOfTheStandardCrc)
{
    struct Case {
        const char* text;
        uint32_t crc;
    };
    const Case cases[] = {{"", 0xFFFFFFFFu}, {"abc", 0xCADBBE3Du}, {"123456789", ~0xCBF43926u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringCRC32(c.text), c.crc);
    }
    // Feeding the bytes one at a time from the same start value, or passing the value for "ab" on
    // as the start for "c", must agree with the CRC of the whole text.
    uint32_t value = 0xFFFFFFFFu;
    for (char c : std::string("abc"))
        value = Crc32Update(value, uint8_t(c));
    EXPECT_EQ(value, 0xCADBBE3Du);
    EXPECT_EQ(Crc32OfString("c", Crc32OfString("ab", 0xFFFFFFFFu)), 0xCADBBE3Du);
}

TEST(OAddressTest, ResolvesTheLoopbackName)
{
    std::string result;
    ASSERT_TRUE(ResolveHostName("localhost", result)) << result;
    EXPECT_EQ(result, "127.0.0.1");
    // An empty name fails without a result, and the same string then carries the failure text.
    EXPECT_FALSE(ResolveHostName("", result));
    EXPECT_NE(result.find(" : "), std::string::npos);
}

TEST(OAddressTest, AddressRecordsAndLists)
{
    TAddress dhcpA, dhcpB;
    // A record with DHCP set is complete without an address or a mask, and its comparison looks at
    // the lease time but not at the comment.
    dhcpA.DHCP = dhcpB.DHCP = true;
    dhcpA.Comment = "one";
    dhcpB.Comment = "two";
    EXPECT_FALSE(dhcpA.Differs(dhcpB)); // comments do not count with DHCP
    dhcpB.DHCPLeaseTime = 60;
    EXPECT_TRUE(dhcpA.Differs(dhcpB));
    EXPECT_TRUE(dhcpA.IsComplete());

    TAddressList list, copy;
    list.Add("10.0.0.1", "255.0.0.0", "main");
    list.Add("10.0.0.2", "255.0.0.0", "alias");
    EXPECT_TRUE(list.GetItem(0)->IsComplete());
    // Assign copies the records themselves: the pointers differ, so a change to the copy must not
    // show in the original.
    copy.Assign(list);
    EXPECT_FALSE(list.Differs(copy));
    EXPECT_NE(copy.GetItem(1), list.GetItem(1));
    EXPECT_EQ(list.FindByAddress("10.0.0.2"), list.GetItem(1));
    EXPECT_EQ(list.FindByAddress("10.0.0.3"), nullptr);
    // Between fixed addresses the comment does count as a difference, unlike with DHCP above.
    copy.GetItem(1)->Comment = "changed";
    EXPECT_TRUE(list.Differs(copy));
    copy.Assign(list);
    copy.Add("10.0.0.3", "255.0.0.0", "");
    EXPECT_TRUE(list.Differs(copy));
    // An address without its mask is not complete.
    TAddress incomplete;
    incomplete.Address = "10.0.0.1";
    EXPECT_FALSE(incomplete.IsComplete());
}
