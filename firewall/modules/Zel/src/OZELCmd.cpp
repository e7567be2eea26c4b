/*
 * Reads and changes the ZEL settings of a firewall by sending it text commands over a session.
 * Show and download methods send a command and let a Decode method fill a TZELConfig; the
 * downloads also copy the result into Reference, the last known state. Uploads compare an edited
 * configuration with Reference and send only what differs, so a download has to come first. Each
 * command text is built completely before it is sent, and a value that cannot go into a command is
 * refused at that point. Command version 1 has its own commands and sections, and many methods
 * branch on it.
 */
#include "firewall/modules/Zel/src/OZELCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OProfileCmd.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <cassert>

using namespace OZEL;

namespace {

const char* Bit(bool on)
{
    return on ? "1" : "0";
}

// Starts with a blank, so that pairs can be strung together behind a command: Pair("MSSLimit", 0)
// gives " MSSLimit=0".
std::string Pair(std::string_view key, const std::string& value)
{
    return " " + std::string(key) + "=" + value;
}

std::string Pair(std::string_view key, int64_t value)
{
    return Pair(key, std::to_string(value));
}

std::string PairBit(std::string_view key, bool value)
{
    return Pair(key, std::string(Bit(value)));
}

// A callback counts only when the pointer is set and the function behind it is not empty; in both
// other cases the command is sent synchronously.
bool HasCallback(TZELCmd::TCallback callback)
{
    return callback && *callback;
}

// The lines of an answer that carry values: no section header, not blank.
std::vector<std::string> ValueLines(const TStringList& answer)
{
    std::vector<std::string> lines;
    for (const std::string& raw : answer) {
        // Trimmed before the test, so that a section header with blanks around it is still
        // recognised and left out.
        const std::string line = Trim(raw);
        if (!line.empty() && !(line.front() == '[' && line.back() == ']'))
            lines.push_back(line);
    }
    return lines;
}

// Shows the wait window while it lives, hidden also when a step raises.
class TWaitShown {
public:
    TWaitShown(IWaitForm* form, int32_t message)
        : form_(form)
    {
        // Without a form nothing is shown, so callers may pass null.
        if (form_)
            form_->ShowWait(GlobalTranslationContainer().GetMessage(message));
    }
    ~TWaitShown()
    {
        if (form_)
            form_->HideWait(false);
    }
    // A copy would hide the window a second time, and too early.
    TWaitShown(const TWaitShown&) = delete;
    TWaitShown& operator=(const TWaitShown&) = delete;

private:
    // Not owned; it has to outlive this object.
    IWaitForm* form_;
};

// Numbers of the wait texts in the message table, the first for downloads and the second for
// uploads.
constexpr int32_t kGettingFile = 708;
constexpr int32_t kSendingFile = 709;

} // namespace

TZELCmd::TZELCmd(TFirewallSession* session)
    : TCommandDomain(session)
{
}

bool TZELCmd::Version1() const
{
    // Without a session this is false, so the newer command forms are built.
    return Session() && Session()->GetCommandVersion() == 1;
}

std::string TZELCmd::ProfileSuffix(const TProfile* profile) const
{
    // The result begins and ends with a blank in either case, so the next word can follow
    // directly: key 01 gives " Config=01 ". Since the key is checked on the way, call this inside
    // a make function, where Build catches the refusal.
    if (profile && !Version1())
        return " Config=" + WordCommandField("Profile", profile->Key) + " ";
    return " ";
}

bool TZELCmd::Build(const std::function<std::string()>& make, std::string& command)
{
    // make runs at once and to its end before anything is sent, so its captures by reference need
    // to last only for the call, and a refused value means that no part of the command goes out.
    try {
        command = make();
        return true;
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
}

bool TZELCmd::Guarded(const std::function<std::string()>& make, int32_t index, TCallback callback)
{
    // The way for commands that change settings. index is used only with a callback, where CmdId
    // turns it into the id of the asynchronous command.
    std::string command;
    if (!Build(make, command))
        return false;
    return HasCallback(callback) ? SendModifyCommandAsync(command, CmdId(index), *callback)
                                 : SendModifyCommand(command);
}

bool TZELCmd::Plain(const std::function<std::string()>& make, int32_t index, TCallback callback)
{
    // Same steps as Guarded, but through the ordinary send calls; it serves the reading commands
    // and also some of the setting ones.
    std::string command;
    if (!Build(make, command))
        return false;
    return HasCallback(callback) ? SendCommandAsync(command, CmdId(index), *callback, 1) : SendCommand(command);
}

bool TZELCmd::SendToList(const std::string& command, TStringList& answer)
{
    return SendCommandToList(command, &answer, 1, 0, 1);
}

// ---- Reading ----

bool TZELCmd::Show(TZELConfig& config, const TProfile* profile)
{
    // This version answers with nearly all values in the single section Stateful, so it needs its
    // own decoder.
    if (Version1()) {
        if (!SendCommand("CONFIG ZEL SHOW"))
            return false;
        DecodeShowV5(GetSections(), config);
        return true;
    }
    // Without a profile (the older network window) the running configuration is read.
    std::string command;
    // When the text cannot be built or the command fails, config stays as it was.
    if (!Build([&] { return profile ? "CONFIG ZEL SHOW" + ProfileSuffix(profile) : std::string("CONFIG ZEL SHOW"); },
               command) ||
        !SendCommand(command))
        return false;
    DecodeShow(GetSections(), config);
    return true;
}

bool TZELCmd::ShowAsync(const TProfile* profile, TCallback callback)
{
    // Only sends; nothing is decoded here, so the answer still has to go through DecodeShow or
    // DecodeShowV5.
    return Plain(
        [&] { return profile && !Version1() ? "CONFIG ZEL SHOW" + ProfileSuffix(profile) : "CONFIG ZEL SHOW"; }, 0,
        callback);
}

void TZELCmd::DecodeShow(const TSections& answer, TZELConfig& config)
{
    // The last argument of each read below is the value taken when the answer lacks the key, so
    // every field listed here gets a defined value even from a short answer. StateTimeout occurs
    // in two sections and fills two different fields.
    TSections s = answer;
    config.FragLimit = s.ReadInteger("Fragment", "FragLimit", 140);
    config.KeepFrag = s.ReadBool("Fragment", "KeepFrag", true);
    config.FragmentStateTimeout = s.ReadInteger("Fragment", "StateTimeout", 2);
    config.MSSLimit = s.ReadInteger("Connection", "MSSLimit", 0);
    config.SeqRewrite = s.ReadBool("Connection", "SeqRewrite", true);
    config.SecureTCP = s.ReadBool("Connection", "SecureTCP", false);
    config.Connlb = s.ReadBool("Connection", "Connlb", true);
    config.HalfOpen = s.ReadBool("Connection", "HalfOpen", true);
    config.PurgeTimeout = s.ReadInteger("Connection", "PurgeTimeout", 60);
    config.SkeletonTimeout = s.ReadInteger("Connection", "SkeletonTimeout", 30);
    config.SYNTimeout = s.ReadInteger("Connection", "SYNTimeout", 20);
    config.TCPDataTimeout = s.ReadInteger("Connection", "TCPDataTimeout", 1800);
    config.TCPSmallWindowTimeout = s.ReadInteger("Connection", "TCPSmallWindowTimeout", 10);
    config.UDPDataTimeout = s.ReadInteger("Connection", "UDPDataTimeout", 120);
    config.HalfCloseTimeout = s.ReadInteger("Connection", "HalfCloseTimeout", 480);
    config.ClosedTimeout = s.ReadInteger("Connection", "ClosedTimeout", 20);
    config.AutoIcmp = s.ReadBool("ICMP", "AutoIcmp", true);
    config.IcmpStateTimeout = s.ReadInteger("ICMP", "StateTimeout", 10);
    config.DataTracking = s.ReadBool("Init", "DataTracking", true);
    config.PatternMatching = s.ReadBool("Init", "PatternMatching", true);
    config.Reload = s.ReadBool("Stateful", "Reload", false);
    config.IncomingProfile = s.ReadString("Stateful", "IncomingProfile", "00");
    config.OutgoingProfile = s.ReadString("Stateful", "OutgoingProfile", "00");
    config.RemoveState = s.ReadBool("User", "RemoveState", false);
    config.NatExpire = s.ReadInteger("NAT", "NatExpire", 600);
    config.NatOrder = s.ReadBool("NAT", "NatOrder", false);
    config.Hostlb = s.ReadBool("Host", "Hostlb", false);
    config.PortScanRate = s.ReadInteger("Host", "PortScanRate", 8);
}

void TZELCmd::DecodeShowV5(const TSections& answer, TZELConfig& config)
{
    // ConnExpire fills TCPDataTimeout, and SetMisc sends that field back under the same word.
    // Fields that are not listed, such as UDPDataTimeout, keep what config held before.
    TSections s = answer;
    config.KeepFrag = s.ReadBool("Stateful", "KeepFrag", true);
    config.PortScanRate = s.ReadInteger("Stateful", "PortScanRate", 8);
    config.FragLimit = s.ReadInteger("Stateful", "FragLimit", 140);
    config.TCPDataTimeout = s.ReadInteger("Stateful", "ConnExpire", 1800);
    config.NatExpire = s.ReadInteger("Stateful", "NatExpire", 600);
    config.AutoIcmp = s.ReadBool("Stateful", "AutoIcmp", true);
    config.Hostlb = s.ReadBool("Stateful", "hostlb", false);
    config.Connlb = s.ReadBool("Stateful", "connlb", true);
    config.DataTracking = s.ReadBool("Init", "DataTracking", true);
    config.Reload = s.ReadBool("Stateful", "Reload", false);
    config.SeqRewrite = s.ReadBool("Stateful", "SeqRewrite", true);
    config.HalfOpen = s.ReadBool("Stateful", "HalfOpen", true);
    config.MSSLimit = s.ReadInteger("Stateful", "MSSLimit", 0);
}

namespace {

    std::string AlarmShowCommand(bool version1, const std::string& suffix, int32_t classification)
    {
        // Version 1 knows neither profile nor classification here. Otherwise the suffix ends with
        // a blank, so that key 01 and classification 2 give "CONFIG ZEL ALARM SHOW Config=01
        // Classification=2".
        if (version1)
            return "CONFIG ALARM SHOW ZEL";
        return "CONFIG ZEL ALARM SHOW" + suffix + "Classification=" + std::to_string(classification);
    }

} // namespace

bool TZELCmd::AlarmShow(TZELConfig& config, int32_t classification, const TProfile* profile)
{
    std::string command;
    if (!Build([&] { return AlarmShowCommand(Version1(), ProfileSuffix(profile), classification); }, command))
        return false;
    TStringList answer;
    if (!SendToList(command, answer))
        return false;
    // Fills config only; Reference is left to DownloadAlarms, so a caller of AlarmShow alone does
    // not move the state that uploads compare with.
    DecodeAlarms(answer, config, classification);
    return true;
}

bool TZELCmd::AlarmShowAsync(int32_t classification, const TProfile* profile, TCallback callback)
{
    return Plain([&] { return AlarmShowCommand(Version1(), ProfileSuffix(profile), classification); }, 12,
                 callback);
}

bool TZELCmd::DownloadAlarms(TZELConfig& config, const TProfile* profile, int32_t classification)
{
    // DecodeClassifications gives -1 to a classification without a readable number, and there is
    // nothing to ask for with that.
    if (classification < 0 || !AlarmShow(config, classification, profile))
        return false;
    // Only what was read: edits elsewhere in config still differ from the reference.
    AssignAlarmList(Reference.Alarms, config.Alarms);
    return true;
}

void TZELCmd::DecodeAlarms(const TStringList& answer, TZELConfig& config, int32_t classification)
{
    // The old alarms go first, so config holds the alarms of one classification at a time.
    config.Alarms.Clear();
    TZelParser parser;
    for (const std::string& line : ValueLines(answer)) {
        parser.SetTextStr(line);
        TAlarmProperty* alarm = config.Alarms.Add();
        // Words are read without regard to case; one this program does not
        // know stays as it came and goes back unchanged.
        const std::string action = parser.ReadString("Action", "");
        // A missing Action counts as entry 1 of its word list and a missing Level as entry 0. Only
        // a word that is present but not in the list becomes kUnknownWord, with its text kept
        // beside it.
        const int actionIndex = action.empty() ? 1 : IndexOfWord(AlarmActionWords, action);
        alarm->Action = actionIndex < 0 ? kUnknownWord : uint8_t(actionIndex);
        alarm->ActionText = actionIndex < 0 ? action : std::string();
        const std::string level = parser.ReadString("Level", "");
        const int levelIndex = level.empty() ? 0 : IndexOfWord(AlarmLevelWords, level);
        alarm->Level = levelIndex < 0 ? kUnknownWord : uint8_t(levelIndex);
        alarm->LevelText = levelIndex < 0 ? level : std::string();
        alarm->Msg = parser.ReadString("Msg", "");
        alarm->ID = parser.ReadInteger("ID", 0);
        alarm->Modify = parser.ReadBool("Modify", true);
        alarm->Category = parser.ReadString("Category", "");
        // Unlike Action and Level, a missing or unlisted reaction becomes 0, for which
        // AlarmCommand sends no reaction at all.
        alarm->Reaction = uint8_t(std::max(0, IndexOfWord(ReactionWords, parser.ReadString("Reaction", ""))));
        alarm->Duration = parser.ReadInteger("Duration", 0);
        alarm->Count = parser.ReadInteger("Count", 0);
        alarm->Dump = parser.ReadBool("Dump", false);
        alarm->Sensible = parser.ReadInteger("Sensible", 0);
        // The lines do not say which classification they belong to, so it is taken from the
        // request. AlarmCommand needs it to choose the category and the New flag.
        alarm->Classification = classification;
        // New=1 in the answer means not yet verified, and a line without New counts as verified.
        alarm->Verified = parser.ReadBool("New", false) ? NotVerified : Verified;
    }
}

bool TZELCmd::DownloadClassifications(TZELConfig& config)
{
    if (Version1()) {
        config.Classifications.Clear();
        // This version is given one fixed classification with number 0, the number for which
        // AlarmCommand writes the protocol category.
        auto protocol = std::make_unique<TClassificationProperty>();
        protocol->Number = 0;
        protocol->Name = protocol->Caption = "Protocol";
        config.Classifications.AddChecked(std::move(protocol));
    } else {
        TStringList answer;
        if (!SendToList("CONFIG ZEL ALARM LIST Type=Classification", answer))
            return false;
        DecodeClassifications(answer, config);
    }
    // Updated even when this is called on its own, so that later comparisons start from the list
    // just read.
    Reference.Classifications.Assign(config.Classifications);
    return true;
}

void TZELCmd::DecodeClassifications(const TStringList& answer, TZELConfig& config)
{
    config.Classifications.Clear();
    for (const std::string& line : ValueLines(answer)) {
        // Only the first equal sign divides the line, so "3 = a=b" gives number 3 and the name
        // "a=b"; a line without one is skipped.
        const size_t equal = line.find('=');
        if (equal == std::string::npos)
            continue;
        auto classification = std::make_unique<TClassificationProperty>();
        int32_t number = -1;
        // An entry with an unreadable number is still offered to the list, marked with -1.
        classification->Number = TryStrToInt(Trim(line.substr(0, equal)), number) ? number : -1;
        classification->Name = classification->Caption = Trim(line.substr(equal + 1));
        config.Classifications.AddChecked(std::move(classification));
    }
    // After sorting, a position says nothing about the number, so look a classification up by its
    // Number.
    config.Classifications.SortByCaption();
}

bool TZELCmd::DownloadContexts(TZELConfig& config)
{
    // Nothing is asked in this version; the call succeeds and leaves config.Contexts unchanged.
    if (Version1())
        return true;
    TStringList answer;
    if (!SendToList("CONFIG ZEL ALARM LIST Type=Context", answer))
        return false;
    DecodeContexts(answer, config);
    return true;
}

void TZELCmd::DecodeContexts(const TStringList& answer, TZELConfig& config)
{
    config.Contexts.Clear();
    for (const std::string& line : ValueLines(answer)) {
        TContextProperty* context = config.Contexts.Add();
        // The whole trimmed line is the name; contexts carry no number.
        context->Caption = context->Name = line;
    }
}

namespace {

    std::string ProbeShowCommand(bool version1)
    {
        return version1 ? "CONFIG ALARM PROBE SHOW" : "CONFIG ZEL PROBE SHOW";
    }

} // namespace

bool TZELCmd::PortProbeShow(TZELConfig& config)
{
    TStringList answer;
    if (!SendToList(ProbeShowCommand(Version1()), answer))
        return false;
    DecodePortProbes(answer, config);
    return true;
}

bool TZELCmd::PortProbeShowAsync(TCallback callback)
{
    return Plain([&] { return ProbeShowCommand(Version1()); }, 14, callback);
}

void TZELCmd::DecodePortProbes(const TStringList& answer, TZELConfig& config)
{
    config.PortProbes.Clear();
    TZelParser parser;
    for (const std::string& line : ValueLines(answer)) {
        parser.SetTextStr(line);
        // Each value line gives one probe; missing fields leave it switched on, with protocol TCP
        // and port 0.
        TPortProbeProperty* probe = config.PortProbes.Add();
        probe->State = parser.ReadBool("State", true);
        probe->Port = parser.ReadInteger("Port", 0);
        probe->Proto = parser.ReadString("Proto", "TCP");
        probe->Category = parser.ReadInteger("Category", 0);
        probe->Msg = parser.ReadString("Msg", "");
    }
}

namespace {

    std::string AddressListShowCommand(TAddressListKind kind)
    {
        return "CONFIG ZEL ADDRESSLIST SHOW Type=" + std::string(AddressListKindWord(kind));
    }

    // The pseudo-objects' words stand for no second object.
    bool IsSecondObject(const std::string& name)
    {
        return !name.empty() && name != ObjectNone().Value && name != ObjectAny().Value;
    }

} // namespace

bool TZELCmd::AddressListShow(TZELConfig& config, TAddressListKind kind)
{
    // Cleared before any check, so that after a failure config does not still show the entries of
    // another kind.
    config.AddressList.Clear();
    if (AddressListKindWord(kind).empty())
        return false;
    TStringList answer;
    if (!SendToList(AddressListShowCommand(kind), answer))
        return false;
    DecodeAddressList(Session(), answer, config, kind);
    return true;
}

bool TZELCmd::AddressListShowAsync(TZELConfig& config, TAddressListKind kind, TCallback callback)
{
    // The list is empty from the sending until the answer has been decoded; the decoding is left
    // to the receiver of the callback.
    config.AddressList.Clear();
    if (AddressListKindWord(kind).empty())
        return false;
    return Plain([&] { return AddressListShowCommand(kind); }, 21, callback);
}

bool TZELCmd::DownloadAddressList(TZELConfig& config, TAddressListKind kind)
{
    if (!AddressListShow(config, kind))
        return false;
    // The reference holds the kind downloaded last, so compare and upload with that same kind.
    AssignAddressList(Reference.AddressList, config.AddressList);
    return true;
}

bool TZELCmd::AddressListChanged(const TZELConfig& config) const
{
    // Meaningful only after DownloadAddressList for the kind that config holds.
    return !config.AddressList.Equals(Reference.AddressList);
}

void TZELCmd::DecodeAddressList(TFirewallSession* session, const TStringList& answer, TZELConfig& config,
                                TAddressListKind kind)
{
    config.AddressList.Clear();
    // For kind 0, or without a session, no object list is consulted and no name is marked as
    // global.
    TFWObjectV2List* objects = kind != 0 && session ? &session->GetObjectList() : nullptr;
    for (const std::string& line : ValueLines(answer)) {
        const size_t comma = line.find(',');
        // Without a comma the whole line is the first name, because substr takes npos as its
        // length. "a, b" gives the names "a" and "b".
        const std::string name1 = Trim(line.substr(0, comma));
        const std::string name2 = comma == std::string::npos ? std::string() : Trim(line.substr(comma + 1));
        if (name1.empty())
            continue;
        // A pseudo-object in second place is treated like no second name, so both spellings lead
        // to the same entry and the duplicate test below sees them as equal.
        const bool second = IsSecondObject(name2);
        const bool global1 = objects && objects->IsGlobalObject(name1);
        const bool global2 = second && objects && objects->IsGlobalObject(name2);
        // Mind the order of the last two arguments: the flag of the second name comes before that
        // of the first.
        if (config.AddressList.Contains(name1, second ? name2 : "", global2, global1))
            continue;
        auto entry = std::make_unique<TAddressListProperty>();
        entry->Name1 = name1;
        entry->Name1Global = global1;
        if (second) {
            entry->Name2 = name2;
            entry->Name2Global = global2;
        }
        config.AddressList.AddEntry(std::move(entry));
    }
}

int32_t TZELCmd::ParseAlarmTemplate(const std::string& text)
{
    const TStringList parts = SplitString(",", text, false);
    if (parts.Count() == 0)
        return 0;
    // The text is either a template word or a list "action,level,dump". The word at position 4 is
    // not accepted as a name, because a custom template needs its parts.
    const int named = IndexOfWord(AlarmTemplateWords, Trim(parts[0]));
    if (named >= 0 && named < 4)
        return named;
    // Unlisted words fall back to entry 0, and the level and the dump word may be missing. The
    // second action word, the third level word and "dump" pack as template 4, action 1, level 2
    // and dump on.
    const int action = std::max(0, IndexOfWord(AlarmActionWords, Trim(parts[0])));
    const int level = parts.Count() >= 2 ? std::max(0, IndexOfWord(AlarmLevelWords, Trim(parts[1]))) : 0;
    const bool dump = parts.Count() >= 3 && SameText(Trim(parts[2]), "dump");
    return PackAlarmTemplate(4, uint8_t(action), uint8_t(level), dump);
}

std::string TZELCmd::FormatAlarmTemplate(int32_t packed)
{
    // Unsigned, so that the shifts bring no sign bits into the top byte.
    const uint32_t bits = uint32_t(packed);
    const uint8_t index = bits & 0xFF;
    // A fixed template is sent by its quoted word, and the other bytes of the number are ignored.
    if (index < 4)
        return "Template=\"" + std::string(AlarmTemplateWords[index]) + "\"";
    const uint8_t action = (bits >> 8) & 0xFF;
    const uint8_t level = (bits >> 16) & 0xFF;
    const bool dump = (bits >> 24) & 0xFF;
    // An action above 1 or a level above 2 is replaced by entry 0, so the word lists are not read
    // beyond those positions.
    std::string text = "Template=" + std::string(AlarmActionWords[action < 2 ? action : 0]) + ","
        + std::string(AlarmLevelWords[level < 3 ? level : 0]);
    // Dump goes out only with a level other than 0, the same rule the template frame follows when
    // it packs its controls.
    if (level != 0 && dump)
        text += ",Dump";
    return text;
}

bool TZELCmd::GetAutoConf(TZELConfig& config, const TProfile* profile)
{
    // AUTOCONF is used from command version 3 on; below that, or without a session, nothing is
    // sent.
    if (!Session() || Session()->GetCommandVersion() < 3)
        return false;
    assert(profile && "OZELCmd: GetAutoConf needs its profile");
    std::string command;
    if (!Build([&] { return "CONFIG ZEL ALARM AUTOCONF SHOW " + ProfileSuffix(profile); }, command)
        || !SendCommand(command))
        return false;
    TSections& answer = GetSections();
    config.Classifications.NewAlarmTemplate = ParseAlarmTemplate(answer.ReadString("AutoConf", "new", ""));
    // The templates are looked up by classification number, so the classifications have to be in
    // config before this call.
    for (int i = 0; i < config.Classifications.Count(); ++i) {
        TClassificationProperty* classification = config.Classifications.GetItem(i);
        classification->Template
            = ParseAlarmTemplate(answer.ReadString("AutoConf", std::to_string(classification->Number), ""));
    }
    return true;
}

bool TZELCmd::GetPluginNames(std::string& names)
{
    const bool sent = SendCommand("CONFIG ZEL PLUGIN LIST");
    // names is overwritten even when the command failed, so look at the result before using it.
    names = GetSections().ReadString("Pluginlst", "List", "");
    return sent;
}

bool TZELCmd::DownloadConfig(TZELConfig& config, const TProfile* profile)
{
    // The form is asked for only when there is a session; the window then stays up until the
    // method returns.
    TWaitShown wait(Session() ? GetWaitForm() : nullptr, kGettingFile);
    // Reading writes into config, which is no edit by the user. The destructor therefore clears
    // Changed on every way out, after a failure or an exception too.
    struct TUnchanged {
        TZELConfig& config;
        ~TUnchanged() { config.Changed = false; }
    } unchanged { config };
    // The steps stop at the first failure. config may then be partly new, while the assignment to
    // Reference below is skipped.
    if (!(Show(config, profile) && PortProbeShow(config) && DownloadPlugins(config, profile)
          && DownloadClassifications(config)))
        return false;
    // A whole download is the new reference.
    Reference.Assign(config);
    return true;
}

bool TZELCmd::ReadReference(const TProfile* profile)
{
    TZELConfig read;
    return DownloadConfig(read, profile); // which makes it the reference
}

// ---- Profiles ----

bool TZELCmd::GetProfileList(TProfileList& profiles)
{
    // No profiles are read in this version; the list is left as it is and the call still succeeds.
    if (Version1())
        return true;
    TProfileCmd command(Session());
    // The helper keeps its own answer, which is copied into this object whether or not the read
    // worked.
    const bool read = command.GetProfileList("CONFIG ZEL LIST", profiles);
    *Given() = command.Answer();
    return read;
}

bool TZELCmd::RenameProfiles(TProfileList& profiles)
{
    return TProfileCmd(Session()).RenameProfiles("CONFIG ZEL", profiles);
}

// ---- Settings groups ----

bool TZELCmd::SetConnection(const TZELConfig& c, const TProfile* profile, TCallback callback)
{
    // The first value follows the command directly and all others come through Pair with a leading
    // blank. A field added here also has to join the comparison in UploadConfigCallBack, or an
    // edit of it alone would not be sent.
    return Guarded(
        [&] {
            return "CONFIG ZEL CONN TCPDataTimeout=" + std::to_string(c.TCPDataTimeout)
                + Pair("TCPSmallWindowTimeout", c.TCPSmallWindowTimeout) + Pair("UDPDataTimeout", c.UDPDataTimeout)
                + Pair("SYNTimeout", c.SYNTimeout) + Pair("HalfCloseTimeout", c.HalfCloseTimeout)
                + Pair("ClosedTimeout", c.ClosedTimeout) + Pair("SkeletonTimeout", c.SkeletonTimeout)
                + Pair("PurgeTimeout", c.PurgeTimeout) + PairBit("Connlb", c.Connlb)
                + PairBit("SeqRewrite", c.SeqRewrite) + PairBit("SecureTCP", c.SecureTCP)
                + PairBit("HalfOpen", c.HalfOpen) + Pair("MSSLimit", c.MSSLimit) + ProfileSuffix(profile);
        },
        2, callback);
}

bool TZELCmd::SetIcmp(const TZELConfig& c, const TProfile* profile, TCallback callback)
{
    return Guarded(
        [&] {
            // StateTimeout is the ICMP timeout here; the FRAGMENT command uses the same word for a
            // different field.
            return std::string("CONFIG ZEL ICMP AutoIcmp=") + Bit(c.AutoIcmp) + Pair("StateTimeout", c.IcmpStateTimeout)
                + ProfileSuffix(profile);
        },
        3, callback);
}

bool TZELCmd::SetInit(const TZELConfig& c, bool activate, TCallback callback)
{
    const bool sent = Guarded(
        [&] {
            std::string command = std::string("CONFIG ZEL INIT DataTracking=") + Bit(c.DataTracking);
            // PatternMatching is not sent to version 1, and DecodeShowV5 does not read it either.
            if (!Version1())
                command += PairBit("PatternMatching", c.PatternMatching);
            return command;
        },
        4, callback);
    // Activation is tried only after a successful send, and it runs synchronously even when a
    // callback was given. UploadConfigCallBack passes false here.
    return sent && (!activate || Activate());
}

std::string TZELCmd::StatefulLine(const TZELConfig& c)
{
    // Shared by SetStateful, which sends it, and BuildUploadTexts, which only tests that the two
    // profile words can go into a command.
    return std::string("CONFIG ZEL STATEFUL Reload=") + Bit(c.Reload)
        + WordCommandArgument("IncomingProfile", c.IncomingProfile)
        + WordCommandArgument("OutgoingProfile", c.OutgoingProfile);
}

bool TZELCmd::SetStateful(const TZELConfig& c, TCallback callback)
{
    const auto make = [&] { return StatefulLine(c); };
    // The two ways differ in more than waiting: with a callback the line goes out as a modify
    // command, without one as an ordinary command.
    return HasCallback(callback) ? Guarded(make, 5, callback) : Plain(make, 5, nullptr);
}

bool TZELCmd::SetUser(const TZELConfig& c, TCallback callback)
{
    return Guarded([&] { return std::string("CONFIG ZEL USER RemoveState=") + Bit(c.RemoveState); }, 6, callback);
}

bool TZELCmd::SetNat(const TZELConfig& c, TCallback callback)
{
    return Guarded(
        [&] { return "CONFIG ZEL NAT NatExpire=" + std::to_string(c.NatExpire) + PairBit("NatOrder", c.NatOrder); },
        7, callback);
}

bool TZELCmd::SetFragment(const TZELConfig& c, TCallback callback)
{
    return Guarded(
        [&] {
            return std::string("CONFIG ZEL FRAGMENT KeepFrag=") + Bit(c.KeepFrag) + Pair("FragLimit", c.FragLimit)
                + Pair("StateTimeout", c.FragmentStateTimeout);
        },
        8, callback);
}

bool TZELCmd::SetHost(const TZELConfig& c, TCallback callback)
{
    return Guarded(
        [&] {
            return std::string("CONFIG ZEL HOST Hostlb=") + Bit(c.Hostlb) + Pair("PortScanRate", c.PortScanRate);
        },
        9, callback);
}

bool TZELCmd::SetTCP(const TZELConfig& c, TCallback callback)
{
    return Plain(
        [&] {
            // Carries exactly the four fields that UploadConfigV5 compares before it calls this.
            return std::string("CONFIG ZEL TCP Reload=") + Bit(c.Reload) + PairBit("SeqRewrite", c.SeqRewrite)
                + PairBit("HalfOpen", c.HalfOpen) + Pair("MSSLimit", c.MSSLimit);
        },
        18, callback);
}

bool TZELCmd::SetIP(const TZELConfig& c, TCallback callback)
{
    return Plain(
        [&] {
            return std::string("CONFIG ZEL IP KeepFrag=") + Bit(c.KeepFrag) + Pair("PortScanRate", c.PortScanRate)
                + Pair("FragLimit", c.FragLimit);
        },
        19, callback);
}

bool TZELCmd::SetMisc(const TZELConfig& c, TCallback callback)
{
    // Other versions have these fields in separate commands, so there is nothing to send and the
    // call succeeds.
    if (!Version1())
        return true;
    return Plain(
        [&] {
            // The counterpart of DecodeShowV5: TCPDataTimeout travels as ConnExpire, and hostlb
            // and connlb are written in small letters.
            return "CONFIG ZEL MISC ConnExpire=" + std::to_string(c.TCPDataTimeout) + Pair("NatExpire", c.NatExpire)
                + PairBit("AutoIcmp", c.AutoIcmp) + PairBit("hostlb", c.Hostlb) + PairBit("connlb", c.Connlb);
        },
        20, callback);
}

bool TZELCmd::SetConnectionLoadBalancing(bool enabled, const TProfile* profile)
{
    // Names only Connlb and uses the same command index as SetConnection, so the other connection
    // settings do not have to be known.
    return Guarded([&] { return std::string("CONFIG ZEL CONN Connlb=") + Bit(enabled) + ProfileSuffix(profile); },
                   2, nullptr);
}

// ---- Port probes ----

std::string TZELCmd::PortProbeLine(const char* verb, const TPortProbeProperty& probe, bool withSettings) const
{
    std::string command = std::string(Version1() ? "CONFIG ALARM PROBE " : "CONFIG ZEL PROBE ") + verb;
    // Port and protocol together identify a probe, for example 80/TCP, and removing one needs
    // nothing else.
    const std::string portProto = std::to_string(probe.Port) + "/" + WordCommandField("Proto", probe.Proto);
    if (!withSettings)
        return command + " PortProto=" + portProto;
    // The message is free text and is therefore quoted, while the protocol has to pass as a single
    // word.
    return command + " State=" + Bit(probe.State) + Pair("PortProto", portProto) + Pair("Category", probe.Category)
        + Pair("Msg", QuoteCommandField("Msg", probe.Msg));
}

bool TZELCmd::SendPortProbe(const char* verb, int32_t index, const TPortProbeProperty& probe, TCallback callback)
{
    // Index 17 is the removal, which goes out without the settings; a changed index in
    // RemovePortProbe has to be changed here too.
    return Guarded([&] { return PortProbeLine(verb, probe, index != 17); }, index, callback);
}

bool TZELCmd::AddPortProbe(const TPortProbeProperty& probe, TCallback callback)
{
    return SendPortProbe("ADD", 16, probe, callback);
}

bool TZELCmd::ModifyPortProbe(const TPortProbeProperty& probe, TCallback callback)
{
    return SendPortProbe("MODIFY", 15, probe, callback);
}

bool TZELCmd::RemovePortProbe(const TPortProbeProperty& probe, TCallback callback)
{
    return SendPortProbe("REMOVE", 17, probe, callback);
}

// ---- Activation and defaults ----

bool TZELCmd::Activate(TCallback callback)
{
    return Guarded([] { return std::string("CONFIG ZEL ACTIVATE"); }, 1, callback);
}

bool TZELCmd::AlarmActivateAsync(TCallback callback)
{
    return Plain([] { return std::string("CONFIG ALARM ACTIVATE"); }, 24, callback);
}

bool TZELCmd::RestoreDefaults(const TProfile* profile)
{
    // Activation follows only when the defaults were accepted, and both commands are sent
    // synchronously.
    return Guarded([&] { return "CONFIG ZEL DEFAULT" + ProfileSuffix(profile); }, 0, nullptr) && Activate();
}

bool TZELCmd::RestoreGroupDefaults(int group, const TProfile* profile)
{
    // The group is a position in RestoreGroupWords; it is tested before the cast because a
    // negative number would turn into a huge index.
    if (group < 0 || group >= int(RestoreGroupWords.size()))
        return false;
    return Guarded(
               [&] {
                   return "CONFIG ZEL DEFAULT" + ProfileSuffix(profile) + "Restore="
                       + std::string(RestoreGroupWords[size_t(group)]);
               },
               0, nullptr)
        && Activate();
}

// ---- Alarms ----

std::string TZELCmd::AlarmCommand(const TAlarmProperty& a, const TProfile* profile) const
{
    const std::string action = WordCommandField("Action", a.ActionWord());
    const std::string level = WordCommandField("Level", a.LevelWord());
    // Only action and level can be changed in this version, which is why UploadConfigV5 compares
    // no other field of an alarm.
    if (Version1())
        return "CONFIG ALARM ZEL ID=" + std::to_string(a.ID) + Pair("Action", action) + Pair("Level", level);
    assert(profile && "OZELCmd: AlarmCommand needs its profile");
    std::string command = "CONFIG ZEL ALARM MODIFY ID=" + std::to_string(a.ID) + " ";
    command += "Action=" + action + " " + "Level=" + level + " ";
    // Classification 0 gets a fixed category word whatever the alarm holds, and it gets no New
    // flag below either.
    command += " Category=" + (a.Classification != 0 ? QuoteCommandField("Category", a.Category) : "\"protocol\"");
    command += std::string(" Dump=") + Bit(a.Dump);
    // The reverse of the decoding: New=0 once the alarm is verified, in this profile or in all,
    // otherwise New=1.
    if (a.Classification != 0)
        command += std::string(" New=") + (a.Verified == Verified || a.Verified == VerifiedAll ? "0" : "1");
    // From version 3 on, a state other than NotVerified and Verified applies to every profile. An
    // alarm marked VerifiedAll thus goes out with New=0 and Config=All, while an older version
    // gets the profile's own key.
    const bool forThisProfile = Session()->GetCommandVersion() < 3 || a.Verified == NotVerified
        || a.Verified == Verified;
    command += forThisProfile ? ProfileSuffix(profile) : " Config=All ";
    // Reaction 1 needs a duration and a count, reaction 2 only a duration; for any other value no
    // reaction is written.
    if (a.Reaction == 1)
        command += Pair("Reaction", std::string("Email")) + Pair("Duration", a.Duration) + Pair("Count", a.Count);
    else if (a.Reaction == 2)
        command += Pair("Reaction", std::string("Blacklist")) + Pair("Duration", a.Duration);
    return command;
}

bool TZELCmd::SetAlarm(const TAlarmProperty& alarm, const TProfile* profile, TCallback callback)
{
    return Guarded([&] { return AlarmCommand(alarm, profile); }, 13, callback);
}

bool TZELCmd::SetAlarmTemplate(int32_t classification, int templateIndex, const TProfile* profile)
{
    // Version 1 has no templates to set, which counts as success.
    if (Version1())
        return true;
    if (templateIndex < 0 || templateIndex >= int(AlarmTemplateWords.size()))
        return false;
    return Guarded(
        [&] {
            return "CONFIG ZEL ALARM DEFAULT Classification=" + std::to_string(classification) + " Template="
                + QuoteCommandField("Template", AlarmTemplateWords[size_t(templateIndex)]) + " " + ProfileSuffix(profile);
        },
        13, nullptr);
}

bool TZELCmd::SetAutoConf(const TZELConfig& config, const TProfile* profile)
{
    if (!Session() || Session()->GetCommandVersion() < 3)
        return false;
    assert(profile && "OZELCmd: SetAutoConf needs its profile");
    // Sends one template for one key, either "new" or a classification number, and gives false
    // when it cannot be built or sent.
    const auto set = [&](const std::string& key, int32_t packed) {
        return Plain(
            [&] {
                return "CONFIG ZEL ALARM AUTOCONF SET " + ProfileSuffix(profile) + "class=" + key + " "
                    + FormatAlarmTemplate(packed);
            },
            13, nullptr);
    };
    // The template for new signatures goes first; a failure here leaves the classifications
    // untouched.
    if (!set("new", config.Classifications.NewAlarmTemplate))
        return false;
    for (int i = 0; i < config.Classifications.Count(); ++i) {
        const TClassificationProperty* classification = config.Classifications.GetItem(i);
        // The entry with number 0 is skipped. The first failure ends the loop, and templates sent
        // before it stay sent.
        if (classification->Number != 0 && !set(std::to_string(classification->Number), classification->Template))
            return false;
    }
    return true;
}

bool TZELCmd::UploadAlarms(const TZELConfig& config, bool activate, const TProfile* profile)
{
    TWaitShown wait(GetWaitForm(), kSendingFile);
    // Compared with the alarms read last, so config has to hold the same classification that
    // DownloadAlarms read.
    const std::vector<const TAlarmProperty*> changed = ChangedAlarms(config.Alarms, Reference.Alarms);
    // Stays false when no alarm differs, so true means that at least one alarm was sent.
    bool result = false;
    // The first alarm that fails ends the loop and also prevents the activation.
    for (const TAlarmProperty* alarm : changed)
        if (!(result = SetAlarm(*alarm, profile)))
            break;
    if (activate && result && !changed.empty())
        result = Activate();
    return result;
}

// ---- Address lists ----

namespace {

    std::string AddressListCommand(const char* verb, const TAddressListProperty& entry, TAddressListKind kind)
    {
        // Both names are quoted. The second goes out only when it names a real object, just as
        // DecodeAddressList stores it.
        std::string command = std::string("CONFIG ZEL ADDRESSLIST ") + verb + " Type="
            + std::string(AddressListKindWord(kind)) + " Name1=" + QuoteCommandField("Name1", entry.Name1);
        if (IsSecondObject(entry.Name2))
            command += " Name2=" + QuoteCommandField("Name2", entry.Name2);
        return command;
    }

} // namespace

bool TZELCmd::AddressListAdd(const TAddressListProperty& entry, TAddressListKind kind, TCallback callback)
{
    // Nothing is sent in this version, and the call reports success.
    if (Version1())
        return true;
    return Guarded([&] { return AddressListCommand("ADD", entry, kind); }, 22, callback);
}

bool TZELCmd::AddressListRemove(const TAddressListProperty& entry, TAddressListKind kind, TCallback callback)
{
    if (Version1())
        return true;
    return Guarded([&] { return AddressListCommand("REMOVE", entry, kind); }, 23, callback);
}

bool TZELCmd::UploadAddressList(const TAddressList* edited, const TAddressList* reference, TAddressListKind kind,
                                bool activate, TCallback callback)
{
    if (!edited || !reference)
        return false;
    // Removals are sent before additions, and the first failure stops the rest. With no
    // differences result stays true, so a requested activation is still sent.
    const TAddressListChanges changes = AddressListChanges(*edited, *reference);
    bool result = true;
    for (const TAddressListProperty* entry : changes.Removed)
        if (!(result = AddressListRemove(*entry, kind, callback)))
            break;
    for (size_t i = 0; result && i < changes.Added.size(); ++i)
        result = AddressListAdd(*changes.Added[i], kind, callback);
    if (activate && result)
        result = Activate();
    return result;
}

bool TZELCmd::UploadAddressListOf(const TZELConfig& config, TAddressListKind kind, bool activate)
{
    return UploadAddressList(&config.AddressList, &Reference.AddressList, kind, activate);
}

// ---- Uploads ----

bool TZELCmd::UploadPortProbes(const TZELConfig& config, TCallback callback)
{
    // First pass, over the old probes: those missing from config are removed and changed ones are
    // modified. A probe is matched by port and protocol, so moving 80/TCP to 8080/TCP means REMOVE
    // 80/TCP here and ADD 8080/TCP in the second pass.
    for (int i = 0; i < Reference.PortProbes.Count(); ++i) {
        const TPortProbeProperty* old = Reference.PortProbes.GetItem(i);
        const TPortProbeProperty* probe = config.PortProbes.Find(old->Port, old->Proto);
        if (!probe) {
            if (!RemovePortProbe(*old, callback))
                return false;
        } else if (!probe->Equals(*old) && !ModifyPortProbe(*probe, callback)) {
            return false;
        }
    }
    // Second pass, over the edited probes: only those that the reference does not know are added,
    // since the others were dealt with above.
    for (int i = 0; i < config.PortProbes.Count(); ++i) {
        const TPortProbeProperty* probe = config.PortProbes.GetItem(i);
        if (!Reference.PortProbes.Find(probe->Port, probe->Proto) && !AddPortProbe(*probe, callback))
            return false;
    }
    return true;
}

bool TZELCmd::UploadConfig(const TZELConfig& config, const TProfile* profile)
{
    return UploadConfigCallBack(config, profile, nullptr);
}

bool TZELCmd::BuildUploadTexts(const TZELConfig& c, const TProfile* profile)
{
    // A trial run: texts of changed parts are built and thrown away, so that a value that cannot
    // be sent is refused before the first command changes anything on the firewall. The groups
    // made only of numbers and bits are left out.
    std::string lines;
    return Build(
        [&] {
            const TZELConfig& r = Reference;
            // Added for the check of the profile key alone.
            if (!Version1())
                lines = ProfileSuffix(profile);
            if (!Version1() && (c.IncomingProfile != r.IncomingProfile || c.OutgoingProfile != r.OutgoingProfile))
                lines += StatefulLine(c);
            for (int i = 0; i < c.PortProbes.Count(); ++i) {
                const TPortProbeProperty* probe = c.PortProbes.GetItem(i);
                const TPortProbeProperty* old = r.PortProbes.Find(probe->Port, probe->Proto);
                // ADD stands in for MODIFY as well, because both verbs carry the same fields and
                // only the building is tested.
                if (!old || !probe->Equals(*old))
                    lines += PortProbeLine("ADD", *probe, true);
            }
            for (int i = 0; i < c.Plugins.Count(); ++i) {
                const TPluginProperty* plugin = c.Plugins.GetItem(i);
                // Plugins are paired by position, so both lists need the same order; one beyond
                // the end of the reference has no old state.
                const TPluginProperty* old = i < r.Plugins.Count() ? r.Plugins.GetItem(i) : nullptr;
                if (PluginChanged(*plugin, c.Plugins, old, r.Plugins, Version1()))
                    lines += PluginCommand(*plugin, c, {}, Version1() ? nullptr : profile);
            }
            return lines;
        },
        lines);
}

bool TZELCmd::UploadConfigCallBack(const TZELConfig& c, const TProfile* profile, TCallback callback)
{
    // Has to come before the first send, because groups that were already sent are not taken back
    // later.
    if (!BuildUploadTexts(c, profile))
        return false;
    if (Version1())
        return UploadConfigV5(c, callback);
    assert(profile && "OZELCmd: UploadConfigCallBack needs its profile");
    TWaitShown wait(GetWaitForm(), kSendingFile);
    const TZELConfig& r = Reference;
    // Pairs the test for a difference with the call that sends the group. The tests run while the
    // table is built, the sends only in the loop below.
    struct TGroup {
        bool changed;
        std::function<bool()> send;
    };
    // Each test has to name the same fields as the Set method beside it. A field missing from the
    // test would be sent only when another field of its group changed too.
    const TGroup groups[] = {
        { c.TCPDataTimeout != r.TCPDataTimeout || c.UDPDataTimeout != r.UDPDataTimeout
              || c.TCPSmallWindowTimeout != r.TCPSmallWindowTimeout || c.SYNTimeout != r.SYNTimeout
              || c.HalfCloseTimeout != r.HalfCloseTimeout || c.ClosedTimeout != r.ClosedTimeout
              || c.SkeletonTimeout != r.SkeletonTimeout || c.PurgeTimeout != r.PurgeTimeout
              || c.MSSLimit != r.MSSLimit || c.SeqRewrite != r.SeqRewrite || c.SecureTCP != r.SecureTCP
              || c.HalfOpen != r.HalfOpen || c.Connlb != r.Connlb,
            [&] { return SetConnection(c, profile, callback); } },
        { c.AutoIcmp != r.AutoIcmp || c.IcmpStateTimeout != r.IcmpStateTimeout,
            [&] { return SetIcmp(c, profile, callback); } },
        { c.DataTracking != r.DataTracking || c.PatternMatching != r.PatternMatching,
            [&] { return SetInit(c, false, callback); } },
        { c.Reload != r.Reload || c.IncomingProfile != r.IncomingProfile || c.OutgoingProfile != r.OutgoingProfile,
            [&] { return SetStateful(c, callback); } },
        { c.RemoveState != r.RemoveState, [&] { return SetUser(c, callback); } },
        { c.NatExpire != r.NatExpire || c.NatOrder != r.NatOrder, [&] { return SetNat(c, callback); } },
        { c.KeepFrag != r.KeepFrag || c.FragLimit != r.FragLimit || c.FragmentStateTimeout != r.FragmentStateTimeout,
            [&] { return SetFragment(c, callback); } },
        { c.Hostlb != r.Hostlb || c.PortScanRate != r.PortScanRate, [&] { return SetHost(c, callback); } },
    };
    // A failure ends the upload, but the groups before it have already been sent, so the firewall
    // may then hold a mix of old and new values.
    for (const TGroup& group : groups)
        if (group.changed && !group.send())
            return false;
    if (!UploadPortProbes(c, callback))
        return false;
    for (int i = 0; i < c.Plugins.Count(); ++i) {
        const TPluginProperty* plugin = c.Plugins.GetItem(i);
        const TPluginProperty* old = i < r.Plugins.Count() ? r.Plugins.GetItem(i) : nullptr;
        if (PluginChanged(*plugin, c.Plugins, old, r.Plugins, false) && !SetPluginAsync(*plugin, c, profile, callback))
            return false;
    }
    // This method sends no activation and leaves Reference as it was; callers have to see to both.
    return true;
}

bool TZELCmd::UploadConfigV5(const TZELConfig& c, TCallback callback)
{
    TWaitShown wait(GetWaitForm(), kSendingFile);
    // The settings are divided differently here than in the newer version: SetIP, SetMisc, SetInit
    // and SetTCP each carry the fields named in the test before them.
    const TZELConfig& r = Reference;
    if ((c.KeepFrag != r.KeepFrag || c.PortScanRate != r.PortScanRate || c.FragLimit != r.FragLimit)
        && !SetIP(c, callback))
        return false;
    if ((c.TCPDataTimeout != r.TCPDataTimeout || c.NatExpire != r.NatExpire || c.AutoIcmp != r.AutoIcmp
            || c.Hostlb != r.Hostlb || c.Connlb != r.Connlb)
        && !SetMisc(c, callback))
        return false;
    // PatternMatching is not compared, since SetInit does not send it in this version.
    if (c.DataTracking != r.DataTracking && !SetInit(c, false, callback))
        return false;
    if ((c.Reload != r.Reload || c.SeqRewrite != r.SeqRewrite || c.HalfOpen != r.HalfOpen || c.MSSLimit != r.MSSLimit)
        && !SetTCP(c, callback))
        return false;
    if (!UploadPortProbes(c, callback))
        return false;
    for (int i = 0; i < c.Plugins.Count(); ++i) {
        const TPluginProperty* plugin = c.Plugins.GetItem(i);
        const TPluginProperty* old = i < r.Plugins.Count() ? r.Plugins.GetItem(i) : nullptr;
        // Plugins go out without a profile here, which matches the way BuildUploadTexts tested
        // them.
        if (PluginChanged(*plugin, c.Plugins, old, r.Plugins, true) && !SetPluginAsync(*plugin, c, nullptr, callback))
            return false;
    }
    bool alarmsChanged = false;
    for (int i = 0; i < c.Alarms.Count(); ++i) {
        const TAlarmProperty* alarm = c.Alarms.GetItem(i);
        // Matched by alarm ID; an alarm that the reference lacks is always sent.
        const TAlarmProperty* old = r.Alarms.FindByNumber(alarm->ID);
        // The words are compared, not their positions, because the words are what AlarmCommand
        // writes.
        if (old && old->ActionWord() == alarm->ActionWord() && old->LevelWord() == alarm->LevelWord())
            continue;
        alarmsChanged = true;
        if (!SetAlarm(*alarm, nullptr, callback))
            return false;
    }
    // Alarms have an activation command of their own, sent only when at least one alarm went out;
    // without any, the upload ends successfully here.
    return !alarmsChanged || Plain([] { return std::string("CONFIG ALARM ACTIVATE"); }, 1, callback);
}
