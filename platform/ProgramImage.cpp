#include "platform/ProgramImage.h"

#include <cstdint>
#include <link.h>

namespace {

struct Search {
    uintptr_t address;
    bool found;
};

int CheckMainProgram(dl_phdr_info* info, size_t, void* data)
{
    auto* search = static_cast<Search*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (search->address >= start && search->address < start + segment.p_memsz)
            search->found = true;
    }
    return 1; // the first object reported is the program itself
}

} // namespace

namespace platform {

bool isInMainProgram(const void* address)
{
    Search search{reinterpret_cast<uintptr_t>(address), false};
    dl_iterate_phdr(CheckMainProgram, &search);
    return search.found;
}

} // namespace platform
