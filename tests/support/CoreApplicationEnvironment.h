#pragma once

// One Qt application for a whole test program without windows (the session
// layer calls into the main thread and waits in local event loops), and the
// shared texts translated once, as the programs do at start-up. A test
// program registers it once:
//   const auto* environment =
//       ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment("x_tests"));
// A program whose tests open windows takes ApplicationEnvironment<QApplication>.

#include "commonlib/TransConsts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

template <class TApplication>
class ApplicationEnvironment : public ::testing::Environment {
public:
    explicit ApplicationEnvironment(const char* programName) : name_(programName) {}

    void SetUp() override
    {
        argv_[0] = name_.data();
        app_ = std::make_unique<TApplication>(argc_, argv_);
        TranslateCommonConsts();
    }
    void TearDown() override { app_.reset(); }

private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<TApplication> app_;
};

using CoreApplicationEnvironment = ApplicationEnvironment<QCoreApplication>;
