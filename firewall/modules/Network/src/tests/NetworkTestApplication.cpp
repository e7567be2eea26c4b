// One Qt application for the test program (offscreen unless a platform is
// set): the module's frames open widgets, the session layer waits in local
// event loops.

#include "compo/tests/TestApp.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        TestApp();
    }
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

} // namespace
