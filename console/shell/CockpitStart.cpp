#include "console/shell/CockpitStart.h"

#include "console/project/OConfig.h"
#include "console/project/OProject.h"
#include "console/shell/DM.h"
#include "console/shell/FMain.h"
#include "console/shell/Flaunch.h"
#include "console/project/OAppParams.h"

#include "commonlib/TransConsts.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelParams.h"
#include "compo/ZelBindingUi.h"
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

int RunCockpit(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s\n\n%s", CockpitTitle, TAppParams::HelpText().c_str());
            return 0;
        }
    QApplication application(argc, argv);
    QThread::currentThread()->setObjectName("cockpit thread");

    // The certificate authority the appliances' certificates are checked against.
    const std::string program = GetProgramFileName();
    const std::string refused = StartSecurityLibrary(program);
    if (!refused.empty()) {
        std::fprintf(stderr, "%s\n", refused.c_str());
        return 1;
    }
    GetUserAppDataPath(std::string());
    BindingFlag1() = true;
    QApplication::setApplicationDisplayName(CockpitTitle);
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
        TdmResources resources(params, program);
        resources.trMain.NoFileException = false;
        TranslateCommonConsts();   // the built-in texts until a translation file is loaded
        bindingUi.SetRepository(&resources.trMain);

        TGlobalConfig config;
        TTCPClientList clientList;
        TSessionList sessionPool(&clientList);
        TAppParams appParams;
        appParams.Parse(std::cin);
        appParams.Validate(config, GetUserAppDataPath(std::string()) + "Manager.ckp");
        BindingFlag2() = appParams.IsGlobalMode();

        appParams.GetConnectArgs(ConsoleLogin());

        splash.LoadCoreModules();
        TforMain main(appParams.IsGlobalMode());
        main.InstallSessionCallbacks(clientList, sessionPool);
        main.show();
        splash.close();
        if (main.FirstActivation(appParams, config, &resources))
            exitCode = application.exec();
        sessionPool.Cleanup(nullptr);
        sessionPool.Clear();
        resources.RunExitRequests();
        bindingUi.SetRepository(nullptr);
    }
    fw_libcrypto_free();
    return exitCode;
}
