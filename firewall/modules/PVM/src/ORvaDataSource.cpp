/*
 * Connects Qt's table interface to a grid source that knows only records and columns. Reads, edits
 * and removals pass through Guarded, so an exception in a derived source is traced and becomes an
 * empty cell or a false instead of reaching Qt. Editable decides both what flags offers and what
 * setData accepts. The text functions at the end turn ids and enum values into words for the
 * cells.
 */
#include "firewall/modules/PVM/src/ORvaDataSource.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"

// Only the pointer className is kept, so it must outlive the source, as a string literal does.
TRvaDataSource::TRvaDataSource(const char* className, QStringList captions, QObject* parent)
    : QAbstractTableModel(parent)
    , className_(className)
    , captions_(std::move(captions))
{
}

// A source that makes a column Editable must override this too, or setData reports success with
// nothing changed.
void TRvaDataSource::SetValue(int, int, const QVariant&) {}

bool TRvaDataSource::DeleteRecord(int)
{
    return false;
}

bool TRvaDataSource::Editable(int) const
{
    return false;
}

void TRvaDataSource::Refresh()
{
    beginResetModel();
    endResetModel();
}

void TRvaDataSource::Trace(const char* method, const char* kind, const char* message) const
{
    DebugWriteLog("vulnmod",
                  Format("%s.%s exception(%s); Message: %s", {className_, method, kind, message}), 0);
}

int TRvaDataSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RecordCount();
}

int TRvaDataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : captions_.Count();
}

// Display and edit roles get the same value, so an editor opens with what the cell shows.
QVariant TRvaDataSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return Guarded("GetValue", [&] { return GetValue(index.row(), index.column()); });
}

bool TRvaDataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !Editable(index.column()))
        return false;
    // The true only marks that SetValue returned; after an exception Guarded yields false.
    const bool stored = Guarded("SetValue", [&] {
        SetValue(index.row(), index.column(), value);
        return true;
    });
    // The whole row is announced, so cells that depend on the edited one are redrawn. The
    // parameter index hides the method, hence this->.
    if (stored)
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return stored;
}

bool TRvaDataSource::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || count != 1 || row < 0 || row >= RecordCount())
        return false;
    beginRemoveRows(parent, row, row);
    // Guarded lets no exception past, so endRemoveRows always closes the begin above, as Qt
    // requires.
    const bool removed = Guarded("DeleteRecord", [&] { return DeleteRecord(row); });
    endRemoveRows();
    return removed;
}

Qt::ItemFlags TRvaDataSource::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && Editable(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TRvaDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    return captions_.Title(section, orientation, role);
}

bool TRvaDataSource::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    return captions_.SetTitle(*this, section, orientation, value, role);
}

QString RvaText(int32_t message)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(message));
}

// An id not in the catalogue, -1 included, gets the same text as "any" in WhereText and
// TargetText.
QString FamilyText(const TRvaFamilyList& families, int32_t id)
{
    const TRvaFamilyInfo* family = families.FindById(id);
    return family ? AnsiToQString(family->DisplayName) : RvaText(2235);
}

QString SeverityText(const TRvaSeverityList& severities, int32_t id)
{
    const TRvaSeverityInfo* severity = severities.FindById(id);
    return severity ? AnsiToQString(severity->Name) : RvaText(2235);
}

QString WhereText(uint8_t where)
{
    return RvaText(where == rwRemote ? 2236 : where == rwLocal ? 2237 : 2235);
}

QString TargetText(uint8_t target)
{
    return RvaText(target == rtClient ? 2238 : target == rtServer ? 2239 : 2235);
}
