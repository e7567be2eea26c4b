#pragma once

// The QoS configuration of an appliance: its queues (made by the QoS module),
// and the difference that tells which queues a destination must append,
// delete or update.

#include "firewall/modules/src/rules/OSlot.h"

#include "commonlib/StringList.h"

#include <memory>
#include <string>
#include <vector>

// One QoS queue; the QoS module gives the kinds.
class TQosId {
public:
    virtual ~TQosId() = default;
    virtual bool IsValid() const = 0;
    // The same type, name and settings; with deep also the same slot lists.
    virtual bool IsEqual(const TQosId& other, bool deep) const = 0;

    std::string Name;
    bool CachedValid = false;
    // The filter slots that name the queue.
    TSlotList LocalFilterSlots, GlobalFilterSlots;
};

// The validity test stored in the entry's cache.
bool CacheQueueValidity(TQosId& entry);
// The entry's local plus global slot lists hold a slot.
bool IsQueueUsed(const TQosId& entry);

class TQosConfig {
public:
    enum class TNotifyAction { Added, Extracted, Deleted };
    static constexpr uint32_t kEntriesChanged = 4;

    // The full configuration: a bare reference configuration, two slot lists
    // and the invalid-queue list.
    TQosConfig();
    // Entries and drop policy names only.
    static std::unique_ptr<TQosConfig> CreateBare();
    TQosConfig(const TQosConfig&) = delete;
    TQosConfig& operator=(const TQosConfig&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }
    TQosId* GetItem(int index) const { return entries_.at(static_cast<size_t>(index)).get(); }
    TQosId* Add(std::unique_ptr<TQosId> entry);
    // Removes and frees the entry at index.
    void Delete(int index);
    std::unique_ptr<TQosId> Extract(int index);

    void Clear();
    void ClearAll();
    // Removes every queue that no local or global filter slot names.
    void RemoveUnused();
    // Removes every entry from index on; nothing for an index out of range.
    void Truncate(int index);
    // Without regard to case, from the last entry; -1 when none.
    int IndexOfName(const std::string& name) const;
    // True when no entry is invalid.
    bool RebuildInvalid();

    TQosConfig* Reference() const { return reference_.get(); }
    TSlotConfig* LocalSlots() const { return localSlots_.get(); }
    TSlotConfig* GlobalSlots() const { return globalSlots_.get(); }
    const std::vector<TQosId*>* InvalidQueues() const { return invalid_.get(); }
    uint32_t ChangeFlags() const { return changeFlags_; }

    int32_t Bandwidth = 0;
    int32_t MaxQueues = 0;
    int32_t DropPolicy = 0;
    TStringList DropPolicyNames;

private:
    struct Bare { };
    explicit TQosConfig(Bare);
    void Notify(TQosId* entry, TNotifyAction action);

    std::vector<std::unique_ptr<TQosId>> entries_;
    std::unique_ptr<TQosConfig> reference_;
    std::unique_ptr<TSlotConfig> localSlots_, globalSlots_;
    std::unique_ptr<std::vector<TQosId*>> invalid_;
    uint32_t changeFlags_ = 0;
};

enum class TQosListKind { qlAppend = 0, qlDelete = 1, qlUpdate = 2 };

class TQosConfigDiff {
public:
    void Clear();
    // What a configuration holding current must do to become wanted.
    void Compute(const TQosConfig& wanted, const TQosConfig& current);
    const std::vector<TQosId*>& GetList(TQosListKind kind) const { return lists_[static_cast<size_t>(kind)]; }

private:
    std::vector<TQosId*> lists_[3];
};
