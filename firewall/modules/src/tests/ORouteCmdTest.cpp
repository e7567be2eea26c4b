// The routing command builder against the stateful emulator: the exact ROUTE
// and GATEWAY lines, what the show answers read back, positions, activation
// and its cancellation, values that cannot travel refused by their field, and
// the static-route text.

#include "firewall/modules/src/network/ORouteCmd.h"

#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using sessiontest::ApplianceSessionTest;

// Red sits in the lowest byte of a colour, the reverse of the RRGGBB text in the commands:
// 0x0000FF is sent as FF0000.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// The routes of a list as "remote,interface,gateway,colour,comment".
std::vector<std::string> Described(const TStaticRouteList& routes)
{
    std::vector<std::string> out;
    for (int i = 0; i < routes.Count(); ++i) {
        const TStaticRoute& r = *routes.GetItem(i);
        // The comment comes last because it may hold commas itself, and the fields before it can
        // still be told apart.
        out.push_back(r.Remote + "," + r.Interface + "," + r.Gateway + "," + ColorToHexRGB(r.Color) + "," + r.Comment);
    }
    return out;
}

// Gives "host|check|comment" for each gateway in list order, so comparing the result also checks
// positions.
std::vector<std::string> Hosts(const TGatewayList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.GetItem(i)->Host + "|" + list.GetItem(i)->Check + "|" + list.GetItem(i)->Comment);
    return out;
}

// Starts an appliance with two principal gateways and gives each test just the lines sent since it
// last looked.
class RouteCmdTest : public ApplianceSessionTest {
protected:
    void SetUp() override
    {
        // This is the state that cancelling gateway changes returns to: gateways off, threshold 1,
        // gw_a before gw_b and no backup.
        StartApplianceWithAreas(9, {{"network.txt", R"(
[gateways]
State=0
GatewayThreshold=1
[gateway PrincipalGateway gw_a]
Comment=first
[gateway PrincipalGateway gw_b]
)"}});
        session->EnableErrorMessages(true);
        // Lines received during the start are left out of the first answer of Sent.
        first_ = Received().size();
    }
    std::vector<std::string> Sent()
    {
        std::vector<std::string> all = Received();
        std::vector<std::string> out(all.begin() + long(first_), all.end());
        // Moving the mark makes each call consume what it returns. A second call without a command
        // in between gives an empty list.
        first_ = all.size();
        return out;
    }
    size_t first_ = 0;
};

TEST_F(RouteCmdTest, RoutesRoundTripThroughTheAppliance)
{
    struct Case {
        const char* what;
        TStaticRoute route;
        const char* line;
        const char* shown; // as read back by ROUTE SHOW
    };
    // Empty parts are left out of the line altogether: the second route has neither a Gateway nor
    // a Comment argument. Remote, Interface and Gateway travel bare, and the comment is quoted.
    const Case cases[] = {
        {"gateway, colour and comment", {"lan", "in", "gw1", "office link", kGreen},
            "CONFIG NETWORK ROUTE ADD Remote=lan Interface=in Color=00FF00 Gateway=gw1 Comment=\"office link\"",
            "lan,in,gw1,00FF00,office link"},
        {"no gateway, no comment", {"net1", "in", "", "", kRed},
            "CONFIG NETWORK ROUTE ADD Remote=net1 Interface=in Color=FF0000", "net1,in,,FF0000,"},
        {"through IPsec", {"remote_lan", "IPSec", "", "tunnel", kBlue},
            "CONFIG NETWORK ROUTE ADD Remote=remote_lan Interface=IPSec Color=0000FF Comment=\"tunnel\"",
            "remote_lan,IPSec,,0000FF,tunnel"},
    };
    TRouteCmd cmd(session.get());
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(cmd.RouteAdd(c.route));
        EXPECT_EQ(Sent(), std::vector<std::string>{c.line});
        // The shown forms are gathered in the order of addition, which is the order the appliance
        // lists them in.
        expected.push_back(c.shown);
    }
    // The default route is an ordinary addition with "default" as its remote and neither interface
    // nor colour. When read back it fills DefaultGateway and does not appear among the routes, so
    // three entries are still expected.
    EXPECT_TRUE(cmd.RouteSetDefault("isp_router", "via the ISP"));
    EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG NETWORK ROUTE ADD Remote=default Gateway=isp_router Comment=\"via the ISP\""});
    TNetworkConfig config;
    ASSERT_TRUE(cmd.RouteShow(config));
    EXPECT_EQ(Described(config.Routing.Routes), expected);
    EXPECT_EQ(config.Routing.Routes.DefaultGateway, "isp_router");
    EXPECT_EQ(config.Routing.Routes.DefaultGatewayComment, "via the ISP");

    // Removal, and the default route removed although a comment is given.
    EXPECT_TRUE(cmd.RemoveStaticRoute(*config.Routing.Routes.GetItem(1)));
    // An empty gateway turns the call into a removal of the default route.
    EXPECT_TRUE(cmd.RouteSetDefault("", "ignored"));
    // Activation fixes the state that the later cancellation restores: "lan" and "remote_lan",
    // without a default route.
    EXPECT_TRUE(cmd.RouteActivate());
    // The SHOW line comes from the RouteShow above, as Sent was not called since.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG NETWORK ROUTE SHOW", "CONFIG NETWORK ROUTE REMOVE Remote=net1",
                          "CONFIG NETWORK ROUTE REMOVE Remote=default", "CONFIG NETWORK ROUTE ACTIVATE"}));
    // Cancelling goes back to what was activated last.
    EXPECT_TRUE(cmd.RouteAdd({"extra", "out", "", "", 0}));
    // "lan" was part of the activated state, so cancelling must bring it back, while "extra" must
    // vanish.
    EXPECT_TRUE(cmd.RemoveStaticRoute(std::string("lan")));
    EXPECT_TRUE(cmd.RouteActivateCancel());
    // The same config object is filled again. Its earlier three routes and default gateway must be
    // replaced, not added to.
    ASSERT_TRUE(cmd.RouteShow(config));
    // expected[1] is missing because "net1" was removed before the activation.
    EXPECT_EQ(Described(config.Routing.Routes), (std::vector<std::string>{expected[0], expected[2]}));
    EXPECT_EQ(config.Routing.Routes.DefaultGateway, "");
    // Index 2 follows the addition of "extra" and the removal of "lan". The SHOW line comes after
    // it.
    EXPECT_EQ(Sent().at(2), "CONFIG NETWORK ROUTE ACTIVATE CANCEL");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RouteCmdTest, GatewaysTakeTheirPositions)
{
    TRouteCmd cmd(session.get());
    // The parts of a gateway are host, check and comment.
    TGateway backup{"spare", "", ""}, checked{"gw_c", "probe_hosts", "watched"}, moved{"gw_b", "", ""};
    // The flag chooses between the backup and principal lists, and -1 leaves out Pos, so the
    // appliance places the gateway itself.
    EXPECT_TRUE(cmd.GatewayAdd(backup, false, -1));
    EXPECT_TRUE(cmd.GatewayAdd(checked, true, 1));
    // A gateway is moved by its removal and addition at its new place.
    EXPECT_TRUE(cmd.GatewayRemove(moved, true));
    // Positions count from 1. The principal list goes from a, b to c, a, b, then to c, a by the
    // removal, and to c, b, a with gw_b back at place 2.
    EXPECT_TRUE(cmd.GatewayAdd(moved, true, 2));
    EXPECT_TRUE(cmd.GatewaySetState(true));
    EXPECT_TRUE(cmd.GatewaySetThreshold(2));
    // Unlike a route, a gateway sends its comment even when empty, while an empty check is left
    // out. Removal names just the host and its list.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "CONFIG NETWORK GATEWAY ADD Host=\"spare\" Type=BackupGateway Comment=\"\"",
                          "CONFIG NETWORK GATEWAY ADD Host=\"gw_c\" Type=PrincipalGateway Pos=1 Check=\"probe_hosts\" Comment=\"watched\"",
                          "CONFIG NETWORK GATEWAY REMOVE Host=\"gw_b\" Type=PrincipalGateway",
                          "CONFIG NETWORK GATEWAY ADD Host=\"gw_b\" Type=PrincipalGateway Pos=2 Comment=\"\"",
                          "CONFIG NETWORK GATEWAY SET state=on", "CONFIG NETWORK GATEWAY SET GatewayThreshold=2"}));
    TGatewayConfig gateways;
    ASSERT_TRUE(cmd.GatewayShow(gateways));
    EXPECT_TRUE(gateways.State);
    EXPECT_EQ(gateways.GatewayThreshold, 2);
    EXPECT_EQ(Hosts(gateways.Principal), (std::vector<std::string>{"gw_c|probe_hosts|watched", "gw_b||", "gw_a||first"}));
    EXPECT_EQ(Hosts(gateways.Backup), std::vector<std::string>{"spare||"});

    // Nothing was activated in this test, so cancelling goes back to the configuration the
    // appliance started with.
    EXPECT_TRUE(cmd.GatewayActivateCancel());
    ASSERT_TRUE(cmd.GatewayShow(gateways));
    EXPECT_FALSE(gateways.State);
    EXPECT_EQ(gateways.GatewayThreshold, 1);
    EXPECT_EQ(Hosts(gateways.Principal), (std::vector<std::string>{"gw_a||first", "gw_b||"}));
    EXPECT_EQ(gateways.Backup.Count(), 0);
    EXPECT_TRUE(cmd.GatewayActivate());
    // Position 0 is an error of the caller and throws, whereas a value that cannot be sent makes
    // the call return false.
    EXPECT_THROW(cmd.GatewayAdd(backup, true, 0), std::invalid_argument);
}

TEST_F(RouteCmdTest, AValueThatWouldAddArgumentsIsShownAndNotSent)
{
    TRouteCmd cmd(session.get());
    // The blank would end the Remote value and turn the rest into a second Interface argument.
    EXPECT_FALSE(cmd.RouteAdd({"lan Interface=out", "in", "", "", 0}));
    EXPECT_FALSE(cmd.RouteAdd({"lan", "in", "", "say \"hi\"", 0}));
    // A line break would end this command and begin another one, here an activation.
    EXPECT_FALSE(cmd.RouteSetDefault("gw\nCONFIG NETWORK ROUTE ACTIVATE", ""));
    EXPECT_FALSE(cmd.GatewayAdd({"gw\" Type=BackupGateway", "", ""}, true, -1));
    EXPECT_FALSE(cmd.RemoveStaticRoute(std::string("a b")));
    EXPECT_TRUE(Sent().empty());
    // One message for each of the five refused calls.
    EXPECT_EQ(ui.messages.size(), 5u);
}

TEST_F(RouteCmdTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    // Each entry puts the tested value into one argument and keeps the others acceptable, so a
    // refusal can come from that argument alone.
    struct Field {
        const char* key; // named by the refusal
        std::function<bool(TRouteCmd&, const std::string&)> send;
    };
    // These arguments are sent without quotes, so a blank already makes a value unfit. The quoted
    // comment below may hold blanks and is tried with its own set of values.
    const Field words[] = {
        { "Remote",
            [](TRouteCmd& c, const std::string& v) {
                return c.RouteAdd({ v, "in", "", "", 0 });
            } },
        { "Interface",
            [](TRouteCmd& c, const std::string& v) {
                return c.RouteAdd({ "lan", v, "", "", 0 });
            } },
        { "Gateway",
            [](TRouteCmd& c, const std::string& v) {
                return c.RouteAdd({ "lan", "in", v, "", 0 });
            } },
        { "Gateway", [](TRouteCmd& c, const std::string& v) { return c.RouteSetDefault(v, ""); } },
        { "Remote", [](TRouteCmd& c, const std::string& v) { return c.RemoveStaticRoute(v); } },
    };
    const Field quoted[] = {
        { "Comment",
            [](TRouteCmd& c, const std::string& v) {
                return c.RouteAdd({ "lan", "in", "", v, 0 });
            } },
    };
    TRouteCmd cmd(session.get());
    auto refused = [&](const Field& field, const std::string& value) {
        // Clearing first makes the count of one below belong to this value alone.
        ui.messages.clear();
        EXPECT_FALSE(field.send(cmd, value));
        EXPECT_TRUE(Sent().empty());
        // A failed ASSERT leaves just this lambda, so the remaining values are still tried. It
        // also guards the access to messages[0].
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(true), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted value and read back whole.
    ASSERT_TRUE(quoted[0].send(cmd, "office, main=2"));
    EXPECT_EQ(Sent(),
        std::vector<std::string> { "CONFIG NETWORK ROUTE ADD Remote=lan Interface=in Color=000000 "
                                   "Comment=\"office, main=2\"" });
    TNetworkConfig config;
    ASSERT_TRUE(cmd.RouteShow(config));
    // The comma inside the comment does not start a new field, since the comment is the last one.
    EXPECT_EQ(Described(config.Routing.Routes), std::vector<std::string> { "lan,in,,000000,office, main=2" });
}

TEST(RouteText, LinesOfTheAnswerAndFileForm)
{
    struct Case {
        const char* line;
        const char* route; // empty: skipped
    };
    // The form is remote, interface, an optional "->" with the gateway, an optional colour and a
    // comment after a tab. A colour with five digits or a letter beyond F falls back to 000000 and
    // the route is kept. A second arrow, a missing interface or a fourth field makes the whole
    // line be skipped.
    const Case cases[] = {
        {"lan,in->gw1,00FF00\t# office", "lan,in,gw1,00FF00,office"},
        {"lan,in->gw1", "lan,in,gw1,000000,"},
        {"lan,in,0000FF", "lan,in,,0000FF,"},
        {"lan,in", "lan,in,,000000,"},
        {"lan,in, 00ff00 ", "lan,in,,00FF00,"},
        {"lan,in,00FF0", "lan,in,,000000,"},
        {"lan,in,00FG00", "lan,in,,000000,"},
        {"lan,in->gw1->gw2,00FF00", ""},
        {"lan->gw1", ""},
        {"lan", ""},
        {"a,b,c,d", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TStaticRouteList routes;
        // A route already in the list must be gone after parsing, or it would show up beside the
        // expected one.
        routes.AddRoute("stale", "x", "", "", 0);
        TRouteCmd::ParseRoutes(routes, {"[Router]", "Gateway=isp\t# the ISP", "[StaticRoutes]", c.line, ""});
        // The default gateway is read from its own section and stays right even when the route
        // line is skipped.
        EXPECT_EQ(routes.DefaultGateway, "isp");
        EXPECT_EQ(routes.DefaultGatewayComment, "the ISP");
        // An empty text stands for no route at all, not for one route with empty parts.
        const std::vector<std::string> expected = *c.route ? std::vector<std::string>{c.route} : std::vector<std::string>{};
        EXPECT_EQ(Described(routes), expected);
    }
}

TEST(RouteText, AnExportReadsBackAsTheSameRoutes)
{
    TStaticRouteList routes;
    routes.AddRoute("lan", "in", "gw1", "office", kGreen);
    routes.AddRoute("net1", "in", "", "", kRed);
    TStringList lines;
    TRouteCmd::RouteExport(routes, lines);
    // The comment mark is written even for an empty comment, and reading it back must give an
    // empty comment again. No default gateway was set, and no [Router] section appears.
    EXPECT_EQ(lines, (TStringList{"[StaticRoutes]", "lan,in->gw1,00FF00\t# office", "net1,in,FF0000\t# "}));
    TStaticRouteList read;
    TRouteCmd::ParseRoutes(read, lines);
    EXPECT_FALSE(read.Differs(routes));
}

} // namespace
