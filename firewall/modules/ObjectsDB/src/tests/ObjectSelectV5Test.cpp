// The firmware-5 host and service choices against the stateful emulator at
// command version 1: the pages offered, the names and operators returned,
// the rows that stay on top, the search, the user part read from the
// directory, and a cancel that leaves the caller's record alone.

#include "firewall/modules/ObjectsDB/src/FHostObjectSelectV5.h"
#include "firewall/modules/ObjectsDB/src/FServiceObjectSelectV5.h"
#include "firewall/modules/ObjectsDB/src/FUserListsV5.h"
#include "firewall/modules/ObjectsDB/src/ObjectGridV5.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/StringList.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>

namespace {

using namespace OFWObjectsV5_0;
using Lines = std::vector<std::string>;

// Writes a PNG only when OBJECTS_PICTURES names a folder; without the variable it returns at once,
// so an ordinary run neither waits nor touches the disk.
void Picture(QWidget& widget, const char* name)
{
    if (const char* folder = std::getenv("OBJECTS_PICTURES")) {
        // Pending events run before the grab, so that layout and painting still queued for the
        // dialog can reach the picture.
        sessiontest::RunEvents(30);
        EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(QString(name) + ".png"), "PNG"));
    }
}

// The user test leans on two details here: the last name begins with S, so sam is looked for under
// the tab "S, T, U, V", and the row is found by the full DN.
constexpr const char* kDirectory = R"(
[user uid=sam,ou=users,o=corp]
Sn=Sampson
GivenName=Sam
cn=Sam Sampson
Uid=sam
[usergroup cn=admins,ou=groups,o=corp]
description=Administrators
member=uid=sam,ou=users,o=corp
)";

// Reads the rows in the order the grid holds them at that moment, so calling it again after a sort
// gives the new order.
Lines Column(const QTreeWidget* grid, int column)
{
    Lines texts;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        texts.push_back(grid->topLevelItem(i)->text(column).toStdString());
    return texts;
}

// The match is exact and case-sensitive, the first one from the top wins, and nullptr means that
// no row has the text.
QTreeWidgetItem* Row(QTreeWidget* grid, const QString& name, int column = 0)
{
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        if (grid->topLevelItem(i)->text(column) == name)
            return grid->topLevelItem(i);
    return nullptr;
}

// Acts as a mouse click on a row. The ASSERT leaves only this helper when the row is missing; the
// calling lambda goes on with the row that was current before.
void Choose(QTreeWidget* grid, const QString& name)
{
    QTreeWidgetItem* row = Row(grid, name);
    ASSERT_TRUE(row) << name.toStdString();
    grid->setCurrentItem(row);
    // setCurrentItem does not emit itemClicked, so the signal is sent by hand for the dialog's
    // click handler to run.
    emit grid->itemClicked(row, 0);
}

class ObjectSelectV5Test : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        StartApplianceWithAreas(1, {{"users.txt", kDirectory},
                                    {"ldap.txt", "[directory]\nkind=internal\nState=1\nMethod=PLAIN\n"}});
        // The session is replaced by a new one so that RequestedLevel can be set before Connect;
        // the four flags together make 0x47.
        session.reset();
        session = NewSession("admin", "admin");
        session->RequestedLevel = 0x1 | 0x2 | 0x4 | 0x40;
        ASSERT_TRUE(session->Connect()) << Trace();
        session->EnableErrorMessages(true);
    }
    // The session's own configuration: objects added through it are what the dialogs list, and the
    // pointers returned can be compared with SelectedObject after the choice.
    TFWObjectConfig& Base() { return session->GetObjectConfigV5(); }
    // Shares its name with the function that runs the host dialog; the argument types pick the
    // overload, two strings here and a TFWObjectSelectConfig there.
    TFWHost* Host(const char* name, const char* address)
    {
        TFWHost* host = Base().AddHost();
        host->Name = name;
        host->Address = address;
        return host;
    }
    TFWNetwork* Network(const char* name, const char* address, const char* mask)
    {
        TFWNetwork* network = Base().AddNetwork();
        network->Name = name;
        network->Address = address;
        network->Mask = mask;
        return network;
    }
    TFWService* Service(const char* name, const char* protocol, const char* port)
    {
        TFWService* service = Base().AddService();
        service->Name = name;
        service->Protocol = protocol;
        service->Port = port;
        return service;
    }
    // Runs the host choice, act working on the dialog before OK (or Cancel when act leaves it open).
    bool Host(TFWObjectSelectConfig& select, const std::function<void(TdlgHostObjectSelect&)>& act,
              uint8_t initialKind = 1)
    {
        // The handler is registered first because the next call runs the dialog and returns only
        // once it has closed; act works on the form in between.
        OnModal<TdlgHostObjectSelect>("dlgHostObjectSelect", act);
        return ExecuteHostObjectSelectV5(session.get(), select, initialKind, {});
    }
    // exclude may be null, which stands for no exclusions. The handler is registered before the
    // call for the same reason as in the host version.
    bool Service(TFWObjectSelectConfig& select, const TStringList* exclude,
                 const std::function<void(TdlgServiceObjectSelectV5&)>& act)
    {
        OnModal<TdlgServiceObjectSelectV5>("dlgServiceObjectSelectV5", act);
        return ExecuteServiceObjectSelectV5(session.get(), select, exclude);
    }
};

// The fixture adds a network and a network group but no host, so a page must be both asked for and
// have something to list. The two user pages are filled from kDirectory.
TEST_F(ObjectSelectV5Test, PagesFollowTheKindsAskedAndTheObjectsThereAre)
{
    Network("office", "192.168.1.0", "255.255.255.0");
    TFWGroup* sites = Base().AddNetworkGroup();
    sites->Name = "sites";
    sites->Members.Add("office");
    struct Case {
        uint16_t kinds;
        std::vector<bool> pages; // user, user group, host, host group, network, network group
        bool userPart;
    };
    // The last row asks only for hosts, of which there are none: every page is hidden even though
    // OfferAny is set, since <Any> alone does not keep a page open.
    const Case cases[] = {
        {kDestinationKindsV5, {false, false, false, false, true, true}, false},
        {kSourceKindsV5, {true, true, false, false, true, true}, true},
        {selHostV5, {false, false, false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        TFWObjectSelectConfig select;
        select.Kinds = c.kinds;
        select.OfferAny = true;
        std::vector<bool> pages;
        bool userPart = false, noObjects = false;
        // act presses no button, so the dialog ends as cancelled; the result is ignored because
        // only what was visible matters here.
        Host(select, [&](TdlgHostObjectSelect& dialog) {
            for (int page = 0; page < 6; ++page)
                pages.push_back(dialog.pcMain->isTabVisible(page));
            userPart = dialog.edUserName->isVisible() && dialog.labAt->isVisible();
            noObjects = dialog.labNoObjects->isVisible();
        });
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(userPart, c.userPart);
        // The "no objects" label is expected exactly when all six pages are hidden, which among
        // these cases is the last one.
        EXPECT_EQ(noObjects, c.pages == std::vector<bool>(6, false));
    }
}

// Follows a choice from the row clicked to the four fields of the record, with the user part
// passing through unchanged.
TEST_F(ObjectSelectV5Test, TheChoiceComesBackAsNamesObjectAndOperator)
{
    TFWHost* web = Host("web", "192.168.1.80");
    Host("mail", "192.168.1.25");
    struct Case {
        const char* name;
        std::string userIn;
        uint8_t options;
        QString row;
        bool negate;
        std::string address, user;
        TFWObject* object;
        uint8_t op;
    };
    const Case cases[] = {
        {"any user, a host negated", "any", 2, "web", true, "web", "any", web, 1},
        {"no authentication, <Any>", "", 2, "<Any>", false, "any", "", nullptr, 0},
        {"<none>", "", 2, "<none>", false, "", "", nullptr, 0},
        {"operators not allowed", "", 0, "web", true, "web", "", web, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFWObjectSelectConfig select;
        select.Kinds = kSourceKindsV5;
        select.OfferAny = select.OfferNone = true;
        select.Options = c.options;
        select.UserName = c.userIn;
        bool negateEnabled = true;
        QString shownUser;
        ASSERT_TRUE(Host(select, [&](TdlgHostObjectSelect& dialog) {
            shownUser = dialog.edUserName->text();
            dialog.pcMain->setCurrentIndex(TdlgHostObjectSelect::pgHost);
            Choose(dialog.grHost, c.row);
            negateEnabled = dialog.btOpNe->isEnabled();
            if (c.negate && negateEnabled)
                dialog.btOpNe->click();
            dialog.bOK->click();
        }));
        // The user part has two special values: "any" is shown as <Any> and an empty name as <No
        // Auth>. Both must come back as they went in, not as the text shown.
        EXPECT_EQ(shownUser, c.userIn == "any" ? "<Any>" : "<No Auth>");
        EXPECT_EQ(negateEnabled, c.options == 2 && c.row != "<Any>");
        EXPECT_EQ(select.AddressName, c.address);
        EXPECT_EQ(select.UserName, c.user);
        EXPECT_EQ(select.SelectedObject, c.object);
        EXPECT_EQ(select.Operator, c.op);
    }
}

// User and object are separate parts of one choice: picking sam on the user page must not disturb
// the host that came in with the record.
TEST_F(ObjectSelectV5Test, AUserReadFromTheDirectoryStandsBeforeTheObject)
{
    TFWHost* web = Host("web", "192.168.1.80");
    TFWObjectSelectConfig select;
    select.Kinds = kSourceKindsV5;
    select.OfferAny = true;
    select.SelectedObject = web;
    select.AddressName = "web";
    ASSERT_TRUE(Host(select, [&](TdlgHostObjectSelect& dialog) {
        EXPECT_EQ(dialog.pcMain->currentIndex(), TdlgHostObjectSelect::pgHost) << "the page of the chosen object";
        EXPECT_EQ(dialog.edHostName->text(), "web");
        dialog.pcMain->setCurrentIndex(TdlgHostObjectSelect::pgUser);
        // The letter tab comes first, since the row is looked up in the grid as that tab fills it.
        dialog.frmUserList->Tabs->setCurrentIndex(7); // "S, T, U, V"
        // Making the row current is enough for the user list to pass the login on; unlike Choose,
        // no click is emitted. Column 1 holds the DN, while the edit receives the uid.
        dialog.frmUserList->Grid->setCurrentItem(Row(dialog.frmUserList->Grid, "uid=sam,ou=users,o=corp", 1));
        EXPECT_EQ(dialog.edUserName->text(), "sam");
        Picture(dialog, "host-select-v5");
        dialog.bOK->click();
    }));
    EXPECT_EQ(select.UserName, "sam");
    EXPECT_EQ(select.AddressName, "web");
    EXPECT_EQ(select.SelectedObject, web);
}

// The hosts are added in neither name nor address order, so each expected list can only come from
// sorting.
TEST_F(ObjectSelectV5Test, SpecialRowsLeadInEitherOrderAndTheSearchFindsTheFirstAddress)
{
    Host("zeta", "192.168.1.9");
    Host("alpha", "192.168.1.30");
    Host("mid", "10.0.0.1");
    TFWObjectSelectConfig select;
    select.Kinds = kDestinationKindsV5;
    select.OfferAny = select.OfferNone = true;
    EXPECT_FALSE(Host(select, [&](TdlgHostObjectSelect& dialog) {
        QTreeWidget* grid = dialog.grHost;
        EXPECT_EQ(Column(grid, 0), (Lines{"<Any>", "<none>", "alpha", "mid", "zeta"}));
        grid->sortByColumn(0, Qt::DescendingOrder);
        EXPECT_EQ(Column(grid, 0), (Lines{"<Any>", "<none>", "zeta", "mid", "alpha"}));
        grid->sortByColumn(1, Qt::AscendingOrder);
        EXPECT_EQ(Column(grid, 0), (Lines{"<Any>", "<none>", "mid", "zeta", "alpha"})) << "dotted order";
        // The search picks its first match in text order, not in the order shown: zeta stands
        // higher in the grid, yet alpha becomes current.
        QTest::keyClicks(dialog.tsHost->edSearch, "192.168");
        EXPECT_EQ(grid->currentItem()->text(0), "alpha") << "\"192.168.1.30\" sorts before \"192.168.1.9\"";
        dialog.tsHost->edSearch->setText("nothing");
        // A search without a match goes back to the first row instead of staying on alpha.
        EXPECT_EQ(grid->currentItem()->text(0), "<Any>");
        QTest::keyClicks(dialog.tsHost->edSearch, "");
        dialog.tsHost->edSearch->setText("z");
        EXPECT_EQ(grid->currentItem()->text(0), "zeta");
        // A changed choice that is cancelled.
        dialog.btOpNe->click();
    }));
    // Rows were selected and the operator button clicked, but without OK nothing may reach the
    // record: the name stays empty, the operator 0 and the object null.
    EXPECT_TRUE(select.AddressName.empty());
    EXPECT_EQ(select.Operator, 0);
    EXPECT_FALSE(select.SelectedObject);
}

// Three filters work together: the protocol bits, RangesOnly, which keeps only ports written as
// first:last, and the names in exclude. gre-svc is in no expected list, as no case asks for more
// than UDP and TCP.
TEST_F(ObjectSelectV5Test, ServicesListedFollowProtocolsRangesAndExclusions)
{
    Service("web", "tcp", "80");
    Service("high", "tcp", "1024:65535");
    Service("dns", "udp", "53");
    Service("gre-svc", "gre", "1");
    Service("mid", "tcp", "1024:2048");
    Service("a1000", "tcp", "1000");
    Service("a2000", "tcp", "2000");
    struct Case {
        const char* name;
        uint8_t protocols;
        bool rangesOnly;
        Lines exclude;
        Lines rows; // sorted by port
    };
    // With no protocol bit set no service passes, and only <Any> remains. RangesOnly drops web,
    // a1000, a2000 and dns for their single ports and leaves high and mid.
    const Case cases[] = {
        {"no protocol", 0, false, {}, {"<Any>"}},
        {"udp", kSelectUdp, false, {}, {"<Any>", "dns"}},
        {"ranges only", kSelectUdp | kSelectTcp, true, {}, {"<Any>", "high", "mid"}},
        {"excluded", kSelectUdp | kSelectTcp, false, {"dns", "web"}, {"<Any>", "a1000", "high", "mid", "a2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFWObjectSelectConfig select;
        select.Kinds = selServiceV5 | selServiceGroupV5;
        select.OfferAny = true;
        select.Protocols = c.protocols;
        select.RangesOnly = c.rangesOnly;
        TStringList exclude;
        for (const std::string& name : c.exclude)
            exclude.Add(name);
        Lines rows;
        Service(select, c.exclude.empty() ? nullptr : &exclude, [&](TdlgServiceObjectSelectV5& dialog) {
            dialog.grService->sortByColumn(2, Qt::AscendingOrder);
            rows = Column(dialog.grService, 0);
        });
        // high and mid both start at port 1024, so their order between themselves is left open;
        // only the rows around them are checked.
        if (std::string(c.name) == "excluded") {
            // 1000, then 1024:2048 and 1024:65535 (same first port), then 2000.
            ASSERT_EQ(rows.size(), 5u);
            EXPECT_EQ(rows[1], "a1000");
            EXPECT_EQ(rows[4], "a2000");
        } else {
            EXPECT_EQ(rows, c.rows);
        }
    }
}

// Runs the dialog twice on the same record, so that the second run starts from the operator and
// the service the first one left.
TEST_F(ObjectSelectV5Test, ServiceOperatorsAndGroupsComeBack)
{
    TFWService* high = Service("high", "tcp", "1024:65535");
    TFWGroup* web = Base().AddServiceGroup();
    web->Name = "webgroup";
    web->Members.Add("high");
    TFWObjectSelectConfig select;
    select.Kinds = selServiceV5 | selServiceGroupV5;
    select.OfferAny = true;
    select.Protocols = kSelectUdp | kSelectTcp;
    select.Options = kSelectOperators;
    bool disabledOnAny = false;
    ASSERT_TRUE(Service(select, nullptr, [&](TdlgServiceObjectSelectV5& dialog) {
        Choose(dialog.grService, "<Any>");
        // All three operator buttons must be off on <Any>; choosing high afterwards has to enable
        // them again, or the click on ">" below would do nothing.
        disabledOnAny = !dialog.btOpLt->isEnabled() && !dialog.btOpNe->isEnabled() && !dialog.btOpGt->isEnabled();
        Choose(dialog.grService, "high");
        dialog.btOpGt->click();
        Picture(dialog, "service-select-v5");
        dialog.bOK->click();
    }));
    EXPECT_TRUE(disabledOnAny);
    EXPECT_EQ(select.ServiceName, "high");
    EXPECT_EQ(select.SelectedObject, high);
    EXPECT_EQ(select.Operator, 3);

    // The record still holds operator 3, so ">" must come up pressed. Moving to the group page and
    // confirming then has to reset it to 0.
    ASSERT_TRUE(Service(select, nullptr, [&](TdlgServiceObjectSelectV5& dialog) {
        EXPECT_EQ(dialog.btOpGt->isChecked(), true) << "the operator that came in";
        dialog.pcMain->setCurrentIndex(TdlgServiceObjectSelectV5::pgServiceGroup);
        // No row is picked on this page; webgroup, the only service group, is returned because it
        // is current once the page is shown.
        dialog.bOK->click();
    }));
    EXPECT_EQ(select.ServiceName, "webgroup");
    EXPECT_EQ(select.SelectedObject, web);
    EXPECT_EQ(select.Operator, 0) << "no operator but \"=\" for a group";
}

// Calls GroupRowComment directly, with no dialog or session, on a group built in memory.
TEST(ObjectGridV5, AGroupWithoutCommentShowsItsMembersCutAt64)
{
    TFWGroup group(okHostGroup);
    group.Members.Add("web");
    group.Members.Add("mail");
    EXPECT_EQ(GroupRowComment(group), "web, mail");
    for (int i = 0; i < 10; ++i)
        group.Members.Add("server-number-" + std::to_string(i));
    const std::string cut = GroupRowComment(group);
    // "web, mail" has 9 characters and each further member adds 17 with its separator, 179 in all.
    // The text is cut to 64 and "..." brings it to 67.
    EXPECT_EQ(cut.size(), 67u);
    EXPECT_TRUE(cut.ends_with("..."));
    // A comment of the group's own replaces the member list entirely, however long that list is.
    group.Comment = "own";
    EXPECT_EQ(GroupRowComment(group), "own");
}

} // namespace
