// What the data-source model shows in each cell.
#include "crosspgui/datasource/DataSourceModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataTemplateList.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientSessionsContainer.h"

#include <QCoreApplication>
#include <QIcon>

namespace {

constexpr int KindSessions = 1;

QString notEnoughLevel()
{
    return DataSourceModel::tr("Not enought level");
}

// The data of one appliance that the cells read.
struct Cell {
    const ClientDataContainer* container;

    int version() const { return ClientIdManager::instance()->commandVersion(container->client()); }
    bool right(quint32 bit) const { return ClientIdManager::instance()->hasLevel(container->client(), bit); }
    bool fed(int kind) const { return container->templates().isDataFed(kind); }
    int sessionCount() const
    {
        const ClientSessionsContainer* sessions = container->sessions();
        return sessions ? int(sessions->sessionList().sessions.size()) : 0;
    }
};

QString ledIcon(int ledState)
{
    switch (ledState) {
    case LedConnecting:
        return QStringLiteral(":/Resources/12x12/led_yellow.png");
    case LedConnected:
        return QStringLiteral(":/Resources/12x12/led_green.png");
    case LedDisconnecting:
        return QStringLiteral(":/Resources/12x12/led_orange.png");
    case LedDisconnected:
        return QStringLiteral(":/Resources/12x12/led_red.png");
    default:
        return {};
    }
}

} // namespace

QVariant DataSourceModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QString();
    if (index.model() != this || index.row() >= rowCount() || index.column() >= ColumnCount)
        return QString();
    const DataSource& source = *sources.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayData(source, index.column());
    case Qt::DecorationRole:
        return decorationData(source, index.column());
    case Qt::EditRole:
        return index.column() == CommentColumn ? QVariant(source.comment) : QVariant();
    case Qt::ToolTipRole:
        return tooltipData(source, index.column());
    case Qt::CheckStateRole:
        return checkStateData(source, index.column());
    case Qt::UserRole:
        return sortData(source, index.column());
    default:
        return {};
    }
}

QVariant DataSourceModel::displayData(const DataSource& source, int column) const
{
    switch (column) {
    case StateColumn:
        switch (source.ledState) {
        case LedConnecting:
            return tr("Connecting...");
        case LedConnected:
            return tr("Connected");
        case LedDisconnecting:
            return tr("Disconnecting...");
        case LedDisconnected:
            return tr("Disconnected");
        default:
            return QString();
        }
    case NameColumn:
        return source.name;
    case AddressColumn:
        return source.address;
    case LoginColumn:
        return source.login;
    case CommentColumn:
        return source.comment;
    default:
        break;
    }
    if (column <= LoginColumn || !source.dataContainer)
        return QString();
    const Cell cell { source.dataContainer };
    const int v = cell.version();
    switch (column) {
    case 9:
        return v < 6 ? tr("<n/a>") : (cell.fed(0) && !cell.right(RightPvm) ? tr("Not enough level") : QString());
    case 12:
        return (v >= 8 && !cell.right(RightLogRead)) || (v < 8 && !cell.right(RightLog)) ? notEnoughLevel() : QString();
    case 14:
    case 15:
    case 17:
    case 18:
        return v >= 8 && !cell.right(RightFilterRead) ? notEnoughLevel() : QString();
    case 16:
        return v >= 8 && !cell.right(RightVpnRead) ? notEnoughLevel() : QString();
    case UptimeColumn:
        if (v >= 8 && !cell.right(RightLogRead))
            return notEnoughLevel();
        if (source.upSince.isNull())
            return QStringLiteral("-");
        return formatDurationLong(qint32(source.upSince.secsTo(QDateTime::currentDateTime())), QStringLiteral("0"));
    case SessionColumn:
        return cell.fed(KindSessions) ? QVariant(cell.sessionCount()) : QVariant(QString());
    default:
        // Model, firmware, updates, antivirus, partitions, alarms,
        // vulnerabilities: empty until the appliance's data of that kind came.
        return QString();
    }
}

QVariant DataSourceModel::decorationData(const DataSource& source, int column) const
{
    if (!source.dataContainer || column != StateColumn)
        return {};
    const QString icon = ledIcon(source.ledState);
    return icon.isEmpty() ? QIcon() : QIcon(icon);
}

QVariant DataSourceModel::tooltipData(const DataSource& source, int column) const
{
    switch (column) {
    case AutoConnectColumn:
        return source.autoConnect ? tr("Startup auto connection enabled") : tr("Startup auto connection disabled");
    case ReadOnlyColumn:
        return source.readOnly ? tr("Read only connection") : tr("Monitor modify connection right");
    case 12:
        return tr("Last quarter alarms");
    default:
        return QString();
    }
}

QVariant DataSourceModel::checkStateData(const DataSource& source, int column) const
{
    if (column == AutoConnectColumn)
        return source.autoConnect ? Qt::Checked : Qt::Unchecked;
    if (column != ReadOnlyColumn)
        return {};
    if (source.isConnected())
        return ConnDispatcher::instance()->hasLevel(source.currentConnectionId, RightMonWrite) ? Qt::Unchecked
                                                                                               : Qt::Checked;
    return source.readOnly ? Qt::Checked : Qt::Unchecked;
}

QVariant DataSourceModel::sortData(const DataSource& source, int column) const
{
    switch (column) {
    case AutoConnectColumn:
        return uint(source.autoConnect);
    case ReadOnlyColumn:
        return uint(source.readOnly);
    case UptimeColumn:
        return source.upSince;
    case SessionColumn:
        if (!source.dataContainer)
            return {};
        return Cell { source.dataContainer }.fed(KindSessions) ? QVariant(Cell { source.dataContainer }.sessionCount())
                                                               : QVariant(QString());
    default:
        return {};
    }
}
