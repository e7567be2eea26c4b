#include "tests/support/CoreApplicationEnvironment.h"

namespace {

const auto* environment = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment("vpnmod_tests"));

} // namespace
