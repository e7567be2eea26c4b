#include "firewall/modules/src/model/OFWObjectKind.h"

bool CommitByState(TFWObjectV2& object, const std::function<bool(bool update)>& send)
{
    switch (object.State) {
    case fwsUNCHANGED:
        return true;
    case fwsNEW:
    case fwsMODIFIED:
        if (!send(object.State == fwsMODIFIED))
            return false;
        object.State = fwsUNCHANGED;
        return true;
    default:
        return false;
    }
}

bool DeleteByState(TFWObjectV2& object, const std::function<bool()>& send)
{
    bool result = false;
    if (object.State == fwsNEW)
        result = true;
    else if (object.State == fwsUNCHANGED || object.State == fwsMODIFIED)
        result = send();
    object.State = fwsDELETED;
    return result;
}
