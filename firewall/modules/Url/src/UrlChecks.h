#pragma once

// The checks of the URL filter rules of a slot, run at every change: sources
// and URL groups that do not exist are errors; a rule that an earlier rule
// already takes in full is a warning. Each finding names the rule by its
// number in the grid (separators are not numbered) and the column it concerns.

#include "firewall/modules/frames/src/FrRulesDiagnostic.h"

class TFWObjectV2List;
class TUrlConfig;
class TUrlGroupConfig;

struct TUrlFindings {
    TDiagnosticMessageList Errors;
    TDiagnosticMessageList Warnings;
};

// Resolves the rules' sources first (TUrlConfig::ResolveObjects), so that
// each rule's ranges are read once per check. EObjectLoadError when the
// objects cannot be read.
TUrlFindings CheckUrlRules(TUrlConfig& rules, TFWObjectV2List& objects, const TUrlGroupConfig& groups);
