#include "logdesk/data/LogTableModel.h"

#include "commonlib/AnsiText.h"

TLogTableModel::TLogTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TLogTableModel::SetDataSet(const TSimpleDataSet* dataSet)
{
    beginResetModel();
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet_) {
        connect(dataSet_, &TSimpleDataSet::AboutToChange, this, &TLogTableModel::beginResetModel);
        connect(dataSet_, &TSimpleDataSet::Changed, this, &TLogTableModel::endResetModel);
    }
    endResetModel();
}

int TLogTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->RowCount();
}

int TLogTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(LogFields().size());
}

void TLogTableModel::SetView(TView view)
{
    view_ = std::move(view);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

TLogCellLook TLogTableModel::Look(int row, int column) const
{
    TLogRowContext context;
    context.Type = view_.Type;
    context.TimeMode = view_.TimeMode;
    context.StationOffset = view_.StationOffset;
    context.ApplianceOffset = view_.ApplianceOffset;
    context.DatabaseSource = view_.DatabaseSource;
    context.ApplianceName = view_.ApplianceName;
    const char* const columnName = LogFields()[static_cast<size_t>(column)].Name;
    context.Value = [this, row, column, columnName](std::string_view name) {
        // The cell's own field is asked for by the name it is rendered under.
        const int field = name.data() == columnName && name == columnName ? column : LogFieldIndex(name);
        return field < 0 ? std::string() : dataSet_->ValueText(row, field);
    };
    return RenderLogCell(columnName, context);
}

QVariant TLogTableModel::data(const QModelIndex& index, int role) const
{
    if (!dataSet_ || !index.isValid() || index.row() >= dataSet_->RowCount())
        return {};
    const TLogField& field = LogFields()[static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(field.Kind == TFieldKind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                                    : Qt::AlignLeft | Qt::AlignVCenter);
    if (role == RawValueRole)
        return AnsiToQString(dataSet_->ValueText(index.row(), index.column()));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::BackgroundRole && role != IconListRole
        && role != IconRole && role != CentredRole)
        return {};
    TLogCellLook look = Look(index.row(), index.column());
    if (role == IconListRole)
        return static_cast<int>(look.Icons);
    if (role == IconRole)
        return look.Icons == TIconList::None ? -1 : look.Icon;
    if (role == CentredRole)
        return look.Centred;
    if (role == Qt::BackgroundRole)
        return look.Background.isValid() ? QVariant(look.Background) : QVariant();
    if (role == Qt::ToolTipRole && !look.Hint.empty())
        return AnsiToQString(look.Hint);
    std::string value = std::move(look.Text);
    if (value.size() > static_cast<size_t>(MaxShownLength)) {
        value.resize(MaxShownLength);
        value += "...";
    }
    return AnsiToQString(value);
}

QVariant TLogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(LogFields().size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(LogFields()[static_cast<size_t>(section)].Caption);
}
