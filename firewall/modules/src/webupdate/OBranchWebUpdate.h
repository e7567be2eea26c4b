#pragma once

// The firmware branch of older appliances, asked of the update server by
// serial number: one request holds at most ten appliances; the answer is a
// text of "serial;branch" lines.

#include "firewall/modules/src/ZELVersion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// From firmware 8.0.3 on an appliance is of the generic branch; an older one
// tells no branch, and the update server knows it by the serial number.
constexpr uint8_t kGenericBranch = 6;
bool BranchKnownByWebOnly(const TVersion& firmware);

// The update-server account as it was when the item was made.
struct TSupportDataItem {
    std::string Login, Password;
};

struct TBranchWebUpdateItem {
    uint8_t Branch = 0;   // 0 until the server answered
    std::string Serial;
    TSupportDataItem SupportData;
};

// The appliances of one request; a group cut from a longer list shares its items.
class TBranchWebUpdate {
public:
    void AddItem(const std::string& serial, const std::string& login, const std::string& password);
    // Without regard to case; -1 when none.
    int IndexOfSerial(const std::string& serial) const;
    // Each serial followed by CR LF, in list order.
    std::string SerialsText() const;
    std::vector<std::string> Serials() const;
    // Every "serial;branch" line of a listed serial sets its branch (0 when
    // the number is missing or bad); other lines are passed over.
    void ApplyAnswer(const std::string& answer);

    int Count() const { return static_cast<int>(items_.size()); }
    TBranchWebUpdateItem& operator[](int index) { return *items_[static_cast<size_t>(index)]; }
    const TBranchWebUpdateItem& operator[](int index) const { return *items_[static_cast<size_t>(index)]; }

private:
    friend class TBranchWebUpdateList;
    std::vector<std::shared_ptr<TBranchWebUpdateItem>> items_;
};

// Groups of at most ten appliances of a list, in list order, sharing its items.
class TBranchWebUpdateList {
public:
    static constexpr int kGroupSize = 10;
    explicit TBranchWebUpdateList(const TBranchWebUpdate& all);
    int Count() const { return static_cast<int>(groups_.size()); }
    TBranchWebUpdate& Group(int index) { return groups_[static_cast<size_t>(index)]; }

private:
    std::vector<TBranchWebUpdate> groups_;
};
