#pragma once

// The log collector's configuration ("LogCollector.ini"): the section
// "Config" and the section "TRACEACTI", exchanged with the collector as
// comma text. Absent or out-of-range values read as the collector's defaults.

#include "commonlib/FileSystemName.h"
#include "logdesk/data/RemoteIniFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TCollFlag {
    Trace,            // "Trace" of "TRACEACTI", false
    BypassSyslog,     // "BYPASSSYSLOG", false
    EraseFwLog,       // "EraseFwLog", false
    KeepLocalCopy,    // "KeepLocalCopy", false
    NoRotation,       // "NOROTATION", false
    DropOlderTable,   // "DROPOLDERTABLE", false
    DumpToSyslogFile, // "DumpToSyslogFile", true
    SavePasswd,       // "SAVEPASSWD", false
};

enum class TCollNumber {
    Buffer,        // "Buffer", 1 (1 to 5)
    Priority,      // "PRIORITY", 3 (below 0 reads 0, above 5 reads 5)
    DefaultPort,   // "DEFAULTPORT", 1380 (1024 or less reads 1380)
    NbItemsCache,  // "NBITEMSCACHE", 200000 (0 to 1000000)
    KeepNbDay,     // "KEEPNBDAY", 700 (1 to 2000)
};

class TCollConfig {
public:
    static constexpr const char* kFileName = "LogCollector.ini";
    static constexpr int32_t kDefaultPort = 1380;
    // The families the collector can be told to scan, in list order.
    static const std::array<const char*, 18> ScannedFamilies;

    TCollConfig();

    // The whole configuration from the collector's comma text.
    bool LoadFromCommaText(std::string_view text);
    std::string CommaText() const { return ini_.CommaText(); }
    const TRemoteIniFile& Document() const { return ini_; }

    bool Read(TCollFlag flag) const;
    void Write(TCollFlag flag, bool value);
    int32_t Read(TCollNumber number) const;
    void Write(TCollNumber number, int32_t value);
    // "SyslogDumpDir", default the folder "Syslog_Dump" of the collector's data folder.
    TPath SyslogDumpDir() const;
    // The collector takes the folder in an 8-bit field: raises
    // std::invalid_argument naming it, the value unchanged, when a letter of
    // it has no place there.
    void SetSyslogDumpDir(const TPath& folder);

    // "EXCLUDEDLOGS": each excluded family as "key", in list order.
    std::string ExcludedLogs() const;
    // The family's key between double quotes occurs in "EXCLUDEDLOGS".
    bool IsExcluded(std::string_view family) const;
    void AddExcluded(std::string_view family);
    void SetExcluded(const std::vector<std::string>& families);

private:
    TRemoteIniFile ini_;
};
