#pragma once

#include <QtGlobal>
#include <gtest/gtest.h>

// Tests that write settings run only in the temporary home folder that the
// test program makes for itself (tests/support/TestMain.cpp), never in the
// developer's own.
#define REQUIRE_TEMPORARY_SETTINGS()                                                                                   \
    ASSERT_TRUE(!qEnvironmentVariable("TAVRIK_TEST_HOME").isEmpty()                                                    \
        && qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(qEnvironmentVariable("TAVRIK_TEST_HOME")))               \
        << "this test writes settings into XDG_CONFIG_HOME, which is not the test program's own"
