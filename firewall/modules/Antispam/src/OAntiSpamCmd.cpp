/*
 * Reads an appliance's antispam settings into the model and turns what differs from the model's
 * reference copy into command lines. Loading runs through the reads in a fixed order, because the
 * list of active zones can be applied only to zones already in the model. Sending plans every line
 * first, so a value that cannot travel stops the operation before the first command, then sends
 * the lines in order and, from version 4 on, closes with an activation. PlanLines needs the
 * configuration's Reference, so a load followed by SaveState comes before a send.
 */
#include "firewall/modules/Antispam/src/OAntiSpamCmd.h"

#include "firewall/modules/Antispam/src/OAntiSpamDiff.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

namespace {

// Any type other than kZoneFactory gives "user".
const char* ZoneTypeWord(uint8_t zoneType)
{
    return zoneType == kZoneFactory ? "factory" : "user";
}

const char* Flag(bool on)
{
    return on ? "1" : "0";
}

// Blank entries are dropped and the others trimmed: "a, ,b" gives a and b.
TStringList ListOf(const std::string& text)
{
    TStringList entries;
    for (const std::string& entry : SplitString(",", text, false))
        if (!Trim(entry).empty())
            entries.Add(Trim(entry));
    return entries;
}

// A list of one-word entries, quoted as one value: an entry holding a comma
// or a blank would read back as other entries.
std::string QuotedList(std::string_view field, const TStringList& entries)
{
    // Called for the check alone; the returned text is not used. An empty list has nothing to
    // check and becomes one quoted empty value.
    for (const std::string& entry : entries)
        ListItemCommandField(field, entry, TEmptyItem::Refused);
    return QuoteCommandField(field, JoinStrings(",", entries, false));
}

// A changed kind: marked, and really different from the reference.
bool Changed(const TAntiSpamConfig& config, uint8_t kind)
{
    // A value changed and then put back may still be marked; the comparison keeps it from being
    // sent.
    return config.IsMarked(kind) && config.IsPropChanged(kind);
}

std::string ZoneLine(const char* verb, const TDnsBlZone& zone)
{
    // EDIT carries the full set of fields, even when one alone differs.
    return std::string("CONFIG ANTISPAM DNSBL ") + verb + " Name=" + QuoteCommandField("Name", zone.Name())
        + " DNSTarget=" + QuoteCommandField("DNSTarget", zone.DnsTarget())
        + " SpamLevel=" + std::to_string(zone.SpamLevel()) + " Desc=" + QuoteCommandField("Desc", zone.Description());
}

std::string ActiveLine(const TStringList& names)
{
    return "CONFIG ANTISPAM DNSBL SET active=" + QuotedList("active", names);
}

} // namespace

int TZELCmdAntispam::Version() const
{
    return Session()->GetCommandVersion();
}

bool TZELCmdAntispam::LoadConfig(TAntiSpamConfig& config)
{
    // The zone reads below only add zones, so a second load relies on starting from an emptied
    // list.
    config.Reset();
    try {
        // The first failure skips the remaining reads. ReadDnsBl has to follow both zone lists: a
        // zone added after it would stay inactive.
        return ReadGeneral(config) && ReadZoneList(config, kZoneFactory) && ReadZoneList(config, kZoneUser)
            && ReadDnsBl(config) && ReadVadeRetro(config);
    } catch (const std::exception& e) {
        return RefuseCommand(e);
    }
}

bool TZELCmdAntispam::ReadGeneral(TAntiSpamConfig& config)
{
    // Not a failure: versions 1 and 2 keep the reset values, and their whitelist comes with
    // ReadDnsBl.
    if (Version() <= 2)
        return true;
    if (!SendCommand("CONFIG ANTISPAM SHOW"))
        return false;
    TSections& answer = GetSections();
    config.SetHeaderTag(answer.ReadBool("AntiSPAM", "headers", false));
    // Read as 64 bits because the upper half of the unsigned range, 3000000000 for example, does
    // not fit a signed 32-bit number.
    config.SetMaxFile(static_cast<uint32_t>(answer.ReadInt64("AntiSPAM", "MaxFile", 65536)));
    config.SetDeleteThreshold(answer.ReadInteger("AntiSPAM", "DeleteThreshold", 0));
    // The blank at the end of the default belongs to the prefix and keeps it apart from the
    // subject.
    config.SetSubjectPrefix(UnquoteText(answer.ReadRawString("AntiSPAM", "warning", "(SPAM *) "), '"'));
    config.Blacklist.AssignList(ListOf(answer.ReadString("AntiSPAM", "blacklist", "")));
    config.Whitelist.AssignList(ListOf(answer.ReadString("AntiSPAM", "whitelist", "")));
    return true;
}

bool TZELCmdAntispam::ReadZoneList(TAntiSpamConfig& config, uint8_t zoneType)
{
    if (!SendCommandFmt("CONFIG ANTISPAM DNSBL LIST Type=%s", { ZoneTypeWord(zoneType) }))
        return false;
    TSections& answer = GetSections();
    for (const std::string& name : answer.GetSectionNames()) {
        // The setters mark changes while the answer is read in, which is why the caller saves the
        // state after a load.
        TDnsBlZone* zone = config.DnsBl.Zones.AddZone(name, zoneType);
        zone->SetActive(false);
        zone->SetTextProperty(zpDescription, answer.ReadString(name, "desc", ""));
        zone->SetTextProperty(zpDnsTarget, answer.ReadString(name, "dnstarget", ""));
        zone->SetSpamLevel(static_cast<uint8_t>(answer.ReadInteger(name, "spamlevel", 1)));
    }
    return true;
}

bool TZELCmdAntispam::ReadDnsBl(TAntiSpamConfig& config)
{
    if (!SendCommand("CONFIG ANTISPAM DNSBL SHOW"))
        return false;
    TSections& answer = GetSections();
    config.DnsBl.SetEnabled(answer.ReadBool("DNSBL", "state", true));
    config.DnsBl.SetTrustedServer(answer.ReadString("DNSBL", "trusted", ""));
    config.DnsBl.Zones.SetActiveNames(ListOf(answer.ReadString("DNSBL", "active", "")));
    if (Version() <= 2)
        config.Whitelist.AssignList(ListOf(answer.ReadString("AntiSPAM", "whitelist", "")));
    return true;
}

bool TZELCmdAntispam::ReadVadeRetro(TAntiSpamConfig& config)
{
    if (Version() <= 3)
        return true;
    if (!SendCommand("CONFIG ANTISPAM VR SHOW"))
        return false;
    TSections& answer = GetSections();
    config.VadeRetro.SetEnabled(answer.ReadBool("VadeRetro", "state", false));
    config.VadeRetro.SetThreshold(answer.ReadInteger("VadeRetro", "threshold", 200));
    return true;
}

// General and DNS blacklist settings depend on marks and the reference; the zones are compared as
// whole lists.
std::vector<std::string> TZELCmdAntispam::PlanLines(const TAntiSpamConfig& config) const
{
    std::vector<std::string> lines;
    const int version = Version();
    // General settings (version 4 and above).
    if (version >= 4) {
        if (Changed(config, ckBlacklist))
            lines.push_back("CONFIG ANTISPAM SET blacklist=" + QuotedList("blacklist", config.Blacklist.Items()));
        if (Changed(config, ckWhitelist))
            lines.push_back("CONFIG ANTISPAM SET whitelist=" + QuotedList("whitelist", config.Whitelist.Items()));
        if (Changed(config, ckGeneral))
            lines.push_back("CONFIG ANTISPAM SET warning=" + QuoteCommandField("warning", config.SubjectPrefix())
                + " maxfile=" + std::to_string(config.MaxFile()) + " headers=" + Flag(config.HeaderTag()));
        if (Changed(config, ckDeleteThreshold))
            lines.push_back("CONFIG ANTISPAM SET DeleteThreshold=" + std::to_string(config.DeleteThreshold()));
        if (Changed(config, ckVadeRetro))
            lines.push_back(std::string("CONFIG ANTISPAM VR SET state=") + Flag(config.VadeRetro.Enabled())
                + " threshold=" + std::to_string(config.VadeRetro.Threshold()));
    }
    // The zones, whatever the marks.
    const TDnsBlZoneListDiff diff(config.Reference->DnsBl.Zones, config.DnsBl.Zones);
    // When zones and active list both change, the active list is emptied first, so that no zone is
    // still active when its REMOVE arrives. Replacing active zone a by active zone b gives: empty
    // active list, REMOVE a, ADD b, active list with b.
    if (diff.Flags & dfZones) {
        if (diff.Flags & dfActive)
            lines.push_back(ActiveLine({}));
        for (const TDnsBlZone* zone : diff.Removed)
            lines.push_back("CONFIG ANTISPAM DNSBL REMOVE Name=" + QuoteCommandField("Name", zone->Name()));
        for (const TDnsBlZone* zone : diff.Added)
            lines.push_back(ZoneLine("ADD", *zone));
        for (const TDnsBlZone* zone : diff.Modified)
            lines.push_back(ZoneLine("EDIT", *zone));
    }
    if (diff.Flags & dfActive)
        lines.push_back(ActiveLine(config.DnsBl.Zones.GetActiveNames()));
    // The DNS blacklist settings.
    const std::string trusted = QuoteCommandField("trusted", config.DnsBl.TrustedServer());
    // Up to version 3 the whitelist travels with the DNSBL command and the enable flag is not
    // sent.
    if (version <= 3) {
        if (Changed(config, ckDnsBl))
            lines.push_back("CONFIG ANTISPAM DNSBL SET trusted=" + trusted);
        if (Changed(config, ckWhitelist))
            lines.push_back("CONFIG ANTISPAM DNSBL SET whitelist=" + QuotedList("whitelist", config.Whitelist.Items()));
    } else if (Changed(config, ckDnsBl)) {
        lines.push_back(std::string("CONFIG ANTISPAM DNSBL SET state=") + Flag(config.DnsBl.Enabled()) + " trusted=" + trusted);
    }
    return lines;
}

bool TZELCmdAntispam::SendConfig(const TAntiSpamConfig& config)
{
    std::vector<std::string> lines;
    try {
        lines = PlanLines(config);
    } catch (const std::exception& e) {
        return RefuseCommand(e);
    }
    // The first refused line ends the sending. The result of the cancel is ignored, as the send
    // has failed either way.
    for (const std::string& line : lines)
        if (!SendCommand(line)) {
            if (Version() >= 4)
                Activate("cancel");
            return false;
        }
    // From version 4 the activation is sent even when no line was planned.
    return Version() <= 3 || Activate("");
}

bool TZELCmdAntispam::Activate(const std::string& option)
{
    return SendCommand("CONFIG ANTISPAM ACTIVATE " + option);
}
