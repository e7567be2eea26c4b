#pragma once

// Constant texts of the monitor, fixed at build time and shared by the
// folder functions and the value formatters. Unit texts are translated in
// their context ("DATE_N", "STRINGS") where they are used.

#include <QtGlobal>

namespace StartupTables {

// Folder names of the program folders.
inline constexpr char MakerFolder[] = "Tavrik";
inline constexpr char SuiteFolder[] = "Helm";
inline constexpr char MonitorFolder[] = "Monitor";
inline constexpr char LocalTempFolder[] = "Temp";
inline constexpr char ReportsFolder[] = "Reports";
inline constexpr char LogsFolder[] = "Logs";

// Words of the relative dates: yesterday, tomorrow.
inline constexpr const char* RelativeDayWords[] = {
    QT_TRANSLATE_NOOP("DATE_N", "Yesterday at"),
    QT_TRANSLATE_NOOP("DATE_N", "Tomorrow at"),
};

// Duration units: milliseconds, seconds, minutes, hours, days, weeks.
inline constexpr const char* DurationUnitTexts[] = {
    QT_TRANSLATE_NOOP("STRINGS", "%1ms"), QT_TRANSLATE_NOOP("STRINGS", "%1s"),
    QT_TRANSLATE_NOOP("STRINGS", "%1m"),  QT_TRANSLATE_NOOP("STRINGS", "%1h"),
    QT_TRANSLATE_NOOP("STRINGS", "%1d"),  QT_TRANSLATE_NOOP("STRINGS", "%1w"),
};

// Size units: the whole forms for units 0 (B or b) to 3 (GB or Gb), then
// the forms with two fraction digits for units 1 to 3.
inline constexpr const char* ByteUnitTexts[] = {
    QT_TRANSLATE_NOOP("STRINGS", "%1 B"),     QT_TRANSLATE_NOOP("STRINGS", "%1 KB"),
    QT_TRANSLATE_NOOP("STRINGS", "%1 MB"),    QT_TRANSLATE_NOOP("STRINGS", "%1 GB"),
    QT_TRANSLATE_NOOP("STRINGS", "%1,%2 KB"), QT_TRANSLATE_NOOP("STRINGS", "%1,%2 MB"),
    QT_TRANSLATE_NOOP("STRINGS", "%1,%2 GB"),
};
inline constexpr const char* BitUnitTexts[] = {
    QT_TRANSLATE_NOOP("STRINGS", "%1 b"),     QT_TRANSLATE_NOOP("STRINGS", "%1 Kb"),
    QT_TRANSLATE_NOOP("STRINGS", "%1 Mb"),    QT_TRANSLATE_NOOP("STRINGS", "%1 Gb"),
    QT_TRANSLATE_NOOP("STRINGS", "%1,%2 Kb"), QT_TRANSLATE_NOOP("STRINGS", "%1,%2 Mb"),
    QT_TRANSLATE_NOOP("STRINGS", "%1,%2 Gb"),
};

} // namespace StartupTables
