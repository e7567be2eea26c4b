// The DHCP settings read from an emulated appliance and the differences sent
// back: only what changed, whole host and range tables replaced, the state,
// the activation only when something was sent, the first refusal ending the
// upload, host and range lines skipped without the modify right, and values
// that would add arguments refused by their field before anything of the
// upload is sent.

#include "firewall/modules/dhcp/src/tests/DhcpFixture.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include <functional>

namespace {

// Adds a loaded starting point and an "unchanged window" state, from which each test makes its own
// edit and compares the exact lines the appliance received.
class DhcpCmdTest : public dhcptest::DhcpTest {
protected:
    // Reads the settings; the lines of the load are passed over.
    std::unique_ptr<TDHCPInfo> Loaded(TZELDHCPCmd& command)
    {
        std::unique_ptr<TDHCPInfo> info;
        EXPECT_TRUE(command.DownloadConfig(info)) << Trace();
        // Called for its effect on mark, with the lines themselves dropped: later calls then
        // return only what came after the load.
        ReceivedSince(mark);
        return info;
    }
    // What the window does for an unchanged window: every parameter kept,
    // every server set again, both tables left out.
    static void KeepAll(TDHCPInfo& info)
    {
        // Drops the reference entries, which leaves both parameter lists empty and therefore
        // equal.
        for (TDHCPParameter p : {TDHCPParameter::DomainName, TDHCPParameter::DnsUpdate, TDHCPParameter::MaxLTime,
                                 TDHCPParameter::DefaultLTime, TDHCPParameter::MinLTime, TDHCPParameter::Wpad})
            info.KeepParameter(p);
        // Each copied line cancels its reference entry in UploadServers, so no server command
        // results.
        for (const std::string& line : info.ServerList)
            info.ServerListToAdd.push_back(line);
        // The new tables are empty after a load, so emptying the references makes both sides equal
        // and UploadTables returns early.
        info.HostList.clear();
        info.RangeList.clear();
    }
};

TEST_F(DhcpCmdTest, ReadsTheSettings)
{
    StartDhcpAppliance(7);
    TZELDHCPCmd command(session.get());
    const std::unique_ptr<TDHCPInfo> info = Loaded(command);
    EXPECT_TRUE(info->State);
    EXPECT_TRUE(info->NewState);
    // The order is the one in which DownloadConfig adds the entries, not that of the appliance's
    // answer. wpad has no line because an empty value is not added.
    EXPECT_EQ(info->ParamsList, (TDHCPLines{"default-ltime=43200", "min-ltime=600", "max-ltime=86400", "dns-update=off",
                                            "domain-name=corp.example"}));
    ASSERT_EQ(info->HostList.size(), 3u);
    EXPECT_EQ(info->GetHostName(0), "pc1");
    EXPECT_EQ(info->GetHostMac(1), "00:11:22:33:44:02");
    EXPECT_EQ(info->GetHostGate(2), "lan_router");
    EXPECT_EQ(info->GetHostGate(5), "lan_router"); // beyond the end: the global default gateway
    EXPECT_EQ(info->GetRangeName(0), "lan_pool");
    EXPECT_EQ(info->GetRangeBegin(0), "192.168.1.100");
    EXPECT_EQ(info->GetRangeEnd(0), "192.168.1.150");
    EXPECT_EQ(info->GetServer(TDHCPServer::Dns1), "lan_router");
    // An option the appliance does not list reads as empty, not as an error.
    EXPECT_EQ(info->GetServer(TDHCPServer::Wins), "");
}

TEST_F(DhcpCmdTest, AnApplianceWithoutParametersGivesTheDefaults)
{
    StartDhcpAppliance(7, {}, {}, "[dhcp]\nstate=off\n");
    TZELDHCPCmd command(session.get());
    const std::unique_ptr<TDHCPInfo> info = Loaded(command);
    // Numbers and dns-update fall back to fixed values, whereas domain-name and wpad fall back to
    // empty text and so leave no line: four entries instead of six.
    EXPECT_EQ(info->ParamsList,
              (TDHCPLines{"default-ltime=86400", "min-ltime=86400", "max-ltime=604800", "dns-update=off"}));
    EXPECT_FALSE(info->State);
}

TEST_F(DhcpCmdTest, AFailedReadFailsTheLoad)
{
    // Refusing each read in turn also covers the late failures: with the state refused, all four
    // lists have been read by then and still must not show up in info.
    for (const char* refused : {"CONFIG DHCP HOST LIST", "CONFIG DHCP PARAMETERS LIST", "CONFIG DHCP RANGE LIST",
                                "CONFIG DHCP SERVER LIST", "CONFIG DHCP STATE"}) {
        SCOPED_TRACE(refused);
        StartDhcpAppliance(7, refused);
        TZELDHCPCmd command(session.get());
        std::unique_ptr<TDHCPInfo> info;
        EXPECT_FALSE(command.DownloadConfig(info));
        // The object is made before the first command, so it exists even when that command fails.
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->HostList.empty());
        EXPECT_TRUE(info->ParamsList.empty());
        EXPECT_TRUE(info->RangeList.empty());
        EXPECT_TRUE(info->ServerList.empty());
        // Ends this appliance so that the next pass can start its own. The framework calls
        // TearDown once more after the test, so it has to bear a repeated call.
        TearDown();
    }
}

TEST_F(DhcpCmdTest, SendsOnlyTheDifferences)
{
    const char* hostAdds[] = {"CONFIG DHCP HOST ADD name=pc1", "CONFIG DHCP HOST ADD name=pc2",
                              "CONFIG DHCP HOST ADD name=pc3 gate=lan_router", "CONFIG DHCP HOST ADD name=pc4"};
    // Each case edits the state left by KeepAll, and sent holds the complete expected traffic in
    // order, the activation included.
    const struct Case {
        const char* name;
        std::function<void(TDHCPInfo&)> change; // after KeepAll
        std::vector<std::string> sent;
    } cases[] = {
        {"nothing changed", [](TDHCPInfo&) {}, {}},
        {"min-ltime read as 600",
         [](TDHCPInfo& i) {
             // Puts back the reference entry that KeepAll dropped. 600 counts as the appliance's
             // default, so only an ADD is expected and no REMOVE.
             i.ParamsList.push_back("min-ltime=600");
             i.SetParameter(TDHCPParameter::MinLTime, "3600");
         },
         {"CONFIG DHCP PARAMETERS ADD min-ltime=3600", "CONFIG DHCP ACTIVATE"}},
        {"max-ltime",
         [](TDHCPInfo& i) {
             // 86400 is not the default of 604800 for this parameter, so the old entry is removed
             // before the new one is added.
             i.ParamsList.push_back("max-ltime=86400");
             i.SetParameter(TDHCPParameter::MaxLTime, "172800");
         },
         {"CONFIG DHCP PARAMETERS REMOVE name=max-ltime", "CONFIG DHCP PARAMETERS ADD max-ltime=172800",
          "CONFIG DHCP ACTIVATE"}},
        {"dns-update on",
         [](TDHCPInfo& i) {
             // "off" is the default here, so no REMOVE comes before the ADD.
             i.ParamsList.push_back("dns-update=off");
             i.SetParameter(TDHCPParameter::DnsUpdate, "on");
         },
         {"CONFIG DHCP PARAMETERS ADD dns-update=on", "CONFIG DHCP ACTIVATE"}},
        {"a server changed and one cleared",
         [](TDHCPInfo& i) {
             // Replaces the copied list: the default gateway has no partner any more and dns1 has
             // another value, so both are removed and only dns1 is added again.
             i.ServerListToAdd = {"dns1=dmz_gw"};
         },
         {"CONFIG DHCP SERVER REMOVE defaultgateway", "CONFIG DHCP SERVER REMOVE dns1",
          "CONFIG DHCP SERVER ADD dns1=dmz_gw", "CONFIG DHCP ACTIVATE"}},
        {"a host added to three",
         [](TDHCPInfo& i) {
             // The table is replaced as a whole: three removals, four additions and the
             // activation, though only pc4 is new.
             i.HostList = {"host=pc1 macaddr=00:11:22:33:44:01 gate=auto", "host=pc2 macaddr=00:11:22:33:44:02",
                           "host=pc3 macaddr=00:11:22:33:44:03 gate=lan_router"};
             // An empty gateway leaves the gate argument out of the command, as hostAdds[0] shows.
             i.AddNewHost("pc1", "00:11:22:33:44:01", "");
             i.AddNewHost("pc2", "00:11:22:33:44:02", "");
             i.AddNewHost("pc3", "00:11:22:33:44:03", "lan_router");
             i.AddNewHost("pc4", "00:11:22:33:44:04", "");
         },
         {"CONFIG DHCP HOST REMOVE name=pc1", "CONFIG DHCP HOST REMOVE name=pc2", "CONFIG DHCP HOST REMOVE name=pc3",
          hostAdds[0], hostAdds[1], hostAdds[2], hostAdds[3], "CONFIG DHCP ACTIVATE"}},
        {"hosts and ranges",
         [](TDHCPInfo& i) {
             i.HostList = {"host=pc1 macaddr=00:11:22:33:44:01 gate=auto", "host=pc2 macaddr=00:11:22:33:44:02",
                           "host=pc3 macaddr=00:11:22:33:44:03 gate=lan_router"};
             // With both tables changed, the range removal must come before the first host
             // addition.
             i.RangeList = {"name=lan_pool begin=192.168.1.100 end=192.168.1.150 gate=lan_router"};
             i.AddNewHost("pc4", "00:11:22:33:44:04", "");
             // The begin and end addresses stay in the list entry; the expected command carries
             // only the name and the gateway.
             i.AddNewRange("lan_low", "192.168.1.30", "192.168.1.40", "lan_router");
         },
         {"CONFIG DHCP HOST REMOVE name=pc1", "CONFIG DHCP HOST REMOVE name=pc2", "CONFIG DHCP HOST REMOVE name=pc3",
          "CONFIG DHCP RANGE REMOVE name=lan_pool", hostAdds[3], "CONFIG DHCP RANGE ADD name=lan_low gate=lan_router",
          "CONFIG DHCP ACTIVATE"}},
        {"only the state", [](TDHCPInfo& i) { i.NewState = false; }, {"CONFIG DHCP STATE off", "CONFIG DHCP ACTIVATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDhcpAppliance(7);
        TZELDHCPCmd command(session.get());
        std::unique_ptr<TDHCPInfo> info = Loaded(command);
        KeepAll(*info);
        c.change(*info);
        // Success is expected for the unchanged case too, where nothing at all is sent.
        EXPECT_TRUE(command.UploadConfig(info.get())) << Trace();
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        TearDown();
    }
}

TEST_F(DhcpCmdTest, TheFirstRefusalEndsTheUpload)
{
    StartDhcpAppliance(7);
    TZELDHCPCmd command(session.get());
    std::unique_ptr<TDHCPInfo> info = Loaded(command);
    KeepAll(*info);
    info->ServerList.push_back("wins=nothing"); // the appliance has no such option to remove
    // This addition, the host and the state below are pending work behind the failing removal;
    // none of it may reach the appliance.
    info->ServerListToAdd = {"dns1=dmz_gw"};
    info->AddNewHost("pc4", "00:11:22:33:44:04", "");
    info->NewState = false;
    EXPECT_FALSE(command.UploadConfig(info.get()));
    // Removals follow the list order, so two succeed before the refused one; neither the ADD nor
    // an activation comes after it.
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DHCP SERVER REMOVE defaultgateway",
                                                             "CONFIG DHCP SERVER REMOVE dns1",
                                                             "CONFIG DHCP SERVER REMOVE wins"}));
}

TEST_F(DhcpCmdTest, WithoutTheModifyRightHostAndRangeLinesAreSkipped)
{
    StartDhcpAppliance(7, {}, {"base"});
    TZELDHCPCmd command(session.get());
    std::unique_ptr<TDHCPInfo> info = Loaded(command);
    KeepAll(*info);
    // UploadTables marks the upload as changed before it sends, so the activation follows even
    // though both skipped lines count as done.
    info->AddNewHost("pc4", "00:11:22:33:44:04", "");
    info->AddNewRange("lan_low", "192.168.1.30", "192.168.1.40", "");
    // Only the activation reaches the appliance, which refuses it.
    EXPECT_FALSE(command.UploadConfig(info.get()));
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DHCP ACTIVATE"}));
}

TEST_F(DhcpCmdTest, ValuesThatWouldAddArgumentsAreRefused)
{
    StartDhcpAppliance(7);
    TZELDHCPCmd command(session.get());
    // These calls go to the single commands directly, outside an upload, so Send itself catches
    // the refusal and returns false.
    const struct Case {
        const char* name;
        std::function<bool()> send;
    } cases[] = {
        {"host with a blank", [&] { return command.AddHost("pc1 gate=evil", ""); }},
        {"gateway with an equals sign", [&] { return command.AddHost("pc1", "a=b"); }},
        {"range with a quote", [&] { return command.AddRange("lan\"pool", ""); }},
        {"domain name with a blank", [&] { return command.AddParameter("domain-name", "corp example"); }},
        {"server with a line feed", [&] { return command.AddServer("dns1", "lan_router\nCONFIG DHCP STATE off"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.send());
    }
    // Checked once after the loop, because one appliance serves all the cases and none of them may
    // send a line.
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

TEST_F(DhcpCmdTest, HostileValuesAreRefusedByFieldBeforeAnythingIsSent)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TDHCPInfo&, const std::string&)> edit;
    };
    const char* mac = "00:11:22:33:44:09";
    // Hosts and ranges use the same argument names, so "name" and "gate" each appear twice with a
    // different edit.
    const Field entries[] = {
        {"name", [&](TDHCPInfo& i, const std::string& v) { i.AddNewHost(v, mac, ""); }},
        {"gate", [&](TDHCPInfo& i, const std::string& v) { i.AddNewHost("pc9", mac, v); }},
        {"name", [](TDHCPInfo& i, const std::string& v) { i.AddNewRange(v, "192.168.1.30", "192.168.1.40", ""); }},
        {"gate",
         [](TDHCPInfo& i, const std::string& v) { i.AddNewRange("lan_low", "192.168.1.30", "192.168.1.40", v); }},
    };
    const Field servers[] = {
        {"dns1", [](TDHCPInfo& i, const std::string& v) { i.SetServer(TDHCPServer::Dns1, v); }},
        {"ntp", [](TDHCPInfo& i, const std::string& v) { i.SetServer(TDHCPServer::Ntp, v); }},
    };
    const Field parameters[] = {
        {"domain-name", [](TDHCPInfo& i, const std::string& v) { i.SetParameter(TDHCPParameter::DomainName, v); }},
        {"wpad", [](TDHCPInfo& i, const std::string& v) { i.SetParameter(TDHCPParameter::Wpad, v); }},
    };
    // Runs one bad value through a whole upload on a fresh appliance. TearDown comes first because
    // the appliance of the previous value is still running.
    auto refused = [&](const Field& field, const std::string& value) {
        TearDown();
        StartDhcpAppliance(7);
        TZELDHCPCmd command(session.get());
        std::unique_ptr<TDHCPInfo> info = Loaded(command);
        // Copied before KeepAll empties the table, so that host removals are pending as well.
        const TDHCPLines hosts = info->HostList;
        KeepAll(*info);
        // Every other part of the change would go first.
        info->HostList = hosts;
        // With this reference entry and the new value, a REMOVE and an ADD of max-ltime would be
        // the first lines out if the checking pass did not stop the upload.
        info->ParamsList.push_back("max-ltime=86400");
        info->SetParameter(TDHCPParameter::MaxLTime, "172800");
        info->ServerListToAdd = {"dns1=dmz_gw"};
        info->NewState = false;
        field.edit(*info, value);
        // Drops messages from the load, so that the count below covers the upload alone.
        ui.messages.clear();
        EXPECT_FALSE(command.UploadConfig(info.get()));
        EXPECT_TRUE(ReceivedSince(mark).empty());
        // Exactly one message: the checking pass ends at the first refused value and UploadConfig
        // shows it once. The assertion leaves only this lambda, and it guards the access to
        // messages[0].
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    // A table entry is a line of pairs that holds neither a NUL nor a double
    // quote of its own; those two reach the builders below.
    std::vector<std::string> entryValues;
    // The explicit length of 2 keeps the NUL in the search set; built from the literal alone, the
    // string would end after the quote.
    for (const std::string& value : hostile::Words(true))
        if (value.find_first_of(std::string("\"\0", 2)) == std::string::npos)
            entryValues.push_back(value);
    hostile::ForEach(entries, entryValues, refused);
    // Server values pass the list item check and parameter values only the word check, so the two
    // calls ask for different sets of words.
    hostile::ForEach(servers, hostile::Words(true), refused);
    hostile::ForEach(parameters, hostile::Words(false), refused);

    struct Builder {
        const char* key;
        std::function<bool(TZELDHCPCmd&, const std::string&)> send;
    };
    // Calls the single commands without a list entry in between, so quotes and NULs reach the
    // check too. It also covers the removals, whose names come from the reference lists during an
    // upload. Where the gateway is tested, the name is a valid one, so only the gateway can be
    // refused.
    const Builder builders[] = {
        {"name", [](TZELDHCPCmd& c, const std::string& v) { return c.AddHost(v, ""); }},
        {"gate", [](TZELDHCPCmd& c, const std::string& v) { return c.AddHost("pc9", v); }},
        {"name", [](TZELDHCPCmd& c, const std::string& v) { return c.RemoveHost(v); }},
        {"name", [](TZELDHCPCmd& c, const std::string& v) { return c.AddRange(v, ""); }},
        {"gate", [](TZELDHCPCmd& c, const std::string& v) { return c.AddRange("lan_low", v); }},
        {"name", [](TZELDHCPCmd& c, const std::string& v) { return c.RemoveRange(v); }},
        {"name", [](TZELDHCPCmd& c, const std::string& v) { return c.RemoveParameter(v); }},
        {"key", [](TZELDHCPCmd& c, const std::string& v) { return c.RemoveServer(v); }},
    };
    // Ends the appliance left by the last upload above; the one started next is shared by all
    // builders, since none of their lines may arrive.
    TearDown();
    StartDhcpAppliance(7);
    TZELDHCPCmd command(session.get());
    hostile::ForEach(builders, hostile::Words(true), [&](const Builder& builder, const std::string& value) {
        // Emptied for each value, so that one message per refusal can be counted.
        ui.messages.clear();
        EXPECT_FALSE(builder.send(command, value));
        EXPECT_TRUE(ReceivedSince(mark).empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, builder.key));
    });
}

} // namespace
