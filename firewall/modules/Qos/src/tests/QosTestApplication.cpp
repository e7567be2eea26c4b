// One Qt application with widgets for the whole test program, drawn
// offscreen, and the shared texts translated once.

#include "commonlib/TransConsts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class WidgetApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc_, argv_);
        TranslateCommonConsts();
    }
    void TearDown() override { app_.reset(); }

private:
    char name_[16] = "qosmod_tests";
    int argc_ = 1;
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new WidgetApplicationEnvironment);

} // namespace
