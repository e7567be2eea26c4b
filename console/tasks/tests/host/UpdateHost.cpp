// The host program of the firmware task tests: run from a temporary folder
// beside the firmware and high-availability module libraries, it
// starts two emulated appliances (with "-ha" a pair that knows each other),
// puts a proved firmware file for the first one into a project and runs one
// firmware update task on it. It writes:
//   host state=<state> status=<status text>
//   host status <text>           every status text the task showed, in order
//   host sent <command>          what the first appliance received after the login
//   host upload <sha1>           the content of each file it took
//   host peer sent <command>     what the second one received
// Further arguments: "-readonly" (the task's user holds every right but
// modify), "-commandversion=<n>", "-storage=<n>" (the item's storage, 2 by
// default), "-version=<v>" (the item's version, the file's by default).

#include "console/tasks/OWebUpdateTask.h"

#include "console/project/OObjects.h"

#include "tests/appliance/ApplianceFarm.h"
#include "console/tasks/tests/host/SaidCommands.h"
#include "tests/modbind/host/SayingUi.h"
#include "tests/support/TestPki.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>
#include <mutex>
#include <string>

namespace {

constexpr const char* kFileVersion = "9.1.2.0";

std::vector<std::string> AllButModify()
{
    return {"mon_write", "base", "other", "log", "filter", "vpn", "url", "pki", "object", "user", "admin",
            "network", "route", "maintenance", "zel", "ha"};
}

// Keeps every status text of the task (the final state clears it).
class THostUpdateTask : public TWebUpdateTask {
public:
    using TWebUpdateTask::TWebUpdateTask;
    void SetStatusText(const std::string& text) override
    {
        {
            std::lock_guard guard(lock);
            shown.push_back(text);
        }
        TWebUpdateTask::SetStatusText(text);
    }
    std::mutex lock;
    std::vector<std::string> shown;
};

int Run(int argc, char** argv)
{
    bool pair = false, readOnly = false;
    int commandVersion = 7, storage = 2;
    std::string version = kFileVersion;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-ha")
            pair = true;
        else if (argument == "-readonly")
            readOnly = true;
        else if (argument.starts_with("-commandversion="))
            commandVersion = std::stoi(argument.substr(16));
        else if (argument.starts_with("-storage="))
            storage = std::stoi(argument.substr(9));
        else if (argument.starts_with("-version="))
            version = argument.substr(9);
    }

    appliance::ApplianceFarm farm;
    std::string error;
    appliance::ApplianceEmulator* emulators[2] = {};
    for (int i = 0; i < 2; ++i) {
        emulators[i] = farm.add(
            i,
            [&](appliance::Config& config) {
                config.commandVersion = commandVersion;
                config.state = appliance::ApplianceEmulator::defaultState();
                config.serial = i == 0 ? "V50XXA0000001" : "V50XXA0000002";
                config.firmware = i == 0 ? "9.1.0.0" : "9.0.5.0";
                if (pair)
                    config.haPeer = appliance::Config::HaPeer{i == 0 ? "V50XXA0000002" : "V50XXA0000001",
                                                              i == 0 ? "9.0.5.0" : "9.1.0.0", "9.0.1.0"};
                if (readOnly)
                    config.users = {appliance::User("admin", "admin", AllButModify())};
            },
            &error);
        if (!emulators[i]) {
            Say("emulator " + error);
            return 3;
        }
    }

    QTemporaryDir folder;
    TProject project;
    // A folder named with an accented letter.
    project.UpdateFolder = (QStringToPath(folder.path()) / "mises \xc3\xa0 jour/");
    const std::string updateFolderOnDisk = QFile::encodeName(folder.path()).toStdString() + "/mises \xc3\xa0 jour/";
    TClient client("fw");
    client.ID = 7;
    client.SetLogin("admin");
    client.SetPassword("admin");
    client.SetAddress(appliance::ApplianceFarm::address(0));
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"Firmware", "9.1.0.0"}, {"OEM", "Tavrik"}, {"Model", "M"},
          {"CommandVersion", std::to_string(commandVersion)}, {"HA", messages.GetMessage(1473)},
          {"HA Status", messages.GetMessage(pair ? 1483 : 1484)}})
        client.Attributs().SetValue(name, value);

    auto resource = std::make_unique<TResourceItem>();
    resource->SetFileName(std::string("Firmware_") + kFileVersion + "_Tavrik_M_Generic.maj");
    const std::string path = resource->LocalPath(project.UpdateFolder).Bytes();
    const std::string pathOnDisk = resource->LocalPath(updateFolderOnDisk).Bytes();
    QDir().mkpath(QFileInfo(QString::fromStdString(pathOnDisk)).path());
    const std::string content(5000, 'f');
    std::ofstream(pathOnDisk, std::ios::binary) << content;
    resource->SetHash(sctest::sha1Hex(content));
    project.ResourceLists.Downloaded().Add(std::move(resource));
    auto* item = static_cast<TVersionUpdateItem*>(AddUpdateItem(project.UpdateLists.GetList(ukFirmware)));
    item->ClientId = client.ID;
    item->Storage = storage;
    item->Version.SetAsString(version);
    item->FileName = path;

    TTCPClientList list;
    list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    {
        TTavrikConnectManager manager(&list, 1);
        manager.TimeoutForConnection = 5;
        manager.TimeoutForRead = 5;
        auto* task = new THostUpdateTask(&manager, &list, &client, project);
        manager.AddTask(task);
        manager.Run();
        if (!manager.WaitFor(30000)) {
            Say("the run did not end");
            return 4;
        }
        Say("state=" + std::to_string(task->GetState()) + " status=" + task->StatusText());
        std::lock_guard guard(task->lock);
        for (const std::string& text : task->shown)
            if (!text.empty())
                Say("status " + text);
    }
    Say("attributes=" + std::to_string(client.Attributs().Count()));
    SayCommands(*emulators[0], "sent ");
    for (const appliance::UploadedFile& upload : emulators[0]->uploads())
        Say("upload " + sctest::sha1Hex(upload.content));
    SayCommands(*emulators[1], "peer sent ");
    list.AbortAll();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunSayingHost(argc, argv, [&](TSayingUi&) { return Run(argc, argv); });
}
