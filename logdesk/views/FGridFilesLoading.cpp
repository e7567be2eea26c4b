// The log grid's loading: a family shown from the window's source through the
// connection's log source (an appliance's pages, the syslog files or the log
// database) or from a stored query.

#include "logdesk/views/FGridFiles.h"

#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/GridFooter.h"
#include "logdesk/views/LogGridView.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogGroupModel.h"
#include "logdesk/data/LogTableModel.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmCustomBddFwLogs.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "compo/ZELControlInfo.h"
#include "compo/ZelMessageDlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QToolButton>

namespace {

const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

} // namespace

// The log family comes from the query's table: the first line with "FROM" in capitals loses that
// word and its outer blanks, so "FROM  abc " becomes "abc" for LogTypeOfTable. If no family
// matches, the search ends there, without trying later lines, and the grid stays as it is.
void TforSimpleFiles::SelectStoredQueryLog(const std::vector<std::string>& queryLines)
{
    for (const std::string& line : queryLines) {
        const size_t from = line.find("FROM");
        if (from == std::string::npos)
            continue;
        std::string rest = line.substr(0, from) + line.substr(from + 4);
        const size_t first = rest.find_first_not_of(" \t");
        const size_t last = rest.find_last_not_of(" \t");
        rest = first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
        const TLog type = LogTypeOfTable(rest);
        if (type == tlNone)
            return;
        // Set before ShowLogType, which takes the flag once and opens these lines in place of the
        // period's query.
        storedQuery_ = true;
        storedQueryLines_ = queryLines;
        ShowLogType(type);
        return;
    }
}

// Decides whether a counted load goes on; LoadFromDatabase receives it as a callback. A count of
// zero or less passes without a question, and so does a count equal to the limit: with a limit of
// 1000, 1000 lines load at once and 1001 raise the question.
bool TforSimpleFiles::ConfirmLineCount(int64_t n)
{
    if (n <= 0)
        return true;
    if (n > source_.Configuration().Read(TLogdeskNumber::LimitLinesDb)) {
        HideWait();
        return ZelConfirm(Format(Message("There are %d lines, do you want to load ?"), {n}), kMessageWarning);
    }
    ShowWait(Message("Getting lines.") + " (" + std::to_string(n) + ")");
    // Gives the wait text a chance to be painted before the load holds up the event loop.
    QCoreApplication::processEvents();
    return true;
}

void TforSimpleFiles::ShowLogType(TLog type)
{
    // 1 and 2.
    source_.PageChanged = false;
    // A move to the next or previous page keeps the selection as it stands. Other loads apply it
    // first, since the period is read from the selector further down.
    if (selectTime_) {
        selectTime_->SetLogKind(type);
        if (!pages_.MovingForward(type) && !pages_.MovingBackward(type))
            selectTime_->ApplySelection();
    }
    info_->HideInfo();
    footAnalyse->hide();
    groupModel_->SetFooters(false);
    ShowWait("");
    ClearRefreshMarks();
    if (QToolButton* button = ButtonOf(type))
        button->setChecked(true);
    QCoreApplication::processEvents();
    // 3.
    SetBusy(true);
    ShowSorting({});
    if (selectTime_)
        selectTime_->ShowFilterText(type);
    // 4.
    if (type != logType_ || !layoutLoaded_)
        LoadGridConfiguration(type);
    layoutLoaded_ = true;
    // Has to be set before DropUnsortedGroups, which checks and saves the grouping under logType_.
    logType_ = type;
    DropUnsortedGroups();
    if (selectTime_ && !pages_.MovingForward(type) && !pages_.MovingBackward(type))
        selectTime_->CheckLastLinesForDatabase();
    ShowWait("");
    // 5.
    moveCancelled_ = false;
    QElapsedTimer elapsed;
    elapsed.start();
    bool refused = false;
    if (type != tlNone) {
        const bool database = source_.Kind == skDatabase;
        if (!database || !source_.Database().IsConnected() || !source_.IsDatabaseOpen()) {
            lineCount_ = database ? 0 : LoadLogWithoutBDD(type);
            if (database)
                source_.Database().InitSimpleDataSet(type);
        } else if (storedQuery_) {
            storedQuery_ = false;
            lineCount_ = source_.Database().OpenExistingQueryDataSet(storedQueryLines_,
                                                                    LogTableName(LogFamilyIndex(type)));
            if (lineCount_ < 0)
                Status("OpenExistingQueryDataSet: " + source_.Database().LastError());
        } else {
            TLogLoad load;
            if (selectTime_ || source_.Database().SelectedCount() == 0)
                load = logSource_.LoadFromDatabase(
                    type, Period(), [this](int64_t n) { return ConfirmLineCount(n); },
                    [this](const std::string& text) { ShowInfo(text, 2); });
            lineCount_ = load.Rows;
            refused = load.Refused;
            if (lineCount_ > 0)
                Status("Showing " + std::to_string(lineCount_) + " lines. (Take "
                       + std::to_string(elapsed.elapsed() / 1000) + " " + Message("seconds") + ")");
        }
        // A failed query (below 0) and an empty result (0) end the same way, with the query
        // emptied and a simple data set in its place.
        if (database && lineCount_ < 1) {
            Status("");
            source_.Database().EmptyQuery(type);
            source_.Database().InitSimpleDataSet(type);
        }
        // Without groups the header is just marked and the rows stay as the query gave them. With
        // groups they have to be sorted again, the group columns first and the date ascending
        // inside them.
        if (database && lineCount_ > 0) {
            if (layout_.Grouped.empty())
                SortShown("date", true);
            else
                ApplySorting(GroupsFirst({{"date", false}}));
        }
    } else {
        lineCount_ = 0;
        source_.Database().InitSimpleDataSet(type);
    }
    // An empty grid says why: no source, or no line in the period.
    dbgAnalyse->SetEmptyText(lineCount_ >= 1 || refused || type == tlNone ? QString()
                             : SourceConnected()                          ? AnsiToQString(Message("No line in this period"))
                                                                          : AnsiToQString(Message("Not connected")));
    // 6.
    if (lineCount_ < 1 && !refused && (type == tlSMTP || type == tlPop || type == tlFTP || type == tlSSL)
        && source_.Kind == skDatabase)
        ShowInfo(Message("These logs are generated by a proxy. If proxy is disabled, there will not be any logs."), 2);
    // 7.
    reloadNeeded_ = false;
    // After a cancelled load the family's page marks are left as they were.
    if (!moveCancelled_)
        pages_.ClearMarks(type);
    if (source_.Kind != skDatabase && source_.Database().DataSource()) {
        // The two flags run opposite ways: false here means not ascending, while true in the
        // TSortColumn below means descending. Either way the last line comes first, and with
        // groups a second sort puts the group columns in front.
        source_.Database().SortMySimpleDataSet(LogFieldIndex("line"), false);
        if (layout_.Grouped.empty())
            SortShown("line", false);
        else
            ApplySorting(GroupsFirst({{"line", true}}));
    }
    SetBusy(false);
    ApplyFitToScreen();
    ApplyDataOptions();
    UpdateCommandButtons();
    if (parentWidget())
        dbgAnalyse->setFocus();
    if (source_.Kind == skDatabase && source_.Database().IsDatabaseClosed() && selectTime_)
        selectTime_->PostDisconnect();
}

// Without a time selector the load runs on a default-built period.
TLogPeriod TforSimpleFiles::Period() const
{
    return selectTime_ ? selectTime_->Period() : TLogPeriod();
}

// Loads one page from the appliance or the syslog files and returns its row count. It needs
// reloadNeeded_ as the caller left it, so ShowLogType clears that flag after this call.
int TforSimpleFiles::LoadLogWithoutBDD(TLog type)
{
    const TLogLoad load = logSource_.LoadPage(type, Period(), reloadNeeded_);
    moveCancelled_ = load.Cancelled;
    if (source_.Kind != skSyslog && selectTime_)
        selectTime_->SetCached(load.FromCache);
    if (load.PagesChanged)
        UpdatePagePanel();
    return load.Rows;
}
