#include "securechannel/srppasswd.h"

#include "securechannel/cipher.h"
#include "securechannel/srpmath.h"

#include <openssl/crypto.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace securechannel::srp;

namespace {

constexpr size_t kVerifierTextRoom = 343;
constexpr size_t kSaltTextRoom = 43;
constexpr size_t kIndexTextRoom = 15;
constexpr int kBuiltinGroupIndex = 1;

struct Entry {
    std::string name;
    Bytes verifier;
    Bytes salt;
    int index = 0;

    ~Entry()
    {
        OPENSSL_cleanse(verifier.data(), verifier.size());
        OPENSSL_cleanse(salt.data(), salt.size());
    }
};

// The next field of a line: up to ':' or the end, cut to room characters.
std::string nextField(const std::string& line, size_t& pos, size_t room)
{
    size_t end = line.find(':', pos);
    if (end == std::string::npos)
        end = line.size();
    std::string field = line.substr(pos, std::min(end - pos, room));
    pos = end < line.size() ? end + 1 : end;
    return field;
}

bool parseEntry(const std::string& line, Entry& entry)
{
    size_t pos = 0;
    entry.name = nextField(line, pos, SRP_PWENT_NAME_ROOM);
    std::string verifier = nextField(line, pos, kVerifierTextRoom);
    std::string salt = nextField(line, pos, kSaltTextRoom);
    std::string index = nextField(line, pos, kIndexTextRoom);
    entry.index = static_cast<int>(strtol(index.c_str(), nullptr, 10));
    return fromText(verifier.c_str(), SRP_PWENT_VERIFIER_ROOM, entry.verifier) > 0 &&
           fromText(salt.c_str(), SRP_PWENT_SALT_ROOM, entry.salt) > 0 && entry.index > 0;
}

// The valid entries of the file, in order; false when it cannot be read.
bool readEntries(const char* path, std::vector<Entry>& entries)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        Entry entry;
        if (parseEntry(line, entry))
            entries.push_back(std::move(entry));
    }
    return !in.bad();
}

std::string entryLine(const Entry& e)
{
    return e.name + ":" + toText(e.verifier) + ":" + toText(e.salt) + ":" + std::to_string(e.index) + "\n";
}

// A new file readable and writable by its owner only; -1 when anything
// stands at the name (a link to another file included), which is never
// written through: the caller removes it and tries again.
int openPrivate(const std::string& path)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && fchmod(fd, 0600) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the changed entries to "<path>.sav", then keeps the old file as
// "<path>.bak" and moves the new one in its place.
int rewrite(const char* path, const std::function<void(std::vector<Entry>&)>& change)
{
    std::vector<Entry> entries;
    if (!readEntries(path, entries))
        return SRP_ERR_READ_PASSWD;
    change(entries);

    std::string sav = std::string(path) + ".sav", bak = std::string(path) + ".bak";
    int fd = openPrivate(sav);
    if (fd < 0) {
        unlink(sav.c_str());
        fd = openPrivate(sav);
    }
    if (fd < 0)
        return SRP_ERR_READ_PASSWD;
    std::string text;
    for (const Entry& e : entries)
        text += entryLine(e);
    bool written = writeAll(fd, text) && fsync(fd) == 0;
    OPENSSL_cleanse(text.data(), text.size());
    if (close(fd) != 0 || !written) {
        unlink(sav.c_str());
        return SRP_ERR_READ_PASSWD;
    }
    unlink(bak.c_str());
    if (rename(path, bak.c_str()) != 0) {
        unlink(sav.c_str());
        return SRP_ERR_READ_PASSWD;
    }
    if (rename(sav.c_str(), path) != 0) {
        rename(bak.c_str(), path);
        return SRP_ERR_READ_PASSWD;
    }
    return SRP_OK;
}

bool usableName(const char* user)
{
    return user && *user && !strpbrk(user, ":\r\n");
}

// Ten random bytes, not all zero, the first never zero, so the salt keeps its
// ten bytes through the radix-64 text.
bool newSalt(Bytes& salt)
{
    salt.assign(SRP_PWENT_SALT_ROOM, 0);
    do {
        if (!fwcrypto_fillrand(salt.data(), salt.size()))
            return false;
    } while (std::all_of(salt.begin(), salt.end(), [](unsigned char c) { return c == 0; }));
    if (salt[0] == 0)
        salt[0] = 255;
    return true;
}

} // namespace

extern "C" {

int srp_local_update_passwd(const char* user, const char* password, const char* path)
{
    if (!usableName(user) || !password || !path || builtinN().empty())
        return SRP_ERR_READ_CONFIG;
    Entry fresh;
    fresh.name = hashedUser(user);
    fresh.index = kBuiltinGroupIndex;
    if (!newSalt(fresh.salt))
        return SRP_ERR_READ_PASSWD;
    Digest x = computeX(fresh.name, password, fresh.salt);
    bool ok = modExp(builtinG(), Bytes(x.begin(), x.end()), builtinN(), fresh.verifier);
    OPENSSL_cleanse(x.data(), x.size());
    if (!ok)
        return SRP_ERR_READ_CONFIG;

    struct stat st;
    if (stat(path, &st) != 0) {
        int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || close(fd) != 0)
            return SRP_ERR_READ_PASSWD;
    }
    return rewrite(path, [&fresh](std::vector<Entry>& entries) {
        for (Entry& e : entries)
            if (e.name == fresh.name) {
                e.verifier = fresh.verifier;
                e.salt = fresh.salt;
                e.index = fresh.index;
                return;
            }
        entries.push_back(fresh);
    });
}

int srp_local_delete_passwd(const char* user, const char* path)
{
    if (!user || !path)
        return SRP_ERR_READ_PASSWD;
    std::string name = hashedUser(user);
    return rewrite(path, [&name](std::vector<Entry>& entries) {
        std::erase_if(entries, [&name](const Entry& e) { return e.name == name; });
    });
}

int srp_local_get_pwent(const char* path, const char* user, srp_pwent_t* entry)
{
    if (!path || !user || !entry)
        return SRP_ERR_UNKNOWN_USER;
    std::vector<Entry> entries;
    if (!readEntries(path, entries))
        return SRP_ERR_READ_PASSWD;
    std::string name = hashedUser(user);
    for (const Entry& e : entries)
        if (e.name == name) {
            memset(entry, 0, sizeof *entry);
            memcpy(entry->name, e.name.c_str(), e.name.size() + 1);
            entry->verifier_len = e.verifier.size();
            memcpy(entry->verifier, e.verifier.data(), e.verifier.size());
            entry->salt_len = e.salt.size();
            memcpy(entry->salt, e.salt.data(), e.salt.size());
            entry->index = e.index;
            return SRP_OK;
        }
    return SRP_ERR_UNKNOWN_USER;
}

} // extern "C"
