#pragma once

// The address translation rules of the older firmware in a grid of their own:
// a rule per row under banded column headers, the objects and services chosen
// in the objects module's firmware-5 choices or dropped from the object
// palette below, the type change that clears what the new type cannot hold,
// in-place interface and comment, the rule buttons, and the checks and
// upload at "&Send".

#include "firewall/modules/frames/src/FRulesEditV5.h"
#include "firewall/modules/src/rules/ONatV5_0.h"

#include <memory>
#include <string>

class QTreeWidgetItem;
class TFWObjectDragV5;
class TZELSplitter;

class TforNatEdit : public TforRulesEditV5 {
    Q_OBJECT
public:
    enum {
        colNumber = 0,
        colStatus,
        colInterface,
        colAction,
        colOption,
        colSource,
        colDestination,
        colPort,
        colTranslated,
        colTranslatedPort,
        colComment,
        colCount
    };

    // rules: the caller's list (given mode: "&Send" closes without
    // uploading), or none (the window reads slot slotNumber into its own).
    TforNatEdit(QWidget* owner, TFirewallSession* session, ONatV5_0::TNatConfig* rules, int32_t slotNumber,
        const std::string& slotName);
    ~TforNatEdit() override;

    // Reads the slot (or slotText) behind the wait window; a slot that cannot
    // be read leaves the list empty. slotText presets the changed flag.
    void LoadSlot(const TStringList* slotText);
    ONatV5_0::TNatConfig& Rules() const { return *rules_; }
    bool IsAdvancedMode() const { return advanced_; }
    void SetAdvancedMode(bool advanced);
    // The grid's rows again from the rules, the focus kept on row.
    void RefreshGrid(int row) override;
    int FocusedRule() const override;
    // The type of the rule at row changed to type (the fields it cannot hold cleared).
    void ChangeType(int row, TNatRuleType type);
    // What a double click on a cell does.
    void CellDoubleClicked(int row, int column);
    // Whether a palette item may go on a cell of the rule at row, and its drop there.
    bool CanDropObject(int row, int column, const TFWObjectDragV5& drag) const;
    bool DropObject(int row, int column, const TFWObjectDragV5& drag);
    // The first rule that cannot be sent, focused on its cell; false when all can.
    bool FindFailingRule(int& row, int& column) const;

    QTreeWidget* grdNat;
    TZELSplitter* splPalette;
    TfrmObjectDragNDropV5* frmObjectDragNDrop;
    QMenu* pmGrid;
    QPushButton *bMode, *bEditObjects, *bUp, *bDown, *bInsertAfter, *bInsertBefore, *bDelete, *bPrint;

protected:
    void FirstShow() override;
    bool CloseQuery(int result) override;
    TRulesConfig& RuleList() const override { return *rules_; }
    // A new rule maps an empty source onto an empty translated object.
    std::unique_ptr<TRule> NewRule() const override;
    void PrintGrid() override;

private:
    std::string CellText(const ONatV5_0::TNatRule& rule, int column) const;
    void PaintRow(int row);
    void UpdateCaption();
    ONatV5_0::TNatRule* RuleAt(int row) const;
    // The interface the rule takes from the object named name.
    void FollowObject(ONatV5_0::TNatRule& rule, const std::string& name) const;
    // The objects module's firmware-5 choices: true after OK, name (and the
    // negation when asked) then the choice, "any" for "<Any>".
    bool ChooseAddress(std::string& name, bool* negated, uint16_t kinds, bool offerAny);
    bool ChooseService(std::string& name, bool offerAny, bool rangesOnly);
    // The translated host of a map or bidirectional map, with what it brings.
    void SetTranslated(ONatV5_0::TNatRule& rule, const std::string& name) const;

    std::unique_ptr<ONatV5_0::TNatConfig> ownRules_;
    ONatV5_0::TNatConfig* rules_;
    ONatV5_0::TNatConfig reference_;
    std::unique_ptr<ONatV5_0::TNatRule> copiedRow_;
    int32_t slotNumber_;
    std::string nameAtOpening_;
    bool given_;
    bool changed_ = false;
    bool advanced_ = false;
    int paintedRow_ = -1;
};

// The slot editing entry of the older firmware: slot slotNumber (or
// slotText) in the editor; true when it closed with OK, name then the
// trimmed name field.
bool EditNatSlotV5(TFirewallSession* session, std::string& name, int32_t slotNumber, const TStringList* slotText);
// The editor on the caller's list; true when closed with OK, name then the trimmed name field.
bool EditNatRulesV5(TFirewallSession* session, ONatV5_0::TNatConfig& rules, std::string& name);
