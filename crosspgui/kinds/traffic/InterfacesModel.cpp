#include "crosspgui/kinds/traffic/InterfacesModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QColor>
#include <QIcon>

namespace {

constexpr int columnKeyRole = Qt::UserRole + 1;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;
// Above these command-set versions the appliance reports the outgoing rate
// and the media speed.
constexpr int OutgoingAfterVersion = 5;
constexpr int MediaAfterVersion = 2;

const char* const titles[InterfacesModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("InterfacesModel", "Name"),
    QT_TRANSLATE_NOOP("InterfacesModel", "Type"),
    QT_TRANSLATE_NOOP("InterfacesModel", "Address/Netmask"),
    QT_TRANSLATE_NOOP("InterfacesModel", "Throughput in"),
    QT_TRANSLATE_NOOP("InterfacesModel", "Throughput out"),
    QT_TRANSLATE_NOOP("InterfacesModel", "Connections"),
    QT_TRANSLATE_NOOP("InterfacesModel", "Media"),
    QT_TRANSLATE_NOOP("InterfacesModel", "Bandwidth"),
    QT_TRANSLATE_NOOP("InterfacesModel", "Stats"),
};

struct TypeIcons {
    const char* type;
    const char* plain;
    const char* protectedIcon;
};

const TypeIcons typeIcons[] = {
    {"ETHERNET", ":/Resources/16x16/ethernet.png", ":/Resources/16x16/interface_protected_16x16.png"},
    {"VLAN", ":/Resources/16x16/vlan.png", ":/Resources/16x16/interface_vlan_protected_16x16.png"},
    {"PPTP", ":/Resources/16x16/pptp.png", ":/Resources/16x16/pptp.png"},
    {"DIALUP", ":/Resources/16x16/dialup.png", ":/Resources/16x16/dialup.png"},
};

// The icon of the interface's type; a null icon for another type.
QIcon typeIcon(const MonInterface& itf)
{
    const QString type = itf.type.toUpper();
    for (const TypeIcons& icons : typeIcons) {
        if (type == QLatin1String(icons.type))
            return QIcon(QString::fromLatin1(itf.isProtected ? icons.protectedIcon : icons.plain));
    }
    return QIcon();
}

QString rateText(quint64 bits)
{
    return bits == 0 ? QStringLiteral("0") : InterfacesModel::tr("%1/s").arg(formatBits(bits));
}

} // namespace

QString InterfacesModel::throughputInText(const MonInterface& itf)
{
    return rateText(itf.values.throughput[1]);
}

QString InterfacesModel::throughputOutText(const MonInterface& itf, int commandVersion)
{
    return commandVersion > OutgoingAfterVersion ? rateText(itf.values.throughputOut[1]) : tr("<n/a>");
}

ClientInterfacesContainer* InterfacesModel::interfacesContainer() const
{
    return templateOf<ClientInterfacesContainer>(container(), TrafficViews::InterfacesRow);
}

ClientDataTemplate* InterfacesModel::publisher() const
{
    return interfacesContainer();
}

int InterfacesModel::rowCount(const QModelIndex& parent) const
{
    const ClientInterfacesContainer* interfaces = interfacesContainer();
    return parent.isValid() || !interfaces ? 0 : interfaces->interfaces().count();
}

int InterfacesModel::incomingRowCount() const
{
    const ClientInterfacesContainer* interfaces = interfacesContainer();
    return interfaces ? interfaces->incomingCount() : 0;
}

QString InterfacesModel::rowKey(int row) const
{
    const MonInterface* itf = interfaceAt(row);
    return itf ? itf->systemName : QString();
}

int InterfacesModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

// Every reader checks the row: the list is replaced at each refresh.
const MonInterface* InterfacesModel::interfaceAt(int row) const
{
    const ClientInterfacesContainer* interfaces = interfacesContainer();
    return interfaces && row >= 0 && row < interfaces->interfaces().count() ? &interfaces->interfaces().at(row)
                                                                            : nullptr;
}

bool InterfacesModel::isCharted(const QString& systemName) const
{
    return statsChecks.value(systemName, true);
}

QVariant InterfacesModel::display(const MonInterface& itf, int column) const
{
    const int version = commandVersion();
    switch (column) {
    case Name:
        return itf.name;
    case Type:
        return itf.type;
    case Address:
        return itf.address;
    case ThroughputIn:
        return throughputInText(itf);
    case ThroughputOut:
        return throughputOutText(itf, version);
    case Connections:
        return itf.values.tcpConnCount + itf.values.udpConnCount;
    case Media:
        return version > MediaAfterVersion ? formatBits(itf.values.mediaSpeed()) : tr("<n/a>");
    case Bandwidth:
        return QStringLiteral("%1 %").arg(itf.values.bandwidthPercent());
    default:
        return QString();
    }
}

QVariant InterfacesModel::data(const QModelIndex& index, int role) const
{
    const MonInterface* itf = index.isValid() ? interfaceAt(index.row()) : nullptr;
    if (!itf)
        return QString();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return display(*itf, column);
    case Qt::DecorationRole:
        if (column == Name) {
            const ClientInterfacesContainer* interfaces = interfacesContainer();
            return interfaces->interfaces().colorIcon(itf->name);
        }
        if (column == Type) {
            const QIcon icon = typeIcon(*itf);
            if (icon.isNull() || itf->isUp())
                return icon;
            return icon.pixmap(16, 16, QIcon::Disabled);
        }
        break;
    case Qt::ToolTipRole:
        if (column == Name)
            return itf->name + QStringLiteral(" (") + itf->systemName + QLatin1Char(')');
        if (column == Type)
            return itf->typeText();
        break;
    case Qt::TextAlignmentRole:
        if (column >= ThroughputIn && column <= Media)
            return RightAligned;
        break;
    case Qt::ForegroundRole:
        if (!itf->isUp())
            return QColor(120, 120, 120);
        break;
    case Qt::CheckStateRole:
        if (column == Stats)
            return isCharted(itf->systemName) ? Qt::Checked : Qt::Unchecked;
        break;
    default:
        break;
    }
    return ClientDataModel::data(index, role);
}

bool InterfacesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const MonInterface* itf = index.isValid() ? interfaceAt(index.row()) : nullptr;
    if (!itf || role != Qt::CheckStateRole || index.column() != Stats)
        return false;
    statsChecks.insert(itf->systemName, value.toInt() == Qt::Checked);
    emit dataChanged(index, index);
    return true;
}

QVariant InterfacesModel::headerData(int section, Qt::Orientation orientation, int role) const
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

Qt::ItemFlags InterfacesModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = ClientDataModel::flags(index);
    return index.column() == Stats ? base | Qt::ItemIsUserCheckable : base;
}
