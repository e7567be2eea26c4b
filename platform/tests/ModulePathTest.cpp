/*
 * Checks that an address is traced to the file it was loaded from: a function of the test gives
 * the program's absolute path, dladdr that of the C library.
 */
#include "platform/ModulePath.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
void ownFunction() {}
} // namespace

TEST(ModulePath, NamesTheProgramAndTheModuleOfAnAddress)
{
    const std::string program = platform::programPath().Bytes();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.front(), '/');
    EXPECT_TRUE(program.ends_with("/platform_tests")) << program;
    EXPECT_EQ(platform::modulePath(reinterpret_cast<const void*>(&ownFunction)), program);

    const std::string libc = platform::modulePath(reinterpret_cast<const void*>(&dladdr)).Bytes();
    EXPECT_NE(libc, program);
    EXPECT_NE(libc.find("libc"), std::string::npos) << libc;
}
