#pragma once

// The grid of one SMTP proxy profile's filter rules: per rule its number,
// status, action (pass or block), sender and recipient address patterns,
// edited in place. A pattern is checked before it is taken, and a rule may
// not get the addresses of another rule of the list.

#include "firewall/modules/frames/src/FrRulesEdition.h"

#include <string>

// "local@domain": both parts of letters, digits, "*", "?", "-", "_" and
// ".", neither beginning nor ending with a dot nor holding two in a row; the
// domain without "_", and a mail domain unless it holds a wildcard.
bool IsValidAddressPattern(const std::string& text);

class TfrmSMTPRulesEdition : public TfrmRulesEdition {
    Q_OBJECT
public:
    enum { colAction = 2, colSource, colDestination };

    explicit TfrmSMTPRulesEdition(QWidget* parent = nullptr);

    // The base set-up, the action and sender columns at least 75 and 150 wide.
    void Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate) override;
    std::unique_ptr<TRulesConfig> CreateRulesList() const override;
    std::unique_ptr<TRule> CreateRule() const override;
    void AssignRule(const TRule& source, TRule& dest) const override;
    void ResetRule(TRule& rule) const override;
    void GetCellImages(const TRule& rule, int column, TIntegerList& images) const override;
    void GetCellText(const TRule& rule, int column, std::string& text) const override;
    // SMTP rules put no text on the clipboard.
    void RuleToText(const TRule& rule, std::string& text) const override;
    void EditCellDialog(TRule& rule, int column) override;
    bool CanEditCell(const TRule& rule, int column) const override;
    void CreateCellEditor(const TRule& rule, int column, TCellEditor& editor) override;
    // A refused pattern shows 1699, a rule made equal to another 1700; the rule stays.
    void ApplyCellText(TRule& rule, int column, const std::string& text) override;
    bool IsSearchableColumn(int column) const override;
    // A profile may hold no rule: nothing is made up for it.
    bool KeepsARule() const override;
    int GetStretchColumn() const override;
};
