/*
 * Keeps 8-bit lines in a vector and converts them to and from line-broken text and comma text.
 * SplitTextLines does the cutting for SetTextStr, while CommaText and SetCommaText share one
 * notion of a blank, so that what the first quotes the second reads back as one item. Insert and
 * Delete check their index and throw std::out_of_range.
 */
#include "commonlib/StringList.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

int TStringList::Add(std::string line)
{
    lines_.push_back(std::move(line));
    return Count() - 1;
}

void TStringList::Insert(int index, std::string line)
{
    // An index equal to Count is allowed and appends the line.
    if (index < 0 || index > Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, std::move(line));
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    lines_.erase(lines_.begin() + index);
}

void TStringList::Clear()
{
    lines_.clear();
}

void TStringList::AddStrings(const TStringList& other)
{
    lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end());
}

int TStringList::IndexOf(std::string_view text) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(lines_[static_cast<size_t>(i)], text))
            return i;
    return -1;
}

std::string TStringList::Text() const
{
    std::string result;
    for (const auto& line : lines_) {
        result += line;
        result += "\r\n";
    }
    return result;
}

std::vector<std::string> SplitTextLines(std::string_view text)
{
    // The next CR and the next LF from pos on (the size when there is none),
    // each searched for again only once the line start has passed it.
    const auto next = [text](char c, size_t from) {
        const void* found = std::memchr(text.data() + from, c, text.size() - from);
        return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
    };
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    size_t pos = 0, cr = next('\r', 0), lf = next('\n', 0);
    while (pos < text.size()) {
        // Keeping both positions avoids a search to the end of the text for each line: in a text
        // with LF breaks only, CR is looked for once.
        if (cr < pos)
            cr = next('\r', pos);
        if (lf < pos)
            lf = next('\n', pos);
        const size_t end = std::min(cr, lf);
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end;
        // Steps over CR, LF or CR LF as one break. "a\n\nb" gives "a", an empty line and "b";
        // "a\n" gives "a" alone, as pos has then reached the end.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

void TStringList::SetTextStr(std::string_view text)
{
    // The new lines are complete before the old ones go, so text may point into a line of this
    // list.
    lines_ = SplitTextLines(text);
}

void TStringList::CustomSort(const TCompareFunc& compare)
{
    // Positions are sorted rather than lines, because compare looks lines up in this list by index
    // and needs them unmoved until the sort ends. The lines c, a, b give the order 1, 2, 0.
    std::vector<int> order(lines_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<std::string> sorted;
    sorted.reserve(lines_.size());
    // Each position occurs once in order, so every line can be moved out instead of copied.
    for (int i : order)
        sorted.push_back(std::move(lines_[static_cast<size_t>(i)]));
    lines_ = std::move(sorted);
}

namespace {

bool IsBlankOrControl(char c)
{
    // A NUL character does not count as blank: it neither forces quotes nor ends an unquoted item.
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

} // namespace

std::string TStringList::CommaText() const
{
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        if (i > 0)
            text += ',';
        // An empty line is written as two quotes; a list holding just one would otherwise give the
        // same text as an empty list.
        bool quote = line.empty();
        for (char c : line)
            quote = quote || IsBlankOrControl(c) || c == ',' || c == '"';
        if (!quote) {
            text += line;
            continue;
        }
        text += '"';
        for (char c : line) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

void TStringList::SetCommaText(std::string_view text)
{
    lines_.clear();
    size_t at = 0;
    auto skipBlanks = [&] {
        while (at < text.size() && IsBlankOrControl(text[at]))
            ++at;
    };
    skipBlanks();
    // Each round starts on a character that is no blank and takes at least that one, so the loop
    // ends. In "a,,b" the second round stops at once on the comma and adds an empty item.
    while (at < text.size()) {
        std::string item;
        if (text[at] == '"') {
            ++at;
            while (at < text.size()) {
                if (text[at] == '"') {
                    // Two quotes stand for one and the item goes on; a single one closes it. An
                    // item that is never closed runs to the end of the text.
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        item += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                item += text[at++];
            }
        } else {
            while (at < text.size() && !IsBlankOrControl(text[at]) && text[at] != ',')
                item += text[at++];
        }
        lines_.push_back(std::move(item));
        skipBlanks();
        if (at < text.size() && text[at] == ',') {
            ++at;
            // No further round would run after a final comma, so its empty item is added here:
            // "a," gives "a" and an empty line.
            if (at == text.size())
                lines_.emplace_back();
            skipBlanks();
        }
    }
}
