/*
 * Assembles the text of the list, creation, delete and usage check commands for a network object.
 * Nothing is sent here: the operations inherited from TFWKindCmd call these functions and send the
 * result, and an update is the creation line with a suffix. Field values pass through checking
 * helpers that raise on a bad form, so a refused value ends the build before a line exists.
 */
#include "firewall/modules/src/model/OFWNetworkV2cmd.h"

namespace {

std::string head(const TFWNetworkV2& network)
{
    return ObjectCommandHead("NETWORK", network.GetGlobal());
}

} // namespace

std::string TFWNetworkV2Cmd::ListLine(bool global, uint8_t commandVersion)
{
    if (commandVersion >= kCurrentObjectForms)
        return ObjectListLine("network", global);
    return global ? "CONFIG GLOBAL OBJECT NETWORK LIST" : "CONFIG OBJECT NETWORK LIST";
}

std::string TFWNetworkV2Cmd::BuildNewCommand(const TFWNetworkV2& network, uint8_t commandVersion)
{
    const bool current = commandVersion >= kCurrentObjectForms;
    std::string line = head(network) + " NEW name=" + QuoteCommandField(kNameField, network.GetName());
    if (current) {
        line += " ip=" + AddressValue("IP address", network.GetAddress());
        if (!network.GetMask().empty())
            line += " mask=" + MaskValue("Mask", network.GetMask());
    } else {
        line += " value=" + AddressValue("IP address", network.GetAddress());
        if (!network.GetMask().empty())
            line += "/" + MaskValue("Mask", network.GetMask());
    }
    return line + CreationTail(network, network.GetColor(), current);
}

std::string TFWNetworkV2Cmd::DeleteLine(const TFWNetworkV2& network, bool force)
{
    return head(network) + " DELETE name=" + QuoteCommandField(kNameField, network.GetName())
        + (force ? " force=1" : "");
}

std::string TFWNetworkV2Cmd::CheckLine(const TFWNetworkV2& network)
{
    return head(network) + " CHECK name=" + ListItemCommandField(kNameField, network.GetName(), TEmptyItem::Refused);
}
