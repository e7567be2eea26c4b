// The main of every test program. A test program never works in the caller's
// own folders: before the first test it makes a home folder of its own under
// the temporary folder (HOME, the XDG folders and TMPDIR inside it) and removes
// it when the program ends, so it runs the same by hand and under CTest, where
// each test case is a process of its own and several run at the same time. A
// test program started by another one (a second instance of the program under
// test) shares the home folder and the settings of its parent. Threads that a
// program runs at idle priority run at normal priority in a test program and in
// the programs it starts (TAVRIK_IDLE_PRIORITY=0).
//
// The tests run where the users live, not in the build machine's defaults:
// the home folder's path (with the XDG folders and TMPDIR in it, but for the
// runtime folder, which a user's session keeps apart and short) holds a
// letter outside ASCII and a blank and is longer than 100 characters, the
// locale is a French one (decimal comma, UTF-8) and the time zone is fourteen
// hours ahead of GMT.
// The programs a test starts inherit all of it. A test that needs another
// setting sets it for itself and says why. With TAVRIK_TEST_USERS=0 a test
// program keeps the caller's locale and time zone and makes a short home
// folder instead.

#include "platform/ThreadPriority.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// Allocations that Qt keeps for the life of the process are not reported as
// leaks, also when the program runs without the suppressions in LSAN_OPTIONS.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" TAVRIK_LSAN_SUPPRESSIONS;
}

namespace {

// The home folder made for the program, removed at its very end: constructed
// before, so destroyed after, the other static objects of the program (some
// save their settings when they are destroyed).
struct TTestHome {
    std::string path;
    ~TTestHome()
    {
        std::error_code ignored; // a folder that is already gone needs no removal
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};
TTestHome testHome __attribute__((init_priority(101)));

void Put(const char* name, const std::string& value)
{
    if (setenv(name, value.c_str(), 1) != 0) {
        std::perror(name);
        std::exit(EXIT_FAILURE);
    }
}

// Readable by the user alone (XDG_RUNTIME_DIR must be).
void MakeFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error)
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    if (error) {
        std::fprintf(stderr, "Cannot create the test folder %s: %s\n", folder.c_str(), error.message().c_str());
        std::exit(EXIT_FAILURE);
    }
}

constexpr const char* TestLocale = "fr_FR.UTF-8";
constexpr const char* TestTimeZone = "Pacific/Kiritimati"; // UTC+14, no daylight saving
// The folder of the home inside the unique folder: blanks, letters of
// Windows-1252 ("é") and letters outside it (Cyrillic, Polish, a CJK letter),
// and long enough that the home's path is longer than 100 characters.
constexpr const char* HomeName = "Répertoire personnel de José Lefèvre Дмитрий Łódź 王";
constexpr size_t HomeLengthAtLeast = 101;

bool PlainEnvironment()
{
    const char* users = std::getenv("TAVRIK_TEST_USERS");
    return users && std::string(users) == "0";
}

void MakeTemporaryHome(const char* program, bool plain)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp ? tmp : "/tmp";
    std::string pattern = base + "/tavrik-" + std::filesystem::path(program).filename().string() + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::perror(pattern.c_str());
        std::exit(EXIT_FAILURE);
    }
    testHome.path = name.data();
    std::string home = testHome.path;
    if (!plain) {
        home += std::string("/") + HomeName;
        while (home.size() < HomeLengthAtLeast)
            home += " é";
    }
    for (const char* folder : { "/.config", "/.local/share", "/.cache", "/tmp" })
        MakeFolder(home + folder);
    // The runtime folder is the session's (/run/user/<uid> for a user), not in
    // the home: short, so that the programs' local sockets fit in it.
    const std::string runtime = testHome.path + "/run";
    MakeFolder(runtime);
    Put("HOME", home);
    Put("XDG_CONFIG_HOME", home + "/.config");
    Put("XDG_DATA_HOME", home + "/.local/share");
    Put("XDG_CACHE_HOME", home + "/.cache");
    Put("XDG_RUNTIME_DIR", runtime);
    Put("TMPDIR", home + "/tmp");
    Put("TAVRIK_TEST_HOME", home);
}

// The user's locale and time zone for this program and those it starts.
void PutUserSettings()
{
    unsetenv("LANGUAGE");
    Put("LC_ALL", TestLocale);
    Put("LANG", TestLocale);
    Put("TZ", TestTimeZone);
}

} // namespace

int main(int argc, char** argv)
{
    // The JPEG library that Qt's image plugin loads has thread-local storage;
    // unloaded with the plugin before the leak check at exit, it leaves the
    // checker a freed block to scan, which crashes it. Kept loaded to the end
    // (nothing when the library is not installed).
    dlopen("libjpeg.so.62", RTLD_NOW | RTLD_NODELETE);
    if (!std::getenv("TAVRIK_TEST_HOME")) {
        const bool plain = PlainEnvironment();
        MakeTemporaryHome(argv[0], plain);
        if (!plain)
            PutUserSettings();
    }
    // As a program's Qt application does at its start, so that code that runs
    // before one, or in a program without one, meets the same settings.
    if (!std::setlocale(LC_ALL, "") && !PlainEnvironment())
        std::fprintf(stderr, "The locale %s is missing (scripts/test.sh makes it): the tests run in the C locale\n",
                     TestLocale);
    tzset();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The programs a test starts keep the same allocations of Qt and of the
    // font configuration for their life (more of them under a French locale);
    // their leak check keeps quiet about those it suppressed, since a test
    // reads what such a program writes to its standard error.
    setenv("LSAN_OPTIONS", "suppressions=" TAVRIK_LSAN_SUPPRESSIONS ":print_suppressions=0", 0);
    // The program's idle threads (the monitor's decoder and communication
    // thread, the console's tasks) run at normal priority here and in the
    // programs a test starts: on a loaded machine a test must not wait for an
    // idle thread's turn.
    setenv("TAVRIK_IDLE_PRIORITY", "0", 1);
    platform::setIdlePriorityGranted(false);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
