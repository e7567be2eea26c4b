/*
 * Runs a real backup scan inside the work callback of the wait form. The form must be up during
 * the scan, take a new text from another thread, and leave its pointer null once ShowBasicWait
 * returns.
 */
#include "console/dialogs/FBasicWait.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OBackupFile.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(FBasicWait, ShownWhileTheScanRunsAndHiddenByItsEnd)
{
    DialogTestApp();
    QTemporaryDir dir;
    std::string header = "[BACKUP]\nalgo=1\nmodel=TVU250\nserial=S1\n";
    header.resize(1030, '\0');
    // The temporary stream closes at the end of this statement, so a.tv is complete before the
    // scan reads it.
    std::ofstream((QStringToPath(dir.path()) / "a.tv").Bytes(), std::ios::binary) << header;

    TBackupFileList list;
    TforBasicWait* form = nullptr;
    QString shownText;
    ShowBasicWait(
        form, "Reading the backups...",
        [&] {
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->windowTitle(), "Wait please...");
            TforBasicWait* same = form;
            ShowBasicWait(form, "Still reading...", {}, nullptr);   // already shown: the text only
            EXPECT_EQ(form, same);
            QThread* other = QThread::create([&] { SetBasicWaitText(form, "From the scan"); });
            other->start();
            // The join comes before the scan starts, so the label read in the scan's callback must
            // show this text and not "Still reading...".
            other->wait();
            delete other;
            RunBackupScanThread(list, QStringToPath(dir.path()), [&] {
                shownText = form->labMsg->text();
                HideBasicWait(form);
            });
        },
        nullptr);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(shownText, "From the scan");
}

} // namespace
