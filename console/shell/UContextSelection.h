#pragma once

// What the appliance menus ask of the selected project items: predicates on
// one item and helpers over a selection.

#include <functional>
#include <vector>

class TClient;
class TEntity;

using TEntityPredicate = bool (*)(const TEntity*);
using TEntityVector = std::vector<TEntity*>;

bool IsClientEntity(const TEntity* entity);
// A client with an address that is enabled.
bool IsEnabledClient(const TEntity* entity);
// An item with an address that is not a client, or an enabled client.
bool HasUsableAddress(const TEntity* entity);
// An enabled client of one of the maker's appliance kinds.
bool IsApplianceClient(const TEntity* entity);
bool IsManageableAppliance(const TEntity* entity);
// A manageable appliance whose "CurrentPartition" is known.
bool HasCurrentPartition(const TEntity* entity);
// An item that has a place of its own in a topology (not a link, a
// sub-topology or a kindless item).
bool IsPlacedItem(const TEntity* entity);
// A placed item with an address that is not a client, or is a manageable appliance.
bool IsReachableItem(const TEntity* entity);

// The index of the first item from start on that satisfies the predicate; -1 when none.
int FindFirstMatch(const TEntityVector& list, int start, TEntityPredicate predicate);
TEntityVector FilterList(const TEntityVector& list, TEntityPredicate predicate);
// 1 to maximum items, all satisfying the predicate.
bool AllMatchAtMost(const TEntityVector& list, int maximum, TEntityPredicate predicate);
// At least count items satisfy the predicate.
bool HasAtLeast(const TEntityVector& list, int count, TEntityPredicate predicate);
void KeepMatching(TEntityVector& list, TEntityPredicate predicate);
// The target cleared and given the matching items (all of them without a predicate).
void CopyMatching(const TEntityVector& source, TEntityVector& target, TEntityPredicate predicate);
