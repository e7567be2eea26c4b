/*
 * Reads filter rule lines into fields, checks those fields and writes them as lines again, for
 * single rules and for a whole slot. Parse takes the clauses in a fixed order and WriteLine writes
 * them in the same order, so a rule can be checked against the line it came from. DecodeSlotText
 * builds on this: it takes a rule that writes back, else tries the older line form, and else keeps
 * the line as unread. Memory of freed rules goes through a store shared by all threads and guarded
 * by a mutex.
 */
#include "firewall/modules/src/rules/OFilter.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OInterface.h"
#include "firewall/modules/src/network/OInterfaces.h"
#include "firewall/modules/src/rules/OQos.h"
#include "firewall/modules/src/rules/OSlotCmd.h"
#include "firewall/modules/src/rules/OVirtualObjects.h"
#include "firewall/modules/src/rules/OldFilterLine.h"
#include "firewall/modules/src/rules/ZelSimpleParser.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Parsing is left by exception at the first bad clause, so fields read before it keep their new
// values. A rule whose parsing failed is therefore half filled and must not be used as it stands.
[[noreturn]] void Fail(const char* message)
{
    throw EFilterDecodeException(message);
}

// The word of an action; empty for a value that is none of them.
std::string_view ActionWord(TFilterAction action)
{
    // Indexed by the action's value, so the order has to follow TFilterAction.
    static constexpr std::string_view words[] = { "none", "pass", "block", "reset", "deleg" };
    const auto index = static_cast<size_t>(action);
    return index < std::size(words) ? words[index] : std::string_view();
}

// The address of a "from" or "to" clause, taken apart into its fields.
void ReadAddress(TZelSimpleParser& parser, bool source, std::string& user, std::string& object, std::string& address,
    std::string& mask, bool& negated)
{
    std::string_view text;
    // The quoted form is tried first, as an address with blanks in it is written in quotes and
    // must arrive here as one text.
    if (!parser.ReadQuotedString(text) && !parser.ReadWord(text))
        Fail(source ? "Error in <from> specification format" : "Error in <to> specification format");
    const char* sideError = source ? "Error in from specification format" : "Error in to specification format";
    std::string_view rest = TrimmedView(text);
    if (source && text.find('@') != std::string_view::npos) {
        // The pieces between the "@", trimmed, empty ones left out: exactly
        // two are the user and the rest, else the first is the rest.
        std::string_view pieces[2];
        // "ann@lan" gives the user "ann" and the rest "lan"; "@lan" has one piece, so the rest is
        // "lan" and there is no user; "a@b@c" counts three, and "a" becomes the rest. The last
        // round has "at" equal to the size of the text, which puts start one past it and ends the
        // loop.
        int count = 0;
        for (size_t start = 0; start <= text.size();) {
            const size_t at = std::min(text.find('@', start), text.size());
            const std::string_view piece = TrimmedView(text.substr(start, at - start));
            if (!piece.empty() && count++ < 2)
                pieces[count - 1] = piece;
            start = at + 1;
        }
        rest = pieces[count == 2 ? 1 : 0];
        if (count == 2)
            user = pieces[0];
    }
    if (rest.empty())
        Fail(sideError);
    // Looked for after the user was split off, since the writer puts the "!" behind the "@": in
    // "ann@!lan" the object "lan" is negated, while in "!ann@lan" the "!" belongs to the user.
    if (rest[0] == '!') {
        negated = true;
        rest.remove_prefix(1);
    }
    // Only a digit (after blanks) begins an address.
    const std::string_view start = TrimmedView(rest);
    if (start.empty() || !IsDigit(start[0])) {
        // The rest is stored, not the trimmed start, so a blank after the "!" stays part of the
        // name and is written again.
        object = rest;
        return;
    }
    TZelSimpleParser inner(start);
    if (inner.ReadIPAddress(address)) {
        object.clear();
        mask = "255.255.255.255";
        if (inner.AcceptChar('/')) {
            if (!inner.ReadIPAddress(mask))
                Fail("Error in IP address specification format");
        }
    } else {
        object = rest;
    }
}

// The operator codes are 0 for equal, 1 for "!=", 2 for "<" and 3 for ">", the order of the table
// in PortOperatorText. Without an operator op is left alone, so the caller must set it to 0 first.
// A port is a number, a range such as "1024:2048", or else a word, which may name a service
// object.
void ReadPort(TZelSimpleParser& parser, std::string& port, TPortOperator& op)
{
    if (parser.AcceptChar('='))
        op = 0;
    else if (parser.AcceptChar('<'))
        op = 2;
    else if (parser.AcceptChar('>'))
        op = 3;
    else if (parser.AcceptKeyword("!="))
        op = 1;
    int32_t first = 0;
    if (parser.ReadInteger(first)) {
        port = std::to_string(first);
        if (parser.AcceptChar(':')) {
            int32_t last = 0;
            if (!parser.ReadInteger(last))
                Fail("Error in port specification format");
            port += ":" + std::to_string(last);
        }
    } else if (!parser.ReadWord(port)) {
        Fail("Error in port specification format");
    }
}

} // namespace

std::string QuoteIfBlank(std::string text)
{
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }))
        return text;
    return "\"" + text + "\"";
}

namespace {

bool HasBlank(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

std::string RuleAddressText(const std::string& user, bool negated, const std::string& object,
    const std::string& address, const std::string& mask)
{
    TRuleLineWriter text;
    AppendRuleAddressText(text, user, negated, object, address, mask);
    return std::move(text.Text());
}

void AppendRuleAddressText(TRuleLineWriter& text, std::string_view user, bool negated, std::string_view object,
    std::string_view address, std::string_view mask)
{
    // The quotes enclose the whole address, user and "!" included, because ReadAddress takes it as
    // a single quoted string. Just the parts that will be written are searched for blanks: with an
    // object, the address and mask do not count. A negated object "my lan" becomes "!my lan"
    // inside the quotes.
    const bool quoted = HasBlank(user) || (object.empty() ? HasBlank(address) || HasBlank(mask) : HasBlank(object));
    if (quoted)
        text += '"';
    if (!user.empty()) {
        text += user;
        text += '@';
    }
    if (negated)
        text += '!';
    if (!object.empty())
        text += object;
    else {
        text += address;
        if (!mask.empty()) {
            text += '/';
            text += mask;
        }
    }
    if (quoted)
        text += '"';
}

namespace {

// The operator of a port as written before it, with its blank.
std::string_view PortOperatorText(TPortOperator op)
{
    // Indexed by the operator code. Code 0 has no text, so a port read as "=80" is written as
    // plain "80", which reads back with the same code.
    static constexpr std::string_view operators[] = { "", "!= ", "< ", "> " };
    return op < std::size(operators) ? operators[op] : std::string_view();
}

} // namespace

std::string PortText(TPortOperator op, const std::string& port)
{
    // Operator 2 with the port "1024" gives "< 1024", and operator 0 gives "1024".
    const std::string_view word = PortOperatorText(op);
    std::string text;
    text.reserve(word.size() + port.size());
    text += word;
    text += port;
    return text;
}

void AppendPortText(TRuleLineWriter& text, TPortOperator op, std::string_view port)
{
    text += PortOperatorText(op);
    text += port;
}

// The fields' initial values are the reset ones.
TFilterRule::TFilterRule()
{
    Enabled = true;
}

TFilterRule::~TFilterRule() = default;

namespace {

// The blocks of freed rules, for the next rules of any thread. A kept block
// is poisoned for the address sanitizer: a rule used after it was freed is
// still found.
class TFreedRuleBlocks {
public:
    // Some 10 MB: the rules of the largest slots.
    static constexpr size_t kMaxKept = 16384;

    ~TFreedRuleBlocks()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock before the blocks go, so that a rule freed later is refused by Keep
        // and returned to the general allocator instead.
        closed_ = true;
        for (void* block : blocks_) {
            // The block must be accessible again before the allocator gets it back.
            Unpoison(block);
            ::operator delete(block);
        }
        blocks_.clear();
    }
    // A kept block, or null.
    void* Take()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (blocks_.empty())
            return nullptr;
        // The block kept last goes out first. It has to be unpoisoned before it is returned, or
        // constructing a rule in it would be reported by the address sanitizer.
        void* block = blocks_.back();
        blocks_.pop_back();
        Unpoison(block);
        return block;
    }
    // False when block is not kept (the store is full or being closed).
    bool Keep(void* block)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // On false the block still belongs to the caller, who has to free it; on true the store
        // owns it.
        if (closed_ || blocks_.size() >= kMaxKept)
            return false;
        blocks_.push_back(block);
        Poison(block);
        return true;
    }
    // Rules freed while static objects are destroyed, after the store.
    static bool Closed() { return closed_; }

private:
    static void Poison([[maybe_unused]] void* block)
    {
#ifdef __SANITIZE_ADDRESS__
        ASAN_POISON_MEMORY_REGION(block, sizeof(TFilterRule));
#endif
    }
    static void Unpoison([[maybe_unused]] void* block)
    {
#ifdef __SANITIZE_ADDRESS__
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(TFilterRule));
#endif
    }

    std::mutex mutex_;
    std::vector<void*> blocks_;
    // Static, so that it can be read without touching the store, whose mutex and vector may
    // already be destroyed, and atomic, because Closed reads it without the lock. The rule's
    // operator new and delete test it before they call FreedRuleBlocks.
    static inline std::atomic<bool> closed_ = false;
};

TFreedRuleBlocks& FreedRuleBlocks()
{
    // Built at the first call; the language makes that initialization happen once even when
    // several threads arrive together.
    static TFreedRuleBlocks blocks;
    return blocks;
}

} // namespace

// A block from the store is raw memory: the old rule's destructor ran before its block was kept,
// and the constructor runs anew on the block, so no field value passes from one rule to the next.
void* TFilterRule::operator new(std::size_t size)
{
    // A kind derived from the rule has blocks of another size.
    if (size == sizeof(TFilterRule) && !TFreedRuleBlocks::Closed())
        if (void* block = FreedRuleBlocks().Take())
            return block;
    return ::operator new(size);
}

void TFilterRule::operator delete(void* block, std::size_t size)
{
    // Mirrors the conditions of operator new. It does not matter whether the block came from the
    // store or straight from the allocator, as the store's blocks were allocated by the global
    // operator new too.
    if (size == sizeof(TFilterRule) && !TFreedRuleBlocks::Closed() && FreedRuleBlocks().Keep(block))
        return;
    ::operator delete(block);
}

TFilterRuleRanges& TFilterRule::Ranges()
{
    // Created at the first non-const access, so rules without ranges carry just a null pointer.
    if (!ranges_)
        ranges_ = std::make_unique<TFilterRuleRanges>();
    return *ranges_;
}

const TFilterRuleRanges& TFilterRule::Ranges() const
{
    // Reading must not allocate, so rules without ranges share this one empty object. A reference
    // to it does not follow the rule: ranges created afterwards live in another object.
    static const TFilterRuleRanges none;
    return ranges_ ? *ranges_ : none;
}

void TFilterRule::Reset()
{
    // Defaults come from a freshly built rule, so the constructor and the field initializers are
    // the one place to change them. It has no ranges, hence a reset also drops those of this rule.
    static const TFilterRule defaults;
    AssignRule(defaults);
}

// Reset and Clone both work through this copy. A new field has to be added here and to IsEqual,
// else it survives a reset, is lost in a clone and goes unseen in a comparison.
void TFilterRule::AssignRule(const TFilterRule& rule)
{
    TRule::Assign(rule);
    Log = rule.Log;
    LogLevel = rule.LogLevel;
    Interface = rule.Interface;
    Tos = rule.Tos;
    Queue = rule.Queue;
    Route = rule.Route;
    Fairness = rule.Fairness;
    // The pointer itself is tested, so copying a rule without ranges allocates none, and ranges
    // this rule had from earlier use are dropped.
    if (rule.ranges_) {
        SourceRanges().Assign(rule.SourceRanges());
        DestinationRanges().Assign(rule.DestinationRanges());
        SourcePorts().Assign(rule.SourcePorts());
        DestinationPorts().Assign(rule.DestinationPorts());
    } else {
        ranges_.reset();
    }
    std::copy(std::begin(rule.Reserved), std::end(rule.Reserved), std::begin(Reserved));
    Action = rule.Action;
    Count = rule.Count;
    RateSet = rule.RateSet;
    std::copy(std::begin(rule.Rate), std::end(rule.Rate), std::begin(Rate));
    BandwidthSet = rule.BandwidthSet;
    Bandwidth = rule.Bandwidth;
    ActionTosSet = rule.ActionTosSet;
    ActionTos = rule.ActionTos;
    Protocol = rule.Protocol;
    IcmpType = rule.IcmpType;
    IcmpCode = rule.IcmpCode;
    SourceUser = rule.SourceUser;
    SourceObject = rule.SourceObject;
    SourceAddress = rule.SourceAddress;
    SourceMask = rule.SourceMask;
    SourceNegated = rule.SourceNegated;
    SourcePort = rule.SourcePort;
    SourcePortOperator = rule.SourcePortOperator;
    DestinationObject = rule.DestinationObject;
    DestinationAddress = rule.DestinationAddress;
    DestinationMask = rule.DestinationMask;
    DestinationNegated = rule.DestinationNegated;
    DestinationPort = rule.DestinationPort;
    DestinationPortOperator = rule.DestinationPortOperator;
    RuleName = rule.RuleName;
    InspectionFlags = rule.InspectionFlags;
    InspectionConf = rule.InspectionConf;
    Attachment = rule.Attachment;
}

bool TFilterRule::IsEqual(const TRule& other) const
{
    // The pointer form of the cast gives null for a rule of another kind, which then counts as
    // unequal instead of raising an exception.
    const auto* rule = dynamic_cast<const TFilterRule*>(&other);
    if (!rule || !TRule::IsEqual(other))
        return false;
    const TFilterRule& r = *rule;
    return Log == r.Log && LogLevel == r.LogLevel && Interface == r.Interface && Tos == r.Tos && Queue == r.Queue
        && Route == r.Route && Fairness == r.Fairness && std::equal(std::begin(Reserved), std::end(Reserved), r.Reserved)
        && Action == r.Action && Count == r.Count && RateSet == r.RateSet
        && std::equal(std::begin(Rate), std::end(Rate), r.Rate) && BandwidthSet == r.BandwidthSet
        && Bandwidth == r.Bandwidth && ActionTosSet == r.ActionTosSet && ActionTos == r.ActionTos
        && Protocol == r.Protocol && IcmpType == r.IcmpType && IcmpCode == r.IcmpCode && SourceUser == r.SourceUser
        && SourceObject == r.SourceObject && SourceAddress == r.SourceAddress && SourceMask == r.SourceMask
        && SourceNegated == r.SourceNegated && SourcePort == r.SourcePort
        && SourcePortOperator == r.SourcePortOperator && DestinationObject == r.DestinationObject
        && DestinationAddress == r.DestinationAddress && DestinationMask == r.DestinationMask
        && DestinationNegated == r.DestinationNegated && DestinationPort == r.DestinationPort
        && DestinationPortOperator == r.DestinationPortOperator && RuleName == r.RuleName
        && InspectionFlags == r.InspectionFlags && InspectionConf == r.InspectionConf && Attachment == r.Attachment;
}

namespace {

// Shared by the validity check and CollectUsedObjects, so both agree on which objects an address
// may name.
constexpr TFWObjectTypes kAddressKinds = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });

bool IsEndpointValid(TFWObjectV2List& objects, const std::string& object, const std::string& address)
{
    // A name takes precedence, as it does in writing: the address is looked at when there is no
    // name.
    if (!object.empty())
        return SameText(object, "any") || objects.FindObjectOfKinds(object, kAddressKinds) != nullptr;
    return IsValidIPAddress(address);
}

bool IsPortValid(TFWObjectV2List& objects, const std::string& port, const std::string& protocol, TFWObjectTypes kinds)
{
    // Numbers and "any" are settled before the object list is searched. An empty port passes for a
    // protocol such as "icmp", but not for "tcp" or "udp".
    if (SameText(port, "any") || IsPortOrPortRange(port))
        return true;
    if (port.empty())
        return !SameText(protocol, "tcp") && !SameText(protocol, "udp");
    return objects.FindObjectOfKinds(port, kinds) != nullptr;
}

} // namespace

bool IsPortOrPortRange(const std::string& text)
{
    // The digit test comes first and keeps out signs and blanks, which a number conversion might
    // let through. "1" and "65535" pass; "0" and "65536" do not.
    const auto isPort = [](const std::string& t) {
        int32_t port = 0;
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos && TryStrToInt(t, port)
            && port >= 1 && port <= 65535;
    };
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return isPort(text);
    const std::string low = text.substr(0, colon), high = text.substr(colon + 1);
    // The conversions run after both halves have passed isPort, so std::stoi cannot throw here.
    // "80:90" and "80:80" are ranges, "90:80" is not, and "80:90:100" fails because its second
    // half holds a colon.
    return isPort(low) && isPort(high) && std::stoi(high) >= std::stoi(low);
}

bool TFilterRule::IsInterfaceValid(const TInterfaces& interfaces) const
{
    // These values name no particular interface, so they are accepted without a search of the
    // list.
    if (Interface.empty() || SameText(Interface, "auto") || SameText(Interface, "IPSec"))
        return true;
    for (int i = 0; i < interfaces.GetCount(); ++i)
        if (SameText(interfaces.GetInterface(i)->Name, Interface))
            return true;
    return false;
}

bool TFilterRule::IsSourceValid(TFWObjectV2List& objects) const
{
    return IsEndpointValid(objects, SourceObject, SourceAddress);
}

bool TFilterRule::IsSourcePortValid(TFWObjectV2List& objects) const
{
    // Narrower than the destination port: a service group is accepted there but not here.
    return IsPortValid(objects, SourcePort, Protocol, KindSet({ fwoSERVICE }));
}

bool TFilterRule::IsDestinationValid(TFWObjectV2List& objects) const
{
    return IsEndpointValid(objects, DestinationObject, DestinationAddress);
}

bool TFilterRule::IsDestinationPortValid(TFWObjectV2List& objects) const
{
    return IsPortValid(objects, DestinationPort, Protocol, KindSet({ fwoSERVICE, fwoSERVICEGROUP }));
}

bool TFilterRule::IsRouteValid(TFWObjectV2List& objects) const
{
    return Route.empty() || objects.FindObjectOfKinds(Route, KindSet({ fwoHOST })) != nullptr;
}

bool TFilterRule::IsValid(const TInterfaces& interfaces, TFWObjectV2List& objects) const
{
    return IsInterfaceValid(interfaces) && IsSourceValid(objects) && IsSourcePortValid(objects)
        && IsDestinationValid(objects) && IsDestinationPortValid(objects) && IsRouteValid(objects);
}

bool TFilterRule::IsRuleNameAcceptable(const std::string& name)
{
    // WriteLine puts the name down without quotes and Parse reads it as one word, so a blank would
    // cut it short; "#" is the sign written before a comment. An empty name is acceptable, and its
    // clause is then left out.
    return name.find_first_of(" #\"\t\r\n") == std::string::npos;
}

std::unique_ptr<TFilterRule> TFilterRule::Clone() const
{
    auto copy = std::make_unique<TFilterRule>();
    copy->AssignRule(*this);
    return copy;
}

void TFilterRule::ResolveObjects(TFirewallSession* session)
{
    if (!session || IsPlainLine())
        return;
    try {
        TFWObjectV2* port
            = session->GetObjectList().FindObjectOfKinds(DestinationPort, KindSet({ fwoSERVICE, fwoSERVICEGROUP }));
        // "group" is a marker rather than a protocol: AppendProtocolClause leaves out the proto
        // clause for it. When the objects cannot be loaded, the failure is logged and the rule
        // keeps the protocol it was read with.
        if (port && port->Kind == fwoSERVICEGROUP)
            Protocol = "group";
    } catch (const EObjectLoadError& e) {
        DebugWriteLog("rules", std::string("Filter rule objects not resolved: ") + e.what(), 0);
    }
}

bool TFilterRule::Decode(const std::string& line, TCommandVersion commandVersion)
{
    try {
        Parse(line, commandVersion);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Expects a fresh or reset rule. A missing clause mostly leaves its field as it was: Log, for one,
// is set to true but not to false, and the inspection bits are added to those already there.
// Enabled, Action and the two ports with their operators are set in each rule read to the end.
void TFilterRule::Parse(const std::string& line, TCommandVersion commandVersion)
{
    if (ParseIfSeparator(line))
        return;
    TZelSimpleParser p(line);
    Enabled = !p.AcceptKeyword("off ");

    if (p.AcceptKeyword("pass")) {
        Action = TFilterAction::Pass;
        // The options of "pass" have a fixed order. In "pass rate 1,2,3 count" the "count" comes
        // too late to be taken here, and the line fails further down, where "from" is expected.
        if (p.AcceptKeyword("attach") && !p.ReadIdentifier(Attachment))
            Fail("Error in attach format");
        Count = p.AcceptKeyword("count");
        if (p.AcceptKeyword("rate")) {
            if (!p.ReadInteger(Rate[0]) || !p.AcceptChar(',') || !p.ReadInteger(Rate[1]) || !p.AcceptChar(',')
                || !p.ReadInteger(Rate[2]))
                Fail("Error in rate format");
            RateSet = true;
        }
        if (p.AcceptKeyword("bandwidth")) {
            if (!p.ReadInteger(Bandwidth))
                Fail("Error in bandwidth format, integer expected");
            BandwidthSet = true;
        }
        // In version 2 "tos" after "pass" sets the action's TOS, which other versions call
        // "settos". That is why the later "tos" clause is skipped for version 2.
        if (p.AcceptKeyword(commandVersion == 2 ? "tos" : "settos")) {
            if (!p.ReadInteger(ActionTos))
                Fail("Error in action TOS format");
            ActionTosSet = true;
        }
    } else if (p.AcceptKeyword("block")) {
        Action = TFilterAction::Block;
    } else if (p.AcceptKeyword("reset")) {
        Action = TFilterAction::Reset;
    } else if (p.AcceptKeyword("deleg")) {
        Action = TFilterAction::Deleg;
    } else {
        Action = TFilterAction::None;
    }

    if (p.AcceptKeyword("log")) {
        Log = true;
        if (p.AcceptKeyword("level")) {
            if (p.AcceptKeyword("minor"))
                LogLevel = 1;
            else if (p.AcceptKeyword("major"))
                LogLevel = 2;
            else
                Fail("Error in log level format");
        }
    }
    if (p.AcceptKeyword("route") && !p.ReadWord(Route))
        Fail("Error in Route specification format");
    if (p.AcceptKeyword("qid") && !p.ReadWord(Queue))
        Fail("Error in QID specification format");
    if (p.AcceptKeyword("fairness")) {
        // These codes index the word table in WriteLine: 1 user, 2 state, 3 host.
        if (p.AcceptKeyword("state"))
            Fairness = 2;
        else if (p.AcceptKeyword("user"))
            Fairness = 1;
        else if (p.AcceptKeyword("host"))
            Fairness = 3;
        else
            Fail("Error in fairness format");
    }
    if (p.AcceptKeyword("zel")) {
        if (p.AcceptKeyword("conf") && !p.ReadInteger(InspectionConf))
            Fail("Error in ZEL conf format");
        // Two words for the same bit; WriteLine chooses between them by version.
        if (p.AcceptKeyword("noprobe") || p.AcceptKeyword("noplugin"))
            InspectionFlags |= 1;
        if (p.AcceptKeyword("nomatch"))
            InspectionFlags |= 2;
    }
    // "log from any to any" is a rule without an action; "from any to any" is refused.
    if (Action == TFilterAction::None && !Log)
        Fail("If a rule has no action, it must have a log");
    if (p.AcceptKeyword("on ") && !p.ReadWord(Interface))
        Fail("Error in interface specification format");
    if (commandVersion != 2 && p.AcceptKeyword("tos") && !p.ReadInteger(Tos))
        Fail("Error in tos specification format");
    if (p.AcceptKeyword("proto")) {
        int32_t number = 0;
        // Tried as a number first, so "proto 6" is stored as the text "6" and a name is stored as
        // its word.
        if (p.ReadInteger(number))
            Protocol = std::to_string(number);
        else if (!p.ReadWord(Protocol))
            Fail("Error in protocol specification format");
        if (p.AcceptKeyword("type") && !p.ReadInteger(IcmpType))
            Fail("Error in protocol specification format");
        if (p.AcceptKeyword("code") && !p.ReadInteger(IcmpCode))
            Fail("Error in protocol specification format");
    }
    if (!p.AcceptKeyword("from"))
        Fail("<From> keyword expected");
    ReadAddress(p, true, SourceUser, SourceObject, SourceAddress, SourceMask, SourceNegated);
    // A missing port clause means "any", and AppendAddressClauses in turn writes no clause for
    // "any".
    SourcePort = "any";
    SourcePortOperator = 0;
    if (p.AcceptKeyword("port"))
        ReadPort(p, SourcePort, SourcePortOperator);
    if (!p.AcceptKeyword("to"))
        Fail("<To> keyword expected");
    // Only fills the parameter: ReadAddress splits off a user for the source alone, so an "@" in
    // the destination stays in the name.
    std::string noUser;
    ReadAddress(p, false, noUser, DestinationObject, DestinationAddress, DestinationMask, DestinationNegated);
    DestinationPort = "any";
    DestinationPortOperator = 0;
    if (p.AcceptKeyword("port"))
        ReadPort(p, DestinationPort, DestinationPortOperator);
    if (p.AcceptKeyword("rulename") && !p.ReadWord(RuleName))
        Fail("Error in rulename specification format");
}

std::string TFilterRule::ActionText() const
{
    return std::string(ActionWord(Action));
}

std::string TFilterRule::SourceText() const
{
    return RuleAddressText(SourceUser, SourceNegated, SourceObject, SourceAddress, SourceMask);
}

std::string TFilterRule::DestinationText() const
{
    return RuleAddressText({}, DestinationNegated, DestinationObject, DestinationAddress, DestinationMask);
}

std::string TFilterRule::SourcePortText() const
{
    return PortText(SourcePortOperator, SourcePort);
}

std::string TFilterRule::DestinationPortText() const
{
    return PortText(DestinationPortOperator, DestinationPort);
}

namespace {

// The keyword, the value and a blank, when the value is not empty.
void AppendWordClause(TRuleLineWriter& line, std::string_view keyword, std::string_view value)
{
    if (value.empty())
        return;
    line += keyword;
    line += value;
    line += ' ';
}

} // namespace

void TFilterRule::AppendLogClause(TRuleLineWriter& line) const
{
    if (!Log)
        return;
    line += "log ";
    // A log without a level, or with another value, is written as plain "log".
    if (LogLevel == 1 || LogLevel == 2)
        line += LogLevel == 1 ? "level minor " : "level major ";
}

void TFilterRule::AppendInterfaceClause(TRuleLineWriter& line) const
{
    // "auto" is expressed by leaving the clause out.
    if (SameText(Interface, "auto"))
        return;
    line += "on ";
    line += Interface;
    line += ' ';
}

void TFilterRule::AppendProtocolClause(TRuleLineWriter& line) const
{
    if (SameText(Protocol, "all") || SameText(Protocol, "group"))
        return;
    line += "proto ";
    line += Protocol;
    line += ' ';
    // -1 stands for no type. Once there is a type the code is written with it: 8 and 0 give "proto
    // icmp type 8 code 0".
    if (SameText(Protocol, "icmp") && IcmpType != -1) {
        line += "type ";
        line += IcmpType;
        line += ' ';
        line += "code ";
        line += IcmpCode;
        line += ' ';
    }
}

// The caller supplies the text of the source port, but whether the clause is written still depends
// on SourcePort itself.
void TFilterRule::AppendAddressClauses(TRuleLineWriter& line, std::string_view sourcePortText) const
{
    line += "from ";
    AppendRuleAddressText(line, SourceUser, SourceNegated, SourceObject, SourceAddress, SourceMask);
    line += ' ';
    if (!SourcePort.empty() && !SameText(SourcePort, "any")) {
        line += "port ";
        line += sourcePortText;
        line += ' ';
    }
    line += "to ";
    AppendRuleAddressText(line, {}, DestinationNegated, DestinationObject, DestinationAddress, DestinationMask);
    line += ' ';
    if (!DestinationPort.empty() && !SameText(DestinationPort, "any")) {
        line += "port ";
        AppendPortText(line, DestinationPortOperator, DestinationPort);
        line += ' ';
    }
}

void TFilterRule::WriteTo(TStringList& strings, TCommandVersion commandVersion) const
{
    TRule::WriteTo(strings, commandVersion);
    if (IsPlainLine())
        return;
    TRuleLineWriter line;
    // Room for a usual line, to spare the string from growing step by step; longer lines still
    // fit.
    line.Text().reserve(160);
    WriteLine(line, commandVersion);
    strings.Add(std::move(line.Text()));
}

bool TFilterRule::WritesAs(const TStringList& lines, TCommandVersion commandVersion) const
{
    // A rule's one line is compared with, not built.
    if (IsPlainLine() || lines.Count() != 1)
        return TRule::WritesAs(lines, commandVersion);
    // The same WriteLine serves for comparing and for writing, so a change to the format reaches
    // both.
    TRuleLineWriter same(lines[0], TRuleLineWriter::TComparison::Exact);
    WriteLine(same, commandVersion);
    return same.Matches();
}

// The clauses must stay in the order in which Parse takes them. Each ends with a blank, so the
// next can follow without a test, and a logged "pass" between any addresses gives "pass log from
// any to any " with the blank at its end. With the comment "web" there are two blanks before the
// "#", one from the last clause and one from the separator.
void TFilterRule::WriteLine(TRuleLineWriter& line, TCommandVersion commandVersion) const
{
    if (!Enabled)
        line += "off ";
    if (Action == TFilterAction::Pass) {
        line += "pass ";
        AppendWordClause(line, "attach ", Attachment);
        if (Count)
            line += "count ";
        if (RateSet) {
            line += "rate ";
            line += Rate[0];
            line += ',';
            line += Rate[1];
            line += ',';
            line += Rate[2];
            line += ' ';
        }
        if (BandwidthSet) {
            line += "bandwidth ";
            line += Bandwidth;
            line += ' ';
        }
        if (ActionTosSet) {
            line += commandVersion == 2 ? "tos " : "settos ";
            line += ActionTos;
            line += ' ';
        }
    } else if (Action != TFilterAction::None) {
        line += ActionWord(Action);
        line += ' ';
    }
    AppendLogClause(line);
    AppendWordClause(line, "route ", Route);
    AppendWordClause(line, "qid ", Queue);
    // The test keeps the index inside the table; a value outside 1 to 3 writes no clause.
    if (Fairness >= 1 && Fairness <= 3) {
        static const char* const words[] = { "", "fairness user ", "fairness state ", "fairness host " };
        line += words[Fairness];
    }
    // The conf number 3 with both bits set gives "zel conf 3 noplugin nomatch" in version 7, and
    // "noprobe" in place of "noplugin" in version 6.
    if (InspectionConf > 0 || InspectionFlags != 0) {
        line += "zel ";
        if (InspectionConf > 0) {
            line += "conf ";
            line += InspectionConf;
            line += ' ';
        }
        if (InspectionFlags & 1)
            line += commandVersion > 6 ? "noplugin " : "noprobe ";
        if (InspectionFlags & 2)
            line += "nomatch ";
    }
    AppendInterfaceClause(line);
    // The unset value is -1, so a TOS of 0 is written.
    if (Tos != -1) {
        line += "tos ";
        line += Tos;
        line += ' ';
    }
    AppendProtocolClause(line);
    AppendAddressClauses(line, SourcePortText());
    AppendWordClause(line, "rulename ", RuleName);
    if (!Comment.empty()) {
        line += " # ";
        line += Comment;
    }
}

// ---- The slot

bool TFilterConfig::LoadSlot(TFirewallSession* session, int32_t number, TSlotScope scope, const TStringList* givenText,
    std::string& comment, std::string& name)
{
    // Without a session the version is 0, for which the "settos" wording applies, and
    // ResolveObjects leaves the rules as they were read.
    return LoadSlotText(session, TSlotKind::Filter, number, scope, givenText, comment, name,
        [&](TStringList text) { DecodeSlotText(std::move(text), session ? session->GetCommandVersion() : 0, session); });
}

void TFilterConfig::DecodeSlotText(TStringList text, TCommandVersion commandVersion, TFirewallSession* session)
{
    std::vector<std::unique_ptr<TRule>> previous;
    std::unique_ptr<TSections> sections = StartDecode(std::move(text), &previous);
    std::string ruleText, comment;
    int first = 0, end = 0;
    sections->SectionBody("Filter", first, end);
    // An upper bound, as blank lines add no rule.
    Reserve(end - first);
    for (int i = first; i < end; ++i) {
        // A view into the slot's text, which must therefore stay unchanged during the loop; it is
        // handed to SetSlotText after the last line.
        const std::string_view line = TrimmedView((*sections)[i]);
        if (line.empty())
            continue;
        std::unique_ptr<TFilterRule> rule = NextRule<TFilterRule>(previous);
        SplitRuleLine(line, ruleText, comment);
        if (rule->Decode(ruleText, commandVersion)) {
            // Set before WritesBack is asked, because WriteLine writes the comment too and the
            // comparison covers the whole line.
            if (!rule->Separator)
                rule->Comment = comment;
            // Only a rule whose written line reads back as itself: a save
            // must not change a line it did not understand.
            if (rule->Separator || WritesBack(*rule, commandVersion, line)) {
                rule->ResolveObjects(session);
                Add(std::move(rule));
                continue;
            }
        }
        const std::string whole(line);
        // A new object, since the failed attempt may have left some fields of the first one
        // filled.
        auto old = std::make_unique<TFilterRule>();
        bool keep = true;
        // When keep comes back false the line was understood but yields no rule: it is neither
        // checked, nor added, nor kept as unread. Objects are resolved after the check, so that
        // the comparison sees the protocol as it was read.
        if (DecodeOldRuleLine(*old, whole, keep) && (!keep || WritesBack(*old, commandVersion))) {
            if (keep) {
                old->ResolveObjects(session);
                Add(std::move(old));
            }
            continue;
        }
        // Passes on the whole trimmed line, comment included, rather than the split ruleText.
        KeepUnreadLine(std::make_unique<TFilterRule>(), whole, "Filter");
    }
    SetSlotText(std::move(sections));
}

void TFilterConfig::SaveToStrings(TStringList& strings, TCommandVersion commandVersion, bool keepOtherSections) const
{
    TSections text;
    StartSave(text, keepOtherSections, "Filter");
    AppendRules(text, "Filter", commandVersion);
    strings = text;
}

bool TFilterConfig::SaveSlot(TFirewallSession* session, int32_t number, TSlotScope scope, const std::string& name,
    const std::string& comment, bool showWait) const
{
    TStringList lines;
    // Needs a session, unlike LoadSlot. The other sections are asked for as well, so that the
    // upload is not limited to the filter rules.
    SaveToStrings(lines, session->GetCommandVersion(), true);
    return UploadSlotText(session, TSlotKind::Filter, number, scope, name, comment, lines,
        showWait ? GlobalTranslationContainer().GetMessage(708) : std::string());
}

std::unique_ptr<TFilterConfig> TFilterConfig::RulesFromLines(
    const TStringList& lines, TCommandVersion commandVersion, std::string& error)
{
    // All or nothing: the first bad line gives null and an error that quotes it. Neither the older
    // line form nor the write-back check is tried here. Input of nothing but blank lines gives an
    // empty set of rules, not null.
    error.clear();
    auto rules = std::make_unique<TFilterConfig>();
    const TSections reader;
    for (const std::string& raw : lines) {
        const std::string line = Trim(raw);
        if (line.empty())
            continue;
        auto rule = std::make_unique<TFilterRule>();
        try {
            rule->Parse(line, commandVersion);
        } catch (const std::exception& e) {
            error = "\"" + line + "\": " + e.what();
            return nullptr;
        }
        // Parse was given the line unsplit, so the comment is fetched separately; the empty reader
        // exists for this call.
        if (!rule->Separator)
            rule->Comment = reader.GetLineComment(line);
        rules->Add(std::move(rule));
    }
    return rules;
}

void TFilterConfig::AssignRules(const TRulesConfig& rules)
{
    // The given rules must not be this same object, as they would be gone before the copying
    // starts. They must all be filter rules too, because the cast below is unchecked.
    Clear();
    for (int i = 0; i < rules.Count(); ++i)
        Add(static_cast<const TFilterRule*>(rules.GetRule(i))->Clone());
}

void TFilterConfig::CollectUsedObjects(TFWObjectV2List& objects, std::vector<TFWObjectV2*>& used) const
{
    used.clear();
    // Collects each object once, in the order of first use. A name with no matching object, such
    // as a plain port number, adds nothing. The pointers refer to entries found in objects and are
    // not copies.
    const auto add = [&](const std::string& name, TFWObjectTypes kinds) {
        if (name.empty())
            return;
        TFWObjectV2* object = objects.FindObjectOfKinds(name, kinds);
        if (object && std::find(used.begin(), used.end(), object) == used.end())
            used.push_back(object);
    };
    const TFWObjectTypes ports = KindSet({ fwoSERVICE, fwoSERVICEGROUP });
    for (int i = 0; i < Count(); ++i) {
        const TFilterRule& rule = *GetRule(i);
        if (rule.IsPlainLine())
            continue;
        add(rule.SourceObject, kAddressKinds);
        add(rule.DestinationObject, kAddressKinds);
        add(rule.SourcePort, ports);
        add(rule.DestinationPort, ports);
        add(rule.Route, KindSet({ fwoHOST }));
    }
}

bool TFilterConfig::HasEnabledRouteRule() const
{
    for (int i = 0; i < Count(); ++i)
        if (GetRule(i)->Enabled && !GetRule(i)->IsPlainLine() && !GetRule(i)->Route.empty())
            return true;
    return false;
}

std::string GetActionCaption(const TFilterRule& rule)
{
    // Message numbers in the order of TFilterAction; a value past the end gives an empty caption.
    static constexpr int32_t kMessages[] = { 141, 142, 147, 153, 154 };
    const auto action = static_cast<size_t>(rule.Action);
    return action < std::size(kMessages) ? GlobalTranslationContainer().GetMessage(kMessages[action]) : std::string();
}

int TFilterShowConfig::EnabledServiceCount() const
{
    return static_cast<int>(
        std::count_if(Services.begin(), Services.end(), [](const TFilterService& s) { return s.Enabled; }));
}

bool TFilterConfig::WritesBack(const TFilterRule& rule, TCommandVersion commandVersion, std::string_view readFrom)
{
    // Repeats the steps of loading a line, split, decode, then comment, so that the second reading
    // is comparable with the first.
    const auto read = [&](const std::string& line, TFilterRule& again) {
        std::string ruleText, comment;
        SplitRuleLine(line, ruleText, comment);
        if (!again.Decode(ruleText, commandVersion))
            return false;
        again.Comment = std::move(comment);
        return true;
    };
    // Most rules are written as the very line they were read from: that line
    // is only compared with, and built only where it differs.
    if (!readFrom.empty() && !rule.IsPlainLine()) {
        TRuleLineWriter same(readFrom, TRuleLineWriter::TComparison::TrimmedBuildingOnDifference);
        rule.WriteLine(same, commandVersion);
        if (same.Matches())
            return true;
        TStringList written;
        written.Add(std::move(same.Text()));
        return WrittenReadsBack<TFilterRule>(written, commandVersion, read, readFrom);
    }
    // A rule of the older line form too is taken only when it writes back.
    return TRulesConfig::WritesBack(rule, commandVersion, read);
}

bool TFilterConfig::DecodeOldRuleLine(TFilterRule& rule, const std::string& line, bool& keep)
{
    return oldfilterline::Decode(rule, line, keep);
}

void TFilterConfig::KeepUsedQueues(TQosConfig& qos) const
{
    TStringList used;
    for (int i = 0; i < Count(); ++i) {
        const std::string& queue = GetRule(i)->Queue;
        // Disabled rules count as well, since Enabled is not looked at, so the queue of a
        // switched-off rule stays.
        if (!queue.empty() && qos.IndexOfName(queue) >= 0 && used.IndexOf(queue) < 0)
            used.Add(queue);
    }
    // Runs backwards because a deletion shifts the items behind it: after item 3 is removed, items
    // 0 to 2 keep their places.
    for (int i = qos.Count() - 1; i >= 0; --i)
        if (used.IndexOf(qos.GetItem(i)->Name) < 0)
            qos.Delete(i);
}

void TFilterConfig::CollectObjects(TVirtualObjectsList& snapshot) const
{
    // The snapshot is searched for every rule first and cut down in place at the end; cutting it
    // earlier could remove objects that later rules name. Pass a copy if the full list is still
    // needed.
    TVirtualObjectList used;
    for (int i = 0; i < Count(); ++i) {
        const TFilterRule& rule = *GetRule(i);
        if (rule.IsPlainLine())
            continue;
        AddUsedObject(used, snapshot.FindProtocol(rule.Protocol));
        AddUsedObject(used, snapshot.FindAddressObject(rule.SourceObject));
        AddUsedObject(used, snapshot.FindAddressObject(rule.DestinationObject));
        AddUsedObject(used, snapshot.FindAddressObject(rule.Route));
        AddUsedObject(used, snapshot.FindServiceObject(rule.SourcePort));
        AddUsedObject(used, snapshot.FindServiceObject(rule.DestinationPort));
    }
    snapshot.KeepUsed(used);
}
