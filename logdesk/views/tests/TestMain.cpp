#include "logdesk/views/tests/ViewsTestApp.h"

#include "logdesk/data/tests/LogdeskTestHome.h"

namespace {

const auto* home = ::testing::AddGlobalTestEnvironment(new LogdeskTestHome);
const auto* application = ::testing::AddGlobalTestEnvironment(new LogdeskTestApplication<TLogdeskApplication>);

} // namespace

TLogdeskApplication& ViewsTestApp()
{
    return *static_cast<TLogdeskApplication*>(QCoreApplication::instance());
}
