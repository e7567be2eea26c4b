#include "platform/ModulePath.h"

#include <dlfcn.h>
#include <filesystem>

namespace platform {

TPath programPath()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? TPath() : TPath(exe.string());
}

TPath modulePath(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return {};
    std::error_code ec;
    const auto path = std::filesystem::canonical(info.dli_fname, ec);
    // The program itself may be reported by the name it was started with.
    return ec ? programPath() : TPath(path.string());
}

} // namespace platform
