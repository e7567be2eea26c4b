#include "logdesk/data/LogdeskFolders.h"

#include "commonlib/ZelFile.h"
#include "compo/IRes.h"
#include "compo/ImageList.h"
#include "logdesk/data/GlyphImageList.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(LogdeskFolders, FoldersLieInTheUsersAndTheCommonDataFolders)
{
    const TLogdeskFolders& folders = LogdeskFolders();
    const std::string user = GetUserAppDataPath("");
    const std::string common = GetCommonAppDataPath("");
    EXPECT_EQ(folders.LocalLogCache, user + "DownloadedFiles/");
    EXPECT_EQ(folders.WorkFolder, user + "Work/");
    EXPECT_EQ(folders.ReceivedFiles, user + "rcvdcliproto/");
    EXPECT_EQ(folders.CollectorFilesForDatabase, common + "Collector_tmp/File4DB/");
    EXPECT_EQ(folders.CollectorFolder, GetCommonAppDataPath("LogCollRel"));
    EXPECT_EQ(folders.AutoReportFolder, GetCommonAppDataPath("servAutoReport"));
    EXPECT_NE(folders.AutoReportFolder.find("/servAutoReport/"), std::string::npos);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folders.CollectorFolder)).isDir());
    EXPECT_EQ(&LogdeskFolders(), &folders); // computed once
}

TEST(LogdeskFolders, DocumentsFolderIsMadeWithItsSubFolder)
{
    const std::string documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    EXPECT_EQ(GetDocumentsFolder(), documents + "/");
    const std::string exports = GetDocumentsFolder("Logdesk/Exports");
    EXPECT_EQ(exports, documents + "/Logdesk/Exports/");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(exports)).isDir());
}

TEST(GlyphImageList, NumberedPicturesFillTheListInOrderAndSize)
{
    TImageList list(16, 16);
    const uint16_t glyphs[] = {80, 17, 265, 60000};
    FillGlyphImageList(list, glyphs, 3);
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Picture(i).size(), QSize(16, 16));
    QImage expected;
    ASSERT_TRUE(LoadResBitmap(static_cast<TTavrikRes>(17), &expected, rs16x16, false, true, clNone));
    EXPECT_EQ(list.Picture(1).toImage().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
    EXPECT_NE(list.Picture(0).toImage(), list.Picture(1).toImage());
    EXPECT_EQ(list.Picture(3).toImage().pixelColor(8, 8).alpha(), 0); // no such picture: an empty one
}
