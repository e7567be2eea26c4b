// The user's clicks and close requests while the object list loads from a slow
// appliance: the load waits as the wait window does, so the click that would
// end the session and the close of the form that started the load are
// dropped, and the load finishes on objects that still exist.

#include "compo/ZelSessionUi.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char kLocalHostList[] = "config object list type=host start=0 limit=65535 search=0 searchfield=global";

class ObjectLoadInputTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        InstallZelSessionUi();
        StartAppliance([](appliance::Config& c) {
            c.faults = { { kLocalHostList, appliance::FaultKind::Delay, 300 } };
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        TTavrikConfiguration().SetDynamicLoading(false);
    }
};

TEST_F(ObjectLoadInputTest, ClickAndCloseDuringALoadAreDroppedAndFreeNothing)
{
    TFWObjectV2List& objects = session->GetObjectList();
    auto* form = new QWidget;
    form->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> open(form);
    auto* disconnect = new QPushButton("Disconnect", form);
    int clicks = 0;
    QObject::connect(disconnect, &QPushButton::clicked, [&] {
        ++clicks;
        session.reset(); // frees the object list and its containers
    });
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));

    // The user acts once the slow answer is in and its hosts are decoded (the
    // turns of the user interface outside the wait for the answer: the waits
    // for answers run an event loop of their own), until the load is over.
    bool acted = false;
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        const std::vector<std::string> received = Received();
        const bool listed = std::find(received.begin(), received.end(), kLocalHostList) != received.end();
        if (!open || !listed || QThread::currentThread()->loopLevel() != 0)
            return;
        acted = true;
        QTest::mouseClick(disconnect, Qt::LeftButton);
        form->close();
    });
    user.start();
    TFWHostsV2* hosts = &objects.GetHosts();
    user.stop();

    EXPECT_TRUE(acted) << "the user interface ran during the load";
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(session);
    EXPECT_EQ(hosts->Count(), 3);
    ASSERT_FALSE(open.isNull()) << "the form was closed under the load";
    EXPECT_TRUE(form->isVisible());

    // Once the load is over, the same input acts.
    QTest::mouseClick(disconnect, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(session);
    form->close();
    QTest::qWait(0);
    EXPECT_TRUE(open.isNull());
}

} // namespace
