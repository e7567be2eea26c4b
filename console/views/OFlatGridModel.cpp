#include "console/views/OFlatGridModel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include "console/project/OClientDataSource.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/DottedAddress.h"

#include <QColor>
#include <QFont>

#include <algorithm>

int CompareCellTexts(const std::string& a, const std::string& b, int column)
{
    uint32_t left = 0, right = 0;
    if (column == TClientDataSource::cnAddress && ParseIPv4(a, left) && ParseIPv4(b, right))
        return left < right ? -1 : right < left ? 1 : 0;
    return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

TFlatGridModel::TFlatGridModel(TClientDataSource& source, QObject* parent)
    : QAbstractItemModel(parent)
    , source_(source)
{
    Rebuild();
}

void TFlatGridModel::SetCaptions(std::vector<QString> captions)
{
    captions_ = TColumnTitles(QStringList(captions.begin(), captions.end()));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant TFlatGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return captions_.Title(section, orientation, role);
}

bool TFlatGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    return captions_.SetTitle(*this, section, orientation, value, role);
}

void TFlatGridModel::SetGroupColumn(int column)
{
    beginResetModel();
    groupColumn_ = column;
    Arrange();
    endResetModel();
}

void TFlatGridModel::Rebuild()
{
    beginResetModel();
    order_.clear();
    for (int row = 0; row < source_.rowCount(); ++row) {
        const TClient* client = source_.RecordHandle(row);
        if (filter_.Matches([&](int column) { return source_.GetValue(client, column); }))
            order_.push_back(row);
    }
    Arrange();
    endResetModel();
}

void TFlatGridModel::SetFilter(TGridFilter filter)
{
    filter_ = std::move(filter);
    Rebuild();
}

void TFlatGridModel::sort(int column, Qt::SortOrder order)
{
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    Arrange();
    endResetModel();
}

void TFlatGridModel::Arrange()
{
    if (sortColumn_ >= 0) {
        std::vector<std::string> keys(static_cast<size_t>(source_.rowCount()));
        for (int row : order_)
            keys[static_cast<size_t>(row)] = source_.GetValue(source_.RecordHandle(row), sortColumn_);
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            const int c = CompareCellTexts(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)], sortColumn_);
            return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
        });
    }
    groups_.clear();
    if (groupColumn_ < 0)
        return;
    for (int row : order_) {
        const std::string value = source_.GetValue(source_.RecordHandle(row), groupColumn_);
        auto group = std::find_if(groups_.begin(), groups_.end(), [&](const TGroup& g) { return g.Value == value; });
        if (group == groups_.end())
            group = groups_.insert(groups_.end(), TGroup{value, {}});
        group->Rows.push_back(row);
    }
    std::stable_sort(groups_.begin(), groups_.end(), [this](const TGroup& a, const TGroup& b) {
        return CompareCellTexts(a.Value, b.Value, groupColumn_) < 0;
    });
}

QModelIndex TFlatGridModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount(parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex TFlatGridModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return QModelIndex();
    return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int TFlatGridModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return groupColumn_ < 0 ? DataRowCount() : static_cast<int>(groups_.size());
    if (groupColumn_ < 0 || parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return static_cast<int>(groups_.at(static_cast<size_t>(parent.row())).Rows.size());
}

int TFlatGridModel::columnCount(const QModelIndex&) const
{
    return TClientDataSource::kColumnCount;
}

bool TFlatGridModel::IsGroupRow(const QModelIndex& index) const
{
    return index.isValid() && groupColumn_ >= 0 && index.internalId() == 0;
}

int TFlatGridModel::SourceRow(const QModelIndex& index) const
{
    if (!index.isValid() || IsGroupRow(index))
        return -1;
    if (index.internalId() == 0)
        return order_.at(static_cast<size_t>(index.row()));
    return groups_.at(static_cast<size_t>(index.internalId() - 1)).Rows.at(static_cast<size_t>(index.row()));
}

TClient* TFlatGridModel::ClientAt(const QModelIndex& index) const
{
    return source_.RecordHandle(SourceRow(index));
}

std::vector<TClient*> TFlatGridModel::ClientsUnder(const QModelIndex& index) const
{
    std::vector<TClient*> clients;
    if (IsGroupRow(index)) {
        for (int row : groups_.at(static_cast<size_t>(index.row())).Rows)
            clients.push_back(source_.RecordHandle(row));
    } else if (TClient* client = ClientAt(index)) {
        clients.push_back(client);
    }
    return clients;
}

QModelIndex TFlatGridModel::IndexOf(const TClient* client) const
{
    if (groupColumn_ < 0) {
        for (size_t i = 0; i < order_.size(); ++i)
            if (source_.RecordHandle(order_[i]) == client)
                return index(static_cast<int>(i), 0);
        return QModelIndex();
    }
    for (size_t g = 0; g < groups_.size(); ++g)
        for (size_t i = 0; i < groups_[g].Rows.size(); ++i)
            if (source_.RecordHandle(groups_[g].Rows[i]) == client)
                return index(static_cast<int>(i), 0, index(static_cast<int>(g), 0));
    return QModelIndex();
}

QVariant TFlatGridModel::data(const QModelIndex& index, int role) const
{
    if (IsGroupRow(index)) {
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if (role != Qt::DisplayRole || index.column() != 0)
            return QVariant();
        const TGroup& group = groups_.at(static_cast<size_t>(index.row()));
        const QString caption = headerData(groupColumn_, Qt::Horizontal, Qt::DisplayRole).toString();
        return QString("%1 : %2 (%3)").arg(caption, AnsiToQString(group.Value)).arg(group.Rows.size());
    }
    const TClient* client = ClientAt(index);
    if (!client)
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The password and the state are drawn as pictures; the password never shows as text.
        if (column == TClientDataSource::cnPassword || column == TClientDataSource::cnStatus)
            return QVariant();
        return AnsiToQString(source_.GetValue(client, column));
    case Qt::ToolTipRole:
        if (column == TClientDataSource::cnStatus)
            return AnsiToQString(source_.GetValue(client, column));
        return QVariant();
    case Qt::ForegroundRole:
        if (!client->Enabled || !client->MonitoringOn)
            return QColor(Qt::gray);
        return QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags TFlatGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!IsGroupRow(index))
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

std::vector<TClient*> DraggedClients(const QMimeData& data, const TProject& project)
{
    std::vector<TClient*> clients;
    QDataStream in(data.data(kClientsMimeType));
    while (!in.atEnd()) {
        qint32 id = -1;
        in >> id;
        if (in.status() != QDataStream::Ok)
            break;
        if (TClient* client = project.GetClientByID(id))
            clients.push_back(client);
    }
    return clients;
}

QStringList TFlatGridModel::mimeTypes() const
{
    return {kClientsMimeType};
}

QMimeData* TFlatGridModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    std::vector<const TClient*> seen;
    for (const QModelIndex& index : indexes)
        for (const TClient* client : ClientsUnder(index))
            if (std::find(seen.begin(), seen.end(), client) == seen.end()) {
                seen.push_back(client);
                out << qint32(client->ID);
            }
    auto* data = new QMimeData;
    data->setData(kClientsMimeType, bytes);
    return data;
}
