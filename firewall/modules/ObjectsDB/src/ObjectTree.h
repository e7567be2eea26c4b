#pragma once

// The rows of the objects database window: a root row per kind, the objects
// of the kind below it and, fetched when a group row is expanded, the
// members of the group. Sorting follows the window's column rules; the kind
// roots keep their order whatever the direction.

#include "firewall/modules/src/model/OFWObjectV2.h"

#include "commonlib/ZelColors.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TObjectNodeData {
    TFWObjectType Kind = fwoNONE;
    std::string Name;    // column "Objects"
    std::string Value;   // column "Values"
    std::string Detail;  // column "Details"
    std::string Comment; // column "Comments"
    int32_t ImageIndex = -1;
    TFWObjectV2* Object = nullptr; // none for root rows
    TColor TextColor = 0;
};

// The members of a group, a service group or a user group; 0 for other objects.
int ObjectMemberCount(TFWObjectV2& object);

// The kind order of the roots and of the "Values" comparison.
int KindOrder(TFWObjectType kind);

// The comparison of two rows by a column (< 0, 0, > 0), ascending; the keys
// are the rows' SortKey of that column.
int CompareObjectRows(const TObjectNodeData& a, const TObjectNodeData& b, int column, const std::string& keyA,
                      const std::string& keyB);
// The text a row sorts by in a column (its texts compare naturally, without regard to case).
std::string SortKey(const TObjectNodeData& row, int column);

class TObjectTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { colObjects, colValues, colDetails, colMarks, colComments, ColumnCount };
    // The value roles beside Qt's own.
    enum Role { GlobalMarkRole = Qt::UserRole + 1, LocalFirstMarkRole, ReadOnlyMarkRole, NotLoadedRole };

    struct TNode {
        TObjectNodeData Data;
        TNode* Parent = nullptr;
        std::vector<std::unique_ptr<TNode>> Children;
        bool MembersPending = false; // a group whose member rows are fetched on expansion
        int Row = 0;
    };
    // The member rows of a group row (its object's members), for fetchMore.
    using TMemberRows = std::function<std::vector<TObjectNodeData>(const TNode& group)>;

    explicit TObjectTreeModel(QObject* parent = nullptr);
    ~TObjectTreeModel() override;

    // The header's captions and hints, by column.
    void SetColumnCaptions(const QStringList& captions, const QStringList& hints);
    void SetMemberRows(TMemberRows rows) { memberRows_ = std::move(rows); }
    // Root rows, even rows and odd rows (the odd ones darker by 6 per channel).
    void SetColors(TColor rootColor, TColor evenColor);
    // The "Values" text of a root row without a Value of its own (which it
    // shows instead, marked as not loaded).
    void SetRootValueFormat(std::function<std::string(const TNode& root)> format) { rootValue_ = std::move(format); }

    // Filling happens between BeginFill and EndFill, without signals per row.
    void BeginFill();
    void EndFill();
    void Clear();
    // During a fill only.
    TNode* AddRoot(TObjectNodeData data);
    // A row below parent; groups with members get their member rows on expansion.
    TNode* AddRow(TNode* parent, TObjectNodeData data, bool hasMembers);
    // The rows below a root are replaced (a partial refresh of one kind).
    void ClearRows(TNode* root);

    TNode* Root(TFWObjectType kind) const;
    const std::vector<std::unique_ptr<TNode>>& Roots() const { return roots_; }
    TNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TNode* node, int column = 0) const;
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    const std::vector<std::unique_ptr<TNode>>& ChildrenOf(const QModelIndex& parent) const;
    void SortChildren(std::vector<std::unique_ptr<TNode>>& children, bool roots) const;
    void SortBelow(TNode& node);
    // Whether the object of a member row is the group of the row or of one above it.
    static bool RepeatsAnAncestor(const TNode& parent, const TFWObjectV2* object);

    std::vector<std::unique_ptr<TNode>> roots_;
    QStringList captions_, hints_;
    TMemberRows memberRows_;
    std::function<std::string(const TNode&)> rootValue_;
    TColor rootColor_ = 0xF0F0F0, evenColor_ = 0xFFFFFF, oddColor_ = 0xF9F9F9;
    int sortColumn_ = colObjects;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool filling_ = false;
};
