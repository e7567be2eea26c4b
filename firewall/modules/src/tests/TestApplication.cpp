// One Qt application for the whole test program: the session layer calls
// into the main thread and waits in local event loops. The shared texts are
// translated once, as the programs do at start-up.

#include "commonlib/TransConsts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "fwsession_tests";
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
