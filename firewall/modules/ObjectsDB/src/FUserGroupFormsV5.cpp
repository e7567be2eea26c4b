/*
 * Creates a directory user group, edits one, and lets the user pick directory users. The wizard
 * sends its commands on Finish and fills the record from what the appliance accepted. The edit
 * dialog works directly on the caller's record and keeps a copy from opening time; OK sends the
 * record with that copy to compare against, cancel puts the copy back. Its Add button opens the
 * user choice, which returns directory names.
 */
#include "firewall/modules/ObjectsDB/src/FUserGroupFormsV5.h"

#include "firewall/modules/ObjectsDB/src/FUserEditV5.h"
#include "firewall/modules/ObjectsDB/src/FUserListsV5.h"
#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/ObjectsDB/src/KeyFilter.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using OFWUsersV5_0::TFWUser;
using OFWUsersV5_0::TFWUserGroup;

using namespace objectsui;

namespace {

// Names and descriptions never hold a double quote or "@".
void DropQuotesAndAt(QLineEdit* edit)
{
    InstallKeyFilter(edit, [](char key) { return key == '"' || key == '@' ? char(0) : key; });
}

} // namespace

// ---- Creation wizard

TforUserGroupWizard::TforUserGroupWizard(TFirewallSession* session, TFWUserGroup* record, QWidget* owner)
    : TforCustomWizard(owner), session_(session), record_(record), builder_(session)
{
    setObjectName("forUserGroupWizard");
    setWindowTitle("User group creation wizard");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    // Without a caller's record the wizard makes and owns one in created_. The rest of the class
    // writes through record_ in both cases, so only the hand-over differs.
    if (!record_) {
        created_ = std::make_unique<TFWUserGroup>();
        record_ = created_.get();
    }
    auto* group = new QWidget(this);
    auto* form = new QFormLayout(group);
    auto* nameLabel = new QLabel("Group name:", group);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    edGroupName = new QLineEdit(group);
    edGroupName->setObjectName("edGroupName");
    form->addRow(nameLabel, edGroupName);
    edDescription = new QLineEdit(group);
    edDescription->setObjectName("edDescription");
    form->addRow("Description:", edDescription);
    auto* note = new QLabel("Mandatory fields.", group);
    note->setFont(bold);
    form->addRow(note);
    DropQuotesAndAt(edGroupName);
    DropQuotesAndAt(edDescription);
    AddPage(group, "tsUserGroup");
    auto* choice = new QWidget(this);
    auto* choiceLayout = new QVBoxLayout(choice);
    frmUserList = new TfrmUserListV5(choice);
    frmUserList->Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    choiceLayout->addWidget(frmUserList);
    AddPage(choice, "tsUserChoice");
    resize(560, 420);
}

TforUserGroupWizard::~TforUserGroupWizard() = default;

void TforUserGroupWizard::showEvent(QShowEvent* event)
{
    // A show event comes again when a hidden window is shown once more; without this flag it would
    // overwrite typed text with the record's.
    if (!shown_) {
        shown_ = true;
        Translator->Translate();
        // The three false flags give a plain picker: no buttons, no editor on double-click, and no
        // pseudo rows that could end up as members.
        frmUserList->Setup(session_, session_->GetUserConfigV5(), false, false, false);
        edGroupName->setText(Q(record_->Name));
        edDescription->setText(Q(record_->Description));
        edGroupName->setFocus();
    }
    TforCustomWizard::showEvent(event);
}

void TforUserGroupWizard::NextClicked(bool finish)
{
    // When Create fails it has already shown a message, and the wizard stays open for another try.
    if (finish && Create())
        done(mrOk);
}

bool TforUserGroupWizard::Create()
{
    const std::string name = Text(edGroupName);
    if (name.empty()) {
        ShowPage(0);
        edGroupName->setFocus();
        session_->ShowMessage(Message(29), 1, 0);
        return false;
    }
    // Every selected user is a member; the focused one first.
    TStringList members = frmUserList->SelectedDns();
    // This is the current row, which need not be selected. With no selection it serves as the sole
    // member.
    const std::string focused = frmUserList->GetSelectedDn();
    if (members.Empty() && !focused.empty())
        members.Add(focused);
    if (members.Empty()) {
        ShowPage(1);
        session_->ShowMessage(Message(30), 1, 0);
        return false;
    }
    // The focused user must stand at index 0, which goes out with GroupCreate. With members A, B,
    // C and B focused, at is 1 and the list becomes B, A, C; at 0 or when absent it stays as it
    // is.
    if (const int at = members.IndexOf(focused); at > 0) {
        members.Delete(at);
        members.Insert(0, focused);
    }
    TWaitScope wait(session_->WaitForm(), std::nullopt);
    if (!builder_.GroupCreate(name, members[0])) {
        session_->ShowMessage(Message(776), 1, 0);
        return false;
    }
    record_->Description = Text(edDescription);
    if (!record_->Description.empty())
        builder_.GroupDescription(name, record_->Description);
    // Starts with the member sent at creation, so the loop begins at index 1. A member the
    // appliance refuses is left out of added and does not stop the others.
    TStringList added{members[0]};
    for (int i = 1; i < members.Count(); ++i)
        if (builder_.GroupAddUser(name, members[i]))
            added.Add(members[i]);
    TStringList answer;
    // The first line of the answer becomes the record's name, in place of the one typed. Name and
    // Members are set only when this answer comes.
    if (builder_.GroupList(name, &answer) && answer.Count() > 0) {
        record_->Name = Trim(answer[0]);
        record_->Members.AddStrings(added);
    }
    return true;
}

bool ExecuteUserGroupWizard(TFirewallSession* session, std::unique_ptr<TFWUserGroup>& group)
{
    TforUserGroupWizard wizard(session, group.get(), QApplication::activeWindow());
    if (wizard.exec() != mrOk)
        return false;
    // A group passed in was filled in place and created_ is empty then, so TakeRecord would
    // replace the caller's group with null. Only an empty pointer takes the new record.
    if (!group)
        group = wizard.TakeRecord();
    return true;
}

// ---- Edit dialog

TdlgUserGroupEditV5::TdlgUserGroupEditV5(TFirewallSession* session, TFWUserGroup& record, QWidget* owner)
    : TforBasic(owner), session_(session), record_(record), previous_(record), builder_(session)
{
    setObjectName("dlgUserGroupEditV5");
    setWindowTitle("User group edition");
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    auto* layout = new QVBoxLayout(ClientArea());
    labIconName = new QLabel(ClientArea());
    labIconName->setObjectName("labIconName");
    QFont bold = labIconName->font();
    bold.setBold(true);
    labIconName->setFont(bold);
    layout->addWidget(labIconName);
    auto* form = new QFormLayout();
    edGroupName = new QLineEdit(ClientArea());
    edGroupName->setObjectName("edGroupName");
    // The field holds only the shortened form of record_.Name, so it is not read back; CloseQuery
    // takes just the description.
    edGroupName->setReadOnly(true);
    edGroupName->setStyleSheet("background: palette(window)");
    form->addRow("Group name:", edGroupName);
    edDescription = new QLineEdit(ClientArea());
    edDescription->setObjectName("edDescription");
    DropQuotesAndAt(edDescription);
    form->addRow("Description:", edDescription);
    layout->addLayout(form);
    layout->addWidget(new QLabel("Members :", ClientArea()));
    auto* members = new QHBoxLayout();
    grMembers = new QTreeWidget(ClientArea());
    grMembers->setObjectName("grMembers");
    // The second column carries the full directory name, by which RemoveClick and EditMember find
    // their member. Rows are sorted, so a row number says nothing about the index in
    // record_.Members.
    grMembers->setHeaderLabels({"Name", "User dn"});
    grMembers->setRootIsDecorated(false);
    grMembers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grMembers->setSortingEnabled(true);
    grMembers->sortByColumn(0, Qt::AscendingOrder);
    ApplyGridFontSettings(grMembers);
    grMembers->installEventFilter(this);
    members->addWidget(grMembers, 1);
    auto* buttons = new QVBoxLayout();
    bAddMember = new QPushButton("&Add", ClientArea());
    bAddMember->setObjectName("bAddMember");
    bRemoveMember = new QPushButton("&Remove", ClientArea());
    bRemoveMember->setObjectName("bRemoveMember");
    buttons->addWidget(bAddMember);
    buttons->addWidget(bRemoveMember);
    buttons->addStretch();
    members->addLayout(buttons);
    layout->addLayout(members, 1);
    ChooseMembers = [this] { return ChooseUsers(session_, true); };
    connect(bAddMember, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(bRemoveMember, &QPushButton::clicked, this, [this] { RemoveClick(); });
    connect(grMembers, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditMember(QStringToAnsi(item->text(1))); });

    const QString common = Q(CommonNameOf(record_.Name, TCommonNameRule::FirstPairOnly));
    labIconName->setText(common);
    setWindowTitle(common);
    edGroupName->setText(common);
    edDescription->setText(Q(record_.Description));
    Refill();
    resize(520, 400);
}

void TdlgUserGroupEditV5::Refill()
{
    grMembers->clear();
    for (const std::string& member : record_.Members)
        new QTreeWidgetItem(grMembers, {Q(CommonNameOf(member, TCommonNameRule::FirstPairOnly)), Q(member)});
    grMembers->resizeColumnToContents(0);
}

void TdlgUserGroupEditV5::AddClick()
{
    // No value means the choice was cancelled. Names already in the group are skipped: members A,
    // B with B, C chosen give A, B, C. Sending waits for OK.
    const std::optional<TStringList> chosen = ChooseMembers();
    if (!chosen)
        return;
    for (const std::string& dn : *chosen)
        if (record_.Members.IndexOf(dn) < 0)
            record_.Members.Add(dn);
    Refill();
}

void TdlgUserGroupEditV5::RemoveClick()
{
    // The index is looked up again for each row, because a deletion moves the later members down
    // by one. Removing A and C from A, B, C deletes index 0, then index 1 rather than 2.
    for (const QTreeWidgetItem* item : grMembers->selectedItems())
        if (const int at = record_.Members.IndexOf(QStringToAnsi(item->text(1))); at >= 0)
            record_.Members.Delete(at);
    Refill();
}

void TdlgUserGroupEditV5::EditMember(const std::string& dn)
{
    // The member is edited on a local record and sent by its own dialog, so cancelling the group
    // afterwards does not undo it. The inner block ends the wait scope before that dialog opens.
    TFWUser user;
    bool loaded = false;
    {
        TWaitScope wait(session_->WaitForm(), std::nullopt);
        loaded = builder_.LoadUser(dn, user);
    }
    if (loaded)
        ExecuteUserEditV5(session_, user, false);
}

bool TdlgUserGroupEditV5::CloseQuery(int result)
{
    // Add and Remove have already changed the caller's record. OK therefore sends it with
    // previous_ as the state to compare with, and cancel copies previous_ back over it.
    if (result == mrOk) {
        record_.Description = Text(edDescription);
        builder_.CommitGroup(record_, &previous_);
    } else {
        record_.Assign(previous_);
    }
    return true;
}

bool TdlgUserGroupEditV5::eventFilter(QObject* watched, QEvent* event)
{
    // Going through the button gives the key the same path as a click, and a disabled button
    // ignores it.
    if (watched == grMembers && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        bRemoveMember->click();
    return TforBasic::eventFilter(watched, event);
}

bool ExecuteUserGroupEditV5(TFirewallSession* session, TFWUserGroup& group)
{
    TdlgUserGroupEditV5 dialog(session, group, QApplication::activeWindow());
    return dialog.exec() == mrOk;
}

// ---- User choice

TforUserChoice::TforUserChoice(TFirewallSession* session, bool multiSelect, QWidget* owner) : TforBasic(owner)
{
    setObjectName("forUserChoice");
    setWindowTitle("User choice");
    setMinimumSize(260, 360);
    auto* layout = new QVBoxLayout(ClientArea());
    frmUserList = new TfrmUserListV5(ClientArea());
    // Without its buttons the list does nothing itself on double-click, which leaves that gesture
    // free to press OK below.
    frmUserList->Setup(session, session->GetUserConfigV5(), false, false, false);
    frmUserList->Grid->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
    layout->addWidget(frmUserList);
    connect(frmUserList->Grid, &QTreeWidget::itemDoubleClicked, bOK, &QPushButton::click);
    resize(420, 420);
}

bool TforUserChoice::CloseQuery(int result)
{
    // Clearing first keeps a repeated OK from adding the same names twice.
    if (result == mrOk) {
        chosen_.Clear();
        for (const QTreeWidgetItem* item : frmUserList->Grid->selectedItems())
            chosen_.Add(QStringToAnsi(item->text(1)));
    }
    return true;
}

std::optional<TStringList> ChooseUsers(TFirewallSession* session, bool multiSelect)
{
    TforUserChoice choice(session, multiSelect, QApplication::activeWindow());
    // Cancel gives no value, while OK with nothing selected gives an empty list, so callers can
    // tell the two apart.
    if (choice.exec() != mrOk)
        return std::nullopt;
    return choice.Chosen();
}
