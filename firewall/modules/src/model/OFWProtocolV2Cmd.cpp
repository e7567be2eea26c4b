#include "firewall/modules/src/model/OFWProtocolV2Cmd.h"

namespace {

std::string head(const TFWProtocolV2& protocol)
{
    return ObjectCommandHead("PROTOCOL", protocol.GetGlobal());
}

} // namespace

std::string TFWProtocolV2Cmd::ListLine(bool global, uint8_t commandVersion)
{
    if (commandVersion >= kCurrentObjectForms)
        return ObjectListLine("protocol", global, false);
    return global ? "CONFIG GLOBAL OBJECT PROTOCOL LIST" : "CONFIG OBJECT PROTOCOL LIST";
}

std::string TFWProtocolV2Cmd::BuildNewCommand(const TFWProtocolV2& protocol, uint8_t commandVersion)
{
    const bool current = commandVersion >= kCurrentObjectForms;
    std::string line = head(protocol) + " NEW name=" + QuoteCommandField(kNameField, protocol.GetName())
        + (current ? " protonumber=" : " value=")
        + ProtocolNumberValue("Protocol number", protocol.GetProtocolNumber());
    return line + CreationTail(protocol, protocol.GetColor(), current);
}

std::string TFWProtocolV2Cmd::DeleteLine(const TFWProtocolV2& protocol, bool force)
{
    return head(protocol) + " DELETE name=" + QuoteCommandField(kNameField, protocol.GetName())
        + (force ? " force=1" : "");
}

std::string TFWProtocolV2Cmd::CheckLine(const TFWProtocolV2& protocol)
{
    return head(protocol) + " CHECK name=" + ListItemCommandField(kNameField, protocol.GetName(), TEmptyItem::Refused);
}
