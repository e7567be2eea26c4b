#pragma once

// The fake module libraries write one line per call to the standard output,
// which the host program shares with them: "<library> <what>".

#include <dlfcn.h>

#include <cstdio>
#include <string>

inline std::string FakeLibraryName()
{
    Dl_info info {};
    if (!dladdr(reinterpret_cast<const void*>(&FakeLibraryName), &info) || !info.dli_fname)
        return "?";
    std::string path = info.dli_fname;
    return path.substr(path.rfind('/') + 1);
}

inline void FakeRecord(const std::string& what)
{
    std::printf("%s %s\n", FakeLibraryName().c_str(), what.c_str());
    std::fflush(stdout);
}
