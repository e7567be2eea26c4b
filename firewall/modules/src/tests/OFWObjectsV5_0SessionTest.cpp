// The older-firmware object files as an appliance (the emulator on loopback)
// hands them out and receives them back.

#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace OFWObjectsV5_0;
using sessiontest::ApplianceSessionTest;

// Runs one full round trip: download and decode, edit a copy, encode and upload, then compare what
// the emulator received with what was encoded. Most steps use ASSERT because the later ones build
// on their results.
TEST_F(ApplianceSessionTest, OlderFirmwareObjectFilesDownloadDecodeEncodeAndUpload)
{
    StartAppliance([](appliance::Config& c) { c.commandVersion = 1; });
    ASSERT_TRUE(session->Connect());
    ASSERT_EQ(session->GetCommandVersion(), 1);

    // The interface has to exist before the object file is decoded, since the implicit
    // Firewall_lan takes its address from it.
    auto* lan = session->GetNetworkConfigV5().Interfaces().AddRealInterface();
    lan->Identifier = "Ethernet0";
    lan->Name = "lan";
    lan->SetAddress("192.168.1.1");
    lan->SetMask("255.255.255.0");

    TFWObjectConfig& config = session->GetObjectConfigV5();
    TSessionProperties properties;
    // The session's port is needed for decoding: the implicit firewall_srv service gets it.
    ASSERT_TRUE(session->GetSessionProperties(properties));
    TStringList answer;
    TCommandAnswer objects, groups;
    ASSERT_TRUE(session->ConfigDownload("object", &answer, 1, &objects));
    config.DecodeObjectFile(objects.Sections, true, properties.Port);
    ASSERT_TRUE(session->ConfigDownload("hostgroup", &answer, 1, &groups));
    // Existing host groups are dropped first, so that afterwards the list holds just what the file
    // names.
    config.ClearHostGroups();
    config.DecodeGroupFile(groups.Sections, okHostGroup);

    ASSERT_NE(config.FindHost("web"), nullptr);
    EXPECT_EQ(config.FindHost("web")->Comment, "the web server");
    EXPECT_EQ(config.FindHost("Firewall_lan")->Address, "192.168.1.1"); // the implicit one, not the file's
    EXPECT_EQ(config.FindService("firewall_srv")->Port, std::to_string(properties.Port));
    EXPECT_TRUE(config.FindService("proxy")->HasPlugin);
    EXPECT_EQ(config.FindHostGroup("servers")->Members.Lines(), (std::vector<std::string>{"web", "mail"}));
    EXPECT_EQ(config.InterfaceOfAddressObject("web", "none"), "lan");

    // The editor's copy: a rename and a new empty group.
    auto edited = config.Clone();
    // Only the copy is edited. The original stays as the baseline for IsEqual here and for the
    // rename list further down.
    edited->FindHost("web")->Name = "www";
    TFWGroup* empty = edited->AddHostGroup();
    empty->Name = "later";
    empty->Comment = "filled next week";
    empty->ID = edited->NextIdentifier();
    ASSERT_FALSE(edited->IsEqual(config));

    const TSections objectFile = edited->EncodeObjectFile();
    const TSections groupFile = edited->EncodeGroupFile(okHostGroup);
    ASSERT_TRUE(session->ConfigUpload("object", objectFile, true, 1));
    ASSERT_TRUE(session->ConfigUpload("hostgroup", groupFile, true, 1));

    const auto uploads = emulator->uploads();
    // The count is asserted because both entries are indexed below.
    ASSERT_EQ(uploads.size(), 2u);
    for (const auto& upload : uploads)
        EXPECT_TRUE(upload.crcOk) << upload.name;
    TStringList uploadedObjects, uploadedGroups;
    uploadedObjects.SetTextStr(uploads[0].content);
    uploadedGroups.SetTextStr(uploads[1].content);
    EXPECT_EQ(uploads[0].name, "object");
    EXPECT_EQ(uploadedObjects.Lines(), objectFile.Lines());
    EXPECT_EQ(uploadedGroups.Lines(), groupFile.Lines());
    EXPECT_NE(uploads[0].content.find("www=192.168.1.80\t# the web server"), std::string::npos);
    // Implicit objects exist only in the decoded configuration and must not be written back to the
    // appliance.
    EXPECT_EQ(uploads[0].content.find("Firewall_lan"), std::string::npos);
    // A group without members still gets its section header, with the comment after a tab as on a
    // host line.
    EXPECT_NE(uploads[1].content.find("[later]\t# filled next week"), std::string::npos);

    // Comparing the copy with the baseline yields the host's old and new name; the added group is
    // no rename and stays out.
    TDoubleNameList renames;
    edited->BuildRenameList(renames, config);
    ASSERT_EQ(renames.Count(), 1);
    EXPECT_EQ(renames.GetItem(0)->OldName, "web");
    EXPECT_EQ(renames.GetItem(0)->NewName, "www");

    std::vector<std::string> activations;
    // Other commands of the session are skipped, which leaves one activation for each upload, in
    // upload order.
    for (const auto& command : emulator->commands())
        if (command.line.starts_with("CONFIG ACTIVATE"))
            activations.push_back(command.line);
    EXPECT_EQ(activations, (std::vector<std::string>{"CONFIG ACTIVATE object", "CONFIG ACTIVATE hostgroup"}));
}

} // namespace
