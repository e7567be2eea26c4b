/*
 * Keeps the pairs in a std::map and calls Deleted for a pair only after it has left the map.
 */
#include "commonlib/BTree.h"

bool TBTree::Add(const std::string& key, void* pointer, bool replace)
{
    auto [it, added] = items_.try_emplace(key, pointer);
    if (added)
        return true;
    if (!replace)
        return false;
    void* old = it->second;
    it->second = pointer;
    // Adding the same pointer again keeps it in the tree, so it must not be handed over to be
    // freed.
    if (old != pointer)
        Deleted(key, old);
    return true;
}

bool TBTree::Exists(const std::string& key) const
{
    return items_.count(key) > 0;
}

void* TBTree::Find(const std::string& key) const
{
    const auto it = items_.find(key);
    return it == items_.end() ? nullptr : it->second;
}

bool TBTree::Remove(const std::string& key)
{
    const auto it = items_.find(key);
    if (it == items_.end())
        return false;
    // Copied because erase destroys the node that holds the key.
    const std::string removedKey = it->first;
    void* pointer = it->second;
    items_.erase(it);
    Deleted(removedKey, pointer);
    return true;
}

void TBTree::Clear()
{
    std::map<std::string, void*> removed;
    // Emptied first, so a Deleted that looks at the tree finds none of the pairs being removed.
    removed.swap(items_);
    for (const auto& [key, pointer] : removed)
        Deleted(key, pointer);
}

void TBTree::Deleted(const std::string&, void*)
{
}
