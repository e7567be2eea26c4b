#pragma once

// One finding of a configuration check, "module=<word> [section=<area>]
// [slot=<number>]": the caption the check window shows for it, and the
// editor of the module concerned.

#include <cstdint>
#include <span>
#include <string>

class TFirewallSession;

// What a finding's module word opens.
enum class TCheckEditor : uint8_t {
    None,
    FilterSlot, GlobalFilterSlot, NatSlot, UrlSlot, VpnSlot,
    ZEL, HttpProxy, Pop3Proxy, SmtpProxy, AutoUpdate, Auth, DNS, DynamicDNS, DHCP, LDAP, Network, NTP, PPTP,
    Route, Mail, Log, SNMP, SSLVPN, PreSharedKey, PVM,
};

struct TCheckModuleRow {
    const char* Word;
    const char* Section; // "LogComm" rows: the section that selects the row; none otherwise
    int32_t Caption; // numbered message; 0: an empty caption
    TCheckEditor Editor;
};

// The editors of the rule slot modules, which open one slot.
bool IsSlotEditor(TCheckEditor editor);

// The module words in the order they are compared.
std::span<const TCheckModuleRow> CheckModuleRows();

// The row of the line's module (and section); none for an unknown word.
const TCheckModuleRow* FindCheckModuleRow(const std::string& module, const std::string& section);

// The row of a finding line's module; none for an unknown word.
const TCheckModuleRow* CheckLineRow(const std::string& line);

// The caption of the finding line; false only for an unknown module word,
// whose caption is "Module unknown : " and the word. With openEditor and a
// session the editor of the module opens as well and this returns when it
// is closed.
bool ParseCheckLine(const std::string& line, std::string& caption, TFirewallSession* session, bool openEditor);
