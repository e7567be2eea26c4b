// The antispam command builder against the emulated appliance at command
// versions 2, 3, 4 and 7: what each version reads, one edit per version
// with the lines it sends (ending with the activation from version 4), the
// zone lines, nothing sent without a change, a refused line cancelling the
// activation and a value that cannot travel sending nothing.

#include "firewall/modules/Antispam/src/OAntiSpamCmd.h"
#include "firewall/modules/Antispam/src/tests/AntispamArea.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The warning value has two blanks on each side of the brackets, which the reading test expects
// back unchanged. The expected SET lines further down repeat headers=1 and maxfile=131072 from
// here, so a change to these values must be made there too.
const std::string kAntispam = R"(
[antispam]
headers=1
MaxFile=131072
DeleteThreshold=0
warning=  [SPAM *]  
blacklist=spam.example,*.junk.example
whitelist=partner.example
)" + kAntispamMethods;

// Start, Load and Sent share the mark: an index into the lines the appliance has received, from
// which the next Sent reads. The area text is a member, so the pointer handed to the appliance
// stays valid after Start returns.
class AntispamCmdTest : public sessiontest::ApplianceSessionTest {
protected:
    // Can be called again within one test, as the loops over versions do. A non-empty refused text
    // adds a [refuse] section that makes the appliance reject the lines holding those words.
    void Start(int version, const std::string& refused = {})
    {
        area = kAntispam + (refused.empty() ? "" : "[refuse]\nwords=" + refused + "\n");
        // The previous run is dropped session first and emulator last, so each case starts on a
        // fresh appliance without the edits an earlier case sent.
        session.reset();
        list.reset();
        emulator.reset();
        StartApplianceWithAreas(version, { { "antispam.txt", area.c_str() } });
        // Whatever the session sends while it connects lies before the mark and is not counted.
        mark = Received().size();
    }
    // Reading also moves the mark, so a second call returns only what was sent after the first
    // one.
    Lines Sent()
    {
        Lines lines;
        // rfind with position 0 can match only at the start of the line, so this keeps lines that
        // begin with the command and drops the session's other traffic.
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG ANTISPAM", 0) == 0)
                lines.push_back(line);
        mark = Received().size();
        return lines;
    }
    // Gives a configuration whose reference is what the appliance holds. A failed ASSERT here
    // leaves only this function, and the calling test goes on.
    void Load(TAntiSpamConfig& config)
    {
        TZELCmdAntispam command(session.get());
        ASSERT_TRUE(command.LoadConfig(config)) << Trace();
        // Makes the values just read the reference, so only edits made after this call count as
        // changes.
        config.SaveState();
        // Skips the lines of the read, so that Sent shows only what SendConfig sends.
        mark = Received().size();
    }
    std::string area;
    size_t mark = 0;
};

// Version 2 reads the zones and the DNSBL settings alone, version 3 adds the general settings
// before them, and version 4 adds the heuristic engine after them.
TEST_F(AntispamCmdTest, EachVersionReadsItsSettings)
{
    struct Case {
        int version;
        Lines sent;
        const char* prefix;
        bool vrEnabled;
    };
    // These three reads are common to the four versions. Factory zones are asked for before user
    // zones, which gives the list order zen, bl, custom_00 checked below.
    const Lines zones { "CONFIG ANTISPAM DNSBL LIST Type=factory", "CONFIG ANTISPAM DNSBL LIST Type=user",
        "CONFIG ANTISPAM DNSBL SHOW" };
    // Puts a version's own reads around the zone reads. The first list is taken by value, so
    // inserting into it leaves the case's data alone.
    const auto with = [&](Lines first, Lines last) {
        first.insert(first.end(), zones.begin(), zones.end());
        first.insert(first.end(), last.begin(), last.end());
        return first;
    };
    // Version 2 does not send ANTISPAM SHOW, so its prefix stays empty although the area has one.
    // The engine has state=1 in the area but reads as enabled only from version 4.
    const Case cases[] = {
        { 2, zones, "", false },
        { 3, with({ "CONFIG ANTISPAM SHOW" }, {}), "  [SPAM *]  ", false },
        { 4, with({ "CONFIG ANTISPAM SHOW" }, { "CONFIG ANTISPAM VR SHOW" }), "  [SPAM *]  ", true },
        { 7, with({ "CONFIG ANTISPAM SHOW" }, { "CONFIG ANTISPAM VR SHOW" }), "  [SPAM *]  ", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Start(c.version);
        TAntiSpamConfig config;
        TZELCmdAntispam command(session.get());
        ASSERT_TRUE(command.LoadConfig(config)) << Trace();
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(config.SubjectPrefix(), c.prefix) << "a quoted value keeps its blanks";
        EXPECT_EQ(config.Whitelist.Items().Lines(), Lines { "partner.example" }) << "from the DNSBL answer up to 2";
        EXPECT_EQ(config.VadeRetro.Enabled(), c.vrEnabled);
        EXPECT_EQ(config.DnsBl.TrustedServer(), "mx.example.net");
        const TDnsBlZoneList& list = config.DnsBl.Zones;
        // An ASSERT, because the checks below index zones 1 and 2 and need the list to be
        // complete.
        ASSERT_EQ(list.GetNames().Lines(), (Lines { "zen", "bl", "custom_00" })) << "factory zones first";
        EXPECT_EQ(list.GetActiveNames().Lines(), (Lines { "zen", "custom_00" }));
        // The area gives bl no spamlevel, and the zone then has level 1.
        EXPECT_EQ(list.Zones(1)->SpamLevel(), 1) << "a zone without level";
        EXPECT_EQ(list.Zones(2)->ZoneType, kZoneUser);
        // Compares two conditions: the two black list entries must be there from version 3 on and
        // must not be there at version 2.
        EXPECT_EQ(c.version >= 3, config.Blacklist.Count() == 2);
    }
}

// Each case edits a freshly loaded configuration, compares the lines sent, then reads the
// appliance again to see that the values arrived.
TEST_F(AntispamCmdTest, OneEditPerVersionSendsThatVersionsLines)
{
    struct Case {
        int version;
        std::function<void(TAntiSpamConfig&)> edit;
        Lines sent;
    };
    // A list travels whole, not just its new entry. At version 3 the black list and prefix edits
    // produce no line and the sending still succeeds. A SET line also carries the unchanged values
    // of its group: the threshold goes with state=1, the new prefix with maxfile and headers.
    const Case cases[] = {
        { 2, [](TAntiSpamConfig& c) { c.Whitelist.Add("friends.example"); },
            { "CONFIG ANTISPAM DNSBL SET whitelist=\"partner.example,friends.example\"" } },
        { 3,
            [](TAntiSpamConfig& c) {
                c.Blacklist.Clear();
                c.SetSubjectPrefix("SPAM: ");
                c.DnsBl.SetTrustedServer("relay.example.net");
            },
            { "CONFIG ANTISPAM DNSBL SET trusted=\"relay.example.net\"" } },
        { 4,
            [](TAntiSpamConfig& c) {
                c.VadeRetro.SetThreshold(250);
            },
            { "CONFIG ANTISPAM VR SET state=1 threshold=250", "CONFIG ANTISPAM ACTIVATE" } },
        { 7,
            [](TAntiSpamConfig& c) {
                c.SetSubjectPrefix("(SPAM *) ");
                c.SetDeleteThreshold(3);
                c.DnsBl.SetEnabled(false);
            },
            { "CONFIG ANTISPAM SET warning=\"(SPAM *) \" maxfile=131072 headers=1",
                "CONFIG ANTISPAM SET DeleteThreshold=3", "CONFIG ANTISPAM DNSBL SET state=0 trusted=\"mx.example.net\"",
                "CONFIG ANTISPAM ACTIVATE" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Start(c.version);
        TAntiSpamConfig config;
        Load(config);
        c.edit(config);
        EXPECT_TRUE(config.IsChanged());
        TZELCmdAntispam command(session.get());
        EXPECT_TRUE(command.SendConfig(config)) << Trace();
        Lines sent = Sent();
        // Blanks at the ends of a line are left out of the comparison. The blank inside
        // warning="(SPAM *) " is still compared, since the closing quote and further fields follow
        // it.
        for (std::string& line : sent)
            line = Trim(line);
        EXPECT_EQ(sent, c.sent);
        // The appliance holds what the version sends.
        TAntiSpamConfig again;
        Load(again);
        // The reference is now what the appliance returned and the values are those of the edited
        // configuration, so a setting that did not arrive shows up as a changed kind.
        again.Assign(config);
        // Below version 4 only three kinds are compared: the version 3 case also clears the black
        // list and sets a prefix, which that version does not send, so those would still differ.
        const std::vector<uint8_t> sentKinds = c.version >= 4 ? std::vector<uint8_t> { 1, 2, 3, 4, 5, 6, 7 }
                                                              : std::vector<uint8_t> { ckWhitelist, ckDnsBl, ckZones };
        for (uint8_t kind : sentKinds)
            EXPECT_FALSE(again.IsPropChanged(kind)) << int(kind);
    }
}

// When zones are added or edited together with a change of the active set, the active list is
// emptied first, then the zone lines go, and the new active list comes last.
TEST_F(AntispamCmdTest, ZoneChangesSendTheirDifferenceOnly)
{
    struct Case {
        const char* what;
        std::function<void(TDnsBlZoneList&)> edit;
        Lines sent;
    };
    // The active line names the zones in list order, not in the order of activation: activating bl
    // gives zen,bl,custom_00.
    const Case cases[] = {
        { "one zone activated", [](TDnsBlZoneList& l) { l.Zones(1)->SetActive(true); },
            { "CONFIG ANTISPAM DNSBL SET active=\"zen,bl,custom_00\"" } },
        { "a user zone added and activated",
            [](TDnsBlZoneList& l) {
                // The area already has custom_00, so the counter is moved to 1 and the next
                // generated name is custom_01.
                l.NameCounter = 1;
                TDnsBlZone* zone = l.AddZone(l.NextCustomName(), kZoneUser);
                // No description is set, and the ADD line carries it as an empty Desc.
                zone->SetTextProperty(zpDnsTarget, "extra.example.org");
                zone->SetSpamLevel(2);
                zone->SetActive(true);
            },
            { "CONFIG ANTISPAM DNSBL SET active=\"\"",
                "CONFIG ANTISPAM DNSBL ADD Name=\"custom_01\" DNSTarget=\"extra.example.org\" SpamLevel=2 Desc=\"\"",
                "CONFIG ANTISPAM DNSBL SET active=\"zen,custom_00,custom_01\"" } },
        { "a user zone edited and deactivated",
            [](TDnsBlZoneList& l) {
                l.Zones(2)->SetTextProperty(zpDescription, "Ours");
                l.Zones(2)->SetActive(false);
            },
            { "CONFIG ANTISPAM DNSBL SET active=\"\"",
                "CONFIG ANTISPAM DNSBL EDIT Name=\"custom_00\" DNSTarget=\"lists.example.org\" SpamLevel=2 Desc=\"Ours\"",
                "CONFIG ANTISPAM DNSBL SET active=\"zen\"" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(7);
        TAntiSpamConfig config;
        Load(config);
        c.edit(config.DnsBl.Zones);
        TZELCmdAntispam command(session.get());
        ASSERT_TRUE(command.SendConfig(config)) << Trace();
        Lines sent = Sent();
        // Must stop the test when nothing was sent, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(sent.empty());
        // The activation is checked apart and removed, so the cases list only the zone lines.
        EXPECT_EQ(Trim(sent.back()), "CONFIG ANTISPAM ACTIVATE");
        sent.pop_back();
        EXPECT_EQ(sent, c.sent);
    }
}

// A refusal by the appliance ends in a cancel line, while a value refused before sending leaves no
// line at all, not even the cancel.
TEST_F(AntispamCmdTest, ARefusedLineCancelsAndABadValueSendsNothing)
{
    Start(7, "CONFIG ANTISPAM DNSBL EDIT");
    TAntiSpamConfig config;
    Load(config);
    // The level changes but the active set does not, so the EDIT line goes alone, without the
    // lines that empty and refill the active list.
    config.DnsBl.Zones.Zones(2)->SetSpamLevel(3);
    // This setting's line would follow the zone lines, which shows that sending stops at the
    // refused one.
    config.DnsBl.SetTrustedServer("relay.example.net");
    TZELCmdAntispam command(session.get());
    EXPECT_FALSE(command.SendConfig(config));
    EXPECT_EQ(Sent(),
        (Lines { "CONFIG ANTISPAM DNSBL EDIT Name=\"custom_00\" DNSTarget=\"lists.example.org\" SpamLevel=3 Desc=\"Our own list\"",
            "CONFIG ANTISPAM ACTIVATE cancel" }))
        << "the DNS blacklist settings are not sent after the refusal";

    // The failed sending left the zone and server edits pending in the same configuration, yet the
    // quote in the prefix holds back their lines too.
    config.SetSubjectPrefix("say \"spam\"");
    EXPECT_FALSE(command.SendConfig(config));
    EXPECT_TRUE(Sent().empty()) << "a double quote in a value is refused before anything is sent";
}

TEST_F(AntispamCmdTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TAntiSpamConfig&, const std::string&)> edit;
    };
    // The key is the text the refusal message must contain to name the field.
    const Field words[] = {
        { "blacklist", [](TAntiSpamConfig& c, const std::string& v) { c.Blacklist.Add(v); } },
        { "whitelist", [](TAntiSpamConfig& c, const std::string& v) { c.Whitelist.Add(v); } },
    };
    const Field quoted[] = {
        { "warning", [](TAntiSpamConfig& c, const std::string& v) { c.SetSubjectPrefix(v); } },
        { "trusted", [](TAntiSpamConfig& c, const std::string& v) { c.DnsBl.SetTrustedServer(v); } },
        { "DNSTarget", [](TAntiSpamConfig& c, const std::string& v) { c.DnsBl.Zones.Zones(2)->SetTextProperty(zpDnsTarget, v); } },
        { "Desc", [](TAntiSpamConfig& c, const std::string& v) { c.DnsBl.Zones.Zones(2)->SetTextProperty(zpDescription, v); } },
    };
    Start(7);
    // Runs once for each pair of field and value, each time on a newly loaded configuration, so a
    // refused value does not remain for the next pair.
    auto refused = [&](const Field& field, const std::string& value) {
        TAntiSpamConfig config;
        Load(config);
        config.SetDeleteThreshold(3); // its line would go first
        field.edit(config, value);
        // Messages of earlier pairs are removed, so the count of one below belongs to this sending
        // alone.
        ui.messages.clear();
        TZELCmdAntispam command(session.get());
        EXPECT_FALSE(command.SendConfig(config));
        EXPECT_TRUE(Sent().empty());
        // Guards the access to messages[0]. A failed ASSERT in this lambda returns from the lambda
        // only, and the remaining pairs still run.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    // A list entry is one word of a quoted list: a blank or a comma inside it
    // would read back as other entries.
    hostile::ForEach(words, hostile::Words(true), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside the quoted fields and read back whole.
    TAntiSpamConfig config;
    Load(config);
    config.SetSubjectPrefix("[SPAM, level=x] ");
    config.DnsBl.Zones.Zones(2)->SetTextProperty(zpDescription, "Ours, kept=yes");
    TZELCmdAntispam command(session.get());
    ASSERT_TRUE(command.SendConfig(config)) << Trace();
    const Lines sent = Sent();
    // Searches for the one line instead of comparing the whole list, because the changed
    // description sends a zone line as well.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "CONFIG ANTISPAM SET warning=\"[SPAM, level=x] \" maxfile=131072 headers=1"),
        sent.end());
    TAntiSpamConfig again;
    // Reads the values back from the appliance, so a prefix cut at its comma or losing its last
    // blank would fail here.
    Load(again);
    EXPECT_EQ(again.SubjectPrefix(), "[SPAM, level=x] ");
    EXPECT_EQ(again.DnsBl.Zones.Zones(2)->Description(), "Ours, kept=yes");
}

} // namespace
