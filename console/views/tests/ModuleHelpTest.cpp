// F1 in a module window asks the console's help handler for help on that
// window: the program's own start in manager mode, its manager view connected
// to an emulated appliance, the proxy windows opened from the module tree out
// of the proxy module library, the help page handed to a stand-in opener.

#include "console/views/CockpitStart.h"

#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/manager/DManagerModules.h"
#include "console/manager/FManagerView.h"
#include "console/manager/frManagerConnected.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/views/tests/ProgramStartPlaces.h"

#include "commonlib/TranslatorRepository.h"
#include "compo/Translator.h"
#include "tests/support/RunUntil.h"
#include "tests/support/StandInOpener.h"

#include <QPushButton>
#include <QStandardItem>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The appliance's proxies, each with its ten profiles as an appliance holds them.
std::string Proxies()
{
    std::string area = "[blockpage]\nline=<html></html>\n[redirect]\nline=http,8080,in,00#web\n";
    for (const char* protocol : {"http", "smtp", "pop3", "ftp"}) {
        area += std::string("[proxy ") + protocol + "]\nstate=on\n";
        for (int i = 0; i < 10; ++i)
            area += std::string("[profile ") + protocol + " 0" + std::to_string(i) + "]\nname=" + protocol + "-"
                    + std::to_string(i) + "\n";
    }
    return area;
}

struct THelpAsked {
    std::string window;   // the window of the form the handler was given
    int context;          // its help context
};

// Each proxy window opened from the module tree, F1 pressed in it, then closed.
void PressF1InTheProxyWindows(TforMain& main, const std::string& address, const TStandInOpener& browser,
                              std::vector<THelpAsked>& asked)
{
    auto* view = qobject_cast<TforManagerView*>(main.Views().FindViewForm(vtManager));
    ASSERT_NE(view, nullptr);
    main.AskSerial = [](const std::string&, bool) { return true; };
    ASSERT_TRUE(view->ConnectWith({address, "admin", "admin", false, false}));
    TfrmManagerModules& tree = *view->frmConnected->frmMngModules;
    QTreeView& nodes = *tree.vtModules;
    struct Case {
        int item;
        const char* window;
        int context;
    };
    const Case cases[] = {{39, "forConfigProxyHttp", 43}, {37, "forProxySMTP", 44}, {36, "forGeneralProxy", 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const size_t pagesBefore = browser.Opened(0, 0).size();
        const size_t askedBefore = asked.size();
        std::string shown;
        ModalScript help({[&](QWidget* window) {
            shown = window->objectName().toStdString();
            if (shown != c.window) {
                ADD_FAILURE() << "expected " << c.window << ", got " << shown << ": " << BoxText(window);
                static_cast<QDialog*>(window)->reject();
                return;
            }
            // A window translated after this one (left open by the program, or by an
            // earlier test) does not take the request.
            QWidget newer;
            newer.setObjectName("forNewer");
            AttachTranslator(&newer, "trNewer");
            QTest::keyClick(window->windowHandle(), Qt::Key_F1);
            EXPECT_EQ(browser.Opened(pagesBefore + 1).size(), pagesBefore + 1);
            if (auto* cancel = window->findChild<QPushButton*>("bCancel"))
                cancel->click();
            else
                window->close();
        }});
        nodes.setCurrentIndex(tree.FindNode(c.item)->index());
        QTest::keyClick(&nodes, Qt::Key_Return);
        EXPECT_TRUE(RunUntil([&] { return help.Done() == 1 && QApplication::activeModalWidget() == nullptr; }, 30000));
        EXPECT_EQ(shown, c.window);
        ASSERT_EQ(asked.size(), askedBefore + 1) << "one help request";
        EXPECT_EQ(asked.back().window, c.window);
        EXPECT_EQ(asked.back().context, c.context);
        const std::vector<std::string> pages = browser.Opened(pagesBefore + 1);
        ASSERT_EQ(pages.size(), pagesBefore + 1) << "one help page";
        EXPECT_TRUE(QString::fromStdString(pages.back()).endsWith("/Documents/Help/help_ENG.htm")) << pages.back();
    }
}

TEST(ModuleHelp, F1InAProxyWindowAsksTheConsolesHelpForThatWindow)
{
    App();
    TProgramStartPlaces places(7, {"-MANAGER"}, {{"proxy.txt", Proxies()}});
    ASSERT_NE(places.emulator, nullptr);
    const TStandInOpener browser(0);
    std::vector<THelpAsked> asked;
    bool walked = false;
    places.start.Run = [&](TforMain& main) {
        walked = true;
        // The handler the start gave the program's repository, watched on its way.
        TTranslatorRepository* repository = ApplicationRepository();
        if (repository != nullptr && repository->OnDisplayHelp) {
            repository->OnDisplayHelp = [&asked, handler = repository->OnDisplayHelp](QObject* translator,
                                                                                         QObject* form) {
                asked.push_back({form ? form->objectName().toStdString() : std::string(),
                                 form ? form->property("HelpContext").toInt() : 0});
                handler(translator, form);
            };
            PressF1InTheProxyWindows(main, places.emulator->address(), browser, asked);
        } else
            ADD_FAILURE() << "the console's repository has no help handler";
        // Leaving the console's manager mode is asked first.
        std::vector<std::string> questions;
        if (auto* view = qobject_cast<TforManagerView*>(main.Views().FindViewForm(vtManager)))
            view->AskYesNo = [&questions](const std::string& question) {
                questions.push_back(question);
                return true;
            };
        EXPECT_TRUE(main.close());
        EXPECT_EQ(questions.size(), 1u);
        return 0;
    };
    EXPECT_EQ(StartCockpit(places.start), 0);
    EXPECT_TRUE(walked);
}

} // namespace
