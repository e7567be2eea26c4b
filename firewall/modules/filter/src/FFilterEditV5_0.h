#pragma once

// The filter rules of a firmware-5 slot: the appliance's implicit rules
// (read-only, hidden at first) above the slot's rules, each rule a row whose
// groups open into their members; the endpoints and ports chosen in the
// objects module's firmware-5 choices, the other cells edited in place, and
// the checks and upload at "&Send".

#include "firewall/modules/src/rules/OFilterV5_0.h"

#include "firewall/modules/frames/src/FRulesEditV5.h"

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPrinter;
class QTreeWidgetItem;
class TFWObjectDragV5;
class TZELSplitter;

class TforFilterEdit : public TforRulesEditV5 {
    Q_OBJECT
public:
    enum {
        colNumber = 0,
        colStatus,
        colInterface,
        colProtocol,
        colMessage,
        colSource,
        colSourcePort,
        colDestination,
        colDestinationPort,
        colAction,
        colLog,
        colComment,
        colCount
    };

    // rules: the caller's (edit-only: "&Send" never uploads), or none (the
    // window's own, filled by LoadSlot).
    TforFilterEdit(QWidget* owner, TFirewallSession* session, OFilterV5_0::TFilterConfig* rules,
                   const std::string& slotName, bool showImplicit);
    ~TforFilterEdit() override;

    // The implicit rules, then the slot (or slotText) behind the wait window;
    // false when the slot could not be read (the window is not to be shown).
    bool LoadSlot(int32_t slotNumber, const TStringList* slotText);
    // The firmware-5 object base the choices offer, read when the session holds none.
    void LoadObjects();
    OFilterV5_0::TFilterConfig& Rules() const { return *rules_; }
    OFilterV5_0::TFilterConfig& ImplicitRules() { return implicit_; }
    bool IsAdvancedMode() const { return advanced_; }
    void SetAdvancedMode(bool advanced);
    void ShowImplicitRules(bool show);

    void RefreshGrid(int index) override;
    // What a double click on a rule's cell does.
    void CellDoubleClicked(int index, int column);
    // Whether a palette item may go on a rule's cell, and its drop there.
    bool CanDropObject(int index, int column, const TFWObjectDragV5& drag) const;
    bool DropObject(int index, int column, const TFWObjectDragV5& drag);
    // The in-place edit of a cell (interface, protocol, ICMP message, log, comment).
    void ApplyCellText(int index, int column, const std::string& text);
    void DeleteSelectedRules();
    void CopyRows();
    void PasteRows();
    // The print dialog, then the grid; message 1894 when no printer is installed.
    void PrintRules();
    void PrintRulesTo(QPrinter& printer);
    int RuleIndexOf(const QTreeWidgetItem* item) const;
    int FocusedRule() const override;

    QTreeWidget* grImplicit;
    QTreeWidget* grRules;
    QWidget* panImplicit;
    QLabel* labImplicit;
    TZELSplitter* splImplicit;
    TZELSplitter* splPalette;
    TfrmObjectDragNDropV5* frmObjectDragNDrop;
    QMenu* pmRules;
    QAction *miCopyRow, *miPasteRow, *miDeleteRow, *miInsertAfter, *miInsertBefore;
    QPushButton *bInsertAfter, *bInsertBefore, *bDelete, *bPrint, *bUp, *bDown, *bAdvanced, *bShowImplicit,
        *bEditObjects;

protected:
    void FirstShow() override;
    bool CloseQuery(int result) override;
    TRulesConfig& RuleList() const override { return *rules_; }
    // A new rule blocks from any to any.
    std::unique_ptr<TRule> NewRule() const override;
    void DeleteRules() override { DeleteSelectedRules(); }
    void PrintGrid() override { PrintRules(); }

private:
    std::string CellText(const OFilterV5_0::TFilterRule& rule, int column, bool implicit) const;
    std::string EndpointText(const std::string& user, bool negated, const std::string& object,
                             const std::string& address, const std::string& mask, const std::string& interface,
                             bool implicit) const;
    std::string PortCellText(const OFilterV5_0::TFilterRule& rule, uint8_t op, const std::string& port) const;
    void FillGrid(QTreeWidget* grid, const OFilterV5_0::TFilterConfig& rules, bool implicit);
    void AddMemberRows(QTreeWidgetItem* row, const OFilterV5_0::TFilterRule& rule);
    void UpdateCaption();
    // The endpoint (source or destination) chosen in the objects module.
    bool ChooseEndpoint(OFilterV5_0::TFilterRule& rule, bool source);
    bool ChoosePort(OFilterV5_0::TFilterRule& rule, bool source);
    // A service, service group or "any" into a port, with what it brings to the protocol and the other port.
    void SetPort(OFilterV5_0::TFilterRule& rule, bool source, const std::string& port, uint8_t op) const;
    void ChangeProtocol(OFilterV5_0::TFilterRule& rule, const std::string& protocol) const;
    // The first rule the appliance would refuse or the slot file would not
    // read back, its row and failing cells focused; false when every rule can go.
    bool FocusInvalidRule();
    void SetCopyShortcuts(bool enabled);

    std::unique_ptr<OFilterV5_0::TFilterConfig> ownRules_;
    OFilterV5_0::TFilterConfig* rules_;
    std::unique_ptr<OFilterV5_0::TFilterConfig> reference_;
    OFilterV5_0::TFilterConfig implicit_;
    OFilterV5_0::TFilterConfig copied_;
    std::string initialName_;
    int32_t slotNumber_ = 0;
    bool changed_ = false;
    bool editOnly_;
    bool showImplicit_;
    bool advanced_ = false;
};

// The slot slotNumber (or slotText) in the editor; false when it could not
// be read or the editor did not end with OK, else name holds the trimmed name.
bool EditFilterSlotV5(TFirewallSession* session, std::string& name, int32_t slotNumber, const TStringList* slotText);
// The editor on the caller's rules, without upload; true after OK, name then the trimmed name.
bool EditFilterRulesV5(TFirewallSession* session, OFilterV5_0::TFilterConfig& rules, std::string& name,
                       bool showImplicit);
