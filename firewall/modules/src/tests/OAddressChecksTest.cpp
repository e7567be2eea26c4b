// The checks of the values typed into the module libraries' forms: MAC
// addresses, masks, ports and port ranges, and the look-up of a host name by
// its address.

#include "firewall/modules/src/network/OAddress.h"

#include <gtest/gtest.h>

namespace {

// IsValidMacAddress splits at colons or hyphens, ignores blanks around the pieces and wants six
// pieces of one or two hex digits.
TEST(AddressChecks, HexBytesAndMacAddresses)
{
    struct Case {
        const char* text;
        bool hexByte;
        bool mac;
    };
    // The empty text passes as a hex byte but not as a MAC address, and three digits such as "fff"
    // or "5e0" are too many for one byte.
    const Case cases[] = {
        {"00:1a:2B:3c:4d:5e", false, true},
        {"00-1a-2b-3c-4d-5e", false, true},
        {" 00 : 1a : 2b : 3c : 4d : 5e ", false, true},
        {"00::1a:2b:3c:4d:5e", false, true}, // empty pieces are dropped
        {"0:1:2:3:4:5", false, true},
        {"00:1a:2b:3c:4d", false, false},
        {"00:1a:2b:3c:4d:5e:6f", false, false},
        {"00:1a:2b:3c:4d:5e0", false, false},
        {"00:1a:2b:3c:4d:5g", false, false},
        {"", true, false},
        {"Fe", true, false},
        {"fff", false, false},
        {"g", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsHexByte(c.text), c.hexByte);
        EXPECT_EQ(IsValidMacAddress(c.text), c.mac);
    }
}

TEST(AddressChecks, ClassAndDefaultMasks)
{
    struct Case {
        const char* address;
        const char* classMask;
        const char* defaultMask;
    };
    const Case cases[] = {
        {"172.16.0.1", "255.255.0.0", "255.255.255.255"},
        {"230.0.0.1", "240.0.0.0", "255.255.255.255"},
        {"10.1.0.0", "255.0.0.0", "255.255.0.0"},
        {"192.168.1.0", "255.255.255.0", "255.255.255.0"},
        {"10.0.0.0", "255.0.0.0", "255.0.0.0"},
        {"0.0.0.0", "255.0.0.0", "0.0.0.0"},
        {"127.0.0.1", "255.0.0.0", "255.255.255.255"},
        {"not an address", "", ""},
        {"10.1.2", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(DefaultMaskForAddress(c.address), c.classMask);
        EXPECT_EQ(DefaultNetmask(c.address), c.defaultMask);
    }
}

TEST(AddressChecks, BinaryDigitsAndNonContiguousMasks)
{
    // The digits run from the highest bit to the lowest and are padded to 32, so 0x80000001 has a
    // one at both ends.
    EXPECT_EQ(IntToBinary32(0), std::string(32, '0'));
    EXPECT_EQ(IntToBinary32(0x80000001u), "1" + std::string(30, '0') + "1");
    EXPECT_EQ(IntToBinary32(0xFFFFFF00u), std::string(24, '1') + std::string(8, '0'));
    struct Case {
        const char* mask;
        bool nonContiguous;
    };
    const Case cases[] = {
        {"255.0.255.0", true},   {"255.255.254.0", false}, {"255.255.255.255", false}, {"0.0.0.0", false},
        {"0.0.0.1", true},       {"254.255.255.0", true},  {"255.255.255", false},     {"mask", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(IsNonContiguousMask(c.mask), c.nonContiguous);
    }
}

TEST(AddressChecks, PortsAndPortRanges)
{
    struct Case {
        const char* text;
        bool port;
        bool range;
    };
    // Ports run from 1 to 65535. A range needs two such ports in rising or equal order. Empty
    // pieces are dropped, so "80::90" passes while "80:" is left with one piece. A single port is
    // no range.
    const Case cases[] = {
        {"0", false, false},      {"1", true, false},         {"65535", true, false},   {"65536", false, false},
        {"http", false, false},   {"", false, false},         {"80:80", false, true},   {"90:80", false, false},
        {"80::90", false, true},  {" 80 : 90 ", false, true}, {"80:90:100", false, false}, {"80:", false, false},
        {"0:80", false, false},   {"80:65536", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidPort(c.text), c.port);
        EXPECT_EQ(IsValidPortRange(c.text), c.range);
    }
}

// The second argument takes the host name on success and the failure text on failure, so callers
// have to look at the result before they use it.
TEST(AddressChecks, ResolveAddressGivesTheHostNameOrTheFailure)
{
    std::string answer;
    ASSERT_TRUE(ResolveAddress("127.0.0.1", answer)) << answer;
    EXPECT_FALSE(answer.empty());
    for (const char* address : {"not an address", "1.2.3"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(ResolveAddress(address, answer));
        EXPECT_NE(answer.find(" : "), std::string::npos) << answer;
    }
}

} // namespace
