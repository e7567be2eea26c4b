// The splash window: its version text, a size that follows the picture,
// the fade-in followed by the display time, and a key or a click that ends
// it at once.

#include "logdesk/views/FSplash.h"

#include "commonlib/ZelVersion.h"
#include "compo/ZelInfoZone.h"
#include "logdesk/views/LogdeskPicture.h"
#include "logdesk/views/tests/ViewShots.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Checks the splash from its text to its closing, working directly on its public widgets and
// timer. A shown splash first fades in, then starts timSplash, whose timeout accepts the dialog; a
// key or a click takes a shorter way out and must keep the timer from starting later. FadeMs is
// shortened before show() to keep the waits brief. Blanks around the product version are trimmed,
// and a blank one adds nothing to the text.
TEST(SplashTest, TheVersionTextHasTheProductVersionWhenThereIsOne)
{
    struct Case {
        const char* product;
        const char* text;
    };
    const Case cases[] = {
        {"", "Version 9.1.4"},
        {"   ", "Version 9.1.4"},
        {" beta 2 ", "Version 9.1.4 beta 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        TVersionInfo info;
        info.Major = 9;
        info.Minor = 1;
        info.Release = 4;
        // The build number is given a value so that the comparison shows it is left out: 9, 1, 4
        // and 77 read "Version 9.1.4".
        info.Build = 77;
        info.ProductVersion = c.product;
        EXPECT_EQ(SplashVersionText(info), c.text);
    }
}

TEST(SplashTest, TheWindowFollowsThePictureWithItsBorder)
{
    for (const QSize size : {QSize(480, 260), QSize(120, 40), QSize(1000, 300)}) {
        SCOPED_TRACE(size.width());
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        TforSplash splash(picture);
        // The border adds two pixels to each dimension: a picture of 480 x 260 gives a window of
        // 482 x 262.
        EXPECT_EQ(splash.size(), size + QSize(2, 2));
        EXPECT_EQ(splash.imaSplash->size(), size);
        EXPECT_FALSE(splash.ZoneInfo->isVisibleTo(&splash));
    }
}

TEST(SplashTest, AfterTheFadeTheDisplayTimeClosesIt)
{
    TforSplash splash(LogdeskPicture());
    splash.FadeMs = 30;
    splash.timSplash->setInterval(40);
    EXPECT_FALSE(splash.timSplash->isActive()) << "started only after the fade-in";
    splash.show();
    EXPECT_LT(splash.windowOpacity(), 1.0);
    SaveShot(&splash, "splash.png");
    // qWaitFor keeps the event loop running, without which neither the fade nor the timer would
    // advance.
    ASSERT_TRUE(QTest::qWaitFor([&] { return splash.timSplash->isActive(); }));
    EXPECT_DOUBLE_EQ(splash.windowOpacity(), 1.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }));
    EXPECT_EQ(splash.result(), QDialog::Accepted);
    // Also true when the timer closed the window, so this flag does not tell a timeout from a
    // click.
    EXPECT_TRUE(splash.ClosedByUser());
}

TEST(SplashTest, AKeyOrAClickDuringTheFadeClosesItAndTheTimerNeverStarts)
{
    const std::function<void(TforSplash&)> actions[] = {
        [](TforSplash& splash) { QTest::keyClick(&splash, Qt::Key_Space); },
        [](TforSplash& splash) { QTest::mouseClick(splash.imaSplash, Qt::LeftButton); },
        [](TforSplash& splash) { QTest::mouseClick(splash.labVersion, Qt::LeftButton); },
    };
    for (const auto& action : actions) {
        TforSplash splash(LogdeskPicture());
        splash.FadeMs = 30;
        splash.show();
        action(splash);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_TRUE(splash.ClosedByUser());
        // Waits twice the fade time, long enough for a fade still running to end and start the
        // timer.
        QTest::qWait(60);
        EXPECT_FALSE(splash.timSplash->isActive());
    }
}

} // namespace
