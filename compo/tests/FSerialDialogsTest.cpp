/*
 * Answers the unknown-serial question once with OK and once with Cancel, and checks that the
 * message is shown unchanged and the choice returned.
 */
#include "compo/FSerialDialogs.h"

#include "compo/tests/TestApp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(SerialDialogs, UnknownSerialReturnsTheAnswer)
{
    TestApp();
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        bool answered = false;
        QPointer<QTimer> answer = AnswerNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TforSerialUnknown*>(w);
            // Another window is closed as well as reported, since a modal window left open would
            // block the call below.
            if (!d) {
                ADD_FAILURE() << "another window: " << w->windowTitle().toStdString();
                w->close();
                return;
            }
            answered = true;
            EXPECT_EQ(d->memMessage->toPlainText(), "The appliance at 10.0.0.1 reports serial V50XXA0000009.");
            QTest::mouseClick(yes ? d->bOK : d->bCancel, Qt::LeftButton);
        });
        EXPECT_EQ(AskUnknownSerial("The appliance at 10.0.0.1 reports serial V50XXA0000009."), yes);
        EXPECT_TRUE(answered);
        delete answer.data();
    }
}
