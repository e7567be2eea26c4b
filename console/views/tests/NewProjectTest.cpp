// A new project in the main window with the program's own views and client
// commands, as the console starts: the item selector's appliances dropped on
// the diagram and on the flat grid, and the preferences' grid look reaching the open grids.

#include "console/views/FFlatView.h"
#include "console/views/FTopoView.h"
#include "console/views/FrTopology.h"
#include "console/views/OFlatGridModel.h"
#include "console/views/USelectionActions.h"

#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/FPreferences.h"
#include "console/dialogs/frPrefInterface.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"
#include "console/shell/FBeginChoice.h"
#include "console/shell/FMain.h"
#include "console/shell/FrTopoToolbar.h"
#include "console/project/OAppParams.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "compo/GX_Outlook.h"

#include <QDropEvent>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The parameters editor of a new appliance filled in, then closed with OK or
// Cancel; the kind it was opened for.
int FillNewAppliance(QWidget* window, const char* name, bool ok)
{
    auto* parameters = qobject_cast<TforMultiParameters*>(window);
    EXPECT_NE(parameters, nullptr) << window->metaObject()->className();
    if (parameters == nullptr) {
        static_cast<QDialog*>(window)->reject();
        return -1;
    }
    const TEntityFields& fields = parameters->Fields[ppClient];
    fields.edName->setText(name);
    fields.edAddress->setText("127.0.0.1");
    fields.edLogin->setText("admin");
    fields.edPassword->setText("pw");
    fields.edConfirm->setText("pw");
    QTest::mouseClick(ok ? parameters->bOK : parameters->bCancel, Qt::LeftButton);
    return parameters->CurrentKind();
}

class NewProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        RegisterFlatView();
        RegisterTopologicalView();
        InstallSelectionActions();
        main = std::make_unique<TforMain>(true);
        main->AskStartChoice = [](const TPath&) { return uint8_t(bcNewProject); };
        config.FullApplicationMode = true;
        params.Validate(config, "/default.ckp");
        ASSERT_TRUE(main->FirstActivation(params, config, nullptr));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        flat = qobject_cast<TforFlatView*>(main->Views().FindViewForm(vtFlat));
        topo = qobject_cast<TforTopologicalView*>(main->Views().FindViewForm(vtTopological));
        ASSERT_NE(flat, nullptr);
        ASSERT_NE(topo, nullptr);
        // A new project has no topology yet: the view's Add asks the first one's name.
        topo->AskName = [](std::string& name) {
            name = "Toulouse site";
            return true;
        };
        QTest::mouseClick(topo->bAdd, Qt::LeftButton);
        ASSERT_NE(topo->Frame, nullptr);
    }
    void TearDown() override
    {
        main.reset();
        TforMain::RegisterViewWindow(vtFlat, {});
        TforMain::RegisterViewWindow(vtTopological, {});
        ClientCommands() = {};
    }

    bool InFlatView(const TClient* client) const
    {
        for (int row = 0; row < flat->model->rowCount(); ++row)
            if (flat->model->ClientAt(flat->model->index(row, 0)) == client)
                return true;
        return false;
    }

    TGlobalConfig config;
    TAppParams params;
    std::unique_ptr<TforMain> main;
    TforFlatView* flat = nullptr;
    TforTopologicalView* topo = nullptr;
};

// An appliance kind dragged from the item selector onto the diagram opens the
// parameters editor for a new appliance; OK puts it in the project, the flat
// view and the diagram where it fell, Cancel nowhere.
TEST_F(NewProjectTest, AnApplianceDroppedFromTheItemSelectorIsAddedThroughTheEditor)
{
    TfrmTopology* frame = topo->Frame;
    TTopology* shown = frame->Topology();
    ASSERT_NE(shown, nullptr);
    TFEGXOutlookBar* bar = main->frmTopoToolbar->gxbTopoToolbar;
    bar->SetSelectedButton(0);
    const std::vector<uint8_t> kinds = TopoToolbarKinds(0);
    const auto appliance = std::find_if(kinds.begin(), kinds.end(), [](uint8_t kind) {
        return KindInSet(kind, ManagedApplianceKinds);
    });
    ASSERT_NE(appliance, kinds.end());
    const std::unique_ptr<QMimeData> data = bar->DragData(int(appliance - kinds.begin()));

    struct Case {
        bool ok;
        const char* name;
        QPoint at;
    };
    const Case cases[] = {{false, "toulouse-01", QPoint(120, 90)}, {true, "toulouse-02", QPoint(260, 140)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript editor({[&](QWidget* window) { FillNewAppliance(window, c.name, c.ok); }});
        QWidget* viewport = frame->FlowMain->viewport();
        QDragEnterEvent enter(c.at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(c.at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        EXPECT_EQ(editor.Done(), 1u);

        TClient* added = nullptr;
        for (TClient* client : main->Project().Clients().Items())
            if (client->Name() == c.name)
                added = client;
        ASSERT_EQ(added != nullptr, c.ok);
        if (!added)
            continue;
        EXPECT_EQ(added->ObjectType(), *appliance);
        EXPECT_TRUE(InFlatView(added));
        EXPECT_GE(shown->Entities().IndexOf(added), 0);
        TDiagramObject* object = frame->ObjectOf(added);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->pos(), frame->FlowMain->mapToScene(c.at));
        EXPECT_TRUE(main->Project().Modified());
    }
    EXPECT_EQ(main->Project().Clients().Count(), 1);
    EXPECT_EQ(frame->Objects().size(), 1u);
}

// The item selector holding an appliance kind: a button released on the flat
// view's grid, or the selector's item dropped there, opens the parameters
// editor for a new appliance of that kind and the selector goes back to no
// kind; OK puts it in the project and the grid, Cancel nowhere.
TEST_F(NewProjectTest, TheItemSelectorsApplianceOnTheFlatGridIsAddedThroughTheEditor)
{
    main->DisplayView(vtFlat, true);
    TfrmTopoToolbar* toolbar = main->frmTopoToolbar;
    TFEGXOutlookBar* bar = toolbar->gxbTopoToolbar;
    bar->SetSelectedButton(0);
    const std::vector<uint8_t> kinds = TopoToolbarKinds(0);
    const auto appliance = std::find_if(kinds.begin(), kinds.end(), [](uint8_t kind) {
        return KindInSet(kind, ManagedApplianceKinds) && kind != 1;   // not the kind "&Add" proposes
    });
    ASSERT_NE(appliance, kinds.end());
    const std::unique_ptr<QMimeData> data = bar->DragData(int(appliance - kinds.begin()));
    QWidget* viewport = flat->grid->viewport();
    const QPoint at(viewport->width() / 2, viewport->height() - 10);

    struct Case {
        bool drop;   // else a button released
        bool ok;
        const char* name;
    };
    const Case cases[] = {
        {false, false, "flat-01"}, {false, true, "flat-02"}, {true, false, "flat-03"}, {true, true, "flat-04"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int editorKind = -1;
        ModalScript editor({[&](QWidget* window) { editorKind = FillNewAppliance(window, c.name, c.ok); }});
        if (c.drop) {
            QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &enter);
            ASSERT_TRUE(enter.isAccepted());
            QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &drop);
        } else {
            toolbar->SelectKind(*appliance);
            ASSERT_EQ(toolbar->SelectedKind(), *appliance);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        }
        EXPECT_EQ(toolbar->SelectedKind(), kKindNone);
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.Done() == 1u && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(editorKind, *appliance);

        TClient* added = nullptr;
        for (TClient* client : main->Project().Clients().Items())
            if (client->Name() == c.name)
                added = client;
        ASSERT_EQ(added != nullptr, c.ok);
        if (added) {
            EXPECT_EQ(added->ObjectType(), *appliance);
            EXPECT_TRUE(InFlatView(added));
        }
    }
    EXPECT_EQ(main->Project().Clients().Count(), 2);

    // A release with no kind held adds nothing.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(main->Project().Clients().Count(), 2);
}

// "Grids font" changed in the preferences of the main window, with a row colour
// changed in the settings: the open grid and tree take them at OK, and a grid
// opened afterwards starts with them.
TEST_F(NewProjectTest, TheGridsTakeThePreferencesAtOnceAndTheNextOnesStartWithThem)
{
    TTavrikConfiguration settings;
    const std::string fontName = settings.GetGridsFontName();
    const int fontSize = settings.GetGridsFontSize();
    const TColor odd = settings.GetColorOdd();
    const bool offline = settings.GetWebSiteOfflineMode();
    settings.SetWebSiteOfflineMode(true);   // no web account asked for
    settings.WriteInteger("ColorOdd", 0x40C0E0);   // $00BBGGRR: a warm yellow
    const QString yellow = QColor(0xE0, 0xC0, 0x40).name();
    EXPECT_FALSE(flat->grid->styleSheet().contains(yellow));

    ModalScript steps({[](QWidget* window) {
                           auto* preferences = qobject_cast<TforPreferences*>(window);
                           ASSERT_NE(preferences, nullptr) << window->metaObject()->className();
                           TfrmPrefFontSelector& selector = *preferences->frmPrefGridFont->frmFontSelector;
                           selector.SelectFont("DejaVu Serif");
                           selector.edFontSize->setValue(13);
                           QTest::mouseClick(preferences->bOK, Qt::LeftButton);
                       },
                       [](QWidget* box) {   // the restart notice, for the modules' windows
                           EXPECT_NE(BoxText(box).find(GlobalTranslationContainer().GetMessage(1906)), std::string::npos)
                               << BoxText(box);
                           CloseBox(box);
                       }});
    main->acPreferences->trigger();
    EXPECT_EQ(steps.Done(), 2u);

    for (QWidget* control : {static_cast<QWidget*>(flat->grid), static_cast<QWidget*>(topo->tvMain)}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->font().family(), "DejaVu Serif");
        EXPECT_EQ(control->font().pointSize(), 13);
    }
    EXPECT_TRUE(flat->grid->styleSheet().contains(yellow));
    EXPECT_FALSE(topo->tvMain->styleSheet().contains(yellow));   // a tree takes the font only

    // The flat view closed and opened again from the View menu.
    const QPointer<TforFlatView> closed(flat);
    flat->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closed.isNull());
    main->acFlatView->trigger();
    auto* again = qobject_cast<TforFlatView*>(main->Views().FindViewForm(vtFlat));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->grid->font().family(), "DejaVu Serif");
    EXPECT_EQ(again->grid->font().pointSize(), 13);
    EXPECT_TRUE(again->grid->styleSheet().contains(yellow));

    settings.SetGridsFontName(fontName);
    settings.SetGridsFontSize(fontSize);
    settings.WriteInteger("ColorOdd", odd);
    settings.SetWebSiteOfflineMode(offline);
}

} // namespace
