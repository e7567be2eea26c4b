#pragma once

// One fuzz target per parser: a function that takes any bytes, runs the parser
// on them and checks its oracle (what it reads, written and read again, reads
// the same; nothing is written outside the target's own folder). The same
// target builds three ways: with libFuzzer (FuzzEntry.cpp, scripts/fuzz.sh),
// as a plain program that replays files and folders of inputs (ReplayMain.cpp),
// and into the test run, which replays the kept corpus and found inputs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TFuzzFunction = void (*)(const uint8_t* data, size_t size);

struct TFuzzRegistration {
    TFuzzRegistration(const char* name, TFuzzFunction run);
};

// The target the program was built with; it aborts when there is none or more than one.
TFuzzFunction TheFuzzTarget();

// A broken oracle: tells why on standard error and aborts, so that libFuzzer
// keeps the input and a replay fails.
[[noreturn]] void FuzzFailure(const char* file, int line, const std::string& what);

#define FUZZ_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            FuzzFailure(__FILE__, __LINE__, what);                                                                     \
    } while (0)

#define TAVRIK_FUZZ_TARGET(name)                                                                                       \
    static void FuzzTarget_##name(const uint8_t* data, size_t size);                                                   \
    static const TFuzzRegistration fuzzRegistration_##name(#name, FuzzTarget_##name);                                  \
    static void FuzzTarget_##name(const uint8_t* data, size_t size)

// The target's own folder below the temporary folder, made on first use and
// removed at the end of the program; the target writes its files there only
// (HOME and the XDG folders are moved below it).
const std::string& FuzzFolder();
// Every path below folder (relative, sorted, "/" after folders), for the
// check that nothing was written outside a folder.
std::string FolderListing(const std::string& folder);
// A Qt application object for targets whose parsers need one.
void EnsureQtApplication();
// The bytes as a string.
inline std::string FuzzText(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
// The pieces of text between the separators (one more than separators).
std::vector<std::string> SplitFuzzText(const std::string& text, char separator);
// Writes bytes to a file of FuzzFolder() and gives its path.
std::string WriteFuzzFile(const std::string& name, std::string_view bytes);
