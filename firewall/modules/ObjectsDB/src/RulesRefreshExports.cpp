#include "firewall/modules/ObjectsDB/src/RulesRefreshExports.h"

#include "firewall/modules/ObjectsDB/src/FReactivation.h"
#include "firewall/modules/ObjectsDB/src/ORulesRefreshV5.h"

#include "commonlib/IDebug.h"

#include <exception>

namespace {

// No exception crosses an export: it is logged and the result is false.
template <class Run> bool Guarded(const char* name, Run run)
{
    try {
        return run();
    } catch (const std::exception& error) {
        DebugWriteLog("objectsmod", std::string(name) + " exception: " + error.what(), 0);
        return false;
    }
}

} // namespace

bool RulesRefreshV5(TFirewallSession* session, const OFWObjectsV5_0::TDoubleNameList* renames, uint8_t kinds,
                    uint8_t* changed)
{
    return session && renames && changed && Guarded("RulesRefreshV5", [&] {
        TRulesRefresh refresh(session);
        refresh.Refresh(*renames, kinds, *changed);
        ShowNotCarried(refresh.NotCarried);
        return true;
    });
}

bool ChooseReactivation(uint8_t offered, uint8_t* chosen)
{
    return chosen && Guarded("ChooseReactivation", [&] { return ShowReactivation(offered, *chosen); });
}
