// The firmware-5 filter editor against the emulator at command version 1:
// a slot downloaded, edited through the objects module's host and service
// choices and sent, the appliance's copy reading back into the same rules;
// a slot that cannot be read opens nothing; No keeps the edits; the checks
// before sending; the editor on a caller's rules; the implicit rules and
// printing; the object palette below the rules, its items dropped on the
// cells and the objects edited from it.

#include "firewall/modules/filter/src/FFilterEditV5_0.h"
#include "firewall/modules/frames/src/FObjectDragNDropV5.h"

#include "firewall/modules/src/network/OInterfacesV5_0.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/BasicForm.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Runs the exported editor functions against an emulated appliance and judges them by the window's
// state, the commands received and the slot uploaded. Edit opens a slot and hands the live window
// to a callback, which calls the window's own methods; windows opened from there need their
// callback scheduled beforehand, since opening them blocks. TBoxAnswers replies to message boxes
// for as long as it is in scope. The fixtures share the session, the returned name and comment,
// and mark, a position in the command log. The palette tests add an interface to the session
// before the editor reads it.
extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t scope);
extern "C" bool EditFilterConfigV5(
    TFirewallSession* session, OFilterV5_0::TFilterConfig* rules, std::string* slotName, bool showImplicit);

namespace {

using Lines = std::vector<std::string>;

// Slot 3 has two usable rules, slot 4 just the header line and slot 5 a rule naming an object the
// appliance does not have. There is no slot 7, which the test of a failed read relies on.
constexpr const char* kSlots = R"(
[filter]
active=3
[filter 3]
name=Office
line=[Filter]
line=pass from office to web port http # web
line=block log from any to any
[filter 4]
name=Spare
line=[Filter]
[filter 5]
name=Broken
line=[Filter]
line=pass from any to nowhere
)";

constexpr const char* kFilter = R"(
[implicit]
line=pass on lan proto tcp from any to 0.0.0.0/255.255.255.255 port 22 # administration
)";

// Acts on the modal window named name once it is up.
QPointer<QTimer> OnWindow(const QString& name, std::function<void(QWidget&)> act)
{
    // The returned QPointer turns null once the timer has been deleted, so a caller can delete a
    // watcher whose window never came without risking a second delete.
    return AnswerModalNamed(name, [act = std::move(act)](QWidget* window) { act(*window); });
}

// Answers every message box with Yes or No while it lives, keeping their texts.
class TBoxAnswers {
public:
    explicit TBoxAnswers(bool yes)
    {
        // Polls for as long as the object lives, so its scope decides which boxes it answers. The
        // lambda keeps this, so the object must stay where it was built.
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, yes] {
            auto* box = dynamic_cast<TForZelMessageDlg*>(QApplication::activeModalWidget());
            // A box not yet on screen is left for the next tick. Its buttons count as invisible
            // until then, and a question would be taken below for a plain notice.
            if (!box || !box->isVisible())
                return;
            // Kept before the click, which closes the box. A visible Yes button marks a question,
            // answered as asked for; a box without one gets OK.
            texts.push_back(box->LabMessage->toPlainText().toStdString());
            (box->BitYes->isVisible() ? (yes ? box->BitYes : box->BitNo) : box->BitOk)->click();
        });
        timer.start(1);
    }
    QTimer timer;
    // In order of appearance, so comparing the list also checks that no further box came up.
    std::vector<std::string> texts;
};

template <class T> T* Child(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(name);
    // Records the failure but still returns null, and callers use the result directly, so the name
    // must exist. findChild searches nested children as well.
    EXPECT_TRUE(child) << name;
    return child;
}

// The row named so in a grid of a choice window, focused and clicked.
void ChooseRow(QWidget& window, const char* grid, const QString& name)
{
    auto* tree = Child<QTreeWidget>(window, grid);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == name) {
            // setCurrentItem does not emit itemClicked, so the signal is sent by hand for windows
            // that react to a click.
            tree->setCurrentItem(tree->topLevelItem(i));
            emit tree->itemClicked(tree->topLevelItem(i), 0);
            return;
        }
    // The choice window stays open after this failure and the calling test goes on with whatever
    // row was current.
    ADD_FAILURE() << name.toStdString() << " not in " << grid;
}

void Picture(QWidget& widget, const char* name)
{
    // Without the variable nothing is saved and the calling test carries on, so a picture can be
    // taken in the middle of any test.
    if (const char* folder = std::getenv("FILTER_V5_PICTURES")) {
        sessiontest::RunEvents(30);
        EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(QString(name) + ".png"), "PNG"));
    }
}

class FilterEditV5Test : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        StartApplianceWithAreas(1, {{"slots.txt", kSlots}, {"filter.txt", kFilter}});
        session->EnableErrorMessages(true);
        // The commands of connecting lie before this position and do not count as sent by the
        // editor.
        mark = Received().size();
    }
    // EditSlot on slot number, act working on the editor once it is up.
    bool Edit(int number, std::function<void(TforFilterEdit&)> act)
    {
        // The cast rests on the window's object name alone. It is scheduled before EditSlot, which
        // does not return until the editor is closed.
        OnWindow("forFilterEdit", [act](QWidget& window) { act(static_cast<TforFilterEdit&>(window)); });
        return EditSlot(session.get(), &name, &comment, number, nullptr, 0);
    }
    Lines Sent(const std::string& prefix)
    {
        Lines lines;
        // Reading the log moves mark past all the new lines, those without the prefix included, so
        // one call uses up the lines for the next.
        for (const std::string& line : ReceivedSince(mark))
            if (line.starts_with(prefix))
                lines.push_back(line);
        return lines;
    }
    static Lines Texts(const QTreeWidget* grid, int column)
    {
        Lines texts;
        // Just top-level rows are read: the members of a group, which hang below their rule, do
        // not shift the row numbers.
        for (int i = 0; i < grid->topLevelItemCount(); ++i)
            texts.push_back(grid->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    // EditSlot writes the slot's name here on success; the starting text shows whether a failed
    // call left it alone.
    std::string name = "unchanged", comment = "unchanged";
    size_t mark = 0;
};

TEST_F(FilterEditV5Test, TheSlotIsEditedWithTheChoicesAndReadsBackFromTheAppliance)
{
    // Declared outside the callback because it is compared after the window has gone.
    std::unique_ptr<OFilterV5_0::TFilterConfig> sentRules;
    const bool done = Edit(3, [&](TforFilterEdit& window) {
        EXPECT_EQ(window.edSlotName->text(), "Office");
        EXPECT_EQ(window.windowTitle(), "Filter rules edition - Office");
        EXPECT_EQ(Texts(window.grRules, TforFilterEdit::colDestinationPort), (Lines{"http", "any"}));
        EXPECT_EQ(window.grRules->headerItem()->text(TforFilterEdit::colDestinationPort), "Service");
        // The implicit rules are there, hidden; showing them turns the advanced mode on.
        EXPECT_FALSE(window.panImplicit->isVisible());
        // Filled while the panel is still hidden, so showing it later needs no new read.
        EXPECT_EQ(Texts(window.grImplicit, TforFilterEdit::colDestination), (Lines{"Firewall_lan"}));
        window.bShowImplicit->click();
        EXPECT_TRUE(window.panImplicit->isVisible());
        EXPECT_TRUE(window.IsAdvancedMode());
        EXPECT_EQ(window.bShowImplicit->text(), "Hide implicit rules");

        // Rule 1's source becomes "not web", chosen among the hosts.
        OnWindow("dlgHostObjectSelect", [](QWidget& picker) {
            // The rule's source is the network office, so the choice opens on the network page and
            // has to be turned to the hosts.
            auto* pages = Child<QTabWidget>(picker, "pcMain");
            EXPECT_EQ(pages->currentWidget()->objectName(), "tsNetwork") << "the page of the rule's network";
            pages->setCurrentWidget(Child<QWidget>(picker, "tsHost"));
            ChooseRow(picker, "grHost", "web");
            // This button negates the choice, which the grid shows as "!web".
            Child<QPushButton>(picker, "btOpNe")->click();
            Picture(picker, "host-select-from-editor");
            static_cast<TforBasic&>(picker).bOK->click();
        });
        // Returns after the choice window has closed, so its callback is scheduled first and the
        // grid can be checked right away.
        window.CellDoubleClicked(0, TforFilterEdit::colSource);
        // Rule 2's service becomes the group "web", which makes its protocol "group".
        OnWindow("dlgServiceObjectSelectV5", [](QWidget& picker) {
            Child<QTabWidget>(picker, "pcMain")->setCurrentIndex(1);
            // "web" is also the name of a host; the page chosen before this line makes it the
            // service group.
            ChooseRow(picker, "grServiceGroup", "web");
            static_cast<TforBasic&>(picker).bOK->click();
        });
        window.CellDoubleClicked(1, TforFilterEdit::colDestinationPort);
        EXPECT_EQ(Texts(window.grRules, TforFilterEdit::colSource), (Lines{"!web", "any"}));
        EXPECT_EQ(Texts(window.grRules, TforFilterEdit::colProtocol), (Lines{"all", "group"}));
        EXPECT_GT(window.grRules->topLevelItem(1)->childCount(), 0) << "the group's members below its rule";
        // Becomes the level 2 checked on the rule read back at the end.
        window.ApplyCellText(1, TforFilterEdit::colLog, "major");
        Picture(window, "filter-edit-v5");
        // The blanks around the name are cut off: the upload and the returned name both have
        // "Office hours".
        window.edSlotName->setText(" Office hours ");
        // Cloned before OK, as the window's own rules are out of reach once it has closed.
        sentRules = window.Rules().Clone();
        TBoxAnswers answers(true);
        window.bOK->click();
        EXPECT_EQ(answers.texts, (Lines{"Send this configuration to the Firewall ?"}));
    });
    ASSERT_TRUE(done) << Trace();
    EXPECT_EQ(name, "Office hours");
    EXPECT_EQ(Sent("CONFIG SLOT UPLOAD"), (Lines{"CONFIG SLOT UPLOAD \"filter\" 3 \"Office hours\""}));
    ASSERT_FALSE(emulator->uploads().empty());
    // The content as the appliance got it: the negated host is written "!web" and the service
    // group by its name after port.
    EXPECT_NE(emulator->uploads().back().content.find("pass from !web to web port http "), std::string::npos)
        << emulator->uploads().back().content;

    // A fresh configuration filled from the appliance, so the comparison covers writing, storing
    // and reading the slot.
    OFilterV5_0::TFilterConfig again(session.get());
    std::string readName;
    ASSERT_TRUE(again.LoadSlot(3, nullptr, readName));
    // The editor's copy already has the group web resolved, with "group" as the protocol;
    // resolving here brings both sides into the same form before they are compared.
    again.ResolveServiceGroups(session->GetObjectConfigV5());
    EXPECT_EQ(readName, "Office hours");
    ASSERT_TRUE(sentRules);
    EXPECT_TRUE(RulesEqual(again, *sentRules));
    EXPECT_EQ(again.GetRule(1)->LogLevel, 2);
}

TEST_F(FilterEditV5Test, ASlotThatCannotBeReadOpensNothing)
{
    bool opened = false;
    // Should the editor open after all, it is cancelled, so the test fails instead of blocking.
    const QPointer<QTimer> watch = OnWindow("forFilterEdit", [&](QWidget& window) {
        opened = true;
        static_cast<TforBasic&>(window).bCancel->click();
    });
    EXPECT_FALSE(EditSlot(session.get(), &name, &comment, 7, nullptr, 0));
    // Gives a window that comes up late the time to be noticed.
    sessiontest::RunEvents(30);
    EXPECT_FALSE(opened) << "an empty grid would be sent over the appliance's slot";
    // The watcher refers to the local opened, so it must not outlive this test. If it has already
    // fired the pointer is null, and deleting null does nothing.
    delete watch.data();
    EXPECT_EQ(name, "unchanged");
    EXPECT_TRUE(Sent("CONFIG SLOT UPLOAD").empty());
}

TEST_F(FilterEditV5Test, AnEmptySlotGetsOneBlockRuleAndAnUnchangedSendSendsNothing)
{
    ASSERT_TRUE(Edit(4, [&](TforFilterEdit& window) {
        EXPECT_EQ(window.edSlotName->text(), "Spare");
        // ASSERT guards the access to rule 0 below.
        ASSERT_EQ(window.Rules().Count(), 1);
        const auto& rule = *window.Rules().GetRule(0);
        EXPECT_TRUE(rule.Enabled);
        EXPECT_EQ(rule.Action, TFilterAction::Block);
        EXPECT_EQ(rule.SourceObject, "any");
        EXPECT_EQ(rule.DestinationObject, "any");
        // No box answerer is alive here: the added rule does not count as a change, so OK must
        // close the window without asking to send.
        window.bOK->click();
    })) << Trace();
    EXPECT_TRUE(Sent("CONFIG SLOT UPLOAD").empty());
}

TEST_F(FilterEditV5Test, NoKeepsTheWindowAndItsEdits)
{
    EXPECT_FALSE(Edit(3, [&](TforFilterEdit& window) {
        // A double click on the status cell toggles the rule, here from enabled to disabled.
        window.CellDoubleClicked(0, TforFilterEdit::colStatus);
        {
            // The block ends the automatic answers before Cancel is clicked, so Cancel has to
            // close the window without asking although an edit is pending.
            TBoxAnswers answers(false);
            window.bOK->click();
            EXPECT_EQ(answers.texts, (Lines{"Send this configuration to the Firewall ?"}));
        }
        EXPECT_TRUE(window.isVisible());
        // The edit made before the refused send is still in the rules.
        EXPECT_FALSE(window.Rules().GetRule(0)->Enabled);
        window.bCancel->click();
    }));
    EXPECT_TRUE(Sent("CONFIG SLOT UPLOAD").empty());
}

TEST_F(FilterEditV5Test, AnActionConfirmedInItsDialogAsksBeforeTheNextSendEvenUnchanged)
{
    EXPECT_FALSE(Edit(3, [&](TforFilterEdit& window) {
        OnWindow("forFilterActions", [](QWidget& dialog) {
            // At command version 1 the dialog offers neither Deleg nor the TOS and DSCP panels,
            // just the bandwidth.
            EXPECT_FALSE(dialog.findChild<QWidget*>("rbDeleg")->isVisibleTo(&dialog));
            EXPECT_FALSE(dialog.findChild<QWidget*>("panTos")->isVisibleTo(&dialog));
            EXPECT_FALSE(dialog.findChild<QWidget*>("panDscp")->isVisibleTo(&dialog));
            EXPECT_TRUE(dialog.findChild<QWidget*>("panBandwidth")->isVisibleTo(&dialog));
            static_cast<TforBasic&>(dialog).bOK->click();
        });
        window.CellDoubleClicked(0, TforFilterEdit::colAction);
        {
            TBoxAnswers answers(false);
            window.bOK->click();
            // OK in the action dialog marks the rules as changed even though no value differs;
            // otherwise the editor would close without this question.
            EXPECT_EQ(answers.texts, (Lines{"Send this configuration to the Firewall ?"}));
        }
        window.bCancel->click();
    }));
}

TEST_F(FilterEditV5Test, ARuleNamingWhatTheApplianceLacksIsFocusedAndNotSent)
{
    EXPECT_FALSE(Edit(5, [&](TforFilterEdit& window) {
        {
            // Would answer Yes to the question about sending. One box in all means that the check
            // of the rules stopped the send before that question.
            TBoxAnswers answers(true);
            window.bOK->click();
            EXPECT_EQ(answers.texts.size(), 1u);
        }
        EXPECT_TRUE(window.isVisible());
        // The rule is "from any to nowhere", so the focus goes to the cell with the unknown name.
        EXPECT_EQ(window.grRules->currentColumn(), TforFilterEdit::colDestination);
        // An empty name is refused too.
        window.edSlotName->setText("  ");
        {
            TBoxAnswers answers(true);
            window.bOK->click();
            // The rule still names the unknown object, yet just this message appears: the name is
            // checked before the rules.
            EXPECT_EQ(answers.texts, (Lines{"Please modify the filename"}));
        }
        window.bCancel->click();
    }));
    EXPECT_TRUE(Sent("CONFIG SLOT UPLOAD").empty());
}

TEST_F(FilterEditV5Test, AProtocolChangeDropsThePortsOfOtherProtocols)
{
    struct Case {
        const char* protocol;
        std::string destinationPort;
        int32_t icmpType;
    };
    // The rule starts with port http. A change from tcp to udp resets it to any, staying on tcp or
    // going to all keeps it, and icmp drops it and sets the ICMP type to 8. -1 is the type of a
    // rule that has none.
    const Case cases[] = {{"udp", "any", -1}, {"tcp", "http", -1}, {"icmp", "any", 8}, {"all", "http", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        // Each case opens the editor anew and cancels it, so each starts from the same stored
        // slot.
        EXPECT_FALSE(Edit(3, [&](TforFilterEdit& window) {
            // Setting tcp first gives every case the same starting protocol, one that http fits.
            window.ApplyCellText(0, TforFilterEdit::colProtocol, "tcp");
            window.ApplyCellText(0, TforFilterEdit::colProtocol, c.protocol);
            const auto& rule = *window.Rules().GetRule(0);
            EXPECT_EQ(rule.DestinationPort, c.destinationPort);
            EXPECT_EQ(rule.IcmpType, c.icmpType);
            window.bCancel->click();
        }));
    }
}

TEST_F(FilterEditV5Test, TheCallersRulesAreEditedWithoutUpload)
{
    // Built without a session and filled from text, so these rules belong to no slot on the
    // appliance.
    OFilterV5_0::TFilterConfig rules(nullptr);
    rules.DecodeSlotText({"[Filter]", "pass from office to web"});
    std::string slotName = "Copy";
    OnWindow("forFilterEdit", [](QWidget& widget) {
        auto& window = static_cast<TforFilterEdit&>(widget);
        EXPECT_TRUE(window.bShowImplicit->isVisibleTo(&window));
        EXPECT_FALSE(window.bEditObjects->isVisibleTo(&window));
        EXPECT_FALSE(window.frmObjectDragNDrop->miEditObjects->isVisible()) << "nor in the palette's menu";
        // The button is offered because showImplicit is true, but the grid stays empty.
        EXPECT_EQ(window.grImplicit->topLevelItemCount(), 0);
        window.CellDoubleClicked(0, TforFilterEdit::colStatus);
        window.edSlotName->setText("Copy 2");
        // Closes without a question, as there is nothing to send; the edits go into the caller's
        // rules and slot name.
        window.bOK->click();
    });
    EXPECT_TRUE(EditFilterConfigV5(session.get(), &rules, &slotName, true));
    EXPECT_EQ(slotName, "Copy 2");
    EXPECT_FALSE(rules.GetRule(0)->Enabled);
    EXPECT_TRUE(Sent("CONFIG SLOT UPLOAD").empty());
    EXPECT_TRUE(Sent("CONFIG FILTER IMPLICIT").empty());

    // Cancel gives the rules back as they came.
    OnWindow("forFilterEdit", [](QWidget& widget) {
        auto& window = static_cast<TforFilterEdit&>(widget);
        // The rule is disabled from the first pass, so this enables it. Cancel must take that
        // back, which leaves Enabled false at the end.
        window.CellDoubleClicked(0, TforFilterEdit::colStatus);
        window.bCancel->click();
    });
    EXPECT_FALSE(EditFilterConfigV5(session.get(), &rules, &slotName, false));
    EXPECT_FALSE(rules.GetRule(0)->Enabled);
}

TEST_F(FilterEditV5Test, PrintingWithoutPrinterSaysSoAndAPdfIsWritten)
{
    EXPECT_FALSE(Edit(3, [&](TforFilterEdit& window) {
        QString shown;
        // Scheduled first because PrintRules blocks in its message box.
        AcceptNextMessageBox(shown);
        window.PrintRules();
        EXPECT_EQ(shown, "There is no available printer");
        // The folder and the file in it are removed when this object goes out of scope.
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        // PDF output goes to a file and needs no printer on the machine.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("rules.pdf"));
        window.PrintRulesTo(printer);
        QFile pdf(folder.filePath("rules.pdf"));
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
        // A PDF file starts with these five characters.
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
        window.bCancel->click();
    }));
}

// ---- The object palette

using Pal = TfrmObjectDragNDropV5;

Lines Names(const Pal& palette, Pal::TPage page)
{
    Lines names;
    // The first text of a row is its name; the rows come in the order the palette shows them.
    for (int row = 0; row < palette.RowCount(page); ++row)
        names.push_back(palette.Row(page, row).Texts.front());
    return names;
}

// The palette's item named so, dragged onto a cell of the rule at row; true when the grid took it.
bool DragOnto(TforFilterEdit& window, Pal::TPage page, const std::string& item, int row, int column)
{
    Pal& palette = *window.frmObjectDragNDrop;
    // FocusedDrag takes no page, so the page has to be shown before a row on it is focused.
    palette.ShowPage(page);
    const Lines names = Names(palette, page);
    const auto found = std::find(names.begin(), names.end(), item);
    EXPECT_NE(found, names.end()) << item;
    palette.List(page)->FocusRow(int(found - names.begin()));
    const std::optional<TFWObjectDragV5> drag = palette.FocusedDrag();
    EXPECT_TRUE(drag);
    if (!drag)
        return false;
    // The events below hold a bare pointer to this data, so it must outlive them.
    const std::unique_ptr<QMimeData> data = drag->ToMimeData();
    QTreeWidget* grid = window.grRules;
    // A point 4 pixels inside the column's left edge and halfway down the rule's row, in the
    // coordinates of the viewport, where item views receive their drag events.
    const QPoint at(grid->header()->sectionViewportPosition(column) + 4,
        grid->visualItemRect(grid->topLevelItem(row)).center().y());
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
    // Drop events start out ignored, so true means that the grid accepted this one. The drop is
    // sent even when enter or move was refused, which makes the grid's drop handler decide for
    // itself.
    return drop.isAccepted();
}

class FilterEditV5PaletteTest : public FilterEditV5Test {
protected:
    void SetUp() override
    {
        // Comes first because it creates the session whose network configuration is changed below.
        FilterEditV5Test::SetUp();
        // The LAN interface serves 192.168.1.0 to .63: the office network and
        // the mail host are on it, the web server (.80) is not.
        OInterfacesV5_0::TInterface* lan = session->GetNetworkConfigV5().Interfaces().AddRealInterface();
        lan->Name = "lan";
        // The colour expected on the palette items that belong to this interface.
        lan->Color = 0x00A000;
        if (lan->Addresses.Count() == 0)
            lan->Addresses.Add("192.168.1.1", "255.255.255.192", "");
        lan->SetAddress("192.168.1.1");
        lan->SetMask("255.255.255.192");
    }
};

TEST_F(FilterEditV5PaletteTest, ThePaletteShowsTheObjectBaseInSmallIconsWithInterfaceColours)
{
    EXPECT_FALSE(Edit(3, [&](TforFilterEdit& window) {
        Pal& palette = *window.frmObjectDragNDrop;
        // Sorted by name after the any row, the appliance's own objects among them.
        EXPECT_EQ(Names(palette, Pal::pgHosts), (Lines{"<Any>", "Firewall_lan", "mail", "web"}));
        EXPECT_EQ(Names(palette, Pal::pgHostGroups), (Lines{"nested", "servers"})) << "no any row";
        EXPECT_EQ(Names(palette, Pal::pgNetworks), (Lines{"<Any>", "Network_lan", "office"}));
        EXPECT_EQ(Names(palette, Pal::pgNetworkGroups), (Lines{"sites"}));
        EXPECT_EQ(Names(palette, Pal::pgServices),
                  (Lines{"<Any>", "ephemeral_fw", "ephemeral_tcp", "ephemeral_udp", "firewall_auth", "firewall_srv",
                         "http", "isakmp", "proxy", "ssh"}));
        EXPECT_EQ(Names(palette, Pal::pgServiceGroups), (Lines{"web"}));
        EXPECT_FALSE(palette.pcMain->isTabVisible(Pal::pgProtocols)) << "protocols go on no cell";
        EXPECT_EQ(palette.ShownPage(), Pal::pgHosts);
        // Relies on pgProtocols coming after the other pages in the enumeration.
        for (int page = 0; page < Pal::pgProtocols; ++page)
            EXPECT_EQ(palette.List(Pal::TPage(page))->ViewStyle(), TPaletteViewStyle::SmallIcon);

        const TPaletteRowV5& any = palette.Row(Pal::pgHosts, 0);
        // The any row stands for no object, so code that uses Object has to allow for null.
        EXPECT_EQ(any.Object, nullptr);
        EXPECT_EQ(any.Texts, (Lines{"<Any>", "<Any>", "Match for any value of object"}));
        EXPECT_EQ(any.Hint, "Name: <Any>\rComment: Match for any value of object");
        EXPECT_EQ(palette.Row(Pal::pgHosts, 3).Hint, "Name: web\rAddress: 192.168.1.80\rComment: the web server");
        // Lines are parted by a carriage return, and a missing comment leaves its line out, as
        // here and for proxy.
        EXPECT_EQ(palette.Row(Pal::pgNetworks, 2).Hint, "Name: office\rNetwork: 192.168.1.0\rNetmask: 255.255.255.0");
        EXPECT_EQ(palette.Row(Pal::pgServices, 8).Hint, "Name: proxy\rProtocol: tcp\rPort: 8080");
        EXPECT_EQ(palette.Row(Pal::pgHostGroups, 1).Hint, "Name: servers\rComment: every server");

        struct Case {
            Pal::TPage page;
            int row;
            TColor colour;
        };
        const Case colours[] = {{Pal::pgHosts, 3, 0}, {Pal::pgHosts, 2, 0x00A000}, {Pal::pgNetworks, 2, 0x00A000},
                                {Pal::pgServices, 8, 0}, {Pal::pgHosts, 0, 0}};
        for (const Case& c : colours) {
            SCOPED_TRACE(palette.Row(c.page, c.row).Texts.front());
            EXPECT_EQ(palette.Row(c.page, c.row).Colour, c.colour);
        }
        Picture(window, "filter-edit-v5-palette");
        window.bCancel->click();
    }));
}

TEST_F(FilterEditV5PaletteTest, ItemsDroppedOnCellsSetTheirObjectAndResetTheOperator)
{
    struct Case {
        Pal::TPage page;
        const char* item;
        int row;
        int column;
        bool taken;
        const char* cell; // the cell's text afterwards
        const char* protocol;
    };
    // The cases run in this order on one window and build on each other. Rule 2 goes from "group"
    // with web to tcp with proxy and keeps tcp when "<Any>" follows. A refused drop leaves cell
    // and protocol as they were, so "!any" still shows the negation set up beforehand.
    const Case cases[] = {
        {Pal::pgHosts, "web", 0, TforFilterEdit::colSource, true, "web", "all"},
        {Pal::pgNetworkGroups, "sites", 0, TforFilterEdit::colDestination, true, "sites", "all"},
        // A service of another protocol brings it, and the other port no longer fits.
        {Pal::pgServices, "http", 0, TforFilterEdit::colSourcePort, true, "http", "tcp"},
        {Pal::pgServiceGroups, "web", 1, TforFilterEdit::colDestinationPort, true, "web", "group"},
        {Pal::pgServices, "proxy", 1, TforFilterEdit::colDestinationPort, true, "proxy", "tcp"},
        {Pal::pgHosts, "<Any>", 0, TforFilterEdit::colSource, true, "any", "tcp"},
        {Pal::pgServices, "<Any>", 1, TforFilterEdit::colDestinationPort, true, "any", "tcp"},
        {Pal::pgHostGroups, "servers", 1, TforFilterEdit::colSourcePort, false, "any", "tcp"},
        {Pal::pgServices, "http", 1, TforFilterEdit::colSource, false, "!any", "tcp"},
        {Pal::pgHosts, "mail", 1, TforFilterEdit::colAction, false, "block", "tcp"},
    };
    EXPECT_FALSE(Edit(3, [&](TforFilterEdit& window) {
        window.SetAdvancedMode(true);
        // Both rules start negated and with a port operator set, so a cell that shows the plain
        // name after a drop proves that the drop reset them.
        for (auto* rule : {window.Rules().GetRule(0), window.Rules().GetRule(1)}) {
            rule->SourceNegated = true;
            rule->DestinationPortOperator = 1;
        }
        // The rules were changed directly, so the grid has to be filled again to show it.
        window.RefreshGrid(0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.item) + " on column " + std::to_string(c.column));
            EXPECT_EQ(DragOnto(window, c.page, c.item, c.row, c.column), c.taken);
            EXPECT_EQ(window.grRules->topLevelItem(c.row)->text(c.column).toStdString(), c.cell);
            EXPECT_EQ(window.Rules().GetRule(c.row)->Protocol, c.protocol);
        }
        // The service on rule 1's source port left no destination port of another protocol.
        EXPECT_EQ(window.Rules().GetRule(0)->DestinationPort, "any");
        // A drop onto a member row is not the rule's.
        ASSERT_TRUE(DragOnto(window, Pal::pgHostGroups, "servers", 1, TforFilterEdit::colSource));
        // A row under a collapsed parent has no rectangle on screen, and the point below could not
        // be computed.
        window.grRules->expandAll();
        QTreeWidgetItem* member = window.grRules->topLevelItem(1)->child(0);
        ASSERT_TRUE(member);
        Pal& palette = *window.frmObjectDragNDrop;
        palette.ShowPage(Pal::pgHosts);
        // Row 1 is a real host, and hosts are taken on the source cell of a rule's own row; here
        // the member row is what makes the grid refuse.
        palette.List(Pal::pgHosts)->FocusRow(1);
        const std::unique_ptr<QMimeData> data = palette.FocusedDrag()->ToMimeData();
        const QPoint at(window.grRules->header()->sectionViewportPosition(TforFilterEdit::colSource) + 4,
                        window.grRules->visualItemRect(member).center().y());
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.grRules->viewport(), &move);
        EXPECT_FALSE(move.isAccepted());
        // Text from elsewhere is no object.
        QMimeData text;
        // The text spells the name of an existing host, which is not enough to be taken for one.
        text.setText("web");
        QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.grRules->viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
        window.bCancel->click();
    }));
}

TEST_F(FilterEditV5PaletteTest, ObjectsEditedFromThePaletteShowInItAndInTheGrid)
{
    EXPECT_FALSE(Edit(3, [&](TforFilterEdit& window) {
        Pal& palette = *window.frmObjectDragNDrop;
        OnWindow("forObjectEdit", [](QWidget& objects) {
            objects.findChild<QStackedWidget*>("pcObjectEdit")->setCurrentWidget(Child<QWidget>(objects, "tsHost"));
            auto* hosts = Child<QTreeWidget>(objects, "grHost");
            // Adds a row and makes it the current one, which the loop below fills in.
            Child<QPushButton>(objects, "btAddHost")->click();
            for (auto [column, text] : {std::pair(0, "lab"), std::pair(1, "10.9.0.1")}) {
                // The column has to be made current as well, because the inline editor is looked
                // up through the current index.
                hosts->setCurrentItem(hosts->currentItem(), column);
                hosts->editItem(hosts->currentItem(), column);
                auto* editor = qobject_cast<QLineEdit*>(hosts->indexWidget(hosts->currentIndex()));
                ASSERT_TRUE(editor);
                editor->setText(text);
                // Return commits the text to the cell; setText alone would leave it in the editor.
                QTest::keyClick(editor, Qt::Key_Return);
            }
            TBoxAnswers yes(true);
            static_cast<TforBasic&>(objects).bOK->click();
        });
        // Runs the whole object editor before it returns, so the palette can be read on the next
        // line.
        palette.findChild<QAction*>("miEditObjects")->trigger();
        const Lines hosts = Names(palette, Pal::pgHosts);
        EXPECT_NE(std::find(hosts.begin(), hosts.end(), "lab"), hosts.end()) << Trace();
        // Cancel in the editor changes nothing.
        OnWindow("forObjectEdit", [](QWidget& objects) { static_cast<TforBasic&>(objects).bCancel->click(); });
        EXPECT_FALSE(palette.EditObjects());
        // Compared with the list taken after the first edit, so lab must still be there as well.
        EXPECT_EQ(Names(palette, Pal::pgHosts), hosts);
        window.bCancel->click();
    }));
    // The objects were sent when their own editor was confirmed, so cancelling the filter editor
    // does not take them back.
    EXPECT_FALSE(Sent("CONFIG UPLOAD object").empty()) << "the editor sent the new host";
}

} // namespace
