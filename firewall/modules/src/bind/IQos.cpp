/*
 * Passes quality-of-service work to qosmod.so: its window, the loading and decoding of a
 * configuration, and the commands that take a callback. All the wrappers share the binding from
 * Binding() and ask for no cursor or wait-window preparation. The Cmd_ wrappers put the callback
 * last, after the data they send.
 */
#include "firewall/modules/src/bind/IQos.h"

namespace IQos {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchQosConfiguration" },
        { "LoadQosConfiguration" },
        { "DecodeQIdList" },
        { "Cmd_QosActivate" },
        { "Cmd_QosSet" },
        { "Cmd_QidList" },
        { "Cmd_QidAdd" },
        { "Cmd_QidRemove" },
    };

    // Unlike the other libraries bound in this group, this one is loaded with the form Second, so
    // the description can't be copied from a neighbour unchanged.
    constexpr TModuleDescription kDescription { "qosmod.so", kExports, true, true, TLoaderForm::Second };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadQosModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchQosConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("LaunchQosConfiguration", false, kNoPreparation, session, nullptr, session);
}

bool LoadQosConfiguration(TFirewallSession* session, TQosConfig* config, uint8_t option)
{
    // The option is forwarded as the uint8_t it arrives as; a wider parameter here would change
    // the type handed to the export.
    return Binding().Call<bool>(
        "LoadQosConfiguration", false, kNoPreparation, session, nullptr, session, config, option);
}

void DecodeQIdList(const TStringList* lines, TQosConfig* config, TFirewallSession* session)
{
    // The session comes last among this export's arguments, though the binding still gets it ahead
    // of them. There is no result type and no fallback, so a caller can't tell from the return
    // whether the lines were decoded.
    Binding().CallBound("DecodeQIdList", kNoPreparation, session, nullptr, lines, config, session);
}

bool Cmd_QosActivate(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("Cmd_QosActivate", false, kNoPreparation, session, nullptr, session, callback);
}

bool Cmd_QidList(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("Cmd_QidList", false, kNoPreparation, session, nullptr, session, callback);
}

bool Cmd_QosSet(TFirewallSession* session, TQosConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("Cmd_QosSet", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool Cmd_QidAdd(TFirewallSession* session, TQosId* queue, bool update, TModuleCallback callback)
{
    // Add and remove take the same argument types, so a mixed-up export name would still compile:
    // the flag means update here and force in Cmd_QidRemove.
    return Binding().Call<bool>(
        "Cmd_QidAdd", false, kNoPreparation, session, nullptr, session, queue, update, callback);
}

bool Cmd_QidRemove(TFirewallSession* session, TQosId* queue, bool force, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "Cmd_QidRemove", false, kNoPreparation, session, nullptr, session, queue, force, callback);
}

} // namespace IQos
