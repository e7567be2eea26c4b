/*
 * Runs real child programs through a pipe and checks their output and exit status. The tests that
 * start one read to end of file before close(), whose result is a wait status to be taken apart
 * with WIFEXITED and WEXITSTATUS.
 */
#include "platform/CommandPipe.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

std::string readAll(platform::CommandPipe& pipe)
{
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = pipe.read(buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    // Zero is end of file; a negative count, a read error, ends the loop too and fails here.
    EXPECT_EQ(n, 0);
    return out;
}

TEST(CommandPipe, ArgumentsReachTheProgramUnchanged)
{
    // A value with shell syntax in it stays one argument and runs nothing.
    auto pipe = platform::CommandPipe::openArgs({"printf", "%s|", "a b; echo injected", "$(id)"});
    ASSERT_TRUE(pipe);
    EXPECT_EQ(readAll(*pipe), "a b; echo injected|$(id)|");
    int status = pipe->close();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(CommandPipe, ShellFormReportsExitStatus)
{
    auto pipe = platform::CommandPipe::openShell("echo hello; exit 3");
    ASSERT_TRUE(pipe);
    EXPECT_EQ(readAll(*pipe), "hello\n");
    int status = pipe->close();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST(CommandPipe, MissingProgramIsRefused)
{
    EXPECT_FALSE(platform::CommandPipe::openArgs({"/nonexistent/program"}));
    EXPECT_FALSE(platform::CommandPipe::openArgs({}));
}

} // namespace
