#pragma once

// The logs of an emulated appliance as the monitor reads them: "log
// property" (the log disk and its categories), "log info <category>",
// "monitor log <category> lastid|<rank>|all", and the older "monitor alarm
// get lastid|<rank>" and "log download name=... first="..." last="..."".
// Every category holds lines ranked from 1 up to its last id; lines are
// added on demand (appendLines) and stamped with the time they were added.

#include "tests/appliance/Answer.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace appliance {

class MonitorLogStore {
public:
    MonitorLogStore();

    // The answer when the command is one of these; nothing otherwise.
    // command: the line in lower case, trimmed; line: as received.
    std::optional<AnswerLines> answer(const std::string& command, const std::string& line);

    // The category holds lines 1 to lastId, a second apart, the newest
    // twenty minutes old.
    void setLastId(const std::string& category, int lastId);
    int lastId(const std::string& category) const;
    // count new lines of that priority (1 major, 4 minor...), stamped now.
    void appendLines(const std::string& category, int count, int priority = 4);
    // A line of the caller's fields (every key after "rank=", the priority
    // "pri=" among them), stamped that long ago.
    void appendLine(const std::string& category, const std::string& fields,
                    std::chrono::seconds age = std::chrono::seconds(0));
    // A line telling that the appliance's clock was set, stamped now.
    void appendDateChange(const std::string& category);
    // Whether "monitor log <category> <rank>" repeats line <rank> itself.
    void setRepeatsResumeLine(bool repeats);
    // At most this many lines in one answer (the rest comes with the next).
    void setBlockSize(int lines);
    // The "List" value of "log property" (categories, comma separated).
    void setListed(const std::string& list);
    // Whether logs are kept on disk ("State" of "log property").
    void setLogsKept(bool kept);
    // The log partition's size ("DiskSize"; 8000000 unless set).
    void setDiskSize(uint64_t bytes);
    // The space a category's files use ("Size"; 200 per line unless set) and
    // the percent of the partition allotted to it ("MaxSize"; 10 unless set).
    void setSpace(const std::string& category, uint64_t size, int maxSize);
    // Commands that begin with prefix (lower case) fail while set, with
    // that detail code ("02200600": the log is not available).
    void failCommands(const std::string& prefix, bool failing, const std::string& code = kCodeError);

private:
    struct Category {
        int initialLast = 0;
        std::chrono::system_clock::time_point initialTime;
        struct Added {
            std::chrono::system_clock::time_point time;
            int priority = 4;
            bool dateChange = false;
            std::string fields;   // the caller's; empty: made up
        };
        std::vector<Added> added;   // lines after initialLast
        int maxSize = 10;
        std::optional<uint64_t> size;
        int last() const { return initialLast + int(added.size()); }
    };

    Category& category(const std::string& name);
    std::chrono::system_clock::time_point timeOf(const Category& category, int rank) const;
    std::string lineOf(const std::string& name, int rank) const;
    // Lines above rank (or from it when the resume line is repeated).
    AnswerLines linesFrom(const std::string& name, int rank, bool all);
    AnswerLines download(const std::string& line);
    // The code a command fails with; nothing when it does not fail.
    std::optional<std::string> failing(const std::string& command) const;

    mutable std::mutex mutex_;
    std::map<std::string, Category> categories_;
    bool repeatsResumeLine_ = false;
    int blockSize_ = 500;
    std::string listed_ = "alarm,connection,web,smtp,ftp,pop3,plugin,filter,ssl,auth,xvpn";
    bool logsKept_ = true;
    uint64_t diskSize_ = 8000000;
    std::map<std::string, std::string> failing_;   // prefix to code
};

} // namespace appliance
