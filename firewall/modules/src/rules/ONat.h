#pragma once

// Address-translation rules: the rule line language of NAT slots (reader and
// writer), the rule model and the slot.

#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/ORules.h"

#include <stdexcept>

class ENatDecodeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TNatRuleType : uint8_t { None = 0, Nomap = 1, Map = 2, Bimap = 3, Rdr = 4, Split = 5 };

// Proxy flags.
namespace NatProxy {
constexpr uint8_t Ftp = 1, Raudio = 2, Ipsec = 4, H323 = 8, Netbios = 16;
}

// "none", "nomap", "map", "bimap", "rdr", "split".
std::string NatTypeText(TNatRuleType type);
// The proxy-port text of one flag on a proxy line ("6970 raudio/tcp").
std::string NatProxyPortText(uint8_t flag, int32_t ftpPort);
// "ftp", "raudio", "ipsec", "h323", "netbios".
std::string NatProxyWord(uint8_t flag);

bool ParseFtpProxyLine(const std::string& line, int32_t& port);
bool IsRaudioProxyLine(const std::string& line);
bool IsIpsecProxyLine(const std::string& line);
bool IsH323ProxyLine(const std::string& line);
bool IsNetbiosProxyLine(const std::string& line);

class TFWObjectV2;
class TFWObjectV2List;
class TInterfaces;
class TNetworkConfig;
class TZelSimpleParser;
class TVirtualObjectsList;

// The names shown for the types (messages 118 to 122: "no map", "map",
// "bidirectionnal map", "redirect", "split"); empty for type 0.
std::string NatTypeName(TNatRuleType type);
// The type of a shown name (without regard to case); None when it names none.
TNatRuleType NatTypeFromName(const std::string& name);
// The shown names of the options set, joined by separator (messages 132 to
// 135 and 1218); message 131 "none" without option.
std::string NatProxyOptionsText(uint8_t flags, const std::string& separator);

// The interface an address object stands behind: for "Firewall_" + X the
// interface named X when there is one; otherwise the first interface with
// addresses one of whose networks holds objectAddress; otherwise defaultName.
std::string InterfaceOfObjectAddress(const TNetworkConfig& network, const std::string& objectName,
    const std::string& objectAddress, const std::string& defaultName);
// The address an interface is derived from: a host's address, a network's
// network address; empty for other kinds and for none.
std::string ObjectInterfaceAddress(const TFWObjectV2* object);

class TNatRule : public TRule {
public:
    TNatRule();

    void Reset() override;
    // A null rule copies nothing beyond the base part.
    void AssignRule(const TNatRule* rule);
    std::unique_ptr<TNatRule> Clone() const;
    std::string TypeText() const { return NatTypeText(Type); }
    void WriteTo(TStringList& strings, TCommandVersion commandVersion) const override;
    // The base equality and every field (texts compared exactly).
    bool IsEqual(const TRule& other) const override;
    static bool SameAs(const TNatRule& a, const TNatRule& b) { return a.IsEqual(b); }
    static std::string TypeName(TNatRuleType type) { return NatTypeName(type); }
    static TNatRuleType TypeFromName(const std::string& name) { return NatTypeFromName(name); }
    // Clears what the new type cannot hold, after a change of type.
    void NormalizeForType(TFWObjectV2List& objects);
    // Empty, "any", an existing service, or a port text.
    bool DestinationPortValid(TFWObjectV2List& objects) const;
    bool TranslatedPortValid(TFWObjectV2List& objects) const;
    // Empty, "IPSec" (without regard to case), or an interface of the list.
    bool IsInterfaceValid(const TInterfaces& interfaces) const;
    bool Decode(const std::string& line);
    // The reader; raises ENatDecodeException.
    void Parse(const std::string& line);

    bool SourceNegated = false;
    std::string Source;
    std::string Extra1, Extra2;
    std::string SourcePort;
    std::string Destination;
    std::string DestinationPort;
    bool DestinationNegated = false;
    bool MappedNegated = false;
    std::string MappedAddress;
    std::string Extra3, Extra4;
    std::string MappedPort;
    std::string Interface;
    TNatRuleType Type = TNatRuleType::Map;
    uint8_t ProxyFlags = 0;
    int32_t FtpProxyPort = 21;

private:
    void ReadType(TZelSimpleParser& parser);
    void ReadInterface(TZelSimpleParser& parser);
    // An optional "!", a word, and optionally "port" and a word.
    bool ReadAddress(TZelSimpleParser& parser, bool& negated, std::string& address, std::string& port);
    void ReadProxy(TZelSimpleParser& parser);
};

// The options that proxy lines mark for the rule line after them.
class TNatProxyMarks {
public:
    // False, marking nothing, for a line that is no proxy line.
    bool Read(const std::string& line);
    // Sets the marked options (active FTP with its port) on the rule and clears the marks.
    void ApplyTo(TNatRule& rule);

private:
    uint8_t flags_ = 0;
    int32_t ftpPort_ = 21;
};

class TNatConfig : public TRulesConfig {
public:
    TNatRule* GetRule(int index) const { return static_cast<TNatRule*>(TRulesConfig::GetRule(index)); }

    bool LoadSlot(TFirewallSession* session, int32_t number, const TStringList* givenText, std::string& comment,
        std::string& name);
    void DecodeSlotText(const TStringList& text);
    void SaveToStrings(TStringList& strings, bool keepOtherSections, TCommandVersion commandVersion) const;
    // Reduces the snapshot to the objects the rules use.
    void CollectObjects(TVirtualObjectsList& snapshot) const;
    // Empties this list, then copies the flag and every rule of source.
    void CopyFrom(const TNatConfig& source);
    // Same flag, same count, equal rules pair by pair.
    static bool SameAs(const TNatConfig& a, const TNatConfig& b);
    // The objects the rules name (address objects and services), each once, in rule order.
    void CollectUsedObjects(TFWObjectV2List& objects, std::vector<TFWObjectV2*>& used) const;
    // Writes the rules as the session's slot text and uploads them as NAT
    // slot number (not activated); with showWait the wait window says
    // message 709 meanwhile. False when the upload failed (shown by the
    // command layer) or a name or comment cannot stand in the command.
    bool UploadToSlot(TFirewallSession* session, int32_t number, const std::string& name, const std::string& comment,
        bool showWait) const;
    // The rules of clipboard lines: proxy lines mark the options of the next
    // rule, other lines are rules or separators with their "#" comment. A
    // line that is neither refuses the whole text: null, the line and the
    // reason in error.
    static std::unique_ptr<TNatConfig> RulesFromLines(const TStringList& lines, std::string& error);

    bool KeepNAT = false;
};
