#pragma once

// The directory lists of firmware-5 appliances, which are never loaded
// whole: a letter tab or typed prefixes fetch only the matching users or
// user groups into the session's user configuration.

#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include "commonlib/StringList.h"

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class TFirewallSession;

// The letter groups of the tabs after the first ("Custom...").
inline constexpr const char* kDirectoryLetterTabs[] = {"A, B, C", "D, E, F", "G, H, I", "J, K, L",
                                                       "M, N, O", "P, Q, R", "S, T, U, V", "W, X, Y, Z"};

// The grid, the tabs under it, the filter with its Refresh, the count and
// the buttons that both lists share.
class TfrmDirectoryListV5 : public QWidget {
    Q_OBJECT
public:
    QTreeWidget* Grid;
    QTabBar* Tabs;
    QLineEdit* edCustomFilter;
    QPushButton* bFilterRefresh;
    QLabel* labCount;
    QWidget* panButtons;

    // The prefixes a tab stands for: its caption's items, or for tab 0 the typed ones.
    TStringList Prefixes(int tab) const;
    // Loads the prefixes of the current tab again.
    void LoadCurrent();

protected:
    TfrmDirectoryListV5(const char* name, const char* gridName, const char* tabsName, int customMessage,
                        QWidget* parent);
    // Sets the shared controls up for the session (buttons shown or not).
    void SetupList(TFirewallSession* session, OFWUsersV5_0::TFWUserConfig& config, bool showButtons);
    QPushButton* AddButton(const char* name, const char* caption);
    void FitColumns(int extraFirst);
    // The tab change to tab: a load of its prefixes, when there are some, then a refill.
    void TabChange(int tab);
    virtual void Load(const TStringList& prefixes) = 0;
    virtual void Refill() = 0;
    virtual void ModifyClick() = 0;
    bool HasRight(uint32_t bit) const;

    TFirewallSession* session_ = nullptr;
    OFWUsersV5_0::TFWUserConfig* config_ = nullptr;
    bool showButtons_ = false;

private:
    void RefreshClick();
};

class TfrmUserListV5 : public TfrmDirectoryListV5 {
    Q_OBJECT
public:
    explicit TfrmUserListV5(QWidget* parent = nullptr);

    void Setup(TFirewallSession* session, OFWUsersV5_0::TFWUserConfig& config, bool showButtons, bool addNoAuth,
               bool addAny);
    // The "User dn" of the focused row; empty when none.
    std::string GetSelectedDn() const;
    // The "User dn" of every selected row, in the grid's order.
    TStringList SelectedDns() const;

    QPushButton *bAddUser, *bModifyUser, *bRemoveUser, *bDuplicateUser;
    QRadioButton *rbCn, *rbLastName;

    void AddClick();
    void ModifyClick() override;
    void RemoveClick();
    void DuplicateClick();

protected:
    void Load(const TStringList& prefixes) override;
    void Refill() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddPseudoRows();
    OFWUsersV5_0::TFWUser* FocusedRecord() const;
    void KeyChosen(bool cn);

    bool addNoAuth_ = false, addAny_ = false;
};

class TfrmUserGroupListV5 : public TfrmDirectoryListV5 {
    Q_OBJECT
public:
    explicit TfrmUserGroupListV5(QWidget* parent = nullptr);

    void Setup(TFirewallSession* session, OFWUsersV5_0::TFWUserConfig& config, bool showButtons);

    QPushButton *bAddUserGroup, *bModifyUserGroup, *bRemoveUserGroup;

    void AddClick();
    void ModifyClick() override;
    void RemoveClick();

protected:
    void Load(const TStringList& prefixes) override;
    void Refill() override;

private:
    OFWUsersV5_0::TFWUserGroup* FocusedRecord() const;
};
