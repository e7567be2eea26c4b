/*
 * Turns log requests into appliance commands, sends them through TCommandDomain and reads the
 * answers into counts, dates, lines or properties. DownloadLogs is the centre: it counts the
 * period through CountLines, decides from PageSize whether to page, fetches through SendForLines
 * and trims the page so that the next one can start on a whole second. The count and the paging
 * flags live on between calls, and a forward move relies on what the previous download left in
 * them. Names are checked before they enter a command, and an exception raised while building one
 * ends in RefuseCommand.
 */
#include "logdesk/data/LogDownloadCmd.h"

#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"

#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelSection.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/bind/ISystem.h"

#include <cstdlib>

namespace {

std::string Period(const QDateTime& start, const QDateTime& end)
{
    return " first=" + TCommandDomain::Quoted(LogTimeText(start)) + " last=" + TCommandDomain::Quoted(LogTimeText(end));
}

std::string TimeOfLine(const std::string& line)
{
    // The value is copied into its own string, so DownloadLogs can still compare it after resizing
    // away the line it came from.
    return std::string(LogLineValue(line, "time"));
}

} // namespace

TLogDownloadCmd::TLogDownloadCmd(TFirewallSession* session, TCustomConnectionsConf& source)
    : TCommandDomain(session)
    , source_(source)
{
}

bool TLogDownloadCmd::IsConnected() const
{
    // A session that throws while being asked counts as not connected.
    try {
        return Session() && Session()->IsAuthenticated();
    } catch (const std::exception&) {
        return false;
    }
}

// Clears forward_ too, so the next download of a period counts it afresh.
void TLogDownloadCmd::ResetPaging()
{
    paged_ = hasMore_ = forward_ = false;
    lineCount_ = 0;
}

int TLogDownloadCmd::PageSize() const
{
    return source_.Configuration().Read(TLogdeskNumber::LimitLinesFw);
}

int TLogDownloadCmd::PageCount() const
{
    const int64_t size = PageSize();
    if (size <= 0 || lineCount_ <= 0)
        return 1;
    // Rounds up: 250 lines by pages of 100 give (250 + 99) / 100 = 3, and 200 lines give 2.
    return static_cast<int>((lineCount_ + size - 1) / size);
}

bool TLogDownloadCmd::SendForLines(const std::string& command, std::vector<std::string>& lines)
{
    TStringList answer;
    if (!SendCommandToList(command, &answer, 0, 0, 1))
        return false;
    lines.clear();
    lines.reserve(static_cast<size_t>(answer.Count()));
    // Empty lines are dropped here, so the page arithmetic in DownloadLogs sees only real log
    // lines.
    for (const std::string& line : answer)
        if (!line.empty())
            lines.push_back(line);
    return true;
}

bool TLogDownloadCmd::GetLogInfo(const std::string& name)
{
    TStringList answer;
    try {
        CheckCommandValue(name);
    } catch (const std::exception& e) {
        return RefuseCommand(e);
    }
    if (!SendCommandToList("log info " + name, &answer, 1, 0, 1))
        return false;
    // The members change only once the command has succeeded; an entry absent from the answer
    // reads as 0 or as an empty date text.
    TSections info;
    info.LoadFromStrings(answer);
    logLines_ = info.ReadInt64("LogInfo", "Line", 0);
    firstDate_ = ParseLogTime(info.ReadString("LogInfo", "Start", ""));
    lastDate_ = ParseLogTime(info.ReadString("LogInfo", "End", ""));
    return true;
}

bool TLogDownloadCmd::ClearLog(const std::string& name)
{
    try {
        CheckCommandValue(name);
    } catch (const std::exception& e) {
        return RefuseCommand(e);
    }
    return SendCommand("log clear " + name + " " + Quoted(LogTimeText(QDateTime::currentDateTime())));
}

bool TLogDownloadCmd::CountLines(const std::string& name, const QDateTime& start, const QDateTime& end)
{
    TStringList answer;
    std::string command;
    try {
        CheckCommandValue(name);
        command = "log count name=" + name + Period(start, end);
    } catch (const std::exception& e) {
        return RefuseCommand(e);
    }
    if (!SendCommandToList(command, &answer, 1, 0, 1))
        return false;
    TSections result;
    result.LoadFromStrings(answer);
    // An answer without the entry counts as 0 lines, which makes DownloadLogs ask for the period
    // unpaged.
    lineCount_ = result.ReadInt64("Result", "lines", 0);
    return true;
}

bool TLogDownloadCmd::DownloadLogs(const std::string& name, const QDateTime& start, const QDateTime& end,
                                   std::vector<std::string>& lines, bool lastLines)
{
    lines.clear();
    const int pageSize = PageSize();
    std::string command;
    try {
        CheckCommandValue(name);
        if (lastLines) {
            command = "log downlimit name=" + name + " number=" + std::to_string(std::max(pageSize, 1));
        } else {
            // When moving forward, lineCount_ and paged_ are those of the earlier count, so the
            // first download of a period must run with forward_ unset; with paged_ still false,
            // the command would carry no line limit.
            if (!forward_) {
                paged_ = false;
                if (!CountLines(name, start, end) || source_.CheckCancel())
                    return false;
                // A period of exactly one page is not paged.
                paged_ = pageSize > 0 && lineCount_ > pageSize;
            }
            command = "log download name=" + name + Period(start, end);
            // One line beyond the page is requested: its presence shows that more follows, and its
            // time shows where.
            if (paged_)
                command += " number=" + std::to_string(pageSize + 1);
        }
    } catch (const std::exception& e) {
        return RefuseCommand(e);
    }
    if (lastLines)
        paged_ = false;
    hasMore_ = false;
    if (!SendForLines(command, lines) || source_.CheckCancel()) {
        lines.clear();
        return false;
    }
    // A paged download that brings no extra line is the last page and stays untrimmed.
    if (paged_ && static_cast<int64_t>(lines.size()) > pageSize) {
        // The line after the page tells where the next page starts: the
        // lines of its second go to the next page (unless they fill this one).
        hasMore_ = true;
        const std::string next = TimeOfLine(lines[static_cast<size_t>(pageSize)]);
        lines.resize(static_cast<size_t>(pageSize));
        size_t kept = lines.size();
        while (kept > 0 && TimeOfLine(lines[kept - 1]) == next)
            --kept;
        if (kept > 0)
            lines.resize(kept);
    }
    return true;
}

bool TLogDownloadCmd::GetTimeZone(std::string& name, std::string& offset)
{
    std::string region, city, zoneOffset;
    // Local strings receive the answer, so the caller's values survive a failure.
    if (!ISystem::SystemTimeZoneGet(Session(), &region, &city, &zoneOffset))
        return false;
    name = city.empty() ? region : region + "/" + city;
    offset = zoneOffset;
    return true;
}

bool TLogDownloadCmd::IsApplianceClockRight(std::string& date, int offsetMinutes)
{
    TDateTime applianceDate = 0;
    if (!ISystem::SystemDateGet(Session(), &applianceDate))
        return true;
    // The date is handed back even when the comparison below cannot be made.
    date = FormatDateTimeFmt("yyyy-mm-dd", "hh:nn:ss", applianceDate);
    // The appliance's clock moved by its offset names an instant.
    const QDateTime clock = DateTimeToQDateTime(applianceDate);
    if (!clock.isValid())
        return true;
    // The difference counts in both directions, and exactly 600 seconds still passes. A clock at
    // 12:00 with an offset of 60 is compared as 11:00 GMT.
    return std::llabs(OffsetTimeToGmt(clock, offsetMinutes).secsTo(QDateTime::currentDateTimeUtc()))
        <= qint64(kClockTolerance) * 60;
}

bool TLogDownloadCmd::ReadLogProperties(TLogProperties& properties)
{
    TStringList answer;
    if (!SendCommandToList("log property", &answer, 1, 0, 1))
        return false;
    TSections result;
    result.LoadFromStrings(answer);
    properties.Syslog = result.ReadBool("Result", "Syslog", false);
    properties.Name = result.ReadString("Result", "name", "");
    properties.Serial = result.ReadString("Result", "serial", "");
    properties.Model = result.ReadString("Result", "model", "");
    return true;
}
