// The console's own windows in the language of its translation file, loaded
// as the console loads one (the file beside the program, chosen by "-lang"):
// under a complete translation (every text the windows looked up in English,
// translated) no caption of the main window, its menus, the start choice or
// a window its menus open (in global mode and in manager mode) stays in
// English, the data aside; and an untouched window changes nothing: Cancel
// asks nothing, Cancel and OK leave config.xml, the settings and the project
// file as they were, byte for byte.

#include "console/manager/FManagerView.h"
#include "console/project/OAppParams.h"
#include "console/project/OConfig.h"
#include "console/project/OProject.h"
#include "console/shell/DM.h"
#include "console/shell/FMain.h"
#include "console/views/FFlatView.h"
#include "console/views/FTopoView.h"
#include "console/views/FUpdateManager.h"

#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/shell/tests/ShellTestApp.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelConfig.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/CaptionCheck.h"
#include "firewall/modules/src/OSessionPool.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A window of the console and the user's way to it from the main window.
struct TConsoleWindow {
    const char* name; // of the case
    const char* window;
    // The menu entry that opens it; none: the window is there at start.
    std::function<QAction*(TforMain&)> entry;
    // Its controls that show data or a text that stays as it is, which no translation reaches.
    std::vector<const char*> data = {};
    // The button that confirms it, and the one that cancels it; none: it has no such button.
    const char* ok = nullptr;
    const char* cancel = nullptr;
    // The console in manager mode (one appliance), not in global mode.
    bool manager = false;
};

// The entry of the task windows' menu (and its sub-menus) of that tag.
QAction* TaskEntry(const QMenu& menu, int tag)
{
    for (QAction* entry : menu.actions()) {
        if (entry->menu()) {
            if (QAction* found = TaskEntry(*entry->menu(), tag))
                return found;
        } else if (!entry->isSeparator() && entry->data() == QVariant(tag)) {
            return entry;
        }
    }
    return nullptr;
}

std::function<QAction*(TforMain&)> Task(int tag)
{
    return [tag](TforMain& main) { return TaskEntry(*main.miAdminTasks, tag); };
}

template <QAction* TforMain::*entry>
QAction* Entry(TforMain& main)
{
    return main.*entry;
}

// The main window's title and the start choice's title band are the program's name.
const TConsoleWindow kWindows[] = {
    {"MainWindow", "forMain", nullptr, {"forMain"}},
    {"StartChoice", "forBeginChoice", nullptr, {"labTitle"}},
    {"Preferences", "forPreferences", Entry<&TforMain::acPreferences>, {}, "bOK", "bCancel"},
    // The example of the comparison program's command line names its two files in English.
    {"ProjectOptions", "forProjectOptions", Entry<&TforMain::acProjectOptions>, {"labExample"}, "bOK", "bCancel"},
    // The version line, and the program's name in place of its picture.
    {"About", "forAboutBox", Entry<&TforMain::acAbout>, {"labVersion", "iAbout"}},
    {"FlatView", "forFlatView", Entry<&TforMain::acFlatView>},
    {"TopologicalView", "forTopologicalView", Entry<&TforMain::acTopoView>},
    // The backup, restore and script tasks start with their wizards.
    {"BackupWizard", "forConfBackupWizard", Task(2), {}, nullptr, "bCancel"},
    {"RestoreWizard", "forConfRestoreWizard", Task(3), {}, nullptr, "bCancel"},
    {"FirmwareTasks", "forUpdateManager", Task(0)},
    {"PartitionTasks", "forUpdateManager", Task(4)},
    {"ScriptWizard", "forScriptWizard", Task(12), {}, nullptr, "bCancel"},
    // The project's file name.
    {"ProjectPassword", "forProjectPassword", Entry<&TforMain::acChangePassword>, {"labProjectFilename"}, nullptr,
     "bCancel"},
    // The deployments, each from its dialog.
    {"ObjectsDispatch", "forObjectsBaseDispatch", Task(5), {}, nullptr, "bCancel"},
    {"ZelDispatch", "forZelDispatch", Task(10), {}, nullptr, "bCancel"},
    {"QosDispatch", "forQosDispatch", Task(11), {}, nullptr, "bCancel"},
    {"NatDispatch", "forSlotDispatch", Task(8), {}, nullptr, "bCancel"},
    {"FilterDispatch", "forWizardSlotFilterV9Dispatch", Task(6), {}, nullptr, "bCancel"},
    {"GlobalFilterDispatch", "forWizardSlotFilterV9Dispatch", Task(7), {}, nullptr, "bCancel"},
    {"UrlDispatch", "forSlotDispatch", Task(9), {}, nullptr, "bCancel"},
    // Manager mode: its view, and the address book it offers.
    {"ManagerView", "forManagerView", Entry<&TforMain::acAddressBook>, {}, nullptr, nullptr, true},
    {"AddressBook", "forAddressBookV2", Entry<&TforMain::acAddressBook>, {}, nullptr, "bCancel", true},
};

void PrintTo(const TConsoleWindow& window, std::ostream* out)
{
    *out << window.name;
}

// The places of one run of the console: its program file (the translation
// files lie beside it), config.xml, the settings and the project file.
struct TConsolePlaces {
    QTemporaryDir dir;
    QString Program() const { return dir.filePath("cockpit"); }
    QString Project() const { return dir.filePath("language.ckp"); }
    static QString Config() { return PathToQString(TGlobalConfig().UserFileName()); }
    static QString Settings()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik").fileName();
    }
};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// What the user keeps on the disk, which an untouched window leaves as it is.
QList<QByteArray> Kept(const TConsolePlaces& places)
{
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik").sync();
    return {Bytes(TConsolePlaces::Config()), Bytes(TConsolePlaces::Settings()), Bytes(places.Project())};
}

// The captions of the window left in English, its data aside.
QStringList EnglishCaptions(const QWidget& window, const TConsoleWindow& row)
{
    QStringList english;
    for (const QString& line : UnreachedCaptions(window, TranslatedMark(), true)) {
        const QString where = line.section(' ', 1).section('=', 0, 0);
        if (std::none_of(row.data.begin(), row.data.end(), [&](const char* name) { return where == name; }))
            english << line;
    }
    return english;
}

bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QTest::qWait(10);
    return done();
}

// One run of the console with the parameters of its command line: the start
// choice answered with a new project, saved at once, then the row's window
// opened (twice for a dialog with OK: once cancelled, once confirmed).
// translated: the run is under a complete translation, whose marks the
// captions must show. The faults found.
QStringList RunConsole(const TConsolePlaces& places, const std::vector<std::string>& params,
                       const TConsoleWindow& row, bool translated, std::string* pairs = nullptr)
{
    QStringList faults;
    const auto check = [&](const QWidget& window) {
        if (translated && row.window == window.objectName())
            for (const QString& line : EnglishCaptions(window, row))
                faults << "English: " + line;
    };
    // A window no step expects, a message box at Cancel say, fails the run with its text.
    const auto unexpected = [&faults](QWidget* window) {
        faults << "unexpected window " + window->objectName() + ": " + QString::fromStdString(BoxText(window));
        static_cast<QDialog*>(window)->reject();
    };
    TdmResources resources(params, QStringToPath(places.Program()));
    resources.trMain.SaveIfModified = false;
    resources.trMain.NoFileException = false;
    TranslateCommonConsts();
    // A user who works offline: the preferences take no update server's account then.
    TTavrikConfiguration().SetWebSiteOfflineMode(true);
    TGlobalConfig config;
    config.FullApplicationMode = !row.manager;
    config.Save();
    TTCPClientList clients;
    TSessionList sessions(&clients);
    TAppParams parameters;
    parameters.Validate(config, DefaultProjectFileName());
    {
        TforMain main(!row.manager);
        main.InstallSessionCallbacks(clients, sessions);
        main.show();
        {
            ModalScript start({[&](QWidget* window) {
                                   if (window->objectName() != "forBeginChoice")
                                       return unexpected(window);
                                   check(*window);
                                   QTest::keyClick(window->findChild<QWidget*>("spNewProject"), Qt::Key_Return);
                               },
                               unexpected});
            if (!main.FirstActivation(parameters, config, &resources))
                return faults << "the console did not start";
            if (!row.manager && !main.SaveProjectAs(QStringToPath(places.Project()), std::string()))
                return faults << "the new project could not be saved";
        }
        check(main);
        QAction* entry = row.entry ? row.entry(main) : nullptr;
        if (row.entry && (!entry || !entry->isEnabled()))
            return faults << QString("no menu entry to open %1").arg(row.window);
        // The first OK in English writes the settings it found missing; later ones rewrite them as they are.
        const auto press = [&](const char* button, bool firstConfirmation) {
            const QList<QByteArray> before = Kept(places);
            ModalScript steps({[&](QWidget* window) {
                                   if (window->objectName() != row.window)
                                       return unexpected(window);
                                   check(*window);
                                   auto* pressed = window->findChild<QPushButton*>(button);
                                   if (!pressed)
                                       faults << QString("%1 has no %2").arg(row.window, button);
                                   QPointer<QWidget> open(window);
                                   pressed ? pressed->click() : static_cast<QDialog*>(window)->reject();
                                   if (!WaitUntil([&] { return !open || !open->isVisible(); })) {
                                       faults << QString("%1 stayed open after %2").arg(row.window, button);
                                       static_cast<QDialog*>(window)->reject();
                                   }
                               },
                               unexpected});
            entry->trigger();
            WaitUntil([&] { return steps.Done() >= 1 && !QApplication::activeModalWidget(); });
            if (steps.Done() == 0)
                faults << QString("%1 did not open").arg(row.window);
            // What the window left in the project reaches its file, as the user saves it next.
            if (main.Project().Modified() && !main.SaveProject())
                faults << QString("the project could not be saved after %1").arg(button);
            if (!firstConfirmation && before != Kept(places))
                faults << QString("%1 of the untouched window changed config.xml, the settings or the project")
                              .arg(button);
        };
        if (entry && row.cancel) {
            press(row.cancel, false);
            if (row.ok)
                press(row.ok, !translated);
        } else if (entry) {
            // A window that only closes, or one of the main window's own (opened already, or by the entry).
            const auto shown = [&]() -> QWidget* {
                for (QMdiSubWindow* frame : main.mdiArea->subWindowList())
                    if (frame->widget()->objectName() == row.window)
                        return frame->widget();
                return nullptr;
            };
            ModalScript steps({[&](QWidget* window) {
                                   if (window->objectName() != row.window)
                                       return unexpected(window);
                                   check(*window);
                                   static_cast<QDialog*>(window)->reject();
                               },
                               unexpected});
            if (!shown())
                entry->trigger();
            if (steps.Done() == 0 && !WaitUntil([&] { return shown() != nullptr; }))
                faults << QString("%1 did not open").arg(row.window);
            else if (steps.Done() == 0)
                check(*shown());
        }
        if (pairs)
            *pairs = CompleteTranslation(*resources.trMain.GetTranslations()->List);
        main.Project().SetModified(false);
        // The console in manager mode asks whether to leave it.
        ModalScript leave({[](QWidget* window) {
            auto* box = dynamic_cast<TForZelMessageDlg*>(window);
            box ? box->BitYes->click() : static_cast<QDialog*>(window)->reject();
        }});
        main.close();
    }
    return faults;
}

class ConsoleLanguageTest : public ::testing::TestWithParam<TConsoleWindow> {};

// In English, then under the complete translation of what the English run looked up.
TEST_P(ConsoleLanguageTest, NoCaptionStaysEnglishAndTheUntouchedWindowChangesNothing)
{
    App();
    RegisterFlatView();
    RegisterTopologicalView();
    RegisterUpdateManager();
    RegisterManagerView();
    const TConsoleWindow& row = GetParam();
    TConsolePlaces places;
    ASSERT_TRUE(places.dir.isValid());
    std::string pairs;
    const QStringList english = RunConsole(places, {}, row, false, &pairs);
    EXPECT_TRUE(english.isEmpty()) << english.join('\n').toStdString();
    {
        // The translation file beside the program, as the console's translations are kept.
        TTranslatorRepository writer;
        writer.SaveIfModified = false;
        writer.GetTranslations()->List->SetTextStr(pairs);
        writer.SaveToFile(QStringToPath(places.dir.filePath("cockpit.fra")), TTranslationFileInfo());
    }
    ASSERT_TRUE(QFile::exists(places.dir.filePath("cockpit.fra")));
    const QStringList translated = RunConsole(places, {"-lang", "FRA"}, row, true);
    EXPECT_TRUE(translated.isEmpty()) << translated.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleLanguageTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<TConsoleWindow>& info) { return std::string(info.param.name); });

} // namespace
