#include "firewall/modules/src/model/OFWServiceGroupV2Cmd.h"

const TFWGroupCmdLines& TFWServiceGroupV2Cmd::Lines()
{
    static const TFWGroupCmdLines lines("SERVICEGROUP");
    return lines;
}
