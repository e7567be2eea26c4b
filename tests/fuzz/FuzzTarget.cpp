/*
 * Keeps the registered target and gives the targets their common helpers: a temporary folder, a Qt
 * application, input files and the failure report. Targets register while static objects are
 * built, and TheFuzzTarget later hands the one function to the program that runs it. FuzzFolder is
 * the state the helpers share: its first call makes the folder and moves HOME and the XDG
 * variables, which is why EnsureQtApplication calls it before it builds the application. A failed
 * check ends in FuzzFailure and so in abort.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

namespace {

struct TTarget {
    const char* name;
    TFuzzFunction run;
};

// A static inside the function is built on the first call, so it exists for registrations from
// other source files, whose order of construction is not fixed.
std::vector<TTarget>& Targets()
{
    static std::vector<TTarget> targets;
    return targets;
}

struct TFolder {
    std::string path;
    // Runs at a normal exit. abort() destroys no static objects, so after a failed check the
    // folder and its files stay.
    ~TFolder()
    {
        std::error_code ignored; // a folder already gone needs no removal
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

} // namespace

TFuzzRegistration::TFuzzRegistration(const char* name, TFuzzFunction run)
{
    Targets().push_back({ name, run });
}

TFuzzFunction TheFuzzTarget()
{
    if (Targets().size() != 1) {
        std::fprintf(stderr, "a fuzz program holds exactly one target, not %zu\n", Targets().size());
        std::abort();
    }
    return Targets().front().run;
}

void FuzzFailure(const char* file, int line, const std::string& what)
{
    std::fprintf(stderr, "%s:%d: oracle broken: ", file, line);
    std::fwrite(what.data(), 1, what.size(), stderr); // the text may hold NUL bytes
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

const std::string& FuzzFolder()
{
    static TFolder folder;
    if (folder.path.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrik-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable string, and the folder's
        // real name is then read from pattern.
        if (!mkdtemp(pattern.data()))
            FuzzFailure(__FILE__, __LINE__, "no temporary folder can be made");
        folder.path = pattern;
        // Settings and data folders of the parsers' programs are the target's too.
        for (const char* variable : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
            const std::string path = folder.path + "/home/" + variable;
            std::filesystem::create_directories(path);
            setenv(variable, path.c_str(), 1);
        }
    }
    return folder.path;
}

std::string FolderListing(const std::string& folder)
{
    std::vector<std::string> paths;
    std::error_code error;
    // The error_code forms do not throw: a folder that cannot be opened gives an empty listing,
    // and an error on the way ends the walk.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string path = std::filesystem::relative(it->path(), folder).string();
        // is_directory() follows links, so the second test keeps a link to a folder listed without
        // "/"; the walk does not enter it either.
        if (it->is_directory() && !it->is_symlink())
            path += "/";
        paths.push_back(std::move(path));
    }
    std::sort(paths.begin(), paths.end());
    std::string listing;
    for (const std::string& path : paths)
        listing += path + "\n";
    return listing;
}

void EnsureQtApplication()
{
    FuzzFolder(); // HOME and the XDG folders move before Qt reads them
    // QCoreApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    static std::unique_ptr<QCoreApplication> application
        = QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
}

std::string WriteFuzzFile(const std::string& name, std::string_view bytes)
{
    const std::string path = FuzzFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in good() below.
    out.close();
    FUZZ_CHECK(out.good(), "cannot write " + path);
    return path;
}

std::vector<std::string> SplitFuzzText(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    // The <= gives the piece after the last separator too: "a,b," split at ',' gives "a", "b" and
    // "", and an empty text gives one empty piece. Without a further separator end is text.size(),
    // and start then passes it and ends the loop.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}
