#pragma once

// The rows of the flat view's grid: the clients of a data source, sorted by
// one column and, when a column groups them, below one group row per value
// of that column.

#include "console/views/OGridFilter.h"

#include "compo/ColumnTitles.h"

#include <QAbstractItemModel>

#include <string>
#include <vector>

class QMimeData;
class TClient;
class TProject;
class TClientDataSource;

// Dragged grid rows: the identifiers of their clients (32-bit integers).
constexpr const char* kClientsMimeType = "application/x-tavrik-clients";
// The project's clients of dragged rows, in their order; identifiers of no client are left out.
std::vector<TClient*> DraggedClients(const QMimeData& data, const TProject& project);

// Two cell texts compared case-sensitively; in the address column two full
// dotted IPv4 addresses compare part by part as numbers. Below zero when a
// sorts first.
int CompareCellTexts(const std::string& a, const std::string& b, int column);

class TFlatGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TFlatGridModel(TClientDataSource& source, QObject* parent = nullptr);

    // The column captions, by data source column.
    void SetCaptions(std::vector<QString> captions);
    // The data source's column whose values group the rows; -1: none.
    void SetGroupColumn(int column);
    int GroupColumn() const { return groupColumn_; }
    int SortColumn() const { return sortColumn_; }
    // Takes the data source's rows again, keeping the sort, the grouping and the filter.
    void Rebuild();
    // Only the rows the filter lets through are shown (an empty filter: all).
    void SetFilter(TGridFilter filter);
    const TGridFilter& Filter() const { return filter_; }

    // The client of a data row; none for a group row.
    TClient* ClientAt(const QModelIndex& index) const;
    bool IsGroupRow(const QModelIndex& index) const;
    // The data rows of a group row, or the one of a data row.
    std::vector<TClient*> ClientsUnder(const QModelIndex& index) const;
    // The index of a client's row in the first column; invalid when it is not shown.
    QModelIndex IndexOf(const TClient* client) const;
    // The number of data rows.
    int DataRowCount() const { return static_cast<int>(order_.size()); }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column's title in the program's language (the view's translator gives it).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct TGroup {
        std::string Value;
        std::vector<int> Rows;   // data source rows
    };
    int SourceRow(const QModelIndex& index) const;
    void Arrange();

    TClientDataSource& source_;
    TColumnTitles captions_;
    int groupColumn_ = -1;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    TGridFilter filter_;
    std::vector<int> order_;   // every data source row the filter lets through, sorted
    std::vector<TGroup> groups_;
};
