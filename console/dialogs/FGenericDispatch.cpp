/*
 * Takes a deployment job from its stored settings through the dialogs and back. A dialog reads the
 * job once, at its first show or when LoadFromJob is called earlier, and from then on works on its
 * own widgets. Changes to the destination list come back through OnChange, and a new source
 * through SetSource; both end in UpdateOk, which recolors the rows and enables OK. The job is
 * written only when OK passes CanValidate inside CloseQuery. RunObjectsDispatchDialog then puts a
 * second dialog behind the first for the copy options.
 */
#include "console/dialogs/FGenericDispatch.h"

#include "console/dialogs/FGeneralSelection.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelVirtualTreeView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr const char* kTooHigh = "%s (%s) : The client version is too high for this operation";
// Page numbers of pcVersions. They must match the order in which the constructor of
// TforObjectsBaseDispatch adds the pages.
constexpr int kNoVersionPage = 0, kOldPage = 1, kCurrentPage = 2;

} // namespace

std::string DispatchVersionTooHigh(const TClient& client)
{
    // A client without a known firmware is reported as 0.0.0, so the message never has an empty
    // pair of brackets for want of the attribute.
    return Format(kTooHigh, {client.Name(), client.Attributs().GetValue("Firmware", "0.0.0")});
}

TClient* SelectOneClient(TProject& project, const std::vector<const void*>& excluded, QWidget* parent)
{
    TClientList chosen;
    // Disabled clients are let through here, because the caller's excluded list decides who is
    // usable. An OK that yields no client counts as a cancel.
    if (!SelectClients(project, chosen, excluded, false, kSelectClients, true, parent) || chosen.Count() == 0)
        return nullptr;
    return chosen.GetClient(0);
}

TClient* ChooseDispatchSource(TProject& project, const std::function<bool(const TClient& client)>& usable,
                              const TSourceChooser& choose, const std::function<void(const std::string&)>& showError)
{
    // Unusable clients are left out of the choice, but one with too high a version is still
    // offered and refused afterwards, so that the user reads the reason instead of missing the
    // client in the list.
    std::vector<const void*> excluded;
    for (const TClient* client : project.Clients().Items())
        if (!usable(*client))
            excluded.push_back(client);
    // Without a chooser the result is the same as a cancelled choice, and no error is shown.
    TClient* chosen = choose ? choose(excluded) : nullptr;
    if (chosen && !TDispatching::IsVersionSupported(*chosen)) {
        showError(DispatchVersionTooHigh(*chosen));
        return nullptr;
    }
    return chosen;
}

bool IsDispatchWorkable(const TClient& client)
{
    // All three conditions must hold: a managed appliance model that is enabled but ghosted is
    // still not workable.
    return KindInSet(client.ObjectType(), ManagedApplianceKinds) && client.Enabled && !client.Ghosted;
}

// ---- Destination list

TfrmClientList::TfrmClientList(TProject& project, QWidget* parent)
    : QWidget(parent)
    , project_(project)
{
    setObjectName("frmClientList");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Tree = new QTreeWidget(this);
    Tree->setObjectName("Tree");
    Tree->setHeaderLabels({"name", "Address"});
    Tree->setRootIsDecorated(false);
    Tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The addresses stay whole; the names take the rest of the width.
    Tree->header()->setStretchLastSection(false);
    Tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    bAdd = new QPushButton("&Add", this);
    bAdd->setObjectName("bAdd");
    bRemove = new QPushButton("&Remove", this);
    bRemove->setObjectName("bRemove");
    auto* help = new QLabel("In red, client which version is not suitable for deployment.", this);
    help->setStyleSheet("color: #a00000");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(bAdd);
    buttons->addWidget(bRemove);
    buttons->addStretch();
    layout->addWidget(Tree, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(help, 1, 0, 1, 2);
    connect(bAdd, &QPushButton::clicked, this, &TfrmClientList::AddClicked);
    connect(bRemove, &QPushButton::clicked, this, &TfrmClientList::RemoveSelected);
    connect(Tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction("&Add", this, &TfrmClientList::AddClicked);
        menu.addAction("&Remove", this, &TfrmClientList::RemoveSelected);
        menu.exec(Tree->viewport()->mapToGlobal(at));
    });
    auto* remove = new QAction(Tree);
    remove->setShortcut(QKeySequence::Delete);
    // With the widget context, Delete removes rows only while the tree itself has the focus, not
    // while another control of the dialog has it.
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &TfrmClientList::RemoveSelected);
    Tree->addAction(remove);
    SelectClients = [this](TClientList& chosen, const std::vector<const void*>& excluded) {
        // The leading :: is needed: inside the class the plain name means the member being
        // assigned here, which would call itself without end.
        return ::SelectClients(project_, chosen, excluded, true, kSelectTopologies | kSelectClients, false, this);
    };
}

void TfrmClientList::Init(const TClientList* clients)
{
    // The list is replaced, not extended. With null it is just emptied, and OnChange is not
    // called; otherwise AddClients calls it.
    Tree->clear();
    if (clients)
        AddClients(*clients);
}

void TfrmClientList::AddClicked()
{
    // Rows already listed and clients that are not workable are both withheld. With A, B and C in
    // the project, A listed and B ghosted, only C is left to choose.
    std::vector<const void*> excluded;
    const TClientList listed = GetClients();
    for (const TClient* client : listed.Items())
        excluded.push_back(client);
    for (const TClient* client : project_.Clients().Items())
        if (!IsDispatchWorkable(*client))
            excluded.push_back(client);
    TClientList chosen;
    if (SelectClients && SelectClients(chosen, excluded))
        AddClients(chosen);
}

void TfrmClientList::AddClients(const TClientList& clients)
{
    for (TClient* client : clients.Items()) {
        // The duplicate test comes first, so OnCanAdd, which may show a message, is not asked
        // about a client that is already listed. A refused client is skipped and the rest of the
        // batch goes on.
        if (Contains(client) || (OnCanAdd && !OnCanAdd(*client)))
            continue;
        QTreeWidgetItem* node = AddObjectNode(Tree, client);
        node->setText(0, AnsiToQString(client->Name()));
        node->setText(1, AnsiToQString(client->Address()));
    }
    // Gives the keyboard a starting row once the list has any; a current row that exists already
    // is kept.
    if (!Tree->currentItem() && Tree->topLevelItemCount() > 0)
        Tree->setCurrentItem(Tree->topLevelItem(0));
    // Called once for the whole batch, even when every client was skipped, so a handler must not
    // take it as proof of a new row.
    if (OnChange)
        OnChange();
}

void TfrmClientList::RemoveSelected()
{
    // selectedItems returns a list of its own, so deleting a node, which also takes it out of the
    // tree, does not disturb the loop.
    for (QTreeWidgetItem* node : Tree->selectedItems())
        delete node;
    if (OnChange)
        OnChange();
}

TClientList TfrmClientList::GetClients() const
{
    // The tree is the only store of the destinations. The list is rebuilt from the rows at each
    // call, in row order, and changing the returned list leaves the rows alone.
    TClientList clients;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        clients.Add(GetNodeEntity<TClient>(Tree->topLevelItem(i)));
    return clients;
}

bool TfrmClientList::Contains(const TClient* client) const
{
    return FindNodeByObject(Tree, client) != nullptr;
}

bool TfrmClientList::HasValidDestinationFor(const TClient& source) const
{
    // One match is enough. With a source of command version 3 and listed clients of versions 2 and
    // 3, the second makes the list valid if it is enabled; the first stays listed, in red. The
    // source never counts as its own destination.
    const TClientList listed = GetClients();
    for (const TClient* client : listed.Items())
        if (client != &source && client->Enabled && client->GetCommandVersion() == source.GetCommandVersion())
            return true;
    return false;
}

void TfrmClientList::ShowFor(const TClient* source)
{
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = Tree->topLevelItem(i);
        const auto* client = GetNodeEntity<TClient>(node);
        // Without a source no row can differ in version, so only disabled clients are red then.
        const bool otherVersion = source && client->GetCommandVersion() != source->GetCommandVersion();
        const bool unfit = otherVersion || !client->Enabled || client == source;
        for (int column = 0; column < 2; ++column) {
            // Both branches set the color and the tooltip, because the same rows are painted again
            // for each new source and must lose the marks of the previous one. A disabled client
            // or the source itself turns red without a tooltip.
            node->setForeground(column, unfit ? QBrush(Qt::red) : QBrush());
            node->setToolTip(column, otherVersion ? "Versions incompatibility" : QString());
        }
    }
}

// ---- Base deployment dialog

TforGenericDispatch::TforGenericDispatch(TProject& project, TDispatching& job, QWidget* owner)
    : TforBasic(owner)
    , project_(project)
    , job_(job)
{
    setObjectName("forGenericDispatch");
    setWindowTitle("Generic dispatching");
    auto* layout = new QVBoxLayout(ClientArea());
    gbSource = new QGroupBox("Source", ClientArea());
    auto* source = new QHBoxLayout(gbSource);
    bClient = new QPushButton("<no client selected>", gbSource);
    bClient->setObjectName("bClient");
    source->addWidget(bClient, 1);
    gbDestination = new QGroupBox("Destination", ClientArea());
    auto* destination = new QVBoxLayout(gbDestination);
    frmClientList = new TfrmClientList(project, gbDestination);
    destination->addWidget(frmClientList);
    layout->addWidget(gbSource);
    layout->addWidget(gbDestination, 1);
    // These function members are defaults that a caller may replace after construction; the code
    // below reaches message boxes and the client selection only through them.
    ShowError = [](const std::string& message) { ZelShowMessage(message, kMessageError); };
    ChooseSource = [this](const std::vector<const void*>& excluded) {
        return SelectOneClient(project_, excluded, this);
    };
    // Both hooks are set before anything is loaded, so destinations coming from the job pass the
    // same version check, with the same message, as those added by hand.
    frmClientList->OnCanAdd = [this](TClient& client) { return CanAddDestination(client); };
    frmClientList->OnChange = [this] { UpdateOk(); };
    connect(bClient, &QPushButton::clicked, this, &TforGenericDispatch::ChooseSourceClicked);
    resize(460, 420);
}

void TforGenericDispatch::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // A dialog can be shown more than once. The flag keeps a later show from overwriting the
    // user's choices with the job's values.
    if (!loaded_) {
        loaded_ = true;
        LoadFromJob();
    }
}

void TforGenericDispatch::SetSource(TClient* client)
{
    // The source must be stored before the two calls at the end, since SourceChanged and UpdateOk
    // both read ChosenSource. Null is valid and shows the button in red.
    ChosenSource = client;
    bClient->setText(client ? AnsiToQString(client->Name()) : QString("<No client selected>"));
    bClient->setStyleSheet(client ? QString() : QString("color: red"));
    SourceChanged();
    UpdateOk();
}

void TforGenericDispatch::LoadFromJob()
{
    // Set here as well as in showEvent, so that a caller who loads before the first show does not
    // have it loaded again.
    loaded_ = true;
    TClient* source = job_.SourceClient;
    // The job's source is kept only if its version is supported and the project still finds this
    // very object under the stored id; otherwise the dialog opens with no source.
    if (source && (!TDispatching::IsVersionSupported(*source) || project_.GetClientByID(job_.SourceClientId) != source))
        source = nullptr;
    TClientList destinations;
    job_.GetDestinations(project_.Clients(), destinations);
    // The list is filled before the source is set, so the UpdateOk at the end of SetSource sees
    // the final rows and colors them for the final source.
    frmClientList->Init(&destinations);
    SetSource(source);
}

void TforGenericDispatch::SaveToJob()
{
    job_.SetSource(ChosenSource);
    // The source is never one of its own destinations.
    TClientList destinations = frmClientList->GetClients();
    // Works on a copy, so the source's row stays visible in the dialog and only the job goes
    // without it.
    destinations.Remove(ChosenSource);
    job_.SetDestinations(destinations);
    project_.SetModified(true);
}

bool TforGenericDispatch::CanAddDestination(TClient& client)
{
    if (TDispatching::IsVersionSupported(client))
        return true;
    ShowError(DispatchVersionTooHigh(client));
    return false;
}

bool TforGenericDispatch::IsUsableSource(const TClient& client) const
{
    return IsDispatchWorkable(client);
}

bool TforGenericDispatch::CanValidate()
{
    // Repeats the OkEnabled condition at closing time; derived dialogs extend it with checks that
    // may show a message, which the button state must not do.
    return ChosenSource && frmClientList->HasValidDestinationFor(*ChosenSource);
}

bool TforGenericDispatch::OkEnabled() const
{
    return ChosenSource && frmClientList->HasValidDestinationFor(*ChosenSource);
}

void TforGenericDispatch::UpdateOk()
{
    frmClientList->ShowFor(ChosenSource);
    bOK->setEnabled(OkEnabled());
}

void TforGenericDispatch::ChooseSourceClicked()
{
    // A cancelled or refused choice returns null and leaves the present source as it was.
    if (TClient* chosen = ChooseDispatchSource(
            project_, [this](const TClient& client) { return IsUsableSource(client); }, ChooseSource, ShowError))
        SetSource(chosen);
}

bool TforGenericDispatch::CloseQuery(int result)
{
    // Only OK is validated and saved. Any other way of closing is left to the base form, and the
    // job is not written.
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    if (!CanValidate())
        return false;
    SaveToJob();
    return true;
}

// ---- Object options

TfrmObjectDispatchOptions::TfrmObjectDispatchOptions(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmObjectDispatchOptions");
    auto* layout = new QVBoxLayout(this);
    // Adds a check box and, when there is explanatory text, an indented label below it. The label
    // is returned for callers that want to hide it together with its box; without text the result
    // is null.
    auto box = [&](QCheckBox*& field, const char* name, const char* caption, const char* pane) -> QLabel* {
        field = new QCheckBox(caption, this);
        field->setObjectName(name);
        layout->addWidget(field);
        if (!pane)
            return nullptr;
        auto* info = new QLabel(pane, this);
        info->setWordWrap(true);
        info->setContentsMargins(22, 0, 0, 4);
        info->setStyleSheet("color: #505050");
        layout->addWidget(info);
        return info;
    };
    box(cbCopyObjects, "cbCopyObjects", "Copy the source client object base on the destination clients", nullptr);
    box(cbCleanCopy, "cbCleanCopy", "Replace duplicate entries",
        "If an object in source already exists in the destination object base, its value will be replaced by the "
        "source object value.");
    box(cbMerge, "cbMerge", "Merge",
        "WARNING: If unchecked, all objects in the destination object base which are not in the source object base "
        "are deleted.");
    box(cbCopyProtectedObjectsContainedInGroups, "cbCopyProtectedObjectsContainedInGroups",
        "Copy protected objects contained in groups", "WARNING: you must be sure to have  same protected items on all Firewall");
    labOnlyUsedObjects =
        box(cbOnlyUsedObjects, "cbOnlyUsedObjects", "Only used objects", "Copy only objects used in configuration.");
    layout->addStretch();
    connect(cbCopyObjects, &QCheckBox::toggled, this, &TfrmObjectDispatchOptions::ApplyCopyRule);
    // Needed once by hand, because toggled is emitted only on a change and the boxes start
    // unticked: without this call the dependent ones would begin enabled.
    ApplyCopyRule();
}

void TfrmObjectDispatchOptions::ApplyCopyRule()
{
    for (QCheckBox* box : {cbCleanCopy, cbMerge, cbCopyProtectedObjectsContainedInGroups, cbOnlyUsedObjects})
        box->setEnabled(cbCopyObjects->isChecked());
}

void TfrmObjectDispatchOptions::SaveTo(TDispatching& job) const
{
    job.CopyObjects = cbCopyObjects->isChecked();
    job.ReplaceDuplicates = cbCleanCopy->isChecked();
    // The box and the job have opposite senses: Merge ticked keeps the destination's extra
    // objects, so DeleteMissing becomes false.
    job.DeleteMissing = !cbMerge->isChecked();
    // Ticked, the protected members stay in the copied groups.
    job.IncludeProtectedMembers = cbCopyProtectedObjectsContainedInGroups->isChecked();
    job.OnlyUsedObjects = cbOnlyUsedObjects->isChecked();
}

// ---- Objects deployment

TforObjectsBaseDispatch::TforObjectsBaseDispatch(TProject& project, TDispatching& job, QWidget* owner)
    : TforGenericDispatch(project, job, owner)
{
    setObjectName("forObjectsBaseDispatch");
    setWindowTitle("Objects dispatching");
    ShowWarning = [](const std::string& message) { ZelShowMessage(message, kMessageWarning); };
    pcVersions = new QStackedWidget(ClientArea());
    pcVersions->setObjectName("pcVersions");
    labNoVersion = new QLabel("Please, select a client firewall first.", pcVersions);
    labNoVersion->setAlignment(Qt::AlignCenter);
    pcVersions->addWidget(labNoVersion);
    // Fills the columns downwards, four boxes each: box 3 ends the first column at row 3, and box
    // 5 stands at row 1 of the second. The index also ties a caption to its entry in the job's
    // kinds array, so captions must not be reordered alone.
    auto page = [this](std::array<QCheckBox*, 7>& boxes, const std::array<const char*, 7>& captions) {
        auto* group = new QGroupBox("Categories :", pcVersions);
        auto* grid = new QGridLayout(group);
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i] = new QCheckBox(captions[i], group);
            grid->addWidget(boxes[i], int(i % 4), int(i / 4));
        }
        pcVersions->addWidget(group);
    };
    page(cbOldKinds, {"Hosts", "Host groups", "Networks", "Network groups", "Services", "Service groups", "Protocols"});
    page(cbKinds, {"Hosts", "Ranges", "Networks", "Protocols", "Services", "Service groups", "Groups"});
    // Index 1 puts the categories between the source and destination groups laid out by the base
    // constructor.
    static_cast<QVBoxLayout*>(ClientArea()->layout())->insertWidget(1, pcVersions);
    resize(480, 560);
}

void TforObjectsBaseDispatch::SourceChanged()
{
    // Zero stands for no source as well as for a source whose command version is 0; both show the
    // page that asks for a client.
    const int version = ChosenSource ? ChosenSource->GetCommandVersion() : 0;
    pcVersions->setCurrentIndex(version == 0 ? kNoVersionPage : version == 1 ? kOldPage : kCurrentPage);
}

void TforObjectsBaseDispatch::LoadFromJob()
{
    // Both sets are loaded and saved whatever the source's version, so ticks on the hidden page
    // survive a round trip through the dialog.
    for (size_t i = 0; i < 7; ++i) {
        cbOldKinds[i]->setChecked(job_.OldObjectKinds[i]);
        cbKinds[i]->setChecked(job_.ObjectKinds[i]);
    }
    TforGenericDispatch::LoadFromJob();
}

void TforObjectsBaseDispatch::SaveToJob()
{
    for (size_t i = 0; i < 7; ++i) {
        job_.OldObjectKinds[i] = cbOldKinds[i]->isChecked();
        job_.ObjectKinds[i] = cbKinds[i]->isChecked();
    }
    TforGenericDispatch::SaveToJob();
}

bool TforObjectsBaseDispatch::CanValidate()
{
    if (!TforGenericDispatch::CanValidate())
        return false;
    const int page = pcVersions->currentIndex();
    if (page == kNoVersionPage)
        return false;
    // Only the visible page counts. With an old source, ticks among the current kinds do not help:
    // the dialog warns, focuses the first box and stays open.
    const std::array<QCheckBox*, 7>& boxes = page == kOldPage ? cbOldKinds : cbKinds;
    if (std::any_of(boxes.begin(), boxes.end(), [](const QCheckBox* box) { return box->isChecked(); }))
        return true;
    boxes.front()->setFocus();
    ShowWarning("No object category selected for dispatch; please choose at least one.");
    return false;
}

// ---- Validation

TforObjectsDispatchValidation::TforObjectsDispatchValidation(bool replaceDuplicates, bool deleteMissing,
                                                             bool includeProtectedMembers, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forObjectsDispatchValidation");
    setWindowTitle("Objects dispatch validation");
    bOK->setText("&Dispatch");
    auto* layout = new QVBoxLayout(ClientArea());
    frmOptions = new TfrmObjectDispatchOptions(ClientArea());
    // Ticked although hidden: its toggled signal runs ApplyCopyRule, which enables the options
    // below. Left unticked, they would all stay grey.
    frmOptions->cbCopyObjects->setChecked(true);
    frmOptions->cbCopyObjects->hide();
    frmOptions->cbOnlyUsedObjects->hide();
    frmOptions->labOnlyUsedObjects->hide();
    frmOptions->cbCleanCopy->setChecked(replaceDuplicates);
    frmOptions->cbMerge->setChecked(!deleteMissing);
    frmOptions->cbCopyProtectedObjectsContainedInGroups->setChecked(includeProtectedMembers);
    layout->addWidget(frmOptions);
}

bool TforObjectsDispatchValidation::ReplaceDuplicates() const
{
    return frmOptions->cbCleanCopy->isChecked();
}

bool TforObjectsDispatchValidation::DeleteMissing() const
{
    return !frmOptions->cbMerge->isChecked();
}

bool TforObjectsDispatchValidation::IncludeProtectedMembers() const
{
    return frmOptions->cbCopyProtectedObjectsContainedInGroups->isChecked();
}

bool RunObjectsDispatchDialog(TProject& project, TDispatching& job, QWidget* parent)
{
    TforObjectsBaseDispatch objects(project, job, parent);
    if (objects.exec() != QDialog::Accepted)
        return false;
    // By now the first dialog's OK has already written source, destinations and kinds to the job.
    // Cancelling the validation returns false but does not take those back; only the three options
    // keep their old values.
    TforObjectsDispatchValidation validation(job.ReplaceDuplicates, job.DeleteMissing, job.IncludeProtectedMembers,
                                             parent);
    if (validation.exec() != QDialog::Accepted)
        return false;
    job.ReplaceDuplicates = validation.ReplaceDuplicates();
    job.DeleteMissing = validation.DeleteMissing();
    job.IncludeProtectedMembers = validation.IncludeProtectedMembers();
    project.SetModified(true);
    return true;
}
