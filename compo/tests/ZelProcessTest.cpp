/*
 * Runs a small generated shell script to check how long the launcher waits and what it returns,
 * then checks that a named mutex marks a name as taken until it is released.
 */
#include "compo/ZelProcess.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/tests/TestApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A shell script that writes its arguments and the folder it runs in, then sleeps.
std::string makeScript(const QTemporaryDir& dir, int sleepSeconds)
{
    const QString path = dir.filePath("tool.sh");
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\necho \"$1|$2|$(pwd)\" > out.txt\nsleep %1\n").arg(sleepSeconds).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QStringToPath(path).Bytes();
}

} // namespace

TEST(ZelProcessTest, WaitsForTheProgramWithinTheLimit)
{
    TestApp();
    QTemporaryDir dir;
    // The quotes keep "two words" together as one argument. The script's third field is its
    // working folder, expected to be the script's own.
    EXPECT_EQ(ExecuteFile(makeScript(dir, 0), "\"two words\" second", kExecuteWaitForever), kExecuteEnded);
    QFile out(dir.filePath("out.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().trimmed(), ("two words|second|" + dir.path()).toUtf8());

    // The script sleeps 5 seconds against a limit of 1, so the call gives up first. A limit of 0
    // doesn't wait, and an empty program name fails to launch.
    EXPECT_EQ(ShellExecuteAndWait(nullptr, makeScript(dir, 5), "", 1), kExecuteStillRunning);
    EXPECT_EQ(ExecuteFile(makeScript(dir, 0), "", 0), kExecuteNotAwaited);
    EXPECT_EQ(ExecuteFile("", "", 0), kExecuteLaunchFailed);
}

TEST(ZelProcessTest, NamedMutexMarksTheNameInUse)
{
    TestApp();
    EXPECT_FALSE(IsNamedMutexInUse("/home/a/Book.tab"));
    const TMutexHandle handle = CreateNamedMutex("/home/a/Book.tab");
    ASSERT_NE(handle, 0);
    // Names are compared without regard to case, so a differently cased second creation gets 0.
    EXPECT_TRUE(IsNamedMutexInUse("/HOME/A/book.TAB"));
    EXPECT_EQ(CreateNamedMutex("/home/a/book.tab"), 0);
    EXPECT_FALSE(IsNamedMutexInUse("/home/a/other.tab"));
    ReleaseNamedMutex(handle);
    EXPECT_FALSE(IsNamedMutexInUse("/home/a/Book.tab"));
}
