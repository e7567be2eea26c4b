/*
 * Presents a list of connections to Qt's views as a tree whose indexes carry only a connection id.
 * index(), parent(), rowCount() and data() start from connections(), which asks the subclass's
 * fetchConnections() once and keeps the answer in m_list until a model reset makes forgetList()
 * drop it. data() then finds the record by its id and formats it by role and column. Slot names,
 * rule texts and interface colours are looked up in other containers of the appliance at each
 * call, and requests left unanswered go to ClientDataModel.
 */
#include "crosspgui/trafficviews/AbstractConnectionsModel.h"

#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/MonSrcDst.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientFilteringContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <algorithm>

namespace {

// The order must follow the Column enum, because headerData() takes the entry at the section
// number. Inserting a column means changing the enum, ColumnCount and this table together; a
// missing entry would leave the last column without a title.
const ColumnTitle titles[AbstractConnectionsModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Time"), "Time"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Protocol"), "Protocol"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Source"), "Source"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Source port"), "Source port"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Source Intf"), "Source Intf"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Destination"), "Destination"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Average Throughput"), "Average Throughput"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Destination port"), "Destination port"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Destination Intf"), "Destination Intf"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Sent"), "Sent"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Received"), "Received"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Duration"), "Duration"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Router Id"), "Router Id"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Router Name"), "Router Name"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Slot level"), "Slot level"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Rule Id"), "Rule Id"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Operation"), "Operation"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "Argument"), "Argument"},
    {QT_TRANSLATE_NOOP("AbstractConnectionsModel", "State"), "State"},
};

bool rightAligned(int column)
{
    switch (column) {
    case AbstractConnectionsModel::AverageThroughput:
    case AbstractConnectionsModel::Sent:
    case AbstractConnectionsModel::Received:
    case AbstractConnectionsModel::Duration:
    case AbstractConnectionsModel::RouterId:
    case AbstractConnectionsModel::SlotLevel:
    case AbstractConnectionsModel::RuleId:
        return true;
    default:
        return false;
    }
}

// Only the shown text changes: data() looks up the colour with the raw name, empty or not.
// ConnectionPane filters on the same word, so both places must change together.
QString interfaceText(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Internal") : name;
}

} // namespace

AbstractConnectionsModel::AbstractConnectionsModel(QObject* parent)
    : ClientDataModel(parent)
{
    // The list is dropped twice. The first call makes a read during the reset fetch again; the
    // second discards what such a read fetched before the new state was complete. Connecting here
    // puts both slots ahead of those of proxies and views attached later, which therefore read the
    // new list.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, &AbstractConnectionsModel::forgetList);
    connect(this, &QAbstractItemModel::modelReset, this, &AbstractConnectionsModel::forgetList);
}

const std::shared_ptr<const MonConnections>& AbstractConnectionsModel::connections() const
{
    // A separate flag is needed because null is a valid answer: testing m_list alone would call
    // fetchConnections() again for each cell while there is no list.
    if (!m_listFetched) {
        m_list = fetchConnections();
        m_listFetched = true;
    }
    return m_list;
}

void AbstractConnectionsModel::forgetList()
{
    // Only this model's reference is released; a caller that copied the pointer keeps its list
    // alive.
    m_list.reset();
    m_listFetched = false;
}

QStringList AbstractConnectionsModel::connectionDefaultHiddenColumns()
{
    return {QStringLiteral("Router Id"), QStringLiteral("State"), QStringLiteral("Time"),
            QStringLiteral("Source port")};
}

ClientDataTemplate* AbstractConnectionsModel::templateOfRow(int row) const
{
    return templateOf<ClientDataTemplate>(container(), row);
}

int AbstractConnectionsModel::incomingRowCount() const
{
    return -1;
}

const MonConnection* AbstractConnectionsModel::connectionOf(const std::shared_ptr<const MonConnections>& list,
                                                           const QModelIndex& index)
{
    // The list must be the one the index was built from, since the id is looked up in it without
    // further checks. The cast to qint32 undoes the widening done in index().
    return list && index.isValid() ? list->byId(qint32(index.internalId())) : nullptr;
}

QModelIndex AbstractConnectionsModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::shared_ptr<const MonConnections>& list = connections();
    if (!list || column < 0 || column >= ColumnCount)
        return QModelIndex();
    // Id 0 stands for the invisible root, so an invalid parent asks for a top-level row. The
    // answer -1 means that there is no such child, which is why row itself is not checked here.
    const qint32 id = list->childId(row, parent.isValid() ? qint32(parent.internalId()) : 0);
    return id == -1 ? QModelIndex() : createIndex(row, column, quintptr(quint32(id)));
}

QModelIndex AbstractConnectionsModel::parent(const QModelIndex& child) const
{
    const std::shared_ptr<const MonConnections>& list = connections();
    if (!list || !child.isValid())
        return QModelIndex();
    const qint32 parentId = list->parentOf(qint32(child.internalId()));
    if (parentId == 0)
        return QModelIndex();
    // A parent index is given column 0, where rowCount() reports the children. If connection 7
    // belongs to connection 3 and that one has position 1, the parent of each cell of 7 is row 1,
    // column 0, id 3.
    return createIndex(list->positionInParent(parentId), 0, quintptr(quint32(parentId)));
}

int AbstractConnectionsModel::rowCount(const QModelIndex& parent) const
{
    const std::shared_ptr<const MonConnections>& list = connections();
    if (!list)
        return 0;
    if (!parent.isValid())
        return list->topLevelCount();
    return parent.column() == 0 ? list->childCountOf(qint32(parent.internalId())) : 0;
}

int AbstractConnectionsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant AbstractConnectionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A vertical header or a section outside 0 to 18 gives a null title; when columnTitle() then
    // has no answer, the base class supplies one.
    const ColumnTitle* title = orientation == Qt::Horizontal && section >= 0 && section < ColumnCount ? &titles[section] : nullptr;
    if (const std::optional<QVariant> shown = columnTitle(staticMetaObject.className(), title, section, role))
        return *shown;
    return ClientDataModel::headerData(section, orientation, role);
}

QVariant AbstractConnectionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const std::shared_ptr<const MonConnections>& list = connections();
    const MonConnection* record = connectionOf(list, index);
    if (!record)
        return ClientDataModel::data(index, role);
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Time:
            return formatDate(record->time);
        case Protocol:
            return record->protocol;
        case Source:
            return nameOrAddress(record->srcName, record->src);
        case SourcePort:
            return nameOrAddress(record->srcPortName, QString::number(record->srcPort));
        case SourceInterface:
            return interfaceText(record->sourceInterface);
        case Destination:
            return nameOrAddress(record->dstName, record->dst);
        case AverageThroughput:
            return record->totalRateText;
        case DestinationPort:
            return nameOrAddress(record->dstPortName, QString::number(record->dstPort));
        case DestinationInterface:
            return interfaceText(record->destinationInterface);
        case Sent:
            // A negative count is raised to 0 first, because the conversion to quint64 would turn
            // -1 into 18446744073709551615 bytes.
            return formatBytes(quint64(std::max<qint64>(record->sent, 0)));
        case Received:
            return formatBytes(quint64(std::max<qint64>(record->received, 0)));
        case Duration:
            return formatDurationLong(record->duration, QStringLiteral("0"));
        case RouterId:
            return QString::number(record->routerId);
        case RouterName:
            return record->routerName.isEmpty() ? QStringLiteral("Default gateway") : record->routerName;
        case SlotLevel:
            return slotLevelText(*record);
        case RuleId:
            return QString::number(record->ruleId);
        case Operation:
            return record->operation;
        case Argument:
            return record->argument;
        case State:
            return record->state;
        }
        break;
    case Qt::DecorationRole:
        if (column == SourceInterface || column == DestinationInterface) {
            const QString& name = column == SourceInterface ? record->sourceInterface : record->destinationInterface;
            const MonInterfaces* known = interfaces();
            const QPixmap swatch = known ? known->colorIcon(name) : QPixmap();
            if (!swatch.isNull())
                return swatch;
        }
        break;
    case Qt::ToolTipRole:
        switch (column) {
        case Source:
            return record->src;
        case SourcePort:
            return QString::number(record->srcPort);
        case Destination:
            return record->dst;
        case DestinationPort:
            return QString::number(record->dstPort);
        case RouterId:
            // Router id and name swap places: each cell's tooltip shows the other value, unlike
            // the cases above, which give the raw address or port behind a name.
            return record->routerName;
        case RouterName:
            return QString::number(record->routerId);
        case SlotLevel:
            return QString::number(record->slotLevel);
        case RuleId:
            return ruleLines(*record);
        }
        break;
    case Qt::TextAlignmentRole:
        if (rightAligned(column))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    return ClientDataModel::data(index, role);
}

// The level's name; the global levels also name the active global slot, the
// local ones the active local filter slot.
QString AbstractConnectionsModel::slotLevelText(const MonConnection& record) const
{
    const QString level = MonFiltering::priorityName(record.slotLevel);
    switch (record.slotLevel) {
    case -1:
    case MonFiltering::ImplicitFiltering:
    case MonFiltering::ImplicitNat:
        return level;
    case MonFiltering::GlobalFiltering:
    case MonFiltering::GlobalNat:
    case MonFiltering::LocalFiltering:
    case MonFiltering::LocalNat: {
        const auto* properties =
            qobject_cast<const ClientPropertiesContainer*>(templateOfRow(SystemViews::PropertiesRow));
        // GlobalNat uses globalFilter and LocalNat uses filter, so NAT shares the slot of
        // filtering. Without the properties container the slot name stays empty, and
        // slotDisplayName() receives an empty string.
        const bool global = record.slotLevel == MonFiltering::GlobalFiltering || record.slotLevel == MonFiltering::GlobalNat;
        const QString slot = properties ? (global ? properties->policies().globalFilter.name
                                                  : properties->policies().filter.name)
                                        : QString();
        // The two-argument arg() fills both places in one pass, so a slot name containing %2 is
        // left as it is.
        return QStringLiteral("%1 - %2").arg(slotDisplayName(slot), level);
    }
    default:
        return QString();
    }
}

// The lookup needs both the level and the rule id. Several lines are joined with CR LF, and
// without the filtering container the text is empty.
QString AbstractConnectionsModel::ruleLines(const MonConnection& record) const
{
    const auto* filtering = qobject_cast<const ClientFilteringContainer*>(templateOfRow(TrafficViews::FilteringRow));
    return filtering ? filtering->filtering().rulesOf(record.slotLevel, record.ruleId).join(QStringLiteral("\r\n"))
                     : QString();
}

// The pointer leads into the container, so it is for immediate use, as in data(), and must not be
// kept.
const MonInterfaces* AbstractConnectionsModel::interfaces() const
{
    const auto* itf = qobject_cast<const ClientInterfacesContainer*>(templateOfRow(TrafficViews::InterfacesRow));
    return itf ? &itf->interfaces() : nullptr;
}
