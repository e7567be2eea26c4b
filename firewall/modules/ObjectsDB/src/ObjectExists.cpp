/*
 * Answers whether a named object exists, choosing the model by the session's command version.
 * Version 1 searches the firmware-5 containers kind by kind; later versions ask the object list
 * once for all wanted kinds. The find is kept in one variable shared by the whole module, from
 * which GetLastExistsResult serves it. The named exports at the end are fixed sets of kinds passed
 * to ObjectExists.
 */
#include "firewall/modules/ObjectsDB/src/ObjectExists.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"

namespace {

// Replaced by each ObjectExists call, whatever its session. The pointer GetLastExistsResult gives
// out refers to this variable, so its content changes with the next question and must be read
// before that.
TExistsResult lastResult;

bool HasResult(const TExistsResult& result)
{
    return result.ObjectV5 || result.UserV5 || result.UserGroupV5 || result.Object;
}

// The firmware-5 kinds in bit order; the first match wins.
TExistsResult FindV5(TFirewallSession& session, const std::string& name, uint32_t kinds)
{
    TExistsResult found;
    const OFWObjectsV5_0::TFWObjectConfig& objects = session.GetObjectConfigV5();
    const OFWUsersV5_0::TFWUserConfig& users = session.GetUserConfigV5();
    // Stops at the first hit, so when two wanted kinds share a name the lower bit wins. Bits above
    // 8 are not looked at.
    for (int bit = 0; bit <= 8 && !HasResult(found); ++bit) {
        if (!(kinds & (1u << bit)))
            continue;
        switch (1u << bit) {
        case ekUserV5:
            found.UserV5 = users.FindUser(name);
            break;
        case ekUserGroupV5:
            found.UserGroupV5 = users.FindUserGroup(name);
            break;
        case ekHostV5:
            found.ObjectV5 = objects.FindHost(name);
            break;
        case ekNetworkV5:
            found.ObjectV5 = objects.FindNetwork(name);
            break;
        case ekServiceV5:
            found.ObjectV5 = objects.FindService(name);
            break;
        case ekProtocolV5:
            found.ObjectV5 = objects.FindProtocol(name);
            break;
        case ekHostGroupV5:
            found.ObjectV5 = objects.FindHostGroup(name);
            break;
        case ekNetworkGroupV5:
            found.ObjectV5 = objects.FindNetworkGroup(name);
            break;
        case ekServiceGroupV5:
            found.ObjectV5 = objects.FindServiceGroup(name);
            break;
        }
    }
    return found;
}

// The current-family bits as kinds of the object model.
TFWObjectTypes CurrentKinds(uint32_t kinds)
{
    struct Bit {
        TExistsKind Kind;
        TFWObjectType Type;
    };
    constexpr Bit bits[] = {{ekUser, fwoUSER},         {ekHost, fwoHOST},         {ekNetwork, fwoNETWORK},
                            {ekRange, fwoRANGE},       {ekService, fwoSERVICE},   {ekProtocol, fwoPROTOCOL},
                            {ekUserGroup, fwoUSERGROUP}, {ekGroup, fwoGROUP},     {ekServiceGroup, fwoSERVICEGROUP}};
    // Bits of the firmware-5 family have no entry in the table and are dropped; a set made only of
    // them gives 0.
    TFWObjectTypes types = 0;
    for (const Bit& bit : bits) {
        if (kinds & bit.Kind)
            types = TFWObjectTypes(types | KindSet({bit.Type}));
    }
    return types;
}

// The version set that names the session's family: bit 1 for the firmware-5
// family, bit 2 for every version of the current one.
uint32_t FamilyVersions(TCommandVersion version)
{
    // Version 1 gives 2; version 2 and version 5 both give 4.
    return version == 1 ? 1u << 1 : 1u << 2;
}

} // namespace

extern "C" bool CheckTypesAndVersionsCompatibility(uint32_t versions, uint32_t kinds)
{
    // Each family present in kinds must find a version of its own, so a mixed set needs both:
    // versions 6 passes, while 2 or 4 alone fails. An empty set of kinds passes.
    if ((kinds & kExistsKindsV5) && !(versions & (1u << 1)))
        return false;
    // The mask clears bits 0 and 1, leaving version 2 and up.
    if ((kinds & kExistsKindsCurrent) && !(versions & ~((1u << 2) - 1)))
        return false;
    return true;
}

extern "C" bool ObjectExists(const std::string& name, TFirewallSession* session, uint32_t kinds, bool checkVersion)
{
    // A container that cannot be loaded: the question has no answer.
    return GuardedExport("objectsmod", "ObjectExists", [&] {
        // Cleared before the early returns, so a refused question leaves no earlier find behind.
        lastResult = TExistsResult();
        const TCommandVersion version = session->GetCommandVersion();
        if (version == 0)
            return false;
        // FamilyVersions names a single family, so with this check on, a set mixing both families
        // is refused for every session.
        if (checkVersion && !CheckTypesAndVersionsCompatibility(FamilyVersions(version), kinds))
            return false;
        // Kinds of the other family are ignored here. When no current kind remains, the object
        // list is not even fetched.
        if (version == 1)
            lastResult = FindV5(*session, name, kinds);
        else if (const TFWObjectTypes types = CurrentKinds(kinds))
            lastResult.Object = session->GetObjectList().FindObjectOfKinds(name, types);
        return HasResult(lastResult);
    });
}

extern "C" const TExistsResult* GetLastExistsResult()
{
    return HasResult(lastResult) ? &lastResult : nullptr;
}

// The check is off because most sets below hold a bit of each family, which it would refuse; the
// session's version picks the bit that counts.
#define EXISTS_EXPORT(name, kinds)                                                                                     \
    extern "C" bool name(const std::string& objectName, TFirewallSession* session)                                     \
    {                                                                                                                  \
        return ObjectExists(objectName, session, kinds, false);                                                        \
    }
// Sets with bits of one family find nothing in a session of the other: HostGroupExists answers
// only at version 1, RangeExists only above it.
EXISTS_EXPORT(UserExists, ekUserV5 | ekUser)
EXISTS_EXPORT(HostExists, ekHostV5 | ekHost)
EXISTS_EXPORT(NetworkExists, ekNetworkV5 | ekNetwork)
EXISTS_EXPORT(ServiceExists, ekServiceV5 | ekService)
EXISTS_EXPORT(ProtocolExists, ekProtocolV5 | ekProtocol)
EXISTS_EXPORT(UserGroupExists, ekUserGroupV5 | ekUserGroup)
EXISTS_EXPORT(HostGroupExists, ekHostGroupV5)
EXISTS_EXPORT(NetworkGroupExists, ekNetworkGroupV5)
EXISTS_EXPORT(ServiceGroupExists, ekServiceGroupV5 | ekServiceGroup)
EXISTS_EXPORT(RangeExists, ekRange)
EXISTS_EXPORT(GroupExists, ekGroup)
