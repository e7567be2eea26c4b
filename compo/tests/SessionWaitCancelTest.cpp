// A session's wait window offering Cancel: the button shows while a handler is
// set, and a press of it calls the handler.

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

TEST(SessionWaitCancel, TheButtonShowsWhileAHandlerIsSetAndAPressCallsIt)
{
    TestApp();
    TZelSessionWait wait(true);
    wait.ShowWait("Loading user list A*...");
    TCustomforWait* window = VisibleWaitWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->butCancel->isVisible());

    int pressed = 0;
    wait.SetCancelHandler([&pressed] { ++pressed; });
    EXPECT_TRUE(window->butCancel->isVisible());
    window->butCancel->click();
    EXPECT_EQ(pressed, 1);
    wait.SetCancelHandler({});
    EXPECT_FALSE(window->butCancel->isVisible());
    wait.HideWait(true);
}

} // namespace
