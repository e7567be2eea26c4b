/*
 * Builds the CONFIG LDAP command lines, sends them through the session and compares a wanted
 * configuration with the one last read. DownloadConfig fills lastRead_, and Upload measures its
 * changes against that copy, so a download normally comes first. Upload builds every line once as
 * a trial, sends the external or internal settings, then the state, and last calls the directory
 * follower. The line builders are shared by the trial and the real sending, which keeps the two in
 * step.
 */
#include "firewall/modules/src/model/OLdapCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <algorithm>
#include <optional>

namespace {

// Result codes that Check looks for in the answer to CONFIG LDAP CHECK; they select messages 805
// and 806.
constexpr int64_t kNotActivated = 0x01001300;
constexpr int64_t kUnreachable = 0x01000300;

// One pointer for the whole process, not one per session; null until SetDirectoryFollower is
// called, so Upload tests it before the call.
TDirectoryFollower directoryFollower = nullptr;

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

// The external directory's line; ECommandValueError names a value that cannot travel.
std::string ExternalLine(const TLdapInfo& info, int commandVersion)
{
    const TLdapExternal& e = info.ExternalDirectory;
    std::string line = "CONFIG LDAP EXTERNAL" + QuotedCommandArgument("Basedn", e.BaseDN)
        + QuotedCommandArgument("Host", e.Host) + " Port=" + std::to_string(e.Port);
    if (!e.User.empty())
        line += QuotedCommandArgument("User", e.User);
    // Without a backup port of its own the backup host takes the main one: Port 389 with
    // BackupPort 0 gives backupport=389. Without a backup host neither key is written.
    if (!e.BackupHost.empty())
        line += QuotedCommandArgument("backuphost", e.BackupHost) + " backupport="
            + std::to_string(e.BackupPort > 0 ? e.BackupPort : e.Port);
    if (!info.Password.empty())
        line += QuotedCommandArgument("Password", info.Password);
    line += e.SSL ? " Auth=ssl" + QuotedCommandArgument("cacert", e.CACertificate) : std::string(" Auth=Simple");
    if (!e.ApplianceCA.empty())
        line += QuotedCommandArgument("Fwca", e.ApplianceCA);
    line += QuotedCommandArgument("UsersDn", e.UsersDN) + QuotedCommandArgument("GroupsDn", e.GroupsDN)
        + QuotedCommandArgument("confdn", e.ConfigurationDN) + QuotedCommandArgument("usersfilter", e.UsersFilter)
        + QuotedCommandArgument("groupsfilter", e.GroupsFilter);
    // These two keys are written from command version 5 on; SameConnection compares their fields
    // whatever the version.
    if (commandVersion > 4)
        line += " cndn=" + Flag(e.CNAsDN) + QuotedCommandArgument("ProtectChars", e.ProtectedCharacters);
    return line;
}

// "CONFIG LDAP UPDATE" with the keys given; empty when there are none.
std::string UpdateLine(const std::string& method, const std::string& hash, const std::string* caDn,
                       const std::string* applianceId)
{
    std::string line;
    if (!method.empty())
        line += WordCommandArgument("Method", method);
    if (!hash.empty())
        line += WordCommandArgument("Hash", hash);
    if (caDn)
        line += QuotedCommandArgument("Fwca", *caDn);
    if (applianceId)
        line += QuotedCommandArgument("firewallID", *applianceId);
    return line.empty() ? line : "CONFIG LDAP UPDATE" + line;
}

std::string PublicLine(bool plain, const std::string& serverKey)
{
    return "CONFIG LDAP PUBLIC plain=" + Flag(plain) + QuotedCommandArgument("serverkey", serverKey);
}

std::string SetMapLine(const std::string& name, const std::string& value)
{
    return "CONFIG LDAP SETMAP " + WordCommandField("attribute", name) + "=" + QuoteCommandField(name, value);
}

std::string DeleteMapLine(const std::string& name)
{
    return "CONFIG LDAP DELMAP " + WordCommandField("attribute", name);
}

// Covers every value ExternalLine writes, the password included, so a difference here means that
// the external line must be sent again. A key added to that line needs its field added here, or a
// change to it alone would not be sent. Mappings are left out because UploadExternal sends them
// separately.
bool SameConnection(const TLdapInfo& a, const TLdapInfo& b)
{
    const TLdapExternal& x = a.ExternalDirectory;
    const TLdapExternal& y = b.ExternalDirectory;
    return x.BaseDN == y.BaseDN && x.Host == y.Host && x.BackupHost == y.BackupHost && x.Port == y.Port
        && x.BackupPort == y.BackupPort && x.User == y.User && a.Password == b.Password
        && x.ApplianceCA == y.ApplianceCA && x.SSL == y.SSL && x.CACertificate == y.CACertificate
        && x.UsersDN == y.UsersDN && x.GroupsDN == y.GroupsDN && x.ConfigurationDN == y.ConfigurationDN
        && x.UsersFilter == y.UsersFilter && x.GroupsFilter == y.GroupsFilter && x.CNAsDN == y.CNAsDN
        && x.ProtectedCharacters == y.ProtectedCharacters;
}

bool HasMapping(const TLdapExternal& external, const std::string& name)
{
    return std::any_of(external.Mappings.begin(), external.Mappings.end(),
                       [&](const TLdapExternalMappingData& m) { return m.Name == name; });
}

} // namespace

void SetDirectoryFollower(TDirectoryFollower follower)
{
    directoryFollower = follower;
}

bool TLdapCmd::SetState(bool active)
{
    return SendCommand("CONFIG LDAP STATE " + Flag(active));
}

bool TLdapCmd::GetState(bool& active)
{
    // Set before sending, so a failed command leaves false and not the caller's old value.
    active = false;
    TStringList lines;
    if (!SendCommandToList("CONFIG LDAP STATE", &lines, 1, 0, 0))
        return false;
    // The answer is read from the parsed sections; the raw lines are not used.
    active = GetSections().ReadBool("Result", "State", false);
    return true;
}

bool TLdapCmd::Initialize(const std::string& organisation, const std::string& domainComponent,
                          const std::string& password)
{
    if (organisation.empty() || domainComponent.empty())
        return false;
    return SendBuiltCommand([&] {
        return "CONFIG LDAP INITIALIZE" + QuotedCommandArgument("o", organisation) + QuotedCommandArgument("dc", domainComponent)
            + QuotedCommandArgument("Password", password);
    });
}

bool TLdapCmd::SetExternal(const TLdapInfo& info)
{
    const TLdapExternal& e = info.ExternalDirectory;
    if (e.BaseDN.empty() || e.Host.empty() || e.Port == 0)
        return false;
    return SendBuiltCommand([&] { return ExternalLine(info, Session()->GetCommandVersion()); });
}

bool TLdapCmd::Update(const std::string& method, const std::string& hash, const std::string& caDn,
                      const std::string& applianceId, bool sendCaDn, bool initializing)
{
    const int version = Session()->GetCommandVersion();
    // Version 1 never gets the appliance id, version 2 always does, and later ones only outside
    // initialization. With version 3, initializing, no method, no hash and no CA, there is nothing
    // to send and the call succeeds at once.
    const bool sendId = version == 2 || (version != 1 && !initializing);
    if (method.empty() && hash.empty() && !sendCaDn && !sendId)
        return true;
    return SendBuiltCommand(
        [&] { return UpdateLine(method, hash, sendCaDn ? &caDn : nullptr, sendId ? &applianceId : nullptr); });
}

bool TLdapCmd::SetPublic(bool plain, const std::string& serverKey)
{
    return SendBuiltCommand([&] { return PublicLine(plain, serverKey); });
}

bool TLdapCmd::SetPassword(const std::string& password)
{
    if (password.empty())
        return false;
    // UploadExternal compares against this copy, so a later upload carrying the same password sees
    // no change in it.
    lastRead_.Password = password;
    return SendBuiltCommand([&] { return "CONFIG LDAP PASSWORD " + QuoteCommandField("Password", password); });
}

bool TLdapCmd::SetMap(const std::string& name, const std::string& value)
{
    if (name.empty())
        return false;
    return SendBuiltCommand([&] { return SetMapLine(name, value); });
}

bool TLdapCmd::DeleteMap(const std::string& name)
{
    // The bare command removes every mapping; RestoreMaps relies on this.
    if (name.empty())
        return SendCommand("CONFIG LDAP DELMAP");
    return SendBuiltCommand([&] { return DeleteMapLine(name); });
}

bool TLdapCmd::GetMappableAttributes(TStringList& attributes)
{
    attributes.Clear();
    TStringList lines;
    // SETMAP without an argument reads the attribute names instead of setting one.
    if (!SendCommandToList("CONFIG LDAP SETMAP", &lines, 1, 0, 0))
        return false;
    attributes.AddStrings(lines);
    return true;
}

bool TLdapCmd::Show(TLdapInfo& info)
{
    // Cleared first, so that info cannot pass for loaded after an early return.
    info.Read = false;
    std::optional<TSilentSection> silent;
    if (Session()->ErrorMessagesEnabled())
        silent.emplace(Session());
    if (!SendCommand("CONFIG LDAP SHOW"))
        return false;
    info.ReadShowAnswer(GetSections(), Session()->GetCommandVersion());
    return true;
}

bool TLdapCmd::Check(std::string& message, bool requireActive, bool showMessage, bool noWaitForm)
{
    std::optional<TSilentSection> silent;
    if (Session()->ErrorMessagesEnabled())
        silent.emplace(Session());
    // The inner block ends the wait display before the results are examined and before a message
    // box may open.
    bool sent = false;
    {
        TWaitShown wait(GetWaitForm(), !noWaitForm, Message(1153));
        sent = SendCommand("CONFIG LDAP CHECK");
    }
    const TResultList* results = Session()->GetResultList();
    auto carries = [&](int64_t code) { return results && results->HasCode({code}); };
    message.clear();
    // The command can succeed and still report a problem by code. With only kNotActivated and
    // requireActive false the check passes; with requireActive true it fails with message 805.
    // kUnreachable fails in both cases, and if both codes are present message 805 is chosen.
    if (sent) {
        // An answer carrying one of the two codes explains itself, never in a box.
        if (!carries(kUnreachable) && !(requireActive && carries(kNotActivated)))
            return true;
        message = Message(carries(kNotActivated) ? 805 : 806);
        return false;
    }
    // A refusal that gives no reason of its own reads as the unreachable directory.
    if (carries(kUnreachable) || !results || results->IsEmpty() || results->GetItem(0)->Message.empty())
        message = Message(806);
    else
        message = results->GetItem(0)->Message;
    if (showMessage) {
        // The silent section has to end before the box is shown. The message is then emptied, so
        // false with an empty message tells the caller that the reason was already displayed.
        silent.reset();
        Session()->ShowMessage(message, 1, 0);
        message.clear();
    }
    return false;
}

bool TLdapCmd::RestoreMaps(const std::string& directoryType)
{
    // All mappings go first, so none that the template lacks survives.
    DeleteMap("");
    TStringList file;
    ConfigDownload("ldapmaps", &file);
    bool result = true;
    for (const std::string& line : ExtractSectionLines(file, directoryType, false)) {
        // Splits at the first "=" only: "mail = a=b" gives the name "mail" and the value "a=b". A
        // line without "=" is taken whole as the name, with an empty value.
        const size_t eq = line.find('=');
        result = SetMap(Trim(line.substr(0, eq)), eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1)));
    }
    return result;
}

bool TLdapCmd::DownloadConfig(TLdapInfo& info, bool showWait)
{
    TWaitShown wait(GetWaitForm(), showWait, Message(708));
    TSilentSection silent(Session());
    // On failure lastRead_ keeps its former content, so later comparisons still use the last
    // successful read.
    if (!Show(info))
        return false;
    // Must come before the copy below, so that lastRead_ is taken from the completed info. Failing
    // to get the names or the file does not fail the download.
    if (info.External) {
        GetMappableAttributes(info.MapNames);
        TStringList maps;
        if (ConfigDownload("ldapmaps", &maps))
            info.ExternalDirectory.MapSections.LoadFromStrings(maps);
    }
    lastRead_.Assign(info);
    return true;
}

bool TLdapCmd::UpdateFrom(const TLdapInfo& info, bool sendCaDn, bool initializing)
{
    return Update(info.Method, info.Hash, sendCaDn ? info.ExternalDirectory.ApplianceCA : std::string(),
                  info.ApplianceId, sendCaDn, initializing);
}

void TLdapCmd::CheckUploadValues(const TLdapInfo& info) const
{
    const std::string* caDn = info.External ? &info.ExternalDirectory.ApplianceCA : nullptr;
    // The built strings here and below are dropped on purpose: building is what raises the
    // exception. The conditions are at least as wide as those of the real upload, so a line may be
    // tried that is not sent later.
    UpdateLine(info.Method, info.Hash, caDn, &info.ApplianceId);
    if (!info.External) {
        PublicLine(info.Internal.PlainAccess, info.Internal.ServerKey);
        return;
    }
    ExternalLine(info, Session()->GetCommandVersion());
    for (const TLdapExternalMappingData& old : lastRead_.ExternalDirectory.Mappings)
        if (!HasMapping(info.ExternalDirectory, old.Name) && !old.Name.empty())
            DeleteMapLine(old.Name);
    for (const TLdapExternalMappingData& mapping : info.ExternalDirectory.Mappings)
        if (!mapping.Name.empty())
            SetMapLine(mapping.Name, mapping.Value);
}

bool TLdapCmd::UploadExternal(const TLdapInfo& info, bool initializing)
{
    bool ok = true;
    // A changed connection sends the external line and then the update line; otherwise the update
    // line goes alone, and only if one of its values changed.
    if (!SameConnection(info, lastRead_))
        ok = SetExternal(info) && UpdateFrom(info, true, initializing);
    else if (!SameText(info.Method, lastRead_.Method) || !SameText(info.Hash, lastRead_.Hash)
             || info.ExternalDirectory.ApplianceCA != lastRead_.ExternalDirectory.ApplianceCA
             || info.ApplianceId != lastRead_.ApplianceId)
        ok = UpdateFrom(info, true, initializing);
    // Deletions precede settings, and ok stops everything after the first failure. If mail and uid
    // were read and info holds only mail, uid is deleted and mail is set again, changed or not.
    for (const TLdapExternalMappingData& old : lastRead_.ExternalDirectory.Mappings)
        if (ok && !HasMapping(info.ExternalDirectory, old.Name))
            ok = DeleteMap(old.Name);
    for (const TLdapExternalMappingData& mapping : info.ExternalDirectory.Mappings)
        if (ok)
            ok = SetMap(mapping.Name, mapping.Value);
    return ok;
}

bool TLdapCmd::UploadInternal(const TLdapInfo& info)
{
    bool ok = true;
    if (!SameText(info.Method, lastRead_.Method) || !SameText(info.Hash, lastRead_.Hash)
        || info.ApplianceId != lastRead_.ApplianceId)
        ok = UpdateFrom(info, false, false);
    // Public access has a command of its own, sent only if the update succeeded or was not needed.
    if (ok
        && (info.Internal.PlainAccess != lastRead_.Internal.PlainAccess
            || info.Internal.ServerKey != lastRead_.Internal.ServerKey))
        ok = SetPublic(info.Internal.PlainAccess, info.Internal.ServerKey);
    return ok;
}

bool TLdapCmd::Upload(TLdapInfo& info, bool initializing)
{
    TWaitShown wait(GetWaitForm(), true, Message(709));
    // Removing the user also drops the password from the caller's info. This must precede the
    // comparison, so that the cleared password counts as part of the change.
    if (info.External && info.ExternalDirectory.User != lastRead_.ExternalDirectory.User
        && info.ExternalDirectory.User.empty())
        info.Password.clear();
    if (!info.Differs(lastRead_))
        return true;
    // A value that cannot be written is refused here, before the appliance has received part of
    // the upload.
    try {
        CheckUploadValues(info);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // The state goes last, after the settings it applies to, and is sent even when Enabled itself
    // did not change.
    if (!(info.External ? UploadExternal(info, initializing) : UploadInternal(info)) || !SetState(info.Enabled))
        return false;
    // The SSL VPN settings follow the directory.
    if (Session()->GetCommandVersion() > 1 && directoryFollower)
        directoryFollower(Session());
    return true;
}
