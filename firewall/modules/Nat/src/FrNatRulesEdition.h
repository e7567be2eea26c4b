#pragma once

// The grid of the address translation rules of a slot: the rules-edition
// frame with the columns of a translation rule, their texts, images and
// editors, the objects each column takes by drop or by selection, the type
// change that clears what the new type cannot hold, and the clipboard text.

#include "firewall/modules/frames/src/FrRulesEdition.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/rules/ONat.h"

#include <string>
#include <vector>

// What the selection window offers for a cell of a rule of a type.
struct TNatSelection {
    bool Dialog = false;
    TSelectKinds Kinds = 0;
    bool Negation = false;
    bool Any = false;
};
// destinationPortAny: the rule's destination port is "any".
TNatSelection NatSelectionFor(int column, TNatRuleType type, bool destinationPortAny);

class TfrmNatRulesEdition : public TfrmRulesEdition {
    Q_OBJECT
public:
    enum {
        colInterface = 2,
        colAction,
        colOption,
        colSource,
        colDestination,
        colDestinationPort,
        colTranslated,
        colTranslatedPort,
        colComment,
    };

    explicit TfrmNatRulesEdition(QWidget* parent = nullptr);

    void Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate) override;
    std::unique_ptr<TRulesConfig> CreateRulesList() const override;
    std::unique_ptr<TRule> CreateRule() const override;
    void AssignRule(const TRule& source, TRule& dest) const override;
    bool IsExpandedColumn(int column) const override;
    int GetStretchColumn() const override;
    bool IsSearchableColumn(int column) const override;
    const char* ClipboardKind() const override;
    std::unique_ptr<TRulesConfig> RulesFromLines(const TStringList& lines, std::string& error) const override;
    bool CanEditCell(const TRule& rule, int column) const override;
    void CreateCellEditor(const TRule& rule, int column, TCellEditor& editor) override;
    void ApplyCellText(TRule& rule, int column, const std::string& text) override;
    void EditCellDialog(TRule& rule, int column) override;
    std::vector<int> AcceptingColumns(const TFWObjectDrag& drag) const override;
    bool CanAcceptObject(const TFWObjectDrag& drag, const TRule& rule, int column) const override;
    bool DropObject(const TFWObjectDrag& drag, TRule& rule, int column) override;
    void GetCellText(const TRule& rule, int column, std::string& text) const override;
    void GetCellHint(const TRule& rule, int column, std::string& hint) const override;
    void GetCellImages(const TRule& rule, int column, TIntegerList& images) const override;
    void GetCellFont(const TRule& rule, int column, TRuleCell& cell) const override;
    TFWObjectV2* GetCellObject(const TRule& rule, int column, std::string& text, int& imageIndex) const override;

    // The options of the rule in their dialog, or message 1766 where options cannot stand.
    void EditOptions(TNatRule& rule);
    // Makes the rule's interface follow the object named name.
    void FollowObject(TNatRule& rule, const std::string& name) const;

private:
    bool IsSinglePortService(const std::string& name) const;
    bool IsPortRangeService(const std::string& name) const;
    void SelectObject(TNatRule& rule, int column);
    // After a service went into the destination port of a redirect or split rule.
    void AdjustTranslatedPort(TNatRule& rule) const;
};
