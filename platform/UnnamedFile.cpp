#include "platform/UnnamedFile.h"

#include "platform/SecureRandom.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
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

bool UnnamedFile::replace(const std::string& target) const
{
    const std::string source = path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint32_t random = 0;
        if (!secureRandomBytes(&random, sizeof random))
            return false;
        char suffix[10];
        std::snprintf(suffix, sizeof suffix, ".%08x", random);
        const std::string name = target + suffix;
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
