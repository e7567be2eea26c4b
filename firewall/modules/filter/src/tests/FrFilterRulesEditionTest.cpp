// The filter rules grid on a slot downloaded from the emulated appliance:
// the texts and images of its columns, their editors, the cells that take
// a dragged object and what a drop changes, the incremental search and
// printing.

#include "firewall/modules/filter/src/FrFilterRulesEdition.h"

#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/OQos.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/IRes.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace filtertest {

// Loads slot 1 from the emulator into a TFilterConfig, shows it in the grid frame and checks what
// the user sees against what the rules hold. Tests act on the frame through its own methods or
// through Qt key and drag events, then read the cached cells or write the rule back as a slot
// line. Grid rows and rule indexes are the same numbers, separators included. The tables that edit
// run on one fixture, so a case starts from the rule its predecessors left.
constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1
[host gw]
ip=10.0.0.254
type=router
[network lan]
ip=10.0.0.0
mask=24
[range pool]
begin=10.0.0.100
end=10.0.0.150
[global host dns]
ip=10.0.0.53
[group servers]
member=web
member=lan
[service http]
port=80
proto=tcp
[service https]
port=443
proto=tcp
[service ssh]
port=22
proto=tcp
[service domain]
port=53
proto=udp
[servicegroup webs]
member=http
member=https
[protocol icmp]
protonumber=1
[protocol gre]
protonumber=47
)";

// The lines after [Filter] get the indexes 0 to 7: separators at 0, 4 and 6, rules at 1, 2, 3, 5
// and 7. The tests address rows by these numbers, so an inserted line shifts them all. Collapse=1
// at index 4 folds its section and hides row 5.
constexpr const char* kSlots = R"(
[filter]
active=1
[filter 1]
name=Office
comment=weekdays
line=[Filter]
line=# Color=E8E8FF Collapse=0 Comment="Web"
line=pass log on in proto tcp from lan to web port http rulename webin # web
line=pass count rate 5,0,2 qid q1 fairness host zel conf 2 nomatch from alice@lan to servers port webs
line=block proto icmp type 8 code 0 from any to Global_dns
line=# Color=E0E0E0 Collapse=1 Comment="Legacy"
line=off reset route gw proto tcp from !pool to any port 8080
line=# Color=E8FFE8 Collapse=0 Comment="Other"
line=pass settos 33 tos 10 from 10.1.0.0/255.255.0.0 to any port ssh
)";

// Keeps the model, the queues and the profiles as plain members and hands the frame pointers to
// them, so a test can change a rule directly and see how the frame follows.
class FilterFrameTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        // The clipboard belongs to the application and outlives a single test, so leftovers are
        // removed first.
        QApplication::clipboard()->clear();
        StartApplianceWithAreas(9, { { "objects.txt", kObjects }, { "slots.txt", kSlots } });
        TInterfaces& interfaces = session->GetNetworkConfig().Interfaces();
        interfaces.AddEthernet("Ethernet0")->Name = "out";
        TEthernet* in = interfaces.AddEthernet("Ethernet1");
        in->Name = "in";
        in->Color = 0x0000C0;
        interfaces.AddEthernet("Ethernet2")->Name = "spare";
        // Interface 2 is the third one, "spare". Being hidden it must not appear in the interface
        // editor, which is expected to offer auto, out, in and IPSec.
        interfaces.GetInterface(2)->Hidden = true;
        std::string name, comment;
        // A fatal failure in SetUp keeps the test body from running, so no test meets a frame that
        // was never made.
        ASSERT_TRUE(rules.LoadSlot(session.get(), 1, kScopeLocal, nullptr, comment, name)) << Trace();
        ASSERT_EQ(rules.Count(), 8);
        // The queue and the profile names are filled by hand, not read from the appliance. Rule 2
        // uses both: "qid q1" for the QoS cell and "conf 2" for "02 (web servers)".
        qos.AddQId("q1", TQueueType(0))->Comment = "interactive";
        profiles.GetItem(1)->Name = "light";
        profiles.GetItem(2)->Name = "web servers";
        frame = std::make_unique<TfrmFilterRulesEdition>();
        frame->resize(1100, 320);
        frame->Setup(session.get(), &rules, true, &qos, &profiles, false);
        // Hooked up after Setup, so filling the grid isn't counted. Tests compare the counter to
        // tell a change from a refused one.
        frame->OnRulesChanged = [this](QObject*) { ++changes; };
        frame->show();
        // Rows need their place on the screen before visualRect can give a usable rectangle.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The frame holds the session's pointer, so it goes before the base class takes the
        // session down.
        frame.reset();
        ApplianceSessionTest::TearDown();
    }
    TFilterRule& RuleAt(int index) { return *rules.GetRule(index); }
    // The rule's line without its comment.
    std::string Line(int index)
    {
        TStringList lines;
        RuleAt(index).WriteTo(lines, 9);
        return Trim(lines[0].substr(0, lines[0].find(" # ")));
    }
    // Returns what the grid last computed for the cell, not the rule's present state; after a
    // direct change to a rule, RefreshRule has to run first. The row must exist, since the item is
    // cast without a check.
    const TRuleCell& Cell(int row, int column)
    {
        return static_cast<TTreeRule*>(frame->TreeRules->topLevelItem(row))->Cells[size_t(column)];
    }
    TFWObjectV2* Object(const char* name, TFWObjectType kind)
    {
        return session->GetObjectList().FindObject(name, kind, false);
    }
    // A null object stands for "<Any>", as in the cases of kind fwoANY.
    std::unique_ptr<TFWObjectDrag> Drag(TFWObjectV2* object)
    {
        auto drag = std::make_unique<TFWObjectDrag>(object ? object->GetDisplayName() : "<Any>", 13);
        drag->Object = object;
        return drag;
    }
    // Sends a drag of the data over the cell and drops it there; true when
    // the move over the cell was accepted.
    bool DropOn(int row, int column, const QMimeData& data)
    {
        const QRect cell = frame->TreeRules->visualRect(frame->TreeRules->model()->index(row, column));
        // A cell in a hidden column or a folded row has no valid rectangle. Tests that drop on
        // such a column switch to the expanded mode first.
        EXPECT_TRUE(cell.isValid()) << row << "," << column;
        const QPoint point = cell.center();
        // Item views receive drag events on their viewport, and visualRect uses the same
        // coordinates, so the point needs no conversion.
        QWidget* viewport = frame->TreeRules->viewport();
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return move.isAccepted();
    }

    // The frame is declared after the three objects it points to, so it would also be destroyed
    // before them.
    TFilterConfig rules;
    TQosConfig qos;
    TProfileList profiles;
    std::unique_ptr<TfrmFilterRulesEdition> frame;
    int changes = 0;
};

TEST_F(FilterFrameTest, ColumnsShowTheRulesWithTheirImages)
{
    QStringList headers;
    for (int c = 0; c < frame->TreeRules->columnCount(); ++c)
        headers << frame->TreeRules->headerItem()->text(c);
    EXPECT_EQ(headers,
        (QStringList { "", "Status", "Interface", "DSCP Service", "Protocol", "Message", "Source", "Source Port",
            "Destination", "Destination Port", "Action", "Route", "QoS", "Log", "ZEL options", "Rule name",
            "Comment" }));
    EXPECT_EQ(frame->IcmpNames().size(), 29u);
    // The position in this list isn't the ICMP type: echo request is type 8, code 0, and stands at
    // 20.
    EXPECT_EQ(frame->IcmpNames()[20], "echo request");
    ASSERT_EQ(DscpLabels().size(), 21u);
    EXPECT_EQ(DscpLabels().front(), "00 Best effort");

    struct Case {
        int row, column;
        const char* text;
        std::vector<int> images;
    };
    // Some cells differ from the slot's words. A service group as port makes the protocol read
    // "group". An icmp rule leaves its port cells empty where a tcp rule shows "<Any>". "!pool"
    // loses its exclamation mark and gets a second image instead. Row 7 shows its tos 10, not its
    // settos 33, in the DSCP column. Row 5 is folded away, yet its cells are filled.
    const Case cases[] = {
        { 1, 0, "1", {} },
        { 1, 1, "On", { 1 } },
        { 1, 2, "in", { 25 } },
        { 1, 4, "tcp", {} },
        { 1, 5, "", {} },
        { 1, 6, "lan", { 15 } },
        { 1, 7, "<Any>", { 12 } },
        { 1, 8, "web", { 13 } },
        { 1, 9, "http", { 21 } },
        { 1, 10, "pass", { 9 } },
        { 1, 13, "log", { 34 } },
        { 1, 15, "webin", {} },
        { 1, 16, "web", {} },
        { 2, 4, "group", {} },
        { 2, 6, "alice@lan", { 15 } },
        { 2, 8, "servers", { 19 } },
        { 2, 9, "webs", { 23 } },
        { 2, 10, "pass", { 9, 33, 40 } },
        { 2, 12, "q1", { 45, 47 } },
        { 2, 14, "02 (web servers), No match", {} },
        { 3, 3, "", {} },
        { 3, 5, "echo request", {} },
        { 3, 7, "", {} },
        { 3, 8, "Global_dns", { 14 } },
        { 3, 10, "block", { 10 } },
        { 5, 1, "Off", { 2 } },
        { 5, 6, "pool", { 6, 17 } },
        { 5, 9, "8080", { 21 } },
        { 5, 10, "reset", { 32 } },
        { 5, 11, "gw", { 13 } },
        { 7, 3, "10 Class 1, gold (AF11)", {} },
        { 7, 6, "10.1.0.0/255.255.0.0", { 13 } },
        { 7, 9, "ssh", { 21 } },
        { 7, 10, "pass", { 9, 41 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(Cell(c.row, c.column).Text, c.text);
        EXPECT_EQ(Cell(c.row, c.column).Images, c.images);
    }
    // The interface's colour, and the colour of the interface whose network holds the source.
    EXPECT_EQ(Cell(1, 2).FontColor, QColor(ColorToRgb(0x0000C0)));
}

TEST_F(FilterFrameTest, ExpandedColumnsFollowTheCommandVersion)
{
    const auto shown = [this](int column) { return !frame->TreeRules->isColumnHidden(column); };
    // The normal mode hides the interface column and keeps the source; the expanded mode must show
    // all 17.
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(6));
    frame->SetExpandedMode(true);
    for (int c = 0; c < 17; ++c)
        EXPECT_TRUE(shown(c)) << c;
    EXPECT_FALSE(frame->IsColumnUnavailable(TfrmFilterRulesEdition::colRoute));
}

TEST_F(FilterFrameTest, EveryEditableColumnWritesItsRuleField)
{
    struct Case {
        int row, column;
        QStringList offered; // the editor's first items (empty: a text editor)
        const char* chosen;
        const char* line;
    };
    // The order of the cases matters, as the expected lines build on each other: rule 1 goes to
    // "out", then gets "tos 8", then "level major", and later lines carry all of it. Names are
    // trimmed, so "  api  " is written as api. Choosing "<Any>" as message removes both type and
    // code: "type 13 code 0" disappears.
    const Case cases[] = {
        { 1, 2, { "auto", "out", "in", "IPSec" }, "out",
            "pass log on out proto tcp from lan to web port http rulename webin" },
        { 1, 3, { "<Any>", "00 Best effort" }, "08 Class 1",
            "pass log on out tos 8 proto tcp from lan to web port http rulename webin" },
        { 1, 13, { "no log", "log", "minor", "major" }, "major",
            "pass log level major on out tos 8 proto tcp from lan to web port http rulename webin" },
        { 1, 15, {}, "  api  ", "pass log level major on out tos 8 proto tcp from lan to web port http rulename api" },
        { 1, 13, { "no log" }, "no log", "pass on out tos 8 proto tcp from lan to web port http rulename api" },
        { 3, 5, { "<Any>", "network unreachable" }, "timestamp request",
            "block proto icmp type 13 code 0 from any to Global_dns" },
        { 3, 5, { "<Any>" }, "<Any>", "block proto icmp from any to Global_dns" },
        // icmp resets both ports; a reset rule that leaves TCP and UDP blocks.
        { 1, 4, { "all", "gre", "icmp" }, "icmp", "pass on out tos 8 proto icmp from lan to web rulename api" },
        { 5, 4, { "all" }, "udp", "off reset route gw proto udp from !pool to any port 8080" },
        { 5, 4, { "all" }, "gre", "off block route gw proto gre from !pool to any" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column) + " " + c.chosen);
        ASSERT_TRUE(frame->CanEditCell(RuleAt(c.row), c.column));
        TCellEditor editor;
        frame->CreateCellEditor(RuleAt(c.row), c.column, editor);
        // Compares just the leading items, as many as the case names, so longer lists needn't be
        // spelled out.
        EXPECT_EQ(editor.Items.mid(0, c.offered.size()), c.offered);
        frame->ApplyCellText(RuleAt(c.row), c.column, c.chosen);
        EXPECT_EQ(Line(c.row), c.line);
    }
    // Interfaces show their colour, log levels their picture.
    TCellEditor interfaces, log;
    frame->CreateCellEditor(RuleAt(2), 2, interfaces);
    ASSERT_EQ(interfaces.Icons.size(), 3);
    EXPECT_TRUE(interfaces.Icons[0].isNull());
    // Pixel 7,7 is the middle of the 14 by 14 icon, away from any border. Index 2 is "in", after
    // auto and out, and "in" was given this colour in SetUp.
    EXPECT_EQ(interfaces.Icons[2].pixmap(14, 14).toImage().pixelColor(7, 7), QColor(ColorToRgb(0x0000C0)));
    frame->CreateCellEditor(RuleAt(2), 13, log);
    ASSERT_EQ(log.Icons.size(), 4);
    // The first level, "no log", has no picture; major, the last, has one.
    EXPECT_TRUE(log.Icons[0].isNull());
    EXPECT_FALSE(log.Icons[3].isNull());
    EXPECT_FALSE(frame->CanEditCell(RuleAt(2), 4)) << "a service group keeps the protocol";
    EXPECT_FALSE(frame->CanEditCell(RuleAt(7), 5)) << "only icmp has messages";
    // Columns 6 to 9 and 11 get their values from dropped objects instead of an editor.
    for (int column : { 6, 7, 8, 9, 10, 11, 12, 14 })
        EXPECT_FALSE(frame->CanEditCell(RuleAt(1), column)) << column;

    // A DSCP value outside the table shows as its number and selects the first item.
    RuleAt(1).Tos = 33;
    frame->RefreshRule(&RuleAt(1));
    EXPECT_EQ(Cell(1, 3).Text, "33");
    TCellEditor editor;
    frame->CreateCellEditor(RuleAt(1), 3, editor);
    EXPECT_EQ(editor.Text, "<Any>");
}

TEST_F(FilterFrameTest, AnInPlaceEditIsWrittenAndTheColumnWidens)
{
    frame->SetExpandedMode(true);
    const QModelIndex index = frame->TreeRules->model()->index(1, TfrmFilterRulesEdition::colRuleName);
    frame->TreeRules->setCurrentIndex(index);
    frame->TreeRules->edit(index);
    QApplication::processEvents();
    auto* editor = frame->TreeRules->findChild<QLineEdit*>("Editor");
    ASSERT_NE(editor, nullptr);
    // Measured while the editor is still open, because the column widens when the text is
    // accepted.
    const int width = frame->TreeRules->columnWidth(TfrmFilterRulesEdition::colRuleName);
    editor->setText("a-much-longer-name-than-the-column-was-made-for");
    // Return accepts the text and closes the editor. One finished edit must give exactly one
    // change notice.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(RuleAt(1).RuleName, "a-much-longer-name-than-the-column-was-made-for");
    EXPECT_GT(frame->TreeRules->columnWidth(TfrmFilterRulesEdition::colRuleName), width);
    EXPECT_EQ(changes, 1);
}

TEST_F(FilterFrameTest, DraggedObjectsHighlightTheCellsThatTakeThem)
{
    struct Case {
        const char* name;
        TFWObjectType kind;
        std::set<int> onTcpRule, onIcmpRule;
    };
    // Only a host fits the route column, 11. A service group fits the destination port but not the
    // source port. A service brings its own protocol along, so even the icmp rule takes it;
    // "<Any>" brings none, and the icmp rule's ports refuse it. A protocol object fits no cell.
    const Case cases[] = {
        { "web", fwoHOST, { 6, 8, 11 }, { 6, 8, 11 } },
        { "pool", fwoRANGE, { 6, 8 }, { 6, 8 } },
        { "lan", fwoNETWORK, { 6, 8 }, { 6, 8 } },
        { "servers", fwoGROUP, { 6, 8 }, { 6, 8 } },
        { "http", fwoSERVICE, { 7, 9 }, { 7, 9 } },
        { "webs", fwoSERVICEGROUP, { 9 }, { 9 } },
        { "any", fwoANY, { 6, 7, 8, 9 }, { 6, 8 } },
        { "gre", fwoPROTOCOL, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFWObjectV2* object = c.kind == fwoANY ? nullptr : Object(c.name, c.kind);
        ASSERT_TRUE(object || c.kind == fwoANY);
        const auto drag = Drag(object);
        // IsDropCandidate answers for the drag given here, so the highlight has to be on while the
        // columns are read and ended before the next case.
        frame->HighlightDropTargets(drag.get());
        std::set<int> tcp, icmp, separator;
        for (int column = 0; column < 17; ++column) {
            if (frame->IsDropCandidate(1, column))
                tcp.insert(column);
            if (frame->IsDropCandidate(3, column))
                icmp.insert(column);
            // Row 0 is a separator and has no field that could take an object.
            if (frame->IsDropCandidate(0, column))
                separator.insert(column);
        }
        EXPECT_EQ(tcp, c.onTcpRule);
        EXPECT_EQ(icmp, c.onIcmpRule);
        EXPECT_TRUE(separator.empty());
        EXPECT_EQ(frame->IsDropCandidate(5, 6), c.onTcpRule.count(6) > 0) << "hidden rows take part";
        frame->EndDropHighlight();
        for (int column : c.onTcpRule)
            EXPECT_FALSE(frame->IsDropCandidate(1, column)) << "the highlight ended";
    }
}

TEST_F(FilterFrameTest, ADropSetsTheCellAndARefusedOneChangesNothing)
{
    frame->SetExpandedMode(true);
    struct Case {
        int row, column;
        const char* name;
        TFWObjectType kind;
        bool accepted;
        const char* line;
    };
    // Later cases see what earlier ones changed. Dropping domain, a udp service, turns rule 1 from
    // "proto tcp" to "proto udp"; the group webs then removes the protocol altogether. The two
    // refused drops in between must leave the line exactly as it was.
    const Case cases[] = {
        { 3, 6, "web", fwoHOST, true, "block proto icmp type 8 code 0 from web to Global_dns" },
        { 1, 11, "gw", fwoHOST, true, "pass log route gw on in proto tcp from lan to web port http rulename webin" },
        { 1, 9, "domain", fwoSERVICE, true, "pass log route gw on in proto udp from lan to web port domain rulename webin" },
        { 1, 7, "webs", fwoSERVICEGROUP, false, "pass log route gw on in proto udp from lan to web port domain rulename webin" },
        { 1, 4, "web", fwoHOST, false, "pass log route gw on in proto udp from lan to web port domain rulename webin" },
        { 1, 9, "webs", fwoSERVICEGROUP, true, "pass log route gw on in from lan to web port webs rulename webin" },
        { 3, 9, "any", fwoANY, false, "block proto icmp type 8 code 0 from web to Global_dns" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(c.row) + "," + std::to_string(c.column));
        changes = 0;
        // The drag stays alive to the end of the case, since the highlight was given its pointer.
        const auto drag = Drag(c.kind == fwoANY ? nullptr : Object(c.name, c.kind));
        const std::unique_ptr<QMimeData> data = drag->ToMimeData();
        frame->HighlightDropTargets(drag.get());
        EXPECT_EQ(DropOn(c.row, c.column, *data), c.accepted);
        EXPECT_EQ(Line(c.row), c.line);
        EXPECT_EQ(changes, c.accepted ? 1 : 0);
        // Both outcomes must end the drop mode; a refused drop may not leave the cells
        // highlighted.
        EXPECT_FALSE(frame->IsDropMode());
        if (c.accepted) {
            EXPECT_EQ(frame->GetFocusedColumn(), c.column);
        }
    }
    // A text, a URL group or a drag of an unknown object is no object: refused.
    QMimeData text;
    // The text equals the name of a host and is still refused: plain text isn't looked up as an
    // object.
    text.setText("web");
    EXPECT_FALSE(DropOn(1, 6, text));
    TFWObjectDrag group("news", 39);
    group.UrlGroup = "news";
    // The temporary data lives until the whole expression is done, which is long enough because
    // DropOn sends its events synchronously.
    EXPECT_FALSE(DropOn(1, 6, *group.ToMimeData())) << "not taken for any";
    // This host is built on the spot and isn't in the session's object list, so the drop can't
    // find it there.
    TFWHostV2 stray(session.get(), "stray", false);
    stray.Kind = fwoHOST;
    const auto unknown = Drag(&stray);
    EXPECT_FALSE(DropOn(1, 6, *unknown->ToMimeData()));
    EXPECT_EQ(RuleAt(1).SourceObject, "lan");
}

TEST_F(FilterFrameTest, CtrlFFindsTheNextMatchingCellAndUnfoldsItsSection)
{
    frame->SearchEnabled = true;
    frame->TreeRules->setFocus();
    QTest::keyClick(frame->TreeRules, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(frame->panSearch->isVisible());
    EXPECT_EQ(frame->panSearch->text(), "Search for: ");
    ASSERT_TRUE(frame->TreeRules->topLevelItem(5)->isHidden());
    // Matches without regard to case: "PO" finds "pool", the source of row 5, which is still
    // folded away at this moment.
    QTest::keyClicks(frame->TreeRules, "PO");
    EXPECT_EQ(frame->panSearch->text(), "Search for: PO");
    EXPECT_EQ(frame->TreeRules->currentIndex().row(), 5);
    EXPECT_EQ(frame->GetFocusedColumn(), TfrmFilterRulesEdition::colSource);
    EXPECT_FALSE(frame->TreeRules->topLevelItem(5)->isHidden()) << "the folded section opened";
    // Index 4 is the separator above row 5. Its flag went from 1 to 0, so the unfolding is kept in
    // the rules and not just in the view.
    EXPECT_EQ(RuleAt(4).Collapsed, 0);

    // "we" begins "web" (row 1, destination) but also "webs" (row 2); F3 goes on and wraps.
    QTest::keyClick(frame->TreeRules, Qt::Key_Backspace);
    QTest::keyClick(frame->TreeRules, Qt::Key_Backspace);
    QTest::keyClicks(frame->TreeRules, "we");
    EXPECT_EQ(frame->TreeRules->currentIndex().row(), 1);
    EXPECT_EQ(frame->GetFocusedColumn(), TfrmFilterRulesEdition::colDestination);
    // Row 1 also has the rule name "webin" and the comment "web", yet the search goes on to row 2:
    // F3 moves by rows, not by cells.
    QTest::keyClick(frame->TreeRules, Qt::Key_F3);
    EXPECT_EQ(frame->TreeRules->currentIndex().row(), 2);
    EXPECT_EQ(frame->GetFocusedColumn(), TfrmFilterRulesEdition::colDestinationPort);
    QTest::keyClick(frame->TreeRules, Qt::Key_F3);
    EXPECT_EQ(frame->TreeRules->currentIndex().row(), 1) << "wrapped to the first row";
    // Only the start of a cell matches: "eb" finds nothing and moves nothing.
    QTest::keyClick(frame->TreeRules, Qt::Key_Backspace);
    QTest::keyClick(frame->TreeRules, Qt::Key_Backspace);
    // "eb" does occur inside "web" in the current row, so a search in the middle of a cell would
    // show up here.
    QTest::keyClicks(frame->TreeRules, "eb");
    EXPECT_EQ(frame->TreeRules->currentIndex().row(), 1);
    EXPECT_EQ(frame->GetFocusedColumn(), TfrmFilterRulesEdition::colDestination);
}

TEST_F(FilterFrameTest, PrintingWithoutPrinterSaysSoAndAPdfIsWritten)
{
    QString shown;
    // Armed before the call, because PrintRules doesn't return while its message is up.
    AcceptNextMessageBox(shown);
    frame->PrintRules();
    EXPECT_EQ(shown, "There is no available printer");

    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("rules.pdf"));
    // Takes a ready printer, so the search for an available one is left out and the pages go into
    // the PDF file.
    frame->PrintRulesTo(printer);
    QFile pdf(folder.filePath("rules.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The header alone would pass the check above; the size shows that pages were written too.
    EXPECT_GT(pdf.size(), 2000);
}

// Renders the grid for the eye into FILTERFRAME_SCREENSHOT_DIR when it is set.
TEST_F(FilterFrameTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("FILTERFRAME_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "FILTERFRAME_SCREENSHOT_DIR not set";
    frame->resize(1280, 330);
    frame->SetExpandedMode(true);
    frame->AutoSizeColumns();
    frame->TreeRules->setCurrentIndex(frame->TreeRules->model()->index(2, 8));
    frame->TreeRules->topLevelItem(2)->setSelected(true);
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("filter-frame.png")));
    const auto drag = Drag(Object("web", fwoHOST));
    frame->HighlightDropTargets(drag.get());
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("filter-frame-drag.png")));
    // Ended after the second picture, which has to show the highlighted cells, and while the drag
    // object still exists.
    frame->EndDropHighlight();
}

} // namespace filtertest
