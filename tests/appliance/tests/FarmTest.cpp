// A farm of stateful appliances: one root trusted for all, a store each.

#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/fwcrypto.h"

#include <gtest/gtest.h>

TEST(FarmTest, EachStatefulApplianceKeepsItsOwnStore)
{
    const char list[] = "config object list type=host start=0 limit=65535 search=0 searchfield=global";
    {
        appliance::ApplianceFarm farm(appliance::ApplianceEmulator::defaultState());
        ASSERT_TRUE(farm.add(0));
        ASSERT_TRUE(farm.add(1));
        emutest::MiniClient first, second;
        ASSERT_TRUE(first.logIn(1300, "modify,base", "admin", "admin", 4, appliance::ApplianceFarm::address(0)));
        ASSERT_TRUE(second.logIn(1300, "modify,base", "admin", "admin", 4, appliance::ApplianceFarm::address(1)));
        EXPECT_EQ(first.command("CONFIG OBJECT HOST NEW name=\"db\" ip=10.0.0.7").number(), 100)
            << "each appliance has a modification right of its own";
        EXPECT_EQ(second.command("CONFIG OBJECT HOST NEW name=\"db\" ip=10.0.0.8").number(), 100);
        EXPECT_EQ(first.command(list).body.size(), 4u);
        EXPECT_EQ(second.command("CONFIG OBJECT HOST DELETE name=\"db\"").number(), 100);
        EXPECT_EQ(first.command(list).body.size(), 4u) << "a change on one appliance stays there";
        EXPECT_EQ(second.command(list).body.size(), 3u);
    }
    fw_libcrypto_free();
}
