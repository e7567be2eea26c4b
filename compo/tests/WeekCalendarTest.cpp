// The week calendar, offscreen: the hours text read and written back, and
// zones drawn, fused, trimmed, split, resized, moved and removed with the
// mouse in defined-length and tick modes. The control is sized so that one
// pixel is one minute and each day band is 20 pixels high.

#include "compo/WeekCalendar.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The space left of the hours, the space above the first day, and the height of a day band, all in
// pixels.
constexpr int kLeft = 100, kTop = 30, kBand = 20;

// Gives the pixel of a time in the middle of its day's band. At(2, 9, 30) is x = 100 + 570 = 670
// and y = 30 + 40 + 10 = 80.
QPoint At(int day, int hour, int minute = 0)
{
    return QPoint(kLeft + hour * 60 + minute, kTop + day * kBand + kBand / 2);
}

// The options of the calendar edit form.
constexpr uint32_t kEditOptions = wcoAllowCrossCreation | wcoAllowZoneMoving | wcoAllowZoneResizing | wcoAllowFusion
                                  | wcoAllowMultiSelection | wcoCreateOnClick;

class WeekCalendarTest : public ::testing::Test {
protected:
    void SetUp() override { Make(wbmDefinedLength, kEditOptions, true); }

    // Replaces the calendar with a new one, so a test can call it again for another mode or set of
    // options. The fixed size gives the scale At relies on: kDayMinutes pixels beside the left
    // margin and seven bands below the top one.
    void Make(TWeekCalendarBehaviorMode mode, uint32_t options, bool fusion)
    {
        TestApp();
        week = std::make_unique<TCustomWeekCalendar>();
        week->setFixedSize(kLeft + kDayMinutes, kTop + 7 * kBand);
        week->SetBehaviorMode(mode);
        week->SetOptions(options);
        if (fusion)
            week->OnZonesFusion = [](TWeekZone*, TWeekZone*, bool& allowed) { allowed = true; };
        week->show();
    }

    // button is the one that changed and held those down after the event. A move therefore has no
    // button but the left one held, and a release names the left one with none held.
    void Send(QEvent::Type type, const QPoint& p, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, QPointF(p), week->mapToGlobal(QPointF(p)), button, held, modifiers);
        QApplication::sendEvent(week.get(), &event);
    }
    // Presses at from, moves to to and releases there.
    void Drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = {})
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        // A stop halfway makes the drag more than one jump, as with a real mouse.
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void Click(const QPoint& p, Qt::KeyboardModifiers modifiers = {})
    {
        Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, modifiers);
        Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    std::string Saved() const { return week->SaveToHoursText(0); }

    std::unique_ptr<TCustomWeekCalendar> week;
};

TEST_F(WeekCalendarTest, HoursTextReadsAndWritesBack)
{
    const std::string office = "08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;"
                               "08:00-12:00,14:00-18:00;08:00-17:00;;";
    struct Case {
        std::string text, saved;
    };
    // Times go to the nearest five minutes, so 08:03 becomes 08:05, and an end of 00:00 is read as
    // 24:00. Zones that touch are fused. Parts that are no valid pair of times are dropped without
    // losing the valid one among them. Zones keep the order they were read in, even when it is not
    // that of the hours.
    const Case cases[] = {
        {";;;;;;", ";;;;;;"},
        {office, office},
        {"00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00",
         "00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00;00:00-24:00"},
        {"08:00-24:00;;;;;;", "08:00-24:00;;;;;;"},
        {"08:00-00:00;;;;;;", "08:00-24:00;;;;;;"},
        {"08:03-12:00;;;;;;", "08:05-12:00;;;;;;"},
        {"08:00-12:00,12:00-14:00;;;;;;", "08:00-14:00;;;;;;"},
        {";;;;;;20:00-22:00", ";;;;;;20:00-22:00"},
        {"8-12,08:00-10:00,x:y-01:00,1:2:3-4:5;;;;;;", "08:00-10:00;;;;;;"},
        {"14:00-16:00,09:00-10:00;;;;;;", "14:00-16:00,09:00-10:00;;;;;;"},
        {"22:00-02:00;;;;;;", "22:00-02:00;;;;;;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Gives each case an empty calendar of its own.
        SetUp();
        week->LoadFromHoursText(c.text, 0);
        EXPECT_EQ(Saved(), c.saved);
        EXPECT_EQ(week->SaveToHoursText(1), ";;;;;;") << "only zones of the asked tag are written";
    }
}

TEST_F(WeekCalendarTest, AZoneEndingBeforeItStartsWrapsOverTheWeek)
{
    // Both times belong to day 2, so the zone runs on from 22:00 through the end of the week and
    // round to 02:00 of the same day. It starts at minute 4200 and its last minute, which is
    // included, is 2999. The gap is 20 hours, leaving 10080 - 1200 = 8880 minutes.
    week->LoadFromHoursText(";;22:00-02:00;;;;", 0);
    ASSERT_EQ(week->Zones().Count(), 1);
    const TWeekZone& zone = *week->Zones().Item(0);
    EXPECT_TRUE(zone.Wraps());
    EXPECT_EQ(zone.FirstTime, 2 * kDayMinutes + 22 * 60);
    EXPECT_EQ(zone.LastTime, 2 * kDayMinutes + 2 * 60 - 1);
    EXPECT_EQ(zone.Length(), kWeekMinutes - 20 * 60);
    EXPECT_TRUE(zone.Covers(0)) << "Monday midnight lies inside";
    EXPECT_FALSE(zone.Covers(2 * kDayMinutes + 12 * 60));
}

TEST_F(WeekCalendarTest, ZonesDrawnInCreateModeFuseWhenTheyTouch)
{
    week->SetEditMode(TCustomWeekCalendar::emCreate);
    Drag(At(0, 8), At(0, 12));
    EXPECT_EQ(Saved(), "08:00-12:00;;;;;;");
    Drag(At(0, 12), At(0, 14));
    EXPECT_EQ(Saved(), "08:00-14:00;;;;;;");
    EXPECT_EQ(week->Zones().Count(), 1);
    Drag(At(2, 18), At(2, 9, 30));
    EXPECT_EQ(Saved(), "08:00-14:00;;09:30-18:00;;;;") << "drawn right to left";
    // Released one band below and 180 pixels beyond the right edge, so both the day and the hour
    // are out of the pressed day's range.
    Drag(At(4, 22), At(5, 3) + QPoint(kDayMinutes, 0));
    EXPECT_EQ(Saved(), "08:00-14:00;;09:30-18:00;;22:00-24:00;;")
        << "without several days the drag stays on the pressed day and ends at midnight";
}

TEST_F(WeekCalendarTest, ControlDrawsInHandleModeAndCreateOnceReturnsToIt)
{
    Make(wbmDefinedLength, kEditOptions | wcoCreateOnce, true);
    // The calendar is in handle mode here; the Control key alone makes this drag draw a zone.
    Drag(At(1, 6), At(1, 7), Qt::ControlModifier);
    EXPECT_EQ(Saved(), ";06:00-07:00;;;;;");
    week->SetEditMode(TCustomWeekCalendar::emCreate);
    Drag(At(1, 10), At(1, 11));
    EXPECT_EQ(week->EditMode(), TCustomWeekCalendar::emHandle);
    Drag(At(1, 13), At(1, 15));
    EXPECT_EQ(Saved(), ";06:00-07:00,10:00-11:00;;;;;") << "a handle drag outside zones creates nothing";
}

TEST_F(WeekCalendarTest, ADrawnZoneTrimsSplitsAndRemovesOthers)
{
    // Fusion is off, or the drawn zone would merge with the pieces it leaves on either side.
    Make(wbmDefinedLength, kEditOptions, false);
    week->LoadFromHoursText("08:00-18:00;10:00-12:00;;;;;", 0);
    week->SetEditMode(TCustomWeekCalendar::emCreate);
    Drag(At(0, 12), At(0, 13));
    EXPECT_EQ(Saved(), "08:00-12:00,12:00-13:00,13:00-18:00;10:00-12:00;;;;;") << "split in two, unfused";
    Drag(At(1, 9), At(1, 13));
    EXPECT_EQ(Saved(), "08:00-12:00,12:00-13:00,13:00-18:00;09:00-13:00;;;;;") << "covered whole: removed";
    // The text follows the order of the zones, not the hours: the shortened zone keeps its place
    // and the new one comes last.
    Drag(At(0, 7), At(0, 9));
    EXPECT_EQ(Saved(), "09:00-12:00,12:00-13:00,13:00-18:00,07:00-09:00;09:00-13:00;;;;;")
        << "covered at its start: shortened";
}

TEST_F(WeekCalendarTest, EdgesResizeAndADraggedLeftEdgePastTheEndRemoves)
{
    week->LoadFromHoursText("08:00-12:00;;;;;;", 0);
    // The last minute of the zone is 11:59, so its right edge is grabbed one pixel before 12:00.
    // The left edge lies on the starting minute itself.
    Drag(At(0, 12) - QPoint(1, 0), At(0, 13));
    EXPECT_EQ(Saved(), "08:00-13:00;;;;;;") << "right edge";
    Drag(At(0, 8), At(0, 7));
    EXPECT_EQ(Saved(), "07:00-13:00;;;;;;") << "left edge";
    Drag(At(0, 7), At(0, 14));
    EXPECT_EQ(Saved(), ";;;;;;") << "left edge past the end";
}

TEST_F(WeekCalendarTest, MovedZoneKeepsItsLengthAndStaysOnItsDay)
{
    week->LoadFromHoursText("08:00-10:00;;;;;;", 0);
    // Grabbed one hour after its start, the zone keeps that distance to the pointer: released at
    // 12:00, it starts at 11:00.
    Drag(At(0, 9), At(0, 12));
    EXPECT_EQ(Saved(), "11:00-13:00;;;;;;");
    // Again held one hour after its start, it would run from 22:30 to 00:30, so the last half hour
    // is lost.
    Drag(At(0, 12), At(3, 23, 30));
    EXPECT_EQ(Saved(), ";;;22:30-24:00;;;") << "cut at 23:59 of its start day";
}

TEST_F(WeekCalendarTest, SelectionIsDeletedAndDaysAreReplicated)
{
    week->LoadFromHoursText("08:00-10:00,14:00-16:00;09:00-11:00;;;;;", 0);
    Click(At(0, 9));
    Click(At(1, 10), Qt::ControlModifier);
    EXPECT_EQ(week->Selection().size(), 2u);
    week->DeleteSelectedZones();
    EXPECT_EQ(Saved(), "14:00-16:00;;;;;;");
    EXPECT_TRUE(week->Selection().empty());
    // The range includes the source day, which must not receive its own zone a second time.
    week->ReplicateDay(0, 0, 6);
    EXPECT_EQ(Saved(), "14:00-16:00;14:00-16:00;14:00-16:00;14:00-16:00;14:00-16:00;14:00-16:00;14:00-16:00");
}

TEST_F(WeekCalendarTest, DoubleClickFillsTheFreeTimeAroundAZone)
{
    Make(wbmDefinedLength, kEditOptions | wcoFillEmptySpaceOnDblClick, false);
    week->LoadFromHoursText(";;10:00-11:00;;;;", 0);
    TWeekZone* clicked = nullptr;
    week->OnZoneDblClicked = [&](TWeekZone* zone) { clicked = zone; };
    QTest::mouseDClick(week.get(), Qt::LeftButton, {}, At(2, 10, 30));
    ASSERT_EQ(week->Zones().Count(), 1);
    // The zone that was clicked is itself enlarged, so the pointer given to the handler is still
    // the one in the list.
    EXPECT_EQ(clicked, week->Zones().Item(0));
    EXPECT_EQ(week->Zones().Item(0)->Length(), kWeekMinutes) << "a lone zone covers the whole week";
}

TEST_F(WeekCalendarTest, TickZonesPartitionTheWeek)
{
    Make(wbmTickLength, 847, true);
    week->NewZoneTag = 7;
    ASSERT_NE(week->AddTickZone(0, 0, 0), nullptr);
    EXPECT_EQ(week->AddTickZone(0, 0, 3), nullptr) << "rounded down onto a zone's start";
    // Tick zones lie end to end and so always touch. The handler from Make would allow them to
    // fuse, so it is removed before a second one is added.
    week->OnZonesFusion = {};
    ASSERT_NE(week->AddTickZone(2, 12, 0), nullptr);
    EXPECT_EQ(week->AddZone(0, 1, 0, 0, 2, 0), nullptr) << "no defined-length zones in tick mode";
    ASSERT_EQ(week->Zones().Count(), 2);
    // A tick zone lasts until the next one starts: the first ends at minute 2880 + 720 - 1 = 3599,
    // and the last one runs to the end of the week.
    EXPECT_EQ(week->Zones().Item(0)->LastTime, 2 * kDayMinutes + 12 * 60 - 1);
    EXPECT_EQ(week->Zones().Item(1)->LastTime, kWeekMinutes - 1);
    // A click in create mode starts a new zone there.
    week->SetEditMode(TCustomWeekCalendar::emCreate);
    Click(At(4, 18));
    ASSERT_EQ(week->Zones().Count(), 3);
    // The text holds hours only. The first zone runs from day 0 to 12:00 on day 2, yet appears as
    // 00:00-12:00 under day 0.
    EXPECT_EQ(week->SaveToHoursText(7), "00:00-12:00;;12:00-18:00;;18:00-24:00;;")
        << "each zone written under the day it starts";
    EXPECT_EQ(week->Zones().Item(1)->LastTime, 4 * kDayMinutes + 18 * 60 - 1);
}

TEST_F(WeekCalendarTest, TimesUnderThePointerAreRounded)
{
    struct Case {
        QPoint point;
        int minute;
    };
    // A pixel goes to the nearest five minutes: 08:02 gives 08:00 and 08:03 gives 08:05. 23:58 on
    // day 3 becomes 5760, the first minute of day 4. Points left of the hours or above the days
    // count as the first minute or the first day.
    const Case cases[] = {
        {At(0, 8, 2), 8 * 60},
        {At(0, 8, 3), 8 * 60 + 5},
        {At(3, 23, 58), 3 * kDayMinutes + kDayMinutes},
        {QPoint(0, 0), 0},
        {QPoint(kLeft + 600, kTop - 5), 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minute);
        EXPECT_EQ(week->TimeAt(c.point.x(), c.point.y()), c.minute);
    }
    EXPECT_EQ(week->SnapTime(8 * 60 + 2), 8 * 60);
    EXPECT_EQ(week->SnapTime(8 * 60 + 5), 8 * 60 + 5);
}

} // namespace
