/*
 * Checks that a function of the test counts as part of the main program, while a C library
 * function and null do not.
 */
#include "platform/ProgramImage.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

int LocalFunction()
{
    return 1;
}

TEST(ProgramImage, TellsTheProgramFromItsLibraries)
{
    EXPECT_TRUE(platform::isInMainProgram(reinterpret_cast<const void*>(&LocalFunction)));
    EXPECT_FALSE(platform::isInMainProgram(reinterpret_cast<const void*>(&std::fopen)));
    EXPECT_FALSE(platform::isInMainProgram(nullptr));
}

} // namespace
