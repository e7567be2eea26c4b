#include "logdesk/views/LogdeskMain.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IGlossa.h"
#include "commonlib/ZelParams.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelUtils.h"
#include "compo/IRes.h"
#include "compo/ZelProcess.h"
#include "firewall/modules/src/OTrust.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "logdesk/data/LogdeskCommandLine.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/views/FMain.h"
#include "logdesk/views/FSplash.h"
#include "logdesk/views/LogdeskPicture.h"
#include "logdesk/views/LogdeskApplication.h"
#include "logdesk/views/LogdeskProduct.h"
#include "logdesk/views/dmFwTraduction.h"
#include "platform/session/SessionEnd.h"
#include "platform/session/SingleInstance.h"

#include "securechannel/fwcrypto.h"

#include "TavrikVersion.h"

#include <QMessageBox>
#include <cstdio>
#include <iostream>

namespace {

constexpr int kExitAfterError = 1;
// How long a later start waits for the running instance's answer.
constexpr int kInstanceAnswerMs = 5000;
// What a later start asks the running instance.
constexpr char kBringForward[] = "forward";

std::vector<std::string> Arguments()
{
    std::vector<std::string> arguments;
    for (int i = 1; i <= ParamCount(); ++i)
        arguments.push_back(ParamPath(i));
    return arguments;
}

bool HelpAsked(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        if (argument == "--help" || argument == "-help")
            return true;
    return false;
}

// On the terminal too, for a start without a desktop to show the box on.
void ShowStartError(const std::string& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(AnsiToQString(text)));
    QMessageBox::critical(nullptr, QString::fromLatin1(kProductDisplayName), AnsiToQString(text));
}

} // namespace

int logdeskMain(int argc, char** argv)
{
    const std::vector<std::string> arguments = Arguments();
    if (HelpAsked(arguments)) {
        std::printf("%s %s\n%s", kProductDisplayName, TAVRIK_VERSION_TEXT, TLogdeskCommandLine::HelpText().c_str());
        return 0;
    }
    TLogdeskApplication application(argc, argv);
    // The settings and data folders, before anything is read or made in them.
    if (const std::string unusable = UserFoldersStartRefusal(kProductDisplayName); !unusable.empty()) {
        ShowStartError(unusable);
        return kExitAfterError;
    }
    // The end of the desktop session and SIGTERM end the event loop: the
    // program quits through its normal shutdown, whose main window writes the
    // STOP trace line.
    platform::SessionEnd sessionEnd(application);
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kProductDisplayName));
    try {
        LoadGlossaLibrary();
    } catch (const EGlossaError& error) {
        ShowStartError(error.what());
        return kExitAfterError;
    }
    BindingFlag1() = true;

    // One instance per user: a second start brings the running one's window
    // forward, or says that it runs, and ends. The lock goes with the
    // process, so one left by a killed instance blocks nothing.
    platform::SingleInstance instance(platform::SingleInstance::makeRuntimeFolder(kLogdeskInstanceKey), kLogdeskInstanceKey);
    if (!instance.claim() && instance.isRunning()) {
        if (instance.sendMessage(kBringForward, kInstanceAnswerMs))
            std::fprintf(stderr, "%s is already running: its window is brought forward.\n", kProductDisplayName);
        else
            ShowStartError(std::string(kProductDisplayName) + " is already running.");
        return 0;
    }
    // A lock that cannot be made is no other instance: the program runs, as one that later starts do not find.
    instance.showLockFailure(QString::fromLatin1(kProductDisplayName), QString::fromLatin1(kProductDisplayName));

    // The certificate authority the appliances' login signatures are checked against.
    const std::string refused = StartSecurityLibrary(GetProgramFileName());
    if (!refused.empty()) {
        ShowStartError(refused);
        return kExitAfterError;
    }

    int exitCode = kExitAfterError;
    try {
        LogdeskFolders();
        TLogdeskCommandLine commandLine = TLogdeskCommandLine::Parse(arguments, std::cin);
        if (!commandLine.Refusal.empty())
            ShowStartError(commandLine.Refusal);
        TdmLogdeskTraduction translation;
        LoadResLibrary();
        ShowSplash(LogdeskPicture());
        TforMain window(translation, std::move(commandLine));
        application.OnException = [&window](const std::exception& error) { window.TraceApplicationException(error); };
        // The program ends with its main window, whatever other window is
        // left (a wait window refuses to close, and would keep it running).
        QObject::connect(&window, &TforMain::Closed, &application, [] { QCoreApplication::exit(0); });
        instance.setActivationWindow(&window);
        if (instance.lockError().isEmpty() && !instance.listen()) // a lock not made was told above
            std::fprintf(stderr, "Later starts cannot bring this window forward: %s\n",
                         qPrintable(instance.errorString()));
        window.show();
        exitCode = sessionEnd.exec();
        application.OnException = nullptr;
    } catch (const std::exception& error) {
        ShowStartError("Exception: " + ClassNameOf(error) + " " + error.what());
    }
    fw_libcrypto_free();
    return exitCode;
}
