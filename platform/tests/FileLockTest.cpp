/*
 * Checks file locks from within one process: a second claim on a held path is refused, a claim
 * after the release succeeds, and a mere look at a lock makes no claim fail. Both tests use a lock
 * file in a fresh temporary folder. The descriptor of a successful claim is what unlockFile takes
 * to let the lock go.
 */
#include "platform/FileLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::FileLockResult;
using platform::LockOpen;

std::string NewFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/filelock-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then names the folder made; an empty string
    // tells of failure.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

// A caller that could not take a lock learns whether another holds it (wait and
// try again) or the file cannot be had at all (tell the user why).
TEST(FileLock, TellsHeldByAnotherFromCannotOpen)
{
    const std::string folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/held.lock";

    const FileLockResult first = platform::lockFile(path.c_str());
    ASSERT_TRUE(first.locked());
    EXPECT_GT(first.descriptor, 0);
    struct stat made {};
    ASSERT_EQ(::stat(path.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0600u);
    EXPECT_TRUE(platform::fileLocked(path.c_str()));

    struct Case {
        const char* name;
        std::string path;
        LockOpen open;
        FileLockResult::Outcome outcome;
    };
    // The link leads to the held file. Create refuses the link itself (CannotOpen), while
    // ExistingOnly follows it and meets the lock (HeldByAnother).
    ASSERT_EQ(::symlink(path.c_str(), (folder + "/link.lock").c_str()), 0);
    const Case cases[] = {
        {"held", path, LockOpen::Create, FileLockResult::HeldByAnother},
        {"held, named by the user", path, LockOpen::ExistingOnly, FileLockResult::HeldByAnother},
        {"missing folder", folder + "/none/x.lock", LockOpen::Create, FileLockResult::CannotOpen},
        {"missing file", folder + "/missing", LockOpen::ExistingOnly, FileLockResult::CannotOpen},
        {"own lock file through a link", folder + "/link.lock", LockOpen::Create, FileLockResult::CannotOpen},
        {"user's file through a link", folder + "/link.lock", LockOpen::ExistingOnly, FileLockResult::HeldByAnother},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileLockResult second = platform::lockFile(c.path.c_str(), c.open);
        EXPECT_EQ(second.outcome, c.outcome);
        // A refused claim carries no descriptor, so there is nothing to release.
        EXPECT_EQ(second.descriptor, -1);
        if (c.outcome == FileLockResult::CannotOpen) {
            EXPECT_NE(second.error, 0);
        }
    }

    platform::unlockFile(first.descriptor);
    EXPECT_FALSE(platform::fileLocked(path.c_str()));
    // The file outlasts its lock: ExistingOnly makes no file, yet finds this one.
    const FileLockResult again = platform::lockFile(path.c_str(), LockOpen::ExistingOnly);
    EXPECT_TRUE(again.locked());
    platform::unlockFile(again.descriptor);
    EXPECT_FALSE(platform::fileLocked((folder + "/missing").c_str()));
}

// A look at a lock (fileLocked) takes it for a moment: neither a claim nor
// another look made meanwhile takes that moment for a holder.
TEST(FileLock, ALookAtTheLockIsNoHolder)
{
    const std::string folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/looked.lock";
    // Makes the lock file and lets it go, so that the looker has a file to open from its first
    // look.
    platform::unlockFile(platform::lockFile(path.c_str()).descriptor);

    std::atomic<bool> done{false};
    std::thread looker([&] {
        while (!done)
            platform::fileLocked(path.c_str());
    });
    int claimsRefused = 0, looksHeld = 0;
    // The looker runs all the while, so 2000 rounds of claim, release and look give the two
    // threads many chances to meet. One refusal or one false holder is enough to fail.
    for (int round = 0; round < 2000; ++round) {
        const FileLockResult claim = platform::lockFile(path.c_str());
        claimsRefused += claim.locked() ? 0 : 1;
        platform::unlockFile(claim.descriptor);
        looksHeld += platform::fileLocked(path.c_str()) ? 1 : 0;
    }
    done = true;
    looker.join();
    EXPECT_EQ(claimsRefused, 0);
    EXPECT_EQ(looksHeld, 0);
}
