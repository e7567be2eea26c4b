/*
 * Runs the modal window that edits a session's DNS settings: an ordered server table, a client
 * table, some switches and a cache size. Launch calls Open, which loads properties_, fills the
 * controls and takes what they show as the reference. Edits then live in the controls and grid
 * rows until CloseQuery gets mrOk; it settles unresolved rows, runs Checked, asks, and lets Save
 * collect and send the values. A grid row carries an object pointer or, where the lookup found
 * none, just a name. The tables pick objects through their SelectObjects hook, which must be set
 * before Add or Modify runs.
 */
#include "firewall/modules/dns/src/fDNSConfiguration.h"

#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWMemberGroup.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bit that Open tests in the session level. Without it the window still opens, but bOK stays
// disabled.
constexpr uint32_t kModifyLevel = 1;
// Servers cannot be networks, clients can. The same mask drives the name lookup in Fill and the
// kinds offered by Request.
constexpr TFWObjectTypes kServerKinds = KindSet({fwoHOST, fwoRANGE, fwoGROUP});
constexpr TFWObjectTypes kClientKinds = KindSet({fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP});
// Object pointer of a row, null for a placeholder. The row does not own the object, so deleting
// the item leaves the object alone.
constexpr int kObjectRole = Qt::UserRole;
// The name as given to AddRow, kept so that a row without an object can still be written back.
constexpr int kNameRole = Qt::UserRole + 1;

std::string MessageText(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// Tests the network bit alone: hosts, ranges and groups belong to both masks above, so they are
// set without a test.
TSelectKinds SelectKindsOf(TFWObjectTypes kinds)
{
    TSelectKinds select = skHosts | skRanges | skGroups;
    if (kinds & KindSet({fwoNETWORK}))
        select |= skNetworks;
    return select;
}

// Goes one level deep: a member that is itself a group is returned as it is, not expanded. Null
// and objects of other kinds give an empty list, so callers need no test of their own.
std::vector<TFWObjectV2*> MembersOf(TFWObjectV2* object)
{
    std::vector<TFWObjectV2*> members;
    if (object && object->Kind == fwoGROUP) {
        TFWObjectSortedList& list = static_cast<TFWMemberGroup*>(object)->GetMembers();
        for (int i = 0; i < list.GetCount(); ++i)
            members.push_back(list.GetItem(i));
    }
    return members;
}

// Compares pointers: two objects match by identity, not by name.
bool Contains(const std::vector<TFWObjectV2*>& objects, const TFWObjectV2* object)
{
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

QPushButton* Button(const char* caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(89);
    return button;
}

// The separator goes in front of a name once there is text: "a" and "b" with ", " give "a, b".
QString Joined(const std::vector<std::string>& names, const char* separator)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : separator) + name;
    return AnsiToQString(text);
}

} // namespace

// ---- The object tables

TDnsObjectTable::TDnsObjectTable(TFWObjectTypes kinds, bool ordered, QWidget* parent)
    : QWidget(parent)
    , kinds_(kinds)
    , ordered_(ordered)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grid = new QTreeWidget(this);
    grid->setHeaderHidden(true);
    grid->setRootIsDecorated(false);
    grid->setAlternatingRowColors(true);
    layout->addWidget(grid, 1);
    auto* buttons = new QVBoxLayout;
    bAdd = Button("&Add", "bAdd", this);
    bModify = Button("&Modify", "bModify", this);
    bDelete = Button("&Delete", "bDelete", this);
    for (QPushButton* b : {bAdd, bModify, bDelete})
        buttons->addWidget(b);
    // bUp and bDown are created for an ordered table alone, so code that touches them has to test
    // ordered_ first, as EnableButtons does.
    if (ordered_) {
        bUp = Button("Move &up", "bUp", this);
        bDown = Button("Move d&own", "bDown", this);
        buttons->addWidget(bUp);
        buttons->addWidget(bDown);
        connect(bUp, &QPushButton::clicked, this, [this] { Move(-1); });
        connect(bDown, &QPushButton::clicked, this, [this] { Move(1); });
    }
    bEmpty = Button("&Empty List", "bEmpty", this);
    buttons->addWidget(bEmpty);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(bAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(bModify, &QPushButton::clicked, this, [this] { Modify(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { Delete(); });
    connect(bEmpty, &QPushButton::clicked, this, [this] { Empty(); });
    // This covers a change of the current row. A change of the row count or of the enabled state
    // may leave the current row as it is, hence the direct calls to EnableButtons elsewhere.
    connect(grid, &QTreeWidget::currentItemChanged, this, [this] { EnableButtons(); });
    connect(grid, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (bModify->isEnabled())
            Modify();
    });
}

// A null object makes a grey placeholder that shows the bare name. A negative position appends;
// otherwise the row goes in at that index. The new row becomes the current one.
void TDnsObjectTable::AddRow(const std::string& name, TFWObjectV2* object, int at)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, AnsiToQString(object ? object->GetDisplayName() : name));
    item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(object)));
    item->setData(0, kNameRole, AnsiToQString(name));
    item->setToolTip(0, object ? AnsiToQString(object->GetHint()) : QString());
    if (!object)
        item->setForeground(0, QColor(Qt::gray));
    grid->insertTopLevelItem(at < 0 ? grid->topLevelItemCount() : at, item);
    grid->setCurrentItem(item);
}

// Replaces the rows, keeping the order of the names. A name for which the lookup gives null stays
// as a placeholder instead of being dropped, so CloseQuery can ask about it.
void TDnsObjectTable::Fill(TFirewallSession* session, const std::vector<std::string>& names)
{
    grid->clear();
    for (const std::string& name : names)
        AddRow(name, session->GetObjectList().FindObjectOfKinds(name, kinds_), -1);
    // AddRow left the last row current; clearing that keeps Modify and Delete disabled until the
    // user picks a row.
    grid->setCurrentItem(nullptr);
    EnableButtons();
}

int TDnsObjectTable::Count() const
{
    return grid->topLevelItemCount();
}

// The row must lie within 0 and Count() - 1, since topLevelItem gives null outside that range and
// the result is used unchecked. A null return means a placeholder.
TFWObjectV2* TDnsObjectTable::ObjectAt(int row) const
{
    return static_cast<TFWObjectV2*>(grid->topLevelItem(row)->data(0, kObjectRole).value<void*>());
}

// Row order is kept, which matters for the servers. Placeholders give back the name they were
// filled with, so an unresolved entry does not by itself look like an edit.
std::vector<std::string> TDnsObjectTable::Names() const
{
    std::vector<std::string> names;
    for (int i = 0; i < Count(); ++i)
        names.push_back(ObjectAt(i) ? ObjectAt(i)->GetDisplayName()
                                    : QStringToAnsi(grid->topLevelItem(i)->data(0, kNameRole).toString()));
    return names;
}

std::vector<std::string> TDnsObjectTable::PlaceholderNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < Count(); ++i)
        if (!ObjectAt(i))
            names.push_back(QStringToAnsi(grid->topLevelItem(i)->data(0, kNameRole).toString()));
    return names;
}

void TDnsObjectTable::RemovePlaceholders()
{
    // Runs from the end so that taking a row out does not shift the indexes still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (!ObjectAt(i))
            delete grid->takeTopLevelItem(i);
    EnableButtons();
}

// Derives the button states from the table's own enabled state, the current row (-1 when there is
// none) and the row count. With three rows and the first one current, Move up is disabled and Move
// down enabled.
void TDnsObjectTable::EnableButtons()
{
    const bool enabled = isEnabled();
    const int row = grid->indexOfTopLevelItem(grid->currentItem());
    bAdd->setEnabled(enabled);
    bModify->setEnabled(enabled && row >= 0);
    bDelete->setEnabled(enabled && row >= 0);
    bEmpty->setEnabled(enabled && Count() > 0);
    if (ordered_) {
        bUp->setEnabled(enabled && row > 0);
        bDown->setEnabled(enabled && row >= 0 && row < Count() - 1);
    }
}

// Lists what a selection should hide: the objects of the rows and the direct members of listed
// groups. A row holding group G with members a and b gives G, a, b. The row numbered by the
// parameter is left out together with its members; -1 leaves out none.
std::vector<TFWObjectV2*> TDnsObjectTable::Shown(int except) const
{
    std::vector<TFWObjectV2*> shown;
    for (int i = 0; i < Count(); ++i) {
        if (i == except || !ObjectAt(i))
            continue;
        shown.push_back(ObjectAt(i));
        for (TFWObjectV2* member : MembersOf(ObjectAt(i)))
            shown.push_back(member);
    }
    return shown;
}

TFWObjectV2Select TDnsObjectTable::Request(bool several) const
{
    return TFWObjectV2Select(SelectKindsOf(kinds_), several ? sboMultiSelect : 0, 0, ssLocal | ssGlobal);
}

// Decides whether a chosen object may join the table, and may ask questions and delete rows on the
// way. A single object is refused when a listed group already contains it. An empty group is
// refused. A group is also compared with the rows that are its members and with the other listed
// groups. Placeholders are skipped, having no object to compare.
bool TDnsObjectTable::Accepts(TFWObjectV2* object)
{
    if (object->Kind != fwoGROUP) {
        for (int i = 0; i < Count(); ++i)
            if (ObjectAt(i) && Contains(MembersOf(ObjectAt(i)), object)) {
                ZelShowMessageFmt(MessageText(947), {object->GetDisplayName(), ObjectAt(i)->GetDisplayName()},
                                  kMessageError);
                return false;
            }
        return true;
    }
    const std::vector<TFWObjectV2*> members = MembersOf(object);
    if (members.empty()) {
        ZelShowMessage(MessageText(1837), kMessageError);
        return false;
    }
    bool refused = false;
    // Walks backwards because a confirmed row is deleted inside the loop.
    for (int i = Count() - 1; i >= 0; --i) {
        TFWObjectV2* row = ObjectAt(i);
        if (!row || !Contains(members, row))
            continue;
        const std::string name = row->GetDisplayName();
        const bool remove = ZelConfirm(Format(MessageText(948), {name, object->GetDisplayName(), name}), 3);
        if (remove)
            delete grid->takeTopLevelItem(i);
        refused = !remove;
    }
    if (refused)
        return false;
    for (int i = 0; i < Count(); ++i) {
        TFWObjectV2* group = ObjectAt(i);
        if (!group || group->Kind != fwoGROUP)
            continue;
        // Overlap between groups is allowed if confirmed. With a listed group of h1 and h2 and a
        // new one of h2 and h3, the question names h2; answering no refuses the new group, and
        // answering yes keeps h2 in both.
        std::vector<std::string> common;
        for (TFWObjectV2* member : MembersOf(group))
            if (Contains(members, member))
                common.push_back(member->GetDisplayName());
        if (!common.empty() &&
            !ZelConfirm(Format(MessageText(949), {group->GetDisplayName(), QStringToAnsi(Joined(common, "\r\n")),
                                              group->GetDisplayName()}),
                        3))
            return false;
    }
    return true;
}

void TDnsObjectTable::Add()
{
    // Stays disabled while the selection runs; EnableButtons at the end restores it, also after a
    // cancel.
    bAdd->setEnabled(false);
    TFWObjectV2Select request = Request(true);
    request.HiddenObjects = Shown(-1);
    const bool chosen = SelectObjects(request);
    // Each accepted object becomes a row before the next one is tested, so objects of one
    // selection are checked against each other: a group followed by one of its own members gets
    // that member refused.
    if (chosen)
        for (TFWObjectV2* object : request.Objects)
            if (object && !object->IsNone && Accepts(object))
                AddRow(object->GetDisplayName(), object, -1);
    EnableButtons();
}

void TDnsObjectTable::Modify()
{
    const int row = grid->indexOfTopLevelItem(grid->currentItem());
    if (row < 0)
        return;
    TFWObjectV2Select request = Request(false);
    // A placeholder has no object to preselect, so its selection starts empty. Choosing an object
    // this way resolves the row.
    if (ObjectAt(row))
        request.AddObject(ObjectAt(row));
    // The edited row is excepted, so its present object and that object's members can still be
    // chosen.
    request.HiddenObjects = Shown(row);
    if (!SelectObjects(request) || request.Objects.empty() || request.Objects.front()->IsNone)
        return;
    // The old row goes first, then the new one takes its index, which keeps the server order. For
    // the last row the index equals the remaining count, and the insertion appends.
    delete grid->takeTopLevelItem(row);
    AddRow(request.Objects.front()->GetDisplayName(), request.Objects.front(), row);
    EnableButtons();
}

void TDnsObjectTable::Delete()
{
    QTreeWidgetItem* item = grid->currentItem();
    if (!item || !ZelConfirm(Format(MessageText(941), {QStringToAnsi(item->text(0))}), 3))
        return;
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    delete item;
    EnableButtons();
}

void TDnsObjectTable::Empty()
{
    if (Count() == 0 || !ZelConfirm(MessageText(946), 3))
        return;
    grid->clear();
    EnableButtons();
}

void TDnsObjectTable::Move(int by)
{
    const int row = grid->indexOfTopLevelItem(grid->currentItem());
    const int to = row + by;
    // The test on row is needed besides the two on the target: with no current row, -1 + 1 gives
    // 0, which would pass as a valid target.
    if (row < 0 || to < 0 || to >= Count())
        return;
    // The target index holds for the list without the item: moving row 0 of three down leaves two
    // rows, and inserting at 1 makes it the second.
    QTreeWidgetItem* item = grid->takeTopLevelItem(row);
    grid->insertTopLevelItem(to, item);
    grid->setCurrentItem(item);
    EnableButtons();
}

void TDnsObjectTable::keyPressEvent(QKeyEvent* event)
{
    // Keys that the focused grid ignores reach this widget as its parent. Going by the state of
    // bDelete gives the keys the same conditions as the button.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && bDelete->isEnabled()) {
        Delete();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- The window

TforDNSConfiguration::TforDNSConfiguration(TFirewallSession* session, QWidget* owner)
    : TforConfigurator(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("forDNSConfiguration");
    setWindowTitle("DNS Configuration");
    SetConfirmOnCancel(true);
    resize(720, 480);
    // Open enables it once the settings are loaded, so a window that failed to load cannot send
    // its empty controls.
    bOK->setEnabled(false);

    tsServers = AddRubricPage(*this, nullptr, "Servers",
        "DNS servers allow the Varnguard to resolve certain objects or hosts (from a hostname to find out its "
        "address). These servers are essential for Livefeed and Anti-spam operations. They are also used as a "
        "reference if the DNS proxy module has been activated.");
    Servers = new TDnsObjectTable(kServerKinds, true, tsServers);
    Servers->setObjectName("Servers");
    tsServers->layout()->addWidget(Servers);
    static_cast<QVBoxLayout*>(tsServers->layout())->setStretch(1, 1);

    tsProxies = AddRubricPage(*this, nullptr, "Proxies",
        "The DNS module provides transparent proxy and cache functions. Once it is activated, it will use "
        "configured servers to resolve DNS queries from authorized clients passing through the Varnguard.<p>In "
        "transparent mode, all queries are intercepted, even if they are going to DNS servers other than the "
        "Varnguard's. The responses are kept in memory for a specified time in order to avoid resending known "
        "requests.");
    cbActivate = new QCheckBox("Activate DNS", tsProxies);
    cbActivate->setObjectName("cbActivate");
    tsProxies->layout()->addWidget(cbActivate);
    static_cast<QVBoxLayout*>(tsProxies->layout())->addStretch(1);
    // Index 1 is the Proxies entry because the Servers page was added before it. Changing the
    // order of these pages means changing this index, or Options and Authorized Clients hang under
    // the wrong entry.
    QTreeWidgetItem* proxies = tvRubrik->topLevelItem(1);

    tsOptions = AddRubricPage(*this, proxies, "Options", nullptr);
    cbTransparent = new QCheckBox("Transparent mode", tsOptions);
    cbTransparent->setObjectName("cbTransparent");
    cbRandomOrder = new QCheckBox("Random server order", tsOptions);
    cbRandomOrder->setObjectName("cbRandomOrder");
    tsOptions->layout()->addWidget(cbTransparent);
    tsOptions->layout()->addWidget(cbRandomOrder);
    auto* cache = new QHBoxLayout;
    auto* labCacheSize = new QLabel("Cache size (min 100 ko)", tsOptions);
    labCacheSize->setObjectName("labCacheSize");
    cache->addWidget(labCacheSize);
    edCacheSize = new QSpinBox(tsOptions);
    edCacheSize->setObjectName("edCacheSize");
    edCacheSize->setMinimumWidth(100);
    cache->addWidget(edCacheSize);
    auto* labKBytes = new QLabel("KBytes", tsOptions);
    labKBytes->setObjectName("labKBytes");
    cache->addWidget(labKBytes);
    cache->addStretch();
    static_cast<QVBoxLayout*>(tsOptions->layout())->addLayout(cache);
    static_cast<QVBoxLayout*>(tsOptions->layout())->addStretch(1);

    tsClients = AddRubricPage(*this, proxies, "Authorized Clients",
        "Clients are authorized to send DNS queries through the Varnguard. In transparent mode, requests from any "
        "other host will not be entertained.");
    Clients = new TDnsObjectTable(kClientKinds, false, tsClients);
    Clients->setObjectName("Clients");
    tsClients->layout()->addWidget(Clients);
    static_cast<QVBoxLayout*>(tsClients->layout())->setStretch(1, 1);
    tvRubrik->expandAll();

    for (TDnsObjectTable* table : {Servers, Clients})
        table->SelectObjects = [this](TFWObjectV2Select& request) {
            return IObjectsDB::NObjectsSelect(session_, &request);
        };
    // The clicked signal is not emitted by setChecked, which is why Open calls ActivateClicked
    // itself.
    connect(cbActivate, &QCheckBox::clicked, this, [this] { ActivateClicked(); });
    Splitter1->setSizes({170, 550});
}

// Options and clients follow the switch, while the servers stay editable with the proxy off.
void TforDNSConfiguration::ActivateClicked()
{
    const bool on = cbActivate->isChecked();
    tsOptions->setEnabled(on);
    tsClients->setEnabled(on);
    // Comes after the page is switched, because the table reads its own enabled state, which it
    // inherits from the page.
    Clients->EnableButtons();
}

// Returns false when loading fails, before a control is filled and with bOK still disabled. The
// wait form may be null.
bool TforDNSConfiguration::Open()
{
    writable_ = (session_->GetSessionLevel() & kModifyLevel) != 0;
    IWaitForm* wait = command_.GetWaitForm();
    if (wait)
        wait->ShowWait(MessageText(705));
    const bool loaded = command_.LoadConfig(properties_);
    if (wait)
        wait->HideWait(false);
    if (!loaded)
        return false;
    cbActivate->setChecked(properties_.State);
    cbTransparent->setChecked(properties_.Redirect);
    cbRandomOrder->setChecked(properties_.RandomServerOrder);
    // The range has to be set before the value, since a spin box clamps to its current range. The
    // settings hold bytes and the box KBytes; a maximum of 51200 bytes is 50, raised to 100 so
    // that the range is never inverted.
    edCacheSize->setRange(100, std::max(100, properties_.CacheMaxSize / 1024));
    // The division drops the remainder: 150000 bytes show as 146 and are collected as 149504.
    // Taking the collected values as the reference below keeps this from counting as an edit.
    edCacheSize->setValue(properties_.CacheSize / 1024);
    Clients->Fill(session_, properties_.Clients);
    Servers->Fill(session_, properties_.Servers);
    // What the controls show is the reference (a cache size below the
    // minimum shows as the minimum).
    static_cast<TZELDNSValues&>(properties_) = Collected();
    properties_.SaveState();
    ActivateClicked();
    SelectRubric(0);
    bOK->setEnabled(writable_);
    return true;
}

// True just when the window closes with mrOk. A failed load, a cancel and an unchanged window,
// which closes with mrAbort, give false.
bool TforDNSConfiguration::Launch(TFirewallSession* session)
{
    TforDNSConfiguration form(session);
    if (!form.Open())
        return false;
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}

// Starts from a copy of properties_, so the Reference and whatever has no control here carry over
// unchanged.
TZELDNSProperties TforDNSConfiguration::Collected() const
{
    TZELDNSProperties collected = properties_;
    collected.State = cbActivate->isChecked();
    collected.Redirect = cbTransparent->isChecked();
    collected.RandomServerOrder = cbRandomOrder->isChecked();
    collected.CacheSize = edCacheSize->value() * 1024;
    collected.Clients = Clients->Names();
    collected.Servers = Servers->Names();
    return collected;
}

void TforDNSConfiguration::IsModified(bool& modified)
{
    const TZELDNSProperties now = Collected();
    std::vector<std::string> added, removed;
    now.ClientDiff(added, removed);
    // Clients are compared through ClientDiff, servers through ServersDiffer. The final size test
    // also catches a different number of client rows when ClientDiff reports no name, for instance
    // one name held twice against once.
    modified = now.State != now.Reference.State || now.Redirect != now.Reference.Redirect ||
               now.RandomServerOrder != now.Reference.RandomServerOrder ||
               now.CacheSize != now.Reference.CacheSize || !added.empty() || !removed.empty() ||
               now.ServersDiffer() || now.Clients.size() != now.Reference.Clients.size();
}

// With DNS switched off, empty tables are accepted. Otherwise both need at least one row, the
// servers being tested first.
bool TforDNSConfiguration::Checked()
{
    if (!cbActivate->isChecked())
        return true;
    // Shows the message, brings up the page concerned and focuses its Add button. It returns false
    // so that callers can return its result directly.
    const auto fault = [this](int message, QWidget* page, TDnsObjectTable* table) {
        ZelShowMessage(MessageText(message), kMessageInformation);
        SelectRubric(pcDetails->indexOf(page));
        table->bAdd->setFocus();
        return false;
    };
    if (Servers->Count() == 0)
        return fault(944, tsServers, Servers);
    if (Clients->Count() == 0)
        return fault(945, tsClients, Clients);
    return true;
}

bool TforDNSConfiguration::Save()
{
    // Assigns the TZELDNSValues part alone; the rest of properties_ stays as it was for
    // SendConfig.
    static_cast<TZELDNSValues&>(properties_) = Collected();
    IWaitForm* wait = command_.GetWaitForm();
    if (wait)
        wait->ShowWait(MessageText(723));
    const bool sent = command_.SendConfig(properties_);
    if (wait)
        wait->HideWait(false);
    return sent;
}

// Results other than mrOk are left to the base class. For mrOk, true is returned after a
// successful send; a refused question, a failed check or a failed send returns false.
bool TforDNSConfiguration::CloseQuery(int result)
{
    if (result != mrOk)
        return TforConfigurator::CloseQuery(result);
    // Unresolved names are handled before the test for changes, so a configuration that holds some
    // leads to a question even if nothing was edited.
    const std::vector<std::string> missingClients = Clients->PlaceholderNames();
    const std::vector<std::string> missingServers = Servers->PlaceholderNames();
    if (!missingClients.empty() || !missingServers.empty()) {
        std::string question = MessageText(1925);
        if (!missingClients.empty())
            question += Format(MessageText(950), {QStringToAnsi(Joined(missingClients, ", "))}) + "\r\n";
        if (!missingServers.empty())
            question += Format(MessageText(951), {QStringToAnsi(Joined(missingServers, ", "))}) + "\r\n";
        // This answer also stands for the consent to send, so the usual question is not asked on
        // this path.
        if (!ZelConfirm(question, 3))
            return false;
        Clients->RemovePlaceholders();
        Servers->RemovePlaceholders();
        // Checked has to follow the removal: if the sole server was a placeholder, the table is
        // now empty and the check stops the send. The removed rows do not come back.
        return Checked() && Save();
    }
    bool modified = false;
    IsModified(modified);
    if (!modified) {
        // Closes with mrAbort instead of mrOk, so nothing is sent and Launch returns false.
        done(mrAbort);
        return false;
    }
    // The order matters: the user is asked about sending after the check has passed, and Save runs
    // after a yes.
    return Checked() && ZelConfirm(MessageText(650), 3) && Save();
}
