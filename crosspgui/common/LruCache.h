#pragma once

#include <cstdint>
#include <algorithm>
#include <functional>
#include <map>

// Values by key, of which the least recently used go first once there are
// more than a limit. A value stays where it is until it is removed, so a
// pointer to it holds until then.
template <typename Key, typename Value>
class LruCache
{
public:
    // The value of key, made the most recently used; created (default
    // constructed) when missing.
    Value& obtain(const Key& key)
    {
        Entry& entry = entries[key];
        entry.used = ++clock;
        return entry.value;
    }
    // The value of key, null when missing; its use is not recorded.
    const Value* find(const Key& key) const
    {
        const auto found = entries.find(key);
        return found == entries.end() ? nullptr : &found->second.value;
    }
    bool contains(const Key& key) const { return entries.count(key) != 0; }
    int size() const { return int(entries.size()); }
    void remove(const Key& key) { entries.erase(key); }
    void removeIf(const std::function<bool(const Key&)>& matches)
    {
        std::erase_if(entries, [&](const auto& item) { return matches(item.first); });
    }
    // Drops the least recently used values beyond limit (at least one value
    // is kept), never the value of kept.
    void trim(int limit, const Key& kept)
    {
        while (int(entries.size()) > std::max(limit, 1)) {
            auto oldest = entries.end();
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->first != kept && (oldest == entries.end() || it->second.used < oldest->second.used))
                    oldest = it;
            }
            if (oldest == entries.end())
                return;
            entries.erase(oldest);
        }
    }

private:
    struct Entry {
        Value value{};
        std::uint64_t used = 0;
    };
    std::map<Key, Entry> entries;
    std::uint64_t clock = 0;
};
