/*
 * Edits INI text as a plain list of lines, with no parsed copy beside it, so a read or write
 * searches the lines anew and sees earlier changes at once. FindSection gives the span of a
 * section, FindKey looks inside that span, and the typed readers and writers convert and go
 * through ReadString and WriteString. Parts received over a link gather in a second list, which
 * the readers do not see until CommitPart swaps it in. Changes stay in memory until
 * WriteLinesToFile is called.
 */
#include "logdesk/data/RemoteIniFile.h"

#include "logdesk/data/PrivateFile.h"

#include "commonlib/ReadFileBytes.h"
#include "commonlib/ZelString.h"

#include <charconv>

namespace {

bool ReadTextFile(const TPath& path, TStringList& lines)
{
    std::string text;
    if (!ReadFileBytes(path, text))
        return false;
    lines.SetTextStr(text);
    return true;
}

// The key of a "key=value" line, false for any other line.
bool KeyOf(std::string_view line, std::string& key)
{
    size_t equal = line.find('=');
    // A ';' at the start marks a comment, so ";Port=5" is no key although it holds '='.
    if (equal == std::string_view::npos || TrimLeft(line).starts_with(';'))
        return false;
    // The key is trimmed but the value is not touched: "Port = 5" has the key "Port" and the value
    // " 5".
    key = Trim(line.substr(0, equal));
    return true;
}

} // namespace

TRemoteIniFile::TRemoteIniFile(TPath fileName) : fileName_(std::move(fileName))
{
    // The result is dropped on purpose of the contract: a file that cannot be read leaves an empty
    // document.
    ReadTextFile(fileName_, lines_);
}

bool TRemoteIniFile::SetCommaText(std::string_view text)
{
    lines_.SetCommaText(text);
    return true;
}

bool TRemoteIniFile::AddPartCommaText(std::string_view text)
{
    TStringList part;
    part.SetCommaText(text);
    // Parts are joined in the order of the calls, so the sender's order becomes the document's
    // order.
    pending_.AddStrings(part);
    return true;
}

bool TRemoteIniFile::CommitPart()
{
    lines_ = std::move(pending_);
    // A moved-from list has no guaranteed content; clearing it makes the next series of parts
    // start empty. A commit without any part before it empties the document.
    pending_.Clear();
    return true;
}

bool TRemoteIniFile::WriteLinesToFile(const TPath& path) const
{
    return WritePrivateFile(path, lines_.Text());
}

void TRemoteIniFile::ImportFile(const TPath& path, int& total, int& skipped, const TSectionCheck& accept,
                                int* rejected)
{
    total = 0;
    skipped = 0;
    if (rejected)
        *rejected = 0;
    TRemoteIniFile imported(path);
    for (const std::string& section : imported.ReadSections()) {
        ++total;
        // Tested against the growing document, so a name repeated inside the file is skipped too:
        // [A], [B], [A] read into an empty document, with nothing refused, gives total 3 and
        // skipped 1.
        if (SectionExists(section))
            ++skipped;
        else if (accept && !accept(imported, section)) {
            if (rejected)
                ++*rejected;
        } else
            lines_.AddStrings(imported.SectionText(section));
    }
}

bool TRemoteIniFile::IsSectionHeader(std::string_view line, std::string& name)
{
    std::string trimmed = Trim(line);
    // The length test comes first because front() and back() need a non-empty string. "[ Main ]"
    // gives "Main", and "[]" is a header with an empty name.
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return false;
    name = Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2));
    return true;
}

TRemoteIniFile::TSpan TRemoteIniFile::FindSection(std::string_view section) const
{
    TSpan span;
    std::string name;
    for (int i = 0; i < lines_.Count(); ++i) {
        if (!IsSectionHeader(lines_[i], name))
            continue;
        // The next header of whatever name closes the span. With the lines [A], x=1, [B], section
        // A has header 0 and end 2; an unknown section has header -1 and end 3. Of two sections
        // with the same name, the first is found.
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (SameText(name, section))
            span.header = i;
    }
    span.end = lines_.Count();
    return span;
}

int TRemoteIniFile::FindKey(const TSpan& span, std::string_view key) const
{
    std::string name;
    for (int i = span.header + 1; span.header >= 0 && i < span.end; ++i)
        if (KeyOf(lines_[i], name) && SameText(name, key))
            return i;
    return -1;
}

std::vector<std::string> TRemoteIniFile::ReadSections() const
{
    std::vector<std::string> sections;
    std::string name;
    for (const std::string& line : lines_)
        if (IsSectionHeader(line, name))
            sections.push_back(name);
    return sections;
}

bool TRemoteIniFile::SectionExists(std::string_view section) const
{
    return FindSection(section).header >= 0;
}

bool TRemoteIniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return FindKey(FindSection(section), key) >= 0;
}

TStringList TRemoteIniFile::ReadSectionValues(std::string_view section) const
{
    TSpan span = FindSection(section);
    TStringList values;
    std::string key;
    for (int i = span.header + 1; span.header >= 0 && i < span.end; ++i)
        if (KeyOf(lines_[i], key))
            values.Add(lines_[i]);
    return values;
}

TStringList TRemoteIniFile::SectionText(std::string_view section) const
{
    TStringList text;
    TSpan span = FindSection(section);
    if (span.header < 0)
        return text;
    text.Add(lines_[span.header]);
    text.AddStrings(ReadSectionValues(section));
    return text;
}

std::string TRemoteIniFile::ReadString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const
{
    int line = FindKey(FindSection(section), key);
    if (line < 0)
        return std::string(defaultValue);
    const std::string& text = lines_[line];
    // FindKey has made sure of the '='. The cut is at the first one, so "a=b=c" reads as "b=c".
    return text.substr(text.find('=') + 1);
}

int32_t TRemoteIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    int32_t value = 0;
    return TryStrToInt(Trim(ReadString(section, key, "")), value) ? value : defaultValue;
}

bool TRemoteIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // The default travels as 1 or 0, so a text such as "yes", which is not an integer, also gives
    // the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TRemoteIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line = std::string(key) + "=" + std::string(value);
    TSpan span = FindSection(section);
    if (span.header < 0) {
        lines_.Add("[" + std::string(section) + "]");
        lines_.Add(std::move(line));
        return;
    }
    int existing = FindKey(span, key);
    if (existing >= 0) {   // the key keeps its spelling
        std::string& text = lines_[existing];
        text = text.substr(0, text.find('=') + 1) + std::string(value);
        return;
    }
    // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, the new key
    // goes in at 2 and the blank line still parts the sections. The lower bound keeps it below its
    // own header.
    int at = span.end;   // after the section's last non-blank line
    while (at > span.header + 1 && Trim(lines_[at - 1]).empty())
        --at;
    lines_.Insert(at, std::move(line));
}

void TRemoteIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TRemoteIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TRemoteIniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    char text[32];
    // to_chars ignores the locale and writes no closing null, hence the length taken from ptr.
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
    auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    WriteString(section, key, std::string_view(text, static_cast<size_t>(written.ptr - text)));
}

void TRemoteIniFile::EraseSection(std::string_view section)
{
    // Searches again after each removal, so repeated sections of the same name go as well.
    // Deleting from the last line upwards keeps the remaining indexes valid.
    for (TSpan span = FindSection(section); span.header >= 0; span = FindSection(section))
        for (int i = span.end - 1; i >= span.header; --i)
            lines_.Delete(i);
}

void TRemoteIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    int line = FindKey(FindSection(section), key);
    if (line >= 0)
        lines_.Delete(line);
}
