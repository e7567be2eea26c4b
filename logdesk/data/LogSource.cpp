/*
 * Loads a family's log lines from an appliance, the syslog folder or the log database and keeps
 * the page book in step with what was loaded. A page move runs BeginPageMove, then LoadPage, then
 * EndPageMove; the direction marks set by the first tell the load where to start and how to number
 * its lines. The load helpers return a row count and report the rest through the cancelled_,
 * fromCache_ and pagesChanged_ members, which LoadPage resets first and copies into its result.
 */
#include "logdesk/data/LogSource.h"

#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelUtils.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogDownloadCmd.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/SyslogReader.h"
#include "logdesk/data/dmCustomBddFwLogs.h"

#include "firewall/modules/src/OFirewallSession.h"

TLogCacheDecision TLogCacheDecision::Of(bool keepLocal, bool lastLines, bool reload)
{
    TLogCacheDecision decision;
    // A reload skips reading the cache but still stores the fresh page. Last lines are neither
    // read from it nor kept, as they belong to no fixed period.
    decision.ReadCache = keepLocal && !lastLines && !reload;
    decision.KeepDownloaded = keepLocal && !lastLines;
    return decision;
}

std::string TLogSource::Message(std::string_view english) const
{
    return translate_ ? translate_(english) : std::string(english);
}

void TLogSource::Status(const std::string& text) const
{
    if (onStatus_)
        onStatus_(text);
}

TLogPeriod TLogSource::OnApplianceClock(const TLogPeriod& period) const
{
    // Without a known offset the period stays on the station's clock.
    if (source_.TimeZoneOffset().empty())
        return period;
    const int offset = TimeOffsetToMinutes(source_.TimeZoneOffset());
    return {StationTimeToOffset(period.Start, offset), StationTimeToOffset(period.End, offset), period.LastLines};
}

TLogLoad TLogSource::LoadPage(TLog type, const TLogPeriod& period, bool reload)
{
    cancelled_ = fromCache_ = pagesChanged_ = false;
    int loaded = 0;
    try {
        // Only the appliance path gets the converted period; syslog is read with the station's own
        // times.
        loaded = source_.Kind == skSyslog ? LoadFromSyslog(type, period)
                                          : LoadFromAppliance(type, OnApplianceClock(period), reload);
    } catch (const std::exception& error) {
        Status("LoadLogWithoutBDD: " + ClassNameOf(error) + " " + error.what());
        loaded = 0;
    }
    // A load without rows, failed ones included, resets the family's data set. A cancelled load
    // must skip this, or the rows still on show would be lost.
    if (loaded < 1 && !cancelled_)
        source_.Database().InitSimpleDataSet(type);
    return {loaded, cancelled_, fromCache_, pagesChanged_, false};
}

// Marks the load as cancelled and reports the rows of the family's data set, which has to be
// attached before DataSource() is asked for them.
int TLogSource::KeepShown(TLog type)
{
    cancelled_ = true;
    source_.Database().AttachDataSet(type);
    return source_.Database().DataSource()->RowCount();
}

int TLogSource::LoadFromAppliance(TLog type, const TLogPeriod& period, bool reload)
{
    TdmCustomBddFwLogs& database = source_.Database();
    const std::string appliance = source_.Session() ? source_.Session()->Host : std::string();
    const std::string name = LogKey(type);
    const TLogCacheDecision cache =
        TLogCacheDecision::Of(source_.Configuration().Read(TLogdeskFlag::KeepLogXMLLocal), period.LastLines, reload);
    // A page continues the numbering of the page before it.
    const bool forward = pages_.MovingForward(type);
    const TSimpleDataSet* shown = database.DataSource();
    // With a first line of 1 and 500 rows shown, the next page starts at 501. This must be worked
    // out before the load replaces the shown rows.
    const int64_t firstLine = forward ? pages_.FirstLine(type) + (shown ? shown->RowCount() : 0) : 1;
    QDateTime resume;
    if (cache.ReadCache
        && database.LoadLogSavedToThisStation(type, appliance, pages_.CurrentPage(type), false, period.End,
                                              period.Start, resume, firstLine)) {
        fromCache_ = pagesChanged_ = true;
        pages_.SetFirstLine(type, firstLine);
        Status(Message("Loaded in a local file"));
        // The cached page brings no page count, so the appliance is asked only while the count is
        // still 0. Without a command the count stays unknown and the page is shown all the same.
        if (pages_.PageCount(type) == 0 && command_ && command_->CountLines(name, period.Start, period.End))
            pages_.SetPageCount(type, command_->PageCount());
        pages_.SetResumeTime(type, resume);
        return database.DataSource() ? database.DataSource()->RowCount() : 1;
    }
    if (!command_ || !source_.IsSessionConnected())
        return 0;
    // The next page starts where the previous load stopped; any other load starts at the beginning
    // of the period.
    const QDateTime from = forward ? pages_.ResumeTime(type) : period.Start;
    command_->SetForwardPaging(forward);
    std::vector<std::string> lines;
    source_.BeginProgress(command_->PageSize());
    const bool downloaded = command_->DownloadLogs(name, from, period.End, lines, period.LastLines);
    // A cancel keeps the old rows, whereas a failed download returns 0 and lets LoadPage reset the
    // data set.
    if (source_.Cancelled() || !downloaded) {
        source_.EndProgress();
        if (!source_.Cancelled())
            return 0;
        return KeepShown(type);
    }
    std::string text = Message("Building presentation");
    if (command_->Paged())
        text += "\r\n" + Message("The selected period contains too many log. This download is paged.");
    if (onWait_)
        onWait_(text);
    const int count = database.FastLoadInSimpleDataSet(
        type, lines, resume, [this](int64_t position, int64_t maximum) { return source_.StepProgress(position, maximum); },
        firstLine);
    source_.EndProgress();
    // A negative count is treated like a cancelled download, and the page book is left untouched.
    if (count < 0)
        return KeepShown(type);
    pages_.SetFirstLine(type, firstLine);
    if (count > 0 && !period.LastLines) {
        pagesChanged_ = true;
        // A first page sets the count. A forward move only extends it when the last known page is
        // reached and more lines follow: on page 3 of 3 it becomes 4.
        if (!forward)
            pages_.SetPageCount(type, command_->PageCount());
        else if (command_->HasMore() && pages_.CurrentPage(type) >= pages_.PageCount(type))
            pages_.AddPage(type);
        pages_.SetResumeTime(type, resume);
        // The page is stored under the current page number, so this comes after the page book's
        // update. A failed save is only reported; the rows stay loaded.
        if (cache.KeepDownloaded
            && !database.SaveLogsToThisStation(type, appliance, pages_.CurrentPage(type), period.End, period.Start,
                                               lines))
            Status(database.LastError());
    }
    return count;
}

int TLogSource::LoadFromSyslog(TLog type, const TLogPeriod& period)
{
    std::vector<std::string> lines;
    std::string error;
    // The empty options mean no progress box and the syslog folder of the settings.
    if (!FetchLines(type, period, lines, error, {})) {
        Status("ReadSyslogLines: " + error);
        return 0;
    }
    QDateTime resume;
    const int count = source_.Database().FastLoadInSimpleDataSet(type, lines, resume);
    if (count > 0)
        pages_.SetResumeTime(type, resume);
    return count;
}

TLogLoad TLogSource::LoadFromDatabase(TLog type, const TLogPeriod& period, const TConfirmEvent& confirm,
                                      const TTextEvent& info)
{
    TdmCustomBddFwLogs& database = source_.Database();
    if (database.SelectedCount() == 0) {
        if (info)
            info(Message("Please, choose a firewall in the Collector list."));
        return {};
    }
    if (onWait_)
        onWait_(Message("Query number of lines."));
    const int64_t count = database.RequestNbLines(type, period.Start, period.End);
    if (count < 0) {
        Status("RequestNbLines: " + database.LastError());
        return {};
    }
    // The user is asked before any rows are read, and also when the count is 0.
    if (confirm && !confirm(count)) {
        TLogLoad refused;
        refused.Refused = true;
        return refused;
    }
    if (count == 0)
        return {};
    const int rows = database.OpenRelLogData(type, period.Start, period.End);
    if (rows < 0)
        Status("OpenRelLogData: " + database.LastError());
    // A negative result of the query reaches the caller unchanged in Rows.
    return {rows};
}

bool TLogSource::BeginPageMove(TLog type, int page)
{
    if (!pages_.GotoPage(type, page))
        return false;
    // The book holds a single resume time per family, for the page that follows, so an earlier
    // page can't be resumed. Going back from page 4 therefore lands on page 1, not 3.
    if (pages_.MovingBackward(type))
        pages_.SetCurrentPage(type, 1); // downloaded again from the period's start
    return true;
}

bool TLogSource::EndPageMove(TLog type, int before)
{
    if (!pages_.MovingForward(type) && !pages_.MovingBackward(type))
        return false;
    // The number must be the one from before BeginPageMove, since a backward move has overwritten
    // it with 1.
    pages_.SetCurrentPage(type, before);
    pages_.ClearMarks(type);
    return true;
}

bool TLogSource::FetchLines(TLog type, const TLogPeriod& period, std::vector<std::string>& lines, std::string& error,
                            const TFetch& how)
{
    error.clear();
    if (source_.Kind == skSyslog) {
        const TPath folder = how.SyslogFolder.empty() ? source_.Configuration().GetDirSyslog() : how.SyslogFolder;
        // Only the dates are passed on, so the period's times of day don't narrow what is read.
        return ReadSyslogLines(folder, type, lines, period.LastLines, period.Start.date(), period.End.date(),
                               source_.Configuration().Read(TLogdeskNumber::LimitLinesFw), error);
    }
    if (source_.Kind != skAppliance || !command_ || !command_->IsConnected())
        return false;
    // Clears the forward paging that an earlier page load may have left on the shared command.
    command_->SetForwardPaging(false);
    if (how.Progress)
        source_.BeginProgress(command_->PageSize());
    const TLogPeriod asked = OnApplianceClock(period);
    const bool downloaded = command_->DownloadLogs(LogKey(type), asked.Start, asked.End, lines, asked.LastLines);
    if (how.Progress)
        source_.EndProgress();
    // Cancelling counts only when this call opened the progress box.
    return downloaded && !(how.Progress && source_.Cancelled());
}
