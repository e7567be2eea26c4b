// The editing commands of the objects database window: creating and
// modifying objects through their wizards, deleting objects and group
// members with their questions, adding objects to groups, the usage check,
// the export, and the activation when the window closes.

#include "firewall/modules/ObjectsDB/src/FInterDeletion.h"
#include "firewall/modules/ObjectsDB/src/FObjectCheck.h"
#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/ObjectsDB/src/FObjectsImport.h"
#include "firewall/modules/ObjectsDB/src/ObjectCSV.h"
#include "firewall/modules/ObjectsDB/src/ZELResolver.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "compo/SaveDialog.h"
#include "compo/ZelMessageDlg.h"

#include <QFileDialog>
#include <QItemSelectionModel>
#include <QEventLoop>
#include <QMenu>
#include <QCheckBox>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <set>

namespace {

// The captions of the New items, by kind.
const char* const kNewCaptions[] = {"", "User", "Host", "Range", "Network", "Protocol", "Service",
                                    "Services Group", "Users Group", "Group", ""};

// Besides the two flags, the kind alone is enough to make an object a placeholder. Callers
// dereference the object here, so they test for null first.
bool IsPseudo(const TFWObjectV2& object)
{
    return object.IsAny || object.IsNone || object.Kind == fwoNONE || object.Kind == fwoANY;
}

// The name by which the groups of its family hold an object.
std::string MemberNameOf(TFWObjectV2& object)
{
    if (object.Kind == fwoUSER) {
        // A user without a DN falls back to the plain name, so membership must be looked up and
        // removed through this same function. Matching by GetName alone would miss users held by
        // DN.
        auto& user = static_cast<TFWUserV2&>(object);
        return user.DN.empty() ? user.GetName() : user.DN;
    }
    return object.GetDisplayName();
}

// The groups of the object's family that hold it (users: user groups; hosts,
// ranges, networks and groups: groups; services: service groups).
std::vector<TFWObjectV2*> FamilyGroupsHolding(TFWObjectV2List& objects, TFWObjectV2& object)
{
    std::vector<TFWObjectV2*> holders;
    const std::string name = MemberNameOf(object);
    // Each family has its own group class, so the element type is taken from the container's
    // Object() and the hits are then appended to the common base-class list. If a container yields
    // TFWGroupV2*, for example, found is a vector of TFWGroupV2*.
    auto take = [&](auto& container) {
        std::vector<std::remove_pointer_t<decltype(container.Object(0))>*> found;
        container.GroupsWithMember(name, found);
        holders.insert(holders.end(), found.begin(), found.end());
    };
    switch (object.Kind) {
    case fwoUSER: take(objects.GetUserGroups()); break;
    case fwoHOST:
    case fwoRANGE:
    case fwoNETWORK:
    case fwoGROUP: take(objects.GetGroups()); break;
    case fwoSERVICE: take(objects.GetServiceGroups()); break;
    // Protocols, service groups and user groups end here with an empty list, so deleting one of
    // them raises no group question and touches no other group.
    default: break;
    }
    return holders;
}

// Takes the member out of the group; false when the group did not hold it.
bool RemoveFromGroup(TFWObjectV2& group, const std::string& member)
{
    switch (group.Kind) {
    case fwoGROUP: return static_cast<TFWGroupV2&>(group).RemoveMember(member);
    case fwoSERVICEGROUP: return static_cast<TFWServiceGroupV2&>(group).RemoveMember(member);
    case fwoUSERGROUP: return static_cast<TFWUserGroupV2&>(group).RemoveMember(member);
    default: return false;
    }
}

// A question with "Do not display this message again"; the tick comes back in suppress.
bool AskWithCheck(const std::string& text, bool yesIsDefault, bool& suppress)
{
    // The box goes in ticked, so one answer covers the rest of the command unless the user clears
    // the tick.
    bool box = true;
    const bool yes = ZelConfirmWithCheck(text, box, kMessageInformation, taCenter, std::string(), yesIsDefault);
    suppress = box;
    return yes;
}

// The save dialog on the file kinds of the messages ("CSV files (*.csv)|*.csv");
// empty when cancelled.
TPath ChooseFile(QWidget* parent)
{
    QStringList filters;
    for (int32_t message : {1295, 1294, 1293}) {
        const std::string kind = Message(message);
        // Only the part before the bar is a Qt filter: "CSV files (*.csv)|*.csv" becomes "CSV
        // files (*.csv)". A message without a bar is kept whole, because find then returns npos.
        // The parts are joined with ";;", the separator QFileDialog expects.
        filters << AnsiToQString(kind.substr(0, kind.find('|')));
    }
    return QStringToPath(QFileDialog::getSaveFileName(parent, QString(), QString(), filters.join(";;")));
}

std::string Fmt(int32_t message, TFormatArgs args)
{
    return GlobalTranslationContainer().GetMessageFmt(message, args);
}

} // namespace

// The answers one Delete command remembers across its objects.
struct TforObjectSelectV2::TDeleteQuestions {
    // An answer counts for later objects only once its suppressed flag is set; until then each
    // object is asked about again and overwrites it.
    bool groupSuppressed = false, groupAnswer = true;
    bool deletionSuppressed = false, deletionAnswer = true;
    bool userGroupSuppressed = false, userGroupAnswer = true;
};

// The kinds are a bit mask in which the bit at a kind's own value says that a wizard exists for
// it. The menus depend on that mask, so they are rebuilt first, and the new entries then get their
// enabled states from UpdateButtons.
void TforObjectSelectV2::SetWizards(TFWObjectTypes kinds, TWizardRunner run)
{
    wizardKinds_ = kinds;
    wizards_ = std::move(run);
    BuildEditors();
    UpdateButtons();
}

// Both forms must be stored before the rebuild, because BuildEditors offers "New User group" only
// when the group wizard is set, and UpdateButtons reads the user editor for Duplicate.
void TforObjectSelectV2::SetUserForms(TUserEditor edit, TUserGroupWizard groupWizard)
{
    userEditor_ = std::move(edit);
    userGroupWizard_ = std::move(groupWizard);
    BuildEditors();
    UpdateButtons();
}

// Rebuilds the whole context menu from the current wizards. QMenu::clear does not destroy
// submenus, so New and Add to are deleted by hand, which also removes the three group menus inside
// Add to. Pointers to old entries are invalid after this call.
void TforObjectSelectV2::BuildEditors()
{
    pmEditors->clear();
    delete miNew;
    delete miAddTo;
    miNew = pmEditors->addMenu("New");
    miNew->setObjectName("miNew");
    for (TFWObjectType kind : kObjectKindOrder) {
        // A kind is offered only when the window shows it and a wizard can create it; both masks
        // are tested at the bit of the kind's value.
        if (!((objectTypes_ >> kind) & 1u) || !((wizardKinds_ >> kind) & 1u))
            continue;
        QAction* item = miNew->addAction(AnsiToQString(kNewCaptions[kind]));
        // The object name is the caption without spaces, so "Users Group" gives "miNewUsersGroup".
        // The kind itself travels in the action's data, where UpdateButtons reads it back.
        item->setObjectName(QString("miNew" + QString(kNewCaptions[kind]).remove(' ')));
        item->setData(int(kind));
        connect(item, &QAction::triggered, this, [this, kind] { miNewClick(kind); });
    }
    bmNew->setMenu(miNew);
    QAction* modify = pmEditors->addAction("Modify", this, [this] { miModifyClick(); });
    modify->setObjectName("miModify");
    QAction* duplicate = pmEditors->addAction("Duplicate", this, [this] { miDuplicateClick(); });
    duplicate->setObjectName("miDuplicate");
    QAction* remove = pmEditors->addAction("Delete", this, [this] { miDeleteClick(); });
    remove->setObjectName("miDelete");
    miAddTo = pmEditors->addMenu("Add to");
    miAddTo->setObjectName("miAddTo");
    // Each submenu starts with its new group and a separator; the groups follow.
    auto groupMenu = [this](const char* caption, const char* newCaption, TFWObjectType kind) {
        QMenu* menu = miAddTo->addMenu(caption);
        if (newCaption) {
            QAction* item = menu->addAction(newCaption, this, [this, kind] { AddToNewGroup(kind); });
            item->setEnabled((wizardKinds_ >> kind) & 1u);
        }
        menu->addSeparator();
        return menu;
    };
    miAddToGroups = groupMenu("Groups", "New Group", fwoGROUP);
    miAddToServiceGroups = groupMenu("Service groups", "New Service Group", fwoSERVICEGROUP);
    miAddToUserGroups = groupMenu("User Groups", userGroupWizard_ ? "New User group" : nullptr, fwoUSERGROUP);
    QAction* resolve = pmEditors->addAction("IP Resolving", this, [this] { miIPResolveClick(); });
    resolve->setObjectName("miIPResolve");
    // Hidden from the start; UpdateButtons and pmEditorsPopup find the entry by its object name
    // and decide when it is shown.
    resolve->setVisible(false);
    QAction* check = pmEditors->addAction("Object utilisation", this, [this] { miCheckClick(); });
    check->setObjectName("miCheck");
}

// A host whose address is set by hand from its name ("Semi-dynamic").
bool IsManualHost(const TFWObjectV2* object)
{
    return object && object->Kind == fwoHOST && static_cast<const TFWHostV2*>(object)->GetResolve() == 3;
}

// The modify right alone is not enough: the user right or the object right must come with it.
// Which of the two is held matters later, when UpdateButtons enables the New entries one by one.
bool TforObjectSelectV2::NewAllowed() const
{
    const uint32_t level = session_->GetSessionLevel();
    return (level & kLevelModify) && (level & (kLevelUser | kLevelObject));
}

// Also serves as the test for modifying an object and for changing a group's members, so a new
// condition here affects those commands too. Each outcome is traced with its reason, and the null
// test must stay ahead of the line that reads the name.
bool TforObjectSelectV2::ObjectCanBeDeleted(TFWObjectV2* object) const
{
    auto decide = [](bool result, const std::string& why) {
        DebugTrace("#>> ObjectCanBeDeleted" + why, 0, false);
        return result;
    };
    if (!editorMode_)
        return decide(false, "(FWObj) : False - not Self.FEditorMode");
    if (!object)
        return decide(false, "(FWObj) : False - not Assigned(FWObj)");
    const std::string name = "(`" + object->GetName() + "`)";
    if (object->IsNone || object->Kind == fwoNONE)
        return decide(false, name + " : False - IsObjectNone(FWObj)");
    if (object->IsAny || object->Kind == fwoANY)
        return decide(false, name + " : False - IsObjectAny(FWObj)");
    if (object->ReadOnly)
        return decide(false, name + " : False - FWObj.IsReadOnly");
    // Global objects need a right of their own; a session with only the ordinary object right can
    // change local objects but not these.
    if (object->GetGlobal() && !(session_->GetSessionLevel() & kLevelCkObject))
        return decide(false, name + " : False - not (ulFWAUTH_LEVEL_CK_OBJECT in FSession.SessionLevel)");
    return decide(true, name + " : True");
}

std::vector<const TforObjectSelectV2::TNode*> TforObjectSelectV2::SelectedNodes() const
{
    // The selection model does not promise tree order, so the selected rows are first gathered in
    // a set, and the tree is then walked from the top, picking out those found in it. A parent
    // therefore comes before its children in the result.
    std::set<const TNode*> chosen;
    for (const QModelIndex& index : vstObjectDB->selectionModel()->selectedRows())
        chosen.insert(model_->NodeOf(index));
    // In the order of the tree.
    std::vector<const TNode*> nodes;
    std::function<void(const std::vector<std::unique_ptr<TNode>>&)> walk = [&](const auto& rows) {
        for (const auto& row : rows) {
            if (chosen.count(row.get()))
                nodes.push_back(row.get());
            walk(row->Children);
        }
    };
    walk(model_->Roots());
    return nodes;
}

TFWObjectV2* TforObjectSelectV2::FocusedObject() const
{
    const TNode* node = model_->NodeOf(vstObjectDB->currentIndex());
    // A root row has no parent and yields null, as does having no current row, so callers must
    // test the result before using it.
    return node && node->Parent ? node->Data.Object : nullptr;
}

// Central rule for what the user may do now. It reads the session rights, the selection and the
// focused object, sets the buttons, and then copies their states to the matching menu entries so
// that the two cannot disagree.
void TforObjectSelectV2::UpdateButtons()
{
    // Locked controls stay disabled; the last unlock comes back here.
    if (lockCount_ > 0 || refreshing_)
        return;
    const bool newAllowed = NewAllowed();
    const uint32_t level = session_->GetSessionLevel();
    bmNew->setEnabled(newAllowed && miNew && !miNew->actions().isEmpty());
    if (miNew)
        for (QAction* item : miNew->actions()) {
            const auto kind = TFWObjectType(item->data().toInt());
            const bool users = kind == fwoUSER || kind == fwoUSERGROUP;
            // With the modify and user rights but no object right, New stays open, yet only its
            // user and user group entries are enabled.
            item->setEnabled(newAllowed && (level & (users ? kLevelUser : kLevelObject)));
        }

    const std::vector<const TNode*> selected = SelectedNodes();
    bool deletable = newAllowed;
    for (const TNode* node : selected) {
        if (!deletable)
            break;
        // A row two levels below a root is a member inside a group. Deleting it changes the group,
        // not the member, so the group is the object that must be changeable. For host h shown
        // under group G, the test is made on G.
        const bool member = node->Parent && node->Parent->Parent;
        deletable = ObjectCanBeDeleted(member ? node->Parent->Data.Object : node->Data.Object);
    }
    bDelete->setEnabled(deletable);

    TFWObjectV2* focused = FocusedObject();
    const bool editable = newAllowed && focused && !IsPseudo(*focused);
    // The test of editable comes first because it proves that focused is not null; the later terms
    // dereference it.
    const bool modify = editable && selected.size() < 2 && !IsGroupKind(focused->Kind)
                        && ((wizardKinds_ >> focused->Kind) & 1u) && ObjectCanBeDeleted(focused);
    bModify->setEnabled(modify);
    bDuplicate->setEnabled(editable && focused->Kind == fwoUSER && selected.size() == 1 && userEditor_);
    // Service groups and user groups cannot be put into another group, while a plain group can be
    // a member of a plain group.
    miAddTo->setEnabled(editable && focused->Kind != fwoSERVICEGROUP && focused->Kind != fwoUSERGROUP);

    const bool checks = session_->GetCommandVersion() >= kUsageChecks;
    bCheck->setVisible(checks);
    bool check = checks && focused && !IsPseudo(*focused) && selected.size() < 2;
    if (check) {
        const bool users = focused->Kind == fwoUSER || focused->Kind == fwoUSERGROUP;
        // The right needed depends on the object: the user right for users and user groups, the
        // separate global right for other global objects, and the object right for the rest.
        check = users ? (level & kLevelUser) : focused->GetGlobal() ? (level & kLevelCkObject) : (level & kLevelObject);
    }
    bCheck->setEnabled(check);
    bExport->setEnabled(true);
    bImport->setEnabled(newAllowed);
    // Appliances from command version 3 on hide no dummy objects.
    if (session_->GetCommandVersion() >= 3)
        for (QWidget* box : {cbHideDummyHosts, cbHideDummyNetworks, cbHideDummyRanges})
            box->hide();
    bIPResolve->setEnabled(newAllowed && containers_[fwoHOST]
                           && (ChosenKind() == fwoHOST || ChosenKind() == fwoANY));
    // One row that is not a manual host is enough to hide the entry, and so is an empty selection.
    bool manualHosts = newAllowed && !selected.empty();
    for (const TNode* node : selected)
        manualHosts = manualHosts && IsManualHost(node->Data.Object);
    for (QAction* item : pmEditors->actions()) {
        if (item->objectName() == "miIPResolve")
            item->setVisible(manualHosts);
        if (item->objectName() == "miModify")
            item->setEnabled(bModify->isEnabled());
        else if (item->objectName() == "miDelete")
            item->setEnabled(bDelete->isEnabled());
        else if (item->objectName() == "miDuplicate")
            item->setEnabled(bDuplicate->isEnabled());
        else if (item->objectName() == "miCheck") {
            item->setVisible(checks);
            item->setEnabled(bCheck->isEnabled());
        }
    }
}

// Runs before the context menu opens. UpdateButtons sets the general states first; the Add to
// submenus are then filled from the current groups, and the states are narrowed to fit the
// selection.
void TforObjectSelectV2::pmEditorsPopup()
{
    UpdateButtons();
    // One entry per group that may change, captioned as the user knows it.
    auto fill = [this](QMenu* menu, TFWObjectsContainer* groups, bool scopeMark) {
        const QList<QAction*> entries = menu->actions();
        for (qsizetype i = menu == miAddToUserGroups ? 1 : 2; i < entries.size(); ++i)
            delete entries[i];
        // A family without a bound container gets no group entries.
        if (!groups)
            return;
        for (int i = 0; i < groups->Count(); ++i) {
            TFWObjectV2* group = groups->Item(i);
            if (group->ReadOnly)
                continue;
            const std::string caption = scopeMark ? group->GetDisplayName() + (group->GetGlobal() ? " (G)" : " (L)")
                                                  : group->GetName();
            // The entry keeps a bare pointer to its group, which is why the list is built anew at
            // each opening instead of being kept across refreshes.
            menu->addAction(AnsiToQString(caption), this, [this, group] { AddToGroup(*group); });
        }
    };
    fill(miAddToGroups, containers_[fwoGROUP], true);
    fill(miAddToServiceGroups, containers_[fwoSERVICEGROUP], true);
    fill(miAddToUserGroups, containers_[fwoUSERGROUP], false);

    // One family among the selected rows: the focused object decides.
    std::set<int> families;
    // Kinds that can share a group count as one family: a host and a network give {1}, and Add to
    // stays usable, while a host and a user give {0, 1}, and it is disabled. Root rows and
    // placeholders do not count.
    for (const TNode* node : SelectedNodes())
        if (node->Parent && node->Data.Object && !IsPseudo(*node->Data.Object)) {
            const TFWObjectType kind = node->Data.Object->Kind;
            families.insert(kind == fwoUSER                                                        ? 0
                            : kind == fwoHOST || kind == fwoRANGE || kind == fwoNETWORK || kind == fwoGROUP ? 1
                            : kind == fwoSERVICE                                                   ? 2
                                                                                                   : 3);
        }
    // "IP Resolving": for manual hosts (the button rule), and shown for one host.
    QAction* resolve = pmEditors->findChild<QAction*>("miIPResolve");
    TFWObjectV2* focused = FocusedObject();
    if (families.size() > 1 || !focused) {
        miAddTo->setEnabled(false);
        return;
    }
    const TFWObjectType kind = focused->Kind;
    if (kind == fwoHOST && SelectedNodes().size() == 1) {
        // For a single host the entry appears even when the address is not set by hand, but is
        // then greyed; for several rows the result of UpdateButtons stands.
        resolve->setVisible(true);
        resolve->setEnabled(IsManualHost(focused));
    }
    const bool hostLike = kind == fwoHOST || kind == fwoRANGE || kind == fwoNETWORK || kind == fwoGROUP;
    if (kind == fwoPROTOCOL)
        miAddTo->setEnabled(false);
    if (kind == fwoUSER || hostLike || kind == fwoSERVICE) {
        // Just one of the three submenus is enabled, the one whose groups can hold the focused
        // kind.
        miAddToUserGroups->setEnabled(kind == fwoUSER);
        miAddToGroups->setEnabled(hostLike);
        miAddToServiceGroups->setEnabled(kind == fwoSERVICE);
    }
}

// Common end of the editing commands. The containers are bound before the display is drawn from
// them, and the buttons come last because they depend on the rows and the focus the refresh
// leaves. A caller that wants a certain object treated specially sets request_.Objects beforehand.
void TforObjectSelectV2::RefreshChosenKinds()
{
    lastGeneralRequest_ = false;
    BindContainers();
    RefreshDisplay(nullptr);
    UpdateButtons();
}

// The object pointer works both ways: null on entry asks for a new object, which the wizard stores
// there, and an existing object is passed in to be edited. The result is false when no wizard is
// set.
bool TforObjectSelectV2::RunWizard(TFWObjectType kind, TFWObjectV2*& object)
{
    if (!wizards_)
        return false;
    // The destructor releases the lock on every way out, including an exception from the wizard; a
    // lock left behind would keep UpdateButtons returning early.
    struct TLock {
        TforObjectSelectV2* window;
        ~TLock() { window->UnlockControls(); }
    };
    LockControls();
    TLock lock{this};
    return wizards_(kind, object);
}

void TforObjectSelectV2::miNewClick(TFWObjectType kind)
{
    TFWObjectV2* created = nullptr;
    if (!RunWizard(kind, created) || !created)
        return;
    // The wizard committed the object: the appliance holds it, confirmed below or not.
    modified_ = true;
    // A new user goes straight on to the full editor, opened with the authentication method of the
    // session's LDAP settings. Its answer is not needed, because the user already exists.
    if (kind == fwoUSER && userEditor_) {
        const uint8_t method = OFWUsersV5_0::TFWUser::ParseAuthMethod(session_->GetLdapInfo().Method);
        LockControls();
        userEditor_(static_cast<TFWUserV2&>(*created), false, method, true);
        UnlockControls();
    }
    if (kind == fwoUSER)
        lastGeneralRequest_ = false;
    // The old selection is dropped before the refresh, so that the new object does not join rows
    // chosen earlier.
    vstObjectDB->selectionModel()->clear();
    request_.Objects = {created};
    RefreshChosenKinds();
    vstObjectDB->setFocus();
}

void TforObjectSelectV2::miModifyClick()
{
    TFWObjectV2* object = FocusedObject();
    // The button state stands for the whole rule worked out in UpdateButtons, so the menu entry
    // and the button obey the same conditions.
    if (!object || !bModify->isEnabled())
        return;
    bModify->setEnabled(false);
    ModifyObject(*object);
}

// Also called from the dependent deletion window, not only from the Modify command, so it checks
// the rights itself instead of relying on the button state.
void TforObjectSelectV2::ModifyObject(TFWObjectV2& edit)
{
    TFWObjectV2* object = &edit;
    bool changed = false;
    if (object->Kind == fwoUSER) {
        if (!userEditor_)
            return;
        // Users can be looked at without the right to change them.
        const bool readOnly = !editorMode_ || !(session_->GetSessionLevel() & kLevelModify);
        LockControls();
        // The editor's confirmation counts as a change only when it was opened for writing;
        // looking at a user must not lead to an activation at close.
        changed = userEditor_(static_cast<TFWUserV2&>(*object), readOnly, 0, false) && !readOnly;
        UnlockControls();
        if (changed)
            lastGeneralRequest_ = false;
    } else if ((wizardKinds_ >> object->Kind) & 1u && ObjectCanBeDeleted(object)) {
        TFWObjectV2* edited = object;
        changed = RunWizard(object->Kind, edited);
    }
    if (changed) {
        modified_ = true;
        object->InterfaceColor = clNone;
        // The holders are looked up after the edit, by the object's current member name, and lose
        // their colour along with the object.
        for (TFWObjectV2* group : FamilyGroupsHolding(session_->GetObjectList(), *object))
            group->InterfaceColor = clNone;
        request_.Objects = {object};
        RefreshChosenKinds();
    }
    UpdateButtons();
}

void TforObjectSelectV2::miDuplicateClick()
{
    TFWObjectV2* focused = FocusedObject();
    // The button test also covers the user editor: Duplicate is enabled only when userEditor_ is
    // set, and calling an empty std::function would throw.
    if (!focused || focused->Kind != fwoUSER || !bDuplicate->isEnabled())
        return;
    TFWUserV2* copy = static_cast<TFWUserV2&>(*focused).Duplicate();
    if (!copy)
        return;
    // Mail, given name and phone belong to one person, so the copy starts without them.
    copy->SetMail("");
    copy->SetGivenName("");
    copy->SetPhone("");
    LockControls();
    const bool confirmed = userEditor_(*copy, false, 0, false);
    UnlockControls();
    if (!confirmed) {
        // The copy is already in the user list while the editor is open, so a cancelled dialog has
        // to take it out again.
        session_->GetObjectList().GetUsers().RemoveObject(*copy);
        UpdateButtons();
        return;
    }
    lastGeneralRequest_ = false;
    modified_ = true;
    vstObjectDB->selectionModel()->clear();
    request_.Objects = {copy};
    RefreshChosenKinds();
}

void TforObjectSelectV2::miCheckClick()
{
    TFWObjectV2* object = FocusedObject();
    if (!object || IsPseudo(*object))
        return;
    bCheck->setEnabled(false);
    TFWObjectUsage usage;
    // Only the window matters here; the result and the usage record are not read, unlike in
    // DeleteObjects, where they decide whether the deletion goes on.
    CheckObjectUsage(*object, usage, 2, fullEdition_);
    request_.Objects = {object};
    RefreshChosenKinds();
}

// Adds every selected object that fits the group, then commits the group once for all of them.
// Objects of a kind the group cannot hold are passed over without a message, and nothing is
// committed when no member was added.
void TforObjectSelectV2::AddToGroup(TFWObjectV2& group)
{
    std::vector<TFWObjectV2*> objects;
    for (const TNode* node : SelectedNodes())
        if (node->Parent && node->Data.Object && !IsPseudo(*node->Data.Object))
            objects.push_back(node->Data.Object);
    bool added = false;
    for (TFWObjectV2* object : objects) {
        if (group.Kind == fwoGROUP) {
            auto& target = static_cast<TFWGroupV2&>(group);
            const bool itself = object->GetDisplayName() == group.GetDisplayName();
            // Looks both ways through nested groups. If A holds B, adding A to B is refused
            // because A already contains B deep down; an object that is already somewhere inside
            // the target is refused as well. The remaining objects are still tried.
            const bool cycle = target.HasMemberDeep(object->GetDisplayName())
                               || (object->Kind == fwoGROUP
                                   && static_cast<TFWGroupV2*>(object)->HasMemberDeep(group.GetDisplayName()));
            if (itself || cycle) {
                DebugTrace(itself ? "Object : cannot add group to itself"
                                  : "Object : already member of this group or recursion",
                           0, false);
                session_->ShowMessage(Message(1841), 1, 0);
                continue;
            }
            // AddMember stands on the left on purpose: with the operands swapped, the short
            // circuit would skip every object after the first one added.
            added = target.AddMember(*object) || added;
        } else if (group.Kind == fwoSERVICEGROUP && object->Kind == fwoSERVICE) {
            added = static_cast<TFWServiceGroupV2&>(group).AddMember(static_cast<TFWServiceV2&>(*object)) || added;
        } else if (group.Kind == fwoUSERGROUP && object->Kind == fwoUSER) {
            added = static_cast<TFWUserGroupV2&>(group).AddMember(static_cast<TFWUserV2&>(*object)) || added;
        }
    }
    if (!added)
        return;
    LockControls();
    const bool committed = group.Commit();
    UnlockControls();
    if (committed)
        modified_ = true;
    request_.Objects = {&group};
    RefreshChosenKinds();
}

// Creates the group with its wizard and hands it to AddToGroup, which reads the selection from the
// tree. The selection must therefore not be cleared or refreshed in between, as miNewClick does
// after creating an object.
void TforObjectSelectV2::AddToNewGroup(TFWObjectType kind)
{
    TFWObjectV2* focused = FocusedObject();
    if (!focused)
        return;
    TFWObjectV2* group = nullptr;
    if (kind == fwoUSERGROUP) {
        // The focused user is the group's first member.
        if (focused->Kind != fwoUSER || !userGroupWizard_)
            return;
        LockControls();
        const bool created = userGroupWizard_(group, static_cast<TFWUserV2&>(*focused));
        UnlockControls();
        if (!created || !group)
            return;
    } else if (!RunWizard(kind, group) || !group) {
        return;
    }
    modified_ = true;
    AddToGroup(*group);
}

void TforObjectSelectV2::miIPResolveClick()
{
    std::vector<TFWHostV2*> hosts;
    for (const TNode* node : SelectedNodes())
        if (IsManualHost(node->Data.Object))
            hosts.push_back(static_cast<TFWHostV2*>(node->Data.Object));
    ResolveHosts(hosts);
}

// Unlike the menu command, this goes through the whole host container, whatever is selected, and
// picks out the manual hosts.
void TforObjectSelectV2::bIPResolveClick()
{
    std::vector<TFWHostV2*> hosts;
    if (TFWObjectsContainer* container = containers_[fwoHOST])
        for (int i = 0; i < container->Count(); ++i)
            if (IsManualHost(container->Item(i)))
                hosts.push_back(static_cast<TFWHostV2*>(container->Item(i)));
    ResolveHosts(hosts);
}

// Resolves the hosts one after another. New addresses change only the objects in memory and set
// saveNeeded_, so FormClose can still ask whether to keep them or load the old state again.
void TforObjectSelectV2::ResolveHosts(const std::vector<TFWHostV2*>& hosts)
{
    if (hosts.empty())
        return;
    LockControls();
    IWaitForm* wait = session_->WaitForm();
    TWaitScope scope(wait, Message(1783));
    // Each name is looked up on the resolver thread; the window waits, its
    // controls locked, without taking the user's input meanwhile.
    TZELResolver resolver;
    std::string failed;
    for (TFWHostV2* host : hosts) {
        if (wait)
            wait->SetText(Message(1783) + host->GetName());
        // The loop, answer and flag are new for each host, so a failed lookup cannot pick up the
        // address of the host before it. The handler refers to these locals and is replaced in the
        // next round before another name is looked up.
        QEventLoop loop;
        std::string answer;
        bool success = false;
        resolver.SetOnNameResolved([&](const std::string&, const std::string& found, bool ok) {
            answer = found;
            success = ok;
            loop.quit();
        });
        resolver.ResolveName(host->GetName());
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // A successful lookup is not enough; the answer must also be a valid address. Otherwise
        // the host keeps its old address and its name joins the list shown at the end, such as
        // "alpha, beta".
        if (success && IsValidIPAddress(answer)) {
            host->SetAddress(answer);
            saveNeeded_ = true;
        } else {
            failed += (failed.empty() ? "" : ", ") + host->GetName();
        }
    }
    UnlockControls();
    if (!failed.empty())
        session_->ShowMessage(Message(1784) + failed, 1, 0);
    RefreshDisplay(nullptr);
}

// The place of a row decides what Delete means. Host h selected under group G is only taken out of
// G, while h selected directly under its root is deleted itself. Root rows and placeholders are
// ignored.
void TforObjectSelectV2::miDeleteClick()
{
    std::vector<std::pair<TFWObjectV2*, TFWObjectV2*>> members; // (member, group)
    std::vector<TFWObjectV2*> objects;
    for (const TNode* node : SelectedNodes()) {
        if (!node->Parent || !node->Data.Object || IsPseudo(*node->Data.Object))
            continue;
        if (node->Parent->Parent)
            members.emplace_back(node->Data.Object, node->Parent->Data.Object);
        else
            objects.push_back(node->Data.Object);
    }
    if (members.empty() && objects.empty())
        return;
    LockControls();
    try {
        // Members go first: the pairs hold pointers to objects and groups that DeleteObjects may
        // delete right after.
        RemoveMembers(members);
        DeleteObjects(objects);
    } catch (...) {
        UnlockControls();
        throw;
    }
    UnlockControls();
    RefreshChosenKinds();
}

// Pairs whose group may not be changed are dropped before the first question, so the user is not
// asked about something that cannot be done and the progress counts only real work.
void TforObjectSelectV2::RemoveMembers(const std::vector<std::pair<TFWObjectV2*, TFWObjectV2*>>& pairs)
{
    std::vector<std::pair<TFWObjectV2*, TFWObjectV2*>> kept;
    for (const auto& pair : pairs)
        if (ObjectCanBeDeleted(pair.second))
            kept.push_back(pair);
    if (kept.empty())
        return;
    IWaitForm* wait = session_->WaitForm();
    TWaitScope scope(wait, Message(735));
    bool suppressed = false, answer = true;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (wait)
            wait->SetProgress(int64_t(i), 0, int64_t(kept.size()) - 1);
        auto [member, group] = kept[i];
        // Once the question is suppressed, the last answer holds for the remaining pairs: a yes
        // removes them all without asking, and a no skips them all.
        if (!suppressed)
            answer = AskWithCheck(Fmt(2124, {member->GetName(), group->GetName()}), true, suppressed);
        if (!answer)
            continue;
        // A user group may not become empty, so its last member is kept and the user is told why.
        if (group->Kind == fwoUSERGROUP && static_cast<TFWUserGroupV2*>(group)->GetMembers().Count() == 1) {
            session_->ShowMessage(Message(250), 1, 0);
            continue;
        }
        if (RemoveFromGroup(*group, MemberNameOf(*member)) && group->Commit())
            modified_ = true;
    }
}

// Each group is committed as soon as the object is out of it. The first failed commit ends the
// work with false, and DeleteOne then leaves the object itself in place.
bool TforObjectSelectV2::RemoveFromFamilyGroups(TFWObjectV2& object)
{
    const std::string name = MemberNameOf(object);
    for (TFWObjectV2* group : FamilyGroupsHolding(session_->GetObjectList(), object)) {
        if (!RemoveFromGroup(*group, name))
            continue;
        if (!group->Commit())
            return false;
        modified_ = true;
    }
    return true;
}

// Works on its own copy of the list, which is filtered, shortened and reordered on the way. Where
// the appliance supports usage checks, a single object goes through the usage window and several
// go through the dependent deletion window; older appliances go straight to the questions of
// DeleteOne.
void TforObjectSelectV2::DeleteObjects(std::vector<TFWObjectV2*> objects)
{
    std::erase_if(objects, [this](TFWObjectV2* object) { return !ObjectCanBeDeleted(object); });
    if (objects.empty())
        return;
    bool force = false;
    if (session_->GetCommandVersion() >= kUsageChecks && objects.size() == 1) {
        TFWObjectUsage usage;
        const int outcome = CheckObjectUsage(*objects.front(), usage, 4, true);
        if (outcome == coCancelled)
            return;
        // No window: only an object known to be unused is deleted without forcing.
        if (outcome == coNotShown && usage.Status != 1)
            return;
        force = outcome == coForced;
    } else if (session_->GetCommandVersion() >= kUsageChecks) {
        // The window gets ModifyObject as a callback, so that an object can be edited from within
        // it. The list is tested again afterwards, as nothing may be left to delete.
        ShowDependentDeletion(objects, [this](TFWObjectV2& object) { ModifyObject(object); });
        force = true;
        if (objects.empty())
            return;
    }
    IWaitForm* wait = session_->WaitForm();
    TWaitScope scope(wait, Message(735));
    // User groups move to the end, and the loop below runs backwards, so they are deleted first.
    // With user A, group G and user B, the order becomes A, B, G, and the deletions run G, B, A.
    // By the time the users are reached, G is gone and raises no question about its last member.
    std::stable_partition(objects.begin(), objects.end(),
                          [](TFWObjectV2* object) { return object->Kind != fwoUSERGROUP; });
    bool cancelled = false;
    if (wait)
        wait->SetCancelHandler([&cancelled] { cancelled = true; });
    TDeleteQuestions questions;
    int64_t done = 0;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        // Lets a click on the cancel button arrive between two objects. A deletion already begun
        // is finished; the objects not yet reached stay.
        ProcessPendingMessages();
        if (cancelled)
            break;
        DeleteOne(**it, force, questions);
        if (wait)
            wait->SetProgress(++done, 0, int64_t(objects.size()));
    }
    // The handler refers to the local flag, so it must be removed before this function returns.
    if (wait)
        wait->SetCancelHandler({});
}

bool TforObjectSelectV2::DeleteOne(TFWObjectV2& object, bool force, TDeleteQuestions& q)
{
    // A suppressed no ends the matter for every later object of the same command, without another
    // question.
    if ((q.groupSuppressed && !q.groupAnswer) || (q.deletionSuppressed && !q.deletionAnswer))
        return false;
    TFWObjectV2List& objects = session_->GetObjectList();
    // Every question is asked before anything changes.
    if (!q.groupSuppressed && !FamilyGroupsHolding(objects, object).empty()) {
        q.groupAnswer = AskWithCheck(Fmt(1745, {object.GetName()}), true, q.groupSuppressed);
        if (!q.groupAnswer)
            return false;
    }
    std::vector<TFWObjectV2*> emptiedGroups;
    if (object.Kind == fwoUSER) {
        const std::vector<TFWObjectV2*> groups = FamilyGroupsHolding(objects, object);
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            auto* group = static_cast<TFWUserGroupV2*>(*it);
            // One read-only group is enough to refuse the user's deletion, since the user could
            // not be taken out of it.
            if (group->ReadOnly)
                return false;
            // Only groups in which this user is the sole member need care, as they would be left
            // empty. They are collected here and deleted later, once all the questions are
            // answered.
            if (group->GetMembers().Count() != 1)
                continue;
            if (!ObjectCanBeDeleted(group))
                return false;
            if (!q.userGroupSuppressed)
                q.userGroupAnswer = AskWithCheck(Fmt(227, {group->GetName()}), true, q.userGroupSuppressed);
            if (!q.userGroupAnswer) {
                session_->ShowMessage(Message(250), 2, 0);
                return false;
            }
            emptiedGroups.push_back(group);
        }
    }
    if (!q.deletionSuppressed) {
        // No is the default button here, unlike in the two group questions, because this is the
        // final confirmation.
        q.deletionAnswer = AskWithCheck(Fmt(226, {object.GetName()}), false, q.deletionSuppressed);
        if (!q.deletionAnswer)
            return false;
    }
    // From here on the order matters: first the groups that would be empty, then the user's place
    // in the remaining groups, and last the object. RemoveFromFamilyGroups looks up the holders
    // afresh, so it works on the groups that are left. Each step that succeeds sets modified_, so
    // even a deletion that stops halfway is activated at close.
    for (TFWObjectV2* group : emptiedGroups) {
        if (!objects.DeleteObject(*group, true, force))
            return false;
        modified_ = true;
    }
    if (!RemoveFromFamilyGroups(object))
        return false;
    if (!objects.DeleteObject(object, true, force))
        return false;
    modified_ = true;
    return true;
}

void TforObjectSelectV2::bImportClick()
{
    LockControls();
    if (!ShowObjectsImportWizard(session_)) {
        UnlockControls();
        return;
    }
    // What the wizard created is on the appliance: read back, and activated at close.
    modified_ = true;
    lastGeneralRequest_ = false;
    // The lists are reloaded before the containers are bound again, so that the refresh after the
    // unlock shows what the import created.
    session_->GetObjectList().ResetAndLoad();
    BindContainers();
    UnlockControls();
    RefreshFromControl(bImport);
}

// Builds two lists, every object below the roots and the selected ones, and lets the user choose
// between them when they differ. The sets keep an object from being written twice when it is
// reached both through its root and through its own row.
void TforObjectSelectV2::bExportClick()
{
    // The rows to export: a root row stands for every row below it.
    std::vector<TFWObjectV2*> all, chosen;
    std::set<TFWObjectV2*> inAll, inChosen;
    auto add = [](std::vector<TFWObjectV2*>& list, std::set<TFWObjectV2*>& seen, TFWObjectV2* object) {
        if (object && !IsPseudo(*object) && seen.insert(object).second)
            list.push_back(object);
    };
    int rowsBelowRoots = 0;
    for (const auto& root : model_->Roots())
        for (const auto& row : root->Children) {
            ++rowsBelowRoots;
            add(all, inAll, row->Data.Object);
        }
    const std::vector<const TNode*> selected = SelectedNodes();
    for (const TNode* node : selected) {
        if (!node->Parent)
            for (const auto& row : node->Children)
                add(chosen, inChosen, row->Data.Object);
        else if (!node->Parent->Parent)
            add(chosen, inChosen, node->Data.Object);
    }
    if (rowsBelowRoots == 0) {
        session_->ShowMessage(Message(1842), 1, 0);
        return;
    }
    std::vector<TFWObjectV2*>* exported = &all;
    if (selected.empty()) {
        if (!ZelConfirm(Message(1811)))
            return;
    } else if (chosen.size() < all.size()) {
        if (!ZelConfirm(Message(1812)))
            exported = &chosen;
    }
    if (exported->empty()) {
        session_->ShowMessage(Message(1843), 0, 0);
        return;
    }
    // Only a target that cannot be written brings the file dialog back. Cancelling ends the
    // command, and so does an attempt to save, whether it succeeds or reports an error.
    for (;;) {
        const TPath file = ChooseExportFile ? ChooseExportFile() : ChooseFile(this);
        if (file.empty())
            return;
        if (!IsWritableTarget(file)) {
            session_->ShowMessage(Fmt(2254, {PathToAnsi(file)}), 2, 0);
            continue;
        }
        LockControls();
        try {
            SaveObjectFile(*exported, file);
        } catch (const std::exception& error) {
            session_->ShowMessage(error.what(), 1, 0);
        }
        UnlockControls();
        return;
    }
}

void TforObjectSelectV2::done(int result)
{
    // The base class may leave the window open, so the closing work runs only when the window has
    // really disappeared.
    TforBasic::done(result);
    if (!isVisible())
        FormClose();
}

void TforObjectSelectV2::FormClose()
{
    if (saveNeeded_) {
        saveNeeded_ = false;
        TFWObjectV2List& objects = session_->GetObjectList();
        ISessionUi* ui = SessionUi();
        // Addresses found by IP Resolving are still only in memory at this point. A yes commits
        // them and marks the session as modified, so that the activation below takes them in; a
        // no, or having no user interface to ask through, discards them by loading the objects
        // again.
        if (ui && ui->Confirm(Message(1781), 2, 0, Message(1782), true)) {
            objects.CommitAll();
            modified_ = true;
        } else {
            objects.ResetAndLoad();
        }
    }
    if (!modified_ || !(session_->GetSessionLevel() & kLevelModify))
        return;
    TWaitScope scope(session_->WaitForm(), Message(723));
    session_->GetObjectList().Activate();
    // Cleared after the activation, so that closing the window again without new changes does not
    // activate a second time.
    modified_ = false;
}
