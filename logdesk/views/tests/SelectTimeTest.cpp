// The period selector: the periods of its choices, the last lines refused for
// the database, the filter text, the refresh and the disconnect action.

#include "logdesk/views/FSelectTime.h"

#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Runs the period selector without an appliance or an opened database: the tests simply assign the
// kind and the flags of its source. A fixed clock turns the relative choices into constant dates,
// which are compared as text after a selection. Message boxes are answered or collected by the
// ModalAnswers helpers, because a modal box would otherwise wait for a user. The two signals to
// the window are posted, so a spy has to be in place before the click and the event loop has to
// run before the signal is counted.
class SelectTimeTest : public ::testing::Test {
protected:
    SelectTimeTest()
    {
        // Wednesday 16 December 2026, 14:30:15.
        period_.SetClock([] { return ParseLogTime("2026-12-16 14:30:15"); });
    }

    // Reads the bounds right after SetSelection, with no ApplySelection between them, so choosing
    // alone has to compute the period.
    std::pair<std::string, std::string> PeriodOf(TforSelectTime::TSelection selection)
    {
        period_.SetSelection(selection);
        return {LogTimeText(period_.PeriodStart()), LogTimeText(period_.PeriodEnd())};
    }

    // The declaration order matters: source_ is built from configuration_ and period_ from
    // source_, and destruction runs the other way round, so the selector goes first.
    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    TConnectionsConf source_{configuration_, std::make_unique<TdmBddFwLogsPgSql>()};
    TforSelectTime period_{nullptr, source_};
};

TEST_F(SelectTimeTest, EachChoiceGivesItsPeriod)
{
    using S = TforSelectTime;
    struct Case {
        TforSelectTime::TSelection selection;
        const char* start;
        const char* end;
    };
    // The 16th is a Wednesday, so this week starts on Monday the 14th and last week runs from the
    // 7th to the 13th. Choices counted in hours end at the clock's 14:30:15; the current day,
    // week, month and year end at 23:59:59 today, not at the end of the week, month or year.
    const Case cases[] = {
        {S::stLastHour, "2026-12-16 13:30:15", "2026-12-16 14:30:15"},
        {S::stLastSixHours, "2026-12-16 08:30:15", "2026-12-16 14:30:15"},
        {S::stToday, "2026-12-16 00:00:00", "2026-12-16 23:59:59"},
        {S::stYesterday, "2026-12-15 00:00:00", "2026-12-15 23:59:59"},
        {S::stThisWeek, "2026-12-14 00:00:00", "2026-12-16 23:59:59"},
        {S::stThisMonth, "2026-12-01 00:00:00", "2026-12-16 23:59:59"},
        {S::stThisYear, "2026-01-01 00:00:00", "2026-12-16 23:59:59"},
        {S::stLastWeek, "2026-12-07 00:00:00", "2026-12-13 23:59:59"},
        {S::stLastMonth, "2026-11-01 00:00:00", "2026-11-30 23:59:59"},
        {S::stLastYear, "2025-01-01 00:00:00", "2025-12-31 23:59:59"},
        {S::stAll, "1970-01-01 00:00:00", "2026-12-16 23:59:59"},
    };
    for (const Case& c : cases) {
        // The enumerator serves as the index into the combo box, so the order of the items has to
        // match the enum.
        SCOPED_TRACE(period_.cbSelection->itemText(c.selection).toStdString());
        EXPECT_EQ(PeriodOf(c.selection), std::make_pair(std::string(c.start), std::string(c.end)));
        EXPECT_FALSE(period_.IsLastLines());
    }
    period_.SetSelection(S::stManual);
    period_.SetPeriod(ParseLogTime("2026-03-04 05:06:07"), ParseLogTime("2026-03-05 06:07:08"));
    period_.ApplySelection();
    EXPECT_EQ(LogTimeText(period_.PeriodStart()), "2026-03-04 05:06:07") << "a manual period stays";
    period_.SetSelection(S::stLastLines);
    EXPECT_TRUE(period_.IsLastLines());
}

TEST_F(SelectTimeTest, LastLinesAreRefusedForTheDatabaseOnly)
{
    period_.SetSelection(TforSelectTime::stLastLines);
    // The selection stays on the last lines here: for an appliance the check neither shows a box
    // nor changes the choice.
    source_.Kind = skAppliance;
    EXPECT_TRUE(TextsOfBoxesShownBy([&] { period_.CheckLastLinesForDatabase(); }).isEmpty());
    EXPECT_TRUE(period_.IsLastLines());
    source_.Kind = skDatabase;
    EXPECT_EQ(TextsOfBoxesShownBy([&] { period_.CheckLastLinesForDatabase(); }),
              QStringList{"Last lines feature is only available on Firewall connection and Syslog."});
    EXPECT_EQ(period_.Selection(), TforSelectTime::stLastHour);
}

TEST_F(SelectTimeTest, TheFilterTextIsTheDatabaseFamilysActiveFilter)
{
    // The shown text is built from the name and the condition: "web", then dstport, = and 80 give
    // "web: dstport = 80". The filter is active for tlAlarm alone, so tlSMTP reads "No data
    // filter".
    period_.Filters().Filters() = {{"web", tlAlarm, {{"dstport", "=", "80"}}}};
    period_.Filters().SetActive(tlAlarm, "web");
    source_.Kind = skDatabase;
    period_.ShowFilterText(tlAlarm);
    EXPECT_EQ(period_.labFilter->text(), "web: dstport = 80");
    period_.ShowFilterText(tlSMTP);
    EXPECT_EQ(period_.labFilter->text(), "No data filter");
    // The filter is still active; the kind of source alone makes the label fall back.
    source_.Kind = skAppliance;
    period_.ShowFilterText(tlAlarm);
    EXPECT_EQ(period_.labFilter->text(), "No data filter");
    period_.SetCached(true);
    EXPECT_EQ(period_.labCaption->text(), "Period (cached data)");
    period_.SetCached(false);
    EXPECT_EQ(period_.labCaption->text(), "Period");
}

TEST_F(SelectTimeTest, RefreshAndDisconnectReachTheWindowQueued)
{
    QSignalSpy reload(&period_, &TforSelectTime::ReloadRequested);
    QSignalSpy disconnect(&period_, &TforSelectTime::DisconnectRequested);
    period_.butRefresh->click();
    EXPECT_EQ(reload.count(), 0) << "posted, not sent";
    // wait() runs the event loop, which delivers the posted signal.
    EXPECT_TRUE(reload.wait(1000));

    source_.Kind = skDatabase;
    source_.Flags = cfDatabaseConnected;
    // The first lambda receives the box that the second one brings up. Refusing has to leave the
    // flags as they were; accepting replaces the connected flag with cfDatabaseFailure.
    Answering([](QWidget* box) { box->findChild<QPushButton*>("BitNo")->click(); },
              [&] { period_.butDisconnect->click(); });
    EXPECT_TRUE(period_.DisconnectRefused());
    EXPECT_EQ(source_.Flags, uint32_t(cfDatabaseConnected));
    Answering([](QWidget* box) { box->findChild<QPushButton*>("BitYes")->click(); },
              [&] { period_.butDisconnect->click(); });
    EXPECT_FALSE(period_.DisconnectRefused());
    EXPECT_EQ(source_.Flags, uint32_t(cfDatabaseFailure));
    EXPECT_TRUE(disconnect.wait(1000));
}

} // namespace
