#include "firewall/modules/src/model/OFWRangeV2cmd.h"

namespace {

std::string head(const TFWRangeV2& range)
{
    return ObjectCommandHead("HOST", range.GetGlobal());
}

} // namespace

std::string TFWRangeV2Cmd::ListLine(bool global, uint8_t commandVersion)
{
    if (commandVersion >= kCurrentObjectForms)
        return ObjectListLine("range", global);
    return global ? "CONFIG GLOBAL OBJECT HOST LIST TYPE=RANGE" : "CONFIG OBJECT HOST LIST TYPE=RANGE";
}

std::string TFWRangeV2Cmd::BuildNewCommand(const TFWRangeV2& range, uint8_t commandVersion)
{
    const bool current = commandVersion >= kCurrentObjectForms;
    std::string line = head(range) + " NEW name=" + QuoteCommandField(kNameField, range.GetName());
    if (current)
        line += " begin=" + AddressValue("First address", range.GetBeginAddress())
            + " end=" + AddressValue("Last address", range.GetEndAddress());
    else
        line += " value=" + AddressValue("First address", range.GetBeginAddress()) + ":"
            + AddressValue("Last address", range.GetEndAddress());
    return line + CreationTail(range, range.GetColor(), current);
}

std::string TFWRangeV2Cmd::DeleteLine(const TFWRangeV2& range, bool force)
{
    return head(range) + " DELETE name=" + ListItemCommandField(kNameField, range.GetName(), TEmptyItem::Refused)
        + (force ? " force=1" : "");
}

std::string TFWRangeV2Cmd::CheckLine(const TFWRangeV2& range)
{
    return head(range) + " CHECK name=" + ListItemCommandField(kNameField, range.GetName(), TEmptyItem::Refused);
}
