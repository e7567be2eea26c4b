#include "tests/support/CoreApplicationEnvironment.h"

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment("zelmod_tests"));

} // namespace
