/*
 * Compares the log analyser's folders with paths built from the user's and the common data
 * folders, and looks on the disk for some of them. Asking for a folder can also create it, so
 * these tests leave folders behind in the home they run in.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/data/LogdeskFolders.h"

#include "commonlib/ZelFile.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(LogdeskFolders, FoldersLieInTheUsersAndTheCommonDataFolders)
{
    const TLogdeskFolders& folders = LogdeskFolders();
    const TPath user = GetUserAppDataPath("");
    const TPath common = GetCommonAppDataPath("");
    EXPECT_EQ(folders.LocalLogCache, user / "DownloadedFiles/");
    EXPECT_EQ(folders.WorkFolder, user / "Work/");
    EXPECT_EQ(folders.ReceivedFiles, user / "rcvdcliproto/");
    EXPECT_EQ(folders.CollectorFilesForDatabase, common / "Collector_tmp/File4DB/");
    EXPECT_EQ(folders.CollectorFolder, GetCommonAppDataPath("LogCollRel"));
    EXPECT_EQ(folders.AutoReportFolder, GetCommonAppDataPath("servAutoReport"));
    EXPECT_NE(folders.AutoReportFolder.Bytes().find("/servAutoReport/"), std::string::npos);
    EXPECT_TRUE(QFileInfo(PathToQString(folders.CollectorFolder)).isDir());
    // The addresses are compared, not the contents: each call returns the same object.
    EXPECT_EQ(&LogdeskFolders(), &folders); // computed once
}

TEST(LogdeskFolders, DocumentsFolderIsMadeWithItsSubFolder)
{
    const TPath documents = QStringToPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_EQ(GetDocumentsFolder(), documents / "");
    // Both levels, Logdesk and Exports, must exist after this one call.
    const TPath exports = GetDocumentsFolder("Logdesk/Exports");
    EXPECT_EQ(exports, documents / "Logdesk/Exports/");
    EXPECT_TRUE(QFileInfo(PathToQString(exports)).isDir());
}

