// The existence questions of the objects database module, asked of the
// library as another module asks them, on appliances of both families (the
// emulator on loopback), and the check of kinds against command versions.

#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "tests/support/Plugin.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

using sessiontest::ApplianceSessionTest;
using TExists = bool (*)(const std::string&, TFirewallSession*);
using TObjectExists = bool (*)(const std::string&, TFirewallSession*, uint32_t, bool);
using TCheck = bool (*)(uint32_t, uint32_t);
using TLastResult = const TExistsResult* (*)();

// The library is held by a function-local static, made on the first call and shared by the tests
// after it. What the library remembers between calls, such as the result behind
// GetLastExistsResult, therefore carries over from one question to the next.
TestPlugin& Module()
{
    static TestPlugin module("objectsmod.so");
    return module;
}

// Packs versions into a bit set with version n at bit n, so Versions({1, 9}) is 2 | 512 = 514. The
// numbers must stay between 0 and 31, since a shift by the width of the type or more is undefined.
uint32_t Versions(std::initializer_list<int> versions)
{
    uint32_t set = 0;
    for (int version : versions)
        set |= 1u << version;
    return set;
}

// Both arguments of the check are plain uint32_t sets, versions first and kinds second, so
// swapping them would still compile.
TEST(ExistsKindsTest, KindsNeedTheirFamilysVersions)
{
    // TCheck is written out by hand in this file, so a change to the export's parameters has to be
    // repeated there.
    const auto check = Module().Get<TCheck>("CheckTypesAndVersionsCompatibility");
    struct Case {
        const char* what;
        uint32_t versions, kinds;
        bool compatible;
    };
    // Each kind asked for needs a version of its own family in the set: version 1 for the V5
    // kinds, 2 or later for the current ones. On {1} the pair ekHostV5 | ekHost fails because
    // ekHost finds no version, while {1, 9} serves both. No kinds at all pass even with an empty
    // version set, but a kind with no version fails.
    const Case cases[] = {
        {"firmware-5 host on 1", Versions({1}), ekHostV5, true},
        {"current host on 1", Versions({1}), ekHost, false},
        {"both hosts on 1", Versions({1}), ekHostV5 | ekHost, false},
        {"firmware-5 host on 2", Versions({2}), ekHostV5, false},
        {"current host on 2", Versions({2}), ekHost, true},
        {"current host on 3", Versions({3}), ekHost, true},
        {"current host on 5", Versions({5}), ekHost, true},
        {"current service group on 9", Versions({9}), ekServiceGroup, true},
        {"both hosts on 1 and 9", Versions({1, 9}), ekHostV5 | ekHost, true},
        {"firmware-5 groups on 9", Versions({9}), ekHostGroupV5 | ekNetworkGroupV5, false},
        {"no kind", 0, 0, true},
        {"no version", 0, ekUser, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(check(c.versions, c.kinds), c.compatible);
    }
}

// Every kind from the store.
constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1
[range pool]
begin=10.0.0.10
end=10.0.0.20
[network lan]
ip=10.0.0.0
mask=24
[group servers]
member=web
[service http]
port=80
proto=tcp
[protocol gre]
protonumber=47
[servicegroup webs]
member=http
)";

// The test parameter is the command version the emulated appliance speaks. The fixture does not
// read it by itself, so a test body passes GetParam() to Open before it asks anything.
class ObjectExistsTest : public ApplianceSessionTest, public ::testing::WithParamInterface<int> {
protected:
    // The store text reaches the current family's tests through the appliance's areas. Version 1
    // gets its objects from the session's firmware-5 configurations instead, filled once the
    // appliance is running.
    void Open(int commandVersion)
    {
        StartApplianceWithAreas(commandVersion, {{"objects.txt", kObjects}});
        TTavrikConfiguration().SetDynamicLoading(false);
        if (commandVersion == 1)
            LoadFirmware5Objects();
    }

    // What the firmware-5 object code keeps in the session: the object and
    // host group files, a service and a network group, a user and a user group.
    void LoadFirmware5Objects()
    {
        // This is a reference to the session's own configuration, so what is decoded or added here
        // is what the exports find when they are handed the session. The function returns void
        // because the ASSERT macros need that.
        OFWObjectsV5_0::TFWObjectConfig& objects = session->GetObjectConfigV5();
        TStringList answer;
        TCommandAnswer objectFile, groupFile;
        ASSERT_TRUE(session->ConfigDownload("object", &answer, 1, &objectFile));
        objects.DecodeObjectFile(objectFile.Sections, false, 1300);
        ASSERT_TRUE(session->ConfigDownload("hostgroup", &answer, 1, &groupFile));
        objects.DecodeGroupFile(groupFile.Sections, OFWObjectsV5_0::okHostGroup);
        // These groups get a name and no members, which is enough for a question about existence.
        objects.AddServiceGroup()->Name = "mailers";
        objects.AddNetworkGroup()->Name = "nets";
        OFWUsersV5_0::TFWUserConfig& users = session->GetUserConfigV5();
        // A firmware-5 user is known by its DN and the other entries by Name; the comparison of
        // the found name below makes the same distinction.
        users.AddUser()->DN = "ann";
        users.AddUserGroup()->Name = "staff";
    }

    // The answer is the export's bool alone. The object found stays in the library until the next
    // question, so GetLastExistsResult has to be read before Ask is called again.
    bool Ask(const char* exportName, const std::string& name)
    {
        return Module().Get<TExists>(exportName)(name, session.get());
    }

};

TEST_P(ObjectExistsTest, EachExportAsksItsKindsOfTheSessionsFamily)
{
    const int version = GetParam();
    Open(version);
    const bool v5 = version == 1;
    struct Case {
        const char* exportName;
        const char* name;
        bool onV5, onCurrent;
    };
    // onV5 holds for version 1 and onCurrent for 3, 5 and 9. Some names live in one family only:
    // office comes from the emulator's object file, lan from the store text. Others exist under
    // another kind, and that must not count: on the current family lan is a network, so HostExists
    // says no, and webs is a service group, so ServiceExists says no.
    const Case cases[] = {
        {"HostExists", "web", true, true},
        {"HostExists", "WEB", true, true},
        {"HostExists", "lan", false, false},
        {"HostExists", "nobody", false, false},
        {"NetworkExists", "office", true, false},
        {"NetworkExists", "lan", false, true},
        {"ServiceExists", "http", true, true},
        {"ServiceExists", "webs", false, false},
        {"ProtocolExists", "ospf", true, false},
        {"ProtocolExists", "gre", false, true},
        {"HostGroupExists", "servers", true, false},
        {"NetworkGroupExists", "nets", true, false},
        {"ServiceGroupExists", "mailers", true, false},
        {"ServiceGroupExists", "webs", false, true},
        {"ServiceGroupExists", "http", false, false},
        {"RangeExists", "pool", false, true},
        {"GroupExists", "servers", false, true},
        {"UserExists", "ann", true, false},
        {"UserGroupExists", "staff", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exportName) + " " + c.name);
        const bool expected = v5 ? c.onV5 : c.onCurrent;
        EXPECT_EQ(Ask(c.exportName, c.name), expected);
        const TExistsResult* found = Module().Get<TLastResult>("GetLastExistsResult")();
        // The bool and the stored result must agree: a question answered with no leaves a null
        // pointer, even when the row before it found something.
        ASSERT_EQ(found != nullptr, expected);
        if (!found)
            continue;
        // The result has a separate pointer for each sort of entry, and the name is taken from the
        // first one that is set. If none is set, the name stays empty and the comparison below
        // fails.
        std::string foundName;
        if (found->ObjectV5)
            foundName = found->ObjectV5->Name;
        else if (found->UserV5)
            foundName = found->UserV5->DN;
        else if (found->UserGroupV5)
            foundName = found->UserGroupV5->Name;
        else if (found->Object)
            foundName = found->Object->GetName();
        // The comparison ignores case because asking for WEB finds the host stored as web.
        EXPECT_TRUE(SameText(foundName, c.name)) << foundName;
        // A firmware-5 pointer must be set exactly when the session speaks version 1, so a hit
        // from the wrong family fails even if the name fits.
        EXPECT_EQ(found->ObjectV5 != nullptr || found->UserV5 != nullptr || found->UserGroupV5 != nullptr, v5);
    }
}

TEST_P(ObjectExistsTest, TheVersionCheckTakesEveryCurrentVersionAsTheCurrentFamily)
{
    const int version = GetParam();
    Open(version);
    const auto exists = Module().Get<TObjectExists>("ObjectExists");
    const bool v5 = version == 1;
    EXPECT_EQ(exists("web", session.get(), ekHostV5 | ekHost, true), false) << "each family needs its own version";
    // With the version check off, the kind of the other family no longer spoils the question, and
    // web is found through the kind that fits the session.
    EXPECT_EQ(exists("web", session.get(), ekHostV5 | ekHost, false), true);
    // With one family's kind alone, the check passes only on that family: ekHost on 3, 5 and 9,
    // ekHostV5 on 1.
    EXPECT_EQ(exists("web", session.get(), ekHost, true), !v5);
    EXPECT_EQ(exists("web", session.get(), ekHostV5, true), v5);
    EXPECT_EQ(exists("web", session.get(), 0, false), false);
    // On version 1 the ekHostV5 question above did find web, so a null here shows that the
    // question with no kinds cleared the earlier result.
    EXPECT_EQ(Module().Get<TLastResult>("GetLastExistsResult")(), nullptr);
}

// One version stands for the firmware-5 family and three for the current one. The suffix, such as
// version3, uses letters and digits because GoogleTest accepts no other characters there but the
// underscore.
INSTANTIATE_TEST_SUITE_P(CommandVersions, ObjectExistsTest, ::testing::Values(1, 3, 5, 9),
                         [](const auto& info) { return "version" + std::to_string(info.param); });

TEST(ObjectExistsWithoutSessionTest, NoCommandVersionNoObject)
{
    // The list is declared before the session that takes its address, so it is destroyed after it.
    // The session is never connected and has no command version, which is the case of the "no
    // version" row in the kinds test.
    TTCPClientList clients;
    TFirewallSession session(&clients, "127.0.0.1", "admin", "admin", TSessionOptions {});
    EXPECT_FALSE(Module().Get<TExists>("HostExists")("web", &session));
    EXPECT_EQ(Module().Get<TLastResult>("GetLastExistsResult")(), nullptr);
}

} // namespace
