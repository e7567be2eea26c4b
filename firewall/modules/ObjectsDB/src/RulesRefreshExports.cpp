/*
 * Each export tests its pointers, then runs its work as a lambda inside a guard that is given the
 * module and export names.
 */
#include "firewall/modules/ObjectsDB/src/RulesRefreshExports.h"

#include "firewall/modules/ObjectsDB/src/FReactivation.h"
#include "firewall/modules/ObjectsDB/src/ORulesRefreshV5.h"
#include "firewall/modules/src/bind/ExportGuard.h"

bool RulesRefreshV5(TFirewallSession* session, const OFWObjectsV5_0::TDoubleNameList* renames, uint8_t kinds,
                    uint8_t* changed)
{
    return session && renames && changed && GuardedExport("objectsmod", "RulesRefreshV5", [&] {
        TRulesRefresh refresh(session);
        refresh.Refresh(*renames, kinds, *changed);
        // NotCarried is read after Refresh has run; the result is true whatever it holds.
        ShowNotCarried(session, refresh.NotCarried);
        return true;
    });
}

bool ChooseReactivation(uint8_t offered, uint8_t* chosen)
{
    return chosen && GuardedWindow("objectsmod", "ChooseReactivation", nullptr, [&] {
        return ShowReactivation(offered, *chosen);
    });
}
