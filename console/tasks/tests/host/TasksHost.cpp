// The host program of the system and high-availability job tests: run from a
// temporary folder that holds it and the module libraries it calls, it starts
// one emulated appliance, runs one task over it with the jobs named in argv[1]
// (comma-separated) and writes the outcome to the standard output:
//   host state=<state> status=<status text>
//   host attr <name>=<value>           every attribute of the appliance record
//   host kind=<kind>                   the appliance record's kind
//   host sent <command>                what the appliance received after the login
//   host serving=<0|1>                 whether the appliance serves after the run
// With argv[1] "qos" the task deploys the QoS queues of "-queues=<name>:<settings>,..."
// (the source, of the appliance's command version) instead.
// Further arguments: "-readonly" (the task asks for read-only rights),
// "-nomodify" (the user holds every right but modify), "-commandversion=<n>",
// "-fixtures=<folder>" (the appliance's answers instead of the shipped ones),
// "-slow=<command pattern>=<ms>" (those commands answered that late)
// and "<name>=<value>" attributes of the record before the run.

#include "console/tasks/OHAJobs.h"
#include "console/tasks/OQOSDispatchingTask.h"
#include "console/tasks/OSystemJobs.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "console/tasks/tests/fakes/TestQueue.h"

#include "tests/appliance/ApplianceFarm.h"
#include "console/tasks/tests/host/SaidCommands.h"
#include "tests/modbind/host/SayingUi.h"


#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::map<std::string, int32_t> kJobs = {
    {"properties", 0}, {"clone", 1}, {"dump", 2}, {"date", 3}, {"timezone", 4}, {"reboot", 5},
    {"hastate", 6}, {"peerinfos", 7}, {"peerprops", 8}, {"sync", 9},
};

class THostTask : public TTavrikConnectTask {
public:
    THostTask(TTavrikConnectManager* manager, TTCPClientList* list, TClient* client, uint32_t level,
              const std::vector<int32_t>& jobs)
        : TTavrikConnectTask(manager, list, client, level)
    {
        system_ = AddJobObject<TSystemJobs>(CmdDomain::System);
        ha_ = AddJobObject<THAJobs>(CmdDomain::HA);
        for (int32_t job : jobs)
            AddJob(job);
    }

protected:
    bool StartJob(int32_t job) override
    {
        switch (job) {
        case 0: return system_->GetProperties();
        case 1: return system_->GetCloneInfos();
        case 2: return system_->DumpPartition();
        case 3: return system_->GetDate();
        case 4: return system_->GetTimeZone();
        case 5: return system_->Reboot();
        case 6: return ha_->GetState();
        case 7: return ha_->GetPeerInfos();
        case 8: return ha_->GetPeerProperties();
        default: return ha_->SynchronizePeer();
        }
    }
    std::string ClassName() const override { return "THostTask"; }
    const char* Caption() const override { return "Host"; }

private:
    TSystemJobs* system_;
    THAJobs* ha_;
};

std::vector<std::string> AllButModify()
{
    return {"mon_write", "base", "other", "log", "filter", "vpn", "url", "pki", "object", "user", "admin",
            "network", "route", "maintenance", "zel", "ha"};
}

int Run(int argc, char** argv)
{
    const bool qos = argc > 1 && std::string(argv[1]) == "qos";
    std::vector<int32_t> jobs;
    std::stringstream names(argc > 1 && !qos ? argv[1] : "");
    for (std::string name; std::getline(names, name, ',');) {
        auto found = kJobs.find(name);
        if (found == kJobs.end()) {
            Say("unknown job " + name);
            return 2;
        }
        jobs.push_back(found->second);
    }
    uint32_t level = kAllRights;
    bool noModify = false;
    int commandVersion = 9;
    std::string fixtures = appliance::ApplianceEmulator::defaultFixtures();
    std::vector<appliance::Fault> faults;
    TDispatching job;
    TClient client("fw");
    client.SetLogin("admin");
    client.SetPassword("admin");
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "-readonly") {
            level = kReadOnlyRights;
        } else if (argument == "-nomodify") {
            noModify = true;
        } else if (argument.starts_with("-commandversion=")) {
            commandVersion = std::stoi(argument.substr(16));
        } else if (argument.starts_with("-slow=")) {
            const size_t equal = argument.rfind('=');
            faults.push_back(
                {argument.substr(6, equal - 6), appliance::FaultKind::Delay, std::stoi(argument.substr(equal + 1))});
        } else if (argument.starts_with("-fixtures=")) {
            fixtures = argument.substr(10);
        } else if (argument.starts_with("-queues=")) {
            FillTestQueues(job.QosConfig, argument.substr(8));
        } else if (size_t equal = argument.find('='); equal != std::string::npos) {
            client.Attributs().SetValue(argument.substr(0, equal), argument.substr(equal + 1));
        }
    }

    appliance::ApplianceFarm farm;
    std::string error;
    appliance::ApplianceEmulator* emulator = farm.add(
        0,
        [&](appliance::Config& config) {
            config.commandVersion = commandVersion;
            config.fixtures = fixtures;
            config.faults = faults;
            config.rebootMs = 60000;
            if (noModify)
                config.users = {appliance::User("admin", "admin", AllButModify())};
        },
        &error);
    if (!emulator) {
        Say("emulator " + error);
        return 3;
    }
    client.SetAddress(appliance::ApplianceFarm::address(0));

    TTCPClientList list;
    list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    {
        TTavrikConnectManager manager(&list, 1);
        manager.TimeoutForConnection = 5;
        manager.TimeoutForRead = 5;
        job.SourceCommandVersion = static_cast<uint8_t>(commandVersion);
        TTavrikConnectTask* task = qos ? static_cast<TTavrikConnectTask*>(new TQOSDispatchingTask(&manager, &list, &client, job))
                                       : new THostTask(&manager, &list, &client, level, jobs);
        manager.AddTask(task);
        manager.Run();
        if (!manager.WaitFor(30000)) {
            Say("the run did not end");
            return 4;
        }
        Say("state=" + std::to_string(task->GetState()) + " status=" + task->StatusText());
    }
    for (int i = 0; i < client.Attributs().Count(); ++i) {
        const TAttribut* attribute = client.Attributs().GetItem(i);
        Say("attr " + attribute->Name + "=" + attribute->Value);
    }
    Say("kind=" + std::to_string(client.ObjectType()));
    SayCommands(*emulator, "sent ");
    Say(std::string("serving=") + (emulator->serving() ? "1" : "0"));
    list.AbortAll();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunSayingHost(argc, argv, [&](TSayingUi&) { return Run(argc, argv); });
}
