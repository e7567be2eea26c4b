#include "logdesk/views/ZelNodeList.h"

#include "commonlib/AnsiText.h"

#include <QBrush>
#include <QTreeWidget>

#include <algorithm>

TZelNodeList::TZelNodeList(QTreeWidget* tree, std::vector<QIcon> images)
    : tree_(tree), images_(std::move(images))
{
}

TZelNodeList::~TZelNodeList()
{
    Clear();
}

TZelNode* TZelNodeList::AddNode(const std::string& key, const std::string& caption, bool selected, bool enabled,
                                const std::string& parentKey, std::function<void()> action, int imageIndex)
{
    TZelNode* parent = FindNode(parentKey);
    auto* item = parent ? new QTreeWidgetItem(parent->Node) : new QTreeWidgetItem(tree_);
    item->setText(0, AnsiToQString(caption));
    if (imageIndex >= 0 && imageIndex < int(images_.size()))
        item->setIcon(0, images_[size_t(imageIndex)]);
    auto node = std::make_unique<TZelNode>();
    node->Key = key;
    node->Node = item;
    node->Caption = caption;
    node->ImageIndex = imageIndex;
    node->Action = std::move(action);
    TZelNode* added = node.get();
    nodes_.push_back(std::move(node));
    SetEnabled(added, enabled);
    if (enabled && selected)
        tree_->setCurrentItem(item);
    return added;
}

TZelNode* TZelNodeList::FindNode(const std::string& key) const
{
    if (key.empty())
        return nullptr;
    auto found = std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& node) { return node->Key == key; });
    return found == nodes_.end() ? nullptr : found->get();
}

TZelNode* TZelNodeList::NodeOf(const QTreeWidgetItem* item) const
{
    auto found = std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& node) { return node->Node == item; });
    return found == nodes_.end() ? nullptr : found->get();
}

void TZelNodeList::SetEnabled(TZelNode* node, bool enabled)
{
    node->Enabled = enabled;
    node->Node->setDisabled(!enabled);
    node->Node->setForeground(0, enabled ? QBrush() : QBrush(Qt::gray));
}

void TZelNodeList::DeleteNode(TZelNode* node)
{
    // The children go with the item: their nodes first.
    std::vector<TZelNode*> gone{node};
    for (size_t i = 0; i < gone.size(); ++i)
        for (const auto& other : nodes_)
            if (other->Node->parent() == gone[i]->Node)
                gone.push_back(other.get());
    delete node->Node;
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [&](const auto& n) { return std::find(gone.begin(), gone.end(), n.get()) != gone.end(); }),
                 nodes_.end());
}

void TZelNodeList::Clear()
{
    while (!nodes_.empty()) {
        TZelNode* last = nodes_.back().get();
        if (!last->Node->parent())
            delete last->Node;
        nodes_.pop_back();
    }
}
