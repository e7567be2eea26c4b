#pragma once

// The checks of the translation rules of a slot before it is sent: each
// finding names the rule (by its number in the grid), the column and the
// reason. Separators and kept lines are skipped.

#include "firewall/modules/frames/src/FrRulesDiagnostic.h"

class TFWObjectV2List;
class TInterfaces;
class TNatConfig;
class TNatRule;

// The findings of one rule, appended to findings.
void CheckNatRule(const TNatRule& rule, int ruleNumber, TFWObjectV2List& objects, const TInterfaces& interfaces,
    TDiagnosticMessageList& findings);
// The findings of every rule, in rule order.
TDiagnosticMessageList CheckNatRules(const TNatConfig& rules, TFWObjectV2List& objects, const TInterfaces& interfaces);
