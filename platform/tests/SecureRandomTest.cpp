/*
 * Checks that random bytes fill large buffers and that the millisecond clock never falls between
 * two readings.
 */
#include "platform/MonotonicClock.h"
#include "platform/SecureRandom.h"

#include <gtest/gtest.h>
#include <vector>

TEST(SecureRandom, FillsLargeBuffersWithDifferentBytes)
{
    std::vector<unsigned char> a(100000), b(100000);
    ASSERT_TRUE(platform::secureRandomBytes(a.data(), a.size()));
    ASSERT_TRUE(platform::secureRandomBytes(b.data(), b.size()));
    // Both buffers start as zeros, so calls that filled nothing would leave them equal.
    EXPECT_NE(a, b);
}

TEST(MonotonicClock, NeverGoesBack)
{
    uint64_t last = platform::monotonicMs();
    for (int i = 0; i < 1000; ++i) {
        uint64_t now = platform::monotonicMs();
        ASSERT_GE(now, last);
        last = now;
    }
}
