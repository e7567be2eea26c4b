#pragma once

// The firmware-5 choice of a rule's source or destination: a host, network
// or group of the session's object base, optionally behind a user or user
// group ("user@object"), with the operator "=" or "!=".

#include "firewall/modules/src/network/OFWObjectSelectV5.h"

#include "compo/BasicForm.h"

#include <string>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TObjectGridV5;
class TObjectPageV5;
class TfrmUserGroupListV5;
class TfrmUserListV5;

class TdlgHostObjectSelect : public TforBasic {
    Q_OBJECT
public:
    // The pages of pcMain, in order.
    enum TPage { pgUser, pgUserGroup, pgHost, pgHostGroup, pgNetwork, pgNetworkGroup };

    TdlgHostObjectSelect(TFirewallSession* session, const TFWObjectSelectConfig& select, uint8_t initialKind,
                         THostObjectFilterV5 filter, QWidget* owner = nullptr);

    // The choice as the dialog holds it (the caller's record after OK).
    const TFWObjectSelectConfig& Selection() const { return work_; }

    QLineEdit* edUserName;
    QLabel* labAt;
    QLineEdit* edHostName;
    QTabWidget* pcMain;
    QLabel* labNoObjects;
    TfrmUserListV5* frmUserList;
    TfrmUserGroupListV5* frmUserGroupList;
    TObjectGridV5 *grHost, *grHostGroup, *grNetwork, *grNetworkGroup;
    TObjectPageV5 *tsUser, *tsUserGroup, *tsHost, *tsHostGroup, *tsNetwork, *tsNetworkGroup;
    QPushButton *btOpEq, *btOpNe, *butEdit;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    // Page visibility, the current choice and the grids (after the object
    // edition too).
    void ShowPages();
    void FillGrids();
    void FillAddressGrid(TObjectGridV5& grid, uint8_t kind);
    TObjectGridV5* GridOfPage(int page) const;
    int PageOfKind(uint8_t kind) const;
    bool PageVisible(int page) const;
    void UpdateColours();
    void UpdateOperators();
    void ObjectFocused(QTreeWidgetItem* item);
    void ObjectClicked(TObjectGridV5& grid, QTreeWidgetItem* item);
    void UserFocused();
    void UserGroupChosen(QTreeWidgetItem* item, bool clicked);
    void PageChanged();
    void Search(int page, const QString& text);
    void EditObjects();
    // The object of the base named so among the address kinds; none for "<Any>" and "<none>".
    OFWObjectsV5_0::TFWObject* AddressObject(const QString& name) const;

    TFirewallSession* session_;
    TFWObjectSelectConfig work_;
    uint8_t initialKind_;
    THostObjectFilterV5 filter_;
    QButtonGroup* operators_;
    QString userPageText_, userGroupPageText_;
    bool shown_ = false;
};

// Reads the session's firmware-5 object base when it holds no object.
void EnsureObjectBaseV5(TFirewallSession* session);
// Shows the dialog for select; true after OK, select then holding the
// choice, else select unchanged. The session's wait window is hidden first.
bool ExecuteHostObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig& select, uint8_t initialKind,
                               const THostObjectFilterV5& filter);

// The firmware-5 object edition with the options of the rule editors and
// choices (fewer kinds on "Keelgate" appliances): true when it ended with OK.
bool EditObjectsForRulesV5(TFirewallSession* session, bool keelgate);
