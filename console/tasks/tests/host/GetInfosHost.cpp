// The host program of the information collection tests: run from a temporary
// folder beside the system and high-availability module libraries, it
// starts one emulated appliance per "-appliance=" argument, collects the
// information of all of them in one run and writes, per appliance i (from 0):
//   host <i> state=<state> status=<status text>
//   host <i> attr <name>=<value>     every attribute of the record after the run
//   host <i> changed=<0|1>           the collection changed the record
//   host <i> check=<unknown|unmodified|modified> files=<file,file...>
//   host <i> sent <command>          what the appliance received after the login
//   host <i> supervision <command>   a supervision command as received, unmasked
// and "host modified=<0|1>" for the project. The appliances are those of
// EmulatedFleet.h. Project settings: "-supervision" (supervision on),
// "-projectpassword=<text>" (the project's password, given to every
// appliance), "-reset" (the supervision is reset first), "-max=<n>" (tasks
// at once).

#include "console/tasks/OGetInfosTask.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "console/tasks/tests/host/EmulatedFleet.h"
#include "console/tasks/tests/host/SaidCommands.h"
#include "tests/modbind/host/SayingUi.h"

#include <string>
#include <vector>

namespace {

std::string CheckText(double date)
{
    return date < 0 ? "unknown" : date == 0 ? "unmodified" : "modified";
}

int Run(int argc, char** argv)
{
    TProject project;
    bool reset = false;
    int maxRunning = 32;
    std::vector<TEmulatedAppliance> appliances;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-supervision")
            project.SuperviceConfigState = true;
        else if (argument.starts_with("-projectpassword=")) {
            project.SuperviceConfigPasswordType = 1;
            project.SuperviceConfigPassword = argument.substr(17);
        } else if (argument == "-reset")
            reset = true;
        else if (argument.starts_with("-max="))
            maxRunning = std::stoi(argument.substr(5));
        else if (argument.starts_with("-appliance="))
            appliances.push_back(EmulatedApplianceOf(argument.substr(11)));
    }
    project.SetModified(false);

    appliance::ApplianceFarm farm;
    if (std::string error; !StartFleet(farm, appliances, error)) {
        Say("emulator " + error);
        return 3;
    }

    TTCPClientList list;
    list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    std::vector<TGetInfosTask*> tasks;
    {
        TGetInfosManager manager(&list, maxRunning, &project);
        manager.TimeoutForConnection = 5;
        manager.TimeoutForRead = 5;
        for (TEmulatedAppliance& a : appliances) {
            tasks.push_back(new TGetInfosTask(&manager, &list, a.client.get(), GetInfosWhat::Both, reset));
            manager.AddTask(tasks.back());
        }
        manager.Run();
        if (!manager.WaitFor(60000)) {
            Say("the run did not end");
            return 4;
        }
        for (size_t i = 0; i < appliances.size(); ++i) {
            const std::string prefix = std::to_string(i) + " ";
            Say(prefix + "state=" + std::to_string(tasks[i]->GetState()) + " status=" + tasks[i]->StatusText());
            Say(prefix + "changed=" + (tasks[i]->DataChanged() ? "1" : "0"));
        }
    }
    for (size_t i = 0; i < appliances.size(); ++i) {
        const TEmulatedAppliance& a = appliances[i];
        const std::string prefix = std::to_string(i) + " ";
        const TAttributList& attributes = a.client->Attributs();
        for (int k = 0; k < attributes.Count(); ++k)
            Say(prefix + "attr " + attributes.GetItem(k)->Name + "=" + attributes.GetItem(k)->Value);
        std::string files;
        for (const std::string& file : a.client->ModifiedFiles)
            files += (files.empty() ? "" : ",") + file;
        Say(prefix + "check=" + CheckText(a.client->SuperviseFirewallCheckDate) + " files=" + files);
        Say(prefix + "dated=" + (a.client->LastGetInfosDate > 0 ? "1" : "0"));
        if (!a.emulator)
            continue;
        SayCommands(*a.emulator, prefix + "sent ");
        for (const appliance::ReceivedCommand& command : a.emulator->commands())
            if (command.line.starts_with("CONFIG STATUS"))
                Say(prefix + "supervision " + command.line);
    }
    Say(std::string("modified=") + (project.Modified() ? "1" : "0"));
    list.AbortAll();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunSayingHost(argc, argv, [&](TSayingUi&) { return Run(argc, argv); });
}
