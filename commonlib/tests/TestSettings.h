#pragma once

#include <QtGlobal>
#include <gtest/gtest.h>

// Tests that write settings run only in the temporary home folder that CTest
// gives each test program, never in the developer's own.
#define REQUIRE_TEMPORARY_SETTINGS()                                                        \
    ASSERT_TRUE(qEnvironmentVariable("XDG_CONFIG_HOME").contains("testhome"))              \
        << "run through ctest: this test writes settings into XDG_CONFIG_HOME"
