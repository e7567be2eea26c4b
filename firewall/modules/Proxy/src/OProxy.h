#pragma once

// The proxy configuration of an appliance while an editor is open: one
// settings object per protocol and profile (HTTP, SMTP, POP3, FTP), each
// protocol's list with the proxy's on/off state, and the redirections of
// traffic to the proxies. Every profile's settings keep a reference copy of
// the values as last read (the FTP configuration one copy of the whole), so
// that a send carries only what differs. The model sends nothing itself.

#include "firewall/modules/Proxy/src/OProxyRules.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "commonlib/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Policy: 0 "Pass", 1 "Block".
inline constexpr uint8_t kPolicyPass = 0;
inline constexpr uint8_t kPolicyBlock = 1;
// FTP command action and partial download: 0 "block", 1 "filter", 2 "pass".
inline constexpr uint8_t kFtpActionBlock = 0;
inline constexpr uint8_t kFtpActionFilter = 1;
inline constexpr uint8_t kFtpActionPass = 2;
// FTP mode: 0 "Active", 1 "passive", 2 "Any".
inline constexpr uint8_t kFtpModeActive = 0;
inline constexpr uint8_t kFtpModePassive = 1;
inline constexpr uint8_t kFtpModeAny = 2;
// Redirection protocol: 0 HTTP, 1 explicit HTTP, 2 SMTP, 3 POP3, 4 FTP.
inline constexpr uint8_t kRedirectHttp = 0;
inline constexpr uint8_t kRedirectHttpExplicit = 1;
inline constexpr uint8_t kRedirectSmtp = 2;
inline constexpr uint8_t kRedirectPop3 = 3;
inline constexpr uint8_t kRedirectFtp = 4;
inline constexpr uint8_t kRedirectProtoCount = 5;

// The words of the appliance, read without regard to case. A word that is
// not one of them gives the fallback (a non-empty one is logged).
uint8_t PolicyFromText(const std::string& text, uint8_t fallback);
uint8_t FtpActionFromText(const std::string& text);   // block for another word
uint8_t PartialDownloadFromText(const std::string& text, uint8_t fallback);
uint8_t FtpModeFromText(const std::string& text);     // Any for another word
uint8_t RedirectProtoFromText(const std::string& text, uint8_t fallback);
// The caption shown for a redirection protocol, translated in the context
// "Proxy - general", and back (without regard to case; fallback when none matches).
std::string RedirectProtoCaption(uint8_t proto);
uint8_t RedirectProtoFromCaption(const std::string& caption, uint8_t fallback);

// The words of the set commands.
const char* StateWord(bool on);                 // "on", "off"
const char* PolicyWord(uint8_t policy);         // "Pass", "Block"
const char* FtpActionWord(uint8_t action);      // "block", "filter", "pass" (also partial download)
const char* FtpModeWord(uint8_t mode);          // "Active", "passive", "Any"
const char* RedirectProtoWord(uint8_t proto);   // "http", "http_explicit", "smtp", "pop3", "ftp"

// "STOR", "STOU", "APPE", "ALLO", "RNFR", "RNTO", "DELE", "RMD", "MKD",
// "XRMD", "XMKD", without regard to case.
bool IsFtpWriteCommand(const std::string& command);

// The commands the editors list, with their descriptions, in order.
struct TProxyCommandRow {
    const char* Command;
    const char* Description;
};
extern const TProxyCommandRow kSmtpCommands[20];
extern const TProxyCommandRow kPop3Commands[16];
extern const TProxyCommandRow kFtpCommands[54];
// The description of an FTP command word (exact comparison); empty for another word.
std::string FtpCommandDescription(const std::string& command);

// The analysis size as a percentage of the space available, and back.
// Percent: 0 when size or maxSize is 0, else size * 100 / maxSize rounded
// to the nearest (ties to even). Size of a percentage: a percentage above 100
// is 100, one below 0 (or 0 unless zeroAllowed) is 10; then percent * maxSize / 100, rounded.
int32_t SizePercent(int32_t size, int32_t maxSize);
int32_t SizeOfPercent(int32_t percent, int32_t maxSize, bool zeroAllowed);

// The settings of one mail-proxy profile that SMTP and POP3 share.
class TProxyMailProperty {
public:
    explicit TProxyMailProperty(TProfile* profile);
    virtual ~TProxyMailProperty() = default;
    TProxyMailProperty(const TProxyMailProperty&) = delete;
    TProxyMailProperty& operator=(const TProxyMailProperty&) = delete;

    TProfile* Profile;   // not owned
    int32_t MaxSize = 0; // kilobytes available for the analysis; read only
    int32_t Size = 0;
    uint8_t PostprocessingPolicy = kPolicyBlock;
    uint8_t OnInfectedPolicy = kPolicyBlock;   // command version 7 or more
    bool CheckVirus = false;
    uint8_t OnFailedPolicy = kPolicyBlock;
    bool CheckSpam = false;
    std::string ProxyName;
    std::string ProxyPort;
    int64_t QoS = 0;
    bool QoSEnabled = false;
    TStringList CmdList;   // "<command>=<action>" lines
    TStringList AuthorizedServerList;
    bool AuthorizedServerListState = false;
    bool WelcomeMsgFiltering = false;

    // Every field back to its default.
    virtual void Clear();
    // The value; QoSEnabled exactly when it is above 0.
    void SetQoS(int64_t value);
    int32_t GetSizePercent() const { return SizePercent(Size, MaxSize); }
    void SetSizePercent(int32_t percent) { Size = SizeOfPercent(percent, MaxSize, false); }

protected:
    // The shared settings of source, lists line by line; never the profile.
    void AssignMail(const TProxyMailProperty& source);
};

class TProxyPop3Property : public TProxyMailProperty {
public:
    // With its reference copy.
    explicit TProxyPop3Property(TProfile* profile);

    std::unique_ptr<TProxyPop3Property> RefProperty;

    void Assign(const TProxyPop3Property& source) { AssignMail(source); }
    void CommitReference();

private:
    struct TReference {};
    TProxyPop3Property(TProfile* profile, TReference);
};

class TProxySMTPProperty : public TProxyMailProperty {
public:
    // With its reference copy.
    explicit TProxySMTPProperty(TProfile* profile);

    std::unique_ptr<TProxySMTPProperty> RefProperty;
    int32_t MaxRecipient = 100;
    int32_t MaxDataSize = 0;
    TStringList ExtraCmdList;
    TSmtpRuleList Rules;

    // Leaves the rules alone.
    void Clear() override;
    // Every setting and a copy of the rules; never the profile.
    void Assign(const TProxySMTPProperty& source);
    void CommitReference();

private:
    struct TReference {};
    TProxySMTPProperty(TProfile* profile, TReference);
};

// One ICAP redirection.
struct TIcapConfig {
    bool State = false;
    std::string Host, Port, Service;
    bool LdapAuth = false;
    bool IPAuth = false;

    void Clear() { *this = TIcapConfig(); }
    void Assign(const TIcapConfig& source) { *this = source; }
    bool SameAs(const TIcapConfig& other) const { return *this == other; }
    bool operator==(const TIcapConfig&) const = default;
};

class TProxyHTTPProperty {
public:
    // With its reference copy; the profile must be given.
    explicit TProxyHTTPProperty(TProfile* profile);
    TProxyHTTPProperty(const TProxyHTTPProperty&) = delete;
    TProxyHTTPProperty& operator=(const TProxyHTTPProperty&) = delete;

    TProfile* Profile;   // not owned; null for the reference copy
    std::unique_ptr<TProxyHTTPProperty> RefProperty;
    bool WebDav = false;
    bool Connect = false;
    int64_t QoS = 0;
    bool QoSEnabled = false;
    std::string ProxyPort, XStopPort, ProxyName, XStopName;
    TIcapConfig Reqmod, Respmod;
    TStringList ConnectPort;
    bool ProxyAuth = false;   // kept by Clear
    bool CheckVirus = false;
    uint8_t OnFailedPolicy = kPolicyBlock;
    int32_t MaxSize = 0;   // read only
    int32_t Size = 0;
    uint8_t PostprocessingPolicy = kPolicyBlock;
    int64_t MaxDataSize = 0;
    uint8_t PartialDownload = kFtpActionBlock;   // kept by Clear
    bool CheckEncoding = false;                  // kept by Clear
    bool MultiUser = false;
    uint8_t OnInfectedPolicy = kPolicyBlock;

    // Every field back to its default but ProxyAuth, PartialDownload and CheckEncoding.
    void Clear();
    void SetQoS(int64_t value);
    // Every HTTP setting of source; never the profile or the reference.
    void Assign(const TProxyHTTPProperty& source);
    void CommitReference();
    int32_t GetSizePercent() const { return SizePercent(Size, MaxSize); }
    // A limit of 0 % stays 0.
    void SetSizePercent(int32_t percent) { Size = SizeOfPercent(percent, MaxSize, true); }

private:
    TProxyHTTPProperty() : Profile(nullptr) {}
};

// The settings of one protocol: one property per profile, in profile order.
template <class Property>
class TProxyPropertyList {
public:
    explicit TProxyPropertyList(TProfileList& profiles) : Profiles(&profiles)
    {
        for (int i = 0; i < profiles.Count(); ++i)
            items_.push_back(std::make_unique<Property>(profiles.GetItem(i)));
    }
    TProxyPropertyList(const TProxyPropertyList&) = delete;
    TProxyPropertyList& operator=(const TProxyPropertyList&) = delete;

    TProfileList* Profiles;   // not owned
    bool State = false;       // as edited
    bool OldState = false;    // as read

    int Count() const { return static_cast<int>(items_.size()); }
    Property* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    // The settings at the profile's index; std::out_of_range for a profile not in the list.
    Property* ItemOfProfile(const TProfile* profile) const { return Items(Profiles->IndexOf(profile)); }
    // Every property of other onto the property of the same index.
    void AssignFrom(const TProxyPropertyList& other)
    {
        for (int i = 0; i < other.Count() && i < Count(); ++i)
            Items(i)->Assign(*other.Items(i));
    }

private:
    std::vector<std::unique_ptr<Property>> items_;
};

class TProxySMTPPropertyList : public TProxyPropertyList<TProxySMTPProperty> {
public:
    using TProxyPropertyList::TProxyPropertyList;
};

class TProxyPOP3PropertyList : public TProxyPropertyList<TProxyPop3Property> {
public:
    using TProxyPropertyList::TProxyPropertyList;
};

class TProxyHTTPPropertyList : public TProxyPropertyList<TProxyHTTPProperty> {
public:
    using TProxyPropertyList::TProxyPropertyList;
    TStringList BlockPage;      // the page shown when the proxy blocks a request, as edited
    TStringList OldBlockPage;   // as downloaded
};

// FTP.
struct TProxyFtpAntivirusConfig {
    bool CheckVirus = false;
    uint8_t OnInfectedPolicy = kPolicyBlock;
    uint8_t OnFailedPolicy = kPolicyBlock;
    uint8_t Policy = kPolicyBlock;   // post-processing
    int32_t MaxSize = 0;
    int32_t Size = 0;

    void Assign(const TProxyFtpAntivirusConfig& source) { *this = source; }
    bool operator==(const TProxyFtpAntivirusConfig&) const = default;
    int32_t GetSizePercent() const { return SizePercent(Size, MaxSize); }
    void SetSizePercent(int32_t percent) { Size = SizeOfPercent(percent, MaxSize, false); }
};

struct TProxyFtpCommandItem {
    std::string Command;
    uint8_t Action = kFtpActionPass;

    void Assign(const TProxyFtpCommandItem& source) { *this = source; }
    bool operator==(const TProxyFtpCommandItem&) const = default;
};

struct TProxyFtpCommandsConfig {
    std::vector<TProxyFtpCommandItem> Items;

    void Assign(const TProxyFtpCommandsConfig& source) { Items = source.Items; }
    // Counts, or the command or action at one position, differ.
    bool Differs(const TProxyFtpCommandsConfig& other) const { return Items != other.Items; }
};

struct TProxyFtpExtraCommandsConfig {
    TStringList Items;

    void Assign(const TProxyFtpExtraCommandsConfig& source) { Items = source.Items; }
    // Counts differ, or an entry is missing from other (order and case ignored).
    bool Differs(const TProxyFtpExtraCommandsConfig& other) const;
};

// The authorised servers (white list) and the bypassed entries.
struct TProxyFtpWhiteListConfig {
    bool State = false;
    TStringList Items;

    void Assign(const TProxyFtpWhiteListConfig& source) { *this = source; }
    // States or counts differ, or an entry is missing from other (order and case ignored).
    bool Differs(const TProxyFtpWhiteListConfig& other) const;
};
using TProxyFtpBypassListConfig = TProxyFtpWhiteListConfig;

class TProxyFtpProperty {
public:
    explicit TProxyFtpProperty(TProfile* profile);

    TProfile* Profile;   // not owned
    std::string BindAddr;
    bool Banner = true;
    bool CmdModify = true;   // the write commands blocked as a group
    uint8_t ServerMode = kFtpModeAny;
    uint8_t ClientMode = kFtpModeAny;
    TProxyFtpAntivirusConfig Antivirus;
    TProxyFtpCommandsConfig Commands;        // not write commands
    TProxyFtpCommandsConfig WriteCommands;
    TProxyFtpExtraCommandsConfig ExtraCommands;
    TProxyFtpWhiteListConfig WhiteList;
    TProxyFtpBypassListConfig BypassList;

    // Defaults; the profile stays.
    void Clear();
    // Every field, the profile too; the profile's name is kept as it is now.
    void Assign(const TProxyFtpProperty& source);
    // True when the profile's name differs from the name reference kept, or
    // any setting differs.
    bool Differs(const TProxyFtpProperty& reference) const;
    // The name of the profile when the property was last assigned.
    const std::string& KeptProfileName() const { return keptProfileName_; }

private:
    std::string keptProfileName_;
};

class TProxyFtpConfiguration {
public:
    explicit TProxyFtpConfiguration(TProfileList& profiles) : Profiles(&profiles) {}
    TProxyFtpConfiguration(const TProxyFtpConfiguration&) = delete;
    TProxyFtpConfiguration& operator=(const TProxyFtpConfiguration&) = delete;

    bool State = true;
    TProfileList* Profiles;   // not owned
    // The configuration as last read; made by the first CommitReference.
    std::unique_ptr<TProxyFtpConfiguration> Reference;

    int Count() const { return static_cast<int>(items_.size()); }
    TProxyFtpProperty* Items(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    TProxyFtpProperty* Add(std::unique_ptr<TProxyFtpProperty> property);
    // Clears, takes State and Profiles of other and a copy of each of its properties.
    void AssignFrom(const TProxyFtpConfiguration& other);
    void CommitReference();
    // Counts or states differ, or a property differs from other's of the same index.
    bool Differs(const TProxyFtpConfiguration& other) const;

private:
    std::vector<std::unique_ptr<TProxyFtpProperty>> items_;
};

// One redirection of traffic arriving on an interface and port to a proxy profile.
struct TRedirectedPort {
    uint8_t Proto = kRedirectHttp;
    int32_t Port = -1;   // -1 when the appliance's text was not a number
    std::string IfName;
    TProfile* Profile = nullptr;   // of the protocol's profile list; not owned
    std::string Comment;

    bool operator==(const TRedirectedPort&) const = default;
};
using TRedirectedPortList = std::vector<TRedirectedPort>;

// True when the counts differ or two items at one position differ (order matters).
bool RedirectListsDiffer(const TRedirectedPortList& edited, const TRedirectedPortList& read);

class TProxyGlobalProperty {
public:
    TRedirectedPortList RedirectedPortList;      // as edited
    TRedirectedPortList RedirectedPortListOld;   // as read

    void Clear();
};
