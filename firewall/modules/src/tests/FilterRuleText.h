/*
 * Renders a filter rule as one line of text, so that a table of cases can state the whole expected
 * rule as a string. Optional fields appear only when they are set, which makes a field set by
 * mistake show up as an extra word. The action, interface, protocol and both sides are written
 * even when empty.
 */
#pragma once

// The fields of a filter rule in one line of text, for the tables of cases of
// both firmware families.

#include "firewall/modules/src/rules/OFilter.h"

#include <string>

namespace filtertest {

// The fields a line sets, in one text, for tables of cases.
inline std::string Describe(const TFilterRule& r)
{
    std::string d = std::string(r.Enabled ? "" : "off ") + r.ActionText();
    if (!r.Attachment.empty())
        d += " attach=" + r.Attachment;
    if (r.Count)
        d += " count";
    // The flag decides and not the numbers, so a rate that was set to 0,0,0 is still written.
    if (r.RateSet)
        d += " rate=" + std::to_string(r.Rate[0]) + "," + std::to_string(r.Rate[1]) + "," + std::to_string(r.Rate[2]);
    if (r.BandwidthSet)
        d += " bw=" + std::to_string(r.Bandwidth);
    if (r.ActionTosSet)
        d += " settos=" + std::to_string(r.ActionTos);
    if (r.Log)
        d += " log" + std::to_string(r.LogLevel);
    if (!r.Route.empty())
        d += " route=" + r.Route;
    if (!r.Queue.empty())
        d += " qid=" + r.Queue;
    if (r.Fairness)
        d += " fair=" + std::to_string(r.Fairness);
    if (r.InspectionConf || r.InspectionFlags)
        d += " zel=" + std::to_string(r.InspectionConf) + "/" + std::to_string(r.InspectionFlags);
    d += " if=" + r.Interface;
    // -1 means that no value was given, while 0 is a real value and is written.
    if (r.Tos != -1)
        d += " tos=" + std::to_string(r.Tos);
    d += " proto=" + r.Protocol;
    if (r.IcmpType != -1)
        d += "/" + std::to_string(r.IcmpType) + "/" + std::to_string(r.IcmpCode);
    // An object name takes the place of address and mask. For user ann, negation, object web,
    // operator 1 and port 80 the result is "ann@!web port1=80".
    auto side = [](const std::string& user, bool neg, const std::string& obj, const std::string& addr,
                    const std::string& mask, const std::string& port, TPortOperator op) {
        std::string s = user.empty() ? "" : user + "@";
        s += neg ? "!" : "";
        s += obj.empty() ? "[" + addr + "/" + mask + "]" : obj;
        s += " port" + std::to_string(op) + "=" + port;
        return s;
    };
    d += " from "
        + side(r.SourceUser, r.SourceNegated, r.SourceObject, r.SourceAddress, r.SourceMask, r.SourcePort,
            r.SourcePortOperator);
    // The destination is given an empty user, so no "@" appears on this side.
    d += " to "
        + side({}, r.DestinationNegated, r.DestinationObject, r.DestinationAddress, r.DestinationMask,
            r.DestinationPort, r.DestinationPortOperator);
    if (!r.RuleName.empty())
        d += " name=" + r.RuleName;
    return d;
}

} // namespace filtertest
