#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An INI document held in memory: created on a file name and loaded from that
// file when it exists, never written back by itself. It can be replaced as a
// whole from comma text, filled part by part and committed, and read back as
// lines or comma text. Its lines are kept as they came: reads and writes work
// on them in place (a new key goes to the end of its section, a new section to
// the end of the document), so the lines hash the same on both ends of a link.
// Section and key names compare without regard to case.
class TRemoteIniFile {
public:
    explicit TRemoteIniFile(TPath fileName);

    const TPath& FileName() const { return fileName_; }

    // The whole content from the lines of a comma text.
    bool SetCommaText(std::string_view text);
    // The lines of a comma text appended to the pending part.
    bool AddPartCommaText(std::string_view text);
    // The pending lines become the whole content; the pending part is emptied.
    bool CommitPart();
    std::string CommaText() const { return lines_.CommaText(); }
    const TStringList& Lines() const { return lines_; }
    void SetLines(TStringList lines) { lines_ = std::move(lines); }
    void AppendLines(const TStringList& lines) { lines_.AddStrings(lines); }
    // Writes the lines to a file only the user may read (they may hold
    // passwords), replacing the former file at once; false when it cannot.
    bool WriteLinesToFile(const TPath& path) const;
    // Appends the sections of an INI file that the document does not hold;
    // total: sections in the file, skipped: those already present (both 0
    // when the file does not exist). A section that accept refuses (given the
    // file and the section's name) is not appended and counts in rejected.
    using TSectionCheck = std::function<bool(const TRemoteIniFile& file, const std::string& section)>;
    void ImportFile(const TPath& path, int& total, int& skipped, const TSectionCheck& accept = {},
                    int* rejected = nullptr);

    // Section names in document order.
    std::vector<std::string> ReadSections() const;
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The "key=value" lines of a section.
    TStringList ReadSectionValues(std::string_view section) const;
    // The section's header and key lines as they stand.
    TStringList SectionText(std::string_view section) const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The default for an absent key or a value that is not a decimal integer.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // Read as an integer: non-zero is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // The shortest decimal form of up to 15 significant digits, "." as separator.
    void WriteFloat(std::string_view section, std::string_view key, double value);
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);

    // The name of a header line "[name]", or false.
    static bool IsSectionHeader(std::string_view line, std::string& name);

private:
    struct TSpan {
        int header = -1;   // -1: no such section
        int end = 0;       // one past its last line
    };
    TSpan FindSection(std::string_view section) const;
    // The line of the key inside the section, -1 when absent.
    int FindKey(const TSpan& span, std::string_view key) const;

    TPath fileName_;
    TStringList lines_;
    TStringList pending_;
};
