// The configuration store's files, the index kept of an area, the names the
// object commands find, and the command lines the handlers read.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/CommandLine.h"
#include "tests/appliance/Handlers.h"
#include "tests/appliance/Store.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/tests/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace appliance;

TEST(StoreTest, StateFilesRoundTripAndBadLinesAreNamed)
{
    const std::string text = "[host web]\nip=10.0.0.1\ncomment=a = b\n\n[group servers]\nmember=web\nmember=lan\n";
    Area area;
    std::string error;
    ASSERT_TRUE(Store::parse("# shipped\n" + text, area, &error)) << error;
    ASSERT_EQ(area.size(), 2u);
    EXPECT_EQ(area[0].header, (std::vector<std::string>{"host", "web"}));
    EXPECT_EQ(area[0].get("COMMENT"), "a = b");
    EXPECT_EQ(area[1].all("member"), (std::vector<std::string>{"web", "lan"}));
    EXPECT_EQ(Store::format(area), text);

    EXPECT_FALSE(Store::parse("ip=10.0.0.1\n", area, &error)) << "a field before any section";
    EXPECT_NE(error.find("line 1"), std::string::npos);
    EXPECT_FALSE(Store::parse("[host web]\njust words\n", area, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_EQ(Store::format(area), text) << "a refused text changes nothing";

    sctest::TempDir dir;
    Store store;
    store.area("objects") = area;
    ASSERT_TRUE(store.save(dir.path() + "/state", &error)) << error;
    Store back;
    ASSERT_TRUE(back.load(dir.path() + "/state", &error)) << error;
    EXPECT_EQ(Store::format(back.area("objects")), text);
    EXPECT_FALSE(back.load(dir.path() + "/missing", &error));
}

TEST(StoreTest, AnIndexIsMadeAnewAfterEveryChangeOutsideIt)
{
    // An index that tells how many records it was made from.
    struct Made {
        explicit Made(const Area& area) : records(area.size()) {}
        size_t records;
    };
    sctest::TempDir dir;
    sctest::writeFile(dir.file("objects.txt"), "[host a]\n[host b]\n[host c]\n");
    struct Change {
        const char* what;
        std::function<void(Store&)> change;
        size_t records;
    };
    const Change changes[] = {
        {"handed out", [](Store& s) { s.area("objects").pop_back(); }, 1},
        {"loaded", [&](Store& s) { ASSERT_TRUE(s.load(dir.path(), nullptr)); }, 3},
        {"cleared", [](Store& s) { s.clear(); }, 0},
    };
    Store store;
    store.area("objects") = Area(2);
    EXPECT_EQ(store.indexed<Made>("objects").second.records, 2u);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change(store);
        EXPECT_EQ(store.indexed<Made>("objects").second.records, c.records);
    }
    store.indexed<Made>("objects").first.emplace_back();
    EXPECT_EQ(store.indexed<Made>("objects").second.records, 0u) << "kept while only its handler changes the area";
}

namespace {

// The status line of a one-line answer, else the body, a line each.
std::string Answered(Store& store, const std::string& line)
{
    std::optional<CommandLine> command = CommandLine::parse(line);
    const Config config;
    std::optional<HandlerAnswer> answer = answerObjectCommand(store, {*command, config, true});
    if (!answer)
        return "not answered";
    const AnswerLines& lines = std::get<AnswerLines>(*answer);
    std::string body;
    for (size_t i = 1; i + 2 < lines.size(); ++i)
        body += lines[i] + "\n";
    return lines.size() == 1 ? lines[0] : body;
}

} // namespace

TEST(StoreTest, ObjectNamesDesignateTheirObjectAfterEveryChange)
{
    const std::string ok = "100 code=00000000 msg=\"Ok\"";
    Store store;
    std::string error;
    ASSERT_TRUE(Store::parse("[host web]\nip=10.0.0.1\n[global host web]\nip=10.0.0.2\n[service web]\nport=80\n"
                             "proto=tcp\n[host gw]\nip=10.0.0.254\n[group servers]\nmember=web\nmember=gw\n"
                             "[host DB]\nip=10.0.0.7\n[host db]\nip=10.0.0.8\n",
                             store.area("objects"), &error))
        << error;
    struct Step {
        const char* line;
        std::string answer;
    };
    const Step steps[] = {
        {"CONFIG OBJECT HOST NEW name=WEB ip=10.0.0.9", "200 code=00102C00 msg=\"Object WEB already exists\""},
        {"CONFIG OBJECT NETWORK NEW name=Gw ip=10.1.0.0 mask=16", "200 code=00102C00 msg=\"Object Gw already exists\""},
        {"CONFIG OBJECT PROTOCOL NEW name=web protonumber=47", ok},
        {"CONFIG OBJECT HOST DELETE name=gw force=1", ok},
        {"CONFIG OBJECT GROUP SHOW name=SERVERS", "[Result]\nname=web global=0\n"},
        {"CONFIG OBJECT HOST DELETE name=db", ok},
        {"CONFIG OBJECT HOST LIST", "[Result]\nname=db ip=10.0.0.8 modify=1\nname=web ip=10.0.0.1 modify=1\n"},
        {"CONFIG OBJECT HOST NEW name=gw ip=10.0.0.253", ok},
        {"CONFIG OBJECT GROUP ADDTO group=servers node=GW", ok},
        {"CONFIG GLOBAL OBJECT HOST NEW name=WEB update=1 ip=10.0.0.3", ok},
        {"CONFIG OBJECT GROUP ADDTO group=servers node=Global_web", ok},
        {"CONFIG OBJECT GROUP SHOW name=servers", "[Result]\nname=web global=0\nname=gw global=0\nname=web global=1\n"},
        {"CONFIG GLOBAL OBJECT HOST LIST", "[Result]\nname=web ip=10.0.0.3 modify=1\n"},
    };
    for (const auto& step : steps)
        EXPECT_EQ(Answered(store, step.line), step.answer) << step.line;

    // Changed past the object commands: the first record (the local host web) goes.
    Area& objects = store.area("objects");
    objects.erase(objects.begin());
    EXPECT_EQ(Answered(store, "CONFIG OBJECT HOST NEW name=web ip=10.0.0.1"), ok);
    ASSERT_TRUE(Store::parse("[host x]\nip=10.0.0.5\n", store.area("objects"), &error)) << error;
    EXPECT_EQ(Answered(store, "CONFIG OBJECT GROUP SHOW name=servers"),
              "200 code=00102B00 msg=\"Unknown group servers\"");
    EXPECT_EQ(Answered(store, "CONFIG OBJECT HOST DELETE name=X"), ok);
}

TEST(StoreTest, CommandLinesCutIntoHeadAndPairs)
{
    auto line = CommandLine::parse("CONFIG OBJECT GROUP NEW name=servers comment=\"the farm, north\",color=FF00FF,localfirst=1");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->head(), (std::vector<std::string>{"CONFIG", "OBJECT", "GROUP", "NEW"}));
    EXPECT_TRUE(line->startsWith({"config", "object", "group"}));
    EXPECT_EQ(line->value("comment"), "the farm, north");
    EXPECT_EQ(line->value("COLOR"), "FF00FF");
    EXPECT_EQ(line->value("localfirst"), "1");
    EXPECT_EQ(line->unknownKeys({"name", "comment", "color"}), std::vector<std::string>{"localfirst"});

    auto older = CommandLine::parse("CONFIG OBJECT HOST NEW name=\"web\" value=10.0.0.1,type=router comment=\"\"");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->value("value"), "10.0.0.1");
    EXPECT_EQ(older->value("type"), "router");
    EXPECT_TRUE(older->has("comment"));
    EXPECT_EQ(older->value("comment", "x"), "");

    auto listed = CommandLine::parse("CONFIG BACKUP list=object,filter,slot comment=\"x\"");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->value("list"), "object,filter,slot");
    EXPECT_EQ(listed->value("comment"), "x");

    auto shown = CommandLine::parse("CONFIG SLOT UPLOAD filter 3 \"a name\"");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->head().back(), "a name");
    EXPECT_FALSE(CommandLine::parse("CONFIG OBJECT HOST NEW name=\"open"));
}

TEST(StoreTest, TheSystemAreaGivesTheApplianceItsVersions)
{
    sctest::TempDir dir;
    sctest::writeFile(dir.file("system.txt"), "[appliance]\ncommandVersion=5\ngeneration=3\nserial=SYS0000000001\n");
    Config config;
    config.state = dir.path();
    ApplianceEmulator emulator(config);
    std::string error;
    ASSERT_TRUE(emulator.start(&error)) << error;
    EXPECT_EQ(emulator.config().serial, "SYS0000000001");
    emutest::MiniClient client;
    ASSERT_TRUE(client.logIn(emulator.port(), "base", "admin", "admin", 3));
    EXPECT_EQ(client.command("VERSION").value("Command"), "5");
    EXPECT_EQ(client.command("VERSION").value("Protocol"), "3");

    sctest::writeFile(dir.file("system.txt"), "[appliance]\ngeneration=7\n");
    ApplianceEmulator refused(config);
    EXPECT_FALSE(refused.start(&error));
    EXPECT_NE(error.find("generation=7"), std::string::npos) << error;
}
