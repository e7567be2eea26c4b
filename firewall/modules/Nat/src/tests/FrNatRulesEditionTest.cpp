// The translation rules grid on the objects of an emulated appliance: which
// cells take which objects and what a drop changes, the selection each cell
// offers, the type change, the options cell and dialog, the texts of the
// columns, and the clipboard.

#include "firewall/modules/Nat/src/FrNatRulesEdition.h"
#include "firewall/modules/Nat/src/NatOptionDialogs.h"
#include "firewall/modules/Nat/src/tests/NatTestFixture.h"

#include "compo/IRes.h"
#include "compo/tests/MessageBoxAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace nattest {
namespace {

using F = TfrmNatRulesEdition;
using T = TNatRuleType;

// Drives the translation rules grid in three ways: by asking the frame directly, by sending Qt
// drag events to the visible tree, and through the clipboard. The frame works on the fixture's
// rule list by pointer, so a test can change a rule, call Setup() again to redraw it, and read the
// outcome from the rule or from the drawn cell. A map, a redirect and a split stand at rows 0, 1
// and 2, and the tests address them by these numbers. The session has to exist before the frame is
// set up and has to outlive it.
class NatFrameTest : public NatSessionTest {
protected:
    void SetUp() override
    {
        StartNatAppliance(9);
        // Rule() also takes the short form of a line: "rdr out pub port http" names no source, and
        // the rule then has "any" there, as ColumnsShowTheRules checks. The order of these three
        // lines fixes the row numbers used below.
        rules.Add(Rule("map out lan to any -> Firewall_out port ephemeral_fw # outbound"));
        rules.Add(Rule("rdr out pub port http -> web port high"));
        rules.Add(Rule("split out pub -> servers proxy h323"));
        frame = std::make_unique<TfrmNatRulesEdition>();
        // A fixed size, show() and a run of the event loop give the tree a finished layout.
        // DropOn() takes the middle of a cell's rectangle, which means nothing before that.
        frame->resize(1100, 260);
        frame->Setup(session.get(), &rules, true, false);
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The frame goes first because it was given raw pointers to the session and to the rules;
        // the base class may then take the session down.
        frame.reset();
        NatSessionTest::TearDown();
    }
    // Builds what the object palette would hand over. An empty name stands for the any entry: it
    // has a label but a null Object, while a real name is looked up with Object().
    std::unique_ptr<TFWObjectDrag> Drag(const char* name)
    {
        auto drag = std::make_unique<TFWObjectDrag>(*name ? name : "<Any>", 13);
        drag->Object = *name ? Object(name) : nullptr;
        return drag;
    }
    const TRuleCell& Cell(int row, int column)
    {
        // The cast relies on the frame filling its tree with TTreeRule items alone. The reference
        // points into the item, so it is to be read before the next Setup().
        return static_cast<TTreeRule*>(frame->TreeRules->topLevelItem(row))->Cells[size_t(column)];
    }
    // Plays a whole drag on the tree's viewport, where Qt delivers drag events of an item view.
    // The result is the answer to the move event, that is, whether the cell would take the object;
    // what the drop did has to be read from the rule.
    bool DropOn(int row, int column, const char* name)
    {
        // The events keep a bare pointer to the mime data, so it has to live until the drop has
        // been handled.
        const std::unique_ptr<QMimeData> data = Drag(name)->ToMimeData();
        const QRect cell = frame->TreeRules->visualRect(frame->TreeRules->model()->index(row, column));
        const QPoint point = cell.center();
        QWidget* viewport = frame->TreeRules->viewport();
        QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(point), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return move.isAccepted();
    }
    void SetClipboard(const std::string& text) { QApplication::clipboard()->setText(QString::fromStdString(text)); }

    TNatConfig rules;
    std::unique_ptr<TfrmNatRulesEdition> frame;
};

TEST_F(NatFrameTest, EachCellTakesTheObjectsItsTypeAllows)
{
    // One character per type: none, no map, map, bidirectional map, redirect, split.
    struct Case {
        int column;
        const char* object; // "" the any entry
        // Set on the rule before each question, because the translated port cell judges the any
        // entry by it: map, redirect and split take it while the destination port is "any", but
        // map alone once that port is "http".
        const char* destinationPort;
        // The character at index n answers for the type of value n. For "lan" on the source,
        // "001111" says that none and no map refuse it and that the other four types take it.
        const char* accepted;
    };
    const Case cases[] = {
        { F::colSource, "", "any", "000011" },
        { F::colSource, "web", "any", "111111" },
        { F::colSource, "lan", "any", "001111" },
        { F::colSource, "pool", "any", "111111" },
        { F::colSource, "servers", "any", "101111" },
        { F::colSource, "http", "any", "000000" },
        { F::colDestination, "", "any", "011110" },
        { F::colDestination, "web", "any", "111111" },
        { F::colDestination, "lan", "any", "111111" },
        { F::colDestination, "pool", "any", "111111" },
        { F::colDestination, "servers", "any", "011111" },
        { F::colDestination, "http", "any", "000000" },
        { F::colDestinationPort, "", "any", "001011" },
        { F::colDestinationPort, "web", "any", "000000" },
        { F::colDestinationPort, "http", "any", "001011" },
        { F::colDestinationPort, "high", "any", "001001" },
        { F::colDestinationPort, "webs", "any", "001001" },
        { F::colTranslated, "", "any", "000010" },
        { F::colTranslated, "web", "any", "101111" },
        { F::colTranslated, "lan", "any", "001110" },
        { F::colTranslated, "pool", "any", "001110" },
        { F::colTranslated, "servers", "any", "000101" },
        { F::colTranslated, "http", "any", "000000" },
        { F::colTranslatedPort, "", "any", "001011" },
        { F::colTranslatedPort, "", "http", "001000" },
        { F::colTranslatedPort, "http", "any", "001011" },
        { F::colTranslatedPort, "high", "any", "000000" },
        { F::colTranslatedPort, "webs", "any", "000000" },
        { F::colTranslatedPort, "web", "any", "000000" },
        { F::colComment, "web", "any", "000000" },
        { F::colInterface, "", "any", "000000" },
    };
    // The six answers are gathered into one string before the comparison, so a failure shows at
    // once which types differ. Each question gets a fresh rule with just its type and destination
    // port set, which keeps the cases independent.
    for (const Case& c : cases) {
        std::string accepted;
        for (int type = 0; type <= 5; ++type) {
            TNatRule rule;
            rule.Type = static_cast<T>(type);
            rule.DestinationPort = c.destinationPort;
            accepted += frame->CanAcceptObject(*Drag(c.object), rule, c.column) ? '1' : '0';
        }
        EXPECT_EQ(accepted, c.accepted) << "column " << c.column << ", \"" << c.object << "\"";
    }
}

TEST_F(NatFrameTest, AHostDroppedOnTheSourceOfARedirectFillsItAndTheInterfaceFollows)
{
    // The redirect starts without an interface, so the drop has to supply one. The rule was
    // changed outside the frame, hence the new Setup() before the cell is used.
    rules.GetRule(1)->Interface.clear();
    frame->Setup(session.get(), &rules, true, false);
    QApplication::processEvents();
    EXPECT_TRUE(DropOn(1, F::colSource, "mail"));
    EXPECT_EQ(rules.GetRule(1)->Source, "mail");
    EXPECT_EQ(rules.GetRule(1)->Interface, "in");
    EXPECT_EQ(Cell(1, F::colSource).Text, "mail");
    // Matches the table above: the any entry on the source has "000011", and a map, type 2, finds
    // a 0 there. The refused drop must also leave the source at "lan".
    EXPECT_FALSE(DropOn(0, F::colSource, "")) << "a map rule takes no \"any\" source";
    EXPECT_EQ(rules.GetRule(0)->Source, "lan");
    TFWObjectDrag group("news", 39);
    group.UrlGroup = "news";
    EXPECT_TRUE(frame->AcceptingColumns(group).empty()) << "a URL group is not taken for any";
}

TEST_F(NatFrameTest, WhatADropChangesBesideItsCell)
{
    struct Case {
        const char* rule;
        int column;
        const char* object;
        const char* expected; // the rule line afterwards
    };
    // The interface follows the translated host of a map or bidirectional map: "pub" turns "in"
    // into "out". A new destination port of a redirect carries over to the translated port when
    // that is "high", which its cell would not take by a drop, but an existing "http" stays. A new
    // translated port of a split leaves the destination port alone.
    const Case cases[] = {
        { "rdr in pub -> web port http", F::colDestination, "lan", "rdr in any to lan -> web port http" },
        { "map in lan to any -> web", F::colTranslated, "pub", "map out lan to any -> pub" },
        { "bimap in web -> mail", F::colTranslated, "pub", "bimap out web to any -> pub" },
        { "rdr out pub port http -> web port high", F::colDestinationPort, "ftp",
            "rdr out any to pub port ftp -> web port ftp" },
        { "rdr out pub port http -> web port http", F::colDestinationPort, "ftp",
            "rdr out any to pub port ftp -> web port http" },
        { "split out pub port http -> servers", F::colTranslatedPort, "ftp",
            "split out any to pub port http -> servers port ftp" },
        { "rdr out pub -> web", F::colTranslated, "", "rdr out any to pub -> any" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        auto rule = Rule(c.rule);
        // DropObject() is called without the grid here, so these cases test the change itself and
        // need no cell on the screen. The ASSERT ends the test on a refusal, as the comparison of
        // the line would then say nothing.
        ASSERT_TRUE(frame->DropObject(*Drag(c.object), *rule, c.column));
        std::string line;
        // The rule is compared as its written line, so a side effect on a field nobody thought of
        // shows up too. The line is in the full form, which is why "rdr in pub" comes back as "rdr
        // in any to ...".
        frame->RuleToText(*rule, line);
        EXPECT_EQ(Trim(line), c.expected);
    }
    auto rule = Rule("map out lan to any -> pub");
    EXPECT_FALSE(frame->DropObject(*Drag("http"), *rule, F::colSource)) << "refused: nothing changes";
    EXPECT_EQ(rule->Source, "lan");
}

TEST_F(NatFrameTest, EachCellOffersTheSelectionOfItsType)
{
    constexpr TSelectKinds addresses = skHosts | skRanges | skNetworks | skGroups;
    constexpr TSelectKinds services = skTcpServices | skUdpServices | skServiceGroups;
    struct Case {
        int column;
        T type;
        // Matters for the translated port: with a destination port other than any, a split is no
        // longer offered "any" while a map still is.
        bool destinationPortAny;
        bool dialog;
        TSelectKinds kinds;
        bool negation, any;
    };
    // What a dialog offers is a table of its own and cannot be derived from the drops. A
    // redirect's destination port, for one, takes the any entry by a drop, but its dialog does not
    // offer it. In the rows without a dialog the kinds are 0 and both flags are false.
    const Case cases[] = {
        { F::colSource, T::Nomap, true, true, skHosts | skRanges, false, false },
        { F::colSource, T::Map, true, true, addresses, false, false },
        { F::colSource, T::Bimap, true, true, addresses, false, false },
        { F::colSource, T::Rdr, true, true, addresses, true, true },
        { F::colSource, T::Split, true, true, addresses, true, true },
        { F::colDestination, T::Nomap, true, true, addresses, true, true },
        { F::colDestination, T::Map, true, true, addresses, true, true },
        { F::colDestination, T::Bimap, true, true, addresses, false, true },
        { F::colDestination, T::Split, true, true, addresses, false, true },
        { F::colDestinationPort, T::Nomap, true, false, 0, false, false },
        { F::colDestinationPort, T::Bimap, true, false, 0, false, false },
        { F::colDestinationPort, T::Map, true, true, services, false, false },
        { F::colDestinationPort, T::Rdr, true, true, services | skSinglePortsOnly, false, false },
        { F::colTranslated, T::Nomap, true, false, 0, false, false },
        { F::colTranslated, T::Map, true, true, skHosts | skRanges | skNetworks, false, false },
        { F::colTranslated, T::Bimap, true, true, addresses, false, false },
        { F::colTranslated, T::Rdr, true, true, skHosts | skRanges | skNetworks, false, true },
        { F::colTranslated, T::Split, true, true, skRanges | skGroups, false, false },
        { F::colTranslatedPort, T::Bimap, true, false, 0, false, false },
        { F::colTranslatedPort, T::Map, false, true, services | skPortRangesOnly, false, true },
        { F::colTranslatedPort, T::Rdr, true, true, services | skSinglePortsOnly, false, true },
        { F::colTranslatedPort, T::Split, false, true, services | skSinglePortsOnly, false, false },
        { F::colComment, T::Map, true, false, 0, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " " + NatTypeText(c.type));
        const TNatSelection offer = NatSelectionFor(c.column, c.type, c.destinationPortAny);
        EXPECT_EQ(offer.Dialog, c.dialog);
        EXPECT_EQ(offer.Kinds, c.kinds);
        EXPECT_EQ(offer.Negation, c.negation);
        EXPECT_EQ(offer.Any, c.any);
    }
}

TEST_F(NatFrameTest, TheActionEditorChangesTheTypeAndClearsWhatItCannotHold)
{
    TCellEditor editor;
    frame->CreateCellEditor(*rules.GetRule(0), F::colAction, editor);
    // The order is that of the list shown to the user, not of the type values, where no map comes
    // before map. ApplyCellText() gets these same texts back, so their spelling, "bidirectionnal"
    // included, is part of the contract.
    EXPECT_EQ(editor.Items, (QStringList { "map", "bidirectionnal map", "redirect", "split", "no map" }));
    EXPECT_EQ(editor.Text, "map");
    frame->ApplyCellText(*rules.GetRule(0), F::colAction, "bidirectionnal map");
    EXPECT_EQ(rules.GetRule(0)->Type, T::Bimap);
    EXPECT_EQ(rules.GetRule(0)->MappedAddress, "") << "the translated object is cleared";
    EXPECT_EQ(rules.GetRule(0)->MappedPort, "any");
    // The same editor object is used again; the exact comparison of its items also proves that the
    // five actions of the first call are gone.
    frame->CreateCellEditor(*rules.GetRule(0), F::colInterface, editor);
    EXPECT_EQ(editor.Items, (QStringList { "out", "in", "IPSec" }));
}

TEST_F(NatFrameTest, ColumnsShowTheRules)
{
    // Set directly on the rule, past the options dialog, which would leave a redirect one option.
    // The cell joins the set bits with " | ".
    rules.GetRule(1)->ProxyFlags = NatProxy::Ftp | NatProxy::H323;
    frame->Setup(session.get(), &rules, true, false);
    frame->SetExpandedMode(true);
    QApplication::processEvents();
    // An open choice reads "<Any>" in address and port columns, missing options read "none", and a
    // missing comment leaves the cell empty.
    const std::vector<std::string> expected[] = {
        { "1", "On", "out", "map", "none", "lan", "<Any>", "<Any>", "Firewall_out", "ephemeral_fw", "outbound" },
        { "2", "On", "out", "redirect", "FTP | H323", "<Any>", "pub", "http", "web", "high", "" },
        { "3", "On", "out", "split", "H323", "<Any>", "pub", "<Any>", "servers", "<Any>", "" },
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 11; ++column)
            EXPECT_EQ(Cell(row, column).Text, expected[row][size_t(column)]) << row << "," << column;
    EXPECT_EQ(Cell(1, F::colAction).Images, (TIntegerList { 28 }));
    EXPECT_EQ(Cell(0, F::colInterface).Images, (TIntegerList { 25 }));
    EXPECT_EQ(Cell(1, F::colTranslated).FontWeight, QFont::Bold) << "web stands behind the inside interface";
    EXPECT_EQ(Cell(1, F::colTranslated).FontColor, QColor(ColorToRgb(0x00A000)));
    frame->SetExpandedMode(false);
    EXPECT_TRUE(frame->TreeRules->isColumnHidden(F::colInterface));
    EXPECT_TRUE(frame->TreeRules->isColumnHidden(F::colTranslatedPort));
    EXPECT_FALSE(frame->TreeRules->isColumnHidden(F::colTranslated));
}

TEST_F(NatFrameTest, OptionsStandOnlyWhereTheRuleCanCarryThem)
{
    // Has to stand before the call: it catches the message box that EditOptions() raises, which
    // would otherwise wait for a user.
    TMessageBoxAnswers answers;
    TNatRule& split = *rules.GetRule(2);
    // With a host as its source the split can no longer carry options, so the dialog is refused
    // with a message. The H323 option already set is left as it was.
    split.Source = "web";
    frame->EditOptions(split);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0].toStdString(), "Impossible to affect proxy options in this case.");
    EXPECT_EQ(split.ProxyFlags, NatProxy::H323);
}

TEST_F(NatFrameTest, TheOptionsDialogOfARedirectIsExclusiveAndKeepsItsPort)
{
    // Starts with FTP ticked and port 2121. As the port is not editable, FtpPort() returns the
    // number handed in, even after H323 has pushed the FTP tick out.
    TforNatRuleOptions redirect(nullptr, NatProxy::Ftp, 2121, true, false, true);
    EXPECT_FALSE(redirect.edFtpPort->isEnabled()) << "the FTP port of a redirect is not edited";
    // isHidden() rather than isVisible(): the dialog has not been shown yet, so isVisible() would
    // be false for every box.
    EXPECT_TRUE(redirect.cbIpsec->isHidden());
    redirect.cbH323->setChecked(true);
    EXPECT_FALSE(redirect.cbFtp->isChecked());
    EXPECT_EQ(redirect.Options(), NatProxy::H323);
    EXPECT_EQ(redirect.FtpPort(), 2121);

    TforNatRuleOptions map(nullptr, 0, 21, true, true, false);
    // An editable port is still disabled as long as FTP is not ticked; ticking it below opens the
    // field.
    EXPECT_FALSE(map.edFtpPort->isEnabled());
    map.cbFtp->setChecked(true);
    map.cbNetbios->setChecked(true);
    // FtpPort() ignores the text of a disabled field, so without this the 2121 entered next would
    // come back as the initial 21.
    ASSERT_TRUE(map.edFtpPort->isEnabled());
    map.edFtpPort->setText("2121");
    // Without the exclusive mode both ticks stand: bit 0 and bit 4 give 1 + 16 = 17.
    EXPECT_EQ(map.Options(), NatProxy::Ftp | NatProxy::Netbios);
    EXPECT_EQ(map.FtpPort(), 2121);
    map.bResetPort->click();
    EXPECT_EQ(map.FtpPort(), 21);
    map.edFtpPort->clear();
    EXPECT_EQ(map.FtpPort(), 21) << "no number: the default port";
    if (const QString folder = qEnvironmentVariable("NATMANAGER_SCREENSHOT_DIR"); !folder.isEmpty()) {
        // The field was emptied just above, so it gets a number again for the picture. The events
        // are run after show() so that the dialogs are laid out before they are grabbed.
        map.edFtpPort->setText("2121");
        for (TforNatRuleOptions* dialog : { &redirect, &map }) {
            dialog->show();
            QApplication::processEvents();
        }
        EXPECT_TRUE(redirect.grab().save(QDir(folder).filePath("nat-options-redirect.png")));
        EXPECT_TRUE(map.grab().save(QDir(folder).filePath("nat-options-map.png")));
    }
}

TEST_F(NatFrameTest, PastedTextOfTranslationRulesGivesItsRulesWithTheirOptions)
{
    // Makes the split at row 2 the current one, so pasting after it puts the new rule at index 3.
    frame->TreeRules->setCurrentItem(frame->TreeRules->topLevelItem(2), 0);
    // Two lines but one rule: the line with "proxy port 2121 ftp/tcp" holds the options of the map
    // line after it. The count therefore goes from 3 to 4, and the one new rule has the FTP flag,
    // the port and the comment.
    SetClipboard("[Infos]\r\nType=Nat\r\n\r\n[Rules]\r\nmap out lan to any -> pub proxy port 2121 ftp/tcp\r\n"
                 "map out lan to any -> pub port ephemeral_fw # pasted\r\n");
    frame->PasteRules(TfrmRulesEdition::pmInsertAfter);
    ASSERT_EQ(rules.Count(), 4);
    EXPECT_EQ(rules.GetRule(3)->ProxyFlags, NatProxy::Ftp);
    EXPECT_EQ(rules.GetRule(3)->FtpProxyPort, 2121);
    EXPECT_EQ(rules.GetRule(3)->Comment, "pasted");

    SetClipboard("[Infos]\r\nType=Filter\r\n\r\n[Rules]\r\nmap out lan to any -> pub\r\n");
    frame->PasteRules(TfrmRulesEdition::pmInsertAfter);
    EXPECT_EQ(rules.Count(), 4) << "not translation rules";

    // Created after the text of the other kind has been pasted, so the single message counted
    // below belongs to the text that follows.
    TMessageBoxAnswers answers;
    // The first line is a good rule, yet it is not inserted either: a paste is taken whole or not
    // at all, and the message quotes the failing line with its reason.
    SetClipboard("[Infos]\r\nType=Nat\r\n\r\n[Rules]\r\nmap out lan to any -> pub\r\npass from any to any\r\n");
    frame->PasteRules(TfrmRulesEdition::pmInsertAfter);
    EXPECT_EQ(rules.Count(), 4) << "a line that is no rule refuses the text";
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0].toStdString(), "\"pass from any to any\": No operation specified in the rule");
}

TEST_F(NatFrameTest, CopiedRulesCarryTheirKindAndRuleLines)
{
    frame->CopyRules({ rules.GetRule(1) });
    const std::string text = QApplication::clipboard()->text().toStdString();
    TSections sections;
    sections.SetTextStr(text);
    EXPECT_EQ(sections.ReadString("Infos", "Type", ""), "Nat");
    TStringList lines;
    // Reads the text back with the function that extracts rule lines from a clipboard text, so the
    // copy is checked as a paste would see it and not by its exact layout.
    ASSERT_TRUE(ClipboardRuleLines(text, lines));
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines[0], "rdr out any to pub port http -> web port high");
}

} // namespace
} // namespace nattest
