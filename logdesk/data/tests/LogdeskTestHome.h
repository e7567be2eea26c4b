#pragma once

#include "logdesk/data/tests/PostgresProcesses.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <gtest/gtest.h>

#include <signal.h>

#include <memory>

// The system's settings ("HKEY_LOCAL_MACHINE") of a log analyser test
// program: "etc-xdg" in the home folder the test program made for itself.
// At the program's end no PostgreSQL server of that home may run on: the
// tests stop the servers they started, and one left is a failure (and is
// stopped, so that it does not outlive the program).
class LogdeskTestHome : public ::testing::Environment {
public:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, SystemSettingsFolder());
    }
    void TearDown() override
    {
        const std::string home = QFile::encodeName(Home()).toStdString();
        if (home.empty())
            return;
        for (const TPostgresProcess& server : PostgresServersIn(home + "/")) {
            ADD_FAILURE() << "a PostgreSQL server of the test's home runs on (" << server.Pid << ", "
                          << server.DataFolder << ")";
            kill(server.Pid, SIGQUIT);
        }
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
