// One offscreen Qt application for the test program: the module's window
// opens widgets, the session layer waits in local event loops.

#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override { TestApp(); }
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

} // namespace
