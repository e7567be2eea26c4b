#pragma once

#include <QSettings>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

// The system's settings ("HKEY_LOCAL_MACHINE") of a log analyser test
// program: "etc-xdg" in the home folder the test program made for itself.
class LogdeskTestHome : public ::testing::Environment {
public:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, SystemSettingsFolder());
    }

    static QString Home() { return qEnvironmentVariable("HOME"); }
    static QString SystemSettingsFolder() { return Home() + "/etc-xdg"; }
};

// The test program's application object, made once the test home is in place
// (register it after LogdeskTestHome).
template <typename Application>
class LogdeskTestApplication : public ::testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<Application>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<Application> application_;
};
