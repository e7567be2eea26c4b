#pragma once

// The QoS configuration of an appliance: the bandwidth reference, the drop
// policy and the queues (priority, class-based and monitoring queues) that
// filter rules name; a reference copy taken at loading tells what changed,
// and the difference lists tell which queues a writer must append, delete or
// update.

#include "firewall/modules/src/rules/OSlot.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelColors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSections;
class TQosConfig;

enum TQueueType : uint8_t { qtNone = 0, qtPriq = 1, qtCbq = 2, qtMonitoring = 3 };

// "PriQ", "CBQ", "Monitoring" (empty for qtNone).
std::string QueueTypeLongName(TQueueType type);
// "PriQ", "CBQ", "Mon": the stem of default names.
std::string QueueTypeShortName(TQueueType type);
// The word of the command lines: "PRIQ", or "CBQ" for CBQ and monitoring queues.
std::string QueueTypeCommandWord(TQueueType type);
// The type whose long name the text is (without regard to case); qtNone else.
TQueueType QueueTypeFromName(std::string_view name);

// A bandwidth: Kbit/s, or a percentage of the configuration's reference.
struct TQosBandwidth {
    uint32_t Amount = 0;
    bool IsPercent = false;
};

// A percentage is clamped to 0..100.
TQosBandwidth MakeQosBandwidth(uint32_t amount, bool isPercent);
// "500" or "50%": the form of the command lines and the list answers.
std::string QosBandwidthToText(TQosBandwidth value);
// "50%", "1.5Mb" (from 1000 Kbit/s on), "999Kb".
std::string QosBandwidthToDisplay(TQosBandwidth value);
// An empty text or a number that does not read gives defaultAmount; a
// trailing "%" makes a percentage.
TQosBandwidth QosBandwidthFromText(std::string_view text, uint32_t defaultAmount);
bool SameQosBandwidth(TQosBandwidth a, TQosBandwidth b);
// Below 0 when a is less than b; a percentage is reckoned against reference
// (with a reference of 0 a percentage sorts above any amount).
int32_t CompareQosBandwidth(TQosBandwidth a, TQosBandwidth b, uint32_t reference);

// The properties the setters and the edit frames name.
enum TQosProperty : uint8_t {
    qpNone = 0,
    qpName = 1,
    qpComment = 2,
    qpColor = 3,
    qpPriority = 7,
    qpMin = 8,
    qpMax = 9,
    qpMinRev = 10,
    qpMaxRev = 11,
};

// One QoS queue. Its IdName is the name it was created or loaded with and
// identifies it while the configuration is edited; Name is what is sent.
class TQosId {
public:
    TQosId() { TQosId::Clear(); }
    TQosId(TQosConfig* config, TQueueType type, const std::string& name);
    TQosId(const TQosId&) = delete;
    TQosId& operator=(const TQosId&) = delete;
    virtual ~TQosId() = default;

    // PRIQ and monitoring queues of a configuration; CBQ queues whose
    // percentages have a reference and whose minimum is not above the maximum.
    virtual bool IsValid() const;
    virtual void Clear();
    // The values and slot lists (not IdName nor the configuration); nothing
    // when they are the same already.
    virtual void Assign(const TQosId& source);
    // A queue of the target with the same IdName and values.
    virtual std::unique_ptr<TQosId> Clone(TQosConfig* target) const;
    // Same type, name and comment (without regard to case), colour, rate,
    // length and the type's values; withSlots also the same slot lists.
    virtual bool IsEqual(const TQosId& other, bool withSlots) const;
    // The positional list form: the type's long name, then its values.
    // Raises std::runtime_error for a malformed entry.
    virtual void FromStrings(const TStringList& fields);
    // The sectioned list form; std::runtime_error for an unknown type.
    virtual void ValuesFromSection(const std::string& section, TSections& answer);

    bool UpdateValid();
    bool IsUsed() const { return !LocalFilterSlots.empty() || !GlobalFilterSlots.empty(); }
    // Tells the configuration that the queue changed.
    void Changed();

    void SetColor(TColor value);
    void SetQueueType(TQueueType value);
    // PRIQ queues only (std::logic_error otherwise).
    void SetPriProp(uint8_t level);
    // qpName or qpComment; a text that differs only in letter case is no change.
    void SetStrProp(TQosProperty property, const std::string& text);
    // qpMin..qpMaxRev of CBQ queues (std::logic_error otherwise).
    void SetBdwProp(TQosProperty property, TQosBandwidth value);
    TQosBandwidth GetBdwProp(TQosProperty property) const;

    // 1 to 9 letters, digits, "-" or "_", and not reserved.
    static bool IsValidName(std::string_view name);
    static bool IsNameLengthValid(std::string_view name);
    static bool AreNameCharsValid(std::string_view name);
    // Not "anonymous", "broadcast" or "any".
    static bool IsNotReservedWord(std::string_view name);
    // Not reserved for the appliance's own objects (a leading digit, a prefix).
    static bool IsNotReservedName(std::string_view name);

    TQosConfig* Config = nullptr; // not owned
    std::string IdName;
    std::string Name;
    std::string Comment;
    TQueueType QueueType = qtNone;
    TColor Color = 0;
    uint32_t Rate = 0;   // read from the list answers, never sent
    uint32_t Length = 0; // likewise
    uint8_t PriqPri = 7; // 0 highest .. 7 lowest
    TQosBandwidth CbqMin, CbqMax, CbqMinRev, CbqMaxRev;
    // The filter slots whose rules name the queue (owned by the configuration's slot lists).
    std::vector<TSlot*> LocalFilterSlots, GlobalFilterSlots;
    bool CachedValid = false;

protected:
    // An all-zero CBQ queue is a monitoring queue.
    void BecomeMonitoringWhenUnbounded();
};

// The validity test stored in the entry's cache.
bool CacheQueueValidity(TQosId& entry);
bool IsQueueUsed(const TQosId& entry);

enum class TQosListKind { qlAppend = 0, qlDelete = 1, qlUpdate = 2 };

class TQosConfigDiff {
public:
    void Clear();
    // What a configuration holding current must do to become wanted.
    void Compute(const TQosConfig& wanted, const TQosConfig& current);
    const std::vector<TQosId*>& GetList(TQosListKind kind) const { return lists_[static_cast<size_t>(kind)]; }
    bool Empty() const;

private:
    std::vector<TQosId*> lists_[3];
};

class TQosConfig {
public:
    enum class TNotifyAction { Added, Extracted, Deleted };
    // Change flags.
    static constexpr uint32_t kBandwidthChanged = 1;
    static constexpr uint32_t kDropChanged = 2;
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
    // A new queue of this configuration, appended.
    TQosId* AddQId(const std::string& name, TQueueType type);
    // Removes and frees the entry at index.
    void Delete(int index);
    std::unique_ptr<TQosId> Extract(int index);
    std::unique_ptr<TQosId> Extract(TQosId* entry);
    int IndexOf(const TQosId* entry) const;

    // Empties the queues, the settings, the slot lists and the name counters
    // (the change flags stay).
    void Clear();
    // Clear of this and of the reference; no change flag.
    void ClearAll();
    // Removes every queue that no local or global filter slot names.
    void RemoveUnused();
    // Removes every entry from index on; nothing for an index out of range.
    void Truncate(int index);
    // Without regard to case, from the last entry; -1 when none.
    int IndexOfName(const std::string& name) const;
    int IndexOfIdName(const std::string& idName) const;
    // True when no entry is invalid.
    bool RebuildInvalid();

    // A queue's values changed: its validity and the queue list's change flag.
    void QIdChanged(TQosId* entry);
    // The settings and copies of source's queues.
    void AssignFrom(const TQosConfig& source);
    // The reference becomes a copy of this; no change flag, no difference.
    void Commit();
    // The difference lists against the reference (empty unless the queue list changed).
    void ComputeDiff();
    // Quick: a change flag is set; deep: the settings or the queues differ
    // from the reference (after ComputeDiff).
    bool IsModified(bool deep);
    bool GeneralUnchanged() const;
    bool QIdListsUnchanged() const { return diff_.Empty(); }
    const std::vector<TQosId*>& DiffList(TQosListKind kind) const { return diff_.GetList(kind); }
    // The queues of a type (the last queue first); empty for qtNone.
    const std::vector<TQosId*>& TypeList(TQueueType type);
    // The type's short name, "_" and its next counter, two digits at least.
    std::string NextDefaultName(TQueueType type);
    bool IsNameAvailable(const std::string& name) const;
    bool HasFlag(uint32_t flag) const { return (changeFlags_ & flag) != 0; }
    void SetBandwidth(uint32_t value);
    // An index outside the drop policies gives -1.
    void SetDrop(int32_t index);
    void SetMaxQIds(int32_t value) { MaxQueues = value; }

    TQosConfig* Reference() const { return reference_.get(); }
    TSlotConfig* LocalSlots() const { return localSlots_.get(); }
    TSlotConfig* GlobalSlots() const { return globalSlots_.get(); }
    const std::vector<TQosId*>* InvalidQueues() const { return invalid_.get(); }
    uint32_t ChangeFlags() const { return changeFlags_; }

    uint32_t Bandwidth = 0; // Kbit/s
    int32_t MaxQueues = 0;  // -1: not given by the appliance
    int32_t DropPolicy = 0; // index into DropPolicyNames, -1 none
    TStringList DropPolicyNames;

private:
    struct Bare { };
    explicit TQosConfig(Bare);
    void Notify(TQosId* entry, TNotifyAction action);
    void RebuildTypeList(TQueueType type);
    void SetFlag(uint32_t flag, bool set);

    std::vector<std::unique_ptr<TQosId>> entries_;
    std::unique_ptr<TQosConfig> reference_;
    std::unique_ptr<TSlotConfig> localSlots_, globalSlots_;
    std::unique_ptr<std::vector<TQosId*>> invalid_;
    uint32_t changeFlags_ = 0;
    std::array<std::vector<TQosId*>, 4> typeLists_;
    std::array<uint32_t, 4> nameCounters_{};
    TQosConfigDiff diff_;
};
