#pragma once

// Slot kinds, their display names and command words.

#include <cstdint>
#include <string>

enum class TSlotKind : uint8_t { Nat = 0, Filter = 1, Vpn = 2, Url = 3 };

// Scope of a slot operation: 0 local, 1 global, 2 the builder's default scope.
using TSlotScope = uint8_t;
constexpr TSlotScope kScopeLocal = 0, kScopeGlobal = 1, kScopeDefault = 2;

// "NAT", "Filter", "VPN", "URL"; empty for an unknown kind.
std::string GetSlotKindName(TSlotKind kind);
// "nat", "filter" / "globalfilter" by scope, "vpn", "url"; empty for an
// unknown kind. A filter scope 2 takes the default scope; a scope other than
// 0 or 1 then gives the empty text.
std::string GetSlotTypeName(TSlotKind kind, TSlotScope scope, TSlotScope defaultScope);
// The number of a command identifier within its domain.
uint16_t SlotCmdNumber(int32_t commandId);
