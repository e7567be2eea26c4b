/*
 * Gives other modules plain functions over TObjectCmd for loading, saving, decoding and activating
 * the firmware-5 object files. Each export builds a command object for the session, makes one call
 * on it inside GuardedExport and drops it again, so no state stays here between calls. The results
 * live in the caller's TFWObjectConfig.
 */
#include "firewall/modules/ObjectsDB/src/ObjectFileExports.h"
#include "firewall/modules/src/bind/ExportGuard.h"

using namespace OFWObjectsV5_0;

// objects is dereferenced without a test, here and in the other exports that take it, so the
// caller must pass an existing configuration. The lambda's stated bool fixes the type the guard
// works with.
extern "C" bool ObjectsDBLoadV5(TFirewallSession* session, TFWObjectConfig* objects, bool addBuiltIns)
{
    return GuardedExport("objectsmod", "ObjectsDBLoadV5",
        [&]() -> bool { return TObjectCmd(session).LoadDatabase(*objects, addBuiltIns); });
}

extern "C" bool ObjectsDBSaveV5(TFirewallSession* session, TFWObjectConfig* objects)
{
    return GuardedExport(
        "objectsmod", "ObjectsDBSaveV5", [&]() -> bool { return TObjectCmd(session).SaveDatabase(*objects); });
}

// Works on lines the caller already holds, and has no result to return: what was decoded is seen
// in objects.
extern "C" void DecodeObjectsV5(TFirewallSession* session, TFWObjectConfig* objects, const TStringList& lines,
                                bool addBuiltIns)
{
    GuardedExport(
        "objectsmod", "DecodeObjectsV5", [&] { TObjectCmd(session).DecodeObjects(*objects, lines, addBuiltIns); });
}

// groupKind is handed on unchanged to say which kind of group the lines describe.
extern "C" void DecodeObjectGroupsV5(TFirewallSession* session, TFWObjectConfig* objects, const TStringList& lines,
                                     uint8_t groupKind)
{
    GuardedExport(
        "objectsmod", "DecodeObjectGroupsV5", [&] { TObjectCmd(session).DecodeGroups(*objects, lines, groupKind); });
}

// The three callback exports of one file.
#define OBJECT_FILE_CALLBACKS(Name, kind)                                                                              \
    extern "C" bool Load##Name##CallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer)                  \
    {                                                                                                                  \
        return GuardedExport("objectsmod", "Load" #Name "CallbackV5",                                                  \
            [&]() -> bool { return TObjectCmd(session).LoadAsync(kind, onAnswer); });                                  \
    }                                                                                                                  \
    extern "C" bool Save##Name##CallbackV5(TFirewallSession* session, TFWObjectConfig* objects,                        \
                                           const TAnswerHandler& onAnswer)                                             \
    {                                                                                                                  \
        return GuardedExport("objectsmod", "Save" #Name "CallbackV5",                                                  \
            [&]() -> bool { return TObjectCmd(session).SaveAsync(*objects, kind, onAnswer); });                        \
    }                                                                                                                  \
    extern "C" bool Activate##Name##CallbackV5(TFirewallSession* session, const TAnswerHandler& onAnswer)              \
    {                                                                                                                  \
        return GuardedExport("objectsmod", "Activate" #Name "CallbackV5",                                              \
            [&]() -> bool { return TObjectCmd(session).ActivateAsync(kind, onAnswer); });                              \
    }

// Each line makes three exports: this one gives LoadObjectsCallbackV5, SaveObjectsCallbackV5 and
// ActivateObjectsCallbackV5, all passing okHost. The name becomes both the function's name and the
// text given to the guard, so renaming it changes the exported symbols other modules link to. Only
// the Save form takes a configuration. The command object is a temporary that ends with the call;
// the answer itself goes to the caller's handler, while the returned bool is just what the
// starting call gave.
OBJECT_FILE_CALLBACKS(Objects, okHost)
OBJECT_FILE_CALLBACKS(HostGroups, okHostGroup)
OBJECT_FILE_CALLBACKS(NetworkGroups, okNetworkGroup)
OBJECT_FILE_CALLBACKS(ServiceGroups, okServiceGroup)
