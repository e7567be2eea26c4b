#include "platform/ThreadPriority.h"

#include <gtest/gtest.h>

#include <thread>

// The program's threads ask for idle priority and get it; a test program
// turns it off at its start, and then the same call leaves the thread as it is.
TEST(ThreadPriority, IdlePriorityLowersOnlyTheCallingThreadWhileGranted)
{
    ASSERT_FALSE(platform::idlePriorityGranted()) << "test programs run without idle priority";
    const int before = platform::currentThreadNice();
    struct Case {
        bool granted;
        int nice;
    };
    const Case cases[] = {{true, 19}, {false, before}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.granted);
        platform::setIdlePriorityGranted(c.granted);
        int inThread = 0;
        bool set = false;
        std::thread([&] {
            set = platform::setCurrentThreadIdlePriority();
            inThread = platform::currentThreadNice();
        }).join();
        EXPECT_TRUE(set);
        EXPECT_EQ(inThread, c.nice);
        EXPECT_EQ(platform::currentThreadNice(), before);
    }
    platform::setIdlePriorityGranted(false);
}

// A thread that an idle thread starts for a session runs at the program's
// priority, as the thread that started the idle one does.
TEST(ThreadPriority, AThreadAnIdleThreadStartsRunsAtTheProgramsPriority)
{
    const int program = platform::currentThreadNice();
    platform::setIdlePriorityGranted(true);
    int idle = 0, started = 0, inherited = 0;
    std::thread([&] {
        ASSERT_TRUE(platform::setCurrentThreadIdlePriority());
        idle = platform::currentThreadNice();
        platform::startThreadAtProgramPriority([&] { started = platform::currentThreadNice(); }).join();
        std::thread([&] { inherited = platform::currentThreadNice(); }).join();
    }).join();
    platform::setIdlePriorityGranted(false);
    EXPECT_EQ(idle, 19);
    EXPECT_EQ(started, program);
    EXPECT_EQ(inherited, 19);   // what a thread started otherwise takes on
    int direct = -1;
    platform::startThreadAtProgramPriority([&] { direct = platform::currentThreadNice(); }).join();
    EXPECT_EQ(direct, program);
}
