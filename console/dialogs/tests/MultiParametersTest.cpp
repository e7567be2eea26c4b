#include "console/dialogs/FMultiParameters.h"

#include "console/project/OProject.h"

#include "commonlib/MessageTable.h"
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

constexpr TKindSet kAllKinds = ~TKindSet(0) >> 4;   // kinds 0 to 59

std::string Message(int number) { return GlobalTranslationContainer().GetMessage(number); }

// Presses OK and gives the text of the box that comes up.
std::string BoxOnOk(TforMultiParameters& window)
{
    std::string text;
    ModalScript boxes({[&](QWidget* box) {
        text = BoxText(box);
        CloseBox(box);
    }});
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    return text;
}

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
        const std::type_info& type;
    };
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
        if (c.page <= ppHardware)
            FillGeneral(window.Fields[c.page], "Item");
        if (c.page == ppTopology)
            window.tvTopology->setCurrentItem(window.tvTopology->topLevelItem(0));
        if (c.page == ppNote)
            window.memNote->setPlainText("  Call the ISP first  ");
        QTest::mouseClick(window.bOK, Qt::LeftButton);
        ASSERT_EQ(window.result(), QDialog::Accepted);
        std::unique_ptr<TEntity> created = window.TakeCreated();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(typeid(*created), c.type);
        EXPECT_EQ(created->ObjectType(), c.kind);
        if (c.page <= ppHardware) {
            EXPECT_EQ(created->Name(), "Item");
        }
        if (c.page == ppNote) {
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
    const Case cases[] = {{22, ppComputer}, {27, ppNetwork}, {kKindCollector, ppNetwork}, {12, ppClient}, {31, ppNote}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ASSERT_TRUE(window.ClickKind(c.kind));
        EXPECT_EQ(window.CurrentKind(), c.kind);
        EXPECT_EQ(window.pcPages->currentIndex(), c.page);   // a reporting kind keeps the page
        EXPECT_EQ(window.labKind->text().toStdString(), KindDisplayName(c.kind));
    }
    EXPECT_FALSE(window.ClickKind(4));   // an older model is never offered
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
    ASSERT_TRUE(window.ClickKind(21));
    FillGeneral(window.Fields[ppComputer], "Lyon desk");
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    std::unique_ptr<TEntity> created = window.TakeCreated();
    ASSERT_NE(created, nullptr);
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
        std::function<void(TforMultiParameters&)> spoil;
        int message;
        std::function<QWidget*(TforMultiParameters&)> focus;
    };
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
        QApplication::setActiveWindow(&window);
        c.spoil(window);
        EXPECT_EQ(BoxOnOk(window), Message(c.message));
        EXPECT_TRUE(window.isVisible());
        QWidget* expected = c.focus(window);
        EXPECT_TRUE(expected->hasFocus() || window.focusWidget() == expected);
        EXPECT_TRUE(expected->isVisible());   // its sub-page is the current one
        EXPECT_EQ(client.Name(), "Marseille");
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
    const Case cases[] = {{"localhost", "127.0.0.1"}, {"no-such-host.invalid", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fields.edName->setText(c.name);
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
        std::vector<TClient*> clients;
        for (const char* name : {"Paris", "Lyon", "Lille"}) {
            owned.push_back(std::make_unique<TClient>(name));
            owned.back()->SetObjectType(11);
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
        window.pcClient->setCurrentWidget(edit->parentWidget());
        EXPECT_FALSE(window.IsTouched(edit));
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
