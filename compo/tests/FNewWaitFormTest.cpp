/*
 * Runs the wait window's controller against a real main form and checks nesting, text, progress,
 * the inactivity animation, cancelling and the handling of user input. The fixture registers a
 * main form before each test and withdraws it afterwards, while the controller under test is a
 * member beside it. ShowWait runs pending events before it returns, so the input tests queue their
 * events or timers first and check the outcome right after the call. Most tests end with a forced
 * hide, which brings the nesting count to zero whatever level was reached.
 */
#include "compo/FNewWaitForm.h"

#include "compo/FormList.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

class WaitFormTest : public ::testing::Test {
protected:
    // Runs once before the first fixture object is built, because the QWidget members need an
    // application object at construction.
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override
    {
        main_.setObjectName("forMain");
        main_.setGeometry(100, 100, 600, 400);
        main_.show();
        SetMainForm(&main_);
    }
    // The registered pointer is cleared while main_ still exists; members are destroyed after
    // TearDown, and a pointer kept longer would dangle into the next test.
    void TearDown() override { SetMainForm(nullptr); }

    QWidget main_;
    // Built before SetUp registers main_, so the centring test also shows that the main form is
    // looked up later than construction.
    TWaitObjectForm wait_ { nullptr, true };
};

TEST_F(WaitFormTest, NestedRequestsHideWithTheLast)
{
    wait_.ShowWait(std::string("Reading the rules"));
    // The second request raises the count to 2 and replaces the text; one unforced hide then takes
    // back one level, and the main form and the cursor are restored at 0.
    wait_.ShowWait(std::string("Reading the objects"));
    EXPECT_TRUE(wait_.IsVisible());
    EXPECT_FALSE(main_.isEnabled());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(wait_.Window()->labInfo->text(), "Reading the objects");
    wait_.HideWait(false);
    EXPECT_TRUE(wait_.IsVisible());
    wait_.HideWait(false);
    EXPECT_FALSE(wait_.IsVisible());
    EXPECT_TRUE(main_.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Hiding an idle controller changes nothing.
    wait_.HideWait(false);
    // The count stops at 0: going to -1 here would make the next ShowWait reach 0 instead of 1.
    EXPECT_EQ(wait_.NestingCount(), 0);
    EXPECT_FALSE(wait_.IsVisible());
}

TEST_F(WaitFormTest, ForcedHideEndsEveryLevel)
{
    for (int i = 0; i < 3; ++i)
        wait_.ShowWait();
    EXPECT_EQ(wait_.NestingCount(), 3);
    // True drops all three levels in one call, where false would leave the count at 2.
    wait_.HideWait(true);
    EXPECT_FALSE(wait_.IsVisible());
    EXPECT_EQ(wait_.NestingCount(), 0);
}

TEST_F(WaitFormTest, DefaultTextAndCentring)
{
    wait_.ShowWait();
    EXPECT_EQ(wait_.GetText(), "Wait please...");
    EXPECT_EQ(wait_.Window()->ReferenceForm(), &main_);
    const QRect r = main_.geometry();
    const QWidget* window = wait_.Window();
    // The expected position puts centre on centre, with the halves rounded as integers. With the
    // geometry set to 100, 100, 600, 400 the centre is 400, 300, so a window 200 wide would start
    // at x = 300.
    EXPECT_EQ(window->pos(),
        QPoint(r.left() + r.width() / 2 - window->width() / 2, r.top() + r.height() / 2 - window->height() / 2));
    wait_.HideWait(true);
}

TEST_F(WaitFormTest, ProgressAndTextUpdatesShow)
{
    wait_.ShowWait(std::string("Sending"));
    // A hidden bar ignores the new value, so it still reads 0.
    wait_.SetProgress(5, 0, 10); // progress hidden: no change
    EXPECT_EQ(wait_.Window()->ProgressBar->value(), 0);
    wait_.SetProgressVisible(true);
    // Taken as the height of the part without the bar, to be added to the bar panel's height
    // below.
    const int withoutBar = wait_.Window()->panMain2->height();
    wait_.SetProgress(5, 0, 10);
    // One step adds 1 to the 5 just set, which gives the 6 expected next.
    wait_.StepProgress();
    EXPECT_EQ(wait_.Window()->ProgressBar->value(), 6);
    EXPECT_EQ(wait_.Window()->panMain->height(), withoutBar + wait_.Window()->panProgressBar->height());
    wait_.SetText(std::string("Activating"));
    EXPECT_EQ(wait_.Window()->labInfo->text(), "Activating");
    wait_.HideWait(true);
}

TEST_F(WaitFormTest, AnimationStartsWithoutNewsAndStopsOnText)
{
    wait_.ShowWait(std::string("Waiting"));
    TCustomforWait* window = wait_.Window();
    // Short intervals let both timers fire many times within the 60 ms wait below.
    window->timInactivity->setInterval(5);
    window->timActivity->setInterval(5);
    window->RestartInactivityTimer();
    QTest::qWait(60);
    EXPECT_TRUE(window->GetActivity());
    EXPECT_GE(window->FrameIndex(), 0);
    // A new text counts as news: it ends the animation, sets the frame index back to -1 and clears
    // the picture.
    wait_.SetText(std::string("News"));
    EXPECT_FALSE(window->GetActivity());
    EXPECT_EQ(window->FrameIndex(), -1);
    EXPECT_TRUE(window->Image->pixmap().isNull());
    wait_.HideWait(true);
}

TEST_F(WaitFormTest, CancelCanBeVetoed)
{
    wait_.SetShowCancelButton(true);
    wait_.ShowWait();
    bool veto = true;
    // The handler decides through its reference argument; false refuses the cancel and keeps the
    // window open. The request itself is still recorded, which is why IsCancelRequested and
    // GetCancelled differ after the first click.
    wait_.SetOnCancel([&](bool& cancelled) { cancelled = !veto; });
    EXPECT_FALSE(wait_.IsCancelRequested());
    wait_.Window()->butCancel->click();
    EXPECT_TRUE(wait_.IsVisible());
    EXPECT_FALSE(wait_.GetCancelled());
    EXPECT_TRUE(wait_.IsCancelRequested()); // asked for, though the window stays

    wait_.SetOnCancel(nullptr);
    wait_.Window()->butCancel->click();
    EXPECT_FALSE(wait_.IsVisible());
    EXPECT_TRUE(wait_.GetCancelled());
    // A new wait starts with both flags cleared, so an earlier cancel does not carry over.
    wait_.ShowWait();
    EXPECT_FALSE(wait_.GetCancelled());
    EXPECT_FALSE(wait_.IsCancelRequested());
    // The user cannot close the window.
    EXPECT_FALSE(wait_.Window()->close());
    EXPECT_TRUE(wait_.IsVisible());
    wait_.HideWait(true);
}

TEST_F(WaitFormTest, UserInputIsDroppedWhileWaiting)
{
    QWidget other;
    auto* button = new QPushButton("Close", &other);
    other.show();
    bool clicked = false;
    QObject::connect(button, &QPushButton::clicked, [&] { clicked = true; });
    // A click on a button and a close request of the window system.
    const auto postUserInput = [&] {
        // A click needs both press and release; the release reports no button as still held.
        // Posted events belong to the queue, which deletes them, hence the plain new.
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
            QCoreApplication::postEvent(button,
                new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(other.windowHandle(), new QCloseEvent);
    };
    // Queued before the wait starts, so the events are already pending when ShowWait runs the
    // queue. They are dropped there, not kept for later: the second round has to post them anew.
    postUserInput();
    wait_.ShowWait(std::string("Busy"));
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(other.isVisible());
    wait_.HideWait(true);

    postUserInput(); // outside the wait the same input arrives
    QApplication::processEvents();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(other.isVisible());
}

// A message box that an event run by the wait opens (a session's report, a
// program's end) waits inside the wait for its answer: the user's click and
// close request reach it, and the window under the wait still takes none.
TEST_F(WaitFormTest, AMessageBoxThatAWaitingEventOpensTakesTheUsersAnswer)
{
    QWidget other;
    other.show();
    struct Case {
        const char* what;
        std::function<void(TForZelMessageDlg& box)> answer;
    };
    const Case cases[] = {
        {"its button clicked",
         [](TForZelMessageDlg& box) {
             const QPointF at = box.BitOk->rect().center();
             for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                 QMouseEvent click(type, at, box.BitOk->mapToGlobal(at), Qt::LeftButton,
                                   type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                 QCoreApplication::sendEvent(box.BitOk, &click);
             }
         }},
        {"closed by the window system",
         [](TForZelMessageDlg& box) {
             QCloseEvent close;
             QCoreApplication::sendEvent(box.windowHandle(), &close);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool answered = false;
        // Starts as true so that the check below fails if the inner timer never runs.
        bool otherClosed = true;
        // The outer timer fires inside ShowWait and opens the box, which blocks there. The inner
        // timer was queued before that, so it fires in the box's own event loop and finds the box
        // as the active modal widget.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                auto* box = dynamic_cast<TForZelMessageDlg*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                QCloseEvent close;
                QCoreApplication::sendEvent(other.windowHandle(), &close);
                otherClosed = !other.isVisible();
                c.answer(*box);
                answered = !box->isVisible();
                // Without this, an answer that did not reach the box would leave ZelShowMessage
                // waiting and the test hanging.
                box->hide();   // ends the box in any case
            });
            ZelShowMessage("The appliance was disconnected.", kMessageInformation);
        });
        wait_.ShowWait(std::string("Disconnecting"));
        EXPECT_TRUE(answered);
        EXPECT_FALSE(otherClosed);
        wait_.HideWait(true);
    }
}

TEST(WaitFormControllerTest, DisabledOrOffTheMainThreadDoesNothing)
{
    TestApp();
    // With false as the second argument a request neither shows a window nor counts a level.
    TWaitObjectForm disabled(nullptr, false);
    disabled.ShowWait(std::string("x"));
    EXPECT_FALSE(disabled.IsVisible());
    EXPECT_EQ(disabled.NestingCount(), 0);

    std::unique_ptr<TWaitObjectForm> offThread;
    // The object is made on the worker thread, so it gets no window. Waiting for the thread before
    // reading the pointer makes sure that the construction is finished.
    QThread* thread = QThread::create([&] { offThread = std::make_unique<TWaitObjectForm>(nullptr, true); });
    thread->start();
    thread->wait();
    delete thread;
    EXPECT_EQ(offThread->Window(), nullptr);
    EXPECT_FALSE(offThread->IsVisible());
    EXPECT_EQ(offThread->GetText(), "");
}
