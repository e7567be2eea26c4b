#include "platform/UnnamedFile.h"

#include "platform/ProcessAlive.h"
#include "platform/SecureRandom.h"
#include "platform/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<bool> unnamedRefused{false};
std::atomic<int> rightsFailure{0};

// Whether a failure to set rights says that the file system keeps none.
bool KeepsNoRights(int error)
{
    return error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// Makes the file the owner's alone; the system's error number when that fails.
int SetOwnerOnly(int descriptor)
{
    if (const int failure = rightsFailure)
        return failure;
    return ::fchmod(descriptor, 0600) == 0 ? 0 : errno;
}

std::string FolderOf(const std::string& target)
{
    const size_t slash = target.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
}

// The names beside target under which a process keeps its file before the
// rename: target, ".~", the process number, "-" and eight random digits.
std::string NamePrefix(const std::string& target)
{
    return target + ".~";
}

// A free name beside target for this process; empty when no random digits can be had.
std::string NewName(const std::string& target)
{
    uint32_t random = 0;
    if (!secureRandomBytes(&random, sizeof random))
        return std::string();
    char suffix[10];
    std::snprintf(suffix, sizeof suffix, "-%08x", random);
    return NamePrefix(target) + std::to_string(::getpid()) + suffix;
}

// Removes the names that processes killed before their rename left beside target.
void RemoveStaleNames(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string prefix = NamePrefix(target).substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* dir = ::opendir(FolderOf(target).c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* end = nullptr;
        const long process = std::strtol(name.c_str() + prefix.size(), &end, 10);
        // A name that cannot be removed now stays for the next save.
        if (process > 0 && end && *end == '-' && !processAlive(static_cast<pid_t>(process)))
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

} // namespace

void UnnamedFile::refuseUnnamedFiles(bool refuse)
{
    unnamedRefused = refuse;
}

void UnnamedFile::failRightsWith(int error)
{
    rightsFailure = error;
}

TPath finalPath(const TPath& path)
{
    std::string current = path.Bytes();
    for (int step = 0; step < 40; ++step) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(size_t(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || size_t(length) >= target.size())
            return current;
        target.resize(size_t(length));
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    return path;
}

UnnamedFile::UnnamedFile(const TPath& target, LinkAtTarget link)
    : target_(link == LinkAtTarget::Followed ? finalPath(target).Bytes() : target.Bytes())
{
    if (!unnamedRefused)
        descriptor_ = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    error_ = descriptor_ < 0 ? errno : 0;
    // A folder without unnamed files (EOPNOTSUPP, or EISDIR from an older kernel): a named file beside the target.
    for (int attempt = 0; descriptor_ < 0 && attempt < 100; ++attempt) {
        const std::string name = NewName(target_);
        if (name.empty())
            return;
        descriptor_ = ::open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
        error_ = descriptor_ < 0 ? errno : 0;
        if (descriptor_ >= 0)
            name_ = name;
        else if (error_ != EEXIST)
            return;
    }
    // Owner-only whatever the creation mask gave, wherever the file system keeps rights.
    const int rights = descriptor_ >= 0 ? SetOwnerOnly(descriptor_) : 0;
    if (rights != 0 && !KeepsNoRights(rights)) {
        ::close(descriptor_);
        descriptor_ = -1;
        if (!name_.empty())
            ::unlink(name_.c_str());
        name_.clear();
        errno = error_ = rights;
    }
}

UnnamedFile::~UnnamedFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!name_.empty())   // it never replaced the target
        ::unlink(name_.c_str());
}

TPath UnnamedFile::path() const
{
    return isNamed() ? TPath(name_) : TPath("/proc/self/fd/" + std::to_string(descriptor_));
}

bool UnnamedFile::write(std::string_view bytes)
{
    if (writeAll(descriptor_, bytes))
        return true;
    error_ = errno;
    return false;
}

bool UnnamedFile::replace()
{
    const auto failed = [this] {
        error_ = errno;
        return false;
    };
    if (descriptor_ < 0)
        return false;
    if (::fsync(descriptor_) != 0)
        return failed();
    RemoveStaleNames(target_);
    if (isNamed()) {
        if (std::rename(name_.c_str(), target_.c_str()) != 0)
            return failed();
        name_.clear();
        return true;
    }
    const std::string source = path().Bytes();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = NewName(target_);
        if (name.empty())
            return false;
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return failed();
        }
        if (std::rename(name.c_str(), target_.c_str()) == 0)
            return true;
        failed();
        ::unlink(name.c_str());
        errno = error_;
        return false;
    }
    return false;
}

} // namespace platform
