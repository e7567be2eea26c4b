#include "commonlib/ZelString.h"

#include "commonlib/AddressLiterals.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <limits>

const std::array<std::string_view, 32> ControlCharNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "TAB", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};
const std::array<std::string_view, 2> QuoteTabChars = {"\"", "\t"};
const std::array<std::string_view, 20> ReservedNameChars = {
    "\"", "\t", "&", "~", "|", "=", "*", "<", ">", "!",
    "(",  ")",  "\\", "$", "%", "?", "'", "`", "@", " ",
};
const std::array<std::string_view, 15> ReservedListChars = {
    "\"", "\t", "&", ",", ";", "~", "|", "=", "*", "<", ">", "!", "(", ")", "\\",
};
const std::array<std::string_view, 4> ReservedTagChars = {"\"", "\t", "@", "#"};
const std::array<std::string_view, 4> ReservedTagChars2 = {"\"", "\t", "@", "#"};

#define ZEL_LETTERS_AND_DIGITS                                                                    \
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", \
        "T", "U", "V", "W", "X", "Y", "Z", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",  \
        "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "0", "1", "2",  \
        "3", "4", "5", "6", "7", "8", "9"
const std::array<std::string_view, 93> UrlChars = {
    ZEL_LETTERS_AND_DIGITS,
    "$", "-", "_", ".", "+", "!", "*", "'", "(", ")", ",", ";", "/", "?", ":", "@",
    "=", "&", "#", "~", "%", "<", ">", "{", "}", "[", "]", "`", "^", "\\", "|",
};
const std::array<std::string_view, 68> AddressChars = {
    ZEL_LETTERS_AND_DIGITS, ".", "-", "@", "[", "]", "_",
};
#undef ZEL_LETTERS_AND_DIGITS
const std::array<std::string_view, 3> LineBreaks = {"\r\n", "\n", "\r"};

// ---- Character tests and case

bool IsCharInArray(char c, ConstArray set)
{
    for (std::string_view element : set)
        if (element.find(c) != std::string_view::npos)
            return true;
    return false;
}

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

static char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

static char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string LowerCaseStr(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), LowerAscii);
    return result;
}

std::string UpperCaseStr(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), UpperAscii);
    return result;
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

static bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimmedLeftView(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsTrimmed(text[i]))
        ++i;
    return text.substr(i);
}

std::string_view TrimmedRightView(std::string_view text)
{
    size_t n = text.size();
    while (n > 0 && IsTrimmed(text[n - 1]))
        --n;
    return text.substr(0, n);
}

std::string TrimLeft(std::string_view text)
{
    return std::string(TrimmedLeftView(text));
}

std::string TrimRight(std::string_view text)
{
    return std::string(TrimmedRightView(text));
}

std::string_view TrimmedView(std::string_view text)
{
    size_t first = 0, end = text.size();
    while (end > 0 && IsTrimmed(text[end - 1]))
        --end;
    while (first < end && IsTrimmed(text[first]))
        ++first;
    return text.substr(first, end - first);
}

std::string Trim(std::string_view text)
{
    return std::string(TrimmedView(text));
}

// Reads the number; magnitude limits: decimal up to maxDecimal (one more when
// negative), hexadecimal up to maxHex (kept as its bit pattern).
static bool ParseInteger(std::string_view text, uint64_t maxDecimal, uint64_t maxHex, int64_t& value)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size())
        return false;
    uint64_t limit = hex ? maxHex : maxDecimal + (negative ? 1 : 0);
    unsigned base = hex ? 16 : 10;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        if (magnitude > (limit - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool TryStrToInt(std::string_view text, int32_t& value)
{
    int64_t v;
    if (!ParseInteger(text, std::numeric_limits<int32_t>::max(), std::numeric_limits<uint32_t>::max(), v))
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(v));
    return true;
}

bool TryStrToInt64(std::string_view text, int64_t& value)
{
    return ParseInteger(text, std::numeric_limits<int64_t>::max(), std::numeric_limits<uint64_t>::max(), value);
}

// ---- Splitting, joining and fields

void SplitStringTo(std::string_view separators, std::string_view text, TStringList& list, bool keepEmpty)
{
    list.Clear();
    size_t start = 0;
    while (true) {
        size_t end = text.find_first_of(separators, start);
        std::string piece = Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            if (!piece.empty())
                list.Add(std::move(piece));
            return;
        }
        if (!piece.empty() || keepEmpty)
            list.Add(std::move(piece));
        start = end + 1;
    }
}

TStringList SplitString(std::string_view separators, std::string_view text, bool keepEmpty)
{
    TStringList list;
    SplitStringTo(separators, text, list, keepEmpty);
    return list;
}

TStringList SplitText(std::string_view separator, std::string_view text, bool skipEmpty)
{
    TStringList list;
    size_t start = 0;
    for (;;) {
        const size_t at = separator.empty() ? std::string_view::npos : text.find(separator, start);
        const std::string item = Trim(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (!skipEmpty || !item.empty())
            list.Add(item);
        if (at == std::string_view::npos)
            return list;
        start = at + separator.size();
    }
}

std::string JoinStrings(std::string_view separator, const TStringList& list, bool keepEmpty)
{
    std::string result;
    for (int i = 0; i < list.Count(); ++i) {
        if (i == 0) {
            result = list[0];
        } else if (keepEmpty || !list[i].empty()) {
            result += separator;
            result += list[i];
        }
    }
    return result;
}

std::string JoinLines(std::string_view text, std::string_view separator)
{
    std::string result;
    for (const std::string& line : SplitTextLines(text)) {
        if (!result.empty())
            result += separator;
        result += line;
    }
    return result;
}

std::string CollapseBlanks(std::string_view text)
{
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start) {
            if (!result.empty())
                result += ' ';
            result += text.substr(start, i - start);
        }
    }
    return result;
}

std::string GetDelimitedField(int index, std::string_view text, char separator)
{
    if (index < 0 || index > 255)
        return {};
    size_t start = 0;
    for (int field = 0;; ++field) {
        size_t end = start;
        while (end < text.size() && LowerAscii(text[end]) != LowerAscii(separator))
            ++end;
        if (field == index)
            return Trim(text.substr(start, end - start));
        if (end >= text.size())
            return {};
        start = end + 1;
    }
}

std::string FetchToken(std::string& text, ConstArray delimiters)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsCharInArray(text[i], delimiters)) {
            std::string token = text.substr(0, i);
            text.erase(0, i + 1);
            return token;
        }
    }
    std::string token = std::move(text);
    text.clear();
    return token;
}

int CountTokens(std::string_view text, ConstArray delimiters)
{
    if (text.empty())
        return 0;
    // Every delimiter ends one token; a text that ends with one has nothing after it.
    int count = 1;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        count += IsCharInArray(text[i], delimiters) ? 1 : 0;
    return count;
}

std::string CopyRange(std::string_view text, int from, int to)
{
    if (to < from || from < 1 || text.empty() || static_cast<size_t>(from) > text.size())
        return {};
    return std::string(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from)));
}

// ---- Search and replacement

bool StartsWithStr(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

int LastPos(std::string_view substring, std::string_view text)
{
    if (substring.empty())
        return 0;
    size_t pos = text.rfind(substring);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

bool ContainsNone(std::string_view text, ConstArray texts, std::string& found)
{
    for (std::string_view t : texts) {
        if (text.find(t) != std::string_view::npos) {
            found = t;
            return false;
        }
    }
    return true;
}

bool HasNoQuoteOrTab(std::string_view text, std::string& found)
{
    return ContainsNone(text, QuoteTabChars, found);
}

bool ReplaceChar(char from, char to, std::string& text)
{
    if (from == to)
        return false;
    bool changed = false;
    for (char& c : text) {
        if (c == from) {
            c = to;
            changed = true;
        }
    }
    return changed;
}

std::string ReplaceCharCopy(char from, char to, std::string_view text)
{
    std::string result(text);
    ReplaceChar(from, to, result);
    return result;
}

std::string ReplaceAllText(std::string_view pattern, std::string_view replacement, std::string_view text)
{
    if (pattern.empty())
        return std::string(text);
    std::string result;
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(pattern, pos);
        if (hit == std::string_view::npos)
            break;
        result += text.substr(pos, hit - pos);
        result += replacement;
        pos = hit + pattern.size();
    }
    result += text.substr(pos);
    return result;
}

std::string RemoveSingleChar(std::string_view text, char c)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != c) {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == c) {
            result += c;
            ++i;
        }
    }
    return result;
}

void RemoveTrailingCharInSet(std::string& text, ConstArray set)
{
    if (!text.empty() && IsCharInArray(text.back(), set))
        text.pop_back();
}

std::string ReplaceCharsInSet(std::string_view text, ConstArray set, char replacement, bool sanitize)
{
    std::string result(text);
    for (char& c : result) {
        if (sanitize)
            c = SanitizeNameChar(c, false);
        if (IsCharInArray(c, set))
            c = replacement;
    }
    return result;
}

bool IsCharOfClass(char c, TCharClass set)
{
    static constexpr std::string_view kSets[] = {
        std::string_view("\t \"!#,=@[\\]"),
        std::string_view("\t\"!&()*,;<=>\\|~"),
        std::string_view("\t \"!$%&'()*<=>?@\\`|~"),
        std::string_view("\t\""),
        std::string_view("\t\"#@"),
    };
    return c != 0 && set < std::size(kSets) && kSets[set].find(c) != std::string_view::npos;
}

void FilterKeyByCharClass(char& key, TCharClass set, const std::function<void()>& beep)
{
    if (!IsCharOfClass(key, set))
        return;
    key = 0;
    if (beep)
        beep();
}

void KeepKeyInSet(char& key, std::string_view allowed, const std::function<void()>& beep)
{
    if (allowed.find(key) != std::string_view::npos)
        return;
    key = 0;
    if (beep)
        beep();
}

bool IsNameText(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return IsCharOfClass(c, ccName); });
}

bool IsLoginText(std::string_view text)
{
    return std::none_of(text.begin(), text.end(), [](char c) { return IsCharOfClass(c, ccLogin); });
}

bool IsValidMailAddress(std::string_view text)
{
    const size_t at = text.find('@');
    if (text.size() < 3 || text.find(' ') != std::string_view::npos || at == 0 || at == std::string_view::npos
        || at + 1 == text.size() || text.find('@', at + 1) != std::string_view::npos)
        return false;
    return IsValidMailDomain(text.substr(at + 1));
}

// ---- Names, quotes, layout and conversion

namespace {

// The ASCII base letter of a Latin-1 accented letter (Y for both Y forms); 0 for any other character.
char FoldedAccent(char c)
{
    const auto code = static_cast<unsigned char>(c);
    struct Range {
        unsigned char first, last;
        char to;
    };
    static const Range kFolded[] = {
        {159, 159, 'Y'}, {221, 221, 'Y'}, {192, 197, 'A'}, {199, 199, 'C'}, {200, 203, 'E'},
        {204, 207, 'I'}, {208, 208, 'D'}, {209, 209, 'N'}, {210, 214, 'O'}, {217, 220, 'U'},
        {224, 229, 'a'}, {231, 231, 'c'}, {232, 235, 'e'}, {236, 239, 'i'}, {241, 241, 'n'},
        {242, 246, 'o'}, {249, 252, 'u'}, {253, 253, 'y'}, {255, 255, 'y'},
    };
    for (const Range& r : kFolded)
        if (code >= r.first && code <= r.last)
            return r.to;
    return 0;
}

} // namespace

char SanitizeNameChar(char c, bool allowAtSign)
{
    if (const char folded = FoldedAccent(c))
        return folded;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigitChar(c) || c == ' ' || c == '-' ||
        c == '_' || c == '.' || (allowAtSign && c == '@'))
        return c;
    return '_';
}

char SanitizeFieldChar(char c, bool keepAtSign)
{
    static constexpr std::string_view kReplaced = " \"!$%&'()*,:;<=>?[\\]`|~";
    if (static_cast<unsigned char>(c) < 32 || kReplaced.find(c) != std::string_view::npos
        || (c == '@' && !keepAtSign))
        return '_';
    if (const char folded = FoldedAccent(c))
        return folded;
    return c;
}

std::string SanitizeLogin(std::string_view text, bool keepAtSign)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        result += SanitizeFieldChar(c, keepAtSign);
    return result;
}

std::string EnsureQuoted(std::string_view text, char quote)
{
    if (text.empty() || (text.size() == 1 && text[0] == quote))
        return std::string(2, quote);
    if (text.size() == 1)
        return std::string(1, quote) + std::string(text) + quote;
    std::string result(text);
    if (result.front() != quote)
        result.insert(result.begin(), quote);
    if (result.back() != quote)
        result.push_back(quote);
    return result;
}

std::string UnquoteText(std::string_view text, char quote)
{
    if (text.size() >= 2 && text.front() == quote && text.back() == quote)
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

std::string PadText(std::string_view text, char fill, int width, int alignment)
{
    if (width < 0)
        width = 0;
    std::string result(text.substr(0, static_cast<size_t>(width)));
    size_t missing = static_cast<size_t>(width) - result.size();
    if (missing == 0)
        return result;
    switch (alignment) {
    case 0: {
        size_t after = missing / 2;
        return std::string(missing - after, fill) + result + std::string(after, fill);
    }
    case 1:
        return std::string(missing, fill) + result;
    case 2:
        return result + std::string(missing, fill);
    default:
        return result;
    }
}

std::string TruncateWithEllipsis(std::string_view text, int maxLength)
{
    if (text.size() <= static_cast<size_t>(std::max(maxLength, 0)))
        return std::string(text);
    return std::string(text.substr(0, static_cast<size_t>(std::max(maxLength - 3, 0)))) + "...";
}

std::string FitTextToWidth(std::string_view text, const TTextWidthFunc& textWidth, int maxWidth)
{
    if (textWidth(text) <= maxWidth)
        return std::string(text);
    for (size_t n = text.size(); n-- > 0;) {
        std::string candidate = std::string(text.substr(0, n)) + "...";
        if (textWidth(candidate) <= maxWidth)
            return candidate;
    }
    return "...";
}

std::string EnsureTrailingSlash(std::string_view text)
{
    std::string result = Trim(text);
    if (result.empty() || result.back() != '/')
        result += '/';
    return result;
}

std::string MakePrintable(std::string_view text, bool blanks, bool sevenBit)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (code >= 32 && (!sevenBit || code < 128)) {
            result += c;
        } else if (blanks) {
            result += ' ';
        } else {
            result += '<';
            result += kHex[code >> 4];
            result += kHex[code & 15];
            result += '>';
        }
    }
    return result;
}

// Each line converted to UTF-8 and followed by CR LF.
static std::string LinesToUtf8(std::string_view text)
{
    std::string result;
    for (const std::string& line : SplitTextLines(text)) {
        result += AnsiToQString(line).toUtf8().toStdString();
        result += "\r\n";
    }
    return result;
}

std::string AnsiTextToUtf8(std::string_view text)
{
    std::string result = LinesToUtf8(text);
    bool keepBreak = text.size() == 1 || (!text.empty() && (text.back() == '\r' || text.back() == '\n'));
    if (!keepBreak && result.size() >= 2)
        result.resize(result.size() - 2);
    return result;
}

static bool IsValidUtf8(const QByteArray& bytes)
{
    // Stateless: a sequence cut at the end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

std::unique_ptr<QTemporaryFile> Utf8CopyOf(const TPath& fileName)
{
    QFile source(PathToQString(fileName));
    if (!source.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray content = source.readAll();
    const std::string text = IsValidUtf8(content) ? content.toStdString() : AnsiTextToUtf8(content.toStdString());
    auto copy = std::make_unique<QTemporaryFile>();
    if (!copy->open() || copy->write(text.data(), qint64(text.size())) != qint64(text.size()) || !copy->flush())
        return nullptr;
    return copy;
}

std::string FileTextToAnsi(std::string_view content)
{
    const QByteArray bytes = QByteArray::fromRawData(content.data(), qsizetype(content.size()));
    if (!IsValidUtf8(bytes))
        return std::string(content);
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return QStringToAnsi(text);
}

// ---- Ordering

int NaturalCompareStr(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (true) {
        while (i < a.size() && IsBlankChar(a[i]))
            ++i;
        while (j < b.size() && IsBlankChar(b[j]))
            ++j;
        if (i < a.size() && j < b.size() && IsDigitChar(a[i]) && IsDigitChar(b[j])) {
            size_t ea = i, eb = j;
            while (ea < a.size() && IsDigitChar(a[ea]))
                ++ea;
            while (eb < b.size() && IsDigitChar(b[eb]))
                ++eb;
            size_t la = ea - i, lb = eb - j;
            int result = 0;
            if (a[i] == '0' || b[j] == '0') {
                for (size_t k = 0; k < std::min(la, lb) && result == 0; ++k)
                    result = static_cast<unsigned char>(a[i + k]) - static_cast<unsigned char>(b[j + k]);
                if (result == 0 && la != lb)
                    result = la < lb ? -1 : 1;
            } else if (la != lb) {
                result = la < lb ? -1 : 1;
            } else {
                for (size_t k = 0; k < la && result == 0; ++k)
                    result = static_cast<unsigned char>(a[i + k]) - static_cast<unsigned char>(b[j + k]);
            }
            if (result != 0)
                return result;
        }
        if (i >= a.size() && j >= b.size())
            return 0;
        if (i >= a.size())
            return -1;
        if (j >= b.size())
            return 1;
        int diff = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[j]);
        if (diff != 0)
            return diff;
        ++i;
        ++j;
    }
}

int CompareNatural(std::string_view a, std::string_view b)
{
    return NaturalCompareStr(a, b);
}

int NaturalSortCompare(const TStringList& list, int index1, int index2)
{
    return NaturalCompareStr(list[index1], list[index2]);
}

void CutToken(std::string& text, std::string& token)
{
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        token = std::move(text);
        text.clear();
        return;
    }
    const size_t separator = std::min(blank, text.find(':'));
    token = text.substr(0, separator);
    text.erase(0, separator + 1);
}

std::string HexTextToBytes(std::string_view text)
{
    const auto digit = [](char c) -> unsigned {
        if (c >= '0' && c <= '9')
            return static_cast<unsigned>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<unsigned>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return static_cast<unsigned>(c - 'A' + 10);
        return 0;
    };
    std::string bytes;
    bytes.reserve((text.size() + 1) / 2);
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<char>(i + 1 < text.size() ? digit(text[i]) * 16 + digit(text[i + 1]) : digit(text[i])));
    return bytes;
}
