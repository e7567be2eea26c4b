/*
 * Writes the text of the list, create, delete and check commands for hosts. The last three start
 * from the same head, chosen by the host's scope, while the list and create lines change form at
 * kCurrentObjectForms. Nothing is sent here; the functions only return strings.
 */
#include "firewall/modules/src/model/OFWHostV2Cmd.h"

namespace {

std::string head(const TFWHostV2& host)
{
    return ObjectCommandHead("HOST", host.GetGlobal());
}

} // namespace

std::string TFWHostV2Cmd::ListLine(bool global, uint8_t commandVersion)
{
    if (commandVersion >= kCurrentObjectForms)
        return ObjectListLine("host", global);
    return global ? "CONFIG GLOBAL OBJECT HOST LIST type=host" : "CONFIG OBJECT HOST LIST type=host";
}

std::string TFWHostV2Cmd::BuildNewCommand(const TFWHostV2& host, uint8_t commandVersion)
{
    // The local-first flag travels only with a global host; on a local one it is left out even
    // when set.
    const bool localFirst = host.GetGlobal() && host.GetLocalFirst();
    std::string line = head(host) + " NEW name=" + QuoteCommandField(kNameField, host.GetName());
    // The current form gives each attribute its own field after a space and carries no host type.
    if (commandVersion >= kCurrentObjectForms) {
        line += " ip=" + AddressValue("IP address", host.GetAddress());
        if (host.GetResolve() != 0)
            line += " resolve=" + std::string(ResolveWord(host.GetResolve()));
        if (!host.GetMacAddress().empty())
            line += " mac=" + MacValue("MAC address", host.GetMacAddress());
        if (!host.GetColor().empty())
            line += " color=" + ColorValue(kColourField, host.GetColor());
        if (localFirst)
            line += " localfirst=1";
        if (!host.GetComment().empty())
            line += " comment=" + QuoteCommandField(kCommentField, host.GetComment());
        return line;
    }
    // The older form packs the attributes into the value field with commas, so they must follow
    // the address directly: type 2 with resolve 1 adds ",type=router,resolve=static". The comment
    // is a field of its own after a space, so it can only come once the packed part is complete.
    line += " value=" + AddressValue("IP address", host.GetAddress());
    if (host.GetHostType() != 0)
        line += ",type=" + std::string(HostTypeWord(host.GetHostType()));
    if (host.GetResolve() != 0)
        line += ",resolve=" + std::string(ResolveWord(host.GetResolve()));
    if (!host.GetMacAddress().empty())
        line += ",mac=" + MacValue("MAC address", host.GetMacAddress());
    if (!host.GetColor().empty())
        line += ",color=" + ColorValue(kColourField, host.GetColor());
    if (localFirst)
        line += ",localfirst=1";
    if (!host.GetComment().empty())
        line += " comment=" + QuoteCommandField(kCommentField, host.GetComment());
    return line;
}

std::string TFWHostV2Cmd::DeleteLine(const TFWHostV2& host, bool force)
{
    return head(host) + " DELETE name=" + QuoteCommandField(kNameField, host.GetName()) + (force ? " force=1" : "");
}

std::string TFWHostV2Cmd::CheckLine(const TFWHostV2& host)
{
    return head(host) + " CHECK name=" + ListItemCommandField(kNameField, host.GetName(), TEmptyItem::Refused);
}
