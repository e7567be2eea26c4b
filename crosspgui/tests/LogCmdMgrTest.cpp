/*
 * Sends log commands through a LogCmdMgr to a connected test appliance and compares the commands
 * that arrived with an exact list.
 */
#include "crosspgui/tests/ConnectedAppliance.h"
#include "crosspgui/kinds/system/LogCmdMgr.h"

#include <gtest/gtest.h>

TEST(LogCmdMgrTest, SendsTheLogCommandsWithPlainCodesOnly)
{
    ConnectedAppliance appliance;
    const int id = appliance.connect();
    ASSERT_GE(id, 0);
    LogCmdMgr manager(id);
    EXPECT_NE(manager.logProperty(), 0u);
    EXPECT_NE(manager.logInfo("ALARM"), 0u);
    // The code becomes part of the command line, so an empty one or one with a line break, blank
    // or semicolon must give 0. The exact list below shows that none of them was sent.
    for (const QString& code : { QString(), QString("web\nQUIT"), QString("a b"), QString("x;y") }) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(manager.logInfo(code), 0u);
    }
    EXPECT_NE(manager.logInfo("Custom_1"), 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appliance.commandsAfterLogin().size() >= 3; }, 10000));
    const std::vector<std::string> expected = { "log property", "log info ALARM", "log info Custom_1" };
    EXPECT_EQ(appliance.commandsAfterLogin(), expected);
}
