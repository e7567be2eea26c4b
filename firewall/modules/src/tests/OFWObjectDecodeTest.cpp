// List answers decoded into objects, and those objects written back as the
// lines that create them.

#include "firewall/modules/src/model/OFWHostV2Cmd.h"
#include "firewall/modules/src/model/OFWNetworkV2cmd.h"
#include "firewall/modules/src/model/OFWProtocolV2Cmd.h"
#include "firewall/modules/src/model/OFWRangeV2cmd.h"
#include "firewall/modules/src/model/OFWServiceV2Cmd.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sends one line of a list answer through the decoder of its kind, then writes the object back
// with the builder of that kind at the same version, and compares both results as text. This
// function puts the status line and the [Result] line in front, from which the decoder must make
// no object. decodeOne does the round trip, and state adds the flags of the object to the text.
// Each case fills a container of its own, so the cases do not affect each other.
TStringList answerOf(std::initializer_list<std::string> objectLines)
{
    TStringList answer{"101 code=00000000 msg=\"Begin\"", "[Result]"};
    for (const std::string& line : objectLines)
        answer.Add(line);
    return answer;
}

// Plain text, so nothing refers to the decoded object once its container is gone. If the line does
// not give exactly one object, fields holds the count, as in "objects: 0", and newLine stays
// empty.
struct Decoded {
    std::string fields;  // the decoded values, as the case reads them
    std::string newLine; // the object written back, or why it cannot be
};

// TCmd and TObject are named by the caller and must fit the decoder passed in, because the object
// is cast to TObject without a check.
template <class TCmd, class TObject, class Decode>
Decoded decodeOne(const std::string& line, bool global, uint8_t version, Decode decode,
                  const std::function<std::string(TObject*)>& fields)
{
    TFWObjectsContainer items;
    decode(nullptr, answerOf({line}), global, version, items);
    // The count is returned as text because the fatal ASSERT macros work only in functions that
    // return void. The comparison in the test then fails and shows the number.
    if (items.Count() != 1)
        return {"objects: " + std::to_string(items.Count()), ""};
    auto* object = static_cast<TObject*>(items.Item(0));
    // The builder checks its values and may throw for an object the decoder accepted. The fields
    // are then read again in the handler, so a case can expect both the decoded values and the
    // reason for the refusal.
    try {
        return { fields(object), TCmd::BuildNewCommand(*object, version) };
    } catch (const ECommandValueError& refused) {
        return { fields(object), std::string("refused: ") + refused.what() };
    }
}

// Decoded objects must count as unchanged, since they match the appliance. They are read-only
// unless the line says modify=1, true or on. In the cases the image number is that of the local
// kind, one higher for global and two higher for global with local-first: network 9 and 10,
// protocol 21 and 23.
std::string state(const TFWObjectV2& o)
{
    return std::string(o.State == fwsUNCHANGED ? "unchanged" : "not unchanged") + (o.ReadOnly ? " ro" : " rw") +
           " img" + std::to_string(o.ImageIndex);
}

TEST(ObjectListAnswers, DecodeIntoObjectsAndBack)
{
    using HostFields = std::function<std::string(TFWHostV2*)>;
    // Empty fields leave two bars side by side: in "r1|t1||FF0000" the missing one is the MAC
    // address.
    const HostFields host = [](TFWHostV2* h) {
        return h->GetDisplayName() + "|" + h->GetAddress() + "|r" + std::to_string(h->GetResolve()) + "|t" +
               std::to_string(h->GetHostType()) + "|" + h->GetMacAddress() + "|" + h->GetColor() + "|" +
               h->GetComment() + "|" + state(*h);
    };
    using NetworkFields = std::function<std::string(TFWNetworkV2*)>;
    const NetworkFields network = [](TFWNetworkV2* n) {
        return n->GetDisplayName() + "|" + n->GetAddress() + "|" + n->GetMask() + "|" + n->GetColor() + "|" + state(*n);
    };
    using RangeFields = std::function<std::string(TFWRangeV2*)>;
    const RangeFields range = [](TFWRangeV2* r) {
        return r->GetDisplayName() + "|" + r->GetBeginAddress() + "|" + r->GetEndAddress() + "|" + state(*r);
    };
    using ServiceFields = std::function<std::string(TFWServiceV2*)>;
    const ServiceFields service = [](TFWServiceV2* s) {
        // The protocol code is used as an index into ProtocolWords, so the decoder has to deliver
        // a code that lies inside the table.
        return s->GetDisplayName() + "|" + s->GetPort() + "|" + s->GetToPort() + "|" +
               std::string(ProtocolWords[s->GetProtocol()]) + "|" + s->GetPlugin() + "|" + s->GetComment() + "|" +
               state(*s);
    };
    using ProtocolFields = std::function<std::string(TFWProtocolV2*)>;
    const ProtocolFields protocol = [](TFWProtocolV2* p) {
        return p->GetDisplayName() + "|" + p->GetProtocolNumber() + "|" + state(*p);
    };

    struct Case {
        const char* what;
        std::function<Decoded()> decode;
        // Expected text in the order in which the lambda of that kind joins the fields. The
        // display name may carry the Global_ prefix, while newLine has the plain name and the word
        // GLOBAL.
        const char* fields;
        const char* newLine;
    };
    const Case cases[] = {
        { "host, current form",
            [&] {
                return decodeOne<TFWHostV2Cmd, TFWHostV2>(
                    "name=web ip=10.0.0.1 resolve=static type=host modify=1 color=FF0000 "
                    "comment=\"web server\"",
                    false, 8, DecodeHostList, host);
            },
            "web|10.0.0.1|r1|t1||FF0000|web server|unchanged rw img5",
            "CONFIG OBJECT HOST NEW name=\"web\" ip=10.0.0.1 resolve=static color=FF0000 comment=\"web server\"" },
        { "host, older form, manual server",
            [&] {
                // In the older form the first key is the name and its value the address; the
                // options follow after commas.
                return decodeOne<TFWHostV2Cmd, TFWHostV2>(
                    "srv=10.0.0.5,resolve=manual,type=server", false, 7, DecodeHostList, host);
            },
            "srv|10.0.0.5|r3|t3||||unchanged ro img5",
            "CONFIG OBJECT HOST NEW name=\"srv\" value=10.0.0.5,type=server,resolve=manual" },
        { "host, resolution in capitals, label as type",
            [&] {
                // The resolution word is read without regard to case, so DYNAMIC gives 2. The type
                // is also accepted as the label "Router" and gives 2, although the version 8 line
                // does not write it back.
                return decodeOne<TFWHostV2Cmd, TFWHostV2>(
                    "name=gw ip=10.0.0.254 resolve=DYNAMIC type=Router", false, 8, DecodeHostList, host);
            },
            "gw|10.0.0.254|r2|t2||||unchanged ro img5",
            "CONFIG OBJECT HOST NEW name=\"gw\" ip=10.0.0.254 resolve=dynamic" },
        { "host, type word in capitals is a plain host",
            [&] {
                // The type word does depend on case: ROUTER matches neither the word nor the label
                // and falls back to 1. The missing resolve gives 1 as well, so the line written
                // back says static.
                return decodeOne<TFWHostV2Cmd, TFWHostV2>("r1=10.0.0.2,type=ROUTER", false, 7, DecodeHostList, host);
            },
            "r1|10.0.0.2|r1|t1||||unchanged ro img5",
            "CONFIG OBJECT HOST NEW name=\"r1\" value=10.0.0.2,type=host,resolve=static" },
        { "host, global local-first (without a session a host shows its plain name)",
            [&] {
                return decodeOne<TFWHostV2Cmd, TFWHostV2>(
                    "name=dns ip=10.0.0.53 localfirst=1 modify=true mac=00:aa:bb:cc:dd:ee", true, 9, DecodeHostList,
                    host);
            },
            "dns|10.0.0.53|r1|t1|00:aa:bb:cc:dd:ee|||unchanged rw img7",
            "CONFIG GLOBAL OBJECT HOST NEW name=\"dns\" ip=10.0.0.53 resolve=static mac=00:aa:bb:cc:dd:ee "
            "localfirst=1" },
        { "host, local list reads no local-first",
            [&] {
                // The flag is read for global lists only. Here the image stays 5 instead of going
                // up to 7, and localfirst is missing from the line written back.
                return decodeOne<TFWHostV2Cmd, TFWHostV2>(
                    "name=dns ip=10.0.0.53 localfirst=1", false, 9, DecodeHostList, host);
            },
            "dns|10.0.0.53|r1|t1||||unchanged ro img5",
            "CONFIG OBJECT HOST NEW name=\"dns\" ip=10.0.0.53 resolve=static" },

        { "network, current form",
            [&] {
                return decodeOne<TFWNetworkV2Cmd, TFWNetworkV2>(
                    "name=lan ip=10.0.0.0 mask=255.255.255.0", false, 8, DecodeNetworkList, network);
            },
            "lan|10.0.0.0|255.255.255.0||unchanged ro img9",
            "CONFIG OBJECT NETWORK NEW name=\"lan\" ip=10.0.0.0 mask=255.255.255.0" },
        { "network, older form with mask",
            [&] {
                return decodeOne<TFWNetworkV2Cmd, TFWNetworkV2>(
                    "lan=10.0.0.0/24,color=00FF00", true, 7, DecodeNetworkList, network);
            },
            "Global_lan|10.0.0.0|24|00FF00|unchanged ro img10",
            "CONFIG GLOBAL OBJECT NETWORK NEW name=\"lan\" value=10.0.0.0/24,color=00FF00" },
        { "network, older form without mask",
            [&] {
                return decodeOne<TFWNetworkV2Cmd, TFWNetworkV2>(
                    "wan=192.168.1.0", false, 7, DecodeNetworkList, network);
            },
            "wan|192.168.1.0|||unchanged ro img9", "CONFIG OBJECT NETWORK NEW name=\"wan\" value=192.168.1.0" },
        { "network, older form without its own key",
            [&] {
                // The name is everything before the first equals sign, here "odd,color". The
                // object is still listed, but its address reads 0, which the builder refuses.
                return decodeOne<TFWNetworkV2Cmd, TFWNetworkV2>(
                    "odd,color=00FF00", false, 7, DecodeNetworkList, network);
            },
            "odd,color|0||00FF00|unchanged ro img9",
            "refused: The field \"IP address\" must hold a full dotted IPv4 address." },

        { "range, current form",
            [&] {
                return decodeOne<TFWRangeV2Cmd, TFWRangeV2>(
                    "name=pool begin=10.0.0.10 end=10.0.0.20", false, 8, DecodeRangeList, range);
            },
            "pool|10.0.0.10|10.0.0.20|unchanged ro img13",
            "CONFIG OBJECT HOST NEW name=\"pool\" begin=10.0.0.10 end=10.0.0.20" },
        { "range, older form",
            [&] {
                // The colon parts the first address from the last. Without a colon the whole value
                // becomes the last address and the first stays empty, which the builder refuses.
                return decodeOne<TFWRangeV2Cmd, TFWRangeV2>(
                    "pool=10.0.0.10:10.0.0.20", true, 7, DecodeRangeList, range);
            },
            "Global_pool|10.0.0.10|10.0.0.20|unchanged ro img14",
            "CONFIG GLOBAL OBJECT HOST NEW name=\"pool\" value=10.0.0.10:10.0.0.20" },
        { "range, older form without colon",
            [&] { return decodeOne<TFWRangeV2Cmd, TFWRangeV2>("half=10.0.0.10", false, 7, DecodeRangeList, range); },
            "half||10.0.0.10|unchanged ro img13",
            "refused: The field \"First address\" must hold a full dotted IPv4 address." },

        { "service, current form udp range",
            [&] {
                // The plugin is decoded at version 8 but does not return in the line written back,
                // as that form has no word for it.
                return decodeOne<TFWServiceV2Cmd, TFWServiceV2>(
                    "name=rtp port=1000 toport=2000 proto=udp plugin=sip modify=1", false, 8, DecodeServiceList,
                    service);
            },
            "rtp|1000|2000|udp|sip||unchanged rw img17",
            "CONFIG OBJECT SERVICE NEW name=\"rtp\" port=1000 toport=2000 proto=udp" },
        { "service, older form udp",
            [&] {
                return decodeOne<TFWServiceV2Cmd, TFWServiceV2>("dns=53/udp", false, 7, DecodeServiceList, service);
            },
            "dns|53||udp|||unchanged ro img17", "CONFIG OBJECT SERVICE NEW name=\"dns\" value=53/udp" },
        { "service, older form udp with analyser and comment",
            [&] {
                // The comment stands after a blank and outside the comma list, so its own blank
                // does not cut it short. The plugin field is expected to stay empty here.
                return decodeOne<TFWServiceV2Cmd, TFWServiceV2>(
                    "sip=5060/udp,plugin=sip comment=\"voice calls\"", false, 7, DecodeServiceList, service);
            },
            "sip|5060||udp||voice calls|unchanged ro img17",
            "CONFIG OBJECT SERVICE NEW name=\"sip\" value=5060/udp comment=\"voice calls\"" },
        { "service, older form range",
            [&] {
                return decodeOne<TFWServiceV2Cmd, TFWServiceV2>(
                    "hi=1024:65535/tcp", true, 7, DecodeServiceList, service);
            },
            "Global_hi|1024|65535|tcp|||unchanged ro img18",
            "CONFIG GLOBAL OBJECT SERVICE NEW name=\"hi\" value=1024:65535/tcp" },
        { "service, older form colon after the slash is no range",
            [&] {
                // A colon marks a range only before the slash. Here the port is 8080, the end port
                // stays empty, and ":x" after tcp is dropped.
                return decodeOne<TFWServiceV2Cmd, TFWServiceV2>("alt=8080/tcp:x", false, 7, DecodeServiceList, service);
            },
            "alt|8080||tcp|||unchanged ro img17", "CONFIG OBJECT SERVICE NEW name=\"alt\" value=8080/tcp" },
        { "service, global never local-first",
            [&] {
                // Services do not read the flag even from a global list: the image is 18, the one
                // for plain global services, and the new line has no localfirst.
                return decodeOne<TFWServiceV2Cmd, TFWServiceV2>(
                    "name=ssh port=22 proto=tcp localfirst=1", true, 9, DecodeServiceList, service);
            },
            "Global_ssh|22||tcp|||unchanged ro img18",
            "CONFIG GLOBAL OBJECT SERVICE NEW name=\"ssh\" port=22 proto=tcp" },

        { "protocol, current form",
            [&] {
                // Protocols do keep the flag in a global list, seen in image 23 and in
                // localfirst=1 on the way back.
                return decodeOne<TFWProtocolV2Cmd, TFWProtocolV2>(
                    "name=gre protonumber=47 localfirst=1", true, 8, DecodeProtocolList, protocol);
            },
            "Global_gre|47|unchanged ro img23",
            "CONFIG GLOBAL OBJECT PROTOCOL NEW name=\"gre\" protonumber=47 localfirst=1" },
        { "protocol, older form",
            [&] {
                return decodeOne<TFWProtocolV2Cmd, TFWProtocolV2>(
                    "esp=50,modify=on", false, 7, DecodeProtocolList, protocol);
            },
            "esp|50|unchanged rw img21", "CONFIG OBJECT PROTOCOL NEW name=\"esp\" value=50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded decoded = c.decode();
        // Not fatal, so a wrong decoding still lets the line written back be compared and both
        // differences are reported together.
        EXPECT_EQ(decoded.fields, c.fields);
        EXPECT_EQ(decoded.newLine, c.newLine);
    }
}

// Covers answers that decodeOne cannot show: one without any object, and one with several status
// lines and a repeated name.
TEST(ObjectListAnswers, StatusLinesAndTheLineAfterThemAreNoObjects)
{
    TFWObjectsContainer empty;
    DecodeHostList(nullptr, TStringList{"101 code=00000000 msg=\"Begin\"", "[Result]"}, false, 8, empty);
    EXPECT_EQ(empty.Count(), 0);

    TFWObjectsContainer items;
    // Two status lines in a row and the [Result] line must all be skipped, whatever their number
    // codes. Of the three object lines, "a" and "A" count as the same name, which leaves two
    // objects.
    DecodeHostList(nullptr, TStringList{"100 code=1", "101 code=2", "[Result]", "name=a ip=1.1.1.1", "name=A ip=2.2.2.2",
                                        "name=b ip=3.3.3.3"},
                   false, 8, items);
    ASSERT_EQ(items.Count(), 2) << "the second \"a\" (same display name) is left out";
    EXPECT_EQ(static_cast<TFWHostV2*>(items.FindItem("A"))->GetAddress(), "1.1.1.1");
}

} // namespace
