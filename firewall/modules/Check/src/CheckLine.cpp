/*
 * Turns a finding line into a caption and, on request, an opened editor. The module and section
 * words of the line select the first matching row of a fixed table, which supplies the caption's
 * message number and the editor. Captions of the rule slot modules also get the slot number.
 */
#include "firewall/modules/Check/src/CheckLine.h"

#include "commonlib/ZelParser.h"
#include "firewall/modules/Check/src/CheckEditors.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include <strings.h>

namespace {

constexpr int32_t kSlotNumberText = 330;
constexpr int32_t kModuleUnknown = 2461;

using E = TCheckEditor;
// The first match wins, so the LogComm rows that name a section must stand before the one that
// names none: section=Mail takes message 2076, while a section not listed falls through to the row
// with an empty caption.
constexpr TCheckModuleRow kRows[] = {
    {"GlobalFilter", nullptr, 2009, E::GlobalFilterSlot},
    {"Filter", nullptr, 2008, E::FilterSlot},
    {"NAT", nullptr, 2010, E::NatSlot},
    {"Url", nullptr, 2011, E::UrlSlot},
    {"VPNTunnel", nullptr, 2007, E::VpnSlot},
    {"ZEL", nullptr, 2012, E::ZEL},
    {"Proxy", nullptr, 1190, E::None},
    {"HTTPProxy", nullptr, 2013, E::HttpProxy},
    {"POP3Proxy", nullptr, 2014, E::Pop3Proxy},
    {"SMTPProxy", nullptr, 2015, E::SmtpProxy},
    {"Autoupdate", nullptr, 2046, E::AutoUpdate},
    {"Authentication", nullptr, 2078, E::Auth},
    {"DNS", nullptr, 2016, E::DNS},
    {"DynamicDNS", nullptr, 2047, E::DynamicDNS},
    {"DHCP", nullptr, 2017, E::DHCP},
    {"LDAP", nullptr, 2079, E::LDAP},
    {"Network", nullptr, 2077, E::Network},
    {"NTP", nullptr, 2018, E::NTP},
    {"PPTPServer", nullptr, 2048, E::PPTP},
    {"Route", nullptr, 2020, E::Route},
    {"Security", nullptr, 2049, E::None},
    {"LogComm", "Mail", 2076, E::Mail},
    {"LogComm", "Systlog", 2050, E::Log},
    {"LogComm", nullptr, 0, E::None}, // any other section
    {"Log", nullptr, 2050, E::Log},
    {"SNMP", nullptr, 2019, E::SNMP},
    {"SSLVPN", nullptr, 2006, E::SSLVPN},
    {"VPNPreSharedKey", nullptr, 2075, E::PreSharedKey},
    {"Dodovoz", nullptr, 2020, E::Route},
    {"PVM", nullptr, 2460, E::PVM},
};

bool SameWord(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

} // namespace

std::span<const TCheckModuleRow> CheckModuleRows()
{
    return kRows;
}

bool IsSlotEditor(TCheckEditor editor)
{
    // Relies on the slot editors standing next to each other in TCheckEditor, from FilterSlot to
    // VpnSlot; one added outside that run would lose its slot number in the caption.
    return editor >= E::FilterSlot && editor <= E::VpnSlot;
}

const TCheckModuleRow* FindCheckModuleRow(const std::string& module, const std::string& section)
{
    // Words are compared whole and without regard to case; a row without a section accepts
    // whatever section the line carries.
    for (const TCheckModuleRow& row : kRows)
        if (SameWord(module, row.Word) && (!row.Section || SameWord(section, row.Section)))
            return &row;
    return nullptr;
}

const TCheckModuleRow* CheckLineRow(const std::string& line)
{
    TZelParser parser;
    parser.SetTextStr(line);
    return FindCheckModuleRow(parser.ReadString("module", ""), parser.ReadString("section", ""));
}

bool ParseCheckLine(const std::string& line, std::string& caption, TFirewallSession* session, bool openEditor)
{
    TZelParser parser;
    parser.SetTextStr(line);
    const TCheckModuleRow* row = CheckLineRow(line);
    if (!row) {
        caption = Message(kModuleUnknown) + parser.ReadString("module", "");
        return false;
    }
    caption = row->Caption ? Message(row->Caption) : std::string();
    // A line without a slot yields -1, which OpenCheckEditor takes as nothing to open.
    // "module=Filter slot=3" becomes "Filter Slot #3".
    const int64_t slot = parser.ReadInt64("slot", -1);
    if (IsSlotEditor(row->Editor))
        caption += " " + Message(kSlotNumberText) + std::to_string(slot);
    if (openEditor && session)
        OpenCheckEditor(row->Editor, session, slot);
    // True means that the module word was known, not that an editor opened: rows with None end
    // here too.
    return true;
}
