// Every page the console opens in the web browser, through the program's own
// start in global mode against an emulated appliance: the help page of the
// Help menu, an older appliance's "Launch Webdeck", a newer one's direct
// configuration and the web administration "Manage" opens. Each is handed to
// the desktop's opener of links (a stand-in on a private search path), and
// when no browser came up the user is told so with the address to open.

#include "console/views/CockpitStart.h"
#include "console/views/FFlatView.h"
#include "console/views/OFlatGridModel.h"

#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/views/tests/ProgramStartPlaces.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelUtils.h"
#include "tests/support/RunUntil.h"
#include "tests/support/StandInOpener.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The box closed: at once, or as soon as the wait window whose events opened
// it (the session's, while the view disconnects) takes no more input.
void AnswerBox(QWidget* box)
{
    CloseBox(box);
    if (!box->isVisible())
        return;
    auto* again = new QTimer(box);
    QObject::connect(again, &QTimer::timeout, box, [box] { CloseBox(box); });
    again->start(20);
}

// An appliance of the project at address, of kind and command version.
TClient* AddAppliance(TforMain& main, const std::string& name, uint8_t kind, int commandVersion,
                      const std::string& address)
{
    auto made = std::make_unique<TClient>(name);
    made->SetObjectType(kind);
    made->SetAddress(address);
    made->SetLogin("admin");
    made->SetPassword("admin");
    made->Attributs().SetValue("CommandVersion", std::to_string(commandVersion));
    made->Attributs().SetValue("Firmware", commandVersion >= 8 ? "9.1.0" : "3.2.0");
    TClient* client = main.Project().AddClient(std::move(made));
    main.Views().NotifyClientAdded(client);
    return client;
}

// The flat view's context-menu entry of tag triggered with client alone selected.
void TriggerForClient(TforMain& main, TClient* client, int tag)
{
    auto* view = qobject_cast<TforFlatView*>(main.Views().FindViewForm(vtFlat));
    ASSERT_NE(view, nullptr);
    for (int row = 0; row < view->model->rowCount(); ++row)
        if (view->model->ClientAt(view->model->index(row, 0)) == client)
            view->grid->selectionModel()->select(view->model->index(row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(view->SelectedClients(), TEntityVector{client});
    auto* context = view->findChild<TdmContextMenus*>();
    ASSERT_NE(context, nullptr);
    QMenu menu;
    TContextualItems items = context->BuildInto(menu);
    context->Update(view->SelectedClients(), items);
    QAction* entry = items.Item(tag);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible() && entry->isEnabled()) << entry->text().toStdString();
    entry->trigger();
}

void HandEachPageToTheBrowser(TforMain& main, appliance::ApplianceEmulator& emulator)
{
    main.AskSerial = [](const std::string&, bool) { return true; };
    const std::string address = emulator.address();
    TClient* older = AddAppliance(main, "paris-3", 1, 3, "127.0.0.1");
    TClient* newer = AddAppliance(main, "paris-8", KindFromStoredName("TVU250"), 8, "127.0.0.1");
    TClient* managed = AddAppliance(main, "paris-9", KindFromStoredName("TVU250"), 9, address);
    // The page each entry hands over; the help page's folder is the program's.
    struct Entry {
        const char* what;
        std::function<void()> use;
        std::string page;
        bool endOnly;
    };
    const Entry entries[] = {
        {"Help > Help", [&] { main.acHelp->trigger(); }, "/Documents/Help/help_ENG.htm", true},
        {"Tools > Launch Webdeck", [&] { TriggerForClient(main, older, cmtToolsWebdeck); },
         "https://127.0.0.1/webdeck.html", false},
        {"Direct configuration > Objects...", [&] { TriggerForClient(main, newer, cmtDirectObjects); },
         BuildWebAdminUrl("127.0.0.1", "admin") + "&module=objectdbmodule", false},
        {"Manage", [&] { TriggerForClient(main, managed, cmtManage); }, BuildWebAdminUrl(address, "admin"), false},
    };
    struct Outcome {
        const char* what;
        std::optional<int> status;   // how the opener ends, none: no opener
        bool told;
    };
    const Outcome outcomes[] = {{"no opener", std::nullopt, true}, {"no browser came up", 3, true},
                                {"a browser came up", 0, false}};
    for (const Entry& entry : entries)
        for (const Outcome& outcome : outcomes) {
            SCOPED_TRACE(std::string(entry.what) + ", " + outcome.what);
            const TStandInOpener opener(outcome.status);
            std::vector<std::string> told;
            ModalScript boxes({[&told](QWidget* box) {
                told.push_back(BoxText(box));
                AnswerBox(box);
            }});
            entry.use();
            const std::vector<std::string> opened = opener.Opened(outcome.status ? 1 : 0, outcome.status ? 30000 : 0);
            EXPECT_TRUE(RunUntil([&] { return boxes.Done() == (outcome.told ? 1u : 0u); }, 10000));
            EXPECT_TRUE(RunUntil([] { return QApplication::activeModalWidget() == nullptr; }, 10000));
            // Both in the text of the program's arguments and boxes.
            const auto holds = [&entry](const std::string& text) {
                return entry.endOnly ? QString::fromStdString(text).contains(QString::fromStdString(entry.page))
                                     : text.find(entry.page) != std::string::npos;
            };
            if (outcome.status) {
                if (opened.size() != 1u) {
                    ADD_FAILURE() << opened.size() << " runs of the opener";
                    continue;
                }
                EXPECT_TRUE(entry.endOnly ? QString::fromStdString(opened[0]).endsWith(QString::fromStdString(entry.page))
                                          : opened[0] == entry.page)
                    << opened[0];
                EXPECT_EQ(opened[0].find("admin&"), std::string::npos) << "no password in the link";
            } else {
                EXPECT_TRUE(opened.empty());
            }
            if (!outcome.told) {
                EXPECT_TRUE(told.empty()) << told[0];
                continue;
            }
            if (told.size() != 1u) {
                ADD_FAILURE() << "said " << told.size() << " times";
                continue;
            }
            EXPECT_NE(QString::fromStdString(told[0]).indexOf("no web browser could be started", 0, Qt::CaseInsensitive), -1)
                << told[0];
            EXPECT_TRUE(holds(told[0])) << told[0];
            if (!opened.empty()) {
                // The box is 8-bit text: it names the address as that text shows it.
                EXPECT_NE(told[0].find(AnsiToQString(PathToAnsi(TPath(opened[0]))).toStdString()), std::string::npos)
                    << "the address handed over: " << told[0];
            }
        }
}

TEST(BrowserHandOff, EveryPageTheConsoleOpensInTheBrowserSaysWhenNoBrowserCameUp)
{
    App();
    TProgramStartPlaces places(9, {"-GLOBAL"});
    ASSERT_NE(places.emulator, nullptr);
    WalkANewProject(places, [&places](TforMain& main) { HandEachPageToTheBrowser(main, *places.emulator); });
}

} // namespace
