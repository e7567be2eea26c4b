// The object palette over the objects of the stateful emulator's shipped
// state: its categories, its rows, the used-objects filter, the typed search,
// the categories that follow a rule column and what a drag carries.

#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesEdition.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OUrl.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QCheckBox>
#include <QLabel>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using P = TfrmObjectDragNDrop;

// Gives each test a session on the stateful appliance and a palette that has not been set up. A
// test picks its categories by calling SetupPalette, directly or through a helper, before it reads
// any rows.
class ObjectPaletteTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        // Qt allows no widget before the application object exists, so this comes ahead of the
        // palette.
        TestApp();
        StartStatefulAppliance(9);
        palette = std::make_unique<TfrmObjectDragNDrop>();
        palette->resize(532, 234);
    }
    void TearDown() override
    {
        // The palette was given a bare pointer to the session, so it is destroyed before the base
        // class does its own teardown.
        palette.reset();
        ApplianceSessionTest::TearDown();
    }
    // The flags switch categories on in the order of the category list: the fifth is services, and
    // the last, off here, is URL groups, which is why no group list is passed.
    void SetupAll() { palette->SetupPalette(session.get(), nullptr, true, true, true, true, true, true, false); }
    std::vector<std::string> Names(P::TCategory category) const
    {
        std::vector<std::string> names;
        // The first text of a row is its name, so RowTexts must give at least one text for each
        // row counted.
        for (int row = 0; row < palette->RowCount(category); ++row)
            names.push_back(palette->RowTexts(category, row).front());
        return names;
    }
    std::vector<std::string> Categories() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < palette->lvObjectCategory->topLevelItemCount(); ++i)
            captions.push_back(palette->lvObjectCategory->topLevelItem(i)->text(0).toStdString());
        return captions;
    }
    QWidget* ShownPage() const { return palette->pcMain->currentWidget(); }
    // Keys go to the view inside the active list, as a user's typing would. Each character passes
    // through toLatin1, so only Latin-1 text can be typed this way.
    void Type(const QString& keys)
    {
        QAbstractItemView* view = palette->ActiveList()->ActiveView();
        for (QChar key : keys)
            QTest::keyClick(view, key.toLatin1());
    }
    std::unique_ptr<TfrmObjectDragNDrop> palette;
};

TEST_F(ObjectPaletteTest, CategoriesRowsAndTips)
{
    SetupAll();
    EXPECT_EQ(Categories(),
        (std::vector<std::string> { "Hosts", "Ranges", "Networks", "Groups", "Services", "Service groups" }));
    EXPECT_EQ(palette->SelectedCategory(), P::catHosts);
    EXPECT_EQ(ShownPage()->objectName(), "tsHosts");
    // isVisibleTo asks whether the box would show if the palette did, so the check works although
    // this test never shows the palette.
    EXPECT_FALSE(palette->cbUsedObjects->isVisibleTo(palette.get())) << "no provider yet";

    // The other tests count on this order: the any row is 0, Global_dns 1, gw 2 and web 3.
    EXPECT_EQ(Names(P::catHosts), (std::vector<std::string> { "<Any>", "Global_dns", "gw", "web" }));
    struct Case {
        P::TCategory category;
        int row;
        std::vector<std::string> texts;
        int image;
    };
    // A network has its address and mask in separate columns, so its any row has two dashes where
    // the host one has a single dash. The two hosts expect different pictures, 1 and 0, so the
    // picture depends on the object and not just on its category.
    const Case cases[] = {
        { P::catHosts, 0, { "<Any>", "-", "Match for any value of object" }, 13 },
        { P::catHosts, 1, { "Global_dns", "10.0.0.53", "" }, 1 },
        { P::catHosts, 3, { "web", "10.0.0.1", "web server" }, 0 },
        { P::catNetworks, 0, { "<Any>", "-", "-", "Match for any value of object" }, 13 },
        { P::catNetworks, 1, { "lan", "10.0.0.0", "24", "" }, 2 },
        { P::catServices, 3, { "http", "tcp", "80", "" }, 8 },
        { P::catGroups, 3, { "servers", "core, lan, web", "farm" }, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.front());
        EXPECT_EQ(palette->RowTexts(c.category, c.row), c.texts);
        EXPECT_EQ(palette->RowImage(c.category, c.row), c.image);
    }
    // The any row's tip differs by category: networks label the name and comment, hosts give the
    // bare texts. A real host shows the hint of the object itself. Lines are parted by a carriage
    // return alone.
    EXPECT_EQ(palette->RowTip(P::catNetworks, 0), "Name: <Any>\rComment: Match for any value of object");
    EXPECT_EQ(palette->RowTip(P::catHosts, 0), "<Any>\rMatch for any value of object");
    EXPECT_EQ(palette->RowTip(P::catHosts, 3), session->GetObjectList().FindObject("web", fwoHOST, false)->GetHint());

    // A second setup on the same palette must replace the categories, not add to them. Hosts were
    // selected and are now gone, so the selection has to move to the one category left.
    palette->SetupPalette(session.get(), nullptr, false, false, false, false, true, false, false);
    EXPECT_EQ(Categories(), std::vector<std::string> { "Services" });
    EXPECT_EQ(ShownPage()->objectName(), "tsServices");
}

TEST_F(ObjectPaletteTest, UsedObjectsOnlyKeepsTheAnyRow)
{
    SetupAll();
    TFWObjectV2* web = session->GetObjectList().FindObject("web", fwoHOST, false);
    // The provider only adds to the lists it is handed. The pointer it captures belongs to the
    // session's object list, which outlives the palette here.
    palette->SetUsedObjectsProvider([web](P&, TUsedObjects& used) { used.Objects.push_back(web); });
    EXPECT_TRUE(palette->cbUsedObjects->isVisibleTo(palette.get()));
    palette->cbUsedObjects->click();
    // Of three hosts only web is reported as used, and no service is, so hosts keep two rows and
    // services just the any row.
    EXPECT_EQ(Names(P::catHosts), (std::vector<std::string> { "<Any>", "web" }));
    EXPECT_EQ(Names(P::catServices), std::vector<std::string> { "<Any>" });
    palette->cbUsedObjects->click();
    // Clearing the box brings back the three hosts and the any row.
    EXPECT_EQ(Names(P::catHosts).size(), 4u);
}

TEST_F(ObjectPaletteTest, TypedLettersFindTheNextObjectByItsFirstLetters)
{
    SetupAll();
    // The search panel can only report itself visible once the window that holds it is shown.
    palette->show();
    // Both Global_dns and gw match, since letter case is ignored; the search stops at the first,
    // row 1.
    Type("G");
    EXPECT_EQ(palette->FoundIndex(), 1) << "Global_dns";
    EXPECT_TRUE(palette->panSearch->isVisible());
    EXPECT_TRUE(palette->panSearch->text().startsWith("Search for: G"));
    QTest::keyClick(palette->ActiveList()->ActiveView(), Qt::Key_F3);
    EXPECT_EQ(palette->FoundIndex(), 2) << "gw";
    // From row 2 neither web nor the any row begins with g, so the search passes the end and comes
    // back to row 1.
    QTest::keyClick(palette->ActiveList()->ActiveView(), Qt::Key_F3);
    EXPECT_EQ(palette->FoundIndex(), 1) << "the walk wraps";
    // The letter is added to the text already typed, giving "Gw", which row 1 no longer matches
    // and gw does.
    Type("w");
    EXPECT_EQ(palette->SearchText(), "Gw");
    EXPECT_EQ(palette->FoundIndex(), 2);
    EXPECT_EQ(palette->ActiveList()->FocusedRow(), 2);
    // Row 2 still matches the remaining "G", so landing on row 1 shows that the search starts over
    // rather than staying where it was.
    QTest::keyClick(palette->ActiveList()->ActiveView(), Qt::Key_Backspace);
    EXPECT_EQ(palette->FoundIndex(), 1) << "the shorter text is searched from the top";
    QTest::keyClick(palette->ActiveList()->ActiveView(), Qt::Key_Backspace);
    EXPECT_EQ(palette->SearchText(), "");
    EXPECT_EQ(palette->ActiveList()->FocusedRow(), 1) << "an empty text finds nothing";
}

TEST_F(ObjectPaletteTest, CategoriesFollowTheRuleColumn)
{
    // These masks name the categories a rule column accepts; the selection should move only when
    // the current category is not among them.
    const uint8_t addresses = P::ckHost | P::ckRange | P::ckNetwork | P::ckGroup;
    const uint8_t services = P::ckService | P::ckServiceGroup;
    struct Case {
        const char* what;
        bool servicesShown;
        P::TCategory from;
        std::function<void(P&)> select;
        P::TCategory to;
    };
    // Networks are in the address mask and stay selected, while services are not and give way to
    // hosts. A port column goes to services, or to service groups when services are not shown.
    // SelectServicesCategory takes no mask and leaves even service groups for services.
    const Case cases[] = {
        { "address column from services", true, P::catServices, [&](P& p) { p.SelectAddressCategory(addresses); },
            P::catHosts },
        { "address column keeps networks", true, P::catNetworks, [&](P& p) { p.SelectAddressCategory(addresses); },
            P::catNetworks },
        { "port column keeps service groups", true, P::catServiceGroups,
            [&](P& p) { p.SelectServiceCategory(services); }, P::catServiceGroups },
        { "port column from hosts", true, P::catHosts, [&](P& p) { p.SelectServiceCategory(services); },
            P::catServices },
        { "port column without services", false, P::catHosts, [&](P& p) { p.SelectServiceCategory(services); },
            P::catServiceGroups },
        { "source port column from service groups", true, P::catServiceGroups,
            [](P& p) { p.SelectServicesCategory(); }, P::catServices },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the palette up anew, so no selection carries over from the one before;
        // only the services flag varies.
        palette->SetupPalette(session.get(), nullptr, true, true, true, true, c.servicesShown, true, false);
        palette->SelectCategory(c.from);
        c.select(*palette);
        EXPECT_EQ(palette->SelectedCategory(), c.to);
        // The stacked page must change together with the selected category, so the page is looked
        // up from the list it holds.
        EXPECT_EQ(ShownPage(), palette->List(c.to)->parentWidget());
    }
}

TEST_F(ObjectPaletteTest, ADragCarriesTheFocusedObjectOrAny)
{
    SetupAll();
    EXPECT_EQ(palette->FocusedDrag(), nullptr) << "no focused row";
    palette->List(P::catHosts)->FocusRow(0);
    std::unique_ptr<TFWObjectDrag> any = palette->FocusedDrag();
    ASSERT_NE(any, nullptr);
    // The any row stands for no object, so the pointer is null and the caption is what names it.
    EXPECT_EQ(any->Object, nullptr);
    EXPECT_EQ(any->Caption, "<Any>");
    // The drag is written to mime data and read back, as a drop would do; the null object must
    // come back as a valid drag, not as a failed read.
    std::unique_ptr<TFWObjectDrag> back = TFWObjectDrag::FromMimeData(*any->ToMimeData(), session.get());
    ASSERT_NE(back, nullptr) << "the any row is dropped as the any pseudo-object";
    EXPECT_EQ(back->Object, nullptr);

    palette->List(P::catHosts)->FocusRow(3);
    back = TFWObjectDrag::FromMimeData(*palette->FocusedDrag()->ToMimeData(), session.get());
    ASSERT_NE(back, nullptr);
    // Comparing pointers shows that the drop finds the session's own object and does not make
    // another with the same name.
    EXPECT_EQ(back->Object, session->GetObjectList().FindObject("web", fwoHOST, false));
}

// URL groups as the URL rules manager gives them: one of the administrator
// with exactly five entries, one of the web-filter provider with six.
class UrlGroupPaletteTest : public ObjectPaletteTest {
protected:
    void SetUp() override
    {
        ObjectPaletteTest::SetUp();
        // Add takes ownership of the group and returns a plain pointer for filling it. Five and
        // six entries lie on either side of the display limit: five are listed in full, while a
        // sixth is replaced by "...".
        TUrlGroup* news = groups.Add(std::make_unique<TUrlGroup>("news"));
        news->Comment = "press";
        for (const char* entry : { "a.example", "b.example", "c.example", "d.example", "e.example" })
            news->Add(entry);
        TUrlGroup* social = groups.Add(std::make_unique<TUrlGroup>("social"));
        // This flag is what sets the group apart from news in the table below, where it expects
        // picture 15 instead of 14.
        social->Modifiable = false;
        for (const char* entry : { "s1", "s2", "s3", "s4", "s5", "s6" })
            social->Add(entry);
    }
    // The one flag switches the six object categories together; URL groups are shown in either
    // case.
    void SetupWithUrlGroups(bool objects)
    {
        palette->SetupPalette(session.get(), &groups, objects, objects, objects, objects, objects, objects, true);
    }
    // The palette is given the address of this list. As a member of the derived class it is
    // destroyed before the base's members, but TearDown has already dropped the palette by then.
    TUrlGroupConfig groups;
};

TEST_F(UrlGroupPaletteTest, TheCategoryListsTheGivenGroupsWithTheirPicturesAndTips)
{
    SetupWithUrlGroups(true);
    EXPECT_EQ(Categories().back(), "URL groups");
    EXPECT_EQ(palette->SelectedCategory(), P::catHosts) << "hosts come first";
    struct Case {
        int row;
        std::vector<std::string> texts;
        int image;
        std::string tip;
    };
    // The group social has no comment, so its tip goes straight from the name to the entries,
    // without an empty comment line. The limit of five holds for both the cell and the tip.
    const Case cases[] = {
        { 0, { "<Any>", "-", "Match for any value of object" }, 13, "<Any>\rMatch for any value of object" },
        { 1, { "news", "a.example, b.example, c.example, d.example, e.example", "press" }, 14,
            "Name: news\rComment: press\r- a.example\r- b.example\r- c.example\r- d.example\r- e.example" },
        { 2, { "social", "s1, s2, s3, s4, s5, ...", "" }, 15, "Name: social\r- s1\r- s2\r- s3\r- s4\r- s5\r- ..." },
    };
    ASSERT_EQ(palette->RowCount(P::catUrlGroups), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(palette->RowTexts(P::catUrlGroups, c.row), c.texts);
        EXPECT_EQ(palette->RowImage(P::catUrlGroups, c.row), c.image);
        EXPECT_EQ(palette->RowTip(P::catUrlGroups, c.row), c.tip);
        // URL groups are not firewall objects, so even a real group's row gives null here; its
        // name identifies it instead.
        EXPECT_EQ(palette->RowObject(P::catUrlGroups, c.row), nullptr);
    }

    SetupWithUrlGroups(false);
    EXPECT_EQ(Categories(), std::vector<std::string> { "URL groups" });
    EXPECT_EQ(ShownPage()->objectName(), "tsURLGroups");
    // The signal is emitted by hand to run the menu's update of its actions without opening the
    // menu, which would wait for input.
    palette->pmMain->aboutToShow();
    EXPECT_FALSE(palette->pmMain->findChild<QAction*>("miNewObject")->isEnabled()) << "no wizard makes URL groups";
}

TEST_F(UrlGroupPaletteTest, UsedGroupsSearchAndDrag)
{
    SetupWithUrlGroups(false);
    // The group list has no any row, so index 1 here is row 2 in the palette.
    const TUrlGroup* social = groups.GetGroup(1);
    palette->SetUsedObjectsProvider([social](P&, TUsedObjects& used) { used.UrlGroups.push_back(social); });
    palette->cbUsedObjects->click();
    EXPECT_EQ(Names(P::catUrlGroups), (std::vector<std::string> { "<Any>", "social" }));
    // The filter is cleared before the search; with it on, social would be row 1 and not the row 2
    // expected below.
    palette->cbUsedObjects->click();

    palette->show();
    Type("SO");
    EXPECT_EQ(palette->FoundIndex(), 2) << "group names are searched without regard to case";

    // No row is focused by hand: the search has focused the one it found, and the drag takes that.
    std::unique_ptr<TFWObjectDrag> drag = palette->FocusedDrag();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->Caption, "social");
    std::unique_ptr<TFWObjectDrag> back = TFWObjectDrag::FromMimeData(*drag->ToMimeData(), session.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->UrlGroup, "social");
    EXPECT_EQ(back->Object, nullptr);
    // Object is null for a URL group and for the any row alike, so IsAny has to look further than
    // that pointer; here the group name tells them apart.
    EXPECT_FALSE(back->IsAny());

    palette->List(P::catUrlGroups)->FocusRow(0);
    back = TFWObjectDrag::FromMimeData(*palette->FocusedDrag()->ToMimeData(), session.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsAny()) << "the any row of the URL groups";
}

} // namespace
