#pragma once

// Where an object of the current family is used: the appliance's answer to
// the object's usage check, shown as the groups that hold the object and the
// configuration modules that refer to it, with the buttons a caller asks for
// (OK, "&Force", Cancel).

#include "firewall/modules/src/model/OFWObjectV2.h"

#include "compo/BasicForm.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;

// One configuration module a usage answer may name.
struct TZelModule {
    std::string Key;       // "Filter", "LogComm|Syslog"
    int32_t Caption = 0;   // numbered message
    int32_t ImageIndex = 0;
    uint8_t Used = 0;      // 0 or 255
    int32_t Index = -1;    // the row in the table
    // Opens the module's editor on the session, binding its library first; false
    // when nothing opened (no editor, a library or export missing, an error).
    bool Execute(TFirewallSession* session) const;
    // The start of the answer lines that name this module:
    // "module=<key part before |>[ section=<part after |>]".
    std::string CheckKey() const;
};

// The modules in table order, and after marking those an answer names.
class TZelModules {
public:
    void Fill();
    // Sets the used flag of each row that a line begins with (case-sensitive).
    void Mark(const TStringList& configuration);
    void Collect();
    int UsedCount() const { return int(used_.size()); }
    const TZelModule& Used(int index) const { return *used_[size_t(index)]; }
    const std::vector<TZelModule>& Rows() const { return rows_; }

private:
    std::vector<TZelModule> rows_;
    std::vector<const TZelModule*> used_;
};

// How a check window ends, and what CheckObjectUsage gives back.
enum TCheckOutcome : int { coConfirmed = 0, coForced = 1, coCancelled = 2, coNotShown = 3 };

// Runs the usage check of the object into result and shows the window when
// the mode asks for it: never for mode 8; for modes 4 to 7 only when the
// object is used or its use could not be verified; "&Force" in place of OK
// for modes 0, 1, 4 and 5; Cancel for modes 0, 2, 4 and 6.
int CheckObjectUsage(TFWObjectV2& object, TFWObjectUsage& result, int mode, bool allowOpen);

class TformCheck : public TforBasic {
    Q_OBJECT
public:
    // allowOpen: the module rows open their editors, unless another check
    // window of the program already does.
    TformCheck(TFWObjectV2& object, TFWObjectUsage& result, bool forceMode, bool cancelMode, bool allowOpen,
               QWidget* owner = nullptr);
    bool CanOpenEditors() const;
    // A click on a module row: its editor, then the check again.
    void vtModulesClick(QTreeWidgetItem* item);
    ~TformCheck() override;

    QLabel* labObjectName;
    QLabel* labUsage;
    QTreeWidget* vtModules;
    QPushButton* btnRefresh;
    QPushButton* bCmdResult;
    QPushButton* bForce;

private:
    void FillTree();
    void btnRefreshClick();
    void bCmdResultClick();
    std::string ShownName(const std::string& name) const;

    TFWObjectV2& object_;
    TFWObjectUsage& result_;
    TZelModules modules_;
    bool hideBaseDn_ = true;
    std::string baseDn_;
    bool holdsEditors_ = false;
    std::set<std::string> unavailable_; // modules whose editor could not be opened
};
