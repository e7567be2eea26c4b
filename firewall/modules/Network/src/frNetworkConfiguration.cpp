/*
 * Shows the firewall's interfaces in a tree beside a stack of frames, one per kind, and turns
 * edits, wizards and drags into commands sent to the firewall. Each tree node holds an unowned
 * pointer to an interface of the session's network configuration, which the frames edit directly,
 * while a separate copy, the reference, keeps the last committed state. Leaving a node sends the
 * difference between the two, and a refused commit puts the selection back. Moves between bridges
 * and ports work on a temporary copy that is written back once the firewall has accepted it. Setup
 * must run before the tree is used, since it supplies the session and configuration that the other
 * methods read.
 */
#include "firewall/modules/Network/src/frNetworkConfiguration.h"

#include "firewall/modules/Network/src/DNetwork.h"
#include "firewall/modules/Network/src/FAdvanced.h"
#include "firewall/modules/Network/src/FInterfaceAddress.h"
#include "firewall/modules/Network/src/FInterfaceWizards.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frBridgeConfiguration.h"
#include "firewall/modules/Network/src/frDialupConfiguration.h"
#include "firewall/modules/Network/src/frLanConfiguration.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/network/ODDNS.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/ImageList.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Counted as already taken when a colour is picked for a new interface.
constexpr TColor kWhite = 0xFFFFFF;

std::string TextOf(int message)
{
    return GlobalTranslationContainer().GetMessage(message);
}

} // namespace

// Builds the widgets and their wiring; the tree stays empty until Setup. User commands, from the
// buttons, both menus and a drop, all go through Guarded, so that one cannot start inside another.
TfrmNetworkConfiguration::TfrmNetworkConfiguration(QWidget* parent)
    : QWidget(parent)
    , clients_(std::make_unique<TDDNSConfigList>())
    , images_(std::make_unique<TdmNetwork>())
{
    setObjectName("frmNetworkConfiguration");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    TreeInterfaces = new TInterfaceTree(left);
    TreeInterfaces->setObjectName("TreeInterfaces");
    TreeInterfaces->setHeaderLabels({tr("Interfaces")});
    TreeInterfaces->setIconSize(QSize(16, 16));
    leftLayout->addWidget(TreeInterfaces);
    auto* buttons = new QHBoxLayout;
    bAdd = new QToolButton(left);
    bAdd->setObjectName("bAdd");
    bAdd->setText(tr("Add"));
    bAdd->setPopupMode(QToolButton::InstantPopup);
    auto* addMenu = new QMenu(bAdd);
    miAddBridge = addMenu->addAction(tr("Bridge"), this, [this] { Guarded([this] { AddBridge(); }); });
    miAddVlan = addMenu->addAction(tr("VLan"), this, [this] { Guarded([this] { AddVlan(); }); });
    miAddDialup = addMenu->addAction(tr("Dialup"), this, [this] { Guarded([this] { AddDialup(); }); });
    bAdd->setMenu(addMenu);
    bRemove = new QPushButton(tr("Remove"), left);
    bRemove->setObjectName("bRemove");
    connect(bRemove, &QPushButton::clicked, this, [this] { Guarded([this] { RemoveSelected(); }); });
    bDetach = new QPushButton(tr("Detach"), left);
    bDetach->setObjectName("bDetach");
    connect(bDetach, &QPushButton::clicked, this, [this] { Guarded([this] { DetachSelected(); }); });
    buttons->addWidget(bAdd);
    buttons->addWidget(bRemove);
    buttons->addWidget(bDetach);
    buttons->addStretch();
    leftLayout->addLayout(buttons);

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QHBoxLayout;
    lblTitleImage = new QLabel(right);
    lblTitleImage->setFixedSize(16, 16);
    lblTitle = new QLabel(right);
    lblTitle->setObjectName("lblTitle");
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblTitle->setStyleSheet("color: grey");
    title->addWidget(lblTitleImage);
    title->addWidget(lblTitle, 1);
    rightLayout->addLayout(title);
    pcInterfaces = new QStackedWidget(right);
    frmEthernet = new TfrmEthernetConfiguration(pcInterfaces);
    frmVLan = new TfrmVLanConfiguration(pcInterfaces);
    frmWifi = new TfrmWifiConfiguration(pcInterfaces);
    frmBridge = new TfrmBridgeConfiguration(pcInterfaces);
    frmDialup = new TfrmDialupConfiguration(pcInterfaces);
    for (QWidget* frame : std::initializer_list<QWidget*>{frmEthernet, frmVLan, frmWifi, frmBridge, frmDialup})
        pcInterfaces->addWidget(frame);
    rightLayout->addWidget(pcInterfaces, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 520});

    const auto treeAction = [this](const char* name, const QString& caption, const QKeySequence& keys,
                                   void (TfrmNetworkConfiguration::*run)()) {
        auto* action = new QAction(caption, TreeInterfaces);
        action->setObjectName(name);
        action->setShortcut(keys);
        // The keys work only while the tree itself has the focus. Ctrl+V and Delete thus keep
        // their usual editing meaning in the text fields of the frames.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, [this, run] { Guarded([this, run] { (this->*run)(); }); });
        TreeInterfaces->addAction(action);
        return action;
    };
    miTreeNewBridge = treeAction("miTreeNewBridge", tr("New &bridge"), QKeySequence("Ctrl+B"),
                                 &TfrmNetworkConfiguration::AddBridge);
    miTreeNewVLan = treeAction("miTreeNewVLan", tr("New &vlan"), QKeySequence("Ctrl+V"),
                               &TfrmNetworkConfiguration::AddVlan);
    miTreeNewDialup = treeAction("miTreeNewDialup", tr("New &dialup"), QKeySequence("Ctrl+D"),
                                 &TfrmNetworkConfiguration::AddDialup);
    miTreeRemove = treeAction("miTreeRemove", tr("&Remove"), QKeySequence(Qt::Key_Delete),
                              &TfrmNetworkConfiguration::RemoveSelected);
    auto* separator = new QAction(TreeInterfaces);
    separator->setSeparator(true);
    TreeInterfaces->addAction(separator);
    miTreeUnlink = treeAction("miTreeUnlink", tr("Unlink"), QKeySequence("Ctrl+U"),
                              &TfrmNetworkConfiguration::DetachSelected);
    // Qt builds the context menu from the tree's own actions, in the order they were added above,
    // so reordering those calls reorders the menu.
    TreeInterfaces->setContextMenuPolicy(Qt::ActionsContextMenu);
    TreeInterfaces->CanDrop = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
        return CanDrop(dragged, target);
    };
    TreeInterfaces->OnDrop = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target, TDropPlace place) {
        Guarded([&] { Drop(dragged, target, place); });
    };

    // Not wrapped in Guarded on purpose: the guarded actions change the current item themselves
    // and rely on this slot running then. It has its own flag, selecting_, against recursion.
    connect(TreeInterfaces, &QTreeWidget::currentItemChanged, this, &TfrmNetworkConfiguration::SelectionChanging);
}

TfrmNetworkConfiguration::~TfrmNetworkConfiguration() = default;

bool TfrmNetworkConfiguration::CanEdit() const
{
    return CanModifyNetwork(session_);
}

// Runs one action at a time. An action that arrives while another is still running, for instance
// from an event handled while a wizard is open, is dropped and not queued. The result tells
// whether the action ran, not whether it succeeded. An exception clears the flag before it goes on
// to the caller; otherwise the page would ignore every later command.
bool TfrmNetworkConfiguration::Guarded(const std::function<void()>& action)
{
    if (busy_)
        return false;
    busy_ = true;
    try {
        action();
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
    return true;
}

// Binds the page to a session. The frames are initialised before the tree is filled, because
// selecting the first node at the end already shows an interface in one of them through
// SelectionChanging.
void TfrmNetworkConfiguration::Setup(TFirewallSession* session)
{
    changed_ = false;
    session_ = session;
    images_->SetSession(session);
    config_ = &session->GetNetworkConfig();
    // Handed to the frames as their change callback, so that the tree and the title follow an edit
    // at once. The node can be null, as a VLAN whose parent is not in the tree has none.
    const auto repaint = [this](TInterface& item) {
        if (QTreeWidgetItem* node = NodeOf(&item))
            PaintNode(node);
        lblTitle->setText(" " + AnsiToQString(item.Name));
    };
    for (TfrmInterfaceConfiguration* frame : std::initializer_list<TfrmInterfaceConfiguration*>{
             frmEthernet, frmVLan, frmWifi, frmBridge, frmDialup}) {
        frame->Init(session, clients_.get(), repaint);
        // Copies the reported addresses into the reference, so that the next Commit does not see
        // them as a difference to send. The match is by name because the reference is a separate
        // object from the interface being edited.
        frame->OnAddressChanged = [this](TInterface& item) {
            if (reference_ && reference_->Name == item.Name) {
                reference_->Addresses.Assign(item.Addresses);
                changed_ = true;
            }
        };
    }
    frmEthernet->LoadDynamicDnsClients(*clients_);
    FillTree();
    if (QTreeWidgetItem* first = TreeInterfaces->topLevelItem(0))
        TreeInterfaces->setCurrentItem(first);
    UpdateButtons();
}

// Accepts a null node and then gives null, which lets callers pass currentItem() or parent()
// results directly. The pointer is not owned by the node, so a node must go before its interface
// is destroyed.
TInterface* TfrmNetworkConfiguration::InterfaceOf(const QTreeWidgetItem* node)
{
    return node ? static_cast<TInterface*>(node->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

TInterface* TfrmNetworkConfiguration::Selected() const
{
    return InterfaceOf(TreeInterfaces->currentItem());
}

// Walks the whole tree, nested nodes included, and compares addresses, not names. A copy of an
// interface, such as the reference, is therefore not found, and a null item gives null.
QTreeWidgetItem* TfrmNetworkConfiguration::NodeOf(const TInterface* item) const
{
    for (QTreeWidgetItemIterator it(TreeInterfaces); *it; ++it)
        if (InterfaceOf(*it) == item)
            return *it;
    return nullptr;
}

// Finds the last top-level node of the kind, or of the kind it falls back on: dialup and Wi-Fi
// fall back on Ethernet, and Ethernet on bridge. With a bridge in row 0, ports in rows 1 and 2 and
// no Wi-Fi yet, the anchor for a first Wi-Fi interface is row 2, so it lands in row 3. Null means
// that nothing suitable exists.
QTreeWidgetItem* TfrmNetworkConfiguration::Anchor(uint8_t kind) const
{
    for (uint8_t k = kind;;) {
        for (int i = TreeInterfaces->topLevelItemCount() - 1; i >= 0; --i)
            if (InterfaceOf(TreeInterfaces->topLevelItem(i))->Kind == k)
                return TreeInterfaces->topLevelItem(i);
        if (k == ikDialup || k == ikWifi)
            k = ikEthernet;
        else if (k == ikEthernet)
            k = ikBridge;
        else
            return nullptr;
    }
}

// The node must already be out of the tree, since the row is worked out from the tree as it
// stands. Without an anchor it goes to the very top.
void TfrmNetworkConfiguration::InsertAfterAnchor(QTreeWidgetItem* node, uint8_t kind)
{
    QTreeWidgetItem* anchor = Anchor(kind);
    TreeInterfaces->insertTopLevelItem(anchor ? TreeInterfaces->indexOfTopLevelItem(anchor) + 1 : 0, node);
}

void TfrmNetworkConfiguration::PaintNode(QTreeWidgetItem* node)
{
    const TInterface* item = InterfaceOf(node);
    QString text = AnsiToQString(item->Name);
    // A VLAN shows the number of the port it runs on, not one of its own. Numbers count from 0
    // internally and from 1 on screen, so identifier 0 reads "[1]". A VLAN without a port gets no
    // number.
    const TInterface* numbered = item->Kind == ikVLan ? static_cast<const TVLan*>(item)->Physical : item;
    if (numbered && (item->Kind == ikEthernet || item->Kind == ikWifi || item->Kind == ikVLan))
        text += QString(" [%1]").arg(numbered->IdentifierNumber() + 1);
    node->setText(0, text);
    const int image = images_->GetInterfaceImageIndex(*config_, *item);
    node->setIcon(0, image < 0 ? QIcon() : QIcon(images_->ilMain().Picture(image)));
}

// Places an interface under its parent, which must already have a node. A port without a bridge
// node becomes a top-level node, whereas a VLAN without a parent node is not shown and gives null,
// so callers must test the result.
QTreeWidgetItem* TfrmNetworkConfiguration::AddNode(TInterface* item)
{
    QTreeWidgetItem* parent = nullptr;
    if (item->Kind == ikEthernet || item->Kind == ikWifi) {
        parent = NodeOf(TInterfaces::GetBridgeOf(item));
    } else if (item->Kind == ikVLan) {
        const auto* vlan = static_cast<const TVLan*>(item);
        // The bridge takes precedence over the port: a bridged VLAN is listed among the bridge's
        // members.
        parent = vlan->Bridge ? NodeOf(vlan->Bridge) : NodeOf(vlan->Physical);
        if (!parent)
            return nullptr;
    }
    auto* node = new QTreeWidgetItem;
    node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(item)));
    if (parent)
        parent->addChild(node);
    else
        InsertAfterAnchor(node, item->Kind);
    PaintNode(node);
    return node;
}

void TfrmNetworkConfiguration::FillTree()
{
    TreeInterfaces->clear();
    const TInterfaces& interfaces = config_->Interfaces();
    // Parents must come before children: bridges first, then the ports that may sit in them, then
    // the VLANs that hang on either. A VLAN added earlier would find no parent node and be left
    // out.
    for (uint8_t kind : {ikBridge, ikEthernet, ikWifi, ikVLan, ikDialup})
        for (int i = 0; i < interfaces.GetCount(); ++i) {
            TInterface* item = interfaces.GetInterface(i);
            if (item->Kind == kind && !item->Hidden)
                AddNode(item);
        }
    TreeInterfaces->expandAll();
}

TfrmInterfaceConfiguration* TfrmNetworkConfiguration::FrameOf(const TInterface& item) const
{
    switch (item.Kind) {
    case ikEthernet: return frmEthernet;
    case ikVLan: return frmVLan;
    case ikWifi: return frmWifi;
    case ikBridge: return frmBridge;
    default: return frmDialup;
    }
}

// Replaces the baseline that Commit compares with. The previous copy is destroyed along with its
// holder, so no pointer to it may be kept across this call.
void TfrmNetworkConfiguration::TakeReference(const TInterface& item)
{
    referenceHolder_ = std::make_unique<TInterfaces>();
    reference_ = referenceHolder_->AddCopy(item);
}

// Commits the interface being left, then takes a reference of the new one before it is shown. The
// reference must be taken before the frame can edit the interface, or those edits would be part of
// the baseline and go unsent.
void TfrmNetworkConfiguration::SelectionChanging(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (selecting_)
        return;
    TInterface* old = InterfaceOf(previous);
    if (old && reference_ && !Commit(*old, *reference_)) {
        // The commit was refused: the selection goes back to the old node so that the user can
        // correct the input. Without the flag, this call would re-enter the slot and try to commit
        // again.
        selecting_ = true;
        TreeInterfaces->setCurrentItem(previous);
        selecting_ = false;
        FrameOf(*old)->setFocus();
        return;
    }
    if (TInterface* item = InterfaceOf(current); item && (!old || item != old || !reference_))
        TakeReference(*item);
    ShowSelected();
}

void TfrmNetworkConfiguration::ShowSelected()
{
    TInterface* item = Selected();
    if (!item)
        return;
    switch (item->Kind) {
    case ikEthernet: frmEthernet->SetInterface(static_cast<TEthernet*>(item)); break;
    case ikVLan: frmVLan->SetInterface(static_cast<TVLan*>(item)); break;
    case ikWifi: frmWifi->SetInterface(static_cast<TWifi*>(item)); break;
    case ikBridge: frmBridge->SetInterface(static_cast<TBridge*>(item)); break;
    default: frmDialup->SetInterface(static_cast<TDialup*>(item)); break;
    }
    TfrmInterfaceConfiguration* frame = FrameOf(*item);
    pcInterfaces->setCurrentWidget(frame);
    if (session_->GetCommandVersion() >= 4)
        frame->SetCheckSections(checks_.Fetch(session_, item->Name));
    lblTitle->setText(" " + AnsiToQString(item->Name));
    const int image = images_->GetInterfaceImageIndex(*config_, *item);
    lblTitleImage->setPixmap(image < 0 ? QPixmap() : images_->ilMain().Picture(image).scaled(16, 16));
    UpdateButtons();
}

// Tells what a new VLAN would be attached to. With a VLAN selected, it becomes its sibling, on the
// same bridge or else the same port. The result may be null or a dialup, both of which callers
// must reject.
TInterface* TfrmNetworkConfiguration::FutureVlanParent() const
{
    TInterface* item = Selected();
    if (item && item->Kind == ikVLan) {
        const auto* vlan = static_cast<const TVLan*>(item);
        return vlan->Bridge ? static_cast<TInterface*>(vlan->Bridge) : vlan->Physical;
    }
    return item;
}

void TfrmNetworkConfiguration::UpdateButtons()
{
    const bool edit = CanEdit();
    const TInterface* item = Selected();
    // Ethernet and Wi-Fi ports are left out, so they can be detached from a bridge but not
    // removed.
    const bool removable = item && (item->Kind == ikDialup || item->Kind == ikBridge || item->Kind == ikVLan);
    const bool bridged = item && TInterfaces::GetBridgeOf(item);
    for (QWidget* button : std::initializer_list<QWidget*>{bAdd, bRemove, bDetach})
        button->setEnabled(edit);
    for (QAction* action : {miTreeNewBridge, miTreeNewVLan, miTreeNewDialup, miTreeRemove, miTreeUnlink})
        action->setEnabled(edit);
    bRemove->setVisible(removable);
    miTreeRemove->setVisible(removable);
    bDetach->setVisible(bridged && (item->Kind == ikEthernet || item->Kind == ikWifi));
    // Wider than the button above: a VLAN in a bridge can also be unlinked, though only from the
    // context menu or its shortcut.
    miTreeUnlink->setVisible(bridged);
    const TInterface* parent = FutureVlanParent();
    QString vlanText = tr("vlan");
    if (parent && parent->Kind != ikDialup)
        vlanText += " " + AnsiToQString(TextOf(281)) + " " + AnsiToQString(parent->Name);
    miAddVlan->setText(vlanText);
    miAddVlan->setEnabled(parent && parent->Kind != ikDialup);
    // The tree action needs the edit right checked here, whereas the entry in the Add menu is
    // already out of reach when bAdd is disabled.
    miTreeNewVLan->setEnabled(edit && miAddVlan->isEnabled());
}

// Sends the difference between edited and reference to the firewall and, on success, brings the
// reference up to date. True means the caller may go on, including when nothing differed; false
// means it must stop. Without the edit right, local changes are discarded and the result is true,
// so that a reader can still move through the tree.
bool TfrmNetworkConfiguration::Commit(TInterface& edited, TInterface& reference)
{
    if (!CanEdit()) {
        TInterfaces::AssignInterface(edited, reference);
        return true;
    }
    TfrmInterfaceConfiguration* frame = FrameOf(edited);
    // Validation reads the frame's fields, so it applies only when the frame shows this very
    // object. The temporary copies from CommitMove and RemoveSelected skip it.
    if (frame->Interface() == &edited && !frame->Validate())
        return false;
    const bool addressesDiffer = edited.Addresses.Differs(reference.Addresses);
    const TCommandVersion version = session_->GetCommandVersion();
    // The other keys are compared only when the addresses are equal, as one difference is enough
    // to need a commit.
    if (!addressesDiffer) {
        // A value that cannot travel is a change, refused when the lines are built.
        bool keysDiffer = true;
        try {
            keysDiffer = !edited.GetChanges(version, reference).empty();
        } catch (const ECommandValueError&) {
        }
        if (!keysDiffer)
            return true;
    }
    // Reached only when something differs. An interface without a name is not sent: it is restored
    // from the reference, and the user is taken back to the name field.
    if (edited.Name.empty()) {
        TInterfaces::AssignInterface(edited, reference);
        if (frame->Interface() == &edited) {
            frame->ShowInterface();
            frame->FocusName();
        }
        return false;
    }
    TNetworkCmd command(session_);
    TWaitScope wait(session_->WaitForm(), std::nullopt);
    const bool addressValid = !edited.GetAddress().empty() && !edited.GetMask().empty();
    // Changed addresses go along only if the interface is enabled, uses DHCP, or has both an
    // address and a mask. A disabled static interface with an address but an empty mask is
    // committed without its address list.
    const bool addresses = addressesDiffer && (edited.State || edited.IsDHCP() || addressValid);
    bool sent = false;
    bool error = false;
    const bool committed = command.CommitInterface(edited, reference, addresses, sent, error);
    // Noted before the result is tested, because part of the commands may have been sent even
    // though the commit as a whole failed.
    changed_ = changed_ || sent;
    if (!committed)
        return false;
    // The commit can return true and still report an error. The edited addresses then go back to
    // the reference, so the page does not keep showing addresses that were refused.
    if (addresses) {
        if (error)
            edited.Addresses.Assign(reference.Addresses);
        else
            reference.Addresses.Assign(edited.Addresses);
    }
    // The routes of an L2TP dialup follow the interface itself and are updated only once it went
    // through without error. If they fail, the final copy into the reference is skipped and Commit
    // reports failure.
    if (!error && edited.Kind == ikDialup && static_cast<const TDialup&>(edited).DialType == dtL2TP) {
        bool routeChanged = false;
        error = !command.UpdateL2TPRoutes(*config_, static_cast<const TDialup&>(edited), routeChanged);
        changed_ = changed_ || routeChanged;
    }
    if (!error)
        TInterfaces::AssignInterface(reference, edited);
    return !error;
}

// Having no selection or no reference counts as success, so the Add commands also work on an empty
// tree.
bool TfrmNetworkConfiguration::CommitCurrent()
{
    TInterface* item = Selected();
    return !item || !reference_ || Commit(*item, *reference_);
}

bool TfrmNetworkConfiguration::Select(const TInterface* item)
{
    QTreeWidgetItem* node = NodeOf(item);
    if (node)
        TreeInterfaces->setCurrentItem(node);
    // Setting the current item is not proof that it stayed: SelectionChanging goes back to the
    // previous node when its commit is refused. Hence the second look.
    return node && TreeInterfaces->currentItem() == node;
}

// Only enabled Ethernet ports and VLANs count; an enabled bridge, Wi-Fi interface or dialup alone
// gives false. Hidden interfaces have no node and are not considered.
bool TfrmNetworkConfiguration::HasActiveInterface(bool showMessage) const
{
    for (QTreeWidgetItemIterator it(TreeInterfaces); *it; ++it) {
        const TInterface* item = InterfaceOf(*it);
        if ((item->Kind == ikEthernet || item->Kind == ikVLan) && item->State)
            return true;
    }
    if (showMessage)
        ZelShowMessage(TextOf(1895), kMessageError);
    return false;
}

// A bridge needs at least two child nodes, whether ports or VLANs. The search stops at the first
// one with fewer and selects it, which can itself trigger a commit of the interface being left.
bool TfrmNetworkConfiguration::BridgesComplete(bool showMessage)
{
    for (QTreeWidgetItemIterator it(TreeInterfaces); *it; ++it) {
        if (InterfaceOf(*it)->Kind != ikBridge || (*it)->childCount() >= 2)
            continue;
        TreeInterfaces->setCurrentItem(*it);
        if (showMessage)
            ZelShowMessage(TextOf(1943), kMessageError);
        return false;
    }
    return true;
}

TColor TfrmNetworkConfiguration::NextFreeColor() const
{
    // The callback answers true for a colour that is taken. A new interface has no node yet at
    // this point, so its own initial colour does not count.
    return FirstFreeWindowColor([this](TColor colour) {
        if (colour == kWhite)
            return true;
        for (QTreeWidgetItemIterator it(TreeInterfaces); *it; ++it)
            if (InterfaceOf(*it)->Color == colour)
                return true;
        return false;
    });
}

// The VLAN is created in the configuration before the wizard runs, so that the wizard can fill it
// in, and is taken out again if the wizard is cancelled. Pending edits are committed first.
void TfrmNetworkConfiguration::AddVlan()
{
    TInterface* parent = FutureVlanParent();
    if (!parent || parent->Kind == ikDialup || !CommitCurrent())
        return;
    TInterfaces& interfaces = config_->Interfaces();
    if (session_->GetCommandVersion() >= 7) {
        const TInterfaceLimits& limits = interfaces.VlanLimits;
        if (interfaces.VLans.Count() >= limits.CurrentMax) {
            // If the current maximum already equals the model's, only a message is shown;
            // otherwise the user may raise it. With a current maximum of 64 and a model limit of
            // 128, the 65th VLAN leads to the question; with both at 128 it is refused outright.
            // Either way no VLAN is added in this call.
            if (limits.CurrentMax >= limits.ModelLimit) {
                ZelShowMessage(TextOf(109), kMessageError);
            } else if (ZelConfirm(TextOf(2477), kMessageWarning) &&
                       RunAdvancedParameters(session_, changed_, this) && OnClose) {
                OnClose();
            }
            return;
        }
    }
    const std::string device = interfaces.NextVlanDevice();
    TVLan* vlan = interfaces.AddVLan(device);
    vlan->Color = NextFreeColor();
    if (!RunVlanWizard(session_, *config_, parent, *vlan, this)) {
        interfaces.Remove(vlan);
        return;
    }
    changed_ = true;
    QTreeWidgetItem* node = AddNode(vlan);
    if (node) {
        // The parent exists here: AddNode gives null for a VLAN it cannot put under one.
        node->parent()->setExpanded(true);
        TreeInterfaces->setCurrentItem(node);
    }
}

void TfrmNetworkConfiguration::AddBridge()
{
    if (!CommitCurrent())
        return;
    TInterfaces& interfaces = config_->Interfaces();
    TBridge* bridge = interfaces.AddBridge(interfaces.NextBridgeDevice());
    bridge->Color = NextFreeColor();
    std::vector<TInterface*> members;
    if (!RunBridgeWizard(session_, *config_, members, *bridge, this)) {
        interfaces.Remove(bridge);
        return;
    }
    changed_ = true;
    QTreeWidgetItem* node = AddNode(bridge);
    for (TInterface* member : members) {
        // Unlike Attach, this links the live members directly, without a Commit for each.
        TInterfaces::SetBridgeOf(member, bridge);
        if (QTreeWidgetItem* moved = NodeOf(member)) {
            // The node must leave its old place first, since Qt ignores an insertion of an item
            // that still belongs to a tree. Its own children move with it.
            if (QTreeWidgetItem* from = moved->parent())
                from->removeChild(moved);
            else
                TreeInterfaces->takeTopLevelItem(TreeInterfaces->indexOfTopLevelItem(moved));
            node->addChild(moved);
        }
    }
    TreeInterfaces->expandAll();
    TreeInterfaces->setCurrentItem(node);
}

void TfrmNetworkConfiguration::AddDialup()
{
    if (!CommitCurrent())
        return;
    TInterfaces& interfaces = config_->Interfaces();
    TDialup* dialup = interfaces.AddDialup(interfaces.NextDialupDevice());
    dialup->Color = NextFreeColor();
    bool gateway = false;
    bool principal = false;
    if (!RunDialupWizard(session_, *config_, *dialup, gateway, principal, this)) {
        interfaces.Remove(dialup);
        return;
    }
    changed_ = true;
    auto* node = new QTreeWidgetItem;
    node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(dialup)));
    // Appended at the very end instead of going through AddNode, which would place it after an
    // anchor.
    TreeInterfaces->addTopLevelItem(node);
    PaintNode(node);
    TreeInterfaces->setCurrentItem(node);
    // The lists hold plain pointers to the dialups, which is why RemoveInterface has to take them
    // out again.
    if (gateway)
        (principal ? principal_ : backup_).push_back(dialup);
}

// Asks the firewall first, and nothing local changes if it refuses. The caller has already asked
// for confirmation. Afterwards the node, the reference and the list entries go before the
// interface itself, as they all depend on it.
void TfrmNetworkConfiguration::RemoveInterface(TInterface* item)
{
    {
        TWaitScope wait(session_->WaitForm(), std::nullopt);
        if (!TNetworkCmd(session_).RemoveInterface(*item))
            return;
    }
    changed_ = true;
    QTreeWidgetItem* node = NodeOf(item);
    QTreeWidgetItem* parent = node->parent();
    QTreeWidgetItem* next = nullptr;
    const int index = parent ? parent->indexOfChild(node) : TreeInterfaces->indexOfTopLevelItem(node);
    const int siblings = parent ? parent->childCount() : TreeInterfaces->topLevelItemCount();
    const auto sibling = [&](int i) { return parent ? parent->child(i) : TreeInterfaces->topLevelItem(i); };
    // Picks the neighbour while the node still exists: the following sibling, else the preceding
    // one, else the parent. Removing the last of three dialups selects the second; removing a
    // port's only VLAN selects the port.
    if (index + 1 < siblings)
        next = sibling(index + 1);
    else if (index > 0)
        next = sibling(index - 1);
    else
        next = parent;
    // Deleting the current node makes Qt choose another one. The flag keeps SelectionChanging from
    // committing an interface that the firewall no longer has.
    selecting_ = true;
    delete node;
    referenceHolder_.reset();
    reference_ = nullptr;
    for (std::vector<TDialup*>* list : {&principal_, &backup_})
        list->erase(std::remove(list->begin(), list->end(), item), list->end());
    config_->Interfaces().Remove(item);
    selecting_ = false;
    if (!next)
        next = TreeInterfaces->topLevelItem(0);
    // Qt may already have made next the current item while the flag was set. Clearing the
    // selection first guarantees a change signal, and with it a new reference and a refreshed
    // frame.
    TreeInterfaces->setCurrentItem(nullptr);
    if (next)
        TreeInterfaces->setCurrentItem(next);
}

// Dialups and VLANs go after one confirmation. A bridge is first switched to DHCP, then its
// members are detached, and it is removed only when it is empty.
void TfrmNetworkConfiguration::RemoveSelected()
{
    TInterface* item = Selected();
    if (!item || !CanEdit())
        return;
    if (item->Kind == ikDialup || item->Kind == ikVLan) {
        if (ZelConfirm(TextOf(item->Kind == ikDialup ? 67 : 66), kMessageWarning))
            RemoveInterface(item);
        return;
    }
    if (item->Kind != ikBridge)
        return;
    QTreeWidgetItem* node = NodeOf(item);
    if (node->childCount() > 0 && !ZelConfirm(TextOf(65), kMessageWarning))
        return;
    if (!item->IsDHCP()) {
        TInterfaces copyHolder;
        // Changed on a copy so that the bridge keeps its settings if the firewall refuses the
        // switch.
        TInterface* copy = copyHolder.AddCopy(*item);
        copy->SetDHCP(true);
        if (!Commit(*copy, *item))
            return;
        TInterfaces::AssignInterface(*item, *copy);
    }
    // Runs backwards because each successful Detach takes a child away: with three children, rows
    // 2, 1 and 0 are visited and none is skipped. A refused member stays, and the test below then
    // keeps the bridge.
    for (int i = node->childCount() - 1; i >= 0; --i)
        Detach(node->child(i), true, {});
    if (node->childCount() == 0)
        RemoveInterface(item);
}

// Moves a node in the tree alone; nothing is sent. A sibling in place puts it before or after that
// node, a parent puts it at the front or the end of the children, and an empty place means the
// default position: under its port for a VLAN, after the anchor otherwise.
void TfrmNetworkConfiguration::MoveNode(QTreeWidgetItem* node, const TNodePlace& place)
{
    const TInterface* item = InterfaceOf(node);
    const bool current = TreeInterfaces->currentItem() == node;
    // Taking the current node out changes the selection, which must not start a commit halfway
    // through the move. The node is made current again before the flag is cleared.
    selecting_ = true;
    if (QTreeWidgetItem* from = node->parent())
        from->removeChild(node);
    else
        TreeInterfaces->takeTopLevelItem(TreeInterfaces->indexOfTopLevelItem(node));
    QTreeWidgetItem* parent = place.parent;
    if (place.sibling) {
        parent = place.sibling->parent();
        // Worked out after the node was taken out, since that shifts the rows. Moving row 1 below
        // row 3 finds the target in row 2 and inserts at 3, directly after it.
        const int index = (parent ? parent->indexOfChild(place.sibling) : TreeInterfaces->indexOfTopLevelItem(place.sibling)) +
                          (place.after ? 1 : 0);
        if (parent)
            parent->insertChild(index, node);
        else
            TreeInterfaces->insertTopLevelItem(index, node);
    } else if (parent) {
        parent->insertChild(place.after ? parent->childCount() : 0, node);
    } else if (item->Kind == ikVLan && (parent = NodeOf(static_cast<const TVLan*>(item)->Physical))) {
        parent->addChild(node);
    } else {
        InsertAfterAnchor(node, item->Kind);
    }
    // Qt forgets the expanded state of a node that leaves the tree.
    node->setExpanded(true);
    if (node->parent())
        node->parent()->setExpanded(true);
    // The text can change with the place: a VLAN moved to another port shows that port's number.
    PaintNode(node);
    if (current)
        TreeInterfaces->setCurrentItem(node);
    selecting_ = false;
}

// Applies edit to a copy, commits it and only then updates the interface, the reference and the
// tree. If edit returns false or the firewall refuses, all three stay as they were. The live
// interface serves as the reference here, so its pending edits must have been committed
// beforehand, as DetachSelected and Drop do.
bool TfrmNetworkConfiguration::CommitMove(QTreeWidgetItem* node, const std::function<bool(TInterface&)>& edit,
                                          const TNodePlace& place)
{
    TInterface* item = InterfaceOf(node);
    TInterfaces copyHolder;
    TInterface* copy = copyHolder.AddCopy(*item);
    if (!edit(*copy) || !Commit(*copy, *item))
        return false;
    TInterfaces::AssignInterface(*item, *copy);
    // Without this the reference would still describe the old place, and the next Commit would see
    // the move as a fresh difference.
    if (reference_ && reference_->Name == item->Name)
        TInterfaces::AssignInterface(*reference_, *copy);
    MoveNode(node, place);
    return true;
}

// Takes an interface out of its bridge. It then needs addressing of its own: normally the user is
// asked, and cancelling stops the move before anything is sent. With reset, used when a whole
// bridge is removed, it gets DHCP without a question and is disabled.
bool TfrmNetworkConfiguration::Detach(QTreeWidgetItem* node, bool reset, const TNodePlace& place)
{
    return CommitMove(
        node,
        [&](TInterface& copy) {
            TInterfaces::SetBridgeOf(&copy, nullptr);
            if (!reset)
                return RunInterfaceAddress(session_, copy, this);
            copy.SetDHCP(true);
            copy.SetDHCPLeaseTime(3600);
            copy.SetDHCPHostName("");
            copy.State = false;
            return true;
        },
        place);
}

// Asks for nothing, unlike Detach, as the interface gives up its own addressing when it joins the
// bridge.
bool TfrmNetworkConfiguration::Attach(QTreeWidgetItem* node, TBridge* bridge, const TNodePlace& place)
{
    return CommitMove(
        node,
        [bridge](TInterface& copy) {
            TInterfaces::SetBridgeOf(&copy, bridge);
            return true;
        },
        place);
}

void TfrmNetworkConfiguration::DetachSelected()
{
    QTreeWidgetItem* node = TreeInterfaces->currentItem();
    const TInterface* item = InterfaceOf(node);
    if (!item || !CanEdit() || !TInterfaces::GetBridgeOf(item) || !CommitCurrent())
        return;
    if (Detach(node, false, {}))
        ShowSelected();
}

// Judges by kind alone; what the drop then means is decided in Drop. A null target is the empty
// area of the tree and is accepted for every kind.
bool TfrmNetworkConfiguration::CanDrop(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) const
{
    if (!CanEdit() || !dragged || dragged == target)
        return false;
    if (!target)
        return true;
    const uint8_t kind = InterfaceOf(target)->Kind;
    switch (InterfaceOf(dragged)->Kind) {
    case ikDialup: return kind == ikDialup;
    case ikBridge: return kind == ikBridge;
    case ikEthernet: return kind == ikEthernet || kind == ikBridge;
    case ikWifi: return kind == ikWifi || kind == ikBridge;
    // A VLAN's physical interface is an Ethernet interface.
    case ikVLan: return kind == ikBridge || kind == ikEthernet || kind == ikVLan;
    default: return false;
    }
}

// A drop between rows goes above or below the target. A drop on it takes its place, which depends
// on the direction: in A, B, C, dropping A on C gives B, C, A, and dropping C on A gives C, A, B.
// An empty result stands for the default position.
TfrmNetworkConfiguration::TNodePlace TfrmNetworkConfiguration::PlaceOfDrop(const QTreeWidgetItem* dragged,
                                                                         QTreeWidgetItem* target,
                                                                         TDropPlace place) const
{
    if (!target || place == TDropPlace::None)
        return {};
    bool draggedFirst = false;
    for (QTreeWidgetItemIterator it(TreeInterfaces); *it; ++it)
        if (*it == dragged || *it == target) {
            draggedFirst = *it == dragged;
            break;
        }
    return {target, nullptr, place == TDropPlace::Below || (place == TDropPlace::On && draggedFirst)};
}

// Translates a drop into a plain move, a change of bridge or a change of port, depending on the
// kinds and on the bridges of both ends.
void TfrmNetworkConfiguration::Drop(QTreeWidgetItem* dragged, QTreeWidgetItem* target, TDropPlace place)
{
    if (!CanDrop(dragged, target))
        return;
    // Selecting the dragged node commits the one being left; if it is already current, its own
    // edits are committed instead. CommitMove relies on this.
    if (TreeInterfaces->currentItem() != dragged) {
        if (!Select(InterfaceOf(dragged)))
            return;
    } else if (!CommitCurrent()) {
        return;
    }
    TInterface* item = InterfaceOf(dragged);
    TInterface* onto = InterfaceOf(target);
    const TNodePlace at = PlaceOfDrop(dragged, target, place);
    // Under the target itself: at the end, or at the front for a drop below it.
    const TNodePlace under{nullptr, target, place != TDropPlace::Below};
    TBridge* own = TInterfaces::GetBridgeOf(item);
    TBridge* theirs = onto ? TInterfaces::GetBridgeOf(onto) : nullptr;
    // A VLAN leaving its bridge needs an addressing of its own, asked for as
    // when it is detached.
    const auto moveVlan = [&](TEthernet* physical, const TNodePlace& where) {
        return CommitMove(
            dragged,
            [&](TInterface& copy) {
                static_cast<TVLan&>(copy).Physical = physical;
                TInterfaces::SetBridgeOf(&copy, nullptr);
                // A VLAN that was in no bridge keeps its addressing, so the dialog is skipped.
                return !own || RunInterfaceAddress(session_, copy, this);
            },
            where);
    };
    // For these kinds a drop only reorders the tree, and no command is sent.
    if (item->Kind == ikDialup || item->Kind == ikBridge) {
        MoveNode(dragged, at);
    } else if (item->Kind == ikEthernet || item->Kind == ikWifi) {
        if (!onto)
            Detach(dragged, false, {});
        else if (onto->Kind == ikBridge)
            Attach(dragged, static_cast<TBridge*>(onto), under);
        else if (theirs && theirs != own)
            Attach(dragged, theirs, at);
        else if (!theirs && own)
            Detach(dragged, false, at);
        else
            MoveNode(dragged, at);
    } else if (item->Kind == ikVLan) {
        if (!onto) {
            if (own)
                Detach(dragged, false, {});
        } else if (onto->Kind == ikBridge) {
            Attach(dragged, static_cast<TBridge*>(onto), under);
        } else if (onto->Kind == ikEthernet) {
            // The port becomes the VLAN's physical interface and any bridge link is dropped, even
            // if the port itself belongs to a bridge.
            moveVlan(static_cast<TEthernet*>(onto), under);
        } else if (!theirs) {
            // A VLAN outside any bridge stands for its port: the dragged one moves to the same
            // port, next to it.
            moveVlan(static_cast<TVLan*>(onto)->Physical, at);
        } else if (theirs == own) {
            MoveNode(dragged, at);
        } else {
            Attach(dragged, theirs, at);
        }
    }
    // Needed because MoveNode suppresses SelectionChanging. It also holds after a refused or
    // cancelled move, as the interface is then unchanged.
    TakeReference(*item);
    ShowSelected();
}
