/*
 * Validates and converts configuration text (numbers, host names, mail addresses, versions, times)
 * and reads or edits values in key=value lines. The number getters share getNumber, which takes a
 * parser for the type and applies default and bounds. The section_line functions share findValue,
 * which reports a value's position rather than copying it, so the same result serves reading and
 * replacing. Result conventions differ: the validators and number getters return 1 for success,
 * while the section_line functions and str_format_uid return 0. Functions that build strings run
 * their body through guarded with a fallback result.
 */
#include "securechannel/check.h"

#include "securechannel/ascii.h"
#include "securechannel/guard.h"
#include "securechannel/str.h"

#include <cerrno>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace sc;

namespace {

// The letters of str_format_uid, in the order of its name variants.
const char kNameLetters[] = "FfLl";

// Reads what the C library's unsigned conversion reads in base 10 (leading
// white space, a sign, digits, nothing after), for a type of `limit` as its
// largest value: a negative number wraps as that conversion does.
bool parseUnsigned(const char* text, uint64_t limit, uint64_t& value)
{
    const char* p = text;
    while (isSpace(uc(*p)))
        ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    if (!isDigit(uc(*p)))
        return false;
    uint64_t magnitude = 0;
    for (; isDigit(uc(*p)); ++p) {
        unsigned digit = static_cast<unsigned>(*p - '0');
        // Tests magnitude * 10 + digit > limit without overflowing. With limit 4294967295 and
        // magnitude 429496729, digit 5 passes (4294967290 / 10 = 429496729), while digit 6 is
        // refused (4294967289 / 10 = 429496728).
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (*p)
        return false;
    // The mask wraps correctly only because limit is all one bits: "-1" under UINT32_MAX gives
    // 4294967295.
    value = negative ? (0 - magnitude) & limit : magnitude;
    return true;
}

bool parseUint32(const char* text, uint32_t& value)
{
    uint64_t v;
    if (!parseUnsigned(text, UINT32_MAX, v))
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

// Parsing at 32 bits first means "-1" becomes 4294967295 and is refused, instead of wrapping to
// 65535.
bool parseUint16(const char* text, uint16_t& value)
{
    uint32_t v;
    if (!parseUint32(text, v) || v > 65535)
        return false;
    value = static_cast<uint16_t>(v);
    return true;
}

bool parseUint64(const char* text, uint64_t& value)
{
    return parseUnsigned(text, UINT64_MAX, value);
}

bool parseInt32(const char* text, int32_t& value)
{
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // strtoll gives 0 for an empty text and leaves end at the terminator, which would pass as a
    // number. This second walk proves that a digit follows the white space and sign.
    const char* p = text;
    while (isSpace(uc(*p)))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    if (!isDigit(uc(*p)) || *end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

// In the C locale whatever the user's: a configuration's "2.5" is two and a half.
bool parseFloat(const char* text, float& value)
{
    // from_chars accepts neither leading white space nor a plus sign, so both are skipped by hand.
    const char* p = text;
    while (isSpace(uc(*p)))
        ++p;
    if (*p == '+')
        ++p;
    const char* end = text + std::strlen(text);
    float v = 0;
    const auto [stop, error] = std::from_chars(p, end, v);
    // Only positive normal values pass: "0", "-1" and "inf" are refused. The negated range test
    // also catches NaN, for which both comparisons are false.
    if (error != std::errc() || stop != end || !(v >= FLT_MIN && v <= FLT_MAX))
        return false;
    value = v;
    return true;
}

template <class T>
int getNumber(const char* text, T* out, const T* min, const T* max, const T* def, bool (*parse)(const char*, T&))
{
    // The default is stored before parsing, so a failure returns 0 but leaves out usable; without
    // a default, out keeps its old content. A null out merely checks the text. Both bounds are
    // inclusive, and a null bound is not applied.
    if (out && def)
        *out = *def;
    T value {};
    if (!text || !parse(text, value) || (min && value < *min) || (max && value > *max))
        return 0;
    if (out)
        *out = value;
    return 1;
}

bool isMailLocalChar(char c)
{
    // strchr also finds a set's terminating zero, so c is tested first; otherwise '\0' would count
    // as a member.
    return isAlnum(uc(c)) || (c && std::strchr(".`!#$%&'*+-/=?_{|}~", c));
}

bool isPatternLocalChar(char c)
{
    return isAlnum(uc(c)) || (c && std::strchr(" `!#$%&'*+-./=?^_{|}~", c));
}

bool isPatternLabelStart(char c)
{
    return isAlnum(uc(c)) || c == '*' || c == '?';
}

// Reads a run of decimal digits as an unsigned number, saturating.
uint64_t readRun(const char*& p)
{
    uint64_t n = 0;
    // Moves p past the whole run even once n is saturated. Runs worth 18446744073709551610 or more
    // become UINT64_MAX, and therefore compare as equal to each other.
    for (; isDigit(uc(*p)); ++p)
        n = n > (UINT64_MAX - 9) / 10 ? UINT64_MAX : n * 10 + static_cast<unsigned>(*p - '0');
    return n;
}

// Subtracts the smaller from the larger, as unsigned subtraction would otherwise wrap. 2 against
// 10 gives -8, and 3000000000 against 0 gives INT_MAX.
int clampedDifference(uint64_t a, uint64_t b)
{
    if (a >= b)
        return a - b > INT_MAX ? INT_MAX : static_cast<int>(a - b);
    return b - a > INT_MAX ? -INT_MAX : -static_cast<int>(b - a);
}

std::string caseCopy(const char* text, bool upper)
{
    std::string s(text);
    for (char& c : s)
        c = static_cast<char>(upper ? toUpper(uc(c)) : toLower(uc(c)));
    return s;
}

// Where the value of key stands in a line of blank-separated key=value pairs.
struct ValueSpan {
    size_t start = 0;
    size_t length = 0;
    // When set, start and length describe the text between the quotes, without the quotes
    // themselves.
    bool quoted = false;
};

// Returns 0 when found, 2 when the line ends without the key and 3 when a pair before or at the
// key is malformed. In name="a b" port=80, the key port gives start 16 and length 2, and name
// gives start 6 and length 3, quoted. The first matching key wins, and what follows it is not
// examined.
int findValue(const char* line, const char* key, ValueSpan& span)
{
    size_t keyLength = std::strlen(key);
    const char* p = line;
    for (;;) {
        while (isBlank(uc(*p)))
            ++p;
        if (!*p)
            return 2;
        // A letter or digit right after the key rules the match out, so "port" does not stop at
        // "port2=". The length test keeps p[keyLength] within the line, at worst on its
        // terminator.
        bool match = keyLength > 0 && std::strlen(p) >= keyLength && !isAlnum(uc(p[keyLength]));
        for (size_t i = 0; match && i < keyLength; ++i)
            match = toLower(uc(p[i])) == toLower(uc(key[i]));
        if (match)
            p += keyLength;
        else
            while (*p && !isBlank(uc(*p)) && *p != '=')
                ++p;
        // Blanks are skipped before '=' but not after it: "port= 5" gives port an empty value.
        while (isBlank(uc(*p)))
            ++p;
        if (*p != '=')
            return 3;
        ++p;
        ValueSpan found;
        // A quoted value runs to the next quote and may hold blanks; there is no escape for a
        // quote inside it. Values of other keys are parsed too, so that text within their quotes
        // is not mistaken for a key.
        if (*p == '"') {
            const char* close = std::strchr(p + 1, '"');
            if (!close)
                return 3;
            found = { static_cast<size_t>(p + 1 - line), static_cast<size_t>(close - p - 1), true };
            p = close + 1;
        } else {
            const char* start = p;
            while (*p && !isBlank(uc(*p)))
                ++p;
            found = { static_cast<size_t>(start - line), static_cast<size_t>(p - start), false };
        }
        if (match) {
            span = found;
            return 0;
        }
    }
}

} // namespace

extern "C" {

int str_is_strict_num(const char* text)
{
    if (!text || !*text)
        return 0;
    for (; *text; ++text)
        if (!isDigit(uc(*text)))
            return 0;
    return 1;
}

int str_is_num(const char* text)
{
    // A lone sign leaves an empty text, which str_is_strict_num refuses, as it does null.
    if (text && (*text == '+' || *text == '-'))
        ++text;
    return str_is_strict_num(text);
}

int str_toport(const char* text)
{
    uint32_t port = 0;
    // The strict test comes first because parseUint32 alone would take white space and signs. Port
    // 0 is refused, which leaves 0 free as the failure result.
    if (!str_is_strict_num(text) || !parseUint32(text, port) || port < 1 || port > 65535)
        return 0;
    return static_cast<int>(port);
}

int str_get_uint32(const char* text, uint32_t* out, const uint32_t* min, const uint32_t* max, const uint32_t* def)
{
    return getNumber(text, out, min, max, def, parseUint32);
}

int str_get_int(const char* text, int32_t* out, const int32_t* min, const int32_t* max, const int32_t* def)
{
    return getNumber(text, out, min, max, def, parseInt32);
}

int str_get_ushort(const char* text, uint16_t* out, const uint16_t* min, const uint16_t* max, const uint16_t* def)
{
    return getNumber(text, out, min, max, def, parseUint16);
}

int str_get_uint64(const char* text, uint64_t* out, const uint64_t* min, const uint64_t* max, const uint64_t* def)
{
    return getNumber(text, out, min, max, def, parseUint64);
}

int str_get_float(const char* text, float* out, const float* min, const float* max, const float* def)
{
    return getNumber(text, out, min, max, def, parseFloat);
}

int str_is_color(const char* text)
{
    if (!text || std::strlen(text) != 6)
        return 0;
    for (int i = 0; i < 6; ++i)
        if (!isXdigit(uc(text[i])))
            return 0;
    return 1;
}

// Each of the six groups has one or two hex digits, and ':' and '-' may be mixed: "0:1:2:a:b:c"
// passes. A third digit fails where a separator is expected.
int str_is_if_ether(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    for (int group = 0; group < 6; ++group) {
        if (group > 0) {
            if (*p != ':' && *p != '-')
                return 0;
            ++p;
        }
        int digits = 0;
        while (digits < 2 && isXdigit(uc(*p))) {
            ++p;
            ++digits;
        }
        if (digits == 0)
            return 0;
    }
    return *p == '\0' ? 1 : 0;
}

// Accepts a single label, so a dot is refused; str_is_fqdn handles dotted names.
int str_is_hostname(const char* text)
{
    if (!text)
        return 0;
    size_t n = std::strlen(text);
    if (n < 1 || n > 63 || text[0] == '-' || text[n - 1] == '-')
        return 0;
    for (size_t i = 0; i < n; ++i)
        if (!isAlnum(uc(text[i])) && text[i] != '-')
            return 0;
    return 1;
}

int str_is_fqdn(const char* text, int allow_wildcard, int min_dots)
{
    if (!text || !*text)
        return 0;
    const char* p = text;
    int dots = 0;
    bool wildcard = false;
    if (allow_wildcard == 1 && *p == '*') {
        if (p[1] != '.' || !isAlnum(uc(p[2])))
            return 0;
        // The "*." prefix counts as one dot but not towards the length in total.
        p += 2;
        dots = 1;
        wildcard = true;
    }
    if (*p == '-')
        return 0;
    size_t total = 0, label = 0;
    for (; *p; ++p, ++total) {
        if (*p == '.') {
            // Requiring a letter or digit after each dot refuses empty labels, a trailing dot and
            // a label that begins with a hyphen.
            if (!isAlnum(uc(p[1])))
                return 0;
            ++dots;
            label = 0;
        } else if (!isAlnum(uc(*p)) && *p != '-') {
            return 0;
        } else if (++label > 63) {
            return 0;
        }
    }
    // min_dots is not a plain count. Any nonzero value asks for one dot, and 2 additionally asks a
    // wildcard name for a second: "*.com" fails, "*.example.com" passes, and so does
    // "example.com".
    if (total > 255 || (min_dots && dots == 0) || (min_dots == 2 && wildcard && dots < 2))
        return 0;
    return 1;
}

int str_is_mail(const char* text)
{
    if (!text || std::strlen(text) <= 4)
        return 0;
    const char* at = std::strchr(text, '@');
    if (!at || at - text > 256)
        return 0;
    // Reading p[1] stays in bounds, as the last character before at is followed by '@' itself.
    for (const char* p = text; p < at; ++p)
        if (!isMailLocalChar(*p) || (*p == '.' && p[1] == '.'))
            return 0;
    const char* domain = at + 1;
    // A second '@' needs no test of its own, since str_is_fqdn refuses it. The domain must contain
    // a dot and may not be a wildcard.
    return std::strlen(domain) < 256 && str_is_fqdn(domain, 0, 1) ? 1 : 0;
}

int str_is_mail_pattern(const char* text)
{
    if (!text)
        return 0;
    if (std::strcmp(text, "*") == 0)
        return 1;
    const char* at = std::strchr(text, '@');
    if (!at || at == text || at - text > 256 || at[-1] == '.')
        return 0;
    // The first character has a stricter rule than those after it: a dot may stand inside the
    // local part but not open it. '*' is allowed, so "*@example.com" is a pattern.
    unsigned char first = uc(text[0]);
    if (isCntrl(first) || first > 126 || std::strchr("\"(),.:;<>@[\\]", text[0]))
        return 0;
    for (const char* p = text + 1; p < at; ++p)
        if (!isPatternLocalChar(*p))
            return 0;
    const char* p = at + 1;
    for (;;) {
        if (!isPatternLabelStart(*p))
            return 0;
        ++p;
        while (isPatternLabelStart(*p) || *p == '-')
            ++p;
        if (p[-1] == '-')
            return 0;
        if (*p != '.')
            return 1;
        // After a dot another label must start, so a trailing dot fails on the terminator at the
        // top of the loop.
        ++p;
    }
}

int str_fwversion_cmp(const char* a, const char* b)
{
    if (!a || !b)
        return 1;
    unsigned va[4] = { 0, 0, 0, 0 }, vb[4] = { 0, 0, 0, 0 };
    if (std::sscanf(a, "%u.%u.%u.%u", &va[0], &va[1], &va[2], &va[3]) < 3
        || std::sscanf(b, "%u.%u.%u.%u", &vb[0], &vb[1], &vb[2], &vb[3]) < 3)
        return 1;
    for (int i = 0; i < 4; ++i)
        if (va[i] != vb[i])
            return va[i] > vb[i] ? 1 : -1;
    return 0;
}

// Orders names with digit runs taken as numbers: "eth2" against "eth10" gives -8, and "a01" equals
// "a1". Null sorts before any text.
int str_nb_cmp(const char* a, const char* b)
{
    if (!b)
        return a ? 1 : 0;
    if (!a)
        return -1;
    while (*a && *b) {
        if (isDigit(uc(*a)) && isDigit(uc(*b))) {
            // readRun advances a and b by reference, so after equal runs the loop goes on behind
            // them even when their lengths differ.
            uint64_t na = readRun(a), nb = readRun(b);
            if (na != nb)
                return clampedDifference(na, nb);
        } else if (*a != *b) {
            return uc(*a) - uc(*b);
        } else {
            ++a;
            ++b;
        }
    }
    if (!*a)
        return *b ? -1 : 0;
    return 1;
}

int str_format_uid(const char* first, const char* last, const char* format, char* out, size_t outsize)
{
    return guarded<int>(-1, [&]() -> int {
        if (!first || !last || !out || outsize == 0)
            return -1;
        // This order must match kNameLetters, because the letter's position there is the index
        // here.
        const std::string names[4]
            = { caseCopy(first, true), caseCopy(first, false), caseCopy(last, true), caseCopy(last, false) };
        const char* p = (format && *format) ? format : "%F.%L";
        const size_t room = outsize - 1;
        size_t w = 0;
        while (*p && w < room) {
            const char* letter = p[0] == '%' && p[1] ? std::strchr(kNameLetters, p[1]) : nullptr;
            const char* q = p + 2;
            // Whatever is not a known placeholder is copied one character at a time. That includes
            // a placeholder followed by a minus and a digit, so "%F-2" comes out unchanged.
            if (!letter || (*q == '-' && isDigit(uc(q[1])))) {
                out[w++] = *p++;
                continue;
            }
            // Without digits the whole name is used; otherwise they cap its length. First name Ann
            // and last name Lee with "%f1%L" give "aLEE".
            size_t limit = SIZE_MAX;
            if (isDigit(uc(*q))) {
                limit = 0;
                for (; isDigit(uc(*q)); ++q)
                    limit = limit * 10 + static_cast<size_t>(*q - '0');
            }
            const std::string& name = names[letter - kNameLetters];
            // Output that does not fit is cut at room and still counts as success.
            for (size_t i = 0; i < name.size() && i < limit && w < room; ++i)
                out[w++] = name[i];
            p = q;
        }
        out[w] = '\0';
        return 0;
    });
}

char* format_to_human(char* buffer, size_t size, uint64_t base, int width, uint64_t value)
{
    if (!buffer || size == 0)
        return buffer;
    static const char kUnits[] = " KMGTPE";
    int unit = 0;
    uint64_t divisor = 1;
    // A base of 0 would divide by zero, and a base of 1 would not reduce the value. Comparing
    // value / base with divisor avoids overflow in divisor * base. For 1536 and base 1024 one step
    // is taken, giving "1.50K"; below the base the unit is a blank.
    if (base >= 2)
        while (unit < 6 && value / base >= divisor) {
            divisor *= base;
            ++unit;
        }
    double quotient = static_cast<double>(value) / static_cast<double>(divisor);
    int precision = quotient > 99 ? 0 : quotient > 9 ? 1 : 2;
    char digits[32]; // the C locale's point, whatever the user's
    const auto written = std::to_chars(digits, digits + sizeof digits, quotient, std::chars_format::fixed, precision);
    // to_chars writes no terminator, so the precision bounds the digits. The width covers the
    // digits without the unit letter, and a negative one is taken as 0, since printf would read it
    // as left alignment.
    std::snprintf(buffer, size, "%*.*s%c", width < 0 ? 0 : width, int(written.ptr - digits), digits, kUnits[unit]);
    return buffer;
}

int64_t str_totime(const char* text)
{
    if (!text)
        return 0;
    // Weights each unit in seconds: 1 for 'd' and 2 for 'h' add up to 93600.
    return tokvalue(text, 'w') * 604800 + tokvalue(text, 'd') * 86400 + tokvalue(text, 'h') * 3600
        + tokvalue(text, 'm') * 60 + tokvalue(text, 's');
}

int str_check_time(const char* text)
{
    return guarded<int>(0, [&]() -> int {
        if (!text)
            return 0;
        // The splitter receives a writable copy, so the caller's text is not touched.
        std::string copy(text);
        char* fields[4];
        int n = exsplitline_withesc_seplist(copy.data(), fields, 4, ":", '"', '\0');
        if (n < 1 || n > 3)
            return 0;
        for (int i = 0; i < n; ++i) {
            size_t len = std::strlen(fields[i]);
            // The first field goes up to 23 and the others up to 59. Length and digits are tested
            // before atoi, which therefore sees at most two digits.
            if (len < 1 || len > 2 || !str_is_strict_num(fields[i]) || std::atoi(fields[i]) > (i == 0 ? 23 : 59))
                return 0;
        }
        return 1;
    });
}

int section_line_get_str(const char* line, const char* key, char* out, size_t outsize)
{
    if (!line || !key || !out)
        return 3;
    ValueSpan span;
    int rc = findValue(line, key, span);
    if (rc != 0)
        return rc;
    // Zero is tested first, as outsize - 1 would wrap. A value of 5 bytes needs an outsize of 6;
    // on a result of 1 out is left unwritten.
    if (outsize == 0 || span.length > outsize - 1)
        return 1;
    std::memcpy(out, line + span.start, span.length);
    out[span.length] = '\0';
    return 0;
}

int section_line_get_int(const char* line, const char* key, int32_t* value)
{
    return guarded<int>(3, [&]() -> int {
        if (!value)
            return 3;
        char text[32];
        int rc = section_line_get_str(line, key, text, sizeof text);
        if (rc != 0)
            return rc;
        std::string upper = caseCopy(text, true);
        // The words are matched in any case. Values of 32 bytes or more do not get this far, as
        // text is too small for them and 1 is returned.
        if (upper == "ON" || upper == "OFF") {
            *value = upper == "ON" ? 1 : 0;
            return 0;
        }
        // str_is_num refuses the leading white space that parseInt32 would skip, as in a quoted "
        // 5".
        if (!str_is_num(text) || !parseInt32(text, *value))
            return 3;
        return 0;
    });
}

// *line must come from malloc or its relatives, because it is resized with realloc; after success,
// older pointers into it are invalid. A key that is absent is not added, and findValue's 2 is
// returned.
int section_line_replace_str(char** line, const char* key, const char* value)
{
    return guarded<int>(4, [&]() -> int {
        if (!line || !*line || !key || !value)
            return 3;
        ValueSpan span;
        int rc = findValue(*line, key, span);
        if (rc != 0)
            return rc;
        // Existing quotes lie outside the span and stay in place, so new ones are added only
        // around a blank in a formerly unquoted value: name=x with the value a b becomes name="a
        // b".
        bool quote = !span.quoted && (std::strchr(value, ' ') || std::strchr(value, '\t'));
        std::string replaced = std::string(*line, span.start) + (quote ? "\"" : "") + value + (quote ? "\"" : "")
            + (*line + span.start + span.length);
        // The new text is complete before realloc may move the old one, so value may even point
        // into the line. If realloc fails, *line is still valid and unchanged.
        char* grown = static_cast<char*>(std::realloc(*line, replaced.size() + 1));
        if (!grown)
            return 4;
        std::memcpy(grown, replaced.c_str(), replaced.size() + 1);
        *line = grown;
        return 0;
    });
}

} // extern "C"
