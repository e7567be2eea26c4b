#include "platform/UnnamedFile.h"

#include "platform/ProcessAlive.h"
#include "platform/SecureRandom.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

UnnamedFile::UnnamedFile(const std::string& folder)
    : descriptor_(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600))
{
}

UnnamedFile::~UnnamedFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::string UnnamedFile::path() const
{
    return "/proc/self/fd/" + std::to_string(descriptor_);
}

bool UnnamedFile::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return ::fsync(descriptor_) == 0;
}

namespace {

// The name beside target under which a process links its file before the
// rename: target, ".~", the process number, "-" and eight random digits.
std::string LinkPrefix(const std::string& target)
{
    return target + ".~";
}

// Removes the names that processes killed between link and rename left
// beside target.
void RemoveStaleLinks(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string prefix = LinkPrefix(target).substr(slash == std::string::npos ? 0 : slash + 1);
    DIR* dir = ::opendir(folder.c_str());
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

bool UnnamedFile::replace(const std::string& target) const
{
    RemoveStaleLinks(target);
    const std::string source = path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint32_t random = 0;
        if (!secureRandomBytes(&random, sizeof random))
            return false;
        char suffix[10];
        std::snprintf(suffix, sizeof suffix, "-%08x", random);
        const std::string name = LinkPrefix(target) + std::to_string(::getpid()) + suffix;
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (std::rename(name.c_str(), target.c_str()) == 0)
            return true;
        ::unlink(name.c_str());
        return false;
    }
    return false;
}

} // namespace platform
