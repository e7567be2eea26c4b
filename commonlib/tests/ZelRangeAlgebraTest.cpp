// Address and port range lists: merging, inversion and inclusion.

#include "commonlib/ZelIPRange.h"
#include "commonlib/ZelPortRange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each range as low..high in list order, so a comparison checks bounds, count and order at
// once.
std::vector<std::string> Texts(const TIPRangeList& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(list.GetItem(i)->Low + ".." + list.GetItem(i)->High);
    return texts;
}

std::vector<std::string> Texts(const TPortRangeList& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.push_back(std::to_string(list.GetItem(i)->Low) + ".." + std::to_string(list.GetItem(i)->High));
    return texts;
}

TEST(ZelRangeAlgebra, AddressesStepAndNetworksSpan)
{
    // A step carries into the next octet. Past either end of the address space, or from text that
    // is no address, the result is an empty string and not a wrapped address.
    EXPECT_EQ(NextAddress("10.0.0.255"), "10.0.1.0");
    EXPECT_EQ(NextAddress("255.255.255.255"), "");
    EXPECT_EQ(PreviousAddress("10.0.1.0"), "10.0.0.255");
    EXPECT_EQ(PreviousAddress("0.0.0.0"), "");
    EXPECT_EQ(NextAddress("host"), "");
    TIPRangeList list;
    EXPECT_TRUE(list.AddNetwork("10.0.0.17", "255.255.255.0"));
    EXPECT_TRUE(list.AddNetwork("192.168.5.9", "16"));
    // Refused input adds nothing, as the comparison of the whole list below shows.
    EXPECT_FALSE(list.AddNetwork("192.168.5.9", "33"));
    EXPECT_FALSE(list.AddAddress("10.0.0.256"));
    EXPECT_EQ(Texts(list), (std::vector<std::string> { "10.0.0.0..10.0.0.255", "192.168.0.0..192.168.255.255" }));
}

TEST(ZelRangeAlgebra, MergingJoinsOverlappingAndAdjacentRanges)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> added;
        std::vector<std::string> merged;
    };
    const Case cases[] = {
        { { { "10.0.1.0", "10.0.1.255" }, { "10.0.0.0", "10.0.0.255" } }, { "10.0.0.0..10.0.1.255" } },
        { { { "10.0.0.0", "10.0.0.9" }, { "10.0.0.11", "10.0.0.20" } }, { "10.0.0.0..10.0.0.9", "10.0.0.11..10.0.0.20" } },
        { { { "1.0.0.0", "9.0.0.0" }, { "2.0.0.0", "3.0.0.0" } }, { "1.0.0.0..9.0.0.0" } },
        { { { "255.255.255.0", "255.255.255.255" }, { "255.255.255.255", "255.255.255.255" } },
            { "255.255.255.0..255.255.255.255" } },
    };
    for (const Case& c : cases) {
        TIPRangeList list;
        // While merging is suspended, ranges stay as they were added, which the count proves;
        // ResumeMerging joins them at once.
        list.SuspendMerging();
        for (const auto& [low, high] : c.added)
            list.AddRange(low, high);
        EXPECT_EQ(list.Count(), int(c.added.size()));
        list.ResumeMerging();
        EXPECT_EQ(Texts(list), c.merged);
    }
    TPortRangeList ports;
    // Without suspension the merge needs no further call: 10 and 11 are neighbours, so one range
    // is left.
    ports.AddRange(1, 10);
    ports.AddRange(11, 20);
    EXPECT_EQ(Texts(ports), (std::vector<std::string> { "1..20" }));
    TPortRangeList apart;
    // Added in descending order and still listed by low port; port 11 keeps the two apart.
    apart.AddRange(12, 20);
    apart.AddRange(1, 10);
    EXPECT_EQ(Texts(apart), (std::vector<std::string> { "1..10", "12..20" }));
}

TEST(ZelRangeAlgebra, InversionGivesTheRest)
{
    TIPRangeList network;
    network.AddNetwork("10.0.0.0", "24");
    network.Invert();
    EXPECT_EQ(Texts(network), (std::vector<std::string> { "0.0.0.0..9.255.255.255", "10.0.1.0..255.255.255.255" }));
    // An empty list inverts to the whole address space, and inverting that gives an empty list
    // again.
    TIPRangeList empty;
    empty.Invert();
    EXPECT_EQ(Texts(empty), (std::vector<std::string> { "0.0.0.0..255.255.255.255" }));
    empty.Invert();
    EXPECT_EQ(empty.Count(), 0);

    struct Case {
        // A pointer to the method lets one table drive both AddBelow and AddAbove.
        void (TPortRangeList::*add)(int32_t);
        int32_t port;
        std::vector<std::string> ranges;
    };
    // The port named is itself left out: below 1024 ends at 1023. Nothing lies below 0 or above
    // 65535, so those calls leave the list empty.
    const Case cases[] = {
        { &TPortRangeList::AddBelow, 1024, { "0..1023" } },
        { &TPortRangeList::AddAbove, 1024, { "1025..65535" } },
        { &TPortRangeList::AddAbove, 65535, {} },
        { &TPortRangeList::AddBelow, 0, {} },
    };
    for (const Case& c : cases) {
        TPortRangeList ports;
        (ports.*c.add)(c.port);
        EXPECT_EQ(Texts(ports), c.ranges) << c.port;
    }
    TPortRangeList ports;
    ports.AddPort(80);
    ports.Invert();
    EXPECT_EQ(Texts(ports), (std::vector<std::string> { "0..79", "81..65535" }));
}

TEST(ZelRangeAlgebra, InclusionNeedsOneHoldingRangeEach)
{
    TIPRangeList outer, inner, empty;
    // Keeps the two overlapping 10.0.0.x ranges separate for the first checks.
    outer.SuspendMerging();
    outer.AddRange("10.0.0.0", "10.0.0.127");
    outer.AddRange("10.0.0.100", "10.0.0.255");
    outer.AddRange("192.168.0.0", "192.168.0.255");
    inner.AddRange("10.0.0.1", "10.0.0.50");
    inner.AddAddress("192.168.0.7");
    EXPECT_TRUE(inner.IsIncludedIn(outer));
    // 90 to 130 crosses both ranges: one ends at 127, the other starts at 100, so neither holds it
    // alone. Once merged into 0 to 255, one range does.
    inner.AddRange("10.0.0.90", "10.0.0.130");
    EXPECT_FALSE(inner.IsIncludedIn(outer)) << "two overlapping ranges are not one, unmerged";
    outer.ResumeMerging();
    EXPECT_TRUE(inner.IsIncludedIn(outer));
    inner.AddAddress("172.16.0.1");
    EXPECT_FALSE(inner.IsIncludedIn(outer));
    EXPECT_FALSE(empty.IsIncludedIn(outer)) << "no address is no inclusion";

    TServiceRangeManager all, web, none;
    // The last argument picks the protocol: true for TCP, false for UDP.
    all.AddRange(0, 65535, true);
    web.AddPort(80, true);
    EXPECT_TRUE(web.IsIncludedIn(all));
    EXPECT_FALSE(all.IsIncludedIn(web));
    // The opposite of the address rule above: an empty address list is not included, an empty set
    // of services is.
    EXPECT_TRUE(none.IsIncludedIn(web)) << "no port list is included in any";
    web.AddPort(53, false);
    EXPECT_FALSE(web.IsIncludedIn(all)) << "UDP is not in a TCP list";
}

} // namespace
