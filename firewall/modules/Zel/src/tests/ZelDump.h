/*
 * Writes a configuration as plain text, so that a test can compare all of it in one string
 * comparison. Dump puts the single settings first in a fixed order, then walks the lists, leaving
 * alarms and address entries to DumpAlarms and DumpAddresses, which can also be called on their
 * own. Lists are written in their stored order without sorting, so a changed order counts as a
 * difference. The functions just read, and expected texts depend on the exact blanks and labels
 * used here.
 */
#pragma once

// A text of everything a TZELConfig holds, one line per entry, to compare a
// whole configuration with what is expected.

#include "firewall/modules/src/rules/OZEL.h"

#include <string>

namespace zeltest {

// The head of a line is classification and number, as in "Alarm 3/1207", and duration and count
// are joined the same way, as in "30/5". An empty list gives an empty text.
inline std::string DumpAlarms(const OZEL::TAlarmList& alarms)
{
    using std::to_string;
    const auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    std::string t;
    for (int i = 0; i < alarms.Count(); ++i) {
        const OZEL::TAlarmProperty* a = alarms.GetItem(i);
        // Reaction is used directly as an index into ReactionWords, so it must lie within that
        // table. The message comes last because it is free text.
        t += "Alarm " + to_string(a->Classification) + "/" + to_string(a->ID) + " " + a->ActionWord() + " "
            + a->LevelWord() + " " + std::string(OZEL::ReactionWords[a->Reaction]) + " " + to_string(a->Duration) + "/"
            + to_string(a->Count) + " dump=" + b(a->Dump) + " verified=" + to_string(a->Verified)
            + " sensible=" + to_string(a->Sensible) + " [" + a->Category + "] " + a->Msg + "\n";
    }
    return t;
}

// Global names get a mark behind them, so a local and a global object of the same name stay
// distinct. An empty second name still leaves the blank after the first one, which the expected
// text must contain.
inline std::string DumpAddresses(const OZEL::TAddressList& list)
{
    std::string t;
    for (int i = 0; i < list.Count(); ++i) {
        const OZEL::TAddressListProperty* e = list.GetItem(i);
        t += "Address " + e->Name1 + (e->Name1Global ? "(global)" : "") + " " + e->Name2
            + (e->Name2Global ? "(global)" : "") + "\n";
    }
    return t;
}

inline std::string Dump(const OZEL::TZELConfig& c)
{
    using std::to_string;
    const auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    std::string t;
    // The eight timeouts stand without labels and are told apart by position alone, so their order
    // must not change.
    t += "Conn " + to_string(c.TCPDataTimeout) + " " + to_string(c.TCPSmallWindowTimeout) + " "
        + to_string(c.UDPDataTimeout) + " " + to_string(c.SYNTimeout) + " " + to_string(c.HalfCloseTimeout) + " "
        + to_string(c.ClosedTimeout) + " " + to_string(c.SkeletonTimeout) + " " + to_string(c.PurgeTimeout)
        + " mss=" + to_string(c.MSSLimit) + " seq=" + b(c.SeqRewrite) + " secure=" + b(c.SecureTCP)
        + " half=" + b(c.HalfOpen) + " lb=" + b(c.Connlb) + "\n";
    t += "Icmp auto=" + b(c.AutoIcmp) + " " + to_string(c.IcmpStateTimeout) + "\n";
    t += "Init tracking=" + b(c.DataTracking) + " patterns=" + b(c.PatternMatching) + "\n";
    t += "Stateful reload=" + b(c.Reload) + " in=" + c.IncomingProfile + " out=" + c.OutgoingProfile + "\n";
    t += "User remove=" + b(c.RemoveState) + "\n";
    t += "Nat " + to_string(c.NatExpire) + " order=" + b(c.NatOrder) + "\n";
    t += "Fragment keep=" + b(c.KeepFrag) + " " + to_string(c.FragLimit) + " " + to_string(c.FragmentStateTimeout)
        + "\n";
    t += "Host lb=" + b(c.Hostlb) + " scan=" + to_string(c.PortScanRate) + "\n";
    for (int i = 0; i < c.PortProbes.Count(); ++i) {
        const OZEL::TPortProbeProperty* p = c.PortProbes.GetItem(i);
        t += "Probe " + to_string(p->Port) + "/" + p->Proto + " " + b(p->State) + " " + to_string(p->Category) + " "
            + p->Msg + "\n";
    }
    t += DumpAlarms(c.Alarms);
    // The template for new alarms belongs to the classification list itself and is written even
    // when that list is empty.
    t += "NewAlarms " + to_string(c.Classifications.NewAlarmTemplate) + "\n";
    for (int i = 0; i < c.Classifications.Count(); ++i) {
        const OZEL::TClassificationProperty* k = c.Classifications.GetItem(i);
        t += "Classification " + to_string(k->Number) + " " + k->Name + " template=" + to_string(k->Template) + "\n";
    }
    for (int i = 0; i < c.Contexts.Count(); ++i)
        t += "Context " + c.Contexts.GetItem(i)->Name + "\n";
    t += DumpAddresses(c.AddressList);
    t += "Http shoutcast=" + b(c.Plugins.Shoutcast) + " webdav=" + b(c.Plugins.WebDav)
        + " kazaa=" + b(c.Plugins.Kazaa) + "\n";
    for (int i = 0; i < c.Plugins.Count(); ++i) {
        const OZEL::TPluginProperty* p = c.Plugins.GetItem(i);
        t += "Plugin " + p->Name + " state=" + b(p->State);
        // Writes a switch just when the plugin has it. This keeps "off" apart from "not there": a
        // probe switch that is off gives " probe=0", a missing one gives nothing.
        const auto sw = [&](const char* name, bool has, bool value) {
            if (has)
                t += std::string(" ") + name + "=" + b(value);
        };
        sw("probe", p->HasProbe, p->Probe);
        sw("log", p->HasLog, p->Log);
        sw("rfc775", p->HasRfc775, p->Rfc775);
        sw("authssl", p->HasAuthSSL, p->AuthSSL);
        sw("noauth", p->HasNoAuth, p->NoAuth);
        sw("passonfail", p->HasPassOnFail, p->PassOnFail);
        t += " close=" + b(p->ProbeClose) + (p->Params.PerTransport ? " per-transport" : "") + "\n";
        for (int j = 0; j < p->Params.Count(); ++j) {
            const OZEL::TPluginParamItem* m = p->Params.GetItem(j);
            // The transport prefix appears when there is one, as in "TCP:RequestBuffer=1024". The
            // parentheses are needed because + binds tighter than the conditional operator. The
            // kind is written as its number, so reordering that enumeration changes the text.
            t += "  " + (m->Transport.empty() ? std::string() : m->Transport + ":") + m->Name + "=" + m->Value
                + " kind=" + to_string(m->Kind) + " [" + m->MinValue + "," + m->MaxValue + "]\n";
        }
    }
    return t;
}

} // namespace zeltest
