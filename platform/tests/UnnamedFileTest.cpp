#include "platform/UnnamedFile.h"

#include "tests/support/EndedProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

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

TEST(UnnamedFile, AReplaceRemovesWhatKilledSavesLeftBesideTheTarget)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/unnamed-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern, target = folder + "/book.dat";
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
    platform::UnnamedFile file(folder);
    ASSERT_TRUE(file.isOpen());
    ASSERT_TRUE(file.write("new"));
    ASSERT_TRUE(file.replace(target));
    EXPECT_EQ(Read(target), "new");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Exists(c.name), c.stays);
        ::unlink(c.name.c_str());
    }
    ::unlink(target.c_str());
    EXPECT_EQ(::rmdir(folder.c_str()), 0) << "nothing else left in the folder";
}

} // namespace
