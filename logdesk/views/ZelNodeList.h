#pragma once

// The nodes of a tree of an analysis window: each has a key, and its tree
// item carries what the tree shows and does (enabled, caption, image, the
// action run by a click).

#include <QIcon>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

struct TZelNode {
    std::string Key;
    QTreeWidgetItem* Node = nullptr;
    bool Enabled = true;
    std::string Caption;
    int ImageIndex = -1;
    std::function<void()> Action;
};

class TZelNodeList {
public:
    // Images: the tree's pictures by image index (may be empty).
    explicit TZelNodeList(QTreeWidget* tree, std::vector<QIcon> images = {});
    ~TZelNodeList();
    TZelNodeList(const TZelNodeList&) = delete;
    TZelNodeList& operator=(const TZelNodeList&) = delete;

    // Under the first node of key parentKey (at the top for an empty or
    // unknown one). A node that is not enabled is shown greyed and does
    // nothing; an enabled one is selected when selected is set.
    TZelNode* AddNode(const std::string& key, const std::string& caption, bool selected, bool enabled,
                      const std::string& parentKey, std::function<void()> action, int imageIndex);
    // The first node of the key; none for an empty key.
    TZelNode* FindNode(const std::string& key) const;
    // The node of a tree item; none.
    TZelNode* NodeOf(const QTreeWidgetItem* item) const;
    // Deletes the node and its children.
    void DeleteNode(TZelNode* node);
    void SetEnabled(TZelNode* node, bool enabled);
    // Deletes every node, the last first.
    void Clear();
    const std::vector<std::unique_ptr<TZelNode>>& Nodes() const { return nodes_; }

private:
    QTreeWidget* tree_;
    std::vector<QIcon> images_;
    std::vector<std::unique_ptr<TZelNode>> nodes_;
};
