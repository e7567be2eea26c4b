// The exports of the QoS module library: the loader, the decoder of a queue
// list the caller holds, the queued commands and the configurator window.

#include "firewall/modules/Qos/src/OQosCmd.h"
#include "firewall/modules/Qos/src/fQosConfig.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "commonlib/ZelSection.h"

#include <stdexcept>

namespace {

// A null callback becomes an empty handler. Otherwise the handler is returned by value, so the
// command doesn't hold the caller's pointer.
TAnswerHandler HandlerOf(TModuleCallback callback)
{
    return callback ? *callback : TAnswerHandler();
}

} // namespace

extern "C" bool LoadQosConfiguration(TFirewallSession* session, TQosConfig* config, uint8_t mode)
{
    // A null configuration gives false before the command object is made. The mode is cast without
    // a range check: Load compares it with cmMinimal and cmFull, so a value such as 3 reads like
    // cmMedium.
    return config && GuardedCommand<TZelCmdQos>("qosmod", "LoadQosConfiguration", session, [&](TZelCmdQos& command) {
        return command.Load(*config, static_cast<TQosLoadMode>(mode));
    });
}

extern "C" void DecodeQIdList(const TStringList* lines, TQosConfig* config, TFirewallSession* session)
{
    // The checks throw inside the guarded body, and the function itself returns nothing, so the
    // caller gets no result to test.
    GuardedExport("qosmod", "DecodeQIdList", [&] {
        if (!lines)
            throw std::invalid_argument("StringList is not assigned");
        if (!config)
            throw std::invalid_argument("QosConfig is not assigned");
        if (!session)
            throw std::invalid_argument("Session is not assigned"); // it tells the list form
        // The lines go into a TSections of this call; the caller's list is const and stays
        // unchanged.
        TSections answer;
        answer.LoadFromStrings(*lines);
        TZelCmdQos command(session);
        // The queues are added to those the configuration already holds; unlike Load, nothing is
        // cleared first.
        command.DecodeQIdList(*config, answer);
    });
}

extern "C" bool Cmd_QosActivate(TFirewallSession* session, TModuleCallback callback)
{
    return GuardedCommand<TZelCmdQos>("qosmod", "Cmd_QosActivate", session,
        [&](TZelCmdQos& command) { return command.ActivateNotify(HandlerOf(callback)); });
}

extern "C" bool Cmd_QosSet(TFirewallSession* session, TQosConfig* config, TModuleCallback callback)
{
    return config && GuardedCommand<TZelCmdQos>("qosmod", "Cmd_QosSet", session, [&](TZelCmdQos& command) {
        return command.SetGeneralNotify(*config, HandlerOf(callback));
    });
}

extern "C" bool Cmd_QidList(TFirewallSession* session, TModuleCallback callback)
{
    return GuardedCommand<TZelCmdQos>(
        "qosmod", "Cmd_QidList", session, [&](TZelCmdQos& command) { return command.ListNotify(HandlerOf(callback)); });
}

extern "C" bool Cmd_QidAdd(TFirewallSession* session, TQosId* queue, bool update, TModuleCallback callback)
{
    // The queue is read while the line is built; it need not belong to a configuration.
    return queue && GuardedCommand<TZelCmdQos>("qosmod", "Cmd_QidAdd", session, [&](TZelCmdQos& command) {
        return command.AddNotify(*queue, update, HandlerOf(callback));
    });
}

extern "C" bool Cmd_QidRemove(TFirewallSession* session, TQosId* queue, bool force, TModuleCallback callback)
{
    // The caller decides about force here, whereas QIdDelete derives it from the slots that use
    // the queue.
    return queue && GuardedCommand<TZelCmdQos>("qosmod", "Cmd_QidRemove", session, [&](TZelCmdQos& command) {
        return command.RemoveNotify(*queue, force, HandlerOf(callback));
    });
}

extern "C" bool LaunchQosConfiguration(TFirewallSession* session)
{
    // True means that the window was closed with an accepted OK; a failed load gives false as
    // well.
    return session && GuardedWindow("qosmod", "LaunchQosConfiguration", session, [&] {
        return TforQoSConfigurator::Launch(session);
    });
}
