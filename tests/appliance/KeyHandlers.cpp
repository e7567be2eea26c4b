// The appliance's IPsec keys in the store's "keys" area: one record
// "[keyfile]" whose "line" fields are the lines of the key file, in order.
// Command version 1 moves the whole file ("CONFIG DOWNLOAD|UPLOAD|ACTIVATE
// key"); later versions read and change its [Static_vpn] and [PSK] sections
// one key at a time ("CONFIG KEY LIST|ADD|REMOVE type=static|psk"). ADD of a
// name already there replaces its key. A pre-shared key name must be one or
// more letters, digits, "_", "-" or "."; others are refused with 03000700.

#include "tests/appliance/Handlers.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace appliance {

namespace {

constexpr const char* kCodeInvalidPskName = "03000700";

// Creates the record on first use, so the result is valid to read or change even in a store
// without keys. A plain read such as LIST therefore leaves an empty "[keyfile]" record behind.
Record& keyFile(Store& store)
{
    Area& area = store.area("keys");
    for (auto& r : area)
        if (r.header.size() == 1 && r.header[0] == "keyfile")
            return r;
    area.push_back(Record{{"keyfile"}, {}});
    return area.back();
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // The second search cannot fail, since a character other than blank or tab was found above.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isHeader(const std::string& line, std::string* name = nullptr)
{
    // Text after the bracket is ignored: "  [PSK] x" is a header named "PSK". Blanks inside the
    // brackets stay in the name, so "[ PSK ]" gives " PSK ".
    const std::string t = trimmed(line);
    const size_t close = t.find(']');
    // The empty test must come first, because t[0] is read next.
    if (t.empty() || t[0] != '[' || close == std::string::npos)
        return false;
    if (name)
        *name = t.substr(1, close - 1);
    return true;
}

// The positions in fields of the section's header and of the line after its
// last key line; header == npos when the section is absent.
struct Span {
    // end can lie beyond blank and "#" lines that follow the last key, so putKey steps back over
    // blank ones before it inserts.
    size_t header = std::string::npos, end = 0;
};

// Finds the first section of that name, in any case. For the lines "[Static_vpn]", "a=0x1",
// "[PSK]", the section Static_vpn has header 0 and end 2, and PSK has header 2 and end 3.
Span sectionOf(const Record& file, const std::string& section)
{
    Span span;
    for (size_t i = 0; i < file.fields.size(); ++i) {
        std::string name;
        if (!isHeader(file.fields[i].second, &name))
            continue;
        // Tested before the name is compared, so the next header closes the section whatever its
        // name, even a repeat of the same one.
        if (span.header != std::string::npos) {
            span.end = i;
            return span;
        }
        if (sameWord(name, section))
            span.header = i;
    }
    span.end = file.fields.size();
    return span;
}

std::string lineName(const std::string& line)
{
    // A line without "=" is taken whole as the name, since find then gives npos.
    return trimmed(line.substr(0, line.find('=')));
}

std::vector<std::string> keyLines(const Record& file, const std::string& section)
{
    std::vector<std::string> lines;
    const Span span = sectionOf(file, section);
    // With the section absent, header + 1 wraps to 0 and end is the file's size; the npos test is
    // what keeps the loop from walking the whole file.
    for (size_t i = span.header + 1; span.header != std::string::npos && i < span.end; ++i) {
        const std::string t = trimmed(file.fields[i].second);
        if (!t.empty() && t[0] != '#')
            lines.push_back(t);
    }
    return lines;
}

// The index of the key line of that name (compared as the kind compares it).
std::optional<size_t> findKey(const Record& file, const std::string& section, const std::string& name, bool anyCase)
{
    const Span span = sectionOf(file, section);
    for (size_t i = span.header + 1; span.header != std::string::npos && i < span.end; ++i) {
        const std::string key = lineName(file.fields[i].second);
        if (anyCase ? sameWord(key, name) : key == name)
            return i;
    }
    return std::nullopt;
}

// Replaces the first line findKey matches, in its place, or else adds the line to the section,
// creating that section if needed. The whole line is replaced, so with anyCase a new spelling of
// the name is stored too.
void putKey(Record& file, const std::string& section, const std::string& name, const std::string& line,
            bool anyCase)
{
    if (std::optional<size_t> at = findKey(file, section, name, anyCase)) {
        file.fields[*at].second = line;
        return;
    }
    Span span = sectionOf(file, section);
    if (span.header == std::string::npos) {
        // The header goes in before the key, so that the next sectionOf finds the key inside the
        // section.
        file.add("line", "[" + section + "]");
        file.add("line", line);
        return;
    }
    size_t at = span.end;
    // Keeps blank lines between sections below the new key. With "[Static_vpn]", "a=0x1", "",
    // "[PSK]", at goes from 3 to 2 and the key lands right after "a=0x1". The bound stops it from
    // moving above the header.
    while (at > span.header + 1 && trimmed(file.fields[at - 1].second).empty())
        --at;
    file.fields.insert(file.fields.begin() + static_cast<long>(at), {"line", line});
}

bool validPskName(const std::string& name)
{
    // all_of is true for an empty range, hence the separate empty test. The unsigned char
    // parameter matters because isalnum is undefined for negative values.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

bool hexKey(const std::string& key)
{
    // The size test refuses a bare "0x" and makes begin() + 2 valid. An odd number of digits
    // passes, as in "0x1".
    return key.size() > 2 && (key.rfind("0x", 0) == 0 || key.rfind("0X", 0) == 0) &&
           std::all_of(key.begin() + 2, key.end(), ::isxdigit);
}

HandlerAnswer addKey(Record& file, const CommandLine& c, bool psk)
{
    const std::string name = c.value("name");
    if (!psk) {
        if (auto unknown = c.unknownKeys({"type", "name", "key"}); !unknown.empty())
            return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
        if (name.empty() || !hexKey(c.value("key")))
            return refused(kCodeBadValue, "Invalid static key");
        // Static key names are compared with their case, so "A" and "a" are two keys.
        putKey(file, "Static_vpn", name, name + "=" + c.value("key"), false);
        return done();
    }
    if (auto unknown = c.unknownKeys({"type", "name", "fqdn", "user_fqdn", "address", "psk"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    // Checked before the key itself, so a command with both a bad name and a bad key gets the
    // name's code.
    if (!validPskName(name))
        return refused(kCodeInvalidPskName, "Invalid pre-shared key name");
    std::string kind;
    // With several kinds given, the last of this list wins: fqdn and address together store
    // address.
    for (const char* k : {"fqdn", "user_fqdn", "address"})
        if (c.has(k))
            kind = k;
    if (kind.empty() || !hexKey(c.value("psk")))
        return refused(kCodeBadValue, "Invalid pre-shared key");
    // For name=bob fqdn=host psk=0x0a the line is "bob=fqdn,host,0x0a". Adding "Bob" later
    // replaces it, as names here match in any case.
    putKey(file, "PSK", name, name + "=" + kind + "," + c.value(kind) + "," + c.value("psk"), true);
    return done();
}

HandlerAnswer removeKey(Record& file, const CommandLine& c, bool psk)
{
    const std::string name = c.value("name");
    // psk picks both the section and the way names compare, which must agree with what addKey
    // passes to putKey.
    std::optional<size_t> at = findKey(file, psk ? "PSK" : "Static_vpn", name, psk);
    if (!at)
        return refused(kCodeUnknownName, "No key " + name);
    // The section header stays even when its last key goes, and a later ADD reuses it.
    file.fields.erase(file.fields.begin() + static_cast<long>(*at));
    return done();
}

} // namespace

// Returns nullopt for a command that is not about keys. Reading, by DOWNLOAD or LIST, is answered
// before the holdsModify tests; what follows those tests needs the modify right.
std::optional<HandlerAnswer> answerKeyCommand(Store& store, const Request& request)
{
    const CommandLine& c = request.command;
    const std::vector<std::string>& head = c.head();
    const bool fileCommand = c.startsWith({"CONFIG"}) && head.size() == 3 && sameWord(head[2], "key") &&
                             (sameWord(head[1], "DOWNLOAD") || sameWord(head[1], "UPLOAD") ||
                              sameWord(head[1], "ACTIVATE"));
    if (fileCommand) {
        Record& file = keyFile(store);
        if (sameWord(head[1], "DOWNLOAD"))
            return withBody(101, "Begin", file.all("line"));
        if (!request.holdsModify)
            return needsModify();
        if (sameWord(head[1], "ACTIVATE"))
            return done();
        // The text arrives later, so the callback captures nothing and looks the record up again
        // in the store it is given, rather than keep a reference from this call.
        return UploadAnswer{[](Store& s, const std::string& text) {
            Record& target = keyFile(s);
            // An upload replaces the file; without this the new lines would follow the old.
            target.fields.clear();
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) {
                // Accepts CRLF text: "a\r\nb\r\n" becomes the lines "a" and "b". Blank lines
                // inside the text are kept.
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                target.add("line", line);
            }
            return done();
        }};
    }
    if (!c.startsWith({"CONFIG", "KEY"}) || head.size() != 3)
        return std::nullopt;
    const std::string type = c.value("type");
    if (!sameWord(type, "static") && !sameWord(type, "psk"))
        return refused(kCodeBadValue, "Unknown key type " + type);
    const bool psk = sameWord(type, "psk");
    Record& file = keyFile(store);
    if (sameWord(head[2], "LIST")) {
        // The header is written even if the file lacks the section, so an empty list is a body of
        // one line.
        std::vector<std::string> body{psk ? "[PSK]" : "[Static_vpn]"};
        for (const std::string& line : keyLines(file, psk ? "PSK" : "Static_vpn"))
            body.push_back(line);
        return withBody(101, "Begin", body);
    }
    if (!request.holdsModify)
        return needsModify();
    if (sameWord(head[2], "ADD"))
        return addKey(file, c, psk);
    if (sameWord(head[2], "REMOVE"))
        return removeKey(file, c, psk);
    return refused(kCodeError, "Unknown command");
}

} // namespace appliance
