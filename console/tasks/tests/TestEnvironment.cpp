#include "tests/support/CoreApplicationEnvironment.h"

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment("cockpit_tasks_tests"));

} // namespace
