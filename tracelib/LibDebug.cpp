/*
 * Keeps "name=value" strings unique by name under a mutex; the first value added stays until
 * removed.
 */
#include "tracelib/LibDebug.h"

#include <algorithm>

void TProcessNames::Add(const std::string& name, const std::string& value)
{
    std::lock_guard lock(lock_);
    if (Find(name) == entries_.end())
        entries_.push_back(name + "=" + value);
}

void TProcessNames::Remove(const std::string& name)
{
    std::lock_guard lock(lock_);
    if (auto entry = Find(name); entry != entries_.end())
        entries_.erase(entry);
}

// Callers must hold lock_. The '=' check stops "AB" from matching "ABC=1".
std::vector<std::string>::iterator TProcessNames::Find(const std::string& name)
{
    return std::find_if(entries_.begin(), entries_.end(), [&](const std::string& entry) {
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
    });
}
