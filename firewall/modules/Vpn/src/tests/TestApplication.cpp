#include "tests/support/CoreApplicationEnvironment.h"

#include <QApplication>

namespace {

const auto* environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>("vpnmod_tests"));

} // namespace
