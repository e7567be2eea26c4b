// The automatic-report link against the service emulator on loopback.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/reports/AutoReportOpening.h"
#include "logdesk/reports/tests/PrintLists.h"
#include "logdesk/reports/ConnAutoReport.h"
#include "logdesk/reports/oReportCtnrs.h"
#include "logdesk/reports/tests/ServiceDialogFixture.h"

#include "tests/autoreport/AutoReportEmulator.h"

#include "logdesk/data/FilterLog.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskTrace.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"
#include "compo/FNewWaitForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/support/RunUntil.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using autoreport::AutoReportEmulator;

std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(i % 10 == 0 ? "[Section_N" + std::to_string(i) + "]" : "Comment" + std::to_string(i) + "=line " + std::to_string(i));
    return lines;
}

// Turns the plain vectors of the emulator's configuration into the list type that the link's
// documents return, so that the two compare with ==. A line goes in through Add, not as comma
// text, so its quotes and commas remain part of it.
TStringList ListOf(const std::vector<std::string>& lines)
{
    TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

// The bytes of the file of that name (the suite's 8-bit text).
std::string ReadAll(const TPath& path)
{
    // A file that cannot be opened reads as an empty string. A test that wants a text to be absent
    // must therefore first find one that is present, or a missing file would pass.
    QFile file(PathToQString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The version of the running test program. SetUp gives it to the emulator so that both sides
// agree, and the version tests add 1 to one of its numbers to make them differ.
TVersionInfo OwnVersion()
{
    TVersionInfo own;
    ReadFileVersionInfo(GetProgramFileName(), own);
    return own;
}

// Holds the two sides of a connection: config_ is what the emulator serves, settings_ is what the
// link reads. SetUp fills both but starts nothing, so a test can still change config_ before it
// calls Start(). Link() comes after Start().
class AutoReportLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_.address = "127.0.0.1";
        config_.major = OwnVersion().Major;
        config_.minor = OwnVersion().Minor;
        // The second firewall name holds a blank and is quoted, so the list has to be read as
        // comma text with quotes: it gives "fw-paris" and "fw lyon".
        config_.documents.configuration = {"[Configuration]", "IpDatabase=127.0.0.1", "[Firewalls]",
                                           "FWList=fw-paris,\"fw lyon\""};
        config_.documents.definitions = {"[Report_N1]", "Name=Weekly", "SectionBelong=1", "[Section_N1]",
                                         "Name=Top \"web\" sites"};
        config_.documents.filters = {"[Filter1]", "Name=Blocked"};
        // Server and account must match what the emulator accepts. config_.login and
        // config_.password keep their defaults here, so a test that changes one side has to change
        // the other, unless it wants the login to fail.
        settings_.Write(TLogdeskText::SrvAutoReport, "127.0.0.1");
        settings_.WriteString(TConnAutoReport::kAccountLoginSetting, "pelmor");
        settings_.WriteString(TConnAutoReport::kAccountPasswordSetting, "pelmor");
        // Tracing is switched on because some tests look up their evidence in the trace file.
        settings_.Write(TLogdeskFlag::TraceActived, true);
        folder_ = QStringToPath(QDir::tempPath()).Bytes() + "/servAutoReport/";
        QDir().mkpath(PathToQString(TPath(folder_)));
    }

    // Builds the emulator from config_ as it stands at this moment. It returns void because
    // ASSERT_TRUE can only be used in a void function. Tests that loop over cases reset emulator_
    // at the end of a round, so the next case starts with an empty command record.
    void Start()
    {
        emulator_ = std::make_unique<AutoReportEmulator>(config_);
        std::string error;
        ASSERT_TRUE(emulator_->start(&error)) << error;
    }

    // Makes a new, separate link at each call, with the port taken from emulator_, which must
    // therefore exist. A second link in the same test downloads the documents afresh instead of
    // seeing those of the first.
    std::unique_ptr<TConnAutoReport> Link()
    {
        return std::make_unique<TConnAutoReport>(settings_, folder_, emulator_->port());
    }

    // Asks the emulator's record again at each call, so it can be used as a condition of RunUntil
    // as well as in a final check.
    std::vector<std::string> Received(const std::string& word) const { return CommandsBeginningWith(*emulator_, word); }

    autoreport::Config config_;
    TLogdeskConfiguration settings_;
    std::string folder_;
    std::unique_ptr<AutoReportEmulator> emulator_;
};

TEST_F(AutoReportLink, LogsInDownloadsTheDocumentsConfirmedByHashAndTracesNoSecret)
{
    // The emulator and the settings get the same account. The password is distinctive, so finding
    // it in the trace could only mean that the link wrote it there.
    config_.login = "reporter";
    config_.password = "Kq7-report-pass";
    settings_.WriteString(TConnAutoReport::kAccountLoginSetting, "reporter");
    settings_.WriteString(TConnAutoReport::kAccountPasswordSetting, "Kq7-report-pass");
    Start();
    auto link = Link();
    ASSERT_TRUE(link->SendState());
    ASSERT_TRUE(link->RequestAll());
    ASSERT_TRUE(RunUntil([&] { return link->AllReceived(); }));
    EXPECT_TRUE(link->Answered());
    EXPECT_EQ(link->ConfigurationDocument().Lines(), ListOf(config_.documents.configuration));
    EXPECT_EQ(link->DefinitionsDocument().Lines(), ListOf(config_.documents.definitions));
    EXPECT_EQ(link->FiltersDocument().Lines(), ListOf(config_.documents.filters));
    EXPECT_TRUE(link->LoadServiceConf());
    EXPECT_EQ(link->Firewalls(), (TStringList{"fw-paris", "fw lyon"}));
    // The comparison is exact: STATE, then one request per document in this order. A download
    // asked a second time would fail here.
    EXPECT_EQ(emulator_->commands(), (std::vector<std::string>{"STATE", "GETCONFSERV", "GETREPORTSERV", "GETFILTERSSERV"}));
    EXPECT_EQ(emulator_->loginLines().at(0), "STARTreporter");

    const std::string trace = ReadAll(TraceFilePath());
    // These two lines must be found before the absence checks below mean anything, as an empty
    // trace would pass those on its own.
    EXPECT_NE(trace.find("WRITE: STARTreporter"), std::string::npos);
    EXPECT_NE(trace.find("State: Authentified !!!"), std::string::npos);
    EXPECT_EQ(trace.find("Kq7-report-pass"), std::string::npos);
    ASSERT_EQ(emulator_->sessionKeys().size(), 1u);
    const QByteArray key = QByteArray::fromStdString(emulator_->sessionKeys()[0]);
    // Only the first 32 characters of the key are searched, so a shortened copy is found too. The
    // search is done twice because find() distinguishes upper and lower case.
    EXPECT_EQ(trace.find(key.left(32).toStdString()), std::string::npos);
    EXPECT_EQ(trace.find(key.left(32).toLower().toStdString()), std::string::npos);

    // The number becomes the command's argument, 12 giving "IMMEXE 12". The command uses the
    // connection opened by SendState, hence the single accepted connection at the end.
    ASSERT_TRUE(link->ExecuteNow(12));
    ASSERT_TRUE(RunUntil([&] { return !Received("IMMEXE").empty(); }));
    EXPECT_EQ(Received("IMMEXE"), std::vector<std::string>{"IMMEXE 12"});
    EXPECT_EQ(emulator_->connectionsAccepted(), 1);
}

TEST_F(AutoReportLink, FailedLoginsEndWithinTheReadTimeOutWithAReason)
{
    struct Case {
        const char* what;
        std::function<void(autoreport::Config&)> fault;
        // The exact text expected in LastError(), so a failure with the wrong reason does not
        // pass.
        std::string message;
        int connections;   // the service closes the connection after a wrong password
    };
    const Case cases[] = {
        {"wrong password", [](autoreport::Config& c) { c.password = "another"; },
         GlobalTranslationContainer().GetMessage(1409), 2},
        {"wrong server proof", [](autoreport::Config& c) { c.wrongProof = true; },
         "The service on 127.0.0.1 did not prove its identity.", 1},
        {"silent service", [](autoreport::Config& c) { c.silent = true; }, GlobalTranslationContainer().GetMessage(1527),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops what SetUp or the previous case put in, so a case has just its own fault. The
        // account falls back to the emulator's defaults; in the first case the emulator then
        // expects "another" while the client sends "pelmor".
        config_ = {};
        c.fault(config_);
        Start();
        TProtoAR_Client client("127.0.0.1", emulator_->port(), {"pelmor", "pelmor"}, folder_);
        // A short time-out of 400 ms keeps the silent case quick; the bound of 2000 ms below
        // leaves room for a slow machine.
        client.SetReadTimeout(400);
        // Counts how often a 20 ms timer fires while SendCommand waits. A wait of 400 ms allows
        // about 20 ticks if the event loop runs, and none if the wait blocks the thread.
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QElapsedTimer took;
        took.start();
        // There is no separate login call: the first command connects and logs in, and SendCommand
        // returns once that has failed. The error can thus be read straight after, without
        // RunUntil.
        EXPECT_FALSE(client.SendCommand("STATE"));
        EXPECT_LT(took.elapsed(), 2000);
        EXPECT_FALSE(client.Authenticated());
        EXPECT_EQ(client.LastError(), c.message);
        if (c.message == GlobalTranslationContainer().GetMessage(1527)) {
            EXPECT_GT(ticks, 10);   // the wait ran the event loop
        EXPECT_FALSE(client.SendCommand("STATE"));   // nothing sent
        EXPECT_EQ(emulator_->connectionsAccepted(), c.connections);
        }
        EXPECT_TRUE(emulator_->commands().empty());
        emulator_.reset();
    }
}

TEST_F(AutoReportLink, UploadsDocumentsInPartsOf41Then40Lines)
{
    struct Case {
        int lines;
        std::vector<int> parts;   // lines of each SETPART command, then of the SETEND command
    };
    // 100 lines go as 41 + 40 + 19. With 41 lines the first part is full, so the end command
    // follows with no lines; 40 lines fit in the end command alone, and an empty document still
    // sends one.
    const Case cases[] = {{100, {41, 40, 19}}, {41, {41, 0}}, {40, {40}}, {0, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Start();
        auto link = Link();
        std::vector<std::string> lines = Numbered(c.lines);
        // The last line gets quotes, a comma and a double blank, which the comma text of the
        // commands has to carry unchanged. It replaces a line, so the count stays the same; with
        // no lines there is no back() to replace.
        if (!lines.empty())
            lines.back() = "Comment99=with \"quotes\", a comma and  blanks";
        link->DefinitionsDocument().SetLines(ListOf(lines));
        link->FiltersDocument().SetLines({});
        ASSERT_TRUE(link->UploadDatas());
        ASSERT_TRUE(link->UploadFilters());
        // The hash command being received is not enough: its answer is still to come, and
        // ReportHashError() tells something only after it. Hence the wait for the client to be
        // idle too.
        ASSERT_TRUE(RunUntil([&] { return !Received("CRCSHAFILTER").empty() && !link->Client().Busy(); }));

        std::vector<int> sent;
        for (const std::string& command : emulator_->commands()) {
            if (command.rfind("SETPARTREPSERV ", 0) != 0 && command.rfind("SETENDREPSERV ", 0) != 0)
                continue;
            TStringList part;
            // An end command without lines is "SETENDREPSERV " with nothing after the blank.
            // substr then starts exactly at the end of the string, which is allowed and gives an
            // empty text, counted as 0 lines.
            part.SetCommaText(command.substr(command.find(' ') + 1));
            sent.push_back(part.Count());
        }
        EXPECT_EQ(sent, c.parts);
        // Equality with the original vector shows that the parts were joined in order and that no
        // line was altered on the way.
        EXPECT_EQ(emulator_->documents().definitions, lines);
        EXPECT_EQ(Received("CRCSHAREPORT"), std::vector<std::string>{"CRCSHAREPORT " + AutoReportEmulator::hashOf(lines)});
        EXPECT_EQ(Received("SETENDFILTERSSERV"), std::vector<std::string>{"SETENDFILTERSSERV "});
        EXPECT_EQ(Received("CRCSHAFILTER"),
                  std::vector<std::string>{"CRCSHAFILTER DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"});
        EXPECT_EQ(Received("SETCONFSERV").size(), 1u);
        EXPECT_FALSE(link->ReportHashError());
        emulator_.reset();
    }
}

TEST_F(AutoReportLink, FilterListIsEditedOnTheFiltersDocumentAndReadBackFromTheService)
{
    // The documents hold the log type as a number. Taking it from the enumerators keeps the test
    // right if their values change.
    const std::string alarm = std::to_string(static_cast<int>(tlAlarm));
    const std::string smtp = std::to_string(static_cast<int>(tlSMTP));
    // The document mixes filters with a comment line and an [Options] section, which are no
    // filters and must survive a save. "Operator1==" is the key Operator1 with the value "=", so
    // only the first equals sign separates. [Filter3] has no LogType and is expected to read as
    // tlNone.
    config_.documents.filters = {"; kept by the service", "[Filter1]", "Name=Blocked", "LogType=" + alarm,
                                 "Field1=src", "Operator1==", "Value1=10.0.0.1", "Field2=msg", "Operator2=LIKE",
                                 "Value2=%scan, \"deep\"%", "[Filter2]", "Name=Mails", "LogType=" + smtp,
                                 "[Filter3]", "Name=Old", "[Options]", "Sort=1"};
    Start();
    auto link = Link();
    ASSERT_TRUE(link->RequestAll());
    ASSERT_TRUE(RunUntil([&] { return link->AllReceived(); }));

    TFilterLogList list;
    list.LoadFromDocument(link->FiltersDocument());
    const std::vector<TFilterLog> downloaded = {
        {"Blocked", tlAlarm, {{"src", "=", "10.0.0.1"}, {"msg", "LIKE", "%scan, \"deep\"%"}}},
        {"Mails", tlSMTP, {}},
        {"Old", tlNone, {}}};
    EXPECT_EQ(list.Filters(), downloaded);

    // A text that would split its line is refused and the document stays as it came.
    list.Filters()[1].Conditions = {{"user", "=", "a\r\n[Filter9]"}};
    std::string error;
    EXPECT_FALSE(list.SaveToDocument(link->FiltersDocument(), error));
    EXPECT_NE(error.find("Mails"), std::string::npos);
    // A refused save leaves the document as the service sent it. The list itself still holds the
    // bad condition, which has to be replaced below before the next save can succeed.
    EXPECT_EQ(link->FiltersDocument().Lines(), ListOf(config_.documents.filters));

    list.Filters()[0].Name = "Blocked scans";
    list.Filters()[0].Conditions.push_back({"dstport", ">=", "1024"});
    list.Filters()[1].Conditions = {{"user", "NOT LIKE", "%@example.org"}};
    // Removes "Old", the last filter. Saving must then take its [Filter3] section out of the
    // document, not just rewrite the filters that remain.
    list.Filters().pop_back();
    ASSERT_TRUE(list.SaveToDocument(link->FiltersDocument(), error)) << error;
    ASSERT_TRUE(link->UploadFilters());
    ASSERT_TRUE(RunUntil([&] { return !Received("CRCSHAFILTER").empty() && !link->Client().Busy(); }));
    EXPECT_FALSE(link->ReportHashError());
    const std::vector<std::string> uploaded = emulator_->documents().filters;
    EXPECT_EQ(ListOf(uploaded), link->FiltersDocument().Lines());
    EXPECT_EQ(std::count(uploaded.begin(), uploaded.end(), "[Filter3]"), 0);
    EXPECT_EQ(std::count(uploaded.begin(), uploaded.end(), "; kept by the service"), 1);
    EXPECT_EQ(std::count(uploaded.begin(), uploaded.end(), "Sort=1"), 1);

    // A second link reads the filters back from the service, so the final comparison covers
    // saving, upload, download and loading, not merely the first link's own document.
    auto again = Link();
    ASSERT_TRUE(again->RequestAll());
    ASSERT_TRUE(RunUntil([&] { return again->AllReceived(); }));
    TFilterLogList read;
    read.LoadFromDocument(again->FiltersDocument());
    EXPECT_EQ(read.Filters(), list.Filters());
}

TEST_F(AutoReportLink, ADamagedDownloadIsAskedAgainAtMostThreeTimes)
{
    struct Case {
        int mismatches;
        size_t requests;
        bool confirmed;
    };
    // One wrong hash costs one more request, two cost two more, and the third download is still
    // accepted. With -1 no download is confirmed, and the link gives up after three requests.
    const Case cases[] = {{1, 2, true}, {2, 3, true}, {-1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mismatches);
        config_.reportHashMismatches = c.mismatches;
        Start();
        auto link = Link();
        ASSERT_TRUE(link->RequestAll());
        // Ends on success or on the final error, since both are valid outcomes of a case; the
        // checks below tell which one was due. The second call has a condition that is never true,
        // so it just lets 200 ms pass.
        RunUntil([&] { return link->AllReceived() || !link->DownloadError().empty(); });
        RunUntil([] { return false; }, 200);   // no further request comes
        EXPECT_EQ(Received("GETREPORTSERV").size(), c.requests);
        EXPECT_EQ(link->AllReceived(), c.confirmed);
        EXPECT_EQ(link->DownloadError().empty(), c.confirmed);
        if (!c.confirmed) {
            EXPECT_NE(link->DownloadError().find("cli_AutoReportDef.ini"), std::string::npos);
        }
        emulator_.reset();
    }
}

TEST_F(AutoReportLink, AnswersAreFramedByTheirCodesWhateverTheChunks)
{
    config_.splitAnswers = true;
    config_.activity = {"2026/06/10 08:00 report 1 executed", "2026/06/10 08:01 mail sent"};
    Start();
    TProtoAR_Client client("127.0.0.1", emulator_->port(), {"pelmor", "pelmor"}, folder_);
    std::vector<std::pair<int, std::string>> answers;
    client.SetOnAnswer([&](int index, const std::string& text) { answers.emplace_back(index, text); });
    // Both commands are sent before an answer is awaited. The answers are expected in the order of
    // sending, though they arrive in pieces.
    ASSERT_TRUE(client.SendCommand("VERSION"));
    ASSERT_TRUE(client.SendCommand("GETACTIVITY"));
    ASSERT_TRUE(RunUntil([&] { return answers.size() >= 2; }));
    // Lets a surplus answer arrive before the count is checked; a piece of an answer taken for a
    // whole one would show as a third entry.
    RunUntil([] { return false; }, 150);
    const std::string version = "Major=" + std::to_string(config_.major) + " Minor=" + std::to_string(config_.minor);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], std::make_pair(ARCode::GiveVersion, version));
    EXPECT_EQ(answers[1].first, ARCode::GiveActivity);

    // An unknown code is dropped and the next line of the same chunk handled;
    // lines ending in LF and blanks are read alike.
    answers.clear();
    // Starts from a well-formed line and overwrites its three-digit code, 100 becoming 999. Only
    // the code is unknown, so the test does not depend on broken framing.
    std::string unknown = emulator_->answerLine("100", "dropped");
    unknown.replace(0, 3, "999");
    ASSERT_TRUE(emulator_->sendRaw(unknown + "  " + emulator_->answerLine("201", "COMMAND UNKNOWN")));
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{ARCode::CommandUnknown, "COMMAND UNKNOWN"}}));
    EXPECT_FALSE(client.Busy());

    ASSERT_TRUE(emulator_->quit());
    ASSERT_TRUE(RunUntil([&] { return client.ServiceQuit(); }));
}

TEST_F(AutoReportLink, PushedFilesStayInTheUserFolder)
{
    Start();
    TProtoAR_Client client("127.0.0.1", emulator_->port(), {"pelmor", "pelmor"}, GetUserAppDataPath(""));
    std::vector<std::pair<int, std::string>> answers;
    client.SetOnAnswer([&](int index, const std::string& text) { answers.emplace_back(index, text); });
    // Opens the connection over which the emulator then pushes its files. Waiting for the answer
    // makes sure that the login is over.
    ASSERT_TRUE(client.SendCommand("STATE"));
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    const std::string badBase64 = "@@not*base64@@";
    struct Case {
        const char* what;
        std::string name;
        std::string content;
        bool part;
        // Null except in the last case, which hands pushFile a text that is not base64.
        const std::string* raw;
        bool refused;
    };
    // The order matters: the second case appends to the file the first one creates, and the
    // content checked at the end is the two pieces joined.
    const Case cases[] = {
        {"new file", "report1.html", "<html>part one", false, nullptr, false},
        {"appended part", "report1.html", " and two</html>", true, nullptr, false},
        {"parent folder", "../escaped.html", "x", false, nullptr, true},
        {"absolute path", QStringToPath(QDir::tempPath()).Bytes() + "/absolute.html", "x", false, nullptr, true},
        {"sub-folder", "sub/inner.html", "x", true, nullptr, true},
        {"bad base64", "bad.html", "", false, &badBase64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(emulator_->pushFile(c.name, c.content, c.part, c.raw));
        ASSERT_TRUE(client.SendCommand("STATE"));   // its answer comes after the file
        const size_t before = answers.size();
        ASSERT_TRUE(RunUntil([&] { return answers.size() > before; }));
        EXPECT_EQ(!client.LastError().empty(), c.refused) << client.LastError();
    }
    EXPECT_EQ(ReadAll(GetUserAppDataPath("") / "report1.html"), "<html>part one and two</html>");
    // In Qt's permission flags 0x0070 covers the group and 0x0007 the others. A result of 0 means
    // that only the owner has access to the received file.
    EXPECT_EQ(QFile::permissions(PathToQString(GetUserAppDataPath("") / "report1.html")) & 0x0077, 0);
    EXPECT_FALSE(QFile::exists(PathToQString(GetUserAppDataPath("") / "../escaped.html")));
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/absolute.html"));
    EXPECT_FALSE(QFile::exists(PathToQString(GetUserAppDataPath("") / "bad.html")));
}

TEST_F(AutoReportLink, VersionStateAndDatabaseError)
{
    struct Case {
        int majorDelta, minorDelta;
        TConnAutoReport::TVersionState state;
    };
    // A difference in either the major or the minor number is enough for VersionDifferent.
    const Case cases[] = {{0, 0, TConnAutoReport::VersionSame}, {0, 1, TConnAutoReport::VersionDifferent},
                          {1, 0, TConnAutoReport::VersionDifferent}};
    for (const Case& c : cases) {
        config_.major = OwnVersion().Major + c.majorDelta;
        config_.minor = OwnVersion().Minor + c.minorDelta;
        config_.databaseError = true;
        Start();
        auto link = Link();
        ASSERT_TRUE(link->SendState());
        ASSERT_TRUE(link->RequestVersion());
        // Waiting for the version is enough for both checks: STATE went out earlier on the same
        // connection, so it has been answered by then.
        ASSERT_TRUE(RunUntil([&] { return link->VersionState() != TConnAutoReport::VersionUnknown; }));
        EXPECT_EQ(link->VersionState(), c.state);
        EXPECT_TRUE(link->DatabaseError());
        emulator_.reset();
    }
}

// The main window's opening of the link.
class AutoReportOpeningTest : public AutoReportLink {
protected:
    // ui_ is built from wait_, and members are built in the order of their declaration, so wait_
    // has to stay above ui_.
    TWaitObjectForm wait_{nullptr, true};
    std::vector<std::string> errors_;
    std::vector<std::string> questions_;
    // Read when the question is asked, so a test can set the user's answer just before the call
    // that asks.
    bool answerYes_ = true;
    TAutoReportUi ui_{wait_,
                      [this](const std::string& text) { errors_.push_back(text); },
                      [this](const std::string& question) {
                          questions_.push_back(question);
                          return answerYes_;
                      }};
    // Declared last and so destroyed first: a link still open goes away before the wait form, the
    // callbacks and the emulator of the base class.
    TAutoReportLinkSlot slot_;
};

TEST_F(AutoReportOpeningTest, ReusesAWorkingLinkAndReplacesItAfterAServerChangeOrAQuit)
{
    Start();
    ASSERT_TRUE(OpenAutoReportLink(slot_, settings_, ui_, folder_, emulator_->port()));
    // Kept only to compare addresses: the second opening must return this very object and add no
    // connection.
    TConnAutoReport* first = slot_.link.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->DefinitionsDocument().Lines(), ListOf(config_.documents.definitions));
    EXPECT_FALSE(wait_.IsVisible());
    ASSERT_TRUE(OpenAutoReportLink(slot_, settings_, ui_, folder_, emulator_->port()));
    EXPECT_EQ(slot_.link.get(), first);
    EXPECT_EQ(emulator_->connectionsAccepted(), 1);

    // Another server on the same port.
    autoreport::Config other = config_;
    // A second loopback address with the same port. The first emulator goes on listening, so the
    // server name in the settings is the one thing that decides which service is reached.
    other.address = "127.0.0.2";
    other.port = emulator_->port();
    other.documents.definitions = {"[Report_N5]", "Name=Other server"};
    AutoReportEmulator second(other);
    ASSERT_TRUE(second.start());
    settings_.Write(TLogdeskText::SrvAutoReport, "127.0.0.2");
    ASSERT_TRUE(OpenAutoReportLink(slot_, settings_, ui_, folder_, emulator_->port()));
    EXPECT_EQ(slot_.server, "127.0.0.2");
    EXPECT_EQ(slot_.link->DefinitionsDocument().Lines(), ListOf(other.documents.definitions));
    EXPECT_EQ(second.connectionsAccepted(), 1);

    // The service quits: the next opening makes a new link and traces why.
    ASSERT_TRUE(second.quit());
    // The link learns of the quit only when the event loop has read it. Opening before that could
    // find a link that still looks usable and keep it.
    ASSERT_TRUE(RunUntil([&] { return slot_.link->ServiceQuit(); }));
    ASSERT_TRUE(OpenAutoReportLink(slot_, settings_, ui_, folder_, emulator_->port()));
    EXPECT_EQ(second.connectionsAccepted(), 2);
    EXPECT_NE(ReadAll(TraceFilePath()).find("AutoReport service on 127.0.0.2 has quit the connection."),
              std::string::npos);
    // Replacing a link after a server change or a quit is no failure: the user is shown no error,
    // and the reason goes to the trace alone.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(AutoReportOpeningTest, FreesTheLinkAfterAFailureAndSaysWhy)
{
    // Sets two faults at once. Both must be reported, the version message first and the database
    // error second, and the link must be freed.
    config_.minor = OwnVersion().Minor + 1;
    config_.databaseError = true;
    Start();
    EXPECT_FALSE(OpenAutoReportLink(slot_, settings_, ui_, folder_, emulator_->port()));
    EXPECT_FALSE(slot_.link);
    EXPECT_EQ(errors_, (std::vector<std::string>{GlobalTranslationContainer().GetMessage(1909), "Database unreachable."}));

    // Nobody listens: no answer within the link's time-out.
    const uint16_t port = emulator_->port();
    emulator_.reset();
    errors_.clear();
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(OpenAutoReportLink(slot_, settings_, ui_, folder_, port));
    EXPECT_LT(took.elapsed(), 9500);   // two waits of the link's time-out
    EXPECT_FALSE(slot_.link);
    ASSERT_EQ(errors_.size(), 1u);
    // rfind with position 0 only matches at the start, so this tests how the message begins. The
    // connection error is expected further on in the same message.
    EXPECT_EQ(errors_[0].rfind("Impossible to contact AutoReport service on 127.0.0.1, it is disactivated", 0), 0u);
    EXPECT_NE(errors_[0].find("Could not connect to server 127.0.0.1"), std::string::npos);
}

TEST_F(AutoReportOpeningTest, OffersToSendADamagedUploadAgain)
{
    Start();
    ASSERT_TRUE(OpenAutoReportLink(slot_, settings_, ui_, folder_, emulator_->port()));
    // Changes only the link's copy, so the service's document can match it again only if a new
    // upload really takes place.
    slot_.link->DefinitionsDocument().WriteString("Report_N1", "Name", "Renamed");
    // The service's copy differs from what the hash says: it answers 204.
    emulator_->configure([](autoreport::Config&) {});
    ASSERT_TRUE(slot_.link->Client().SendCommand("CRCSHAREPORT 0000000000000000000000000000000000000000"));
    ASSERT_TRUE(RunUntil([&] { return slot_.link->ReportHashError(); }));
    answerYes_ = true;
    OfferUploadAgain(slot_, ui_);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_NE(questions_[0].find("sended to Autoreport on 127.0.0.1"), std::string::npos);
    // Accepting the offer clears the error at once, before the new upload has been answered. The
    // same check after the wait is the one that tells about the new upload.
    EXPECT_FALSE(slot_.link->ReportHashError());
    // Two hash commands: the one sent by hand above and the one that ends the new upload.
    ASSERT_TRUE(RunUntil([&] { return Received("CRCSHAREPORT").size() == 2 && !slot_.link->Client().Busy(); }));
    EXPECT_EQ(emulator_->documents().definitions, slot_.link->DefinitionsDocument().Lines().Lines());
    EXPECT_FALSE(slot_.link->ReportHashError());
    OfferUploadAgain(slot_, ui_);   // nothing to offer now
    EXPECT_EQ(questions_.size(), 1u);
}

} // namespace

namespace {

TEST_F(AutoReportLink, ALostConnectionIsOpenedAgainWithANewLogin)
{
    config_.dropAtCommand = 2;
    Start();
    TProtoAR_Client client("127.0.0.1", emulator_->port(), {"pelmor", "pelmor"}, folder_);
    std::vector<int> answers;
    client.SetOnAnswer([&](int index, const std::string&) { answers.push_back(index); });
    ASSERT_TRUE(client.SendCommand("STATE"));
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    // True means only that the command went out; this one gets no answer.
    ASSERT_TRUE(client.SendCommand("VERSION"));   // the service drops the connection on it
    // The client must have noticed the loss before the next command, which then connects and logs
    // in again by itself.
    ASSERT_TRUE(RunUntil([&] { return !client.Authenticated(); }));
    ASSERT_TRUE(client.SendCommand("STATE"));
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(emulator_->connectionsAccepted(), 2);
    EXPECT_EQ(emulator_->sessionKeys().size(), 2u);
    // The lost VERSION is not sent again: after the new login only the new command goes out. This
    // also fits the two answers counted above, both to STATE.
    EXPECT_EQ(emulator_->commands(), (std::vector<std::string>{"STATE", "VERSION", "STATE"}));
}

TEST_F(AutoReportLink, EveryAnswerCodeReachesTheAnswerEventWithItsIndex)
{
    Start();
    TProtoAR_Client client("127.0.0.1", emulator_->port(), {"pelmor", "pelmor"}, folder_);
    std::vector<std::pair<int, std::string>> answers;
    client.SetOnAnswer([&](int index, const std::string& text) { answers.emplace_back(index, text); });
    // Any command would do to open the connection. Its own answer is awaited here and cleared
    // below, so it does not mix with the lines sent by hand.
    ASSERT_TRUE(client.SendCommand("IMMEXE 1"));
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    std::string all;
    std::vector<std::pair<int, std::string>> expected;
    // Runs through the code table itself, so a code added to it is tested too. The position in the
    // table is the index the event has to report.
    for (size_t i = 0; i < AutoReportCodes.size(); ++i) {
        const int index = static_cast<int>(i);
        if (index == ARCode::FileSend || index == ARCode::FilePartSend)
            continue;   // pushed files, not answers
        const std::string text = std::string(AutoReportCodes[i].name) + " text";
        all += emulator_->answerLine(AutoReportCodes[i].code, text);
        expected.emplace_back(index, text);
    }
    answers.clear();
    // The lines go out in a single write, so the client also has to separate them and report them
    // in order.
    ASSERT_TRUE(emulator_->sendRaw(all));
    ASSERT_TRUE(RunUntil([&] { return answers.size() == expected.size(); }));
    EXPECT_EQ(answers, expected);
    EXPECT_FALSE(client.Busy());
}

TEST_F(AutoReportLink, AHashInLowerCaseIsAMismatch)
{
    Start();
    auto link = Link();
    ASSERT_TRUE(link->RequestAll());
    ASSERT_TRUE(RunUntil([&] { return link->AllReceived(); }));
    // The hash has the right digits for the document already received; just the case of its
    // letters differs. The link must compare exactly and ask for the definitions again, which
    // makes two requests.
    const QByteArray hash = QByteArray::fromStdString(AutoReportEmulator::hashOf(config_.documents.definitions));
    ASSERT_TRUE(emulator_->sendRaw(emulator_->answerLine("120", hash.toLower().toStdString())));
    ASSERT_TRUE(RunUntil([&] { return Received("GETREPORTSERV").size() == 2; }));
}

// The emulator as it is run by hand, on the shipped documents.
TEST(AutoReportEmulatorProgram, ServesTheDocumentsOfAFolder)
{
    // Listening without a port number lets the system choose a free one. The probe is closed
    // before the program starts, or the program could not listen on that port.
    QTcpServer probe;   // a free port
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const uint16_t port = probe.serverPort();
    probe.close();
    const QString log = QDir::tempPath() + "/autoreport-commands.log";
    QProcess program;
    program.start(AUTOREPORT_EMULATOR_PROGRAM,
                  {"--port", QString::number(port), "--documents", AUTOREPORT_FIXTURES, "--log", log});
    // The first output means that the program is listening, so the link can connect without a
    // retry. If nothing comes within 5 seconds, its error output goes into the failure message.
    ASSERT_TRUE(program.waitForReadyRead(5000)) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readLine().trimmed().toStdString(),
              "autoreport-emulator listening on 127.0.0.1:" + std::to_string(port));

    TLogdeskConfiguration settings;
    settings.Write(TLogdeskText::SrvAutoReport, "127.0.0.1");
    settings.WriteString(TConnAutoReport::kAccountLoginSetting, "pelmor");
    settings.WriteString(TConnAutoReport::kAccountPasswordSetting, "pelmor");
    TConnAutoReport link(settings, QStringToPath(QDir::tempPath()).Bytes() + "/", port);
    ASSERT_TRUE(link.RequestAll());
    ASSERT_TRUE(RunUntil([&] { return link.AllReceived(); }));
    EXPECT_TRUE(link.LoadServiceConf());
    EXPECT_EQ(link.Firewalls(), (TStringList{"fw-paris", "fw-lyon", "fw-nantes"}));
    TReportCriteria report(link.DefinitionsDocument());
    ASSERT_TRUE(report.Load(1, false));
    EXPECT_EQ(report.name, "Weekly web activity");
    // Must hold before the next line: Sections() counts from 0 and throws for an index out of
    // range, so Sections(1) needs two sections.
    ASSERT_EQ(report.SectionCount(), 2);
    EXPECT_EQ(report.Sections(1).filters, TStringList{"Major only"});

    // The program has to react to the request to end by leaving normally with code 0. The log is
    // read only after it has finished, when its content is complete.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(ReadAll(QStringToPath(log)), "GETCONFSERV\nGETREPORTSERV\nGETFILTERSSERV\n");
}

} // namespace
