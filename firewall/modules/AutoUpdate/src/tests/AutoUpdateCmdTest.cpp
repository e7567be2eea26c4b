// The automatic-update commands against the stateful emulator: the settings
// of every update module read per command version, only the changed modules
// written back before the activation, the state of each module, and the
// start of an update, whose module names cannot add arguments.

#include "firewall/modules/AutoUpdate/src/tests/AutoUpdateFixture.h"
#include "firewall/modules/src/bind/OAutoUpdateCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <functional>

// Both entry points are declared here by hand with C linkage, which carries no parameter types. A
// changed signature in the library would still link and go wrong only at run time, so these lines
// must be changed together with it.
extern "C" bool GetAutoUpdateStatus(TFirewallSession* session, TAutoUpdateMonitoring* monitoring);
extern "C" bool LaunchAutoUpdate(TFirewallSession* session, const std::string* components);

namespace {

using autoupdatetest::kGlobal;
using autoupdatetest::kModules;

// Each test starts an emulated appliance, works on it and compares the exact command lines it
// received. The mark is a position in that record: ReceivedSince returns the lines after it and
// moves it on, so two calls in a row never report the same line.
class AutoUpdateTest : public sessiontest::ApplianceSessionTest {
protected:
    // The area text becomes the emulator's autoupdate.txt. The mark is taken after the start,
    // which keeps the lines of the connection out of later comparisons.
    void StartAutoUpdateAppliance(int version, const char* area = kModules)
    {
        StartApplianceWithAreas(version, {{"autoupdate.txt", area}});
        mark = Received().size();
    }
    // Reads the settings and leaves the record empty for the write that follows. It returns a
    // value, so it uses EXPECT: ASSERT works only in functions returning void.
    TAutoUpdateConfig Loaded(TAutoUpdateCmd& command)
    {
        TAutoUpdateConfig config;
        EXPECT_TRUE(command.LoadConfig(config)) << Trace();
        // The result is dropped on purpose; the call moves the mark past the commands of the load.
        ReceivedSince(mark);
        return config;
    }
    size_t mark = 0;
};

// Each edit is made on a fresh copy of the defaults, so a setting that Differs overlooks is
// reported by its index and not hidden by an earlier edit.
TEST(AutoUpdatePropertyTest, DiffersOnEverySettingButTheName)
{
    // Every value here must be unlike the default, or the edit would change nothing. A new setting
    // has to be added by hand, because the list is not derived from the type.
    const std::function<void(TUpdateProperty&)> edits[] = {
        [](TUpdateProperty& p) { p.State = true; }, [](TUpdateProperty& p) { p.Period = "1h"; },
        [](TUpdateProperty& p) { p.Retries = 4; }, [](TUpdateProperty& p) { p.Url = "http://b/1"; },
        [](TUpdateProperty& p) { p.Proxy = "p"; }, [](TUpdateProperty& p) { p.ProxyPort = "8080"; },
        [](TUpdateProperty& p) { p.Secure = false; }, [](TUpdateProperty& p) { p.ProxyUser = "u"; },
        [](TUpdateProperty& p) { p.ProxyAuth = "a"; }, [](TUpdateProperty& p) { p.Start = "01:00"; },
    };
    const TUpdateProperty base;
    for (size_t i = 0; i < std::size(edits); ++i) {
        TUpdateProperty edited = base;
        edits[i](edited);
        EXPECT_TRUE(edited.Differs(base)) << i;
    }
    // The name tells which module is meant and is not a setting, so a different name alone must
    // not cause a write.
    TUpdateProperty renamed = base;
    renamed.Name = "other";
    EXPECT_FALSE(renamed.Differs(base));
}

TEST_F(AutoUpdateTest, ReadsEveryModuleWithTheKeysOfTheVersion)
{
    for (int version : {3, 4, 6}) {
        SCOPED_TRACE(version);
        StartAutoUpdateAppliance(version);
        TAutoUpdateCmd command(session.get());
        const TAutoUpdateConfig config = Loaded(command);
        EXPECT_EQ(config.Version, "4.2");
        ASSERT_EQ(config.Properties.Count(), 3);
        const TUpdateProperty& spam = *config.Properties.GetItem(0);
        EXPECT_EQ(spam.Name, "Antispam");
        EXPECT_TRUE(spam.State);
        EXPECT_EQ(spam.Url, "http://updates.example.net/1");
        EXPECT_EQ(spam.Proxy, "proxy1");
        // The emulated file holds the same text at all three versions; the password and the start
        // time are expected only from version 4 and stay empty at 3.
        EXPECT_EQ(spam.ProxyAuth, version >= 4 ? "pr0xy pw" : "");
        EXPECT_EQ(spam.Start, version >= 4 ? "02:30" : "");
        const TUpdateProperty& url = *config.Properties.GetItem(1);
        EXPECT_EQ(url.Name, "UrlFiltering");
        EXPECT_FALSE(url.State);
        EXPECT_EQ(url.Retries, 5);
        EXPECT_EQ(config.Properties.GetItem(2)->Retries, 3); // missing: the default
        // The command keeps what it read in Loaded, the baseline of a later write, so straight
        // after a load it must equal the returned settings.
        EXPECT_FALSE(config.IsDifferent(command.Loaded));
        // Ends this pass's appliance before the next starts. The framework calls TearDown once
        // more after the test, so it has to bear being run twice.
        TearDown();
    }
}

// Each case edits at most one module. Without an edit nothing is sent, not even the activation.
TEST_F(AutoUpdateTest, WritesOnlyTheChangedModuleThenActivates)
{
    struct Case {
        int version;
        std::function<void(TAutoUpdateConfig&)> edit;
        std::vector<std::string> sent;
    };
    // Enabling UrlFiltering sends all its settings, while disabling Antispam sends state=0 alone.
    // At version 3 the line ends after the proxy port, and its retries=3 comes from the default,
    // as the file gives none. The lines are compared whole, double spaces included.
    const Case cases[] = {
        {6, [](TAutoUpdateConfig&) {}, {}},
        {6,
         [](TAutoUpdateConfig& c) { c.Properties.GetItem(1)->State = true; },
         {"CONFIG AUTOUPDATE SERVER update=UrlFiltering  state=1 url=\"http://updates.example.net/1,http://mirror."
          "example.net/1\" period=12h retries=5 proxy=\"\" proxyport=\"\" secure=1 start= proxyuser=\"\" proxyauth=\"\"",
          "CONFIG AUTOUPDATE ACTIVATE"}},
        {6,
         [](TAutoUpdateConfig& c) { c.Properties.GetItem(0)->State = false; },
         {"CONFIG AUTOUPDATE SERVER update=Antispam  state=0", "CONFIG AUTOUPDATE ACTIVATE"}},
        {3,
         [](TAutoUpdateConfig& c) { c.Properties.GetItem(2)->Period = "1d"; },
         {"CONFIG AUTOUPDATE SERVER update=ContextualSignatures  state=1 url=\"http://updates.example.net/1\" "
          "period=1d retries=3 proxy=\"\" proxyport=\"\"",
          "CONFIG AUTOUPDATE ACTIVATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        StartAutoUpdateAppliance(c.version);
        TAutoUpdateCmd command(session.get());
        TAutoUpdateConfig edited = Loaded(command);
        c.edit(edited);
        EXPECT_TRUE(command.WriteAll(edited)) << Trace();
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        // A second command object reads the appliance again, so the comparison rests on what was
        // stored there and not on what the first one remembers.
        TAutoUpdateCmd reread(session.get());
        EXPECT_FALSE(Loaded(reread).IsDifferent(edited)) << "the appliance keeps what was sent";
        TearDown();
    }
}

// Version 2 has no activation: switching off sends the state line alone, switching on sends the
// settings first and the state after them.
TEST_F(AutoUpdateTest, TheOneSettingOfVersionTwo)
{
    StartAutoUpdateAppliance(2, kGlobal);
    TAutoUpdateCmd command(session.get());
    TAutoUpdateConfig edited = Loaded(command);
    ASSERT_EQ(edited.Properties.Count(), 1);
    EXPECT_EQ(edited.Properties.GetItem(0)->Name, "");
    EXPECT_EQ(edited.Properties.GetItem(0)->Retries, 2);
    edited.Properties.GetItem(0)->State = false;
    EXPECT_TRUE(command.WriteAll(edited)) << Trace();
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG AUTOUPDATE STATE state=off"}));

    // The settings just written become the baseline by hand, so the next write has two changes to
    // find: state off to on and period 1d to 12h.
    command.Loaded = TAutoUpdateConfig();
    command.Loaded.Assign(edited);
    edited.Properties.GetItem(0)->State = true;
    edited.Properties.GetItem(0)->Period = "12h";
    EXPECT_TRUE(command.WriteAll(edited)) << Trace();
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG AUTOUPDATE SERVER url=\"http://updates.example.net/1\" period=12h retries=2",
                                        "CONFIG AUTOUPDATE STATE state=on"}));
}

// The settings are taken from Antispam, yet the line has no update= argument, which makes it count
// for every module. Reading back must turn the retries 0, 5 and 3 into 7 for all.
TEST_F(AutoUpdateTest, WriteOneAppliesToEveryModule)
{
    StartAutoUpdateAppliance(6);
    TAutoUpdateCmd command(session.get());
    TUpdateProperty same = *Loaded(command).Properties.GetItem(0);
    same.Retries = 7;
    EXPECT_TRUE(command.WriteOne(same)) << Trace();
    const std::vector<std::string> sent = ReceivedSince(mark);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rfind("CONFIG AUTOUPDATE SERVER state=1 url=", 0), 0u) << sent[0];
    EXPECT_EQ(sent[1], "CONFIG AUTOUPDATE ACTIVATE");
    TAutoUpdateCmd reread(session.get());
    const TAutoUpdateConfig config = Loaded(reread);
    for (int i = 0; i < config.Properties.Count(); ++i)
        EXPECT_EQ(config.Properties.GetItem(i)->Retries, 7) << i;
}

// Values travel between double quotes, so pw"x would end its field early. The refusal must come
// before the first line is sent, leaving the appliance untouched.
TEST_F(AutoUpdateTest, AValueWithADoubleQuoteIsNotSent)
{
    StartAutoUpdateAppliance(6);
    TAutoUpdateCmd command(session.get());
    TAutoUpdateConfig edited = Loaded(command);
    edited.Properties.GetItem(0)->ProxyAuth = "pw\"x";
    EXPECT_FALSE(command.WriteAll(edited));
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

TEST_F(AutoUpdateTest, StatusReadsEveryModule)
{
    using M = TAutoUpdateMonitoringProperty;
    StartAutoUpdateAppliance(6);
    TAutoUpdateMonitoring monitoring;
    monitoring.Items.resize(5); // an earlier reading is replaced
    ASSERT_TRUE(GetAutoUpdateStatus(session.get(), &monitoring)) << Trace();
    // The module names are listed first, then the states are read; version 2 has no list and skips
    // the first command.
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG AUTOUPDATE LIST", "MONITOR  AUTOUPDATE"}));
    ASSERT_EQ(monitoring.Items.size(), 3u);
    EXPECT_EQ(monitoring.Items[0].Name, "Antispam");
    EXPECT_EQ(monitoring.Items[0].State, M::UpToDate);
    EXPECT_FALSE(monitoring.Items[0].LastUpdate.empty());
    EXPECT_EQ(monitoring.Items[1].State, M::Failed);
    // UrlFiltering has no last= line, so its time stays empty.
    EXPECT_TRUE(monitoring.Items[1].LastUpdate.empty());
    EXPECT_EQ(monitoring.Items[2].State, M::Unknown); // "running" is not the word "Running"
    EXPECT_FALSE(GetAutoUpdateStatus(nullptr, &monitoring));
}

TEST_F(AutoUpdateTest, StatusOfVersionTwoIsOneEntry)
{
    StartAutoUpdateAppliance(2, kGlobal);
    TAutoUpdateMonitoring monitoring;
    ASSERT_TRUE(GetAutoUpdateStatus(session.get(), &monitoring)) << Trace();
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"MONITOR  AUTOUPDATE"}));
    ASSERT_EQ(monitoring.Items.size(), 1u);
    EXPECT_EQ(monitoring.Items[0].Name, "");
    EXPECT_EQ(monitoring.Items[0].State, TAutoUpdateMonitoringProperty::Running);
}

// An empty text means every module and is sent as update=on. A null session gives false.
TEST_F(AutoUpdateTest, LaunchStartsTheNamedModulesOrAll)
{
    StartAutoUpdateAppliance(6);
    const std::string some = "Antispam,UrlFiltering", none;
    EXPECT_TRUE(LaunchAutoUpdate(session.get(), &some)) << Trace();
    EXPECT_TRUE(LaunchAutoUpdate(session.get(), &none)) << Trace();
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"MONITOR  AUTOUPDATE update=Antispam,UrlFiltering",
                                                             "MONITOR  AUTOUPDATE update=on"}));
    EXPECT_FALSE(LaunchAutoUpdate(nullptr, &none));
}

TEST_F(AutoUpdateTest, ComponentsThatWouldAddArgumentsAreRefusedByTheirField)
{
    // The names are one word, the commas between them their separators.
    StartAutoUpdateAppliance(6);
    // A blank or tab would start another argument, and the line break would make QUIT a command of
    // its own. The last text needs its length of 3, since a plain literal would end at the null
    // character and become a harmless "a".
    const std::string hostile[] = { "Anti spam", "a\tb", "a=b", "a\"b", "a\rb", "a\nQUIT", std::string("a\0b", 3) };
    for (const std::string& components : hostile) {
        SCOPED_TRACE(components);
        // Messages pile up over the passes; clearing them lets the count of one below speak for
        // this text alone.
        ui.messages.clear();
        EXPECT_FALSE(LaunchAutoUpdate(session.get(), &components));
        EXPECT_TRUE(ReceivedSince(mark).empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text.rfind("Components: ", 0), 0u) << ui.messages[0].text;
    }
}

} // namespace
