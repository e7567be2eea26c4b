/*
 * Runs the start-choice window, the main window's first activation, the preferences entry and the
 * about box inside real Qt event loops. A modal window blocks its caller, so an action on it is
 * queued with a zero-delay timer before exec() or trigger() starts, and the outcome is read once
 * the window has closed. Tests of the main window skip the start question by putting a lambda in
 * AskStartChoice that returns a choice at once. App() comes first in every test, because widgets
 * cannot be made without an application object.
 */
#include "console/shell/DM.h"
#include "console/shell/FAbout.h"
#include "console/shell/FBeginChoice.h"
#include "console/shell/FMain.h"
#include "console/project/OAppParams.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelConfig.h"
#include "console/dialogs/FPreferences.h"

#include "console/project/OConfig.h"
#include "console/project/OProject.h"
#include "compo/ClicLabel.h"
#include "compo/ZELSpeedPanel.h"
#include "console/shell/tests/ShellTestApp.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The choice of the window closed by the given action once it shows.
uint8_t ChoiceAfter(TforBeginChoice& window, const std::function<void(TforBeginChoice&)>& act)
{
    // Queued before exec(), the call fires in the event loop that exec() starts, so act works on a
    // window that is running. With the window as context object, Qt drops the call if the window
    // dies first.
    QTimer::singleShot(0, &window, [&window, act] { act(window); });
    window.exec();
    // The window belongs to the caller and outlives exec(), so its labels and panels can still be
    // checked after this returns.
    return window.Choice;
}

TEST(StartChoice, EachPanelAndTheCloseBoxGiveTheirChoice)
{
    App();
    QTemporaryDir dir;
    // The literal is split before the d because a hex escape takes every hex digit that follows:
    // \xb3d would be read as one escape.
    const std::string last = (QStringToPath(dir.path()) / "\xc5\x81\xc3\xb3" "d\xc5\xba \xd0\x94\xd0\xbc \xe7\x8e\x8b \xc3\xa9.ckp").Bytes();
    std::ofstream(last) << "x";
    TGlobalConfig config;
    struct Case {
        const char* what;
        std::function<void(TforBeginChoice&)> act;
        uint8_t choice;
    };
    // QDialog calls reject() for Escape and for its close box, so the last case covers leaving
    // without using a panel; it must give the same choice as the exit panel.
    const Case cases[] = {
        {"new project", [](TforBeginChoice& w) { w.spNewProject->OnClick(w.spNewProject); }, bcNewProject},
        {"open", [](TforBeginChoice& w) { w.spOpen->OnClick(w.spOpen); }, bcOpen},
        {"open last", [](TforBeginChoice& w) { w.spOpenlast->OnClick(w.spOpenlast); }, bcOpenLast},
        {"exit", [](TforBeginChoice& w) { w.spExit->OnClick(w.spExit); }, bcExit},
        {"close box", [](TforBeginChoice& w) { w.reject(); }, bcExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TforBeginChoice window(last, config, nullptr);
        EXPECT_EQ(ChoiceAfter(window, c.act), c.choice);
        EXPECT_TRUE(window.spOpenlast->isEnabled());
        // The last project as the disk names it, cut in its middle when it is wider than the panel.
        const QString whole = QString::fromUtf8(last), shown = window.labOpenLastComment->text();
        const QChar cut(0x2026);
        // The width of the text depends on the font, so two results pass: the whole path, or a
        // path with one ellipsis whose left part begins the path and whose right part ends it. The
        // right part must have more than 4 characters, so a bare ".ckp" fails and some of the file
        // name has to stay readable.
        EXPECT_TRUE(shown == whole
                    || (shown.count(cut) == 1 && whole.startsWith(shown.section(cut, 0, 0))
                        && whole.endsWith(shown.section(cut, 1)) && shown.section(cut, 1).size() > 4))
            << shown.toStdString();
    }
    // With no last project the window still opens, but offers nothing to reopen. The returned
    // choice is not needed here.
    TforBeginChoice none(std::string(), config, nullptr);
    ChoiceAfter(none, [](TforBeginChoice& w) { w.reject(); });
    EXPECT_FALSE(none.spOpenlast->isEnabled());
    EXPECT_TRUE(none.labOpenLastComment->text().isEmpty());
}

TEST(StartChoice, TheModeLinkRestartsInManagerModeOnceOrForGood)
{
    App();
    // Declared before the windows that receive its address, so it is destroyed after them.
    TdmResources resources({}, "/nonexistent/cockpit");
    TGlobalConfig config;
    config.FullApplicationMode = true;
    TforBeginChoice once(std::string(), config, &resources);
    std::vector<std::string> asked;
    once.Ask = [&asked](const std::string& question) {
        asked.push_back(question);
        // A "No" means this once: the restart parameter carries manager mode to the next run,
        // while the stored default is left alone.
        return false;
    };
    // The link closes the window with the exit choice, since the running console has to end before
    // it can restart in the other mode.
    EXPECT_EQ(ChoiceAfter(once, [](TforBeginChoice& w) { w.lnkChangeMode->Click(); }), bcExit);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("permanently change the default application mode"), std::string::npos);
    EXPECT_TRUE(resources.RestartOnExit);
    EXPECT_EQ(resources.RestartParams, std::vector<std::string>{"-MANAGER"});
    EXPECT_TRUE(config.FullApplicationMode);   // global mode stays the default

    config.FullApplicationMode = false;
    // The second window shares resources and asked with the first, so the checks below also show
    // that the earlier -MANAGER parameter was removed and that the question count stayed at 1.
    TforBeginChoice plain(std::string(), config, &resources);
    plain.Ask = [&asked](const std::string& question) {
        asked.push_back(question);
        return true;
    };
    ChoiceAfter(plain, [](TforBeginChoice& w) { w.lnkChangeMode->Click(); });
    EXPECT_EQ(asked.size(), 1u);   // manager mode is the default already: no question
    EXPECT_TRUE(resources.RestartParams.empty());
    resources.RestartOnExit = false;
}

TEST(StartChoice, LeavingAtTheStartClosesTheConsole)
{
    App();
    TGlobalConfig config;
    TforMain main(true);
    main.AskStartChoice = [](const TPath&) { return uint8_t(bcExit); };
    TAppParams global;
    // The mode is set before Validate, which is handed the config.
    config.FullApplicationMode = true;
    global.Validate(config, "/default.ckp");
    // False tells the caller to leave. The same window can be activated again, as the next lines
    // do with another choice.
    EXPECT_FALSE(main.FirstActivation(global, config, nullptr));
    main.AskStartChoice = [](const TPath&) { return uint8_t(bcNewProject); };
    EXPECT_TRUE(main.FirstActivation(global, config, nullptr));
    EXPECT_TRUE(main.Project().FileName().empty());
}

TEST(StartChoice, ANewProjectOffersTheUpdateCheckUnlessTheSiteIsOffline)
{
    App();
    TTavrikConfiguration settings;
    // The setting outlives this object and is seen by other TTavrikConfiguration objects, so its
    // value is kept here and put back after the loop.
    const bool offline = settings.GetWebSiteOfflineMode();
    for (const bool siteOffline : {false, true}) {
        SCOPED_TRACE(siteOffline ? "offline" : "online");
        // Written before the main window is made. The update entry starts disabled in both passes,
        // and the first activation is what brings in the setting.
        settings.SetWebSiteOfflineMode(siteOffline);
        TGlobalConfig config;
        TforMain main(true);
        EXPECT_FALSE(main.acCheckUpdate->isEnabled());   // applied as offline until the start
        main.AskStartChoice = [](const TPath&) { return uint8_t(bcNewProject); };
        TAppParams global;
        config.FullApplicationMode = true;
        global.Validate(config, "/default.ckp");
        ASSERT_TRUE(main.FirstActivation(global, config, nullptr));
        EXPECT_EQ(main.acCheckUpdate->isEnabled(), !siteOffline);
    }
    settings.SetWebSiteOfflineMode(offline);
}

TEST(StartChoice, PreferencesOpenInTheModeOfTheCommandLine)
{
    App();
    TGlobalConfig config;
    TforMain main(true);
    main.AskStartChoice = [](const TPath&) { return uint8_t(bcNewProject); };
    TAppParams global;
    config.FullApplicationMode = true;
    global.Validate(config, "/default.ckp");
    ASSERT_TRUE(main.FirstActivation(global, config, nullptr));
    // Starts false, so the test also fails if the timer's lambda never reaches a preferences
    // window.
    bool foldersOffered = false;
    // trigger() does not return while the preferences window is open, so the lambda that inspects
    // and cancels it has to be queued first.
    QTimer::singleShot(0, &main, [&] {
        auto* window = qobject_cast<TforPreferences*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        foldersOffered = window->RubricOfPage(prFolders) != nullptr;
        window->bCancel->click();
    });
    main.acPreferences->trigger();
    EXPECT_TRUE(foldersOffered);
}

TEST(AboutBox, OpensWithoutPictureOrShortcutAndClosesOnAClick)
{
    App();
    TforAbout box;
    PrepareAboutBox(box);
    // isVisibleTo() tells whether the label would show if the box did, so it works before exec();
    // isVisible() would be false for any child of a hidden box.
    EXPECT_FALSE(box.llTavrik->isVisibleTo(&box));   // no shortcut file beside the test program
    EXPECT_TRUE(box.iAbout->pixmap().isNull());
    EXPECT_EQ(box.iAbout->text(), "Tavrik Cockpit");   // the title stands in for the picture
    // These steps need the box on screen, because isVisible() is checked. The click on the version
    // label comes last, as it ends exec() with Accepted.
    QTimer::singleShot(0, &box, [&box] {
        box.lnkLicences->Click();
        EXPECT_TRUE(box.panThirdPartyLicence->isVisible());
        box.bPrevious->click();
        EXPECT_FALSE(box.panThirdPartyLicence->isVisible());
        QTest::mouseClick(box.labVersion, Qt::LeftButton);
    });
    EXPECT_EQ(box.exec(), QDialog::Accepted);

    QTemporaryDir dir;
    // The file name is built from the name and the language, here tavrik and FRA. The temporary
    // stream closes at the end of the statement, so the text is on disk before it is read.
    std::ofstream((QStringToPath(dir.path()) / "tavrik-FRA.url").Bytes()) << "[InternetShortcut]\nURL=https://www.example.fr/\n";
    EXPECT_EQ(WebSiteUrlOf((QStringToPath(dir.path()) / "").Bytes(), "tavrik", "FRA"), "https://www.example.fr/");
    // An empty language finds no address, even though the French shortcut is in the folder.
    EXPECT_EQ(WebSiteUrlOf((QStringToPath(dir.path()) / "").Bytes(), "tavrik", ""), "");
}

} // namespace
