/*
 * Builds the line that asks for one host group's members, in its global or local form, and holds
 * the GROUP area's shared line builder.
 */
#include "firewall/modules/src/model/OFWGroupV2Cmd.h"

const TFWGroupCmdLines& TFWGroupV2Cmd::Lines()
{
    static const TFWGroupCmdLines lines("GROUP");
    return lines;
}

std::string TFWGroupV2Cmd::MembersLine(const TFWGroupV2& group)
{
    return (group.GetGlobal() ? "config global object group show name=" : "config object group show name=")
        + ListItemCommandField(kNameField, group.GetName(), TEmptyItem::Refused);
}
