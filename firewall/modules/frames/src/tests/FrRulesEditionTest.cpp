// The rules-edition frame with a small rule kind: rows and the caller's list
// kept in one order, sections folded by row visibility, the clipboard, the
// popup menu and in-place editing.

#include "firewall/modules/frames/src/tests/DemoRulesFrame.h"

#include "firewall/modules/frames/src/FRuleSepEdit.h"
#include "firewall/modules/frames/src/MFEdit.h"

#include "compo/TavrikEdit.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using demo::TDemoFrame;
using demo::TDemoRule;

// Lines: "# caption" for a separator (folded with "#+"), else a rule line;
// hidden rows get a leading "~".
class RulesFrameTest : public ::testing::Test {
public:
    // Runs before each test on a fresh fixture, so the list, frame and counter start new. The
    // clipboard is the one thing shared between tests in the process and has to be emptied here.
    void SetUp() override
    {
        // Has to come first: the clipboard and the widgets below need a running QApplication.
        TestApp();
        // Text left by an earlier test would enable the paste entries that the popup menu test
        // expects to be off.
        QApplication::clipboard()->clear();
        frame = std::make_unique<TDemoFrame>();
        frame->resize(640, 300);
        frame->OnRulesChanged = [this](QObject*) { ++changes; };
    }
    // Appends the lines to the list and then hands the list to the frame. It does not clear the
    // list, so a test that loads twice calls rules.Clear() in between. A line that cannot be read
    // records a failure and leaves this method at once, before Setup.
    void Load(std::initializer_list<const char*> lines)
    {
        for (const char* line : lines) {
            auto rule = std::make_unique<TDemoRule>();
            const std::string text = line;
            // Searching backwards from position 0 can match only there, so this asks whether the
            // line starts with the mark.
            if (text.rfind("#", 0) == 0) {
                rule->ResetAsSeparator();
                rule->Collapsed = text.rfind("#+", 0) == 0;
                // Cuts off the mark and one blank: "#+ Two" loses 3 characters, "# Three" loses 2.
                // A bare "#" or "#+" without the blank is too short for this, and substr would
                // throw.
                rule->Comment = text.substr(rule->Collapsed ? 3 : 2);
            } else {
                std::string error;
                ASSERT_TRUE(rule->Read(text, error)) << error;
            }
            rules.Add(std::move(rule));
        }
        // Called after the list is filled, because Setup puts a default rule into an empty list.
        // The third argument allows editing in the cells; the read-only test passes false.
        frame->Setup(nullptr, &rules, true, false);
        frame->show();
        // Setup can raise OnRulesChanged itself, so the count starts after it and covers only what
        // the test does.
        changes = 0;
    }
    // The list as lines, with the rows' visibility; rows and list must agree.
    std::vector<std::string> State() const
    {
        std::vector<std::string> out;
        // The count includes separators and hidden rows: folding hides a row but does not take it
        // out of the tree.
        EXPECT_EQ(frame->TreeRules->topLevelItemCount(), rules.Count());
        for (int i = 0; i < rules.Count(); ++i) {
            auto* row = static_cast<TTreeRule*>(frame->TreeRules->topLevelItem(i));
            // Compares addresses, not texts, so two rules with the same line cannot hide a wrong
            // order.
            EXPECT_EQ(row->Rule, rules.GetRule(i)) << "row " << i;
            const auto* rule = static_cast<const TDemoRule*>(rules.GetRule(i));
            // Writes the rule in the notation Load reads, so that expected lists look like loaded
            // ones. The "~" is added afterwards from the row itself, which checks folding through
            // what the grid shows and not through the Collapsed flag alone.
            std::string line = rule->Separator ? (rule->Collapsed ? "#+ " : "# ") + rule->Comment : rule->Line();
            out.push_back((row->isHidden() ? "~" : "") + line);
        }
        return out;
    }
    QTreeWidgetItem* RowOf(int index) const { return frame->TreeRules->topLevelItem(index); }
    // Sets the selection and the focused row independently. The focus may lie outside the
    // selection, as in the delete case that selects row 1 and focuses row 5, and hidden rows may
    // be selected too.
    void Select(std::initializer_list<int> indexes, int focus)
    {
        frame->TreeRules->clearSelection();
        // NoUpdate keeps the focused row out of the selection; otherwise making it current would
        // select it as well.
        frame->TreeRules->setCurrentItem(RowOf(focus), 2, QItemSelectionModel::NoUpdate);
        for (int i : indexes)
            RowOf(i)->setSelected(true);
    }

    // Declared before the frame, which is given its address: members are destroyed in reverse
    // order, so the frame goes before the list.
    TRulesConfig rules;
    std::unique_ptr<TDemoFrame> frame;
    int changes = 0;
};

TEST_F(RulesFrameTest, AnEmptyListReceivesOneDefaultRule)
{
    // Uses its own counter and calls Setup directly, because Load sets changes back to 0 after
    // Setup and the one notification expected here would be lost.
    int raised = 0;
    frame->OnRulesChanged = [&](QObject*) { ++raised; };
    frame->Setup(nullptr, &rules, true, false);
    EXPECT_EQ(State(), (std::vector<std::string> { "on any any" }));
    EXPECT_EQ(raised, 1);
}

TEST_F(RulesFrameTest, NumbersSkipSeparatorsAndFollowMoves)
{
    Load({ "on web http", "# Mail", "on mail smtp", "off dns domain" });
    // Reads the number column of the rules and puts "-" for separators, whose first column holds
    // the caption instead of a number.
    const auto numbers = [this] {
        std::vector<std::string> out;
        for (int i = 0; i < rules.Count(); ++i)
            out.push_back(rules.GetRule(i)->Separator ? "-" : RowOf(i)->text(0).toStdString());
        return out;
    };
    EXPECT_EQ(numbers(), (std::vector<std::string> { "1", "-", "2", "3" }));
    EXPECT_EQ(RowOf(0)->text(1), "On");
    EXPECT_EQ(RowOf(3)->text(1), "Off");
    Select({ 0 }, 0);
    frame->MoveSelectionDown();
    // The first rule has changed places with the separator. It is in row 1 now but still has
    // number 1, since only rules are counted.
    EXPECT_EQ(numbers(), (std::vector<std::string> { "-", "1", "2", "3" }));
    // The lookup counts the same way as the column: from 1 and without separators. Number 1 is
    // therefore list index 1 here, the rule for "web".
    EXPECT_EQ(static_cast<TDemoRule*>(FindRuleByNumber(rules, 1))->Host, "web");
}

TEST_F(RulesFrameTest, RowOperations)
{
    struct Case {
        const char* name;
        // Takes the fixture as a parameter, so the entries of the table need no capture.
        std::function<void(RulesFrameTest&)> act;
        std::vector<std::string> after;
        // Tells whether OnRulesChanged is expected. Folding and selecting only alter the view and
        // set it to false. The two blocked moves keep true: the list stays as it was, yet a
        // notification is expected.
        bool changesRules = true;
    };
    // Indexes refer to the six rows loaded below: 0 is "on a x", 1 the folded "Two" with 2 and 3
    // hidden behind it, 4 the open "Three", 5 "on d w". When rule 0 moves down it passes rows 1 to
    // 3 in one step, lands at index 3 and is hidden there, as the nearest separator above it is
    // folded.
    const Case cases[] = {
        { "new rule after a folded separator goes behind its section",
            [](RulesFrameTest& t) { t.Select({ 1 }, 1); t.frame->AddRowAfter(false); },
            { "on a x", "#+ Two", "~on b y", "~on c z", "~on any any", "# Three", "on d w" } },
        { "new separator before the focused row",
            [](RulesFrameTest& t) { t.Select({ 0 }, 0); t.frame->AddRowBefore(true); },
            { "# <Empty>", "on a x", "#+ Two", "~on b y", "~on c z", "# Three", "on d w" } },
        { "deleting a folded separator deletes its section, and the focused row too",
            [](RulesFrameTest& t) { t.Select({ 1 }, 5); t.frame->DeleteSelection(false); },
            { "on a x", "# Three" } },
        // A rule that lands behind a folded separator joins its folded section.
        { "a folded section moves up as a whole",
            [](RulesFrameTest& t) { t.Select({ 1 }, 1); t.frame->MoveSelectionUp(); },
            { "#+ Two", "~on b y", "~on c z", "~on a x", "# Three", "on d w" } },
        { "a rule moving down jumps a folded section",
            [](RulesFrameTest& t) { t.Select({ 0 }, 0); t.frame->MoveSelectionDown(); },
            { "#+ Two", "~on b y", "~on c z", "~on a x", "# Three", "on d w" } },
        { "a folded section moves down behind the next separator",
            [](RulesFrameTest& t) { t.Select({ 1 }, 1); t.frame->MoveSelectionDown(); },
            { "on a x", "# Three", "#+ Two", "~on b y", "~on c z", "~on d w" } },
        { "a rule moves up over an open separator",
            [](RulesFrameTest& t) { t.Select({ 5 }, 5); t.frame->MoveSelectionUp(); },
            { "on a x", "#+ Two", "~on b y", "~on c z", "~on d w", "# Three" } },
        { "a selected first rule blocks the whole move up",
            [](RulesFrameTest& t) { t.Select({ 0, 5 }, 5); t.frame->MoveSelectionUp(); },
            { "on a x", "#+ Two", "~on b y", "~on c z", "# Three", "on d w" } },
        { "a selected last rule blocks the whole move down",
            [](RulesFrameTest& t) { t.Select({ 0, 5 }, 0); t.frame->MoveSelectionDown(); },
            { "on a x", "#+ Two", "~on b y", "~on c z", "# Three", "on d w" } },
        { "unfolding shows the section, folding hides it",
            [](RulesFrameTest& t) { t.frame->ToggleSection(t.rules.GetRule(1)); t.frame->ToggleSection(t.rules.GetRule(4)); },
            { "on a x", "# Two", "on b y", "on c z", "#+ Three", "~on d w" }, false },
        { "off and on change the selected rules, not separators",
            [](RulesFrameTest& t) { t.Select({ 0, 1, 5 }, 0); t.frame->SetSelectionEnabled(false); },
            { "off a x", "#+ Two", "~on b y", "~on c z", "# Three", "off d w" } },
        { "reset keeps a separator a separator",
            [](RulesFrameTest& t) {
                t.Select({ 4, 5 }, 4);
                t.frame->ResetSelection();
                // State() does not show colours, so the colour that a reset gives a separator is
                // checked here.
                EXPECT_EQ(t.rules.GetRule(4)->Color, kNewSeparatorColor);
            },
            { "on a x", "#+ Two", "~on b y", "~on c z", "# <Empty>", "on any any" } },
        // A hidden rule left selected when its section was folded stays in it.
        { "a hidden selected rule stays when the visible selection moves up",
            [](RulesFrameTest& t) { t.Select({ 2, 5 }, 5); t.frame->MoveSelectionUp(); },
            { "on a x", "#+ Two", "~on b y", "~on c z", "~on d w", "# Three" } },
        { "a hidden selected rule stays when the visible selection moves down",
            [](RulesFrameTest& t) { t.Select({ 0, 3 }, 0); t.frame->MoveSelectionDown(); },
            { "#+ Two", "~on b y", "~on c z", "~on a x", "# Three", "on d w" } },
        { "selecting a hidden rule unfolds its section",
            [](RulesFrameTest& t) {
                // Row 3 is hidden behind the folded "Two", so the section has to open before the
                // selection can be seen. The result therefore shows "# Two" without the plus sign.
                t.frame->SelectRule(t.rules.GetRule(3));
                EXPECT_TRUE(t.RowOf(3)->isSelected());
            },
            { "on a x", "# Two", "on b y", "on c z", "# Three", "on d w" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Load appends, so the rules of the previous case have to go first. The frame is reused,
        // and Setup inside Load fills it again.
        rules.Clear();
        Load({ "on a x", "#+ Two", "on b y", "on c z", "# Three", "on d w" });
        c.act(*this);
        EXPECT_EQ(State(), c.after);
        // Only asks whether a change was told, not how often.
        EXPECT_EQ(changes > 0, c.changesRules);
    }
}

TEST_F(RulesFrameTest, DraggedRowsMoveWithTheirSectionsAndTheNumbersFollow)
{
    struct Case {
        const char* name;
        // The first index also becomes the focused row, so the list needs at least one entry.
        std::initializer_list<int> selected;
        int dropOn; // the row under the drop; -1: below the last row
        const char* from; // the frame the drag comes from: "this" or "other"
        std::vector<std::string> after;
    };
    // Traced for the folded section dropped on row 5: rows 1 to 3 are taken out, leaving "on a x",
    // "# Three" and "on d w". They go in again before "on d w", which then follows a folded
    // separator and is hidden. With -1 the rows are appended in their old order.
    const Case cases[] = {
        { "a rule dropped on an earlier row goes before it", { 5 }, 0, "this",
            { "on d w", "on a x", "#+ Two", "~on b y", "~on c z", "# Three" } },
        // The rule it lands before joins the folded section, as with the row operations.
        { "a folded section moves as a whole", { 1 }, 5, "this",
            { "on a x", "# Three", "#+ Two", "~on b y", "~on c z", "~on d w" } },
        { "two rules below the last row", { 0, 5 }, -1, "this",
            { "#+ Two", "~on b y", "~on c z", "# Three", "on a x", "on d w" } },
        { "a drop on a moving row changes nothing", { 0 }, 0, "this",
            { "on a x", "#+ Two", "~on b y", "~on c z", "# Three", "on d w" } },
        { "a hidden selected rule stays in its folded section", { 2, 5 }, 0, "this",
            { "on d w", "on a x", "#+ Two", "~on b y", "~on c z", "# Three" } },
        { "rows of another frame are refused", { 0 }, 5, "other",
            { "on a x", "#+ Two", "~on b y", "~on c z", "# Three", "on d w" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules.Clear();
        Load({ "on a x", "#+ Two", "on b y", "on c z", "# Three", "on d w" });
        Select(c.selected, *c.selected.begin());
        QMimeData mime;
        // A second living frame gives the refused case a real address that differs from that of
        // the frame under test.
        TDemoFrame other;
        // The drag data is the address of the source frame as decimal text. The rows themselves
        // are not in it: the receiver compares the address with its own and then moves its
        // selected rows.
        mime.setData(TfrmRulesEdition::kRowsMimeType,
                     QByteArray::number(quintptr(std::string(c.from) == "this" ? frame.get() : &other)));
        QWidget* viewport = frame->TreeRules->viewport();
        // Two pixels above the bottom edge lies below the last of the few rows in this 300 pixel
        // high frame. A target row has to be visible, since a hidden one has no rectangle to aim
        // at.
        const QPoint point = c.dropOn < 0 ? QPoint(40, viewport->height() - 2)
                                          : frame->TreeRules->visualItemRect(RowOf(c.dropOn)).center();
        // The event is built by hand because a real drag would run its own event loop and need a
        // moving mouse.
        QDropEvent drop(QPointF(point), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The drop as the grid's viewport hands it to the frame.
        static_cast<QObject*>(frame.get())->eventFilter(viewport, &drop);
        EXPECT_EQ(State(), c.after);
        // Acceptance depends on the source alone: the drop on a moving row is accepted too,
        // although it changes nothing.
        EXPECT_EQ(drop.isAccepted(), std::string(c.from) == "this");
    }
    // The numbers follow the new order.
    rules.Clear();
    // Two plain rules are enough to see the numbers follow: row 1 dropped on row 0 goes before it,
    // and the two rows have to be numbered 1 and 2 again.
    Load({ "on a x", "on b y" });
    Select({ 1 }, 1);
    QMimeData mime;
    mime.setData(TfrmRulesEdition::kRowsMimeType, QByteArray::number(quintptr(frame.get())));
    QDropEvent drop(QPointF(frame->TreeRules->visualItemRect(RowOf(0)).center()), Qt::MoveAction, &mime,
                    Qt::LeftButton, Qt::NoModifier);
    // Called through QObject, where eventFilter is public. The call is virtual, so it reaches the
    // override of the frame whatever access the frame gives it.
    static_cast<QObject*>(frame.get())->eventFilter(frame->TreeRules->viewport(), &drop);
    EXPECT_EQ(State(), (std::vector<std::string> { "on b y", "on a x" }));
    EXPECT_EQ(RowOf(0)->text(0), "1");
    EXPECT_EQ(RowOf(1)->text(0), "2");
    // One drop is told exactly once, unlike the looser check in the row operations.
    EXPECT_EQ(changes, 1);
}

TEST_F(RulesFrameTest, APressChoosesWhatADragCarries)
{
    using TPending = TfrmRulesEdition::TPendingDrag;
    struct Case {
        const char* name;
        int row, column;
        // What the press alone has decided. The mouse is not moved here, so no drag starts.
        TPending pending;
    };
    // Rows refer to the three lines loaded below. Host "<Any>" in row 2 counts as an object and
    // host "a" in row 0 does not, so the same column gives two different results.
    const Case cases[] = {
        { "the number column starts nothing", 0, 0, TPending::None },
        { "a cell with an object carries the object", 2, demo::TDemoFrame::colHost, TPending::Object },
        { "a cell without object carries the rows", 0, demo::TDemoFrame::colHost, TPending::Rows },
        { "the action cell carries the rows", 0, 1, TPending::Rows },
        { "a separator starts nothing", 1, demo::TDemoFrame::colHost, TPending::None },
    };
    Load({ "on a x", "# Two", "on <Any> y" });
    QWidget* viewport = frame->TreeRules->viewport();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint point = frame->TreeRules->visualItemRect(RowOf(c.row)).center();
        // The rectangle of the item supplies only the height. The column's left edge comes from
        // the header, and 20 pixels further in lies inside the cell.
        const int x = frame->TreeRules->header()->sectionViewportPosition(c.column) + 20;
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(x, point.y()));
        EXPECT_EQ(frame->PendingDrag(), c.pending);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(x, point.y()));
        // The release also clears the state for the next case, so a leftover from one press cannot
        // pass for the result of another.
        EXPECT_EQ(frame->PendingDrag(), TPending::None) << "a release ends it";
    }
}

TEST_F(RulesFrameTest, ExpandedColumnsAndTheFocusedColumn)
{
    Load({ "on a x 1/2/27", "on b y" });
    std::vector<int> focused;
    frame->OnFocusedColumnChanged = [&](QObject*, QTreeWidgetItem*) { focused.push_back(frame->GetFocusedColumn()); };
    int modes = 0;
    frame->OnModeChanged = [&](QObject*) { ++modes; };
    // colNote stands in both lists: being unavailable wins, and the column stays hidden even in
    // expanded mode.
    frame->expandedColumns = { TDemoFrame::colUntil, TDemoFrame::colNote };
    frame->unavailableColumns = { TDemoFrame::colNote };
    // Filling the two lists does not switch the mode by itself.
    EXPECT_FALSE(frame->IsExpandedMode());
    frame->SetExpandedMode(true);
    EXPECT_FALSE(frame->TreeRules->isColumnHidden(TDemoFrame::colUntil));
    EXPECT_TRUE(frame->TreeRules->isColumnHidden(TDemoFrame::colNote));
    frame->SetExpandedMode(false);
    EXPECT_TRUE(frame->TreeRules->isColumnHidden(TDemoFrame::colUntil));
    // The column is hidden at this point, so focusing it has to turn expanded mode on first.
    frame->FocusColumn(TDemoFrame::colUntil);
    EXPECT_TRUE(frame->IsExpandedMode());
    // On and off by SetExpandedMode, then on again through FocusColumn.
    EXPECT_EQ(modes, 3);
    frame->FocusColumn(TDemoFrame::colHost);
    frame->FocusColumn(TDemoFrame::colHost);
    // Three calls, two entries: focusing the column that already has the focus is not told again.
    EXPECT_EQ(focused, (std::vector<int> { TDemoFrame::colUntil, TDemoFrame::colHost }));
}

TEST_F(RulesFrameTest, TheStretchColumnFillsTheGridAsItGrows)
{
    Load({ "on a x" });
    frame->resize(900, 300);
    // Delivers the pending resize and layout events; before that the columns could still have
    // their old widths.
    QApplication::processEvents();
    QHeaderView* header = frame->TreeRules->header();
    // The left edge plus the width of the stretch column has to meet the right edge of the
    // viewport: less would leave a gap, more would need scrolling.
    EXPECT_EQ(header->sectionViewportPosition(TDemoFrame::colNote) + header->sectionSize(TDemoFrame::colNote),
        frame->TreeRules->viewport()->width());
}

TEST_F(RulesFrameTest, DeleteNeverLeavesTheGridEmpty)
{
    Load({ "on a x", "#+ Two", "on b y" });
    // Selecting the rule and the folded separator covers all three rows, because the hidden "on b
    // y" goes with its section. The emptied list then gets the same default rule as in Setup.
    Select({ 0, 1 }, 0);
    frame->DeleteSelection(false);
    EXPECT_EQ(State(), (std::vector<std::string> { "on any any" }));
}

TEST_F(RulesFrameTest, DeleteAsksFirstAndNoChangesNothing)
{
    Load({ "on a x", "on b y" });
    Select({ 0 }, 0);
    // Arranged before the key press, because the question is modal and keyClick does not return
    // until it is closed. The key goes to the focused widget of the box, or to the box itself if
    // none has the focus.
    AnswerNextModal([](QWidget* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape); });
    QTest::keyClick(frame->TreeRules, Qt::Key_Delete);
    EXPECT_EQ(State(), (std::vector<std::string> { "on a x", "on b y" }));
    EXPECT_EQ(changes, 0);
    AnswerNextModal([](QWidget* box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); });
    QTest::keyClick(frame->TreeRules, Qt::Key_Delete);
    EXPECT_EQ(State(), (std::vector<std::string> { "on b y" }));
}

TEST_F(RulesFrameTest, CopiedFoldedSectionIsPastedFoldedAsClipboardText)
{
    Load({ "on a x", "#+ Two", "on b y", "on c z", "# Three", "off d w" });
    Select({ 1 }, 1);
    QTest::keyClick(frame->TreeRules, Qt::Key_C, Qt::ControlModifier);
    // Carriage returns are dropped so that the searches below can use plain "\n" whatever line
    // ends the clipboard has.
    const std::string text = QApplication::clipboard()->text().remove('\r').toStdString();
    EXPECT_NE(text.find("[Infos]"), std::string::npos) << text;
    EXPECT_NE(text.find("ManagerVersion="), std::string::npos) << text;
    // Only the separator was selected, yet both hidden rules follow it. The folding travels as
    // Collapse=1 on the separator's line, and the rules are written as plain lines.
    EXPECT_NE(text.find("\n[Rules]\n# Color=E8E8FF Collapse=1 Comment=\"Two\"\non b y\non c z"), std::string::npos)
        << text;

    Select({ 5 }, 5);
    frame->PasteRules(TfrmRulesEdition::pmInsertAfter);
    EXPECT_EQ(State(),
        (std::vector<std::string> {
            "on a x", "#+ Two", "~on b y", "~on c z", "# Three", "off d w", "#+ Two", "~on b y", "~on c z" }));
    // The pasted block starts at index 6, behind the six old rows, and its separator is selected
    // afterwards.
    EXPECT_TRUE(RowOf(6)->isSelected());

    Select({ 0 }, 0);
    // The key inserts before the focused row: the three pasted rows take indexes 0 to 2, and "on a
    // x" moves to 3, where the folded section hides it.
    QTest::keyClick(frame->TreeRules, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(State()[0], "#+ Two");
    EXPECT_EQ(State()[3], "~on a x");
}

TEST_F(RulesFrameTest, PasteModesAndTheCopyBuffer)
{
    Load({ "on a x", "on b y", "on c z" });
    Select({ 0, 1 }, 0);
    frame->CopyRules(frame->GetSelectedRules());
    // Foreign text replaces the copied text on the clipboard. The pastes below still have to
    // deliver the rules, which the copy buffer supplies.
    QApplication::clipboard()->setText("not rules at all");
    Select({ 2 }, 2);
    frame->PasteRules(TfrmRulesEdition::pmReplace);
    // The number of rows may differ: the one selected row is replaced by the two copied ones, so
    // three rows become four.
    EXPECT_EQ(State(), (std::vector<std::string> { "on a x", "on b y", "on a x", "on b y" }));
    Select({ 1 }, 1);
    frame->PasteRules(TfrmRulesEdition::pmInsertBefore);
    // The two copied rules go in at index 1, between the first "on a x" and the "on b y" that was
    // selected.
    EXPECT_EQ(State(), (std::vector<std::string> { "on a x", "on a x", "on b y", "on b y", "on a x", "on b y" }));
}

TEST_F(RulesFrameTest, AClipboardLineTheRuleKindCannotReadRefusesThePaste)
{
    Load({ "on a x" });
    // The first rule line is readable and the second is not. The paste is refused as a whole, so
    // "on b y" must not appear either.
    QApplication::clipboard()->setText("[Rules]\non b y\nmaybe c z\n");
    std::string shown;
    // Reads the message while the box is still open and then closes it. This runs inside
    // PasteRules below, so the text is there when that call returns.
    AnswerNextModal([&](QWidget* box) {
        for (QWidget* w : box->findChildren<QWidget*>())
            if (auto* memo = qobject_cast<QTextEdit*>(w))
                shown = memo->toPlainText().toStdString();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    Select({ 0 }, 0);
    frame->PasteRules(TfrmRulesEdition::pmInsertAfter);
    EXPECT_EQ(State(), (std::vector<std::string> { "on a x" }));
    EXPECT_EQ(changes, 0);
    EXPECT_NE(shown.find("Not a rule: maybe c z"), std::string::npos) << shown;
}

TEST_F(RulesFrameTest, PopupMenuFollowsTheSelectionAndTheClipboard)
{
    Load({ "on a x", "# Two", "on b y" });
    const auto visible = [this] {
        std::vector<std::string> names;
        // The visible and enabled states are worked out by this call, so it comes before the
        // actions are read. A disabled entry is listed with "(off)", a hidden one is left out.
        frame->UpdatePopupMenu();
        for (QAction* a : frame->pmGrid->actions())
            if (a->isVisible() && !a->isSeparator())
                names.push_back(a->objectName().toStdString() + (a->isEnabled() ? "" : "(off)"));
        return names;
    };
    // A separator alone has no on or off state, so miOn and miOff are missing. They appear further
    // down once a rule is selected as well.
    Select({ 1 }, 1);
    EXPECT_EQ(visible(),
        (std::vector<std::string> { "miNewRule", "miNewSeparator", "miCopy", "miPaste(off)", "miInsertBefore(off)",
            "miInsertAfter(off)", "miReset", "miRemove" }));
    frame->CopyRules(frame->GetSelectedRules());
    Select({ 0, 1 }, 0);
    EXPECT_EQ(visible(),
        (std::vector<std::string> { "miNewRule", "miNewSeparator", "miCopy", "miPaste", "miInsertBefore",
            "miInsertAfter", "miOn", "miOff", "miReset", "miRemove" }));
}

TEST_F(RulesFrameTest, SeparatorDialogEditsCaptionAndDoubleClicksFollowTheCell)
{
    Load({ "# Two", "on b y" });
    // The dialog opens inside the double click below, so its answer has to be arranged beforehand.
    AnswerNextModal([](QWidget* dialog) {
        auto* caption = dialog->findChild<TTavrikEdit*>("edCaption");
        ASSERT_NE(caption, nullptr);
        // The caption is selected when the dialog opens, so typing replaces it.
        EXPECT_EQ(caption->selectedText(), "Two");
        // Blanks at both ends are cut off: both the rule and its row have to show "Mail servers".
        caption->setText("  Mail servers ");
        dialog->findChild<QPushButton*>("bOK")->click();
    });
    const QRect separator = frame->TreeRules->visualItemRect(RowOf(0));
    QTest::mouseDClick(frame->TreeRules->viewport(), Qt::LeftButton, {}, separator.center());
    EXPECT_EQ(rules.GetRule(0)->Comment, "Mail servers");
    EXPECT_EQ(RowOf(0)->text(0), "Mail servers");

    // Column 1 shows the rule's action, and a double click there switches it: the rule starts as
    // "on" and has to end disabled.
    const QRect status = frame->TreeRules->visualRect(frame->TreeRules->model()->index(1, 1));
    QTest::mouseDClick(frame->TreeRules->viewport(), Qt::LeftButton, {}, status.center());
    EXPECT_FALSE(rules.GetRule(1)->Enabled);
    const QRect port = frame->TreeRules->visualRect(frame->TreeRules->model()->index(1, TDemoFrame::colPort));
    QTest::mouseDClick(frame->TreeRules->viewport(), Qt::LeftButton, {}, port.center());
    // A double click on another cell asks for the rule dialog and passes on the column that was
    // hit.
    EXPECT_EQ(frame->dialogColumns, (std::vector<int> { TDemoFrame::colPort }));
    // The caption, the switched rule and the dialog each count at least once.
    EXPECT_GE(changes, 3);
}

TEST_F(RulesFrameTest, AReadOnlyGridStillChangesRowsButEditsNoCell)
{
    Load({ "on a x", "on b y" });
    // Load sets the frame up for editing, so it is set up again over the same list with editing
    // off.
    frame->Setup(nullptr, &rules, false, false);
    const QModelIndex note = frame->TreeRules->model()->index(0, TDemoFrame::colNote);
    frame->TreeRules->setCurrentIndex(note);
    // Asks the view directly, so the refusal is tested apart from any key or click that would
    // start editing.
    frame->TreeRules->edit(note);
    EXPECT_TRUE(frame->TreeRules->findChildren<TMFEdit*>().empty());
    const QRect status = frame->TreeRules->visualRect(frame->TreeRules->model()->index(0, 1));
    QTest::mouseDClick(frame->TreeRules->viewport(), Qt::LeftButton, {}, status.center());
    // The double click that switches a rule in an editable grid has to leave it on here.
    EXPECT_TRUE(rules.GetRule(0)->Enabled);
    Select({ 0 }, 0);
    frame->MoveSelectionDown();
    EXPECT_EQ(State(), (std::vector<std::string> { "on b y", "on a x" }));
}

TEST_F(RulesFrameTest, InPlaceEditorsCommitOnReturnAndFocusLossAndCancelOnEscape)
{
    struct Case {
        const char* name;
        int column;
        std::function<void(QWidget* editor)> edit;
        // Return commits and Escape cancels; Qt::Key_unknown is never sent and only marks the
        // focus cases.
        Qt::Key end; // Qt::Key_unknown: the focus goes elsewhere
        std::string expected;
    };
    // The cancelled cases expect what was loaded: an empty note and port "y". The date is compared
    // in the short format of the user's locale, so the test does not depend on regional settings.
    const Case cases[] = {
        { "text, Return", TDemoFrame::colNote, [](QWidget* e) { static_cast<QLineEdit*>(e)->setText("staff"); },
            Qt::Key_Return, "staff" },
        { "text, Escape", TDemoFrame::colNote, [](QWidget* e) { static_cast<QLineEdit*>(e)->setText("staff"); },
            Qt::Key_Escape, "" },
        { "text, focus lost", TDemoFrame::colNote, [](QWidget* e) { static_cast<QLineEdit*>(e)->setText("staff"); },
            Qt::Key_unknown, "staff" },
        { "button, its action then Return", TDemoFrame::colHost,
            [](QWidget* e) { static_cast<TMFButtonEdit*>(e)->Button()->click(); }, Qt::Key_Return, "picked" },
        { "combo, Return", TDemoFrame::colPort, [](QWidget* e) { static_cast<QComboBox*>(e)->setCurrentIndex(3); },
            Qt::Key_Return, "ssh" },
        { "combo, Escape", TDemoFrame::colPort, [](QWidget* e) { static_cast<QComboBox*>(e)->setCurrentIndex(3); },
            Qt::Key_Escape, "y" },
        { "date, focus lost", TDemoFrame::colUntil,
            [](QWidget* e) { static_cast<QDateTimeEdit*>(e)->setDate(QDate(2027, 3, 31)); }, Qt::Key_unknown,
            QLocale().toString(QDate(2027, 3, 31), QLocale::ShortFormat).toStdString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rules.Clear();
        // The second rule gives Return a row to go to; the edits themselves are made in row 0.
        Load({ "on b y", "on c z" });
        QWidget other;
        other.show();
        frame->activateWindow();
        frame->TreeRules->setFocus();
        const QModelIndex index = frame->TreeRules->model()->index(0, c.column);
        frame->TreeRules->setCurrentIndex(index);
        frame->TreeRules->edit(index);
        // Some editors may not be found by index; an editor that has just opened holds the focus
        // and is taken from there.
        QWidget* editor = frame->TreeRules->indexWidget(index);
        if (!editor)
            editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // If no editor opened, the focus would still be on the grid, and the cast in the case
        // would treat the grid as an editor.
        ASSERT_NE(editor, frame->TreeRules);
        c.edit(editor);
        if (c.end == Qt::Key_unknown) {
            // Sent by hand, so the result does not depend on the window system really moving the
            // focus.
            QFocusEvent lost(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(editor, &lost);
        } else {
            QTest::keyClick(editor, c.end);
        }
        // The commit or the closing of the editor may still wait in the event queue.
        QApplication::processEvents();
        std::string cell;
        frame->GetCellText(*rules.GetRule(0), c.column, cell);
        EXPECT_EQ(cell, c.expected);
        // The rule and the row are checked separately: a commit has to reach both.
        EXPECT_EQ(RowOf(0)->text(c.column).toStdString(), c.expected);
        // Both values that stand for a cancelled edit expect no notification, the others exactly
        // one.
        EXPECT_EQ(changes, c.expected == "" || c.expected == "y" ? 0 : 1);
        // Return also moves the current cell to the next row; the other endings make no such
        // promise.
        if (c.end == Qt::Key_Return) {
            EXPECT_EQ(frame->TreeRules->currentIndex().row(), 1);
        }
    }
}

TEST(MFEdit, RequiredEditsShowTheirColourWhileEmpty)
{
    TestApp();
    QWidget form;
    // Declared after the form and so destroyed before it; the form then no longer has this child
    // to delete.
    TMFEdit edit(&form);
    QLineEdit elsewhere(&form);
    form.show();
    // Taken before anything is required, as the reference for all later comparisons.
    const QColor normal = edit.Colors().Background();
    edit.setText("x");
    edit.SetRequired(true);
    EXPECT_EQ(edit.Colors().Background(), normal);
    edit.setText("");
    EXPECT_EQ(edit.Colors().Background(), edit.Colors().RequiredColor());
    // Losing the focus must not paint the normal colour over the warning while the field is still
    // empty.
    QFocusEvent lost(QEvent::FocusOut);
    QApplication::sendEvent(&edit, &lost);
    EXPECT_EQ(edit.Colors().Background(), edit.Colors().RequiredColor());
    edit.setText("y");
    EXPECT_EQ(edit.Colors().Background(), normal);
    edit.SetRequired(false);
    edit.setText("");
    EXPECT_EQ(edit.Colors().Background(), normal);

    TMFComboEdit combo(&form);
    combo.addItems({ "a", "b" });
    // A value that is not in the list leaves nothing chosen, and a combo in that state counts as
    // empty.
    combo.SetValueText("zzz");
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.SetRequired(true);
    EXPECT_EQ(combo.Colors().Background(), combo.Colors().RequiredColor());
}

TEST(MFEdit, TheUnderlineStyleDrawsTwoLinesAcrossTheBottom)
{
    TestApp();
    QWidget form;
    TMFEdit edit(&form);
    // Column 50 is then the exact middle, away from whatever is drawn at the two ends.
    edit.resize(101, 21);
    edit.Colors().SetEditStyle(esUnderline);
    for (TLineStyle style : { lsRaised, lsLowered }) {
        edit.LineStyle = style;
        const QImage image = edit.grab().toImage();
        const QColor light = edit.palette().color(QPalette::Light), dark = edit.palette().color(QPalette::Dark);
        // The line takes the last two pixel rows: raised means light above dark, lowered the
        // reverse. Comparing rgb() leaves out alpha and the finer colour depth that QColor stores.
        EXPECT_EQ(image.pixelColor(50, image.height() - 2).rgb(), (style == lsRaised ? light : dark).rgb());
        EXPECT_EQ(image.pixelColor(50, image.height() - 1).rgb(), (style == lsRaised ? dark : light).rgb());
    }
}

TEST(MFEdit, ReturnAndEscapeMoveTheFocusWhenAsked)
{
    TestApp();
    QWidget form;
    // The order of creation is the tab order: first, edit, combo, last. The results expected below
    // rest on it.
    auto* first = new QLineEdit(&form);
    auto* edit = new TMFEdit(&form);
    auto* combo = new TMFComboEdit(&form);
    auto* last = new QLineEdit(&form);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    struct Case {
        const char* name;
        QWidget* control;
        Qt::Key key;
        QWidget* focused;
    };
    // Return goes to the next control and Escape to the previous one, each only if its flag is
    // set. The combo lacks ksEscape and has to keep the focus.
    edit->Keys = ksReturn | ksEscape;
    combo->Keys = ksReturn;
    const Case cases[] = {
        { "edit, Return", edit, Qt::Key_Return, combo },
        { "edit, Escape", edit, Qt::Key_Escape, first },
        { "combo, Return", combo, Qt::Key_Return, last },
        { "combo without Escape", combo, Qt::Key_Escape, combo },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own control, since the key of the previous one may have moved
        // the focus.
        c.control->setFocus();
        QApplication::processEvents();
        QTest::keyClick(c.control, c.key);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.focused);
    }
}

// Renders the frame with a realistic slot for the eye into the folder
// RULESFRAME_SCREENSHOT_DIR when it is set.
TEST_F(RulesFrameTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("RULESFRAME_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "RULESFRAME_SCREENSHOT_DIR not set";
    Load({ "# Administration", "on admin-ws ssh", "on admin-ws https", "off backup-srv ssh 12/31/26", "# Web servers",
        "on any http", "on any https", "on partners ftp 6/30/27", "#+ Legacy", "off old-intranet http",
        "off old-intranet telnet", "# Everything else", "on lan dns", "off any any" });
    // Indexes count separators as well: 4 is "Web servers", 8 the folded "Legacy", and rules 6 and
    // 13 get comments.
    rules.GetRule(4)->Color = 0xE8FFE8;
    rules.GetRule(8)->Color = 0xE0E0E0;
    static_cast<TDemoRule*>(rules.GetRule(6))->Comment = "public web site";
    static_cast<TDemoRule*>(rules.GetRule(13))->Comment = "last resort";
    frame->resize(640, 380);
    // The colours and comments were set on the rules behind the frame's back, so it is set up
    // again to show them.
    frame->Setup(nullptr, &rules, true, false);
    Select({ 5, 6 }, 6);
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("rules-frame.png")));
    // The second picture shows an open editor in the port cell of row 2, "on admin-ws https".
    const QModelIndex index = frame->TreeRules->model()->index(2, TDemoFrame::colPort);
    frame->TreeRules->setCurrentIndex(index);
    frame->TreeRules->edit(index);
    // Lets the editor be laid out and painted before the picture is taken.
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().save(QDir(folder).filePath("rules-frame-editing.png")));
}

} // namespace
