// The appliance's time objects through both command builders, against the
// stateful emulator: the lines each operation sends in the current and the
// firmware-5 forms, what a download reads, and what the appliance holds after
// a creation, an update and a removal.

#include "firewall/modules/ObjectsDB/src/CalendarExports.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmd.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmdV5.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "tests/support/Plugin.h"

#include <string>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// Each test opens a session on the emulator, runs operations of a command builder and compares the
// lines the appliance received with the exact expected ones. Sent() returns the lines since the
// previous reading and moves the mark on, so every comparison covers just the latest steps.
// Reading a time object back sends a SHOW itself, so the order of Sent() and Shown() decides which
// lines a comparison sees. The main builder addresses objects by a quoted identifier, the
// firmware-5 one by a bare name. The firmware-5 download is reached through the plugin, which is
// loaded once, at the first call.
TestPlugin& Module()
{
    static TestPlugin module("objectsmod.so");
    return module;
}

// Hours are seven day fields parted by semicolons, Monday first, and an empty field is a day
// without hours. So workdays has four split days, a Friday of 08:00-17:00 and a free weekend. The
// weekend entry has no description on purpose: a download must read it as an empty string.
constexpr const char* kCalendars = R"(
[calendar workdays]
dn=cn=workdays,ou=calendars,o=corp
hours=08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-17:00;;
description=Office hours
[calendar weekend]
dn=cn=weekend,ou=calendars,o=corp
hours=;;;;;00:00-24:00;00:00-24:00
)";

// These must stay equal to the dn values in kCalendars, since the expected command lines are built
// from them.
const std::string kWorkdays = "cn=workdays,ou=calendars,o=corp";
const std::string kWeekend = "cn=weekend,ou=calendars,o=corp";

class CalendarCmdTest : public ApplianceSessionTest {
protected:
    // Version 9 gives the current command forms and version 1 those of firmware 5. The mark is set
    // last, so lines received while the session starts are not counted as the test's own.
    void Open(int commandVersion, const char* calendars = kCalendars)
    {
        StartApplianceWithAreas(commandVersion, {{"calendars.txt", calendars}});
        session->EnableErrorMessages(true);
        mark = Received().size();
    }
    // ReceivedSince moves mark forward, so a second call without new commands gives an empty list.
    // The loops below rely on this to see the lines of their own case alone.
    Lines Sent() { return ReceivedSince(mark); }
    // The time object as the appliance shows it now.
    TCalendar Shown(const std::string& dn)
    {
        // Just the identifier is filled in, so name, hours and description can come from nowhere
        // but the appliance's answer.
        TCalendar calendar("", dn, "", "");
        EXPECT_TRUE(TCalendarCmd(session.get()).ShowCalendar(calendar)) << Trace();
        return calendar;
    }

    size_t mark = 0;
};

TEST_F(CalendarCmdTest, DownloadListsThenShowsEveryTimeObject)
{
    Open(9);
    TCalendarList list;
    // An entry the appliance doesn't hold: the download must replace the list's content, not add
    // to it, or the count below would be 3.
    list.Add(TCalendar("stale", "stale", kEmptyWeek, ""));
    ASSERT_TRUE(IObjectsDB::DownloadCalendarList(session.get(), &list)) << Trace();
    EXPECT_EQ(Sent(), (Lines{"CONFIG CALENDAR LIST", "CONFIG CALENDAR SHOW \"" + kWorkdays + "\"",
                             "CONFIG CALENDAR SHOW \"" + kWeekend + "\""}));
    ASSERT_EQ(list.Count(), 2);
    const TCalendar& work = *list.GetItem(0);
    EXPECT_EQ(work.Name, "workdays");
    EXPECT_EQ(work.Dn, kWorkdays);
    EXPECT_EQ(work.Hours, "08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;"
                          "08:00-12:00,14:00-18:00;08:00-17:00;;");
    EXPECT_EQ(work.Description, "Office hours");
    EXPECT_EQ(list.GetItem(1)->Hours, ";;;;;00:00-24:00;00:00-24:00");
    EXPECT_EQ(list.GetItem(1)->Description, "");
}

TEST_F(CalendarCmdTest, ListKeepsProvisionalNamesWhenAShowFails)
{
    Open(9);
    TCalendarCmd cmd(session.get());
    TCalendarList list;
    // LIST yields identifiers alone, so until a SHOW each entry carries its identifier as its name
    // and an empty week as its hours.
    ASSERT_TRUE(cmd.ListCalendars(list));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->Name, kWorkdays) << "named by the identifier until shown";
    EXPECT_EQ(list.GetItem(0)->Hours, kEmptyWeek);

    TCalendar unknown("gone", "cn=gone,ou=calendars,o=corp", kEmptyWeek, "kept");
    EXPECT_FALSE(cmd.ShowCalendar(unknown));
    EXPECT_EQ(unknown.Name, "gone") << "a failed show changes nothing";
    EXPECT_EQ(unknown.Description, "kept");
    ASSERT_EQ(ui.boxes.size(), 1u) << "the refusal is shown by the command layer";
}

TEST_F(CalendarCmdTest, ChangesAreSentInTheirFormsAndReadBack)
{
    Open(9);
    TCalendarCmd cmd(session.get());
    // The identifier is left empty because the creation fills it in. One CreateCalendar sends up
    // to three lines: CREATE, then an UPDATE for the hours and one for the description, both
    // addressed by the new identifier.
    TCalendar lunch("lunch", "", "12:00-13:30;12:00-13:30;;;;;", "Lunch break");
    ASSERT_TRUE(cmd.CreateCalendar(lunch)) << Trace();
    const std::string dn = "cn=lunch,ou=calendars,o=corp";
    EXPECT_EQ(lunch.Dn, dn) << "the identifier comes from the creation's answer";

    TCalendar work = Shown(kWorkdays);
    // An empty description is sent as the bare keyword Description with no value, which is how an
    // existing text is cleared.
    work.Description.clear();
    ASSERT_TRUE(cmd.UpdateCalendar(work, cfDescription));
    work.Description = "Hours of the office";
    ASSERT_TRUE(cmd.UpdateCalendar(work, cfDescription));
    ASSERT_TRUE(cmd.RemoveCalendar(TCalendar("weekend", kWeekend, "", "")));
    // Compared before the next Shown calls, whose SHOW commands would otherwise join the list. The
    // one SHOW expected here comes from reading workdays above.
    EXPECT_EQ(Sent(), (Lines{"CONFIG CALENDAR CREATE \"lunch\"",
                             "CONFIG CALENDAR UPDATE \"" + dn + "\" TavrikAuth-hour 12:00-13:30;12:00-13:30;;;;;",
                             "CONFIG CALENDAR UPDATE \"" + dn + "\" Description \"Lunch break\"",
                             "CONFIG CALENDAR SHOW \"" + kWorkdays + "\"",
                             "CONFIG CALENDAR UPDATE \"" + kWorkdays + "\" Description",
                             "CONFIG CALENDAR UPDATE \"" + kWorkdays + "\" Description \"Hours of the office\"",
                             "CONFIG CALENDAR REMOVE \"" + kWeekend + "\""}));

    const TCalendar created = Shown(dn);
    EXPECT_EQ(created.Name, "lunch");
    EXPECT_EQ(created.Hours, "12:00-13:30;12:00-13:30;;;;;");
    EXPECT_EQ(created.Description, "Lunch break");
    EXPECT_EQ(Shown(kWorkdays).Description, "Hours of the office");
    TCalendarList left;
    ASSERT_TRUE(cmd.ListCalendars(left));
    // Still two: weekend is gone and lunch has been added after workdays.
    ASSERT_EQ(left.Count(), 2);
    EXPECT_EQ(left.GetItem(0)->Dn, kWorkdays);
    EXPECT_EQ(left.GetItem(1)->Dn, dn);
}

TEST_F(CalendarCmdTest, CreationFailsAtTheFirstRefusedCommand)
{
    Open(9);
    TCalendarCmd cmd(session.get());
    struct Case {
        const char* what;
        TCalendar calendar;
        Lines sent;
        bool result;
    };
    // The second case gets past CREATE, but its hours hold one day field instead of seven. The
    // refused UPDATE is the last line, so the description is never sent. In the third case empty
    // hours and an empty description send no UPDATE at all, and the creation still succeeds.
    const Case cases[] = {
        {"a name taken", TCalendar("workdays", "", kEmptyWeek, ""), {"CONFIG CALENDAR CREATE \"workdays\""}, false},
        {"hours the appliance refuses",
         TCalendar("broken", "", "08:00-12:00", "never sent"),
         {"CONFIG CALENDAR CREATE \"broken\"",
          "CONFIG CALENDAR UPDATE \"cn=broken,ou=calendars,o=corp\" TavrikAuth-hour 08:00-12:00"},
         false},
        {"no hours, no description", TCalendar("bare", "", "", ""), {"CONFIG CALENDAR CREATE \"bare\""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the cases are const and CreateCalendar writes the new identifier into
        // its argument.
        TCalendar calendar = c.calendar;
        EXPECT_EQ(cmd.CreateCalendar(calendar), c.result);
        EXPECT_EQ(Sent(), c.sent);
    }
}

TEST_F(CalendarCmdTest, ValuesThatWouldChangeTheLineAreNotSent)
{
    Open(9);
    TCalendarCmd cmd(session.get());
    struct Case {
        const char* what;
        TCalendar calendar;
        TCalendarField field;
    };
    // Hours go out unquoted, so a blank would end the value and turn "Description x" into further
    // arguments. A quote inside a description would close its quoted text early, and a line break
    // in the identifier would start a second command.
    const Case cases[] = {
        {"hours with a blank", TCalendar("w", kWorkdays, "08:00-12:00 Description x;;;;;;", ""), cfHours},
        {"a description with a quote", TCalendar("w", kWorkdays, kEmptyWeek, "say \"hi\""), cfDescription},
        {"an identifier with a line break", TCalendar("w", "cn=w\r\nSYSTEM REBOOT", kEmptyWeek, ""), cfHours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(cmd.UpdateCalendar(c.calendar, c.field));
        // Empty means the value was refused before anything went out, not that the appliance
        // turned it down.
        EXPECT_TRUE(Sent().empty());
    }
    TCalendar quoted("a\"b", "", "", "");
    EXPECT_FALSE(cmd.CreateCalendar(quoted));
    EXPECT_TRUE(Sent().empty());
    // A firmware-5 appliance shows a calendar by its bare name: one word.
    TCalendarCmdV5 older(session.get());
    // The name stands unquoted on the line, so a blank or a TAB would split it in two and an empty
    // name would leave SHOW without its argument. The equals sign and the quote are refused as
    // well.
    for (const char* name : {"a b", "a\tb", "a=b", "a\"b", ""}) {
        SCOPED_TRACE(name);
        TCalendar calendar(name, "", "", "");
        EXPECT_FALSE(older.ShowCalendar(calendar));
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(CalendarCmdTest, FirmwareFiveListsByNameAndShowsUnquoted)
{
    Open(1);
    TCalendarList list;
    // The function is looked up by name in the plugin, with its type taken from the declaration.
    // It takes the list before the session, the reverse of DownloadCalendarList.
    ASSERT_TRUE(Module().Get<decltype(&DownloadCalendarListV5)>("DownloadCalendarListV5")(&list, session.get())) << Trace();
    EXPECT_EQ(Sent(), (Lines{"CONFIG CALENDAR LIST", "CONFIG CALENDAR SHOW workdays", "CONFIG CALENDAR SHOW weekend"}));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(0)->Name, "workdays");
    // This download works by names, so the identifier stays empty. Code that needs one can't take
    // it from this list.
    EXPECT_EQ(list.GetItem(0)->Dn, "");
    EXPECT_EQ(list.GetItem(0)->Description, "Office hours");
    EXPECT_EQ(list.GetItem(1)->Hours, ";;;;;00:00-24:00;00:00-24:00");

    // Creations of a firmware-5 appliance go through the main builder.
    TCalendar night("night", "", "22:00-24:00;;;;;;", "");
    ASSERT_TRUE(TCalendarCmd(session.get()).CreateCalendar(night));
    EXPECT_EQ(Sent(), (Lines{"CONFIG CALENDAR CREATE \"night\"",
                             "CONFIG CALENDAR UPDATE \"cn=night,ou=calendars,o=corp\" TavrikAuth-hour 22:00-24:00;;;;;;"}));
}

TEST_F(CalendarCmdTest, AFailedListStillShowsWhatTheListHeld)
{
    // An appliance that knows no time objects refuses both commands.
    StartAppliance();
    ASSERT_TRUE(session->Connect()) << Trace();
    // Set after the connection, so the lines of connecting are left out of the comparison.
    mark = Received().size();
    TCalendarList list;
    list.Add(TCalendar("held", kWorkdays, kEmptyWeek, ""));
    // The refused LIST doesn't end the download: the entry already held is still shown, by its
    // identifier. That SHOW fails too, and the result is false.
    EXPECT_FALSE(TCalendarCmd(session.get()).DownloadCalendars(list));
    EXPECT_EQ(Sent(), (Lines{"CONFIG CALENDAR LIST", "CONFIG CALENDAR SHOW \"" + kWorkdays + "\""}));
    ASSERT_EQ(list.Count(), 1) << "the list is left as it was";
    EXPECT_EQ(list.GetItem(0)->Name, "held");
}

TEST(CalendarModel, ListsCompareInOrderAndFindNamesInAnyCase)
{
    TCalendarList a, b;
    a.Add(TCalendar("Work", "1", "h", "d"));
    a.Add(TCalendar("Night", "2", "h", "d"));
    // Assign has to copy the entries. If both lists shared them, the change to b below would reach
    // a as well and the two would still be equal.
    b.Assign(a);
    EXPECT_TRUE(a.Equals(b));
    // The result points at the list's own entry, not at a copy, and a name that isn't found gives
    // null.
    EXPECT_EQ(a.FindByName("wORK"), a.GetItem(0));
    EXPECT_EQ(a.FindByName("day"), nullptr);
    b.GetItem(1)->Description = "D";
    EXPECT_FALSE(a.Equals(b)) << "descriptions compare with their letter case";
    TCalendarList swapped;
    swapped.Add(*a.GetItem(1));
    swapped.Add(*a.GetItem(0));
    EXPECT_FALSE(a.Equals(swapped)) << "order matters";
}

} // namespace
