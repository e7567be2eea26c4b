#pragma once

// The appliances chosen for each task kind of the update manager, with the
// per-appliance choices that the project keeps. Items name appliances by
// their client identifier, never by reference.

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelDateTime.h"
#include "firewall/modules/src/ZELVersion.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TUpdateKind : uint8_t {
    ukFirmware,
    ukBackup,
    ukRestore,
    ukPartitionBackup,
    ukObjectsDispatch,
    ukFilterDispatch,
    ukGlobalFilterDispatch,
    ukNatDispatch,
    ukUrlDispatch,
    ukZelDispatch,
    ukQosDispatch,
    ukScript,
    ukFilterSlotV9Dispatch,
    ukGlobalFilterSlotV9Dispatch,
};
constexpr int kUpdateKindCount = 14;
// The path of each kind's items in the project document.
extern const std::array<std::string_view, kUpdateKindCount> UpdateKindPaths;

struct TUpdateItem {
    virtual ~TUpdateItem() = default;
    int32_t ClientId = 0;
    bool BreakPoint = false;
    TDateTime LastUpdate = 0;     // stored as read, written back unchanged
    TDateTime LastSchedule = 0;
};

struct TVersionUpdateItem : TUpdateItem {
    TVersion Version;
    int32_t Storage = 0;
    TPath FileName;
    bool Patch = false;
};

struct TScriptUpdateItem : TUpdateItem {
    TPath FileName;
};

class TUpdateList {
public:
    explicit TUpdateList(TUpdateKind kind) : kind_(kind) {}
    TUpdateKind Kind() const { return kind_; }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }
    TUpdateItem* GetItem(int index) const { return items_.at(static_cast<size_t>(index)).get(); }

private:
    friend TUpdateItem* AddUpdateItem(TUpdateList& list);
    friend void RemoveUpdateItem(TUpdateList& list, int32_t clientId);
    friend void MoveUpdateItem(TUpdateList& list, int32_t clientId, int index);
// Moves the first item of the client to the index (clamped); nothing when there is none.
void MoveUpdateItem(TUpdateList& list, int32_t clientId, int index);
    TUpdateKind kind_;
    std::vector<std::unique_ptr<TUpdateItem>> items_;
};

class TUpdateLists {
public:
    TUpdateLists();
    void Clear();
    TUpdateList& GetList(TUpdateKind kind) { return lists_.at(kind); }
    const TUpdateList& GetList(TUpdateKind kind) const { return lists_.at(kind); }

private:
    std::vector<TUpdateList> lists_;
};

// A new item appended: a version item for ukFirmware, a script item for ukScript.
TUpdateItem* AddUpdateItem(TUpdateList& list);
TUpdateItem* FindUpdateItem(const TUpdateList& list, int32_t clientId);
int IndexOfUpdateItem(const TUpdateList& list, int32_t clientId);
void RemoveUpdateItem(TUpdateList& list, int32_t clientId);
// Moves the first item of the client to the index (clamped); nothing when there is none.
void MoveUpdateItem(TUpdateList& list, int32_t clientId, int index);
