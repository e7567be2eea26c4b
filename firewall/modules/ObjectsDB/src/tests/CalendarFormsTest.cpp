// The calendar forms through the module's exports, driven offscreen against
// the stateful emulator: the commands a set of edits in the calendars manager
// sends (and what the appliance holds afterwards), the checks of the edit
// form, the directory conditions, and the preview beside its button.

#include "firewall/modules/ObjectsDB/src/CalendarExports.h"
#include "firewall/modules/ObjectsDB/src/FCalendars.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmd.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "compo/WeekCalendar.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QValidator>

#include <functional>
#include <string>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// The forms are modal, so each test registers an action for a form by its object name and then
// makes the call or click that opens it. Actions nest: the one for the manager registers the one
// for the edit form before it clicks the button. The manager collects its edits and sends them on
// its own OK, after the download it makes when it opens. Sent() then gives the lines since the
// last reading, and OnAppliance() reads back what the emulator holds. A form that its action
// leaves open ends as cancelled.
constexpr const char* kCalendars = R"(
[calendar workdays]
dn=cn=workdays,ou=calendars,o=corp
hours=08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-17:00;;
description=Office hours
[calendar weekend]
dn=cn=weekend,ou=calendars,o=corp
hours=;;;;;00:00-24:00;00:00-24:00
)";

const std::string kWorkdays = "cn=workdays,ou=calendars,o=corp";
const std::string kWeekend = "cn=weekend,ou=calendars,o=corp";
// The hours of workdays as kCalendars gives them, used where a rename must carry them over and as
// the preview's content. Both texts have to change together.
const std::string kOffice
    = "08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-17:00;;";

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

template <class Control> Control* Find(QWidget& form, const char* name)
{
    auto* control = form.findChild<Control*>(name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't stand in a function
    // that returns one. A missing control is therefore reported and null is returned, which the
    // callers use at once.
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QTreeWidget& Rows(TforBasic& manager)
{
    return *Find<QTreeWidget>(manager, "grCalendars");
}

void Focus(TforBasic& manager, const std::string& name)
{
    QTreeWidget& rows = Rows(manager);
    // Looks for the whole name in column 0, and exactly one row must match. A failed ASSERT leaves
    // just this function: the caller goes on with the row that was current before.
    const auto found = rows.findItems(AnsiToQString(name), Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << name;
    rows.setCurrentItem(found[0]);
}

// Opens the edit form with the button and runs edit in it, then OK.
void EditWith(TforBasic& manager, const char* button, const std::function<void(TforCalendarEdit&)>& edit)
{
    // Registered before the click, because click() returns only when the modal form has closed.
    // The action holds its own copy of edit.
    OnModal("forCalendarEdit", [edit](TforBasic& form) {
        edit(static_cast<TforCalendarEdit&>(form));
        form.bOK->click();
    });
    Find<QPushButton>(manager, button)->click();
}

void Name(TforCalendarEdit& form, const std::string& name)
{
    form.edName->setText(AnsiToQString(name));
}

class CalendarFormsTest : public ApplianceSessionTest {
protected:
    // The directory is marked as enabled by hand, because the manager refuses to open without it.
    // The mark comes last, so the lines of starting up are not counted.
    void Open()
    {
        StartApplianceWithAreas(9, {{"calendars.txt", kCalendars}});
        session->EnableErrorMessages(true);
        TLdapInfo& directory = session->GetLdapInfo();
        directory.Read = true;
        directory.Enabled = true;
        mark = Received().size();
    }
    Lines Sent() { return ReceivedSince(mark); }
    // The manager through the binding, with act run in it (then OK unless act closed it).
    bool Manage(const std::function<void(TforBasic&)>& act, bool ok = true)
    {
        // The visibility check leaves alone a manager that act has already closed. With ok false
        // nothing presses OK, so the manager ends as cancelled and its edits are dropped.
        OnModal("forCalendars", [act, ok](TforBasic& manager) {
            act(manager);
            if (ok && manager.isVisible())
                manager.bOK->click();
        });
        return IObjectsDB::ConfigCalendars(session.get(), nullptr);
    }
    TCalendarList OnAppliance()
    {
        TCalendarList list;
        EXPECT_TRUE(TCalendarCmd(session.get()).DownloadCalendars(list));
        // Skips the lines of this reading, so that a later Sent() doesn't count them. Lines sent
        // earlier and not yet read are skipped too, so call Sent() first when they matter.
        mark = Received().size();
        return list;
    }

    size_t mark = 0;
};

// What the manager sends when it opens, before any edit. An expectation without these lines in
// front can't match.
const Lines kDownload{"CONFIG CALENDAR LIST", "CONFIG CALENDAR SHOW \"" + kWorkdays + "\"",
                      "CONFIG CALENDAR SHOW \"" + kWeekend + "\""};

Lines Then(Lines lines)
{
    Lines all = kDownload;
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

TEST_F(CalendarFormsTest, EditsInTheManagerSendExactlyTheirCommands)
{
    struct Case {
        const char* what;
        std::function<void(TforBasic&)> edit;
        Lines sent;
        bool result;
    };
    // The identifier contains the name, which is why a rename can't be a plain UPDATE: it needs a
    // new object and the removal of the old one.
    const std::string office = "cn=office,ou=calendars,o=corp";
    const std::string night = "cn=Night_shift,ou=calendars,o=corp";
    const Case cases[] = {
        {"nothing changed", [](TforBasic&) {}, Then({}), true},
        {"description only",
         [](TforBasic& m) {
             // The edit form hands back the whole time object, yet one UPDATE is expected: fields
             // left as they were are not sent.
             Focus(m, "weekend");
             EditWith(m, "bModify", [](TforCalendarEdit& f) { f.edDescription->setText("Saturday and Sunday"); });
         },
         Then({"CONFIG CALENDAR UPDATE \"" + kWeekend + "\" Description \"Saturday and Sunday\""}), true},
        {"description cleared in place",
         [](TforBasic& m) { Rows(m).topLevelItem(0)->setText(2, ""); },
         Then({"CONFIG CALENDAR UPDATE \"" + kWorkdays + "\" Description"}), true},
        {"hours replicated from Monday",
         [](TforBasic& m) {
             Focus(m, "workdays");
             // Copies day 0 over days 0 to 6. Friday's 08:00-17:00 and the two empty days all
             // become 08:00-12:00,14:00-18:00, and the seven days go out as one value.
             EditWith(m, "bModify", [](TforCalendarEdit& f) { f.WeekCalendar->ReplicateDay(0, 0, 6); });
         },
         Then({"CONFIG CALENDAR UPDATE \"" + kWorkdays + "\" TavrikAuth-hour "
               + "08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;"
                 "08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00"}),
         true},
        {"renamed: created first, removed after",
         [](TforBasic& m) {
             Focus(m, "workdays");
             // The removal comes last, so the old object is still there if a step of the creation
             // fails.
             EditWith(m, "bModify", [](TforCalendarEdit& f) { Name(f, "office"); });
         },
         Then({"CONFIG CALENDAR CREATE \"office\"",
               "CONFIG CALENDAR UPDATE \"" + office + "\" TavrikAuth-hour " + kOffice,
               "CONFIG CALENDAR UPDATE \"" + office + "\" Description \"Office hours\"",
               "CONFIG CALENDAR REMOVE \"" + kWorkdays + "\""}),
         true},
        {"added with a typed name and drawn hours",
         [](TforBasic& m) {
             EditWith(m, "bAdd", [](TforCalendarEdit& f) {
                 // The blanks at both ends are dropped and the inner one becomes an underscore,
                 // giving Night_shift. The description loses its end blank too, but keeps its
                 // inner ones in other cases.
                 Name(f, " Night shift ");
                 f.edDescription->setText("Guards ");
                 // The end minute is included in the zone: 22:00 to 23:59 on day 0 is written as
                 // 22:00-24:00.
                 f.WeekCalendar->AddZone(0, 22, 0, 0, 23, 59);
             });
         },
         Then({"CONFIG CALENDAR CREATE \"Night_shift\"",
               "CONFIG CALENDAR UPDATE \"" + night + "\" TavrikAuth-hour 22:00-24:00;;;;;;",
               "CONFIG CALENDAR UPDATE \"" + night + "\" Description \"Guards\""}),
         true},
        {"removed",
         [](TforBasic& m) {
             Focus(m, "weekend");
             Find<QPushButton>(m, "bRemove")->click();
         },
         Then({"CONFIG CALENDAR REMOVE \"" + kWeekend + "\""}), true},
        {"a rename the appliance refuses keeps the old one",
         [](TforBasic& m) {
             Focus(m, "workdays");
             // The emulator refuses this name of 40 letters. The refused CREATE is the last line
             // sent: neither the old workdays nor the weekend removed below gets a REMOVE, and the
             // manager's call gives false.
             EditWith(m, "bModify", [](TforCalendarEdit& f) { Name(f, std::string(40, 'w')); });
             Focus(m, "weekend");
             Find<QPushButton>(m, "bRemove")->click();
         },
         Then({"CONFIG CALENDAR CREATE \"" + std::string(40, 'w') + "\""}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts its own appliance and ends it with the TearDown below, so no edit
        // reaches the next case. The test framework calls TearDown once more at the end, so it has
        // to bear a second call.
        Open();
        EXPECT_EQ(Manage(c.edit), c.result);
        EXPECT_EQ(Sent(), c.sent);
        auto& wait = static_cast<sessiontest::TestWaitForm&>(*session->WaitForm());
        // Each showing of the wait window must be matched by a hiding, also in the case that fails
        // halfway.
        EXPECT_EQ(wait.level, 0);
        TearDown();
    }
}

TEST_F(CalendarFormsTest, TheApplianceHoldsWhatTheManagerSent)
{
    Open();
    ASSERT_TRUE(Manage([](TforBasic& m) {
        Focus(m, "workdays");
        EditWith(m, "bModify", [](TforCalendarEdit& f) {
            // The name is given as single-byte text, where C9 and E9 are the accented capital and
            // small e. It reads "Équipe été" and must arrive as Equipe_ete.
            Name(f, "\xC9quipe \xE9t\xE9");
            f.edDescription->setText("");
        });
    }));
    const TCalendarList list = OnAppliance();
    ASSERT_EQ(list.Count(), 2);
    // The renamed object is a new one on the appliance, so it is listed after weekend although
    // workdays used to come first.
    EXPECT_EQ(list.GetItem(0)->Name, "weekend");
    const TCalendar& renamed = *list.GetItem(1);
    EXPECT_EQ(renamed.Name, "Equipe_ete") << "accents folded, blanks made _";
    EXPECT_EQ(renamed.Hours, kOffice);
    EXPECT_EQ(renamed.Description, "");
}

TEST_F(CalendarFormsTest, TheEditFormRefusesEmptyAndTakenNames)
{
    Open();
    struct Case {
        std::string typed;
        int message;
    };
    // Message 0 stands for a name that is accepted. "   " is empty once trimmed, and "Weekend "
    // matches the existing weekend after trimming and without regard to case. "week end" becomes
    // week_end, a different name, so it passes.
    const Case cases[] = {{"   ", 99}, {"Weekend ", 2084}, {"week end", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.messages.clear();
        bool stayedOpen = false;
        Manage(
            [&](TforBasic& m) {
                OnModal("forCalendarEdit", [&](TforBasic& f) {
                    Name(static_cast<TforCalendarEdit&>(f), c.typed);
                    f.bOK->click();
                    // Read right after the click: an accepted form has already closed, a refused
                    // one is still on the screen.
                    stayedOpen = f.isVisible();
                });
                Find<QPushButton>(m, "bAdd")->click();
            },
            false);
        EXPECT_EQ(stayedOpen, c.message != 0);
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, Msg(c.message));
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
    // Covers all three passes, since Sent() wasn't called in between. The accepted "week end" must
    // not show up either, because its manager was cancelled.
    for (const std::string& line : Sent())
        EXPECT_TRUE(line == "CONFIG CALENDAR LIST" || line.rfind("CONFIG CALENDAR SHOW ", 0) == 0)
            << line << ": nothing is sent before the manager's OK (cancelled here)";
}

TEST_F(CalendarFormsTest, OnlyTheDescriptionIsEditedInPlaceAndWithoutQuotes)
{
    Open();
    Manage(
        [](TforBasic& m) {
            QTreeWidget& rows = Rows(m);
            QStyleOptionViewItem option;
            // Column 0 is the name and column 2 the description. The delegate is asked directly
            // for an editor, and null means the cell can't be edited in place.
            const QModelIndex name = rows.model()->index(0, 0), description = rows.model()->index(0, 2);
            EXPECT_EQ(rows.itemDelegate()->createEditor(rows.viewport(), option, name), nullptr);
            // The viewport is the editor's parent, but deleting a child first is allowed in Qt: it
            // takes itself off its parent.
            std::unique_ptr<QWidget> editor(rows.itemDelegate()->createEditor(rows.viewport(), option, description));
            auto* line = qobject_cast<QLineEdit*>(editor.get());
            ASSERT_NE(line, nullptr);
            // validate() takes its text and cursor position by reference, so both have to be
            // variables.
            QString typed = "say \"hi\"";
            int at = 0;
            ASSERT_NE(line->validator(), nullptr);
            // Invalid and not Intermediate: a line edit rejects invalid input as it is typed, so
            // the quote never gets into the field.
            EXPECT_EQ(line->validator()->validate(typed, at), QValidator::Invalid);
        },
        false);
}

TEST_F(CalendarFormsTest, TheManagerNeedsADirectoryAndABranchToAdd)
{
    Open();
    // No action is registered here, because the call must return with its message before any form
    // opens.
    session->GetLdapInfo().Enabled = false;
    EXPECT_FALSE(IObjectsDB::ConfigCalendars(session.get(), nullptr));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 0);
    EXPECT_EQ(ui.messages[0].text, Msg(2200));
    EXPECT_TRUE(Sent().empty());

    TLdapInfo& directory = session->GetLdapInfo();
    directory.Enabled = true;
    // The directory is enabled again, so the manager opens, but with External set here its Add
    // button gives a message in place of the edit form.
    directory.External = true;
    ui.messages.clear();
    Manage(
        [&](TforBasic& m) {
            Find<QPushButton>(m, "bAdd")->click();
            EXPECT_EQ(QApplication::activeModalWidget(), &m) << "no edit form opens";
        },
        false);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Msg(235));
}

TEST_F(CalendarFormsTest, CalendarAddCreatesTheEditedTimeObject)
{
    Open();
    auto& wait = static_cast<sessiontest::TestWaitForm&>(*session->WaitForm());
    // Plays a caller that already has its wait window up. The level must drop to 0 while the form
    // is open and return to 1 afterwards, not to 0.
    wait.ShowWait(std::nullopt);
    int levelInside = -1;
    OnModal("forCalendarEdit", [&](TforBasic& form) {
        levelInside = wait.level;
        auto& edit = static_cast<TforCalendarEdit&>(form);
        Name(edit, "late");
        // Day 4 is Friday, and 18:00 to 19:59 is written as 18:00-20:00 in the fifth field. There
        // is no description, so no UPDATE is sent for one.
        edit.WeekCalendar->AddZone(4, 18, 0, 4, 19, 59);
        form.bOK->click();
    });
    TCalendar calendar = TCalendar::Empty();
    ASSERT_TRUE(IObjectsDB::CalendarAdd(session.get(), &calendar)) << Trace();
    EXPECT_EQ(levelInside, 0) << "the wait window is hidden while the form is open";
    EXPECT_EQ(wait.level, 1) << "and shown again afterwards";
    EXPECT_EQ(calendar.Name, "late");
    EXPECT_EQ(calendar.Dn, "cn=late,ou=calendars,o=corp");
    EXPECT_EQ(Sent(), (Lines{"CONFIG CALENDAR CREATE \"late\"",
                             "CONFIG CALENDAR UPDATE \"cn=late,ou=calendars,o=corp\" TavrikAuth-hour ;;;;18:00-20:00;;"}));

    // An action that does nothing leaves the form without an OK: the call gives false and no
    // command goes out.
    OnModal("forCalendarEdit", [](TforBasic&) {});
    TCalendar cancelled = TCalendar::Empty();
    EXPECT_FALSE(IObjectsDB::CalendarAdd(session.get(), &cancelled));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CalendarFormsTest, PreviewOpensBesideItsButtonAndHides)
{
    QWidget window;
    // Chosen so that the preview fits above the button. The button's top is at 400 + 20 = 420,
    // which leaves room for 165 + 1. Its right edge is at 300 + 250 + 100 = 650, so a preview 582
    // wide starts at 68.
    window.setGeometry(300, 400, 400, 300);
    auto* button = new QPushButton("Preview", &window);
    button->setGeometry(250, 20, 100, 24);
    auto* top = new QPushButton("Top", &window);
    window.show();
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    TCalendar calendar("workdays", kWorkdays, kOffice, "");

    ASSERT_TRUE(IObjectsDB::ShowCalendarPreview(button, &calendar));
    QWidget* preview = nullptr;
    // The preview is a window of its own and not a child of the button's window, so it has to be
    // found among the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "forCalendarPreview" && widget->isVisible())
            preview = widget;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->size(), QSize(582, 165));
    EXPECT_EQ(preview->y(), corner.y() - preview->height() - 1) << "above the button";
    EXPECT_EQ(preview->x() + preview->width(), corner.x() + button->width()) << "right edges lined up";
    auto* week = preview->findChild<TCustomWeekCalendar*>("WeekCalendar");
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->SaveToHoursText(0), kOffice);

    TCalendar other("weekend", kWeekend, ";;;;;00:00-24:00;00:00-24:00", "");
    // This call also gives true while the first preview is open, but changes nothing: the result
    // doesn't tell whether the new calendar is shown.
    ASSERT_TRUE(IObjectsDB::ShowCalendarPreview(top, &other));
    EXPECT_EQ(week->SaveToHoursText(0), kOffice) << "one preview at a time";
    // The pointer turns null when the widget is deleted, so the checks below hold whether hiding
    // deletes the preview or merely hides it.
    QPointer<QWidget> watched(preview);
    ASSERT_TRUE(IObjectsDB::HideCalendarPreview());
    sessiontest::RunEventsUntil([&] { return watched.isNull() || !watched->isVisible(); });
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());

    // Near the top of the screen the preview goes below the anchor.
    QWidget high;
    // Above the anchor the top would be at 0 - 165 - 1, off the screen, so the preview goes to 0 +
    // 50 + 1 = 51. Lined up on the right it would start at 200 - 582 = -382, so the anchor's left
    // edge is taken.
    high.setGeometry(0, 0, 200, 50);
    high.show();
    QWidget placed;
    placed.resize(582, 165);
    PlaceBesideAnchor(placed, high);
    const QPoint highCorner = high.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(placed.y(), highCorner.y() + high.height() + 1);
    EXPECT_EQ(placed.x(), highCorner.x()) << "the anchor's left when the right edges cannot line up";
}

} // namespace
