#pragma once

// The spam levels (confidence levels) of the antispam settings: 1 low,
// 2 medium, 3 high.

#include "commonlib/StringList.h"

#include <cstdint>
#include <string>

bool IsValidSpamLevel(int32_t level);
// "<level> - <Low|Medium|High translated>" with withText, else the bare number.
std::string SpamLevelCaption(int32_t level, bool withText);
// The list emptied, then the captions of the levels 1, 2 and 3.
void FillSpamLevels(TStringList& list, bool withText);
