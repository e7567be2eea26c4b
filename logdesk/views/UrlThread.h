#pragma once

// The list of the URLs browsed through an appliance in a period, written to
// a file chosen by the user. What goes into it is this program's own
// reading: the distinct URLs of the period's web log lines (the host of
// "dstname", else "dst", followed by the path "arg") with the number of
// lines of each, most seen first, as an HTML table or as text lines
// "<count> <url>". The worker gets copies of its inputs and reports the end
// through Done, which reaches the user-interface thread queued.

#include <QThread>

#include <string>
#include <utility>
#include <vector>

// The distinct URLs of the lines with their counts, most seen first (ties in
// the order of their first line).
std::vector<std::pair<std::string, int>> DistinctUrls(const std::vector<std::string>& lines);
// The file's text: an HTML page whose texts are all escaped, or text lines.
std::string UrlListHtml(const std::vector<std::pair<std::string, int>>& urls);
std::string UrlListText(const std::vector<std::pair<std::string, int>>& urls);

class TUrlThread : public QThread {
    Q_OBJECT
public:
    enum TFormat { ufHtml = 1, ufText = 2 };
    TUrlThread(std::vector<std::string> lines, std::string fileName, TFormat format, QObject* owner);
    ~TUrlThread() override;

    // Asks the worker to stop and waits for its end.
    void Stop();

signals:
    // The file was written (a temporary file renamed over the chosen one), or why not.
    void Done(bool written, const QString& error);

protected:
    void run() override;

private:
    const std::vector<std::string> lines_;
    const std::string fileName_;
    const TFormat format_;
};
