#include "logdesk/data/LogTableModel.h"

#include "commonlib/AnsiText.h"

TLogTableModel::TLogTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TLogTableModel::SetDataSet(const TSimpleDataSet* dataSet)
{
    beginResetModel();
    dataSet_ = dataSet;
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

QVariant TLogTableModel::data(const QModelIndex& index, int role) const
{
    if (!dataSet_ || !index.isValid() || index.row() >= dataSet_->RowCount())
        return {};
    const TLogField& field = LogFields()[static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(field.Kind == TFieldKind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                                                    : Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    std::string value = dataSet_->ValueText(index.row(), index.column());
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
