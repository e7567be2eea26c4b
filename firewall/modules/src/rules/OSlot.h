#pragma once

// The slot list of one rule kind as the appliance reports it.

#include "commonlib/ZelDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSlot {
public:
    explicit TSlot(int32_t number)
        : Number(number)
    {
    }

    int32_t Number;
    std::string Name;
    std::string Comment;
    TDateTime ProgrammedTime = 0; // a time of day
    TDateTime LastModification = 0;
};

// The slots in the order the appliance listed them; owns them.
class TSlotList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TSlot* GetItem(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    TSlot* Add(std::unique_ptr<TSlot> slot);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TSlot>> items_;
};

class TSlotConfig {
public:
    // The first slot with that number, or null.
    TSlot* FindSlot(int32_t number) const;
    // Empties the list; active slot and flag stay.
    void ClearSlots() { Slots.Clear(); }
    // Null when a slot of that number is listed already.
    TSlot* AddSlot(const std::string& name, int32_t number);
    // An error box when the active slot is above 0 and not listed.
    void CheckActiveSlot() const;

    int32_t ActiveSlot = -1; // -1: none, or never read
    bool Synchronised = false;
    TSlotList Slots;
};
