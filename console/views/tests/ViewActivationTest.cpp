// What follows the view window the user is in, through the program's own
// start against an emulated appliance: in manager mode the connected
// commands stay as the connection is, whatever window opened, closed or
// took the activation, until the appliance goes away, whose loss the user is
// told once; in global mode the item selector shows the sections of the view
// window pressed on the window bar, and a host kind taken from it lands on
// the topological view.

#include "console/views/CockpitStart.h"
#include "console/views/FTopoView.h"
#include "console/views/FrTopology.h"

#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/manager/FManagerView.h"
#include "console/manager/OManagerStatus.h"
#include "console/project/OProject.h"
#include "console/shell/FMain.h"
#include "console/shell/FrTopoToolbar.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/views/tests/ProgramStartPlaces.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "firewall/modules/src/OConnectClient.h"
#include "compo/GX_Outlook.h"
#include "tests/support/RunUntil.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Two tests run the program from its start through TProgramStartPlaces, one with the switch
// -MANAGER and one with -GLOBAL, and each hands over a walk function that acts on the TforMain it
// is given. The walks drive real widgets: the first compares snapshots of four actions after each
// window change and after the emulator stops, the second compares the visible selector sections
// after each button press and then drops an item. Hooks such as AskSerial and AskName, and
// ModalScript for boxes, are put in place before the call that needs an answer, since a modal box
// would otherwise block the walk.
struct TCommandStates {
    bool firewall, maintenance, disconnect, addressBook;
    bool operator==(const TCommandStates&) const = default;
};

// Lets gtest print a failed comparison as named flags; it is found because it shares the struct's
// namespace.
std::ostream& operator<<(std::ostream& out, const TCommandStates& s)
{
    return out << "Firewall " << s.firewall << ", Maintenance " << s.maintenance << ", Disconnect " << s.disconnect
               << ", Address Book " << s.addressBook;
}

TCommandStates CommandStates(const TforMain& main)
{
    return {main.miFirewall->isEnabled(), main.miMaintenance->isEnabled(), main.acDisconnect->isEnabled(),
            main.acAddressBook->isEnabled()};
}

// Address Book runs opposite to the other three: it is enabled only while there is no connection.
constexpr TCommandStates kConnected{true, true, true, false};
constexpr TCommandStates kNotConnected{false, false, false, true};

// Returns void because ASSERT macros need it; a failed one leaves only this function, and the
// caller goes on to close the program.
void WalkTheConnectedCommands(TforMain& main, appliance::ApplianceEmulator& emulator)
{
    auto* view = qobject_cast<TforManagerView*>(main.Views().FindViewForm(vtManager));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(CommandStates(main), kNotConnected);
    main.AskSerial = [](const std::string&, bool) { return true; };
    ASSERT_TRUE(view->ConnectWith({emulator.address(), "admin", "admin", false, false}));
    main.activateWindow();
    // Activation arrives from the window system through the event loop, so it has to be waited for
    // rather than read straight after the request.
    ASSERT_TRUE(RunUntil([&] { return main.isActiveWindow(); }, 10000));

    QWidget elsewhere;   // another program's window
    elsewhere.resize(200, 100);
    struct Case {
        const char* what;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"connected", [] {}},
        {"the about box opened and closed over it",
         [&] {
             // Must exist before the trigger, because the about box holds the call until something
             // closes it. Done() then shows that a box really came up.
             ModalScript about({[](QWidget* box) { static_cast<QDialog*>(box)->reject(); }});
             main.acAbout->trigger();
             EXPECT_EQ(about.Done(), 1u);
         }},
        {"the main window deactivated and activated",
         [&] {
             elsewhere.show();
             elsewhere.activateWindow();
             EXPECT_TRUE(RunUntil([&] { return !main.isActiveWindow(); }, 10000));
             EXPECT_EQ(CommandStates(main), kConnected) << "while another window is active";
             elsewhere.hide();
         }},
    };
    // The first case has an empty step and sets the baseline: if it fails, the connection is at
    // fault and not a window change. Each case ends with the main window active again, so the next
    // one starts from the same state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        main.activateWindow();
        EXPECT_TRUE(RunUntil([&] { return main.isActiveWindow(); }, 10000));
        EXPECT_EQ(CommandStates(main), kConnected);
        // Checks the view as well as the actions, so that commands left enabled over a lost
        // connection would not pass.
        EXPECT_EQ(view->Page, mpConnected);
    }

    // The appliance goes away: its session's loss, said once in a box, takes
    // the commands back. The box comes while the view disconnects under its
    // wait window, which takes no answer meanwhile: it is answered until it goes.
    std::vector<QWidget*> boxes;
    std::vector<std::string> told;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The timer also fires inside the nested event loop of a modal box, which is how the box
        // gets answered while the code that opened it is still waiting.
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        // At one tick every 20 ms the same box is met repeatedly. Its text is noted on the first
        // meeting only, while the accept is posted on each tick; with the box as context, a posted
        // accept is dropped if the box is destroyed first.
        if (std::find(boxes.begin(), boxes.end(), box) == boxes.end()) {
            boxes.push_back(box);
            told.push_back(BoxText(box));
        }
        // Posted: closing it here would return from the wait's event processing.
        QTimer::singleShot(0, box, [box] { static_cast<QDialog*>(box)->accept(); });
    });
    // Runs before the emulator stops, so that no box can open without something to answer it.
    watch.start(20);
    emulator.stop();
    // Done once the session's connection thread, which reports the loss, has ended.
    EXPECT_TRUE(RunUntil(
        [&] {
            // The commands alone are not enough, as they could change before the box appears. The
            // last condition keeps the watch running until the final box is gone, since nothing
            // would answer it afterwards.
            return CommandStates(main) == kNotConnected && !boxes.empty() && main.Threads()->Count() == 0
                   && QApplication::activeModalWidget() == nullptr;
        },
        60000))
        << CommandStates(main);
    watch.stop();
    ASSERT_EQ(told.size(), 1u) << "told once";
    const QString text = QString::fromStdString(told[0]);
    // The size check above counts boxes; this one catches a message repeated within a single box.
    EXPECT_EQ(text.count("Gracefully disconnected"), 1) << told[0];
    EXPECT_EQ(view->Page, mpDisconnected);
    EXPECT_EQ(view->Status->PanelText(1), GlobalTranslationContainer().GetMessage(17));   // "Not connected"
}

TEST(ViewActivation, TheManagerViewKeepsItsConnectedCommandsUntilItsApplianceGoesAway)
{
    App();
    TProgramStartPlaces places(7, {"-MANAGER"});
    ASSERT_NE(places.emulator, nullptr);
    // Shows that Run was really called, which a return value of 0 would not prove by itself.
    bool walked = false;
    places.start.Run = [&](TforMain& main) {
        walked = true;
        WalkTheConnectedCommands(main, *places.emulator);
        // If an ASSERT cut the walk short, the view may still be connected here; a question it
        // puts through AskYesNo during the close is then answered with yes.
        if (auto* view = qobject_cast<TforManagerView*>(main.Views().FindViewForm(vtManager)))
            view->AskYesNo = [](const std::string&) { return true; };
        EXPECT_TRUE(main.close());
        return 0;
    };
    EXPECT_EQ(StartCockpit(places.start), 0);
    EXPECT_TRUE(walked);
}

// The window-bar button of the view of a kind.
QToolButton* WindowButton(TforMain& main, TViewType type)
{
    TforViewForm* form = main.Views().FindViewForm(type);
    if (form == nullptr)
        return nullptr;
    // The button is recognised by its tooltip, which must equal the form's caption. The result is
    // null when either the view or its button is absent.
    for (auto* button : main.tbWindows->findChildren<QToolButton*>("tbWindowButton"))
        if (button->toolTip() == AnsiToQString(form->GetCaption()))
            return button;
    return nullptr;
}

std::vector<bool> ShownSections(const TfrmTopoToolbar& selector)
{
    // One flag per section in bar order, so comparing with a five-element vector also fails if the
    // number of sections changes.
    std::vector<bool> shown;
    for (int section = 0; section < selector.gxbTopoToolbar->SectionCount(); ++section)
        shown.push_back(selector.gxbTopoToolbar->GetSection(section)->Visible());
    return shown;
}

void PressTheWindowButtons(TforMain& main)
{
    ASSERT_NE(WindowButton(main, vtFlat), nullptr);
    ASSERT_NE(WindowButton(main, vtTopological), nullptr);
    const std::vector<bool> appliancesOnly{true, false, false, false, false};
    const std::vector<bool> every{true, true, true, true, true};
    struct Case {
        TViewType pressed;
        std::vector<bool> shown;
    };
    // The alternation shows that sections hidden for the flat view come back and can be hidden
    // again. The last press must be the topological one, because the drop below needs its sections
    // visible.
    const Case cases[] = {{vtFlat, appliancesOnly}, {vtTopological, every}, {vtFlat, appliancesOnly},
                          {vtTopological, every}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed == vtFlat ? "flat view pressed" : "topological view pressed");
        // The button is looked up afresh for each press, so no pointer is kept across a change of
        // window.
        QTest::mouseClick(WindowButton(main, c.pressed), Qt::LeftButton);
        QMdiSubWindow* active = main.mdiArea->activeSubWindow();
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->widget(), main.Views().FindViewForm(c.pressed));
        EXPECT_EQ(int(main.frmTopoToolbar->ViewType()), int(c.pressed));
        EXPECT_EQ(ShownSections(*main.frmTopoToolbar), c.shown);
    }

    // A server taken from the computers' section lands on the diagram.
    auto* topo = qobject_cast<TforTopologicalView*>(main.Views().FindViewForm(vtTopological));
    ASSERT_NE(topo, nullptr);
    // The name goes back through the reference and true confirms it, so AddTopology can finish
    // without a dialog.
    topo->AskName = [](std::string& name) {
        name = "Sites";
        return true;
    };
    TTopology* sites = topo->AddTopology(nullptr);
    ASSERT_NE(sites, nullptr);
    topo->FocusTopology(sites);
    ASSERT_NE(topo->Frame, nullptr);
    TFEGXOutlookBar& bar = *main.frmTopoToolbar->gxbTopoToolbar;
    constexpr uint8_t kServer = 23;
    main.frmTopoToolbar->SelectKind(kServer);
    ASSERT_EQ(main.frmTopoToolbar->SelectedKind(), kServer);
    // The drag has to start from an item the user could see, not from one in a hidden section.
    ASSERT_TRUE(bar.GetSection(bar.SelectedButton())->Visible());
    // The events below only borrow this data, so it has to outlive both of them.
    const std::unique_ptr<QMimeData> dragged = bar.DragData(bar.SelectedItem());
    // A Qt scroll area receives its drag and drop events on the viewport, not on the outer widget.
    QWidget* viewport = topo->Frame->FlowMain->viewport();
    const QPoint at(180, 120);
    // Set up before the drop, which opens the parameters window. An ASSERT failing in here leaves
    // only the lambda, and the walk continues.
    ModalScript editor({[](QWidget* window) {
        auto* parameters = qobject_cast<TforMultiParameters*>(window);
        ASSERT_NE(parameters, nullptr) << BoxText(window);
        parameters->Fields[ppComputer].edName->setText("File server");
        parameters->bOK->click();
    }});
    // Qt normally delivers a drop only where the enter was accepted. Events sent directly skip
    // that rule, so the acceptance is checked explicitly.
    QDragEnterEvent enter(at, Qt::CopyAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // sendEvent is synchronous: the window has been answered by the time it returns, and the new
    // entity can be examined at once.
    EXPECT_EQ(editor.Done(), 1u);
    ASSERT_EQ(sites->Entities().Count(), 1);
    TEntity* server = sites->Entities().GetItem(0);
    EXPECT_EQ(server->Name(), "File server");
    EXPECT_EQ(server->ObjectType(), kServer);
    // The entity must exist in the topology's data and also have its object in the frame that
    // draws it.
    EXPECT_NE(topo->Frame->ObjectOf(server), nullptr);
}

TEST(ViewActivation, TheItemSelectorFollowsTheViewWindowPressed)
{
    App();
    TProgramStartPlaces places(7, {"-GLOBAL"});
    ASSERT_NE(places.emulator, nullptr);
    WalkANewProject(places, PressTheWindowButtons);
}

} // namespace
