// One widget application for the module's tests: its windows open in them.

#include "tests/support/CoreApplicationEnvironment.h"

#include <QApplication>

namespace {

const auto* environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>("objectsmod_tests"));

} // namespace
