#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>

// The rows of several source models of the same columns, one source after
// the other, as one flat table. Column 0, "Data source", names the source of
// each row; the sources' columns follow, shifted one place to the right.
// The aggregate owns its sources.
class CustomAggregateModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CustomAggregateModel(QObject *parent = nullptr);
    ~CustomAggregateModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Appends a source (nothing when it is one already) with its display name.
    virtual void addSource(QAbstractItemModel *model, const QString &name);
    // Takes a source out without deleting it.
    virtual void removeSource(QAbstractItemModel *model);
    // Deletes every source, the last one first.
    void clearSources();
    const QList<QAbstractItemModel *> &sources() const { return m_sources; }

    // Column 0 maps to the aggregate index itself, column c to the source's
    // column c - 1; invalid past the last row.
    QModelIndex mapToSource(const QModelIndex &index) const;
    int rowOffset(int sourceNumber) const;
    int sourceNumberForRow(int row) const;
    QAbstractItemModel *sourceModelForRow(int row) const;
    int sourceRow(int row) const;

private slots:
    void on_dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);
    void on_modelReset();
    void on_rowsInserted(const QModelIndex &parent, int first, int last);
    void on_rowsRemoved(const QModelIndex &parent, int first, int last);
    void on_modelAboutToBeReset();
    void on_rowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void on_rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void on_layoutAboutToBeChanged();
    void on_layoutChanged();

private:
    void connectSource(QAbstractItemModel *model);
    int rowOffsetOf(const QObject *model) const;
    void deleteSources();
    // Where each source's rows start, and the total row count last: built
    // when asked, forgotten whenever a source or its row count changes.
    const QList<int> &starts() const;
    void forgetStarts() { m_starts.clear(); }

    QList<QAbstractItemModel *> m_sources;
    QHash<const QAbstractItemModel *, QString> m_names;
    mutable QList<int> m_starts;
    // During a source's layout change: the aggregate's persistent indexes of
    // its rows and the source indexes they stand for.
    struct KeptIndex {
        QModelIndex aggregate;
        QPersistentModelIndex source;
    };
    const QAbstractItemModel *m_layoutSource = nullptr;
    QList<KeptIndex> m_layoutKept;
};
