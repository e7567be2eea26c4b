// The filters of the objects database window: the patterns made of the typed
// texts, the detail filter of each kind against an emulated object base, the
// dummy objects, and the directory searches of the user filter page.

#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/ObjectsDB/src/ObjectFilterPatterns.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelConfig.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// The expected patterns are spelled out in full because the containers and the directory searches
// both depend on their exact form.
TEST(ObjectFilterPatterns, TypedTextsBecomeThePatternsTheContainersMatch)
{
    struct Case {
        const char* typed;
        bool users;
        const char* pattern;
    };
    // An object name is trimmed, runs of stars shrink to one, each letter outside brackets becomes
    // a set of both cases, and a star is added unless one ends the text. So "a**b" gives
    // "[aA]*[bB]*". Bracketed sets are copied as they are. For users the letters stay as typed and
    // no star is added: "we**b" gives "we*b", and only an empty text becomes "*".
    const Case names[] = {
        {"web", false, "[wW][eE][bB]*"},   {"  web*  ", false, "[wW][eE][bB]*"}, {"", false, "*"},
        {"   ", false, "*"},               {"a**b", false, "[aA]*[bB]*"},        {"***", false, "*"},
        {"h[0-9]x", false, "[hH][0-9][xX]*"}, {"[ABC]", false, "[ABC]*"},       {"10.0", false, "10.0*"},
        {"web", true, "web"},              {"", true, "*"},                      {"we**b", true, "we*b"},
        {"[ABC]", true, "[ABC]"},
        // Every letter of the code page (Windows-1252 bytes): "é" and "É", "ÿ" and "Ÿ"; "ß" has one case there.
        {"*caf\xe9*", false, "*[cC][aA][fF][\xe9\xc9]*"}, {"\xff\xdf", false, "[\xff\x9f]\xdf*"},
        {"[\xe9]x", false, "[\xe9][xX]*"},
    };
    for (const Case& c : names) {
        SCOPED_TRACE(std::string("name \"") + c.typed + "\"" + (c.users ? " (users)" : ""));
        EXPECT_EQ(NamePattern(c.typed, c.users), c.pattern);
    }
    // Detail texts get the same trimming and closing star, but their letters keep their case, as
    // Relay shows.
    const std::pair<const char*, const char*> details[] = {
        {"10.0.", "10.0.*"}, {" ", "*"}, {"80", "80*"}, {"8**", "8*"}, {"Relay", "Relay*"}};
    for (const auto& [typed, pattern] : details)
        EXPECT_EQ(DetailPattern(typed), pattern) << typed;
    // This folds a finished pattern only: the star stays where it is and none is added.
    EXPECT_EQ(CaseInsensitivePattern("Relay*"), "[rR][eE][lL][aA][yY]*");

    // The last name of a group list alone is made case-insensitive.
    EXPECT_EQ(GroupNamePatterns("srv web").Lines(), (Lines{"srv", "[wW][eE][bB]*"}));
    // An empty list stands for no condition. Were "*" kept as a pattern, the list of names a group
    // must not contain would rule out each group that has a member.
    EXPECT_TRUE(GroupNamePatterns("").Empty()) << "\"*\" alone excludes no group";
    EXPECT_TRUE(GroupNamePatterns("**").Empty());
    EXPECT_EQ(GroupNamePatterns(" db  ").Lines(), Lines{"[dD][bB]*"});

    // The folded form matches either case and nothing else (no comma).
    const TObjectPattern web(NamePattern("web", false)), a(NamePattern("a", false));
    for (const char* name : {"web", "Web1", "WEB-02"})
        EXPECT_TRUE(web.Matches(name)) << name;
    // A pattern has to fit the whole name from its first character, so xweb fails. A name with a
    // comma would get through if the two cases were written as [w,W].
    for (const char* name : {"w,b", "xweb", ",eb"})
        EXPECT_FALSE(web.Matches(name)) << name;
    EXPECT_FALSE(a.Matches(","));
    const TObjectPattern cafe(NamePattern("*caf\xe9*", false));
    for (const char* name : {"CAF\xc9", "le caf\xe9 du coin", "Caf\xc9s"})
        EXPECT_TRUE(cafe.Matches(name)) << name;
    EXPECT_FALSE(cafe.Matches("CAFE"));
    // NamePattern copies an unclosed bracket as typed, and the error comes as an exception. In the
    // window the same mistake shows as a message, as the detail page test checks.
    EXPECT_THROW(TObjectPattern(NamePattern("[h", false)), EObjectSearchError);
}

// Gives the shown text as code page bytes, so it can be compared with the plain strings of the
// tests.
std::string Text(const QModelIndex& index)
{
    return QStringToAnsi(index.data().toString());
}

// The rows below the first root.
Lines Rows(QTreeView& tree)
{
    // The rows are read from the model and not from the view, so collapsed or scrolled-away rows
    // count too.
    QAbstractItemModel& model = *tree.model();
    Lines texts;
    // Only the first root is read, so a test chooses a single kind before it looks at the rows.
    const QModelIndex root = model.index(0, 0);
    for (int row = 0; row < model.rowCount(root); ++row)
        texts.push_back(Text(model.index(row, 0, root)));
    return texts;
}

// The entries differ just enough for each filter to pick some and leave others: web1, Web2 and
// WEBX by case, nothing, everything, upper and zero as dummy objects. The window lists them sorted
// without regard to case, not in this order. An entry added here shows up in the expected rows of
// several tests.
constexpr const char* kObjects = R"(
[host web1]
ip=10.0.0.1
mac=00:11:22:33:44:55
comment=Mail relay
[host Web2]
ip=10.0.1.2
resolve=dynamic
type=router
[host WEBX]
ip=192.168.1.9
type=server
comment=RELAY two
[host nothing]
ip=0.0.0.0
[host db]
ip=10.0.0.7
comment=database
[global host dns]
ip=10.0.0.53
[range pool]
begin=10.1.0.10
end=10.1.0.99
comment=Dhcp pool
[range everything]
begin=0.0.0.0
end=255.255.255.255
[range upper]
begin=10.2.0.1
end=255.255.255.255
[network lan]
ip=10.0.0.0
mask=16
[network zero]
ip=0.0.0.0
mask=0
[network dmz]
ip=172.16.0.0
mask=24
comment=Servers
[service http]
port=80
proto=tcp
plugin=http
[service dns]
port=53
proto=udp
[service high]
port=1024
toport=65535
proto=tcp
[service alt]
port=8080
proto=tcp
comment=HTTP proxy
[protocol gre]
protonumber=47
[protocol esp]
protonumber=50
comment=Ipsec
[group servers]
member=web1
member=db
[group routers]
member=Web2
[group mixed]
member=servers
member=pool
)";

// The fixture owns the request while a test owns the window. The window is local to the test body
// and so goes first.
class ObjectFiltersTest : public ApplianceSessionTest {
protected:
    // Starts the appliance and shows a selection window for the given kinds. It returns null if
    // the start failed, so a caller has to check the pointer with ASSERT_TRUE before using it.
    std::unique_ptr<TforObjectSelectV2> Open(int commandVersion, TSelectKinds kinds)
    {
        StartApplianceWithAreas(commandVersion, {{"objects.txt", kObjects}});
        // A failed ASSERT in the start leaves only that function, and this one cannot use ASSERT
        // itself because it returns a value. The failure is therefore asked for and passed on as
        // null.
        if (HasFatalFailure())
            return nullptr;
        session->EnableErrorMessages(true);
        // Kept in a member and not in a local, because the window is built from it and lives on
        // after this function returns.
        request = std::make_unique<TFWObjectV2Select>(kinds, sboMultiSelect, 0, ssLocal | ssGlobal);
        auto window = std::make_unique<TforObjectSelectV2>(session.get(), TObjectFilterEvent(), *request, false);
        window->show();
        return window;
    }
    // Chooses a kind as a user would. In Qt setCurrentIndex does not emit activated, which is sent
    // for user choices only, so the signal is emitted by hand.
    static void Choose(TforObjectSelectV2& window, const char* kind)
    {
        window.cbObjectType->setCurrentIndex(window.cbObjectType->findText(kind));
        window.cbObjectType->activated(window.cbObjectType->currentIndex());
    }
    std::unique_ptr<TFWObjectV2Select> request;
};

TEST_F(ObjectFiltersTest, EachKindsDetailPageFiltersItsObjects)
{
    auto window = Open(9, TSelectKinds(skHosts | skRanges | skNetworks | skTcpServices | skUdpServices | skProtocols
                                       | skGroups | skServiceGroups));
    ASSERT_TRUE(window);
    QTreeView& tree = *window->vstObjectDB;
    // The detail panel belongs to one kind: none for "<Any>".
    EXPECT_FALSE(window->bAdvancedFilters->isEnabled());
    Choose(*window, "Hosts");
    ASSERT_TRUE(window->bAdvancedFilters->isEnabled());
    // The button is a toggle: this click opens the panel, and the one near the end of the test
    // closes it.
    QTest::mouseClick(window->bAdvancedFilters, Qt::LeftButton);
    // Asks whether the panel would be visible if the window were, so the answer does not depend on
    // the window system.
    EXPECT_TRUE(window->panFilterDetails->isVisibleTo(window.get()));
    EXPECT_EQ(window->pcFilterFields->currentWidget(), window->tsFilterHost);
    EXPECT_EQ(window->bAdvancedFilters->text(), "<< &Less");

    // A row's set function changes the window on top of what the earlier rows left there, so the
    // order of the rows matters and a row has to clear the fields it no longer wants.
    struct Case {
        const char* what;
        std::function<void()> set;
        Lines rows;
    };
    auto type = [](QLineEdit* edit, const char* text) {
        return [edit, text] { edit->setText(text); };
    };
    auto pick = [](QComboBox* box, int item) {
        return [box, item] { box->setCurrentIndex(item); };
    };
    // The address row still has the name web in force: of the three web hosts only web1 is in
    // 10.0.0. The next row empties the name, and db and dns join it.
    const Case hosts[] = {
        {"everything", [] {}, {"db", "dns", "nothing", "web1", "Web2", "WEBX"}},
        {"name in any case", type(window->eMainFilter, "web"), {"web1", "Web2", "WEBX"}},
        {"address", type(window->eHostAddress, "10.0.0."), {"web1"}},
        {"address and no name", type(window->eMainFilter, ""), {"db", "dns", "web1"}},
        {"MAC address", type(window->eHostMacAddress, "00:11"), {"web1"}},
        {"comment in any case", [&] {
             // A star takes the address out of the filter, and so does an empty MAC address, which
             // leaves the comment to decide alone.
             window->eHostAddress->setText("*");
             window->eHostMacAddress->setText("");
             // The leading star is needed because patterns start at the first character: it lets
             // "Mail relay" match as well as "RELAY two".
             window->eHostComment->setText("*relay");
         }, {"web1", "WEBX"}},
        {"host type", pick(window->cbHostHostType, 3), {"WEBX"}},
        {"resolution", [&] {
             // The host type row still worked on the hosts with relay in their comment. Both
             // conditions are lifted here, or Web2, a router without a comment, would not appear.
             window->eHostComment->setText("*");
             window->cbHostHostType->setCurrentIndex(0);
             window->cbHostResolveType->setCurrentIndex(2);
         }, {"Web2"}},
        {"scope", [&] {
             window->cbHostResolveType->setCurrentIndex(0);
             // The entry is looked up by its text, and dns is the one host stored as global.
             window->cbGlobalLocal->setCurrentIndex(window->cbGlobalLocal->findText("Global"));
         }, {"dns"}},
    };
    for (const Case& c : hosts) {
        SCOPED_TRACE(std::string("hosts: ") + c.what);
        c.set();
        // Changing a field does not filter by itself; the rows follow when Apply is clicked.
        window->bApplyFilter->click();
        EXPECT_EQ(Rows(tree), c.rows);
    }
    // Back to the first entry, or the kinds below would still be limited to global objects.
    window->cbGlobalLocal->setCurrentIndex(0);
    // Dummy objects are no matter from command version 3 on: the boxes are hidden.
    EXPECT_TRUE(window->cbHideDummyHosts->isHidden());

    // The panel stays asked for: the next kind shows its own page.
    const Case others[] = {
        {"ranges: start", [&] { Choose(*window, "Ranges"); window->eRangeStartIP->setText("10."); },
         {"pool", "upper"}},
        {"ranges: end", type(window->eRangeEndIP, "255."), {"upper"}},
        {"ranges: comment", [&] {
             window->eRangeEndIP->setText("*");
             window->eRangeComment->setText("DHCP");
         }, {"pool"}},
        {"networks: address", [&] { Choose(*window, "Networks"); window->eNetworkAddress->setText("1"); },
         {"dmz", "lan"}},
        {"networks: mask", type(window->eNetworkNetmask, "2"), {"dmz"}},
        {"networks: comment", [&] {
             // The mask is matched as a number of bits: 2* takes dmz with 24 and leaves lan with
             // 16. In dotted form both masks would begin with 255.
             window->eNetworkNetmask->setText("*");
             window->eNetworkAddress->setText("*");
             window->eNetworkComment->setText("servers");
         }, {"dmz"}},
        {"protocols: number", [&] { Choose(*window, "Protocols"); window->eProtocolNetmask->setText("5"); },
         {"esp"}},
        {"protocols: comment", [&] {
             // Numbers are matched as text from the left, so 5 found protocol 50 and not 47.
             window->eProtocolNetmask->setText("*");
             window->eProtocolComment->setText("IPSEC");
         }, {"esp"}},
        {"services: protocol", [&] { Choose(*window, "Services"); window->cbServiceProtocol->setCurrentIndex(2); },
         {"dns"}},
        {"services: port", [&] {
             window->cbServiceProtocol->setCurrentIndex(0);
             // The port is matched as text too: 80* takes both 80 and 8080.
             window->eServicePort->setText("80");
         }, {"alt", "http"}},
        {"services: plugin", type(window->eServicePluginName, "HTTP"), {"http"}},
        {"services: comment", [&] {
             // The plugin row ran with the port filter still set, and HTTP found the plugin stored
             // as http. The port filter also stays on for the comment row.
             window->eServicePluginName->setText("*");
             window->eServiceComment->setText("*proxy");
         }, {"alt"}},
        {"services: last port", [&] {
             window->eServicePort->setText("*");
             window->eServiceComment->setText("*");
             // The last port is a field of its own: 6* matches 65535, the end of the service high.
             window->eServicePortHigh->setText("6");
         }, {"high"}},
        {"services: ranges only", [&] {
             // Item 1 of the range box keeps services with a last port, and item 2 in the next row
             // keeps those without one.
             window->eServicePortHigh->setText("*");
             window->cbServiceRangeDisplay->setCurrentIndex(1);
         }, {"high"}},
        {"services: single ports only", pick(window->cbServiceRangeDisplay, 2), {"alt", "dns", "http"}},
        {"groups: contains", [&] { Choose(*window, "Groups"); window->eContainsNames->setText("db pool"); },
         {"mixed", "servers"}},
        {"groups: last name in any case", type(window->eContainsNames, "WEB"), {"routers", "servers"}},
        {"groups: does not contain", [&] {
             // A group passes if it has one of the names: servers holds db, and mixed holds pool.
             // Only direct members count, so WEB did not find mixed, which has web1 only through
             // servers. The star lifts this condition before the opposite one is tried.
             window->eContainsNames->setText("*");
             // Only the last name is folded and gets a star. Thus web2 does not match the member
             // Web2 and routers stays, while mixed goes because servers is its member.
             window->eNotContainsNames->setText("web2 servers");
         }, {"routers", "servers"}}, // "web2" as typed: not "Web2"
    };
    for (const Case& c : others) {
        SCOPED_TRACE(c.what);
        c.set();
        window->bApplyFilter->click();
        EXPECT_EQ(Rows(tree), c.rows);
    }

    // Without the panel only the name and scope filter.
    QTest::mouseClick(window->bAdvancedFilters, Qt::LeftButton);
    EXPECT_FALSE(window->panFilterDetails->isVisibleTo(window.get()));
    EXPECT_EQ(window->bAdvancedFilters->text(), "&More >>");
    window->bApplyFilter->click();
    // The names to leave out are still in their field, yet mixed is back: a closed panel takes no
    // part in the filter.
    EXPECT_EQ(Rows(tree), (Lines{"mixed", "routers", "servers"}));

    // Service groups have no detail page: the name filter empties and the button is off.
    window->eMainFilter->setText("x");
    Choose(*window, "Services Groups");
    EXPECT_EQ(window->eMainFilter->text(), "");
    EXPECT_FALSE(window->bAdvancedFilters->isEnabled());

    // "(" and ")" are never typed; an unreadable pattern is said and the rows stay.
    Choose(*window, "Hosts");
    QTest::mouseClick(window->bAdvancedFilters, Qt::LeftButton);
    window->eHostAddress->clear();
    // The keys are sent one by one, as typing does, so the edit can refuse the brackets. The texts
    // set elsewhere in this test do not go through the keyboard.
    QTest::keyClicks(window->eHostAddress, "(10)");
    EXPECT_EQ(window->eHostAddress->text(), "10");
    window->eHostAddress->setText("10.[0");
    window->bApplyFilter->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The search criteria is invalid.");
    EXPECT_EQ(Rows(tree), (Lines{"db", "dns", "nothing", "web1", "Web2", "WEBX"}));
    // Enter in a detail edit applies.
    window->eHostAddress->setText("192");
    // The address is the only condition here, and 192* fits just the address of WEBX.
    QTest::keyClick(window->eHostAddress, Qt::Key_Return);
    EXPECT_EQ(Rows(tree), Lines{"WEBX"});
}

TEST_F(ObjectFiltersTest, DummyHostsRangesAndNetworksHideAsTheirBoxesSay)
{
    // Command version 2 is used because the boxes for dummy objects are hidden from version 3 on.
    auto window = Open(2, TSelectKinds(skHosts | skRanges | skNetworks));
    ASSERT_TRUE(window);
    QTreeView& tree = *window->vstObjectDB;
    EXPECT_FALSE(window->cbHideDummyHosts->isHidden());
    struct Case {
        const char* kind;
        QCheckBox* box;
        Lines hidden, shown; // the box checked, then cleared
    };
    const Case cases[] = {
        {"Hosts", window->cbHideDummyHosts, {"db", "dns", "web1", "Web2", "WEBX"},
         {"db", "dns", "nothing", "web1", "Web2", "WEBX"}},
        {"Ranges", window->cbHideDummyRanges, {"pool"}, {"everything", "pool", "upper"}},
        {"Networks", window->cbHideDummyNetworks, {"dmz", "lan"}, {"dmz", "lan", "zero"}},
    };
    // Hosts start shown, ranges and networks hidden, the panel closed or open.
    EXPECT_FALSE(window->cbHideDummyHosts->isChecked());
    EXPECT_TRUE(window->cbHideDummyRanges->isChecked());
    EXPECT_TRUE(window->cbHideDummyNetworks->isChecked());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Choose(*window, c.kind);
        // The box is set outright and not toggled, so each row works whatever state the box starts
        // in.
        c.box->setChecked(true);
        window->bApplyFilter->click();
        EXPECT_EQ(Rows(tree), c.hidden);
        c.box->setChecked(false);
        window->bApplyFilter->click();
        EXPECT_EQ(Rows(tree), c.shown);
    }
}

TEST_F(ObjectFiltersTest, PicturesOfTheDetailPages)
{
    auto window = Open(2, TSelectKinds(skHosts | skRanges | skNetworks | skTcpServices | skUdpServices | skProtocols
                                       | skGroups));
    ASSERT_TRUE(window);
    window->resize(860, 640);
    Choose(*window, "Hosts");
    QTest::mouseClick(window->bAdvancedFilters, Qt::LeftButton);
    window->eMainFilter->setText("web");
    window->eHostComment->setText("*relay");
    window->bApplyFilter->click();
    EXPECT_EQ(Rows(*window->vstObjectDB), (Lines{"web1", "WEBX"}));
    // Pictures are written only if this variable names a folder. Without it the test still opens
    // each page and checks that the panel stays visible.
    const char* folder = std::getenv("OBJECTS_PICTURES");
    const std::pair<const char*, const char*> pages[] = {
        {"Hosts", "filter-hosts.png"},       {"Ranges", "filter-ranges.png"}, {"Networks", "filter-networks.png"},
        {"Protocols", "filter-protocols.png"}, {"Services", "filter-services.png"}, {"Groups", "filter-groups.png"}};
    for (const auto& [kind, picture] : pages) {
        // Hosts is already chosen and its filters are typed in. It is not chosen again, so the
        // picture shows them.
        if (std::string(kind) != "Hosts")
            Choose(*window, kind);
        window->vstObjectDB->expandAll();
        EXPECT_TRUE(window->panFilterDetails->isVisibleTo(window.get())) << kind;
        if (folder) {
            // Lets pending layout and paint events run before the window is grabbed.
            sessiontest::RunEvents(50);
            // The folder has to exist already, since saving a picture does not create it.
            EXPECT_TRUE(window->grab().save(QDir(folder).filePath(picture), "PNG"));
        }
    }
}

constexpr const char* kDirectory = R"(
[user uid=bob,ou=users,o=corp]
cn=Bob Builder
sn=Builder
uid=bob
[user uid=ann,ou=users,o=corp]
cn=Ann Analyst
sn=Analyst
uid=ann
)";

TEST_F(ObjectFiltersTest, TheUserPageSearchesByNameLoginCommonNameAccessOrRight)
{
    StartApplianceWithAreas(9, {{"objects.txt", kObjects}, {"users.txt", kDirectory}});
    // The directory is switched on and given its base before the window is built, so that users
    // can be asked for there.
    session->GetLdapInfo().Enabled = true;
    session->GetLdapInfo().BaseDN = "ou=users,o=corp";
    // With this setting a request for all users asks the user first, and the test counts those
    // questions.
    TTavrikConfiguration().SetUsersConfirmIfInternalLdap(true);
    // This test has its own request, declared before the window and so destroyed after it.
    TFWObjectV2Select request(TSelectKinds(skUsers | skHosts), sboMultiSelect, 0, ssLocal | ssGlobal);
    TforObjectSelectV2 window(session.get(), TObjectFilterEvent(), request, false);
    window.show();
    Choose(window, "Users");
    QTest::mouseClick(window.bAdvancedFilters, Qt::LeftButton);
    ASSERT_EQ(window.pcFilterFields->currentWidget(), window.tsFilterUser);
    EXPECT_FALSE(window.cbGlobalLocal->isEnabled()) << "users have no scope";
    ASSERT_EQ(ui.questions.size(), 1u) << "the first Apply of \"*\" is a general request";
    // Choosing the kind has already sent commands; the count lets the end of the test see that
    // more followed.
    const size_t before = Received().size();

    struct Case {
        const char* what;
        std::function<void()> set;
        Lines searches;
    };
    // Each row lists exactly the commands it must send. The fields carry over: bo, typed for the
    // login row, is searched again as a common name. The texts go out without case folding and
    // with a closing star, and the first letter button stands for three letters and makes three
    // searches.
    const Case cases[] = {
        {"name", [&] { window.eMainFilter->setText("web"); }, {"USER LIST sn=web*"}},
        {"letters", [&] { window.bUserNameFilters[0]->click(); },
         {"USER LIST sn=A*", "USER LIST sn=B*", "USER LIST sn=C*"}},
        {"login", [&] { window.rbUserId->setChecked(true); window.eMainFilter->setText("bo"); },
         {"USER LIST uid=bo*"}},
        {"common name", [&] { window.rbUserCn->setChecked(true); }, {"USER LIST cn=bo*"}},
        {"access", [&] {
             // The page in front decides what is searched for: on the access and rights pages the
             // typed name no longer appears in the command.
             window.pcUserFilterChoice->setCurrentWidget(window.tsUserAccess);
             window.rbAccessSSLVPN->setChecked(true);
         }, {"USER LIST TavrikAllowed-access=*xvpn*"}},
        {"base right", [&] { window.pcUserFilterChoice->setCurrentWidget(window.tsUserRights); },
         {"USER LIST TavrikAllowed-manage=*B*"}},
        {"modify right", [&] { window.rbModifyRight->setChecked(true); }, {"USER LIST TavrikAllowed-manage=*M*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Remembers how many commands were received before the row acts, so the comparison sees
        // only its own.
        const size_t from = Received().size();
        c.set();
        // A letter button starts its searches at once. Clicking Apply as well would send more
        // commands than the row lists.
        if (std::string(c.what) != "letters")
            window.bApplyFilter->click();
        const Lines all = Received();
        EXPECT_EQ(Lines(all.begin() + long(from), all.end()), c.searches);
    }
    EXPECT_GT(Received().size(), before);
    // The list of other rights can be used only while its radio button is the one chosen.
    EXPECT_FALSE(window.cbOtherRights->isEnabled());
    window.rbOtherRight->setChecked(true);
    EXPECT_TRUE(window.cbOtherRights->isEnabled());
    EXPECT_EQ(ui.questions.size(), 1u) << "searches by a pattern ask nothing";
    // "All" on the name page is a general request again: asked once more.
    window.pcUserFilterChoice->setCurrentWidget(window.tsUserName);
    // The name page has to be in front again first, since the rows above left the rights page
    // there.
    window.bUserNameFilters[8]->click();
    EXPECT_EQ(ui.questions.size(), 2u);
    if (const char* folder = std::getenv("OBJECTS_PICTURES")) {
        window.resize(860, 640);
        sessiontest::RunEvents(50);
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("filter-users.png"), "PNG"));
    }
}

} // namespace
