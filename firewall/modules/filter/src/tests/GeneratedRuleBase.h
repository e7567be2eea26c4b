/*
 * Turns a rule count and a seed into a finished analysis snapshot, with one random generator
 * behind all the choices, so the same pair gives the same rule base. Objects come first, then the
 * groups drawn from them, then the rules that pick from both; the pools must be filled in that
 * order, because a pick divides by the pool's size. The address or port ranges of each object are
 * kept in a side map and copied into the rules that name it. Adding, removing or moving a single
 * draw changes what follows for a given seed.
 */
#pragma once

// A rule base as administrators write them, made from a seed: a few
// interfaces, hosts, networks, ranges and host groups of a company's address
// plan, services and service groups; rules from "any", hosts, networks and
// groups to the same, now and then negated, a copy of an earlier rule, a
// broad rule, a disabled rule or a separator. The analysis snapshot is built
// directly, ranges merged as the snapshot keeps them.

#include "firewall/modules/filter/src/FilterAnalysis.h"

#include "commonlib/RangeAlgebra.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace generatedrules {

class TRuleBaseMaker {
public:
    TRuleBaseMaker(int rules, uint32_t seed) : random_(seed), rules_(rules) {}

    std::unique_ptr<TAnalysisSnapshot> Make()
    {
        snapshot_ = std::make_unique<TAnalysisSnapshot>();
        // Pools grow with the rule count but have a floor, so small bases still have something to
        // pick from: 1000 rules give 500 hosts and 25 networks, 10 rules give 20 and 5.
        const int hosts = std::max(20, rules_ / 2), networks = std::max(5, rules_ / 40);
        for (int i = 0; i < hosts; ++i) {
            const uint64_t address = Site(i) + uint64_t(Pick(250) + 2);
            // Now and then a laptop whose address is given out dynamically.
            const bool dynamic = Chance(2);
            // A dynamic host gets empty ranges, since no fixed address can stand for it; groups
            // and negation below treat that case apart.
            hosts_.push_back(Address("host" + std::to_string(i), fwoHOST, dynamic ? Ranges {} : Ranges { { address, address } }, dynamic));
        }
        for (int i = 0; i < networks; ++i) {
            const uint64_t base = Site(i);
            const bool wide = Chance(3);
            networks_.push_back(Address("net" + std::to_string(i), fwoNETWORK,
                { { wide ? base & 0xFFFF0000u : base, wide ? (base | 0xFFFFu) : base + 255 } }));
        }
        for (int i = 0; i < networks; ++i) {
            const uint64_t low = Site(i) + uint64_t(Pick(100));
            // The highest possible end is 99 + 49 = 148, so a range stays within its own lan.
            // Ranges share the pool of the networks and are picked like them.
            networks_.push_back(Address("range" + std::to_string(i), fwoRANGE, { { low, low + uint64_t(Pick(50)) } }));
        }
        for (int i = 0; i < std::max(4, rules_ / 50); ++i) {
            TAnalysisObject* group = Address("group" + std::to_string(i), fwoGROUP, {});
            Ranges ranges;
            bool known = true;
            for (int m = 0, members = 2 + Pick(20); m < members; ++m) {
                const TAnalysisObject* member = Chance(80) ? hosts_[size_t(Pick(int(hosts_.size())))]
                                                           : networks_[size_t(Pick(int(networks_.size())))];
                group->Members.insert(UpperCaseStr(member->Name));
                // One dynamic member makes the whole group's addresses unknown. The group then
                // gets empty ranges rather than the part that is known, which would pass for the
                // full set.
                known = known && !member->DynamicHost;
                ranges.insert(ranges.end(), ranges_[member].begin(), ranges_[member].end());
            }
            // Members can be drawn twice or overlap, such as a host inside a chosen network, so
            // the collected ranges are merged before they are stored.
            rangealgebra::Merge(ranges);
            ranges_[group] = known ? ranges : Ranges {};
            groups_.push_back(group);
        }
        for (int i = 0; i < 40; ++i) {
            // The ports are distinct: 20, 25 up to 65 for the first ten, then 1370 to 2443 in
            // steps of 37.
            const int32_t port = i < 10 ? 20 + i * 5 : 1000 + i * 37;
            services_.push_back(Service("svc" + std::to_string(i), fwoSERVICE, { { uint64_t(port), uint64_t(port) } }));
        }
        for (int i = 0; i < 6; ++i) {
            TAnalysisObject* group = Service("svcgroup" + std::to_string(i), fwoSERVICEGROUP, {});
            Ranges ranges;
            for (int m = 0; m < 3 + Pick(6); ++m) {
                const TAnalysisObject* member = services_[size_t(Pick(int(services_.size())))];
                group->Members.insert(UpperCaseStr(member->Name));
                ranges.insert(ranges.end(), ranges_[member].begin(), ranges_[member].end());
            }
            rangealgebra::Merge(ranges);
            ranges_[group] = ranges;
            serviceGroups_.push_back(group);
        }
        int number = 0;
        for (int i = 0; i < rules_; ++i) {
            auto rule = std::make_unique<TAnalysisRule>();
            if (Chance(2)) {
                // A separator takes a place in the rule list but gets neither content nor a
                // number.
                rule->Separator = true;
            } else if (i > 0 && Chance(3)) {
                // A copy of an earlier rule (a rule pasted twice).
                const TAnalysisRule* earlier = snapshot_->Rules[size_t(Pick(i))].get();
                // A drawn separator has nothing to copy, so a fresh rule is filled instead.
                if (!earlier->Separator)
                    *rule = *earlier;
                else
                    Fill(*rule);
            } else {
                Fill(*rule);
            }
            if (!rule->Separator)
                rule->Number = ++number;
            snapshot_->Rules.push_back(std::move(rule));
        }
        // The move is needed because a member is not moved implicitly on return. The caller now
        // owns the objects that the maker's pools still point to.
        return std::move(snapshot_);
    }

private:
    using Ranges = rangealgebra::TRanges;

    // Gives 0 to count - 1; count must be above zero. The remainder is taken by hand because the
    // standard fixes the output of mt19937 but not that of its distributions.
    int Pick(int count) { return int(random_() % uint32_t(count)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // 10.<site>.<lan>.0 for the i-th address of a plan of 20 sites of 30 lans.
    uint64_t Site(int i) { return (10u << 24) | (uint64_t(i % 20) << 16) | (uint64_t((i / 20) % 30) << 8); }

    // The snapshot owns the object while the returned pointer serves the pools and the range map.
    // The key prefix keeps addresses and services of the same name apart.
    TAnalysisObject* Object(const std::string& name, TFWObjectType kind, const std::string& key)
    {
        auto object = std::make_unique<TAnalysisObject>();
        object->Name = name;
        object->Kind = kind;
        TAnalysisObject* made = object.get();
        snapshot_->Objects.emplace(key + name, std::move(object));
        return made;
    }
    TAnalysisObject* Address(const std::string& name, TFWObjectType kind, Ranges ranges, bool dynamic = false)
    {
        TAnalysisObject* object = Object(name, kind, "A:");
        object->DynamicHost = dynamic;
        ranges_[object] = std::move(ranges);
        return object;
    }
    TAnalysisObject* Service(const std::string& name, TFWObjectType kind, Ranges ranges)
    {
        TAnalysisObject* object = Object(name, kind, "S:");
        ranges_[object] = std::move(ranges);
        return object;
    }

    void Endpoint(TAnalysisEndpoint& endpoint, int anyPercent)
    {
        const int kind = Pick(100);
        if (kind < anyPercent) {
            endpoint.Any = true;
            return;
        }
        const TAnalysisObject* object = nullptr;
        // What "any" leaves is split in two. With anyPercent 8, draws 8 to 53 give a host, 54 to
        // 94 a network or group and 95 to 99 a written address; with 100 it is "any" each time.
        if (kind < anyPercent + (100 - anyPercent) / 2)
            object = hosts_[size_t(Pick(int(hosts_.size())))];
        else if (kind < 95)
            object = Chance(60) ? networks_[size_t(Pick(int(networks_.size())))] : groups_[size_t(Pick(int(groups_.size())))];
        if (object) {
            endpoint.Object = object;
            endpoint.Ranges = ranges_[object];
        } else {
            // An address and mask written in the rule: no object.
            const uint64_t address = Site(Pick(600));
            endpoint.Ranges = Ranges { { address, address + 255 } };
        }
        // Empty ranges mean unknown addresses, and inverting them would claim the whole address
        // space, so such endpoints are not negated.
        if (Chance(3) && !endpoint.Ranges.Empty()) {
            endpoint.Negated = true;
            endpoint.Ranges = rangealgebra::Inverted(endpoint.Ranges.Values(), 0xFFFFFFFFu);
        }
    }

    void Port(TAnalysisPort& port, const std::string& protocol, int anyPercent)
    {
        // Ports exist only for tcp and udp here, so icmp, "all" and "group" rules end up with any
        // port.
        if (Chance(anyPercent) || (protocol != "tcp" && protocol != "udp")) {
            port.Any = true;
            return;
        }
        const TAnalysisObject* object = Chance(85) ? services_[size_t(Pick(int(services_.size())))]
                                                   : serviceGroups_[size_t(Pick(int(serviceGroups_.size())))];
        port.Object = object;
        (protocol == "tcp" ? port.Tcp : port.Udp) = ranges_[object];
        if (Chance(3)) {
            port.Operator = 2;
            TAnalysisRanges& ranges = protocol == "tcp" ? port.Tcp : port.Udp;
            // Keeps the ports below the object's lowest one: a service on port 30 becomes 0 to 29.
            // The lowest generated port is 20, so the subtraction cannot go below zero.
            ranges = Ranges { { 0, ranges.Low() - 1 } };
        }
    }

    void Fill(TAnalysisRule& rule)
    {
        // Repeated entries act as weights: "in" has 3 chances of 8, tcp 7 of 15. "IN" puts a name
        // that differs only in case into the base.
        static const char* const kInterfaces[] = { "in", "in", "in", "out", "out", "dmz", "auto", "IN" };
        static const char* const kProtocols[] = { "tcp", "tcp", "tcp", "tcp", "tcp", "tcp", "tcp", "udp", "udp",
            "udp", "udp", "icmp", "icmp", "all", "group" };
        rule.Enabled = !Chance(5);
        // The second draw is made only when the first fails, so about 4% of the filled rules get
        // None, 67% Pass and 29% Block.
        rule.Action = Chance(4) ? TFilterAction::None : Chance(70) ? TFilterAction::Pass : TFilterAction::Block;
        rule.Interface = kInterfaces[Pick(8)];
        rule.Protocol = kProtocols[Pick(15)];
        rule.Tos = Chance(3) ? Pick(8) : -1;
        if (rule.Protocol == "icmp" && Chance(50)) {
            rule.IcmpType = Pick(4);
            rule.IcmpCode = Pick(2);
        }
        // Broad rules (from or to "any") are a few, most are specific; the
        // last ones of the base block what is left.
        const bool last = rules_ - int(snapshot_->Rules.size()) <= 3;
        Endpoint(rule.Source, last ? 100 : 8);
        if (Chance(2))
            rule.Source.User = Chance(50) ? "staff" : "any";
        Port(rule.SourcePort, rule.Protocol, 90);
        Endpoint(rule.Destination, last ? 100 : 3);
        Port(rule.DestinationPort, rule.Protocol, 15);
    }

    std::mt19937 random_;
    int rules_;
    std::unique_ptr<TAnalysisSnapshot> snapshot_;
    std::vector<const TAnalysisObject*> hosts_, networks_, groups_, services_, serviceGroups_;
    // Ranges by object, for groups, endpoints and ports to reuse. Keys are the addresses of
    // objects the snapshot owns.
    std::map<const TAnalysisObject*, Ranges> ranges_;
};

inline std::unique_ptr<TAnalysisSnapshot> GenerateRuleBase(int rules, uint32_t seed)
{
    return TRuleBaseMaker(rules, seed).Make();
}

} // namespace generatedrules
