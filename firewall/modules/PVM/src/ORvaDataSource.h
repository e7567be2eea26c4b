#pragma once

// The base of the grid sources of the vulnerability-management window: a
// table model that answers each cell straight from the model and writes an
// edited cell back into it. A failure inside a cell is traced and the grid
// goes on.

#include "firewall/modules/PVM/src/ORvaContainers.h"

#include "compo/ColumnTitles.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <string>
#include <typeinfo>

class TRvaDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    // className names the source in traces; captions are the columns' headers.
    TRvaDataSource(const char* className, QStringList captions, QObject* parent);

    virtual int RecordCount() const = 0;
    virtual QVariant GetValue(int record, int column) const = 0;
    // The edited cell into the model; the base edits nothing.
    virtual void SetValue(int record, int column, const QVariant& value);
    // Removes and frees the entry; the base removes nothing.
    virtual bool DeleteRecord(int record);
    // Which columns take edits.
    virtual bool Editable(int column) const;
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column's caption in the window's language.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

protected:
    // Runs a cell's work; an exception is traced as "<class>.<method> exception(...)".
    template <class Work>
    auto Guarded(const char* method, Work work) const -> decltype(work());

private:
    void Trace(const char* method, const char* kind, const char* message) const;

    const char* className_;
    TColumnTitles captions_;
};

// The built-in texts of the grids, in the user's language.
QString RvaText(int32_t message);
QString FamilyText(const TRvaFamilyList& families, int32_t id);
QString SeverityText(const TRvaSeverityList& severities, int32_t id);
QString WhereText(uint8_t where);
QString TargetText(uint8_t target);

template <class Work>
auto TRvaDataSource::Guarded(const char* method, Work work) const -> decltype(work())
{
    try {
        return work();
    } catch (const std::exception& error) {
        Trace(method, typeid(error).name(), error.what());
    } catch (...) {
        Trace(method, "unknown", "");
    }
    return decltype(work())();
}
