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

class TZelSimpleParser;
class TVirtualObjectsList;

class TNatRule : public TRule {
public:
    TNatRule();

    void Reset() override;
    // A null rule copies nothing beyond the base part.
    void AssignRule(const TNatRule* rule);
    std::unique_ptr<TNatRule> Clone() const;
    std::string TypeText() const { return NatTypeText(Type); }
    void WriteTo(TStringList& strings, TCommandVersion commandVersion) const override;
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

class TNatConfig : public TRulesConfig {
public:
    TNatRule* GetRule(int index) const { return static_cast<TNatRule*>(TRulesConfig::GetRule(index)); }

    bool LoadSlot(TFirewallSession* session, int32_t number, const TStringList* givenText, std::string& comment,
        std::string& name);
    void DecodeSlotText(const TStringList& text);
    void SaveToStrings(TStringList& strings, bool keepOtherSections, TCommandVersion commandVersion) const;
    // Reduces the snapshot to the objects the rules use.
    void CollectObjects(TVirtualObjectsList& snapshot) const;

    bool KeepNAT = false;
};
