/*
 * Registers a global environment that GoogleTest sets up before the first test.
 */
#include "tests/support/CoreApplicationEnvironment.h"

namespace {

// GoogleTest takes ownership of the environment and deletes it, so it must not be deleted here.
const auto* environment = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment("fwsession_tests"));

} // namespace
