#pragma once

#include "commonlib/StringList.h"
#include "commonlib/ZelDateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// Line grammar of section texts: "[name]" headers, "key=value" lines and
// comments after "#" (not inside double quotes, not after a backslash, never
// the first or the last character of a line; a line whose first non-blank is
// "#" is all comment).

// The comment (left-trimmed) and the content before it (right-trimmed when a
// comment was cut off).
void SplitLineComment(std::string_view line, std::string& comment, std::string& content);
// True for a header (only section is filled: the content after "[" without one
// closing "]") and for a line holding "="; a bare line gives key = content.
// A value in double quotes loses them.
bool ParseSectionLine(std::string_view line, std::string& section, std::string& key, std::string& value,
                      std::string& comment);

// A text of sections, line by line; reading and writing values keeps every
// other line, comment and blank line where it is. Section and key names
// compare without regard to case. Lists returned by value belong to the caller.
class TSections : public TStringList {
public:
    using TStringList::TStringList;

    bool ParseLine(std::string_view line, std::string& section, std::string& key, std::string& value,
                   std::string& comment) const;
    bool IsSectionLine(std::string_view line, std::string& name, std::string& comment) const;
    bool IsSectionHeader(std::string_view line, std::string& name) const;
    bool ParseKeyLine(std::string_view line, std::string& key, std::string& value, std::string& comment) const;
    std::string StripLineComment(std::string_view line) const;
    std::string GetLineComment(std::string_view line) const;
    std::string GetLineCommentDef(std::string_view line, std::string_view defaultComment) const;

    // The header's index, its body's first and last line (both -1 for an empty
    // body); -1 when there is no such section.
    int FindSection(std::string_view section, int& firstLine, int& lastLine) const;
    int SectionIndex(std::string_view section) const;
    int FindKeyInRange(std::string_view key, int from, int to, std::string& value, std::string& comment) const;
    // Looks in the first section of that name only.
    int FindKey(std::string_view section, std::string_view key, std::string& value, std::string& comment) const;
    int KeyIndex(std::string_view section, std::string_view key) const;
    // Looks in every section of that name.
    int FindKeyAnywhere(std::string_view section, std::string_view key, std::string& value,
                        std::string& comment) const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                           bool deleteFound = false);
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue);
    int64_t ReadInt64(std::string_view section, std::string_view key, int64_t defaultValue);
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue);
    // The value of the last line of the section whose key matches (without
    // regard to case) as it stands after the "=": surrounding blanks trimmed,
    // inner quotes, blanks and "#" kept; defaultValue when no line has the key.
    std::string ReadRawString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    TDateTime ReadDateTime(std::string_view section, std::string_view key, std::string_view dateFormat,
                           std::string_view timeFormat, TDateTime defaultValue);
    std::string ReadComment(std::string_view section, std::string_view key) const;

    // With deleteIfEmpty and an empty value the key is deleted instead. A value
    // that would not read back as it stands (a leading double quote, a "#",
    // blanks before the comment) is written between double quotes, or after
    // an opening one alone where that reads back; one that no form gives back
    // is written as it stands (KeepsValue tells).
    void WriteString(std::string_view section, std::string_view key, std::string_view value,
                     std::string_view comment = {}, bool deleteIfEmpty = false);
    // Whether WriteString writes the value so that ReadString gives it back,
    // also from the section's text (no line break in it).
    static bool KeepsValue(std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int64_t value, std::string_view comment = {});
    void WriteBool(std::string_view section, std::string_view key, bool value, std::string_view comment = {});
    void AppendLine(std::string_view section, std::string_view line);
    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);
    // Every header of that name (without regard to case) names newName
    // instead; what follows its "]" stays.
    void RenameSection(std::string_view section, std::string_view newName);
    void SetSectionComment(std::string_view section, std::string_view comment);

    TStringList GetSectionNames() const;
    // The first line (as it stands) whose trimmed text begins with "[" + section + "]"
    // (without regard to case); empty when none.
    std::string GetSectionHeaderLine(std::string_view section) const;
    TStringList GetNumberedSections(std::string_view prefix) const;
    // Those whose number lies from low to high.
    TStringList GetNumberedSectionsInRange(std::string_view prefix, int low, int high) const;
    // The number after prefix in name, -1 when name is no numbered name.
    static int KeyNumberAfterPrefix(std::string_view name, std::string_view prefix);
    TStringList ReadSectionKeys(std::string_view section) const;
    TStringList ReadSectionValues(std::string_view section) const;
    TStringList ReadSectionComments(std::string_view section) const;
    TStringList ReadSectionPairs(std::string_view section) const;
    TStringList GetNumberedKeys(std::string_view section, std::string_view prefix) const;
    TStringList ReadSectionLines(std::string_view section) const;
    // The lines that are not blank of the body SectionBody gives, as they stand.
    TStringList ReadSectionRaw(std::string_view section) const;
    // The lines [first, end) after the header of the first section of that
    // name (a header: the trimmed line begins with "[" and holds a "]") up to
    // the next header; first == end when there is no such section.
    void SectionBody(std::string_view section, int& first, int& end) const;
    // Appends other's sections: the raw lines of a section this list has go
    // to its end (without duplicates: unless a line of the same content,
    // comments stripped, is there); a new section comes last, after a blank
    // line when the last line is not empty.
    void MergeSections(const TSections& other, bool duplicates);
    void LoadFromStrings(const TStringList& lines);
    void LoadFromStrings(TStringList&& lines);

    // The trimmed rest of the last line of the section that begins with key
    // and "=" (without regard to case); empty when none does.
    void ReadLastValue(std::string_view section, std::string_view key, std::string& value) const;
    // The lines of the section whose key is prefix followed by a number, whole.
    TStringList ReadNumberedLines(std::string_view section, std::string_view prefix) const;
    // The trimmed text before the first "="; empty without "=".
    static void LineKey(std::string_view line, std::string& key);
    // The trimmed text after the first "=", one leading and one trailing
    // double quote removed; empty without "=".
    static void LineValue(std::string_view line, std::string& value);

    struct ParsedLine {
        bool isHeader = false;
        std::string section, key, value, comment;
    };

private:
    static ParsedLine Parse(std::string_view line);
    // Index of the first line after the header at headerIndex that is a header.
    int NextHeader(int headerIndex) const;
    // The texts that pick (line -> text or nullptr) takes from the non-header
    // lines of every section of that name (every section and the lines before
    // the first header when the name is empty).
    template <class Pick>
    TStringList CollectLines(std::string_view section, Pick pick) const;
};

// The lines that are no header, in order, of every section of that name
// (without regard to case), or of the whole text when section is empty; with
// remove they leave lines.
TStringList ExtractSectionLines(TStringList& lines, std::string_view section, bool remove);
// A header of that section name (without regard to case) is among the lines.
bool SectionExists(const TStringList& lines, std::string_view section);
