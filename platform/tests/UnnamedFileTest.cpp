#include "platform/UnnamedFile.h"

#include "tests/support/EndedProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::EndedProcess;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

std::string NewFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/unnamed-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

mode_t Rights(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The names in the folder other than "." and "..".
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A folder that refuses unnamed files, for the named form.
struct NamedForm {
    explicit NamedForm(bool on) { platform::UnnamedFile::refuseUnnamedFiles(on); }
    ~NamedForm() { platform::UnnamedFile::refuseUnnamedFiles(false); }
};

TEST(UnnamedFile, AReplaceRemovesWhatKilledSavesLeftBesideTheTarget)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named form" : "unnamed form");
        const NamedForm form(named);
        const std::string folder = NewFolder(), target = folder + "/book.dat";
        ASSERT_FALSE(folder.empty());
        std::ofstream(target) << "old";
        struct Case {
            std::string name;
            bool stays;
        };
        const Case cases[] = {
            {target + ".~" + std::to_string(EndedProcess()) + "-0123abcd", false},
            {target + ".~" + std::to_string(getpid()) + "-0123abcd", true}, // a save still under way
            {target + ".~1-0123abcd", true},
            {folder + "/other.dat.~" + std::to_string(EndedProcess()) + "-0123abcd", true},
            {target + ".bak", true},
        };
        for (const Case& c : cases)
            std::ofstream(c.name) << "left";
        platform::UnnamedFile file(target);
        ASSERT_TRUE(file.isOpen());
        EXPECT_EQ(file.isNamed(), named);
        ASSERT_TRUE(file.write("new"));
        ASSERT_TRUE(file.replace());
        EXPECT_EQ(Read(target), "new");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Exists(c.name), c.stays);
            ::unlink(c.name.c_str());
        }
        ::unlink(target.c_str());
        EXPECT_EQ(::rmdir(folder.c_str()), 0) << "nothing else left in the folder";
    }
}

TEST(UnnamedFile, TheNewContentIsTheOwnersAloneAndAFileThatNeverReplacedTheTargetLeavesNothing)
{
    const mode_t mask = ::umask(0);   // the creation mask gives nothing away either
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named form" : "unnamed form");
        const NamedForm form(named);
        const std::string folder = NewFolder(), target = folder + "/book.ckp";
        ASSERT_FALSE(folder.empty());
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        {
            platform::UnnamedFile abandoned(target);
            ASSERT_TRUE(abandoned.isOpen());
            ASSERT_TRUE(abandoned.write("half"));
            EXPECT_EQ(Rights(abandoned.path()), 0600u);
        }
        EXPECT_EQ(Names(folder), std::vector<std::string>{"book.ckp"});
        EXPECT_EQ(Read(target), "old");
        platform::UnnamedFile file(target);
        ASSERT_TRUE(file.write("new") && file.replace());
        EXPECT_EQ(Read(target), "new");
        EXPECT_EQ(Rights(target), 0600u);
        EXPECT_EQ(Names(folder), std::vector<std::string>{"book.ckp"});
        ::unlink(target.c_str());
        ::rmdir(folder.c_str());
    }
    ::umask(mask);
}

} // namespace
