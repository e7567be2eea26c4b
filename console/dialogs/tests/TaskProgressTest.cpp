/*
 * Checks the width of a task's progress bar as plain arithmetic, then draws one into an image and
 * samples its pixels.
 */
#include "console/dialogs/OTaskProgressPainter.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(TaskProgressTest, TheBarCoversWhatTheTaskHasDone)
{
    struct Case {
        const char* what;
        TTaskProgress progress;
        int width;
    };
    // The second and third numbers are the amount transferred and its total, the last two the
    // current job and the job count. A transfer wins over jobs: 3 of 4 gives 75 % of 200, so 150,
    // although job 2 of 4 would give 100. Job -1 and zero totals give an empty bar.
    const Case cases[] = {
        {"waiting", {1, 50, 100, 1, 4}, 0},
        {"aborted", {6, 50, 100, 1, 4}, 0},
        {"cancelled", {7, 50, 100, 1, 4}, 0},
        {"finished", {5, 0, 0, -1, 0}, 200},
        {"started, transferring a third", {2, 1, 3, 0, 4}, 66},   // 33 % of 200, truncated
        {"started, no transfer: jobs do not count", {2, 0, 0, 2, 4}, 0},
        {"working on the third of four jobs", {3, 0, 0, 2, 4}, 100},
        {"working, transfer first", {3, 3, 4, 2, 4}, 150},
        {"working before any job", {3, 0, 0, -1, 4}, 0},
        {"working without jobs", {4, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskProgressWidth(c.progress, 200), c.width) << c.what;
}

TEST(TaskProgressTest, TheBarIsNavyOrGrayWhenSelected)
{
    DialogTestApp();
    for (bool selected : {false, true}) {
        QImage cell(100, 10, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter painter(&cell);
        // Half of the transfer is done, so the bar ends at pixel 50: column 25 lies inside it,
        // column 75 outside.
        DrawTaskProgress(painter, cell.rect(), {3, 1, 2, 0, 1}, selected);
        painter.end();
        EXPECT_EQ(QColor(cell.pixel(25, 5)), selected ? QColor(Qt::gray) : QColor(0, 0, 0x80));
        EXPECT_EQ(QColor(cell.pixel(75, 5)), QColor(Qt::white));
    }
}

} // namespace
