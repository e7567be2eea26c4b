/*
 * Keeps one list of chosen appliances per update task kind, with items looked up by client
 * identifier. The lists sit at the position of their kind's number, and the kind also decides
 * which item type AddUpdateItem creates. Find, remove and move act on the first item with the
 * identifier, as adding does not check for duplicates.
 */
#include "console/project/OUpdateObjects.h"

#include <algorithm>

// The order must follow TUpdateKind: ukScript is 11 and its path stands at index 11.
const std::array<std::string_view, kUpdateKindCount> UpdateKindPaths{
    "Updates/Version/FwUpdate",       "Updates/Configuration/FwBackup", "Updates/Configuration/FwRestore",
    "Updates/Partition/FwBackup",     "Updates/ObjectsDispatching",     "Updates/FilteringDispatching",
    "Updates/GlobalFilteringDispatching", "Updates/NATDispatching",     "Updates/URLDispatching",
    "Updates/ZELDispatching",         "Updates/QOSDispatching",         "Updates/Script",
    "Updates/filterSlotV9Dispatching", "Updates/filterSlotGlobalV9Dispatching"};

TUpdateLists::TUpdateLists()
{
    // Ascending order puts each list where GetList looks for it with at(kind).
    for (int kind = 0; kind < kUpdateKindCount; ++kind)
        lists_.emplace_back(static_cast<TUpdateKind>(kind));
}

void TUpdateLists::Clear()
{
    for (TUpdateList& list : lists_)
        list.Clear();
}

TUpdateItem* AddUpdateItem(TUpdateList& list)
{
    std::unique_ptr<TUpdateItem> item;
    if (list.Kind() == ukFirmware)
        item = std::make_unique<TVersionUpdateItem>();
    else if (list.Kind() == ukScript)
        item = std::make_unique<TScriptUpdateItem>();
    else
        item = std::make_unique<TUpdateItem>();
    // The caller sets ClientId, which is 0 until then. The returned pointer survives later
    // additions and moves, but not removal of the item.
    list.items_.push_back(std::move(item));
    return list.items_.back().get();
}

int IndexOfUpdateItem(const TUpdateList& list, int32_t clientId)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetItem(i)->ClientId == clientId)
            return i;
    return -1;
}

TUpdateItem* FindUpdateItem(const TUpdateList& list, int32_t clientId)
{
    const int index = IndexOfUpdateItem(list, clientId);
    return index < 0 ? nullptr : list.GetItem(index);
}

void RemoveUpdateItem(TUpdateList& list, int32_t clientId)
{
    const int index = IndexOfUpdateItem(list, clientId);
    if (index >= 0)
        list.items_.erase(list.items_.begin() + index);
}

void MoveUpdateItem(TUpdateList& list, int32_t clientId, int index)
{
    const int from = IndexOfUpdateItem(list, clientId);
    if (from < 0)
        return;
    std::unique_ptr<TUpdateItem> item = std::move(list.items_[static_cast<size_t>(from)]);
    list.items_.erase(list.items_.begin() + from);
    // Clamped after the erase, so the index counts without the moved item: in A, B, C, D, moving A
    // to 2 gives B, C, A, D, and 9 becomes 3, the end.
    const int to = std::clamp(index, 0, list.Count());
    list.items_.insert(list.items_.begin() + to, std::move(item));
}
