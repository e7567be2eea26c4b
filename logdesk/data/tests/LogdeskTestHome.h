#pragma once

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The settings, data and runtime folders of a log analyser test program:
// those CTest gives it, or, run on its own, a temporary home of its own. The
// system's settings ("HKEY_LOCAL_MACHINE") are read from "etc-xdg" in that home.
class LogdeskTestHome : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!qEnvironmentVariable("XDG_CONFIG_HOME").contains("testhome")) {
            made_ = std::make_unique<QTemporaryDir>();
            const QString home = made_->path();
            qputenv("HOME", home.toUtf8());
            qputenv("XDG_CONFIG_HOME", (home + "/.config").toUtf8());
            qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
            qputenv("XDG_CACHE_HOME", (home + "/.cache").toUtf8());
            qputenv("XDG_RUNTIME_DIR", (home + "/run").toUtf8());
            QDir().mkpath(home + "/run");
            QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, SystemSettingsFolder());
    }

    static QString Home() { return qEnvironmentVariable("HOME"); }
    static QString SystemSettingsFolder() { return Home() + "/etc-xdg"; }

private:
    std::unique_ptr<QTemporaryDir> made_;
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
