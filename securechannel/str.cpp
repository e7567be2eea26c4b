#include "securechannel/str.h"

#include "securechannel/ascii.h"
#include "securechannel/guard.h"

#include <openssl/evp.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace sc;

namespace {

const char kHexDigits[] = "0123456789abcdef";
const char kHexUpper[] = "0123456789ABCDEF";

char* dupString(const std::string& s)
{
    char* out = static_cast<char*>(std::malloc(s.size() + 1));
    if (out)
        std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

void appendEscaped(std::string& out, unsigned char c)
{
    out += '%';
    out += kHexUpper[c >> 4];
    out += kHexUpper[c & 0xF];
}

bool isB64Char(char c)
{
    return isAlnum(uc(c)) || c == '+' || c == '/';
}

int b64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

// Class mask of a printable character for url_encode.
int urlClass(unsigned char c)
{
    if (isAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_')
        return 0xF;
    switch (c) {
    case '+':
        return 0xE;
    case '/':
        return 0xC;
    case ':':
        return 0x8;
    default:
        return 0;
    }
}

// Whether a double quote at text[i] toggles quoting (one preceded by a backslash does not).
bool togglesQuote(const char* text, size_t i)
{
    return text[i] == '"' && !(i > 0 && text[i - 1] == '\\');
}

bool sameCase(char a, char b, bool nocase)
{
    return nocase ? toLower(uc(a)) == toLower(uc(b)) : a == b;
}

// Matches one "[...]" set at p (on the '[') against c; sets end to the
// character after the closing ']', or returns false when there is none.
bool matchSet(const char* p, char c, const char*& end)
{
    const char* q = p + 1;
    bool negate = false;
    if (*q == '!') {
        negate = true;
        ++q;
    }
    bool found = false;
    if (*q == ']') {
        found = c == ']';
        ++q;
    }
    while (*q && *q != ']') {
        if (q[1] == '-' && q[2] && q[2] != ']' && uc(q[0]) < uc(q[2])) {
            found = found || (uc(c) >= uc(q[0]) && uc(c) <= uc(q[2]));
            q += 3;
        } else {
            found = found || *q == c;
            ++q;
        }
    }
    if (*q != ']')
        return false;
    end = q + 1;
    return found != negate;
}

bool fits(const char* p, const char* t, bool nocase)
{
    while (*p) {
        if (*p == '*') {
            while (*p == '*')
                ++p;
            if (!*p)
                return true;
            for (;; ++t) {
                if (fits(p, t, nocase))
                    return true;
                if (!*t)
                    return false;
            }
        }
        if (!*t)
            return false;
        if (*p == '[') {
            const char* end = nullptr;
            if (!matchSet(p, *t, end))
                return false;
            p = end;
        } else if (*p == '?' || sameCase(*p, *t, nocase)) {
            ++p;
        } else {
            return false;
        }
        ++t;
    }
    return *t == '\0';
}

int startsWith(const char* text, const char* prefix, bool nocase)
{
    if (!text || !prefix || !*prefix)
        return 0;
    for (; *prefix; ++prefix, ++text)
        if (!*text || !sameCase(*text, *prefix, nocase))
            return 0;
    return 1;
}

int endsWith(const char* text, const char* suffix, bool nocase)
{
    if (!text || !suffix || !*suffix)
        return 0;
    size_t n = std::strlen(text), m = std::strlen(suffix);
    if (m > n)
        return 0;
    return startsWith(text + n - m, suffix, nocase);
}

int splitNext(char** text, char** next, char separator, bool quotes)
{
    if (next)
        *next = nullptr;
    if (!text || !*text || !next || separator == '\0')
        return 1;
    char* s = *text;
    bool inQuotes = false;
    for (size_t i = 0; s[i]; ++i) {
        if (quotes && togglesQuote(s, i))
            inQuotes = !inQuotes;
        else if (!inQuotes && s[i] == separator) {
            s[i] = '\0';
            *next = s + i + 1;
            return 0;
        }
    }
    return 1;
}

// Removes escape characters from a split field and one pair of enclosing quotes
// when the field holds exactly those two quotes.
void cleanField(char* field, char quote, char escape)
{
    char* w = field;
    int quotes = 0;
    bool lastIsQuote = false;
    for (char* r = field; *r;) {
        if (escape && *r == escape) {
            ++r;
            if (*r)
                *w++ = *r++;
            lastIsQuote = false;
            continue;
        }
        lastIsQuote = quote && *r == quote;
        quotes += lastIsQuote;
        *w++ = *r++;
    }
    *w = '\0';
    size_t n = static_cast<size_t>(w - field);
    if (quotes == 2 && n >= 2 && field[0] == quote && lastIsQuote) {
        std::memmove(field, field + 1, n - 2);
        field[n - 2] = '\0';
    }
}

} // namespace

extern "C" {

char* str_tohex(char* out, const void* data, size_t len)
{
    if (!out || !data)
        return nullptr;
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < len && p[i] == 0)
        ++i;
    char* w = out;
    if (i < len && p[i] < 16)
        *w++ = kHexDigits[p[i++]];
    for (; i < len; ++i) {
        *w++ = kHexDigits[p[i] >> 4];
        *w++ = kHexDigits[p[i] & 0xF];
    }
    *w = '\0';
    return out;
}

char* str_tohex_t(char* out, const void* data, size_t len)
{
    if (!out || !data)
        return nullptr;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < len; ++i) {
        out[2 * i] = kHexDigits[p[i] >> 4];
        out[2 * i + 1] = kHexDigits[p[i] & 0xF];
    }
    out[2 * len] = '\0';
    return out;
}

int str_fromhex(unsigned char* out, const char* hex)
{
    if (!out || !hex)
        return 0;
    size_t len = std::strlen(hex);
    int n = 0;
    size_t i = 0;
    if (len % 2) {
        int v = hexValue(uc(hex[0]));
        if (v < 0)
            return 0;
        out[n++] = static_cast<unsigned char>(v);
        i = 1;
    }
    for (; i < len; i += 2) {
        int hi = hexValue(uc(hex[i])), lo = hexValue(uc(hex[i + 1]));
        if (hi < 0 || lo < 0)
            return 0;
        out[n++] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return n;
}

int str_fromhex_t(unsigned char* out, const char* hex)
{
    if (!out || !hex || std::strlen(hex) % 2)
        return 0;
    return str_fromhex(out, hex);
}

int str_hexdump(char* out, size_t outsize, const void* data, size_t len)
{
    if (!out || outsize == 0)
        return 0;
    out[0] = '\0';
    if (!data)
        return 0;
    const auto* p = static_cast<const unsigned char*>(data);
    size_t w = 0;
    for (size_t line = 0; line < len; line += 16) {
        if (outsize - w < 70)
            break;
        size_t count = len - line < 16 ? len - line : 16;
        for (size_t i = 0; i < count; ++i) {
            out[w++] = kHexDigits[p[line + i] >> 4];
            out[w++] = kHexDigits[p[line + i] & 0xF];
            out[w++] = ' ';
            if (i % 8 == 7)
                out[w++] = ' ';
        }
        for (size_t i = count; i < 16; ++i) {
            std::memcpy(out + w, "   ", 3);
            w += 3;
        }
        if (count < 8)
            out[w++] = ' ';
        if (count < 16)
            out[w++] = ' ';
        out[w++] = '|';
        out[w++] = ' ';
        for (size_t i = 0; i < count; ++i)
            out[w++] = isPrint(p[line + i]) ? static_cast<char>(p[line + i]) : '.';
        out[w++] = '\n';
    }
    out[w] = '\0';
    return static_cast<int>(w);
}

int str_b64_ntop(const void* data, size_t len, char* out, size_t outsize)
{
    if (!data || !out || len > static_cast<size_t>(INT_MAX) / 4 * 3)
        return -1;
    size_t need = (len + 2) / 3 * 4;
    if (outsize < need + 1)
        return -1;
    return EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(out), static_cast<const unsigned char*>(data), static_cast<int>(len));
}

int str_b64_decode(const char* text, size_t len, unsigned char* out, size_t outsize)
{
    if (!text)
        return -1;
    // What each character is: its value, a blank, the fill or none of these.
    enum : uint8_t { kBlank = 64, kFill = 65, kOther = 66 };
    static const std::array<uint8_t, 256> kind = [] {
        std::array<uint8_t, 256> table{};
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            if (isSpace(c))
                table[c] = kBlank;
            else if (ch == '=')
                table[c] = kFill;
            else
                table[c] = isB64Char(ch) ? static_cast<uint8_t>(b64Value(ch)) : uint8_t(kOther);
        }
        return table;
    }();
    // The value of a character at each place of a group, shifted into its
    // bits; a character that is no value sets a bit above the group's 24.
    static const std::array<std::array<uint32_t, 256>, 4> placed = [] {
        std::array<std::array<uint32_t, 256>, 4> table{};
        for (int place = 0; place < 4; ++place)
            for (int c = 0; c < 256; ++c)
                table[place][c] = kind[c] < 64 ? uint32_t{kind[c]} << (18 - 6 * place) : uint32_t{1} << 24;
        return table;
    }();
    const auto groupAt = [&](size_t at) {
        return placed[0][uc(text[at])] | placed[1][uc(text[at + 1])] | placed[2][uc(text[at + 2])] |
               placed[3][uc(text[at + 3])];
    };
    // One pass: blanks are skipped, every group of four characters becomes
    // three bytes, and the "=" fill may only end the text.
    size_t significant = 0, bytes = 0;
    int fill = 0, have = 0, last = 0;
    uint32_t group = 0;
    for (size_t i = 0; i < len; ++i) {
        // Between groups, groups of four values make three bytes each, as
        // many at once as there is room for.
        if (have == 0 && fill == 0 && i + 4 <= len) {
            size_t run = (len - i) / 4;
            if (out)
                run = std::min(run, (outsize - bytes) / 3);
            size_t done = 0;
            if (out) {
                unsigned char* to = out + bytes;
                for (; done < run; ++done, to += 3) {
                    const uint32_t four = groupAt(i + 4 * done);
                    if (four >> 24)
                        break;
                    to[0] = static_cast<unsigned char>(four >> 16);
                    to[1] = static_cast<unsigned char>(four >> 8);
                    to[2] = static_cast<unsigned char>(four);
                }
            } else {
                while (done < run && !(groupAt(i + 4 * done) >> 24))
                    ++done;
            }
            bytes += 3 * done;
            if (done > 0) {
                significant += 4 * done;
                i += 4 * done;
                last = kind[uc(text[i - 1])];
            }
            // A whole group of values with no room left for it.
            if (done == run && i + 4 <= len && !(groupAt(i) >> 24))
                return -1;
        }
        if (i == len)
            break;
        const uint8_t k = kind[uc(text[i])];
        if (k == kBlank)
            continue;
        ++significant;
        if (k == kFill) {
            if (++fill > 2)
                return -1;
            continue;
        }
        if (fill > 0 || k == kOther)
            return -1;
        last = k;
        group = (group << 6) | static_cast<uint32_t>(last);
        if (++have == 4) {
            if (out) {
                if (bytes + 3 > outsize)
                    return -1;
                out[bytes] = static_cast<unsigned char>(group >> 16);
                out[bytes + 1] = static_cast<unsigned char>(group >> 8);
                out[bytes + 2] = static_cast<unsigned char>(group);
            }
            bytes += 3;
            have = 0;
            group = 0;
        }
    }
    if (significant % 4 || bytes > static_cast<size_t>(INT_MAX) - 2)
        return -1;
    // The bits of the last character beyond the decoded bytes must be zero.
    if ((fill == 1 && (last & 0x3)) || (fill == 2 && (last & 0xF)))
        return -1;
    const size_t tail = have == 3 ? 2 : have == 2 ? 1 : 0;
    if (out && tail) {
        if (bytes + tail > outsize)
            return -1;
        group <<= 6 * (4 - have);
        out[bytes] = static_cast<unsigned char>(group >> 16);
        if (tail == 2)
            out[bytes + 1] = static_cast<unsigned char>(group >> 8);
    }
    return static_cast<int>(bytes + tail);
}

int str_b64_pton(const char* text, unsigned char* out, size_t outsize)
{
    return text ? str_b64_decode(text, std::strlen(text), out, outsize) : -1;
}

int str_is_b64(const char* text)
{
    if (!text)
        return 0;
    size_t n = std::strlen(text), fill = 0;
    while (fill < n && text[n - 1 - fill] == '=')
        ++fill;
    if (fill > 2 || n % 4)
        return 0;
    for (size_t i = 0; i < n - fill; ++i)
        if (!isB64Char(text[i]))
            return 0;
    return 1;
}

int pemtoder(const char* pem, size_t pemlen, unsigned char* der, size_t* derlen)
{
    return guarded<int>(0, [&]() -> int {
        if (!pem || !derlen)
            return 0;
        size_t need = pemlen * 75 / 100 + 1;
        std::string text(pem, strnlen(pem, pemlen));
        int n = *derlen < need ? -1 : str_b64_pton(text.c_str(), der, *derlen);
        if (n < 0) {
            *derlen = need;
            return 0;
        }
        *derlen = der ? static_cast<size_t>(n) : need;
        return 1;
    });
}

int dertopem(const unsigned char* der, size_t derlen, char* pem, size_t* pemlen)
{
    if (!der || !pemlen)
        return 0;
    size_t need = derlen * 134 / 100 + 1;
    if (*pemlen < need) {
        *pemlen = need;
        return 0;
    }
    if (!pem) {
        *pemlen = need;
        return 1;
    }
    int n = str_b64_ntop(der, derlen, pem, *pemlen);
    if (n < 0) {
        *pemlen = need;
        return 0;
    }
    *pemlen = static_cast<size_t>(n);
    return 1;
}

char* url_encode(const char* text, int mask)
{
    return guarded<char*>(nullptr, [&]() -> char* {
        if (!text)
            return nullptr;
        std::string out;
        for (const char* p = text; *p; ++p) {
            unsigned char c = uc(*p);
            if (isPrint(c) && (urlClass(c) & mask))
                out += *p;
            else
                appendEscaped(out, c);
        }
        return dupString(out);
    });
}

int url_decode(char* text)
{
    if (!text)
        return 0;
    for (char* p = text; *p; ++p)
        if (*p == '+')
            *p = ' ';
    for (char* p = std::strchr(text, '%'); p; p = std::strchr(p, '%')) {
        if (!p[1] || !p[2])
            return p[1] ? 2 : 1;
        int hi = hexValue(uc(p[1])), lo = hexValue(uc(p[2]));
        int value = (hi < 0 || lo < 0) ? -1 : hi << 4 | lo;
        if (isPrint(value)) {
            *p = static_cast<char>(value);
            std::memmove(p + 1, p + 3, std::strlen(p + 3) + 1);
        }
        ++p;
    }
    return 0;
}

int non_printable_ascii_encode(const char* text, char** out)
{
    return guarded<int>(-1, [&]() -> int {
        if (!out)
            return -1;
        *out = nullptr;
        if (!text)
            return -1;
        std::string s;
        bool changed = false;
        for (const char* p = text; *p; ++p) {
            unsigned char c = uc(*p);
            if (c < 32 || c > 253) {
                appendEscaped(s, c);
                changed = true;
            } else {
                s += *p;
            }
        }
        if (!changed)
            return 0;
        *out = dupString(s);
        return *out ? 1 : -1;
    });
}

char* str_protectchars(const char* text, const char* chars, char escape)
{
    return guarded<char*>(nullptr, [&]() -> char* {
        if (!text)
            return nullptr;
        std::string out;
        for (const char* p = text; *p; ++p) {
            if (inSet(chars, *p))
                out += escape;
            out += *p;
        }
        return dupString(out);
    });
}

char* str_protectspace(const char* text)
{
    return guarded<char*>(nullptr, [&]() -> char* {
        if (!text)
            return nullptr;
        size_t n = std::strlen(text);
        bool enclosed = n >= 2 && text[0] == '"' && text[n - 1] == '"';
        bool needsQuotes = false, inQuotes = false;
        for (size_t i = 0; i < n && !needsQuotes; ++i) {
            if (togglesQuote(text, i))
                inQuotes = !inQuotes;
            else if (!inQuotes && (text[i] == ' ' || text[i] == '\t' || text[i] == '#'))
                needsQuotes = true;
        }
        if (needsQuotes && !enclosed)
            return dupString("\"" + std::string(text) + "\"");
        return dupString(text);
    });
}

char* astrcat(char* text, const char* more)
{
    if (!more)
        return text;
    size_t n = text ? std::strlen(text) : 0, m = std::strlen(more);
    char* grown = static_cast<char*>(std::realloc(text, n + m + 1));
    if (!grown)
        return text;
    std::memcpy(grown + n, more, m + 1);
    return grown;
}

char* expand_string(const char* text, const char* pattern, const char* replacement)
{
    return guarded<char*>(nullptr, [&]() -> char* {
        if (!text || !pattern || !replacement || !*pattern || std::strstr(replacement, pattern))
            return nullptr;
        size_t plen = std::strlen(pattern), rlen = std::strlen(replacement), count = 0;
        for (const char* p = std::strstr(text, pattern); p; p = std::strstr(p + plen, pattern))
            ++count;
        std::string out;
        out.reserve(std::strlen(text) + count * rlen);
        const char* from = text;
        for (const char* p = std::strstr(text, pattern); p; p = std::strstr(from, pattern)) {
            out.append(from, p).append(replacement, rlen);
            from = p + plen;
        }
        out += from;
        return dupString(out);
    });
}

char* str_replace_first(const char* text, const char* pattern, const char* replacement)
{
    return guarded<char*>(nullptr, [&]() -> char* {
        if (!text || !pattern || !replacement)
            return nullptr;
        const char* p = *pattern ? std::strstr(text, pattern) : nullptr;
        if (!p)
            return dupString(text);
        return dupString(std::string(text, p) + replacement + (p + std::strlen(pattern)));
    });
}

int str_replace_chr(char* text, char from, char to)
{
    if (!text || from == to)
        return 0;
    int n = 0;
    for (char* p = text; *p; ++p)
        if (*p == from) {
            *p = to;
            ++n;
        }
    return n;
}

const char* strncasestr(const char* text, const char* pattern, size_t textlen, size_t patlen)
{
    if (!text || !pattern)
        return nullptr;
    textlen = strnlen(text, textlen);
    patlen = strnlen(pattern, patlen);
    if (textlen < patlen)
        return nullptr;
    for (size_t i = 0; i + patlen <= textlen; ++i) {
        size_t k = 0;
        while (k < patlen && toLower(uc(text[i + k])) == toLower(uc(pattern[k])))
            ++k;
        if (k == patlen)
            return text + i;
    }
    return nullptr;
}

int str_chr_occurences(const char* text, char c)
{
    if (!text)
        return 0;
    int n = 0;
    for (; *text; ++text)
        n += *text == c;
    return n;
}

char* trim(char* text)
{
    if (!text)
        return nullptr;
    size_t start = 0, n = std::strlen(text);
    while (start < n && isSpace(uc(text[start])))
        ++start;
    while (n > start && (isSpace(uc(text[n - 1])) || isCntrl(uc(text[n - 1]))))
        --n;
    std::memmove(text, text + start, n - start);
    text[n - start] = '\0';
    return text;
}

char* str_trim_left(char* text, const char* chars)
{
    if (!text || !chars)
        return text;
    size_t start = 0;
    while (inSet(chars, text[start]))
        ++start;
    std::memmove(text, text + start, std::strlen(text + start) + 1);
    return text;
}

char* str_trim_right(char* text, const char* chars)
{
    if (!text || !chars)
        return text;
    size_t n = std::strlen(text);
    while (n > 0 && inSet(chars, text[n - 1]))
        --n;
    text[n] = '\0';
    return text;
}

char* str_trim(char* text, const char* chars)
{
    return str_trim_left(str_trim_right(text, chars), chars);
}

int exsplitline_withesc_seplist(char* line, char** fields, int max, const char* separators, char quote, char escape)
{
    if (!line || !*line || !separators)
        return 0;
    const bool fill = fields && max > 0;
    if (fill) {
        size_t n = std::strlen(line);
        while (n > 0 && (isSpace(uc(line[n - 1])) || isCntrl(uc(line[n - 1]))))
            line[--n] = '\0';
        fields[0] = line;
    }
    int count = 1;
    bool inQuotes = false;
    for (char* p = line; *p; ++p) {
        if (escape && *p == escape) {
            if (!p[1])
                break;
            ++p;
        } else if (quote && *p == quote) {
            inQuotes = !inQuotes;
        } else if (!inQuotes && inSet(separators, *p)) {
            if (!fill) {
                ++count;
                continue;
            }
            *p = '\0';
            if (count == max)
                break;
            char* next = p + 1;
            while (isSpace(uc(*next)))
                *next++ = '\0';
            fields[count++] = next;
            p = next - 1;
        }
    }
    if (fill) {
        for (int i = 0; i < count; ++i)
            cleanField(fields[i], quote, escape);
        for (int i = count; i < max; ++i)
            fields[i] = nullptr;
    }
    return count;
}

int exsplitline_withesc(char* line, char** fields, int max, char separator, char quote, char escape)
{
    const char separators[2] = { separator, '\0' };
    return exsplitline_withesc_seplist(line, fields, max, separators, quote, escape);
}

int exsplitline(char* line, char** fields, int max, char separator, char quote)
{
    return exsplitline_withesc(line, fields, max, separator, quote, '\0');
}

int token_splitnext(char** text, char** next, char separator)
{
    return splitNext(text, next, separator, false);
}

int string_splitnext(char** text, char** next, char separator)
{
    return splitNext(text, next, separator, true);
}

int64_t tokvalue(const char* text, char c)
{
    if (!text || c == '\0')
        return 0;
    const char* at = std::strchr(text, c);
    if (!at)
        return 0;
    const char* start = at;
    while (start > text && isDigit(uc(start[-1])))
        --start;
    int64_t value = 0;
    for (const char* p = start; p < at; ++p)
        value = value * 10 + (*p - '0');
    return value;
}

int wildcardfit(const char* pattern, const char* text, int flags)
{
    if (!pattern || !text)
        return 0;
    return fits(pattern, text, flags & 1) ? 1 : 0;
}

int str_start_with(const char* text, const char* prefix)
{
    return startsWith(text, prefix, false);
}

int str_case_start_with(const char* text, const char* prefix)
{
    return startsWith(text, prefix, true);
}

int str_end_with(const char* text, const char* suffix)
{
    return endsWith(text, suffix, false);
}

int str_case_end_with(const char* text, const char* suffix)
{
    return endsWith(text, suffix, true);
}

int str_is_built_from(const char* text, const char* chars)
{
    if (!text || !*text || !chars || !*chars)
        return 0;
    for (; *text; ++text)
        if (!inSet(chars, *text))
            return 0;
    return 1;
}

uint32_t str_hash_get(const char* text)
{
    if (!text)
        return 0;
    uint32_t h = 0;
    unsigned shift = 0;
    for (; *text; ++text) {
        h ^= static_cast<uint32_t>(toLower(uc(*text))) << shift;
        shift = (shift + 8) % 32;
    }
    return h;
}

const char* str_i2str(const str_code_t* table, int code, const char* def)
{
    if (!table)
        return def;
    for (; table->text; ++table)
        if (table->code == code)
            return table->text;
    return def;
}

int str_str2i(const str_code_t* table, const char* text)
{
    if (!table)
        return 0;
    for (; table->text; ++table)
        if (text && equalsNoCase(table->text, text))
            return table->code;
    return table->code;
}

} // extern "C"
