/*
 * Registers the test home and then the QApplication; googletest sets them up in that order.
 */
#include "logdesk/data/tests/LogdeskTestHome.h"

#include <QApplication>

namespace {

const auto* home = ::testing::AddGlobalTestEnvironment(new LogdeskTestHome);
const auto* application = ::testing::AddGlobalTestEnvironment(new LogdeskTestApplication<QApplication>);

} // namespace

