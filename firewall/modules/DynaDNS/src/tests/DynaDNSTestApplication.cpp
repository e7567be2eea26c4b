// One Qt application for the test program: the session layer waits in local event loops.

#include "tests/support/CoreApplicationEnvironment.h"

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment("ddnsmod_tests"));

} // namespace
