/*
 * Runs a modal dialog in which the user picks a user part and an address part, shown as user@host.
 * ExecuteHostObjectSelectV5 loads the object base if it is empty, runs the dialog and copies the
 * result back after OK. The dialog edits its own copy, work_: rows set the two read-only edits,
 * and the edits' textChanged handlers write the stored names into work_. Filling and preselecting
 * therefore run under signal blockers, so that rebuilding a grid does not change the choice. The
 * object editor can be opened from here, after which the pages are rebuilt.
 */
#include "firewall/modules/ObjectsDB/src/FHostObjectSelectV5.h"

#include "firewall/modules/ObjectsDB/src/FUserListsV5.h"
#include "firewall/modules/ObjectsDB/src/OObjectCmd.h"
#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/ObjectsDB/src/ObjectGridV5.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"
#include "platform/ModulePath.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <dlfcn.h>

using namespace OFWObjectsV5_0;

using namespace objectsui;

namespace {

// These texts serve both as display text and as markers that the code compares against, so a row,
// an edit and NameOf must use exactly the same string.
const QString kAny = "<Any>";
const QString kNoAuth = "<No Auth>";

// Looks the text up at each call, so nothing depends on messages being available during static
// initialisation.
QString NoneText()
{
    return Q(Message(209));
}

// True for the row texts that stand for no object in the base. kNoAuth is left out because it
// belongs to the user edit, while AddressObject tests address names.
bool IsPseudo(const QString& text)
{
    return text == kAny || text == NoneText();
}

// The name a choice stores for the text an edit shows.
std::string NameOf(const QString& text)
{
    // "<Any>" is stored as "any", while the none text and "<No Auth>" are both stored as an empty
    // name. showEvent does the reverse for the user, where an empty name comes back as "<No
    // Auth>".
    if (text == kAny)
        return "any";
    if (text == NoneText() || text == kNoAuth)
        return {};
    return QStringToAnsi(text);
}

// Object kind by tab index, in the order the constructor adds the tabs. PageOfKind searches it
// backwards: kind 6 stands at index 3, the host group tab. Adding or moving a tab means changing
// this table and the pages array in the constructor as well.
constexpr uint8_t kPageKinds[] = {0, 5, 1, 6, 2, 7};

} // namespace

// Copies select into work_, so the caller's selection stays untouched until OK. The mask drops the
// top bit of the initial kind: 0x85 becomes 5, which PageOfKind can find.
TdlgHostObjectSelect::TdlgHostObjectSelect(TFirewallSession* session, const TFWObjectSelectConfig& select,
                                           uint8_t initialKind, THostObjectFilterV5 filter, QWidget* owner)
    : TforBasic(owner), session_(session), work_(select), initialKind_(initialKind & 0x7F), filter_(std::move(filter))
{
    setObjectName("dlgHostObjectSelect");
    setWindowTitle("Objects selection");
    auto* layout = new QVBoxLayout(ClientArea());

    auto* top = new QHBoxLayout();
    edUserName = new QLineEdit(ClientArea());
    edUserName->setObjectName("edUserName");
    edUserName->setReadOnly(true);
    edUserName->setFixedWidth(137);
    labAt = new QLabel("@", ClientArea());
    labAt->setObjectName("labAt");
    edHostName = new QLineEdit(ClientArea());
    edHostName->setObjectName("edHostName");
    edHostName->setReadOnly(true);
    top->addWidget(edUserName);
    top->addWidget(labAt);
    top->addWidget(edHostName, 1);
    layout->addLayout(top);

    ChoicePagesV5(ClientArea(), layout, pcMain, labNoObjects);

    frmUserList = new TfrmUserListV5();
    frmUserGroupList = new TfrmUserGroupListV5();
    grHost = new TObjectGridV5("grHost", {"Name", "Address", "Comment"},
                               {TColumnOrderV5::Text, TColumnOrderV5::Address, TColumnOrderV5::Text}, nullptr);
    grHostGroup = new TObjectGridV5("grHostGroup", {"Name", "Comment"}, {TColumnOrderV5::Text, TColumnOrderV5::Text},
                                    nullptr);
    grNetwork = new TObjectGridV5(
        "grNetwork", {"Name", "Address", "Netmask", "Comment"},
        {TColumnOrderV5::Text, TColumnOrderV5::Address, TColumnOrderV5::Address, TColumnOrderV5::Text}, nullptr);
    grNetworkGroup = new TObjectGridV5("grNetworkGroup", {"Name", "Comment"},
                                       {TColumnOrderV5::Text, TColumnOrderV5::Text}, nullptr);
    // The tabs are added below in this same order, and their indexes are what the pg constants,
    // kPageKinds and Search's page argument rely on.
    tsUser = new TObjectPageV5("tsUser", "edUserSearch", frmUserList, pcMain);
    tsUserGroup = new TObjectPageV5("tsUserGroup", "edUserGroupSearch", frmUserGroupList, pcMain);
    tsHost = new TObjectPageV5("tsHost", "edHostSearch", grHost, pcMain);
    tsHostGroup = new TObjectPageV5("tsHostGroup", "edHostGroupSearch", grHostGroup, pcMain);
    tsNetwork = new TObjectPageV5("tsNetwork", "edNetworkSearch", grNetwork, pcMain);
    tsNetworkGroup = new TObjectPageV5("tsNetworkGroup", "edNetworkGroupSearch", grNetworkGroup, pcMain);
    pcMain->addTab(tsUser, "User");
    pcMain->addTab(tsUserGroup, "User group");
    pcMain->addTab(tsHost, "Host");
    pcMain->addTab(tsHostGroup, "Host group");
    pcMain->addTab(tsNetwork, "Network");
    pcMain->addTab(tsNetworkGroup, "Network group");

    operators_ = new QButtonGroup(this);
    QHBoxLayout* bottom =
        OperatorRowV5(ClientArea(), operators_, {{&btOpEq, "btOpEq", "="}, {&btOpNe, "btOpNe", "!="}}, butEdit);
    layout->addLayout(bottom);

    // idClicked reports user clicks but not setChecked calls, so code that checks a button itself
    // must also set work_.Operator, as UpdateOperators does.
    connect(operators_, &QButtonGroup::idClicked, this, [this](int id) { work_.Operator = uint8_t(id); });
    connect(butEdit, &QPushButton::clicked, this, &TdlgHostObjectSelect::EditObjects);
    connect(edHostName, &QLineEdit::textChanged, this, [this](const QString& text) { work_.AddressName = NameOf(text); });
    // Besides storing the name, remembers the text for the user or user group tab that is current.
    // The two tabs share one edit, and PageChanged puts the remembered text back when its tab
    // returns.
    connect(edUserName, &QLineEdit::textChanged, this, [this](const QString& text) {
        work_.UserName = NameOf(text);
        if (pcMain->currentIndex() == pgUser)
            userPageText_ = text;
        else if (pcMain->currentIndex() == pgUserGroup)
            userGroupPageText_ = text;
    });
    for (TObjectGridV5* grid : {grHost, grHostGroup, grNetwork, grNetworkGroup}) {
        connect(grid, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* item) { ObjectFocused(item); });
        connect(grid, &QTreeWidget::itemClicked, this,
                [this, grid](QTreeWidgetItem* item) { ObjectClicked(*grid, item); });
        connect(grid, &QTreeWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    }
    connect(frmUserList->Grid, &QTreeWidget::currentItemChanged, this, [this] { UserFocused(); });
    connect(frmUserList->Grid, &QTreeWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    connect(frmUserGroupList->Grid, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { UserGroupChosen(item, false); });
    connect(frmUserGroupList->Grid, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { UserGroupChosen(item, true); });
    connect(frmUserGroupList->Grid, &QTreeWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    TObjectPageV5* pages[] = {tsUser, tsUserGroup, tsHost, tsHostGroup, tsNetwork, tsNetworkGroup};
    // The lambda takes page by value, as the loop variable is gone by the time a search signal
    // arrives.
    for (int page = 0; page < 6; ++page)
        connect(pages[page], &TObjectPageV5::SearchChanged, this,
                [this, page](const QString& text) { Search(page, text); });
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { PageChanged(); });

    setMinimumSize(435, 300);
    resize(620, 440);
}

void TdlgHostObjectSelect::showEvent(QShowEvent* event)
{
    // The set-up runs on the first show; later shows must not reset what the user has chosen.
    if (!shown_) {
        shown_ = true;
        OFWUsersV5_0::TFWUserConfig& users = session_->GetUserConfigV5();
        frmUserList->Setup(session_, users, false, true, true);
        frmUserGroupList->Setup(session_, users, false);
        edUserName->setText(work_.UserName == "any" ? kAny : work_.UserName.empty() ? kNoAuth : Q(work_.UserName));
        ShowPages();
        // The initial kind counts only when no object is selected yet, and only if its tab is
        // visible. An unknown kind gives page -1, which PageVisible rejects.
        if (!work_.SelectedObject && PageVisible(PageOfKind(initialKind_)))
            pcMain->setCurrentIndex(PageOfKind(initialKind_));
        // Called directly because ShowPages selects its page with the tab widget's signals
        // blocked, and choosing the index that is already current emits nothing.
        PageChanged();
        if (work_.SelectedObject)
            ObjectFocused(GridOfPage(pcMain->currentIndex())->currentItem());
    }
    TforBasic::showEvent(event);
}

// Rebuilds tabs, grids and preselection from work_ and the object base. Runs at first show and
// again after the object editor reports changes.
void TdlgHostObjectSelect::ShowPages()
{
    const TFWObjectConfig& base = session_->GetObjectConfigV5();
    const bool users = work_.Kinds & selUserV5, groups = work_.Kinds & selUserGroupV5;
    pcMain->setTabVisible(pgUser, users);
    pcMain->setTabVisible(pgUserGroup, groups);
    // An object tab needs both its kind in work_.Kinds and a non-empty list in the base, whereas
    // the user tabs depend on the kinds alone.
    pcMain->setTabVisible(pgHost, (work_.Kinds & selHostV5) && !base.Hosts().empty());
    pcMain->setTabVisible(pgHostGroup, (work_.Kinds & selHostGroupV5) && !base.HostGroups().empty());
    pcMain->setTabVisible(pgNetwork, (work_.Kinds & selNetworkV5) && !base.Networks().empty());
    pcMain->setTabVisible(pgNetworkGroup, (work_.Kinds & selNetworkGroupV5) && !base.NetworkGroups().empty());
    // The user part and the "@" appear only when users and user groups are both offered.
    edUserName->setVisible(users && groups);
    labAt->setVisible(users && groups);

    const QString selected = work_.SelectedObject ? Q(work_.SelectedObject->Name) : kAny;
    // The textChanged handler passes this text on to work_.AddressName, so SelectedObject has to
    // be right before ShowPages is called.
    edHostName->setText(selected);
    const int selectedPage = work_.SelectedObject ? PageOfKind(work_.SelectedObject->Kind) : -1;
    if (selectedPage >= 0) {
        // Blocking the search edit keeps the preset text from starting a search while the grids
        // still hold their old rows.
        const QSignalBlocker block(static_cast<TObjectPageV5*>(pcMain->widget(selectedPage))->edSearch);
        static_cast<TObjectPageV5*>(pcMain->widget(selectedPage))->edSearch->setText(selected);
    }
    // Must follow the visibility settings, since only visible pages are filled, and precede the
    // page choice, since a filter that rejects all rows hides the tab.
    FillGrids();
    (work_.Operator == 1 ? btOpNe : btOpEq)->setChecked(true);
    if (selectedPage >= 0 && PageVisible(selectedPage)) {
        // Blocked so that PageChanged does not run before the selected row is current; it would
        // copy the grid's previous row into the edit and into SelectedObject.
        const QSignalBlocker block(pcMain);
        pcMain->setCurrentIndex(selectedPage);
        TObjectGridV5* grid = GridOfPage(selectedPage);
        if (QTreeWidgetItem* row = grid->FindRow(selected)) {
            const QSignalBlocker blockGrid(grid);
            grid->setCurrentItem(row);
        }
    }
    // With no tab left, the label takes the place of the whole tab widget.
    bool anyPage = false;
    for (int page = pgUser; page <= pgNetworkGroup; ++page)
        anyPage = anyPage || PageVisible(page);
    pcMain->setVisible(anyPage);
    labNoObjects->setVisible(!anyPage);
}

void TdlgHostObjectSelect::FillGrids()
{
    const TFWObjectConfig& base = session_->GetObjectConfigV5();
    if (PageVisible(pgHost))
        FillAddressGrid(*grHost, okHost);
    if (PageVisible(pgNetwork))
        FillAddressGrid(*grNetwork, okNetwork);
    // Fills one group grid. accept starts as true, so a filter only has to act to reject a group,
    // and without a filter all groups are listed.
    const auto fillGroups = [&](TObjectGridV5& grid, const std::vector<TFWGroup*>& groups, int page) {
        if (!PageVisible(page))
            return;
        // clear() and the refill can change the current item, and ObjectFocused would then
        // overwrite the address text.
        const QSignalBlocker block(grid);
        grid.clear();
        for (const TFWGroup* group : groups) {
            bool accept = true;
            if (filter_)
                filter_(*group, accept);
            if (accept)
                grid.AddRow(TObjectRowV5::Object, {Q(group->Name), Q(GroupRowComment(*group))});
        }
        pcMain->setTabVisible(page, grid.topLevelItemCount() > 0);
        grid.Finish({0});
    };
    fillGroups(*grHostGroup, base.HostGroups(), pgHostGroup);
    fillGroups(*grNetworkGroup, base.NetworkGroups(), pgNetworkGroup);
}

// Fills the host or network grid: first the optional special rows, then the objects the filter
// accepts. A special row alone is enough to keep the tab visible here, but not to bring back a tab
// ShowPages has hidden, because FillGrids skips it.
void TdlgHostObjectSelect::FillAddressGrid(TObjectGridV5& grid, uint8_t kind)
{
    const QSignalBlocker block(grid);
    grid.clear();
    const bool host = kind == okHost;
    const int addressColumns = host ? 1 : 2;
    const auto special = [&](TObjectRowV5 row, const QString& text, int comment) {
        // Repeats the text in the name and address columns, then adds the comment. A host row gets
        // 2 + 1 = 3 cells and a network row 3 + 1 = 4, matching the headers given in the
        // constructor.
        QStringList cells(1 + addressColumns, text);
        cells << Q(Message(comment));
        grid.AddRow(row, cells);
    };
    if (work_.OfferAny)
        special(TObjectRowV5::Any, kAny, 222);
    if (work_.OfferNone)
        special(TObjectRowV5::None, NoneText(), 223);
    for (const TFWObject* object : session_->GetObjectConfigV5().ObjectsOfKind(kind)) {
        bool accept = true;
        if (filter_)
            filter_(*object, accept);
        if (!accept)
            continue;
        if (host) {
            // The cast is unchecked and relies on ObjectsOfKind returning objects of the requested
            // kind only; the same holds for networks below.
            const auto* h = static_cast<const TFWHost*>(object);
            grid.AddRow(TObjectRowV5::Object, {Q(h->Name), Q(h->Address), Q(h->Comment)});
        } else {
            const auto* n = static_cast<const TFWNetwork*>(object);
            grid.AddRow(TObjectRowV5::Object, {Q(n->Name), Q(n->Address), Q(n->Mask), Q(n->Comment)});
        }
    }
    DebugTrace((host ? "grHost count " : "grNetwork count ") + std::to_string(grid.topLevelItemCount()), 3, false);
    const int page = host ? pgHost : pgNetwork;
    pcMain->setTabVisible(page, grid.topLevelItemCount() > 0);
    if (host)
        grid.Finish({0, 1});
    else
        grid.Finish({0, 1, 2});
}

// Returns null for the two user tabs, whose lists sit in their own frames. Callers use that null
// to tell user pages from object pages.
TObjectGridV5* TdlgHostObjectSelect::GridOfPage(int page) const
{
    switch (page) {
    case pgHost:
        return grHost;
    case pgHostGroup:
        return grHostGroup;
    case pgNetwork:
        return grNetwork;
    case pgNetworkGroup:
        return grNetworkGroup;
    default:
        return nullptr;
    }
}

int TdlgHostObjectSelect::PageOfKind(uint8_t kind) const
{
    for (int page = 0; page < 6; ++page)
        if (kPageKinds[page] == kind)
            return page;
    return -1;
}

bool TdlgHostObjectSelect::PageVisible(int page) const
{
    return page >= 0 && pcMain->isTabVisible(page);
}

// Greys the edit that the current tab fills and gives the other the palette's light colour, so the
// user sees which half a row will change.
void TdlgHostObjectSelect::UpdateColours()
{
    const bool userPart = pcMain->currentIndex() == pgUser || pcMain->currentIndex() == pgUserGroup;
    const QColor chosen(0xE0, 0xE0, 0xE0), other = palette().color(QPalette::Light);
    const auto paint = [](QLineEdit* edit, const QColor& colour) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, colour);
        edit->setPalette(p);
    };
    paint(edUserName, userPart ? chosen : other);
    paint(edHostName, userPart ? other : chosen);
}

// "!=" is offered only if the options allow operators and a host or network row other than the any
// row is current. Otherwise the choice falls back to "=": with Operator 1, moving to the any row
// checks btOpEq and sets Operator to 0.
void TdlgHostObjectSelect::UpdateOperators()
{
    const int page = pcMain->currentIndex();
    const TObjectGridV5* grid = GridOfPage(page);
    const QTreeWidgetItem* row = grid ? grid->currentItem() : nullptr;
    const bool enabled = (work_.Options & kSelectOperators) && (page == pgHost || page == pgNetwork) && row
        && TObjectGridV5::RowKind(row) != TObjectRowV5::Any;
    btOpNe->setEnabled(enabled);
    if (!enabled) {
        btOpEq->setChecked(true);
        work_.Operator = 0;
    }
}

// Reached by keyboard moves and by searches as well as clicks. It leaves the search edit alone,
// since writing the full name there would replace what the user is still typing. Without an item
// the name stays, but the operators are still updated.
void TdlgHostObjectSelect::ObjectFocused(QTreeWidgetItem* item)
{
    if (item)
        edHostName->setText(item->text(0));
    UpdateOperators();
}

OFWObjectsV5_0::TFWObject* TdlgHostObjectSelect::AddressObject(const QString& name) const
{
    return IsPseudo(name) ? nullptr : session_->GetObjectConfigV5().FindAddressObject(QStringToAnsi(name));
}

void TdlgHostObjectSelect::ObjectClicked(TObjectGridV5& grid, QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Requires the grid's direct parent to be its TObjectPageV5; putting another widget between
    // them would break this cast.
    auto* page = static_cast<TObjectPageV5*>(grid.parentWidget());
    {
        const QSignalBlocker block(page->edSearch);
        page->edSearch->setText(item->text(0));
    }
    work_.SelectedObject = AddressObject(item->text(0));
    edHostName->setText(item->text(0));
}

void TdlgHostObjectSelect::UserFocused()
{
    const QTreeWidgetItem* item = frmUserList->Grid->currentItem();
    if (!item)
        return;
    const QString name = item->text(0);
    // Special rows have no user record behind them, so their text is taken as it stands.
    if (name == kNoAuth || name == kAny || name == NoneText()) {
        edUserName->setText(name);
        return;
    }
    // Column 1 holds the key that FindUser and LoadUser take. The edit receives the loaded Uid,
    // not the row's text, and keeps its former text when the user is unknown, fails to load or has
    // an empty Uid.
    const std::string dn = QStringToAnsi(item->text(1));
    const OFWUsersV5_0::TFWUser* known = session_->GetUserConfigV5().FindUser(dn);
    OFWUsersV5_0::TFWUser user;
    if (known && OUserCmdV5::TUserCmd(session_).LoadUser(dn, user) && !user.Uid.empty())
        edUserName->setText(Q(user.Uid));
}

void TdlgHostObjectSelect::UserGroupChosen(QTreeWidgetItem* item, bool clicked)
{
    if (!item)
        return;
    edUserName->setText(item->text(0));
    // Only a click copies the name into the search edit. A search also ends here, through
    // currentItemChanged with clicked false, and must not alter the typed text.
    if (clicked) {
        const QSignalBlocker block(tsUserGroup->edSearch);
        tsUserGroup->edSearch->setText(item->text(0));
    }
}

// Brings the edits, colours and operators in line with the tab that is now current. An object tab
// without a current row leaves the address choice as it was.
void TdlgHostObjectSelect::PageChanged()
{
    UpdateColours();
    UpdateOperators();
    const int page = pcMain->currentIndex();
    if (TObjectGridV5* grid = GridOfPage(page)) {
        if (const QTreeWidgetItem* row = grid->currentItem()) {
            edHostName->setText(row->text(0));
            work_.SelectedObject = AddressObject(row->text(0));
        }
    } else if (page == pgUser) {
        // A user tab with nothing remembered starts from "<No Auth>"; UserFocused then replaces
        // that if the list has a usable current row.
        edUserName->setText(userPageText_.isEmpty() ? kNoAuth : userPageText_);
        UserFocused();
    } else if (page == pgUserGroup && !userGroupPageText_.isEmpty()) {
        edUserName->setText(userGroupPageText_);
    }
}

void TdlgHostObjectSelect::Search(int page, const QString& text)
{
    QTreeWidget* grid = GridOfPage(page);
    int column = 0;
    if (grid)
        column = SearchColumn(*static_cast<TObjectGridV5*>(grid), text);
    else
        grid = page == pgUser ? frmUserList->Grid : frmUserGroupList->Grid;
    // Making the row current fires the grid's currentItemChanged, which carries the name into the
    // edit. Without a match the current row stays.
    if (QTreeWidgetItem* row = SearchRow(*grid, text, column))
        grid->setCurrentItem(row);
}

bool TdlgHostObjectSelect::CloseQuery(int result)
{
    // On OK the special texts are turned into their stored values once more. After any other
    // result work_ does not matter, because the caller does not copy it.
    if (result == mrOk) {
        if (edHostName->text() == kAny)
            work_.AddressName = "any";
        if (edUserName->text() == kAny)
            work_.UserName = "any";
        else if (edUserName->text() == kNoAuth)
            work_.UserName.clear();
    }
    return TforBasic::CloseQuery(result);
}

void TdlgHostObjectSelect::EditObjects()
{
    setEnabled(false);
    const bool changed = EditObjectsForRulesV5(session_, session_->ProductTag == "Keelgate");
    setEnabled(true);
    if (!changed)
        return;
    // Looks the object up again by name, as editing may have replaced or removed the one pointed
    // to. This must come before ShowPages, which rewrites AddressName from SelectedObject; if the
    // lookup gives null, the edit falls back to "<Any>".
    work_.SelectedObject = session_->GetObjectConfigV5().FindAddressObject(work_.AddressName);
    ShowPages();
    UpdateColours();
}

// Loads the base only when it holds no objects, so calling this again once it is filled costs
// nothing.
void EnsureObjectBaseV5(TFirewallSession* session)
{
    TFWObjectConfig& base = session->GetObjectConfigV5();
    if (base.Count() == 0)
        TObjectCmd(session).LoadDatabase(base, true);
}

bool ExecuteHostObjectSelectV5(TFirewallSession* session, TFWObjectSelectConfig& select, uint8_t initialKind,
                               const THostObjectFilterV5& filter)
{
    // Must come before the dialog is shown, since ShowPages hides an object tab whose list is
    // empty.
    EnsureObjectBaseV5(session);
    int hidden = 0;
    session->HideWaitForm(false, hidden);
    TdlgHostObjectSelect dialog(session, select, initialKind, filter, QApplication::activeWindow());
    if (dialog.exec() != mrOk)
        return false;
    select = dialog.Selection();
    return true;
}

bool EditObjectsForRulesV5(TFirewallSession* session, bool keelgate)
{
    // The object edition is an export of this same library: found by name,
    // as the other libraries find it.
    using TObjectEdit = int32_t (*)(TFirewallSession*, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool,
                                    bool, bool, bool, bool);
    // The function's own address identifies the library it lives in. RTLD_NOLOAD then gives a
    // handle to the copy already in memory and never loads a second one.
    const TPath path = platform::modulePath(reinterpret_cast<const void*>(&EditObjectsForRulesV5));
    void* library = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    auto edit = library ? reinterpret_cast<TObjectEdit>(dlsym(library, "ObjectEditV5")) : nullptr;
    // Gives back only the reference dlopen took. The library stays mapped because this very
    // function is running from it, so edit remains valid.
    if (library)
        dlclose(library);
    // Without the export, the caller gets the same false as for an editor closed without OK, and
    // EditObjects leaves its pages alone.
    if (!edit) {
        DebugTrace("NLaunchObjectEditBox not mapped!", 2, true);
        return false;
    }
    // Eight of the fourteen flags follow this value. The compiler cannot check the call against
    // the export, so the order and number of flags must match ObjectEditV5 exactly.
    const bool all = !keelgate;
    return edit(session, false, true, all, true, true, all, all, all, all, all, all, all, true, true) == mrOk;
}
