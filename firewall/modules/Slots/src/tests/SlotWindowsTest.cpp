// The slot windows on an emulated appliance: the scheduler reading and
// sending weekly programs (stopping at a refused command), the manager's
// actions through a slot handler, the selector, the reactivation choice and
// the colour dialog. With SLOTS_PICTURES set, the windows are saved there as
// pictures (scripts/render.sh slots).

#include "firewall/modules/Slots/src/FSlotAddProg.h"
#include "firewall/modules/Slots/src/FSlotChoices.h"
#include "firewall/modules/Slots/src/FSlotColors.h"
#include "firewall/modules/Slots/src/FSlotManager.h"
#include "firewall/modules/Slots/src/FSlotScheduler.h"
#include "firewall/modules/Slots/src/SlotPrograms.h"
#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"
#include "compo/WeekCalendar.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTimeEdit>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdlib>

namespace {

// Filter slots 1 (active) to 3, NAT slot 2 (active), URL slot 1; the
// programs of filter slot 1 and NAT slot 2, every kind's programs running.
constexpr const char* kSlots = R"(
[filter]
active=1
[filter 1]
name=Default
comment=office hours
lastmod=2026-11-02 09:15:00
line=[Filter]
line=pass from any to any
[filter 2]
name=Night
lastmod=2026-11-03 22:40:10
line=[Filter]
line=block from any to any
[filter 3]
name=Weekend
lastmod=2026-11-05 17:05:00
line=[Filter]
[nat]
active=2
[nat 2]
name=Outbound
line=[NAT]
[url 1]
name=Web
[program filter]
state=1
1=07:00;07:00;07:00;07:00;07:00;;
[program nat]
state=1
2=08:00;;;;;;
[program vpn]
state=1
[program url]
state=1
)";

// Days count from Monday as 0.
constexpr int Tuesday = 1;

// What the module's slot editor was asked, and what it did: with a text it
// sends it as the slot, as the rule modules do.
struct TEditCall {
    // The slot number the routine was called with, counted from 1 as in the grid's row names.
    int32_t slot;
    // True when a text was handed over, even an empty one: the pointer is tested, not the content.
    bool withText;
    bool global;
};
// Global because the handler holds a plain function address, which can carry no state of its own.
// Open clears it for each appliance.
std::vector<TEditCall> editCalls;
// Without data the call is just recorded and succeeds. With data it must point to a TStringList,
// which is uploaded as a filter slot under the name "Imported"; the tests look for that name in
// the grid after a paste.
bool EditSlotRoutine(TFirewallSession* session, std::string* name, std::string* comment, int32_t slot, void* data,
    bool global)
{
    editCalls.push_back({slot, data != nullptr, global});
    if (!data)
        return true;
    *name = "Imported";
    *comment = "";
    TSlotCmd command(session, kScopeLocal);
    return command.UploadSlotByKind(TSlotKind::Filter, slot, kScopeDefault, *name, *comment,
        static_cast<const TStringList*>(data), false);
}
// The answer DeactivationRoutine gives. A test may change it while a manager is open, and must
// then call UpdateControls for the buttons to follow.
bool deactivationAnswer = false;
bool DeactivationRoutine(int32_t)
{
    return deactivationAnswer;
}

// Opens the windows on an appliance loaded with kSlots. Open connects and sets the mark, Sent and
// SentSince read the lines after it, and FilterHandler supplies the routines that a rule module
// would give the manager.
class SlotWindowsTest : public sessiontest::ApplianceSessionTest {
protected:
    // The faults are put into the configuration before the appliance starts, so a test can have a
    // chosen command refused.
    void Open(int version, std::vector<appliance::Fault> faults = {})
    {
        TestApp();
        StartApplianceWithAreas(version, {{"slots.txt", kSlots}}, [&](appliance::Config& c) { c.faults = faults; });
        // Every right of the administrator, as the console asks for them.
        session.reset();
        session = NewSession("admin", "admin");
        // The level is requested at connection, so it has to be set before Connect. That is why
        // the first session is dropped and a new one made.
        session->RequestedLevel = ~0u;
        ASSERT_TRUE(session->Connect()) << Trace();
        // Taken after the second connection, so neither login shows up in Sent().
        mark = Received().size();
        editCalls.clear();
        deactivationAnswer = false;
    }
    std::vector<std::string> Sent() const
    {
        const std::vector<std::string> all = Received();
        return std::vector<std::string>(all.begin() + long(mark), all.end());
    }
    std::vector<std::string> SentSince(size_t first) const
    {
        const std::vector<std::string> all = Sent();
        // The start is limited to the number of lines, so an index past the end gives an empty
        // result instead of an invalid range.
        return std::vector<std::string>(all.begin() + long(std::min(first, all.size())), all.end());
    }
    // Does nothing unless SLOTS_PICTURES names a folder, so a test may call it anywhere without
    // needing the window shown.
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("SLOTS_PICTURES")) {
            widget->show();
            // Gives the window time to lay itself out and paint before it is grabbed.
            sessiontest::RunEvents(50);
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    TSlotHandler FilterHandler() const
    {
        TSlotHandler handler;
        handler.Caption = "Filter slot selection";
        // The handler stores routines as untyped addresses, so the compiler cannot check their
        // signatures. EditSlotRoutine must keep the parameters the manager calls it with.
        handler.EditSlot = reinterpret_cast<void*>(&EditSlotRoutine);
        handler.DeactivationAllowed = reinterpret_cast<void*>(&DeactivationRoutine);
        handler.Kind = kSlotKindFilter;
        return handler;
    }
    // Reads a filter slot back from the appliance, which lets a test compare what was stored and
    // not what the window shows. The download is a command too, so it adds to Sent().
    std::string SlotText(int32_t number)
    {
        TSlotCmd command(session.get(), kScopeLocal);
        TStringList text;
        EXPECT_TRUE(command.DownloadSlotByKind(TSlotKind::Filter, number, kScopeDefault, text));
        return text.Text();
    }

    // Index in Received() where Sent() begins. A test may move it forward to leave out the lines
    // of a window's loading.
    size_t mark = 0;
};

// Runs one edit at the newest and the oldest command form. The first window changes and saves; the
// second loads from the appliance, which shows that the program was stored, and then saves without
// an edit.
TEST_F(SlotWindowsTest, TheSchedulerSendsTheProgramsThatChangedThenActivatesThem)
{
    const struct {
        int version;
        const char* added;
    } cases[] = {
        {9, "CONFIG SLOT PROGRAM ADD type=filter config=2 schedule=;08:30;;;;;"},
        {1, "CONFIG SLOT PROGRAM filter 2 ;08:30;;;;;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        {
            // The inner block destroys this window before the second one loads.
            TforSlotScheduler scheduler(session.get(), TSlotKind::Filter, kScopeLocal);
            ASSERT_TRUE(scheduler.Load());
            // The global filter page needs its setting; the others are there.
            EXPECT_EQ(scheduler.pcPages->count(), 4);
            TforSlotScheduler::TPage& filter = scheduler.Page(TforSlotScheduler::pgFilter);
            // Lines is indexed by slot number and holds the program as loaded, while NewLine gives
            // the one the calendar now stands for. A slot is sent when the two differ.
            EXPECT_EQ(filter.Lines[1], "07:00;07:00;07:00;07:00;07:00;;");
            // The bar appears from version 6 on: hidden at 1, there at 9.
            EXPECT_EQ(filter.Bar->isHidden(), c.version < 6);
            EXPECT_FALSE(scheduler.IsChanged());
            // 1440 + 480 + 30 = 1950, which is Tuesday 08:30. The -1 means no end, so slot 2 stays
            // active until the next zone starts.
            AddSlotPeriod(*filter.Calendar, 2, Tuesday * kDayMinutes + 8 * 60 + 30, -1);
            EXPECT_EQ(scheduler.NewLine(filter, 2), ";08:30;;;;;");
            scheduler.show();
            Picture(&scheduler, c.version == 9 ? "slot-scheduler.png" : "slot-scheduler-v1.png");
            const size_t before = Sent().size();
            ASSERT_TRUE(scheduler.Save());
            // Slot 1 keeps its line and is not sent. The activation follows once, after the
            // changed programs.
            EXPECT_EQ(SentSince(before), (std::vector<std::string>{c.added, "CONFIG SLOT PROGRAM ACTIVATE"}));
        }
        // Read back as sent; an unchanged program sends nothing.
        TforSlotScheduler again(session.get(), TSlotKind::Filter, kScopeLocal);
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.Page(TforSlotScheduler::pgFilter).Lines[2], ";08:30;;;;;");
        const size_t before = Sent().size();
        EXPECT_TRUE(again.Save());
        // With nothing changed, even the activation is left out.
        EXPECT_TRUE(SentSince(before).empty());
        TearDown();
    }
}

// A program that has become empty is sent as REMOVE, not as an ADD with an empty line, and a
// cleared box as state=off. Neither takes effect on its own: one ACTIVATE closes each saving.
TEST_F(SlotWindowsTest, AClearedSlotAndAStoppedKindAreSentAsSuch)
{
    Open(9);
    TforSlotScheduler scheduler(session.get(), TSlotKind::Nat, kScopeLocal);
    ASSERT_TRUE(scheduler.Load());
    scheduler.show();
    EXPECT_EQ(scheduler.pcPages->currentWidget(), scheduler.Page(TforSlotScheduler::pgNat).Sheet);
    scheduler.ClearSlot(); // the NAT page's current slot: the active one, 2
    scheduler.Page(TforSlotScheduler::pgVpn).cbEnabled->setChecked(false);
    const size_t before = Sent().size();
    ASSERT_TRUE(scheduler.Save());
    // The order follows the pages, NAT before VPN, and not the order of the edits.
    EXPECT_EQ(SentSince(before), (std::vector<std::string>{"CONFIG SLOT PROGRAM REMOVE type=nat config=2",
                                     "CONFIG SLOT PROGRAM STATE type=vpn state=off", "CONFIG SLOT PROGRAM ACTIVATE"}));
    // A box left clear says "off" again on every OK that sends something.
    AddSlotPeriod(*scheduler.Page(TforSlotScheduler::pgUrl).Calendar, 1, 600, -1);
    // Minute 600 is Monday 10:00, hence "10:00;;;;;;" below.
    const size_t second = Sent().size();
    ASSERT_TRUE(scheduler.Save());
    EXPECT_EQ(SentSince(second), (std::vector<std::string>{"CONFIG SLOT PROGRAM STATE type=vpn state=off",
                                     "CONFIG SLOT PROGRAM ADD type=url config=1 schedule=10:00;;;;;;",
                                     "CONFIG SLOT PROGRAM ACTIVATE"}));
}

TEST_F(SlotWindowsTest, ARefusedCommandStopsTheSavingAndKeepsTheEdits)
{
    // The pattern matches the ADD for any NAT slot, so the filter command before it still
    // succeeds.
    Open(9, {{"CONFIG SLOT PROGRAM ADD type=nat*", appliance::FaultKind::Malformed, 0}});
    TforSlotScheduler scheduler(session.get(), TSlotKind::Filter, kScopeLocal);
    ASSERT_TRUE(scheduler.Load());
    AddSlotPeriod(*scheduler.Page(TforSlotScheduler::pgFilter).Calendar, 3, 9 * 60, -1);
    AddSlotPeriod(*scheduler.Page(TforSlotScheduler::pgNat).Calendar, 2, 10 * 60, -1);
    AddSlotPeriod(*scheduler.Page(TforSlotScheduler::pgUrl).Calendar, 1, 11 * 60, -1);
    scheduler.show();
    const size_t before = Sent().size();
    // The button is clicked instead of calling Save, because the test also needs to see whether
    // the window closes.
    scheduler.bOK->click();
    sessiontest::RunEvents(20);
    const std::vector<std::string> sent = SentSince(before);
    // Filter goes out, NAT is refused, and then neither the URL program nor the activation
    // follows.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "CONFIG SLOT PROGRAM ADD type=filter config=3 schedule=09:00;;;;;;");
    // ADD carries the slot's whole line: the 08:00 it had at loading together with the new 10:00.
    EXPECT_EQ(sent[1], "CONFIG SLOT PROGRAM ADD type=nat config=2 schedule=08:00,10:00;;;;;;");
    // A refusal keeps the window open, with the URL edit that was never sent still in its
    // calendar, so the user can try again.
    EXPECT_TRUE(scheduler.isVisible());
    EXPECT_EQ(scheduler.NewLine(scheduler.Page(TforSlotScheduler::pgUrl), 1), "11:00;;;;;;");
    EXPECT_TRUE(scheduler.IsChanged());
}

// Goes through the manager's buttons on one appliance, each step building on the one before. Rows
// stand for slots 1 to 10 in order, so row 0 is slot 1.
TEST_F(SlotWindowsTest, TheManagerShowsTheTenSlotsAndActsOnTheFocusedOne)
{
    Open(9);
    TforSlotManager manager(session.get(), FilterHandler());
    ASSERT_TRUE(manager.LoadSlots());
    // Moved past the loading, so that Sent().at(0) is the first line caused by a button.
    mark = Received().size();
    manager.show();
    QTreeWidget* grid = manager.grSlots;
    ASSERT_EQ(grid->topLevelItemCount(), 10);
    EXPECT_EQ(grid->topLevelItem(0)->text(0), "01-Default");
    // Bold marks the active slot.
    EXPECT_TRUE(grid->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(grid->topLevelItem(0)->text(2), "office hours");
    EXPECT_EQ(grid->topLevelItem(3)->text(0), "04-empty");
    EXPECT_EQ(grid->topLevelItem(3)->text(1), "");
    Picture(&manager, "slot-manager.png");

    // The active slot: deleting it is refused before anything is sent; the
    // module does not let the kind go without an active slot.
    grid->setCurrentItem(grid->topLevelItem(0));
    // Slot 1 is active, but the handler's routine answers false, so the button stays off.
    EXPECT_FALSE(manager.bDisable->isEnabled());
    {
        // Takes the message boxes opened while it lives and keeps their texts, so the click
        // returns without a user.
        TMessageBoxAnswers boxes;
        manager.bDelete->click();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"Impossible to remove an active slot."});
    }
    EXPECT_TRUE(Sent().empty());
    deactivationAnswer = true;
    // Changing the variable tells the window nothing; the routine is asked again only here.
    manager.UpdateControls();
    EXPECT_TRUE(manager.bDisable->isEnabled());

    grid->setCurrentItem(grid->topLevelItem(1));
    manager.bActivate->click();
    EXPECT_EQ(Sent().at(0), "CONFIG SLOT ACTIVATE type=filter slot=2");
    EXPECT_TRUE(grid->topLevelItem(1)->font(0).bold());
    EXPECT_TRUE(manager.Changed());
    manager.bDisable->click();
    // Disabling is an activation of slot 0. It stands at index 2, and the removal below at 4,
    // because one more line follows each action.
    EXPECT_EQ(Sent().at(2), "CONFIG SLOT ACTIVATE type=filter slot=0");

    // Slot 3 is not active, so this time the click leads to the question and then to the removal.
    grid->setCurrentItem(grid->topLevelItem(2));
    {
        TMessageBoxAnswers boxes;
        manager.bDelete->click();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"Do you really want to delete this slot?"});
    }
    EXPECT_EQ(Sent().at(4), "CONFIG SLOT REMOVE type=filter config=3");
    EXPECT_EQ(grid->topLevelItem(2)->text(0), "03-empty");

    // Edit asks the module: no text for a slot, an empty one for an empty row.
    grid->setCurrentItem(grid->topLevelItem(0));
    manager.bEdit->click();
    grid->setCurrentItem(grid->topLevelItem(6));
    manager.bEdit->click();
    ASSERT_EQ(editCalls.size(), 2u);
    EXPECT_EQ(editCalls[0].slot, 1);
    EXPECT_FALSE(editCalls[0].withText);
    EXPECT_EQ(editCalls[1].slot, 7);
    // Row 6 is empty, so the routine gets an empty text to start slot 7 from. For an existing slot
    // it gets none.
    EXPECT_TRUE(editCalls[1].withText);
}

TEST_F(SlotWindowsTest, CopiedExportedAndImportedSlotsComeBackByteForByte)
{
    Open(9);
    QTemporaryDir folder;
    TforSlotManager manager(session.get(), FilterHandler());
    ASSERT_TRUE(manager.LoadSlots());
    manager.show();
    QTreeWidget* grid = manager.grSlots;
    // The stored text of slot 2, against which each copy is compared.
    const std::string night = SlotText(2);

    grid->setCurrentItem(grid->topLevelItem(1));
    manager.miCopy->trigger();
    EXPECT_EQ(manager.miPaste->text(), "Paste [2 - Night]");
    grid->setCurrentItem(grid->topLevelItem(4));
    // Pasting hands the copied text to the edit routine, which uploads it. That explains the name
    // "Imported" below where "Night" might be expected.
    manager.miPaste->trigger();
    EXPECT_EQ(SlotText(5), night);
    EXPECT_EQ(grid->topLevelItem(4)->text(0), "05-Imported");

    const QString exported = folder.filePath("night");
    // Replaces the file dialog, so the test runs without a user. The name has no extension, and
    // the export adds ".txt", as the import path below shows.
    manager.AskExportFile = [&] { return exported; };
    grid->setCurrentItem(grid->topLevelItem(1));
    manager.miExport->trigger();
    manager.AskImportFile = [&] { return exported + ".txt"; };
    grid->setCurrentItem(grid->topLevelItem(5));
    manager.miImport->trigger();
    EXPECT_EQ(SlotText(6), night);
    manager.AskExportFile = [&] { return folder.filePath("again.txt"); };
    // The current row is still the one imported into, so this writes slot 6 and not slot 2. Equal
    // files then prove the whole way out, in and out again.
    manager.miExport->trigger();
    QFile first(exported + ".txt"), second(folder.filePath("again.txt"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());

    // A file with control characters is no slot text: nothing reaches the module.
    QFile binary(folder.filePath("binary.txt"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The length 18 is given because the NUL would otherwise end the data: 9 bytes for the first
    // line, 4 for "pass", 1 for the NUL and 4 for "from".
    binary.write(QByteArray("[Filter]\npass\0from", 18));
    binary.close();
    manager.AskImportFile = [&] { return binary.fileName(); };
    // Compared after the import: the refusal must come before the edit routine is called.
    const size_t calls = editCalls.size();
    {
        TMessageBoxAnswers boxes;
        manager.miImport->trigger();
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(boxes.texts[0].contains("control characters")) << boxes.texts[0].toStdString();
    }
    EXPECT_EQ(editCalls.size(), calls);
}

// Both routines are optional. Without EditSlot the edit button is off, and without
// DeactivationAllowed the answer counts as no.
TEST_F(SlotWindowsTest, AHandlerWithoutItsRoutinesCannotEdit)
{
    Open(9);
    TSlotHandler handler = FilterHandler();
    handler.EditSlot = nullptr;
    handler.DeactivationAllowed = nullptr;
    handler.Kind = kSlotKindNat;
    TforSlotManager manager(session.get(), handler);
    ASSERT_TRUE(manager.LoadSlots());
    EXPECT_FALSE(manager.bEdit->isEnabled());
    manager.grSlots->setCurrentItem(manager.grSlots->topLevelItem(1));
    EXPECT_TRUE(manager.grSlots->topLevelItem(1)->font(0).bold());
    // Row 1 is the active NAT slot, so only the missing routine can be what keeps the button off.
    EXPECT_FALSE(manager.bDisable->isEnabled());
    // The scheduler opens on the kind of the manager.
    std::vector<TSlotKind> opened;
    // Replaces the opening of the scheduler window with a note of the kind asked for.
    manager.OpenScheduler = [&](TSlotKind kind, TSlotScope) { opened.push_back(kind); };
    manager.bProgram->click();
    EXPECT_EQ(opened, std::vector<TSlotKind>{TSlotKind::Nat});
}

TEST_F(SlotWindowsTest, TheSelectorAndTheReactivationChoice)
{
    TestApp();
    TSlotConfig slotList;
    // Slot 1 has a date and slot 3 has none; slot 2 is left out to give the selector an empty row
    // between them.
    slotList.AddSlot("Default", 1)->LastModification = QDateTimeToDateTime(QDateTime({2026, 11, 2}, {9, 15}));
    slotList.AddSlot("Night", 3);
    slotList.ActiveSlot = 1;
    for (bool allowEmpty : {false, true}) {
        SCOPED_TRACE(allowEmpty);
        TforSlotSelector selector(slotList, allowEmpty);
        selector.show();
        selector.grSlots->setCurrentItem(selector.grSlots->topLevelItem(1));
        EXPECT_EQ(selector.grSlots->topLevelItem(1)->text(0), "02-empty");
        EXPECT_EQ(selector.grSlots->topLevelItem(1)->text(1), "empty");
        EXPECT_EQ(selector.grSlots->topLevelItem(2)->text(1), ""); // no date given
        // An empty row can be confirmed only when the caller allows it.
        EXPECT_EQ(selector.bOK->isEnabled(), allowEmpty);
        if (allowEmpty) {
            selector.bOK->click();
            // The result is the slot number, given for an empty row as well.
            EXPECT_EQ(selector.Chosen(), 2);
        } else {
            Picture(&selector, "slot-selector.png");
            selector.grSlots->setCurrentItem(selector.grSlots->topLevelItem(2));
            selector.bOK->click();
            EXPECT_EQ(selector.Chosen(), 3);
        }
    }

    uint8_t chosen = 0x1;
    // With nothing offered there is nothing to choose: the call returns false without opening a
    // choice, and "chosen" keeps its value.
    EXPECT_FALSE(TforReactivation::Execute(0, chosen));
    EXPECT_EQ(chosen, 0x1);
    // Each bit offered makes one row. Bit 0x4 is left out, so the row for 0x8 moves up to index 2;
    // the second argument holds the bits checked at the start.
    TforReactivation reactivation(0x1 | 0x2 | 0x8, 0x1);
    ASSERT_EQ(reactivation.lbKinds->count(), 3);
    EXPECT_EQ(reactivation.lbKinds->item(2)->text(), "Vpn");
    EXPECT_EQ(reactivation.lbKinds->item(0)->checkState(), Qt::Checked);
    reactivation.lbKinds->item(1)->setCheckState(Qt::Checked);
    // Rows 0 and 1 are checked, which gives 0x1 | 0x2 = 0x3. The unchecked 0x8 stays out.
    EXPECT_EQ(reactivation.Chosen(), 0x3);
    Picture(&reactivation, "slot-reactivation.png");
}

TEST_F(SlotWindowsTest, ColoursAreChosenResetAndKeptOnOk)
{
    TestApp();
    // The settings keep red in the lowest byte, so 0x0000FF is pure red.
    TTavrikConfiguration().SetSlotColor(2, 0x0000FF);
    {
        TdlgSlotColors dialog;
        EXPECT_EQ(dialog.ColorOf(2), QColor(0xFF, 0, 0));
        dialog.ChooseColor = [](const QColor&) { return QColor(0x10, 0x20, 0x30); };
        // Emits the grid's signal directly, which runs the dialog's reaction without needing a
        // real mouse position.
        dialog.grColors->itemDoubleClicked(dialog.grColors->topLevelItem(5), 1);
        EXPECT_EQ(dialog.ColorOf(5), QColor(0x10, 0x20, 0x30));
        Picture(&dialog, "slot-colors.png");
        dialog.show();
        dialog.bOK->click();
    }
    // Red 0x10, green 0x20 and blue 0x30 are stored in reverse as 0x302010. Slot 2 was not edited
    // and keeps its value.
    EXPECT_EQ(TTavrikConfiguration().GetSlotColor(5), 0x302010);
    EXPECT_EQ(TTavrikConfiguration().GetSlotColor(2), 0x0000FF);
    {
        TdlgSlotColors dialog;
        TMessageBoxAnswers boxes;
        dialog.bReset->click();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"Do you really want to reset all colors ?"});
        dialog.show();
        dialog.bOK->click();
    }
    // The reset replaced the red set at the start, and the OK button stored the result.
    EXPECT_EQ(TTavrikConfiguration().GetSlotColor(2), 0x95AAFF);

    TSlotConfig slotList;
    slotList.AddSlot("Default", 1);
    TforSlotAddProg add(slotList, true);
    // One slot gives two rows here, so row 1 is the slot numbered 1.
    EXPECT_EQ(add.lbSlots->count(), 2);
    // The end of the period can be edited only once its box is checked.
    EXPECT_FALSE(add.gbTo->isEnabled());
    add.cbEndDate->setChecked(true);
    EXPECT_TRUE(add.gbTo->isEnabled());
    add.lbSlots->setCurrentRow(1);
    add.cbFromDay->setCurrentIndex(2);
    add.teFrom->setTime(QTime(10, 0));
    add.cbToDay->setCurrentIndex(2);
    add.teTo->setTime(QTime(12, 30));
    // Days are given as list indexes and times as QTime; turning them into minutes of the week is
    // not done here.
    const TSlotPeriod period = add.Period();
    EXPECT_EQ(period.Slot, 1);
    EXPECT_EQ(period.FromDay, 2);
    EXPECT_EQ(period.ToDay, 2);
    EXPECT_EQ(period.ToTime, QTime(12, 30));
    Picture(&add, "slot-add-program.png");
}

} // namespace
