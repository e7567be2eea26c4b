/*
 * Decides which names a new object or user group may have and applies matching rules to single
 * typed characters. The whole-name checks combine a forbidden character set with, for objects
 * only, the reserved words and prefixes. The key filters work during typing and see one character
 * at a time, so they cannot detect a reserved name; the whole-name check is still needed
 * afterwards.
 */
#include "firewall/modules/src/model/OFWObjectNames.h"

#include "commonlib/ZelString.h"

#include <array>

std::string AddGlobalPrefix(std::string_view name)
{
    return std::string(GlobalObjectPrefix) + std::string(name);
}

int32_t KindImageIndex(TFWObjectType kind)
{
    switch (kind) {
    // Steps of four leave room for the offsets 1 and 2 that list decoding adds to a base image for
    // global objects.
    case fwoUSER:
        return 0;
    case fwoHOST:
        return 4;
    case fwoNETWORK:
        return 8;
    case fwoRANGE:
        return 12;
    case fwoSERVICE:
        return 16;
    case fwoPROTOCOL:
        return 20;
    case fwoGROUP:
        return 24;
    case fwoSERVICEGROUP:
        return 28;
    case fwoUSERGROUP:
        return 32;
    case fwoNONE:
        return 36;
    case fwoANY:
        return 37;
    }
    return -1;
}

bool IsPseudoObjectName(std::string_view name)
{
    const std::string upper = UpperCaseStr(name);
    // Whole words are compared, so "Any" matches but "anybody" does not.
    return upper == "ANONYMOUS" || upper == "BROADCAST" || upper == "ANY";
}

bool IsReservedObjectName(std::string_view name)
{
    if (IsPseudoObjectName(name))
        return true;
    // Only the first character counts: "10net" is reserved, "net10" is not.
    if (!name.empty() && name[0] >= '0' && name[0] <= '9')
        return true;
    const std::string upper = UpperCaseStr(name);
    // Compared with an upper-cased name, so a prefix added here must be written in capitals to
    // match.
    constexpr std::array<std::string_view, 4> prefixes{"FIREWALL_", "NETWORK_", "EPHEMERAL_", "GLOBAL_"};
    for (std::string_view prefix : prefixes) {
        if (upper.starts_with(prefix))
            return true;
    }
    return false;
}

namespace {

constexpr std::string_view kObjectNameChars = " \t!\"#,=@[\\]";
constexpr std::string_view kGroupNameChars = "\t\"!&()*,;<=>\\|~";

} // namespace

bool IsObjectNameChar(char c)
{
    return kObjectNameChars.find(c) != std::string_view::npos;
}

bool IsValidObjectName(std::string_view name)
{
    if (name.empty() || name.find_first_of(kObjectNameChars) != std::string_view::npos)
        return false;
    return !IsReservedObjectName(name);
}

bool IsGroupNameChar(char c)
{
    return kGroupNameChars.find(c) != std::string_view::npos;
}

bool IsValidUserGroupName(std::string_view name)
{
    return !name.empty() && name.find_first_of(kGroupNameChars) == std::string_view::npos;
}

void FilterObjectNameKey(char& key)
{
    if (key == ' ' || key == '#' || key == '<' || key == '=' || key == '>')
        key = '_';
}

char FilterWizardKey(TWizardKeyFilter filter, char key)
{
    switch (filter) {
    case TWizardKeyFilter::ObjectName:
        // Replacement must come before the refusal test: "#" becomes "_" and is inserted, whereas
        // "," has no replacement and gives 0. In the reverse order "#" would be refused.
        FilterObjectNameKey(key);
        return IsObjectNameChar(key) ? 0 : key;
    case TWizardKeyFilter::RangeName:
        FilterObjectNameKey(key);
        return key;
    case TWizardKeyFilter::UserGroupName:
        return IsGroupNameChar(key) ? 0 : key;
    case TWizardKeyFilter::Description:
        FilterKeyByCharClass(key, ccComment);
        return key;
    case TWizardKeyFilter::Name:
        FilterKeyByCharClass(key, ccName);
        return key;
    case TWizardKeyFilter::Login:
        FilterKeyByCharClass(key, ccLogin);
        return key;
    }
    return key;
}
