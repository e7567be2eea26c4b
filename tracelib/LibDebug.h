#pragma once

#include <mutex>
#include <string>
#include <vector>

// The table of process names that the family's programs announce, one entry
// "name=value" per name. Nothing in this system reads it back.
class TProcessNames {
public:
    // Adds the entry unless one with that name exists.
    void Add(const std::string& name, const std::string& value);
    // Removes the entry with that name, when there is one.
    void Remove(const std::string& name);

private:
    std::vector<std::string>::iterator Find(const std::string& name);

    std::mutex lock_;
    std::vector<std::string> entries_;
};
