#pragma once

// The grid of the URL filter rules of a slot: the rules-edition frame with
// the columns of a URL rule (user and source, URL group, action, comment),
// their texts, images and editors, the objects each column takes by drop or
// by selection, and the clipboard text of URL rules.

#include "firewall/modules/frames/src/FrRulesEdition.h"
#include "firewall/modules/src/rules/OUrl.h"

#include <functional>
#include <string>
#include <vector>

class TfrmUrlFilterRulesEdition : public TfrmRulesEdition {
    Q_OBJECT
public:
    enum { colSource = 2, colGroup, colAction, colComment };

    explicit TfrmUrlFilterRulesEdition(QWidget* parent = nullptr);

    // groups: the host's URL group list (kept, not owned); null: no group images.
    void SetupUrl(TFirewallSession* session, TUrlConfig* rules, TUrlGroupConfig* groups, bool editable);

    std::unique_ptr<TRulesConfig> CreateRulesList() const override;
    std::unique_ptr<TRule> CreateRule() const override;
    void AssignRule(const TRule& source, TRule& dest) const override;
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

    // The image of a group name: 12 "any", 4 unknown, 39 modifiable, 38 static.
    int GetGroupImage(const std::string& name) const;

    // The group choice of a group cell (by default the module's own
    // UrlGroupSelect); true when a group was chosen, name then holds it.
    std::function<bool(TFirewallSession* session, std::string& name, bool& edited)> SelectGroup;
    // Raised after the groups were edited during a choice and read again.
    std::function<void(QObject* sender)> OnGroupsChanged;

private:
    void SelectSource(TUrlRule& rule);
    void SelectRuleGroup(TUrlRule& rule);
    // The group of the list that a URL group drag names; null otherwise.
    const TUrlGroup* DraggedGroup(const TFWObjectDrag& drag) const;

    TUrlGroupConfig* groups_ = nullptr;
};
