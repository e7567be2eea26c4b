#include "tracelib/LibLog.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"
#include "commonlib/DefDebug.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNewLogMarker = "#\r\nNew_Log\r\n#\r\n";

void reportLost(const char* what)
{
    std::fprintf(stderr, "WriteLog: line lost: %s: %s\n", what, std::strerror(errno));
}

// Appends the bytes whole or not at all: what a full disk let through of them
// is taken back, so that the next line, or the marker of the next stream,
// starts on a line of its own. Bytes that another instance appended since are
// never cut: the end is taken back only while it still holds ours alone.
bool appendWhole(int fd, std::string_view bytes)
{
    size_t written = 0;
    if (platform::writeAll(fd, bytes, written))
        return true;
    const int error = errno;
    if (written > 0) {
        const off_t end = ::lseek(fd, 0, SEEK_CUR); // the end of what was written (the file is opened to append)
        const off_t start = end - static_cast<off_t>(written);
        struct stat st{};
        std::string tail(written, '\0');
        const bool ours = start >= 0 && ::fstat(fd, &st) == 0 && st.st_size == end
                          && ::pread(fd, tail.data(), written, start) == static_cast<ssize_t>(written)
                          && tail == bytes.substr(0, written);
        if (!ours || ::ftruncate(fd, start) != 0)
            std::fprintf(stderr, "WriteLog: the cut line stays in the log: %s\n", std::strerror(errno));
    }
    errno = error;
    return false;
}

} // namespace

TLogPaths InitLogPaths()
{
    TLogPaths paths;
    const std::string program = fs::path(GetProgramFileName().Bytes()).stem().string();
    TPath folder;
    try {
        folder = GetUserAppDataPath(program, true); // a library records nothing in the settings
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tracelib: %s\n", AnsiToLocal(e.what()).c_str());
        return paths;
    }
    paths.DataFolder = folder;
    paths.LogFile = folder / "log" / (program + ".log");
    paths.FlagFile = folder / (program + ".dbg");
    std::error_code ec;
    fs::create_directories((paths.DataFolder / "log").Bytes(), ec);
    return paths;
}

bool RotateLogFile(const TPath& path, int maxFiles)
{
    std::error_code ec;
    const fs::path log(path.Bytes());
    if (!fs::exists(log, ec))
        return false;
    const auto numbered = [&](int n) {
        char number[16];
        std::snprintf(number, sizeof number, "_%.2d", n);
        return log.parent_path() / (log.stem().string() + number + log.extension().string());
    };
    fs::path target;
    for (int n = 1; n <= maxFiles && target.empty(); ++n)
        if (!fs::exists(numbered(n), ec))
            target = numbered(n);
    if (target.empty()) {
        // All exist: the oldest gives way (the first of equally old ones).
        fs::file_time_type oldest = fs::file_time_type::max();
        for (int n = 1; n <= maxFiles; ++n) {
            const auto time = fs::last_write_time(numbered(n), ec);
            if (!ec && time < oldest) {
                oldest = time;
                target = numbered(n);
            }
        }
        if (target.empty())
            return false;
    }
    // A rename replaces the old copy in one step: the log is never lost half-way.
    fs::rename(log, target, ec);
    return !ec;
}

TLibLog::TLibLog(TLogPaths paths) : paths_(std::move(paths)) {}

TLibLog::~TLibLog()
{
    CloseStream();
}

bool TLibLog::FlagFileExists() const
{
    return !paths_.FlagFile.empty() && ::access(paths_.FlagFile.c_str(), F_OK) == 0;
}

bool TLibLog::OpenStream()
{
    // The log holds whole answers of the appliances: it is the user's alone.
    fd_ = ::open(paths_.LogFile.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return false;
    struct stat st{};
    if (::fstat(fd_, &st) == 0 && st.st_size > 0 && !appendWhole(fd_, kNewLogMarker)) {
        CloseStream();
        return false;
    }
    return true;
}

void TLibLog::CloseStream()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void TLibLog::WriteLog(const char* id, const char* text, int32_t type) noexcept
{
    // Without the flag file nothing is written: the test comes first, before
    // the lock that every session's lines share and before any copy.
    if (!FlagFileExists())
        return;
    std::lock_guard lock(lock_);
    try {
        const std::string given = text ? text : "";
        std::string cleaned = Trim(given);
        if (fd_ < 0) {
            fs::create_directories(paths_.LogFile.Folder().Bytes());
            if (!OpenStream()) {
                reportLost(paths_.LogFile.c_str());
                return;
            }
        }
        std::string body;
        const char* name = "";
        if (type == llWrite) {
            mask_.PasswordMask(cleaned);
            body = std::move(cleaned);
            name = "write";
        } else if (type == llRead) {
            body = given;
            mask_.MaskAnswer(body);
            name = "read";
        } else {
            body = given;
        }
        std::string line = "[" + std::string(id ? id : "") + "] " + FormatDateTime("yyyy'/'mm'/'dd hh:nn:ss,zzz", Now()) + ", " + name + " " + body;
        if (type == llRead) {
            line = TrimRight(line);
            line = "<r>" + line + "</r>\r\n";
        } else if (type == llWrite) {
            line = "<w>" + line + "</w>\r\n";
        }
        if (!appendWhole(fd_, line)) {
            reportLost(paths_.LogFile.c_str());
            CloseStream();
            return;
        }
        struct stat st{};
        if (::fstat(fd_, &st) == 0 && st.st_size >= kLogRotateSize) {
            CloseStream();
            if (!RotateLogFile(paths_.LogFile, kLogRotateCopies))
                std::fprintf(stderr, "WriteLog: cannot rotate %s\n", paths_.LogFile.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "WriteLog exception: ClassName %s; Message %s: SysMessage %s\n", typeid(e).name(),
                     AnsiToLocal(e.what()).c_str(), std::strerror(errno));
    } catch (...) {
        std::fprintf(stderr, "WriteLog exception: unknown\n");
    }
}
