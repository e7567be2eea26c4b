/*
 * Checks the OZEL configuration and the lists it is made of: alarms, port probes, classifications,
 * address entries and plugins with their parameters. Much of it settles which fields count when
 * two entries are compared, and where names match without regard to case. Reset and Assign are
 * tested for what they leave alone as well as for what they set. The last tests cover the alarm
 * help page, whose image links must be absolute paths in the program's folder.
 */
#include "firewall/modules/src/rules/OZEL.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "tests/support/ProgramFolder.h"

#include <QFileInfo>

#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace OZEL;

// Reset and Assign treat the same members differently. Reset leaves NatOrder, AddressList and the
// HTTP options of Plugins as they are and clears Changed. Assign overwrites NatOrder and
// AddressList and sets Changed.
TEST(OZEL, ResetKeepsTheAddressListAndNatOrderWhileAssignCopiesEverything)
{
    TZELConfig config;
    EXPECT_FALSE(config.AutoIcmp);
    EXPECT_FALSE(config.Connlb);
    EXPECT_EQ(config.MSSLimit, 100);
    EXPECT_EQ(config.TCPDataTimeout, 1800);
    EXPECT_EQ(config.IncomingProfile, "");
    // Values away from their defaults, so that what Reset restores can be told from what it keeps.
    config.NatOrder = true;
    config.MSSLimit = 5;
    config.Alarms.Add()->ID = 1;
    config.AddressList.Add()->Name1 = "web";
    config.Plugins.Shoutcast = true;
    config.Plugins.Add()->Name = "HTTP";
    config.Reset();
    EXPECT_TRUE(config.NatOrder);
    EXPECT_EQ(config.MSSLimit, 100);
    EXPECT_EQ(config.Alarms.Count(), 0);
    EXPECT_EQ(config.Plugins.Count(), 0);
    // Emptying the plugin list does not touch the switches that sit on the list itself.
    EXPECT_TRUE(config.Plugins.Shoutcast) << "the HTTP options stay";
    EXPECT_EQ(config.AddressList.Count(), 1);
    EXPECT_FALSE(config.Changed);

    TZELConfig source;
    source.AddressList.Add()->Name1 = "dns";
    source.Classifications.Add()->Number = 3;
    source.Classifications.NewAlarmTemplate = 2;
    source.Plugins.Add()->Params.Add()->Name = "UrlBuffer";
    source.IncomingProfile = "01";
    // Set to differ from the source's 2. The template is the one thing here that Assign must not
    // take over, although the classifications around it are copied.
    config.Classifications.NewAlarmTemplate = 7;
    config.Assign(source);
    // The source never set NatOrder, so its false replaces the true that had survived Reset.
    EXPECT_FALSE(config.NatOrder);
    ASSERT_EQ(config.AddressList.Count(), 1);
    EXPECT_EQ(config.AddressList.GetItem(0)->Name1, "dns");
    EXPECT_EQ(config.Classifications.Count(), 1);
    EXPECT_EQ(config.Classifications.NewAlarmTemplate, 7) << "its own template stays";
    // Parameters sit two levels down, so this shows that the copy reaches inside each plugin.
    EXPECT_EQ(config.Plugins.GetItem(0)->Params.GetItem(0)->Name, "UrlBuffer");
    EXPECT_EQ(config.IncomingProfile, "01");
    EXPECT_TRUE(config.Changed);
}

// Equals looks at what a user can set. Message, category, the modify flag and the help text
// describe the alarm and do not make it different.
TEST(OZEL, AlarmsCompareOnTheirSettingsOnly)
{
    struct Case {
        const char* name;
        void (*change)(TAlarmProperty&);
        bool equal;
    };
    const Case cases[] = {
        { "message", [](TAlarmProperty& a) { a.Msg = "other"; }, true },
        { "category", [](TAlarmProperty& a) { a.Category = "other"; }, true },
        { "modify", [](TAlarmProperty& a) { a.Modify = false; }, true },
        { "help text", [](TAlarmProperty& a) { a.HelpText = "page"; }, true },
        { "action", [](TAlarmProperty& a) { a.Action = 1; }, false },
        { "level", [](TAlarmProperty& a) { a.Level = 2; }, false },
        { "reaction", [](TAlarmProperty& a) { a.Reaction = 2; }, false },
        { "duration", [](TAlarmProperty& a) { a.Duration = 60; }, false },
        { "count", [](TAlarmProperty& a) { a.Count = 4; }, false },
        { "dump", [](TAlarmProperty& a) { a.Dump = true; }, false },
        { "verified", [](TAlarmProperty& a) { a.Verified = VerifiedAll; }, false },
        { "classification", [](TAlarmProperty& a) { a.Classification = 3; }, false },
        { "sensible", [](TAlarmProperty& a) { a.Sensible = 3; }, false },
        { "unknown action word", [](TAlarmProperty& a) {
             // A word that has no number of its own is held as kUnknownWord, with its text beside
             // it in ActionText.
             a.Action = kUnknownWord;
             a.ActionText = "quarantine";
         }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAlarmProperty mine, theirs;
        // Both sides carry the same ID, so the one change decides the result.
        mine.ID = theirs.ID = 5;
        c.change(theirs);
        EXPECT_EQ(mine.Equals(theirs), c.equal);
    }
    TAlarmList list;
    list.Add()->ID = 4;
    list.Add()->ID = 9;
    list.GetItem(1)->HelpText = "page";
    // The lookup goes by ID, not by position, and returns the list's own entry or null.
    EXPECT_EQ(list.FindByNumber(9), list.GetItem(1));
    EXPECT_EQ(list.FindByNumber(8), nullptr);
    TAlarmList copy;
    AssignAlarmList(copy, list);
    ASSERT_EQ(copy.Count(), 2);
    // Equals ignores the help text and could not show that it was copied, so it is checked
    // directly.
    EXPECT_EQ(copy.GetItem(1)->HelpText, "page");
}

// Port and protocol together identify a probe: port 80 is found for "tcp" but not for "udp". The
// protocol is compared without case, the message with it.
TEST(OZEL, ProbesAreFoundAndComparedWithTheProtocolWithoutCase)
{
    TPortProbeList list;
    TPortProbeProperty* web = list.Add();
    web->Port = 80;
    web->Proto = "TCP";
    web->Msg = "web";
    EXPECT_EQ(list.Find(80, "tcp"), web);
    EXPECT_EQ(list.Find(80, "udp"), nullptr);
    struct Case {
        const char* name;
        void (*change)(TPortProbeProperty&);
        bool equal;
    };
    const Case cases[] = {
        { "protocol case", [](TPortProbeProperty& p) { p.Proto = "tcp"; }, true },
        { "state", [](TPortProbeProperty& p) { p.State = true; }, false },
        { "category", [](TPortProbeProperty& p) { p.Category = 2; }, false },
        { "message case", [](TPortProbeProperty& p) { p.Msg = "Web"; }, false },
        { "port", [](TPortProbeProperty& p) { p.Port = 8080; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy by value, so the changes do not reach the probe in the list.
        TPortProbeProperty other = *web;
        c.change(other);
        EXPECT_EQ(web->Equals(other), c.equal);
    }
}

// AddChecked returns the index of the new entry, or -1 when it refuses one. It refuses a negative
// number, an empty name, a number already taken and a null pointer. Zero is a valid number.
TEST(OZEL, ClassificationsTakeOnlyValidNewNumbersAndSortByCaption)
{
    TClassificationList list;
    // Name and caption get the same text, so sorting by caption can be checked through the names.
    const auto make = [](int32_t number, const char* name) {
        auto c = std::make_unique<TClassificationProperty>();
        c->Number = number;
        c->Name = c->Caption = name;
        return c;
    };
    EXPECT_EQ(list.AddChecked(make(3, "web")), 0);
    EXPECT_EQ(list.AddChecked(make(-1, "none")), -1);
    EXPECT_EQ(list.AddChecked(make(4, "")), -1);
    EXPECT_EQ(list.AddChecked(make(3, "again")), -1);
    EXPECT_EQ(list.AddChecked(nullptr), -1);
    EXPECT_EQ(list.AddChecked(make(1, "Attack")), 1);
    EXPECT_EQ(list.AddChecked(make(0, "protocol")), 2);
    // The order becomes Attack, protocol, web, whatever the numbers 1, 0 and 3 say.
    list.SortByCaption();
    EXPECT_EQ(list.GetItem(0)->Name, "Attack");
    EXPECT_EQ(list.GetItem(1)->Name, "protocol");
    // Names are looked up without case. A miss gives -1 for a number and an empty string for a
    // name, neither of which AddChecked accepts.
    EXPECT_EQ(list.NumberOfName("WEB"), 3);
    EXPECT_EQ(list.NumberOfName("mail"), -1);
    EXPECT_EQ(list.NameOfNumber(1), "Attack");
    EXPECT_EQ(list.NameOfNumber(9), "");
    EXPECT_TRUE(list.HasNumber(0));
}

// Lookups ignore case, while equality and removal are exact, so an entry that Contains finds may
// still not be removable under the same spelling.
TEST(OZEL, AddressListEntries)
{
    TAddressList list;
    TAddressListProperty* single = list.Add();
    single->Name1 = "Host1";
    TAddressListProperty* pair = list.Add();
    pair->Name1 = "a";
    pair->Name2 = "B";
    pair->Name2Global = true;
    EXPECT_EQ(list.IndexOfEntry("host1", ""), 0);
    // An entry with one name has an empty second name, and both have to match: "host1" with "x" is
    // not found.
    EXPECT_EQ(list.IndexOfEntry("host1", "x"), -1);
    EXPECT_EQ(list.IndexOfEntry("A", "b"), 1);
    // Only Name2Global is set on the pair, and the flags that match it are true, false in this
    // order.
    EXPECT_TRUE(list.Contains("A", "b", true, false));
    EXPECT_FALSE(list.Contains("A", "b", false, false)) << "the global flags count";
    // A null entry is refused with -1 and the list stays as it was.
    EXPECT_EQ(list.AddEntry(nullptr), -1);

    TAddressList copy;
    AssignAddressList(copy, list);
    EXPECT_EQ(copy.GetItem(1)->Name2, "B");
    EXPECT_TRUE(copy.Equals(list));
    copy.GetItem(1)->Name2 = "b";
    EXPECT_FALSE(copy.Equals(list)) << "equality is exact";
    EXPECT_FALSE(list.RemoveEntry("A", "B")) << "removal is exact";
    // Uses the spelling stored in the entry, "a" and "B", and so succeeds where the call before it
    // did not.
    EXPECT_TRUE(list.RemoveEntry("a", "B"));
    EXPECT_EQ(list.Count(), 1);
}

// Parameter values are kept as text and turned into numbers or booleans on request. The bounds of
// an integer are passed with the maximum before the minimum, here 65535 and then 128.
TEST(OZEL, PluginParametersAndTheirBounds)
{
    TPluginProperty plugin;
    plugin.Name = "HTTP";
    plugin.AddIntegerParam("CookieBuffer", "100000", "", "cookies", "65535", "128");
    plugin.AddBooleanParam("BlockSkype", "on", "", "skype");
    plugin.AddTextParam("AllowOp", "GET,POST", "TCP", "ops");
    TPluginParamItem* cookies = plugin.Params.Find("cookiebuffer", "");
    ASSERT_NE(cookies, nullptr);
    // The stored "100000" is above the maximum, so the bound is returned.
    EXPECT_EQ(cookies->ClampedValue(), 65535);
    // The value 5 is below the minimum, so what gets stored is the text "128".
    cookies->SetClampedValue(5);
    EXPECT_EQ(cookies->Value, "128");
    EXPECT_TRUE(plugin.Params.Find("BlockSkype", "")->AsBoolean());
    EXPECT_EQ(plugin.Params.Find("BlockSkype", "")->MaxValue, "0");
    // A parameter is identified by name and protocol, both without case. The same name under
    // another protocol is a miss and gives an empty string.
    EXPECT_EQ(plugin.ParamValue("allowop", "tcp"), "GET,POST");
    EXPECT_EQ(plugin.ParamValue("AllowOp", "UDP"), "");
    cookies->Value = "many";
    // Text that is no number is reported by an exception and is not replaced by one of the bounds.
    EXPECT_THROW(cookies->ClampedValue(), EConvertError);
}

// The HTTP options are switches on the list and not on a plugin, so PluginChanged needs both lists
// besides the two plugins it compares.
TEST(OZEL, PluginsChangeOnAnySwitchOrParameter)
{
    TPluginList mine;
    for (const char* name : { "HTTP", "FTP", "SIP" }) {
        TPluginProperty* plugin = mine.Add();
        plugin->Name = name;
        plugin->AddIntegerParam("Buffer", "4096", "", "", "8192", "10");
    }
    mine.GetItem(1)->HasPassOnFail = mine.GetItem(1)->PassOnFail = true;
    mine.Shoutcast = true;
    TPluginList theirs;
    theirs.Assign(mine);
    EXPECT_TRUE(theirs.Equals(mine));
    EXPECT_TRUE(theirs.GetItem(1)->PassOnFail) << "a copy keeps every switch";

    struct Case {
        const char* name;
        int index;
        void (*change)(TPluginList&);
        bool changed;
    };
    // The index picks the plugin that is compared after the change. WebDav therefore counts as a
    // change for HTTP at index 0 but not for FTP at index 1. Kazaa does not count here because the
    // last argument of PluginChanged is false. Names are compared exactly, so "ftp" differs from
    // "FTP".
    const Case cases[] = {
        { "nothing", 1, [](TPluginList&) {}, false },
        { "parameter of FTP", 1, [](TPluginList& l) { l.GetItem(1)->Params.GetItem(0)->Value = "2048"; }, true },
        { "one parameter more", 2, [](TPluginList& l) { l.GetItem(2)->AddTextParam("AllowOp", "", "", ""); }, true },
        { "pass on fail", 1, [](TPluginList& l) { l.GetItem(1)->PassOnFail = false; }, true },
        { "no auth", 2, [](TPluginList& l) { l.GetItem(2)->NoAuth = true; }, true },
        { "HTTP option", 0, [](TPluginList& l) { l.WebDav = true; }, true },
        { "HTTP option on FTP", 1, [](TPluginList& l) { l.WebDav = true; }, false },
        { "Kazaa without it", 0, [](TPluginList& l) { l.Kazaa = true; }, false },
        { "name case", 1, [](TPluginList& l) { l.GetItem(1)->Name = "ftp"; }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPluginList edited;
        edited.Assign(mine);
        c.change(edited);
        EXPECT_EQ(PluginChanged(*edited.GetItem(c.index), edited, theirs.GetItem(c.index), theirs, false), c.changed);
    }
    // A plugin without a counterpart counts as changed.
    EXPECT_TRUE(PluginChanged(*mine.GetItem(0), mine, nullptr, theirs, false)) << "nothing to compare with";
    TPluginList kazaa;
    kazaa.Assign(mine);
    kazaa.Kazaa = true;
    // The same switch as in the table, now with the last argument true, is a change.
    EXPECT_TRUE(PluginChanged(*kazaa.GetItem(0), kazaa, theirs.GetItem(0), theirs, true));
}

// Image names in the help page's replacements are relative at first and get the program folder put
// in front, with backslashes turned into slashes.
TEST(OZEL, AlarmHelpImagesStartInTheProgramFolder)
{
    std::array<THtmlSanitizerToken, 7> tokens = { { { "a", "<IMG SRC=\"x.jpg\">" }, { "b", "plain" },
        { "c", "" }, { "d", "" }, { "e", "" }, { "f", "" }, { "g", "" } } };
    // Works on a local array, so the shared tokens checked further down are not altered. A
    // replacement without an image, like "plain", stays as it is.
    AlarmHelpImagesInit(tokens, "C:\\Program\\Helm\\");
    EXPECT_EQ(tokens[0].Replacement, "<IMG SRC=\"C:/Program/Helm/x.jpg\">");
    EXPECT_EQ(tokens[1].Replacement, "plain");
    const auto& help = AlarmHelpTokens();
    EXPECT_EQ(help[0].Token, "\r");
    EXPECT_EQ(help[1].Replacement, "");
    EXPECT_EQ(help[6].Token, "<!-- %RISK_LOW% -->");
    EXPECT_NE(help[4].Replacement.find("/Documents/style/High.jpg\">"), std::string::npos);
    // A search from the end limited to position 0 finds the text only at the very start, so this
    // is a test for a prefix.
    EXPECT_EQ(help[2].Replacement.rfind("<img src=\"/", 0), 0u) << "an absolute path";
    // The folder the program runs from, as a URL's path in the page's 8-bit text.
    const QString folder = QFileInfo("/proc/self/exe").canonicalPath();
    // Percent-encoding leaves "/" and ":" alone, so the path keeps its structure while blanks and
    // letters outside ASCII are encoded.
    EXPECT_EQ(help[4].Replacement,
              "<img src=\"" + QUrl::toPercentEncoding(folder, "/:").toStdString() + "/Documents/style/High.jpg\">");
    // Cuts the address out of the tag: the opening part up to the first quote has 10 characters
    // and the closing part has 2, hence the 12. Decoded by QUrl, it must name the real file again.
    EXPECT_EQ(QUrl(QString::fromStdString(help[4].Replacement.substr(10, help[4].Replacement.size() - 12))).path(),
              folder + "/Documents/style/High.jpg");
}

// Repeats the previous test from a folder whose name is not plain ASCII, where a wrong encoding of
// the path would show.
TEST(OZEL, AlarmHelpImagesStartInAProgramFolderHoldingAnAccentedLetter)
{
    // The text must match the suite and name of that test, so renaming it means changing this line
    // too. An empty result stands for no failure.
    EXPECT_EQ(FailureFromAnAccentedFolder("OZEL.AlarmHelpImagesStartInTheProgramFolder").toStdString(), "");
}

} // namespace
