// The URL group commands through the module's exports against an emulated
// appliance of both firmware generations: the list merged with the download,
// the group text sent and read back, the queued forms with their
// identifiers, the web-filter provider, and the group text itself.

#include "firewall/modules/Url/src/OUrlCmd.h"
#include "firewall/modules/Url/src/tests/UrlGroupStore.h"

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

// Calls the exported URL group commands against an emulated appliance and checks both what the
// caller gets and what went over the line. On version 9 the list of groups, which includes the
// static ones, is merged with the downloaded text that holds the patterns; version 1 works from
// the text alone. Uploads write the groups back as text and are followed by an activation on
// version 9. The queued forms return at once and deliver their answer to a handler while events
// run, so those tests wait for one answer before queuing the next command. The last test needs no
// appliance and covers reading and writing the text itself.
extern "C" bool UrlGroupList(TFirewallSession* session, TUrlGroupConfig* groups);
extern "C" bool DownloadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* groups);
extern "C" bool UploadUrlGroupConfig(TFirewallSession* session, TUrlGroupConfig* groups);
extern "C" void DecodeUrlGroupConfig(TUrlGroupConfig* groups, const TStringList* answer);
extern "C" bool UrlGroupSetBaseInfos(TFirewallSession* session, std::string* base);
extern "C" bool DownloadUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback);
extern "C" bool UploadUrlGroupConfigCallBack(TFirewallSession* session, TUrlGroupConfig* groups, TModuleCallback callback);
extern "C" bool ActivateUrlGroupConfigCallBack(TFirewallSession* session, TModuleCallback callback);
extern "C" bool DownloadUrlGroupConfigV5(TFirewallSession* session, TUrlGroupConfig* groups);
extern "C" bool UploadUrlGroupConfigV5(TFirewallSession* session, TUrlGroupConfig* groups);
extern "C" bool UploadUrlGroupConfigCallBackV5(
    TFirewallSession* session, TUrlGroupConfig* groups, TModuleCallback callback);

namespace {

// Starts one appliance per test with a chosen firmware generation and group file, and turns group
// lists into strings that can be compared as a whole.
class UrlGroupCmdTest : public sessiontest::ApplianceSessionTest {
protected:
    void Start(int version, const std::string& groupsText = kGroups)
    {
        TestApp();
        // The area list takes a plain character pointer, so the text is kept in a member that
        // outlives this call instead of in the parameter.
        groupsText_ = groupsText;
        StartApplianceWithAreas(version, { { "urlgroups.txt", groupsText_.c_str() } });
        session->EnableErrorMessages(true);
    }
    static std::vector<std::string> Describe(const TUrlGroupConfig& groups)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < groups.Count(); ++i) {
            const TUrlGroup& g = *groups.GetGroup(i);
            // One line per group: name, + for a group that can be changed or - for a static one,
            // the comment in brackets, then the patterns. An example is "Shops + []
            // shop[0-9].example.net".
            std::string line = g.Name + (g.Modifiable ? " +" : " -") + " [" + g.Comment + "]";
            for (const std::string& pattern : g.Lines())
                line += " " + pattern;
            lines.push_back(line);
        }
        return lines;
    }
    std::string groupsText_;
};

TEST_F(UrlGroupCmdTest, TheListMergedWithTheDownloadGivesEveryGroupWithItsPatterns)
{
    Start(9);
    TUrlGroupConfig groups;
    ASSERT_TRUE(UrlGroupList(session.get(), &groups)) << Trace();
    EXPECT_EQ(Describe(groups), (std::vector<std::string> { "news - [provider category]", "work + [office sites]",
                                    "Shops + []", "blocked + []" }));
    // The download works on the list filled above: it adds the patterns to groups already known
    // and keeps news, which has no section in the downloaded text.
    ASSERT_TRUE(DownloadUrlGroupConfig(session.get(), &groups)) << Trace();
    EXPECT_EQ(Describe(groups),
        (std::vector<std::string> { "news - [provider category]",
            "work + [office sites] *.example.com intranet.example.org/*", "Shops + [] shop[0-9].example.net",
            "blocked + [] *.invalid" }));
}

TEST_F(UrlGroupCmdTest, SentGroupsAreActivatedAndReadBackTheSame)
{
    Start(9);
    TUrlGroupConfig groups;
    ASSERT_TRUE(DownloadUrlGroupConfig(session.get(), &groups));
    // Group 0 is the static news, so index 1 is work and index 3 is blocked. The two comments
    // cover blanks around a text and a text of blanks only.
    groups.GetGroup(1)->Add("*.example.biz");
    groups.GetGroup(1)->Comment = "  office and partners ";
    groups.GetGroup(3)->Comment = "   ";
    // Counted beforehand, so that exactly one upload can be put down to the call below.
    const size_t before = emulator->uploads().size();
    ASSERT_TRUE(UploadUrlGroupConfig(session.get(), &groups)) << Trace();
    const std::vector<std::string> sent = ReceivedStartingWith("CONFIG ");
    ASSERT_GE(sent.size(), 2u);
    // The activation must come last, after the upload it puts into force.
    EXPECT_EQ(sent[sent.size() - 2], "CONFIG UPLOAD urlgroup");
    EXPECT_EQ(sent.back(), "CONFIG ACTIVATE urlgroup");
    ASSERT_EQ(emulator->uploads().size(), before + 1);
    const std::string text = emulator->uploads().back().content;
    EXPECT_EQ(text.find("news"), std::string::npos) << "static groups are never written";
    EXPECT_NE(text.find("[work]\t# office and partners"), std::string::npos) << text;
    EXPECT_NE(text.find("[blocked]"), std::string::npos) << text;
    // The tab stands only between a name and its comment, so its absence shows that no comment was
    // written.
    EXPECT_EQ(text.find("[blocked]\t"), std::string::npos) << "a comment of blanks is no comment: " << text;
    TUrlGroupConfig again;
    ASSERT_TRUE(DownloadUrlGroupConfig(session.get(), &again));
    // The list in memory still holds the blanks, while the appliance got the trimmed comments. The
    // expected values are adjusted before the comparison, which would fail on them otherwise.
    groups.GetGroup(1)->Comment = "office and partners";
    groups.GetGroup(3)->Comment = "";
    EXPECT_TRUE(again.SameAs(groups)) << ::testing::PrintToString(Describe(again));
}

TEST_F(UrlGroupCmdTest, TheQueuedFormsAnswerWithTheirIdentifiers)
{
    Start(9);
    std::vector<int32_t> tags;
    std::string downloaded;
    const TAnswerHandler notify = [&](TTcpClientItem*, void*, int32_t tag, const std::string&,
                                      const std::string& answer, TResponseCategory) {
        // The tag tells the answers apart; only the text of the download, tag 8192, is kept for
        // decoding below.
        tags.push_back(tag);
        if (tag == 8192)
            downloaded = answer;
    };
    TUrlGroupConfig groups;
    ASSERT_TRUE(DownloadUrlGroupConfig(session.get(), &groups));
    ASSERT_TRUE(DownloadUrlGroupConfigCallBack(session.get(), &notify));
    // Waits for this answer before the next command is queued, so the order of the tags is fixed:
    // 8192 for the download, 8193 for the upload, 8194 for the activation.
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return tags.size() == 1; }));
    ASSERT_TRUE(UploadUrlGroupConfigCallBack(session.get(), &groups, &notify));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return tags.size() == 2; }));
    ASSERT_TRUE(ActivateUrlGroupConfigCallBack(session.get(), &notify));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return tags.size() == 3; }));
    EXPECT_EQ(tags, (std::vector<int32_t> { 8192, 8193, 8194 }));
    TStringList answer;
    answer.SetTextStr(downloaded);
    TUrlGroupConfig decoded;
    // The queued download hands over the bare text without merging the list, so the static group
    // news is missing and three groups remain instead of four.
    DecodeUrlGroupConfig(&decoded, &answer);
    EXPECT_EQ(Describe(decoded), (std::vector<std::string> { "work + [office sites] *.example.com intranet.example.org/*",
                                     "Shops + [] shop[0-9].example.net", "blocked + [] *.invalid" }));
}

TEST_F(UrlGroupCmdTest, TheProviderIsReadAndChangedAndABusyDatabaseRefusesTheChange)
{
    Start(9);
    std::string base = "unchanged";
    ASSERT_TRUE(UrlGroupSetBaseInfos(session.get(), &base));
    EXPECT_EQ(base, "vendor");
    // The appliance answers in lower case, and the keyword is the same name in capitals.
    EXPECT_EQ(GetUrlDatabaseKeyword(base), "VENDOR");
    OUrlCmd::TUrlCmd command(session.get());
    ASSERT_TRUE(command.SetBase(GetUrlDatabaseBaseValue("Tavrik")));
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT URL SETBASE base=").back(), "CONFIG OBJECT URL SETBASE base=TAVRIK");
    ASSERT_TRUE(UrlGroupSetBaseInfos(session.get(), &base));
    EXPECT_EQ(GetUrlDatabaseKeyword(base), "TAVRIK");
    EXPECT_FALSE(command.SetBase("two words")) << "a value that would split the line is not sent";
    // Still the one command from the change above: the value with a blank was turned down before
    // anything was sent.
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT URL SETBASE base=").size(), 1u);

    // Called by hand to end the first appliance before a second one starts in the same test. The
    // framework calls it once more at the end. The command object above belongs to the first
    // session, which is why a new one is made below.
    TearDown();
    // The added line makes the emulator report its database as busy, so it refuses the change.
    Start(9, std::string(kGroups) + "busy=1\n");
    OUrlCmd::TUrlCmd busy(session.get());
    EXPECT_FALSE(busy.SetBase("VENDOR"));
    ASSERT_TRUE(session->GetResultList());
    EXPECT_TRUE(session->GetResultList()->HasCode({ 0x1A00712 })) << "the low 8 bits do not count: " << Trace();
}

TEST_F(UrlGroupCmdTest, TheOlderGenerationSendsEveryGroupThatHasPatterns)
{
    Start(1);
    TUrlGroupConfig groups;
    ASSERT_TRUE(DownloadUrlGroupConfigV5(session.get(), &groups)) << Trace();
    // This generation is not asked for a list of groups. Only the groups of the text arrive, three
    // without news, and the indexes are one lower than on version 9: 1 is Shops.
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT URL"), std::vector<std::string> {});
    ASSERT_EQ(groups.Count(), 3);
    // Removes the patterns but keeps the group in the list, so that the upload has a group to
    // leave out.
    groups.GetGroup(1)->Clear();
    ASSERT_TRUE(UploadUrlGroupConfigV5(session.get(), &groups)) << Trace();
    const std::string text = emulator->uploads().back().content;
    EXPECT_EQ(text.find("Shops"), std::string::npos) << "a group without patterns is left out: " << text;
    EXPECT_NE(text.find("[work]\t# office sites"), std::string::npos) << text;
    std::vector<int32_t> tags;
    const TAnswerHandler notify = [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&,
                                      TResponseCategory) { tags.push_back(tag); };
    ASSERT_TRUE(UploadUrlGroupConfigCallBackV5(session.get(), &groups, &notify));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return tags.size() == 1; }));
    // The queued upload of this generation reports with the same tag as that of the newer one.
    EXPECT_EQ(tags.front(), 8193);
}

TEST(UrlGroupTextTest, GroupTextsReadAndWriteAsTheAppliancesKeepThem)
{
    TStringList answer;
    // Holds the awkward parts of the format in one text: a comment after a section name, one after
    // a pattern, a blank line, a section without patterns, and a name that comes twice in
    // different case.
    answer.SetTextStr("[Work]\t# office\r\n*.example.com # the main site\r\n\r\nintranet/*\r\n[empty]\r\n"
                      "[work]\r\nignored.example\r\n");
    TUrlGroupConfig groups;
    DecodeUrlGroups(answer, groups, true);
    // Sections are counted, not names: Work, empty and work give three groups.
    ASSERT_EQ(groups.Count(), 3);
    EXPECT_EQ(groups.GetGroup(0)->Comment, "office");
    EXPECT_EQ(groups.GetGroup(0)->Lines(), (std::vector<std::string> { "*.example.com", "intranet/*" }));
    EXPECT_EQ(groups.GetGroup(2)->Lines(), groups.GetGroup(0)->Lines()) << "a second section of a name reads the first";
    // Makes the group named empty static, so it is missing from the text written next.
    groups.GetGroup(1)->Modifiable = false;
    // A blank line separates the sections, and the note behind the first pattern is gone, as
    // comments on patterns are not kept. The second section is written with the comment and
    // patterns of the first, so ignored.example does not come back.
    EXPECT_EQ(EncodeUrlGroups(groups).Text(),
        "[Work]\t# office\r\n*.example.com\r\nintranet/*\r\n\r\n[work]\t# office\r\n*.example.com\r\nintranet/*\r\n");
    TUrlGroupConfig statics;
    statics.CopyFrom(groups);
    EXPECT_TRUE(statics.SameAs(groups));
    // Only this flag differs from the source of the copy, which shows that the comparison takes it
    // into account.
    for (int i = 0; i < statics.Count(); ++i)
        statics.GetGroup(i)->Modifiable = false;
    EXPECT_FALSE(statics.SameAs(groups));
    EXPECT_EQ(EncodeUrlGroups(statics).Count(), 0) << "only static groups: empty upload data";
    // Known names are found without regard to case and give their keyword in capitals; an unknown
    // name gives an empty string in both directions.
    const std::pair<const char*, const char*> shown[]
        = { { "Tavrik", "TAVRIK" }, { "tavrik", "TAVRIK" }, { "VENDOR", "VENDOR" }, { "other", "" } };
    for (const auto& [value, keyword] : shown)
        EXPECT_EQ(GetUrlDatabaseKeyword(value), keyword) << value;
    EXPECT_EQ(GetUrlDatabaseBaseValue("vendor"), "VENDOR");
    EXPECT_EQ(GetUrlDatabaseBaseValue("Other"), "");
}

} // namespace
