#pragma once

// The commands by which the interchange test drives one program's own book
// code in a process of its own:
//   add PATH PHRASE [+NAME|-NAME]...  reads the book, says "loaded", waits for
//                                     a line (or the end) on standard input,
//                                     adds and removes the appliances named
//                                     and saves once;
//   stress PATH PHRASE PREFIX N       reads the book, says "loaded", waits for
//                                     a line, then N times reads the book
//                                     again, adds the appliance PREFIX-i and
//                                     saves (what a save loses stays lost).
// An empty PATH is the program's default book. A failed read or save ends
// the program with 1 and the reason on standard error, in UTF-8 as the
// program shows it; "saved" follows a successful run.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace bookinterop {

// With BOOKINTEROP_FILE_SIZE_LIMIT set, no file of the program may grow past
// that many bytes: a write beyond fails with the system's "File too large",
// as a full disk would fail it, for a test that needs no privilege.
inline void LimitFileSizes()
{
    const char* limit = std::getenv("BOOKINTEROP_FILE_SIZE_LIMIT");
    if (!limit)
        return;
    std::signal(SIGXFSZ, SIG_IGN);   // the write fails instead of ending the program
    const rlimit size{rlim_t(std::atoll(limit)), rlim_t(std::atoll(limit))};
    ::setrlimit(RLIMIT_FSIZE, &size);
}

// One program's book as that program reads, changes and saves it.
class BookSide {
public:
    virtual ~BookSide() = default;
    // error: UTF-8, as the program shows it.
    virtual bool load(const std::string& path, const std::string& phrase, std::string& error) = 0;
    // A new appliance entry of that name.
    virtual void add(const std::string& name) = 0;
    virtual bool remove(const std::string& name) = 0;
    virtual bool save(std::string& error) = 0;
};

inline std::string ApplianceAddress(const std::string& name)
{
    return "192.0.2." + std::to_string(name.size() % 250 + 1);
}

inline int Fail(const std::string& why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
}

// args: the command and its arguments; 2 when they make no command.
inline int RunBookCommand(BookSide& side, const std::vector<std::string>& args)
{
    if (args.size() < 3 || (args[0] != "add" && args[0] != "stress") || (args[0] == "stress" && args.size() != 5))
        return 2;
    std::string error;
    if (!side.load(args[1], args[2], error))
        return Fail("read: " + error);
    std::puts("loaded");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    if (args[0] == "add") {
        for (size_t i = 3; i < args.size(); ++i) {
            const std::string name = args[i].substr(1);
            if (args[i][0] == '+')
                side.add(name);
            else if (!side.remove(name))
                return Fail("no entry " + name);
        }
        if (!side.save(error))
            return Fail("save: " + error);
    } else {
        const int count = std::atoi(args[4].c_str());
        for (int i = 1; i <= count; ++i) {
            if (i > 1 && !side.load(args[1], args[2], error))
                return Fail("read " + std::to_string(i) + ": " + error);
            side.add(args[3] + "-" + std::to_string(i));
            if (!side.save(error))
                return Fail("save " + std::to_string(i) + ": " + error);
        }
    }
    std::puts("saved");
    return 0;
}

} // namespace bookinterop
