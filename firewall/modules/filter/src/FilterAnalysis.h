#pragma once

// Which filter rules can never match because an earlier rule already takes
// all their traffic. The rules are reduced to address and port range sets on
// the user-interface thread (a snapshot, with the objects they name and the
// members of their groups read there), and the pairs of rules are compared
// in a background thread that works on that snapshot alone.

#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OFilter.h"

#include "commonlib/ZelIPRange.h"
#include "commonlib/ZelPortRange.h"

#include <QPointer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class TFWObjectV2List;

// The ports of a service (TCP or UDP by its protocol) or of a service group's
// members. Merged once at the end.
void GetServiceRanges(TFWObjectV2& service, TServiceRangeManager& ports);

// An object a rule names, as the comparison needs it.
struct TAnalysisObject {
    std::string Name;
    TFWObjectType Kind = fwoNONE;
    bool DynamicHost = false;
    // Groups: the names of their members, nested ones included, upper case.
    std::set<std::string> Members;
};

// Merged ranges (sorted by low bound), as numbers, so that the pair loop
// compares them without allocating. Their lowest and highest bounds are kept
// beside them: most pairs are settled on the bounds without reading the
// ranges.
class TAnalysisRanges {
public:
    TAnalysisRanges() = default;
    TAnalysisRanges(rangealgebra::TRanges merged)
        : values_(std::move(merged))
        , low_(values_.empty() ? 0 : values_.front().first)
        , high_(values_.empty() ? 0 : values_.back().second)
    {
    }

    const rangealgebra::TRanges& Values() const { return values_; }
    bool Empty() const { return values_.empty(); }
    // Of ranges that are not empty.
    uint64_t Low() const { return low_; }
    uint64_t High() const { return high_; }

private:
    rangealgebra::TRanges values_;
    uint64_t low_ = 0, high_ = 0;
};

struct TAnalysisEndpoint {
    std::string User;
    bool Any = false;
    const TAnalysisObject* Object = nullptr;
    bool Negated = false;
    TAnalysisRanges Ranges;
};

struct TAnalysisPort {
    bool Any = false;
    const TAnalysisObject* Object = nullptr;
    TPortOperator Operator = 0;
    TAnalysisRanges Tcp, Udp;
};

struct TAnalysisRule {
    bool Separator = false;
    bool Enabled = false;
    int Number = 0;
    TFilterAction Action = TFilterAction::None;
    std::string Interface;
    int32_t Tos = -1;
    std::string Protocol;
    int32_t IcmpType = -1, IcmpCode = -1;
    TAnalysisEndpoint Source, Destination;
    TAnalysisPort SourcePort, DestinationPort;
};

// The rules of a slot as the analysis reads them: a deep copy, independent of
// the rules and of the session once taken.
struct TAnalysisSnapshot {
    std::vector<std::unique_ptr<TAnalysisRule>> Rules;
    std::map<std::string, std::unique_ptr<TAnalysisObject>> Objects;
};

// Takes the snapshot on the user-interface thread: every object named is
// looked up once (groups with their members) and its ranges computed once.
// Without objects, rules name no objects.
std::unique_ptr<TAnalysisSnapshot> TakeAnalysisSnapshot(const TRulesConfig& rules, TFWObjectV2List* objects);

// The earlier rule takes all the traffic of rule.
bool IsCoveredBy(const TAnalysisRule& rule, const TAnalysisRule& earlier);
// The first tests of IsCoveredBy, on plain fields only: action, interface,
// TOS, protocol and ICMP message.
bool FieldsAllowCover(const TAnalysisRule& rule, const TAnalysisRule& earlier);

// Every enabled rule covered by an enabled earlier one, with its message
// (1990, the first covering rule named), in the order a loop over the pairs
// (each rule with every later one) finds them. The pairs that cannot cover
// (another interface or protocol, sources or destinations apart) are passed
// over through an index. Progress comes every step pairs and after the last pair, with
// the number of pairs passed so far and the number of pairs of the pass;
// cancel is asked after every rule. False when cancelled.
bool FindHiddenRules(const TAnalysisSnapshot& snapshot, TDiagnosticMessageList& messages, int step,
    const std::function<bool()>& cancel, const std::function<void(int64_t done, int64_t pairs)>& progress);

// The background analysis of one rules window. Recompute hands it a new
// snapshot: a running pass stops at its next check and a new pass begins
// after the next pause (100 ms). Progress and the findings of a finished pass
// reach the callbacks in the user-interface thread (pass counts from 1).
class TWarningComputer {
public:
    using TProgress = std::function<void(int pass, int64_t done, int64_t pairs)>;
    using TFinished = std::function<void(int pass, const TDiagnosticMessageList& messages)>;

    TWarningComputer(TProgress progress, TFinished finished);
    // Ends the pass under way and waits for the thread.
    ~TWarningComputer();
    TWarningComputer(const TWarningComputer&) = delete;
    TWarningComputer& operator=(const TWarningComputer&) = delete;

    void Recompute(std::unique_ptr<TAnalysisSnapshot> snapshot);

private:
    void Run();
    bool Superseded() const;

    TProgress progress_;
    TFinished finished_;
    // Receives the queued calls in the user-interface thread; goes with this.
    std::unique_ptr<QObject> relay_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::unique_ptr<TAnalysisSnapshot> pending_;
    std::atomic<bool> requested_ { false };
    std::atomic<bool> terminated_ { false };
    int pass_ = 0;
    std::thread thread_;
};
