// Draws the console's main window in both application modes into PNG files
// for a person to look at: cockpit-main-shots FOLDER.
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/ODesktop.h"
#include "console/shell/FViewForm.h"
#include "console/shell/FrTopoToolbar.h"
#include "console/shell/OView.h"

#include "console/project/OObjects.h"

#include "tests/support/WindowShots.h"

#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Handling one event can queue others, such as layouts and repaints, so several rounds run before
// a picture is taken.
void Settle()
{
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

bool Save(const QPixmap& picture, const QString& file)
{
    return SaveShot(picture, file);
}

// A view window with a grid of appliances, as the flat view shows them.
TforViewForm* GridForm(TView& view)
{
    // The grid is made a child of the form and goes with it, so only the form is handed back.
    auto* form = new TforViewForm(&view);
    auto* grid = new QTableWidget(4, 4, form);
    grid->setHorizontalHeaderLabels({"Name", "Address", "Firmware", "Location"});
    const char* rows[4][4] = {{"paris-edge-01", "10.12.0.1", "9.1.4", "Paris"},
                              {"paris-edge-02", "10.12.0.2", "9.1.4", "Paris"},
                              {"lyon-branch", "10.40.3.1", "8.7.2", "Lyon"},
                              {"nantes-lab", "192.168.77.254", "9.0.1", "Nantes"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    // The cast relies on the form's layout being a vertical box; index 0 puts the grid above
    // whatever the layout already holds.
    static_cast<QVBoxLayout*>(form->layout())->insertWidget(0, grid);
    return form;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    // Each result is and-ed into this flag, so one failed picture does not stop the ones after it
    // but still makes the program return 1.
    bool ok = true;

    {
        TforMain global(true);
        global.resize(1200, 760);
        global.show();
        TView flat(vtFlat, "Flat view - Paris project");
        TView topology(vtTopological, "Topological view of the western region sites");
        // Two windows side by side rather than maximized, at the places their views keep.
        const int bounds[2][4] = {{0, 0, 620, 300}, {120, 160, 620, 300}};
        for (int v = 0; v < 2; ++v) {
            TView& view = v == 0 ? flat : topology;
            // The bounds and the window state are given to the views before their windows are
            // added below, so the views already hold them at that point.
            for (int b = 0; b < 4; ++b)
                view.SetBound(b, bounds[v][b]);
            view.SetWindowState(wsNormal);
        }
        global.AddViewForm(GridForm(flat), vtFlat);
        global.AddViewForm(GridForm(topology), vtTopological);
        // Progress and status text are set only to appear in the first picture; the progress is
        // switched off again once it is saved.
        global.SetProgress(true, 2, 5);
        global.SetStatusText("Loading project Paris.ckp...");
        Settle();
        ok &= Save(global.grab(), folder + "/main-global.png");
        global.SetProgress(false, 0, 0);

        // A message box over the window, taken before the button closes it.
        auto shootBox = [&](const QString& name, QPushButton* TForZelMessageDlg::*button) {
            // Must be armed before the message call, which blocks in its own event loop: the zero
            // timer fires inside that loop, when the box is already up. The name and button are
            // captured by copy because the timer runs after this function has returned and its
            // temporary name is gone.
            QTimer::singleShot(0, [&, name, button] {
                Settle();
                auto* box = dynamic_cast<TForZelMessageDlg*>(QApplication::activeModalWidget());
                // The screen is grabbed rather than the main window, since the box is a window of
                // its own and would be absent from a grab of the main one. No box at all counts as
                // a failure.
                ok &= box != nullptr && Save(global.screen()->grabWindow(0), folder + "/" + name);
                // The click ends the modal loop and lets the blocked message call return; it has
                // to come after the picture.
                if (box)
                    (box->*button)->click();
            });
        };
        // The update question of a project's opening, and the warning after a
        // project of a foreign format opened.
        shootBox("update-question.png", &TForZelMessageDlg::BitNo);
        ZelConfirm(GlobalTranslationContainer().GetMessage(1465));
        shootBox("foreign-format.png", &TForZelMessageDlg::BitOk);
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1600), kMessageWarning);
        // Unlike exec, popup returns at once, so the code can go on to grab the open menu and
        // close it.
        global.miAdminTasks->popup(global.mapToGlobal(QPoint(300, 20)));
        Settle();
        ok &= Save(global.miAdminTasks->grab(), folder + "/menu-administration.png");
        global.miAdminTasks->close();
        global.miFile->popup(global.mapToGlobal(QPoint(10, 20)));
        Settle();
        ok &= Save(global.miFile->grab(), folder + "/menu-file-global.png");
        global.miFile->close();
        // The name becomes part of the file name: "project" gives menu-project.png and "options"
        // gives menu-options.png.
        for (auto [menu, name] : {std::pair{global.miProject, "project"}, {global.miOptions, "options"}}) {
            menu->popup(global.mapToGlobal(QPoint(120, 20)));
            Settle();
            ok &= Save(menu->grab(), folder + "/menu-" + name + ".png");
            menu->close();
        }

        // The item selector on the network section, a kind chosen.
        global.frmTopoToolbar->SelectKind(25);
        Settle();
        ok &= Save(global.frmTopoToolbar->grab(), folder + "/item-selector.png");

        // A layout read from a project: Administration before File on the first row of
        // the top dock, Views on a second row, the window positions docked on the left.
        struct TPlace {
            const char* name;
            int side, row, along;
        };
        // The along value goes into Top for either dock. Admins at 0 and File at 200 share row 0,
        // so Admins comes first; Views at 0 on row 1 starts the second row.
        for (const TPlace& place : {TPlace{"Admins", 3, 0, 0}, TPlace{"File", 3, 0, 200}, TPlace{"Views", 3, 1, 0},
                                    TPlace{"WindowsPo", 1, 0, 0}}) {
            // Each name has to be that of a toolbar record the desktop holds, as the record is
            // written to straight away.
            TToolBarData* record = global.Desktop().FindToolBar(place.name);
            record->DockSide = place.side;
            record->DockRow = place.row;
            record->Top = place.along;
        }
        // The loop changes only the records, so they are applied once all four are set, and the
        // window settles before the grab.
        global.ApplyDesktop();
        Settle();
        ok &= Save(global.grab(), folder + "/main-toolbars-restored.png");

        // The view menu of one appliance of command version 9, and its Deployment sub-menu.
        TClient appliance("paris-edge-01");
        appliance.SetObjectType(13);
        appliance.SetAddress("10.12.0.1");
        appliance.Attributs().SetValue("CommandVersion", "9");
        appliance.Attributs().SetValue("Firmware", "9.1.4");
        appliance.Attributs().SetValue("CurrentPartition", "main");
        TdmContextMenus menus(&global, [&appliance](TEntityVector& items) { items = {&appliance}; },
                              [&appliance] { return &appliance; });
        // An entry without an action stays disabled, so these tags get empty actions to appear
        // enabled in the picture.
        for (int tag : {cmtEnable, cmtDisable, cmtEnableMonitoring, cmtDisableMonitoring, cmtPing})
            menus.Actions[tag] = [](int, const TEntityVector&) {};
        QMenu popup;
        TContextualItems items = menus.BuildInto(popup);
        // BuildInto makes the entries and returns them by tag; Update then shows, hides and
        // enables them for this appliance, so it needs that result and must come before the popup.
        menus.Update({&appliance}, items);
        popup.popup(global.mapToGlobal(QPoint(400, 300)));
        Settle();
        ok &= Save(popup.grab(), folder + "/menu-context.png");
        // The sub-menus are opened one at a time while their parent menu is still up, and each is
        // closed before the next, the parent last.
        QMenu* dispatch = items.Item(cmtMenuDispatch)->menu();
        dispatch->popup(global.mapToGlobal(QPoint(600, 300)));
        Settle();
        ok &= Save(dispatch->grab(), folder + "/menu-context-deployment.png");
        dispatch->close();
        QMenu* tools = items.Item(cmtMenuTools)->menu();
        tools->popup(global.mapToGlobal(QPoint(600, 300)));
        Settle();
        ok &= Save(tools->grab(), folder + "/menu-context-tools.png");
        tools->close();
        popup.close();
    }
    {
        // The block above has ended, so the first window is gone before this one, in the other
        // mode, is made.
        TforMain manager(false);
        manager.resize(1000, 700);
        manager.show();
        Settle();
        ok &= Save(manager.grab(), folder + "/main-manager.png");
        manager.miFile->popup(manager.mapToGlobal(QPoint(10, 20)));
        Settle();
        ok &= Save(manager.miFile->grab(), folder + "/menu-file-manager.png");
        manager.miFile->close();
    }
    return ok ? 0 : 1;
}
