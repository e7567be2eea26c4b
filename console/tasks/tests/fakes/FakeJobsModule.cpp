// A system, high-availability, QoS or firmware module library for the task
// tests, copied under the names "systemmod.so", "hamod.so", "qosmod.so" and
// "firmwaremod.so" beside the tasks host. Every
// export records its call. A sending export plays what the test gave it in
// the environment variable FAKE_<export>, "<command identifier> <command
// line>": it queues that line on the session with the caller's callback and
// returns true; without the variable it sends nothing and returns false. A
// reader export fills its record from FAKE_<export>, values separated by "|".

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/network/OHA.h"

#include "console/tasks/tests/fakes/TestQueue.h"
#include "tests/modbind/fakes/FakeRecord.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

TAVRIK_MODULE_LIBRARY()

namespace {

std::string Scripted(const char* name)
{
    const char* value = std::getenv((std::string("FAKE_") + name).c_str());
    return value ? value : "";
}

std::vector<std::string> Values(const char* name, size_t count)
{
    std::vector<std::string> values;
    std::stringstream in(Scripted(name));
    for (std::string value; std::getline(in, value, '|');)
        values.push_back(value);
    values.resize(count);
    return values;
}

bool Send(const char* name, TFirewallSession* session, TModuleCallback callback)
{
    FakeRecord(name);
    const std::string script = Scripted(name);
    const size_t blank = script.find(' ');
    if (blank == std::string::npos || !session || !callback)
        return false;
    return session->SendCommandAsync(script.substr(blank + 1), std::stoi(script.substr(0, blank)), *callback, 1);
}

double Number(const std::string& text)
{
    return text.empty() ? 0 : std::stod(text);
}

} // namespace

#define FAKE_PLAIN(name)                                                                                               \
    extern "C" void name()                                                                                             \
    {                                                                                                                  \
        FakeRecord(#name);                                                                                             \
    }
class TStringList;

// The exports no job calls.
FAKE_PLAIN(LoadSystemDatas)
FAKE_PLAIN(SystemHalt)
FAKE_PLAIN(SystemClone)
FAKE_PLAIN(SystemClearLed)
FAKE_PLAIN(SystemDateSet)
FAKE_PLAIN(SystemDateGet)
FAKE_PLAIN(SystemLanguageSet)
FAKE_PLAIN(SystemLanguageGet)
FAKE_PLAIN(SystemIdentSet)
FAKE_PLAIN(SystemIdentGet)
FAKE_PLAIN(SystemTimeZoneList)
FAKE_PLAIN(SystemTimeZoneGet)
FAKE_PLAIN(SystemTimeZoneSet)
FAKE_PLAIN(SystemInformation)
FAKE_PLAIN(EditBootPartition)
FAKE_PLAIN(SystemSetBoot)
FAKE_PLAIN(HAHalt)
FAKE_PLAIN(HAInfo)
FAKE_PLAIN(HARunning)
FAKE_PLAIN(Properties)
FAKE_PLAIN(PeerProperties)
FAKE_PLAIN(HASynchronize)
FAKE_PLAIN(LaunchHighAvailabilitySetup)
FAKE_PLAIN(PassiveUpdate)
FAKE_PLAIN(DeactivatePriority)
FAKE_PLAIN(ShutDown)
FAKE_PLAIN(RebootPeer)
FAKE_PLAIN(LaunchQosConfiguration)
FAKE_PLAIN(LoadQosConfiguration)
FAKE_PLAIN(LaunchUpdateWiz)
FAKE_PLAIN(LaunchUpdateWizWithFile)
FAKE_PLAIN(UpdateUpload)
FAKE_PLAIN(UpdateActivate)
FAKE_PLAIN(UpdateResult)
FAKE_PLAIN(UpdateResultClear)

#define FAKE_SENDER(name)                                                                                              \
    extern "C" bool name(TFirewallSession* session, TModuleCallback callback)                                          \
    {                                                                                                                  \
        return Send(#name, session, callback);                                                                         \
    }
FAKE_SENDER(SystemProp)
FAKE_SENDER(SystemReboot)
FAKE_SENDER(SystemCloneCallBack)
FAKE_SENDER(SystemDate)
FAKE_SENDER(SystemTimeZoneGetCallBack)
FAKE_SENDER(StateGet)
FAKE_SENDER(PeerPropertiesCallback)
FAKE_SENDER(Synchronize)
FAKE_SENDER(Cmd_QidList)
FAKE_SENDER(Cmd_QosActivate)

extern "C" bool Cmd_QosSet(TFirewallSession* session, TQosConfig* config, TModuleCallback callback)
{
    FakeRecord("Cmd_QosSet bandwidth=" + std::to_string(config->Bandwidth) + " drop=" +
               std::to_string(config->DropPolicy));
    return Send("Cmd_QosSet", session, callback);
}

extern "C" bool Cmd_QidAdd(TFirewallSession* session, TQosId* item, bool update, TModuleCallback callback)
{
    FakeRecord("Cmd_QidAdd qid=" + item->Name + " update=" + (update ? "1" : "0"));
    return Send("Cmd_QidAdd", session, callback);
}

extern "C" bool Cmd_QidRemove(TFirewallSession* session, TQosId* item, bool force, TModuleCallback callback)
{
    FakeRecord("Cmd_QidRemove qid=" + item->Name + " force=" + (force ? "1" : "0"));
    return Send("Cmd_QidRemove", session, callback);
}

// The destination's queues, from FAKE_DecodeQIdList ("<name>:<settings>,...").
extern "C" void DecodeQIdList(const TStringList*, TQosConfig* config, TFirewallSession*)
{
    FakeRecord("DecodeQIdList");
    FillTestQueues(*config, Scripted("DecodeQIdList"));
}

extern "C" bool SystemCloneDump(TFirewallSession* session, uint8_t kind, TModuleCallback callback)
{
    FakeRecord("SystemCloneDump kind=" + std::to_string(kind) + " readTimeOut=" +
               std::to_string(session ? session->GetTimeOut(0) : -1));
    return Send("SystemCloneDump", session, callback);
}

extern "C" bool PassiveUpdateCallBack(TFirewallSession* session, uint8_t flag, TModuleCallback callback)
{
    FakeRecord("PassiveUpdateCallBack flag=" + std::to_string(flag));
    const std::string script = Scripted("PassiveUpdateCallBack");
    const size_t blank = script.find(' ');
    if (blank == std::string::npos || !session || !callback)
        return false;
    return session->SendCommandAsync(script.substr(blank + 1) + " state=" + std::to_string(flag),
                                     std::stoi(script.substr(0, blank)), *callback, 1);
}

// The update file goes with the scripted command line.
extern "C" bool UpdateUploadCallback(TFirewallSession* session, const std::string* file, TModuleCallback callback)
{
    FakeRecord("UpdateUploadCallback");
    const std::string script = Scripted("UpdateUploadCallback");
    const size_t blank = script.find(' ');
    if (blank == std::string::npos || !session || !callback || !file)
        return false;
    return session->SendFilesAsync(script.substr(blank + 1), *file, false, *callback,
                                   std::stoi(script.substr(0, blank)), 1);
}

FAKE_SENDER(UpdateActivateCallback)

extern "C" bool HAInfoCallback(TFirewallSession* session, uint8_t peer, TModuleCallback callback)
{
    FakeRecord("HAInfoCallback peer=" + std::to_string(peer));
    return Send("HAInfoCallback", session, callback);
}

extern "C" void FillFwProp(TFirewallProperties* properties, TFirewallSession*)
{
    FakeRecord("FillFwProp");
    std::vector<std::string> values = Values("FillFwProp", 3);
    properties->SerialNumber = values[0];
    properties->ModelCode = static_cast<int32_t>(Number(values[1]));
    properties->FirmwareVersion = values[2];
}

extern "C" void FillSystemClone(uint8_t* partition, std::string* text, double* dateTime, TFirewallSession*)
{
    FakeRecord("FillSystemClone");
    std::vector<std::string> values = Values("FillSystemClone", 3);
    *partition = static_cast<uint8_t>(Number(values[0]));
    *text = values[1];
    *dateTime = Number(values[2]);
}

extern "C" void FillSystemDate(double* dateTime, TFirewallSession*)
{
    FakeRecord("FillSystemDate");
    *dateTime = Number(Values("FillSystemDate", 1)[0]);
}

extern "C" void FillSystemTimeZone(std::string* zone, std::string* region, std::string* city, TFirewallSession*)
{
    FakeRecord("FillSystemTimeZone");
    std::vector<std::string> values = Values("FillSystemTimeZone", 3);
    *zone = values[0];
    *region = values[1];
    *city = values[2];
}

extern "C" void FillState(int32_t* state, TFirewallSession*)
{
    FakeRecord("FillState");
    *state = static_cast<int32_t>(Number(Values("FillState", 1)[0]));
}

extern "C" void FillHaInfo(TFirewallSession*, THAInformation*)
{
    FakeRecord("FillHaInfo");
}

extern "C" void FillHaInfoVersion(TFirewallSession*, THAInformation* information)
{
    FakeRecord("FillHaInfoVersion");
    std::vector<std::string> values = Values("FillHaInfoVersion", 3);
    information->Serial = values[0];
    information->Firmware = values[1];
    information->OtherPartitionFirmware = values[2];
}
