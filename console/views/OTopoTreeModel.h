#pragma once

// The tree of the topological view: one node per topology and per client
// placed in it, with the alarm counts and the state gauges of the clients,
// summed or maximised over a topology's sub-tree. Topologies are renamed in
// place and moved by drag and drop; every change goes to the project's model.

#include "compo/ColumnTitles.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

class TClient;
class TProject;
class TTopology;

class TTopoTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TColumn { tcName, tcSystem, tcSecurity, tcMajor, tcMinor, tcMajorC, tcMinorC, kColumnCount };
    // The gauge level (0 to 100) of the System and Security cells.
    static constexpr int LevelRole = Qt::UserRole + 1;
    static constexpr const char* kMimeType = "application/x-tavrik-topologies";

    explicit TTopoTreeModel(TProject& project, QObject* parent = nullptr);
    ~TTopoTreeModel() override;

    // Builds the nodes again from the project.
    void BuildTree();
    // The topologies' sums and maxima are worked out once and kept until the
    // clients change (the view calls this on every client change and refresh).
    void InvalidateSums() { sums_.clear(); }
    // False: every cell sums its topology's sub-tree again (the bench's baseline).
    bool CacheSums = true;
    // A change of the project's model: marks it modified, then tells the view.
    std::function<void()> OnModified;
    // A refused rename ("Name already exists").
    std::function<void(const std::string& message)> OnError;

    TTopology* TopologyAt(const QModelIndex& index) const;
    TClient* ClientAt(const QModelIndex& index) const;
    // The node's topology; for a client node its parent's.
    TTopology* OwningTopology(const QModelIndex& index) const;
    QModelIndex IndexOfTopology(const TTopology* topology) const;
    QModelIndex IndexOfClient(const TClient* client) const;
    TTopology* FindTopology(int32_t id) const;

    // Moves a topology in the model: before (above) or after (below) target,
    // or as its last child (on); none as target: the root's last child.
    // Refused (false) when target is the topology or lies below it.
    enum TDropMode { dmAbove, dmBelow, dmOn };
    bool MoveTopology(int32_t id, int32_t targetId, TDropMode mode);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column's title in the program's language (the view's translator gives it).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    struct TNode;
    void AddTopologyNode(TNode& parent, TTopology& topology);
    void AddClientNodes(TNode& parent, TTopology& topology);
    TNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(const TNode* node) const;
    const TNode* Find(const TNode& from, const std::function<bool(const TNode&)>& match) const;
    std::vector<int32_t> DraggedIds(const QMimeData* data) const;
    bool CanMove(int32_t id, int32_t targetId) const;
    void DropTarget(int row, const QModelIndex& parent, int32_t& target, TDropMode& mode) const;

    struct TSums {
        int32_t NewMajor, NewMinor;
        int64_t UnackedMajor, UnackedMinor;
        int32_t MaxSystem, MaxSecurity;
    };
    const TSums& SumsOf(const TTopology& topology) const;

    TColumnTitles captions_{{"Name", "System", "Security", "Major", "Minor", "Major C.", "Minor C."}};

    TProject& project_;
    std::unique_ptr<TNode> root_;
    mutable std::unordered_map<const TTopology*, TSums> sums_;
};
