#include "securechannel/fileutil.h"

#include "securechannel/guard.h"

#include "platform/CommandPipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using sc::guarded;

namespace {

constexpr size_t kCopyBlock = 8192;
constexpr size_t kOffsetCopyBlock = 4096;
constexpr size_t kPipeBlock = 4096;
constexpr size_t kMaxJoinedPath = 511;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openFile(const char* path, const char* mode)
{
    return File(path ? std::fopen(path, mode) : nullptr);
}

// Closes f and reports whether everything written reached the file.
bool closeFile(File& f)
{
    return std::fclose(f.release()) == 0;
}

bool isDir(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeDir(const std::string& path)
{
    return mkdir(path.c_str(), 0777) == 0;
}

int ensureDir(const std::string& path)
{
    if (isDir(path) || makeDir(path))
        return 2;
    size_t cut = path.find_last_of('/');
    if (cut == std::string::npos)
        return -3;
    if (ensureDir(path.substr(0, cut)) < 0)
        return -2;
    return makeDir(path) || isDir(path) ? 1 : -1;
}

// Copies the rest of in to out in blocks of the given size.
bool copyStream(FILE* in, FILE* out, size_t block)
{
    std::vector<char> buf(block);
    for (;;) {
        size_t n = std::fread(buf.data(), 1, block, in);
        if (n > 0 && std::fwrite(buf.data(), 1, n, out) != n)
            return false;
        if (n < block)
            return !std::ferror(in);
    }
}

// Copies source into destination opened with mode; a failure removes the
// destination when removeOnFailure says so.
int copyInto(const char* source, const char* destination, const char* mode, bool removeOnFailure)
{
    File in = openFile(source, "rb");
    if (!in || !destination)
        return 0;
    File out = openFile(destination, mode);
    if (!out)
        return 0;
    bool ok = copyStream(in.get(), out.get(), kCopyBlock);
    ok = closeFile(out) && ok;
    if (!ok && removeOnFailure)
        std::remove(destination);
    return ok ? 1 : 0;
}

// The output of a started command, read to its end into a heap buffer with a
// NUL after the last byte.
enum class ReadResult { Done, ReadError, NoMemory };

ReadResult readOutput(platform::CommandPipe& pipe, char*& buffer, size_t& length)
{
    size_t room = kPipeBlock + 1;
    buffer = static_cast<char*>(std::malloc(room));
    length = 0;
    if (!buffer)
        return ReadResult::NoMemory;
    for (;;) {
        if (room - length < kPipeBlock + 1) {
            char* grown = static_cast<char*>(REALLOC(buffer, room + kPipeBlock));
            if (!grown) {
                buffer = nullptr;
                return ReadResult::NoMemory;
            }
            buffer = grown;
            room += kPipeBlock;
        }
        ssize_t n = pipe.read(buffer + length, kPipeBlock);
        if (n < 0) {
            std::free(buffer);
            buffer = nullptr;
            return ReadResult::ReadError;
        }
        if (n == 0)
            break;
        length += static_cast<size_t>(n);
    }
    buffer[length] = '\0';
    return ReadResult::Done;
}

void handOver(char* buffer, char** output)
{
    if (output)
        *output = buffer;
    else
        std::free(buffer);
}

int collect(std::unique_ptr<platform::CommandPipe> pipe, char** output, size_t* length, int* status)
{
    if (output)
        *output = nullptr;
    if (length)
        *length = 0;
    if (!pipe)
        return 1;
    char* buffer = nullptr;
    size_t n = 0;
    ReadResult r = readOutput(*pipe, buffer, n);
    if (r == ReadResult::ReadError && status)
        *status = 0;
    if (r != ReadResult::Done)
        return 1;
    int st = pipe->close();
    if (status)
        *status = st;
    handOver(buffer, output);
    if (length)
        *length = n;
    return st;
}

int collect2(std::unique_ptr<platform::CommandPipe> pipe, char** output, int* status)
{
    if (output)
        *output = nullptr;
    if (status)
        *status = -1;
    if (!pipe)
        return 2;
    char* buffer = nullptr;
    size_t n = 0;
    if (readOutput(*pipe, buffer, n) != ReadResult::Done)
        return 1;
    if (char* shrunk = static_cast<char*>(std::realloc(buffer, n + 1)))
        buffer = shrunk;
    int st = pipe->close();
    if (status)
        *status = st;
    handOver(buffer, output);
    return 0;
}

std::unique_ptr<platform::CommandPipe> openArgv(const char* const* argv)
{
    if (!argv || !argv[0])
        return nullptr;
    std::vector<std::string> args;
    for (; *argv; ++argv)
        args.emplace_back(*argv);
    return platform::CommandPipe::openArgs(args);
}

std::unique_ptr<platform::CommandPipe> openCommand(const char* command)
{
    return command ? platform::CommandPipe::openShell(command) : nullptr;
}

} // namespace

extern "C" {

int checkdirectory(const char* path, const char* base)
{
    return guarded<int>(-1, [&]() -> int {
        if (!path)
            return -1;
        std::string joined = std::string(base ? base : "") + path;
        if (joined.size() > kMaxJoinedPath)
            return -1;
        std::replace(joined.begin(), joined.end(), '\\', '/');
        return ensureDir(joined);
    });
}

int direxist(const char* path)
{
    return path && isDir(path) ? 1 : 0;
}

int fileexist(const char* path)
{
    File f = openFile(path, "rb");
    return f ? 1 : 0;
}

int fileexist_and_regular(const char* path)
{
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

int64_t filesize(const char* path)
{
    File f = openFile(path, "rb");
    struct stat st;
    if (!f || fstat(fileno(f.get()), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

int is_file_update(const char* path, file_stamp_t* stamp)
{
    if (!path || !stamp)
        return -1;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    int rc = fstat(fd, &st);
    close(fd);
    if (rc != 0)
        return -1;
    uint64_t ns = static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000u + static_cast<uint64_t>(st.st_mtim.tv_nsec);
    file_stamp_t now = { static_cast<uint32_t>(ns >> 32), 0, static_cast<uint32_t>(ns) };
    if (now.high == stamp->high && now.low == stamp->low)
        return 0;
    *stamp = now;
    return 1;
}

char* get_file_content(const char* path)
{
    if (!fileexist_and_regular(path))
        return nullptr;
    File f = openFile(path, "rb");
    struct stat st;
    if (!f || fstat(fileno(f.get()), &st) != 0)
        return nullptr;
    size_t size = static_cast<size_t>(st.st_size);
    char* buffer = static_cast<char*>(std::malloc(size + 1));
    if (!buffer)
        return nullptr;
    if (std::fread(buffer, 1, size, f.get()) != size) {
        std::free(buffer);
        return nullptr;
    }
    buffer[size] = '\0';
    return buffer;
}

int filetouch(const char* path)
{
    if (!path)
        return 0;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return 0;
    close(fd);
    return 1;
}

int filecopy(const char* source, const char* destination)
{
    return guarded<int>(0, [&]() -> int { return copyInto(source, destination, "wb", true); });
}

int filecat(const char* source, const char* destination)
{
    return guarded<int>(0, [&]() -> int { return copyInto(source, destination, "ab", false); });
}

int filehardlink(const char* source, const char* destination)
{
    return filecopy(source, destination);
}

int filemove(const char* from, const char* to)
{
    if (!from || !to)
        return -1;
    if (std::rename(from, to) == 0)
        return 0;
    if (errno != EXDEV || !filecopy(from, to))
        return -1;
    return std::remove(from) == 0 ? 0 : -1;
}

int copy_file_from_starting_offset(const char* source, const char* destination, int64_t offset)
{
    return guarded<int>(0, [&]() -> int {
        File in = openFile(source, "rb");
        if (!in || !destination || offset < 0 || fseeko(in.get(), static_cast<off_t>(offset), SEEK_SET) != 0)
            return 0;
        File out = openFile(destination, "wb");
        if (!out)
            return 0;
        bool ok = copyStream(in.get(), out.get(), kOffsetCopyBlock);
        ok = closeFile(out) && ok;
        if (!ok)
            std::remove(destination);
        return ok ? 1 : 0;
    });
}

int truncate_start_of_file_to_file(const char* source, const char* destination, int64_t offset)
{
    if (!copy_file_from_starting_offset(source, destination, offset))
        return 0;
    return std::remove(source) == 0 ? 1 : 0;
}

int crlf_to_lf(const char* path)
{
    return guarded<int>(0, [&]() -> int {
        File in = openFile(path, "rb");
        if (!in)
            return 0;
        // The converted text goes to a temporary file beside path, which then
        // replaces it, keeping its permissions.
        std::string tmp = std::string(path) + ".XXXXXX";
        int fd = mkstemp(tmp.data());
        if (fd < 0)
            return 0;
        struct stat st;
        if (fstat(fileno(in.get()), &st) == 0)
            fchmod(fd, st.st_mode & 07777);
        File out(fdopen(fd, "wb"));
        if (!out) {
            close(fd);
            unlink(tmp.c_str());
            return 0;
        }
        int last = -1;
        bool ok = true;
        for (int c; ok && (c = std::fgetc(in.get())) != EOF && c != 26;) {
            if (c == '\r')
                continue;
            ok = std::fputc(c, out.get()) != EOF;
            last = c;
        }
        ok = ok && !std::ferror(in.get());
        if (ok && last != '\n')
            ok = std::fputc('\n', out.get()) != EOF;
        ok = closeFile(out) && ok;
        in.reset();
        if (!ok || filemove(tmp.c_str(), path) != 0) {
            unlink(tmp.c_str());
            return 0;
        }
        return 1;
    });
}

int runcommand(const char* command, char** output, size_t* length, int* status)
{
    return guarded<int>(1, [&]() -> int { return collect(openCommand(command), output, length, status); });
}

int runcommand2(const char* command, char** output, int* status)
{
    return guarded<int>(2, [&]() -> int { return collect2(openCommand(command), output, status); });
}

int runcommand_argv(const char* const* argv, char** output, size_t* length, int* status)
{
    return guarded<int>(1, [&]() -> int { return collect(openArgv(argv), output, length, status); });
}

int runcommand2_argv(const char* const* argv, char** output, int* status)
{
    return guarded<int>(2, [&]() -> int { return collect2(openArgv(argv), output, status); });
}

void* REALLOC(void* block, size_t size)
{
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    void* grown = std::realloc(block, size);
    if (!grown)
        std::free(block);
    return grown;
}

} // extern "C"
