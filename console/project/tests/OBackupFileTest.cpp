/*
 * Writes small backup files into a temporary tree and checks how they are found, read, filtered
 * and sorted. The fixture lays down valid, invalid and borderline files before each test, and the
 * expected counts and orders follow from their headers. The list is filled by a direct scan or by
 * one on a thread, whose completion callback needs an event loop. Filters act on the visible items
 * and leave the total count alone.
 */
#include "console/project/OBackupFile.h"
#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A backup file: the header padded with zero bytes to 1024 bytes, then the archive.
void WriteBackup(const std::string& path, const std::string& header, size_t archiveBytes = 16)
{
    // An ofstream does not create folders, so the parent is made first.
    QDir().mkpath(QFileInfo(PathToQString(TPath(path))).path());
    std::string bytes = header;
    bytes.resize(1024, '\0');
    bytes.append(archiveBytes, 'z');
    std::ofstream(path, std::ios::binary) << bytes;
}

// Without extra the header has no "validated" key, a case the tests tell apart from "validated=0".
std::string Header(const char* serial, const char* date, const char* model, const char* extra = "")
{
    return std::string("[BACKUP]\nalgo=1\ndate=") + date + "\nmodel=" + model + "\nversion=9.1.2.0\nserial=" + serial
           + "\ndescription=weekly\ncontent=network,filter\ntype=password\n" + extra;
}

// Five of the eight files are to be listed. bad.tv (algo=0) and noserial.tv have headers that are
// refused, and notes.txt has another extension; S1_b.TV shows that subfolders and an upper-case
// extension count.
class BackupListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = QStringToPath(dir.path()).Bytes();
        WriteBackup(root + "/S1/S1_a.tv", Header("S1", "2026-12-20 10:00:00", "TVU250", "validated=0\n"));
        WriteBackup(root + "/S1/deep/S1_b.TV", Header("S1", "2026-12-24 09:00:00", "TVU250"));
        WriteBackup(root + "/S2/S2_a.tv", Header("S2", "2026-12-22 08:00:00", "TVM100", "validated=5\n"));
        WriteBackup(root + "/S2/bad.tv", "[BACKUP]\nalgo=0\nserial=S2\nmodel=x\n");
        WriteBackup(root + "/S2/noserial.tv", "[BACKUP]\nalgo=1\nmodel=x\n");
        WriteBackup(root + "/S3/exact.tv", Header("S3", "2026-12-23 08:00:00", "TVM100"), 0);   // 1024 bytes
        WriteBackup(root + "/S3/one-more.tv", Header("S3", "2026-12-21 08:00:00", "TVM100"), 1);
        WriteBackup(root + "/S3/notes.txt", Header("S3", "2026-12-21 08:00:00", "TVM100"));
    }
    QTemporaryDir dir;
    std::string root;
    TBackupFileList list;
};

TEST_F(BackupListTest, ScanFilterAndSort)
{
    list.ScanFolder(root);
    ASSERT_EQ(list.Count(), 5);   // invalid headers skipped, other extensions ignored
    list.SetSortMode(1);
    std::vector<std::string> names;
    for (int i = 0; i < list.VisibleCount(); ++i)
        names.push_back(QFileInfo(PathToQString(list.VisibleItems(i)->FileName)).fileName().toStdString());
    // Mode 1 puts the newest first. exact.tv comes last although its text says December 23,
    // because its date was never read.
    EXPECT_EQ(names, (std::vector<std::string>{"S1_b.TV", "S2_a.tv", "one-more.tv", "S1_a.tv", "exact.tv"}));
    // exact.tv is 1024 bytes: listed, its header not read
    const TBackupFile& exact = *list.VisibleItems(4);
    EXPECT_EQ(exact.Serial, "");
    EXPECT_EQ(exact.Validated, 0);
    const TBackupFile& newest = *list.VisibleItems(0);
    EXPECT_EQ(newest.Model, "TVU250");
    EXPECT_EQ(newest.Type, 2);
    // Validated has three outcomes here: 0 when the header was not read, 2 when the key is absent,
    // 1 for "validated=0".
    EXPECT_EQ(newest.Validated, 2);   // no key
    EXPECT_EQ(newest.Version.GetAsString(), "9.1.2.0");
    EXPECT_TRUE(newest.Categories.test(1) && newest.Categories.test(4));
    EXPECT_EQ(list.VisibleItems(3)->Validated, 1);   // "validated=0"

    list.SetModelFilter("tvu250");
    EXPECT_EQ(list.VisibleCount(), 5);   // filter off: every file
    list.SetFilterActive(true);
    EXPECT_EQ(list.VisibleCount(), 2);
    list.SetModelFilter("");
    // S2_a.tv matches the first serial and one-more.tv the second, whatever the case. exact.tv
    // lies in the S3 folder but has no serial, so it does not count.
    list.SetSerialFilter("s2", "s3");
    EXPECT_EQ(list.VisibleCount(), 2);   // the serial or the peer's
    list.SetSerialFilter("S9", "S3");
    EXPECT_EQ(list.VisibleCount(), 1);   // the peer serial (the 1024-byte file has none)
    list.SetSerialFilter("", "");
    double day = 0;
    TryEncodeDate(2026, 12, 24, day);
    list.SetDateFilter(true, day);
    EXPECT_EQ(list.VisibleCount(), 1);
    // Filters add up, so one is switched off before the next is tried.
    list.SetDateFilter(false, 0);
    list.SetValidatedFilter(1);
    // S2_a.tv ("validated=5") and S1_a.tv ("validated=0") remain; the newer S2_a.tv is therefore
    // at index 0.
    ASSERT_EQ(list.VisibleCount(), 2);
    EXPECT_EQ(list.IndexOfFileName(root + "/s2/s2_A.tv"), 0);
    EXPECT_EQ(list.VisibleItems(2), nullptr);

    TClient older("Paris old"), newer("Paris");
    older.SetSerial("S1");
    newer.SetSerial("s1");
    // Both clients have the serial S1, apart from case. The one with the later LastGetInfosDate
    // must name the files, so "Paris" is expected and not "Paris old".
    newer.LastGetInfosDate = 5;
    TClientList clients;
    clients.Add(&older);
    clients.Add(&newer);
    list.ResetFilter();
    list.SetClientNames(clients);
    list.SetFilterActive(true);
    list.SetClientNameFilter("paris");
    EXPECT_EQ(list.VisibleCount(), 2);
    EXPECT_EQ(list.VisibleItems(0)->ClientName, "Paris");
    list.SetClientNameFilter("S2");
    EXPECT_EQ(list.VisibleCount(), 1);   // without a client, the serial

    list.ScanFolder(root);
    EXPECT_EQ(list.Count(), 5);   // scanned again: nothing twice
    // Scanning a folder that does not exist empties the list without an error, whereas the
    // threaded scan below throws.
    list.ScanFolder(root + "/none");
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(BackupListTest, ScanOnAThreadAndHeaders)
{
    QEventLoop loop;
    bool done = false;
    RunBackupScanThread(list, root, [&] {
        done = true;
        loop.quit();
    });
    // Ends the loop after five seconds, so a callback that never comes fails the check of done
    // instead of hanging the test.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(done);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_THROW(RunBackupScanThread(list, root + "/none", {}), std::runtime_error);

    EXPECT_THROW(TBackupFile(root + "/S2/bad.tv"), EBackupFileInvalidFile);
    // A file that is absent does not throw, unlike one with an invalid header; it leaves FileName
    // empty.
    TBackupFile missing(root + "/gone.tv");
    EXPECT_EQ(missing.FileName, "");
    TBackupFile file(root + "/S1/S1_a.tv");
    std::unique_ptr<TBackupFile> copy = file.Clone();
    EXPECT_TRUE(copy->SameAs(file));
    copy->Custom = 1;
    EXPECT_FALSE(copy->SameAs(file));
    EXPECT_EQ(BackupKindFromName("Generic"), 1);
    EXPECT_EQ(BackupKindFromName("other"), 0);
}

TEST_F(BackupListTest, AHeaderVersionOutsideTheTableHasTheAnyOtherCommandVersion)
{
    struct Case {
        const char* version;
        TCommandVersion expected;
    };
    const Case cases[] = {{"9.1.2.0", 9}, {"6.2.0.0", 4}, {"12.0.0.0", 0}, {"6.9.0.0", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string path = root + "/v.tv";
        WriteBackup(path, std::string("[BACKUP]\nalgo=1\nmodel=TVU250\nserial=S9\nversion=") + c.version + "\n");
        TBackupFile file(path);
        EXPECT_EQ(file.CommandVersion(), c.expected);
    }
}

} // namespace
