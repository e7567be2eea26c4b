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

namespace StartupTables {

// One row of a language table; each table ends with a row whose code is empty.
struct LanguageRow
{
    const char* code;
    const char* value;
};

// The languages the monitor is translated into (the program's own codes).
inline constexpr LanguageRow SupportedLanguages[] = {
    {"en", "yes"}, {"fr", "yes"}, {"it", "yes"}, {"pt", "yes"}, {"es", "yes"}, {"de", "yes"},
    {"jp", "yes"}, {"kr", "yes"}, {"zh-CN", "yes"}, {"pl", "yes"}, {"", ""},
};

// Writing direction of each language: Japanese, Korean and Chinese are
// written left to right like the others.
inline constexpr LanguageRow LanguageDirections[] = {
    {"en", "LeftToRight"}, {"fr", "LeftToRight"}, {"it", "LeftToRight"}, {"pt", "LeftToRight"},
    {"es", "LeftToRight"}, {"de", "LeftToRight"}, {"jp", "LeftToRight"}, {"kr", "LeftToRight"},
    {"zh-CN", "LeftToRight"}, {"pl", "LeftToRight"}, {"", ""},
};

// Numeric language identifiers of the user's default language.
inline constexpr LanguageRow WindowsLanguageIds[] = {
    {"en", "1033"}, {"fr", "1036"}, {"it", "1040"}, {"pt", "1046"}, {"es", "3082"}, {"de", "1031"},
    {"jp", "1041"}, {"kr", "1042"}, {"zh-CN", "2052"}, {"pl", "1045"}, {"", ""},
};

inline constexpr LanguageRow KnowledgeBaseLanguages[] = {
    {"en", "us"}, {"fr", "fr"}, {"it", "us"}, {"pt", "us"}, {"es", "us"}, {"de", "us"},
    {"jp", "us"}, {"kr", "us"}, {"zh-CN", "us"}, {"pl", "us"}, {"", ""},
};

inline constexpr char TranslationFileSuffix[] = ".qm";

// The value of the code's row, or null when the table has no such row.
inline const char* lookup(const LanguageRow* table, const char* code)
{
    for (const LanguageRow* row = table; row->code[0] != '\0'; ++row) {
        if (qstrcmp(row->code, code) == 0)
            return row->value;
    }
    return nullptr;
}

} // namespace StartupTables
