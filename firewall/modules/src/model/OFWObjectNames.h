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
// A character an object name may not hold: TAB, blank, "!", double quote,
// "#", ",", "=", "@", "[", "\" or "]".
bool IsObjectNameChar(char c);
// Not empty, no character of IsObjectNameChar, and not reserved.
bool IsValidObjectName(std::string_view name);
// A character a user group's name may not hold: TAB, double quote, "!", "&",
// "(", ")", "*", ",", ";", "<", "=", ">", "\", "|" or "~".
bool IsGroupNameChar(char c);
// Not empty and no character of IsGroupNameChar.
bool IsValidUserGroupName(std::string_view name);
// A pseudo-object's word, a leading digit, or a prefix the appliance keeps
// ("Firewall_", "Network_", "Ephemeral_", "Global_"), without regard to case.
bool IsReservedObjectName(std::string_view name);
// "anonymous", "broadcast" or "any", without regard to case.
bool IsPseudoObjectName(std::string_view name);
// The key filter of the creation wizards: a blank, "#", "<", "=" or ">" becomes "_".
void FilterObjectNameKey(char& key);

// What the key filters of the wizards' edits do with a typed character.
enum class TWizardKeyFilter {
    ObjectName,    // blank # < = > become "_", then the object-name class is refused
    RangeName,     // blank # < = > become "_", nothing refused
    UserGroupName, // the group-name class is refused
    Description,   // the comment class (TAB, double quote, "#" and "@") is refused
    Name,          // the name class of a person's name is refused
    Login,         // the login class is refused
};
// The character as typed into a field of that filter: the character to
// insert, or 0 when it is refused.
char FilterWizardKey(TWizardKeyFilter filter, char key);

