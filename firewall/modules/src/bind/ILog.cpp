#include "firewall/modules/src/bind/ILog.h"

namespace ILog {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LogConfiguration" },
        { "LogConfigurationClient" },
        { "InfoFileLog" },
        { "LogSMTPServerState" },
        { "FillMonitorLogsInformation" },
    };

    constexpr TModuleDescription kDescription { "logmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadLogModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LogConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("LogConfiguration", false, kWaitForm, session, nullptr, session);
}

bool LogSMTPServerState(TFirewallSession* session, bool& active)
{
    return Binding().CallOptional<bool, TFirewallSession*, bool&>(
        "LogSMTPServerState", false, kHourGlass, session, nullptr, session, active);
}

} // namespace ILog
