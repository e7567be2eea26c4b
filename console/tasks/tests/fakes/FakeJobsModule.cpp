// A QoS module library for the QoS dispatching test, copied under the name
// "qosmod.so" beside the tasks host. Every export records its call. A sending
// export plays what the test gave it in the environment variable
// FAKE_<export>, "<command identifier> <command line>": it queues that line on
// the session with the caller's callback and returns true; without the
// variable it sends nothing and returns false. The reader fills the queues
// from FAKE_DecodeQIdList.

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "console/tasks/tests/fakes/TestQueue.h"
#include "tests/modbind/fakes/FakeRecord.h"

#include <cstdlib>
#include <string>

TAVRIK_MODULE_LIBRARY()

namespace {

std::string Scripted(const char* name)
{
    const char* value = std::getenv((std::string("FAKE_") + name).c_str());
    return value ? value : "";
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

} // namespace

#define FAKE_PLAIN(name)                                                                                               \
    extern "C" void name()                                                                                             \
    {                                                                                                                  \
        FakeRecord(#name);                                                                                             \
    }

class TStringList;

// The exports no job calls.
FAKE_PLAIN(LaunchQosConfiguration)
FAKE_PLAIN(LoadQosConfiguration)

#define FAKE_SENDER(name)                                                                                              \
    extern "C" bool name(TFirewallSession* session, TModuleCallback callback)                                          \
    {                                                                                                                  \
        return Send(#name, session, callback);                                                                         \
    }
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

