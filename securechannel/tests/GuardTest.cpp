#include "securechannel/guard.h"

#include <gtest/gtest.h>

#include <new>

TEST(Guard, ExhaustedMemoryGivesTheFailureResult)
{
    EXPECT_EQ(sc::guarded<int>(-1, []() -> int { throw std::bad_alloc(); }), -1);
    EXPECT_EQ(sc::guarded<int>(-1, [] { return 7; }), 7);
}
