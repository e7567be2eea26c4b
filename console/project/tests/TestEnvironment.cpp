// One Qt application for the whole test program (the session layer calls into
// the main thread and waits in local event loops) and the shared texts
// translated once. The test main gives the program its temporary home.

#include "commonlib/TransConsts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "cockpit_project_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
        TranslateCommonConsts();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QCoreApplication> app_;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
