/*
 * Builds the command lines that list, create, delete and check service objects. The text to list
 * or create depends on the command version passed in, with kCurrentObjectForms as the dividing
 * line, while deleting and checking have one form each. The functions only return text; sending it
 * is left to the caller.
 */
#include "firewall/modules/src/model/OFWServiceV2Cmd.h"

namespace {

std::string head(const TFWServiceV2& service)
{
    return ObjectCommandHead("SERVICE", service.GetGlobal());
}

} // namespace

std::string TFWServiceV2Cmd::ListLine(bool global, uint8_t commandVersion)
{
    if (commandVersion >= kCurrentObjectForms)
        return ObjectListLine("service", global);
    return global ? "CONFIG GLOBAL OBJECT SERVICE LIST" : "CONFIG OBJECT SERVICE LIST";
}

std::string TFWServiceV2Cmd::BuildNewCommand(const TFWServiceV2& service, uint8_t commandVersion)
{
    // For ports 8000 to 8010 over TCP the current form has port=8000 toport=8010 proto=tcp and the
    // older one value=8000:8010/tcp.
    const bool withToPort = !service.GetToPort().empty() && service.GetToPort() != "0";
    // A protocol value other than 1 is written as "tcp", which also keeps the index within the two
    // words.
    const std::string protocol(ProtocolWords[service.GetProtocol() == 1 ? 1 : 0]);
    std::string line = head(service) + " NEW name=" + QuoteCommandField(kNameField, service.GetName());
    if (commandVersion >= kCurrentObjectForms) {
        line += " port=" + PortValue("Port", service.GetPort());
        if (withToPort)
            line += " toport=" + PortValue("Last port", service.GetToPort());
        line += " proto=" + protocol;
        if (!service.GetColor().empty())
            line += " color=" + ColorValue(kColourField, service.GetColor());
    } else {
        line += " value=" + PortValue("Port", service.GetPort());
        if (withToPort)
            line += ":" + PortValue("Last port", service.GetToPort());
        line += "/" + protocol;
        // The analyser goes out in the older form only; the branch above does not write it.
        if (!service.GetPlugin().empty())
            line += ",plugin=" + ListItemCommandField("Analyser", service.GetPlugin(), TEmptyItem::Refused);
        if (!service.GetColor().empty())
            line += ",color=" + ColorValue(kColourField, service.GetColor());
    }
    if (!service.GetComment().empty())
        line += " comment=" + QuoteCommandField(kCommentField, service.GetComment());
    return line;
}

std::string TFWServiceV2Cmd::DeleteLine(const TFWServiceV2& service, bool force)
{
    return head(service) + " DELETE name=" + QuoteCommandField(kNameField, service.GetName())
        + (force ? " force=1" : "");
}

std::string TFWServiceV2Cmd::CheckLine(const TFWServiceV2& service)
{
    return head(service) + " CHECK name=" + ListItemCommandField(kNameField, service.GetName(), TEmptyItem::Refused);
}
