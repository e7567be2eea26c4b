#include "platform/ThreadPriority.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ThreadPriority, IdlePriorityLowersOnlyTheCallingThread)
{
    const int before = platform::currentThreadNice();
    int inThread = 0;
    bool set = false;
    std::thread([&] {
        set = platform::setCurrentThreadIdlePriority();
        inThread = platform::currentThreadNice();
    }).join();
    EXPECT_TRUE(set);
    EXPECT_EQ(inThread, 19);
    EXPECT_EQ(platform::currentThreadNice(), before);
}
