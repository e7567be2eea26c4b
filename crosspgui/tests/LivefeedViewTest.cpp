/*
 * Drives the Livefeed dialog against emulated appliances and checks what a user sees: the summary
 * line, the run button, the table and the message for an old firmware. In most tests start() adds
 * an appliance with its modules and logs in, open() shows a dialog bound to it, and fed() then
 * reads the data, so the view can be looked at before and after the data comes. Other tests open
 * the view through the main form. The commands recorded by the emulator show what was really
 * asked.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/systemviews/LivefeedDialog.h"
#include "crosspgui/systemviews/LivefeedWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedViewsFixture.h"
#include "tests/appliance/MonitorScenario.h"

#include <QDir>
#include <QHeaderView>
#include <QTreeView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

using Module = appliance::MonitorLivefeed::Module;

// The Livefeed view over emulated appliances, one per case.
class LivefeedViewTest : public EmulatedViewsFixture
{
protected:
    // Harmless after a test deleted the dialog itself: the QPointer is null by then, and deleting
    // null does nothing.
    void closeViews() override { delete dialog; }
    // Gives null when the appliance could not be added or the login failed. The rights are those
    // the user has on the appliance, asked is what the login requests; the reader test narrows
    // both.
    appliance::ApplianceEmulator* start(int index, const std::vector<Module>& modules,
                                        std::vector<std::string> rights = {}, int version = 9,
                                        std::vector<appliance::Fault> faults = {}, quint32 asked = 0x4 | 0x2)
    {
        appliance::ApplianceEmulator* emulator = appliances.add(index, [&](appliance::Config& c) {
            c.commandVersion = version;
            c.users = {appliance::User("admin", "admin", rights)};
            c.monitorSize = 1;
            c.faults = faults;
        });
        if (!emulator)
            return nullptr;
        emulator->monitor()->livefeed().setModules(modules);
        return appliances.login(index, asked) >= 0 ? emulator : nullptr;
    }
    // The services (which the modules wait for), then the modules.
    static bool fed(int index) { return EmulatedViewsFixture::fed(index, {SystemViews::ServicesRow, SystemViews::LivefeedRow}); }
    // Does not wait for data. The widget pointer comes from the dialog and is not guarded as
    // dialog is, so it must not be used once the dialog is deleted, until open() sets it again.
    void open(int index)
    {
        dialog = new LivefeedDialog;
        dialog->setClientId(ClientSelection(client(index)));
        dialog->show();
        widget = dialog->livefeedWidget();
    }
    // Matches the beginning of the line, so both the plain question and its update=on form are
    // kept, in the order sent.
    static std::vector<std::string> livefeedCommands(const appliance::ApplianceEmulator& emulator)
    {
        std::vector<std::string> lines;
        for (const std::string& line : EmulatedAppliances::linesOf(emulator)) {
            if (line.rfind("monitor autoupdate", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    QPointer<LivefeedDialog> dialog;
    LivefeedWidget* widget = nullptr;
};

} // namespace

// The summary line: failures first, then running modules, then all
// disabled, else the last run; "Updating..." until the modules came.
TEST_F(LivefeedViewTest, TheSummaryLineTellsTheWorstState)
{
    // In the second case one Failed and one Broken module add up to 2 and win over the running
    // one. In the fourth the unknown word "sleeping" counts as disabled. With nothing but disabled
    // modules, or none, the run button stays off.
    const struct {
        std::vector<Module> modules;
        const char* text;
        bool red;
        bool runnable;
    } cases[] = {
        {{}, "Livefeed is disabled.", false, false},
        {{{"Antispam", "Failed"}, {"ClamAV", "Broken"}, {"Patterns", "Running"}}, "Livefeed failure(s): 2", true, true},
        {{{"Patterns", "Running"}, {"Pvm", "Disabled"}}, "Livefeed running...", false, true},
        {{{"Patterns", "Disabled"}, {"Pvm", "sleeping"}}, "Livefeed is disabled.", false, false},
        {{{"Antispam", "UpToDate"}, {"ClamAV", "UpToDate"}}, "All update succeed. Last Livefeed run: ", false, true},
    };
    for (int index = 0; index < int(std::size(cases)); ++index) {
        const auto& c = cases[index];
        SCOPED_TRACE(index);
        ASSERT_TRUE(start(index, c.modules));
        open(index);
        EXPECT_EQ(widget->stateText()->text(), "Updating...");
        EXPECT_FALSE(dialog->runButton()->isEnabled());
        ASSERT_TRUE(fed(index));
        const QString text = widget->stateText()->text();
        // Only a part is compared, since the text can carry colour markup and the last case goes
        // on with a date.
        EXPECT_TRUE(text.contains(c.text)) << text.toStdString();
        EXPECT_EQ(text.contains("#ff0000", Qt::CaseInsensitive), c.red) << text.toStdString();
        EXPECT_EQ(dialog->runButton()->isEnabled(), c.runnable);
        EXPECT_EQ(widget->stackedWidget()->currentIndex(), 0);
        // Needed before the next open() overwrites the pointer, or the dialog would leak.
        delete dialog;
    }
    // The last run is the latest date of the modules (the emulator dates them 1 and 2 December).
    ASSERT_TRUE(start(9, {{"Antispam", "UpToDate"}, {"ClamAV", "UpToDate"}}));
    open(9);
    ASSERT_TRUE(fed(9));
    // Compared whole: without a failure the text has no markup around it.
    EXPECT_EQ(widget->stateText()->text(), "All update succeed. Last Livefeed run: "
                                               + formatDate(QDateTime(QDate(2026, 12, 2), QTime(4, 30))));
    EXPECT_EQ(widget->treeView()->model()->rowCount(), 2);
}

// "Run Livefeed" asks the appliance to run its updates, then asks the
// modules again; a refusal is told on the summary line.
TEST_F(LivefeedViewTest, RunLivefeedAsksTheApplianceThenTheModules)
{
    appliance::ApplianceEmulator* writer = start(0, {{"Antispam", "UpToDate"}});
    ASSERT_TRUE(writer);
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::Livefeed));
    // Opening through the main form also shows that the menu entry leads to this dialog; a view of
    // another type would make the cast give null.
    dialog = qobject_cast<LivefeedDialog*>(MainForm::instance()->openView(MainMenu::Livefeed, ClientSelection(client(0))));
    ASSERT_TRUE(dialog);
    widget = dialog->livefeedWidget();
    EXPECT_TRUE(dialog->windowTitle().startsWith("Livefeed"));
    EXPECT_EQ(dialog->runButton()->text(), "Run Livefeed");
    ASSERT_TRUE(fed(0));
    ASSERT_TRUE(dialog->runButton()->isEnabled());
    dialog->runButton()->click();
    // Read before the event loop runs again, so the button must be switched off within the click
    // itself, leaving no room for a second click.
    EXPECT_FALSE(dialog->runButton()->isEnabled());   // until the answer
    // The three lines are the question from fed(), the run and the question that follows the run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return livefeedCommands(*writer).size() >= 3; }, 10000));
    EXPECT_EQ(livefeedCommands(*writer), std::vector<std::string>({"monitor autoupdate", "monitor autoupdate update=on",
                                                                   "monitor autoupdate"}));
    // A recorded command only proves that the question arrived; the container must also be through
    // with the answer before the button is checked.
    ASSERT_TRUE(idle(SystemViews::livefeedContainer(client(0))));
    EXPECT_TRUE(dialog->runButton()->isEnabled());

    // From here the appliance refuses the run. The button must come back after that too, so that
    // the user can try again.
    writer->monitor()->refuse("monitor autoupdate update=on", true);
    dialog->runButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->stateText()->text().contains("could not be run"); }, 10000));
    EXPECT_TRUE(widget->stateText()->text().contains("Livefeed could not be run: Refused"))
        << widget->stateText()->text().toStdString();
    EXPECT_TRUE(dialog->runButton()->isEnabled());
}

TEST_F(LivefeedViewTest, WithoutTheWriteRightNothingRunsAndOldFirmwareGetsAMessage)
{
    appliance::ApplianceEmulator* reader = start(1, {{"Antispam", "UpToDate"}}, {"base"}, 9, {}, 0x4);
    ASSERT_TRUE(reader);
    open(1);
    ASSERT_TRUE(fed(1));
    EXPECT_FALSE(dialog->runButton()->isEnabled());
    // Calls the slot directly, past the disabled button, to show that the slot itself sends
    // nothing without the right. The wait gives a wrongly sent command time to arrive.
    widget->on_actionRunLivefeed_triggered();
    QTest::qWait(200);
    EXPECT_EQ(livefeedCommands(*reader), std::vector<std::string>({"monitor autoupdate"}));
    delete dialog;

    // No fed() here: with this command set the message page must show right after open(), before
    // any modules are read.
    ASSERT_TRUE(start(2, {{"Antispam", "UpToDate"}}, {}, 1));
    open(2);
    EXPECT_EQ(widget->stackedWidget()->currentIndex(), 1);
    EXPECT_EQ(widget->messageText()->text(), "Your firewall firmware do not support Livefeed.");
}

// The window may close while the appliance has not answered yet.
TEST_F(LivefeedViewTest, ClosingWhileTheRunIsUnansweredEndsCleanly)
{
    // The answer to the run is held back by 800, less than the 1200 ms waited after the dialog is
    // deleted, so it arrives while the test still runs.
    appliance::ApplianceEmulator* emulator
        = start(0, {{"Antispam", "UpToDate"}}, {}, 9, {{"monitor autoupdate update=on", appliance::FaultKind::Delay, 800}});
    ASSERT_TRUE(emulator);
    open(0);
    ASSERT_TRUE(fed(0));
    dialog->runButton()->click();
    // Two lines mean that the run command has reached the appliance, so the deletion falls into
    // the delay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return livefeedCommands(*emulator).size() >= 2; }, 10000));
    delete dialog;
    QTest::qWait(1200);   // the answer comes to no window
    // Still two: with the window gone, the answer must not lead to the third command seen in a
    // normal run.
    EXPECT_EQ(livefeedCommands(*emulator).size(), 2u);
}

// The picture of the view with one failed module (scripts/render.sh system-views).
TEST_F(LivefeedViewTest, DrawsTheViewWithAFailedModule)
{
    ASSERT_TRUE(start(0, {{"Antispam", "UpToDate"}, {"ClamAV", "UpToDate"}, {"Patterns", "Failed"},
                          {"UrlFiltering", "UpToDate"}, {"Pvm", "UpToDate"}, {"RootCertificates", "UpToDate"},
                          {"Autoupdate", "UpToDate"}}));
    open(0);
    ASSERT_TRUE(fed(0));
    dialog->resize(720, 320);
    // Lets the resized window lay itself out before it is grabbed.
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // Creates the directory if needed, because save() does not.
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("livefeed-view.png")));
}

// Opened from the main window on an appliance whose modules already came,
// the view shows every column whole at once.
TEST_F(LivefeedViewTest, TheColumnsFitTheirContentAtFirstShowing)
{
    const std::vector<Module> modules = {{"RootCertificates", "UpToDate"}, {"UrlFiltering", "Failed"},
                                         {"Antispam", "Running"}};
    ASSERT_TRUE(start(0, modules));
    // Read before the view opens, the other way round than in most tests here, so the columns
    // cannot count on a later publication to be sized.
    ASSERT_TRUE(fed(0));
    dialog = qobject_cast<LivefeedDialog*>(MainForm::instance()->openView(MainMenu::Livefeed, ClientSelection(client(0))));
    ASSERT_TRUE(dialog);
    widget = dialog->livefeedWidget();
    QTest::qWait(100);
    const QTreeView* tree = widget->treeView();
    ASSERT_EQ(tree->model()->rowCount(), int(modules.size()));
    const QHeaderView* header = tree->header();
    for (int column = 0; column < header->count(); ++column) {
        SCOPED_TRACE(column);
        // A hidden section has size 0 and would fail the comparison.
        if (header->isSectionHidden(column))
            continue;
        // The width wanted is the larger of the widest cell and the header text. The cast is
        // needed because QTreeView makes sizeHintForColumn() protected, while QAbstractItemView
        // has it public.
        const int wanted = std::max(static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(column),
                                    header->sectionSizeHint(column));
        EXPECT_GE(header->sectionSize(column), wanted)
            << tree->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
}
