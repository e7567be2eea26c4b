/*
 * Splits text into lines and joins them, trims it and compares it without regard to ASCII case. It
 * works byte by byte without the locale, so bytes above 127 are never blanks and match only
 * themselves.
 */
#include "commonlib/TextLines.h"

namespace {

bool isBlank(char c)
{
    // Without the cast, bytes above 127 would be negative where char is signed and would count as
    // blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

} // namespace

std::vector<std::string> SplitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise end a second, empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Holds only when text follows the last break: "a\nb" adds "b" here, "a\n" adds nothing.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string TrimText(std::string_view text)
{
    size_t begin = 0, end = text.size();
    // Text of blanks alone stops with begin equal to end and gives an empty string.
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string TrimRightText(std::string_view text)
{
    size_t end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}
