// The texts and images that derived frames show for the objects a rule
// names, against the objects of the stateful emulator's shipped state.

#include "firewall/modules/frames/src/tests/DemoRulesFrame.h"

#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

// Checks which text and which image a rule frame gives for the object names in a rule. Each test
// starts a stateful emulated appliance and sets a frame up over its session and an empty rule
// list, so names resolve against the objects that session holds. A test passes a name with a set
// of accepted object kinds and compares the answer with a table. The frame works on the raw
// session pointer, so it is released before the base class tears the session down.
class RuleCellObjectsTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        StartStatefulAppliance(9);
        frame = std::make_unique<demo::TDemoFrame>();
        frame->Setup(session.get(), &rules, true, false);
    }
    void TearDown() override
    {
        frame.reset();
        ApplianceSessionTest::TearDown();
    }
    TRulesConfig rules;
    std::unique_ptr<demo::TDemoFrame> frame;
};

TEST_F(RuleCellObjectsTest, AddressTextsAndImages)
{
    const uint16_t addresses = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });
    struct Case {
        const char* name;
        const char* plain;
        const char* detailed;
        int image;
    };
    const Case cases[] = {
        { "ANY", "<Any>", "<Any>", 12 },
        { "web", "web", "web (10.0.0.1)", 13 },
        { "lan", "lan", "lan (10.0.0.0/24)", 15 },
        { "servers", "servers", "servers", 19 },
        { "Global_dns", "Global_dns", "Global_dns (10.0.0.53)", 14 },
        { "nowhere", "nowhere", "nowhere", 4 },
        { "", "", "", 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        frame->GetObjectCellText(c.name, addresses, text);
        EXPECT_EQ(text, c.plain);
        frame->GetAddressCellText(c.name, true, addresses, text);
        EXPECT_EQ(text, c.detailed);
        EXPECT_EQ(frame->GetAddressImage(c.name, addresses), c.image);
    }
    std::string text;
    frame->GetUserObjectCellText("alice", "web", false, addresses, text);
    EXPECT_EQ(text, "alice@web");
    // "any" turns into "<Any>" on the user side too, but an empty user drops the "@" as well: ""
    // with "any" gives "<Any>", not "@<Any>".
    frame->GetUserObjectCellText("any", "web", false, addresses, text);
    EXPECT_EQ(text, "<Any>@web");
    frame->GetUserObjectCellText("", "any", false, addresses, text);
    EXPECT_EQ(text, "<Any>");
    TfrmRulesEdition::GetObjectHint(nullptr, text);
    EXPECT_EQ(text, "");
    TFWObjectV2* web = session->GetObjectList().FindObjectOfKinds("web", addresses);
    ASSERT_NE(web, nullptr);
    TfrmRulesEdition::GetObjectHint(web, text);
    EXPECT_EQ(text, web->GetHint());
    EXPECT_NE(text.find("web"), std::string::npos) << text;
}

TEST_F(RuleCellObjectsTest, ServiceImages)
{
    const uint16_t services = KindSet({ fwoSERVICE, fwoSERVICEGROUP });
    struct Case {
        const char* name;
        int image;
    };
    // Port numbers need no object: "8080" and the rising range "1024:2048" get the image of a
    // service. The falling range "2048:1024" and 70000, above the highest port 65535, get the same
    // image 4 as an unknown name.
    const Case cases[] = { { "any", 12 }, { "http", 21 }, { "webs", 23 }, { "Global_dns", 22 }, { "8080", 21 },
        { "1024:2048", 21 }, { "2048:1024", 4 }, { "70000", 4 }, { "nosuch", 4 }, { "", 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame->GetServiceImage(c.name, services), c.image);
    }
}

} // namespace
