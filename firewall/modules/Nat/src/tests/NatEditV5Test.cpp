// The rule editor of the older firmware against an emulated appliance of
// command-set version 1: the checks at "&Send", the given list and the slot
// read and sent, the type change, the rule buttons and the slot name, the
// objects module's choices behind the cells and the drops from the object palette.

#include "firewall/modules/Nat/src/FNatEdit.h"
#include "firewall/modules/Nat/src/tests/NatTestFixture.h"
#include "firewall/modules/frames/src/FObjectDragNDropV5.h"

#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OInterfacesV5_0.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "compo/tests/MessageBoxAnswers.h"

#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Tests the older editor on two paths. Some tests build the window on their own rule list and call
// its methods without showing it; the others run an exported function, which shows the window
// modally, and act on it from a callback. The callback has to be registered before the export is
// called, since the export returns once the window is closed. Objects and interfaces are put
// straight into the session, and the choices, the cell texts and the automatic interface all rest
// on their addresses.
extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t scope);
// Edits a list that the caller holds instead of a slot on the appliance. Both functions are
// declared by hand and have C linkage, so the linker matches the name alone: a changed parameter
// list has to be repeated here or the call goes wrong without an error.
extern "C" bool EditNatConfigV5(TFirewallSession* session, ONatV5_0::TNatConfig* rules, std::string* slotName);

namespace nattest {
namespace {

using E = TforNatEdit;
using T = TNatRuleType;
using TRuleV5 = ONatV5_0::TNatRule;

// The content of slot 3, which the EditSlot() tests open. The first rule leaves out destination
// and ports, which are read as "any"; the tests count on exactly two rules in this order.
constexpr const char* kSlotsV5 = R"(
[nat]
active=3
[nat 3]
name=Legacy
line=[NAT]
line=map out lan -> Firewall_out # outbound
line=rdr out any to pub port http -> web port http # web in
)";

class NatEditV5Test : public NatSessionTest {
protected:
    void SetUp() override
    {
        // Comes first because it creates the session whose object and network configuration is
        // filled below.
        StartNatAppliance(1, kSlotsV5);
        OFWObjectsV5_0::TFWObjectConfig& objects = session->GetObjectConfigV5();
        for (const auto& [name, address] : { std::pair("web", "10.0.0.1"), std::pair("mail", "10.0.0.2"),
                 std::pair("pub", "192.168.1.10"), std::pair("Firewall_out", "192.168.1.254") }) {
            OFWObjectsV5_0::TFWHost* host = objects.AddHost();
            host->Name = name;
            host->Address = address;
        }
        OFWObjectsV5_0::TFWNetwork* lan = objects.AddNetwork();
        lan->Name = "lan";
        lan->Address = "10.0.0.0";
        lan->Mask = "255.255.255.0";
        objects.AddHostGroup()->Name = "servers";
        // One single port and two ranges, so that the cells and choices that take just one of the
        // two sorts can be told apart.
        for (const auto& [name, port] : { std::pair("http", "80"), std::pair("high", "1024:65535"),
                 std::pair("ephemeral_fw", "20000:59999") }) {
            OFWObjectsV5_0::TFWService* service = objects.AddService();
            service->Name = name;
            service->Protocol = "tcp";
            service->Port = port;
        }
        auto& interfaces = session->GetNetworkConfigV5().Interfaces();
        for (const auto& [name, address] : { std::pair("out", "192.168.1.254"), std::pair("in", "10.0.0.254") }) {
            OInterfacesV5_0::TInterface* item = interfaces.AddRealInterface();
            item->Name = name;
            // An address entry is added only if the new interface came without one, so that it
            // does not end up with two.
            if (item->Addresses.Count() == 0)
                item->Addresses.Add(address, "255.255.255.0", "");
            item->SetAddress(address);
            item->SetMask("255.255.255.0");
        }
    }
    // Sets the fields directly, without the clearing that ChangeType() does, so a test can also
    // build combinations the editor would not leave behind. The destination is not a parameter and
    // keeps its default unless the test sets it.
    static std::unique_ptr<TRuleV5> RuleV5(T type, const char* interface, const char* source, const char* port,
        const char* translated, const char* translatedPort)
    {
        auto rule = std::make_unique<TRuleV5>();
        rule->Enabled = true;
        rule->Type = type;
        rule->Interface = interface;
        rule->Source = source;
        rule->Port = port;
        rule->MappedAddress = translated;
        rule->MappedPort = translatedPort;
        return rule;
    }
    // Runs an editor export; work acts on the window once it is up.
    void OnWindow(std::function<void(TforNatEdit&)> work)
    {
        AnswerNextModal([work](QWidget* modal) {
            // Checks that the modal is the editor and not some other dialog. A failing ASSERT
            // leaves this callback alone, and the work is then skipped.
            auto* window = dynamic_cast<TforNatEdit*>(modal);
            ASSERT_NE(window, nullptr);
            QApplication::processEvents();
            work(*window);
        });
    }
    // Gives row and column as one string, such as "1,4", so a single comparison covers both.
    static std::string FocusedCell(const TforNatEdit& window)
    {
        return std::to_string(window.grdNat->indexOfTopLevelItem(window.grdNat->currentItem())) + ","
            + std::to_string(window.grdNat->currentColumn());
    }
};

TEST_F(NatEditV5Test, TheFirstRuleThatCannotBeSentIsFound)
{
    struct Case {
        T type;
        const char *interface, *source, *port, *translated, *translatedPort;
        // Where several fields are missing, this is the first one reported. A map without
        // interface, source and translated object stops at the source; with the source filled in
        // it stops at the translated object, and the interface comes after that.
        int column; // -1: the rule can be sent
    };
    // "web" mapped to "WEB" fails, so the two names are compared without regard to case. A
    // redirect with a translated port needs a destination port, and a split with a destination
    // port needs a translated one.
    const Case cases[] = {
        { T::Map, "out", "lan", "any", "Firewall_out", "any", -1 },
        { T::Map, "", "", "any", "", "any", E::colSource },
        { T::Map, "", "lan", "any", "", "any", E::colTranslated },
        { T::None, "", "lan", "any", "pub", "any", E::colAction },
        { T::Bimap, "out", "web", "any", "WEB", "any", E::colTranslated },
        { T::Rdr, "out", "any", "any", "web", "http", E::colPort },
        { T::Split, "out", "any", "http", "servers", "any", E::colTranslatedPort },
        { T::Rdr, "", "any", "http", "web", "http", E::colInterface },
        { T::Nomap, "in", "web", "any", "none", "any", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NatTypeText(c.type) + " " + c.source);
        ONatV5_0::TNatConfig rules(session.get());
        // A valid rule in front of the tested one: the search has to pass over it and report row
        // 1, and not merely the first row.
        rules.Add(RuleV5(T::Map, "out", "lan", "any", "Firewall_out", "any"));
        rules.Add(RuleV5(c.type, c.interface, c.source, c.port, c.translated, c.translatedPort));
        TforNatEdit window(nullptr, session.get(), &rules, 0, "x");
        int row = -1, column = -1;
        EXPECT_EQ(window.FindFailingRule(row, column), c.column >= 0);
        if (c.column >= 0) {
            EXPECT_EQ(row, 1);
            EXPECT_EQ(column, c.column);
        }
    }
}

TEST_F(NatEditV5Test, AFailingRuleKeepsSendFromClosingAndAGivenListIsNotSent)
{
    // Remembers how many commands the appliance has had so far, so that the last check looks at
    // those of the editor alone.
    size_t mark = Received().size();
    ONatV5_0::TNatConfig rules(session.get());
    rules.Add(RuleV5(T::Map, "out", "lan", "any", "Firewall_out", "any"));
    // Fails at first because a redirect with destination port "http" still has "any" as its
    // translated port.
    rules.Add(RuleV5(T::Rdr, "out", "any", "http", "web", "any"));
    std::string name = " Given ";
    std::vector<std::string> shown;
    OnWindow([&](TforNatEdit& window) {
        EXPECT_FALSE(window.bEditObjects->isVisible());
        EXPECT_FALSE(window.frmObjectDragNDrop->miEditObjects->isVisible()) << "nor in the palette's menu";
        // Lives inside the callback, so its texts are copied to "shown" before it goes. The single
        // text expected there also proves that no question about sending is asked for a given
        // list.
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
        EXPECT_TRUE(window.isVisible());
        // After the refusal the cell to be filled in has the focus, here the translated port of
        // the second rule.
        EXPECT_EQ(FocusedCell(window), "1," + std::to_string(E::colTranslatedPort));
        window.Rules().GetRule(1)->MappedPort = "http";
        window.bOK->click();
        for (const QString& text : answers.texts)
            shown.push_back(text.toStdString());
    });
    EXPECT_TRUE(EditNatConfigV5(session.get(), &rules, &name));
    EXPECT_EQ(shown, std::vector<std::string> { "Please fill in the mandatory fields" });
    // The blanks around " Given " are trimmed when the editor is closed with OK.
    EXPECT_EQ(name, "Given");
    EXPECT_EQ(rules.GetRule(1)->MappedPort, "http");
    for (const std::string& line : ReceivedSince(mark))
        EXPECT_EQ(line.rfind("CONFIG SLOT", 0), std::string::npos) << line;
}

TEST_F(NatEditV5Test, CancelGivesTheCallersListBackUnchanged)
{
    ONatV5_0::TNatConfig rules(session.get());
    rules.Add(RuleV5(T::Map, "out", "lan", "any", "Firewall_out", "any"));
    std::string name = "Given";
    OnWindow([&](TforNatEdit& window) {
        // The grid is not left without a rule: deleting the last one puts a blank map in its
        // place, with empty source and translated object.
        window.DeleteFocusedRule(false);
        ASSERT_EQ(window.Rules().Count(), 1) << "the only rule gives way to a new one";
        EXPECT_EQ(window.Rules().GetRule(0)->Type, T::Map);
        EXPECT_EQ(window.Rules().GetRule(0)->Source, "");
        EXPECT_EQ(window.Rules().GetRule(0)->MappedAddress, "");
        window.bCancel->click();
    });
    // A window built directly on a list changes that list, as the type change test shows. Through
    // the export the caller's rules and name must survive a Cancel even though the window's rule
    // was deleted.
    EXPECT_FALSE(EditNatConfigV5(session.get(), &rules, &name));
    ASSERT_EQ(rules.Count(), 1);
    EXPECT_EQ(rules.GetRule(0)->Source, "lan");
    EXPECT_EQ(name, "Given");
}

TEST_F(NatEditV5Test, ASlotIsReadEditedSentInTheOlderFormAndReadsBack)
{
    std::string name, comment;
    ONatV5_0::TNatConfig sent(session.get());
    OnWindow([&](TforNatEdit& window) {
        EXPECT_EQ(window.edSlotName->text(), "Legacy");
        EXPECT_EQ(window.windowTitle(), "NAT rules edition - Legacy");
        ASSERT_EQ(window.Rules().Count(), 2);
        // The cell shows the object's address behind its name, network and mask for a network and
        // the bare address for a host. This works only because the fixture defined these objects.
        EXPECT_EQ(window.grdNat->topLevelItem(0)->text(E::colSource).toStdString(), "lan (10.0.0.0/255.255.255.0)");
        EXPECT_EQ(window.grdNat->topLevelItem(1)->text(E::colTranslated).toStdString(), "web (10.0.0.1)");
        window.InsertRule(true);
        // The type comes before the fields: ChangeType() clears what the new type cannot hold and
        // sets the interface anew, which would undo values entered earlier.
        window.ChangeType(1, T::Bimap);
        TRuleV5& added = *window.Rules().GetRule(1);
        added.Source = "mail";
        added.MappedAddress = "pub";
        added.Interface = "out";
        window.edSlotName->clear();
        window.edSlotName->setFocus();
        // Typed key by key because setText() would go past the key handling under test. The
        // accented letter is sent as an event with its own text and arrives as "e", and "!"
        // becomes "_", so the field ends up with "Legacy web_".
        QTest::keyClicks(window.edSlotName, "L");
        QTest::sendKeyEvent(QTest::Click, window.edSlotName, Qt::Key_Eacute, QString::fromUtf8("\xc3\xa9"), Qt::NoModifier);
        QTest::keyClicks(window.edSlotName, "gacy web!");
        EXPECT_EQ(window.edSlotName->text(), "Legacy web_");
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0], "Send this configuration to the Firewall ?");
        // Cloned while the window is still there, because its list is not available to the test
        // after EditSlot() has returned.
        for (int i = 0; i < window.Rules().Count(); ++i)
            sent.Add(window.Rules().GetRule(i)->Clone());
    });
    ASSERT_TRUE(EditSlot(session.get(), &name, &comment, 3, nullptr, 0)) << Trace();
    EXPECT_EQ(name, "Legacy web_");
    // Exactly one upload, to the slot that was opened and under the new name in quotes.
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD"),
        std::vector<std::string> { "CONFIG SLOT UPLOAD \"nat\" 3 \"Legacy web_\"" });
    // Reads the slot into an empty list through LoadSlot() and compares it with the rules that
    // were on the screen. A field lost in writing or in reading shows up here.
    ONatV5_0::TNatConfig again(session.get());
    std::string readName;
    ASSERT_TRUE(again.LoadSlot(3, nullptr, readName));
    EXPECT_TRUE(RulesEqual(again, sent)) << emulator->uploads().back().content;
}

TEST_F(NatEditV5Test, ATypeChangeClearsWhatTheNewTypeCannotHold)
{
    struct Case {
        T type;
        const char *source, *translated, *port, *translatedPort, *interface;
    };
    // From: map out lan port http -> web port high, with the FTP option.
    const Case cases[] = {
        { T::Nomap, "lan", "none", "any", "any", "" },
        { T::Bimap, "", "web", "any", "any", "in" },
        { T::Rdr, "lan", "web", "http", "http", "in" },
        { T::Split, "lan", "", "http", "http", "in" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NatTypeText(c.type));
        ONatV5_0::TNatConfig rules(session.get());
        rules.Add(RuleV5(T::Map, "out", "lan", "http", "web", "high"));
        rules.GetRule(0)->ProxyFlags = NatProxy::Ftp;
        // The window gets the list itself, so the changes are read from "rules" and the window
        // needs neither to be shown nor closed.
        TforNatEdit window(nullptr, session.get(), &rules, 0, "x");
        window.ChangeType(0, c.type);
        const TRuleV5& rule = *rules.GetRule(0);
        EXPECT_EQ(rule.Source, c.source);
        EXPECT_EQ(rule.MappedAddress, c.translated);
        EXPECT_EQ(rule.Port, c.port);
        EXPECT_EQ(rule.MappedPort, c.translatedPort);
        EXPECT_EQ(rule.Interface, c.interface);
        // The FTP option survives the change to a bidirectional map alone; the other three types
        // clear it.
        EXPECT_EQ(rule.ProxyFlags, c.type == T::Nomap || c.type == T::Rdr || c.type == T::Split ? 0 : NatProxy::Ftp);
    }
}

// Renders the editor into NATEDIT_SCREENSHOT_DIR when it is set.
TEST_F(NatEditV5Test, Screenshot)
{
    const QString folder = qEnvironmentVariable("NATEDIT_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "NATEDIT_SCREENSHOT_DIR not set";
    ONatV5_0::TNatConfig rules(session.get());
    rules.Add(RuleV5(T::Map, "out", "lan", "any", "Firewall_out", "any"));
    rules.GetRule(0)->Comment = "office to the internet";
    rules.Add(RuleV5(T::Rdr, "out", "any", "http", "web", "http"));
    rules.GetRule(1)->Destination = "pub";
    rules.GetRule(1)->Comment = "web site";
    rules.Add(RuleV5(T::Bimap, "in", "mail", "any", "pub", "any"));
    rules.GetRule(2)->ProxyFlags = NatProxy::Ftp | NatProxy::H323;
    rules.Add(RuleV5(T::Nomap, "in", "web", "any", "none", "any"));
    rules.GetRule(3)->Enabled = false;
    rules.GetRule(3)->Comment = "disabled";
    auto& interfaces = session->GetNetworkConfigV5().Interfaces();
    interfaces.GetItem(0)->Color = 0x0000C0;
    interfaces.GetItem(1)->Color = 0x00A000;
    std::string name = "Legacy office";
    OnWindow([&](TforNatEdit& window) {
        window.SetAdvancedMode(true);
        // Lets the grid lay out the columns of the advanced mode before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("nat-edit-v5.png")));
        window.bCancel->click();
    });
    EditNatConfigV5(session.get(), &rules, &name);
}

// The fields a drop or a choice may change: source, port, translated, translated port, interface.
std::string Fields(const TRuleV5& rule)
{
    // A negated source has its "!" directly in front, as in "!web any Firewall_out any out". An
    // empty field leaves two blanks in a row, so it still shows in the comparison.
    return (rule.SourceNegated ? "!" : "") + rule.Source + " " + rule.Port + " " + rule.MappedAddress + " "
        + rule.MappedPort + " " + rule.Interface;
}

TEST_F(NatEditV5Test, PaletteItemsGoWhereTheRuleTypeTakesThem)
{
    using namespace OFWObjectsV5_0;
    struct Case {
        T type;
        uint8_t kind; // 0: the any row
        const char* name;
        int column;
        // An accepted drop may leave the fields as they were, which is why refusal is marked by an
        // empty string and not by equal fields: "lan" on the source of a split is taken though it
        // already stands there.
        std::string fields; // after the drop, from "lan any pub any out"; empty: refused
    };
    const std::string before = "lan any pub any out";
    // A host on the source sets the interface of a redirect ("web" gives "in") but not that of a
    // map. For a bidirectional map the translated host decides. "Firewall_out" as a map's
    // translated object also brings the port "ephemeral_fw", and a service on a redirect's port
    // fills the translated port too.
    const Case cases[] = {
        { T::Rdr, 0, "<Any>", E::colSource, "any any pub any out" },
        { T::Map, 0, "<Any>", E::colSource, "" },
        { T::Rdr, okHost, "web", E::colSource, "web any pub any in" },
        { T::Map, okHost, "web", E::colSource, "web any pub any out" },
        { T::Bimap, okNetwork, "lan", E::colSource, "" },
        { T::Split, okNetwork, "lan", E::colSource, before },
        { T::Map, okHostGroup, "servers", E::colSource, "servers any pub any out" },
        { T::Bimap, okHostGroup, "servers", E::colSource, "" },
        { T::Rdr, okService, "http", E::colPort, "lan http pub http out" },
        { T::Rdr, 0, "<Any>", E::colPort, "lan any pub any out" },
        { T::Map, okService, "http", E::colPort, "" },
        { T::Map, okHost, "Firewall_out", E::colTranslated, "lan any Firewall_out ephemeral_fw out" },
        { T::Bimap, okHost, "web", E::colTranslated, "lan any web any in" },
        { T::Split, okHost, "web", E::colTranslated, "" },
        { T::Split, okHostGroup, "servers", E::colTranslated, "lan any servers any out" },
        { T::Nomap, okHost, "web", E::colTranslated, "" },
        { T::Map, okService, "http", E::colTranslatedPort, "lan any pub http out" },
        { T::Map, okService, "high", E::colTranslatedPort, "" },
        { T::Split, okService, "high", E::colTranslatedPort, "lan any pub high out" },
        { T::Bimap, 0, "<Any>", E::colTranslatedPort, "" },
        { T::Map, okHost, "web", E::colDestination, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NatTypeText(c.type) + " " + c.name + " on column " + std::to_string(c.column));
        // A new list and window for every case, so that no drop builds on the one before.
        ONatV5_0::TNatConfig rules(session.get());
        rules.Add(RuleV5(c.type, "out", "lan", "any", "pub", "any"));
        TforNatEdit window(nullptr, session.get(), &rules, 0, "x");
        TFWObjectDragV5 drag;
        drag.Kind = c.kind;
        drag.Name = c.name;
        // Both sides are checked: the return value says whether the item was taken, and after a
        // refusal the rule must still read as before.
        EXPECT_EQ(window.DropObject(0, c.column, drag), !c.fields.empty());
        EXPECT_EQ(Fields(*rules.GetRule(0)), c.fields.empty() ? before : c.fields);
    }
}

TEST_F(NatEditV5Test, CellsAreChosenInTheFirmware5ChoicesAndTakeDropsFromThePalette)
{
    std::string name, comment;
    OnWindow([&](TforNatEdit& window) {
        using Pal = TfrmObjectDragNDropV5;
        Pal& palette = *window.frmObjectDragNDrop;
        EXPECT_TRUE(palette.pcMain->isTabVisible(Pal::pgServices));
        EXPECT_FALSE(palette.pcMain->isTabVisible(Pal::pgServiceGroups));
        // Rule 1 (map out lan -> Firewall_out): its source becomes "not web" in the host choice.
        AnswerModalNamed("dlgHostObjectSelect", [](QWidget* picker) {
            auto* pages = picker->findChild<QTabWidget*>("pcMain");
            const int users = pages->indexOf(pages->findChild<QWidget*>("tsUser"));
            // Either is fine: the page does not exist at all, or it exists with its tab hidden.
            EXPECT_TRUE(users < 0 || !pages->isTabVisible(users)) << "no users in an address translation";
            pages->setCurrentWidget(picker->findChild<QWidget*>("tsHost"));
            auto* grid = picker->findChild<QTreeWidget*>("grHost");
            for (int i = 0; i < grid->topLevelItemCount(); ++i)
                if (grid->topLevelItem(i)->text(0) == "web")
                    grid->setCurrentItem(grid->topLevelItem(i));
            // Switches the choice to "not equal" before OK, so the source comes back negated.
            picker->findChild<QPushButton*>("btOpNe")->click();
            static_cast<TforBasic*>(picker)->bOK->click();
        });
        window.CellDoubleClicked(0, E::colSource);
        EXPECT_EQ(Fields(window.Rules().GetRule(0)[0]), "!web any Firewall_out any out");
        // Rule 2 (rdr ... port http -> web port http): its port becomes "any" in the service choice,
        // and the translated port with it.
        AnswerModalNamed("dlgServiceObjectSelectV5", [](QWidget* picker) {
            auto* grid = picker->findChild<QTreeWidget*>("grService");
            // The any entry is the first row. The text is checked as well, so a changed order of
            // the list does not go unnoticed.
            grid->setCurrentItem(grid->topLevelItem(0));
            EXPECT_EQ(grid->topLevelItem(0)->text(0), "<Any>") << "offered to a redirect";
            static_cast<TforBasic*>(picker)->bOK->click();
        });
        window.CellDoubleClicked(1, E::colPort);
        EXPECT_EQ(Fields(window.Rules().GetRule(1)[0]), "any any web any out");
        // Rule 1's translated port: a map takes port ranges only.
        window.SetAdvancedMode(true);
        AnswerModalNamed("dlgServiceObjectSelectV5", [](QWidget* picker) {
            auto* grid = picker->findChild<QTreeWidget*>("grService");
            std::vector<std::string> offered;
            for (int i = 0; i < grid->topLevelItemCount(); ++i)
                offered.push_back(grid->topLevelItem(i)->text(0).toStdString());
            // "http" with its single port 80 is missing, while 20000:59999 and 1024:65535 are
            // offered. The order matters, as row 2 is then picked as "high".
            EXPECT_EQ(offered, (std::vector<std::string> { "<Any>", "ephemeral_fw", "high" }));
            grid->setCurrentItem(grid->topLevelItem(2));
            static_cast<TforBasic*>(picker)->bOK->click();
        });
        window.CellDoubleClicked(0, E::colTranslatedPort);
        EXPECT_EQ(Fields(window.Rules().GetRule(0)[0]), "!web any Firewall_out high out");
        // A service dragged out of the palette onto rule 2's port, through the grid's drag events.
        palette.ShowPage(Pal::pgServices);
        // Looks the row up by its first text instead of fixing a number, so further services in
        // the palette do not break the test.
        const int http = [&] {
            for (int row = 0; row < palette.RowCount(Pal::pgServices); ++row)
                if (palette.Row(Pal::pgServices, row).Texts.front() == "http")
                    return row;
            return -1;
        }();
        palette.List(Pal::pgServices)->FocusRow(http);
        const std::unique_ptr<QMimeData> data = palette.FocusedDrag()->ToMimeData();
        QTreeWidget* grid = window.grdNat;
        // A point in the viewport: slightly inside the left edge of the port column and at half
        // the height of the second rule's row.
        const QPoint at(grid->header()->sectionViewportPosition(E::colPort) + 4,
            grid->visualItemRect(grid->topLevelItem(1)).center().y());
        // Enter, move and drop are sent in the order of a real drag, and the first two must be
        // accepted for the drop to be allowed.
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
        // The port was "any" after the choice above; the drop sets it and the translated port to
        // "http" together.
        EXPECT_EQ(Fields(window.Rules().GetRule(1)[0]), "any http web http out");
        window.bCancel->click();
    });
    // Four changes were made in the window, but after Cancel the export returns false and no slot
    // is uploaded.
    EXPECT_FALSE(EditSlot(session.get(), &name, &comment, 3, nullptr, 0));
    EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty());
}

} // namespace
} // namespace nattest
