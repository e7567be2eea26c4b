/*
 * Splits a line of the log into coloured tokens. ScanLogLine takes the range left open by the line
 * before and returns the one it leaves open itself, which is how an entry runs over several lines.
 */
#include "console/dialogs/OLogReaderSyn.h"

namespace {

// The whole word must match, in any case: "session" does, "SESSIONS" does not.
bool IsKeyword(QStringView word)
{
    for (const char* keyword : {"SESSION", "New_Log", "STARTING", "STOPPING"})
        if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int ScanLogLine(const QString& line, int range, std::vector<TSynToken>& tokens)
{
    int at = 0;
    auto add = [&](int end, int kind) {
        tokens.push_back({at, end - at, kind});
        at = end;
    };
    // Adds one token up to the closing tag and tells whether that tag was found. skip passes over
    // the opening tag, which a continued line does not have.
    auto entry = [&](int from, int skip, bool read) {
        bool finished = false;
        add(SynTokenEnd(line, from, skip, read ? "</r>" : "</w>", finished), read ? LogToken::Read : LogToken::Write);
        return finished;
    };
    // An entry still open must be finished first; if this line does not close it, the same range
    // goes on.
    if ((range == LogRange::InRead || range == LogRange::InWrite) && !entry(0, 0, range == LogRange::InRead))
        return range;
    while (at < line.size()) {
        const QStringView rest = QStringView(line).mid(at);
        if (rest.startsWith(u"<r>") || rest.startsWith(u"<w>")) {
            const bool read = rest[1] == 'r';
            if (!entry(at, 3, read))
                return read ? LogRange::InRead : LogRange::InWrite;
        } else if (rest[0] == '<') {
            // A "<" that opens no entry is a token of one character, so the scan moves on.
            add(at + 1, LogToken::Identifier);
        } else if (const int end = SynWordEnd(line, at); end > at) {
            add(end, IsKeyword(QStringView(line).mid(at, end - at)) ? LogToken::Keyword : LogToken::Identifier);
        } else {
            add(at + 1, LogToken::Other);
        }
    }
    return LogRange::None;
}

TSynHighlighter* CreateLogReaderSyn(QTextDocument* document)
{
    QTextCharFormat keyword, read, write;
    keyword.setFontWeight(QFont::Bold);
    keyword.setForeground(QColor(0, 128, 0));
    read.setForeground(Qt::blue);
    write.setForeground(Qt::red);
    return new TSynHighlighter(document, ScanLogLine,
                               {{LogToken::Keyword, keyword}, {LogToken::Read, read}, {LogToken::Write, write}});
}
