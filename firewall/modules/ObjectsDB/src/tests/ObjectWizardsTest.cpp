// The object creation wizards, called through the module's exports as
// another module calls them and driven offscreen, against the emulator at
// command version 9: the lines each sends, the object it returns, the checks
// that refuse an input before anything is sent, a creation the appliance
// refuses, an edit that is cancelled, and the global box.

#include "firewall/modules/ObjectsDB/src/ObjectWizardExports.h"
#include "firewall/modules/src/model/OFWObjectNames.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "compo/FCustomWizard.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELIPEdit.h"
#include "tests/support/Plugin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// A function-local static: the module is set up on the first call and shared by the tests that
// follow, so functions fetched from it stay usable from one test to the next.
TestPlugin& Module()
{
    static TestPlugin module("objectsmod.so");
    return module;
}

// One token gives both the symbol to look up and, through decltype, its type, so the two cannot
// drift apart. The function must be declared in an included header.
#define EXPORT(name) Module().Get<decltype(&name)>(#name)

using TWizardExport = bool (*)(TFirewallSession*, TFWObjectV2**);

// Each entry serves a test: web and webs are names already taken, ntp becomes Global_ntp, lan is
// the network that gets edited, and intranet holds its analyser as "http" where kAnalysers writes
// HTTP.
constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1

[global host ntp]
ip=192.168.100.123

[network lan]
ip=10.0.0.0
mask=24
comment=servers

[servicegroup webs]

[service intranet]
port=8080
proto=tcp
plugin=http
)";

// bob is the first member handed to the user-group wizard; staff is the name that "Staff" must
// collide with, whatever the letter case.
constexpr const char* kDirectory = R"(
[user uid=bob,ou=users,o=corp]
sn=Builder
uid=bob

[usergroup cn=staff,ou=groups,o=corp]
member=uid=bob,ou=users,o=corp
)";

// The same DN as in kDirectory; it serves to fetch the user and again inside the expected command,
// so it must be changed in both places.
const std::string kBob = "uid=bob,ou=users,o=corp";

// The protocol analysers of the intrusion prevention, by protocol.
constexpr const char* kAnalysers = R"(
[plugin 00 HTTP]
proto=tcp
[plugin 00 DNS]
proto=udp
[plugin 00 FTP]
proto=tcp
)";

// The lines sent, the analyser lists that the service wizard reads aside.
Lines WithoutAnalyserLists(Lines lines)
{
    // The service wizard asks for this list when it opens and again when the protocol changes.
    // Removing each copy lets a test compare just the lines that change something.
    std::erase(lines, std::string("CONFIG ZEL PLUGIN LIST"));
    return lines;
}

// Looks through all descendants, so controls on a page not yet shown are found too. Both the
// object name and the Control type must fit, or the result is null and the test is marked as
// failed without being stopped.
template <class Control> Control* Find(TforCustomWizard& wizard, const char* name)
{
    auto* control = wizard.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// setText replaces the whole content and goes round the key filter. That is how "Carter, jr"
// reaches the check behind the button, although a typed comma would be dropped by the edit.
void Type(TforCustomWizard& wizard, const char* name, const std::string& text)
{
    if (auto* edit = Find<QLineEdit>(wizard, name))
        edit->setText(AnsiToQString(text));
}

// Text that is no full address may be passed as well: the refusal cases use "10.0.0" and an empty
// string to leave the address incomplete.
void Address(TforCustomWizard& wizard, const char* name, const std::string& address)
{
    if (auto* edit = Find<TZELIPEdit>(wizard, name))
        edit->SetIpAddress(address);
}

// Expected messages are given by number and looked up in the translation table, so the tests do
// not depend on the wording.
std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// Pairs the symbol to call with the object name of the form it opens. Both are plain strings that
// the compiler cannot check, so renaming an export or a form means changing them here.
struct TWizardCall {
    const char* exportName;
    const char* form;
};
const TWizardCall kNetwork{"NetworkCreationWizardV2", "forNetworkWizardV2"};
const TWizardCall kRange{"RangeCreationWizardV2", "forRangeWizardV2"};
const TWizardCall kProtocol{"ProtocolCreationWizardV2", "forProtocolWizardV2"};
const TWizardCall kGroup{"GroupCreationWizardV2", "forGroupWizardV2"};
const TWizardCall kServiceGroup{"ServiceGroupCreationWizardV2", "forServiceGroupWizardV2"};
const TWizardCall kUserGroup{"UserGroupCreationWizardV2", "forUserGroupWizardV2"};
const TWizardCall kUser{"UserCreationWizardV2", "forUserWizardV2"};
const TWizardCall kHost{"HostCreationWizardV2", "forHostWizardV2"};
const TWizardCall kService{"ServiceCreationWizardV2", "forServiceWizardV2"};

// Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
// sent by hand for handlers such as the one that reloads the analysers.
void Choose(TforCustomWizard& wizard, const char* name, int index)
{
    if (auto* list = Find<QComboBox>(wizard, name)) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
}

// Moves to the wizard's page "Optional".
void NextPage(TforCustomWizard& wizard)
{
    // The same button finishes on the last page. This helper therefore suits the host and service
    // wizards, which have a second page; on a one-page wizard the click would commit.
    wizard.bNext->click();
}

// There is no SetUp of its own: each test calls Open first, which lets a test choose the
// administrator's rights before the session connects.
class ObjectWizardsTest : public ApplianceSessionTest {
protected:
    // An empty list of rights stands for every right, as the first cases of the global box test
    // rely on.
    void Open(std::vector<std::string> rights = {})
    {
        // The folder is a member because QTemporaryDir deletes its folder when destroyed, and the
        // appliance uses it as its state after Open has returned.
        stateFolder = std::make_unique<QTemporaryDir>();
        for (const auto& [fileName, text] :
             {std::pair{"objects.txt", kObjects}, {"users.txt", kDirectory}, {"zel.txt", kAnalysers}}) {
            QFile file(stateFolder->filePath(fileName));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        StartAppliance([&](appliance::Config& c) {
            c.state = stateFolder->path().toStdString();
            c.users = {appliance::User("admin", "admin", rights)};
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        TTavrikConfiguration().SetDynamicLoading(false);
        // Written on every Open, so that a test starts with the global box hidden whatever an
        // earlier one left. A test that wants the box must turn it on after Open.
        TTavrikConfiguration().WriteBool("ShowGlobalConfiguration", false);
        session->EnableErrorMessages(true);
        session->GetLdapInfo().Enabled = true;
        session->GetObjectList().LoadAll(true);
        // No object has this name, so the search has to go through every kind before it gives up,
        // and the reading is done before the mark is set.
        session->GetObjectList().FindObjectAnyKind("nothing"); // every container read
        // Taken last, so that the lines of connecting and loading are not counted in the first
        // Sent().
        mark_ = Received().size();
    }

    // The lines received since the last call, keepalives aside.
    Lines Sent() { return ReceivedSince(mark_); }

    // Runs the wizard's export on the slot with act on its form.
    bool Run(const TWizardCall& call, TFWObjectV2*& object, const std::function<void(TforCustomWizard&)>& act)
    {
        // Registered before the export is called, as that call returns only when the wizard
        // closes. If act leaves the wizard open it is cancelled and the export returns false.
        OnWizard(call.form, act);
        // The exports named in the constants share one signature, so a single cast serves them
        // all. The symbol is looked up by its name at run time.
        auto wizard = reinterpret_cast<TWizardExport>(Module().Get<void*>(call.exportName));
        // object goes in as well as out: null asks for a new object, an existing one for an edit,
        // and after success it points to the object filed.
        return wizard(session.get(), &object);
    }

    // The user-group wizard with bob as its initial member.
    bool RunWithBob(TFWObjectV2*& object, const std::function<void(TforCustomWizard&)>& act)
    {
        // bob is owned here and handed on as a raw pointer, so he has to live until the export has
        // returned.
        std::unique_ptr<TFWUserV2> bob = session->GetObjectList().GetUsers().UserByDN(kBob);
        OnWizard(kUserGroup.form, act);
        return EXPORT(ShowUserGroupWizardWithMember)(session.get(), &object, bob.get());
    }

    // Position in the lines received so far; Sent() starts from it and moves it on, so each call
    // reports only what came since the one before.
    size_t mark_ = 0;
};

// Runs the whole path for each kind: fill the form, finish, compare the commands, then look the
// returned object up again in the session's lists.
TEST_F(ObjectWizardsTest, EachWizardSendsItsCreationLinesAndReturnsTheFiledObject)
{
    Open();
    struct Case {
        TWizardCall call;
        std::function<void(TforCustomWizard&)> fill;
        Lines lines;
        std::string name;
        TFWObjectType kind;
    };
    const std::vector<Case> cases = {
        {kNetwork,
         [](TforCustomWizard& w) {
             Type(w, "edName", "dmz");
             Address(w, "ipNetwork", "172.16.5.0");
             Type(w, "edDescription", "perimeter");
         },
         {"CONFIG OBJECT NETWORK NEW name=\"dmz\" ip=172.16.5.0 mask=255.255.255.0 comment=\"perimeter\""}, "dmz",
         fwoNETWORK},
        {kRange,
         [](TforCustomWizard& w) {
             Type(w, "edName", "pool");
             Address(w, "ipLowest", "10.0.2.100");
             Address(w, "ipHighest", "10.0.2.199");
         },
         {"CONFIG OBJECT HOST NEW name=\"pool\" begin=10.0.2.100 end=10.0.2.199"}, "pool", fwoRANGE},
        {kProtocol,
         [](TforCustomWizard& w) {
             Type(w, "edName", "gre");
             Type(w, "edNumber", "47");
             Type(w, "edDescription", "tunnels");
         },
         {"CONFIG OBJECT PROTOCOL NEW name=\"gre\" protonumber=47 comment=\"tunnels\""}, "gre", fwoPROTOCOL},
        {kGroup, [](TforCustomWizard& w) { Type(w, "edName", "servers"); },
         // A new group is created, then its comment and members are sent.
         {"CONFIG OBJECT GROUP NEW name=servers", "CONFIG OBJECT GROUP new name=servers comment=\"\" update=1"},
         "servers", fwoGROUP},
        {kServiceGroup,
         [](TforCustomWizard& w) {
             Type(w, "edName", "mails");
             Type(w, "edDescription", "smtp and imap");
         },
         {"CONFIG OBJECT SERVICEGROUP NEW name=mails comment=\"smtp and imap\"",
          "CONFIG OBJECT SERVICEGROUP new name=mails comment=\"smtp and imap\" update=1"},
         "mails", fwoSERVICEGROUP},
        {kHost,
         [](TforCustomWizard& w) {
             Type(w, "edName", "mail");
             // Entry 2 of the list is what the command calls resolve=manual, a host that still
             // needs an address of its own.
             Choose(w, "cbResolve", 2);
             Address(w, "ipHost", "10.0.0.25");
             // The MAC address, the host type and the description are filled in after moving on;
             // name and address belong to the first page.
             NextPage(w);
             Type(w, "edMac", "00-1a-2B-3c-4D-5e"); // stored with ":"
             Choose(w, "cbHostType", 2);
             Type(w, "edDescription", "mail relay");
         },
         // The current form sends no host kind.
         {"CONFIG OBJECT HOST NEW name=\"mail\" ip=10.0.0.25 resolve=manual mac=00:1a:2B:3c:4D:5e comment=\"mail relay\""},
         "mail", fwoHOST},
        {kService,
         [](TforCustomWizard& w) {
             Type(w, "edName", "games");
             // The range button is clicked before the ports are entered, as the wizard starts on a
             // single port.
             Find<QRadioButton>(w, "rbPortRange")->click();
             Type(w, "edMin", "27000");
             Type(w, "edMax", "27000"); // equal ports are a range too
             Choose(w, "cbProtocol", 1);
             NextPage(w);
             Type(w, "edDescription", "lan games");
         },
         // The analysers of TCP when shown, of UDP once chosen.
         {"CONFIG ZEL PLUGIN LIST", "CONFIG ZEL PLUGIN LIST",
          "CONFIG OBJECT SERVICE NEW name=\"games\" port=27000 toport=27000 proto=udp comment=\"lan games\""},
         "games", fwoSERVICE},
    };
    // The cases share one session and what they create stays filed, so every case needs a name
    // that no earlier one has used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.exportName);
        TFWObjectV2* object = nullptr;
        EXPECT_TRUE(Run(c.call, object, [&](TforCustomWizard& w) {
            c.fill(w);
            // The fills for host and service have already moved to the last page, so for each
            // wizard this click is the one that commits.
            w.bNext->click();
        }));
        EXPECT_EQ(Sent(), c.lines);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetDisplayName(), c.name);
        // An unchanged state means that the object counts as stored: a later commit of everything
        // would not send it again.
        EXPECT_EQ(object->State, fwsUNCHANGED);
        // Pointers are compared, not names: the wizard must return the very object that the
        // container holds rather than a copy.
        EXPECT_EQ(session->GetObjectList().FindObject(c.name, c.kind, false), object) << "filed in its container";
    }
    // The text after << is evaluated only if the check fails, which is when a first message
    // exists, so front() is not called on an empty list.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

// Group and first member travel in one command. The form gets only the short name "team", while
// the object returned shows the full DN under ou=groups.
TEST_F(ObjectWizardsTest, TheUserGroupWizardCreatesTheGroupWithItsFirstMember)
{
    Open();
    TFWObjectV2* object = nullptr;
    EXPECT_TRUE(RunWithBob(object, [](TforCustomWizard& w) {
        Type(w, "edName", "team");
        w.bNext->click();
    }));
    EXPECT_EQ(Sent(), Lines{"USER GROUP CREATE \"team\" \"" + kBob + "\""});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetDisplayName(), "cn=team,ou=groups,o=corp");
    EXPECT_EQ(object->State, fwsUNCHANGED);
}

// Each case breaks one rule and names both the message and the field that must receive the focus,
// so it also pins down which check comes first.
TEST_F(ObjectWizardsTest, AnInputThatFailsItsCheckShowsItsMessageAndSendsNothing)
{
    Open();
    struct Case {
        const char* what;
        TWizardCall call;
        std::function<void(TforCustomWizard&)> fill;
        int message;
        const char* focus;
    };
    // These helpers build the fill functions. The inner lambda copies its values, since it runs
    // long after the parameters of the outer one are gone.
    auto network = [](std::string name, std::string address, std::string mask) {
        return [=](TforCustomWizard& w) {
            Type(w, "edName", name);
            Address(w, "ipNetwork", address);
            Address(w, "ipMask", mask);
        };
    };
    auto range = [](std::string lowest, std::string highest) {
        return [=](TforCustomWizard& w) {
            Type(w, "edName", "pool");
            Address(w, "ipLowest", lowest);
            Address(w, "ipHighest", highest);
        };
    };
    // Fills nothing but the name. That suits cases where the name itself is refused and those
    // where the next thing missing is the point: "team" fails for want of a member, "ipip" for
    // want of a number.
    auto named = [](std::string name) { return [=](TforCustomWizard& w) { Type(w, "edName", name); }; };
    auto user = [](std::string lastName, std::string login, std::string mail) {
        return [=](TforCustomWizard& w) {
            Type(w, "edName", lastName);
            Type(w, "edLogin", login);
            Type(w, "edMail", mail);
        };
    };
    // The host and service wizards end on their page "Optional".
    auto host = [](std::string name, int resolve, std::string address, std::string mac) {
        return [=](TforCustomWizard& w) {
            Type(w, "edName", name);
            Choose(w, "cbResolve", resolve);
            Address(w, "ipHost", address);
            // The move to the second page must raise no message, even with a bad name on the
            // first: just one message is expected over both clicks, and the focus then has to be
            // on the field at fault.
            NextPage(w);
            Type(w, "edMac", mac);
        };
    };
    auto service = [](std::string name, bool single, std::string first, std::string last) {
        return [=](TforCustomWizard& w) {
            Type(w, "edName", name);
            Find<QRadioButton>(w, single ? "rbPort" : "rbPortRange")->click();
            Type(w, single ? "edPort" : "edMin", first);
            // Filled for a single port as well; those cases pass an empty text, so the end of the
            // range plays no part.
            Type(w, "edMax", last);
            NextPage(w);
        };
    };
    // Order matters where several things are wrong: "two words" has no addresses either, yet the
    // name's message is expected. Limits differ by kind: a range of addresses needs two different
    // ones, while a range of ports may be 27000 to 27000 but not start at 65535.
    const std::vector<Case> cases = {
        {"a host's name", kNetwork, network("web", "172.16.0.0", "255.255.0.0"), 1807, "edName"},
        {"the word any", kGroup, named("any"), 1807, "edName"},
        {"a reserved name", kNetwork, network("Network_x", "172.16.0.0", "255.255.0.0"), 99, "edName"},
        {"network 0.0.0.0", kNetwork, network("dmz", "0.0.0.0", "255.0.0.0"), 97, "ipNetwork"},
        {"a mask with a hole", kNetwork, network("dmz", "172.16.0.0", "255.0.255.0"), 98, "ipMask"},
        {"a host mask", kNetwork, network("dmz", "172.16.0.1", "255.255.255.255"), 98, "ipMask"},
        {"a range name with a blank", kRange, named("two words"), 1792, "edName"},
        {"no highest address", kRange, range("10.0.0.1", ""), 1794, "ipHighest"},
        {"equal addresses", kRange, range("10.0.0.9", "10.0.0.9"), 1795, "ipLowest"},
        {"addresses in the wrong order", kRange, range("10.0.0.9", "10.0.0.2"), 1795, "ipLowest"},
        {"protocol number 0", kProtocol, named("ipip"), 1798, "edNumber"},
        {"a group name with a comma", kGroup, named("a,b"), 1818, "edName"},
        {"a service group name with a bracket", kServiceGroup, named("web[1]"), 1808, "edName"},
        {"a service group's name", kServiceGroup, named("webs"), 1807, "edName"},
        {"a user group name ending in !", kUserGroup, named("team!"), 1819, "edName"},
        {"an empty user group name", kUserGroup, named(""), 1819, "edName"},
        {"a user group's name", kUserGroup, named("Staff"), 1807, "edName"},
        {"no first member", kUserGroup, named("team"), 1820, "bMember"},
        {"a user without a last name", kUser, user("", "carl", ""), 1648, "edName"},
        {"a last name with a comma", kUser, user("Carter, jr", "carl", ""), 99, "edName"},
        {"no login", kUser, user("Carter", "", ""), 1242, "edLogin"},
        {"a login with a blank", kUser, user("Carter", "c arl", ""), 1242, "edLogin"},
        {"a mail without its domain", kUser, user("Carter", "carl", "carl@"), 1827, "edMail"},
        {"a mail with an empty label", kUser, user("Carter", "carl", "carl@corp..example"), 1827, "edMail"},
        {"a host name with a blank", kHost, host("two words", 0, "10.0.0.9", ""), 1805, "edName"},
        {"a static host without its address", kHost, host("srv", 0, "10.0.0", ""), 1806, "ipHost"},
        {"a semi-dynamic host without its address", kHost, host("srv", 2, "", ""), 1806, "ipHost"},
        {"a MAC address of five bytes", kHost, host("srv", 0, "10.0.0.9", "00:11:22:33:44"), 1752, "edMac"},
        {"a MAC address with a bad byte", kHost, host("srv", 0, "10.0.0.9", "00:11:22:33:44:G5"), 1752, "edMac"},
        {"a service name with a comma", kService, service("a,b", true, "80", ""), 1814, "edName"},
        {"no port", kService, service("srv", true, "", ""), 1815, "edPort"},
        {"port 0", kService, service("srv", true, "0", ""), 1815, "edPort"},
        {"a range from 65535", kService, service("srv", false, "65535", "65535"), 1815, "edMin"},
        {"a range ending below its start", kService, service("srv", false, "2000", "1999"), 1816, "edMax"},
        {"a range without its end", kService, service("srv", false, "2000", ""), 1816, "edMax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list grows over the whole session, so it is emptied for each case and the count of
        // one below refers to that case alone.
        ui.messages.clear();
        TFWObjectV2* object = nullptr;
        std::string focused;
        // The refused wizard is still open when act returns and is then cancelled, hence false.
        EXPECT_FALSE(Run(c.call, object, [&](TforCustomWizard& w) {
            c.fill(w);
            w.bNext->click();
            EXPECT_TRUE(w.isVisible()) << "the wizard stays open";
            EXPECT_TRUE(w.bNext->isEnabled());
            // The focus may sit on an inner part of a compound control such as the address edit,
            // so the search climbs through the parents until the expected name turns up. Without a
            // match focused stays empty and the comparison below fails.
            if (QWidget* focus = w.focusWidget())
                for (QWidget* at = focus; at && focused.empty(); at = at->parentWidget())
                    if (at->objectName() == c.focus)
                        focused = c.focus;
        }));
        EXPECT_EQ(object, nullptr);
        // A service wizard reads its analysers even when the input is refused, so only those lines
        // are left out; anything else that was sent fails the case.
        EXPECT_EQ(WithoutAnalyserLists(Sent()), Lines{});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, Msg(c.message));
        EXPECT_EQ(ui.messages[0].kind, 1);
        EXPECT_EQ(focused, c.focus);
    }
}

// Covers three ways through the user wizard: a user created with every field, a filled form that
// is cancelled, and an object of another kind passed in.
TEST_F(ObjectWizardsTest, TheUserWizardCreatesADirectoryUser)
{
    Open();
    TFWObjectV2* object = nullptr;
    // Counted before the wizard runs, since kDirectory already supplies a user; the later checks
    // are relative to this number.
    const int users = int(session->GetObjectList().GetUsers().Users.size());
    ASSERT_TRUE(Run(kUser, object, [](TforCustomWizard& w) {
        Type(w, "edName", "Carter");
        Type(w, "edLogin", "carl");
        Type(w, "edFirstName", "Carl");
        Type(w, "edMail", "carl@corp.example");
        Type(w, "edPhone", "+33 (0)4 55");
        Type(w, "edDescription", "night shift");
        w.bNext->click();
    })) << Trace();
    const Lines sent = Sent();
    ASSERT_FALSE(sent.empty());
    // Only the first command is compared in full. Mail, phone and description are checked by what
    // is read back further down.
    EXPECT_EQ(sent[0], "USER CREATE \"carl\" \"Carter\" \"Carl\"");
    ASSERT_NE(object, nullptr);
    auto* carl = static_cast<TFWUserV2*>(object);
    EXPECT_EQ(carl->DN, "uid=carl,ou=users,o=corp");
    EXPECT_EQ(int(session->GetObjectList().GetUsers().Users.size()), users + 1) << "filed in the user container";
    // Fetches the user again by DN, so the fields checked come from this second object and not
    // from the one the wizard filled.
    std::unique_ptr<TFWUserV2> shown = session->GetObjectList().GetUsers().UserByDN(carl->DN);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetMail(), "carl@corp.example") << "read back from the appliance";
    EXPECT_EQ(shown->GetPhone(), "+33 (0)4 55");
    EXPECT_EQ(shown->GetDescription(), "night shift");

    TFWObjectV2* cancelled = nullptr;
    // act fills in valid data and returns without clicking, so a user that was prepared for the
    // form must not stay behind in the container.
    EXPECT_FALSE(Run(kUser, cancelled, [](TforCustomWizard& w) {
        Type(w, "edName", "Doe");
        Type(w, "edLogin", "jdoe");
    }));
    EXPECT_EQ(int(session->GetObjectList().GetUsers().Users.size()), users + 1) << "a cancelled wizard leaves no user";
    // A host is passed where a user is expected. The export is called directly, without a form
    // handler, because it must return false before any wizard opens.
    TFWObjectV2* host = session->GetObjectList().FindObjectAnyKind("web");
    EXPECT_FALSE(EXPORT(UserCreationWizardV2)(session.get(), &host)) << "not a user";
}

TEST_F(ObjectWizardsTest, TheNetworkAddressProposesItsMask)
{
    Open();
    TFWObjectV2* object = nullptr;
    Run(kNetwork, object, [](TforCustomWizard& w) {
        auto* mask = Find<TZELIPEdit>(w, "ipMask");
        for (const auto& [address, proposed] : {std::pair{"10.1.0.0", "255.255.0.0"}, {"10.1.1.1", "255.255.255.254"},
                                                {"10.0.0.0", "255.0.0.0"}, {"10.1.2.0", "255.255.255.0"}}) {
            Address(w, "ipNetwork", address);
            EXPECT_EQ(mask->GetIpAddress(), proposed) << address;
        }
    });
}

// keyClicks sends real key events, so the filters run, unlike with Type. Each field has its own
// rules for the same character.
TEST_F(ObjectWizardsTest, TheEditsFilterTheKeysTypedIntoThem)
{
    Open();
    TFWObjectV2* object = nullptr;
    Run(kNetwork, object, [](TforCustomWizard& w) {
        auto* name = Find<QLineEdit>(w, "edName");
        // The blank and "#" each turn into "_", while "@" is dropped without a substitute: 10 keys
        // leave 9 characters.
        QTest::keyClicks(name, "my net#1@x");
        EXPECT_EQ(name->text().toStdString(), "my_net_1x");
        auto* description = Find<QLineEdit>(w, "edDescription");
        // A description keeps its blanks but loses quotation marks, "#" and "@".
        QTest::keyClicks(description, "a \"b\" #c@d");
        EXPECT_EQ(description->text().toStdString(), "a b cd");
    });
    TFWObjectV2* group = nullptr;
    Run(kUserGroup, group, [](TforCustomWizard& w) {
        auto* name = Find<QLineEdit>(w, "edName");
        // Blanks are allowed in a user group's name, so only "!" and the brackets disappear.
        QTest::keyClicks(name, "sales team!(eu)");
        EXPECT_EQ(name->text().toStdString(), "sales teameu");
    });
    TFWObjectV2* user = nullptr;
    Run(kUser, user, [](TforCustomWizard& w) {
        auto* name = Find<QLineEdit>(w, "edName");
        // The apostrophe and blanks survive in a last name; brackets, comma and "~" do not. The
        // login below is stricter and drops the blank too.
        QTest::keyClicks(name, "O'Brien (jr), ~x");
        EXPECT_EQ(name->text().toStdString(), "O'Brien jr x");
        auto* login = Find<QLineEdit>(w, "edLogin");
        QTest::keyClicks(login, "o brien@eu");
        EXPECT_EQ(login->text().toStdString(), "obrieneu");
    });
}

// Here the input is valid and the refusal comes from the appliance, so unlike in the check cases
// the command is sent and only its result is undone.
TEST_F(ObjectWizardsTest, ARefusedCreationLeavesNothingFiledAndCancelReturnsFalse)
{
    Open({"base", "object"}); // no modification right: the appliance refuses the change
    TFWObjectV2* object = nullptr;
    EXPECT_FALSE(Run(kNetwork, object, [](TforCustomWizard& w) {
        Type(w, "edName", "dmz");
        Address(w, "ipNetwork", "172.16.5.0");
        w.bNext->click();
        EXPECT_TRUE(w.isVisible()) << "a refused commit keeps the wizard open";
    }));
    const Lines sent = Sent();
    // Looks for the command anywhere among the lines received, so other lines around it do not
    // matter.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "CONFIG OBJECT NETWORK NEW name=\"dmz\" ip=172.16.5.0 mask=255.255.255.0"),
              sent.end());
    EXPECT_EQ(object, nullptr);
    // The object made for the attempt must be gone from the container too, or "dmz" would count as
    // taken on the next try.
    EXPECT_EQ(session->GetObjectList().FindObject("dmz", fwoNETWORK, false), nullptr);
}

// Edits the same network twice, first cancelled and then finished. The second run also proves that
// nothing of the first one leaked into the object.
TEST_F(ObjectWizardsTest, AnEditSendsTheUpdateAndACancelledOneLeavesTheObjectAsItWas)
{
    Open();
    TFWObjectV2* lan = session->GetObjectList().FindObject("lan", fwoNETWORK, false);
    ASSERT_NE(lan, nullptr);
    auto& network = static_cast<TFWNetworkV2&>(*lan);

    // A non-null object turns the wizard into an editor of that object.
    TFWObjectV2* object = lan;
    EXPECT_FALSE(Run(kNetwork, object, [](TforCustomWizard& w) {
        // The name and the global box are locked during an edit, as together they decide which
        // object the command addresses.
        EXPECT_TRUE(Find<QLineEdit>(w, "edName")->isReadOnly());
        EXPECT_FALSE(Find<QCheckBox>(w, "cbGlobal")->isEnabled());
        Address(w, "ipNetwork", "10.9.0.0");
        Type(w, "edDescription", "moved");
    }));
    // Both fields were changed in the form, yet the object has to keep its address, comment and
    // state after the cancel.
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(network.GetAddress(), "10.0.0.0");
    EXPECT_EQ(network.GetComment(), "servers");
    EXPECT_EQ(network.State, fwsUNCHANGED) << "a later commit of everything sends nothing";

    // Only the description is retyped, but the command carries every property, with update=1 to
    // mark an existing object. The mask stored as 24 goes out as 255.255.255.0.
    EXPECT_TRUE(Run(kNetwork, object, [](TforCustomWizard& w) {
        Type(w, "edDescription", "server farm");
        w.bNext->click();
    }));
    // An edit works on the caller's object in place; the pointer must not be exchanged for a new
    // one.
    EXPECT_EQ(object, lan);
    EXPECT_EQ(Sent(), Lines{"CONFIG OBJECT NETWORK NEW name=\"lan\" ip=10.0.0.0 mask=255.255.255.0 "
                            "comment=\"server farm\" update=1"});
    EXPECT_EQ(network.GetComment(), "server farm");
}

// The other wizards edit an object passed to them; this one refuses it with a message, opens no
// form and leaves the caller's pointer as it was.
TEST_F(ObjectWizardsTest, TheUserGroupWizardCreatesOnly)
{
    Open();
    TFWObjectV2* lan = session->GetObjectList().FindObject("lan", fwoNETWORK, false);
    TFWObjectV2* object = lan;
    EXPECT_FALSE(EXPORT(UserGroupCreationWizardV2)(session.get(), &object));
    EXPECT_EQ(object, lan);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Not a new UserGroup !");
}

TEST_F(ObjectWizardsTest, TheGlobalBoxFollowsTheSettingAndTheRights)
{
    struct Case {
        const char* what;
        std::vector<std::string> rights;
        bool setting;
        bool visible, checked, enabled;
    };
    // With both rights the user decides. With only one of them the box shows the sole possible
    // value and is disabled. The first case is hidden but still enabled and unchecked, so a new
    // object is local.
    const Case cases[] = {
        {"hidden without the setting", {}, false, false, false, true},
        {"every right: free to choose", {}, true, true, false, true},
        {"only the global right: global and fixed", {"base", "modify", "globalobject"}, true, true, true, false},
        {"only the object right: local and fixed", {"base", "modify", "object"}, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rights are fixed when the appliance starts, so every case ends the running one and opens
        // another; the harness tears down the last one itself.
        TearDown();
        Open(c.rights);
        // Has to follow Open, which writes false to the same setting.
        TTavrikConfiguration().WriteBool("ShowGlobalConfiguration", c.setting);
        TFWObjectV2* object = nullptr;
        Run(kRange, object, [&](TforCustomWizard& w) {
            auto* box = Find<QCheckBox>(w, "cbGlobal");
            EXPECT_EQ(box->isVisible(), c.visible);
            EXPECT_EQ(box->isChecked(), c.checked);
            EXPECT_EQ(box->isEnabled(), c.enabled);
        });
    }
    // The setting is kept outside the session, so it is put back for the tests that run after this
    // one.
    TTavrikConfiguration().WriteBool("ShowGlobalConfiguration", false);
}

// Ticking the box changes the name that is checked for duplicates: "ntp" is looked up as
// Global_ntp and "web" as Global_web.
TEST_F(ObjectWizardsTest, TheGlobalBoxLooksForTheQualifiedName)
{
    Open();
    TTavrikConfiguration().WriteBool("ShowGlobalConfiguration", true);
    TFWObjectV2* object = nullptr;
    EXPECT_FALSE(Run(kNetwork, object, [](TforCustomWizard& w) {
        // The name is held by an object of another kind, a host, and still blocks the network:
        // names must be unique across kinds.
        Type(w, "edName", "ntp");
        Address(w, "ipNetwork", "172.16.0.0");
        Find<QCheckBox>(w, "cbGlobal")->setChecked(true);
        w.bNext->click();
    }));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Msg(1807)) << "Global_ntp is a host";
    EXPECT_EQ(Sent(), Lines{});

    EXPECT_TRUE(Run(kNetwork, object, [](TforCustomWizard& w) {
        // Without the box this same name is refused for a network because of the local host web;
        // with it, the qualified name is free.
        Type(w, "edName", "web");
        Address(w, "ipNetwork", "172.16.0.0");
        Find<QCheckBox>(w, "cbGlobal")->setChecked(true);
        w.bNext->click();
    })) << "the local host web does not hold Global_web";
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetDisplayName(), "Global_web");
    TTavrikConfiguration().WriteBool("ShowGlobalConfiguration", false);
}

// Checks the filter function itself, with no form. It returns the character to insert, which may
// be a substitute such as "_", or 0 to drop the key. "@" shows the difference between fields:
// dropped in an object name, kept in a range name.
TEST(ObjectWizardKeys, TheFieldsFilterTypedCharacters)
{
    struct Case {
        TWizardKeyFilter filter;
        char key, typed;
    };
    const Case cases[] = {
        {TWizardKeyFilter::ObjectName, ' ', '_'}, {TWizardKeyFilter::ObjectName, '<', '_'},
        {TWizardKeyFilter::ObjectName, '@', 0},   {TWizardKeyFilter::ObjectName, ',', 0},
        {TWizardKeyFilter::ObjectName, 'a', 'a'}, {TWizardKeyFilter::RangeName, '#', '_'},
        {TWizardKeyFilter::RangeName, '@', '@'},  {TWizardKeyFilter::UserGroupName, ' ', ' '},
        {TWizardKeyFilter::UserGroupName, '!', 0}, {TWizardKeyFilter::UserGroupName, '~', 0},
        {TWizardKeyFilter::Description, '"', 0},  {TWizardKeyFilter::Description, '#', 0},
        {TWizardKeyFilter::Description, ',', ','},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterWizardKey(c.filter, c.key), c.typed) << int(c.filter) << " " << c.key;
}

} // namespace

namespace {

// Waits for the wizard's controls to come back after a look-up; the event
// loop runs meanwhile (the window is not blocked).
bool AnswerArrives(TforCustomWizard& w)
{
    // The name edit stands for all the controls, which are disabled and enabled together around a
    // look-up.
    return sessiontest::RunEventsUntil([&] { return Find<QLineEdit>(w, "edName")->isEnabled(); });
}

} // namespace

// The look-up runs while the event loop goes on, so the test checks the form twice: locked right
// after the click, then filled and usable again once the answer is there.
TEST_F(ObjectWizardsTest, ResolveFillsTheOtherFieldWithoutBlockingTheWizard)
{
    Open();
    struct Case {
        const char* what;
        std::string name, address;
        bool success;
        std::string nameAfter, addressAfter;
    };
    const Case cases[] = {
        {"a name gives its address, whatever the address held", "localhost", "10.9.9.9", true, "localhost",
         "127.0.0.1"},
        {"an address without a name gives the name", "", "127.0.0.1", true, "localhost", "127.0.0.1"},
        {"a name the resolver does not know", "no-such-host.invalid", "10.9.9.9", false, "no-such-host.invalid",
         "10.9.9.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        TFWObjectV2* object = nullptr;
        Run(kHost, object, [&](TforCustomWizard& w) {
            Type(w, "edName", c.name);
            Address(w, "ipHost", c.address);
            Find<QPushButton>(w, "bResolve")->click();
            // Tested before any event runs, so the click itself must have disabled the controls.
            EXPECT_FALSE(Find<QLineEdit>(w, "edName")->isEnabled()) << "the controls wait for the answer";
            ASSERT_TRUE(AnswerArrives(w));
            EXPECT_TRUE(Find<QPushButton>(w, "bResolve")->isEnabled());
            EXPECT_EQ(QStringToAnsi(Find<QLineEdit>(w, "edName")->text()), c.nameAfter);
            EXPECT_EQ(Find<TZELIPEdit>(w, "ipHost")->GetIpAddress(), c.addressAfter);
        });
        if (c.success) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].kind, 1);
            // The resolver's text differs between systems, so only the form is checked: an error
            // number, possibly negative, then " : " and the reason.
            EXPECT_TRUE(QString::fromStdString(ui.messages[0].text).contains(QRegularExpression("^-?[0-9]+ : ")))
                << ui.messages[0].text;
        }
    }
    // Names are resolved on this side; the appliance receives no command for it.
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(ObjectWizardsTest, APeriodicHostWhoseNameIsUnknownIsCreatedWithAddressZero)
{
    Open();
    TFWObjectV2* object = nullptr;
    EXPECT_TRUE(Run(kHost, object, [](TforCustomWizard& w) {
        Type(w, "edName", "no-such-host.invalid");
        // Entry 1 is sent as resolve=dynamic. No address is entered, which a static host would be
        // refused for.
        Choose(w, "cbResolve", 1);
        NextPage(w);
        w.bNext->click();
        // Finishing first looks the name up and closes the wizard only afterwards. Returning from
        // act before that would get the wizard cancelled, so the events run until it is hidden.
        sessiontest::RunEventsUntil([&] { return !w.isVisible(); });
    }));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<TFWHostV2*>(object)->GetAddress(), "0.0.0.0");
    EXPECT_EQ(Sent(), Lines{"CONFIG OBJECT HOST NEW name=\"no-such-host.invalid\" ip=0.0.0.0 resolve=dynamic"});
}

TEST_F(ObjectWizardsTest, TheServiceWizardListsTheAnalysersOfItsProtocolAndKeepsAnEditedOne)
{
    Open();
    // Reads the list as it stands at the time of the call, so it can be compared before and after
    // the protocol changes.
    auto entries = [](TforCustomWizard& w) {
        Lines texts;
        auto* plugins = Find<QComboBox>(w, "cbPlugin");
        for (int i = 0; i < plugins->count(); ++i)
            texts.push_back(QStringToAnsi(plugins->itemText(i)));
        return texts;
    };
    TFWObjectV2* object = nullptr;
    ASSERT_TRUE(Run(kService, object, [&](TforCustomWizard& w) {
        Type(w, "edName", "syslog");
        Type(w, "edPort", "514");
        // The wizard starts on TCP: <None> comes first, then the TCP analysers in the order of
        // kAnalysers, without DNS.
        EXPECT_EQ(entries(w), (Lines{"<None>", "HTTP", "FTP"}));
        Choose(w, "cbProtocol", 1);
        EXPECT_EQ(entries(w), (Lines{"<None>", "DNS"}));
        // The choice falls back to <None> with a new protocol, since an index kept from the old
        // list would point to another analyser.
        EXPECT_EQ(Find<QComboBox>(w, "cbPlugin")->currentIndex(), 0);
        NextPage(w);
        // With UDP chosen, entry 1 is DNS; the same index meant HTTP a moment before.
        Choose(w, "cbPlugin", 1);
        w.bNext->click();
    }));
    // The current form carries no analyser; the service holds it.
    EXPECT_EQ(WithoutAnalyserLists(Sent()), Lines{"CONFIG OBJECT SERVICE NEW name=\"syslog\" port=514 proto=udp"});
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<TFWServiceV2*>(object)->GetPlugin(), "DNS");
    // Edited, a TCP service keeps its protocol list disabled and finds its analyser whatever its letter case.
    object = session->GetObjectList().FindObject("intranet", fwoSERVICE, false);
    ASSERT_NE(object, nullptr);
    // Starts from the stored service: its fields must show in the form before anything is typed,
    // and only the port is then changed.
    EXPECT_TRUE(Run(kService, object, [](TforCustomWizard& w) {
        auto* protocol = Find<QComboBox>(w, "cbProtocol");
        EXPECT_FALSE(protocol->isEnabled());
        EXPECT_EQ(protocol->currentText(), "TCP");
        EXPECT_TRUE(Find<QRadioButton>(w, "rbPort")->isChecked());
        EXPECT_EQ(Find<QLineEdit>(w, "edPort")->text(), "8080");
        // The service holds "http" and the list offers "HTTP", so the entry has to be found
        // without regard to letter case.
        EXPECT_EQ(Find<QComboBox>(w, "cbPlugin")->currentText(), "HTTP");
        Type(w, "edPort", "8081");
        NextPage(w);
        w.bNext->click();
    }));
    EXPECT_EQ(WithoutAnalyserLists(Sent()),
              Lines{"CONFIG OBJECT SERVICE NEW name=\"intranet\" port=8081 proto=tcp update=1"});
    // An analyser left alone keeps the spelling it was stored with and is not rewritten as the
    // list's "HTTP".
    EXPECT_EQ(static_cast<TFWServiceV2*>(object)->GetPlugin(), "http");
}

// Useful without pictures as well: it checks that one click leads to the second page and that
// nothing is sent up to there.
TEST_F(ObjectWizardsTest, PicturesOfTheOptionalPages)
{
    Open();
    struct Case {
        TWizardCall call;
        std::function<void(TforCustomWizard&)> fill;
        const char* picture;
    };
    const Case cases[] = {
        {kHost,
         [](TforCustomWizard& w) {
             Type(w, "edName", "printer2");
             Address(w, "ipHost", "10.0.1.12");
             NextPage(w);
             Type(w, "edMac", "00:1B:44:11:3A:B7");
             Type(w, "edDescription", "second floor");
         },
         "wizard-host-optional.png"},
        {kService,
         [](TforCustomWizard& w) {
             Type(w, "edName", "syslog");
             Type(w, "edPort", "514");
             NextPage(w);
             Type(w, "edDescription", "remote logs");
         },
         "wizard-service-optional.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        TFWObjectV2* object = nullptr;
        // The form is left open on its last page, so the wizard is cancelled and returns false
        // although the input is complete.
        EXPECT_FALSE(Run(c.call, object, [&](TforCustomWizard& w) {
            c.fill(w);
            // Pages count from 0, so 1 is the second and last one; that is also why the button now
            // reads "&Finish", the "&" marking its shortcut key.
            EXPECT_EQ(w.PageIndex(), 1);
            EXPECT_EQ(w.bNext->text(), "&Finish");
            // The picture is taken only when the variable names a folder; the checks above run
            // either way.
            if (const char* folder = std::getenv("OBJECTS_PICTURES")) {
                sessiontest::RunEvents(50);
                EXPECT_TRUE(w.grab().save(QDir(folder).filePath(c.picture), "PNG"));
            }
        }));
    }
    EXPECT_EQ(WithoutAnalyserLists(Sent()), Lines{});
}
