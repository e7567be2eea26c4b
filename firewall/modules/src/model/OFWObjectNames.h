#pragma once

// The name rules of the current family's objects: what a new name may hold,
// the names the appliance keeps for itself, and the image of each kind.

#include "firewall/modules/src/model/OFWObjectV2.h"

#include <string>
#include <string_view>

// "Global_" followed by the name.
std::string AddGlobalPrefix(std::string_view name);
// The first image of the kind in the object pictures; -1 for no kind.
int32_t KindImageIndex(TFWObjectType kind);
// Not empty, no blank, TAB, "!", double quote, "#", ",", "=", "@", "[", "\"
// or "]", and not reserved.
bool IsValidObjectName(std::string_view name);
// A pseudo-object's word, a leading digit, or a prefix the appliance keeps
// ("Firewall_", "Network_", "Ephemeral_", "Global_"), without regard to case.
bool IsReservedObjectName(std::string_view name);
// "anonymous", "broadcast" or "any", without regard to case.
bool IsPseudoObjectName(std::string_view name);
// The key filter of the creation wizards: a blank, "#", "<", "=" or ">" becomes "_".
void FilterObjectNameKey(char& key);
