/*
 * Shows directory users and user groups in filtered grids and starts adding, editing and removing
 * them. A shared base holds the grid, the letter tabs and the typed filter; each list supplies
 * Load and Refill. A tab change is turned into prefixes, Load fetches the matching records into
 * the caller's config, and Refill rebuilds the rows from it. Setup must come first, since loading
 * needs its session and config. Rows carry the directory name as text, by which the actions find
 * their record again.
 */
#include "firewall/modules/ObjectsDB/src/FUserListsV5.h"

#include "firewall/modules/ObjectsDB/src/FUserEditV5.h"
#include "firewall/modules/ObjectsDB/src/FUserGroupFormsV5.h"
#include "firewall/modules/ObjectsDB/src/FUserWizV5.h"
#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OLdapCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using OFWUsersV5_0::TFWUser;
using OFWUsersV5_0::TFWUserGroup;

using namespace objectsui;

namespace {

std::string Text(const QString& text)
{
    return QStringToAnsi(text);
}

// Masks tested against the session level by HasRight: level 3 passes both, level 1 only the first.
constexpr uint32_t kModifyRight = 0x1, kAdminRight = 0x2;

} // namespace

// ---- The shared list

TfrmDirectoryListV5::TfrmDirectoryListV5(const char* name, const char* gridName, const char* tabsName,
                                         int customMessage, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout();
    Grid = new QTreeWidget(this);
    Grid->setObjectName(gridName);
    Grid->setRootIsDecorated(false);
    Grid->setSortingEnabled(true);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    top->addWidget(Grid, 1);
    panButtons = new QWidget(this);
    panButtons->setObjectName("panButtons");
    auto* buttons = new QVBoxLayout(panButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    top->addWidget(panButtons);
    layout->addLayout(top, 1);
    Tabs = new QTabBar(this);
    Tabs->setObjectName(tabsName);
    Tabs->setShape(QTabBar::RoundedSouth);
    Tabs->setExpanding(false);
    Tabs->setElideMode(Qt::ElideNone);
    // The custom filter is tab 0, so letter tab n stands for kDirectoryLetterTabs[n - 1] in
    // Prefixes.
    Tabs->addTab(Q(Message(customMessage)));
    for (const char* caption : kDirectoryLetterTabs)
        Tabs->addTab(caption);
    layout->addWidget(Tabs);
    auto* filter = new QHBoxLayout();
    labCount = new QLabel(this);
    labCount->setObjectName("labCount");
    filter->addWidget(labCount, 1);
    filter->addWidget(new QLabel("Filter:", this));
    edCustomFilter = new QLineEdit("*", this);
    edCustomFilter->setObjectName("edCustomFilter");
    filter->addWidget(edCustomFilter);
    bFilterRefresh = new QPushButton("Refresh", this);
    bFilterRefresh->setObjectName("bFilterRefresh");
    bFilterRefresh->setAutoDefault(false);
    bFilterRefresh->setEnabled(false);
    filter->addWidget(bFilterRefresh);
    layout->addLayout(filter);
    connect(edCustomFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { bFilterRefresh->setEnabled(!text.isEmpty()); });
    connect(edCustomFilter, &QLineEdit::returnPressed, bFilterRefresh, &QPushButton::click);
    connect(bFilterRefresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    // Connected after the tabs are added: the first addTab makes a tab current, and its signal
    // would reach TabChange during construction, before the derived Load is in place.
    connect(Tabs, &QTabBar::currentChanged, this, [this](int tab) { TabChange(tab); });
    // Without buttons the list serves as a picker, and its owner decides what a double-click does;
    // TforUserChoice presses OK.
    connect(Grid, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (showButtons_)
            ModifyClick();
    });
}

QPushButton* TfrmDirectoryListV5::AddButton(const char* name, const char* caption)
{
    auto* button = new QPushButton(caption, panButtons);
    button->setObjectName(name);
    button->setAutoDefault(false);
    auto* buttons = static_cast<QVBoxLayout*>(panButtons->layout());
    // The last item is the stretch. With two buttons in place the count is 3, so the new one goes
    // in at index 2, below them and above the stretch.
    buttons->insertWidget(buttons->count() - 1, button);
    return button;
}

void TfrmDirectoryListV5::SetupList(TFirewallSession* session, OFWUsersV5_0::TFWUserConfig& config,
                                    bool showButtons)
{
    ApplyGridFontSettings(Grid);
    session_ = session;
    // Only the address is kept, so config must outlive the list's use. Nothing is loaded yet; that
    // waits for a tab change, Refresh or LoadCurrent.
    config_ = &config;
    showButtons_ = showButtons;
    panButtons->setVisible(showButtons);
    edCustomFilter->setText("*");
}

bool TfrmDirectoryListV5::HasRight(uint32_t bit) const
{
    return session_ && (session_->GetSessionLevel() & bit);
}

TStringList TfrmDirectoryListV5::Prefixes(int tab) const
{
    // Tab 0 gives the typed text, tab 3 the entry at index 2. The text is split at commas and
    // blank pieces are dropped, so "ab, ,c" gives ab and c.
    const std::string items = tab == 0 ? Text(edCustomFilter->text()) : kDirectoryLetterTabs[tab - 1];
    TStringList prefixes;
    for (const std::string& item : SplitString(",", items, false))
        if (!Trim(item).empty())
            prefixes.Add(Trim(item));
    return prefixes;
}

void TfrmDirectoryListV5::LoadCurrent()
{
    // Setting the same tab index again would emit no signal, so a reload calls the handler
    // directly.
    TabChange(Tabs->currentIndex());
}

void TfrmDirectoryListV5::TabChange(int tab)
{
    // Qt reports -1 when no tab is current, and before Setup there is no session to load with.
    if (!session_ || tab < 0)
        return;
    const TStringList prefixes = Prefixes(tab);
    // With nothing but blanks or commas typed, the rows on show stay as they are.
    if (prefixes.Empty())
        return;
    // Until Load returns, the rows still show the previous records, so the grid takes no input
    // meanwhile.
    Grid->setEnabled(false);
    Load(prefixes);
    Grid->setEnabled(true);
    Refill();
}

void TfrmDirectoryListV5::RefreshClick()
{
    if (Tabs->currentIndex() != 0)
        Tabs->setCurrentIndex(0); // its change loads the typed prefixes
    else
        TabChange(0);
}

void TfrmDirectoryListV5::FitColumns(int extraFirst)
{
    for (int column = 0; column < Grid->columnCount(); ++column)
        Grid->resizeColumnToContents(column);
    Grid->setColumnWidth(0, Grid->columnWidth(0) + extraFirst);
}

// ---- Users

TfrmUserListV5::TfrmUserListV5(QWidget* parent)
    : TfrmDirectoryListV5("frmUserListV5", "grUser", "tabUserFilter", 239, parent)
{
    Grid->setHeaderLabels({"ID", "User dn"});
    Grid->sortByColumn(0, Qt::AscendingOrder);
    bAddUser = AddButton("bAddUser", "&Add");
    bModifyUser = AddButton("bModifyUser", "&Modify");
    bRemoveUser = AddButton("bRemoveUser", "&Remove");
    bDuplicateUser = AddButton("bDuplicateUser", "&Duplicate");
    auto* keys = new QHBoxLayout();
    rbCn = new QRadioButton("&cn", this);
    rbCn->setObjectName("rbCn");
    rbLastName = new QRadioButton("&Last name", this);
    rbLastName->setObjectName("rbLastName");
    rbLastName->setChecked(true);
    keys->addWidget(rbCn);
    keys->addWidget(rbLastName);
    keys->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(keys);
    // setChecked emits toggled but not clicked, so the calls in this constructor and in Setup
    // neither store the choice nor start a load.
    connect(rbCn, &QRadioButton::clicked, this, [this] { KeyChosen(true); });
    connect(rbLastName, &QRadioButton::clicked, this, [this] { KeyChosen(false); });
    connect(bAddUser, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(bModifyUser, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(bRemoveUser, &QPushButton::clicked, this, [this] { RemoveClick(); });
    connect(bDuplicateUser, &QPushButton::clicked, this, [this] { DuplicateClick(); });
    Grid->installEventFilter(this);
}

void TfrmUserListV5::Setup(TFirewallSession* session, OFWUsersV5_0::TFWUserConfig& config, bool showButtons,
                           bool addNoAuth, bool addAny)
{
    SetupList(session, config, showButtons);
    addNoAuth_ = addNoAuth;
    addAny_ = addAny;
    const bool modify = HasRight(kModifyRight);
    bAddUser->setEnabled(modify);
    Grid->clear();
    AddPseudoRows();
    bModifyUser->setEnabled(false);
    bRemoveUser->setEnabled(false);
    bDuplicateUser->setEnabled(false);
    (TTavrikConfiguration().GetUserListFilterIndex() == 4 ? rbLastName : rbCn)->setChecked(true);
}

void TfrmUserListV5::AddPseudoRows()
{
    // Both columns hold the same text, so GetSelectedDn returns it in place of a directory name
    // and the caller must recognise it.
    if (addNoAuth_)
        new QTreeWidgetItem(Grid, {"<No Auth>", "<No Auth>"});
    if (addAny_)
        new QTreeWidgetItem(Grid, {"<Any>", "<Any>"});
}

void TfrmUserListV5::KeyChosen(bool cn)
{
    // 1 stands for cn and 4 for last name, here and in Load. Setup takes a stored value other than
    // 4 as cn.
    TTavrikConfiguration().SetUserListFilterIndex(cn ? 1 : 4);
    LoadCurrent();
}

void TfrmUserListV5::Load(const TStringList& prefixes)
{
    OUserCmdV5::TUserCmd(session_).LoadUsers(*config_, prefixes, rbCn->isChecked() ? 1 : 4);
}

void TfrmUserListV5::Refill()
{
    Grid->clear();
    AddPseudoRows();
    for (int i = 0; i < config_->Users.Count(); ++i) {
        const TFWUser& user = *config_->Users.GetItem(i);
        // Trim drops the space left when either name is empty: no given name and surname Doe gives
        // "Doe".
        new QTreeWidgetItem(Grid, {Q(Trim(user.GivenName + " " + user.Surname)), Q(user.DN)});
    }
    const int rows = Grid->topLevelItemCount();
    labCount->setText(Q(GlobalTranslationContainer().GetMessageFmt(241, {rows})));
    FitColumns(16);
    const bool any = rows > 0, modify = HasRight(kModifyRight);
    bModifyUser->setEnabled(any);
    bRemoveUser->setEnabled(any && modify);
    bDuplicateUser->setEnabled(any && modify);
}

std::string TfrmUserListV5::GetSelectedDn() const
{
    // The current row counts here, selected or not; SelectedDns below reads the selection, in the
    // order shown.
    const QTreeWidgetItem* item = Grid->currentItem();
    return item ? Text(item->text(1)) : std::string();
}

TStringList TfrmUserListV5::SelectedDns() const
{
    TStringList dns;
    for (int i = 0; i < Grid->topLevelItemCount(); ++i)
        if (Grid->topLevelItem(i)->isSelected())
            dns.Add(Text(Grid->topLevelItem(i)->text(1)));
    return dns;
}

TFWUser* TfrmUserListV5::FocusedRecord() const
{
    // The record returned is the one config_ finds, so what ModifyClick loads and edits lands in
    // the list's own data.
    const std::string dn = GetSelectedDn();
    return dn.empty() ? nullptr : config_->FindUser(dn);
}

void TfrmUserListV5::AddClick()
{
    std::string reason;
    if (!TLdapCmd(session_).Check(reason, false, false, false)) {
        session_->ShowMessage(reason, 0, 0);
        return;
    }
    std::unique_ptr<TFWUser> record;
    if (!ExecuteUserWizardV5(session_, record) || !record)
        return;
    // The edit dialog sends only what differs from the record it opens on, so that record must
    // first match the appliance.
    if (OUserCmdV5::TUserCmd(session_).LoadUser(record->DN, *record))
        ExecuteUserEditV5(session_, *record, false);
    // The user exists by now even if loading failed or editing was cancelled, so the list reloads
    // either way.
    LoadCurrent();
}

void TfrmUserListV5::ModifyClick()
{
    if (!Grid->currentItem()) {
        AddClick();
        return;
    }
    TFWUser* record = FocusedRecord();
    if (!record)
        return;
    bool loaded = false;
    {
        TWaitScope wait(session_->WaitForm(), std::nullopt);
        loaded = OUserCmdV5::TUserCmd(session_).LoadUser(record->DN, *record);
    }
    if (loaded)
        ExecuteUserEditV5(session_, *record, false);
}

void TfrmUserListV5::RemoveClick()
{
    TFWUser* record = FocusedRecord();
    ISessionUi* ui = SessionUi();
    // The tests run left to right: the question, which needs the surname, is asked only when both
    // record and interface exist.
    if (!record || !ui
        || !ui->Confirm(GlobalTranslationContainer().GetMessageFmt(248, {record->Surname}), 0, 0, std::string(),
                        false))
        return;
    // The appliance goes first; if it refuses, row and record both stay.
    if (!OUserCmdV5::TUserCmd(session_).Remove(record->DN))
        return;
    // The list is updated by hand instead of reloading, so row, record and count must change
    // together.
    delete Grid->currentItem();
    config_->Users.Extract(record);
    labCount->setText(Q(GlobalTranslationContainer().GetMessageFmt(241, {Grid->topLevelItemCount()})));
}

void TfrmUserListV5::DuplicateClick()
{
    const std::string dn = GetSelectedDn();
    if (dn.empty() || !config_->FindUser(dn))
        return;
    OUserCmdV5::TUserCmd builder(session_);
    TFWUser source;
    if (!builder.LoadUser(dn, source))
        return;
    std::unique_ptr<TFWUser> copy;
    if (!ExecuteUserWizardV5(session_, copy) || !copy)
        return;
    bool loaded = false;
    {
        TWaitScope wait(session_->WaitForm(), std::nullopt);
        loaded = builder.LoadUser(copy->DN, *copy);
        if (loaded) {
            // The source's calendar, rights and VPN access go with the new
            // user, not only into the dialog.
            const TFWUser created = *copy;
            // created keeps the state before these four copies, so CommitUser can see them as
            // changes. If source and new user differ only in AllowPPTP, that is the sole
            // difference between the two records it gets.
            copy->AllowedHours = source.AllowedHours;
            copy->AllowPPTP = source.AllowPPTP;
            copy->AllowIPsec = source.AllowIPsec;
            copy->Rights = source.Rights;
            builder.CommitUser(*copy, &created);
        }
    }
    // The dialog opens after the commit, so cancelling it does not take back the copied rights.
    if (loaded)
        ExecuteUserEditV5(session_, *copy, false);
    LoadCurrent();
}

bool TfrmUserListV5::eventFilter(QObject* watched, QEvent* event)
{
    // click() also works on a hidden button, so without the showButtons_ test the Delete key could
    // remove users from a picker.
    if (watched == Grid && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && showButtons_ && HasRight(kAdminRight))
        bRemoveUser->click();
    return TfrmDirectoryListV5::eventFilter(watched, event);
}

// ---- User groups

TfrmUserGroupListV5::TfrmUserGroupListV5(QWidget* parent)
    : TfrmDirectoryListV5("frmUserGroupListV5", "grUserGroup", "tabUserGroupFilter", 245, parent)
{
    Grid->setHeaderLabels({"Name", "Dn", "Comment"});
    Grid->sortByColumn(0, Qt::AscendingOrder);
    bAddUserGroup = AddButton("bAddUserGroup", "&Add");
    bModifyUserGroup = AddButton("bModifyUserGroup", "&Modify");
    bRemoveUserGroup = AddButton("bRemoveUserGroup", "&Remove");
    connect(bAddUserGroup, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(bModifyUserGroup, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(bRemoveUserGroup, &QPushButton::clicked, this, [this] { RemoveClick(); });
}

void TfrmUserGroupListV5::Setup(TFirewallSession* session, OFWUsersV5_0::TFWUserConfig& config, bool showButtons)
{
    SetupList(session, config, showButtons);
    bAddUserGroup->setEnabled(HasRight(kModifyRight));
    bModifyUserGroup->setEnabled(false);
    bRemoveUserGroup->setEnabled(false);
}

void TfrmUserGroupListV5::Load(const TStringList& prefixes)
{
    OUserCmdV5::TUserCmd(session_).LoadGroups(*config_, prefixes);
}

void TfrmUserGroupListV5::Refill()
{
    Grid->clear();
    for (int i = 0; i < config_->UserGroups.Count(); ++i) {
        const TFWUserGroup& group = *config_->UserGroups.GetItem(i);
        new QTreeWidgetItem(Grid, {Q(CommonNameOf(group.Name, TCommonNameRule::FirstPairOnly)), Q(group.Name), Q(group.Description)});
    }
    const int rows = Grid->topLevelItemCount();
    labCount->setText(Q(GlobalTranslationContainer().GetMessageFmt(247, {rows})));
    FitColumns(0);
    bModifyUserGroup->setEnabled(rows > 0);
    bRemoveUserGroup->setEnabled(rows > 0 && HasRight(kModifyRight));
}

TFWUserGroup* TfrmUserGroupListV5::FocusedRecord() const
{
    const QTreeWidgetItem* item = Grid->currentItem();
    // The short form in column 0 may be shared by two groups, so the lookup uses the full
    // directory name in column 1.
    return item ? config_->FindUserGroup(Text(item->text(1))) : nullptr;
}

void TfrmUserGroupListV5::AddClick()
{
    std::unique_ptr<TFWUserGroup> group;
    // group starts empty, so the wizard makes the record and hands it over. It goes into the edit
    // dialog as the wizard filled it, without the extra load that a new user gets.
    if (ExecuteUserGroupWizard(session_, group) && group)
        ExecuteUserGroupEditV5(session_, *group);
    LoadCurrent();
}

void TfrmUserGroupListV5::ModifyClick()
{
    if (!Grid->currentItem()) {
        AddClick();
        return;
    }
    // After OK the record already holds the edits. Refill shows them even when LoadCurrent returns
    // early for an empty filter; after a cancel the record is back to its old state and the rows
    // need no change.
    if (TFWUserGroup* group = FocusedRecord(); group && ExecuteUserGroupEditV5(session_, *group)) {
        Refill();
        LoadCurrent();
    }
}

void TfrmUserGroupListV5::RemoveClick()
{
    TFWUserGroup* group = FocusedRecord();
    ISessionUi* ui = SessionUi();
    // A non-null group means there is a current row, so its text can be read for the question.
    if (!group || !ui
        || !ui->Confirm(GlobalTranslationContainer().GetMessageFmt(249, {Text(Grid->currentItem()->text(0))}), 0,
                        0, std::string(), false))
        return;
    // A group goes with the group removal (not the user removal) on its directory name.
    if (!OUserCmdV5::TUserCmd(session_).GroupRemove(group->Name))
        return;
    // Deleting the row can make another one current, so group has to be looked up beforehand, as
    // it is above.
    delete Grid->currentItem();
    config_->UserGroups.Extract(group);
    labCount->setText(Q(GlobalTranslationContainer().GetMessageFmt(247, {Grid->topLevelItemCount()})));
}
