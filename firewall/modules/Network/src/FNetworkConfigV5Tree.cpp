// The tree of the firmware-5 network window: its nodes, the actions that
// change its shape (adding, removing, unlinking, dragging) and its keys.
// Everything acts on the session's configuration in memory; nothing is
// sent before OK.

#include "firewall/modules/Network/src/FBridgeWizardV5.h"
#include "firewall/modules/Network/src/FDialupWizardV5.h"
#include "firewall/modules/Network/src/FNetworkConfigV5.h"
#include "firewall/modules/Network/src/FVlanWizardV5.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OInterfaces.h"

#include "compo/TranslatedCaption.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

namespace FNetworkConfigV5 {

using OInterfacesV5_0::ikBridge;
using OInterfacesV5_0::ikDialup;
using OInterfacesV5_0::ikRealInterface;
using OInterfacesV5_0::ikVLan;
using OInterfacesV5_0::TBridge;
using OInterfacesV5_0::TDialup;
using OInterfacesV5_0::TInterfaceList;
using OInterfacesV5_0::TRealInterface;
using OInterfacesV5_0::TVLan;
using OInterfacesV5_0::TVlanList;

namespace {

// A bridge member's bridge, null for the other kinds.
TBridge* BridgeOf(const TInterface* item)
{
    // A null item gives null too, so callers can pass the current selection straight in and treat
    // "nothing selected" and "in no bridge" alike.
    if (!item)
        return nullptr;
    if (item->Kind == ikRealInterface)
        return static_cast<const TRealInterface*>(item)->Bridge;
    return item->Kind == ikVLan ? static_cast<const TVLan*>(item)->Bridge : nullptr;
}

} // namespace

// The node holds a bare TInterface pointer in its user data and does not own it. The cast back
// from void* is valid only because NewNode stores a TInterface*, not a pointer to a derived type.
// A null node gives null, so an empty selection needs no separate test here.
TInterface* TforNetworkConfigV5::InterfaceOf(const QTreeWidgetItem* node)
{
    return node ? static_cast<TInterface*>(node->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

TInterface* TforNetworkConfigV5::Selected() const
{
    return InterfaceOf(tvNetwork->currentItem());
}

// The node comes back outside any tree, so it belongs to the caller until InsertNode hands it to
// one.
QTreeWidgetItem* TforNetworkConfigV5::NewNode(TInterface* item)
{
    auto* node = new QTreeWidgetItem;
    node->setData(0, Qt::UserRole, QVariant::fromValue<void*>(item));
    return node;
}

// clear() deletes the old nodes, so node pointers kept from before the call dangle afterwards and
// the selection is lost. Callers must find their node again through its interface.
void TforNetworkConfigV5::BuildTree()
{
    tvNetwork->clear();
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(QTreeWidgetItem*, const ONetworkCheckV5::TTreeNode&)> add =
        [&](QTreeWidgetItem* parent, const ONetworkCheckV5::TTreeNode& node) {
            QTreeWidgetItem* item = NewNode(node.Item);
            InsertNode(item, parent, -1);
            RefreshNode(item);
            for (const auto& child : node.Children)
                add(item, child);
        };
    for (const auto& top : ONetworkCheckV5::BuildTree(config_))
        add(nullptr, top);
    FillInterfaceLists();
}

// The reverse of BuildTree: reads shape and order from the widget, as the user left them, and not
// from the interfaces' Bridge and Physical fields.
std::vector<ONetworkCheckV5::TTreeNode> TforNetworkConfigV5::TreeNodes() const
{
    std::function<ONetworkCheckV5::TTreeNode(const QTreeWidgetItem*)> take = [&](const QTreeWidgetItem* node) {
        ONetworkCheckV5::TTreeNode out{InterfaceOf(node), {}};
        for (int i = 0; i < node->childCount(); ++i)
            out.Children.push_back(take(node->child(i)));
        return out;
    };
    std::vector<ONetworkCheckV5::TTreeNode> nodes;
    for (int i = 0; i < tvNetwork->topLevelItemCount(); ++i)
        nodes.push_back(take(tvNetwork->topLevelItem(i)));
    return nodes;
}

void TforNetworkConfigV5::BuildTreeMenu()
{
    // With runs given, the entry merely triggers that main action; with null, the caller connects
    // it. miAddBridge, miAddVlan and miAddDialup must exist before this point, as their pointers
    // are passed in below.
    const auto treeAction = [this](const char* name, const QString& caption, const QKeySequence& keys,
                                   QAction* runs) {
        auto* action = new QAction(caption, tvNetwork);
        action->setObjectName(name);
        action->setShortcut(keys);
        // Limits the keys to the time the tree has the focus, so that Ctrl+V and Delete keep their
        // editing meaning in the text fields.
        action->setShortcutContext(Qt::WidgetShortcut);
        tvNetwork->addAction(action);
        if (runs)
            connect(action, &QAction::triggered, runs, &QAction::trigger);
        return action;
    };
    miTreeNewBridge = treeAction("miTreeNewBridge", TranslatedCaption("New &bridge"), QKeySequence("Ctrl+N"), miAddBridge);
    miTreeNewVLan = treeAction("miTreeNewVLan", TranslatedCaption("New &vlan"), QKeySequence("Ctrl+V"), miAddVlan);
    miTreeNewDialup = treeAction("miTreeNewDialup", TranslatedCaption("New &dialup"), QKeySequence("Ctrl+D"), miAddDialup);
    miTreeRemove = treeAction("miTreeRemove", TranslatedCaption("&Remove"), QKeySequence(Qt::Key_Delete), nullptr);
    connect(miTreeRemove, &QAction::triggered, this, [this] { RemoveClick(); });
    auto* separator = new QAction(tvNetwork);
    separator->setSeparator(true);
    tvNetwork->addAction(separator);
    miTreeUnlinkFromBridge = treeAction("miTreeUnlinkFromBridge", TranslatedCaption("Unlink"), QKeySequence("Ctrl+U"), nullptr);
    connect(miTreeUnlinkFromBridge, &QAction::triggered, this, [this] { UnlinkClick(); });
    tvNetwork->setContextMenuPolicy(Qt::ActionsContextMenu);
    // F2 is no menu item: it only takes the user to the name.
    auto* rename = new QAction(tvNetwork);
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    rename->setShortcutContext(Qt::WidgetShortcut);
    tvNetwork->addAction(rename);
    connect(rename, &QAction::triggered, this, [this] { RenameClick(); });
    // Every drop is taken; what it does depends on the kinds.
    tvNetwork->CanDrop = [](QTreeWidgetItem* dragged, QTreeWidgetItem* target) { return dragged != target; };
    tvNetwork->OnDrop = [this](QTreeWidgetItem* dragged, QTreeWidgetItem* target, TDropPlace) {
        DropNode(dragged, target);
    };
}

void TforNetworkConfigV5::FillInterfaceLists(const std::string& renamedFrom, const std::string& renamedTo)
{
    const TInterfaceList& list = config_.Interfaces();
    // Each list keeps its selection, or shows the new name when it showed the old one.
    const auto refill = [&](QComboBox* box, const std::function<bool(const TInterface&)>& listed) {
        // Read before clear() loses it. If the box shows "dmz" and dmz has just become "lab",
        // shown turns into "lab" and is found among the new names.
        QString shown = box->currentText();
        if (!renamedFrom.empty() && SameText(QStringToAnsi(shown), renamedFrom))
            shown = AnsiToQString(renamedTo);
        // Without this, emptying and refilling would reach the box's listeners like a choice by
        // the user. It lasts to the end of the lambda and so covers setCurrentIndex too.
        const QSignalBlocker blocked(box);
        box->clear();
        for (int i = 0; i < list.Count(); ++i)
            if (listed(*list.GetItem(i)))
                box->addItem(AnsiToQString(list.GetItem(i)->Name));
        // findText gives -1 for a name no longer listed, which leaves nothing selected rather than
        // the first entry.
        box->setCurrentIndex(box->findText(shown));
    };
    refill(pages_[piVLan].physical, [](const TInterface& item) { return item.Kind == ikRealInterface; });
    refill(pages_[piDialup].pppoeInterface, [](const TInterface& item) {
        return (item.Kind == ikRealInterface || item.Kind == ikVLan) && item.IsAddressingComplete();
    });
}

// A linear walk over the whole tree. The result is null for an interface without a node, such as a
// VLAN slot that RemoveClick has just freed.
QTreeWidgetItem* TforNetworkConfigV5::NodeOf(const TInterface* item) const
{
    for (QTreeWidgetItemIterator it(tvNetwork); *it; ++it)
        if (InterfaceOf(*it) == item)
            return *it;
    return nullptr;
}

// When the interface has no node, the tree tab still comes to the front and the selection stays as
// it was.
void TforNetworkConfigV5::SelectInterface(const TInterface* item)
{
    pcNetwork->setCurrentWidget(tsTree);
    if (QTreeWidgetItem* node = NodeOf(item))
        tvNetwork->setCurrentItem(node);
}

// The predicate answers "is this colour taken?". White counts as taken, and otherwise only
// interfaces with a node do, so a new interface that is not in the tree yet cannot block a colour
// itself.
TColor TforNetworkConfigV5::FreeColor() const
{
    return FirstFreeWindowColor([this](TColor colour) {
        if (colour == 0xFFFFFF)
            return true;
        for (QTreeWidgetItemIterator it(tvNetwork); *it; ++it)
            if (InterfaceOf(*it)->Color == colour)
                return true;
        return false;
    });
}

void TforNetworkConfigV5::EnableActions()
{
    const TInterface* item = Selected();
    const bool vlanParent = item && (item->Kind == ikBridge || item->Kind == ikRealInterface || item->Kind == ikVLan);
    // VLANs with a Physical are the ones in use. With a VlanCount of 4 and three in use, 3 < 4
    // leaves the action on; the fourth turns it off.
    miAddVlan->setEnabled(vlanParent && config_.Interfaces().VLans.CountWithPhysical() < config_.VlanCount);
    const TInterface* reference = item;
    // A new VLAN made from a selected one goes beside it, so the caption names what carries the
    // selected one: its bridge if it has one, else its physical interface. AddVlanClick picks its
    // reference the same way, and the two must agree.
    if (item && item->Kind == ikVLan) {
        const auto* vlan = static_cast<const TVLan*>(item);
        reference = vlan->Bridge ? static_cast<const TInterface*>(vlan->Bridge) : vlan->Physical;
    }
    QString caption = TranslatedCaption("vlan");
    if (reference && reference->Kind != ikDialup)
        caption += " " + AnsiToQString(Message(281)) + " " + AnsiToQString(reference->Name);
    miAddVlan->setText(caption);
    miAddDialup->setEnabled(config_.Interfaces().Dialups.Count() < Session()->Properties.Dialup);
    // RemoveClick tests the same rule again, and the tree's own entry copies this button's state
    // below.
    bRemove->setEnabled(item && item->Kind != ikRealInterface);
    miTreeNewVLan->setEnabled(miAddVlan->isEnabled());
    miTreeNewDialup->setEnabled(miAddDialup->isEnabled());
    miTreeRemove->setEnabled(bRemove->isEnabled());
    miTreeUnlinkFromBridge->setEnabled(BridgeOf(item) != nullptr);
}

// Detaches the node with its children and deletes nothing. The node must be inserted again or
// deleted by the caller.
void TforNetworkConfigV5::TakeNode(QTreeWidgetItem* node)
{
    if (QTreeWidgetItem* parent = node->parent())
        parent->removeChild(node);
    else
        tvNetwork->takeTopLevelItem(tvNetwork->indexOfTopLevelItem(node));
}

// A negative index appends. The index counts the siblings as they are now, so a node being moved
// must be taken out before its index is worked out.
void TforNetworkConfigV5::InsertNode(QTreeWidgetItem* node, QTreeWidgetItem* parent, int index)
{
    if (parent) {
        parent->insertChild(index < 0 ? parent->childCount() : index, node);
        parent->setExpanded(true);
    } else {
        tvNetwork->insertTopLevelItem(index < 0 ? tvNetwork->topLevelItemCount() : index, node);
    }
    // Expansion is kept by the view, not the node, so it can only be set once the node is in the
    // tree, and has to be set again after a move.
    node->setExpanded(true);
}

// Moves the dragged node next to the target, under the target's parent, on the side away from
// where it came. From A, B, C, dragging A onto C gives B, A, C and then B, C, A; dragging C onto A
// gives C, A, B in one step.
void TforNetworkConfigV5::SwapNodes(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    bool draggedFirst = false;
    for (QTreeWidgetItemIterator it(tvNetwork); *it; ++it)
        if (*it == dragged || *it == target) {
            draggedFirst = *it == dragged;
            break;
        }
    // The node is taken out first: if it stood before the other among the same siblings, an index
    // read earlier would be one too high.
    const auto insertBefore = [this](QTreeWidgetItem* node, QTreeWidgetItem* before) {
        TakeNode(node);
        QTreeWidgetItem* parent = before->parent();
        InsertNode(node, parent, parent ? parent->indexOfChild(before) : tvNetwork->indexOfTopLevelItem(before));
    };
    insertBefore(dragged, target);
    if (draggedFirst)
        insertBefore(target, dragged);
}

// Finds where an Ethernet belongs at the top level: before the first dialup, else after the last
// Ethernet, else after the last bridge, else -1 to append. For a bridge, an Ethernet and a dialup
// the answer is 2. Take the moving node out first, or it is counted itself.
int TforNetworkConfigV5::EthernetTopLevelIndex() const
{
    int lastEthernet = -1;
    int lastBridge = -1;
    for (int i = 0; i < tvNetwork->topLevelItemCount(); ++i) {
        const uint8_t kind = InterfaceOf(tvNetwork->topLevelItem(i))->Kind;
        if (kind == ikDialup)
            return i;
        if (kind == ikRealInterface)
            lastEthernet = i;
        else if (kind == ikBridge)
            lastBridge = i;
    }
    if (lastEthernet >= 0)
        return lastEthernet + 1;
    return lastBridge >= 0 ? lastBridge + 1 : -1;
}

void TforNetworkConfigV5::AddBridgeClick()
{
    TInterfaceList& list = config_.Interfaces();
    // Worked out before AddBridge, so that the new entry has no part in the highest number. A
    // highest number of 2 gives "Bridge3".
    const std::string identifier = "Bridge" + std::to_string(list.Bridges.HighestNumber() + 1);
    TBridge* bridge = list.AddBridge();
    bridge->Identifier = identifier;
    bridge->Color = FreeColor();
    // The wizard works on a bridge already in the list, so giving up must delete it again.
    if (!FBridgeWizardV5::LaunchBridgeWizardV5(config_, *bridge, this)) {
        list.Delete(bridge);
        return;
    }
    BuildTree();
    tvNetwork->expandAll();
    // Goes by the interface, since BuildTree has just replaced the nodes.
    SelectInterface(bridge);
    tvNetwork->setFocus();
}

void TforNetworkConfigV5::AddDialupClick()
{
    TInterfaceList& list = config_.Interfaces();
    // Checks the limit that EnableActions also applies to the action, before anything is added to
    // the list.
    if (list.Dialups.Count() >= Session()->Properties.Dialup) {
        ZelShowMessage(Message(110), kMessageError);
        return;
    }
    const std::string identifier = "Dialup" + std::to_string(list.Dialups.HighestNumber() + 1);
    TDialup* dialup = list.AddDialup();
    dialup->Identifier = identifier;
    dialup->Color = FreeColor();
    if (!FDialupWizardV5::LaunchDialupWizardV5(config_, *dialup, this)) {
        list.Delete(dialup);
        return;
    }
    // Only one node is added, so the others stay valid, unlike after AddBridgeClick.
    QTreeWidgetItem* node = NewNode(dialup);
    InsertNode(node, nullptr, -1);
    RefreshNode(node);
    tvNetwork->setCurrentItem(node);
    tvNetwork->setFocus();
}

// VLANs are not created but taken from existing slots; a slot without a Physical is free. The
// first free one is used, and if there is none the user gets an error.
void TforNetworkConfigV5::AddVlanClick()
{
    TVlanList& vlans = config_.Interfaces().VLans;
    TVLan* slot = nullptr;
    for (int i = 0; i < vlans.Count() && !slot; ++i)
        if (!vlans.GetItem(i)->Physical)
            slot = vlans.GetItem(i);
    if (!slot) {
        ZelShowMessage(Message(109), kMessageError);
        return;
    }
    // Kept across Reset, so that the slot has the same identifier each time it is used again.
    const std::string identifier = slot->Identifier;
    slot->Reset();
    slot->Identifier = identifier;
    slot->Color = FreeColor();
    QTreeWidgetItem* selected = tvNetwork->currentItem();
    TInterface* reference = InterfaceOf(selected);
    if (reference && reference->Kind == ikVLan) {
        auto* vlan = static_cast<TVLan*>(reference);
        reference = vlan->Bridge ? static_cast<TInterface*>(vlan->Bridge) : vlan->Physical;
    }
    // There is nothing to delete here as there is for bridges and dialups: the slot stays in the
    // list.
    if (!FVlanWizardV5::LaunchVlanWizardV5(config_, *slot, reference, this))
        return;
    QTreeWidgetItem* node = NewNode(slot);
    // With a VLAN selected the new node becomes its sibling, just before it; otherwise it becomes
    // the last child of the selected bridge or Ethernet.
    if (InterfaceOf(selected)->Kind == ikVLan) {
        QTreeWidgetItem* parent = selected->parent();
        InsertNode(node, parent, parent ? parent->indexOfChild(selected) : tvNetwork->indexOfTopLevelItem(selected));
    } else {
        InsertNode(node, selected, -1);
    }
    RefreshNode(node);
    tvNetwork->setCurrentItem(node);
    tvNetwork->setFocus();
}

void TforNetworkConfigV5::RemoveClick()
{
    QTreeWidgetItem* node = tvNetwork->currentItem();
    TInterface* item = InterfaceOf(node);
    if (!item || item->Kind == ikRealInterface)
        return;
    const int question = item->Kind == ikDialup ? 67 : item->Kind == ikBridge ? 65 : 66;
    if (!ZelConfirm(Message(question), kMessageWarning))
        return;
    if (item->Kind == ikVLan) {
        // Clearing Physical is what makes AddVlanClick find the slot again, so the VLAN itself is
        // not deleted below.
        static_cast<TVLan*>(item)->Physical = nullptr; // a free slot again
        static_cast<TVLan*>(item)->Bridge = nullptr;
    } else if (item->Kind == ikBridge) {
        // The members go just before the bridge's node, disabled and in DHCP.
        while (node->childCount() > 0) {
            // Taking child 0 each time empties the node and keeps the order: a bridge with members
            // a and b leaves a, b, bridge, and then a, b.
            QTreeWidgetItem* child = node->child(0);
            TInterface* member = InterfaceOf(child);
            TakeNode(child);
            QTreeWidgetItem* parent = node->parent();
            InsertNode(child, parent, parent ? parent->indexOfChild(node) : tvNetwork->indexOfTopLevelItem(node));
            // The link has to go before the bridge is deleted, or the member would keep a pointer
            // to freed memory.
            if (member->Kind == ikRealInterface)
                static_cast<TRealInterface*>(member)->Bridge = nullptr;
            else if (member->Kind == ikVLan)
                static_cast<TVLan*>(member)->Bridge = nullptr;
            member->State = false;
            member->DHCP = true;
            RefreshNode(child);
        }
    }
    // Deleting a node deletes its children, so the members had to move out first. The node goes
    // before the interface, so that no node is left pointing at a deleted one.
    delete node;
    if (item->Kind != ikVLan)
        config_.Interfaces().Delete(item);
    if (tvNetwork->topLevelItemCount() > 0)
        tvNetwork->setCurrentItem(tvNetwork->topLevelItem(0));
    EnableActions();
}

void TforNetworkConfigV5::UnlinkClick()
{
    QTreeWidgetItem* node = tvNetwork->currentItem();
    TInterface* item = InterfaceOf(node);
    if (!BridgeOf(item))
        return;
    // Unlinking a VLAN does not move it out of the bridge: it gives up its slot and its node
    // disappears. Only an Ethernet goes on to the top level.
    if (item->Kind == ikVLan) {
        static_cast<TVLan*>(item)->Bridge = nullptr;
        static_cast<TVLan*>(item)->Physical = nullptr; // a free slot again
        delete node;
        if (tvNetwork->topLevelItemCount() > 0)
            tvNetwork->setCurrentItem(tvNetwork->topLevelItem(0));
        return;
    }
    // The cast holds because BridgeOf gives a bridge only for Ethernets and VLANs, and VLANs have
    // returned above.
    static_cast<TRealInterface*>(item)->Bridge = nullptr;
    TakeNode(node);
    InsertNode(node, nullptr, EthernetTopLevelIndex());
    RefreshNode(node);
    tvNetwork->setCurrentItem(node);
    ShowPage(item);
    EnableActions();
}

// The pair of kinds decides what happens, and the Bridge and Physical fields are set along with
// the move. A pair with no branch here moves nothing, but the dragged node is still selected and
// its page shown.
void TforNetworkConfigV5::DropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target)
{
    TInterface* item = InterfaceOf(dragged);
    if (!item || dragged == target)
        return;
    TInterface* onto = InterfaceOf(target);
    QTreeWidgetItem* oldParent = dragged->parent();
    const bool parentExpanded = oldParent && oldParent->isExpanded();
    const auto underTarget = [&] {
        TakeNode(dragged);
        InsertNode(dragged, target, -1);
    };
    if (item->Kind == ikBridge) {
        // An Ethernet inside a bridge is no target: it could be a member of the dragged bridge,
        // and would then be taken out along with it before the swap could use its place.
        if (onto && (onto->Kind == ikBridge || (onto->Kind == ikRealInterface && !target->parent())))
            SwapNodes(dragged, target);
    } else if (item->Kind == ikRealInterface) {
        auto* ethernet = static_cast<TRealInterface*>(item);
        // Dropped on empty space, the Ethernet leaves its bridge and takes the MAC address that
        // the static network holds for its identifier.
        if (!onto) {
            ethernet->Bridge = nullptr;
            ethernet->MacAddress = config_.StaticNetwork().FindMacAddress(ethernet->Identifier);
            TakeNode(dragged);
            InsertNode(dragged, nullptr, EthernetTopLevelIndex());
        } else if (onto->Kind == ikBridge && target != oldParent) {
            ethernet->Bridge = static_cast<TBridge*>(onto);
            underTarget();
        } else if (onto->Kind == ikRealInterface) {
            // The node ends up under the target's parent, so it takes over the target's bridge, or
            // null if the target stands alone.
            SwapNodes(dragged, target);
            ethernet->Bridge = static_cast<TRealInterface*>(onto)->Bridge;
        }
    } else if (item->Kind == ikVLan && onto) {
        auto* vlan = static_cast<TVLan*>(item);
        // Physical stays as it is: joining a bridge does not change the interface that carries the
        // VLAN. A drop on the bridge it is already in does nothing.
        if (onto->Kind == ikBridge && target != oldParent) {
            vlan->Bridge = static_cast<TBridge*>(onto);
            underTarget();
        } else if (onto->Kind == ikRealInterface) {
            // No move is needed when the VLAN already hangs under this Ethernet, but the fields
            // are set all the same.
            if (target != oldParent)
                underTarget();
            vlan->Bridge = nullptr;
            vlan->Physical = static_cast<TRealInterface*>(onto);
        } else if (onto->Kind == ikVLan) {
            SwapNodes(dragged, target);
        }
    }
    // oldParent is still valid, since a drop moves nodes and deletes none.
    if (parentExpanded)
        oldParent->setExpanded(true);
    RefreshNode(dragged);
    // Taking a node out can shift the current item to another one, so the dragged node is selected
    // again before the page and actions follow it.
    tvNetwork->setCurrentItem(dragged);
    ShowPage(item);
    EnableActions();
}

void TforNetworkConfigV5::RenameClick()
{
    TInterface* item = Selected();
    if (!item)
        return;
    TPage& page = PageOf(*item);
    // The tab comes first, because a field on a hidden tab cannot take the focus at once.
    page.tabs->setCurrentIndex(0);
    page.name->setFocus();
    page.name->selectAll();
}

} // namespace FNetworkConfigV5
