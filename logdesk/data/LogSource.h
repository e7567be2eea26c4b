#pragma once

// Where the log analyser's lines come from: an appliance (its pages kept in
// the local cache of this computer), the syslog folder or the log database.
// The source owns the page book of every family (current page, page count,
// where the next page resumes) and the decision between the local cache and
// the appliance; the windows ask it for a family's lines of a period and
// show the data set it fills.

#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogPage.h"

#include <QDateTime>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TCustomConnectionsConf;
class TLogDownloadCmd;

// The period a window asks for, on the station's clock; LastLines: the last
// lines of the family, whatever their time.
struct TLogPeriod {
    QDateTime Start;
    QDateTime End;
    bool LastLines = false;
};

// Whether a page of an appliance's family is read from the local cache and
// whether a page downloaded from the appliance is kept there.
struct TLogCacheDecision {
    bool ReadCache = false;
    bool KeepDownloaded = false;

    // keepLocal: the setting "KeepLogXMLLocal"; reload: the family is to be
    // fetched again from the appliance.
    static TLogCacheDecision Of(bool keepLocal, bool lastLines, bool reload);
};

// What a load did: the number of rows shown, and how they came.
struct TLogLoad {
    int Rows = 0;
    // A cancelled download or build: the rows shown before stay.
    bool Cancelled = false;
    // The page was read from the local cache.
    bool FromCache = false;
    // The page book changed (count, resume time).
    bool PagesChanged = false;
    // The user refused to load so many lines of the log database.
    bool Refused = false;
};

class TLogSource {
public:
    using TTextEvent = std::function<void(const std::string& text)>;
    // False when the user refuses to load so many lines of the log database.
    using TConfirmEvent = std::function<bool(int64_t lineCount)>;
    // The user's language's text of an English message.
    using TTranslate = std::function<std::string(std::string_view english)>;

    explicit TLogSource(TCustomConnectionsConf& source) : source_(source) {}

    void SetLogDownloadCmd(TLogDownloadCmd* command) { command_ = command; }
    // What the status line says (errors included).
    void SetOnStatus(TTextEvent handler) { onStatus_ = std::move(handler); }
    // What the wait box says while the source works.
    void SetOnWait(TTextEvent handler) { onWait_ = std::move(handler); }
    void SetTranslate(TTranslate translate) { translate_ = std::move(translate); }

    TLogPage& Pages() { return pages_; }
    const TLogPage& Pages() const { return pages_; }

    // The current page of the family from an appliance or the syslog folder
    // into the family's data set (attached as the database layer's data
    // source). A move to the next page continues at the resume time and the
    // numbering of the page before; a cancelled download or build keeps the
    // rows shown before.
    TLogLoad LoadPage(TLog type, const TLogPeriod& period, bool reload);
    // The family's lines of the period from the log database into its data
    // set, after confirm accepted their number; info: what the user is told
    // when no appliance is chosen.
    TLogLoad LoadFromDatabase(TLog type, const TLogPeriod& period, const TConfirmEvent& confirm,
                              const TTextEvent& info);

    // One step from the family's current page towards page: a backward move
    // is downloaded again from the period's start. False when already there.
    bool BeginPageMove(TLog type, int page);
    // After the load of a move: a move the load did not end (cancelled)
    // goes back to the page shown before; true then.
    bool EndPageMove(TLog type, int before);

    // How a window fetches whole lines: with the progress box (which the
    // user can cancel), from another syslog folder than the setting's.
    struct TFetch {
        bool Progress = false;
        TPath SyslogFolder;
    };
    // The family's lines of the period, whole (not paged), from the
    // appliance or the syslog folder; false with error (empty when the user
    // cancelled, the download failed or no appliance is connected).
    bool FetchLines(TLog type, const TLogPeriod& period, std::vector<std::string>& lines, std::string& error,
                    const TFetch& how);

private:
    // The period on the appliance's clock (the offset its time zone gave at
    // the connection), as its log commands and lines name times; unchanged
    // when that offset is not known.
    TLogPeriod OnApplianceClock(const TLogPeriod& period) const;
    int LoadFromAppliance(TLog type, const TLogPeriod& period, bool reload);
    int LoadFromSyslog(TLog type, const TLogPeriod& period);
    int KeepShown(TLog type);
    void Status(const std::string& text) const;
    std::string Message(std::string_view english) const;

    TCustomConnectionsConf& source_;
    TLogDownloadCmd* command_ = nullptr;
    TTextEvent onStatus_;
    TTextEvent onWait_;
    TTranslate translate_;
    TLogPage pages_;
    bool cancelled_ = false;
    bool fromCache_ = false;
    bool pagesChanged_ = false;
};
