#include "firewall/modules/ObjectsDB/src/OLdapCmd.h"

#include "firewall/modules/ObjectsDB/src/SessionScopes.h"

#include "commonlib/MessageTable.h"

#include <memory>
#include <optional>

namespace {

constexpr int64_t kNotActivated = 0x01001300;
constexpr int64_t kUnreachable = 0x01000300;

std::string Msg(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

} // namespace

bool TLdapCmd::Check(std::string& message, bool notActivatedIsError, bool showMessage, bool noWaitForm)
{
    std::optional<TSilentSection> silent;
    if (Session()->ErrorMessagesEnabled())
        silent.emplace(Session());
    bool sent = false;
    {
        TWaitShown wait(GetWaitForm(), !noWaitForm, Msg(1153));
        sent = SendCommand("CONFIG LDAP CHECK");
    }
    const TResultList* results = Session()->GetResultList();
    auto carries = [&](int64_t code) { return results && results->HasCode({code}); };
    message.clear();
    if (sent) {
        if (!carries(kUnreachable) && !(notActivatedIsError && carries(kNotActivated)))
            return true;
        message = Msg(carries(kNotActivated) ? 805 : 806);
    } else if (carries(kUnreachable) || !results || results->IsEmpty()) {
        message = Msg(806);
    } else {
        message = results->GetItem(0)->Message;
    }
    if (showMessage) {
        silent.reset();
        Session()->ShowMessage(message, 1, 0);
        message.clear();
    }
    return false;
}

bool TLdapCmd::ShowSettings(TLdapInfo& info)
{
    info.Read = false;
    std::optional<TSilentSection> silent;
    if (Session()->ErrorMessagesEnabled())
        silent.emplace(Session());
    if (!SendCommand("CONFIG LDAP SHOW"))
        return false;
    info.ReadShowAnswer(GetSections(), Session()->GetCommandVersion());
    return true;
}

bool TLdapCmd::ReadMappings(TStringList& mappings)
{
    mappings.Clear();
    TStringList lines;
    if (!SendCommandToList("CONFIG LDAP SETMAP", &lines, 1, 0, 0))
        return false;
    mappings.AddStrings(lines);
    return true;
}

bool TLdapCmd::DownloadSettings(TLdapInfo& info, bool showWait)
{
    TWaitShown wait(GetWaitForm(), showWait, Msg(708));
    TSilentSection silent(Session());
    if (!ShowSettings(info))
        return false;
    if (info.External) {
        ReadMappings(info.MapNames);
        TStringList maps;
        if (ConfigDownload("ldapmaps", &maps))
            info.ExternalDirectory.MapSections.LoadFromStrings(maps);
    }
    lastRead_.Assign(info);
    return true;
}
