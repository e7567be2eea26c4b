/*
 * Checks the IPsec records without any appliance: text lines are parsed into SAs and policies,
 * whole answers are decoded into lists, and the two lists are joined into tunnels. Pairing goes by
 * SPI, and each SA's policy is then found by reqid. The direction of the first SA's policy decides
 * which end of a tunnel is local. Because a tunnel list is built from decoded lists, each test
 * decodes its SAs and policies before it calls build().
 */
#include "crosspgui/kinds/ipsec/MonVPNSA.h"
#include "crosspgui/kinds/ipsec/MonVPNSAs.h"
#include "crosspgui/kinds/ipsec/MonVPNSPD.h"
#include "crosspgui/kinds/ipsec/MonVPNSPDs.h"
#include "crosspgui/kinds/ipsec/VPNTunnel.h"

#include <gtest/gtest.h>

namespace {

// One input line and the values expected from it. The keys that have no member here are checked on
// a separate record at the end of the test.
struct SaCase {
    const char* name;
    const char* line;
    const char* src;
    const char* srcname;
    // SPIs are unsigned 32-bit values, while reqid and the lifetimes are signed; the number cases
    // below depend on these ranges.
    quint32 spi;
    quint32 peerspi;
    qint32 reqid;
    const char* state;
    qint32 lifetime;
    quint64 bytes;
    qint32 maxlifetime;
};

TEST(IpsecRecords, AnSaLineGivesEveryField)
{
    // A negative SPI is taken modulo 2^32: -1 gives 4294967295 and -889275714 gives 3405691582. A
    // number outside its field's range reads as 0, such as 4294967296 for an SPI, 3000000000 for
    // the signed reqid or -5 for the unsigned bytes. Hexadecimal and fractional texts also read as
    // 0.
    const SaCase cases[] = {
        {"every key", "src=192.0.2.1 srcname=hq dst=198.51.100.7 dstname=branch type=esp mode=tunnel spi=4660 "
                      "peerspi=22136 reqid=3 enc=aes-cbc auth=hmac-sha256 state=mature lifetime=120 "
                      "bytes=18446744073709551615 maxlifetime=3600 maxbytes=1000",
         "192.0.2.1", "hq", 4660, 22136, 3, "mature", 120, 18446744073709551615ull, 3600},
        {"any order, src and dst only", "dst=198.51.100.7 src=192.0.2.1", "192.0.2.1", "", 0, 0, 0, "", 0, 0, 0},
        {"SPIs above 2^31 as written", "spi=3405691582 peerspi=4294967295", "", "", 3405691582u, 4294967295u, 0, "",
         0, 0, 0},
        {"signed SPIs stand for the same bits", "spi=-889275714 peerspi=-1", "", "", 3405691582u, 4294967295u, 0, "",
         0, 0, 0},
        {"unreadable numbers read as 0", "spi=0x12 peerspi=4294967296 reqid=3000000000 bytes=-5 lifetime=1.5", "", "",
         0, 0, 0, "", 0, 0, 0},
        {"a line without keys", "garbage", "", "", 0, 0, 0, "", 0, 0, 0},
    };
    for (const SaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MonVPNSA sa(QString::fromLatin1(c.line));
        // Comparing with an empty Latin-1 string accepts both a null and an empty QString, so a
        // missing key may leave either.
        EXPECT_EQ(sa.src, QLatin1String(c.src));
        EXPECT_EQ(sa.srcname, QLatin1String(c.srcname));
        EXPECT_EQ(sa.spi, c.spi);
        EXPECT_EQ(sa.peerspi, c.peerspi);
        EXPECT_EQ(sa.reqid, c.reqid);
        EXPECT_EQ(sa.state, QLatin1String(c.state));
        EXPECT_EQ(sa.lifetime, c.lifetime);
        EXPECT_EQ(sa.bytes, c.bytes);
        EXPECT_EQ(sa.maxlifetime, c.maxlifetime);
    }
    // Covers the remaining fields. The line has no src or spi, which shows that every key can be
    // left out on its own.
    const MonVPNSA full(QStringLiteral("dst=198.51.100.7 dstname=branch type=esp mode=tunnel enc=aes-cbc "
                                       "auth=hmac-sha256 maxbytes=1000"));
    EXPECT_EQ(full.dst, "198.51.100.7");
    EXPECT_EQ(full.dstname, "branch");
    EXPECT_EQ(full.type, "esp");
    EXPECT_EQ(full.mode, "tunnel");
    EXPECT_EQ(full.enc, "aes-cbc");
    EXPECT_EQ(full.auth, "hmac-sha256");
    EXPECT_EQ(full.maxbytes, 1000u);
}

// The texts are put together from several fields: a name replaces its address, a port other than 0
// follows in brackets, and the reqid is appended to the level "unique" only.
TEST(IpsecRecords, PolicyTexts)
{
    // In the second case, dstname=remote with dstport=4500 gives "remote [4500]". In the third,
    // srcport=0 adds no brackets and "require" drops its reqid=3. Level and direction are matched
    // without regard to case, yet "UNIQUE:7" keeps the letters as received.
    const struct {
        const char* line;
        const char* source;
        const char* destination;
        const char* sourceGateway;
        const char* destinationGateway;
        const char* level;
        bool outgoing;
    } cases[] = {
        {"src=10.0.0.0 srcmask=24 dst=10.1.0.0 dstmask=16 srcgw=192.0.2.1 dstgw=198.51.100.7 level=unique reqid=3 dir=out",
         "10.0.0.0", "10.1.0.0", "192.0.2.1", "198.51.100.7", "unique:3", true},
        {"src=10.0.0.0 srcname=lan srcport=500 dst=10.1.0.0 dstname=remote dstport=4500 srcgw=192.0.2.1 srcgwname=hq "
         "dstgw=198.51.100.7 dstgwname=branch level=UNIQUE reqid=7 dir=OUT",
         "lan [500]", "remote [4500]", "hq", "branch", "UNIQUE:7", true},
        {"src=10.0.0.0 srcport=0 dst=10.1.0.0 level=require reqid=3 dir=in", "10.0.0.0", "10.1.0.0", "", "", "require",
         false},
        {"src=10.0.0.0 dir=", "10.0.0.0", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const MonVPNSPD policy(QString::fromLatin1(c.line));
        EXPECT_EQ(policy.sourceText(), QLatin1String(c.source));
        EXPECT_EQ(policy.destinationText(), QLatin1String(c.destination));
        EXPECT_EQ(policy.sourceGatewayText(), QLatin1String(c.sourceGateway));
        EXPECT_EQ(policy.destinationGatewayText(), QLatin1String(c.destinationGateway));
        EXPECT_EQ(policy.levelText(), QLatin1String(c.level));
        // Only "out" counts as outgoing; "in", and a dir key without a value, do not.
        EXPECT_EQ(policy.isOutgoing(), c.outgoing);
    }
    const MonVPNSPD numbers(QStringLiteral("srcmask=24 dstmask=16 proto=any policy=IPSEC seq=4 spid=5 pid=6 enc=esp "
                                           "mode=tunnel lifetime=9 bytes=99 maxlifetime=3600 maxbytes=7"));
    EXPECT_EQ(numbers.srcmask, 24);
    EXPECT_EQ(numbers.dstmask, 16);
    EXPECT_EQ(numbers.proto, "any");
    EXPECT_EQ(numbers.policy, "IPSEC");
    EXPECT_EQ(numbers.seq, 4);
    EXPECT_EQ(numbers.spid, 5);
    EXPECT_EQ(numbers.pid, 6);
    EXPECT_EQ(numbers.maxlifetime, 3600);
    EXPECT_EQ(numbers.bytes, 99u);
}

// The same list object decodes several answers in turn, and each answer replaces the records of
// the one before.
TEST(IpsecRecords, AnswersGiveOneRecordPerLineAndQueries)
{
    MonVPNSAs sas;
    // Empty lines produce no record, unlike the line of blanks that follows.
    sas.decode(QStringLiteral("\n\n"), true);
    EXPECT_TRUE(sas.empty());
    sas.decode(QStringLiteral("\n  \n"), true);   // a line of blanks still is a line
    ASSERT_EQ(sas.size(), 1);
    // The record made from blanks carries default values, so its SPI is 0.
    EXPECT_EQ(sas[0].spi, 0u);
    // Mixes a CRLF ending with an empty line. Three records must result, and the carriage return
    // must not spoil the reqid it follows, or the count for 3 would be 1.
    sas.decode(QStringLiteral("spi=1 reqid=3\r\n\nspi=2 reqid=3\nspi=3 reqid=4\n"), true);
    ASSERT_EQ(sas.size(), 3);
    EXPECT_EQ(sas.countByReqid(3), 2);
    EXPECT_EQ(sas.countByReqid(4), 1);
    EXPECT_EQ(sas.countByReqid(9), 0);
    sas.decode(QStringLiteral("spi=9 reqid=4"), true);
    EXPECT_EQ(sas.countByReqid(3), 0);   // counted again after each answer

    MonVPNSPDs policies;
    policies.decode(QStringLiteral("src=a reqid=3\nsrc=b reqid=3\nsrc=c reqid=4"), true);
    // Two policies share reqid 3 and the first in the answer wins, so "a" is found and not "b".
    EXPECT_EQ(policies.findByReqid(3).src, "a");
    EXPECT_EQ(policies.findByReqid(4).src, "c");
    // A reqid that no policy has gives a policy with empty fields, so callers can read the result
    // without testing for it.
    EXPECT_TRUE(policies.findByReqid(5).src.isEmpty());
}

// States are matched in any letter case. One without an explanation, such as "dead", gives an
// empty text.
TEST(IpsecRecords, TheStatesThatExplainThemselves)
{
    EXPECT_TRUE(MonVPNSA::stateExplanation("larval").startsWith("The security association is currently in negotiating"));
    EXPECT_TRUE(MonVPNSA::stateExplanation("MATURE").contains("doesn't not have a matching peer"));
    EXPECT_TRUE(MonVPNSA::stateExplanation("Dying").endsWith("a new pair of SA"));
    EXPECT_TRUE(MonVPNSA::stateExplanation("dead").isEmpty());
}

// Pairing: each case's SAs in order and the tunnels as "first/second" spis
// (0 for no second SA) with the reqid found for each policy.
TEST(IpsecRecords, SasPairIntoTunnels)
{
    // An SA joins the first tunnel whose first SA names it as peer; otherwise it starts a tunnel.
    // Its own peerspi does not matter for joining. In "a later SA replaces the second", 5 expects
    // 7, so both SAs with SPI 7 join it in turn and the last one stays, even though it names 6 as
    // peer. In "no peer", 5 expects 9, so 7 stands alone.
    const struct {
        const char* name;
        const char* sas;
        const char* tunnels;
    } cases[] = {
        {"A then B", "spi=5 peerspi=7 reqid=1\nspi=7 peerspi=5 reqid=2", "5/7 1/2"},
        {"B then A", "spi=7 peerspi=5 reqid=2\nspi=5 peerspi=7 reqid=1", "7/5 2/1"},
        {"no peer", "spi=5 peerspi=9 reqid=1\nspi=7 peerspi=5 reqid=2", "5/0 1/0;7/0 2/0"},
        {"a later SA replaces the second", "spi=5 peerspi=7 reqid=1\nspi=7 peerspi=5 reqid=2\nspi=7 peerspi=6 reqid=1",
         "5/7 1/1"},
        {"no policy for the reqid", "spi=5 peerspi=7 reqid=8\nspi=7 peerspi=5 reqid=2", "5/7 0/2"},
        {"SPIs above 2^31", "spi=4294967295 peerspi=3405691582 reqid=1\nspi=-889275714 peerspi=-1 reqid=2",
         "4294967295/3405691582 1/2"},
        {"the first of two tunnels with one peerspi", "spi=5 peerspi=7 reqid=1\nspi=6 peerspi=7 reqid=2\nspi=7 reqid=1",
         "5/7 1/1;6/0 2/0"},
    };
    MonVPNSPDs policies;
    // Only reqids 1 and 2 have a policy, which is why the SA with reqid 8 shows 0 in its place.
    policies.decode(QStringLiteral("src=10.0.0.0 dir=out reqid=1\nsrc=10.1.0.0 dir=in reqid=2"), true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonVPNSAs sas;
        sas.decode(QString::fromLatin1(c.sas), true);
        VPNTunnels tunnels;
        tunnels.build(sas, policies);
        QStringList got;
        // An absent second SA or policy is a default record whose numbers are 0, so it can be
        // printed like any other.
        for (const VPNTunnel& t : tunnels)
            got << QStringLiteral("%1/%2 %3/%4")
                       .arg(t.firstSa.spi)
                       .arg(t.secondSa.spi)
                       .arg(t.firstPolicy.reqid)
                       .arg(t.secondPolicy.reqid);
        EXPECT_EQ(got.join(';'), QLatin1String(c.tunnels));
    }
}

TEST(IpsecRecords, TunnelSidesFollowTheFirstPolicy)
{
    MonVPNSAs sas;
    // Four SAs make three tunnels: 5 and 7 pair, 9 stands alone under an incoming policy, and 11
    // has a reqid without a policy.
    sas.decode(QStringLiteral("src=192.0.2.1 srcname=hq dst=198.51.100.7 spi=5 peerspi=7 reqid=1 bytes=100 state=mature\n"
                              "src=198.51.100.7 dst=192.0.2.1 spi=7 peerspi=5 reqid=2 bytes=200\n"
                              "src=192.0.2.9 dst=198.51.100.9 dstname=far spi=9 reqid=2 bytes=300\n"
                              "src=192.0.2.3 dst=198.51.100.3 spi=11 reqid=6 bytes=400 enc=aes auth=sha1 lifetime=20"),
               true);
    MonVPNSPDs policies;
    policies.decode(QStringLiteral("src=10.0.0.0 dir=OUT reqid=1\nsrc=10.1.0.0 dir=in reqid=2"), true);
    VPNTunnels tunnels;
    tunnels.build(sas, policies);
    ASSERT_EQ(tunnels.size(), 3);

    const VPNTunnel& out = tunnels[0];   // outgoing first
    // The first policy is outgoing, so the source is local. It has a name and shows "hq"; the
    // destination has none and falls back to its address.
    EXPECT_EQ(out.localName(), "hq");
    EXPECT_EQ(out.remoteName(), "198.51.100.7");
    EXPECT_EQ(out.localAddress(), "192.0.2.1");
    EXPECT_EQ(out.remoteAddress(), "198.51.100.7");
    EXPECT_EQ(out.outgoingBytes(), 100u);
    EXPECT_EQ(out.incomingBytes(), 200u);
    // Compares addresses to show that the getter returns the tunnel's own member and not a copy.
    EXPECT_EQ(&out.outgoingSa(), &out.firstSa);
    EXPECT_TRUE(out.hasOutgoingSa());
    EXPECT_TRUE(out.hasIncomingSa());

    const VPNTunnel& in = tunnels[1];   // incoming first, alone
    EXPECT_EQ(in.localName(), "far");
    EXPECT_EQ(in.remoteName(), "192.0.2.9");
    EXPECT_EQ(in.localAddress(), "198.51.100.9");
    EXPECT_EQ(in.remoteAddress(), "192.0.2.9");
    EXPECT_EQ(in.incomingBytes(), 300u);
    EXPECT_EQ(in.outgoingBytes(), 0u);
    EXPECT_TRUE(in.hasIncomingSa());
    EXPECT_FALSE(in.hasOutgoingSa());

    const VPNTunnel& orphan = tunnels[2];   // no policy of its reqid
    // Without a policy there is no direction, so the SA counts as neither outgoing nor incoming
    // and its 400 bytes appear in no total. Its own fields stay readable through firstSa.
    EXPECT_TRUE(orphan.localName().isEmpty());
    EXPECT_TRUE(orphan.remoteAddress().isEmpty());
    EXPECT_EQ(orphan.outgoingBytes() + orphan.incomingBytes(), 0u);
    EXPECT_FALSE(orphan.hasIncomingSa() || orphan.hasOutgoingSa());
    EXPECT_EQ(orphan.firstSa.enc, "aes");
    EXPECT_EQ(orphan.firstSa.lifetime, 20);

    // The search looks at the first SA of each tunnel only: 5 is the peerspi of the second SA in
    // tunnel 0 and is not found, while 7 belongs to the first.
    EXPECT_EQ(tunnels.findByPeerSpi(5), nullptr);
    EXPECT_EQ(tunnels.findByPeerSpi(7), &tunnels[0]);
    // Building again empties the list, so the references taken above must not be read from here
    // on.
    tunnels.build(MonVPNSAs(), policies);
    EXPECT_TRUE(tunnels.empty());
    EXPECT_EQ(tunnels.findByPeerSpi(7), nullptr);
}

} // namespace
