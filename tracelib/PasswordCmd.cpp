#include "tracelib/PasswordCmd.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

enum class Rule {
    All,           // everything after the prefix
    Password,      // the password rule
    AfterPassphrase, // everything after the first "setpassphrase "
    Key,           // the value of the first "key="
    SecondQuoted,  // the password rule, and the second double-quoted value
    AfterP12,      // the password rule, and the first double-quoted value after the word P12
    FirstQuoted,   // the first double-quoted value
    PasswordOrFirstQuoted, // the password rule, and the first double-quoted value
};

struct Prefix {
    std::string_view text; // lower case
    Rule rule;
};

// In this order: the first that begins the command decides its rule.
constexpr std::array<Prefix, 22> kPrefixes{{
    {"auth ", Rule::All},
    {"ca crl create ", Rule::FirstQuoted},
    {"ca initialize ", Rule::Password},
    {"ca remove ", Rule::Password},
    {"ca request sign ", Rule::SecondQuoted},
    {"config avp server ", Rule::Password},
    {"config backup ", Rule::Password},
    {"config cert internal create ", Rule::FirstQuoted},
    {"config console setpassphrase ", Rule::AfterPassphrase},
    {"config ha initialize ", Rule::Password},
    {"config ha update ", Rule::Password},
    {"config ldap external ", Rule::Password},
    {"config ldap initialize ", Rule::Password},
    {"config ldap password ", Rule::PasswordOrFirstQuoted},
    {"config restore ", Rule::Password},
    {"config status check ", Rule::Password},
    {"config status validate ", Rule::Password},
    {"user certificate create ", Rule::AfterP12},
    {"user certificate sign ", Rule::SecondQuoted},
    {"config auth radius ", Rule::Key},
    {"config auth altradius ", Rule::Key},
    {"user password", Rule::SecondQuoted},
}};

// Key names whose values are secrets, wherever they stand in a line.
constexpr std::array<std::string_view, 11> kSecretKeys{
    "password", "passphrase", "key", "psk", "secret", "community", "md5-ascii", "proxyauth", "pswd", "authpass",
    "privpass"};

// Directory attributes whose values are secrets. They travel in attribute form,
// the name, a blank and the value ("USER UPDATE "<dn>" MOD <name> "<value>""),
// and as name=value in answers, where the key list above covers them.
constexpr std::array<std::string_view, 2> kSecretAttributes{"tavrikauth-pptp-password", "tavrikvpn-sharedkey"};

// Interface secrets (dial-up keys, L2TP secrets) whose unquoted values run to
// the end of the line (or to a tab before its comment), blanks included, as
// answers and network files write them.
constexpr std::array<std::string_view, 2> kLineSecretKeys{"dialauthkey", "diall2tpsecret"};

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); });
    return lower;
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

void maskFrom(std::string& text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i)
        text[i] = '*';
}

// Whether the blanks at `at` lead to the next "<name>=" (or "<name> =") of the line.
bool nextKeyFollows(std::string_view text, size_t at)
{
    size_t i = text.find_first_not_of(' ', at);
    const size_t name = i;
    while (i < text.size() && isNameChar(text[i]))
        ++i;
    if (i == name || i == std::string_view::npos)
        return false;
    i = text.find_first_not_of(' ', i);
    return i < text.size() && text[i] == '=';
}

// Masks the value that begins at `pos` and answers the offset just past it.
// A quoted value runs to its closing quote, whatever it holds; an unquoted one
// to the line's end, a tab, or the blanks before the next "<name>=", so a value
// with blanks is masked whole. A value that runs to the line's end
// (`wholeLine`) stops only at a line break or a tab.
size_t maskValue(std::string& text, size_t pos, bool wholeLine = false)
{
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        const char quote = text[pos];
        size_t end = pos + 1;
        for (; end < text.size() && text[end] != quote && text[end] != '\r' && text[end] != '\n'; ++end)
            text[end] = '*';
        return end < text.size() && text[end] == quote ? end + 1 : end;
    }
    size_t end = pos;
    for (; end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\t'; ++end) {
        if (text[end] == ' ' && !wholeLine
            && (text.find_first_not_of(' ', end) >= text.find_first_of("\r\n\t", end) || nextKeyFollows(text, end)))
            break;
        text[end] = '*';
    }
    return end;
}

void passwordRule(std::string& text, const std::string& lower)
{
    if (size_t p = lower.find("password="); p != std::string::npos)
        maskValue(text, p + 9);
    else if (p = lower.find("password "); p != std::string::npos && p + 9 < text.size() && text[p + 9] != '"')
        maskValue(text, p + 9); // a quoted value there is a positional one, masked by its rule
}

// Masks the inside of the `n`-th double-quoted value (1 is the first) that opens at or after `from`.
void maskQuotedValue(std::string& text, size_t from, int n)
{
    size_t open = text.find('"', from);
    for (int i = 1; i < n && open != std::string::npos; ++i) {
        const size_t close = text.find('"', open + 1);
        open = close == std::string::npos ? close : text.find('"', close + 1);
    }
    if (open != std::string::npos)
        maskValue(text, open);
}

// The first double-quoted value after the word "p12" (a PKCS#12 password).
void maskAfterP12(std::string& text, const std::string& lower)
{
    for (size_t at = lower.find("p12"); at != std::string::npos; at = lower.find("p12", at + 1)) {
        const size_t end = at + 3;
        if (at > 0 && lower[at - 1] == ' ' && end < lower.size() && lower[end] == ' ') {
            maskQuotedValue(text, end, 1);
            return;
        }
    }
}

void stateRule(std::string& text, const std::string& lower)
{
    if (size_t p = lower.find("password="); p != std::string::npos)
        maskValue(text, p + 9);
    else if (p = lower.find("data="); p != std::string::npos)
        maskValue(text, p + 5);
}

bool endsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Masks the value after "<secret attribute> " wherever the name stands as a whole word.
void maskSecretAttributes(std::string& text)
{
    const std::string lower = lowerCase(text);
    for (std::string_view attribute : kSecretAttributes) {
        for (size_t at = lower.find(attribute); at != std::string::npos; at = lower.find(attribute, at + 1)) {
            const size_t end = at + attribute.size();
            if ((at > 0 && isNameChar(lower[at - 1])) || end >= text.size() || text[end] != ' ')
                continue;
            const size_t value = text.find_first_not_of(' ', end);
            if (value != std::string::npos)
                maskValue(text, value);
        }
    }
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The offset of the digits of a "0x" key running from `at` to the line's end
// (or a tab before its comment); npos when the text there is no such key.
size_t hexKeyDigits(std::string_view text, size_t at)
{
    if (at + 2 >= text.size() || text[at] != '0' || (text[at + 1] != 'x' && text[at + 1] != 'X'))
        return std::string_view::npos;
    size_t end = at + 2;
    while (end < text.size() && isHexDigit(text[end]))
        ++end;
    return end == at + 2 || text.find_first_not_of("\r\n\t ", end) < text.find('\t', end) ? std::string_view::npos
                                                                                          : at + 2;
}

// The lines of the appliance's IPsec key file and key lists carry the key
// without a secret key name: "<name>=0x<key>" (static keys) and
// "<name>=fqdn|user_fqdn|address,<identity>,0x<key>" (pre-shared keys). The
// name is whatever stands before the first "=" (blanks, "@" and "+" included)
// and the identity whatever stands between the type and the last ",".
void maskKeyFileLine(std::string& text)
{
    const size_t eq = text.find('=');
    if (eq == std::string::npos || text.find_first_not_of(' ') >= eq)
        return;
    size_t digits = hexKeyDigits(text, eq + 1);
    if (digits == std::string::npos) {
        const size_t first = text.find(',', eq + 1);
        const size_t last = text.rfind(',');
        const std::string type = lowerCase(std::string_view(text).substr(eq + 1, first - eq - 1));
        if (first == std::string::npos || last == first || (type != "fqdn" && type != "user_fqdn" && type != "address"))
            return;
        digits = hexKeyDigits(text, last + 1);
    }
    for (size_t i = digits; i != std::string::npos && i < text.size() && isHexDigit(text[i]); ++i)
        text[i] = '*';
}

} // namespace

void TPasswordCmd::PasswordMask(std::string& text)
{
    const std::string lower = lowerCase(text);
    if (state_ != 0)
        stateRule(text, lower);

    const auto prefix = std::find_if(kPrefixes.begin(), kPrefixes.end(),
                                     [&](const Prefix& p) { return lower.starts_with(p.text); });
    if (prefix != kPrefixes.end()) {
        switch (prefix->rule) {
        case Rule::All:
            maskFrom(text, prefix->text.size());
            break;
        case Rule::Password:
            passwordRule(text, lower);
            break;
        case Rule::AfterPassphrase:
            maskFrom(text, lower.find("setpassphrase ") + 14);
            break;
        case Rule::Key:
            if (size_t p = lower.find("key="); p != std::string::npos)
                maskValue(text, p + 4);
            break;
        case Rule::SecondQuoted:
            passwordRule(text, lower);
            maskQuotedValue(text, prefix->text.size(), 2);
            break;
        case Rule::AfterP12:
            passwordRule(text, lower);
            maskAfterP12(text, lower);
            break;
        case Rule::FirstQuoted:
            maskQuotedValue(text, prefix->text.size(), 1);
            break;
        case Rule::PasswordOrFirstQuoted:
            passwordRule(text, lower);
            maskQuotedValue(text, prefix->text.size(), 1);
            break;
        }
    } else if (state_ == 0) {
        if (lower.starts_with("config avp show"))
            state_ = 1;
        else if (lower.starts_with("config ntp key list"))
            state_ = 2;
    }
    MaskSecretValues(text);
}

void TPasswordCmd::MaskAnswer(std::string& text) const
{
    MaskSecretValues(text);
}

void TPasswordCmd::MaskSecretValues(std::string& text) const
{
    maskSecretAttributes(text);
    // An answer comes as one text of several lines: each may be a key line.
    for (size_t begin = 0; begin < text.size();) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        std::string line = text.substr(begin, end - begin);
        maskKeyFileLine(line);
        text.replace(begin, line.size(), line);
        begin = end + 1;
    }
    // A line of the NTP key list: "keynum=<n> data=<key>".
    const bool keyList = lowerCase(text).find("keynum=") != std::string::npos;
    for (size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
        // "name=value" and "name = value" alike.
        size_t nameEnd = eq;
        while (nameEnd > 0 && text[nameEnd - 1] == ' ')
            --nameEnd;
        size_t start = nameEnd;
        while (start > 0 && isNameChar(text[start - 1]))
            --start;
        const std::string name = lowerCase(std::string_view(text).substr(start, nameEnd - start));
        if (name.empty())
            continue;
        const bool secret = std::any_of(kSecretKeys.begin(), kSecretKeys.end(),
                                        [&](std::string_view key) { return endsWith(name, key); })
                            || (name == "data" && (state_ != 0 || keyList));
        if (!secret)
            continue;
        size_t value = eq + 1;
        // An empty secret: the blanks lead to the next "<name>=".
        if (value < text.size() && text[value] == ' ' && nextKeyFollows(text, value))
            continue;
        while (value < text.size() && text[value] == ' ')
            ++value;
        const bool wholeLine = std::find(kLineSecretKeys.begin(), kLineSecretKeys.end(), name) != kLineSecretKeys.end();
        const size_t end = maskValue(text, value, wholeLine);
        eq = end - 1; // the search goes on after the value
    }
}
