// One Qt application for the whole test program (the session layer calls into
// the main thread and waits in local event loops), the shared texts
// translated once, and, when the program runs on its own, temporary home and
// data folders of its own.

#include "commonlib/TransConsts.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!std::getenv("XDG_DATA_HOME")) {
            home_ = std::make_unique<QTemporaryDir>();
            const QByteArray home = home_->path().toLocal8Bit();
            setenv("HOME", home.constData(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/.config").constData(), 1);
            setenv("XDG_DATA_HOME", (home + "/.local/share").constData(), 1);
            setenv("XDG_CACHE_HOME", (home + "/.cache").constData(), 1);
        }
        static int argc = 1;
        static char name[] = "cockpit_project_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
        TranslateCommonConsts();
    }
    void TearDown() override
    {
        app_.reset();
        home_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QCoreApplication> app_;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
