/*
 * Feeds a Qt view with a tree of firewall objects: one root per kind in a fixed order, object rows
 * below it, and group members below those. Each node owns its children, and a QModelIndex carries
 * a raw pointer to its node, so an index is good for as long as that node lives. Bulk loading runs
 * between BeginFill and EndFill, which wrap it in one model reset and sort at the end. Members are
 * built when the view first asks for them through fetchMore. Sorting compares typed values where
 * the column has them and falls back to upper-cased text.
 */
#include "firewall/modules/ObjectsDB/src/ObjectTree.h"

#include "firewall/modules/src/model/OFWGroupV2.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWNetworkV2.h"
#include "firewall/modules/src/model/OFWProtocolV2.h"
#include "firewall/modules/src/model/OFWRangeV2.h"
#include "firewall/modules/src/model/OFWServiceGroupV2.h"
#include "firewall/modules/src/model/OFWServiceV2.h"
#include "firewall/modules/src/model/OFWUserGroupV2.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace {

int Sign(int64_t value)
{
    // Reduces a 64-bit difference to -1, 0 or 1, so returning it as int cannot cut off high bits
    // and flip the order.
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// Addresses and masks: digits and dots, no case to fold.
int CompareAddresses(const std::string& a, const std::string& b)
{
    return Sign(CompareNatural(a, b));
}

int64_t Number(const std::string& text)
{
    int64_t value = 0;
    // Text that is not a number counts as 0, so a blank port ties with port 0.
    return TryStrToInt64(Trim(text), value) ? value : 0;
}

int CompareNumbers(const std::string& a, const std::string& b)
{
    // Compares as numbers, not text: for "80" and "443" the difference is -363, so the result is
    // -1, while plain text order would put "443" first.
    return Sign(Number(a) - Number(b));
}

// Two objects of one kind by their values; 0 when they tie.
int CompareValues(TFWObjectV2& a, TFWObjectV2& b)
{
    // The casts below pick the type of both objects from a.Kind alone, so the caller must have
    // checked that b has the same kind.
    switch (a.Kind) {
    case fwoHOST:
        return CompareAddresses(static_cast<TFWHostV2&>(a).GetAddress(), static_cast<TFWHostV2&>(b).GetAddress());
    case fwoRANGE: {
        auto& ra = static_cast<TFWRangeV2&>(a);
        auto& rb = static_cast<TFWRangeV2&>(b);
        const int first = CompareAddresses(ra.GetBeginAddress(), rb.GetBeginAddress());
        // The end address counts only when the begin addresses tie; networks do the same with
        // their mask and services with their upper port.
        return first ? first : CompareAddresses(ra.GetEndAddress(), rb.GetEndAddress());
    }
    case fwoNETWORK: {
        auto& na = static_cast<TFWNetworkV2&>(a);
        auto& nb = static_cast<TFWNetworkV2&>(b);
        const int address = CompareAddresses(na.GetAddress(), nb.GetAddress());
        return address ? address : CompareAddresses(na.GetMask(), nb.GetMask());
    }
    case fwoPROTOCOL:
        return CompareNumbers(static_cast<TFWProtocolV2&>(a).GetProtocolNumber(),
                              static_cast<TFWProtocolV2&>(b).GetProtocolNumber());
    case fwoSERVICE: {
        auto& sa = static_cast<TFWServiceV2&>(a);
        auto& sb = static_cast<TFWServiceV2&>(b);
        const int port = CompareNumbers(sa.GetPort(), sb.GetPort());
        return port ? port : CompareNumbers(sa.GetToPort(), sb.GetToPort());
    }
    case fwoSERVICEGROUP:
    case fwoUSERGROUP:
    case fwoGROUP:
        return Sign(ObjectMemberCount(a) - ObjectMemberCount(b));
    // Kinds without a value of their own, such as users, tie here and leave the decision to the
    // caller's text comparison.
    default:
        return 0;
    }
}

const std::string& CellText(const TObjectNodeData& row, int column)
{
    // The function returns a reference, so the empty text for other columns has to outlive the
    // call.
    static const std::string none;
    switch (column) {
    case TObjectTreeModel::colObjects:
        return row.Name;
    case TObjectTreeModel::colValues:
        return row.Value;
    case TObjectTreeModel::colDetails:
        return row.Detail;
    case TObjectTreeModel::colComments:
        return row.Comment;
    default:
        return none;
    }
}

QColor QtColor(TColor color)
{
    return QColor::fromRgb(ColorToRgb(color));
}

} // namespace

// Two unrelated classes hold members, hence two casts. An object of neither class counts as having
// 0.
int ObjectMemberCount(TFWObjectV2& object)
{
    if (auto* group = dynamic_cast<TFWMemberGroup*>(&object))
        return group->GetMembers().GetCount();
    if (auto* userGroup = dynamic_cast<TFWUserGroupV2*>(&object))
        return userGroup->GetMembers().Count();
    return 0;
}

int KindOrder(TFWObjectType kind)
{
    static constexpr TFWObjectType order[] = {fwoUSER,         fwoHOST,      fwoRANGE, fwoNETWORK,
                                              fwoPROTOCOL,     fwoSERVICE,   fwoSERVICEGROUP,
                                              fwoUSERGROUP,    fwoGROUP,     fwoNONE,  fwoANY};
    // A kind missing from the list gets the position after the last, 11, and sorts behind all
    // listed ones. A host gives 1 and a network 3.
    return int(std::find(std::begin(order), std::end(order), kind) - std::begin(order));
}

// Returns a negative, zero or positive order for two rows. The keys are the rows' SortKey texts
// for this column, passed in so that a sort need not rebuild them.
int CompareObjectRows(const TObjectNodeData& a, const TObjectNodeData& b, int column, const std::string& keyA,
                      const std::string& keyB)
{
    if (column == TObjectTreeModel::colValues || column == TObjectTreeModel::colMarks) {
        // Rows without an object come before rows with one, and two such rows tie, which also
        // keeps the dereferences below valid.
        if (!a.Object || !b.Object)
            return Sign(int(bool(a.Object)) - int(bool(b.Object)));
        if (column == TObjectTreeModel::colMarks) {
            // Ranks local objects 0, global ones 1 and global ones with local first 2. Equal ranks
            // return 0 without looking at the text.
            auto rank = [](const TFWObjectV2& o) { return o.GetGlobal() ? (o.GetLocalFirst() ? 2 : 1) : 0; };
            return Sign(rank(*a.Object) - rank(*b.Object));
        }
        // The kind decides first, so a mixed list of group members falls into blocks of one kind.
        if (const int kinds = Sign(KindOrder(a.Kind) - KindOrder(b.Kind)))
            return kinds;
        // The row's kind was compared above, but CompareValues casts by the object's own kind, so
        // that one has to match too.
        if (a.Object->Kind == b.Object->Kind)
            if (const int values = CompareValues(*a.Object, *b.Object))
                return values;
    }
    return Sign(CompareNatural(keyA, keyB));
}

std::string SortKey(const TObjectNodeData& row, int column)
{
    // Folding case here makes "web" and "WEB" tie in every text comparison.
    return UpperCaseStr(CellText(row, column));
}

TObjectTreeModel::TObjectTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TObjectTreeModel::~TObjectTreeModel() = default;

void TObjectTreeModel::SetColumnCaptions(const QStringList& captions, const QStringList& hints)
{
    captions_ = captions;
    hints_ = hints;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void TObjectTreeModel::SetColors(TColor rootColor, TColor evenColor)
{
    rootColor_ = rootColor;
    evenColor_ = evenColor;
    // The odd-row shade is derived from the even one, so the caller chooses just two colours.
    oddColor_ = AdjustColor(evenColor, -6, -6, -6);
}

// Opens a model reset that EndFill must close. While filling_ is set, AddRow, ClearRows and Clear
// send no signals of their own, because row signals do not belong inside a reset.
void TObjectTreeModel::BeginFill()
{
    beginResetModel();
    filling_ = true;
}

void TObjectTreeModel::EndFill()
{
    filling_ = false;
    // Sorting happens before the reset ends, so the view first sees the rows in their final order.
    // A negative sortColumn_ means no column was chosen, and rows keep the order they were added
    // in.
    if (sortColumn_ >= 0)
        for (auto& root : roots_)
            SortBelow(*root);
    endResetModel();
}

void TObjectTreeModel::Clear()
{
    // Within a fill the reset is already open, and a second one must not be started.
    const bool own = !filling_;
    if (own)
        beginResetModel();
    roots_.clear();
    if (own)
        endResetModel();
}

// Sends no row signals, even outside a fill, so call it between BeginFill and EndFill. The
// returned pointer survives the sort, since sorting moves the owning pointers and not the nodes.
TObjectTreeModel::TNode* TObjectTreeModel::AddRoot(TObjectNodeData data)
{
    auto node = std::make_unique<TNode>();
    node->Data = std::move(data);
    TNode* added = node.get();
    roots_.push_back(std::move(node));
    SortChildren(roots_, true);
    return added;
}

// Appends the row without sorting it in; within a fill EndFill does that, otherwise the row stays
// last until the next sort.
TObjectTreeModel::TNode* TObjectTreeModel::AddRow(TNode* parent, TObjectNodeData data, bool hasMembers)
{
    auto node = std::make_unique<TNode>();
    node->Data = std::move(data);
    node->Parent = parent;
    // A group that already occurs among its own ancestors gets no expansion, or two groups
    // containing each other would unfold without end.
    node->MembersPending = hasMembers && !RepeatsAnAncestor(*parent, node->Data.Object);
    node->Row = int(parent->Children.size());
    TNode* added = node.get();
    const bool notify = !filling_;
    if (notify)
        beginInsertRows(IndexOf(parent), added->Row, added->Row);
    parent->Children.push_back(std::move(node));
    if (notify)
        endInsertRows();
    return added;
}

void TObjectTreeModel::ClearRows(TNode* root)
{
    // Without rows the last row would be -1, which is no valid range for beginRemoveRows.
    if (root->Children.empty())
        return;
    const bool notify = !filling_;
    if (notify)
        beginRemoveRows(IndexOf(root), 0, int(root->Children.size()) - 1);
    root->Children.clear();
    if (notify)
        endRemoveRows();
}

TObjectTreeModel::TNode* TObjectTreeModel::Root(TFWObjectType kind) const
{
    for (const auto& root : roots_)
        if (root->Data.Kind == kind)
            return root.get();
    return nullptr;
}

bool TObjectTreeModel::RepeatsAnAncestor(const TNode& parent, const TFWObjectV2* object)
{
    // The walk starts at the parent itself and compares object pointers. With A holding B and B
    // holding A, the inner A is found two levels up. A null object never matches.
    for (const TNode* above = &parent; above; above = above->Parent)
        if (object && above->Data.Object == object)
            return true;
    return false;
}

TObjectTreeModel::TNode* TObjectTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TObjectTreeModel::IndexOf(const TNode* node, int column) const
{
    // A null node gives the invalid index, which Qt reads as the top level; that is how the parent
    // of a root comes out right. The row is the stored Row, so it must be up to date.
    return node ? createIndex(node->Row, column, const_cast<TNode*>(node)) : QModelIndex();
}

const std::vector<std::unique_ptr<TObjectTreeModel::TNode>>& TObjectTreeModel::ChildrenOf(
    const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    return node ? node->Children : roots_;
}

QModelIndex TObjectTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Children hang on column 0 alone, so a parent index in another column has none; rowCount and
    // hasChildren keep the same rule.
    if (column < 0 || column >= ColumnCount || (parent.isValid() && parent.column() != 0))
        return {};
    const auto& children = ChildrenOf(parent);
    if (row < 0 || row >= int(children.size()))
        return {};
    return createIndex(row, column, children[size_t(row)].get());
}

QModelIndex TObjectTreeModel::parent(const QModelIndex& child) const
{
    const TNode* node = NodeOf(child);
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int TObjectTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(ChildrenOf(parent).size());
}

int TObjectTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

bool TObjectTreeModel::hasChildren(const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    if (!node)
        return !roots_.empty();
    // Pending members count as children before they are loaded, so the view draws an expansion
    // mark although rowCount is still 0.
    return parent.column() == 0 && (!node->Children.empty() || node->MembersPending);
}

bool TObjectTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    return node && node->MembersPending;
}

void TObjectTreeModel::fetchMore(const QModelIndex& parent)
{
    TNode* node = NodeOf(parent);
    if (!node || !node->MembersPending || !memberRows_)
        return;
    // Cleared before the callback runs, so the members are requested once and a nested call
    // returns at once.
    node->MembersPending = false;
    std::vector<TObjectNodeData> rows = memberRows_(*node);
    if (rows.empty()) {
        // No expansion mark any more.
        Q_EMIT dataChanged(parent, parent);
        return;
    }
    std::vector<std::unique_ptr<TNode>> members;
    for (TObjectNodeData& row : rows) {
        auto member = std::make_unique<TNode>();
        member->Data = std::move(row);
        member->Parent = node;
        // Here a member can unfold further only if it is a group with members and does not repeat
        // an ancestor.
        member->MembersPending = member->Data.Kind == fwoGROUP && member->Data.Object
            && !RepeatsAnAncestor(*node, member->Data.Object)
            && ObjectMemberCount(*member->Data.Object) > 0;
        members.push_back(std::move(member));
    }
    // Sorted before insertion, which also numbers the rows, so the view receives them in place.
    SortChildren(members, false);
    // The parent may arrive in another column, but the insertion has to name its column 0 index,
    // the one that carries children.
    beginInsertRows(parent.sibling(parent.row(), 0), 0, int(members.size()) - 1);
    node->Children = std::move(members);
    endInsertRows();
}

QVariant TObjectTreeModel::data(const QModelIndex& index, int role) const
{
    const TNode* node = NodeOf(index);
    if (!node)
        return {};
    const TObjectNodeData& row = node->Data;
    const TFWObjectV2* object = row.Object;
    switch (role) {
    case Qt::DisplayRole:
        // A root shows its count of rows, or the text it keeps instead.
        if (index.column() == colValues && !node->Parent && row.Value.empty() && rootValue_)
            return AnsiToQString(rootValue_(*node));
        return AnsiToQString(CellText(row, index.column()));
    case Qt::DecorationRole:
        return {}; // the window's delegate paints the pictures by index
    case Qt::ForegroundRole:
        return QBrush(QtColor(row.TextColor));
    case Qt::BackgroundRole:
        if (!node->Parent)
            return QBrush(QtColor(rootColor_));
        // Row numbers restart under each parent, so the first child always has the even colour.
        return QBrush(QtColor(node->Row % 2 == 0 ? evenColor_ : oddColor_));
    case Qt::ToolTipRole:
        return {};
    case GlobalMarkRole:
        return object && object->GetGlobal();
    case LocalFirstMarkRole:
        return object && object->GetLocalFirst();
    case ReadOnlyMarkRole:
        return object && object->ReadOnly;
    case NotLoadedRole:
        // A root that keeps a text of its own in Value reports as not loaded; one with an empty
        // Value shows the text from rootValue_ instead.
        return !node->Parent && !row.Value.empty();
    case Qt::UserRole:
        return row.ImageIndex;
    default:
        return {};
    }
}

QVariant TObjectTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0)
        return {};
    if (role == Qt::DisplayRole && section < captions_.size())
        return captions_[section];
    if (role == Qt::ToolTipRole && section < hints_.size() && !hints_[section].isEmpty())
        return hints_[section];
    return {};
}

Qt::ItemFlags TObjectTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TObjectTreeModel::SortChildren(std::vector<std::unique_ptr<TNode>>& children, bool roots) const
{
    // Roots keep their kind order whatever column the user sorts by.
    if (roots) {
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            return KindOrder(a->Data.Kind) < KindOrder(b->Data.Kind);
        });
    } else if (sortColumn_ >= 0) {
        // Each row's text key made once, not at every comparison.
        const int column = sortColumn_;
        const bool descending = sortOrder_ == Qt::DescendingOrder;
        std::vector<std::pair<std::string, std::unique_ptr<TNode>>> keyed;
        keyed.reserve(children.size());
        for (auto& child : children) {
            std::string key = SortKey(child->Data, column);
            // The key is built in its own statement first, because the move on this line empties
            // child.
            keyed.emplace_back(std::move(key), std::move(child));
        }
        std::stable_sort(keyed.begin(), keyed.end(), [column, descending](const auto& a, const auto& b) {
            const int order = CompareObjectRows(a.second->Data, b.second->Data, column, a.first, b.first);
            // Descending tests for order > 0 instead of negating the ascending result, so equal
            // rows are never "less" than each other and keep their previous order.
            return descending ? order > 0 : order < 0;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            children[i] = std::move(keyed[i].second);
    }
    // Runs even when nothing was sorted, since IndexOf and the row colours depend on Row matching
    // the position in the vector.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->Row = int(i);
}

// Reaches members already fetched at any depth; those still pending are sorted by fetchMore.
void TObjectTreeModel::SortBelow(TNode& node)
{
    SortChildren(node.Children, false);
    for (auto& child : node.Children)
        SortBelow(*child);
}

void TObjectTreeModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Persistent indexes, such as the selection, are remembered by node, because their row numbers
    // go stale in the sort while the nodes stay where they are.
    std::vector<std::pair<TNode*, int>> nodes;
    nodes.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        nodes.emplace_back(NodeOf(index), index.column());
    sortColumn_ = column;
    sortOrder_ = order;
    for (auto& root : roots_)
        SortBelow(*root);
    QModelIndexList after;
    after.reserve(before.size());
    // Row now holds the new position, so each index is rebuilt in the same order as before, as
    // changePersistentIndexList pairs the two lists by position.
    for (const auto& [node, indexColumn] : nodes)
        after.push_back(IndexOf(node, indexColumn));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
