/*
 * Loads algorithm lists and tunnel templates from an emulated appliance whose vpnfiles.txt area
 * holds the text below. A test starts the appliance with a command version, builds the command on
 * that session and then loads. The version decides which algorithm section is read and how its
 * numbers are taken.
 */
#include "firewall/modules/Vpn/src/VPNObj.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// An older appliance numbers its algorithms freely; a current one by
// position, where an entry out of place is ignored.
constexpr const char* kFiles = R"(
[algorithm v1]
line=[Hash]
line=1=hmac-md5,1,1,128
line=2=hmac-sha1,1,1,160
line=[Encryption]
line=3=blowfish,1,1,40-448/8	# variable key
line=7=aes,1,1,128-256/64
[algorithm]
line=[Hash]
line=0=hmac-md5,1,1,128
line=1=hmac-sha1,1,1,160
line=3=hmac-sha256,1,1,256
line=[Encryption]
line=# by position
line=0=null,0,1
line=1=aes,1,1,128-256
[vpntunnel]
line=[Global]
line=Tunnels=Tunnel_1,Tunnel_2,roaming
line=[Tunnel_1]
line=Name=Branch office
line=Mode=MAIN
line=[Tunnel_1_1_1]
line=Dh=14
line=[Tunnel_2]
line=Mode=AGGRESSIVE
line=[roaming]
line=Name=never read
)";

class VpnFilesTest : public sessiontest::ApplianceSessionTest {
protected:
    void Start(int version) { StartApplianceWithAreas(version, {{"vpnfiles.txt", kFiles}}); }
};

// Flattens an entry to id:name:min-max/step, so one comparison covers order and values: 40-448/8
// with id 3 gives "3:blowfish:40-448/8", and a single strength of 128 gives "128-128/0".
std::vector<std::string> Ids(const std::vector<T_VPN_ALGO>& list)
{
    std::vector<std::string> ids;
    for (const T_VPN_ALGO& a : list)
        ids.push_back(std::to_string(a.Id) + ":" + a.Name + ":" + std::to_string(a.MinStrength) + "-" +
                      std::to_string(a.MaxStrength) + "/" + std::to_string(a.Step));
    return ids;
}

TEST_F(VpnFilesTest, AlgorithmsAreReadAsTheCommandVersionAsks)
{
    Start(1);
    TVpnFilesCmd older(session.get());
    TVpnAlgorithms algos;
    ASSERT_TRUE(older.LoadAlgorithms(algos));
    EXPECT_THAT(Ids(algos.Hash), ElementsAre("1:hmac-md5:128-128/0", "2:hmac-sha1:160-160/0"));
    EXPECT_THAT(Ids(algos.Encryption), ElementsAre("3:blowfish:40-448/8", "7:aes:128-256/64"));
    EXPECT_EQ(algos.Encryption[0].Comment, "variable key");

    TearDown();
    Start(7);
    TVpnFilesCmd current(session.get());
    // The same object is filled again, so entries of the first load must not remain.
    ASSERT_TRUE(current.LoadAlgorithms(algos));
    // The entry numbered 3 stands third, where 2 is due, and is dropped. The comment line under
    // Encryption takes up no position, so null is still 0.
    EXPECT_THAT(Ids(algos.Hash), ElementsAre("0:hmac-md5:128-128/0", "1:hmac-sha1:160-160/0"));
    EXPECT_THAT(Ids(algos.Encryption), ElementsAre("0:null:0-0/0", "1:aes:128-256/0"));
    EXPECT_THAT(ReceivedStartingWith("CONFIG DOWNLOAD"), ElementsAre("CONFIG DOWNLOAD algorithm"));
}

TEST_F(VpnFilesTest, TemplatesOfferTheirNames)
{
    Start(7);
    TVpnFilesCmd cmd(session.get());
    TBTreeSections templates;
    ASSERT_TRUE(cmd.LoadTunnelTemplates(templates));
    // Tunnel_2 has no Name and falls back to its section name; roaming appears under its section
    // name despite having one.
    EXPECT_THAT(TunnelTemplateNames(templates), ElementsAre("Branch office", "Tunnel_2", "roaming"));
    EXPECT_EQ(templates.ReadInteger("Tunnel_1_1_1", "Dh", 0), 14);
}

TEST_F(VpnFilesTest, AMissingFileFails)
{
    StartApplianceWithAreas(7, {{"vpnfiles.txt", "[other]\nline=x\n"}});
    TVpnFilesCmd cmd(session.get());
    TVpnAlgorithms algos;
    EXPECT_FALSE(cmd.LoadAlgorithms(algos));
    TBTreeSections templates;
    EXPECT_FALSE(cmd.LoadTunnelTemplates(templates));
}

} // namespace
