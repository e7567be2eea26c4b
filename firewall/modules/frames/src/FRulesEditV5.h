#pragma once

// The base of the rule editors of the oldest firmware, each with a grid of
// its own: the slot name edit, the rule buttons and the grid's menu entries,
// the insertion and move of the focused rule, the object palette in small
// icons, and the slot read behind the wait window.

#include "compo/BasicForm.h"

#include <QKeySequence>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class TFirewallSession;
class TRule;
class TRulesConfig;
class TfrmObjectDragNDropV5;

// The buttons of an editor that act on its rules.
struct TRuleButtonsV5 {
    QPushButton* Up;
    QPushButton* Down;
    QPushButton* InsertAfter;
    QPushButton* InsertBefore;
    QPushButton* Delete;
    QPushButton* Print;
    QPushButton* EditObjects;
};

class TforRulesEditV5 : public TforBasic {
    Q_OBJECT
public:
    // The trimmed name field.
    std::string SlotName() const;
    // The grid's rows again from the rules, the focus on the rule at index.
    virtual void RefreshGrid(int index) = 0;
    // The rule of the focused row; -1 for none.
    virtual int FocusedRule() const = 0;
    // A new rule after or before the focused one (at the end without one), focused.
    void InsertRule(bool after);
    // The focused rule moved by step rows, when it can.
    void MoveFocusedRule(int step);
    // The focused rule removed (after a confirmation when asked); the grid
    // never stays empty: a last rule removed gives way to a new one.
    void DeleteFocusedRule(bool confirm);
    // The window modal; true when it closed with OK, name then the trimmed name field.
    bool ExecForName(std::string& name);

    QLineEdit* edSlotName = nullptr;

protected:
    TforRulesEditV5(QWidget* owner, TFirewallSession* session);

    virtual TRulesConfig& RuleList() const = 0;
    virtual std::unique_ptr<TRule> NewRule() const = 0;
    // The window's first showing, the rules holding at least one rule.
    virtual void FirstShow() = 0;
    // What Delete does; the base: the focused rule, confirmed.
    virtual void DeleteRules();
    // Before a rule leaves the list; the base: nothing.
    virtual void ForgetRule(const TRule& rule);
    virtual void PrintGrid() = 0;

    void showEvent(QShowEvent* event) override;
    // The slot read behind the wait window by load, which gives its name;
    // the name field shows it unless keepName. False when it could not be read.
    bool ReadSlot(const std::function<bool(std::string& name)>& load, bool keepName);
    // The slot name edit (64 characters), made after the window's other controls.
    void MakeSlotNameEdit(const std::string& name);
    // "Slot Name :" and the edit, on a row of their own.
    QHBoxLayout* NewSlotNameRow();
    // The buttons named, in a row.
    static QHBoxLayout* NewButtonRow(std::initializer_list<std::pair<QPushButton*, const char*>> buttons);
    // The rule buttons' moves, inserts, delete, print, and the palette's object editor.
    void ConnectRuleButtons(const TRuleButtonsV5& buttons, TfrmObjectDragNDropV5& palette);
    // The grid's menu at a right click, and one entry of it whose key works while the grid has the focus.
    void AttachGridMenu(QTreeWidget& grid, QMenu& menu);
    QAction* AddGridAction(QTreeWidget& grid, QMenu& menu, const char* name, const char* caption, QKeySequence key,
        std::function<void()> run);
    // Once SetupPaletteV5 chose its pages: the palette in small icons; the
    // object editor only in an editor that sends (it sends what it changes).
    static void ShowPalette(TfrmObjectDragNDropV5& palette, QPushButton* bEditObjects, bool sends);

    TFirewallSession* session_;

private:
    bool shown_ = false;
};
