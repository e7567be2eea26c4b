// One offscreen Qt application for the test program: the module's frames
// open widgets, the session layer waits in local event loops.

#include "tests/support/CoreApplicationEnvironment.h"

#include <QApplication>

namespace {

class OffscreenApplication : public ApplicationEnvironment<QApplication> {
public:
    using ApplicationEnvironment::ApplicationEnvironment;
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ApplicationEnvironment::SetUp();
    }
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new OffscreenApplication("networkmod_tests"));

} // namespace
