/*
 * Opens the parameters window on new items, existing items and groups of appliances, types into
 * its fields and presses OK or Cancel with real mouse events. Prepare decides the mode: a null
 * entity with a kind makes a new item, an entity alone is edited, and a list of clients turns on
 * multi-edit. After OK, Result points to the item and TakeCreated hands over a new one. The later
 * tests plug a collection double into CollectInfos, which records its calls and changes the
 * clients it is given, to see when OK and the buttons run it and what reaches the project.
 */
#include "console/dialogs/FMultiParameters.h"

#include "console/project/OProject.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/GX_Outlook.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The shift clears the four top bits of the set. This needs an unsigned type, since a signed one
// would shift copies of the sign bit back in.
constexpr TKindSet kAllKinds = ~TKindSet(0) >> 4;   // kinds 0 to 59

// Expected texts are looked up by number in the translation container, so the tests do not depend
// on their wording.
std::string Message(int number) { return GlobalTranslationContainer().GetMessage(number); }

// Presses OK and gives the text of the box that comes up.
std::string BoxOnOk(TforMultiParameters& window)
{
    // Stays empty when no box comes up, which the address test reads as an accepted OK.
    std::string text;
    // The script has to be in place before the click, because a modal box holds up mouseClick
    // until it is closed.
    ModalScript boxes({[&](QWidget* box) {
        text = BoxText(box);
        CloseBox(box);
    }});
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    return text;
}

// Fills in what OK demands of a general page: a name and, where the kind has a connection, an
// address, a login and two equal passwords. isVisibleTo looks only at the widgets up to the page,
// so it answers correctly even when the page is not on screen.
void FillGeneral(const TEntityFields& fields, const char* name)
{
    fields.edName->setText(name);
    if (fields.panConnection->isVisibleTo(fields.page)) {
        fields.edAddress->setText("192.0.2.10");
        fields.edLogin->setText("admin");
        fields.edPassword->setText("pw");
        fields.edConfirm->setText("pw");
    }
}

TEST(MultiParameters, EachKindGetsItsPageAndANewItemOfItsClass)
{
    DialogTestApp();
    struct Case {
        uint8_t kind;
        TParametersPage page;
        // type_info cannot be copied. The objects typeid refers to live as long as the program, so
        // a reference is enough.
        const std::type_info& type;
    };
    // Kinds 26 and 24 share the network page but differ at the end of the loop: 24 is the one case
    // here that hides the connection panel.
    const Case cases[] = {
        {11, ppClient, typeid(TClient)},           {19, ppStation, typeid(TCockpitStation)},
        {21, ppComputer, typeid(TEntity)},          {26, ppNetwork, typeid(TEntity)},
        {24, ppNetwork, typeid(TEntity)},           {30, ppHardware, typeid(TEntity)},
        {kKindNote, ppNote, typeid(TEntity)},       {kKindTopology, ppTopology, typeid(TTopologyEntity)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TProject project;
        TforMultiParameters window(project, false);
        window.Prepare(nullptr, c.kind, kAllKinds, false, nullptr);
        window.show();
        ASSERT_EQ(window.pcPages->currentIndex(), c.page);
        // Relies on the order of TParametersPage: the pages up to ppHardware have the general
        // fields, while the note and topology pages come after it and are filled in below.
        if (c.page <= ppHardware)
            FillGeneral(window.Fields[c.page], "Item");
        // Without a selected topology OK is refused with message 1236, as a later test shows.
        if (c.page == ppTopology)
            window.tvTopology->setCurrentItem(window.tvTopology->topLevelItem(0));
        if (c.page == ppNote)
            window.memNote->setPlainText("  Call the ISP first  ");
        QTest::mouseClick(window.bOK, Qt::LeftButton);
        ASSERT_EQ(window.result(), QDialog::Accepted);
        std::unique_ptr<TEntity> created = window.TakeCreated();
        ASSERT_NE(created, nullptr);
        // typeid of the dereferenced pointer gives the class the object was created with, so a
        // plain TEntity made in place of a TClient would fail here.
        EXPECT_EQ(typeid(*created), c.type);
        EXPECT_EQ(created->ObjectType(), c.kind);
        if (c.page <= ppHardware) {
            EXPECT_EQ(created->Name(), "Item");
        }
        if (c.page == ppNote) {
            // The blanks typed around the note are expected to be trimmed.
            EXPECT_EQ(created->Description, "Call the ISP first");
        }
        EXPECT_EQ(window.Fields[ppNetwork].panConnection->isVisibleTo(window.Fields[ppNetwork].page), c.kind != 24);
    }
}

TEST(MultiParameters, AnotherKindInTheBarShowsItsCategoryPage)
{
    DialogTestApp();
    TProject project;
    TClient client("Paris HQ");
    client.SetObjectType(11);
    client.SetAddress("192.0.2.1");
    client.SetLogin("admin");
    client.SetPassword("pw");
    TforMultiParameters window(project, false);
    window.Prepare(&client, kKindNone, kAllKinds, false, nullptr);
    window.show();
    EXPECT_EQ(window.labName->text(), "Paris HQ");
    window.Fields[ppClient].edName->setText("Paris HQ (new)");
    struct Case {
        uint8_t kind;
        TParametersPage page;
    };
    // The order counts: kKindCollector is expected on the page that 27 has just opened, and 12 has
    // to bring back the client page with its contents.
    const Case cases[] = {{22, ppComputer}, {27, ppNetwork}, {kKindCollector, ppNetwork}, {12, ppClient}, {31, ppNote}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ASSERT_TRUE(window.ClickKind(c.kind));
        EXPECT_EQ(window.CurrentKind(), c.kind);
        EXPECT_EQ(window.pcPages->currentIndex(), c.page);   // a reporting kind keeps the page
        EXPECT_EQ(window.labKind->text().toStdString(), KindDisplayName(c.kind));
    }
    // kAllKinds does contain bit 4, so being in the set is not enough for a kind to be offered.
    EXPECT_FALSE(window.ClickKind(4));   // an older model is never offered
    // The loop ended on kind 31, which has the note page. Going back to 12, a client kind like the
    // original 11, lets OK write to the same object.
    ASSERT_TRUE(window.ClickKind(12));
    EXPECT_EQ(window.Fields[ppClient].edName->text(), "Paris HQ (new)");   // the copy kept what was typed
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.Result(), &client);
    EXPECT_EQ(client.Name(), "Paris HQ (new)");
    EXPECT_EQ(client.ObjectType(), 12);
    EXPECT_TRUE(project.Modified());
}

TEST(MultiParameters, ASingleKindHidesTheBarAndAHiddenKindIsKept)
{
    DialogTestApp();
    TProject project;
    TClient old("Old box");
    old.SetObjectType(5);   // an older model
    old.SetAddress("192.0.2.5");
    old.SetLogin("admin");
    old.SetPassword("pw");
    old.Company = "ACME";
    TforMultiParameters window(project, false);
    // An empty set offers no kind, so the bar is hidden. The item's own kind, 5, must then survive
    // OK instead of being replaced by an offered one.
    window.Prepare(&old, kKindNone, 0, false, nullptr);
    window.show();
    EXPECT_FALSE(window.obKinds->isVisible());
    window.edCompany->setText("ACME Corp");
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.Result(), &old);
    EXPECT_EQ(old.ObjectType(), 5);
    EXPECT_EQ(old.Company, "ACME Corp");
    EXPECT_FALSE(project.Modified());   // only client fields changed
}

TEST(MultiParameters, AKindChangeAcrossClassesLeavesTheItemAlone)
{
    DialogTestApp();
    TProject project;
    TClient client("Lyon");
    client.SetObjectType(11);
    TforMultiParameters window(project, false);
    window.Prepare(&client, kKindNone, kAllKinds, false, nullptr);
    window.show();
    // 11 belongs to TClient and 21 to TEntity. An object cannot change its class, so OK has to
    // create a second item and leave the client as it was.
    ASSERT_TRUE(window.ClickKind(21));
    FillGeneral(window.Fields[ppComputer], "Lyon desk");
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    std::unique_ptr<TEntity> created = window.TakeCreated();
    ASSERT_NE(created, nullptr);
    // TakeCreated has moved the ownership out by now, yet Result must still point to the same
    // object.
    EXPECT_EQ(window.Result(), created.get());
    EXPECT_EQ(created->ObjectType(), 21);
    EXPECT_EQ(client.Name(), "Lyon");
    EXPECT_EQ(client.ObjectType(), 11);
}

TEST(MultiParameters, ValidationFailuresFocusTheOffendingField)
{
    DialogTestApp();
    struct Case {
        const char* name;
        // spoil damages one field of a window that would otherwise pass, so the message can come
        // from that field alone. focus names the widget that should then have the focus.
        std::function<void(TforMultiParameters&)> spoil;
        int message;
        std::function<QWidget*(TforMultiParameters&)> focus;
    };
    // The return type is spelled out because a lambda would otherwise return a copy of the fields.
    // The cases capture this helper by reference, so it must be declared before them and live as
    // long.
    const auto general = [](TforMultiParameters& w) -> TEntityFields& { return w.Fields[ppClient]; };
    const Case cases[] = {
        {"name", [&](auto& w) { general(w).edName->setText("   "); }, 1241, [&](auto& w) { return general(w).edName; }},
        {"address", [&](auto& w) { general(w).edAddress->clear(); }, 97, [&](auto& w) { return general(w).edAddress; }},
        {"login", [&](auto& w) { general(w).edLogin->clear(); }, 1242, [&](auto& w) { return general(w).edLogin; }},
        {"password", [&](auto& w) { general(w).edPassword->clear(); }, 655, [&](auto& w) { return general(w).edPassword; }},
        {"confirmation", [&](auto& w) { general(w).edConfirm->setText("other"); }, 1240,
         [&](auto& w) { return general(w).edConfirm; }},
        {"supervision password", [](auto& w) { w.edSupervisePassword->clear(); }, 2259,
         [](auto& w) { return w.edSupervisePassword; }},
        {"supervision confirmation", [](auto& w) { w.edSuperviseConfirm->setText("x"); }, 1240,
         [](auto& w) { return w.edSuperviseConfirm; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProject project;
        // These two settings, with CommandVersion 5 below, bring the supervision password into the
        // validation. With the same settings, a new appliance that lacks the attribute has its
        // supervision tab hidden and passes without one, as a later test shows.
        project.SuperviceConfigState = true;
        project.SuperviceConfigPasswordType = 2;
        TClient client("Marseille");
        client.SetObjectType(11);
        client.SetAddress("198.51.100.3");
        client.SetLogin("admin");
        client.SetPassword("pw");
        client.SuperviseGenerationPassword = "sv";
        client.Attributs().SetValue("CommandVersion", "5");
        TforMultiParameters window(project, false);
        window.Prepare(&client, kKindNone, kAllKinds, false, nullptr);
        window.show();
        // A widget gets the keyboard focus only in the active window. Some platforms do not
        // activate a window on request, so the check below also accepts the window's own
        // focusWidget.
        QApplication::setActiveWindow(&window);
        c.spoil(window);
        EXPECT_EQ(BoxOnOk(window), Message(c.message));
        EXPECT_TRUE(window.isVisible());
        QWidget* expected = c.focus(window);
        EXPECT_TRUE(expected->hasFocus() || window.focusWidget() == expected);
        EXPECT_TRUE(expected->isVisible());   // its sub-page is the current one
        // A refused OK must not have written anything to the client, not even the fields that were
        // valid.
        EXPECT_EQ(client.Name(), "Marseille");
    }
}

// OK takes a dotted IPv4 address or a host name that resolves; any other
// address is refused with its text, the window kept open on it.
TEST(MultiParameters, TheAddressIsADottedOneOrAHostNameThatResolves)
{
    DialogTestApp();
    struct Case {
        const char* typed;
        bool systemResolver;   // else the test's: only "gw.example" resolves
        const char* kept;      // the appliance's address after OK; empty: refused
        bool asked;            // the test's resolver was asked
    };
    const Case cases[] = {
        {"300.1.1.1", false, "", false},
        {"10.1.1", false, "", false},
        {"0x0A.1.1.1", false, "", false},
        {"+10.1.1.1", false, "", false},
        {"10.1.1.256", false, "", false},
        {"nowhere.example", false, "", true},
        {"bad host", false, "", false},
        {"10.0.0.1", false, "10.0.0.1", false},
        {" 10.0.0.2 ", false, "10.0.0.2", false},
        {"gw.example", false, "gw.example", true},
        {"localhost", true, "localhost", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TProject project;
        TClient client("Marseille");
        client.SetObjectType(11);
        client.SetAddress("198.51.100.3");
        client.SetLogin("admin");
        client.SetPassword("pw");
        TforMultiParameters window(project, false);
        std::vector<std::string> asked;
        // With "localhost" the window keeps its own resolver. Nothing reaches the list then, which
        // is why that row expects no question although the name is resolved.
        if (!c.systemResolver)
            window.ResolvesHost = [&asked](const std::string& host) {
                asked.push_back(host);
                return host == "gw.example";
            };
        window.Prepare(&client, kKindNone, kAllKinds, false, nullptr);
        window.show();
        QApplication::setActiveWindow(&window);
        window.Fields[ppClient].edAddress->setText(c.typed);
        const std::string refused = *c.kept ? "" : "The address " + Trim(c.typed) + " is not valid.";
        EXPECT_EQ(BoxOnOk(window), refused);
        EXPECT_EQ(window.isVisible(), !refused.empty());
        // After a refusal the client still has the address it was given above.
        EXPECT_EQ(client.Address(), *c.kept ? c.kept : "198.51.100.3");
        if (!refused.empty()) {
            QWidget* address = window.Fields[ppClient].edAddress;
            EXPECT_TRUE(address->hasFocus() || window.focusWidget() == address);
        }
        EXPECT_EQ(asked.size(), c.asked ? 1u : 0u);   // only a text that can be a host name is looked up
    }
}

TEST(MultiParameters, SupervisionOfAnOlderApplianceAsksNoPasswordItCannotShow)
{
    DialogTestApp();
    TProject project;
    project.SuperviceConfigState = true;
    project.SuperviceConfigPasswordType = 2;
    TforMultiParameters window(project, false);
    window.Prepare(nullptr, 11, kAllKinds, false, nullptr);
    window.show();
    // The new appliance has no CommandVersion yet, so the supervision tab is hidden. OK must not
    // demand a password from a tab the user cannot open.
    EXPECT_FALSE(window.pcClient->isTabVisible(window.pcClient->indexOf(window.tsSupervise)));
    FillGeneral(window.Fields[ppClient], "New site");
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(MultiParameters, OtherItemsNeedANameMatchingPasswordsOrATopology)
{
    DialogTestApp();
    struct Case {
        uint8_t kind;
        std::function<void(TforMultiParameters&)> fill;
        int message;
    };
    // The second case fills in the password and leaves its confirmation empty, so "a" against an
    // empty text gives the same mismatch message as on the client page. The topology case does
    // nothing, because having no selection is the error.
    const Case cases[] = {
        {21, [](auto& w) { w.Fields[ppComputer].edName->setText(" "); }, 1241},
        {29,
         [](auto& w) {
             w.Fields[ppHardware].edName->setText("Rack firewall");
             w.Fields[ppHardware].edPassword->setText("a");
         },
         1240},
        {kKindTopology, [](auto&) {}, 1236},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TProject project;
        TforMultiParameters window(project, false);
        window.Prepare(nullptr, c.kind, kAllKinds, false, nullptr);
        window.show();
        c.fill(window);
        EXPECT_EQ(BoxOnOk(window), Message(c.message));
        EXPECT_TRUE(window.isVisible());
    }
}

TEST(MultiParameters, ResolveReplacesTheAddressOrEmptiesIt)
{
    DialogTestApp();
    TProject project;
    TforMultiParameters window(project, false);
    window.Prepare(nullptr, 23, kAllKinds, false, nullptr);
    window.show();
    const TEntityFields& fields = window.Fields[ppComputer];
    struct Case {
        const char* name;
        const char* address;
    };
    // "localhost" resolves without a network, and ".invalid" is a reserved ending that no host can
    // have, so neither case depends on the machine's surroundings.
    const Case cases[] = {{"localhost", "127.0.0.1"}, {"no-such-host.invalid", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fields.edName->setText(c.name);
        // A known old address is put in first, so that a field left alone can be told from one
        // that was replaced or emptied.
        fields.edAddress->setText("192.0.2.99");
        fields.btResolve->click();
        EXPECT_EQ(fields.edAddress->text().toStdString(), c.address);
    }
}

TEST(MultiParameters, TheKindReachesTheGroupOnlyWhenTheBarWasUsed)
{
    DialogTestApp();
    struct Case {
        const char* name;
        bool doubleClickFirst;
        uint8_t kind;
    };
    // In the first case choosing 13 marks the bar as touched and both clients get 13. In the
    // second the double-click has taken the bar out, the later choice does not bring it back, and
    // both stay at 11.
    const Case cases[] = {{"chosen", false, 13}, {"double-clicked, then chosen", true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProject project;
        TClient a("A"), b("B");
        for (TClient* client : {&a, &b}) {
            client->SetObjectType(11);
            client->SetLogin("admin");
            client->SetPassword("pw");
        }
        std::vector<TClient*> clients{&a, &b};
        // In multi-edit the window edits this blank client, while the appliances to change are
        // passed separately as the group.
        TClient blank("");
        blank.SetObjectType(11);
        TforMultiParameters window(project, false);
        window.Prepare(&blank, kKindNone, ManagedApplianceKinds, true, &clients);
        window.show();
        if (c.doubleClickFirst)
            QTest::mouseDClick(window.obKinds, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(window.ClickKind(13));
        EXPECT_EQ(window.IsTouched(window.obKinds), !c.doubleClickFirst);
        QTest::mouseClick(window.bOK, Qt::LeftButton);
        ASSERT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(a.ObjectType(), c.kind);
        EXPECT_EQ(b.ObjectType(), c.kind);
    }
}

TEST(MultiParameters, MultiEditWritesOnlyTheTouchedFieldsToEveryClient)
{
    DialogTestApp();
    struct Case {
        const char* field;
        // edit picks the field in the window and value reads the matching one from a client, so a
        // single body serves the different fields.
        std::function<QLineEdit*(TforMultiParameters&)> edit;
        std::function<std::string(const TClient&)> value;
    };
    const Case cases[] = {
        {"login", [](auto& w) { return w.Fields[ppClient].edLogin; }, [](const TClient& c) { return c.Login(); }},
        {"company", [](auto& w) { return w.edCompany; }, [](const TClient& c) { return c.Company; }},
        {"city", [](auto& w) { return w.edCity; }, [](const TClient& c) { return c.City; }},
        {"custom field 2", [](auto& w) { return w.edCustom[1]; }, [](const TClient& c) { return c.Custom[1]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TProject project;
        std::vector<std::unique_ptr<TClient>> owned;
        // owned keeps the clients alive and clients holds borrowed pointers to them. Both are
        // declared before the window, which is given the address of the list, and so outlive it.
        std::vector<TClient*> clients;
        for (const char* name : {"Paris", "Lyon", "Lille"}) {
            owned.push_back(std::make_unique<TClient>(name));
            owned.back()->SetObjectType(11);
            // Logins and cities differ from client to client, so a value copied from one client to
            // the others would be noticed.
            owned.back()->SetLogin(std::string("login-") + name);
            owned.back()->SetPassword("pw");
            owned.back()->Company = "Old company";
            owned.back()->City = name;
            clients.push_back(owned.back().get());
        }
        TClient blank("");
        TforMultiParameters window(project, false);
        window.Prepare(&blank, kKindNone, ManagedApplianceKinds, true, &clients);
        window.show();
        EXPECT_TRUE(window.panLegend->isVisible());
        QLineEdit* edit = c.edit(window);
        // Brings the sub-page forward when the field's parent is a page of pcClient, so that the
        // click lands on a widget that is showing.
        window.pcClient->setCurrentWidget(edit->parentWidget());
        EXPECT_FALSE(window.IsTouched(edit));
        // The click marks the field as taking part, before any text is set. A change of text alone
        // is not what is tested here.
        QTest::mouseClick(edit, Qt::LeftButton);
        EXPECT_TRUE(window.IsTouched(edit));
        edit->setText("changed");
        // A field clicked and then double-clicked takes no part again.
        QLineEdit* undone = window.edZipcode == edit ? window.edCountry : window.edZipcode;
        QTest::mouseClick(undone, Qt::LeftButton);
        QTest::mouseDClick(undone, Qt::LeftButton);
        EXPECT_FALSE(window.IsTouched(undone));
        QTest::mouseClick(window.bOK, Qt::LeftButton);   // untouched empty name, address and password pass
        ASSERT_EQ(window.result(), QDialog::Accepted);
        for (const TClient* client : clients) {
            SCOPED_TRACE(client->Name());
            EXPECT_EQ(c.value(*client), "changed");
            EXPECT_FALSE(client->Name().empty());
            EXPECT_EQ(client->Password(), "pw");
            EXPECT_EQ(client->ObjectType(), 11);
            // The field under test has just been changed, so this check is skipped for it. In the
            // other cases it proves that an untouched field was not written.
            if (std::string(c.field) != "company") {
                EXPECT_EQ(client->Company, "Old company");
            }
            if (std::string(c.field) != "login") {
                EXPECT_EQ(client->Login(), "login-" + client->Name());
            }
        }
    }
}

} // namespace

namespace {

// The collections the editor asked for: the appliances (copied, as the
// collection saw them) and the reset flag. The collection "succeeds" as
// told, reporting what the appliance would: its kind and firmware.
struct TCollections {
    struct Run {
        std::vector<std::string> names;
        bool reset = false;
    };
    std::vector<Run> runs;
    bool succeeds = true;
    // The clients are changed even when succeeds is false. The Cancel test needs this: it must
    // undo the kind 51 that a failed collection has already written.
    bool operator()(const std::vector<TClient*>& clients, bool reset)
    {
        Run run{{}, reset};
        for (TClient* client : clients) {
            run.names.push_back(client->Name());
            client->SetObjectType(51);
            client->Attributs().SetValue("Firmware", "9.1.0.0");
        }
        runs.push_back(run);
        return succeeds;
    }
};

TClient* AddAppliance(TProject& project, const std::string& name, int commandVersion)
{
    auto owned = std::make_unique<TClient>(name);
    TClient* client = owned.get();
    client->SetObjectType(11);
    client->SetAddress("198.51.100." + std::to_string(project.Clients().Count() + 1));
    client->SetLogin("admin");
    client->SetPassword("pw");
    client->Attributs().SetValue("CommandVersion", std::to_string(commandVersion));
    // Ownership goes to the project here. The pointer returned is borrowed and is valid only while
    // the project keeps the client.
    return project.AddClient(std::move(owned));
}

// The editor of an item, shown, whose collections go to collections.
std::unique_ptr<TforMultiParameters> CollectingEditor(TProject& project, TEntity* entity, TCollections& collections,
                                                      const std::vector<TClient*>* group = nullptr)
{
    auto window = std::make_unique<TforMultiParameters>(project, true);
    // std::ref makes the window call the caller's object; a plain copy would record the runs where
    // the test cannot see them. The collections must therefore outlive the window. This comes
    // before Prepare, since an editor without a collection has its buttons disabled.
    window->CollectInfos = std::ref(collections);
    // Without an entity, a new appliance of kind 11 is prepared; with one, kKindNone leaves the
    // item its own kind. The mere presence of a group turns on multi-edit.
    window->Prepare(entity, entity ? kKindNone : 11, ManagedApplianceKinds, group != nullptr, group);
    window->show();
    return window;
}

} // namespace

TEST(MultiParameters, OkCollectsANewApplianceOrOneWhoseConnectionChanged)
{
    DialogTestApp();
    struct Case {
        const char* name;
        bool existing;                  // an appliance of the project, else a new one
        std::string address;            // typed over the existing one ("" leaves it)
        std::vector<bool> outcomes;     // the collections on successive OK presses
        std::vector<bool> closedAfter;  // whether the window closed after each press
        std::string mended;             // the address typed after the first press ("" leaves it)
    };
    // outcomes has one entry per expected collection, and closedAfter one per press. After a
    // failure with nothing changed, the second press closes the window without collecting, so that
    // case has one outcome and two presses. If the address is mended in between, the second press
    // collects again, which makes two outcomes.
    const Case cases[] = {
        {"a new appliance", false, "", {true}, {true}, ""},
        {"a failed collection keeps the window open once", false, "", {false}, {false, true}, ""},
        {"a new appliance's address mended after a failed collection", false, "", {false, true}, {false, true},
         "192.0.2.77"},
        {"an appliance whose address changed", true, "203.0.113.9", {true}, {true}, ""},
        {"an appliance's address mended after a failed collection", true, "203.0.113.9", {false, true},
         {false, true}, "203.0.113.10"},
        {"an unchanged appliance is not collected", true, "", {}, {true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProject project;
        TClient* existing = c.existing ? AddAppliance(project, "Nice", 9) : nullptr;
        TCollections collections;
        const auto editor = CollectingEditor(project, existing, collections);
        TforMultiParameters& window = *editor;
        EXPECT_TRUE(window.btUpdateInfos->isEnabled());
        if (!existing)
            FillGeneral(window.Fields[ppClient], "Nice");
        if (!c.address.empty())
            window.Fields[ppClient].edAddress->setText(QString::fromStdString(c.address));
        for (size_t press = 0; press < c.closedAfter.size(); ++press) {
            // A press past the last outcome should not collect at all. If it does, the run is
            // still recorded and the count below no longer matches.
            collections.succeeds = press < c.outcomes.size() ? c.outcomes[press] : true;
            QTest::mouseClick(window.bOK, Qt::LeftButton);
            EXPECT_EQ(!window.isVisible(), c.closedAfter[press]) << "press " << press;
            if (press == 0 && !c.mended.empty())
                window.Fields[ppClient].edAddress->setText(QString::fromStdString(c.mended));
        }
        ASSERT_EQ(collections.runs.size(), c.outcomes.size());
        for (const TCollections::Run& run : collections.runs) {
            EXPECT_EQ(run.names, std::vector<std::string>{"Nice"});
            EXPECT_FALSE(run.reset);
        }
        // A new item is owned here until the end of the round, while an existing one stays with
        // the project. result points to whichever applies, so the checks below serve both.
        std::unique_ptr<TEntity> created = window.TakeCreated();
        const TEntity* result = existing ? static_cast<TEntity*>(existing) : created.get();
        ASSERT_NE(result, nullptr);
        // What the collection found reaches the appliance.
        EXPECT_EQ(result->ObjectType(), c.outcomes.empty() ? 11 : 51);
    }
}

// Cancel after OK's collection failed puts back what the appliance had
// before the edit, and the project's modified flag with it.
TEST(MultiParameters, CancelAfterAFailedCollectionPutsTheApplianceBack)
{
    DialogTestApp();
    TProject project;
    TClient* client = AddAppliance(project, "Nice", 9);
    // Adding the appliance may have set the flag. Clearing it makes the last check show that
    // Cancel restored the state from before the edit.
    project.SetModified(false);
    TCollections collections;
    collections.succeeds = false;
    const auto editor = CollectingEditor(project, client, collections);
    TforMultiParameters& window = *editor;
    const TEntityFields& fields = window.Fields[ppClient];
    // Both fields get the same wrong password, so the validation passes and it is the collection
    // that fails.
    fields.edPassword->setText("wrong");
    fields.edConfirm->setText("wrong");
    fields.edName->setText("Nice-renamed");
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    ASSERT_TRUE(window.isVisible());
    // One recorded run proves that the window stayed open because of the collection and not
    // because of a refused field.
    ASSERT_EQ(collections.runs.size(), 1u);
    QTest::mouseClick(window.bCancel, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Result(), nullptr);
    EXPECT_EQ(client->Password(), "pw");
    EXPECT_EQ(client->Name(), "Nice");
    EXPECT_EQ(client->ObjectType(), 11);   // not the kind the failed collection found
    EXPECT_FALSE(project.Modified());
}

TEST(MultiParameters, UpdateInfosAndStopMonitoringRunTheCollectionOnTheirAppliances)
{
    DialogTestApp();
    TProject project;
    project.SuperviceConfigState = true;
    TClient* nice = AddAppliance(project, "Nice", 9);
    TCollections collections;
    {
        // The inner block closes this editor before the group is built, so two windows never work
        // on the same appliance.
        const auto window = CollectingEditor(project, nice, collections);
        QTest::mouseClick(window->btUpdateInfos, Qt::LeftButton);
        QTest::mouseClick(window->btStopMonitoring, Qt::LeftButton);
        ASSERT_EQ(collections.runs.size(), 2u);
        EXPECT_FALSE(collections.runs[0].reset);
        // The two buttons run the same collection and differ in the reset flag: false for updating
        // the information, true for stopping the monitoring.
        EXPECT_TRUE(collections.runs[1].reset);
        EXPECT_EQ(collections.runs[1].names, std::vector<std::string>{"Nice"});
        // The page and the title show what was collected on the copy.
        EXPECT_EQ(window->CurrentKind(), 51);
        EXPECT_EQ(nice->ObjectType(), 11);   // the appliance changes only with OK
    }
    // In multi-edit the appliances that keep a supervision state are reset.
    collections.runs.clear();
    // The command versions are 9, 4 and 6. The appliance at 4 is expected to be left out of the
    // reset, which leaves Nice and Cannes in the order of the group.
    std::vector<TClient*> group{nice, AddAppliance(project, "Old", 4), AddAppliance(project, "Cannes", 6)};
    TClient blank("");
    const auto window = CollectingEditor(project, &blank, collections, &group);
    QTest::mouseClick(window->btStopMonitoring, Qt::LeftButton);
    ASSERT_EQ(collections.runs.size(), 1u);
    EXPECT_EQ(collections.runs[0].names, (std::vector<std::string>{"Nice", "Cannes"}));
    EXPECT_TRUE(collections.runs[0].reset);
}

TEST(MultiParameters, PasswordsThatCannotGoIntoACommandAreRefusedBeforeAnyCollection)
{
    DialogTestApp();
    struct Case {
        const char* name;
        std::function<QLineEdit*(TforMultiParameters&)> field;
        QString value;
    };
    const Case cases[] = {
        {"login password with a line break", [](auto& w) { return w.Fields[ppClient].edPassword; }, "pw\nNOP"},
        {"supervision password with a double quote", [](auto& w) { return w.edSupervisePassword; }, "a\"b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProject project;
        project.SuperviceConfigState = true;
        TClient* nice = AddAppliance(project, "Nice", 9);
        TCollections collections;
        const auto editor = CollectingEditor(project, nice, collections);
        TforMultiParameters& window = *editor;
        QApplication::setActiveWindow(&window);
        // Both password pairs start out valid, so the refusal can only come from the value put in
        // next.
        window.gbSupervisePassword->setChecked(true);
        window.edSupervisePassword->setText("sv");
        window.edSuperviseConfirm->setText("sv");
        QLineEdit* field = c.field(window);
        field->setText(c.value);
        // The confirmation gets the same value, so that the box is about the character in the
        // password and not about two texts that differ.
        if (field == window.edSupervisePassword)
            window.edSuperviseConfirm->setText(c.value);
        else
            window.Fields[ppClient].edConfirm->setText(c.value);
        std::string box;
        ModalScript boxes({[&](QWidget* shown) {
            box = BoxText(shown);
            CloseBox(shown);
        }});
        QTest::mouseClick(window.btUpdateInfos, Qt::LeftButton);
        // Leaving out the first letter matches both "Password" and "password".
        EXPECT_NE(box.find("assword"), std::string::npos) << box;   // names the refused field
        EXPECT_TRUE(collections.runs.empty());
        EXPECT_TRUE(field->hasFocus() || window.focusWidget() == field);
    }
}

TEST(MultiParameters, WithoutACollectionTheButtonsStayDisabled)
{
    DialogTestApp();
    TProject project;
    // Set up like CollectingEditor but with CollectInfos left unset: the information panel still
    // shows, and its two buttons must stay disabled as they have nothing to run.
    TforMultiParameters window(project, true);
    window.Prepare(nullptr, 11, ManagedApplianceKinds, false, nullptr);
    window.show();
    EXPECT_TRUE(window.panInfos->isVisible());
    EXPECT_FALSE(window.btUpdateInfos->isEnabled());
    EXPECT_FALSE(window.btStopMonitoring->isEnabled());
}
