/*
 * Maps slot kinds and scopes to display names and command words; a value outside the enumeration
 * passes its switch and gets the empty text.
 */
#include "firewall/modules/src/rules/DefSlots.h"

#include "commonlib/ZelUtils.h"

std::string GetSlotKindName(TSlotKind kind)
{
    switch (kind) {
    case TSlotKind::Nat:
        return "NAT";
    case TSlotKind::Filter:
        return "Filter";
    case TSlotKind::Vpn:
        return "VPN";
    case TSlotKind::Url:
        return "URL";
    }
    return {};
}

std::string GetSlotTypeName(TSlotKind kind, TSlotScope scope, TSlotScope defaultScope)
{
    switch (kind) {
    case TSlotKind::Nat:
        return "nat";
    case TSlotKind::Filter:
        // Replaced once: scope 2 with default scope 1 gives "globalfilter", while a default scope
        // that is itself 2 matches neither test below.
        if (scope == kScopeDefault)
            scope = defaultScope;
        if (scope == kScopeLocal)
            return "filter";
        if (scope == kScopeGlobal)
            return "globalfilter";
        return {};
    case TSlotKind::Vpn:
        return "vpn";
    case TSlotKind::Url:
        return "url";
    }
    return {};
}

uint16_t SlotCmdNumber(int32_t commandId)
{
    return GetCmdNumber(commandId);
}
