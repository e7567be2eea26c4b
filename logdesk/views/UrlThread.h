#pragma once

// The list of the URLs browsed through an appliance in a period, written to
// a file chosen by the user. What goes into it is this program's own
// reading: the distinct URLs of the period's web log lines (the host of
// "dstname", else "dst", followed by the path "arg") with the number of
// lines of each, most seen first, as an HTML table or as text lines
// "<count> <url>". The web lines come from the appliance, the syslog files or
// the log database's web table. The worker gets copies of its inputs and
// reports the end through Done, which reaches the user-interface thread queued.

#include "commonlib/FileSystemName.h"
#include <QThread>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TStatRows;

// The URL of one web line: the host, else the address, followed by the path;
// empty without a path.
std::string VisitedUrl(std::string_view host, std::string_view address, std::string_view path);
// The URLs of log lines ("dstname", "dst", "arg") and of the database's rows
// of those fields, in order, one per line or row (empty when it has no path).
std::vector<std::string> UrlsOfLines(const std::vector<std::string>& lines);
std::vector<std::string> UrlsOfRows(const TStatRows& rows);
// The distinct URLs with their counts, most seen first (ties in the order of
// their first visit); empty URLs are left out.
std::vector<std::pair<std::string, int>> DistinctUrls(const std::vector<std::string>& urls);
// The file's text: an HTML page whose texts are all escaped, or text lines.
std::string UrlListHtml(const std::vector<std::pair<std::string, int>>& urls);
std::string UrlListText(const std::vector<std::pair<std::string, int>>& urls);

class TUrlThread : public QThread {
    Q_OBJECT
public:
    enum TFormat { ufHtml = 1, ufText = 2 };
    TUrlThread(std::vector<std::string> urls, TPath fileName, TFormat format, QObject* owner);
    ~TUrlThread() override;

    // Asks the worker to stop and waits for its end.
    void Stop();

signals:
    // The file was written (a temporary file renamed over the chosen one), or why not.
    void Done(bool written, const QString& error);

protected:
    void run() override;

private:
    const std::vector<std::string> urls_;
    const TPath fileName_;
    const TFormat format_;
};
