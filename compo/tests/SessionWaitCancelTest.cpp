// A session's wait window offering Cancel: the button shows while offered, and
// a press of it is reported.

#include "compo/FNewWaitForm.h"
#include "compo/ZelSessionUi.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TCustomforWait* VisibleWaitWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* wait = dynamic_cast<TCustomforWait*>(widget); wait && wait->isVisible())
            return wait;
    return nullptr;
}

TEST(SessionWaitCancel, AnOfferedCancelIsReportedOncePressed)
{
    TestApp();
    TZelSessionWait wait(true);
    wait.ShowWait("Loading user list A*...");
    TCustomforWait* window = VisibleWaitWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->butCancel->isVisible());
    EXPECT_FALSE(wait.CancelRequested());

    wait.SetCancelOffered(true);
    EXPECT_TRUE(window->butCancel->isVisible());
    window->butCancel->click();
    EXPECT_TRUE(wait.CancelRequested());
    wait.SetCancelOffered(false);
    EXPECT_FALSE(window->butCancel->isVisible());
    wait.HideWait(true);
}

} // namespace
