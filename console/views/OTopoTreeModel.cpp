#include "console/views/OTopoTreeModel.h"

#include "console/views/FFlatView.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QDataStream>
#include <QIODevice>
#include <QApplication>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

struct TTopoTreeModel::TNode {
    TTopology* Topology = nullptr;   // a topology node
    TClient* Client = nullptr;       // a client node
    TNode* Parent = nullptr;
    std::vector<std::unique_ptr<TNode>> Children;
    int Row() const
    {
        for (size_t i = 0; Parent && i < Parent->Children.size(); ++i)
            if (Parent->Children[i].get() == this)
                return static_cast<int>(i);
        return 0;
    }
};

namespace {

QString Count(int64_t value, bool dashWhenNone)
{
    return dashWhenNone && value <= 0 ? QString("-") : QString::number(value);
}

// The node pictures: a folder for a topology, the connection state for a client (greyed when disabled).
QIcon NodePicture(const TClient* client)
{
    if (!client)
        return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    TStatePicture picture = spNeverFetched;
    if (client->Enabled && client->ReachableState == osReachable)
        picture = spConnectionOk;
    else if (client->Enabled && client->ReachableState == osUnreachable)
        picture = spConnectionFailed;
    else if (client->Enabled && client->ReachableState == osWorking)
        picture = spConnectionWorking;
    QPixmap pixmap(kStatePictureSize, kStatePictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawStatePicture(painter, pixmap.rect(), picture);
    painter.end();
    return QIcon(pixmap);
}

bool IsBelow(const TTopology* topology, const TTopology* ancestor)
{
    for (; topology; topology = topology->Parent())
        if (topology == ancestor)
            return true;
    return false;
}

} // namespace

TTopoTreeModel::TTopoTreeModel(TProject& project, QObject* parent)
    : QAbstractItemModel(parent)
    , project_(project)
{
    BuildTree();
}

TTopoTreeModel::~TTopoTreeModel() = default;

void TTopoTreeModel::BuildTree()
{
    beginResetModel();
    sums_.clear();
    root_ = std::make_unique<TNode>();
    root_->Topology = &project_.Root();
    TTopologyList& first = project_.Root().Topologies();
    for (int i = 0; i < first.Count(); ++i)
        AddTopologyNode(*root_, *first.GetTopology(i));
    AddClientNodes(*root_, project_.Root());
    endResetModel();
}

void TTopoTreeModel::AddTopologyNode(TNode& parent, TTopology& topology)
{
    auto node = std::make_unique<TNode>();
    node->Topology = &topology;
    node->Parent = &parent;
    for (int i = 0; i < topology.Topologies().Count(); ++i)
        AddTopologyNode(*node, *topology.Topologies().GetTopology(i));
    AddClientNodes(*node, topology);
    parent.Children.push_back(std::move(node));
}

void TTopoTreeModel::AddClientNodes(TNode& parent, TTopology& topology)
{
    for (TEntity* entity : topology.Entities().Items())
        if (auto* client = dynamic_cast<TClient*>(entity)) {
            auto node = std::make_unique<TNode>();
            node->Client = client;
            node->Parent = &parent;
            parent.Children.push_back(std::move(node));
        }
}

TTopoTreeModel::TNode* TTopoTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : root_.get();
}

QModelIndex TTopoTreeModel::IndexOfNode(const TNode* node) const
{
    if (!node || node == root_.get())
        return QModelIndex();
    return createIndex(node->Row(), 0, const_cast<TNode*>(node));
}

QModelIndex TTopoTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    if (row < 0 || column < 0 || column >= kColumnCount || row >= static_cast<int>(node->Children.size()))
        return QModelIndex();
    return createIndex(row, column, node->Children[static_cast<size_t>(row)].get());
}

QModelIndex TTopoTreeModel::parent(const QModelIndex& child) const
{
    return child.isValid() ? IndexOfNode(NodeOf(child)->Parent) : QModelIndex();
}

int TTopoTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(NodeOf(parent)->Children.size());
}

int TTopoTreeModel::columnCount(const QModelIndex&) const
{
    return kColumnCount;
}

TTopology* TTopoTreeModel::TopologyAt(const QModelIndex& index) const
{
    return index.isValid() ? NodeOf(index)->Topology : nullptr;
}

TClient* TTopoTreeModel::ClientAt(const QModelIndex& index) const
{
    return index.isValid() ? NodeOf(index)->Client : nullptr;
}

TTopology* TTopoTreeModel::OwningTopology(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const TNode* node = NodeOf(index);
    if (node->Topology)
        return node->Topology;
    return node->Parent && node->Parent != root_.get() ? node->Parent->Topology : nullptr;
}

const TTopoTreeModel::TNode* TTopoTreeModel::Find(const TNode& from,
                                                  const std::function<bool(const TNode&)>& match) const
{
    for (const auto& child : from.Children) {
        if (match(*child))
            return child.get();
        if (const TNode* found = Find(*child, match))
            return found;
    }
    return nullptr;
}

QModelIndex TTopoTreeModel::IndexOfTopology(const TTopology* topology) const
{
    return IndexOfNode(Find(*root_, [topology](const TNode& node) { return node.Topology == topology; }));
}

QModelIndex TTopoTreeModel::IndexOfClient(const TClient* client) const
{
    return IndexOfNode(Find(*root_, [client](const TNode& node) { return node.Client == client; }));
}

TTopology* TTopoTreeModel::FindTopology(int32_t id) const
{
    const TNode* node = Find(*root_, [id](const TNode& n) { return n.Topology && n.Topology->ID == id; });
    return node ? node->Topology : nullptr;
}

const TTopoTreeModel::TSums& TTopoTreeModel::SumsOf(const TTopology& topology) const
{
    if (!CacheSums)
        sums_.clear();
    auto found = sums_.find(&topology);
    if (found == sums_.end())
        found = sums_
                    .emplace(&topology, TSums{topology.NewMajorAlarms(), topology.NewMinorAlarms(),
                                              topology.UnackedMajorAlarms(), topology.UnackedMinorAlarms(),
                                              topology.MaxSystemLevel(), topology.MaxSecurityLevel()})
                    .first;
    return found->second;
}

QVariant TTopoTreeModel::data(const QModelIndex& index, int role) const
{
    const TNode* node = index.isValid() ? NodeOf(index) : nullptr;
    if (!node)
        return QVariant();
    const TTopology* topology = node->Topology;
    const TClient* client = node->Client;
    const int column = index.column();
    if (role == LevelRole && (column == tcSystem || column == tcSecurity)) {
        if (topology)
            return column == tcSystem ? SumsOf(*topology).MaxSystem : SumsOf(*topology).MaxSecurity;
        return column == tcSystem ? client->Status.SystemLevel() : client->Status.SecurityLevel();
    }
    if (role == Qt::DecorationRole && column == tcName)
        return NodePicture(client);
    if (role == Qt::ToolTipRole && column == tcName) {
        if (topology) {
            const std::string description = Trim(JoinLines(topology->Description, "  "));
            return AnsiToQString(description.empty() ? topology->Name : description);
        }
        const std::string kind = KindDisplayName(client->ObjectType());
        const std::string description = Trim(client->Description);
        return AnsiToQString(description.empty() ? client->Name() + " [" + kind + "]"
                                                 : client->Name() + " [" + kind + "] (" + description + ")");
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (column) {
    case tcName:
        return AnsiToQString(topology ? topology->Name : client->Name());
    case tcMajor:
        return topology ? Count(SumsOf(*topology).NewMajor, false) : Count(client->Status.NewMajorAlarms(), true);
    case tcMinor:
        return topology ? Count(SumsOf(*topology).NewMinor, false) : Count(client->Status.NewMinorAlarms(), true);
    case tcMajorC:
        return topology ? Count(SumsOf(*topology).UnackedMajor, false)
                        : Count(client->Status.UnackedMajorAlarms(), true);
    case tcMinorC:
        return topology ? Count(SumsOf(*topology).UnackedMinor, false)
                        : Count(client->Status.UnackedMinorAlarms(), true);
    default:
        return QVariant();
    }
}

QVariant TTopoTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return captions_.Title(section, orientation, role);
    if (role == Qt::TextAlignmentRole && section >= tcMajor)
        return int(Qt::AlignCenter);
    return QVariant();
}

bool TTopoTreeModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    return captions_.SetTitle(*this, section, orientation, value, role);
}

bool TTopoTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TTopology* topology = TopologyAt(index);
    if (!topology || index.column() != tcName || role != Qt::EditRole)
        return false;
    const std::string text = QStringToAnsi(value.toString());
    if (!SameText(text, topology->Name) && topology->Parent()) {
        const TTopologyList& siblings = topology->Parent()->Topologies();
        for (int i = 0; i < siblings.Count(); ++i)
            if (siblings.GetTopology(i) != topology && SameText(siblings.GetTopology(i)->Name, text)) {
                if (OnError)
                    OnError("Name already exists");
                return false;
            }
    }
    topology->Name = text.empty() ? "<noname>" : text;
    emit dataChanged(index, index);
    if (OnModified)
        OnModified();
    return true;
}

Qt::ItemFlags TTopoTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (NodeOf(index)->Topology) {
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
        if (index.column() == tcName)
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QStringList TTopoTreeModel::mimeTypes() const
{
    return {kMimeType};
}

QMimeData* TTopoTreeModel::mimeData(const QModelIndexList& indexes) const
{
    // The identifiers of the dragged topologies: the nodes are found again by them at the drop.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const QModelIndex& index : indexes)
        if (const TTopology* topology = TopologyAt(index); topology && index.column() == tcName)
            out << qint32(topology->ID);
    auto* data = new QMimeData;
    data->setData(kMimeType, bytes);
    return data;
}

std::vector<int32_t> TTopoTreeModel::DraggedIds(const QMimeData* data) const
{
    std::vector<int32_t> ids;
    if (!data || !data->hasFormat(kMimeType))
        return ids;
    QDataStream in(data->data(kMimeType));
    while (!in.atEnd()) {
        qint32 id = 0;
        in >> id;
        if (in.status() != QDataStream::Ok)
            break;
        ids.push_back(id);
    }
    return ids;
}

bool TTopoTreeModel::CanMove(int32_t id, int32_t targetId) const
{
    const TTopology* topology = FindTopology(id);
    const TTopology* target = targetId < 0 ? nullptr : FindTopology(targetId);
    return topology && (targetId < 0 || target) && !IsBelow(target, topology);
}

void TTopoTreeModel::DropTarget(int row, const QModelIndex& parent, int32_t& target, TDropMode& mode) const
{
    // On a node: its last child. Between rows: before the topology below, or after the parent's last one.
    target = parent.isValid() && TopologyAt(parent) ? TopologyAt(parent)->ID : -1;
    mode = dmOn;
    if (row < 0)
        return;
    for (int below = row; below < rowCount(parent); ++below)
        if (const TTopology* topology = TopologyAt(index(below, 0, parent))) {
            target = topology->ID;
            mode = dmAbove;
            return;
        }
}

bool TTopoTreeModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                     const QModelIndex& parent) const
{
    if (ClientAt(parent))
        return false;
    int32_t target;
    TDropMode mode;
    DropTarget(row, parent, target, mode);
    for (int32_t id : DraggedIds(data))
        if (CanMove(id, target))
            return true;
    return false;
}

bool TTopoTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    int32_t target;
    TDropMode mode;
    DropTarget(row, parent, target, mode);
    // The dragged topologies are found by their identifiers: the tree is built again after each move.
    bool moved = false;
    for (int32_t id : DraggedIds(data))
        moved |= MoveTopology(id, target, mode);
    return moved;
}

bool TTopoTreeModel::MoveTopology(int32_t id, int32_t targetId, TDropMode mode)
{
    if (!CanMove(id, targetId))
        return false;
    TTopology* topology = FindTopology(id);
    TTopology* target = targetId < 0 ? nullptr : FindTopology(targetId);
    TTopology* newParent = !target ? &project_.Root() : mode == dmOn ? target : target->Parent();
    std::unique_ptr<TTopology> taken = topology->OwningList()->Take(topology);
    TTopologyList& list = newParent->Topologies();
    int at = list.Count();
    if (target && mode != dmOn)
        at = list.IndexOf(target) + (mode == dmBelow ? 1 : 0);
    list.Insert(at, std::move(taken));
    BuildTree();
    if (OnModified)
        OnModified();
    return true;
}
