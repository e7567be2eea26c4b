// libsealib.so exports exactly the C interface that sealib.map lists:
// nothing more (no C++ internals under mangled names), nothing less.

#include "securechannel/tests/TestUtil.h"

#include <elf.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>

#ifndef SEALIB_EXPORT_MAP
#error "SEALIB_EXPORT_MAP must name sealib.map"
#endif

namespace {

// The library is expected beside the test program. readlink adds no terminator, hence the length
// passed to the string; on failure the path is empty.
std::string libraryPath()
{
    char self[PATH_MAX] = {0};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? (std::filesystem::path(std::string(self, static_cast<size_t>(n))).parent_path() / "libsealib.so").string()
                 : std::string();
}

// The names of the defined global and weak symbols of a 64-bit ELF file's
// dynamic symbol table.
std::set<std::string> dynamicSymbols(const std::string& image)
{
    std::set<std::string> names;
    // The size is tested first, so the magic and class bytes are read only from a complete ELF
    // header.
    if (image.size() < sizeof(Elf64_Ehdr) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0 ||
        image[EI_CLASS] != ELFCLASS64)
        return names;
    const auto* elf = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    // The section headers are indexed in place below, so the table must end within the image.
    if (elf->e_shoff + size_t(elf->e_shnum) * sizeof(Elf64_Shdr) > image.size())
        return names;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + elf->e_shoff);
    for (int i = 0; i < elf->e_shnum; ++i) {
        const Elf64_Shdr& table = sections[i];
        // For a dynamic symbol table sh_link is the index of the section holding its names, so it
        // is checked before use.
        if (table.sh_type != SHT_DYNSYM || table.sh_link >= elf->e_shnum)
            continue;
        const Elf64_Shdr& strings = sections[table.sh_link];
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + table.sh_offset);
        for (size_t s = 0; s < table.sh_size / sizeof(Elf64_Sym); ++s) {
            const Elf64_Sym& symbol = symbols[s];
            const int binding = ELF64_ST_BIND(symbol.st_info);
            // Undefined symbols are imports from other libraries, and local ones cannot be bound
            // from outside.
            if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK))
                continue;
            names.insert(image.data() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

// The names under "global:" of the version script.
std::set<std::string> listedNames(const std::string& script)
{
    std::set<std::string> names;
    const size_t from = script.find("global:"), to = script.find("local:");
    if (from == std::string::npos || to == std::string::npos)
        return names;
    // 7 is the length of "global:". With it at 10 and "local:" at 60, the part starts at 17 and is
    // 43 characters long.
    const std::string part = script.substr(from + 7, to - from - 7);
    const std::regex name(R"(([A-Za-z_][A-Za-z0-9_]*)\s*;)");
    for (std::sregex_iterator it(part.begin(), part.end(), name), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

} // namespace

// The two sets are compared in both directions, so each difference is reported by name.
TEST(ExportsTest, TheLibraryExportsItsCInterfaceOnly)
{
    const std::set<std::string> exported = dynamicSymbols(sctest::readFile(libraryPath()));
    const std::set<std::string> listed = listedNames(sctest::readFile(SEALIB_EXPORT_MAP));
    // An unreadable script or library gives an empty set, which would let a loop below pass
    // without checking anything.
    ASSERT_FALSE(listed.empty());
    ASSERT_FALSE(exported.empty()) << libraryPath();
    for (const auto& name : exported) {
        EXPECT_TRUE(listed.count(name)) << "exported but not in sealib.map: " << name;
        // C++ names mangled under the Itanium ABI start with _Z; rfind from position 0 tests the
        // prefix only.
        EXPECT_NE(name.rfind("_Z", 0), 0u) << "a C++ symbol: " << name;
    }
    for (const auto& name : listed)
        EXPECT_TRUE(exported.count(name)) << "listed but not exported: " << name;
    // A name dropped from library and map together would pass both loops, so these are required
    // outright.
    for (const char* name : {"DecryptVerifyBackupFile", "VerifySignData", "ReadPKCS12", "cipherh_encrypt_buf",
                             "pstreamh_pstream_init", "srp_client_init", "fw_libcrypto_set_trust"})
        EXPECT_TRUE(exported.count(name)) << name;
}
