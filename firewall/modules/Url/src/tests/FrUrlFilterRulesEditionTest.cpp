// The URL rule grid on the objects and groups of an emulated appliance: the
// texts and images of its cells, which cells take which objects, the group
// choice, and the clipboard.

#include "firewall/modules/Url/src/FUrlGroups.h"
#include "firewall/modules/Url/src/FrUrlFilterRulesEdition.h"
#include "firewall/modules/Url/src/OUrlCmd.h"
#include "firewall/modules/Url/src/tests/UrlRulesFixture.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace urltest {
namespace {

using F = TfrmUrlFilterRulesEdition;

// Builds a visible grid on three rules chosen to differ: a plain source, an "any" user on a group
// object, and a named user with a URL group that the appliance does not have.
class UrlFrameTest : public UrlRulesTest {
protected:
    void SetUp() override
    {
        StartUrlAppliance(9);
        // The groups must be read before SetupUrl, as the grid looks up its group images in this
        // list.
        ASSERT_TRUE(OUrlCmd::TUrlCmd(session.get()).DownloadGroups(groups));
        SetRules(rules, { "lan,work=Pass # office sites", "any@servers,news=BlockQuick", "bob@web,games=Block" });
        frame = std::make_unique<TfrmUrlFilterRulesEdition>();
        frame->resize(900, 240);
        frame->SetupUrl(session.get(), &rules, &groups, true);
        frame->show();
        // Lets the pending show and layout events run, so the tests see a filled grid.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The grid keeps pointers to the session and the groups, so it goes before the base class
        // takes down the rest.
        frame.reset();
        UrlRulesTest::TearDown();
    }
    std::string Text(int row, int column) { return frame->TreeRules->topLevelItem(row)->text(column).toStdString(); }
    void SetClipboard(const std::string& text) { QApplication::clipboard()->setText(QString::fromStdString(text)); }

    TUrlConfig rules;
    TUrlGroupConfig groups;
    std::unique_ptr<TfrmUrlFilterRulesEdition> frame;
};

TEST_F(UrlFrameTest, CellsShowTheRules)
{
    EXPECT_EQ(Text(0, F::colSource), "lan");
    // The stored user "any" is shown as "<Any>" in front of the source.
    EXPECT_EQ(Text(1, F::colSource), "<Any>@servers");
    EXPECT_EQ(Text(2, F::colSource), "bob@web");
    EXPECT_EQ(Text(0, F::colAction), "Pass");
    // The action words and the cell texts differ: BlockQuick is shown as "Block", while Block is
    // shown as "Block page".
    EXPECT_EQ(Text(1, F::colAction), "Block");
    EXPECT_EQ(Text(2, F::colAction), "Block page");
    EXPECT_EQ(Text(0, F::colComment), "office sites");
    struct Case {
        const char* group;
        int image;
    };
    // "NEWS" finds the group "news", so the lookup ignores case; "games" is used by a rule but is
    // not in the list and gets the unknown image.
    const Case cases[] = { { "any", 12 }, { "Any", 12 }, { "work", 39 }, { "NEWS", 38 }, { "games", 4 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(frame->GetGroupImage(c.group), c.image);
    }
    std::string hint;
    frame->GetCellHint(*rules.GetRule(0), F::colGroup, hint);
    EXPECT_EQ(hint, "office sites");
}

TEST_F(UrlFrameTest, EachCellTakesTheObjectsItMayHold)
{
    struct Case {
        const char* object; // empty: the palette's "any" entry
        int column;
        bool accepted;
    };
    const Case cases[] = {
        { "web", F::colSource, true },
        { "pool", F::colSource, true },
        { "servers", F::colSource, true },
        { "http", F::colSource, false },
        { "", F::colSource, true },
        { "", F::colGroup, true },
        { "web", F::colGroup, false },
        { "web", F::colAction, false },
        { "", F::colComment, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " on column " + std::to_string(c.column));
        // A fresh rule per case keeps an accepted drop from influencing the next one.
        TUrlRule rule;
        rule.Source = "lan";
        rule.UrlGroup = "work";
        TFWObjectDrag drag(*c.object ? c.object : "<Any>", 13);
        // The palette's "any" entry carries no object, so the grid has to recognise it by its
        // text.
        drag.Object = *c.object ? Object(c.object) : nullptr;
        EXPECT_EQ(frame->DropObject(drag, rule, c.column), c.accepted);
        if (!c.accepted)
            continue;
        // An accepted "any" is stored as the plain word "any", not as the displayed "<Any>".
        if (c.column == F::colSource)
            EXPECT_EQ(rule.Source, *c.object ? c.object : "any");
        else
            EXPECT_EQ(rule.UrlGroup, "any");
    }
    // An object dragged out of another rule brings its user.
    TUrlRule rule;
    // The text holds user and source while the object is only the source: "<Any>@web" must give
    // the user "any" and the source "web".
    TFWObjectDrag drag("<Any>@web", 13);
    drag.Object = Object("web");
    ASSERT_TRUE(frame->DropObject(drag, rule, F::colSource));
    EXPECT_EQ(rule.User, "any");
    EXPECT_EQ(rule.Source, "web");
}

TEST_F(UrlFrameTest, ChoosingAnyInTheGroupChoiceStoresAny)
{
    // The answer is set up first because EditCellDialog does not return until the choice window is
    // closed.
    AnswerWindow<TforUrlGroupSelect>([](TforUrlGroupSelect& choice) {
        EXPECT_EQ(choice.grUrlGroup->topLevelItem(0)->text(0), "<Any>");
        choice.grUrlGroup->setCurrentItem(choice.grUrlGroup->topLevelItem(0));
        choice.bOK->click();
    });
    frame->EditCellDialog(*rules.GetRule(0), F::colGroup);
    // The choice stores "Any" where a drop stores "any"; both spellings count as any, and the cell
    // shows "<Any>" for it.
    EXPECT_EQ(rules.GetRule(0)->UrlGroup, "Any");
    std::string text;
    frame->GetCellText(*rules.GetRule(0), F::colGroup, text);
    EXPECT_EQ(text, "<Any>");
}

TEST_F(UrlFrameTest, PastedTextOfUrlRulesGivesItsRules)
{
    // The last rule is selected, so a rule pasted after it lands at index 3.
    frame->SelectRule(rules.GetRule(2));
    SetClipboard("[Infos]\r\nType=Filter\r\n\r\n[Rules]\r\nlan,work=Pass\r\n");
    frame->PasteRules(TfrmRulesEdition::pmInsertAfter);
    EXPECT_EQ(rules.Count(), 3) << "another kind of rules is not pasted";
    // This line covers the less common parts of the rule text: "off" for a disabled rule, quotes
    // around a user name with a space, and a trailing comment.
    SetClipboard("[Infos]\r\nType=Url\r\n\r\n[Rules]\r\noff \"guest desk@pool\",Shops=Block # guests\r\n");
    frame->PasteRules(TfrmRulesEdition::pmInsertAfter);
    // Stops the test if nothing was pasted, since the next line reads the rule at index 3.
    ASSERT_EQ(rules.Count(), 4);
    const TUrlRule& pasted = *rules.GetRule(3);
    EXPECT_FALSE(pasted.Enabled);
    EXPECT_EQ(pasted.User, "guest desk");
    EXPECT_EQ(pasted.Source, "pool");
    EXPECT_EQ(pasted.UrlGroup, "Shops");
    // The word Block is read as action 3.
    EXPECT_EQ(pasted.Action, 3);
    EXPECT_EQ(pasted.Comment, "guests");
    // What is copied reads back as the same rules.
    frame->CopyRules({ rules.GetRule(0), rules.GetRule(3) });
    const std::string copied = QApplication::clipboard()->text().toStdString();
    std::string error;
    std::unique_ptr<TRulesConfig> back = frame->RulesFromText(copied, error);
    // On failure the message shows both the parse error and the copied text.
    ASSERT_TRUE(back) << error << copied;
    ASSERT_EQ(back->Count(), 2);
    // One enabled rule and one disabled rule with a quoted user must both survive the trip through
    // the clipboard unchanged.
    EXPECT_TRUE(back->GetRule(0)->IsEqual(*rules.GetRule(0)));
    EXPECT_TRUE(back->GetRule(1)->IsEqual(*rules.GetRule(3)));
}

} // namespace
} // namespace urltest
