// Log lines: a page of lines kept in the local log cache reads back as it was
// kept, and the value of a key found in a line is the value its split gives.

#include "tests/fuzz/FuzzTarget.h"

#include "logdesk/data/LocalLogCache.h"
#include "logdesk/data/LogLine.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <vector>

TAVRIK_FUZZ_TARGET(loglines)
{
    EnsureQtApplication();
    const std::vector<std::string> lines = SplitFuzzText(FuzzText(data, size), '\n');
    for (const std::string& line : lines) {
        const std::vector<TLogItem> items = SplitLogLine(line);
        for (const TLogItem& item : items) {
            if (item.Key.empty())
                continue;
            // A look-up finds the first item of the key, its case aside.
            const auto first = std::find_if(items.begin(), items.end(),
                                            [&](const TLogItem& other) { return SameText(other.Key, item.Key); });
            FUZZ_CHECK(LogLineValue(line, item.Key) == first->Value,
                       "in <" + line + "> " + std::string(item.Key) + " looks up as <"
                           + std::string(LogLineValue(line, item.Key)) + ">, splits as <" + std::string(first->Value)
                           + ">");
        }
    }
    TLocalLogCache cache(TPath(FuzzFolder()) / "cache");
    const QDateTime start = ParseLogTime("2026-12-01 00:00:00"), end = ParseLogTime("2026-12-02 00:00:00");
    std::string error;
    FUZZ_CHECK(cache.Save("fw", tlAlarm, 1, start, end, lines, error), "a page is not kept: " + error);
    std::vector<std::string> back;
    FUZZ_CHECK(cache.Load("fw", tlAlarm, 1, start, end, back) && back == lines, "a kept page reads otherwise");
    cache.Discard();
}
