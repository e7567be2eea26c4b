#include "firewall/modules/src/rules/OQos.h"

#include "commonlib/ZelString.h"

#include <algorithm>

bool CacheQueueValidity(TQosId& entry)
{
    entry.CachedValid = entry.IsValid();
    return entry.CachedValid;
}

bool IsQueueUsed(const TQosId& entry)
{
    return entry.LocalFilterSlots.Count() + entry.GlobalFilterSlots.Count() > 0;
}

TQosConfig::TQosConfig(Bare)
{
}

TQosConfig::TQosConfig()
    : reference_(CreateBare())
    , localSlots_(std::make_unique<TSlotConfig>())
    , globalSlots_(std::make_unique<TSlotConfig>())
    , invalid_(std::make_unique<std::vector<TQosId*>>())
{
    ClearAll();
    RebuildInvalid();
}

std::unique_ptr<TQosConfig> TQosConfig::CreateBare()
{
    return std::unique_ptr<TQosConfig>(new TQosConfig(Bare {}));
}

void TQosConfig::Notify(TQosId* entry, TNotifyAction action)
{
    changeFlags_ |= kEntriesChanged;
    if (!invalid_)
        return;
    if (action == TNotifyAction::Added) {
        if (!CacheQueueValidity(*entry))
            invalid_->push_back(entry);
    } else {
        invalid_->erase(std::remove(invalid_->begin(), invalid_->end(), entry), invalid_->end());
    }
}

TQosId* TQosConfig::Add(std::unique_ptr<TQosId> entry)
{
    entries_.push_back(std::move(entry));
    Notify(entries_.back().get(), TNotifyAction::Added);
    return entries_.back().get();
}

void TQosConfig::Delete(int index)
{
    TQosId* entry = GetItem(index);
    Notify(entry, TNotifyAction::Deleted);
    entries_.erase(entries_.begin() + index);
}

std::unique_ptr<TQosId> TQosConfig::Extract(int index)
{
    TQosId* entry = GetItem(index);
    Notify(entry, TNotifyAction::Extracted);
    std::unique_ptr<TQosId> taken = std::move(entries_[static_cast<size_t>(index)]);
    entries_.erase(entries_.begin() + index);
    return taken;
}

void TQosConfig::Clear()
{
    while (!entries_.empty())
        Delete(Count() - 1);
    Bandwidth = MaxQueues = DropPolicy = 0;
    if (localSlots_)
        localSlots_->ClearSlots();
    if (globalSlots_)
        globalSlots_->ClearSlots();
    DropPolicyNames.Clear();
    if (invalid_)
        invalid_->clear();
}

void TQosConfig::ClearAll()
{
    Clear();
    if (reference_)
        reference_->Clear();
    changeFlags_ = 0;
}

void TQosConfig::RemoveUnused()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (!IsQueueUsed(*GetItem(i)))
            Delete(i);
}

void TQosConfig::Truncate(int index)
{
    if (index < 0 || index >= Count())
        return;
    while (Count() > index)
        Delete(Count() - 1);
}

int TQosConfig::IndexOfName(const std::string& name) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (SameText(GetItem(i)->Name, name))
            return i;
    return -1;
}

bool TQosConfig::RebuildInvalid()
{
    if (!invalid_)
        return true;
    invalid_->clear();
    for (const auto& entry : entries_)
        if (!CacheQueueValidity(*entry))
            invalid_->push_back(entry.get());
    return invalid_->empty();
}

void TQosConfigDiff::Clear()
{
    for (auto& list : lists_)
        list.clear();
}

void TQosConfigDiff::Compute(const TQosConfig& wanted, const TQosConfig& current)
{
    Clear();
    auto& append = lists_[static_cast<size_t>(TQosListKind::qlAppend)];
    auto& remove = lists_[static_cast<size_t>(TQosListKind::qlDelete)];
    auto& update = lists_[static_cast<size_t>(TQosListKind::qlUpdate)];
    for (int i = wanted.Count() - 1; i >= 0; --i) {
        TQosId* entry = wanted.GetItem(i);
        const int there = current.IndexOfName(entry->Name);
        if (there < 0)
            append.push_back(entry);
        else if (!entry->IsEqual(*current.GetItem(there), false))
            update.push_back(entry);
    }
    for (int i = current.Count() - 1; i >= 0; --i)
        if (wanted.IndexOfName(current.GetItem(i)->Name) < 0)
            remove.push_back(current.GetItem(i));
}
