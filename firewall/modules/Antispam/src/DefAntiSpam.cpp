/*
 * Defines the valid spam levels and their captions.
 */
#include "firewall/modules/Antispam/src/DefAntiSpam.h"

#include "commonlib/MessageTable.h"

bool IsValidSpamLevel(int32_t level)
{
    return level >= 1 && level <= 3;
}

std::string SpamLevelCaption(int32_t level, bool withText)
{
    if (!withText || !IsValidSpamLevel(level))
        return std::to_string(level);
    // The level names are messages 1431 to 1433: level 2 gives "2 - " and message 1432. Levels out
    // of range never get here.
    return std::to_string(level) + " - " + GlobalTranslationContainer().GetMessage(1430 + level);
}

void FillSpamLevels(TStringList& list, bool withText)
{
    list.Clear();
    for (int32_t level = 1; level <= 3; ++level)
        list.Add(SpamLevelCaption(level, withText));
}
