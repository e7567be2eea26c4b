#include "crosspgui/trafficviews/QoSModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"
#include "crosspgui/kinds/traffic/MonInterfaces.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

namespace {

constexpr int columnKeyRole = Qt::UserRole + 1;

const char* const titles[QoSModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("QoSModel", "QID"),          QT_TRANSLATE_NOOP("QoSModel", "Throughput in"),
    QT_TRANSLATE_NOOP("QoSModel", "Throughput out"), QT_TRANSLATE_NOOP("QoSModel", "Packets in"),
    QT_TRANSLATE_NOOP("QoSModel", "Packets out"),  QT_TRANSLATE_NOOP("QoSModel", "Drops in"),
    QT_TRANSLATE_NOOP("QoSModel", "Drops out"),    QT_TRANSLATE_NOOP("QoSModel", "Bytes in"),
    QT_TRANSLATE_NOOP("QoSModel", "Bytes out"),
};

QString rateText(quint64 bits)
{
    return bits == 0 ? QStringLiteral("0") : QoSModel::tr("%1/s").arg(formatBits(bits));
}

} // namespace

ClientQoSContainer* QoSModel::qosContainer() const
{
    return templateOf<ClientQoSContainer>(container(), TrafficViews::QoSRow);
}

ClientDataTemplate* QoSModel::publisher() const
{
    return qosContainer();
}

int QoSModel::rowCount(const QModelIndex& parent) const
{
    const ClientQoSContainer* qos = qosContainer();
    return parent.isValid() || !qos ? 0 : qos->qos().count();
}

int QoSModel::incomingRowCount() const
{
    const ClientQoSContainer* qos = qosContainer();
    return qos ? qos->incomingCount() : 0;
}

QString QoSModel::rowKey(int row) const
{
    const MonQid* queue = queueAt(row);
    return queue ? queue->name : QString();
}

int QoSModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

// Every reader checks the row: the list is replaced at each refresh.
const MonQid* QoSModel::queueAt(int row) const
{
    const ClientQoSContainer* qos = qosContainer();
    return qos && row >= 0 && row < qos->qos().count() ? &qos->qos().queueAt(row) : nullptr;
}

QVariant QoSModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QString();
    if (section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return tr(titles[section]);
        if (role == columnKeyRole)
            return QString::fromLatin1(titles[section]);
    }
    return ClientDataModel::headerData(section, orientation, role);
}

QVariant QoSModel::data(const QModelIndex& index, int role) const
{
    const MonQid* queue = index.isValid() ? queueAt(index.row()) : nullptr;
    if (!queue)
        return QString();
    const MonQid::VariableData& v = queue->values;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Qid:
            return queue->name;
        case ThroughputIn:
            return rateText(v.throughputIn);
        case ThroughputOut:
            return rateText(v.throughputOut);
        case PacketsIn:
            return v.packetsIn;
        case PacketsOut:
            return v.packetsOut;
        case DropsIn:
            return v.dropsIn;
        case DropsOut:
            return v.dropsOut;
        case BytesIn:
            return formatBytes(v.bytesIn);
        case BytesOut:
            return formatBytes(v.bytesOut);
        default:
            break;
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == Qid)
            return MonInterfaces::colorSwatch(queue->color);
        break;
    case Qt::TextAlignmentRole:
        return index.column() == Qid ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        break;
    }
    return ClientDataModel::data(index, role);
}
