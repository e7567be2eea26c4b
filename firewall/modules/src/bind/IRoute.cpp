/*
 * Binds routemod.so and opens the route configuration through one wrapper that returns the
 * export's bool.
 */
#include "firewall/modules/src/bind/IRoute.h"

namespace IRoute {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "RouteConfiguration" },
        { "RouteActivateCancel" },
    };

    // The hour-glass belongs to the loader form here; the configuration call itself asks for no
    // preparation.
    constexpr TModuleDescription kDescription { "routemod.so", kExports, false, true, TLoaderForm::StandardHourGlass };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadRouteModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool RouteConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("RouteConfiguration", false, kNoPreparation, session, nullptr, session);
}

} // namespace IRoute
