/*
 * Checks that a file's content is replaced as a whole: the new bytes go to a file without a name,
 * or with a temporary name beside the target, and replace() puts it in the target's place. The
 * tests run both forms, switched by NamedForm, whose setting lies outside any one file object.
 * Afterwards they look at the folder, the rights and the old content, so that a leftover or a
 * half-made change shows. The last test covers symbolic links, which are either followed or
 * replaced.
 */
#include "platform/UnnamedFile.h"

#include "tests/support/EndedProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::EndedProcess;

// A file that cannot be opened reads as an empty string, so a missing target fails a comparison
// with its expected text.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// access follows links, so a link that leads nowhere counts as absent.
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

// Follows links; 0 stands for a path that cannot be looked at. The mask keeps the set-id and
// sticky bits, so a stray one would fail the comparison with 0600.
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
    // readdir promises no order; sorted, the names can be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// A folder that refuses unnamed files, for the named form.
struct NamedForm {
    explicit NamedForm(bool on) { platform::UnnamedFile::refuseUnnamedFiles(on); }
    // Runs also when an ASSERT leaves the test early, so the refusal does not reach the tests that
    // follow.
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
        // A leftover is the target's name, ".~", a process id, a dash and eight hex digits. Only
        // the first case goes: it fits the target and its process has ended. The second has the id
        // of this running test, the third that of process 1, which runs as long as the system
        // does, the fourth belongs to other.dat, and the fifth lacks the pattern.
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
        // Confirms that the round really runs the form it is named for.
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
        // rmdir removes only an empty folder, so it also proves that the save left no temporary
        // name.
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
        // The old file is open to all readers, so the 0600 found after the replace must come from
        // the new file and not from the target's former rights.
        ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        {
            // Goes out of scope without replace(), as a save given up halfway does; the destructor
            // has to remove whatever was made.
            platform::UnnamedFile abandoned(target);
            ASSERT_TRUE(abandoned.isOpen());
            ASSERT_TRUE(abandoned.write("half"));
            // Looked at while the content is still being written: the rights must be narrow from
            // the start, not only after the replace.
            EXPECT_EQ(Rights(abandoned.path().Bytes()), 0600u);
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

// Where the file system keeps no rights (setting them fails with EPERM,
// ENOSYS or EOPNOTSUPP, as on FAT), the file is written all the same; any
// other failure to make it the owner's alone leaves the target as it was.
TEST(UnnamedFile, AFileSystemWithoutRightsStillTakesTheNewContent)
{
    struct Case {
        const char* failure;
        int error;
        bool written;
    };
    const Case cases[] = {
        {"EPERM", EPERM, true}, {"ENOSYS", ENOSYS, true}, {"EOPNOTSUPP", EOPNOTSUPP, true}, {"EIO", EIO, false},
    };
    for (const bool named : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.failure) + (named ? " (named form)" : " (unnamed form)"));
            const NamedForm form(named);
            const std::string folder = NewFolder(), target = folder + "/book.ckp";
            ASSERT_FALSE(folder.empty());
            std::ofstream(target) << "old";
            // Makes setting the rights fail with this error for files opened from here on, until 0
            // switches it off below.
            platform::UnnamedFile::failRightsWith(c.error);
            {
                platform::UnnamedFile file(target);
                EXPECT_EQ(file.isOpen(), c.written);
                // For EIO isOpen() is already false, and the && then keeps write and replace from
                // being called on a file that never opened.
                EXPECT_EQ(file.isOpen() && file.write("new") && file.replace(), c.written);
            }
            // Reset only after the file object is gone, and before the next case sets an error of
            // its own.
            platform::UnnamedFile::failRightsWith(0);
            EXPECT_EQ(Read(target), c.written ? "new" : "old");
            EXPECT_EQ(Names(folder), std::vector<std::string>{"book.ckp"});
            ::unlink(target.c_str());
            ::rmdir(folder.c_str());
        }
}

// A target that is a symbolic link stays one: the new content takes the place
// of the file it leads to, relative links read from the link's folder.
TEST(UnnamedFile, ASymbolicLinkStaysOneAndItsTargetTakesTheNewContent)
{
    const std::string folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(::mkdir((folder + "/synced").c_str(), 0700), 0);
    std::ofstream(folder + "/synced/book.ckp") << "old";
    ASSERT_EQ(::symlink("synced/book.ckp", (folder + "/relative").c_str()), 0);
    // Two steps: chain holds an absolute path to relative, and relative holds "synced/book.ckp",
    // which must be read from its own folder and not from the working directory.
    ASSERT_EQ(::symlink((folder + "/relative").c_str(), (folder + "/chain").c_str()), 0);
    ASSERT_EQ(::symlink("missing.ckp", (folder + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (folder + "/loop").c_str()), 0);
    struct Case {
        const char* name;
        const char* final;
    };
    // A dangling link resolves to the name it would lead to, so a save can create that file. A
    // link to itself has no end, and its own path comes back.
    const Case cases[] = {
        {"synced/book.ckp", "synced/book.ckp"}, {"relative", "synced/book.ckp"}, {"chain", "synced/book.ckp"},
        {"dangling", "missing.ckp"},              {"loop", "loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::finalPath(folder + "/" + c.name), folder + "/" + c.final);
    }
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named form" : "unnamed form");
        const NamedForm form(named);
        // Without a second argument links are followed, so the save through chain lands in
        // synced/book.ckp.
        platform::UnnamedFile file(folder + "/chain");
        ASSERT_TRUE(file.write(named ? "named" : "unnamed") && file.replace());
        EXPECT_EQ(Read(folder + "/synced/book.ckp"), named ? "named" : "unnamed");
        struct stat info {};
        // lstat looks at the link itself; stat would follow it and report the regular file behind
        // it.
        EXPECT_TRUE(::lstat((folder + "/chain").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
        EXPECT_TRUE(::lstat((folder + "/relative").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
        // The folder of the final file is the one to check, as a temporary name would stand beside
        // that file and not beside the link.
        EXPECT_EQ(Names(folder + "/synced"), std::vector<std::string>{"book.ckp"});
    }
    // A copy made beside a file takes the place of a link of its name (to a
    // file, to none, to a folder); what the link led to stays as it was. A
    // folder at the name refuses it, with the system's reason.
    for (const bool named : {false, true})
        for (const char* link : {"chain", "dangling", "to-folder", "folder"}) {
            SCOPED_TRACE(std::string(link) + (named ? " (named form)" : ""));
            const NamedForm form(named);
            // The rounds above ended with the named form, so this is "named" for the first case
            // and has to remain so through all eight.
            const std::string before = Read(folder + "/synced/book.ckp");
            // Made again for each case (the one before replaced its link); those left fail with EEXIST.
            ::symlink((folder + "/relative").c_str(), (folder + "/chain").c_str());
            ::symlink("missing.ckp", (folder + "/dangling").c_str());
            ::symlink("synced", (folder + "/to-folder").c_str());
            ::mkdir((folder + "/folder").c_str(), 0700);
            // Replaced takes the given name as it stands: the link gives way to the copy and its
            // destination is not touched.
            platform::UnnamedFile copy(folder + "/" + link, platform::LinkAtTarget::Replaced);
            const bool replaced = copy.write("copy") && copy.replace();
            EXPECT_EQ(Read(folder + "/synced/book.ckp"), before);
            EXPECT_EQ(Names(folder + "/synced"), std::vector<std::string>{"book.ckp"});
            // Following the dangling link by mistake would have created this file.
            EXPECT_FALSE(Exists(folder + "/missing.ckp"));
            if (std::string(link) == "folder") {
                EXPECT_FALSE(replaced);
                EXPECT_EQ(copy.error(), EISDIR);
                continue;
            }
            ASSERT_TRUE(replaced);
            struct stat info {};
            // S_ISREG on the lstat result shows that the name is now a file of its own, no longer
            // a link.
            EXPECT_TRUE(::lstat((folder + "/" + link).c_str(), &info) == 0 && S_ISREG(info.st_mode));
            EXPECT_EQ(Read(folder + "/" + link), "copy");
            ::unlink((folder + "/" + link).c_str());
        }
    std::filesystem::remove_all(folder);
}

} // namespace
