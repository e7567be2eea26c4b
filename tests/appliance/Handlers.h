#pragma once

// The handlers of the commands that change and read the configuration store.
// Each takes the commands of its area and leaves every other line to the
// next handler and, at last, to the fixtures.

#include "tests/appliance/Answer.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/CommandLine.h"
#include "tests/appliance/Store.h"

#include <functional>
#include <optional>
#include <string>
#include <strings.h>
#include <variant>

namespace appliance {

struct Request {
    const CommandLine& command;
    const Config& config;       // the session's configuration (command version, serial, keys)
    bool holdsModify = false;   // the session holds the modification right
    int commandVersion() const { return config.commandVersion; }
};

// The answer of a command that takes a file (a "102" first): apply runs on
// the store with the file's content once it arrived whole. A command that
// takes several files (a "102" before each) gives applyFiles instead, which
// gets their contents in order.
struct UploadAnswer {
    std::function<AnswerLines(Store& store, const std::string& content)> apply;
    size_t files = 1;
    std::function<AnswerLines(Store& store, const std::vector<std::string>& contents)> applyFiles = {};
};
using HandlerAnswer = std::variant<AnswerLines, UploadAnswer>;

// Detail codes of the store's refusals.
inline constexpr const char* kCodeBadValue = "00102A00";
inline constexpr const char* kCodeInUse = "00102800";
inline constexpr const char* kCodeCannotAdd = "00102900";
inline constexpr const char* kCodeUnknownName = "00102B00";
inline constexpr const char* kCodeNameTaken = "00102C00";
// The modification right: not among the user's rights, held by another
// session, taken over by another session, needed for a change.
inline constexpr const char* kCodeModifyNotAllowed = "02000900";
inline constexpr const char* kCodeModifyInUse = "02000A00";
inline constexpr const char* kCodeModifyTaken = "02000B00";
inline constexpr const char* kCodeNoModify = "02000C00";

// Command words and names compare without regard to case.
inline bool sameWord(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// A refusal: one error status line.
inline AnswerLines refused(const char* code, const std::string& msg)
{
    return singleLine(200, code, msg);
}
inline AnswerLines done()
{
    return singleLine(100, kCodeOk, "Ok");
}
// The refusal of a change by a session without the modification right.
inline AnswerLines needsModify()
{
    return refused(kCodeNoModify, "Modify level needed");
}

// Each handler answers the commands of its area; nothing for other lines.
// The IPsec static and pre-shared keys, as the key file and one key per command (KeyHandlers.cpp).
std::optional<HandlerAnswer> answerKeyCommand(Store& store, const Request& request);
// The PPTP server, when the store has a "pptp" area (PptpHandlers.cpp).
std::optional<HandlerAnswer> answerPptpCommand(Store& store, const Request& request);
// The IPsec algorithm list and tunnel templates, per command version (VpnFileHandlers.cpp).
std::optional<HandlerAnswer> answerVpnFileCommand(Store& store, const Request& request);
// Hosts, ranges, networks and host groups, local and global (ObjectHandlers.cpp).
std::optional<HandlerAnswer> answerObjectCommand(Store& store, const Request& request);
// Directory searches beyond the directory's size limit, when the store sets one (DirectoryLimit.cpp).
std::optional<HandlerAnswer> answerDirectoryLimit(Store& store, const Request& request);
// Firmware update upload and activation, the pair's passive-update token and
// the peer's versions (UpdateHandlers.cpp).
std::optional<HandlerAnswer> answerUpdateCommand(Store& store, const Request& request);
// Directory users and user groups (UserHandlers.cpp).
std::optional<HandlerAnswer> answerUserCommand(Store& store, const Request& request);
// The whole "network" and "object" files of command version 1, when the store keeps them (NetworkFileV5Handlers.cpp).
std::optional<HandlerAnswer> answerNetworkFileV5Command(Store& store, const Request& request);
// Network interfaces and gateways (NetworkHandlers.cpp).
std::optional<HandlerAnswer> answerNetworkCommand(Store& store, const Request& request);
// The interface of the store's network area that ifname names by its
// identifier or its Name (InterfaceHandlers.cpp); null when none.
Record* findNamedInterface(Area& network, const std::string& ifname);
// "INTERFACE REMOVE|CHECK|ADDRESS ..." (InterfaceHandlers.cpp); nothing for other verbs.
std::optional<HandlerAnswer> answerInterfaceChange(Store& store, const Request& request, const std::string& verb);
// Static routes and the default router, "CONFIG NETWORK ROUTE" (RouteHandlers.cpp).
std::optional<HandlerAnswer> answerRouteCommand(Store& store, const Request& request);
// The sections "Router" (when set) and "StaticRoutes" of the route listing.
std::vector<std::string> routeSections(Area& network);
// The slot types the appliance has: filter, globalfilter, nat, vpn, url, or
// those the slots area's record "held" lists in "types" (SlotHandlers.cpp).
bool knownSlotType(const Store& store, const std::string& type);
// The rule slots of every type and the active one (SlotHandlers.cpp).
std::optional<HandlerAnswer> answerSlotCommand(Store& store, const Request& request);
// The weekly slot programs, "CONFIG SLOT PROGRAM" (SlotProgramHandlers.cpp).
std::optional<HandlerAnswer> answerSlotProgramCommand(Store& store, const Request& request);
// The QoS settings and queues, "CONFIG OBJECT QOS" (QosHandlers.cpp).
std::optional<HandlerAnswer> answerQosCommand(Store& store, const Request& request);
// The implicit filter configuration, "CONFIG FILTER" (FilterHandlers.cpp).
std::optional<HandlerAnswer> answerFilterCommand(Store& store, const Request& request);
// "on" or "off" for that word in any case; nothing for another word.
std::optional<std::string> onOffWord(const std::string& text);
// The switch verbs of a service's settings record (ServiceHandlers.cpp):
// "ACTIVATE" (counted in "activations") and "STATE on|off" (kept in
// "state"); nothing for another verb.
std::optional<HandlerAnswer> answerServiceSwitch(Record& settings, const std::string& verb, const std::string& word);
// The antivirus of both generations, "CONFIG AVP" and "CONFIG ANTIVIRUS" (AntivirusHandlers.cpp).
std::optional<HandlerAnswer> answerAntivirusCommand(Store& store, const Request& request);
// The antispam settings, DNS blacklist zones and heuristic engine, per command version (AntispamHandlers.cpp).
std::optional<HandlerAnswer> answerAntispamCommand(Store& store, const Request& request);
// The URL groups and the web-filter provider (UrlGroupHandlers.cpp).
std::optional<HandlerAnswer> answerUrlGroupCommand(Store& store, const Request& request);
// The NTP client, "CONFIG NTP" (NtpHandlers.cpp).
std::optional<HandlerAnswer> answerNtpCommand(Store& store, const Request& request);
// The dynamic DNS clients, "CONFIG DDNSCLIENT" (DdnsHandlers.cpp).
std::optional<HandlerAnswer> answerDdnsCommand(Store& store, const Request& request);
// Commands refused on demand, before any other handler (RefusalHandlers.cpp).
std::optional<HandlerAnswer> answerRefusal(Store& store, const Request& request);
// The stored uses of an interface, "CONFIG NETWORK INTERFACE CHECK" (InterfaceCheckHandlers.cpp).
std::optional<HandlerAnswer> answerInterfaceCheck(Store& store, const Request& request);
// The DHCP server, "CONFIG DHCP" (DhcpHandlers.cpp).
std::optional<HandlerAnswer> answerDhcpCommand(Store& store, const Request& request);
// The SNMP agent and its alarm forwarding, "CONFIG SNMP" and "CONFIG LOG" (SnmpHandlers.cpp).
std::optional<HandlerAnswer> answerSnmpCommand(Store& store, const Request& request);
// The DNS servers, proxy and cache, "CONFIG DNS" (DnsHandlers.cpp).
std::optional<HandlerAnswer> answerDnsCommand(Store& store, const Request& request);
// The authentication settings, "CONFIG AUTH", "CONFIG UPLOAD keytab" and
// "CONFIG UPLOAD|DOWNLOAD wpad.dat": the older global form at command
// versions 1 and 2, the per-category form otherwise (AuthHandlers.cpp).
std::optional<HandlerAnswer> answerAuthCommand(Store& store, const Request& request);
// The update modules' settings and state, "CONFIG AUTOUPDATE" and "MONITOR  AUTOUPDATE"
// (AutoUpdateHandlers.cpp).
std::optional<HandlerAnswer> answerAutoUpdateCommand(Store& store, const Request& request);
// The time objects, "CONFIG CALENDAR" (CalendarHandlers.cpp).
std::optional<HandlerAnswer> answerCalendarCommand(Store& store, const Request& request);
// "CONFIG BACKUP" and "CONFIG RESTORE" (BackupHandlers.cpp).
std::optional<HandlerAnswer> answerBackupCommand(Store& store, const Request& request);
// Where an object is used, "CONFIG CERT CHECK|REMOVE" and "CONFIG COMMUNICATION
// EMAIL GROUP CHECK" (CheckHandlers.cpp).
std::optional<HandlerAnswer> answerCheckCommand(Store& store, const Request& request);

// The alert mail switch, "CONFIG LOG SHOW COMMUNICATION", and the mail groups,
// "CONFIG COMMUNICATION EMAIL GROUP LIST" (LogMailHandlers.cpp).
std::optional<HandlerAnswer> answerLogMailCommand(Store& store, const Request& request);

// This appliance's side of a high-availability pair, when the store has an
// "ha" area: "CONFIG HA SHOW|STATE", "SYSTEM WATCHDOG", "HA INFO|SYNC|HALT" (HAHandlers.cpp).
std::optional<HandlerAnswer> answerHACommand(Store& store, const Request& request);

// Configuration supervision, "CONFIG STATUS CHECK|VALIDATE|REMOVE" (SupervisionHandlers.cpp).
std::optional<HandlerAnswer> answerSupervisionCommand(Store& store, const Request& request);

// The HTTP, SMTP, POP3 and FTP proxies, their profiles and the redirections,
// "CONFIG PROXY" and the block page file (ProxyHandlers.cpp).
std::optional<HandlerAnswer> answerProxyCommand(Store& store, const Request& request);

// The intrusion-prevention engine per profile, "CONFIG ZEL" and the older
// "CONFIG ALARM" forms of command version 1 (ZelHandlers.cpp).
std::optional<HandlerAnswer> answerZelCommand(Store& store, const Request& request);
// The vulnerability-management service, "CONFIG PVM" (PvmHandlers.cpp).
std::optional<HandlerAnswer> answerPvmCommand(Store& store, const Request& request);
// The SSL VPN portal, "CONFIG XVPN" (XvpnHandlers.cpp).
std::optional<HandlerAnswer> answerXvpnCommand(Store& store, const Request& request);
// The user directory, "CONFIG LDAP" and "CONFIG DOWNLOAD ldapmaps", when the
// store has an "ldap" area (DirectoryHandlers.cpp).
std::optional<HandlerAnswer> answerDirectoryCommand(Store& store, const Request& request);
// The certificate authority, "CA ..." and "USER REQUEST SENDMAIL", when the
// store has a "pki" area (PkiHandlers.cpp).
std::optional<HandlerAnswer> answerPkiCommand(Store& store, const Request& request);
// The certificate store, "CONFIG CERT ADD|LIST|SHOW|REMOVE|INTERNAL", when the
// store has a "certs" area (CertificateHandlers.cpp).
std::optional<HandlerAnswer> answerCertificateCommand(Store& store, const Request& request);
// The secrets that stand without a key in a command line: the directory
// password, the certificate authority's pass phrase (PkiHandlers.cpp).
std::vector<std::string> positionalSecrets(const CommandLine& command);

} // namespace appliance
