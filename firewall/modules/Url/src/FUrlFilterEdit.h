#pragma once

// The URL filter rules of the oldest firmware in a grid of their own: a rule
// per row, the rows of a group source unfolding into one row per member,
// the URL groups beside the grid and the objects below it to drop onto the
// rules, the rule buttons and menu, and the upload at "&Send".

#include "firewall/modules/frames/src/FRulesEditV5.h"
#include "firewall/modules/src/rules/OUrlV5_0.h"

#include <memory>
#include <set>
#include <string>

class QListWidget;
class QTreeWidgetItem;

// The palette of the URL groups: "<Any>" then the group names, each dragged
// as its caption onto a rule's group cell, and the group editor behind "Edit...".
class TfrmUrlGroupDragNDrop : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUrlGroupDragNDrop(QWidget* parent = nullptr);
    // groups: the host's list (kept, not owned).
    void Init(TFirewallSession* session, TUrlGroupConfig* groups);
    void Refill();
    // The group editor; when it sent the groups, they are read again into the host's list.
    void bEditClick();

    QListWidget* lvItems;
    QPushButton* bEdit;

private:
    TFirewallSession* session_ = nullptr;
    TUrlGroupConfig* groups_ = nullptr;
};

// The data type of a group name dragged out of the palette.
inline constexpr const char* kUrlGroupDragMime = "application/x-tavrik-urlgroup";

class TforUrlFilterEdit : public TforRulesEditV5 {
    Q_OBJECT
public:
    enum { colNumber = 0, colStatus, colSource, colGroup, colAction, colComment, colCount };

    // rules and groups: the caller's (embedded: "&Send" returns them without
    // uploading, Cancel restores the rules), or none (the window reads slot
    // slotNumber into its own).
    TforUrlFilterEdit(QWidget* owner, TFirewallSession* session, OUrlV5_0::TUrlConfig* rules, TUrlGroupConfig* groups,
        int32_t slotNumber, const std::string& slotName);
    ~TforUrlFilterEdit() override;

    // Reads the slot (or slotText) behind the wait window; slotText marks
    // the window changed. Then the URL groups.
    void LoadSlot(const TStringList* slotText);
    // The URL groups read again into the window's list.
    void LoadGroups();
    OUrlV5_0::TUrlConfig& Rules() const { return *rules_; }
    void RefreshGrid(int index) override;
    // What a double click on a cell of the rule at index does.
    void CellDoubleClicked(int index, int column);
    // The selected rules into the window's clipboard; pasted over the
    // rules from the focused one on, appended past the end.
    void CopyRows();
    void PasteRows();
    // A group name (or "<Any>") dropped on the rule at index.
    void DropGroup(int index, const std::string& caption);
    // Whether a palette item may go on a cell of the rule at index, and its
    // drop there. kind: the object's (older-firmware object kinds), 0 for a
    // URL group or "<Any>", caption then its caption.
    bool CanDrop(int index, int column, const std::string& caption, uint8_t kind) const;
    bool Drop(int index, int column, const std::string& caption, uint8_t kind);
    // The rule of a row (a member row counts as its rule); -1 for none.
    int RuleIndexOf(const QTreeWidgetItem* item) const;
    int FocusedRule() const override;

    QTreeWidget* grUrlFilter;
    TfrmUrlGroupDragNDrop* frmUrlGroupDragNDrop;
    TfrmObjectDragNDropV5* frmObjectDragNDrop;
    QMenu* pmGrid;
    QPushButton *bUp, *bDown, *bInsertAfter, *bInsertBefore, *bDelete, *bPrint, *bEditObjects, *bExtraParams;

protected:
    void FirstShow() override;
    bool CloseQuery(int result) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    TRulesConfig& RuleList() const override { return *rules_; }
    std::unique_ptr<TRule> NewRule() const override;
    // A removed rule's rows are folded no more.
    void ForgetRule(const TRule& rule) override { expanded_.erase(&rule); }
    void PrintGrid() override;

private:
    std::string CellText(const OUrlV5_0::TUrlRule& rule, int column) const;
    void AddMemberRows(QTreeWidgetItem* row, const OUrlV5_0::TUrlRule& rule);
    void PaintRow(QTreeWidgetItem* row, int index);
    void UpdateCaption();

    std::unique_ptr<OUrlV5_0::TUrlConfig> ownRules_;
    OUrlV5_0::TUrlConfig* rules_;
    OUrlV5_0::TUrlConfig reference_;
    std::unique_ptr<TUrlGroupConfig> ownGroups_;
    TUrlGroupConfig* groups_;
    OUrlV5_0::TUrlConfig clipboard_;
    std::set<const TRule*> expanded_;
    int32_t slotNumber_;
    std::string nameAtOpening_;
    bool embedded_;
    bool changed_ = false;
};

// The slot editing entry of the oldest firmware: slot slotNumber (or
// slotText) in the editor; true when it closed with OK, name then the
// trimmed name field.
bool EditUrlSlotV5(TFirewallSession* session, std::string& name, int32_t slotNumber, const TStringList* slotText);
// The editor on the caller's rules and groups (the groups read again into them).
bool EditUrlRulesV5(TFirewallSession* session, OUrlV5_0::TUrlConfig& rules, TUrlGroupConfig& groups, std::string& name);
