#pragma once

// The user group forms of firmware-5 appliances: the creation wizard, the
// edit dialog of a group's description and members, and the choice of
// directory users.

#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include "compo/BasicForm.h"
#include "compo/FCustomWizard.h"

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TFirewallSession;
class TfrmUserListV5;
class TTranslator;

class TforUserGroupWizard : public TforCustomWizard {
    Q_OBJECT
public:
    // record: the group to fill; none makes one, handed over by TakeRecord after OK.
    TforUserGroupWizard(TFirewallSession* session, OFWUsersV5_0::TFWUserGroup* record, QWidget* owner = nullptr);
    ~TforUserGroupWizard() override;

    std::unique_ptr<OFWUsersV5_0::TFWUserGroup> TakeRecord() { return std::move(created_); }

    QLineEdit* edGroupName;
    QLineEdit* edDescription;
    TfrmUserListV5* frmUserList;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    void NextClicked(bool finish) override;

private:
    bool Create();

    TFirewallSession* session_;
    std::unique_ptr<OFWUsersV5_0::TFWUserGroup> created_;
    OFWUsersV5_0::TFWUserGroup* record_;
    OUserCmd::TUserCmd builder_;
    bool shown_ = false;
};

class TdlgUserGroupEditV5 : public TforBasic {
    Q_OBJECT
public:
    TdlgUserGroupEditV5(TFirewallSession* session, OFWUsersV5_0::TFWUserGroup& record, QWidget* owner = nullptr);

    QLabel* labIconName;
    QLineEdit* edGroupName;
    QLineEdit* edDescription;
    QTreeWidget* grMembers;
    QPushButton *bAddMember, *bRemoveMember;
    TTranslator* Translator;
    // The users the Add button takes; a test sets it in place of the choice dialog.
    std::function<std::optional<TStringList>()> ChooseMembers;

    void AddClick();
    void RemoveClick();

protected:
    bool CloseQuery(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refill();
    void EditMember(const std::string& dn);

    TFirewallSession* session_;
    OFWUsersV5_0::TFWUserGroup& record_;
    OFWUsersV5_0::TFWUserGroup previous_;
    OUserCmdV5::TUserCmd builder_;
};

class TforUserChoice : public TforBasic {
    Q_OBJECT
public:
    TforUserChoice(TFirewallSession* session, bool multiSelect, QWidget* owner = nullptr);
    // The "User dn" of every selected row (after OK).
    const TStringList& Chosen() const { return chosen_; }

    TfrmUserListV5* frmUserList;

protected:
    bool CloseQuery(int result) override;

private:
    TStringList chosen_;
};

// On OK the group (a new one when none is given) comes back in group.
bool ExecuteUserGroupWizard(TFirewallSession* session, std::unique_ptr<OFWUsersV5_0::TFWUserGroup>& group);
bool ExecuteUserGroupEditV5(TFirewallSession* session, OFWUsersV5_0::TFWUserGroup& group);
// The directory names chosen, in selection order; none when cancelled.
std::optional<TStringList> ChooseUsers(TFirewallSession* session, bool multiSelect);
