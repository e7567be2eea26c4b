#include "firewall/modules/ObjectsDB/src/ObjectDBExports.h"

#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelConfig.h"

#include <cassert>
#include <exception>

namespace {

// The window's run; an exception ends it and is logged, never crossing the export.
template <class Run> bool Guarded(const char* name, Run run)
{
    try {
        return run();
    } catch (const std::exception& error) {
        DebugWriteLog("objectsmod", std::string(name) + " exception: " + error.what(), 0);
        return false;
    }
}

void HideWaitForm(TFirewallSession* session)
{
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
}

} // namespace

extern "C" bool ObjectSelectCustom(TFirewallSession* session, TFWObjectV2Select* request,
                                   const TObjectFilterEvent* filter)
{
    assert(request && "the selection request must exist");
    return Guarded("ObjectSelectCustom", [&] {
        DebugTrace("#> -----------------------", 0, false);
        DebugTrace("SelectedObjects", 0, false);
        for (TFWObjectV2* object : request->Objects)
            DebugTrace(object->GetDisplayName(), 0, false);
        DebugTrace("#> -----------------------", 0, false);
        TforObjectSelectV2 window(session, filter ? *filter : TObjectFilterEvent(), *request, false);
        HideWaitForm(session);
        if (!window.Execute())
            return false;
        window.CollectSelection();
        return true;
    });
}

extern "C" bool ObjectSelect(TFirewallSession* session, TFWObjectV2Select* request)
{
    return ObjectSelectCustom(session, request, nullptr);
}

extern "C" bool ObjectDBEditor(TFirewallSession* session)
{
    return Guarded("ObjectDBEditor", [&] {
        const TSelectScopes scope = TTavrikConfiguration().GetShowGlobals() ? (ssLocal | ssGlobal) : ssLocal;
        TFWObjectV2Select request(0x7FF, sboMultiSelect | sboAllowEdition | sboFullEdition, 0, scope);
        TforObjectSelectV2 window(session, TObjectFilterEvent(), request, false);
        HideWaitForm(session);
        return window.Execute();
    });
}
