/*
 * Reads, edits and writes text files made of [name] sections whose lines are key=value pairs or
 * plain tokens. splitLines cuts a source into lines, parseHeader picks out the headers, and
 * addLine turns the other lines into entries kept both in an ordered list and in a hash index.
 * Edits change the section in memory, and a file changes only when a writing function renders the
 * section through sectionText. The flags set at load choose the grammar and steer reading, adding
 * and writing alike. The functions near the end load, change and write back in one call.
 */
#include "securechannel/section.h"

#include "securechannel/ascii.h"
#include "securechannel/check.h"
#include "securechannel/guard.h"
#include "securechannel/str.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace sc;

// The list owns the entries; first and last are both null when count is 0. An entry with a key is
// also in index, which only points at it, so changes must go through linkEntry and unlinkEntry to
// keep list, index and count in step.
struct section {
    char* name;
    int32_t count;
    // The grammar flags given at load, plus SECTION_FOUND and SECTION_INSIDE, which the loaders
    // set as state. Code that reuses the flags for a scratch section masks these two out.
    uint32_t flags;
    section_entry_t* first;
    section_entry_t* last;
    // Owned copy of the path last given to section_load or section_loadall; section_write takes
    // its own path and does not read this one.
    char* path;
    char* comment;
    htable_t index;
    uint32_t namehash;
};

namespace {

constexpr uint32_t kIndexBuckets = 32;
// Counts the LF too. A line of exactly 2046 characters plus its LF is therefore split, and the LF
// alone makes a second, empty line.
constexpr size_t kMaxLine = 2046;
constexpr int kNamePage = 256;

using SectionPtr = std::unique_ptr<section_t, decltype(&section_free)>;

// ---- small text helpers -------------------------------------------------

char* dup(const char* text)
{
    // A null text stays null, so callers must look at the text itself to tell this from a failed
    // copy.
    return text ? strdup(text) : nullptr;
}

std::string trimBlanks(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(uc(s[b])))
        ++b;
    while (e > b && isBlank(uc(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::string unquote(const std::string& s)
{
    // The size check keeps a lone quote, which is both front and back, from being taken as a pair.
    // One pair is removed and backslashes inside stay as they are.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

void applyCase(std::string& s, uint32_t flags)
{
    for (char& c : s) {
        if (flags & SECTION_UPPER)
            c = static_cast<char>(toUpper(uc(c)));
        if (flags & SECTION_LOWER)
            c = static_cast<char>(toLower(uc(c)));
    }
}

bool containsNoCase(const std::string& text, const char* filter)
{
    if (!filter)
        return true;
    return strncasestr(text.c_str(), filter, text.size(), std::strlen(filter)) != nullptr;
}

// Whether a text can be stored and read back as it is: no line break, and for
// keys nothing that would end the key or open a comment or a header.
bool storable(const char* text, bool isKey)
{
    if (!text)
        return true;
    if (std::strpbrk(text, "\r\n"))
        return false;
    // The bracket matters only as the first character, where parseHeader looks for it: a[1] is
    // accepted as a key, [1 is not.
    return !isKey || (!std::strpbrk(text, "= \t#") && text[0] != '[');
}

bool validName(const char* name)
{
    // An empty name passes and matches the header []. A null one does not, though section_new
    // accepts null for an unnamed section.
    return name && !std::strpbrk(name, "#[]\r\n");
}

std::string protect(const char* text)
{
    // str_protectspace hands over a string to be released with free. On null the text is used
    // unprotected, and readsBack then decides whether that form holds.
    std::unique_ptr<char, decltype(&std::free)> p(str_protectspace(text), &std::free);
    return p ? std::string(p.get()) : std::string(text);
}

// ---- lines of a source ----------------------------------------------------

struct Line {
    size_t start; // offset of the line in the source
    size_t end; // offset after it, its line break included
    std::string text;
};

// Lines as the loaders read them: a line ends after LF or at the end and
// holds at most kMaxLine characters; its text is cut at the first CR or LF.
std::vector<Line> splitLines(const char* data, size_t size)
{
    std::vector<Line> lines;
    // The next line starts where the last one ended, so the lines cover the source without gaps.
    // removeSection and section_rename rely on this to copy untouched bytes.
    for (size_t pos = 0; pos < size;) {
        size_t room = std::min(kMaxLine, size - pos);
        const void* lf = std::memchr(data + pos, '\n', room);
        size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) + 1 : pos + room;
        // The text also stops at a NUL, while end still covers the whole line: what follows the
        // NUL is not parsed but is kept when raw bytes are copied.
        size_t cut = pos;
        while (cut < end && data[cut] != '\r' && data[cut] != '\n' && data[cut] != '\0')
            ++cut;
        lines.push_back({ pos, end, std::string(data + pos, cut - pos) });
        pos = end;
    }
    return lines;
}

struct Header {
    std::string name;
    // Not set when the header has no '#', an empty string when nothing follows it; sectionText
    // writes the two differently.
    std::optional<std::string> comment;
    size_t close = 0; // position of the ']'
};

std::optional<Header> parseHeader(const std::string& text)
{
    // The bracket must be the first character: with a blank before it the line is content.
    // writtenLine uses this to store texts that begin with '['.
    if (text.empty() || text[0] != '[')
        return std::nullopt;
    size_t close = text.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    Header h;
    h.name = text.substr(1, close - 1);
    h.close = close;
    // The search starts at the ']', so a '#' inside the brackets belongs to the name. For "[net] #
    // lab" the name is net, close is 4 and the comment is lab.
    size_t hash = text.find('#', close);
    if (hash != std::string::npos) {
        size_t c = hash + 1;
        while (c < text.size() && isBlank(uc(text[c])))
            ++c;
        h.comment = text.substr(c);
    }
    return h;
}

bool sameName(const std::string& a, const char* b)
{
    // A null name matches no header, so an unnamed section never finds itself in a source.
    return b && equalsNoCase(a.c_str(), b);
}

// ---- whole files ----------------------------------------------------------

enum class Read { Ok, Missing, Failed };

// A missing file is told apart from other failures because section_write goes on to create it,
// while the other callers take anything but Ok as an error.
Read readWhole(const char* path, std::string& content)
{
    content.clear();
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return errno == ENOENT ? Read::Missing : Read::Failed;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        content.append(buf, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the stream is closed.
    bool failed = std::ferror(f);
    std::fclose(f);
    return failed ? Read::Failed : Read::Ok;
}

bool writeAll(int fd, const std::string& data)
{
    for (size_t done = 0; done < data.size();) {
        // write may take fewer bytes than asked, so the rest is offered again. A result of 0
        // counts as failure, since repeating it could loop forever.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Replaces the file's content: through a temporary file beside it, renamed
// over it, so a failed write leaves the old file whole.
bool writeWhole(const char* path, const std::string& data)
{
    struct stat st;
    // A path that stat cannot reach is treated as new. O_EXCL makes the open fail if a file is
    // there after all, so its content is not overwritten.
    if (stat(path, &st) != 0) {
        int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        bool ok = writeAll(fd, data);
        ok = ::close(fd) == 0 && ok;
        if (!ok)
            unlink(path);
        return ok;
    }
    // The temporary file lies in the same directory because rename cannot cross file systems.
    // mkstemp replaces the X's in tmp itself, so tmp then holds the real name.
    std::string tmp = std::string(path) + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0)
        return false;
    // mkstemp gives access to the owner only, so the old file's mode is copied. fsync comes before
    // the rename, so that the path is not switched to data that has not reached the disk.
    bool ok = fchmod(fd, st.st_mode & 07777) == 0 && writeAll(fd, data) && fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path) != 0) {
        unlink(tmp.c_str());
        return false;
    }
    return true;
}

// The line breaks written before a section appended to text: one for each of
// the two last characters (as text mode reads them, CR LF being one) that is
// not a line break, so the section follows an empty line.
std::string breaksBefore(const std::string& tail, size_t total)
{
    // total is the size of the whole text, of which tail is only the end. A text under three bytes
    // gets no breaks.
    if (total < 3)
        return "";
    // Dropping the CR of each CR LF makes a tail of two such pairs count as two breaks. After
    // "a=1" two breaks are added, after "a=1" and one LF a single one, after two LFs none.
    std::string t;
    for (size_t i = 0; i < tail.size(); ++i) {
        if (tail[i] == '\r' && i + 1 < tail.size() && tail[i + 1] == '\n')
            continue;
        t += tail[i];
    }
    std::string out;
    for (size_t i = t.size() >= 2 ? t.size() - 2 : 0; i < t.size(); ++i)
        if (t[i] != '\n')
            out += '\n';
    return out;
}

std::string breaksBefore(const std::string& content)
{
    // Four characters are enough to hold two CR LF pairs.
    size_t keep = std::min<size_t>(4, content.size());
    return breaksBefore(content.substr(content.size() - keep), content.size());
}

// Cuts every occurrence of the named section (its header lines and all lines
// up to the next header of another name); first gets the offset where the
// first one stood. When lines is given it receives the lines of that first
// occurrence (contiguous headers of the name included), header lines first.
bool removeSection(std::string& content, const char* name, size_t& first, std::vector<Line>* lines = nullptr)
{
    // kept collects the bytes outside the section and replaces content at the end, so first is an
    // offset into the shortened text, ready for an insertion there.
    std::string kept;
    bool found = false, cutting = false, firstRun = false;
    for (const Line& line : splitLines(content.data(), content.size())) {
        if (std::optional<Header> h = parseHeader(line.text)) {
            cutting = sameName(h->name, name);
            // Stays true through directly following headers of the same name and turns false at
            // another header, after which found keeps it from starting again. Later occurrences
            // are cut too but not reported in lines.
            firstRun = cutting && (!found || firstRun);
            if (cutting && !found) {
                found = true;
                first = kept.size();
            }
        }
        if (!cutting)
            kept.append(content, line.start, line.end - line.start);
        else if (firstRun && lines)
            lines->push_back(line);
    }
    if (found) {
        // The parsed text lacks its line break, so the raw bytes are put back for trailingLines to
        // copy. This must happen before content is replaced, as the offsets refer to the old text.
        if (lines)
            for (Line& line : *lines)
                line.text = content.substr(line.start, line.end - line.start);
        content = std::move(kept);
    }
    return found;
}

// ---- entries --------------------------------------------------------------

int matchSame(const void* item, const void* key, uint32_t)
{
    // Compares addresses, not keys, so that removal takes out this very entry even when a token
    // section holds the same token twice.
    return item == key;
}

// The entry must already be out of the list and the index; nothing here detaches it.
void freeEntry(section_entry_t* e)
{
    std::free(e->key);
    std::free(e->value);
    std::free(e->comment);
    std::free(e);
}

section_entry_t* newEntry(const char* key, const char* value, const char* comment)
{
    // calloc leaves the pointers null, so freeEntry can clean up when only some of the copies
    // succeeded.
    auto* e = static_cast<section_entry_t*>(std::calloc(1, sizeof(section_entry_t)));
    if (!e)
        return nullptr;
    e->key = dup(key);
    e->value = dup(value);
    e->comment = dup(comment);
    if ((key && !e->key) || (value && !e->value) || (comment && !e->comment)) {
        freeEntry(e);
        return nullptr;
    }
    e->keyhash = str_hash_get(key);
    return e;
}

bool indexEntry(section_t* s, section_entry_t* e)
{
    // Entries without a key, which stand for the empty lines of a token section, are not indexed
    // and count as success.
    return !e->key || htable_add(&s->index, e, e->keyhash) != nullptr;
}

void unindexEntry(section_t* s, section_entry_t* e)
{
    if (e->key)
        htable_remove(&s->index, e, e->keyhash, matchSame);
}

// Links e after prev (at the front when prev is null).
bool linkEntry(section_t* s, section_entry_t* prev, section_entry_t* e)
{
    // Indexing comes first because it is the one step that can fail: on false the list is
    // untouched and the caller still owns e.
    if (!indexEntry(s, e))
        return false;
    section_entry_t*& slot = prev ? prev->next : s->first;
    e->next = slot;
    slot = e;
    // In an empty list last and prev are both null, so the first entry also becomes last. At the
    // front of a filled list last is not null and stays.
    if (s->last == prev)
        s->last = e;
    ++s->count;
    return true;
}

bool appendEntry(section_t* s, section_entry_t* e)
{
    return linkEntry(s, s->last, e);
}

// prev must be the entry directly before e, or null when e is first, or other entries would drop
// out of the list. e is freed here, so a caller that walks on must read e->next beforehand.
void unlinkEntry(section_t* s, section_entry_t* prev, section_entry_t* e)
{
    unindexEntry(s, e);
    (prev ? prev->next : s->first) = e->next;
    if (s->last == e)
        s->last = prev;
    --s->count;
    freeEntry(e);
}

void emptySection(section_t* s)
{
    // The index is emptied first, since it points at the entries freed next. Name and path stay,
    // so the section can be filled again.
    htable_remove_all(&s->index, nullptr);
    for (section_entry_t* e = s->first; e;) {
        section_entry_t* next = e->next;
        freeEntry(e);
        e = next;
    }
    s->first = s->last = nullptr;
    s->count = 0;
    std::free(s->comment);
    s->comment = nullptr;
}

section_entry_t* findEntry(const section_t* s, const char* key)
{
    if (!s || !key)
        return nullptr;
    return static_cast<section_entry_t*>(htable_find(&s->index, key, str_hash_get(key), section_compare_token));
}

// Positions count from 1. The entries behind e are counted, which needs only the forward links:
// with 5 entries and 2 behind e the result is 3.
int positionOf(const section_t* s, const section_entry_t* e)
{
    int after = 0;
    for (const section_entry_t* p = e->next; p; p = p->next)
        ++after;
    return s->count - after;
}

bool replaceText(char*& field, const char* text)
{
    // Copying before freeing lets text point at the old field and leaves the field as it was when
    // memory runs out. A null text clears the field.
    char* copy = dup(text);
    if (text && !copy)
        return false;
    std::free(field);
    field = copy;
    return true;
}

// Re-keys an entry in place, keeping its position, value and comment.
bool rekey(section_t* s, section_entry_t* e, const std::string& key)
{
    char* copy = strdup(key.c_str());
    if (!copy)
        return false;
    // The removal uses the old hash, so it must come before keyhash changes.
    unindexEntry(s, e);
    std::free(e->key);
    e->key = copy;
    e->keyhash = str_hash_get(copy);
    return indexEntry(s, e);
}

// ---- loading --------------------------------------------------------------

// Adds one content line to s by the grammar of its flags.
bool addLine(section_t* s, const std::string& text)
{
    std::string body = text;
    std::optional<std::string> comment;
    if (!(s->flags & SECTION_NO_COMMENTS)) {
        // A '#' inside double quotes belongs to the text, and a quote after a backslash neither
        // opens nor closes them. The line k="a#b" # note gives key k, value a#b and comment note.
        bool inQuotes = false;
        for (size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '"' && !(i > 0 && body[i - 1] == '\\'))
                inQuotes = !inQuotes;
            else if (body[i] == '#' && !inQuotes) {
                size_t c = i + 1;
                while (c < body.size() && isBlank(uc(body[c])))
                    ++c;
                comment = body.substr(c);
                body.resize(i);
                break;
            }
        }
    }
    const char* note = comment ? comment->c_str() : nullptr;
    std::string trimmed = trimBlanks(body);
    if (s->flags & SECTION_TOKENS) {
        // An empty line or one with only a comment becomes a keyless entry under
        // SECTION_EMPTY_LINES and is passed over otherwise. The comment is not kept either way.
        if (text.empty() || (comment && trimmed.empty())) {
            if (!(s->flags & SECTION_EMPTY_LINES))
                return true;
            section_entry_t* e = newEntry(nullptr, nullptr, nullptr);
            // appendEntry cannot fail here, because an entry without a key is not indexed.
            return e && appendEntry(s, e);
        }
        std::string token = unquote(trimmed);
        applyCase(token, s->flags);
        // The first of several equal tokens stays, with its comment; a repeat is dropped and
        // counts as success.
        if ((s->flags & SECTION_UNIQUE) && findEntry(s, token.c_str()))
            return true;
        section_entry_t* e = newEntry(token.c_str(), nullptr, note);
        if (e && appendEntry(s, e))
            return true;
        if (e)
            freeEntry(e);
        return false;
    }
    if (trimmed.empty())
        return true;
    size_t eq = trimmed.find('=');
    // The key ends at the first blank or '=', whichever comes first: "key one = 5" gives key and
    // 5. Without '=' eq is npos, so a blank ends the key and the value is empty.
    std::string key = trimmed.substr(0, std::min(eq, trimmed.find_first_of(" \t")));
    if (key.empty())
        return true;
    std::string value = eq == std::string::npos ? std::string() : unquote(trimBlanks(trimmed.substr(eq + 1)));
    applyCase(key, s->flags);
    applyCase(value, s->flags);
    // A repeated key overwrites the earlier value and comment but keeps the entry's position. A
    // line without a comment clears the old one, since note is then null.
    if (section_entry_t* e = findEntry(s, key.c_str())) {
        if (!replaceText(e->value, value.c_str()) || !replaceText(e->comment, note))
            return false;
        e->flags |= SECTION_ENTRY_CHANGED;
        return true;
    }
    section_entry_t* e = newEntry(key.c_str(), value.c_str(), note);
    if (e && appendEntry(s, e))
        return true;
    if (e)
        freeEntry(e);
    return false;
}

// Whether a content line would become an entry of a section with these flags.
bool makesEntry(uint32_t flags, const std::string& text)
{
    // Runs the line through addLine itself, so this test follows the same grammar as loading.
    // Running out of memory counts as an entry, which ends the walk in trailingLines.
    SectionPtr scratch(section_new(nullptr), &section_free);
    if (!scratch)
        return true;
    scratch->flags = flags & ~(SECTION_FOUND | SECTION_INSIDE | SECTION_UNIQUE);
    return !addLine(scratch.get(), text) || scratch->count > 0;
}

// The lines that end the first occurrence of a section in its file and that
// its grammar does not read as entries (blank and comment lines before the
// next header): an in-place rewrite keeps them after the section.
std::string trailingLines(uint32_t flags, const std::vector<Line>& lines)
{
    // Walks back from the last line and stops at a header or an entry. With flags 0 and the lines
    // [a], x=1, an empty one and "# note", the last two are returned.
    size_t keep = lines.size();
    while (keep > 0) {
        const Line& line = lines[keep - 1];
        std::string text = line.text.substr(0, line.text.find_first_of("\r\n"));
        if (parseHeader(text) || makesEntry(flags, text))
            break;
        --keep;
    }
    std::string out;
    for (size_t i = keep; i < lines.size(); ++i)
        out += lines[i].text;
    return out;
}

// The lines of one section: returns 1 when its header was met, 2 when not, 0
// when memory ran out.
int loadInto(section_t* s, const char* data, size_t size, uint32_t flags)
{
    // The state flags start cleared even if the caller passes them, so they describe this source
    // only.
    s->flags = flags & ~(SECTION_FOUND | SECTION_INSIDE);
    // With SECTION_MERGE the old entries and comment stay, and in a key section repeated keys
    // overwrite the values already there.
    if (!(flags & SECTION_MERGE))
        emptySection(s);
    for (const Line& line : splitLines(data, size)) {
        if (std::optional<Header> h = parseHeader(line.text)) {
            if (sameName(h->name, s->name)) {
                // Only the first matching header can set the section comment, as SECTION_FOUND is
                // set right after. Lines under later headers of the same name are still added.
                if (!(s->flags & SECTION_FOUND) && h->comment && !replaceText(s->comment, h->comment->c_str()))
                    return 0;
                s->flags |= SECTION_FOUND | SECTION_INSIDE;
            } else {
                s->flags &= ~SECTION_INSIDE;
            }
            continue;
        }
        // SECTION_ALL_LINES also takes content lines that stand before the section or in other
        // sections.
        if ((s->flags & (SECTION_INSIDE | SECTION_ALL_LINES)) && !addLine(s, line.text))
            return 0;
    }
    return (s->flags & SECTION_FOUND) ? 1 : 2;
}

// Every section of a source into the array; see section_loadall.
int loadAllInto(section_t** sections, int* n, const char* data, size_t size, uint32_t flags, const char* path)
{
    // On entry *n is the room in the array. names also records the sections that do not fit, so
    // that *n can report the number of distinct names when the array is too small.
    const int capacity = *n;
    std::vector<std::string> names;
    int made = 0;
    bool ok = true;
    section_t* current = nullptr;
    for (const Line& line : splitLines(data, size)) {
        if (std::optional<Header> h = parseHeader(line.text)) {
            current = nullptr;
            size_t i = 0;
            while (i < names.size() && !equalsNoCase(names[i].c_str(), h->name.c_str()))
                ++i;
            if (i == names.size())
                names.push_back(h->name);
            // sections[i] belongs to names[i], as both grow together until the array is full or a
            // step fails. A repeated name leads back to its section, so its lines join the earlier
            // ones.
            if (static_cast<int>(i) < made) {
                current = sections[i];
            } else if (static_cast<int>(i) < capacity && ok) {
                current = section_new(h->name.c_str());
                ok = current && (!h->comment || replaceText(current->comment, h->comment->c_str()))
                    && (!path || replaceText(current->path, path));
                // Stored even when copying the comment or path failed, so that section_freeall
                // below releases it.
                if (current) {
                    current->flags = flags | SECTION_FOUND;
                    sections[made++] = current;
                }
            }
            if (current)
                current->flags |= SECTION_INSIDE;
            continue;
        }
        if (current && ok)
            ok = addLine(current, line.text);
    }
    for (int i = 0; i < made; ++i)
        sections[i]->flags &= ~SECTION_INSIDE;
    // All or nothing: if a name did not fit or a step failed, the sections made so far are freed
    // and their slots set to null.
    if (ok && static_cast<int>(names.size()) <= capacity) {
        *n = made;
        return 1;
    }
    section_freeall(sections, made);
    *n = static_cast<int>(names.size());
    return 0;
}

std::vector<Header> headersOf(const std::string& content, const char* filter)
{
    // A repeated header is listed each time, unlike in loadAllInto, so section_get_count counts
    // header lines and not distinct names.
    std::vector<Header> found;
    for (const Line& line : splitLines(content.data(), content.size()))
        if (std::optional<Header> h = parseHeader(line.text))
            if (containsNoCase(h->name, filter))
                found.push_back(std::move(*h));
    return found;
}

// Stores owned copies of headers[skip...] into names (and comments), at most
// capacity; the number stored, -1 when memory ran out (nothing kept).
int storeNames(const std::vector<Header>& headers, size_t skip, int capacity, char** names, char** comments)
{
    int stored = 0;
    for (size_t i = skip; i < headers.size() && stored < capacity; ++i, ++stored) {
        names[stored] = strdup(headers[i].name.c_str());
        if (comments)
            comments[stored] = headers[i].comment ? strdup(headers[i].comment->c_str()) : nullptr;
        if (!names[stored] || (comments && headers[i].comment && !comments[stored])) {
            // The slot being filled is included, since one of its two copies may have succeeded;
            // free accepts the null of the other.
            for (int k = 0; k <= stored; ++k) {
                std::free(names[k]);
                names[k] = nullptr;
                if (comments) {
                    std::free(comments[k]);
                    comments[k] = nullptr;
                }
            }
            return -1;
        }
    }
    return stored;
}

int namesFrom(int* n, char** names, char** comments, const char* filter, const std::string& content)
{
    std::vector<Header> headers = headersOf(content, filter);
    int found = static_cast<int>(headers.size());
    // Nothing is stored when the names do not all fit; *n then tells the caller how large the
    // array must be.
    if (found > *n || storeNames(headers, 0, found, names, comments) < 0) {
        *n = found;
        return 0;
    }
    *n = found;
    return 1;
}

// ---- writing --------------------------------------------------------------

bool sameText(const char* a, const char* b)
{
    return (a == nullptr) == (b == nullptr) && (!a || std::strcmp(a, b) == 0);
}

// Whether the line, read under these flags, gives back the key (or token),
// value and comment as they are.
bool readsBack(uint32_t flags, const std::string& line, const char* key, const char* value, const char* comment)
{
    if (parseHeader(line))
        return false;
    SectionPtr scratch(section_new(nullptr), &section_free);
    if (!scratch)
        return false;
    // The case flags are left out so that the text is compared as given: under SECTION_UPPER, Key
    // would come back as KEY and not match.
    scratch->flags = flags & ~(SECTION_FOUND | SECTION_INSIDE | SECTION_UNIQUE | SECTION_UPPER | SECTION_LOWER);
    if (!addLine(scratch.get(), line) || scratch->count != 1)
        return false;
    const section_entry_t* e = scratch->first;
    return sameText(e->key, key) && sameText(e->comment, comment)
        && ((flags & SECTION_TOKENS) || std::strcmp(e->value ? e->value : "", value ? value : "") == 0);
}

// The line an entry is written as: the text as stored (tokens of
// SECTION_RAW_TOKENS), quoted as the grammar asks (protected), as it stands or
// enclosed in double quotes, whichever first reads back as it is; a leading
// blank keeps a text that begins with '[' from reading as a header. Returns
// false, with the first of those forms in line, when none reads back.
bool writtenLine(uint32_t flags, const char* key, const char* value, const char* comment, std::string& line)
{
    // Reading skips blanks after the '#', so a comment that starts with a blank never reads back
    // and section_addstr refuses it. The same holds for any comment under SECTION_NO_COMMENTS,
    // where the '#' stays in the text.
    const std::string tail = comment ? std::string("\t# ") + comment : std::string();
    if (!key) {
        line = tail;
        return true;
    }
    const bool tokens = flags & SECTION_TOKENS;
    const std::string text = tokens ? key : (value ? value : "");
    // A value "x" that includes its quotes shows the need for several forms: written as it stands
    // it reads back as x, while an added pair is stripped on reading and leaves the value whole.
    std::vector<std::string> forms = { protect(text.c_str()), text, "\"" + text + "\"" };
    if (tokens && (flags & SECTION_RAW_TOKENS))
        std::swap(forms[0], forms[1]);
    for (size_t i = 0; i < forms.size(); ++i) {
        std::string candidate = tokens ? forms[i] : std::string(key) + "=" + forms[i];
        if (!candidate.empty() && candidate[0] == '[')
            candidate.insert(0, " ");
        candidate += tail;
        const bool back = readsBack(flags, candidate, key, value, comment);
        // The first form is kept as a fallback for sectionText, which ignores the result.
        if (i == 0 || back)
            line = std::move(candidate);
        if (back)
            return true;
    }
    return false;
}

std::string sectionText(const section_t* s)
{
    // The name must not be null, as std::string cannot be built from it; the callers check this
    // first.
    std::string out = "[" + std::string(s->name) + "]";
    if (s->comment)
        out += std::string("\t# ") + s->comment;
    out += "\n";
    for (const section_entry_t* e = s->first; e; e = e->next) {
        // An added entry has a form that reads back (it is refused
        // otherwise); a loaded one reads back at least as the line it came
        // from, so the grammar's own form stands only for texts no line holds.
        std::string line;
        writtenLine(s->flags, e->key, e->value, e->comment, line);
        out += line + "\n";
    }
    return out;
}

// Deletes the first entry that test accepts; with all, every one. 1 when any
// was removed, 2 when none.
template <class Test> int deleteWhere(section_t* s, Test test, bool all)
{
    bool removed = false;
    section_entry_t* prev = nullptr;
    for (section_entry_t* e = s->first; e;) {
        // unlinkEntry frees e, so next is read first. prev moves on only when e stays and so
        // remains the direct predecessor of the next entry.
        section_entry_t* next = e->next;
        if (test(e)) {
            unlinkEntry(s, prev, e);
            removed = true;
            if (!all)
                break;
        } else {
            prev = e;
        }
        e = next;
    }
    return removed ? 1 : 2;
}

int deleteTokensMatching(
    section_t* s, const char* pattern, int mode, bool (*fits)(const char*, const char*, int), int wildcardFlags)
{
    // Mode 1 removes the first match and mode 2 every match; another mode, or a section without
    // SECTION_TOKENS, gives 0.
    if (!s || !pattern || !(s->flags & SECTION_TOKENS) || (mode != 1 && mode != 2))
        return 0;
    return deleteWhere(
        s, [&](const section_entry_t* e) { return e->key && fits(pattern, e->key, wildcardFlags); }, mode == 2);
}

std::string indexedKey(const char* base, int index)
{
    // The first of a numbered series carries no number: base Node gives Node for 0 and Node2 for
    // 2.
    return index == 0 ? std::string(base) : std::string(base) + std::to_string(index);
}

SectionPtr loadSection(const char* path, const char* name, uint32_t flags, int& rc)
{
    section_t* s = nullptr;
    // A 0 comes with a null pointer. A 2 means the file was read but has no such header; the
    // section exists all the same and can be filled and written.
    rc = section_loadnew(&s, path, name, flags);
    return SectionPtr(s, &section_free);
}

} // namespace

extern "C" {

section_t* section_new(const char* name)
{
    // A null name makes an unnamed section, as the scratch sections use; it can take entries, but
    // section_write refuses it.
    if (name && !validName(name))
        return nullptr;
    auto* s = static_cast<section_t*>(std::calloc(1, sizeof(section_t)));
    if (!s)
        return nullptr;
    s->name = dup(name);
    if ((name && !s->name) || !htable_init(&s->index, kIndexBuckets)) {
        std::free(s->name);
        std::free(s);
        return nullptr;
    }
    s->namehash = str_hash_get(name);
    return s;
}

void section_free(section_t* section)
{
    if (!section)
        return;
    emptySection(section);
    htable_free(&section->index);
    std::free(section->name);
    std::free(section->path);
    std::free(section);
}

void section_freeall(section_t** sections, int count)
{
    if (!sections)
        return;
    for (int i = 0; i < count; ++i) {
        section_free(sections[i]);
        // Clearing the slot makes a second call on the same array find null and do nothing.
        sections[i] = nullptr;
    }
}

int section_load(section_t* section, const char* path, uint32_t flags)
{
    return guarded<int>(0, [&]() -> int {
        // The path is stored before the file is read, so it changes even when the read fails. The
        // entries do not, as loadInto is then not reached.
        if (!section || !path || !replaceText(section->path, path))
            return 0;
        std::string content;
        if (readWhole(path, content) != Read::Ok)
            return 0;
        return loadInto(section, content.data(), content.size(), flags);
    });
}

int section_loadnew(section_t** section, const char* path, const char* name, uint32_t flags)
{
    if (!section)
        return 0;
    *section = section_new(name);
    // A refused name leaves the pointer null, which section_load answers with 0. With 2, no such
    // header, the section stays and the caller must free it.
    int rc = section_load(*section, path, flags);
    if (rc == 0) {
        section_free(*section);
        *section = nullptr;
    }
    return rc;
}

int section_loadfrommemory(section_t* section, const char* buffer, size_t size, uint32_t flags)
{
    return guarded<int>(0, [&]() -> int {
        if (!section || !buffer)
            return 0;
        return loadInto(section, buffer, size, flags);
    });
}

// Gives 1 when the header is there, 2 when the file was read but lacks it and 0 on failure, so
// compare with 1 instead of testing for nonzero.
int section_exist(const char* name, const char* path)
{
    int rc = 0;
    loadSection(path, name, 0, rc);
    return rc;
}

int section_loadall(section_t** sections, int* n, const char* path, uint32_t flags)
{
    return guarded<int>(0, [&]() -> int {
        std::string content;
        if (!sections || !n || !path || readWhole(path, content) != Read::Ok)
            return 0;
        return loadAllInto(sections, n, content.data(), content.size(), flags, path);
    });
}

int section_loadallfrommemory(section_t** sections, int* n, const char* buffer, size_t size, uint32_t flags)
{
    return guarded<int>(0, [&]() -> int {
        if (!sections || !n || !buffer)
            return 0;
        return loadAllInto(sections, n, buffer, size, flags, nullptr);
    });
}

const char* section_getstr2(const section_t* section, const char* key, const char** comment, const char* def)
{
    const section_entry_t* e = findEntry(section, key);
    if (comment)
        *comment = e ? e->comment : nullptr;
    // An empty value is returned as it is; section_getstr turns it into def.
    return e && e->value ? e->value : def;
}

const char* section_getstr(const section_t* section, const char* key, const char** comment, const char* def)
{
    const char* value = section_getstr2(section, key, comment, nullptr);
    return value && *value ? value : def;
}

int section_getint(const section_t* section, const char* key, const char** comment, int def)
{
    const char* value = section_getstr(section, key, comment, nullptr);
    // Starts as def, which stands when str_is_num rejects the value.
    int32_t number = def;
    if (str_is_num(value))
        str_get_int(value, &number, nullptr, nullptr, &def);
    return number;
}

uint64_t section_getuint64(const section_t* section, const char* key, const char** comment, uint64_t def)
{
    const char* value = section_getstr(section, key, comment, nullptr);
    uint64_t number = def;
    if (str_is_num(value))
        str_get_uint64(value, &number, nullptr, nullptr, &def);
    return number;
}

section_entry_t* section_find_token(const section_t* section, const char* key, int* position)
{
    section_entry_t* e = findEntry(section, key);
    if (position)
        *position = e ? positionOf(section, e) : 0;
    return e;
}

const char* section_getstratpos(const section_t* section, int position, const char** comment, const char* def)
{
    if (comment)
        *comment = nullptr;
    // Positions 0 and 1 both give the first entry, since the walk below starts at 1.
    if (!section || position < 0 || position > section->count || !section->first)
        return def;
    const section_entry_t* e = section->first;
    for (int i = 1; i < position; ++i)
        e = e->next;
    if (comment)
        *comment = e->comment;
    return e->key ? e->key : def;
}

int section_compare_token(const void* entry, const void* key, uint32_t hash)
{
    const auto* e = static_cast<const section_entry_t*>(entry);
    // The stored hash must match as well as the text, so a lookup has to hash its key with
    // str_hash_get, as findEntry does.
    return e && key && e->key && e->keyhash == hash && equalsNoCase(e->key, static_cast<const char*>(key)) ? 1 : 0;
}

int section_addstr(section_t* section, const char* key, const char* value, const char* comment)
{
    return guarded<int>(0, [&]() -> int {
        if (!section || !key || !*key || !storable(key, true) || !storable(value, false) || !storable(comment, false))
            return 0;
        if (!value)
            value = "";
        std::string line;
        // Tried before anything is changed, so a text that no written form gives back leaves the
        // section untouched.
        if (!writtenLine(section->flags, key, value, comment, line))
            return 0;
        if (section_entry_t* e = findEntry(section, key)) {
            // Setting the same value again does not mark the entry as changed.
            if (!e->value || std::strcmp(e->value, value) != 0) {
                if (!replaceText(e->value, value))
                    return 0;
                e->flags |= SECTION_ENTRY_CHANGED;
            }
            // Has to be worked out before replaceText frees the old comment. A null comment
            // removes the one that is there.
            bool commentChanged
                = (e->comment == nullptr) != (comment == nullptr) || (comment && std::strcmp(e->comment, comment) != 0);
            if (!replaceText(e->comment, comment))
                return 0;
            if (commentChanged)
                e->flags |= SECTION_ENTRY_CHANGED;
            return positionOf(section, e);
        }
        std::string stored = key;
        // A new key takes the case the section's flags ask for, as keys read from a file do; an
        // existing entry, handled above, keeps its key as it is.
        applyCase(stored, (section->flags & SECTION_UPPER) ? SECTION_UPPER : section->flags & SECTION_LOWER);
        section_entry_t* e = newEntry(stored.c_str(), value, comment);
        if (!e)
            return 0;
        if (!appendEntry(section, e)) {
            freeEntry(e);
            return 0;
        }
        return section->count;
    });
}

int section_addint(section_t* section, const char* key, int value, const char* comment)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return section_addstr(section, key, text, comment);
}

int section_adduint64(section_t* section, const char* key, uint64_t value, const char* comment)
{
    // The largest 64-bit value has 20 digits, which leaves room for the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%" PRIu64, value);
    return section_addstr(section, key, text, comment);
}

int section_addvalue(section_t* section, const char* token, const char* comment, int position)
{
    if (!section || !(section->flags & SECTION_TOKENS) || (!token && !(section->flags & SECTION_EMPTY_LINES))
        || !storable(token, false) || (token && token[0] == '[') || !storable(comment, false))
        return 0;
    std::string line;
    if (!writtenLine(section->flags, token, nullptr, comment, line))
        return 0;
    section_entry_t* e = newEntry(token, nullptr, comment);
    if (!e)
        return 0;
    // Position 1 means the front and 2 up to the old count a place inside the list; any other
    // value, 0 included, appends. The result is the position actually taken.
    const int newCount = section->count + 1;
    section_entry_t* prev = section->last;
    int at = newCount;
    if (position == 1) {
        prev = nullptr;
        at = 1;
    } else if (position > 1 && position < newCount) {
        // prev must end up at position - 1. With 4 entries and position 3 the loop runs once and
        // stops at the second, so the new entry becomes the third.
        prev = section->first;
        for (int i = 1; i < position - 1; ++i)
            prev = prev->next;
        at = position;
    }
    if (!linkEntry(section, prev, e)) {
        freeEntry(e);
        return 0;
    }
    return at;
}

int section_deltoken(section_t* section, const char* key, const char* value)
{
    if (!section || !key)
        return 0;
    return deleteWhere(
        section,
        [&](const section_entry_t* e) {
            // Keys and values compare without regard to case. A null value accepts any entry of
            // that key, while a given one cannot match an entry that has no value, as loaded
            // tokens have none.
            return e->key && equalsNoCase(e->key, key) && (!value || (e->value && equalsNoCase(e->value, value)));
        },
        false);
}

int section_delvalue(section_t* section, const char* text)
{
    if (!section || !text)
        return 0;
    const bool tokens = section->flags & SECTION_TOKENS;
    return deleteWhere(
        section,
        [&](const section_entry_t* e) {
            // Tokens are kept in key, so that is the text to compare for them. Unlike in
            // section_deltoken, the case must match.
            const char* v = tokens ? e->key : e->value;
            return v && std::strcmp(v, text) == 0;
        },
        false);
}

int section_delvalue_ifmatch(section_t* section, const char* pattern, int mode)
{
    // A plain substring test in which case counts: the pattern net also removes subnet.
    return deleteTokensMatching(
        section, pattern, mode, [](const char* p, const char* token, int) { return std::strstr(token, p) != nullptr; },
        0);
}

int section_delvalue_wildcardfit(section_t* section, const char* pattern, int mode, int wildcard_flags)
{
    return deleteTokensMatching(
        section, pattern, mode,
        [](const char* p, const char* token, int flags) { return wildcardfit(p, token, flags) == 1; }, wildcard_flags);
}

int section_delatpos(section_t* section, int position)
{
    // The range check makes sure that the walk below ends on an entry, also for an empty section,
    // where no position passes.
    if (!section || !(section->flags & SECTION_TOKENS) || position < 1 || position > section->count)
        return 0;
    section_entry_t* prev = nullptr;
    section_entry_t* e = section->first;
    for (int i = 1; i < position; ++i) {
        prev = e;
        e = e->next;
    }
    unlinkEntry(section, prev, e);
    return 1;
}

int section_vartoken_get_maxindex(const section_t* section, const char* base)
{
    return guarded<int>(-1, [&]() -> int {
        if (!findEntry(section, base))
            return -1;
        int n = 0;
        // A gap ends the count: with Node, Node1, Node2 and Node4 the result is 2. Without Node
        // itself it is -1.
        while (n < INT_MAX && findEntry(section, indexedKey(base, n + 1).c_str()))
            ++n;
        return n;
    });
}

int section_vartoken_get_index(const section_t* section, const char* prefix, const char* value)
{
    if (!section || !prefix || !value || (section->flags & SECTION_TOKENS))
        return -1;
    for (const section_entry_t* e = section->first; e; e = e->next) {
        if (!e->key || !e->value || !str_case_start_with(e->key, prefix) || !equalsNoCase(e->value, value))
            continue;
        // What follows the prefix is the index: with prefix Node, the key Node3 gives 3 and Node
        // alone gives 0.
        const char* digits = e->key + std::strlen(prefix);
        if (!*digits)
            return 0;
        if (!str_is_strict_num(digits))
            return -1;
        // strtoll returns its largest value for numbers too long for it, so the range check below
        // turns those into -1 as well.
        long long v = std::strtoll(digits, nullptr, 10);
        return v > INT_MAX ? -1 : static_cast<int>(v);
    }
    return -1;
}

int section_vartoken_del_index(section_t* section, const char* const* bases, int index)
{
    return guarded<int>(0, [&]() -> int {
        if (!section || !bases || index < 0)
            return 0;
        // bases ends with a null pointer. A base without this index is passed over, as the result
        // is not looked at.
        for (const char* const* b = bases; *b; ++b)
            section_deltoken(section, indexedKey(*b, index).c_str(), nullptr);
        // Going upwards, key i - 1 is free when i is renamed, because it was just deleted or
        // moved. Deleting index 1 from Node, Node1, Node2 and Node3 turns Node2 into Node1 and
        // Node3 into Node2. The loop ends at the first index that none of the bases has.
        for (int i = index + 1; i < INT_MAX; ++i) {
            bool moved = false;
            for (const char* const* b = bases; *b; ++b) {
                section_entry_t* e = findEntry(section, indexedKey(*b, i).c_str());
                if (!e)
                    continue;
                if (!rekey(section, e, indexedKey(*b, i - 1)))
                    return 0;
                moved = true;
            }
            if (!moved)
                break;
        }
        return 1;
    });
}

int section_write(const section_t* section, const char* path)
{
    return guarded<int>(0, [&]() -> int {
        if (!section || !section->name || !path)
            return 0;
        std::string content;
        // A missing file leaves content empty and is created below. Any other read failure stops
        // here, or the file would be replaced by this section alone.
        if (readWhole(path, content) == Read::Failed)
            return 0;
        size_t first = 0;
        std::string text = sectionText(section);
        std::vector<Line> lines;
        // Every occurrence is cut and the section is written once, where the first one stood; only
        // the trailing lines of that first one are put back.
        if (removeSection(content, section->name, first, &lines)) {
            // In place: the bytes before and after the section stay as they were.
            content = content.substr(0, first) + text + trailingLines(section->flags, lines) + content.substr(first);
        } else {
            content += breaksBefore(content) + text;
        }
        return writeWhole(path, content) ? 1 : 0;
    });
}

int section_quick_append(const section_t* section, FILE* file)
{
    return guarded<int>(0, [&]() -> int {
        // Appends without looking for a section of the same name; the stream stays open and
        // belongs to the caller.
        if (!section || !section->name || !file || std::fseek(file, 0, SEEK_END) != 0)
            return 0;
        long size = std::ftell(file);
        std::string tail;
        if (size >= 3) {
            long keep = std::min(size, 4L);
            char buf[4];
            if (std::fseek(file, -keep, SEEK_END) == 0
                && std::fread(buf, 1, static_cast<size_t>(keep), file) == static_cast<size_t>(keep))
                tail.assign(buf, static_cast<size_t>(keep));
            else
                tail = "\n\n"; // unreadable: no line breaks added
            // Reading may have set the end or error mark, and C requires a repositioning between a
            // read and a write on the same stream.
            std::clearerr(file);
            std::fseek(file, 0, SEEK_END);
        }
        // A failed ftell counts as size 0, so no line breaks are added in front.
        std::string text = breaksBefore(tail, size < 0 ? 0 : static_cast<size_t>(size)) + sectionText(section) + "\n";
        return std::fwrite(text.data(), 1, text.size(), file) == text.size() ? 1 : 0;
    });
}

int section_overwrite_all(section_t** sections, const char* path, int count, int free_after)
{
    return guarded<int>(0, [&]() -> int {
        if (!sections || !path || count <= 0)
            return 0;
        std::string content;
        std::vector<int> written;
        for (int i = 0; i < count; ++i) {
            if (!sections[i] || !sections[i]->name)
                continue;
            // The old file is not read; its new content is built from these sections alone. Each
            // one ends with a line break, so at most one more goes between two.
            content += breaksBefore(content) + sectionText(sections[i]);
            written.push_back(i);
        }
        if (!writeWhole(path, content))
            return 0;
        // Sections are freed only after a successful write, so on failure the caller still has
        // them. Skipped slots are left alone.
        if (free_after)
            for (int i : written) {
                section_free(sections[i]);
                sections[i] = nullptr;
            }
        return static_cast<int>(written.size());
    });
}

int section_clear(const char* name, const char* path)
{
    return guarded<int>(0, [&]() -> int {
        std::string content;
        if (!name || !path || readWhole(path, content) != Read::Ok)
            return 0;
        size_t first = 0;
        // 2 means the file was read but has no such section; it is then not written.
        if (!removeSection(content, name, first))
            return 2;
        return writeWhole(path, content) ? 1 : 0;
    });
}

int section_rename(const char* old_name, const char* new_name, const char* path)
{
    // Here 0 is success: 1 stands for bad arguments or a failure, 2 for a file that cannot be read
    // or lacks old_name, and 3 for a new_name already in use.
    return guarded<int>(1, [&]() -> int {
        if (!old_name || !validName(new_name) || !path)
            return 1;
        std::string content;
        if (readWhole(path, content) != Read::Ok)
            return 2;
        bool hasOld = false, hasNew = false;
        for (int skip = 0;; skip += kNamePage) {
            // The names of a page are freed as soon as they are compared. With exactly 256 names
            // the first page is full, and the second returns 0 and ends the loop.
            std::vector<char*> page(kNamePage, nullptr);
            int got = section_getnamesfrommemory2(
                page.data(), nullptr, kNamePage, skip, nullptr, content.data(), content.size());
            if (got < 0)
                return 1;
            for (int i = 0; i < got; ++i) {
                hasOld = hasOld || equalsNoCase(page[i], old_name);
                hasNew = hasNew || equalsNoCase(page[i], new_name);
                std::free(page[i]);
            }
            if (got < kNamePage)
                break;
        }
        if (!hasOld)
            return 2;
        // Names compare without regard to case, so a change of case alone also ends here.
        if (hasNew)
            return 3;
        std::string out;
        for (const Line& line : splitLines(content.data(), content.size())) {
            std::optional<Header> h = parseHeader(line.text);
            // Everything from the ']' on is copied from the source, so comment and line break
            // survive: in "[old] # c" the copy starts at offset 4. Each header of that name is
            // changed.
            if (h && sameName(h->name, old_name))
                out += "[" + std::string(new_name)
                    + content.substr(line.start + h->close, line.end - line.start - h->close);
            else
                out.append(content, line.start, line.end - line.start);
        }
        return writeWhole(path, out) ? 0 : 1;
    });
}

int section_get_count(const char* filter, const char* path)
{
    return guarded<int>(-1, [&]() -> int {
        std::string content;
        if (!path || readWhole(path, content) != Read::Ok)
            return -1;
        return static_cast<int>(headersOf(content, filter).size());
    });
}

// On entry *n is the room in names, on return the number of matching headers. A result of 0 with
// *n above the room asks for a larger array. The stored strings belong to the caller and are
// released with free.
int section_getnames(int* n, char** names, char** comments, const char* filter, const char* path)
{
    return guarded<int>(0, [&]() -> int {
        std::string content;
        if (!n)
            return 0;
        if (!names || !path || readWhole(path, content) != Read::Ok) {
            *n = 0;
            return 0;
        }
        return namesFrom(n, names, comments, filter, content);
    });
}

int section_getnamesfrommemory(
    int* n, char** names, char** comments, const char* filter, const char* buffer, size_t size)
{
    return guarded<int>(0, [&]() -> int {
        if (!n)
            return 0;
        if (!names || !buffer) {
            *n = 0;
            return 0;
        }
        return namesFrom(n, names, comments, filter, std::string(buffer, size));
    });
}

int section_getnames2(char** names, char** comments, int capacity, int skip, const char* filter, const char* path)
{
    return guarded<int>(-1, [&]() -> int {
        std::string content;
        if (capacity <= 0 || !names || !path || readWhole(path, content) != Read::Ok)
            return -1;
        return section_getnamesfrommemory2(names, comments, capacity, skip, filter, content.data(), content.size());
    });
}

int section_getnamesfrommemory2(
    char** names, char** comments, int capacity, int skip, const char* filter, const char* buffer, size_t size)
{
    return guarded<int>(-1, [&]() -> int {
        if (capacity <= 0 || !names || !buffer)
            return -1;
        std::vector<Header> headers = headersOf(std::string(buffer, size), filter);
        // skip counts headers that passed the filter, and a negative one counts as 0. A result
        // below capacity means that no names are left after this page.
        return storeNames(headers, skip > 0 ? static_cast<size_t>(skip) : 0, capacity, names, comments);
    });
}

int section_gethash(const section_t* section, confhash_t* digest, int with_comments)
{
    if (!section || !digest)
        return 0;
    // Done before any step that can fail, so the early returns below leave the digest as
    // confhash_init set it.
    confhash_init(digest);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || !EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr))
        return 0;
    // A null text adds nothing and counts as success.
    auto feed = [&](const char* text) { return !text || EVP_DigestUpdate(ctx.get(), text, std::strlen(text)); };
    const bool tokens = section->flags & SECTION_TOKENS;
    for (const section_entry_t* e = section->first; e; e = e->next) {
        // Entries are fed in list order, so their order matters to the digest. Only the lowest bit
        // of with_comments counts.
        if (!feed(e->key) || (!tokens && !feed(e->value)) || ((with_comments & 1) && !feed(e->comment)))
            return 0;
    }
    unsigned int size = 0;
    return EVP_DigestFinal_ex(ctx.get(), digest->bytes, &size) && size == sizeof digest->bytes ? 1 : 0;
}

int section_write_elem_at_pos(const char* path, const char* name, const char* key, const char* value,
    const char* comment, uint32_t mode, int position)
{
    // Gives 4 when the entry exists and SECTION_ELEM_REPLACE is not set, 5 for bad input or a
    // failure, 6 when the write failed and 8 when SECTION_ELEM_MUST_EXIST is set but the section
    // was not found.
    return guarded<int>(5, [&]() -> int {
        if (!path || !name || (!key && !value))
            return 5;
        int rc = 0;
        // The presence of key picks the grammar: with one the section is read as pairs, without
        // one as tokens, and value is then the token.
        SectionPtr s = loadSection(path, name, key ? 0 : SECTION_TOKENS, rc);
        if (rc != 1 && (mode & SECTION_ELEM_MUST_EXIST))
            return 8;
        // Reached when the file could not be loaded, for instance because it does not exist yet;
        // section_write can then create it. section_new sets no flags, so the token grammar is set
        // by hand.
        if (!s) {
            s.reset(section_new(name));
            if (!s)
                return 5;
            s->flags = key ? 0 : SECTION_TOKENS;
        }
        int result = 1;
        if (key) {
            if (findEntry(s.get(), key) && !(mode & SECTION_ELEM_REPLACE))
                return 4;
            int pos = section_addstr(s.get(), key, value, comment);
            if (pos == 0)
                return 5;
            result = pos == s->count ? 1 : 2;
        } else if (findEntry(s.get(), value)) {
            if (!(mode & SECTION_ELEM_REPLACE))
                return 4;
        } else if (section_addvalue(s.get(), value, comment, position) == 0) {
            return 5;
        }
        return section_write(s.get(), path) ? result : 6;
    });
}

int section_write_elem(
    const char* path, const char* name, const char* key, const char* value, const char* comment, uint32_t mode)
{
    // Position 0 makes section_addvalue append.
    return section_write_elem_at_pos(path, name, key, value, comment, mode, 0);
}

int section_remove_elem(const char* path, const char* name, const char* key, const char* value, uint32_t flags)
{
    return guarded<int>(5, [&]() -> int {
        if (!path || !name || !key)
            return 5;
        int rc = 0;
        SectionPtr s = loadSection(path, name, flags, rc);
        // Both a missing section and a missing entry give 7, and the file is not written. With
        // SECTION_TOKENS in flags, key is the token to remove.
        if (rc != 1 || section_deltoken(s.get(), key, value) != 1)
            return 7;
        return section_write(s.get(), path) ? 3 : 6;
    });
}

int writestrtosection(const char* name, const char* key, const char* value, const char* path)
{
    return guarded<int>(0, [&]() -> int {
        int rc = 0;
        SectionPtr s = loadSection(path, name, 0, rc);
        // A file that cannot be read, a missing one included, ends here, unlike in
        // section_write_elem. A missing section is added, since s is set for it too.
        if (!s)
            return 0;
        int pos = section_addstr(s.get(), key, value, nullptr);
        return pos && section_write(s.get(), path) ? pos : 0;
    });
}

int writeinttosection(const char* name, const char* key, int number, const char* path)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    return writestrtosection(name, key, text, path);
}

int removestrfromsection(const char* name, const char* key, const char* value, const char* path)
{
    return guarded<int>(0, [&]() -> int {
        int rc = 0;
        SectionPtr s = loadSection(path, name, 0, rc);
        if (!s)
            return 0;
        int removed = section_deltoken(s.get(), key, value);
        // 2 for no such entry and 0 for bad arguments are passed on, and the file is not written.
        if (removed != 1)
            return removed;
        return section_write(s.get(), path) ? 1 : 0;
    });
}

} // extern "C"
