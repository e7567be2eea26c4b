/*
 * Presents the published QoS queues of a client as table rows. The column table gives each column
 * its title, text, alignment and, for some, a comparison, while the methods below tell the base
 * model where the queues come from, how many are arriving and what identifies a row. Everything is
 * read through qosContainer(), which may yield null, so each reader has an empty result for that
 * case.
 */
#include "crosspgui/trafficviews/QoSModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"
#include "crosspgui/kinds/traffic/MonInterfaces.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

namespace {

constexpr int LeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;

// A rate of zero is a bare "0" without a unit; any other value is formatted and gets "/s"
// appended.
QString rateText(quint64 bits)
{
    return bits == 0 ? QStringLiteral("0") : QoSModel::tr("%1/s").arg(formatBits(bits));
}

using M = QoSModel;
using R = MonQid;

// Entries must stand in the order of the Column enum: DropsIn is 5, so it is the sixth entry.
// Where a fourth member is given, it compares the raw numbers, because the text of a formatted
// amount does not sort by size. The titles are only marked for translation here, not translated.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("QoSModel", "QID"), "QID"}, [](const M&, const R& q) -> QVariant { return q.name; }, LeftAligned},
    {{QT_TRANSLATE_NOOP("QoSModel", "Throughput in"), "Throughput in"},
     [](const M&, const R& q) -> QVariant { return rateText(q.values.throughputIn); }, RightAligned,
     [](const R& a, const R& b) { return a.values.throughputIn < b.values.throughputIn; }},
    {{QT_TRANSLATE_NOOP("QoSModel", "Throughput out"), "Throughput out"},
     [](const M&, const R& q) -> QVariant { return rateText(q.values.throughputOut); }, RightAligned,
     [](const R& a, const R& b) { return a.values.throughputOut < b.values.throughputOut; }},
    {{QT_TRANSLATE_NOOP("QoSModel", "Packets in"), "Packets in"},
     [](const M&, const R& q) -> QVariant { return q.values.packetsIn; }, RightAligned},
    {{QT_TRANSLATE_NOOP("QoSModel", "Packets out"), "Packets out"},
     [](const M&, const R& q) -> QVariant { return q.values.packetsOut; }, RightAligned},
    {{QT_TRANSLATE_NOOP("QoSModel", "Drops in"), "Drops in"},
     [](const M&, const R& q) -> QVariant { return q.values.dropsIn; }, RightAligned},
    {{QT_TRANSLATE_NOOP("QoSModel", "Drops out"), "Drops out"},
     [](const M&, const R& q) -> QVariant { return q.values.dropsOut; }, RightAligned},
    {{QT_TRANSLATE_NOOP("QoSModel", "Bytes in"), "Bytes in"},
     [](const M&, const R& q) -> QVariant { return formatBytes(q.values.bytesIn); }, RightAligned,
     [](const R& a, const R& b) { return a.values.bytesIn < b.values.bytesIn; }},
    {{QT_TRANSLATE_NOOP("QoSModel", "Bytes out"), "Bytes out"},
     [](const M&, const R& q) -> QVariant { return formatBytes(q.values.bytesOut); }, RightAligned,
     [](const R& a, const R& b) { return a.values.bytesOut < b.values.bytesOut; }},
};

} // namespace

std::span<const QoSModel::ColumnEntry> QoSModel::columns()
{
    return table;
}

ClientQoSContainer* QoSModel::qosContainer() const
{
    return templateOf<ClientQoSContainer>(container(), TrafficViews::QoSRow);
}

ClientDataTemplate* QoSModel::publisher() const
{
    return qosContainer();
}

// The pointer refers to data inside the container, so it is not owned here; null means there is no
// container.
const MonQoS* QoSModel::rows() const
{
    const ClientQoSContainer* qos = qosContainer();
    return qos ? &qos->qos() : nullptr;
}

// Counts the container's incoming queues, not the rows currently returned by rows().
int QoSModel::incomingRowCount() const
{
    const ClientQoSContainer* qos = qosContainer();
    return qos ? qos->incomingCount() : 0;
}

// The queue name identifies a row; a row without a record gives an empty key.
QString QoSModel::rowKey(int row) const
{
    const MonQid* queue = record(row);
    return queue ? queue->name : QString();
}

// Adds the queue's colour swatch to the QID column and leaves every other role and column to the
// base model.
QVariant QoSModel::recordData(const QModelIndex& index, const MonQid& queue, int role) const
{
    if (role == Qt::DecorationRole && index.column() == Qid)
        return MonInterfaces::colorSwatch(queue.color);
    return ClientListModel::recordData(index, queue, role);
}
