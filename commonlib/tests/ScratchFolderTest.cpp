/*
 * Checks that making a TScratchFolder clears away folders left by ended programs, and that its own
 * folder goes with the object. The folders lie in the shared temporary directory and carry a
 * process number in their names.
 */
#include "commonlib/ScratchFolder.h"

#include "tests/support/EndedProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testsupport::EndedProcess;

TEST(ScratchFolder, FoldersOfEndedProgramsGoWhenTheNextIsMade)
{
    const QDir temp(QDir::tempPath());
    struct Case {
        QString name;
        bool stays;
    };
    // A folder goes only if it has the prefix, a number, and no running process with that number.
    const Case cases[] = {
        {QStringLiteral("tavrik-scratch-%1-AbC123").arg(EndedProcess()), false},
        {QStringLiteral("tavrik-scratch-%1-AbC123").arg(getpid()), true},
        {QStringLiteral("tavrik-scratch-1-AbC123"), true}, // a process that runs, of another user
        {QStringLiteral("tavrik-scratch-none-AbC123"), true},
        {QStringLiteral("other-%1-AbC123").arg(EndedProcess()), true},
    };
    for (const Case& c : cases) {
        // A file in a subfolder makes the removal recursive.
        ASSERT_TRUE(temp.mkpath(c.name + "/inner"));
        QFile file(temp.filePath(c.name + "/inner/file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString made;
    {
        const TScratchFolder folder;
        ASSERT_TRUE(folder.isValid());
        made = folder.path();
        EXPECT_EQ(QFile::permissions(made) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_EQ(temp.exists(c.name), c.stays);
            // Those that stayed would otherwise remain in the shared directory.
            QDir(temp.filePath(c.name)).removeRecursively();
        }
    }
    // The destructor has run at the end of the scope above.
    EXPECT_FALSE(QFile::exists(made));
}

} // namespace
