/*
 * Picks the action for a commit or delete from the object's State and advances State only after
 * the send callback returns true. A failed or raising send therefore leaves State as it was, and
 * the operation can be repeated.
 */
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
    bool deleted = false;
    if (object.State == fwsNEW)
        deleted = true;
    else if (object.State == fwsUNCHANGED || object.State == fwsMODIFIED)
        deleted = send();
    // A refused delete leaves the object as the appliance still has it.
    if (deleted)
        object.State = fwsDELETED;
    return deleted;
}
