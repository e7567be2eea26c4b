#include "console/views/CockpitStart.h"

#include "console/manager/FManagerView.h"
#include "console/project/OConfig.h"
#include "console/project/OProject.h"
#include "console/shell/DM.h"
#include "console/shell/FMain.h"
#include "console/shell/Flaunch.h"
#include "console/project/OAppParams.h"
#include "console/views/FFlatView.h"
#include "console/views/FTopoView.h"
#include "console/views/FUpdateManager.h"
#include "console/views/USelectionActions.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelParams.h"
#include "compo/ZelBindingUi.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelSessionUi.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/OTrust.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "securechannel/fwcrypto.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace {

// What the user does when the certificate authority is missing or unreadable.
constexpr const char* kAuthorityAdvice
    = "Put your appliances' certificate authority there as tavrik.ca, then start the console again.";

// Says why the console does not start, in a box and on the standard error; the exit code.
int RefuseStart(const std::string& told)
{
    // A console started from a desktop menu has no terminal to say it on.
    // The terminal takes the user's encoding, not the suite's 8-bit text.
    std::fprintf(stderr, "%s\n", AnsiToLocal(told).c_str());
    TranslateCommonConsts();   // the box's buttons
    ZelShowMessage(told, kMessageError);
    return 1;
}

// The windows and commands that the main window leaves to the program.
void RegisterCockpitWindows()
{
    RegisterManagerView();
    RegisterFlatView();
    RegisterTopologicalView();
    RegisterUpdateManager();
    InstallSelectionActions();
}

} // namespace

int StartCockpit(const TCockpitStart& start)
{
    QThread::currentThread()->setObjectName("cockpit thread");
    RegisterCockpitWindows();
    QApplication::setApplicationDisplayName(CockpitTitle);

    // The settings and data folders, before anything is read or made in them.
    if (const std::string unusable = UserFoldersStartRefusal("the console"); !unusable.empty())
        return RefuseStart(unusable);
    // The certificate authority the appliances' certificates are checked against.
    const TPath program = GetProgramFileName();
    const std::string refused
        = StartSecurityLibrary(start.AuthorityFolder.empty() ? program : start.AuthorityFolder / "");
    if (!refused.empty())
        return RefuseStart(refused + "\n\n" + kAuthorityAdvice);
    try {
        GetUserAppDataPath(std::string());
    } catch (const std::runtime_error& e) {   // a data folder that cannot be made (a read-only home)
        return RefuseStart(e.what());
    }
    BindingFlag1() = true;
    TZelBindingUi& bindingUi = InstallZelBindingUi();
    InstallZelSessionUi();

    int exitCode = 0;
    {
        TdlgLaunch splash;
        splash.ShowSplash(0, 0, 1, true);
        splash.Step("Loading translations...", 2);
        std::vector<std::string> params;
        for (int i = 1; i <= ParamCount(); ++i)
            params.push_back(ParamStr(i));
        TdmResources resources(params, program, start.HelpFolder);
        resources.trMain.NoFileException = false;
        TranslateCommonConsts();   // the built-in texts until a translation file is loaded
        bindingUi.SetRepository(&resources.trMain);

        TGlobalConfig config;
        TTCPClientList clientList;
        TSessionList sessionPool(&clientList);
        TAppParams appParams;
        appParams.Parse(std::cin);
        if (!appParams.Refusal.empty())
            ZelShowMessage(appParams.Refusal, kMessageError);
        // Manager mode's own project is the address book the suite's programs share.
        appParams.Validate(config, DefaultProjectFileName());
        BindingFlag2() = appParams.IsGlobalMode();

        appParams.GetConnectArgs(ConsoleLogin());

        splash.LoadCoreModules();
        TforMain main(appParams.IsGlobalMode());
        main.InstallSessionCallbacks(clientList, sessionPool);
        main.show();
        splash.close();
        if (main.FirstActivation(appParams, config, &resources))
            exitCode = start.Run ? start.Run(main) : QApplication::exec();
        sessionPool.Cleanup(nullptr);
        sessionPool.Clear();
        resources.RunExitRequests();
        bindingUi.SetRepository(nullptr);
    }
    fw_libcrypto_free();
    return exitCode;
}

int RunCockpit(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s\n\n%s", CockpitTitle, TAppParams::HelpText().c_str());
            return 0;
        }
    QApplication application(argc, argv);
    return StartCockpit();
}
