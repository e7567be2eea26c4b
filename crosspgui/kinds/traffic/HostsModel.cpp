#include "crosspgui/kinds/traffic/HostsModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/ClientUsersContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QIcon>
#include <QPixmap>

namespace {

constexpr int columnKeyRole = Qt::UserRole + 1;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;
// The vulnerability manager's columns, and the software total.
constexpr int PvmFromVersion = 6;
constexpr int SoftwareTotalFromVersion = 7;

const char* const titles[HostsModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("HostsModel", "Name"),
    QT_TRANSLATE_NOOP("HostsModel", "Address"),
    QT_TRANSLATE_NOOP("HostsModel", "Users"),
    QT_TRANSLATE_NOOP("HostsModel", "Os version"),
    QT_TRANSLATE_NOOP("HostsModel", "Vulnerabilities"),
    QT_TRANSLATE_NOOP("HostsModel", "Softwares"),
    QT_TRANSLATE_NOOP("HostsModel", "Events"),
    QT_TRANSLATE_NOOP("HostsModel", "Opened port"),
    QT_TRANSLATE_NOOP("HostsModel", "Last veyrac event"),
    QT_TRANSLATE_NOOP("HostsModel", "Interface"),
    QT_TRANSLATE_NOOP("HostsModel", "Bytes in"),
    QT_TRANSLATE_NOOP("HostsModel", "Bytes out"),
    QT_TRANSLATE_NOOP("HostsModel", "Throughput in"),
    QT_TRANSLATE_NOOP("HostsModel", "Throughput out"),
};

const char* const keys[HostsModel::ColumnCount] = {
    "Name",         "Address",           "Users",     "OsVersion", "Vulnerabilities", "Softwares",     "Informations",
    "Opened port",  "Last veyrac event", "Interface", "Bytes in",  "Bytes out",       "Throughput in", "Throughput out",
};

} // namespace

ClientHostsContainer* HostsModel::hostsContainer() const
{
    return templateOf<ClientHostsContainer>(container(), TrafficViews::HostsRow);
}

ClientDataTemplate* HostsModel::publisher() const
{
    return hostsContainer();
}

int HostsModel::rowCount(const QModelIndex& parent) const
{
    const ClientHostsContainer* hosts = hostsContainer();
    return parent.isValid() || !hosts ? 0 : int(hosts->hosts().size());
}

int HostsModel::incomingRowCount() const
{
    const ClientHostsContainer* hosts = hostsContainer();
    return hosts ? hosts->incomingCount() : 0;
}

QString HostsModel::rowKey(int row) const
{
    const MonHost* record = host(row);
    return record ? record->address() : QString();
}

int HostsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const MonHost* HostsModel::host(int row) const
{
    const ClientHostsContainer* hosts = hostsContainer();
    return hosts && row >= 0 && row < hosts->hosts().size() ? &hosts->hosts().at(row) : nullptr;
}

QVariant HostsModel::data(const QModelIndex& index, int role) const
{
    const MonHost* record = index.isValid() ? host(index.row()) : nullptr;
    if (!record)
        return QString();
    const int version = commandVersion();
    switch (role) {
    case Qt::DisplayRole:
        return display(*record, index.column(), version);
    case Qt::DecorationRole:
        if (index.column() == Interface || index.column() == OsVersion)
            return decoration(*record, index.column(), version);
        break;
    case Qt::ToolTipRole:
        if (index.column() == OsVersion || index.column() == Softwares)
            return toolTip(*record, index.column(), version);
        break;
    case Qt::TextAlignmentRole:
        if (index.column() >= Vulnerabilities && index.column() != Interface)
            return RightAligned;
        break;
    default:
        break;
    }
    return ClientDataModel::data(index, role);
}

namespace {

QString throughputText(quint64 bits)
{
    return bits != 0 ? HostsModel::tr("%1/s").arg(formatBits(bits)) : QStringLiteral("0");
}

} // namespace

QString HostsModel::nameText(const MonHost& host)
{
    return host.name().isEmpty() ? host.address() : host.name();
}

QString HostsModel::throughputInText(const MonHost& host)
{
    return throughputText(host.throughputIn().first);
}

QString HostsModel::throughputOutText(const MonHost& host, int version)
{
    return version >= PvmFromVersion ? throughputText(host.throughputOut().first) : tr("<n/a>");
}

QVariant HostsModel::display(const MonHost& host, int column, int version) const
{
    const bool pvm = version >= PvmFromVersion;
    const QString na = tr("<n/a>");
    switch (column) {
    case Name:
        return nameText(host);
    case Address:
        return host.address();
    case Users: {
        const auto* users = templateOf<const ClientUsersContainer>(container(), TrafficViews::UsersRow);
        return users ? users->users().usersAt(host.address()) : QString();
    }
    case OsVersion:
        return pvm ? host.osText() : na;
    case Vulnerabilities:
        return pvm ? QVariant(host.vulnerabilityCount()) : QVariant(na);
    case Softwares:
        return version >= SoftwareTotalFromVersion ? host.serverSoftwareCount() + host.clientSoftwareCount()
                                                   : host.openPortCount();
    case Informations:
        return pvm ? QVariant(host.informationCount()) : QVariant(na);
    case OpenedPort:
        return pvm ? QVariant(host.openPortCount()) : QVariant(na);
    case LastEvent:
        return pvm ? formatDate(host.lastEvent()) : na;
    case Interface:
        return host.interfaceName();
    case BytesIn:
        return formatBytes(host.bytesIn());
    case BytesOut:
        return pvm ? formatBytes(host.bytesOut()) : na;
    case ThroughputIn:
        return throughputInText(host);
    case ThroughputOut:
        return throughputOutText(host, version);
    default:
        return QVariant();
    }
}

// The OS column marks an operating system other than the detected one (one
// set by hand, say).
QVariant HostsModel::decoration(const MonHost& host, int column, int version) const
{
    if (column == Interface) {
        const auto* interfaces = templateOf<const ClientInterfacesContainer>(container(), TrafficViews::InterfacesRow);
        return interfaces ? interfaces->interfaces().colorIcon(host.interfaceName()) : QPixmap();
    }
    if (version >= PvmFromVersion && !host.os().isEmpty() && host.os() != host.detectedOs())
        return QIcon(QStringLiteral(":/Resources/16x16/addrbook_edit.png"));
    return QString();
}

QVariant HostsModel::toolTip(const MonHost& host, int column, int version) const
{
    if (column == OsVersion) {
        if (version < PvmFromVersion)
            return QString();
        if (host.detectedOsText().isEmpty())
            return host.osText().isEmpty() ? QString() : tr("Detected OS: none");
        return host.detectedOsText() == host.osText() ? QString() : tr("Detected OS: %1").arg(host.detectedOsText());
    }
    if (version < SoftwareTotalFromVersion)
        return QString();
    return tr("Server softwares: %1\nClient softwares: %2")
        .arg(host.serverSoftwareCount())
        .arg(host.clientSoftwareCount());
}

QVariant HostsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QString();
    if (section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return tr(titles[section]);
        if (role == columnKeyRole)
            return QString::fromLatin1(keys[section]);
    }
    return ClientDataModel::headerData(section, orientation, role);
}
