#include "logdesk/views/UrlThread.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/dmCustomBddFwLogs.h"

#include <QSaveFile>

#include <algorithm>
#include <map>

std::string VisitedUrl(std::string_view host, std::string_view address, std::string_view path)
{
    if (path.empty())
        return {};
    return std::string(host.empty() ? address : host) + std::string(path);
}

std::vector<std::string> UrlsOfLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> urls;
    urls.reserve(lines.size());
    for (const std::string& line : lines)
        urls.push_back(VisitedUrl(LogLineValue(line, "dstname"), LogLineValue(line, "dst"), LogLineValue(line, "arg")));
    return urls;
}

std::vector<std::string> UrlsOfRows(const TStatRows& rows)
{
    std::vector<std::string> urls;
    urls.reserve(rows.Rows.size());
    for (int row = 0; row < int(rows.Rows.size()); ++row)
        urls.push_back(VisitedUrl(rows.Value(row, "dstname").value_or(""), rows.Value(row, "dst").value_or(""),
                                  rows.Value(row, "arg").value_or("")));
    return urls;
}

std::vector<std::pair<std::string, int>> DistinctUrls(const std::vector<std::string>& visited)
{
    std::vector<std::pair<std::string, int>> urls;
    std::map<std::string, size_t> position;
    for (const std::string& url : visited) {
        if (url.empty())
            continue;
        const auto [found, added] = position.emplace(url, urls.size());
        if (added)
            urls.emplace_back(url, 0);
        ++urls[found->second].second;
    }
    std::stable_sort(urls.begin(), urls.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return urls;
}

std::string UrlListHtml(const std::vector<std::pair<std::string, int>>& urls)
{
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"windows-1252\"><title>URL list</title></head>\n"
                       "<body><table border=\"1\">\n<tr><th>Lines</th><th>URL</th></tr>\n";
    for (const auto& [url, count] : urls)
        html += "<tr><td>" + std::to_string(count) + "</td><td>" +
                QStringToAnsi(AnsiToQString(url).toHtmlEscaped()) + "</td></tr>\n";
    return html + "</table></body></html>\n";
}

std::string UrlListText(const std::vector<std::pair<std::string, int>>& urls)
{
    std::string text;
    for (const auto& [url, count] : urls)
        text += std::to_string(count) + " " + url + "\r\n";
    return text;
}

TUrlThread::TUrlThread(std::vector<std::string> urls, TPath fileName, TFormat format, QObject* owner)
    : QThread(owner), urls_(std::move(urls)), fileName_(std::move(fileName)), format_(format)
{
}

TUrlThread::~TUrlThread()
{
    Stop();
}

void TUrlThread::Stop()
{
    requestInterruption();
    wait();
}

void TUrlThread::run()
{
    const std::vector<std::pair<std::string, int>> urls = DistinctUrls(urls_);
    if (isInterruptionRequested()) {
        emit Done(false, "Cancelled");
        return;
    }
    const std::string text = format_ == ufHtml ? UrlListHtml(urls) : UrlListText(urls);
    QSaveFile file(PathToQString(fileName_));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit()) {
        emit Done(false, file.errorString());
        return;
    }
    emit Done(true, {});
}
