#include "firewall/modules/src/rules/OQos.h"

#include "firewall/modules/src/model/OFWObjectNames.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <unordered_map>

// ---- Queue types

namespace {

constexpr std::array<const char*, 4> kLongNames{"", "PriQ", "CBQ", "Monitoring"};
constexpr std::array<const char*, 4> kShortNames{"", "PriQ", "CBQ", "Mon"};
constexpr std::array<const char*, 4> kCommandWords{"", "PRIQ", "CBQ", "CBQ"};

size_t TypeIndex(TQueueType type)
{
    return type <= qtMonitoring ? type : 0;
}

TColor ColourOf(const std::string& text)
{
    TColor color = 0;
    return HexRGBToColor(text, color) ? color : 0;
}

uint32_t NumberOf(const std::string& text, uint32_t defaultValue)
{
    int64_t value;
    return TryStrToInt64(Trim(text), value) ? static_cast<uint32_t>(value) : defaultValue;
}

const TQosBandwidth kNoMinimum{0, false};
const TQosBandwidth kLeastMaximum{1, false};

} // namespace

std::string QueueTypeLongName(TQueueType type)
{
    return kLongNames[TypeIndex(type)];
}

std::string QueueTypeShortName(TQueueType type)
{
    return kShortNames[TypeIndex(type)];
}

std::string QueueTypeCommandWord(TQueueType type)
{
    return kCommandWords[TypeIndex(type)];
}

TQueueType QueueTypeFromName(std::string_view name)
{
    for (uint8_t t = qtPriq; t <= qtMonitoring; ++t)
        if (SameText(name, kLongNames[t]))
            return static_cast<TQueueType>(t);
    return qtNone;
}

// ---- Bandwidths

TQosBandwidth MakeQosBandwidth(uint32_t amount, bool isPercent)
{
    return {isPercent ? std::min<uint32_t>(amount, 100) : amount, isPercent};
}

std::string QosBandwidthToText(TQosBandwidth value)
{
    return std::to_string(value.Amount) + (value.IsPercent ? "%" : "");
}

std::string QosBandwidthToDisplay(TQosBandwidth value)
{
    if (value.IsPercent)
        return std::to_string(value.Amount) + "%";
    if (value.Amount <= 999)
        return std::to_string(value.Amount) + "Kb";
    // One decimal at most, and none when it is 0.
    const uint64_t tenths = (uint64_t(value.Amount) + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text + "Mb";
}

TQosBandwidth QosBandwidthFromText(std::string_view text, uint32_t defaultAmount)
{
    if (text.empty())
        return MakeQosBandwidth(defaultAmount, false);
    if (text.back() != '%')
        return MakeQosBandwidth(NumberOf(std::string(text), defaultAmount), false);
    const std::string digits(text.substr(0, text.size() - 1));
    return MakeQosBandwidth(digits.empty() ? defaultAmount : NumberOf(digits, defaultAmount), true);
}

bool SameQosBandwidth(TQosBandwidth a, TQosBandwidth b)
{
    return a.Amount == b.Amount && a.IsPercent == b.IsPercent;
}

int32_t CompareQosBandwidth(TQosBandwidth a, TQosBandwidth b, uint32_t reference)
{
    uint32_t difference;
    if (a.IsPercent == b.IsPercent)
        difference = a.Amount - b.Amount;
    else if (reference == 0)
        difference = uint32_t(a.IsPercent) - uint32_t(b.IsPercent);
    else if (a.IsPercent)
        difference = reference * a.Amount / 100 - b.Amount;
    else
        difference = a.Amount - reference * b.Amount / 100;
    return static_cast<int32_t>(difference);
}

// ---- Queues

TQosId::TQosId(TQosConfig* config, TQueueType type, const std::string& name)
    : Config(config)
{
    TQosId::Clear();
    IdName = Name = name;
    QueueType = type;
    UpdateValid();
}

bool TQosId::IsValid() const
{
    if (!Config)
        return false;
    if (QueueType == qtPriq || QueueType == qtMonitoring)
        return true;
    if (QueueType != qtCbq)
        return false;
    const uint32_t reference = Config->Bandwidth;
    const bool percent = CbqMin.IsPercent || CbqMax.IsPercent || CbqMinRev.IsPercent || CbqMaxRev.IsPercent;
    return (!percent || reference != 0) &&
           (CbqMax.Amount == 0 || CompareQosBandwidth(CbqMin, CbqMax, reference) <= 0) &&
           (CbqMaxRev.Amount == 0 || CompareQosBandwidth(CbqMinRev, CbqMaxRev, reference) <= 0);
}

void TQosId::Clear()
{
    LocalFilterSlots.clear();
    GlobalFilterSlots.clear();
    Name.clear();
    Comment.clear();
    Color = 0;
    QueueType = qtNone;
    Rate = Length = 0;
    PriqPri = 7;
    CbqMin = CbqMinRev = kNoMinimum;
    CbqMax = CbqMaxRev = kLeastMaximum;
}

void TQosId::Assign(const TQosId& source)
{
    if (IsEqual(source, true))
        return;
    Name = source.Name;
    Comment = source.Comment;
    Color = source.Color;
    QueueType = source.QueueType;
    Rate = source.Rate;
    Length = source.Length;
    PriqPri = source.PriqPri;
    CbqMin = source.CbqMin;
    CbqMax = source.CbqMax;
    CbqMinRev = source.CbqMinRev;
    CbqMaxRev = source.CbqMaxRev;
    LocalFilterSlots = source.LocalFilterSlots;
    GlobalFilterSlots = source.GlobalFilterSlots;
    Changed();
}

std::unique_ptr<TQosId> TQosId::Clone(TQosConfig* target) const
{
    auto copy = std::make_unique<TQosId>(target, qtNone, IdName);
    copy->Assign(*this);
    copy->UpdateValid();
    return copy;
}

bool TQosId::IsEqual(const TQosId& other, bool withSlots) const
{
    if (QueueType != other.QueueType || !SameText(Name, other.Name) || !SameText(Comment, other.Comment) ||
        Color != other.Color || Rate != other.Rate || Length != other.Length)
        return false;
    if (withSlots && (LocalFilterSlots != other.LocalFilterSlots || GlobalFilterSlots != other.GlobalFilterSlots))
        return false;
    switch (QueueType) {
    case qtPriq:
        return PriqPri == other.PriqPri;
    case qtCbq:
        return SameQosBandwidth(CbqMin, other.CbqMin) && SameQosBandwidth(CbqMax, other.CbqMax) &&
               SameQosBandwidth(CbqMinRev, other.CbqMinRev) && SameQosBandwidth(CbqMaxRev, other.CbqMaxRev);
    case qtMonitoring:
        return true;
    default:
        throw std::logic_error("SameQId - QueueType not set");
    }
}

void TQosId::BecomeMonitoringWhenUnbounded()
{
    if (CbqMin.Amount == 0 && CbqMax.Amount == 0 && CbqMinRev.Amount == 0 && CbqMaxRev.Amount == 0) {
        QueueType = qtMonitoring;
        CbqMax = CbqMaxRev = kLeastMaximum;
    }
}

namespace {

// A priority level 0..7; anything else reads as 7.
uint8_t PriorityOf(const std::string& text)
{
    const uint32_t level = NumberOf(text, 7);
    return level <= 7 ? static_cast<uint8_t>(level) : 7;
}

} // namespace

void TQosId::FromStrings(const TStringList& fields)
{
    if (fields.Count() == 0)
        throw std::runtime_error("TQosId.FromStrings - no value to parse");
    const auto field = [&](int i) { return i < fields.Count() ? fields[i] : std::string(); };
    switch (QueueTypeFromName(fields[0])) {
    case qtPriq:
        if (fields.Count() < 2)
            throw std::runtime_error("TQosId.FromStrings - Priq field(s) missing");
        QueueType = qtPriq;
        CbqMin = CbqMinRev = kNoMinimum;
        CbqMax = CbqMaxRev = kLeastMaximum;
        SetPriProp(PriorityOf(field(1)));
        Rate = NumberOf(field(2), 0);
        Length = NumberOf(field(3), 0);
        if (fields.Count() > 4)
            Color = ColourOf(field(4));
        break;
    case qtCbq:
        if (fields.Count() < 5)
            throw std::runtime_error("TQosId.FromStrings - Cbq field(s) missing");
        QueueType = qtCbq;
        PriqPri = 7;
        CbqMaxRev = QosBandwidthFromText(field(4), 0);
        CbqMinRev = QosBandwidthFromText(field(3), 0);
        CbqMax = QosBandwidthFromText(field(2), 0);
        CbqMin = QosBandwidthFromText(field(1), 0);
        Rate = NumberOf(field(5), 0);
        Length = NumberOf(field(6), 0);
        if (fields.Count() > 7)
            Color = ColourOf(field(7));
        BecomeMonitoringWhenUnbounded();
        break;
    default:
        throw std::runtime_error("TQosId.FromStrings - invalid queue type found");
    }
    Changed();
}

void TQosId::ValuesFromSection(const std::string& section, TSections& answer)
{
    if (section.empty())
        throw std::logic_error("TQosId.ValuesFromSection - no section name");
    const auto read = [&](const char* key) { return answer.ReadString(section, key, ""); };
    Name = answer.ReadString(section, "Name", Name);
    Comment = read("Comment");
    switch (QueueTypeFromName(read("Type"))) {
    case qtPriq:
        QueueType = qtPriq;
        CbqMin = CbqMinRev = kNoMinimum;
        CbqMax = CbqMaxRev = kLeastMaximum;
        SetPriProp(PriorityOf(answer.ReadString(section, "Priority", "7")));
        break;
    case qtCbq:
        QueueType = qtCbq;
        PriqPri = 7;
        CbqMaxRev = QosBandwidthFromText(read("Max_rev"), 0);
        CbqMinRev = QosBandwidthFromText(read("Min_rev"), 0);
        CbqMax = QosBandwidthFromText(read("Max"), 0);
        CbqMin = QosBandwidthFromText(read("Min"), 0);
        BecomeMonitoringWhenUnbounded();
        break;
    default:
        throw std::runtime_error("TQosId.ValuesFromSection - invalid queue type found");
    }
    Rate = 0;
    Length = NumberOf(read("Length"), 0);
    Color = ColourOf(read("Color"));
    Changed();
}

bool TQosId::UpdateValid()
{
    return CacheQueueValidity(*this);
}

void TQosId::Changed()
{
    if (Config)
        Config->QIdChanged(this);
}

void TQosId::SetColor(TColor value)
{
    if (Color == value)
        return;
    Color = value;
    Changed();
}

void TQosId::SetQueueType(TQueueType value)
{
    if (QueueType == value)
        return;
    QueueType = value;
    Changed();
}

void TQosId::SetPriProp(uint8_t level)
{
    if (QueueType != qtPriq)
        throw std::logic_error("SetPriProp - QueueType does not match");
    if (PriqPri == level)
        return;
    PriqPri = level;
    Changed();
}

void TQosId::SetStrProp(TQosProperty property, const std::string& text)
{
    std::string* field = property == qpName ? &Name : property == qpComment ? &Comment : nullptr;
    if (!field)
        throw std::logic_error("SetStrProp - unrecognized property");
    if (SameText(*field, text))
        return;
    *field = text;
    Changed();
}

namespace {

TQosBandwidth* BandwidthField(TQosId& queue, TQosProperty property)
{
    switch (property) {
    case qpMin: return &queue.CbqMin;
    case qpMax: return &queue.CbqMax;
    case qpMinRev: return &queue.CbqMinRev;
    case qpMaxRev: return &queue.CbqMaxRev;
    default: return nullptr;
    }
}

} // namespace

void TQosId::SetBdwProp(TQosProperty property, TQosBandwidth value)
{
    if (QueueType != qtCbq)
        throw std::logic_error("SetBdwProp - QueueType does not match");
    TQosBandwidth* field = BandwidthField(*this, property);
    if (!field)
        throw std::logic_error("SetBdwProp - unrecognized property");
    if (SameQosBandwidth(*field, value))
        return;
    *field = value;
    Changed();
}

TQosBandwidth TQosId::GetBdwProp(TQosProperty property) const
{
    const TQosBandwidth* field = BandwidthField(const_cast<TQosId&>(*this), property);
    return field ? *field : kNoMinimum;
}

bool TQosId::IsNameLengthValid(std::string_view name)
{
    return !name.empty() && name.size() <= 9;
}

bool TQosId::AreNameCharsValid(std::string_view name)
{
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

bool TQosId::IsNotReservedWord(std::string_view name)
{
    return !IsPseudoObjectName(name);
}

bool TQosId::IsNotReservedName(std::string_view name)
{
    return !IsReservedObjectName(name);
}

bool TQosId::IsValidName(std::string_view name)
{
    return IsNotReservedName(name) && IsNameLengthValid(name) && AreNameCharsValid(name);
}

bool CacheQueueValidity(TQosId& entry)
{
    entry.CachedValid = entry.IsValid();
    return entry.CachedValid;
}

bool IsQueueUsed(const TQosId& entry)
{
    return entry.IsUsed();
}

// ---- Configuration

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
        std::erase(*invalid_, entry);
    }
}

TQosId* TQosConfig::Add(std::unique_ptr<TQosId> entry)
{
    entries_.push_back(std::move(entry));
    Notify(entries_.back().get(), TNotifyAction::Added);
    return entries_.back().get();
}

TQosId* TQosConfig::AddQId(const std::string& name, TQueueType type)
{
    return Add(std::make_unique<TQosId>(this, type, name));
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

std::unique_ptr<TQosId> TQosConfig::Extract(TQosId* entry)
{
    const int index = IndexOf(entry);
    return index < 0 ? nullptr : Extract(index);
}

int TQosConfig::IndexOf(const TQosId* entry) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i) == entry)
            return i;
    return -1;
}

void TQosConfig::Clear()
{
    while (!entries_.empty())
        Delete(Count() - 1);
    Bandwidth = 0;
    MaxQueues = DropPolicy = 0;
    if (localSlots_)
        localSlots_->ClearSlots();
    if (globalSlots_)
        globalSlots_->ClearSlots();
    DropPolicyNames.Clear();
    if (invalid_)
        invalid_->clear();
    for (auto& list : typeLists_)
        list.clear();
    nameCounters_.fill(0);
    diff_.Clear();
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

int TQosConfig::IndexOfIdName(const std::string& idName) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (SameText(GetItem(i)->IdName, idName))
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

void TQosConfig::QIdChanged(TQosId* entry)
{
    if (!reference_ || IndexOf(entry) < 0)
        return;
    const bool valid = entry->UpdateValid();
    const bool listed = std::find(invalid_->begin(), invalid_->end(), entry) != invalid_->end();
    if (!valid && !listed)
        invalid_->push_back(entry);
    else if (valid && listed)
        std::erase(*invalid_, entry);
    if (HasFlag(kEntriesChanged))
        return;
    const int known = reference_->IndexOfIdName(entry->IdName);
    if (known < 0)
        throw std::logic_error("item missing from reference, but qid list is not flagged \"modified\"");
    if (!entry->IsEqual(*reference_->GetItem(known), true))
        changeFlags_ |= kEntriesChanged;
}

void TQosConfig::AssignFrom(const TQosConfig& source)
{
    Clear();
    Bandwidth = source.Bandwidth;
    MaxQueues = source.MaxQueues;
    DropPolicy = source.DropPolicy;
    DropPolicyNames.AddStrings(source.DropPolicyNames);
    for (int i = 0; i < source.Count(); ++i)
        Add(source.GetItem(i)->Clone(this));
}

void TQosConfig::Commit()
{
    reference_->AssignFrom(*this);
    changeFlags_ = 0;
    for (uint8_t type = qtPriq; type <= qtMonitoring; ++type)
        RebuildTypeList(static_cast<TQueueType>(type));
    diff_.Clear();
}

void TQosConfig::ComputeDiff()
{
    diff_.Clear();
    if (HasFlag(kEntriesChanged) && reference_)
        diff_.Compute(*this, *reference_);
}

bool TQosConfig::IsModified(bool deep)
{
    if (!deep)
        return changeFlags_ != 0;
    ComputeDiff();
    return !(GeneralUnchanged() && QIdListsUnchanged());
}

bool TQosConfig::GeneralUnchanged() const
{
    return !reference_ || (reference_->Bandwidth == Bandwidth && reference_->DropPolicy == DropPolicy);
}

const std::vector<TQosId*>& TQosConfig::TypeList(TQueueType type)
{
    if (HasFlag(kEntriesChanged))
        RebuildTypeList(type);
    return typeLists_[TypeIndex(type)];
}

void TQosConfig::RebuildTypeList(TQueueType type)
{
    if (TypeIndex(type) == qtNone)
        return;
    std::vector<TQosId*>& list = typeLists_[type];
    list.clear();
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItem(i)->QueueType == type)
            list.push_back(GetItem(i));
}

std::string TQosConfig::NextDefaultName(TQueueType type)
{
    const size_t index = TypeIndex(type);
    char number[16];
    std::snprintf(number, sizeof number, "%.2u", ++nameCounters_[index]);
    return QueueTypeShortName(type) + "_" + number;
}

bool TQosConfig::IsNameAvailable(const std::string& name) const
{
    return TQosId::IsValidName(name) && IndexOfName(name) == -1;
}

void TQosConfig::SetFlag(uint32_t flag, bool set)
{
    changeFlags_ = set ? changeFlags_ | flag : changeFlags_ & ~flag;
}

void TQosConfig::SetBandwidth(uint32_t value)
{
    if (value == Bandwidth)
        return;
    Bandwidth = value;
    RebuildInvalid();
    if (reference_)
        SetFlag(kBandwidthChanged, value != reference_->Bandwidth);
}

void TQosConfig::SetDrop(int32_t index)
{
    if (index == DropPolicy)
        return;
    DropPolicy = index >= 0 && index < DropPolicyNames.Count() ? index : -1;
    if (reference_)
        SetFlag(kDropChanged, DropPolicy != reference_->DropPolicy);
}

// ---- Differences

void TQosConfigDiff::Clear()
{
    for (auto& list : lists_)
        list.clear();
}

bool TQosConfigDiff::Empty() const
{
    return std::all_of(std::begin(lists_), std::end(lists_), [](const auto& list) { return list.empty(); });
}

void TQosConfigDiff::Compute(const TQosConfig& wanted, const TQosConfig& current)
{
    Clear();
    auto& append = lists_[static_cast<size_t>(TQosListKind::qlAppend)];
    auto& remove = lists_[static_cast<size_t>(TQosListKind::qlDelete)];
    auto& update = lists_[static_cast<size_t>(TQosListKind::qlUpdate)];
    // The last queue of each name (without regard to case), as IndexOfName finds it.
    const auto byName = [](const TQosConfig& config) {
        std::unordered_map<std::string, TQosId*> names;
        for (int i = 0; i < config.Count(); ++i)
            names[LowerCaseStr(config.GetItem(i)->Name)] = config.GetItem(i);
        return names;
    };
    const auto wantedNames = byName(wanted), currentNames = byName(current);
    for (int i = wanted.Count() - 1; i >= 0; --i) {
        TQosId* entry = wanted.GetItem(i);
        const auto there = currentNames.find(LowerCaseStr(entry->Name));
        if (there == currentNames.end())
            append.push_back(entry);
        else if (!entry->IsEqual(*there->second, false))
            update.push_back(entry);
    }
    for (int i = current.Count() - 1; i >= 0; --i)
        if (!wantedNames.count(LowerCaseStr(current.GetItem(i)->Name)))
            remove.push_back(current.GetItem(i));
}
