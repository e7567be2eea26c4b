// The URL filter editor of the oldest firmware against an emulated appliance
// of command-set version 1: a slot read, edited and sent, group sources
// unfolding into their members, the group choice and palette, the object
// palette below the rules, the rule buttons and clipboard, the embedded
// form, and the window rendered (URL_PICTURES).

#include "firewall/modules/Url/src/FUrlFilterEdit.h"
#include "firewall/modules/Url/src/FUrlGroups.h"
#include "firewall/modules/Url/src/tests/UrlRulesFixture.h"
#include "firewall/modules/frames/src/FObjectDragNDropV5.h"

#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OInterfacesV5_0.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "compo/tests/MessageBoxAnswers.h"

#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Drives the rule editor window through its two entries: EditSlot, which reads a slot from the
// appliance and sends it back, and EditUrlConfigV5, which edits rules the caller owns. Both return
// only once the window has closed, so a test first arms a handler for the next modal window and
// then makes the call; the handler clicks, drops and checks inside the open window. After the call
// the test looks at the returned flag, the slot name and the commands the emulator received. The
// same order holds for the choice dialogs opened from within the editor.
extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t scope);
extern "C" bool EditUrlConfigV5(
    TFirewallSession* session, OUrlV5_0::TUrlConfig* rules, TUrlGroupConfig* groups, std::string* slotName);

namespace urltest {
namespace {

using E = TforUrlFilterEdit;

// Slot 3 carries one rule that is on and one that is off, with a group source and a user, so the
// tests can address them as rules 0 and 1. Slot 4 has a rule section without rules and serves the
// tests of the default rule.
constexpr const char* kSlotsV5 = R"(
[url]
active=3
[url 3]
name=Legacy
line=[Rules]
line=servers,work=Pass # servers
line=off bob@lan,Shops=Block
[url 4]
name=Spare
line=[Rules]
)";

// Builds the object and network configuration in the session itself, so that names used by the
// slots (servers, lan) resolve to real objects, and offers helpers to open a slot, read a grid
// column and simulate a drop.
class UrlFilterEditV5Test : public UrlRulesTest {
protected:
    void SetUp() override
    {
        StartUrlAppliance(1, kSlotsV5);
        OFWObjectsV5_0::TFWObjectConfig& objects = session->GetObjectConfigV5();
        // Both addresses lie inside the network lan and inside that of the interface below; the
        // palette test relies on this for the colour of the host.
        for (const auto& [name, address] : { std::pair("web", "10.0.0.1"), std::pair("mail", "10.0.0.2") }) {
            OFWObjectsV5_0::TFWHost* host = objects.AddHost();
            host->Name = name;
            host->Address = address;
        }
        OFWObjectsV5_0::TFWNetwork* lan = objects.AddNetwork();
        lan->Name = "lan";
        lan->Address = "10.0.0.0";
        lan->Mask = "255.255.255.0";
        OFWObjectsV5_0::TFWGroup* servers = objects.AddHostGroup();
        servers->Name = "servers";
        // Members are held by name, and their order is the order in which the grid unfolds them:
        // web is child 0, mail is child 1.
        servers->Members.Add("web");
        servers->Members.Add("mail");
        OInterfacesV5_0::TInterface* in = session->GetNetworkConfigV5().Interfaces().AddRealInterface();
        in->Name = "in";
        in->Color = 0x00A000;
        // The address and mask are set on an existing entry, so one is added first when the new
        // interface has none.
        if (in->Addresses.Count() == 0)
            in->Addresses.Add("10.0.0.254", "255.255.255.0", "");
        in->SetAddress("10.0.0.254");
        in->SetMask("255.255.255.0");
    }
    // Opens slot number through the slot manager's entry; work acts on the window once it is up.
    bool OnSlot(int number, std::function<void(E&)> work)
    {
        // Armed before EditSlot, which does not return until the window is closed. A handler that
        // leaves the window open would therefore keep the test waiting.
        AnswerNextModal([work](QWidget* modal) {
            auto* window = dynamic_cast<E*>(modal);
            ASSERT_NE(window, nullptr);
            // Lets pending show and layout events run, so that visibility and item positions read
            // by the test are those of the finished window.
            QApplication::processEvents();
            work(*window);
        });
        return EditSlot(session.get(), &name, &comment, number, nullptr, 0);
    }
    // Reads the top-level rows only, so the unfolded members of a group source do not appear among
    // the rules.
    static std::vector<std::string> Column(const E& window, int column)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < window.grUrlFilter->topLevelItemCount(); ++i)
            texts.push_back(window.grUrlFilter->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // Drags caption out of the URL group palette onto a cell; true when the grid took it.
    static bool Drop(E& window, const QString& caption, int row, int column)
    {
        QMimeData data;
        data.setData(kUrlGroupDragMime, caption.toUtf8());
        return Drop(window, data, row, column);
    }
    static bool Drop(E& window, const QMimeData& data, int row, int column)
    {
        QTreeWidget* grid = window.grUrlFilter;
        // The drop point takes its height from the middle of the row and its x from the left edge
        // of the column plus 4 pixels: a column starting at 120 is hit at 124. The row must exist,
        // as topLevelItem gives null for a number out of range.
        const QPoint point = grid->visualItemRect(grid->topLevelItem(row)).center();
        const int x = grid->header()->sectionViewportPosition(column) + 4;
        // The events follow the order Qt itself uses: enter, move, drop. They go to the viewport
        // because item views receive their drag events there and not on the outer widget.
        QDragEnterEvent enter(QPoint(x, point.y()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QDragMoveEvent move(QPoint(x, point.y()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        QDropEvent drop(QPointF(x, point.y()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
        // Qt creates a drop event as ignored, so true here means that a handler took the drop.
        return drop.isAccepted();
    }
    // Starts with a text no slot is called, so a test that finds the slot name here afterwards
    // knows that EditSlot wrote it.
    std::string name = "unchanged", comment = "unchanged";
};

TEST_F(UrlFilterEditV5Test, ASlotIsReadEditedAndSent)
{
    const bool done = OnSlot(3, [&](E& window) {
        EXPECT_EQ(window.windowTitle(), "Url filtering rules edition - Legacy");
        EXPECT_EQ(Column(window, E::colSource), (std::vector<std::string> { "servers", "bob@lan" }));
        EXPECT_EQ(Column(window, E::colStatus), (std::vector<std::string> { "On", "Off" }));
        EXPECT_EQ(Column(window, E::colAction), (std::vector<std::string> { "Pass", "Block page" }));
        EXPECT_EQ(window.frmUrlGroupDragNDrop->lvItems->item(0)->text(), "<Any>");
        // The entry <Any> plus the three groups of the appliance.
        EXPECT_EQ(window.frmUrlGroupDragNDrop->lvItems->count(), 4);
        // The group source unfolds into its members.
        QTreeWidgetItem* servers = window.grUrlFilter->topLevelItem(0);
        // Stops here on a wrong count, since the lines below would otherwise use a null child.
        ASSERT_EQ(servers->childCount(), 2);
        EXPECT_EQ(servers->child(1)->text(E::colSource), "mail");
        EXPECT_EQ(servers->child(1)->text(E::colGroup), "work");
        // A double click on the status cell switches the rule over, here from off to on.
        window.CellDoubleClicked(1, E::colStatus);
        // The group choice is modal too, so its answer has to be in place before the double click
        // that opens it.
        AnswerWindow<TforUrlGroupSelect>([](TforUrlGroupSelect& choice) {
            EXPECT_TRUE(choice.bEdit->isVisible());
            EXPECT_EQ(choice.grUrlGroup->topLevelItem(0)->text(0), "<Any>");
            choice.grUrlGroup->setCurrentItem(choice.grUrlGroup->topLevelItem(0));
            choice.bOK->click();
        });
        window.CellDoubleClicked(1, E::colGroup);
        // The rule stores the word Any, while the grid shows it as <Any>; the file sent later must
        // contain the stored form.
        EXPECT_EQ(window.Rules().GetRule(1)->UrlGroup, "Any");
        EXPECT_EQ(Column(window, E::colGroup), (std::vector<std::string> { "work", "<Any>" }));
        window.edSlotName->setText("Legacy web");
        // Answers message boxes in place of a user and keeps their texts, which shows that exactly
        // one question came before the send.
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], "Send this configuration to the Firewall ?");
    });
    ASSERT_TRUE(done) << Trace();
    EXPECT_EQ(name, "Legacy web");
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD"),
        std::vector<std::string> { "CONFIG SLOT UPLOAD \"url\" 3 \"Legacy web\"" });
    const std::string file = emulator->uploads().back().content;
    // The edited rule carries its new group, and the untouched one comes back with its trailing
    // comment intact.
    EXPECT_NE(file.find("bob@lan,Any=Block"), std::string::npos) << file;
    EXPECT_NE(file.find("servers,work=Pass # servers"), std::string::npos) << file;
}

// The slot name goes out between double quotes: a hostile one keeps the
// window open with an error naming the field and sends nothing; blanks, "="
// and "," go out quoted.
TEST_F(UrlFilterEditV5Test, HostileSlotNamesAreRefusedAndQuotedOnesTravelWhole)
{
    // The last value needs its length given: built from the literal alone, the string would end at
    // the zero byte and be a harmless "a".
    const std::string refused[] = { "a\tb", "a\"b", "a\rb", "a\nb", std::string("a\0b", 3) };
    const bool done = OnSlot(3, [&](E& window) {
        TMessageBoxAnswers answers(true, true);
        for (const std::string& value : refused) {
            SCOPED_TRACE("<" + value + ">");
            window.edSlotName->setText(QString::fromStdString(value));
            // Emptied for each value, so the count of one below belongs to this attempt and not to
            // an earlier one.
            answers.texts.clear();
            window.bOK->click();
            EXPECT_TRUE(window.isVisible());
            ASSERT_EQ(answers.texts.size(), 1u);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the prefix.
            EXPECT_EQ(answers.texts[0].toStdString().rfind("Slot name: ", 0), 0u) << answers.texts[0].toStdString();
        }
        EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty()); // nothing of the slot went out
        // The same window goes on to accept a good name, so a refusal leaves it usable.
        window.edSlotName->setText("web, night=2");
        window.bOK->click();
    });
    ASSERT_TRUE(done) << Trace();
    EXPECT_EQ(name, "web, night=2");
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD"),
        std::vector<std::string> { "CONFIG SLOT UPLOAD \"url\" 3 \"web, night=2\"" });
}

TEST_F(UrlFilterEditV5Test, TheSourceIsChosenInTheFirmware5HostChoice)
{
    struct Case {
        const char* what;
        QString page, row;
        std::string source, user;
    };
    const Case cases[] = {
        {"a host, the user kept", "tsHost", "web", "web", "bob"},
        {"the group", "tsHostGroup", "servers", "servers", "bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case reopens slot 3 and leaves by Cancel, so rule 1 starts as bob@lan again and the
        // picker opens on the network page both times. Cancel makes the entry return false.
        EXPECT_FALSE(OnSlot(3, [&](E& window) {
            AnswerModalNamed("dlgHostObjectSelect", [&](QWidget* picker) {
                auto* pages = picker->findChild<QTabWidget*>("pcMain");
                EXPECT_EQ(pages->currentWidget()->objectName(), "tsNetwork") << "the page of \"lan\"";
                EXPECT_EQ(picker->findChild<QLineEdit*>("edUserName")->text(), "bob");
                // The page has to be switched before the grid is looked up, because the search
                // starts at the current page and would otherwise find the list of networks.
                pages->setCurrentWidget(picker->findChild<QWidget*>(c.page));
                auto* grid = static_cast<QTreeWidget*>(pages->currentWidget()->findChild<QTreeWidget*>());
                for (int i = 0; i < grid->topLevelItemCount(); ++i)
                    if (grid->topLevelItem(i)->text(0) == c.row)
                        grid->setCurrentItem(grid->topLevelItem(i));
                static_cast<TforBasic*>(picker)->bOK->click();
            });
            window.CellDoubleClicked(1, E::colSource);
            EXPECT_EQ(window.Rules().GetRule(1)->Source, c.source);
            EXPECT_EQ(window.Rules().GetRule(1)->User, c.user);
            EXPECT_EQ(Column(window, E::colSource)[1], c.user + "@" + c.source);
            // Rule 1 has been changed by now; the cancel question is turned off so that no further
            // box waits for an answer.
            window.SetConfirmOnCancel(false);
            window.bCancel->click();
        }));
    }
}

TEST_F(UrlFilterEditV5Test, RuleButtonsClipboardAndPalette)
{
    const bool done = OnSlot(4, [&](E& window) {
        // An empty slot shows one disabled default rule; deleting it leaves another.
        EXPECT_EQ(Column(window, E::colSource), std::vector<std::string> { "<Any>" });
        EXPECT_EQ(Column(window, E::colStatus), std::vector<std::string> { "Off" });
        TMessageBoxAnswers answers(true, true);
        // A slot is never shown without a rule here: the count is still 1 after its only rule has
        // been deleted.
        window.DeleteFocusedRule(true);
        EXPECT_EQ(window.Rules().Count(), 1);
        EXPECT_TRUE(Drop(window, "work", 0, E::colGroup));
        EXPECT_FALSE(Drop(window, "work", 0, E::colSource)) << "a group is no source";
        // Moves the source away from any first, otherwise the following drop of <Any> would change
        // nothing that could be checked.
        window.Rules().GetRule(0)->Source = "lan";
        EXPECT_TRUE(Drop(window, "<Any>", 0, E::colSource));
        EXPECT_EQ(window.Rules().GetRule(0)->Source, "any");
        window.InsertRule(true);
        window.InsertRule(true);
        // These writes go past the grid, so it has to be rebuilt before its rows are read or
        // selected. The rules are now any with work, web and mail, the last two with any group.
        window.Rules().GetRule(1)->Source = "web";
        window.Rules().GetRule(2)->Source = "mail";
        window.RefreshGrid(0);
        // Three rows copied and pasted over the last one: it is overwritten and two are appended.
        for (int i = 0; i < 3; ++i)
            window.grUrlFilter->topLevelItem(i)->setSelected(true);
        window.CopyRows();
        // The argument is the row that gets the focus, and pasting starts at the focused row. With
        // the focus on 2, the copy of rule 0 replaces mail, and the copies of web and mail become
        // rows 3 and 4.
        window.RefreshGrid(2);
        window.PasteRows();
        EXPECT_EQ(Column(window, E::colSource), (std::vector<std::string> { "<Any>", "web", "<Any>", "web", "mail" }));
        EXPECT_EQ(Column(window, E::colGroup), (std::vector<std::string> { "work", "<Any>", "work", "<Any>", "<Any>" }));
        // The focus travels with the rule: the pasted <Any> moves from row 2 to row 1 and changes
        // places with web.
        window.MoveFocusedRule(-1);
        EXPECT_EQ(window.FocusedRule(), 1);
        EXPECT_EQ(Column(window, E::colSource)[1], "<Any>");
        window.edSlotName->setText("Spare");
        // Answers the send question with no, so the entry returns false and nothing is uploaded.
        answers.script = { false };
        window.bOK->click();
    });
    EXPECT_FALSE(done) << "the send was declined";
    EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty());
}

TEST_F(UrlFilterEditV5Test, ObjectsOfThePaletteBelowDropOnTheSource)
{
    using Pal = TfrmObjectDragNDropV5;
    EXPECT_FALSE(OnSlot(3, [&](E& window) {
        Pal& palette = *window.frmObjectDragNDrop;
        EXPECT_EQ(window.findChild<Pal*>("frmObjectDragNDrop"), &palette);
        // The pages of what a source may name, in small icons.
        for (int page = 0; page < Pal::pgCount; ++page)
            EXPECT_EQ(palette.pcMain->isTabVisible(page), page <= Pal::pgNetworkGroups) << page;
        EXPECT_EQ(palette.List(Pal::pgHosts)->ViewStyle(), TPaletteViewStyle::SmallIcon);
        ASSERT_EQ(palette.RowCount(Pal::pgHosts), 3);
        EXPECT_EQ(palette.Row(Pal::pgHosts, 1).Texts.front(), "mail");
        EXPECT_EQ(palette.Row(Pal::pgHosts, 1).Colour, 0x00A000) << "on the network of interface \"in\"";
        EXPECT_EQ(palette.RowCount(Pal::pgHostGroups), 1);

        struct Case {
            uint8_t kind;
            const char* name;
            int column;
            bool taken;
            std::string source, group;
        };
        // The cases build on one another, as they all drop on rule 1 of the same window, which
        // starts as bob@lan with Shops. Source and group are the state after the drop: a refused
        // one, such as the service, leaves the servers of the case before. <Any> has kind 0 and is
        // taken by both columns.
        const Case cases[] = {
            {OFWObjectsV5_0::okHost, "web", E::colSource, true, "web", "Shops"},
            {OFWObjectsV5_0::okHostGroup, "servers", E::colSource, true, "servers", "Shops"},
            {OFWObjectsV5_0::okNetwork, "lan", E::colGroup, false, "servers", "Shops"},
            {OFWObjectsV5_0::okService, "http", E::colSource, false, "servers", "Shops"},
            {0, "<Any>", E::colGroup, true, "servers", "any"},
            {0, "<Any>", E::colSource, true, "any", "any"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            TFWObjectDragV5 drag;
            drag.Kind = c.kind;
            drag.Name = c.name;
            EXPECT_EQ(Drop(window, *drag.ToMimeData(), 1, c.column), c.taken);
            EXPECT_EQ(window.Rules().GetRule(1)->Source, c.source);
            EXPECT_EQ(window.Rules().GetRule(1)->UrlGroup, c.group);
            EXPECT_EQ(window.Rules().GetRule(1)->User, "bob") << "the user stays";
        }
        // What the palette's focused row carries is what lands.
        palette.ShowPage(Pal::pgNetworks);
        // Row 1 of the networks is lan; it lands on rule 0, whose source was servers until now.
        palette.List(Pal::pgNetworks)->FocusRow(1);
        EXPECT_TRUE(Drop(window, *palette.FocusedDrag()->ToMimeData(), 0, E::colSource));
        EXPECT_EQ(window.Rules().GetRule(0)->Source, "lan");
        window.SetConfirmOnCancel(false);
        window.bCancel->click();
    }));
}

TEST_F(UrlFilterEditV5Test, AnUntouchedSlotClosesWithoutCommand)
{
    // No answer to a message box is prepared, since OK without a change asks nothing. It still
    // counts as done and hands back the name of the slot.
    const bool done = OnSlot(4, [&](E& window) { window.bOK->click(); });
    EXPECT_TRUE(done);
    EXPECT_EQ(name, "Spare");
    EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty());
}

TEST_F(UrlFilterEditV5Test, TheEmbeddedFormEditsTheCallersRulesAndRestoresThemOnCancel)
{
    OUrlV5_0::TUrlConfig rules(session.get());
    TStringList text;
    text.SetTextStr("[Rules]\nweb,work=Pass\n");
    rules.DecodeSlotText(text);
    TUrlGroupConfig groups;
    std::string slotName = "Given";
    // Cancel comes first, so that OK starts from the same rules. The single rule is on: after
    // Cancel it must be on again, after OK it stays switched off, hence the comparison with !ok
    // below.
    for (bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        AnswerNextModal([ok](QWidget* modal) {
            auto* window = dynamic_cast<E*>(modal);
            ASSERT_NE(window, nullptr);
            QApplication::processEvents();
            EXPECT_FALSE(window->bEditObjects->isVisible());
            EXPECT_FALSE(window->frmObjectDragNDrop->miEditObjects->isVisible());
            window->CellDoubleClicked(0, E::colStatus);
            // The blanks at both ends are cut off before the name reaches the caller, who gets
            // "Given now".
            window->edSlotName->setText(" Given now ");
            (ok ? window->bOK : window->bCancel)->click();
        });
        EXPECT_EQ(EditUrlConfigV5(session.get(), &rules, &groups, &slotName), ok);
        EXPECT_EQ(rules.GetRule(0)->Enabled, !ok);
        EXPECT_EQ(groups.Count(), 3) << "the groups are read into the caller's list";
    }
    EXPECT_EQ(slotName, "Given now");
    EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty());
}

TEST_F(UrlFilterEditV5Test, Picture)
{
    // Runs only on request: the variable names an existing folder, as saving the picture does not
    // create one and the check on it would fail.
    const QString folder = qEnvironmentVariable("URL_PICTURES");
    if (folder.isEmpty())
        GTEST_SKIP() << "URL_PICTURES not set";
    OUrlV5_0::TUrlConfig rules(session.get());
    TStringList text;
    // The rules are mixed on purpose to put a group source, a switched-off rule, users, plain
    // addresses and the different actions into one picture.
    text.SetTextStr("[Rules]\nservers,work=Pass # office sites for the servers\noff bob@lan,Shops=Block # no shopping\n"
                    "any@web,news=Pass # provider news\n10.0.0.7,blocked=BlockQuick # printer\n"
                    "192.168.9.9,any=BlockQuick # outside\nany,any=Pass # the rest\n");
    rules.DecodeSlotText(text);
    TUrlGroupConfig groups;
    std::string slotName = "Head office";
    AnswerNextModal([&](QWidget* modal) {
        auto* window = dynamic_cast<E*>(modal);
        ASSERT_NE(window, nullptr);
        // Opens the group source so that its members are in the picture; the events after it must
        // run before the window is grabbed, or the rows would not be laid out yet.
        window->grUrlFilter->topLevelItem(0)->setExpanded(true);
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath("url-filter-edit-v5.png")));
        window->bCancel->click();
    });
    EditUrlConfigV5(session.get(), &rules, &groups, &slotName);
}

} // namespace
} // namespace urltest
