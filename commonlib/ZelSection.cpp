/*
 * Reads and edits sectioned key=value text that is held as a plain list of lines, so lines an edit
 * does not touch keep their order, blanks and comments. There is no index: each query scans the
 * lines again, and a line number found earlier no longer holds after an insert or a delete. Lines
 * are read in two ways. Parse goes through SplitLineComment and takes off comments and enclosing
 * quotes; IsSectionHeader looks at the trimmed line as it stands, and SectionBody, the raw
 * readers, MergeSections and the free functions at the end find their sections with it.
 */
#include "commonlib/ZelSection.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <cstring>

// Walks from mark to mark and cuts at the first "#" outside quotes: key="a#b" # note gives the
// content key="a#b" and the comment "note". The quotes stay in the content.
void SplitLineComment(std::string_view line, std::string& comment, std::string& content)
{
    size_t first = line.find_first_not_of(" \t");
    // A line that starts with the mark is all comment, so it has no content, not even a blank one.
    if (first != std::string_view::npos && line[first] == '#') {
        comment.assign(TrimmedLeftView(line.substr(first + 1)));
        content.clear();
        return;
    }
    // The last character never begins a comment. Only the double quotes and
    // the "#" before it count; the scan jumps from one to the next.
    const size_t end = line.empty() ? 0 : line.size() - 1;
    const auto next = [&](char c, size_t from) {
        const void* found = from < end ? std::memchr(line.data() + from, c, end - from) : nullptr;
        return found ? static_cast<size_t>(static_cast<const char*>(found) - line.data()) : end;
    };
    size_t hash = next('#', 0), quote = next('"', 0);
    bool quoted = false;
    while (true) {
        // Inside quotes only the next quote matters. If none is left, quote equals end and the
        // loop stops, so an unclosed quote hides every later "#".
        const size_t i = quoted ? quote : std::min(hash, quote);
        if (i >= end)
            break;
        // A backslash keeps a "#" from starting a comment and a quote from closing a run, but a
        // quote after a backslash still opens one. The backslash stays in the content.
        const bool escaped = i > 0 && line[i - 1] == '\\';
        if (line[i] == '"') {
            if (!quoted)
                quoted = true;
            else if (!escaped)
                quoted = false;
            quote = next('"', i + 1);
            // Marks passed over inside the quotes are left behind here; otherwise the next round
            // would cut at one of them.
            if (hash < i)
                hash = next('#', i + 1);
        } else if (i > 0 && !escaped) {
            // Assigned, not replaced: a caller's buffers serve line after line.
            content.assign(TrimmedRightView(line.substr(0, i)));
            comment.assign(TrimmedLeftView(line.substr(i + 1)));
            return;
        } else {
            hash = next('#', i + 1);
        }
    }
    // Without a comment the line is kept whole, trailing blanks included; only a cut content is
    // trimmed.
    content = line;
    comment.clear();
}

namespace {

enum class LineKind { Other, Header, Key };

// Sorts a line into header, key line or other, and fills all outputs in each case. A header needs
// its "[" in the first column here, while IsSectionHeader also takes an indented one.
LineKind ParseLineKind(std::string_view line, std::string& section, std::string& key, std::string& value,
                       std::string& comment)
{
    section.clear();
    key.clear();
    value.clear();
    std::string content;
    SplitLineComment(line, comment, content);
    if (!content.empty() && content[0] == '[') {
        section = content.substr(1);
        // A missing "]" is accepted: "[a" names the section "a".
        if (!section.empty() && section.back() == ']')
            section.pop_back();
        return LineKind::Header;
    }
    size_t eq = content.find('=');
    if (eq == std::string::npos) {
        // A line without "=" keeps its whole content as the key, which is how ReadSectionKeys
        // comes to list such lines.
        key = content;
        return LineKind::Other;
    }
    // The split is at the first "=", and neither side is trimmed: "a = 1" gives the key "a " and
    // the value " 1".
    key = content.substr(0, eq);
    value = content.substr(eq + 1);
    // The closing quote is taken off only after an opening one, and may be absent. WriteString
    // relies on this when it writes an opening quote alone.
    if (!value.empty() && value[0] == '"') {
        value.erase(0, 1);
        if (!value.empty() && value.back() == '"')
            value.pop_back();
    }
    return LineKind::Key;
}

} // namespace

bool ParseSectionLine(std::string_view line, std::string& section, std::string& key, std::string& value,
                      std::string& comment)
{
    return ParseLineKind(line, section, key, value, comment) != LineKind::Other;
}

TSections::ParsedLine TSections::Parse(std::string_view line)
{
    ParsedLine p;
    p.isHeader = ParseLineKind(line, p.section, p.key, p.value, p.comment) == LineKind::Header;
    return p;
}

bool TSections::ParseLine(std::string_view line, std::string& section, std::string& key, std::string& value,
                          std::string& comment) const
{
    return ParseSectionLine(line, section, key, value, comment);
}

bool TSections::IsSectionLine(std::string_view line, std::string& name, std::string& comment) const
{
    ParsedLine p = Parse(line);
    // "[]" is no named section, yet NextHeader still stops at it. On false the outputs keep their
    // old contents.
    if (!p.isHeader || p.section.empty())
        return false;
    name = p.section;
    comment = p.comment;
    return true;
}

// The name runs to the first "]", and what follows is ignored: "  [a] # x" gives "a". Unlike
// Parse, a line without "]" is refused, and name is then left as it was.
bool TSections::IsSectionHeader(std::string_view line, std::string& name) const
{
    const std::string_view trimmed = TrimmedView(line);
    if (trimmed.empty() || trimmed[0] != '[')
        return false;
    const size_t close = trimmed.find(']');
    if (close == std::string_view::npos)
        return false;
    name = trimmed.substr(1, close - 1);
    return true;
}

bool TSections::ParseKeyLine(std::string_view line, std::string& key, std::string& value,
                             std::string& comment) const
{
    std::string section;
    return ParseSectionLine(line, section, key, value, comment);
}

std::string TSections::StripLineComment(std::string_view line) const
{
    std::string comment, content;
    SplitLineComment(line, comment, content);
    return content;
}

std::string TSections::GetLineComment(std::string_view line) const
{
    std::string comment, content;
    SplitLineComment(line, comment, content);
    return comment;
}

std::string TSections::GetLineCommentDef(std::string_view line, std::string_view defaultComment) const
{
    std::string comment = GetLineComment(line);
    return comment.empty() ? std::string(defaultComment) : comment;
}

// Gives Count() when no header follows, so the result is always one past the last line of the
// section.
int TSections::NextHeader(int headerIndex) const
{
    int i = headerIndex + 1;
    while (i < Count() && !Parse((*this)[i]).isHeader)
        ++i;
    return i;
}

int TSections::FindSection(std::string_view section, int& firstLine, int& lastLine) const
{
    for (int i = 0; i < Count(); ++i) {
        ParsedLine p = Parse((*this)[i]);
        if (p.isHeader && !p.section.empty() && SameText(p.section, section)) {
            int next = NextHeader(i);
            firstLine = next > i + 1 ? i + 1 : -1;
            lastLine = next > i + 1 ? next - 1 : -1;
            return i;
        }
    }
    firstLine = lastLine = -1;
    return -1;
}

int TSections::SectionIndex(std::string_view section) const
{
    int first, last;
    return FindSection(section, first, last);
}

int TSections::FindKeyInRange(std::string_view key, int from, int to, std::string& value,
                              std::string& comment) const
{
    // This also takes the -1 bounds that FindSection gives for a section without lines.
    if (from < 0 || to < from)
        return -1;
    for (int i = from; i <= to && i < Count(); ++i) {
        ParsedLine p = Parse((*this)[i]);
        // The first match wins. Value and comment are written only on a match, so a caller's texts
        // survive a failed search.
        if (!p.isHeader && !p.key.empty() && SameText(p.key, key)) {
            value = p.value;
            comment = p.comment;
            return i;
        }
    }
    return -1;
}

int TSections::FindKey(std::string_view section, std::string_view key, std::string& value,
                       std::string& comment) const
{
    int first, last;
    if (FindSection(section, first, last) < 0)
        return -1;
    return FindKeyInRange(key, first, last, value, comment);
}

int TSections::KeyIndex(std::string_view section, std::string_view key) const
{
    std::string value, comment;
    return FindKey(section, key, value, comment);
}

// A line that ReadSectionKeys takes: a key or a value that is not blank.
static bool IsKeyLine(const TSections::ParsedLine& p)
{
    return !Trim(p.key).empty() || !p.value.empty();
}

// Hands each parsed line of the section to pick, which returns the text to collect or nullptr to
// skip the line. The text must stay alive until Add has taken it. An empty section name takes the
// lines of all sections, and sections that share a name are read as one.
template <class Pick>
TStringList TSections::CollectLines(std::string_view section, Pick pick) const
{
    TStringList result;
    bool inside = section.empty();
    for (const std::string& line : lines_) {
        ParsedLine p = Parse(line);
        if (p.isHeader)
            inside = section.empty() || SameText(p.section, section);
        else if (const std::string* text = inside ? pick(p) : nullptr)
            result.Add(*text);
    }
    return result;
}

// Goes on into later sections of the same name, where FindKey stops after the first. An empty
// section name starts in the lines before the first header and does not mean all sections, as it
// does in CollectLines.
int TSections::FindKeyAnywhere(std::string_view section, std::string_view key, std::string& value,
                               std::string& comment) const
{
    int found = -1;
    bool inside = section.empty();
    for (int i = 0; i < Count() && found < 0; ++i) {
        ParsedLine p = Parse((*this)[i]);
        if (p.isHeader)
            inside = SameText(p.section, section);
        else if (inside && !p.key.empty() && SameText(p.key, key)) {
            value = p.value;
            comment = p.comment;
            found = i;
        }
    }
    return found;
}

std::string TSections::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                  bool deleteFound)
{
    std::string value, comment;
    int index = FindKeyAnywhere(section, key, value, comment);
    if (index < 0)
        return std::string(defaultValue);
    // The value is already a copy, so deleting its line does not affect the result.
    if (deleteFound)
        Delete(index);
    return value;
}

int32_t TSections::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue)
{
    int32_t value;
    // The default serves twice: as text when the key is absent, and directly when the value is no
    // number.
    return TryStrToInt(ReadString(section, key, std::to_string(defaultValue)), value) ? value : defaultValue;
}

int64_t TSections::ReadInt64(std::string_view section, std::string_view key, int64_t defaultValue)
{
    int64_t value;
    return TryStrToInt64(ReadString(section, key, std::to_string(defaultValue)), value) ? value : defaultValue;
}

bool TSections::ReadBool(std::string_view section, std::string_view key, bool defaultValue)
{
    std::string text = ReadString(section, key, defaultValue ? "1" : "0");
    // Any other text that is present gives false, even when the default is true.
    return text == "1" || SameText(text, "ON") || SameText(text, "TRUE") || SameText(text, "YES");
}

TDateTime TSections::ReadDateTime(std::string_view section, std::string_view key, std::string_view dateFormat,
                                  std::string_view timeFormat, TDateTime defaultValue)
{
    TDateTime value = defaultValue;
    // A failed parse may have touched value, so the default is returned in its place.
    return TryParseDateTimeFmt(dateFormat, timeFormat, ReadString(section, key, ""), value) ? value : defaultValue;
}

std::string TSections::ReadComment(std::string_view section, std::string_view key) const
{
    std::string value, comment;
    return FindKey(section, key, value, comment) < 0 ? std::string() : Trim(comment);
}

bool TSections::KeepsValue(std::string_view value)
{
    if (value.find_first_of("\r\n") != std::string_view::npos)   // the line would end there
        return false;
    // Writes the value into a scratch list and compares what is read back. Line breaks are tested
    // beforehand because the scratch list holds the line as one entry and would not show the
    // break.
    TSections probe;
    probe.WriteString("s", "k", value);
    return probe.ReadString("s", "k", "") == value;
}

// Builds the new line first, then replaces the key's line, adds a line to the section, or appends
// a new section, depending on what the list already holds.
void TSections::WriteString(std::string_view section, std::string_view key, std::string_view value,
                            std::string_view comment, bool deleteIfEmpty)
{
    if (deleteIfEmpty && value.empty()) {
        DeleteKey(section, key);
        return;
    }
    const std::string commentText = Trim(comment).empty() ? std::string() : "	# " + std::string(comment);
    // A value that begins with a double quote, or that the comment mark or
    // the comment would cut, is written between double quotes, or after an
    // opening one alone (a value whose "#" a closing quote would free), so
    // that it reads back as it is.
    std::string line = std::string(key) + "=" + std::string(value) + commentText;
    // For the key k and the value a#b the plain line k=a#b would read back as "a", so k="a#b" is
    // written. When neither quoted form reads back either, the plain line stays; KeepsValue lets a
    // caller test a value beforehand.
    if (Parse(line).value != value)
        for (const char* closing : {"\"", ""}) {
            std::string quoted = std::string(key) + "=\"" + std::string(value) + closing + commentText;
            if (Parse(quoted).value == value) {
                line = std::move(quoted);
                break;
            }
        }
    int first, last;
    int header = FindSection(section, first, last);
    if (header < 0) {
        // One blank line sets the new section apart, unless the list is empty or already ends in
        // one.
        if (!Empty() && !Trim(lines_.back()).empty())
            Add("");
        Add("[" + std::string(section) + "]");
        Add(std::move(line));
        return;
    }
    std::string oldValue, oldComment;
    int index = FindKeyInRange(key, first, last, oldValue, oldComment);
    if (index >= 0) {
        // When neither value nor comment changes, the line is left exactly as it was typed.
        if (oldValue != value || oldComment != comment)
            (*this)[index] = std::move(line);
        return;
    }
    // A section without lines has last at -1, so the search starts at the header. Going back over
    // blank lines puts the key under the last written line: header 3, key 4, blank 5 inserts at 5,
    // and the blank stays in front of the next section.
    int at = last >= 0 ? last : header;
    while (at > header && Trim((*this)[at]).empty())
        --at;
    Insert(at + 1, std::move(line));
}

void TSections::WriteInteger(std::string_view section, std::string_view key, int64_t value, std::string_view comment)
{
    WriteString(section, key, std::to_string(value), comment);
}

void TSections::WriteBool(std::string_view section, std::string_view key, bool value, std::string_view comment)
{
    WriteInteger(section, key, value ? 1 : 0, comment);
}

// Adds the line as it is, with no quoting and no look for an equal key. Only truly empty lines
// count as gaps here, whereas WriteString also skips lines of blanks.
void TSections::AppendLine(std::string_view section, std::string_view line)
{
    int header = SectionIndex(section);
    if (header < 0) {
        if (!Empty() && !lines_.back().empty())
            Add("");
        Add("[" + std::string(section) + "]");
        Add(std::string(line));
        return;
    }
    // For a section without lines this is the header itself, and the new line goes right below it.
    int at = NextHeader(header) - 1;
    while (at > header && (*this)[at].empty())
        --at;
    Insert(at + 1, std::string(line));
}

void TSections::DeleteKey(std::string_view section, std::string_view key)
{
    // Removes one line only, the first with this key; an absent key changes nothing.
    int index = KeyIndex(section, key);
    if (index >= 0)
        Delete(index);
}

void TSections::EraseSection(std::string_view section)
{
    bool inside = false;
    std::vector<std::string> kept;
    for (const std::string& line : lines_) {
        ParsedLine p = Parse(line);
        // The flag is set before the line is judged, so the header goes along with its lines.
        // Every section of this name is dropped, the lines before the first header stay, and an
        // empty name erases nothing.
        if (p.isHeader)
            inside = !p.section.empty() && SameText(p.section, section);
        if (!inside)
            kept.push_back(line);
    }
    lines_ = std::move(kept);
}

void TSections::RenameSection(std::string_view section, std::string_view newName)
{
    for (std::string& line : lines_) {
        std::string name;
        if (!IsSectionHeader(line, name) || !SameText(name, section))
            continue;
        const size_t open = line.find('[');
        // Only the text between the brackets is replaced: "  [old] # x" becomes "  [new] # x".
        // IsSectionHeader has made sure that both brackets are there.
        line = line.substr(0, open + 1) + std::string(newName) + line.substr(line.find(']', open));
    }
}

void TSections::SetSectionComment(std::string_view section, std::string_view comment)
{
    int header = SectionIndex(section);
    if (header < 0)
        return;
    // The name comes from the header and not from the argument, so its spelling is kept. A blank
    // comment removes the old one.
    std::string line = "[" + Trim(Parse((*this)[header]).section) + "]";
    if (!Trim(comment).empty())
        line += "	# " + Trim(comment);
    (*this)[header] = std::move(line);
}

std::string TSections::GetSectionHeaderLine(std::string_view section) const
{
    const std::string header = "[" + std::string(section) + "]";
    // Only the start of the line is compared, so a header with a comment matches and is returned
    // as stored.
    for (const std::string& line : lines_)
        if (SameText(Trim(line).substr(0, header.size()), header))
            return line;
    return {};
}

TStringList TSections::GetSectionNames() const
{
    TStringList names;
    std::string name, comment;
    // A section that occurs twice is listed twice.
    for (const std::string& line : lines_)
        if (IsSectionLine(line, name, comment))
            names.Add(name);
    return names;
}

// Gives 12 for the name "Rule12" and the prefix "rule". A bare prefix, another prefix or a rest
// that is no number gives -1, so callers cannot tell a real -1 from a failure.
int TSections::KeyNumberAfterPrefix(std::string_view name, std::string_view prefix)
{
    int32_t number;
    if (name.size() <= prefix.size() || !SameText(name.substr(0, prefix.size()), prefix) ||
        !TryStrToInt(name.substr(prefix.size()), number))
        return -1;
    return number;
}

TStringList TSections::GetNumberedSections(std::string_view prefix) const
{
    TStringList result;
    for (const std::string& name : GetSectionNames())
        if (KeyNumberAfterPrefix(name, prefix) != -1)
            result.Add(name);
    return result;
}

TStringList TSections::GetNumberedSectionsInRange(std::string_view prefix, int low, int high) const
{
    TStringList result;
    // The test for -1 is needed on its own: a range that reaches below zero would otherwise let in
    // names without a number.
    for (const std::string& name : GetSectionNames())
        if (const int number = KeyNumberAfterPrefix(name, prefix); number != -1 && number >= low && number <= high)
            result.Add(name);
    return result;
}

TStringList TSections::ReadSectionKeys(std::string_view section) const
{
    // ReadSectionComments and ReadSectionPairs use the same test, so their entries match these by
    // index. ReadSectionValues skips lines with an empty value and does not line up with them.
    return CollectLines(section, [](const ParsedLine& p) { return IsKeyLine(p) ? &p.key : nullptr; });
}

TStringList TSections::ReadSectionValues(std::string_view section) const
{
    return CollectLines(section, [](const ParsedLine& p) { return p.value.empty() ? nullptr : &p.value; });
}

TStringList TSections::ReadSectionComments(std::string_view section) const
{
    return CollectLines(section, [](const ParsedLine& p) { return IsKeyLine(p) ? &p.comment : nullptr; });
}

TStringList TSections::ReadSectionPairs(std::string_view section) const
{
    // The text lives outside the lambda because CollectLines still reads it through the returned
    // pointer after the lambda has ended. It is overwritten for each line.
    std::string pair;
    return CollectLines(section, [&pair](const ParsedLine& p) {
        pair = p.key + "=" + p.value;
        return IsKeyLine(p) ? &pair : nullptr;
    });
}

// The value of the digits (after an optional sign) at the start of text.
static int64_t LeadingNumber(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    // The limit stops the loop once the value has reached 32-bit size, so a long run of digits
    // cannot overflow the 64 bits.
    while (i < text.size() && IsDigitChar(text[i]) && value < INT32_MAX)
        value = value * 10 + (text[i++] - '0');
    return negative ? -value : value;
}

TStringList TSections::GetNumberedKeys(std::string_view section, std::string_view prefix) const
{
    TStringList result;
    for (const std::string& key : ReadSectionKeys(section)) {
        if (key.size() <= prefix.size() || !SameText(std::string_view(key).substr(0, prefix.size()), prefix))
            continue;
        std::string_view rest = std::string_view(key).substr(prefix.size());
        int32_t number;
        // Keeps a key whose rest is a whole number or does not begin with a nonzero one. With the
        // prefix "Port", "Port12" and "PortX" stay, while "Port12b" is left out.
        if (TryStrToInt(rest, number) || LeadingNumber(rest) == 0)
            result.Add(key);
    }
    return result;
}

TStringList TSections::ReadSectionLines(std::string_view section) const
{
    TStringList result;
    for (const std::string& line : ReadSectionRaw(section)) {
        // Lines that hold only a comment become empty and drop out. Quotes are kept, unlike in the
        // values that Parse gives.
        std::string content = StripLineComment(line);
        if (!Trim(content).empty())
            result.Add(std::move(content));
    }
    return result;
}

// Adds the sections of other to this list. A section not yet here is appended with its lines; one
// that exists gets its new lines at its end. The lines come from ReadSectionRaw, so comment lines
// come along and blank ones do not.
void TSections::MergeSections(const TSections& other, bool duplicates)
{
    for (const std::string& section : other.GetSectionNames()) {
        const TStringList lines = other.ReadSectionRaw(section);
        int header = 0;
        std::string name;
        // The order of the two tests matters: IsSectionHeader fills name, which SameText then
        // compares.
        while (header < Count() && !(IsSectionHeader((*this)[header], name) && SameText(name, section)))
            ++header;
        if (header == Count()) {
            if (Count() > 0 && !Trim((*this)[Count() - 1]).empty())
                Add("");
            Add("[" + section + "]");
            AddStrings(lines);
            continue;
        }
        int end = header + 1;
        while (end < Count() && !IsSectionHeader((*this)[end], name))
            ++end;
        for (const std::string& line : lines) {
            bool present = false;
            // Comments do not count, so "a=1 # x" is already present as "a=1". With duplicates set
            // the loop never runs and every line is added.
            for (int i = header + 1; !duplicates && !present && i < end; ++i)
                present = StripLineComment((*this)[i]) == StripLineComment(line);
            // Moving end along keeps the lines in their order and makes the next comparison
            // include the ones just added.
            if (!present)
                Insert(end++, line);
        }
    }
}

std::string TSections::ReadRawString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    std::string value(defaultValue);
    for (const std::string& line : ReadSectionRaw(section)) {
        const size_t equal = line.find('=');
        // The last matching line wins. Spaces around the key are ignored, but quotes and comment
        // remain in the value: k = "a" # c gives "a" # c.
        if (equal != std::string::npos && SameText(Trim(line.substr(0, equal)), key))
            value = Trim(line.substr(equal + 1));
    }
    return value;
}

TStringList TSections::ReadSectionRaw(std::string_view section) const
{
    TStringList result;
    int first = 0, end = 0;
    SectionBody(section, first, end);
    for (int i = first; i < end; ++i)
        if (!TrimmedView((*this)[i]).empty())
            result.Add((*this)[i]);
    return result;
}

// Gives the body as a half-open range, from first up to but not including end; only the first
// section of this name is considered.
void TSections::SectionBody(std::string_view section, int& first, int& end) const
{
    std::string name;
    int i = 0;
    while (i < Count() && !(IsSectionHeader((*this)[i], name) && SameText(name, section)))
        ++i;
    // A missing section leaves i at Count(), and the limit then makes first and end equal, an
    // empty range that callers loop over without a special case.
    first = end = std::min(i + 1, Count());
    while (end < Count() && !IsSectionHeader((*this)[end], name))
        ++end;
}

void TSections::LoadFromStrings(const TStringList& lines)
{
    // The argument must be another list than this one, since clearing comes before copying.
    Clear();
    AddStrings(lines);
}

void TSections::LoadFromStrings(TStringList&& lines)
{
    TStringList::operator=(std::move(lines));
}

void TSections::ReadLastValue(std::string_view section, std::string_view key, std::string& value) const
{
    value.clear();
    // The "=" is part of the compared text, so the key has to be followed by it directly. Later
    // lines overwrite earlier ones, and an absent key leaves value empty.
    const std::string head = std::string(key) + "=";
    for (const std::string& line : ReadSectionLines(section)) {
        if (line.size() >= head.size() && SameText(std::string_view(line).substr(0, head.size()), head))
            value = Trim(std::string_view(line).substr(head.size()));
    }
}

TStringList TSections::ReadNumberedLines(std::string_view section, std::string_view prefix) const
{
    TStringList result;
    for (const std::string& line : ReadSectionLines(section)) {
        std::string key;
        LineKey(line, key);
        // The whole line is returned, without its comment. A line without "=" has an empty key and
        // falls out here.
        if (KeyNumberAfterPrefix(key, prefix) >= 0)
            result.Add(line);
    }
    return result;
}

void TSections::LineKey(std::string_view line, std::string& key)
{
    const size_t equal = line.find('=');
    key = equal == std::string_view::npos ? std::string() : Trim(line.substr(0, equal));
}

void TSections::LineValue(std::string_view line, std::string& value)
{
    const size_t equal = line.find('=');
    if (equal == std::string_view::npos) {
        value.clear();
        return;
    }
    // Each quote is removed on its own, so "a" and "a without its closing quote both give a. The
    // second test for empty covers a value that was one single quote. A comment is not cut off
    // here.
    value = Trim(line.substr(equal + 1));
    if (!value.empty() && value.front() == '"')
        value.erase(0, 1);
    if (!value.empty() && value.back() == '"')
        value.pop_back();
}

// Copies the lines of the section, blank ones included, and takes them out of the list when remove
// is set. Headers are neither returned nor removed. An empty section name selects the lines of all
// sections.
TStringList ExtractSectionLines(TStringList& lines, std::string_view section, bool remove)
{
    // An empty object, needed only to call IsSectionHeader.
    const TSections reader;
    TStringList result;
    std::string current;
    bool inSection = section.empty();
    for (int i = 0; i < lines.Count();) {
        if (reader.IsSectionHeader(lines[i], current)) {
            inSection = section.empty() || SameText(current, section);
            ++i;
            continue;
        }
        if (!inSection) {
            ++i;
            continue;
        }
        result.Add(lines[i]);
        // After a delete the next line has moved to index i, so i advances only when the line
        // stays.
        if (remove)
            lines.Delete(i);
        else
            ++i;
    }
    return result;
}

bool SectionExists(const TStringList& lines, std::string_view section)
{
    const TSections reader;
    std::string name;
    for (int i = 0; i < lines.Count(); ++i) {
        // name is valid for the comparison only because IsSectionHeader has just returned true.
        if (reader.IsSectionHeader(lines[i], name) && SameText(name, section))
            return true;
    }
    return false;
}
