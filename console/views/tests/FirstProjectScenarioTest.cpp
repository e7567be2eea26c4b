// A new user's first project, walked through the program's own start, main
// window, menus and module libraries against an emulated appliance that keeps its
// configuration: a new project, an appliance added through "&Add" and the
// parameters editor, the objects window of its direct configuration where a
// host is created, the filter slots where a rule takes that host, the
// appliance's store read back, the topological tree drawn to a width, then the
// project saved, opened again and the window closed. The program started again
// offers the project in its start choice and opens it, its tree as it was
// left; with "Re-open the last project" ticked, the next start opens it at
// once. With TAVRIK_SCENARIO_SHOTS naming a folder, a picture of each step is
// saved there.

#include "console/views/CockpitStart.h"
#include "console/views/FFlatView.h"
#include "console/views/OFlatGridModel.h"
#include "console/views/FTopoView.h"
#include "console/views/OTopoTreeModel.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/dialogs/FLoadPassword.h"
#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/FProjectPassword.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/views/tests/ProgramStartPlaces.h"
#include "console/views/tests/SplitterDrag.h"

#include "compo/BasicForm.h"
#include "compo/FCustomWizard.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelSessionUi.h"
#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/filter/src/FrFilterRulesEdition.h"
#include "firewall/modules/frames/src/FrRulesEdition.h"
#include "firewall/modules/frames/src/tests/PaletteSteps.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture of a window, numbered in the order of the walk, when a folder is named.
void Shot(QWidget* window, const char* name)
{
    static int number = 0;
    const QByteArray folder = qgetenv("TAVRIK_SCENARIO_SHOTS");
    if (folder.isEmpty() || window == nullptr)
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    const QString file =
        QDir(QString::fromLocal8Bit(folder)).filePath(QString("%1-%2.png").arg(++number, 2, 10, QChar('0')).arg(name));
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
}

bool RunEventsUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

// A step of the walk on the modal window of that name; another window there
// fails the test with its text and is closed.
std::function<void(QWidget*)> On(const char* name, std::function<void(QWidget*)> act)
{
    return [name, act](QWidget* window) {
        if (window->objectName() != name) {
            ADD_FAILURE() << "expected " << name << ", got " << window->objectName().toStdString() << ": "
                          << BoxText(window);
            static_cast<QDialog*>(window)->reject();
            return;
        }
        act(window);
    };
}

// The last step of every script: a window more than the walk expects fails
// the test with its text and is closed.
std::function<void(QWidget*)> NoMore()
{
    return [](QWidget* window) {
        ADD_FAILURE() << "unexpected window " << window->objectName().toStdString() << ": " << BoxText(window);
        static_cast<QDialog*>(window)->reject();
    };
}

// The message box there: its text kept, then the button clicked.
std::function<void(QWidget*)> Answer(std::string& text, bool yes)
{
    return [&text, yes](QWidget* window) {
        auto* box = dynamic_cast<TForZelMessageDlg*>(window);
        text = BoxText(window);
        if (box == nullptr) {
            ADD_FAILURE() << "expected a message box, got " << window->objectName().toStdString() << ": " << text;
            static_cast<QDialog*>(window)->reject();
            return;
        }
        Shot(window, "question");
        (box->BitYes->isVisible() ? (yes ? box->BitYes : box->BitNo) : box->BitOk)->click();
    };
}

// The entry of the flat view's popup menu, as a right click on the selected row shows it.
QAction* PopupEntry(TforFlatView& view, const QString& submenu, const QString& caption)
{
    QAction* found = nullptr;
    QTimer::singleShot(100, &view, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* entry : menu->actions())
            if (entry->menu() != nullptr && entry->text() == submenu)
                for (QAction* item : entry->menu()->actions())
                    if (item->text() == caption && item->isEnabled() && item->isVisible())
                        found = item;
        Shot(menu, "popup");
        menu->close();
    });
    const QRect row = view.grid->visualRect(view.grid->currentIndex());
    emit view.grid->customContextMenuRequested(row.center());
    return found;
}

// The module window's palette and rules frame: the host dragged from the
// palette onto the cell, as the palette and the grid exchange it.
void DragHostOnto(QWidget& window, const std::string& host, int row, int column)
{
    auto* palette = dynamic_cast<TfrmObjectDragNDrop*>(window.findChild<QWidget*>("frmObjectDragNDrop"));
    auto* frame = dynamic_cast<TfrmRulesEdition*>(window.findChild<QWidget*>("frmRules"));
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(palettetest::FocusRowNamed(*palette, TfrmObjectDragNDrop::catHosts, host)) << host;
    EXPECT_TRUE(palettetest::DragFocusedRowOnto(*palette, *frame, row, column));
}

// Pastes the path into a file dialog's name field and confirms it (pasted:
// the test's key clicks take ASCII letters only, and the path may hold others).
void ChooseFile(QWidget* window, const QString& file, const char* shot)
{
    auto* name = qobject_cast<QFileDialog*>(window) ? window->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    ASSERT_NE(name, nullptr) << window->objectName().toStdString() << ": " << BoxText(window);
    name->clear();
    name->insert(file);
    Shot(window, shot);
    QTest::keyClick(name, Qt::Key_Return);
}

// The width of the topological view's tree and of its name column, as the user leaves them.
struct TTreeLayout {
    int tree = 0, name = 0;
};

TforTopologicalView* TopologicalView(TforMain& main)
{
    return qobject_cast<TforTopologicalView*>(main.Views().FindViewForm(vtTopological));
}

TTreeLayout TreeLayoutOf(TforTopologicalView& view)
{
    return {view.panMainTree->width(), view.tvMain->header()->sectionSize(TTopoTreeModel::tcName)};
}

// The topological view brought to the front, a topology added there; its
// splitter's handle dragged by the mouse and the name column drawn to the
// layout.
void DrawTreeLayout(TforMain& main, const TTreeLayout& layout)
{
    main.DisplayView(vtTopological, true);
    TforTopologicalView* view = TopologicalView(main);
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    {
        ModalScript name({On("forTopoName",
                             [](QWidget* window) {
                                 QTest::keyClicks(window->findChild<QLineEdit*>("edMain"), "Lyon sites");
                                 QTest::mouseClick(static_cast<TforBasic*>(window)->bOK, Qt::LeftButton);
                             }),
                          NoMore()});
        QTest::mouseClick(view->bAdd, Qt::LeftButton);
        EXPECT_EQ(name.Done(), 1u);
    }
    DragSplitterHandle(*view->SplitterTree, layout.tree);
    view->tvMain->header()->resizeSection(TTopoTreeModel::tcName, layout.name);
    QApplication::processEvents();
    const TTreeLayout drawn = TreeLayoutOf(*view);
    ASSERT_EQ(drawn.tree, layout.tree);
    ASSERT_EQ(drawn.name, layout.name);
}

// The walk on the main window the program's start made, from the project the
// start choice made; the window is closed at its end.
void WalkFirstProject(TforMain& mainWindow, appliance::ApplianceEmulator* emulator, const QTemporaryDir& dir,
                      const TTreeLayout& layout)
{
    TforMain* main = &mainWindow;
    std::string error;
    QApplication::processEvents();
    auto* flat = qobject_cast<TforFlatView*>(main->Views().FindViewForm(vtFlat));
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(main->Views().FindViewForm(vtTopological), nullptr);
    Shot(main, "new-project");

    // "&Add" in the flat view: the parameters editor of a new appliance.
    main->DisplayView(vtFlat, true);
    ASSERT_TRUE(flat->bAdd->isEnabled());
    std::string serialQuestion, disconnectQuestion;
    {
        ModalScript editor({On("forMultiParameters", [&](QWidget* window) {
            auto* parameters = qobject_cast<TforMultiParameters*>(window);
            ASSERT_NE(parameters, nullptr);
            const TEntityFields& fields = parameters->Fields[ppClient];
            QTest::keyClicks(fields.edName, "lyon-01");
            QTest::keyClicks(fields.edAddress, AnsiToQString(emulator->address()));
            QTest::keyClicks(fields.edLogin, "admin");
            QTest::keyClicks(fields.edPassword, "admin");
            QTest::keyClicks(fields.edConfirm, "admin");
            Shot(window, "parameters-editor");
            QTest::mouseClick(parameters->bOK, Qt::LeftButton);
        }),
                            // OK collects the new appliance's information; its serial is confirmed.
                            On("forGetInfos", [&](QWidget* window) {
                                auto* progress = window->findChild<QProgressBar*>();
                                ASSERT_NE(progress, nullptr);
                                EXPECT_TRUE(RunEventsUntil([&] {
                                    return progress->maximum() > 0 && progress->value() == progress->maximum();
                                }));
                                Shot(window, "get-infos");
                                QTest::mouseClick(window->findChild<QPushButton*>("bOK"), Qt::LeftButton);
                            }),
                            On("forSerialUnknown", [&](QWidget* window) {
                                const auto* text = window->findChild<QPlainTextEdit*>("memMessage");
                                serialQuestion = text->toPlainText().toStdString();
                                Shot(window, "serial-question");
                                QTest::mouseClick(window->findChild<QPushButton*>("bOK"), Qt::LeftButton);
                            }),
                            NoMore()});
        QTest::mouseClick(flat->bAdd, Qt::LeftButton);
        EXPECT_EQ(editor.Done(), 3u);
    }
    EXPECT_NE(serialQuestion.find(appliance::ApplianceFarm::serialOf(0)), std::string::npos) << serialQuestion;
    ASSERT_EQ(main->Project().Clients().Count(), 1);
    TClient* client = main->Project().Clients().GetClient(0);
    EXPECT_EQ(client->Address(), emulator->address());
    flat->grid->setCurrentIndex(flat->model->IndexOf(client));
    flat->grid->selectionModel()->select(flat->model->IndexOf(client),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Shot(main, "appliance-added");

    // Direct configuration > Objects...: the console connects, the objects
    // window creates a host; at its close the objects are activated.
    {
        QAction* objects = PopupEntry(*flat, "Direct configuration", "Objects...");
        ASSERT_NE(objects, nullptr);
        ModalScript steps({On("forObjectSelectV2", [&](QWidget* window) {
                               Shot(window, "objects-window");
                               window->findChild<QAction*>("miNewHost")->trigger();
                               Shot(window, "objects-window-host-created");
                               QTest::mouseClick(window->findChild<QPushButton*>("bOK"), Qt::LeftButton);
                           }),
                           On("forHostWizardV2", [&](QWidget* window) {
                               auto* wizard = static_cast<TforCustomWizard*>(window);
                               QTest::keyClicks(wizard->findChild<QLineEdit*>("edName"), "mailrelay");
                               wizard->findChild<TZELIPEdit*>("ipHost")->SetIpAddress("10.0.0.25");
                               Shot(window, "host-wizard");
                               for (int page = 0; page < wizard->PageCount() && wizard->isVisible(); ++page)
                                   QTest::mouseClick(wizard->bNext, Qt::LeftButton);
                           }),
                           Answer(disconnectQuestion, true), NoMore()});
        objects->trigger();
        EXPECT_EQ(steps.Done(), 3u);
    }
    EXPECT_FALSE(disconnectQuestion.empty());

    // Direct configuration > Filtering...: the slot manager edits the active
    // slot; a rule inserted after the first one takes the host as its destination.
    std::string warning;
    {
        QAction* filtering = PopupEntry(*flat, "Direct configuration", "Filtering...");
        ASSERT_NE(filtering, nullptr);
        ModalScript steps({On("forSlotManager", [&](QWidget* window) {
                               auto* grid = window->findChild<QTreeWidget*>("grSlots");
                               grid->setCurrentItem(grid->topLevelItem(0));
                               Shot(window, "slot-manager");
                               QTest::mouseClick(window->findChild<QPushButton*>("bEdit"), Qt::LeftButton);
                               Shot(window, "slot-manager-after-edit");
                               QTest::mouseClick(static_cast<TforBasic*>(window)->bOK, Qt::LeftButton);
                           }),
                           On("forFilterRulesManager", [&](QWidget* window) {
                               auto* frame = dynamic_cast<TfrmRulesEdition*>(window->findChild<QWidget*>("frmRules"));
                               ASSERT_NE(frame, nullptr);
                               frame->TreeRules->setCurrentItem(frame->TreeRules->topLevelItem(0));
                               QTest::mouseClick(window->findChild<QToolButton*>("bInsertAfter"), Qt::LeftButton);
                               const int added = frame->TreeRules->indexOfTopLevelItem(frame->TreeRules->currentItem());
                               EXPECT_EQ(added, 1);
                               DragHostOnto(*window, "mailrelay", added, TfrmFilterRulesEdition::colDestination);
                               Shot(window, "filter-rules");
                               QTest::mouseClick(window->findChild<QPushButton*>("bOK"), Qt::LeftButton);
                           }),
                           Answer(warning, true), Answer(disconnectQuestion, true), NoMore()});
        filtering->trigger();
        EXPECT_EQ(steps.Done(), 4u);
    }

    // The appliance keeps the host and the rule that names it.
    const std::string state = QStringToPath(dir.filePath("appliance")).Bytes();
    ASSERT_TRUE(emulator->saveState(state, &error)) << error;   // the emulator takes the disk's names
    const std::string objects = Read(state + "/objects.txt");
    EXPECT_NE(objects.find("[host mailrelay]\nip=10.0.0.25"), std::string::npos) << objects;
    const std::string slotFile = Read(state + "/slots.txt");
    std::string received;
    for (const appliance::ReceivedCommand& command : emulator->commands())
        received += command.masked + "\n";
    // The local filter slot 1, the one edited, holds the rule that names the host.
    const size_t slot = slotFile.find("[filter 1]");
    ASSERT_NE(slot, std::string::npos) << slotFile;
    const std::string section = slotFile.substr(slot, slotFile.find("\n[", slot + 1) - slot);
    EXPECT_NE(section.find("to mailrelay"), std::string::npos) << section << received;

    // The tree as the user wants it, back to the flat view, then File > Save as: the file, then its password.
    DrawTreeLayout(*main, layout);
    main->DisplayView(vtFlat, true);
    QApplication::processEvents();
    const QString file = dir.filePath("first.ckp");
    {
        ModalScript save({[&](QWidget* window) { ChooseFile(window, file, "save-as"); },
                          On("forProjectPassword", [&](QWidget* window) {
                              auto* password = qobject_cast<TforProjectPassword*>(window);
                              ASSERT_NE(password, nullptr);
                              QTest::keyClicks(password->edNewPassword, "first-pw");
                              QTest::keyClicks(password->edConfirmPassword, "first-pw");
                              Shot(window, "project-password");
                              QTest::mouseClick(password->bOK, Qt::LeftButton);
                          }),
                          NoMore()});
        main->acSaveAs->trigger();
        EXPECT_EQ(save.Done(), 2u);
    }
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(main->Project().Modified());

    // File > Open: the file, then its password; the appliance is back.
    std::string updateQuestion;
    {
        ModalScript open({[&](QWidget* window) { ChooseFile(window, file, "open"); },
                          On("forLoadPassword", [&](QWidget* window) {
                              auto* password = qobject_cast<TforLoadPassword*>(window);
                              ASSERT_NE(password, nullptr);
                              QTest::keyClicks(password->edPassword, "first-pw");
                              Shot(window, "open-password");
                              QTest::mouseClick(password->bOK, Qt::LeftButton);
                          }),
                          // The first project opened in a run offers the check for a newer console.
                          Answer(updateQuestion, false), NoMore()});
        main->acOpen->trigger();
        EXPECT_EQ(open.Done(), 3u);
    }
    ASSERT_EQ(main->Project().Clients().Count(), 1);
    EXPECT_EQ(main->Project().Clients().GetClient(0)->Name(), "lyon-01");
    EXPECT_EQ(main->Project().FileName(), QStringToPath(file));
    Shot(main, "reopened");
    TforTopologicalView* topology = TopologicalView(*main);
    ASSERT_NE(topology, nullptr);
    main->DisplayView(vtTopological, true);
    QApplication::processEvents();
    Shot(main, "reopened-topology");
    const TTreeLayout reopened = TreeLayoutOf(*topology);
    EXPECT_EQ(reopened.tree, layout.tree);
    EXPECT_EQ(reopened.name, layout.name);

    // The window closes without a question; the start closes the sessions.
    EXPECT_TRUE(main->close());
}

// The project opened at a later start, with its password: the appliance is
// back, and the tree as the user left it.
void ExpectTheFirstProject(TforMain& main, const QString& file, const TTreeLayout& layout, const char* shot)
{
    ASSERT_EQ(main.Project().FileName(), QStringToPath(file));
    ASSERT_EQ(main.Project().Clients().Count(), 1);
    EXPECT_EQ(main.Project().Clients().GetClient(0)->Name(), "lyon-01");
    ASSERT_EQ(main.Project().Root().Topologies().Count(), 1);
    EXPECT_EQ(main.Project().Root().Topologies().GetTopology(0)->Name, "Lyon sites");
    TforTopologicalView* topology = TopologicalView(main);
    ASSERT_NE(topology, nullptr);
    main.DisplayView(vtTopological, true);
    QApplication::processEvents();
    Shot(&main, shot);
    const TTreeLayout reopened = TreeLayoutOf(*topology);
    EXPECT_EQ(reopened.tree, layout.tree);
    EXPECT_EQ(reopened.name, layout.name);
}

// The password dialog of the project file, answered.
std::function<void(QWidget*)> ProjectPassword(const char* password)
{
    return On("forLoadPassword", [password](QWidget* window) {
        auto* dialog = qobject_cast<TforLoadPassword*>(window);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->edPassword, password);
        QTest::mouseClick(dialog->bOK, Qt::LeftButton);
    });
}

// A start of the program in global mode on the places, its modal windows
// answered by the steps; walk gets the main window, which closes after it.
void StartWith(TProgramStartPlaces& places, std::vector<std::function<void(QWidget*)>> steps,
               const std::function<void(TforMain&)>& walk)
{
    const size_t count = steps.size();
    steps.push_back(NoMore());
    std::optional<ModalScript> start;
    start.emplace(std::move(steps));
    bool walked = false;
    places.start.Run = [&](TforMain& main) {
        EXPECT_EQ(start->Done(), count);
        start.reset();
        walked = true;
        walk(main);
        if (main.isVisible())
            main.close();
        return 0;
    };
    EXPECT_EQ(StartCockpit(places.start), 0);
    EXPECT_TRUE(walked);
}

// The first start makes the project and saves it; the next start offers it in
// its start choice and opens it from there, and once "Re-open the last
// project" is ticked in the preferences, the start after opens it at once.
TEST(FirstProjectScenario, ANewProjectConfiguresAnEmulatedApplianceAndComesBackFromItsFile)
{
    App();
    TProgramStartPlaces places(7, {"-GLOBAL"});
    ASSERT_NE(places.emulator, nullptr);
    const TTreeLayout layout{470, 260};
    const QString file = places.dir.filePath("first.ckp");

    // The program's own start; the start choice makes a new project.
    StartWith(places,
              {On("forBeginChoice",
                  [](QWidget* window) {
                      Shot(window, "start-choice");
                      EXPECT_FALSE(window->findChild<QWidget*>("spOpenlast")->isEnabled());   // none yet
                      QTest::keyClick(window->findChild<QWidget*>("spNewProject"), Qt::Key_Return);
                  })},
              [&](TforMain& main) { WalkFirstProject(main, places.emulator, places.dir, layout); });

    // Started again: the start choice offers the project saved last.
    StartWith(places,
              {On("forBeginChoice",
                  [](QWidget* window) {
                      auto* last = window->findChild<QWidget*>("spOpenlast");
                      ASSERT_NE(last, nullptr);
                      Shot(window, "start-choice-again");
                      EXPECT_TRUE(last->isEnabled());
                      QTest::keyClick(last, Qt::Key_Return);
                  }),
               ProjectPassword("first-pw")},
              [&](TforMain& main) {
                  ExpectTheFirstProject(main, file, layout, "opened-at-the-second-start");
                  // Tools > Preferences: "Re-open the last project" ticked (and the web site
                  // offline, as a user without a web account has it).
                  ModalScript preferences({On("forPreferences", [](QWidget* window) {
                                               auto* reopen = window->findChild<QCheckBox*>("cbRecordLastProject");
                                               auto* offline = window->findChild<QCheckBox*>("cbOffline");
                                               ASSERT_NE(reopen, nullptr);
                                               ASSERT_NE(offline, nullptr);
                                               reopen->click();
                                               ASSERT_TRUE(reopen->isChecked());
                                               if (!offline->isChecked())
                                                   offline->click();
                                               QTest::mouseClick(static_cast<TforBasic*>(window)->bOK,
                                                                 Qt::LeftButton);
                                               if (window->isVisible()) {
                                                   ADD_FAILURE() << "the preferences stayed open";
                                                   static_cast<QDialog*>(window)->reject();
                                               }
                                           }),
                                           NoMore()});
                  main.acPreferences->trigger();
                  EXPECT_EQ(preferences.Done(), 1u);
              });

    // The start after opens it at once, asking only for its password.
    StartWith(places, {ProjectPassword("first-pw")},
              [&](TforMain& main) { ExpectTheFirstProject(main, file, layout, "opened-at-once"); });
}

} // namespace
