// Draws every page of the preferences window, the external tool window and the
// parameters editor, filled with realistic data, into PNG files:
// cockpit-preferences-shots FOLDER.
// Run it with a HOME of its own (scripts/render.sh preferences does): it writes settings.
#include "console/dialogs/FPreferences.h"
#include "console/dialogs/FConfigClientTools.h"
#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/frPrefTools.h"

#include "console/project/OConfig.h"
#include "console/project/OProject.h"

#include "commonlib/ZelConfig.h"

#include "tests/support/WindowShots.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The editor enables its outlook bar a moment after it is shown.
void LetSettle()
{
    // A local event loop keeps timers and painting running during the wait, which a plain sleep
    // would block. The single-shot timer ends it after 200 milliseconds.
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// Fills the settings first, because the windows are built from them, then saves each window with a
// grab right after it is shown. The preferences and tool windows work on the global settings, and
// the parameters editors on a project and a client built further down. The editors also wait in
// LetSettle before their grab.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = ShotsFolder(argc, argv);
    bool ok = true;

    // The account, proxy and font values go in through this object, which is handed to no window
    // below. The folders and tools go into the global settings, which are passed to the windows.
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
    // Each entry is a name, a program and its arguments, with placeholders such as $ADDRESS$
    // inside the arguments. The first name is used again below to open the tool window.
    global.ExternalTools = {
        {"SSH console", "/usr/bin/xterm", "-e ssh $LOGIN$@$ADDRESS$"},
        {"Ping", "/usr/bin/ping", "-c 4 $ADDRESS$"},
        {"Traceroute", "/usr/bin/traceroute", "$ADDRESS$"},
        {"Web administration", "/usr/bin/firefox", "https://$ADDRESS$/admin/"},
        {"Nmap quick scan", "/usr/bin/nmap", "-F $ADDRESS$"},
    };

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
    // A new window is built for each page, as the page to open is set before the window is shown.
    for (const Page& page : pages) {
        TforPreferences window(global, amGlobal, nullptr);
        // A page may have no rubric, in which case the window opens on index 0.
        window.SetStartRubric(window.RubricOfPage(page.rubric) ? AbsoluteIndexOf(window.RubricOfPage(page.rubric)) : 0);
        window.show();
        ok &= SaveShot(window.grab(), folder + "/preferences-" + page.file + ".png");
    }
    // The same settings in manager mode, to picture the behavior page as it looks there. The
    // rubric is used without a null test, so this page must exist in that mode.
    TforPreferences manager(global, amManager, nullptr);
    manager.SetStartRubric(AbsoluteIndexOf(manager.RubricOfPage(prBehavior)));
    manager.show();
    ok &= SaveShot(manager.grab(), folder + "/preferences-behavior-manager-mode.png");

    TforExternalToolConfig tool("SSH console", global);
    // Replaces the text in the edit field alone. The dialog is never accepted here, so the tool in
    // the settings is not changed by this code.
    tool.edOptions->setText("-e sshpass -p $PASSWORD$ ssh $LOGIN$@$ADDRESS$");
    tool.show();
    ok &= SaveShot(tool.grab(), folder + "/external-tool.png");
    global.ClientTools.RegisterTool(0, "9.1.0.5", "/opt/tavrik/9.1.0.5/cockpit");
    global.ClientTools.RegisterTool(0, "9.1.2.1", "/opt/tavrik/9.1.2.1/cockpit");
    global.ClientTools.RegisterTool(0, "10.0.1.3", "/opt/tavrik/10.0.1.3/cockpit");
    TforConfigClientTools versions(global.ClientTools, {0, 1, 2});
    versions.show();
    ok &= SaveShot(versions.grab(), folder + "/client-tools.png");
    std::vector<std::string> chosen;
    TforOptionSelect constants(chosen);
    constants.show();
    ok &= SaveShot(constants.grab(), folder + "/select-constants.png");

    TProject project;
    project.SuperviceConfigState = true;
    // This client lives on the stack and is not added to the project. It is declared ahead of the
    // editors that get its address, so it outlives them.
    TClient client("Paris HQ");
    client.SetObjectType(13);
    client.SetAddress("192.0.2.1");
    client.SetLogin("admin");
    client.SetPassword("s3cret!");
    client.Description = "Main site, rack 4";
    client.Company = "Example Logistics";
    client.City = "Paris";
    client.Country = "France";
    client.Email = "noc@example.net";
    client.SuperviseFirewallCheckDate = 46000;
    // Only the first element names std::pair, and the type of the others follows from it.
    for (const auto& [name, value] : {std::pair{"Firmware", "9.1.3"}, {"Serial", "V50XXA0000001"},
                                      {"CommandVersion", "7"}, {"CurrentPartition", "None"},
                                      {"Uptime", "12 days 04:12"}, {"Model", "V500"}})
        client.Attributs().SetValue(name, value);
    const char* tabs[] = {"general", "attributes", "information", "custom", "supervise"};
    // The index picks both the tab and the file name, so the names above must keep the order of
    // the tabs, and the limit of 5 must match their number.
    for (int tab = 0; tab < 5; ++tab) {
        TforMultiParameters editor(project, true);
        // Stands in for the collection of information and reports success at once, without
        // contacting an appliance.
        editor.CollectInfos = [](const std::vector<TClient*>&, bool) { return true; };
        editor.Prepare(&client, kKindNone, ManagedApplianceKinds | CategoryKinds[1] | CategoryKinds[2], false, nullptr);
        editor.show();
        editor.pcClient->setCurrentIndex(tab);
        LetSettle();
        ok &= SaveShot(editor.grab(), folder + "/parameters-client-" + tabs[tab] + ".png");
    }
    TforMultiParameters router(project, false);
    // There is no client to edit here, only kind 26. The complement is taken before the shift, so
    // the set is all ones moved right by four.
    router.Prepare(nullptr, 26, ~TKindSet(0) >> 4, false, nullptr);
    router.show();
    // With no client to read from, the name and address are typed straight into the fields at
    // index 3.
    router.Fields[3].edName->setText("Core router");
    router.Fields[3].edAddress->setText("10.0.0.1");
    LetSettle();
    ok &= SaveShot(router.grab(), folder + "/parameters-router.png");
    TClient blank("");
    std::vector<TClient*> group{&client};
    TforMultiParameters multi(project, false);
    // Editing several clients takes the flag and the group, which the calls above leave at false
    // and null. The blank client takes the place of the edited one, and the group holds the real
    // one.
    multi.Prepare(&blank, kKindNone, ManagedApplianceKinds, true, &group);
    multi.show();
    LetSettle();
    ok &= SaveShot(multi.grab(), folder + "/parameters-multi-edit.png");
    return ok ? 0 : 1;
}
