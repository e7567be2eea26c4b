/*
 * Runs ShellOpenFile along two routes: a document reaches the desktop's handler for file URLs,
 * while an executable script is started as a program with parameters and a working folder. The
 * first test puts its own handler in the desktop's place and records the URLs; the second sees the
 * program's effect through a file the script writes.
 */
#include "commonlib/ZelShell.h"
#include "commonlib/FileSystemName.h"

#include "TestFiles.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(ZelShell, OpensDocumentsThroughTheDesktop)
{
    TestApp();
    TempFolder dir;
    // A text browser stands in for the desktop's application for files.
    QTextBrowser handler;
    std::vector<QUrl> opened;
    QObject::connect(&handler, &QTextBrowser::sourceChanged, [&](const QUrl& url) { opened.push_back(url); });
    QDesktopServices::setUrlHandler("file", &handler, "setSource");
    const TPath document = dir.Write("report.html", "<html>report</html>");
    EXPECT_EQ(ShellOpenFile(document, "ignored", ""), kShellOpenDone);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(PathToQString(document)));

    EXPECT_EQ(ShellOpenFile("", "", ""), kShellOpenNoFile);
    EXPECT_EQ(ShellOpenFile(dir.Path("missing"), "", ""), kShellOpenNoFile);
    EXPECT_EQ(opened.size(), 1u);   // the desktop was not asked
    // The registration is process-wide while handler is a local, so it must not outlive this test.
    QDesktopServices::unsetUrlHandler("file");
}

TEST(ZelShell, StartsProgramsWithParametersInTheirFolder)
{
    TestApp();
    TempFolder dir;
    const TPath script = dir.Write("tool.sh", "#!/bin/sh\npwd > \"$1\"\necho \"$2\" >> \"$1\"\n");
    QFile::setPermissions(PathToQString(script), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const TPath out = dir.Path("out.txt");
    ASSERT_TRUE(QDir().mkpath(PathToQString(dir.Path("work"))));
    struct Case {
        TPath folder, expectedFolder;
    };
    // A working folder that does not exist is replaced by the script's own folder, here
    // dir.Root().
    const Case cases[] = {{dir.Path("work"), dir.Path("work")}, {dir.Path("missing"), dir.Root()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.Bytes());
        QFile::remove(PathToQString(out));
        EXPECT_EQ(ShellOpenFile(script, "\"" + out.Bytes() + "\" \"two words\"", c.folder), kShellOpenDone);
        // The script may finish after the call returns: wait up to 2 s (200 times 10 ms) for both
        // of its lines.
        for (int i = 0; i < 200 && TempFolder::Read(out).count('\n') < 2; ++i)
            QThread::msleep(10);
        EXPECT_EQ(QString::fromUtf8(TempFolder::Read(out)), PathToQString(c.expectedFolder) + "\ntwo words\n");
    }
}

} // namespace
