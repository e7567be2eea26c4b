// The log source: an appliance's family by pages, resumed where the page
// before ended, read from the local cache or downloaded and kept there; the
// log database's lines after their number was accepted.

#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LocalLogCache.h"
#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/LogDownloadCmd.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogSource.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"

#include "firewall/modules/src/tests/SessionHarness.h"
#include "tests/appliance/ApplianceLogs.h"
#include "tests/pgserver/TestPgServer.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>

namespace {

// Runs the log source against an emulated appliance, with a temporary folder for cached pages.
// Tests call Start first, since the source, the download command and the log source don't exist
// before it.
class LogSourceTest : public sessiontest::ApplianceSessionTest {
protected:
    // The appliance gets the given number of lines, one a minute from the start of day_. With the
    // page limit of 10 set below, 25 lines make pages of 10, 10 and 5.
    void Start(long long lines)
    {
        StartAppliance([&](appliance::Config& c) {
            c.logLines = lines;
            c.logStepSeconds = 60;
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        ASSERT_TRUE(cacheFolder_.isValid());
        configuration_.Write(TLogdeskNumber::LimitLinesFw, 10);
        source_ = std::make_unique<TConnectionsConf>(configuration_, std::make_unique<TdmBddFwLogsPgSql>());
        source_->SetSession(session.get());
        // The command takes the raw session pointer and a reference to the source, and the log
        // source refers to both, so they are built in this order.
        command_ = std::make_unique<TLogDownloadCmd>(session.get(), *source_);
        logs_ = std::make_unique<TLogSource>(*source_);
        logs_->SetLogDownloadCmd(command_.get());
        logs_->SetOnStatus([this](const std::string& text) { statuses_.push_back(text); });
    }

    void TearDown() override
    {
        // Torn down in reverse order of creation, so nothing is left referring to a destroyed
        // object; the session belongs to the base fixture and goes last.
        logs_.reset();
        command_.reset();
        source_.reset();
        configuration_.Write(TLogdeskNumber::LimitLinesFw, 10000);
        // The flag returns to the value read when the fixture was built, as the tests change it.
        configuration_.Write(TLogdeskFlag::KeepLogXMLLocal, keepLocalBefore_);
        ApplianceSessionTest::TearDown();
    }

    std::string Folder() const { return cacheFolder_.path().toStdString() + "/"; }
    // The prefix doesn't match "log downlimit" commands, which a test has to count separately.
    std::vector<std::string> Downloads() const { return ReceivedStartingWith("log download"); }
    // The expected text comes from the generator and configuration of the emulator itself. The
    // index counts from 0, so page 2 starts at Line(10).
    std::string Line(long long index) const { return appliance::generatedLogLine(emulator->config(), "alarm", index); }
    // Needs a loaded page: the data source is dereferenced without a check.
    const TSimpleDataSet& Shown() const { return *source_->Database().DataSource(); }
    std::string ShownLine(int row) const { return Shown().RowText(row); }

    TLogdeskConfiguration configuration_;
    // Must stay declared after configuration_, because members are initialised in the order of
    // declaration and this one reads from it.
    const bool keepLocalBefore_ = configuration_.Read(TLogdeskFlag::KeepLogXMLLocal);
    QTemporaryDir cacheFolder_;
    std::unique_ptr<TConnectionsConf> source_;
    std::unique_ptr<TLogDownloadCmd> command_;
    std::unique_ptr<TLogSource> logs_;
    std::vector<std::string> statuses_;
    const TLogPeriod day_{ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-02 00:00:00")};
};

TEST_F(LogSourceTest, PagesFollowEachOtherFromTheResumeTimeAndABackwardMoveStartsAgain)
{
    Start(25);
    // With the cache off, every page has to be fetched, so the list of commands at the end is
    // complete.
    configuration_.Write(TLogdeskFlag::KeepLogXMLLocal, false);
    TLogPage& pages = logs_->Pages();
    ASSERT_EQ(logs_->LoadPage(tlAlarm, day_, true).Rows, 10);
    EXPECT_EQ(pages.PageCount(tlAlarm), 3);
    // Page 1 holds the lines of 00:00 to 00:09, and the next page resumes one second after its
    // last line. Resuming at 00:09:00 would bring that line again.
    EXPECT_EQ(pages.ResumeTime(tlAlarm), ParseLogTime("2026-12-01 00:09:01"));
    EXPECT_EQ(ShownLine(0), Line(0));

    // A move takes three steps: BeginPageMove marks it, LoadPage fetches from the resume time, and
    // ClearMarks ends it once the page is shown.
    ASSERT_TRUE(logs_->BeginPageMove(tlAlarm, 2));
    ASSERT_EQ(logs_->LoadPage(tlAlarm, day_, false).Rows, 10);
    pages.ClearMarks(tlAlarm); // the window shows the page and ends the move
    EXPECT_EQ(pages.FirstLine(tlAlarm), 11) << "the second page numbers its lines after the first";
    EXPECT_EQ(ShownLine(0), Line(10));

    ASSERT_TRUE(logs_->BeginPageMove(tlAlarm, 3));
    ASSERT_EQ(logs_->LoadPage(tlAlarm, day_, false).Rows, 5);
    pages.ClearMarks(tlAlarm);
    EXPECT_EQ(pages.CurrentPage(tlAlarm), 3);

    ASSERT_TRUE(logs_->BeginPageMove(tlAlarm, 2));
    EXPECT_EQ(pages.CurrentPage(tlAlarm), 1) << "a backward move is downloaded again from the period's start";
    ASSERT_EQ(logs_->LoadPage(tlAlarm, day_, false).Rows, 10);
    EXPECT_EQ(ShownLine(0), Line(0));
    // The commands ask for 11 lines, one more than the 10 rows a page shows. The first bound moves
    // with the resume time, and the last one stays at the end of the period.
    EXPECT_EQ(Downloads(),
              (std::vector<std::string>{
                  "log download name=alarm first=\"2026-12-01 00:00:00\" last=\"2026-12-02 00:00:00\" number=11",
                  "log download name=alarm first=\"2026-12-01 00:09:01\" last=\"2026-12-02 00:00:00\" number=11",
                  "log download name=alarm first=\"2026-12-01 00:19:01\" last=\"2026-12-02 00:00:00\" number=11",
                  "log download name=alarm first=\"2026-12-01 00:00:00\" last=\"2026-12-02 00:00:00\" number=11",
              }));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(statuses_.empty()) << statuses_.front();
}

TEST_F(LogSourceTest, ThePageComesFromTheLocalCacheOnlyWhenKeptAndNeitherReloadedNorTheLastLines)
{
    struct Case {
        const char* name;
        bool keepLocal;
        bool lastLines;
        bool reload;
        bool keptBefore;
        bool fromCache;
        bool keptAfter; // the downloaded page is in the cache afterwards
    };
    // Reading from the cache takes four things together: the flag is on, the period is not the
    // last lines, no reload is asked for and a page is kept. The first case has them all, and the
    // others each lack one.
    const Case cases[] = {
        {"kept page read", true, false, false, true, true, false},
        {"no kept page: downloaded and kept", true, false, false, false, false, true},
        {"reload downloads and keeps again", true, false, true, true, false, true},
        {"last lines are never cached", true, true, false, true, false, false},
        {"cache off", false, false, false, true, false, false},
    };
    Start(25);
    const std::vector<std::string> kept = {Line(20), Line(21)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position in the table names the folder, which keeps a page stored by one case out of
        // the next.
        const std::string folder = Folder() + std::to_string(&c - cases) + "/";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        source_->Database().SetLocalCache(std::make_unique<TLocalLogCache>(folder));
        configuration_.Write(TLogdeskFlag::KeepLogXMLLocal, c.keepLocal);
        const std::string appliance = session->Host;
        std::string error;
        if (c.keptBefore) {
            // Writer and reader are objects of their own on the same folder, so what the source
            // sees, and what is checked later, has gone through the files. A page is found by
            // appliance, family, page number and both bounds.
            TLocalLogCache writer(folder);
            ASSERT_TRUE(writer.Save(appliance, tlAlarm, 1, day_.Start, day_.End, kept, error)) << error;
        }
        // Both forms of the download command are counted, so the difference is 1 whichever of them
        // the source sends.
        const size_t downloadsBefore = Downloads().size() + ReceivedStartingWith("log downlimit").size();
        const TLogPeriod period{day_.Start, day_.End, c.lastLines};
        const TLogLoad load = logs_->LoadPage(tlAlarm, period, c.reload);
        const size_t downloadsAfter = Downloads().size() + ReceivedStartingWith("log downlimit").size();
        EXPECT_EQ(load.FromCache, c.fromCache);
        EXPECT_EQ(downloadsAfter - downloadsBefore, c.fromCache ? 0u : 1u);
        EXPECT_EQ(load.Rows, c.fromCache ? 2 : 10);
        // The last 10 of 25 lines begin at index 15.
        EXPECT_EQ(ShownLine(0), c.fromCache ? Line(20) : c.lastLines ? Line(15) : Line(0));
        TLocalLogCache reader(folder);
        std::vector<std::string> cached;
        const bool inCache = reader.Load(appliance, tlAlarm, 1, day_.Start, day_.End, cached);
        if (c.keptAfter) {
            ASSERT_TRUE(inCache);
            // In the reload case this also shows that the 10 new lines replaced the two kept
            // before.
            ASSERT_EQ(cached.size(), 10u);
            EXPECT_EQ(cached.front(), Line(0));
        } else if (inCache) {
            EXPECT_EQ(cached, kept) << "a page the source did not download stays as it was";
        }
        // The page state is reset so that the next case starts at page 1 with no resume time from
        // this one.
        logs_->Pages() = TLogPage();
    }
    EXPECT_TRUE(statuses_.empty() || statuses_.back() == "Loaded in a local file") << statuses_.back();
}

TEST_F(LogSourceTest, WholeLinesForTheOtherWindowsComeUnpaged)
{
    Start(25);
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(logs_->FetchLines(tlAlarm, day_, lines, error, {true, {}})) << error;
    // The lines come without page marks, but the limit of 10 still cuts the 25 available.
    EXPECT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), Line(0));
    EXPECT_FALSE(source_->Cancelled());
    session->Disconnect();
    // Without a session the result is false and the error stays empty, so a caller has to test the
    // result and not the text.
    EXPECT_FALSE(logs_->FetchLines(tlAlarm, day_, lines, error, {}));
    EXPECT_TRUE(error.empty()) << "no appliance connected is no error of the lines";
}

// Runs the log source on a seeded database instead of an appliance. No TearDown is needed: members
// are destroyed in reverse order of declaration, so logs_ goes before source_, and source_ before
// the configuration it was built with.
class LogSourceDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> number{0};
        const std::string name = "logsource" + std::to_string(++number);
        auto& server = pgserver::TestPgServer::Shared();
        server.AdminExec("CREATE DATABASE " + name + " OWNER logdesk", "postgres");
        auto layer = std::make_unique<TdmBddFwLogsPgSql>();
        // The plain pointer is taken before the layer is moved into source_, which owns it from
        // then on; layer_ is valid as long as source_ lives.
        layer_ = layer.get();
        layer_->SetPort(server.Port());
        layer_->SetDatabaseName(name);
        ASSERT_EQ(layer_->Connect(pgserver::TestPgServer::Host, server.Password()), dcrOk) << layer_->LastError();
        ASSERT_TRUE(SeedLogDatabase(*layer_, 30, {"fw-a", "fw-b"})) << layer_->LastError();
        // The seeded lines end at the station's midnight, so the day before it contains all 30 of
        // each appliance.
        period_.End = StationDayStart();
        period_.Start = period_.End.addDays(-1);
        source_ = std::make_unique<TConnectionsConf>(configuration_, std::move(layer));
        source_->Kind = skDatabase;
        logs_ = std::make_unique<TLogSource>(*source_);
    }

    TLogdeskConfiguration configuration_;
    TdmBddFwLogsPgSql* layer_ = nullptr;
    std::unique_ptr<TConnectionsConf> source_;
    std::unique_ptr<TLogSource> logs_;
    TLogPeriod period_;
};

TEST_F(LogSourceDatabaseTest, TheLinesOpenOnlyAfterTheirNumberWasAcceptedForAChosenAppliance)
{
    std::vector<std::string> infos;
    const auto info = [&](const std::string& text) { infos.push_back(text); };
    std::vector<int64_t> asked;
    // No acceptance callback is given, because without a chosen appliance the call ends with the
    // notice before any number is put to the user.
    EXPECT_EQ(logs_->LoadFromDatabase(tlAlarm, period_, {}, info).Rows, 0);
    EXPECT_EQ(infos, std::vector<std::string>{"Please, choose a firewall in the Collector list."});

    layer_->SetSelectedAppliances({"fw-a"});
    const TLogLoad refused =
        logs_->LoadFromDatabase(tlAlarm, period_, [&](int64_t n) { asked.push_back(n); return false; }, info);
    EXPECT_EQ(refused.Rows, 0);
    // Refused tells a declined number from a period without lines, as both give 0 rows.
    EXPECT_TRUE(refused.Refused);
    EXPECT_EQ(layer_->DataSource(), nullptr) << "a refused number opens nothing";

    const TLogLoad accepted =
        logs_->LoadFromDatabase(tlAlarm, period_, [&](int64_t n) { asked.push_back(n); return true; }, info);
    EXPECT_EQ(accepted.Rows, 30);
    EXPECT_FALSE(accepted.Refused);
    // The number was asked for both times: a refusal isn't remembered, and the second request
    // counts again before it opens the lines.
    EXPECT_EQ(asked, (std::vector<int64_t>{30, 30}));
    ASSERT_NE(layer_->DataSource(), nullptr);
    EXPECT_EQ(layer_->DataSource()->RowCount(), 30);
    // Still the one notice from the first call; neither a refusal nor a successful load adds
    // another.
    EXPECT_EQ(infos.size(), 1u);
}

} // namespace
