/*
 * Turns proxy settings between words and numbers, and resets, copies and compares the settings of
 * the mail, HTTP and FTP proxies. The word tables give each number its meaning, through WordIndex
 * on the way in and WordOf on the way out. The property classes copy themselves into a reference
 * object with CommitReference, and that reference serves as the state to compare later edits with.
 * FTP settings are compared here through Differs, which goes from the configuration down to each
 * property and its lists.
 */
#include "firewall/modules/Proxy/src/OProxy.h"

#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <cmath>
#include <iterator>

namespace {

// In this and the next tables a word's position is its numeric value, so "Pass" is 0 and "Block"
// is 1. Reordering a table changes the meaning of numbers already held in settings.
constexpr const char* kPolicyWords[] = { "Pass", "Block" };
constexpr const char* kFtpActionWords[] = { "block", "filter", "pass" };
constexpr const char* kFtpModeWords[] = { "Active", "passive", "Any" };
// The three redirection tables run in parallel: the same index must mean the same protocol in the
// text that is read, the word that is written and the caption shown.
constexpr const char* kRedirectProtoTexts[] = { "HTTP", "HTTP_explicit", "SMTP", "POP3", "FTP" };
constexpr const char* kRedirectProtoWords[] = { "http", "http_explicit", "smtp", "pop3", "ftp" };
constexpr const char* kRedirectProtoCaptions[] = { "Transparent HTTP", "Explicit HTTP", "SMTP", "POP3", "FTP" };
constexpr const char* kFtpWriteCommands[] = { "STOR", "STOU", "APPE", "ALLO", "RNFR", "RNTO", "DELE", "RMD", "MKD",
    "XRMD", "XMKD" };

// The index of the word equal to text (any case); fallback, logged when
// text is not empty, for another text.
template <size_t N>
uint8_t WordIndex(const char* const (&words)[N], const std::string& text, uint8_t fallback, const char* what)
{
    // With the policy words, "BLOCK" gives 1, while "drop" is logged and gives the fallback.
    for (size_t i = 0; i < N; ++i)
        if (SameText(text, words[i]))
            return static_cast<uint8_t>(i);
    // Text made of blanks counts as empty and is not logged. The fallback indexes the table here,
    // so it must be a valid position in it.
    if (!Trim(text).empty())
        DebugWriteLog("proxymod", std::string("Unknown ") + what + " \"" + text + "\": " + words[fallback] + " used", 0);
    return fallback;
}

template <size_t N>
const char* WordOf(const char* const (&words)[N], uint8_t index)
{
    // A number past the end reads as the last word instead of running off the table: policy 5
    // gives "Block" and FTP mode 7 gives "Any".
    return words[index < N ? index : N - 1];
}

// Each entry of a is found in b without regard to case.
bool AllFound(const TStringList& a, const TStringList& b)
{
    for (const std::string& entry : a)
        if (b.IndexOf(entry) < 0)
            return false;
    return true;
}

} // namespace

uint8_t PolicyFromText(const std::string& text, uint8_t fallback)
{
    return WordIndex(kPolicyWords, text, fallback, "policy");
}

uint8_t FtpActionFromText(const std::string& text)
{
    // An empty or unknown action becomes block, with no choice left to the caller.
    return WordIndex(kFtpActionWords, text, kFtpActionBlock, "FTP command action");
}

uint8_t PartialDownloadFromText(const std::string& text, uint8_t fallback)
{
    // Shares the FTP action table, so partial download values have the same numbers: 0 block, 1
    // filter, 2 pass.
    return WordIndex(kFtpActionWords, text, fallback, "partial download action");
}

uint8_t FtpModeFromText(const std::string& text)
{
    return WordIndex(kFtpModeWords, text, kFtpModeAny, "FTP mode");
}

uint8_t RedirectProtoFromText(const std::string& text, uint8_t fallback)
{
    return WordIndex(kRedirectProtoTexts, text, fallback, "redirection protocol");
}

std::string RedirectProtoCaption(uint8_t proto)
{
    std::string caption;
    bool added = false;
    // The translation comes back through caption. added is there only because the call needs it.
    LookupTranslation(WordOf(kRedirectProtoCaptions, proto), "Proxy - general", false, caption, added);
    return caption;
}

uint8_t RedirectProtoFromCaption(const std::string& caption, uint8_t fallback)
{
    // Compares with the translated captions, so the text must have been made by
    // RedirectProtoCaption in the language now in use. Words from a configuration go through
    // RedirectProtoFromText instead.
    for (uint8_t proto = 0; proto < kRedirectProtoCount; ++proto)
        if (SameText(caption, RedirectProtoCaption(proto)))
            return proto;
    return fallback;
}

const char* StateWord(bool on)
{
    return on ? "on" : "off";
}

const char* PolicyWord(uint8_t policy)
{
    return WordOf(kPolicyWords, policy);
}

const char* FtpActionWord(uint8_t action)
{
    return WordOf(kFtpActionWords, action);
}

const char* FtpModeWord(uint8_t mode)
{
    return WordOf(kFtpModeWords, mode);
}

const char* RedirectProtoWord(uint8_t proto)
{
    return WordOf(kRedirectProtoWords, proto);
}

bool IsFtpWriteCommand(const std::string& command)
{
    // Compares whole words in any case: "stor" is a write command, "STO" is not.
    for (const char* word : kFtpWriteCommands)
        if (SameText(command, word))
            return true;
    return false;
}

// The array size is written out in this and the next two tables. One row too many does not
// compile, but a row taken out without lowering the number leaves a blank row at the end.
const TProxyCommandRow kSmtpCommands[20] = {
    { "HELO", "Hello" },
    { "MAIL", "Mail" },
    { "RCPT", "Recipient" },
    { "DATA", "Message body" },
    { "RSET", "Reset" },
    { "SEND", "Send" },
    { "SOML", "Send or mail" },
    { "SAML", "Send and mail" },
    { "VRFY", "Verify" },
    { "EXPN", "Expand" },
    { "HELP", "Help" },
    { "NOOP", "Noop do nothing" },
    { "QUIT", "Disconnect" },
    { "TURN", "Sender become receiver" },
    { "EHLO", "Extended hello mode" },
    { "ETRN", "Remote Message Queue" },
    { "AUTH", "Authentication" },
    { "ATRN", "Authenticated TURN" },
    { "BDAT", "Binary data" },
    { "STARTTLS", "Start tls(ssl)" },
};

const TProxyCommandRow kPop3Commands[16] = {
    { "QUIT", "end session" },
    { "CAPA", "get server capacities" },
    { "USER", "specify user name" },
    { "PASS", "user password" },
    { "APOP", "alternate authentication method" },
    { "AUTH", "authentication mecanism" },
    { "STLS", "begin TLS negociation" },
    { "STAT", "get the drop listing" },
    { "LIST", "get the scan listing" },
    { "RETR", "retrieve a message" },
    { "DELE", "marks message as deleted" },
    { "NOOP", "do nothing" },
    { "RSET", "reset session" },
    { "TOP", "get message header" },
    { "UIDL", "get unique-id listing" },
    { "LAST", "index of the last message that have been read" },
};

// FtpCommandDescription walks all 54 places, so each must hold a real row.
const TProxyCommandRow kFtpCommands[54] = {
    { "ABOR", "interrupts the current transfer" },
    { "ACCT", "sends the account information of the user" },
    { "ADAT", "sends authentication and security data" },
    { "ALLO", "reserves storage space for a file" },
    { "APPE", "appends data to a file, creating it when missing" },
    { "AUTH", "selects an authentication and security mechanism" },
    { "CCC", "clears the protection of the control connection" },
    { "CDUP", "changes to the parent directory" },
    { "CONF", "sends a confidentiality protected command" },
    { "CWD", "changes the working directory" },
    { "DELE", "deletes a file" },
    { "ENC", "sends a privacy protected command" },
    { "EPRT", "gives an extended address and port for the data connection" },
    { "EPSV", "selects the extended passive transfer mode" },
    { "FEAT", "lists the extensions the server supports" },
    { "HELP", "displays help about the server's commands" },
    { "LIST", "lists a directory with details" },
    { "MDTM", "returns the modification time of a file" },
    { "MIC", "sends an integrity protected command" },
    { "MKD", "creates a directory" },
    { "MLSD", "lists a directory in a machine-readable form" },
    { "MLST", "gives the facts of one file in a machine-readable form" },
    { "MODE", "selects the transfer mode (stream, block, compressed)" },
    { "NLST", "lists the file names of a directory" },
    { "NOOP", "does nothing" },
    { "OPTS", "sets the options of a command" },
    { "PASS", "sends the user's password" },
    { "PASV", "selects the passive transfer mode" },
    { "PBSZ", "sets the protection buffer size" },
    { "PORT", "gives the address and port for the data connection" },
    { "PROT", "sets the protection level of the data connection" },
    { "PWD", "displays the working directory" },
    { "QUIT", "ends the session" },
    { "REIN", "reinitialises the session" },
    { "REST", "restarts a transfer at a given point" },
    { "RETR", "retrieves a file" },
    { "RMD", "removes a directory" },
    { "RNFR", "gives the file to rename" },
    { "RNTO", "gives the new name of the file to rename" },
    { "SITE", "sends a command specific to the server" },
    { "SIZE", "returns the size of a file" },
    { "SMNT", "mounts another file system structure" },
    { "STAT", "returns the status of the server or of a file" },
    { "STOR", "stores a file" },
    { "STOU", "stores a given file with a unique name" },
    { "STRU", "selects the file structure" },
    { "SYST", "displays information about the server operating system" },
    { "TYPE", "selects the representation type (ASCII, image)" },
    { "USER", "sends the user name" },
    { "XCUP", "changes to the parent directory (older form)" },
    { "XCWD", "changes the working directory (older form)" },
    { "XMKD", "creates a directory (older form)" },
    { "XPWD", "displays the working directory (older form)" },
    { "XRMD", "removes a directory (older form)" },
};

std::string FtpCommandDescription(const std::string& command)
{
    // The match is by exact case: "STOR" finds its text, while "stor" and unknown commands give an
    // empty string.
    for (const TProxyCommandRow& row : kFtpCommands)
        if (command == row.Command)
            return row.Description;
    return {};
}

int32_t SizePercent(int32_t size, int32_t maxSize)
{
    // A zero limit would divide by zero below, so it gives 0 percent.
    if (size == 0 || maxSize == 0)
        return 0;
    // Working in double keeps size times 100 from overflowing 32 bits. In the default rounding
    // mode halves go to the even number: 5 of 40 is 12.5 and gives 12. The result is not capped,
    // so 300 of 200 gives 150.
    return static_cast<int32_t>(std::nearbyint(double(size) * 100.0 / double(maxSize)));
}

int32_t SizeOfPercent(int32_t percent, int32_t maxSize, bool zeroAllowed)
{
    // A percentage that makes no sense becomes 10, not 0: -5 gives 10, and so does 0 unless the
    // caller allows zero. Above 100 it is cut to 100.
    if (percent < 0 || (percent == 0 && !zeroAllowed))
        percent = 10;
    else if (percent > 100)
        percent = 100;
    // With a limit of 250, 33 percent is 82.5 and gives 82; SizePercent turns 82 back into 33.
    return static_cast<int32_t>(std::nearbyint(double(percent) * double(maxSize) / 100.0));
}

// ---- Mail

TProxyMailProperty::TProxyMailProperty(TProfile* profile) : Profile(profile)
{
}

void TProxyMailProperty::Clear()
{
    MaxSize = 0;
    Size = 0;
    PostprocessingPolicy = kPolicyBlock;
    OnInfectedPolicy = kPolicyBlock;
    CheckVirus = false;
    OnFailedPolicy = kPolicyBlock;
    CheckSpam = false;
    ProxyName.clear();
    ProxyPort.clear();
    // Goes through the setter so that QoSEnabled is switched off together with the value.
    SetQoS(0);
    CmdList.Clear();
    AuthorizedServerList.Clear();
    AuthorizedServerListState = false;
    WelcomeMsgFiltering = false;
}

void TProxyMailProperty::SetQoS(int64_t value)
{
    // QoSEnabled is derived from QoS, so QoS should be changed only through here. Zero or a
    // negative value is kept but counts as disabled.
    QoS = value;
    QoSEnabled = value > 0;
}

void TProxyMailProperty::AssignMail(const TProxyMailProperty& source)
{
    // Copies field by field and leaves Profile alone, so settings can be taken over from another
    // profile. A new field has to be added here by hand, or it is lost in every copy and commit.
    MaxSize = source.MaxSize;
    Size = source.Size;
    PostprocessingPolicy = source.PostprocessingPolicy;
    OnInfectedPolicy = source.OnInfectedPolicy;
    CheckVirus = source.CheckVirus;
    OnFailedPolicy = source.OnFailedPolicy;
    CheckSpam = source.CheckSpam;
    ProxyName = source.ProxyName;
    ProxyPort = source.ProxyPort;
    SetQoS(source.QoS);
    CmdList = source.CmdList;
    AuthorizedServerList = source.AuthorizedServerList;
    AuthorizedServerListState = source.AuthorizedServerListState;
    WelcomeMsgFiltering = source.WelcomeMsgFiltering;
}

// Each property owns a second object of its own class as its reference. That one is built with the
// TReference constructor, which makes no further reference; the ordinary constructor would call
// itself without end.
TProxyPop3Property::TProxyPop3Property(TProfile* profile)
    : TProxyMailProperty(profile), RefProperty(new TProxyPop3Property(profile, TReference {}))
{
}

TProxyPop3Property::TProxyPop3Property(TProfile* profile, TReference) : TProxyMailProperty(profile)
{
}

void TProxyPop3Property::CommitReference()
{
    // Makes the present values the new reference. Without a reference object there is nothing to
    // do.
    if (RefProperty)
        RefProperty->Assign(*this);
}

TProxySMTPProperty::TProxySMTPProperty(TProfile* profile)
    : TProxyMailProperty(profile), RefProperty(new TProxySMTPProperty(profile, TReference {}))
{
}

TProxySMTPProperty::TProxySMTPProperty(TProfile* profile, TReference) : TProxyMailProperty(profile)
{
}

void TProxySMTPProperty::Clear()
{
    // The shared mail fields are reset first, then those that only SMTP has. The recipient limit
    // goes back to 100, not to 0 like the sizes.
    TProxyMailProperty::Clear();
    MaxRecipient = 100;
    MaxDataSize = 0;
    ExtraCmdList.Clear();
}

void TProxySMTPProperty::Assign(const TProxySMTPProperty& source)
{
    // RefProperty is not copied: each object keeps its own reference, and CommitReference can call
    // this on the reference without touching anything further. The rules go through AssignRules,
    // not plain assignment.
    AssignMail(source);
    MaxRecipient = source.MaxRecipient;
    MaxDataSize = source.MaxDataSize;
    ExtraCmdList = source.ExtraCmdList;
    Rules.AssignRules(source.Rules);
}

void TProxySMTPProperty::CommitReference()
{
    if (RefProperty)
        RefProperty->Assign(*this);
}

// ---- HTTP

TProxyHTTPProperty::TProxyHTTPProperty(TProfile* profile) : Profile(profile), RefProperty(new TProxyHTTPProperty())
{
    // Only this constructor demands a profile. The reference comes from the default constructor,
    // which takes none, so it does not meet this check.
    if (!profile)
        throw std::invalid_argument("An HTTP proxy property needs its profile");
}

void TProxyHTTPProperty::Clear()
{
    WebDav = false;
    Connect = false;
    SetQoS(0);
    ProxyPort.clear();
    XStopPort.clear();
    ProxyName.clear();
    XStopName.clear();
    Reqmod.Clear();
    Respmod.Clear();
    ConnectPort.Clear();
    CheckVirus = false;
    OnFailedPolicy = kPolicyBlock;
    MaxSize = 0;
    Size = 0;
    PostprocessingPolicy = kPolicyBlock;
    MaxDataSize = 0;
    MultiUser = false;
    OnInfectedPolicy = kPolicyBlock;
}

void TProxyHTTPProperty::SetQoS(int64_t value)
{
    QoS = value;
    QoSEnabled = value > 0;
}

void TProxyHTTPProperty::Assign(const TProxyHTTPProperty& source)
{
    // Profile and RefProperty are not taken over, so the object stays with its own profile and
    // reference. As in AssignMail, a new field must be added by hand.
    WebDav = source.WebDav;
    Connect = source.Connect;
    SetQoS(source.QoS);
    ProxyPort = source.ProxyPort;
    XStopPort = source.XStopPort;
    ProxyName = source.ProxyName;
    XStopName = source.XStopName;
    Reqmod.Assign(source.Reqmod);
    Respmod.Assign(source.Respmod);
    ConnectPort = source.ConnectPort;
    ProxyAuth = source.ProxyAuth;
    CheckVirus = source.CheckVirus;
    OnFailedPolicy = source.OnFailedPolicy;
    MaxSize = source.MaxSize;
    Size = source.Size;
    PostprocessingPolicy = source.PostprocessingPolicy;
    MaxDataSize = source.MaxDataSize;
    PartialDownload = source.PartialDownload;
    CheckEncoding = source.CheckEncoding;
    MultiUser = source.MultiUser;
    OnInfectedPolicy = source.OnInfectedPolicy;
}

void TProxyHTTPProperty::CommitReference()
{
    if (RefProperty)
        RefProperty->Assign(*this);
}

// ---- FTP

bool TProxyFtpExtraCommandsConfig::Differs(const TProxyFtpExtraCommandsConfig& other) const
{
    // The count is needed because AllFound looks one way only: "SITE" alone is found in a list of
    // "SITE" and "STAT", yet the lists differ. The order of entries does not matter.
    return Items.Count() != other.Items.Count() || !AllFound(Items, other.Items);
}

bool TProxyFtpWhiteListConfig::Differs(const TProxyFtpWhiteListConfig& other) const
{
    // Switching the list on or off is a change even when its entries stay the same.
    return State != other.State || Items.Count() != other.Items.Count() || !AllFound(Items, other.Items);
}

TProxyFtpProperty::TProxyFtpProperty(TProfile* profile) : Profile(profile)
{
    // The name is kept as a copy because the profile pointer would follow a rename and hide it
    // from Differs.
    if (profile)
        keptProfileName_ = profile->Name;
}

void TProxyFtpProperty::Clear()
{
    // The assignment below overwrites the whole object, so the profile and the kept name are saved
    // first. The fresh object takes the profile's present name; putting the old one back keeps an
    // earlier rename visible. The profile must still exist, as its name is read.
    TProfile* profile = Profile;
    std::string keptName = keptProfileName_;
    *this = TProxyFtpProperty(profile);
    keptProfileName_ = keptName;
}

void TProxyFtpProperty::Assign(const TProxyFtpProperty& source)
{
    *this = source;
    // The assignment above brought along the source's Profile pointer and its kept name, which may
    // be out of date. Taking the name the profile has now means that only later renames count as
    // changes.
    keptProfileName_ = Profile ? Profile->Name : std::string();
}

bool TProxyFtpProperty::Differs(const TProxyFtpProperty& reference) const
{
    // The present name on this side is set against the name kept in the reference, so the two
    // sides are not interchangeable. If the reference kept "LAN" and the profile is now called
    // "Office", the result is true even with equal settings.
    const std::string name = Profile ? Profile->Name : std::string();
    return name != reference.keptProfileName_ || BindAddr != reference.BindAddr || Banner != reference.Banner
        || CmdModify != reference.CmdModify || ServerMode != reference.ServerMode
        || ClientMode != reference.ClientMode || !(Antivirus == reference.Antivirus)
        || Commands.Differs(reference.Commands) || WriteCommands.Differs(reference.WriteCommands)
        || ExtraCommands.Differs(reference.ExtraCommands) || WhiteList.Differs(reference.WhiteList)
        || BypassList.Differs(reference.BypassList);
}

TProxyFtpProperty* TProxyFtpConfiguration::Add(std::unique_ptr<TProxyFtpProperty> property)
{
    // The list owns the property. The returned pointer stays good while the list grows, since only
    // the owning pointers move, and ends when AssignFrom clears the items.
    items_.push_back(std::move(property));
    return items_.back().get();
}

void TProxyFtpConfiguration::AssignFrom(const TProxyFtpConfiguration& other)
{
    // The old items go before other is read, so other must not be this same object.
    items_.clear();
    State = other.State;
    Profiles = other.Profiles;
    // Items belong to profiles by position, and the shorter side sets the end: 10 profiles with 8
    // items give 8 properties.
    for (int i = 0; i < other.Profiles->Count() && i < other.Count(); ++i) {
        auto property = std::make_unique<TProxyFtpProperty>(other.Profiles->GetItem(i));
        property->Assign(*other.Items(i));
        Add(std::move(property));
    }
}

void TProxyFtpConfiguration::CommitReference()
{
    // Made at the first commit and refilled at later ones. AssignFrom does not copy Reference, so
    // the reference has none of its own and the chain ends there.
    if (!Reference)
        Reference = std::make_unique<TProxyFtpConfiguration>(*Profiles);
    Reference->AssignFrom(*this);
}

bool TProxyFtpConfiguration::Differs(const TProxyFtpConfiguration& other) const
{
    // Equal counts must be settled first, because the loop reads other at the same positions.
    if (Count() != other.Count() || State != other.State)
        return true;
    // Items are compared by position, so the same profiles in another order count as a change.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Differs(*other.Items(i)))
            return true;
    return false;
}

// ---- Redirections

bool RedirectListsDiffer(const TRedirectedPortList& edited, const TRedirectedPortList& read)
{
    return edited != read;
}

void TProxyGlobalProperty::Clear()
{
    // Both lists are emptied together; clearing only one would leave a difference that looks like
    // an edit.
    RedirectedPortList.clear();
    RedirectedPortListOld.clear();
}
