/*
 * Finds enabled filter rules that can have no effect because an earlier rule already takes their
 * traffic. TakeAnalysisSnapshot turns the rules and the objects they name into plain ranges, names
 * and flags; FindHiddenRules then works on that snapshot alone, which lets TWarningComputer run it
 * on its own thread. For each enabled rule, indexes built from the earlier rules propose
 * candidates, and IsCoveredBy has the final say. The indexes must propose at least whatever
 * IsCoveredBy would accept, so a change to the cover tests needs a matching change in the indexes.
 * Results return through calls queued on relay_.
 */
#include "firewall/modules/filter/src/FilterAnalysis.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr TFWObjectTypes kAddressKinds = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });
constexpr TFWObjectTypes kServiceKinds = KindSet({ fwoSERVICE, fwoSERVICEGROUP });

bool IsAnyName(const std::string& name)
{
    return SameText(name, ObjectAny().Value) || SameText(name, ObjectAny().GetName());
}

// Walks nested service groups down to their services. The visited set ends the recursion when
// groups contain each other and spares a second walk of a group reached twice. A service whose
// first port is not a number adds nothing.
void CollectServiceRanges(TFWObjectV2& object, TServiceRangeManager& ports, std::set<const TFWObjectV2*>& visited)
{
    if (object.Kind == fwoSERVICE) {
        auto& service = static_cast<TFWServiceV2&>(object);
        int32_t low = 0, high = 0;
        const std::string& port = service.GetPort();
        const std::string& last = service.GetToPort();
        if (std::from_chars(port.data(), port.data() + port.size(), low).ec != std::errc())
            return;
        // Without a readable upper port the service is a single port: "80" with an empty end gives
        // 80 to 80.
        if (last.empty() || std::from_chars(last.data(), last.data() + last.size(), high).ec != std::errc())
            high = low;
        ports.AddRange(low, high, service.GetProtocol() != 1);
    } else if (object.Kind == fwoSERVICEGROUP && visited.insert(&object).second) {
        TFWObjectSortedList& members = static_cast<TFWServiceGroupV2&>(object).GetMembers();
        for (int i = 0; i < members.GetCount(); ++i)
            CollectServiceRanges(*members.GetItem(i), ports, visited);
    }
}

// Gathers the names of the members at all depths, so that belonging to a nested group is a single
// set lookup later. Names are stored in upper case; whoever searches the set must convert the name
// in the same way, as Holds does.
void CollectMemberNames(TFWObjectV2& object, std::set<std::string>& names, std::set<const TFWObjectV2*>& visited)
{
    if ((object.Kind != fwoGROUP && object.Kind != fwoSERVICEGROUP) || !visited.insert(&object).second)
        return;
    TFWObjectSortedList& members = static_cast<TFWMemberGroup&>(object).GetMembers();
    for (int i = 0; i < members.GetCount(); ++i) {
        TFWObjectV2* member = members.GetItem(i);
        names.insert(UpperCaseStr(member->GetDisplayName()));
        CollectMemberNames(*member, names, visited);
    }
}

// Builds the snapshot: each object named is looked up and expanded once.
class TSnapshotMaker {
public:
    TSnapshotMaker(TAnalysisSnapshot& snapshot, TFWObjectV2List* objects)
        : snapshot_(snapshot)
        , objects_(objects)
    {
    }

    // An object name takes precedence over a literal address. A literal address fills Ranges but
    // leaves Object null, and EndpointCovered then accepts nothing but an earlier "any" for it.
    void Endpoint(TAnalysisEndpoint& endpoint, const std::string& user, const std::string& object,
        const std::string& address, const std::string& mask, bool negated)
    {
        endpoint.User = user;
        endpoint.Negated = negated;
        TIPRangeList ranges;
        if (!object.empty()) {
            endpoint.Any = IsAnyName(object);
            if (!endpoint.Any)
                endpoint.Object = Find(object, kAddressKinds, &ranges, nullptr);
        } else if (!address.empty()) {
            if (mask.empty())
                ranges.AddAddress(address);
            else
                ranges.AddNetwork(address, mask);
        }
        // Negation is worked into the ranges here, so later range comparisons need not look at
        // Negated. An object that gave no ranges stays without them: turned round, "nothing known"
        // would become "all addresses".
        if (ranges.Count() > 0 && negated)
            ranges.Invert();
        endpoint.Ranges = ranges.Values();
    }

    void Port(TAnalysisPort& port, const std::string& name, TPortOperator op, const std::string& protocol)
    {
        port.Operator = op;
        port.Any = IsAnyName(name);
        TServiceRangeManager ranges;
        if (!port.Any && !name.empty())
            port.Object = Find(name, kServiceKinds, nullptr, &ranges);
        // A name that matches no service object may still be a number or a range: "80:90" gives 80
        // to 90, while "80" has no colon, so substr takes the whole text and both bounds are 80.
        if (!port.Object && IsPortOrPortRange(name)) {
            const size_t colon = name.find(':');
            const int low = std::stoi(name.substr(0, colon));
            const int high = colon == std::string::npos ? low : std::stoi(name.substr(colon + 1));
            ranges.AddRange(low, high, SameText(protocol, "tcp"));
        }
        if (ranges.Count() > 0)
            ApplyOperator(ranges, op);
        port.Tcp = ranges.TcpPorts.Values();
        port.Udp = ranges.UdpPorts.Values();
    }

private:
    // Replaces the ports by those the operator selects: 1 takes the complement, 2 the ports below
    // the first one, 3 those above it, and other values leave the lists alone. With operator 2,
    // port 1024 becomes the ports below 1024.
    static void ApplyOperator(TServiceRangeManager& ranges, TPortOperator op)
    {
        for (TPortRangeList* list : { &ranges.TcpPorts, &ranges.UdpPorts }) {
            if (op == 1) {
                list->Invert();
            } else if ((op == 2 || op == 3) && list->Count() > 0) {
                // The bound is copied out first, because Clear drops the item it is read from.
                const int32_t first = list->GetItem(0)->Low;
                list->Clear();
                if (op == 2)
                    list->AddBelow(first);
                else
                    list->AddAbove(first);
            }
        }
    }

    // The outcome of one lookup. A null Object records a name that was not found, so that it isn't
    // looked up again for the next rule. The object itself belongs to the snapshot and outlives
    // this cache.
    struct TCached {
        TAnalysisObject* Object = nullptr;
        TIPRangeList Addresses;
        TServiceRangeManager Ports;
    };

    // Returns the same pointer for the same name and kinds throughout a snapshot. The cover tests
    // and TEndpointIndex rely on this when they compare objects by pointer. Callers pass either
    // addresses or ports, matching kinds.
    const TAnalysisObject* Find(const std::string& name, TFWObjectTypes kinds, TIPRangeList* addresses,
        TServiceRangeManager* ports)
    {
        // The prefix keeps an address object and a service object of the same name apart.
        const std::string key = (kinds == kAddressKinds ? "A:" : "S:") + UpperCaseStr(name);
        auto found = cache_.find(key);
        if (found == cache_.end()) {
            auto cached = std::make_unique<TCached>();
            if (TFWObjectV2* object = Lookup(name, kinds)) {
                auto made = std::make_unique<TAnalysisObject>();
                made->Name = object->GetDisplayName();
                made->Kind = object->Kind;
                made->DynamicHost = object->Kind == fwoHOST && static_cast<TFWHostV2*>(object)->GetResolve() == 2;
                std::set<const TFWObjectV2*> visited;
                CollectMemberNames(*object, made->Members, visited);
                if (addresses)
                    GetObjectRanges(*object, cached->Addresses);
                else
                    GetServiceRanges(*object, cached->Ports);
                cached->Object = made.get();
                snapshot_.Objects.emplace(key, std::move(made));
            }
            found = cache_.emplace(key, std::move(cached)).first;
        }
        // The caller's own list is filled, since Endpoint and Port go on to invert or replace its
        // content while the cached ranges serve later rules.
        if (addresses)
            addresses->Assign(found->second->Addresses);
        if (ports)
            ports->Assign(found->second->Ports);
        return found->second->Object;
    }

    TFWObjectV2* Lookup(const std::string& name, TFWObjectTypes kinds)
    {
        if (!objects_)
            return nullptr;
        try {
            // A load error is treated like an unknown name: the analysis goes on, and the endpoint
            // or port is left without an object. Find caches that result too, so the failed load
            // isn't repeated for the same name.
            return objects_->FindObjectOfKinds(name, kinds);
        } catch (const EObjectLoadError& e) {
            DebugWriteLog("filter", std::string("Analysis without objects: ") + e.what(), 0);
            return nullptr;
        }
    }

    TAnalysisSnapshot& snapshot_;
    TFWObjectV2List* objects_;
    std::map<std::string, std::unique_ptr<TCached>> cache_;
};

bool IsGroup(const TAnalysisObject& object)
{
    return object.Kind == fwoGROUP || object.Kind == fwoSERVICEGROUP;
}

bool Holds(const TAnalysisObject& group, const TAnalysisObject& object)
{
    return IsGroup(group) && !group.Members.empty() && group.Members.count(UpperCaseStr(object.Name)) > 0;
}

// Merged ranges inside merged ranges; their bounds first, which settles most pairs.
bool Included(const TAnalysisRanges& inner, const TAnalysisRanges& outer)
{
    // PortCovered relies on this: a rule with TCP ports alone has an empty UDP list, which must
    // not stand in the way of the cover.
    if (inner.Empty())
        return true;
    if (outer.Empty() || inner.Low() < outer.Low() || inner.High() > outer.High())
        return false;
    return rangealgebra::IsIncludedSorted(inner.Values(), outer.Values());
}

// Goes from the cheapest proof to the dearest: "any", the same object, group membership, then
// ranges. TEndpointIndex::Candidates follows the same ways, and a way added here but not there
// would leave covered rules unreported.
bool EndpointCovered(const TAnalysisEndpoint& rule, const TAnalysisEndpoint& earlier, bool isSource)
{
    if (earlier.Any)
        return true;
    if (!rule.Object || !earlier.Object)
        return false;
    if (rule.Object == earlier.Object)
        return rule.Negated == earlier.Negated;
    if (Holds(*earlier.Object, *rule.Object) && (isSource ? !rule.Negated : rule.Negated == earlier.Negated))
        return true;
    // Ranges are not used as proof for a dynamic host; it can be covered just by "any", by itself
    // or through a group that names it.
    if (rule.Object->DynamicHost || earlier.Object->DynamicHost)
        return false;
    return !rule.Ranges.Empty() && !earlier.Ranges.Empty() && Included(rule.Ranges, earlier.Ranges);
}

bool PortCovered(const TAnalysisPort& rule, const TAnalysisPort& earlier)
{
    if (earlier.Any)
        return true;
    if (rule.Object && rule.Object == earlier.Object)
        return rule.Operator == earlier.Operator;
    if (rule.Object && earlier.Object && Holds(*earlier.Object, *rule.Object) && rule.Operator == earlier.Operator)
        return true;
    // Both protocols must fit. A rule for TCP 80 is covered by TCP 80 to 90, but a rule that also
    // has UDP 53 is not, as an empty earlier UDP list includes no ports.
    const bool ruleHas = !rule.Tcp.Empty() || !rule.Udp.Empty();
    const bool earlierHas = !earlier.Tcp.Empty() || !earlier.Udp.Empty();
    return ruleHas && earlierHas && Included(rule.Tcp, earlier.Tcp) && Included(rule.Udp, earlier.Udp);
}

} // namespace

void GetServiceRanges(TFWObjectV2& service, TServiceRangeManager& ports)
{
    ports.Clear();
    // Merging waits until the whole group has been collected and is resumed before the caller
    // reads the ranges.
    ports.SuspendMerging();
    std::set<const TFWObjectV2*> visited;
    CollectServiceRanges(service, ports, visited);
    ports.ResumeMerging();
}

// Has to run where the rules and objects may be read, since the analysis thread sees nothing but
// the result. Separators keep their place in Rules, so indexes there equal line positions, but
// take no number: rule, separator, rule are numbered 1, none, 2.
std::unique_ptr<TAnalysisSnapshot> TakeAnalysisSnapshot(const TRulesConfig& rules, TFWObjectV2List* objects)
{
    auto snapshot = std::make_unique<TAnalysisSnapshot>();
    TSnapshotMaker maker(*snapshot, objects);
    int number = 0;
    for (int i = 0; i < rules.Count(); ++i) {
        const TRule* base = rules.GetRule(i);
        auto made = std::make_unique<TAnalysisRule>();
        made->Separator = base->Separator;
        made->Enabled = base->Enabled;
        if (!base->Separator) {
            made->Number = ++number;
            const auto& rule = static_cast<const TFilterRule&>(*base);
            made->Action = rule.Action;
            made->Interface = rule.Interface;
            made->Tos = rule.Tos;
            made->Protocol = rule.Protocol;
            made->IcmpType = rule.IcmpType;
            made->IcmpCode = rule.IcmpCode;
            maker.Endpoint(made->Source, rule.SourceUser, rule.SourceObject, rule.SourceAddress, rule.SourceMask,
                rule.SourceNegated);
            maker.Port(made->SourcePort, rule.SourcePort, rule.SourcePortOperator, rule.Protocol);
            maker.Endpoint(made->Destination, std::string(), rule.DestinationObject, rule.DestinationAddress,
                rule.DestinationMask, rule.DestinationNegated);
            maker.Port(made->DestinationPort, rule.DestinationPort, rule.DestinationPortOperator, rule.Protocol);
        }
        snapshot->Rules.push_back(std::move(made));
    }
    return snapshot;
}

// Checks the fields that need no ranges. In the earlier rule, a Tos of -1, the protocol "all" and
// an IcmpType of -1 act as wildcards. The interface has none and must be the same, which is why
// FindHiddenRules can keep separate indexes per interface.
bool FieldsAllowCover(const TAnalysisRule& rule, const TAnalysisRule& earlier)
{
    if (earlier.Action == TFilterAction::None)
        return false;
    if (!SameText(rule.Interface, earlier.Interface))
        return false;
    if (earlier.Tos != -1 && earlier.Tos != rule.Tos)
        return false;
    const bool protocol = SameText(earlier.Protocol, "all") || SameText(earlier.Protocol, rule.Protocol)
        || ((SameText(rule.Protocol, "tcp") || SameText(rule.Protocol, "udp")) && SameText(earlier.Protocol, "group"));
    if (!protocol)
        return false;
    // ICMP details matter just when both rules say "icmp". An earlier type 8 with code 0 then
    // covers type 8 with code 0 and no other code.
    return !SameText(rule.Protocol, "icmp") || !SameText(earlier.Protocol, "icmp") || earlier.IcmpType == -1
        || (earlier.IcmpType == rule.IcmpType && earlier.IcmpCode == rule.IcmpCode);
}

bool IsCoveredBy(const TAnalysisRule& rule, const TAnalysisRule& earlier)
{
    if (!FieldsAllowCover(rule, earlier))
        return false;
    // An earlier rule limited to a user can't take all the traffic of a rule open to everybody.
    // The reverse is fine: an earlier rule without a user covers a rule with one.
    if (rule.Source.User.empty() && !earlier.Source.User.empty())
        return false;
    if (!rule.Source.User.empty() && !earlier.Source.User.empty() && !SameText(rule.Source.User, earlier.Source.User)
        && !IsAnyName(earlier.Source.User))
        return false;
    return EndpointCovered(rule.Source, earlier.Source, true) && PortCovered(rule.SourcePort, earlier.SourcePort)
        && EndpointCovered(rule.Destination, earlier.Destination, false)
        && PortCovered(rule.DestinationPort, earlier.DestinationPort);
}

namespace {

using TGroups = std::vector<const TAnalysisObject*>;

// The earlier endpoints that may take an endpoint's traffic, found without
// comparing every pair. An endpoint is taken by "any"; and, when both name an
// object, by the same object, by a group that holds the endpoint's object as a
// member, or by ranges that include the endpoint's ranges: one of them then
// holds the endpoint's lowest address. The ranges of an earlier endpoint are
// filed by the blocks they span, of 256 addresses, of 65,536 or of 2^24 (at
// most 16 blocks a range), or as wide.
class TEndpointIndex {
public:
    // Unsorted, possibly repeated. holders: the groups that hold the
    // endpoint's object, or null.
    void Candidates(const TAnalysisEndpoint& endpoint, const TGroups* holders, std::vector<int>& found) const
    {
        found.insert(found.end(), any_.begin(), any_.end());
        if (!endpoint.Object)
            return;
        Naming(endpoint.Object, found);
        if (holders)
            for (const TAnalysisObject* group : *holders)
                Naming(group, found);
        if (endpoint.Object->DynamicHost || endpoint.Ranges.Empty())
            return;
        const uint64_t low = endpoint.Ranges.Low();
        for (size_t level = 0; level < kLevelBits.size(); ++level) {
            const auto block = blocks_[level].find(low >> kLevelBits[level]);
            if (block != blocks_[level].end())
                for (const TFiled& filed : block->second)
                    if (HoldsAddress(*filed.Ranges, low))
                        found.push_back(filed.Rule);
        }
        for (const TFiled& filed : wide_)
            if (HoldsAddress(*filed.Ranges, low))
                found.push_back(filed.Rule);
    }

    // The endpoint stays in place while the index is used.
    void Add(int i, const TAnalysisEndpoint& endpoint)
    {
        if (endpoint.Any) {
            any_.push_back(i);
            return;
        }
        // Without "any" and without an object, EndpointCovered can't accept this endpoint as the
        // earlier one, so it is not filed.
        if (!endpoint.Object)
            return;
        objects_[endpoint.Object].push_back(i);
        if (endpoint.Object->DynamicHost)
            return;
        const TFiled filed { i, &endpoint.Ranges };
        bool wide = false;
        // Ranges come by low bound: the ranges of one block follow one
        // another, and the rule is filed once in the block.
        std::array<uint64_t, kLevelBits.size()> filedTo {};
        std::array<bool, kLevelBits.size()> filedAny {};
        for (const auto& [low, high] : endpoint.Ranges.Values()) {
            // The range lies wholly in the block of 256 addresses filed last, where a lookup
            // already finds this rule.
            if (filedAny[0] && low >> kLevelBits[0] == filedTo[0] && high >> kLevelBits[0] == filedTo[0])
                continue;
            size_t level = 0;
            while (level < kLevelBits.size() && (high >> kLevelBits[level]) - (low >> kLevelBits[level]) >= kMaxBlocks)
                ++level;
            if (level == kLevelBits.size()) {
                wide = true;
                continue;
            }
            uint64_t block = low >> kLevelBits[level];
            if (filedAny[level] && block == filedTo[level])
                ++block;
            for (; block <= high >> kLevelBits[level]; ++block) {
                blocks_[level][block].push_back(filed);
                filedTo[level] = block;
                filedAny[level] = true;
            }
        }
        if (wide)
            wide_.push_back(filed);
    }

private:
    struct TFiled {
        int Rule;
        const TAnalysisRanges* Ranges;
    };

    void Naming(const TAnalysisObject* object, std::vector<int>& found) const
    {
        const auto rules = objects_.find(object);
        if (rules != objects_.end())
            found.insert(found.end(), rules->second.begin(), rules->second.end());
    }

    // Expects ranges that are not empty, which holds for filed rules, since they were filed for a
    // range they have. With a single range the bounds check has already decided.
    static bool HoldsAddress(const TAnalysisRanges& ranges, uint64_t address)
    {
        if (address < ranges.Low() || address > ranges.High())
            return false;
        const auto& values = ranges.Values();
        if (values.size() == 1)
            return true;
        // Finds the first range that starts beyond the address; the one before it is the sole
        // range that can hold it. With 10 to 20 and 40 to 50, address 30 leads to 40 to 50, and
        // the one before ends at 20, so the answer is no.
        const auto after = std::upper_bound(values.begin(), values.end(), address,
            [](uint64_t value, const std::pair<uint64_t, uint64_t>& range) { return value < range.first; });
        return after != values.begin() && std::prev(after)->second >= address;
    }

    static constexpr std::array<int, 3> kLevelBits = { 8, 16, 24 };
    static constexpr uint64_t kMaxBlocks = 16;

    std::vector<int> any_;
    std::vector<TFiled> wide_;
    std::array<std::unordered_map<uint64_t, std::vector<TFiled>>, 3> blocks_;
    std::unordered_map<const TAnalysisObject*, std::vector<int>> objects_;
};

// The earlier rules of one interface and protocol that may cover a rule:
// those whose source and destination both may take the rule's.
class TCoverIndex {
public:
    // Appended to found, unsorted. The groups that hold the rule's source and
    // destination objects, or null.
    void Candidates(const TAnalysisRule& rule, const TGroups* source, const TGroups* destination,
        std::vector<int>& found)
    {
        // Marked as destination candidates, taken once as source candidates.
        scratch_.clear();
        destinations_.Candidates(rule.Destination, destination, scratch_);
        if (scratch_.empty())
            return;
        // A new stamp makes the marks of earlier calls stale without clearing the whole vector, so
        // a call costs no more than its candidates.
        ++stamp_;
        for (int i : scratch_)
            marks_[size_t(i)] = stamp_;
        scratch_.clear();
        sources_.Candidates(rule.Source, source, scratch_);
        for (int i : scratch_)
            if (marks_[size_t(i)] == stamp_) {
                // The endpoint index may return a rule several times, for instance through a block
                // and the wide list. Zero differs from the current stamp, so the repeats are
                // passed over.
                marks_[size_t(i)] = 0;
                found.push_back(i);
            }
    }

    // Rule index i becomes an earlier rule of the rules after it; the rule
    // stays in place while the index is used.
    void Add(int i, const TAnalysisRule& rule)
    {
        // Grown before the rule is filed, so that an index returned by the endpoint indexes is
        // within marks_.
        if (marks_.size() <= size_t(i))
            marks_.resize(size_t(i) + 1, 0);
        sources_.Add(i, rule.Source);
        destinations_.Add(i, rule.Destination);
    }

private:
    std::vector<int> scratch_;
    std::vector<uint32_t> marks_;
    uint32_t stamp_ = 0;
    TEndpointIndex sources_, destinations_;
};

} // namespace

// Returns false when cancelled, with messages left empty, since they are written after the last
// rule has been checked. step must be above zero because it is used as a divisor.
bool FindHiddenRules(const TAnalysisSnapshot& snapshot, TDiagnosticMessageList& messages, int step,
    const std::function<bool()>& cancel, const std::function<void(int64_t done, int64_t pairs)>& progress)
{
    messages.clear();
    const auto& rules = snapshot.Rules;
    const int count = int(rules.size());
    const auto active = [&rules](int i) { return rules[size_t(i)]->Enabled && !rules[size_t(i)]->Separator; };
    // The pairs of the pass: each enabled rule with every later line. The
    // rules are taken one by one, each against the earlier rules that may
    // cover it; the pairs with the earlier enabled rules count as compared.
    int64_t pairs = 0;
    // Four enabled lines give 3 + 2 + 1 = 6 pairs. With the second one disabled it is 3 + 1 = 4,
    // which is also what done adds up to below: 0 + 1 + 1 + 2.
    for (int i = 0; i + 1 < count; ++i)
        if (active(i))
            pairs += count - 1 - i;
    // A rule is reported with the first earlier rule that covers it, in the
    // order of the earlier rule, then of the rule.
    std::vector<std::pair<int, int>> found;
    // One index per interface and protocol: an earlier rule covers only with
    // "all", the same protocol, or "group" for TCP and UDP.
    std::map<std::string, TCoverIndex> indexes;
    const auto indexOf = [&indexes](const std::string& interface, const std::string& protocol) -> TCoverIndex& {
        return indexes[interface + '\n' + UpperCaseStr(protocol)];
    };
    // The groups the rules name, by the upper-case names of their members.
    std::unordered_map<std::string, TGroups> holders;
    std::unordered_set<const TAnalysisObject*> groups;
    // Groups are gathered from the addresses alone, because the indexes file sources and
    // destinations; ports are left to IsCoveredBy.
    for (int j = 0; j < count; ++j)
        if (active(j))
            for (const TAnalysisEndpoint* endpoint : { &rules[size_t(j)]->Source, &rules[size_t(j)]->Destination }) {
                const TAnalysisObject* group = endpoint->Object;
                if (group && IsGroup(*group) && groups.insert(group).second)
                    for (const std::string& member : group->Members)
                        holders[member].push_back(group);
            }
    const auto holdersOf = [&holders](const TAnalysisEndpoint& endpoint) -> const TGroups* {
        if (!endpoint.Object || holders.empty())
            return nullptr;
        const auto found = holders.find(UpperCaseStr(endpoint.Object->Name));
        return found == holders.end() ? nullptr : &found->second;
    };
    std::vector<int> candidates;
    int64_t done = 0;
    int activeBefore = 0;
    for (int j = 0; j < count; ++j) {
        const TAnalysisRule& rule = *rules[size_t(j)];
        if (active(j)) {
            const std::string interface = UpperCaseStr(rule.Interface);
            const TGroups *source = holdersOf(rule.Source), *destination = holdersOf(rule.Destination);
            // This reference is still used after indexOf may have added further entries. That
            // works because a std::map doesn't move its elements on insertion; an unordered or
            // flat vector of indexes would need care here.
            TCoverIndex& own = indexOf(interface, rule.Protocol);
            candidates.clear();
            own.Candidates(rule, source, destination, candidates);
            if (!SameText(rule.Protocol, "all"))
                indexOf(interface, "all").Candidates(rule, source, destination, candidates);
            if (SameText(rule.Protocol, "tcp") || SameText(rule.Protocol, "udp"))
                indexOf(interface, "group").Candidates(rule, source, destination, candidates);
            // In ascending order, the first candidate that passes is the earliest covering rule,
            // and the search can stop there.
            std::sort(candidates.begin(), candidates.end());
            for (int i : candidates)
                if (IsCoveredBy(rule, *rules[size_t(i)])) {
                    found.emplace_back(i, j);
                    break;
                }
            // Filed after its own lookup, so that a rule is not compared with itself. Rules
            // without an action are checked above but not filed, as FieldsAllowCover rejects them
            // as the earlier rule.
            if (rule.Action != TFilterAction::None)
                own.Add(j, rule);
        }
        // As the pair loop reports: every step pairs, and after the last one.
        const int64_t before = done;
        done += activeBefore;
        if (active(j) && j + 1 < count)
            ++activeBefore;
        if (progress) {
            // One line can pass several steps at once: from 900 to 2100 with a step of 500, it
            // reports 1000, 1500 and 2000. The final total is reported separately unless it was
            // itself a multiple of the step.
            for (int64_t at = (before / step + 1) * step; at <= done; at += step)
                progress(at, pairs);
            if (done == pairs && done > before && done % step != 0)
                progress(done, pairs);
        }
        if (cancel && cancel())
            return false;
    }
    // Found in the order of the covered rule; sorting puts them in the order of the covering rule.
    // The message names the covered rule first, by its number without separators.
    std::sort(found.begin(), found.end());
    for (const auto& [i, j] : found)
        messages.push_back({ Format(GlobalTranslationContainer().GetMessage(1990),
                                 { rules[size_t(j)]->Number, rules[size_t(i)]->Number }),
            rules[size_t(j)]->Number, -1 });
    return true;
}

// ---- The background thread

TWarningComputer::TWarningComputer(TProgress progress, TFinished finished)
    : progress_(std::move(progress))
    , finished_(std::move(finished))
    , relay_(std::make_unique<QObject>())
    , thread_([this] { Run(); })
{
}

// A running pass notices terminated_ at its next rule and stops, so join waits for a short while
// at most. The thread has ended before relay_ is destroyed, and calls still queued on relay_ are
// dropped with it.
TWarningComputer::~TWarningComputer()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        terminated_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// The latest snapshot replaces one that is still waiting. Setting requested_ also cancels a
// running pass through Superseded, so a null snapshot stops the current pass without starting
// another.
void TWarningComputer::Recompute(std::unique_ptr<TAnalysisSnapshot> snapshot)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        pending_ = std::move(snapshot);
        requested_ = true;
    }
    wake_.notify_all();
}

bool TWarningComputer::Superseded() const
{
    return terminated_ || requested_;
}

void TWarningComputer::Run()
{
    while (!terminated_) {
        std::unique_ptr<TAnalysisSnapshot> snapshot;
        {
            std::unique_lock<std::mutex> guard(lock_);
            // The predicate looks at terminated_ alone, so a request doesn't end the wait early
            // but is picked up when the 100 ms are over. Several calls of Recompute within that
            // time lead to one pass over the last snapshot.
            wake_.wait_for(guard, std::chrono::milliseconds(100), [this] { return terminated_.load(); });
            if (terminated_ || !requested_)
                continue;
            requested_ = false;
            snapshot = std::move(pending_);
        }
        if (!snapshot)
            continue;
        // Queued calls may arrive after a newer pass has begun; the number passed along lets the
        // receiver tell the passes apart.
        const int pass = ++pass_;
        QObject* relay = relay_.get();
        TDiagnosticMessageList messages;
        const bool complete = FindHiddenRules(
            *snapshot, messages, 500, [this] { return Superseded(); },
            [this, relay, pass](int64_t done, int64_t pairs) {
                QMetaObject::invokeMethod(relay, [this, pass, done, pairs] {
                    if (progress_)
                        progress_(pass, done, pairs);
                },
                    Qt::QueuedConnection);
            });
        // The messages are captured by value, because the local list is gone or refilled by the
        // time the queued call runs. A pass overtaken by a new request is not reported.
        if (complete && !Superseded())
            QMetaObject::invokeMethod(relay, [this, pass, messages] {
                if (finished_)
                    finished_(pass, messages);
            }, Qt::QueuedConnection);
    }
}
