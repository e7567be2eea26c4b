#include "logdesk/data/dmCustomBddFwLogs.h"

#include <array>

std::string DatabaseConnectErrorText(int result)
{
    switch (result) {
    case dcrOk:
    case 1:
        return {};
    case dcrAccessDenied:
        return "Invalid user or password.";
    case dcrCannotConnect:
        return "Database unreachable.";
    case dcrUnknownDatabase:
        return "Go on \"Manage Collector\" menu and configure the archive location.";
    default:
        return "Connection error.";
    }
}

namespace {

const std::array<const char*, kLogFamilyCount> kLogTables = {
    "Log_Alarm", "Log_CONN", "Log_Filter", "Log_Smtp", "Log_LoadedFile", "firewall", "Log_Auth",
    "Log_Server", "Log_FilterStat", "Log_FilterRule", "Log_Count", "Log_CountRule", "Log_System",
    "Log_Vpn", "Log_Pop3", "Log_XVpn", "Log_Monitor", "Log_MonitIntf", "Log_Pvm", "Log_Ftp",
    "Log_SSL", "Log_WEB", "Log_Plugin", "Unknow table"};

// Family index by log type.
const std::array<int, 23> kFamilyOfLogType = {0, 1, 2, 3, 4, 14, 15, 18, 6, 7, 8, 10,
                                              12, 13, 16, 9, 11, 17, 19, 20, 21, 22, 23};

} // namespace

std::string LogTableName(int familyIndex)
{
    if (familyIndex < 0 || familyIndex >= kLogFamilyCount)
        return kLogTables.back();
    return kLogTables[static_cast<size_t>(familyIndex)];
}

int LogFamilyIndex(int logType)
{
    if (logType < 0 || logType >= static_cast<int>(kFamilyOfLogType.size()))
        return -1;
    return kFamilyOfLogType[static_cast<size_t>(logType)];
}
