// Draws every page of the preferences window, and the external tool window,
// filled with realistic settings, into PNG files: cockpit-preferences-shots FOLDER.
// Run it with a HOME of its own (scripts/render-preferences.sh does): it writes settings.
#include "console/dialogs/FPreferences.h"
#include "console/dialogs/frPrefTools.h"

#include "console/project/OConfig.h"

#include "commonlib/ZelConfig.h"

#include "tests/support/WindowShots.h"

#include <QLineEdit>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    bool ok = true;

    TTavrikConfiguration config;
    config.SetWebServerAccount("noc-4711");
    config.SetWebServerPassword("s3cret!");
    config.SetWebProxyHost("proxy.corp.example.net");
    config.SetWebProxyPort(8080);
    config.SetWebProxyUsername("svc-cockpit");
    config.SetWebProxyPassword("proxy-pass");
    config.SetGridsFontName("DejaVu Sans");
    config.SetGridsFontSize(9);
    TGlobalConfig global;
    global.UpdateFolder = "/home/admin/Tavrik/Updates/";
    global.BackupFolder = "/srv/backups/appliances/";
    global.ScriptFolder = "/home/admin/Tavrik/Scripts/";
    const char* tools[][3] = {
        {"SSH console", "/usr/bin/xterm", "-e ssh $LOGIN$@$ADDRESS$"},
        {"Ping", "/usr/bin/ping", "-c 4 $ADDRESS$"},
        {"Traceroute", "/usr/bin/traceroute", "$ADDRESS$"},
        {"Web administration", "/usr/bin/firefox", "https://$ADDRESS$/admin/"},
        {"Nmap quick scan", "/usr/bin/nmap", "-F $ADDRESS$"},
    };
    for (const auto& tool : tools)
        for (const char* text : tool)
            global.ExternalTools.Add(text);

    struct Page {
        TPreferencesRubric rubric;
        const char* file;
    };
    const Page pages[] = {
        {prGeneral, "general"},        {prWebAccess, "website-access"}, {prSoftUpdate, "application-update"},
        {prInterface, "interface"},    {prBehavior, "behavior"},         {prObjects, "objects-database"},
        {prFolders, "folders"},        {prTavrikTools, "helm"},          {prExternalTools, "external-tools"},
        {prConnection, "connection"},
    };
    for (const Page& page : pages) {
        TforPreferences window(global, amGlobal, nullptr);
        window.SetStartRubric(window.RubricOfPage(page.rubric) ? AbsoluteIndexOf(window.RubricOfPage(page.rubric)) : 0);
        window.show();
        ok &= SaveShot(window.grab(), folder + "/preferences-" + page.file + ".png");
    }
    TforPreferences manager(global, amManager, nullptr);
    manager.SetStartRubric(AbsoluteIndexOf(manager.RubricOfPage(prBehavior)));
    manager.show();
    ok &= SaveShot(manager.grab(), folder + "/preferences-behavior-manager-mode.png");

    TforExternalToolConfig tool("SSH console", global);
    tool.edOptions->setText("-e sshpass -p $PASSWORD$ ssh $LOGIN$@$ADDRESS$");
    tool.show();
    ok &= SaveShot(tool.grab(), folder + "/external-tool.png");
    std::vector<std::string> chosen;
    TforOptionSelect constants(chosen);
    constants.show();
    ok &= SaveShot(constants.grab(), folder + "/select-constants.png");

    return ok ? 0 : 1;
}
