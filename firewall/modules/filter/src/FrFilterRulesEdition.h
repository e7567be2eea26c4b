#pragma once

// The grid of the filter rules of a slot: the rules-edition frame with the
// columns of a filter rule, their texts, images and editors, the object
// drops that each column takes, and the option dialogs of the action, QoS
// and intrusion-prevention cells.

#include "firewall/modules/frames/src/FrRulesEdition.h"
#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/OFilter.h"

#include <array>
#include <string>
#include <vector>

class TProfileList;
class TQosConfig;

// The DSCP values a rule matches or writes, in the order of their labels.
extern const std::array<int32_t, 21> DscpValues;
// The ICMP (type, code) pairs that have names, in the order of their names.
extern const std::array<std::pair<int32_t, int32_t>, 28> IcmpPairs;
// Index of the value in DscpValues; -1 when it is not there.
int DscpIndex(int32_t value);
// The labels of DscpValues (messages 2135 to 2155).
std::vector<std::string> DscpLabels();

class TfrmFilterRulesEdition : public TfrmRulesEdition {
    Q_OBJECT
public:
    enum {
        colInterface = 2,
        colTos,
        colProtocol,
        colMessage,
        colSource,
        colSourcePort,
        colDestination,
        colDestinationPort,
        colAction,
        colRoute,
        colQos,
        colLog,
        colZel,
        colRuleName,
        colComment,
    };

    explicit TfrmFilterRulesEdition(QWidget* parent = nullptr);

    // qos and profiles are lent (may be none) and read again at each refresh.
    void Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, TQosConfig* qos,
        const TProfileList* profiles, bool translate);
    void Setup(TFirewallSession* session, TRulesConfig* rules, bool editable, bool translate) override;
    // The slot's scope: deleg is offered for global slots only.
    TSlotScope Scope = kScopeLocal;

    std::unique_ptr<TRulesConfig> CreateRulesList() const override;
    std::unique_ptr<TRule> CreateRule() const override;
    void AssignRule(const TRule& source, TRule& dest) const override;
    bool IsExpandedColumn(int column) const override;
    bool IsColumnUnavailable(int column) const override;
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

    // The names of the ICMP messages: "<Any>", then one per pair of IcmpPairs.
    const std::vector<std::string>& IcmpNames() const { return icmpNames_; }

private:
    // The name of the service of that port and protocol, or the port.
    std::string PortCellText(const TFilterRule& rule, const std::string& port) const;
    bool IsServiceGroup(const std::string& name) const;
    TCommandVersion CommandVersion() const;
    std::string ProfileText(const TFilterRule& rule) const;
    void SelectEndpoint(TFilterRule& rule, int column);

    TQosConfig* qos_ = nullptr;
    const TProfileList* profiles_ = nullptr;
    std::vector<std::string> icmpNames_;
    std::vector<std::string> dscpLabels_;
};

// Whether the protocol lets a rule name ports: TCP, UDP, all and group.
bool ProtocolHasPorts(const std::string& protocol);
