/*
 * Collects the log lines of one family from a folder of daily files, either for a span of days or
 * as the last lines over the newest files. Both ways share one file naming and one line reader, in
 * which a missing file counts as an empty one. Lines come out oldest day first in both cases, and
 * a file that exists but cannot be opened ends the read with a reason in error.
 */
#include "logdesk/data/SyslogReader.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <deque>

namespace {

// Appends the file's non-empty lines, without their line ends; false when it
// exists and cannot be read.
bool AppendLines(const QString& path, std::vector<std::string>& lines)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Strips both end characters in a loop, so "\r\n" goes completely and a line made of
        // nothing else is dropped below.
        while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r')))
            line.chop(1);
        if (!line.isEmpty())
            lines.emplace_back(line.constData(), static_cast<size_t>(line.size()));
    }
    return true;
}

} // namespace

std::string SyslogFileName(TLog type, const QDate& day)
{
    // 1 February 2024 is day 32, so its name ends in "_2024_32.log".
    return LogKey(type) + "_" + std::to_string(day.year()) + "_" + std::to_string(day.dayOfYear()) + ".log";
}

bool ReadSyslogLines(const TPath& folder, TLog type, std::vector<std::string>& lines, bool lastLines,
                     const QDate& from, const QDate& to, int limit, std::string& error)
{
    lines.clear();
    const QDir dir(PathToQString(folder));
    if (folder.empty() || !dir.exists()) {
        error = "The syslog folder does not exist: " + PathToAnsi(folder);
        return false;
    }
    if (type == tlNone)
        return true;
    if (!lastLines) {
        if (!from.isValid() || !to.isValid())
            return true;
        // A from later than to skips the loop and succeeds without lines.
        for (QDate day = from; day <= to; day = day.addDays(1))
            if (!AppendLines(dir.filePath(QString::fromStdString(SyslogFileName(type, day))), lines)) {
                error = "The syslog file cannot be read: " + SyslogFileName(type, day);
                return false;
            }
        return true;
    }
    // The family's files, newest first.
    const QRegularExpression pattern(QStringLiteral("^%1_(\\d{4})_(\\d{1,3})\\.log$")
                                         .arg(QRegularExpression::escape(QString::fromStdString(LogKey(type)))));
    std::vector<std::pair<QDate, QString>> files;
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        // Day 60 of 2023 is 1 January plus 59 days, which is 1 March.
        const QDate day = QDate(match.captured(1).toInt(), 1, 1).addDays(match.captured(2).toInt() - 1);
        if (day.isValid())
            files.emplace_back(day, name);
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // A limit of zero or less still asks for one line.
    const size_t wanted = static_cast<size_t>(std::max(limit, 1));
    std::deque<std::vector<std::string>> newestLast;
    size_t count = 0;
    for (const auto& [day, name] : files) {
        if (count >= wanted)
            break;
        std::vector<std::string> fileLines;
        if (!AppendLines(dir.filePath(name), fileLines)) {
            error = "The syslog file cannot be read: " + QStringToAnsi(name);
            return false;
        }
        count += fileLines.size();
        // Files are read newest first, so each older one goes to the front. With limit 100 and
        // files of 70 and 50 lines, both are read and the 20 oldest lines are cut below.
        newestLast.push_front(std::move(fileLines));
    }
    for (auto& fileLines : newestLast)
        lines.insert(lines.end(), std::make_move_iterator(fileLines.begin()), std::make_move_iterator(fileLines.end()));
    if (lines.size() > wanted)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(wanted));
    return true;
}
