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

// One row of a lookup table; each table ends with a row whose code is empty.
struct TextRow
{
    const char* code;
    const char* value;
};

// The languages the monitor is translated into (the program's own codes).
inline constexpr TextRow SupportedLanguages[] = {
    {"en", "yes"}, {"fr", "yes"}, {"it", "yes"}, {"pt", "yes"}, {"es", "yes"}, {"de", "yes"},
    {"jp", "yes"}, {"kr", "yes"}, {"zh-CN", "yes"}, {"pl", "yes"}, {"", ""},
};

// Writing direction of each language: Japanese, Korean and Chinese are
// written left to right like the others.
inline constexpr TextRow LanguageDirections[] = {
    {"en", "LeftToRight"}, {"fr", "LeftToRight"}, {"it", "LeftToRight"}, {"pt", "LeftToRight"},
    {"es", "LeftToRight"}, {"de", "LeftToRight"}, {"jp", "LeftToRight"}, {"kr", "LeftToRight"},
    {"zh-CN", "LeftToRight"}, {"pl", "LeftToRight"}, {"", ""},
};

// Numeric language identifiers of the user's default language.
inline constexpr TextRow WindowsLanguageIds[] = {
    {"en", "1033"}, {"fr", "1036"}, {"it", "1040"}, {"pt", "1046"}, {"es", "3082"}, {"de", "1031"},
    {"jp", "1041"}, {"kr", "1042"}, {"zh-CN", "2052"}, {"pl", "1045"}, {"", ""},
};

inline constexpr TextRow KnowledgeBaseLanguages[] = {
    {"en", "us"}, {"fr", "fr"}, {"it", "us"}, {"pt", "us"}, {"es", "us"}, {"de", "us"},
    {"jp", "us"}, {"kr", "us"}, {"zh-CN", "us"}, {"pl", "us"}, {"", ""},
};

inline constexpr char TranslationFileSuffix[] = ".qm";

// Language of the help pages; "ENG" for a code without a row.
inline constexpr TextRow HelpLanguages[] = {{"en", "ENG"}, {"fr", "FRA"}, {"", ""}};

// Commands whose arguments are never written in clear, with the number of
// their masking rule: 4 and 9 hide every argument, 12 and 13 the RADIUS keys,
// 15 the login unless it is a rights request, the others the passwords.
inline constexpr TextRow HiddenCommandTable[] = {
    {"CA INITIALIZE", "0"},
    {"CA REMOVE", "1"},
    {"CONFIG AVP SERVER", "2"},
    {"CONFIG BACKUP", "3"},
    {"CONFIG CONSOLE SETPASSPHRASE", "4"},
    {"CONFIG HA INITIALIZE", "5"},
    {"CONFIG HA UPDATE", "6"},
    {"CONFIG LDAP EXTERNAL", "7"},
    {"CONFIG LDAP INITIALIZE", "8"},
    {"CONFIG LDAP PASSWORD", "9"},
    {"CONFIG RESTORE", "10"},
    {"USER CERTIFICATE CREATE", "11"},
    {"CONFIG AUTH RADIUS", "12"},
    {"CONFIG AUTH ALTRADIUS", "13"},
    {"USER PASSWORD", "14"},
    {"AUTH", "15"},
    {"", ""},
};

// The value of the code's row, or null when the table has no such row.
inline const char* lookup(const TextRow* table, const char* code)
{
    for (const TextRow* row = table; row->code[0] != '\0'; ++row) {
        if (qstrcmp(row->code, code) == 0)
            return row->value;
    }
    return nullptr;
}

} // namespace StartupTables
