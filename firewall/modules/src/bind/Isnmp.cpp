#include "firewall/modules/src/bind/Isnmp.h"

namespace Isnmp {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule", TLookup::Optional },
        { "LaunchSnmpConfiguration" },
    };

    constexpr TModuleDescription kDescription { "snmpmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadSnmpModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

void LaunchSnmpConfiguration(TFirewallSession* session)
{
    Binding().CallBound("LaunchSnmpConfiguration", kWaitForm, session, nullptr, session);
}

} // namespace Isnmp
