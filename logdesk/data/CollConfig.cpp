#include "logdesk/data/CollConfig.h"

#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogdeskFolders.h"

#include <algorithm>

const std::array<const char*, 18> TCollConfig::ScannedFamilies = {
    "alarm", "connection", "filter", "smtp", "pop3", "xvpn",    "pvm", "auth", "server",
    "filterstat", "count", "system", "vpn", "monitor", "ftp", "ssl", "web",  "plugin",
};

namespace {

constexpr const char* kConfig = "Config";
constexpr const char* kTraceSection = "TRACEACTI";
constexpr const char* kExcludedLogs = "EXCLUDEDLOGS";
constexpr const char* kSyslogDumpDir = "SyslogDumpDir";

struct TFlagKey {
    const char* section;
    const char* key;
    bool defaultValue;
};

TFlagKey KeyOf(TCollFlag flag)
{
    switch (flag) {
    case TCollFlag::Trace: return {kTraceSection, "Trace", false};
    case TCollFlag::BypassSyslog: return {kConfig, "BYPASSSYSLOG", false};
    case TCollFlag::EraseFwLog: return {kConfig, "EraseFwLog", false};
    case TCollFlag::KeepLocalCopy: return {kConfig, "KeepLocalCopy", false};
    case TCollFlag::NoRotation: return {kConfig, "NOROTATION", false};
    case TCollFlag::DropOlderTable: return {kConfig, "DROPOLDERTABLE", false};
    case TCollFlag::DumpToSyslogFile: return {kConfig, "DumpToSyslogFile", true};
    case TCollFlag::SavePasswd: return {kConfig, "SAVEPASSWD", false};
    }
    return {kConfig, "", false};
}

const char* KeyOf(TCollNumber number)
{
    switch (number) {
    case TCollNumber::Buffer: return "Buffer";
    case TCollNumber::Priority: return "PRIORITY";
    case TCollNumber::DefaultPort: return "DEFAULTPORT";
    case TCollNumber::NbItemsCache: return "NBITEMSCACHE";
    case TCollNumber::KeepNbDay: return "KEEPNBDAY";
    }
    return "";
}

std::string Quoted(std::string_view family)
{
    return "\"" + std::string(family) + "\"";
}

} // namespace

TCollConfig::TCollConfig() : ini_(kFileName) {}

bool TCollConfig::LoadFromCommaText(std::string_view text)
{
    return ini_.SetCommaText(text);
}

bool TCollConfig::Read(TCollFlag flag) const
{
    const TFlagKey key = KeyOf(flag);
    return ini_.ReadBool(key.section, key.key, key.defaultValue);
}

void TCollConfig::Write(TCollFlag flag, bool value)
{
    const TFlagKey key = KeyOf(flag);
    ini_.WriteBool(key.section, key.key, value);
}

int32_t TCollConfig::Read(TCollNumber number) const
{
    switch (number) {
    case TCollNumber::Buffer: return std::clamp(ini_.ReadInteger(kConfig, KeyOf(number), 1), 1, 5);
    case TCollNumber::Priority: return std::clamp(ini_.ReadInteger(kConfig, KeyOf(number), 3), 0, 5);
    case TCollNumber::DefaultPort: {
        const int32_t port = ini_.ReadInteger(kConfig, KeyOf(number), kDefaultPort);
        return port <= 1024 || port > 65535 ? kDefaultPort : port;
    }
    case TCollNumber::NbItemsCache: return std::clamp(ini_.ReadInteger(kConfig, KeyOf(number), 200000), 0, 1000000);
    case TCollNumber::KeepNbDay: return std::clamp(ini_.ReadInteger(kConfig, KeyOf(number), 700), 1, 2000);
    }
    return 0;
}

void TCollConfig::Write(TCollNumber number, int32_t value)
{
    ini_.WriteInteger(kConfig, KeyOf(number), value);
}

TPath TCollConfig::SyslogDumpDir() const
{
    if (!ini_.ValueExists(kConfig, kSyslogDumpDir))
        return LogdeskFolders().CollectorFolder / "Syslog_Dump";
    return AnsiToPath(ini_.ReadString(kConfig, kSyslogDumpDir, ""));
}

void TCollConfig::SetSyslogDumpDir(const TPath& folder)
{
    ini_.WriteString(kConfig, kSyslogDumpDir, PathToAnsiField(folder, TAnsiPeer::LogCollector));
}

std::string TCollConfig::ExcludedLogs() const
{
    return ini_.ReadString(kConfig, kExcludedLogs, "");
}

bool TCollConfig::IsExcluded(std::string_view family) const
{
    return ExcludedLogs().find(Quoted(family)) != std::string::npos;
}

void TCollConfig::AddExcluded(std::string_view family)
{
    if (!IsExcluded(family))
        ini_.WriteString(kConfig, kExcludedLogs, ExcludedLogs() + Quoted(family) + ", ");
}

void TCollConfig::SetExcluded(const std::vector<std::string>& families)
{
    std::string value;
    for (const std::string& family : families)
        value += Quoted(family) + ", ";
    ini_.WriteString(kConfig, kExcludedLogs, value);
}
