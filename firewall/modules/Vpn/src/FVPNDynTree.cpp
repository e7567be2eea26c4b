// The tunnel editor's tree: selecting a node commits the page left and shows
// the new one; tunnels come from the wizard and their template, proposals
// and policies from a template; deleting, moving and duplicating keep the
// section numbering, the static keys of manual policies and the captions in
// step.

#include "firewall/modules/Vpn/src/FVPNDyn.h"
#include "firewall/modules/Vpn/src/FVPNSelectCert.h"
#include "firewall/modules/Vpn/src/FVPNWiz.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelInputQuery.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <optional>

namespace {

// Caption that stands for "any" on the page. IsAny accepts it beside the stored word, and the code
// that writes an end replaces it with "any".
constexpr const char* kAnyCaption = "<Any>";

std::string T(const std::string& tunnel)
{
    return "Tunnel_" + tunnel;
}

// Name of an item's section: group 1 holds proposals and group 2 policies, so T("2", 1, 3) gives
// "Tunnel_2_1_3". The same scheme serves the templates and, in MoveSelected, the working store.
std::string T(const std::string& tunnel, int group, int m)
{
    return "Tunnel_" + tunnel + "_" + std::to_string(group) + "_" + std::to_string(m);
}

std::string N(int n)
{
    return std::to_string(n);
}

bool IsAny(const std::string& value)
{
    return SameText(value, "any") || value == kAnyCaption;
}

// Cuts a comma list down to its first entry, trimmed: "a, b" gives "a", and a text without a comma
// comes back whole.
std::string FirstItem(const std::string& list)
{
    const size_t comma = list.find(',');
    return Trim(comma == std::string::npos ? list : list.substr(0, comma));
}

std::string ItemCaption(int message, int m)
{
    return Message(message) + " " + std::to_string(m);
}

} // namespace

// While this guard lives, NodeSelected ignores selection changes. The former state is kept rather
// than taken to be true, so nested guards, as with AddPolicy inside AddTunnelFromWizard, leave the
// tree detached until the outermost one ends.
TVPNDynForm::TTreeDetach::TTreeDetach(TVPNDynForm& form)
    : Form(form)
    , Was(form.treeAttached_)
{
    form.treeAttached_ = false;
}

TVPNDynForm::TTreeDetach::~TTreeDetach()
{
    Form.treeAttached_ = Was;
}

// Nodes and kinds

int TVPNDynForm::LevelOf(QTreeWidgetItem* node)
{
    // The level is 0 for a tunnel, 1 for a phase group or, in a tunnel without IKE, for a policy,
    // and 2 for an item inside a phase group. Level 1 therefore has to be read together with
    // IsIkeTunnel.
    int level = 0;
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

// Climbs to the top-level ancestor and takes its place, counted from 1, as the tunnel's section
// number. This holds only while the order of the tree and the numbering of the sections agree.
int TVPNDynForm::TunnelOf(QTreeWidgetItem* node) const
{
    while (node->parent())
        node = node->parent();
    return TreeViewVPN->indexOfTopLevelItem(node) + 1;
}

QTreeWidgetItem* TVPNDynForm::TunnelNode(int n) const
{
    return TreeViewVPN->topLevelItem(n - 1);
}

// Answers from the stored method, not from the tree, so it has to be asked while the tunnel's
// section exists: after the copy in DuplicateTunnel, before the removal in DeleteTunnel.
bool TVPNDynForm::IsIkeTunnel(int n)
{
    const TTunnelMethod method = TunnelMethodOf(working_.ReadString(TunnelSection(n), "Method", ""));
    return method == TTunnelMethod::Psk || method == TTunnelMethod::Pki;
}

// Stops at the first tunnel without a name, so names[i] belongs to tunnel i + 1, and an empty name
// would hide the tunnels after it.
std::vector<std::string> TVPNDynForm::TunnelNames(TBTreeSections& store)
{
    std::vector<std::string> names;
    for (int n = 1;; ++n) {
        const std::string name = store.ReadString(TunnelSection(n), "Name", "");
        if (name.empty())
            return names;
        names.push_back(name);
    }
}

// Selection

void TVPNDynForm::NodeSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (!treeAttached_)
        return;
    if (previous && previous != current) {
        bool allow = true;
        TreeViewVPNChanging(previous, allow);
        if (!allow) {
            // The page left refused its values, so the selection goes back to it. The guard keeps
            // this setCurrentItem from being taken for another move by the user.
            TTreeDetach detach(*this);
            TreeViewVPN->setCurrentItem(previous);
            return;
        }
    }
    TreeViewVPNChange();
}

// Commits the tunnel page first and then the policy or proposal page that fits the node's level.
// If either refuses, allow comes back false; a null node has nothing to commit and passes.
void TVPNDynForm::TreeViewVPNChanging(QTreeWidgetItem* node, bool& allow)
{
    allow = true;
    if (!node)
        return;
    TTreeDetach detach(*this);
    const int n = TunnelOf(node);
    const int level = LevelOf(node);
    // The node's place among its siblings, counted from 1, is also the number in its section name;
    // a tunnel gets 0.
    const int m = node->parent() ? node->parent()->indexOfChild(node) + 1 : 0;
    allow = CommitTunnelPage(n);
    if (!allow || level == 0)
        return;
    if (level == 1) {
        // Under IKE a level 1 node is a phase group, which has no item page of its own, so the
        // tunnel page committed above is enough.
        if (!IsIkeTunnel(n))
            allow = CommitPolicyPage(n, m);
        return;
    }
    // The phase groups have a fixed order: index 0 holds proposals, index 1 policies. For the
    // third child of the second group m is 3 and policy true, so CommitPolicyPage(n, 3) runs.
    const bool policy = node->parent()->parent()->indexOfChild(node->parent()) == 1;
    allow = policy ? CommitPolicyPage(n, m) : CommitProposalPage(n, m);
}

// Commits the current page without moving the selection. The messages flag holds for this commit
// only, and the former showMessages_ is put back afterwards.
bool TVPNDynForm::CommitSelected(bool messages)
{
    const bool shown = showMessages_;
    showMessages_ = messages;
    bool allow = true;
    TreeViewVPNChanging(TreeViewVPN->currentItem(), allow);
    showMessages_ = shown;
    return allow;
}

// Place and count are taken among the node's siblings: for the first of three, Up is off and Down
// on. The last item left in a group can't be deleted, while a tunnel can, even the only one.
void TVPNDynForm::SetSiblingButtons(QTreeWidgetItem* node)
{
    QTreeWidgetItem* parent = node->parent();
    const int count = parent ? parent->childCount() : TreeViewVPN->topLevelItemCount();
    const int index = parent ? parent->indexOfChild(node) : TreeViewVPN->indexOfTopLevelItem(node);
    btDelete->setEnabled(count > 1 || !parent);
    sbUp->setEnabled(count > 1 && index > 0);
    sbDown->setEnabled(count > 1 && index < count - 1);
}

// Fills the pages and sets the buttons for the current node. Methods such as DeletePolicy and
// MoveSelected change the selection under a guard, when NodeSelected stays silent, so they call
// this themselves once the guard has ended.
void TVPNDynForm::TreeViewVPNChange()
{
    QTreeWidgetItem* node = TreeViewVPN->currentItem();
    if (!node)
        return;
    const int n = TunnelOf(node);
    const int level = LevelOf(node);
    const int m = node->parent() ? node->parent()->indexOfChild(node) + 1 : 0;
    ShowTunnelPage(n);
    btNew->setEnabled(true);
    if (level == 0) {
        SetSiblingButtons(node);
        return;
    }
    if (level == 1) {
        if (IsIkeTunnel(n)) {
            ShowPage(m == 2 ? TsKey : TsAuth);
            // The two phase groups are a fixed part of an IKE tunnel: their order tells proposals
            // from policies, so they can be neither deleted nor moved.
            btDelete->setEnabled(false);
            sbUp->setEnabled(false);
            sbDown->setEnabled(false);
        } else {
            ShowPolicyPage(n, m);
            SetSiblingButtons(node);
        }
        return;
    }
    const bool policy = node->parent()->parent()->indexOfChild(node->parent()) == 1;
    if (policy)
        ShowPolicyPage(n, m);
    else
        ShowProposalPage(n, m);
    const TCommandVersion version = session_->GetCommandVersion();
    // With an any peer on the page, command versions 1 to 3 get no New button on a policy: version
    // 3 turns it off, version 4 leaves it on. Proposals aren't affected.
    btNew->setEnabled(!(ShowsAny(bbPeer) && policy && version >= 1 && version <= 3));
    SetSiblingButtons(node);
}

void TVPNDynForm::ShowEmptyTree()
{
    // New stays on so that a first tunnel can be made; the other three buttons need a node to act
    // on.
    btNew->setEnabled(true);
    btDelete->setEnabled(false);
    sbUp->setEnabled(false);
    sbDown->setEnabled(false);
    ShowPage(TsNull);
}

void TVPNDynForm::TreeMouseUp(const QPoint& position)
{
    // A click beside the nodes gives null; the menu then serves the node already selected.
    QTreeWidgetItem* item = TreeViewVPN->itemAt(position);
    if (item && item != TreeViewVPN->currentItem()) {
        // The page left is committed like on any other move.
        TreeViewVPN->setCurrentItem(item);
        // If the page left refuses its values, NodeSelected puts the old node back. The menu would
        // then act on a node other than the one clicked, so it isn't shown.
        if (TreeViewVPN->currentItem() != item)
            return;
    }
    if (!TreeViewVPN->currentItem())
        return;
    PrepareTreeMenu();
    PmforTreeView->popup(TreeViewVPN->viewport()->mapToGlobal(position));
}

void TVPNDynForm::PrepareTreeMenu()
{
    QTreeWidgetItem* node = TreeViewVPN->currentItem();
    Collapseall->setVisible(!treeCollapsed_);
    Expandall->setVisible(treeCollapsed_);
    // Add and Delete follow the buttons, so the buttons must already be set for the current node
    // when the menu is prepared.
    PmforTreeViewAdd->setEnabled(btNew->isEnabled());
    PmforTreeViewDelete->setEnabled(btDelete->isEnabled());
    const int level = node ? LevelOf(node) : -1;
    const bool ike = node && IsIkeTunnel(TunnelOf(node));
    // Tunnels and policies can be duplicated, phase groups and proposals can't. Without a node
    // level is -1, and none of the three cases holds.
    PmforTreeViewDulpicate->setEnabled(level == 0 || (level == 1 && !ike) ||
                                       (level == 2 && node->parent()->parent()->indexOfChild(node->parent()) == 1));
    PmforTreeViewRename->setEnabled(level == 0);
}

void TVPNDynForm::CollapseallClick()
{
    TreeViewVPN->collapseAll();
    // Records the last action on the whole tree, so that PrepareTreeMenu offers only the opposite
    // one.
    treeCollapsed_ = true;
}

void TVPNDynForm::ExpandallClick()
{
    TreeViewVPN->expandAll();
    treeCollapsed_ = false;
}

// Creation

bool TVPNDynForm::AddTunnelFromWizard(int n)
{
    // The number n has to be one past the last tunnel, because the node and the section list both
    // grow at their end. Nothing is written until the wizard has succeeded, so a cancelled run
    // leaves the store and the tree alone.
    TVpnWizardInput input;
    input.TunnelNames = TunnelNames(working_);
    input.TemplateNames = templateNames_;
    // Only one IKE tunnel may have any peer, so the wizard may offer that choice just while the
    // count is 0.
    input.AnonymousAllowed = anonymousCount_ < 1;
    TVpnWizardResult r;
    if (!RunVpnWizard(session_, input, r))
        return false;
    QTreeWidgetItem* node = nullptr;
    {
        TTreeDetach detach(*this);
        const std::string s = TunnelSection(n);
        // Number of the template the wizard returned. Its settings come from Tunnel_t, its
        // proposals from Tunnel_t_1_m and its policies from Tunnel_t_2_m, with m counted from 1.
        const std::string t = N(r.Template);
        const bool ike = r.Method == "PSK" || r.Method == "PKI";
        const bool anonymous = ike && IsAny(r.Peer);
        // Picture 3 marks an IKE tunnel with any peer, 2 another IKE tunnel and 4 a tunnel without
        // IKE. Elsewhere 0 replaces them when the tunnel's state box is unchecked.
        node = AddTreeNode(nullptr, r.Name, ike ? (anonymous ? 3 : 2) : 4);
        tunnelList_.push_back(s);
        WriteTunnelList();
        working_.WriteString(s, "Name", r.Name);
        working_.WriteString(s, "Method", r.Method);
        if (ike) {
            if (r.Method == "PKI")
                working_.WriteInteger(s, "SendCert", 1);
            const std::string mode = templates_.ReadString(T(t), "Mode", "");
            working_.WriteString(s, "Mode", mode);
            if (mode == "AGGRESSIVE")
                working_.WriteString(s, "Fqdn", " ");
            working_.WriteInteger(s, "Lifetime", templates_.ReadInteger(T(t), "Lifetime", 0));
            if (anonymous) {
                // The count bars a second such tunnel in the next wizard run. ResponderOnly goes
                // with an any peer, as in bbPeerClick, which checks the box and locks it.
                ++anonymousCount_;
                working_.WriteInteger(s, "ResponderOnly", 1);
            }
            working_.WriteBool(s, "AdvancedMode", r.AdvancedMode);
            working_.WriteString(s, "CheckMode", templates_.ReadString(T(t), "CheckMode", "Claim"));
        }
        if (r.Method != "Noenc") {
            working_.WriteString(s, "Src", IsAny(r.Local) ? "any" : r.Local);
            working_.WriteString(s, "Peer", IsAny(r.Peer) ? "any" : r.Peer);
            const std::string dpd = templates_.ReadString(T(t), "dpd_mode", "passive");
            working_.WriteString(s, "dpd_mode", dpd);
            if (dpd == "manual")
                for (const char* key : {"dpd_delay", "dpd_retry", "dpd_maxfail"})
                    working_.WriteInteger(s, key, templates_.ReadInteger(T(t), key, 0));
        }
        working_.WriteInteger(s, "State", 1);
        if (ike) {
            // This group has to be added before the one for policies, since the other methods tell
            // the two apart by their index under the tunnel, 0 or 1.
            QTreeWidgetItem* phase1 = AddTreeNode(node, Message(541), 5);
            // A template section without Dh ends the list: if sections 1 and 2 have one and
            // section 3 doesn't, two proposals are made.
            for (int m = 1; !templates_.ReadString(T(t, 1, m), "Dh", "").empty(); ++m)
                AddProposal(phase1, n, templates_.ReadString(T(t, 1, m), "Enc", ""),
                            templates_.ReadString(T(t, 1, m), "Hash", ""), templates_.ReadString(T(t, 1, m), "Dh", ""),
                            m);
            QTreeWidgetItem* phase2 = AddTreeNode(node, Message(542), 6);
            // For policies an empty Auth marks the end of the template's list, not an empty Dh.
            for (int m = 1; !templates_.ReadString(T(t, 2, m), "Auth", "").empty(); ++m) {
                const std::string p = T(t, 2, m);
                AddPolicy(phase2, n, r.RemoteEnd, r.LocalEnd, templates_.ReadInteger(p, "Lifetime", 0),
                          templates_.ReadString(p, "Mode", ""), templates_.ReadString(p, "Dh", ""),
                          templates_.ReadString(p, "Enc", ""), templates_.ReadString(p, "Auth", ""), m);
            }
        } else if (r.Method == "MANUAL") {
            // A manual tunnel gets only the template's first policy, hung from the tunnel itself,
            // and of each algorithm list only the first entry.
            const std::string p = T(t, 2, 1);
            AddPolicy(node, n, r.RemoteEnd, r.LocalEnd, templates_.ReadInteger(p, "Lifetime", 0),
                      templates_.ReadString(p, "Mode", ""), templates_.ReadString(p, "Dh", ""),
                      FirstItem(templates_.ReadString(p, "Enc", "")), FirstItem(templates_.ReadString(p, "Auth", "")), 1);
            // Static keys are found by slot, tunnel and policy number, so keys left under these
            // numbers would otherwise be taken for those of the new policy.
            DeleteStaticKeys(n, 1);
        } else {
            AddPolicy(node, n, r.RemoteEnd, r.LocalEnd, 0, "", "", "", "", 1);
            DeleteStaticKeys(n, 1);
        }
        node->setExpanded(true);
        TreeViewVPN->setCurrentItem(node);
        // With the any-peer tunnel at 2 and the new one at 3, the two change numbers. FillTree may
        // replace the nodes during that move, so node must not be used after this call.
        MoveAnonymousTunnelLast();
    }
    TreeViewVPNChange();
    return true;
}

// Writes the section, then adds and selects its node under a guard; the caller refreshes the page.
// As m names both the section and the caption, it has to be the next free number in the group.
void TVPNDynForm::AddProposal(QTreeWidgetItem* group, int n, const std::string& enc, const std::string& hash,
                              const std::string& dh, int m)
{
    TTreeDetach detach(*this);
    const std::string s = ProposalSection(n, m);
    working_.WriteString(s, "Dh", dh);
    working_.WriteString(s, "Hash", hash);
    working_.WriteString(s, "Enc", enc);
    TreeViewVPN->setCurrentItem(AddTreeNode(group, ItemCaption(543, m), 7));
}

// The remote end comes first in the arguments and goes to Dst, the local one to Src. An empty end
// isn't any and is stored empty.
void TVPNDynForm::AddPolicy(QTreeWidgetItem* group, int n, const std::string& remote, const std::string& local,
                            int lifetime, const std::string& mode, const std::string& dh, const std::string& enc,
                            const std::string& auth, int m)
{
    TTreeDetach detach(*this);
    const std::string s = PolicySection(n, m);
    working_.WriteString(s, "Auth", auth);
    working_.WriteString(s, "Enc", enc);
    working_.WriteString(s, "Dh", dh);
    working_.WriteString(s, "Mode", mode);
    working_.WriteInteger(s, "Lifetime", lifetime);
    working_.WriteString(s, "Src", IsAny(local) ? "any" : local);
    working_.WriteString(s, "Dst", IsAny(remote) ? "any" : remote);
    TreeViewVPN->setCurrentItem(AddTreeNode(group, ItemCaption(544, m), 7));
}

void TVPNDynForm::btNewClick()
{
    QTreeWidgetItem* node = TreeViewVPN->currentItem();
    // What the page shows is kept before another node takes the selection.
    if (node && !CommitSelected(true))
        return;
    // New works by level: without a node or on a tunnel it makes a tunnel, and on a deeper node it
    // adds an item to that node's tunnel.
    if (!node || LevelOf(node) == 0) {
        AddTunnelFromWizard(TreeViewVPN->topLevelItemCount() + 1);
        return;
    }
    const int n = TunnelOf(node);
    const TTunnelMethod method = TunnelMethodOf(working_.ReadString(TunnelSection(n), "Method", ""));
    // A Noenc policy starts with empty algorithms and ends, so there is no template to ask for.
    if (method == TTunnelMethod::Noenc) {
        QTreeWidgetItem* group = TunnelNode(n);
        AddPolicy(group, n, "", "", 0, "", "", "", "", group->childCount() + 1);
        TreeViewVPNChange();
        return;
    }
    TStringList names;
    for (const std::string& name : templateNames_)
        names.Add(name);
    // Template numbers count from 1. With one template or none, ChooseTemplate shows no window and
    // gives 1.
    int32_t t = 1;
    if (!ChooseTemplate(&names, t))
        return;
    // The group the new item joins: the phase group shown or holding the
    // shown item; a manual tunnel's policies hang from the tunnel itself.
    const bool ike = IsIkeTunnel(n);
    QTreeWidgetItem* group = !ike ? TunnelNode(n) : LevelOf(node) == 2 ? node->parent() : node;
    const int m = group->childCount() + 1;
    // Only the first phase group takes proposals. With the second group selected and three
    // policies in it, m is 4, and the values come from the first policy of the chosen template.
    const bool proposal = ike && TunnelNode(n)->indexOfChild(group) == 0;
    if (proposal) {
        const std::string s = T(N(t), 1, 1);
        AddProposal(group, n, templates_.ReadString(s, "Enc", ""), templates_.ReadString(s, "Hash", ""),
                    templates_.ReadString(s, "Dh", ""), m);
    } else {
        const std::string s = T(N(t), 2, 1);
        AddPolicy(group, n, "", "", templates_.ReadInteger(s, "Lifetime", 0), templates_.ReadString(s, "Mode", ""),
                  templates_.ReadString(s, "Dh", ""), templates_.ReadString(s, "Enc", ""),
                  templates_.ReadString(s, "Auth", ""), m);
    }
    TreeViewVPNChange();
}

// Deletion

std::string TVPNDynForm::KeyName(const std::string& tunnel, int m, const char* suffix) const
{
    return ::StaticKeyName(slotNumber_, tunnel, m, suffix);
}

// Removes both keys a policy may have, as they are stored under separate names.
void TVPNDynForm::DeleteStaticKeys(int n, int m)
{
    staticKeys_.Delete(KeyName(N(n), m, "_AUTH"));
    staticKeys_.Delete(KeyName(N(n), m, "_ENC"));
}

void TVPNDynForm::DeleteTunnel(QTreeWidgetItem* node, int n)
{
    {
        TTreeDetach detach(*this);
        // Method and peer have to be read before the sections go. Otherwise the count would stay
        // up, and the wizard would go on withholding the any peer.
        if (IsIkeTunnel(n) && IsAny(working_.ReadString(TunnelSection(n), "Peer", "")))
            --anonymousCount_;
        // The number of tunnels passed here still includes the one being removed, so tunnelList_
        // is shortened only afterwards.
        DeleteTunnelSections(working_, staticKeys_, slotNumber_, n, static_cast<int>(tunnelList_.size()));
        // Deleting the item also takes it out of the tree, so the nodes after it move down one
        // place.
        delete node;
        tunnelList_.erase(tunnelList_.begin() + (n - 1));
        WriteTunnelList();
        if (TreeViewVPN->topLevelItemCount() > 0)
            TreeViewVPN->setCurrentItem(TreeViewVPN->topLevelItem(0));
    }
    if (TreeViewVPN->topLevelItemCount() > 0)
        TreeViewVPNChange();
    else
        ShowEmptyTree();
}

void TVPNDynForm::DropItemNode(QTreeWidgetItem* node, int message)
{
    QTreeWidgetItem* group = node->parent();
    const int m = group->indexOfChild(node) + 1;
    // Captions after the gap are lowered while the node is still in place. When the second of
    // three goes, k is 3 and child(2) gets the number 2.
    for (int k = m + 1; k <= group->childCount(); ++k)
        group->child(k - 1)->setText(0, AnsiToQString(ItemCaption(message, k - 1)));
    delete node;
    // Selects the item that took the freed place, or the new last one: after the third of three is
    // deleted, min(2, 1) picks child 1. An emptied group is selected itself.
    TreeViewVPN->setCurrentItem(group->childCount() > 0 ? group->child(std::min(m - 1, group->childCount() - 1))
                                                        : group);
}

void TVPNDynForm::DeleteProposal(QTreeWidgetItem* node, int n)
{
    {
        TTreeDetach detach(*this);
        const int m = node->parent()->indexOfChild(node) + 1;
        // Taken before the erase, so that the loop still reaches the last section.
        const int count = ProposalsOf(n);
        working_.EraseSection(ProposalSection(n, m));
        // Going upwards keeps the target name free at each step: when 2 of 4 is deleted, 3 becomes
        // 2 and then 4 becomes 3.
        for (int k = m + 1; k <= count; ++k)
            working_.RenameSection(ProposalSection(n, k), ProposalSection(n, k - 1));
        DropItemNode(node, 543);
    }
    TreeViewVPNChange();
}

void TVPNDynForm::DeletePolicy(QTreeWidgetItem* node, int n)
{
    {
        TTreeDetach detach(*this);
        const int m = node->parent()->indexOfChild(node) + 1;
        const int count = PoliciesOf(n);
        working_.EraseSection(PolicySection(n, m));
        if (TunnelMethodOf(working_.ReadString(TunnelSection(n), "Method", "")) == TTunnelMethod::Manual)
            DeleteStaticKeys(n, m);
        for (int k = m + 1; k <= count; ++k) {
            // Keys are moved before the section is renamed, because MoveStaticKeys is given the
            // section under its old number k.
            MoveStaticKeys(working_, staticKeys_, slotNumber_, N(n), k, N(n), k - 1, PolicySection(n, k));
            working_.RenameSection(PolicySection(n, k), PolicySection(n, k - 1));
        }
        DropItemNode(node, 544);
    }
    TreeViewVPNChange();
}

void TVPNDynForm::btDeleteClick()
{
    QTreeWidgetItem* node = TreeViewVPN->currentItem();
    if (!node)
        return;
    const int n = TunnelOf(node);
    const int level = LevelOf(node);
    // These are the level and group tests used for showing the pages. An IKE phase group matches
    // none of them, so nothing is deleted for it.
    if (level == 0)
        DeleteTunnel(node, n);
    else if (level == 1 && !IsIkeTunnel(n))
        DeletePolicy(node, n);
    else if (level == 2 && node->parent()->parent()->indexOfChild(node->parent()) == 1)
        DeletePolicy(node, n);
    else if (level == 2)
        DeleteProposal(node, n);
}

// Duplication and renaming

void TVPNDynForm::PmforTreeViewDulpicateClick()
{
    QTreeWidgetItem* node = TreeViewVPN->currentItem();
    if (!node)
        return;
    // PrepareTreeMenu enables this action for tunnels and policies only, so a node that isn't a
    // tunnel is taken for a policy.
    if (LevelOf(node) == 0)
        DuplicateTunnel(node);
    else
        DuplicatePolicy(node);
}

void TVPNDynForm::DuplicatePolicy(QTreeWidgetItem* node)
{
    const int n = TunnelOf(node);
    QTreeWidgetItem* group = node->parent();
    const int k = group->indexOfChild(node) + 1;
    // Stores what the page shows, so that the copy includes edits just made; if the page refuses,
    // nothing is duplicated.
    if (!CommitPolicyPage(n, k))
        return;
    const int c = group->childCount();
    {
        TTreeDetach detach(*this);
        // The copy goes to the end of the group: duplicating policy 1 of 3 makes policy 4. Its two
        // ends are then emptied, so it doesn't repeat those of the original.
        working_.CopySection(PolicySection(n, k), PolicySection(n, c + 1));
        working_.WriteString(PolicySection(n, c + 1), "Src", "");
        working_.WriteString(PolicySection(n, c + 1), "Dst", "");
        TreeViewVPN->setCurrentItem(AddTreeNode(group, ItemCaption(544, c + 1), 7));
    }
    TreeViewVPNChange();
}

void TVPNDynForm::DuplicateTunnel(QTreeWidgetItem* node)
{
    TTreeDetach detach(*this);
    const int s = TreeViewVPN->indexOfTopLevelItem(node) + 1;
    const int copy = TreeViewVPN->topLevelItemCount() + 1;
    const std::string name = TunnelSection(copy);
    tunnelList_.push_back(name);
    WriteTunnelList();
    // Copied before the node is built, because IsIkeTunnel(copy) below reads the method from this
    // section.
    working_.CopySection(TunnelSection(s), name);
    // The section name also serves as the tunnel's name. Keeping the copied name would give two
    // equal captions, and MoveSelected finds a moved tunnel again by its caption.
    working_.WriteString(name, "Name", name);
    QTreeWidgetItem* added = AddTreeNode(nullptr, name, TunnelPicture(copy));
    // Without IKE the policies hang from the tunnel itself; under IKE this is redirected below to
    // the second phase group.
    QTreeWidgetItem* policies = added;
    if (IsIkeTunnel(copy)) {
        if (IsAny(working_.ReadString(name, "Peer", "")))
            ++anonymousCount_;
        QTreeWidgetItem* phase1 = AddTreeNode(added, Message(541), 5);
        // Stops at the first missing number, so it relies on item sections being numbered from 1
        // without gaps, which the renaming in DeleteProposal and DeletePolicy keeps up.
        for (int m = 1; working_.SectionExists(ProposalSection(s, m)); ++m) {
            AddTreeNode(phase1, ItemCaption(543, m), 7);
            working_.CopySection(ProposalSection(s, m), ProposalSection(copy, m));
        }
        policies = AddTreeNode(added, Message(542), 6);
    }
    for (int m = 1; working_.SectionExists(PolicySection(s, m)); ++m) {
        AddTreeNode(policies, ItemCaption(544, m), 7);
        working_.CopySection(PolicySection(s, m), PolicySection(copy, m));
    }
    TreeViewVPN->expandAll();
    treeCollapsed_ = false;
    MoveAnonymousTunnelLast();
}

void TVPNDynForm::PmforTreeViewRenameClick()
{
    QTreeWidgetItem* node = TreeViewVPN->currentItem();
    if (!node || LevelOf(node) != 0)
        return;
    std::string name;
    // An empty name is treated like a cancel. Stored, it would also make TunnelNames stop at this
    // tunnel.
    if (!ZelInputQuery(QStringToAnsi(windowTitle()), Message(588), name, icAsTyped, false) || name.empty())
        return;
    const int n = TunnelOf(node);
    const std::vector<std::string> names = TunnelNames(working_);
    // Entry i belongs to tunnel i + 1. The tunnel's own entry is skipped, so typing its present
    // name again is accepted.
    for (size_t i = 0; i < names.size(); ++i)
        if (static_cast<int>(i) + 1 != n && SameText(names[i], name)) {
            ZelShowMessage(Message(514), kMessageInformation);
            return;
        }
    working_.WriteString(TunnelSection(n), "Name", name);
    node->setText(0, AnsiToQString(name));
    lbRealName->setText(AnsiToQString(name));
}

// Moves

void TVPNDynForm::sbUpClick()
{
    bool allow = true;
    // The page is committed while the node still has its old number, so the values land in the
    // right section before the swap; a refusal stops the move.
    TreeViewVPNChanging(TreeViewVPN->currentItem(), allow);
    if (allow)
        MoveSelected(-1);
}

void TVPNDynForm::sbDownClick()
{
    bool allow = true;
    TreeViewVPNChanging(TreeViewVPN->currentItem(), allow);
    if (allow)
        MoveSelected(1);
}

// Swaps the current node with the sibling distance places away, and those between stay where they
// are: moving 1 by 2 among three gives the order 3, 2, 1. A target outside the siblings is
// ignored.
void TVPNDynForm::MoveSelected(int distance)
{
    QTreeWidgetItem* node = TreeViewVPN->currentItem();
    if (!node)
        return;
    QTreeWidgetItem* parent = node->parent();
    const int count = parent ? parent->childCount() : TreeViewVPN->topLevelItemCount();
    const int index = parent ? parent->indexOfChild(node) : TreeViewVPN->indexOfTopLevelItem(node);
    const int i = index + 1;
    const int j = i + distance;
    if (distance == 0 || j < 1 || j > count)
        return;
    {
        TTreeDetach detach(*this);
        const int level = LevelOf(node);
        const int n = TunnelOf(node);
        if (level == 0) {
            // FillTree may replace the nodes, so the caption is kept to find the moved tunnel
            // again.
            const QString caption = node->text(0);
            // Both numbers are in use, so the swap goes through the spare name X: with i = 1 and j
            // = 2, 2 becomes X, 1 becomes 2 and X becomes 1.
            RenameTunnelSections(working_, staticKeys_, slotNumber_, N(j), "X");
            RenameTunnelSections(working_, staticKeys_, slotNumber_, N(i), N(j));
            RenameTunnelSections(working_, staticKeys_, slotNumber_, "X", N(i));
            FillTree();
            const auto found = TreeViewVPN->findItems(caption, Qt::MatchExactly);
            if (!found.isEmpty()) {
                TreeViewVPN->setCurrentItem(found.first());
                found.first()->setExpanded(true);
            }
        } else {
            const bool ike = IsIkeTunnel(n);
            // The group number in the section name is 1 for proposals and 2 for policies. The
            // grandparent is looked at only under IKE, since a policy hung straight from a tunnel
            // has none.
            const int group = ike && parent->parent()->indexOfChild(parent) == 0 ? 1 : 2;
            if (!ike) {
                // Key names contain the policy number, so the keys have to change places along
                // with the sections.
                for (auto [suffix, field] : {std::pair{"_AUTH", "AuthKey"}, std::pair{"_ENC", "EncKey"}}) {
                    const TStaticKey* first = staticKeys_.Find(KeyName(N(n), i, suffix));
                    const TStaticKey* second = staticKeys_.Find(KeyName(N(n), j, suffix));
                    // The key texts are copied out before the deletes, because the pointers from
                    // Find may not outlive them. An empty optional means that the policy has no
                    // such key.
                    const std::optional<std::string> a = first ? std::optional(first->Key) : std::nullopt;
                    const std::optional<std::string> b = second ? std::optional(second->Key) : std::nullopt;
                    staticKeys_.Delete(KeyName(N(n), i, suffix));
                    staticKeys_.Delete(KeyName(N(n), j, suffix));
                    if (a) {
                        staticKeys_.Add(KeyName(N(n), j, suffix), *a);
                        // Section i still has its old number here but is renamed to j below, so
                        // its field already gets the key name for j. With i = 1 and j = 2, section
                        // 1 is pointed at policy 2's key name and then becomes section 2.
                        working_.WriteString(PolicySection(n, i), field, KeyName(N(n), j, suffix));
                    }
                    if (b) {
                        staticKeys_.Add(KeyName(N(n), i, suffix), *b);
                        working_.WriteString(PolicySection(n, j), field, KeyName(N(n), i, suffix));
                    }
                }
            }
            const std::string x = "Tunnel_" + N(n) + "_" + N(group) + "_X";
            working_.RenameSection(T(N(n), group, i), x);
            working_.RenameSection(T(N(n), group, j), T(N(n), group, i));
            working_.RenameSection(x, T(N(n), group, j));
            // The item nodes stay in place, since their captions hold only a number. The contents
            // changed under them, so the selection moves to place j to follow the moved item.
            QTreeWidgetItem* target = parent->child(j - 1);
            TreeViewVPN->setCurrentItem(target);
            target->setExpanded(true);
        }
    }
    TreeViewVPNChange();
}

// Does nothing when the last tunnel already has any peer; otherwise the first one found changes
// places with the last. The peer is read from the store, so page edits have to be committed before
// the call.
void TVPNDynForm::MoveAnonymousTunnelLast()
{
    const int count = TreeViewVPN->topLevelItemCount();
    if (count == 0 || IsAny(working_.ReadString(TunnelSection(count), "Peer", "")))
        return;
    for (int i = 1; i < count; ++i)
        if (IsAny(working_.ReadString(TunnelSection(i), "Peer", ""))) {
            {
                TTreeDetach detach(*this);
                // MoveSelected works on the current node, so the tunnel is selected first, under a
                // guard so that no page is committed on the way.
                TreeViewVPN->setCurrentItem(TunnelNode(i));
            }
            // With four tunnels and the any peer at 2 the distance is 2: tunnels 2 and 4 change
            // numbers and 3 stays.
            MoveSelected(count - i);
            return;
        }
}

// Peer, traffic ends and state

void TVPNDynForm::bbPeerClick()
{
    QTreeWidgetItem* current = TreeViewVPN->currentItem();
    if (!current)
        return;
    // The old caption is kept because the choice may replace it, and the count below depends on
    // what was shown before.
    const QString remembered = bbPeer->text();
    // The any peer is offered only for an IKE tunnel, where cbTunnel isn't hidden, and only while
    // no tunnel is counted as having it.
    const bool anyOffered = !cbTunnel->isHidden() && anonymousCount_ == 0;
    if (!ChooseObjectFor(session_, bbPeer, skHosts, anyOffered, SelectObjects))
        return;
    const bool any = ShowsAny(bbPeer);
    const int n = TunnelOf(current);
    QTreeWidgetItem* node = TunnelNode(n);
    const bool active = cbTunnelState->isChecked();
    if (any) {
        // Counts only a change from another peer to any. The picture alone can't tell, because an
        // inactive any-peer tunnel has picture 0, so the old caption is checked too.
        if (node->data(0, Qt::UserRole).toInt() != 3 && remembered != kAnyCaption)
            ++anonymousCount_;
        SetTunnelPicture(node, active ? 3 : 0);
        cbResponderOnly->setChecked(true);
        cbResponderOnly->setEnabled(false);
    } else {
        cbResponderOnly->setEnabled(true);
        SetTunnelPicture(node, active ? (cbTunnel->isHidden() ? 4 : 2) : 0);
        // Only a tunnel that leaves the any peer lowers the count and clears the box; between two
        // other peers the user's own setting stays.
        if (remembered == kAnyCaption) {
            --anonymousCount_;
            cbResponderOnly->setChecked(false);
        }
    }
    // The commit has to come first: MoveAnonymousTunnelLast reads the peer from the store, and the
    // pages are shown afresh after it.
    CommitTunnelPage(n);
    MoveAnonymousTunnelLast();
    TreeViewVPNChange();
    cbProtoChange();
}

void TVPNDynForm::btPeerSrcClick(TZELObjectBtn* button)
{
    const bool ike = !cbTunnel->isHidden();
    // One handler serves both traffic ends: btPeerSrc is the local one, another button the remote
    // one.
    const bool local = button == btPeerSrc;
    const bool advanced = CbAdvancedMode->isChecked();
    // Without IKE no end is offered any. The local end needs advanced mode; for the remote end an
    // any peer or one particular product tag is enough as well.
    const bool anyOffered =
        ike && (local ? advanced : (ShowsAny(bbPeer) || advanced || session_->ProductTag == "Keelgate"));
    ChooseObjectFor(session_, button,
                    TrafficEndKinds(session_->GetCommandVersion(), ShowsAny(bbPeer), !local && ShowsAny(bbLocal),
                                    IsNoenc()),
                    anyOffered, SelectObjects);
}

void TVPNDynForm::cbTunnelStateClick()
{
    QTreeWidgetItem* node = TreeViewVPN->currentItem();
    // With an item selected the current node isn't the tunnel's own, so its picture is left alone.
    if (!node || LevelOf(node) != 0)
        return;
    if (!cbTunnelState->isChecked())
        SetTunnelPicture(node, 0);
    else if (cbTunnel->isHidden())
        SetTunnelPicture(node, 4);
    else
        SetTunnelPicture(node, ShowsAny(bbPeer) ? 3 : 2);
}
