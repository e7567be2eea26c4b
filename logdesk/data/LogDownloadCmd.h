#pragma once

// The log commands of an appliance: the line count and dates of a log, the
// line count of a period, and the download of a period's lines by pages of
// "LIMITLINESFW" lines (or of the last lines).
//
//   log info <name>
//   log count name=<name> first="<start>" last="<end>"
//   log download name=<name> first="<start>" last="<end>" [number=<page size + 1>]
//   log downlimit name=<name> number=<page size>
//   log property
//   log clear <name> "<now>"

#include "firewall/modules/src/OCmdDomain.h"

#include <QDateTime>

#include <cstdint>
#include <string>
#include <vector>

class TCustomConnectionsConf;

class TLogDownloadCmd : public TCommandDomain {
public:
    TLogDownloadCmd(TFirewallSession* session, TCustomConnectionsConf& source);

    // The session exists and is logged in.
    bool IsConnected() const;
    void ResetPaging();

    // "log info <name>": the log's line count and the dates of its first and last lines.
    bool GetLogInfo(const std::string& name);
    int64_t LogLines() const { return logLines_; }
    const QDateTime& FirstDate() const { return firstDate_; }
    const QDateTime& LastDate() const { return lastDate_; }

    // "log clear <name> <now>": the appliance empties the log; false when it refused.
    bool ClearLog(const std::string& name);

    // The lines of the log in the period (both bounds included); kept as the line count.
    bool CountLines(const std::string& name, const QDateTime& start, const QDateTime& end);
    int64_t LineCount() const { return lineCount_; }
    // The pages the counted lines fill (1 when the page size is not positive).
    int PageCount() const;
    int PageSize() const;

    // The period's lines into lines (oldest first), or the last page-size
    // lines. Unless moving forward by pages the period is counted first, and
    // a period holding more than a page is downloaded by pages: one page
    // from start, ending before the second at which the next page starts
    // (so that no line is shown twice or left out). False on failure and
    // when the source's Cancel was pressed (lines are then emptied).
    bool DownloadLogs(const std::string& name, const QDateTime& start, const QDateTime& end,
                      std::vector<std::string>& lines, bool lastLines);
    // The last download was a page of a longer period.
    bool Paged() const { return paged_; }
    // More lines follow the last page downloaded.
    bool HasMore() const { return hasMore_; }
    // Set by the grid for a move to the next page: the count is skipped.
    void SetForwardPaging(bool forward) { forward_ = forward; }

    // "log property": whether the appliance sends its logs by syslog, and its name, serial and model.
    struct TLogProperties {
        bool Syslog = false;
        std::string Name, Serial, Model;
    };
    bool ReadLogProperties(TLogProperties& properties);

    // The appliance's time zone through the system module: its name
    // ("Europe/Paris") and offset ("+0100"); false, both unchanged, when the
    // module or the command fails.
    bool GetTimeZone(std::string& name, std::string& offset);
    // Whether the appliance's clock ("SYSTEM DATE" through the system
    // module, on the appliance's clock offsetMinutes ahead of GMT) names the
    // station's current instant within kClockTolerance minutes; true as
    // well when it cannot be read. The date read, as "yyyy-mm-dd hh:nn:ss", in date.
    static constexpr int kClockTolerance = 10;
    bool IsApplianceClockRight(std::string& date, int offsetMinutes);

private:
    bool SendForLines(const std::string& command, std::vector<std::string>& lines);

    TCustomConnectionsConf& source_;
    int64_t logLines_ = 0, lineCount_ = 0;
    QDateTime firstDate_, lastDate_;
    bool paged_ = false, hasMore_ = false, forward_ = false;
};
