/*
 * Checks the XVPN configuration model: the defaults of new entries, comparison with Differs,
 * server names in profiles, and copying with Assign. Most tests fill a configuration, copy it,
 * change one thing in the copy and compare the two. This works only if Assign is deep and Differs
 * looks at the right fields, so the tests of one also lean on the other.
 */
#include "firewall/modules/src/model/OXVpn.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The limits on servers start at 0 and there is no snapshot until one is set, so code that uses
// either has to expect that.
TEST(XVpnModel, NewEntriesCarryTheirDefaults)
{
    EXPECT_EQ(TXVpnHttpServer().Port, "http");
    EXPECT_EQ(TXVpnOtherServer().ClientPort, 11220);
    EXPECT_EQ(TXVpnOtherServer().ClientHost, "127.0.0.1");
    EXPECT_EQ(TXvpnAccess().Action, "Pass");
    TXVpnConfig config;
    EXPECT_EQ(config.HttpServers.MaxServers, 0);
    EXPECT_EQ(config.Snapshot, nullptr);
}

// Fills the given configuration and returns the same reference. Tests rely on the order: index 0
// is "intranet" with the alias "intranet.corp", index 1 is "wiki" with "wiki.corp". The lists own
// the entries that Add returns.
TXVpnConfig& TwoWebServers(TXVpnConfig& config)
{
    for (const char* name : {"intranet", "wiki"}) {
        TXVpnHttpServer* server = config.HttpServers.Add();
        server->Name = name;
        server->Link = std::string("Our ") + name;
        server->Aliases.Add()->Name = std::string(name) + ".corp";
    }
    return config;
}

// Servers are paired by name before their fields are compared, so order does not matter, and
// FwPort is left out of the comparison.
TEST(XVpnModel, WebServerListsAreMatchedByName)
{
    struct Case {
        const char* what;
        std::function<void(TXVpnHttpServerList&)> change;
        bool differs;
    };
    // The replaced name keeps the count at two, so comparing counts would miss it; the comparison
    // has to notice that "wiki" has no partner.
    const Case cases[] = {
        {"the same servers in another order", [](TXVpnHttpServerList& l) { std::swap(l[0], l[1]); }, false},
        {"another appliance port only", [](TXVpnHttpServerList& l) { l[0]->FwPort = 8443; }, false},
        {"one link changed", [](TXVpnHttpServerList& l) { l[1]->Link = "Wiki"; }, true},
        {"one alias more", [](TXVpnHttpServerList& l) { l[0]->Aliases.Add()->Name = "10.0.0.5"; }, true},
        {"one alias renamed", [](TXVpnHttpServerList& l) { l[0]->Aliases[0]->Name = "web.corp"; }, true},
        {"one name replaced, same count", [](TXVpnHttpServerList& l) { l[1]->Name = "portal"; }, true},
        {"one server less", [](TXVpnHttpServerList& l) { l.pop_back(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TXVpnConfig a, b;
        TwoWebServers(a);
        // The copy must be made before the change, so that the change is the one difference
        // between the two.
        b.Assign(a);
        c.change(b.HttpServers);
        // Asked in both directions, because a server present on one side only must be noticed from
        // the shorter list too.
        EXPECT_EQ(a.HttpServers.Differs(b.HttpServers), c.differs);
        EXPECT_EQ(b.HttpServers.Differs(a.HttpServers), c.differs);
        EXPECT_EQ(a.Differs(b), c.differs);
    }
}

// A profile refers to servers by name, and its list keeps both order and duplicates.
TEST(XVpnModel, ProfileServerNames)
{
    TXVpnProfileProperty profile;
    EXPECT_EQ(profile.HttpServers.GetNamesText(), "");
    for (const char* name : {"wiki", "intranet", "wiki", "mail"})
        profile.HttpServers.AddName(name);
    EXPECT_EQ(profile.HttpServers.GetNamesText(), "wiki;intranet;wiki;mail");
    // With "wiki" at index 0 and index 2, the lookup gives the entry at index 2.
    EXPECT_EQ(profile.HttpServers.FindByName("wiki"), profile.HttpServers[2].get()) << "the last of that name";
    // Removal takes out both entries named "wiki", not just the one FindByName would return.
    profile.RemoveHttpServer("wiki");
    EXPECT_EQ(profile.HttpServers.GetNamesText(), "intranet;mail");

    TXVpnProfile profiles;
    for (const char* name : {"staff", "guests"}) {
        TXVpnProfileProperty* p = profiles.Add();
        p->Name = name;
        p->FullServers.AddName("rdp");
        p->FullServers.AddName("ssh");
    }
    // Called on the list of profiles, the removal reaches every profile in it, as when a server
    // itself is deleted.
    profiles.RemoveFullServer("rdp");
    EXPECT_EQ(profiles[0]->FullServers.GetNamesText(), "ssh");
    EXPECT_EQ(profiles[1]->FullServers.GetNamesText(), "ssh");
}

// Limits and snapshot belong to the configuration object itself and not to the settings, so Assign
// skips them and Differs ignores them.
TEST(XVpnModel, AssignCopiesEverythingButTheLimitsAndTheSnapshot)
{
    TXVpnConfig source;
    TwoWebServers(source);
    source.HttpServerState = true;
    source.HttpServers.MaxServers = 64;
    source.HttpServers.MaxAliases = 24;
    source.OtherServers.MaxServers = 32;
    source.OtherServers.Add()->Name = "rdp";
    source.Profiles.Add()->Name = "staff";
    source.Access.Action = "Default";
    source.Access.Profile = "staff";
    source.Advanced.XserverStartScript = "start x";
    source.Snapshot = std::make_unique<TXVpnConfig>();

    TXVpnConfig copy;
    // Gives the target a limit of its own, which shows that Assign leaves it at 5 instead of
    // copying 24 or resetting it to 0.
    copy.HttpServers.MaxAliases = 5;
    copy.Assign(source);
    // Holds although the limits and the snapshot of the two differ at this point.
    EXPECT_FALSE(copy.Differs(source));
    EXPECT_EQ(copy.HttpServers.MaxServers, 0);
    EXPECT_EQ(copy.HttpServers.MaxAliases, 5);
    EXPECT_EQ(copy.OtherServers.MaxServers, 0);
    EXPECT_EQ(copy.Snapshot, nullptr);
    // Done after the comparison above, since it makes the copy differ. If aliases were shared
    // between the two, the source would change as well.
    copy.HttpServers[0]->Aliases[0]->Name = "changed";
    EXPECT_EQ(source.HttpServers[0]->Aliases[0]->Name, "intranet.corp") << "a deep copy";

    struct Case {
        const char* what;
        std::function<void(TXVpnConfig&)> change;
    };
    // One single change per case, spread over the parts of the configuration, so that a field
    // forgotten by Differs shows up under its own name.
    const Case changes[] = {
        {"web state", [](TXVpnConfig& c) { c.HttpServerState = false; }},
        {"full-access state", [](TXVpnConfig& c) { c.XServerState = true; }},
        {"start script", [](TXVpnConfig& c) { c.Advanced.XserverStartScript = "other"; }},
        {"other server port", [](TXVpnConfig& c) { c.OtherServers[0]->ClientPort = 11221; }},
        {"profile DN", [](TXVpnConfig& c) { c.Profiles[0]->DN = "cn=staff"; }},
        {"profile description", [](TXVpnConfig& c) { c.Profiles[0]->Description = "All staff"; }},
        {"profile servers", [](TXVpnConfig& c) { c.Profiles[0]->HttpServers.AddName("wiki"); }},
        {"access profile", [](TXVpnConfig& c) { c.Access.Profile = "guests"; }},
    };
    for (const Case& c : changes) {
        SCOPED_TRACE(c.what);
        // A new copy for each case; otherwise an earlier change would hide a field that is not
        // compared.
        TXVpnConfig edited;
        edited.Assign(source);
        c.change(edited);
        EXPECT_TRUE(edited.Differs(source));
    }
}

} // namespace
