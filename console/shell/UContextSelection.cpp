/*
 * Answers questions about a single entity and about whole lists of entities. The single-entity
 * predicates build on one another, from the client cast up to the reachable item, and give false
 * for a null entity. The list helpers take a predicate as a plain function pointer and keep no
 * state. A null predicate matches nothing, except in CopyMatching, where it lets every item
 * through.
 */
#include "console/shell/UContextSelection.h"

#include "console/project/OObjects.h"

#include "commonlib/ZelString.h"

#include <algorithm>

namespace {

const TClient* AsClient(const TEntity* entity)
{
    return dynamic_cast<const TClient*>(entity);
}

} // namespace

bool IsClientEntity(const TEntity* entity)
{
    return AsClient(entity) != nullptr;
}

bool IsEnabledClient(const TEntity* entity)
{
    return IsClientEntity(entity) && !entity->Address().empty() && entity->Enabled;
}

bool HasUsableAddress(const TEntity* entity)
{
    if (entity == nullptr || entity->Address().empty())
        return false;
    // Enabled counts for clients only: another item with an address passes even when it is
    // disabled.
    return !IsClientEntity(entity) || entity->Enabled;
}

bool IsApplianceClient(const TEntity* entity)
{
    return IsEnabledClient(entity) && KindInSet(entity->ObjectType(), ManagedApplianceKinds);
}

bool IsManageableAppliance(const TEntity* entity)
{
    return IsApplianceClient(entity);
}

bool HasCurrentPartition(const TEntity* entity)
{
    // The first test also rules out null, so the attributes can be read after it.
    return IsManageableAppliance(entity)
        && !SameText(entity->Attributs().GetValue("CurrentPartition", "None"), "None");
}

bool IsPlacedItem(const TEntity* entity)
{
    if (entity == nullptr)
        return false;
    const uint8_t kind = entity->ObjectType();
    return kind != kKindNote && kind != kKindTopology && kind != kKindNone;
}

bool IsReachableItem(const TEntity* entity)
{
    return IsPlacedItem(entity) && !entity->Address().empty()
        && (!IsClientEntity(entity) || IsManageableAppliance(entity));
}

int FindFirstMatch(const TEntityVector& list, int start, TEntityPredicate predicate)
{
    // A start past the end skips the loop and gives -1, so a search can go on from the last hit
    // plus one.
    if (predicate == nullptr || start < 0)
        return -1;
    for (size_t i = static_cast<size_t>(start); i < list.size(); ++i)
        if (predicate(list[i]))
            return static_cast<int>(i);
    return -1;
}

TEntityVector FilterList(const TEntityVector& list, TEntityPredicate predicate)
{
    TEntityVector result;
    if (predicate != nullptr)
        std::copy_if(list.begin(), list.end(), std::back_inserter(result), predicate);
    return result;
}

bool AllMatchAtMost(const TEntityVector& list, int maximum, TEntityPredicate predicate)
{
    // A negative maximum must be refused before the cast, which would turn it into a huge size.
    // The empty list is refused here because all_of would accept it.
    if (predicate == nullptr || list.empty() || maximum < 0 || list.size() > static_cast<size_t>(maximum))
        return false;
    return std::all_of(list.begin(), list.end(), predicate);
}

bool HasAtLeast(const TEntityVector& list, int count, TEntityPredicate predicate)
{
    if (predicate == nullptr || list.empty() || list.size() < static_cast<size_t>(std::max(count, 0)))
        return false;
    return std::count_if(list.begin(), list.end(), predicate) >= count;
}

void KeepMatching(TEntityVector& list, TEntityPredicate predicate)
{
    if (predicate == nullptr) {
        list.clear();
        return;
    }
    // The kept items stay in their order, and the entities dropped from the list are not deleted.
    list.erase(std::remove_if(list.begin(), list.end(), [predicate](TEntity* e) { return !predicate(e); }),
               list.end());
}

void CopyMatching(const TEntityVector& source, TEntityVector& target, TEntityPredicate predicate)
{
    target.clear();
    for (TEntity* entity : source)
        if (predicate == nullptr || predicate(entity))
            target.push_back(entity);
}
