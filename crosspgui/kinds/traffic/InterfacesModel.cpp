/*
 * Supplies the cells of the interfaces table and remembers which interfaces are charted. A static
 * table gives each column its heading, text function and, where wanted, alignment and a
 * comparison; the base class gets it through columns(), with the records from rows(). recordData()
 * adds icons, tool tips, the grey of interfaces that are down and the check box of the Stats
 * column. A change of that box arrives in setData(), which stores the choice by system name, and
 * isCharted() reads it back.
 */
#include "crosspgui/kinds/traffic/InterfacesModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QColor>
#include <QIcon>

namespace {

constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;
// Above these command-set versions the appliance reports the outgoing rate
// and the media speed.
constexpr int OutgoingAfterVersion = 5;
// Both limits are tested with a strict comparison: version 5 shows "<n/a>" for the outgoing rate
// and 6 the rate, version 2 "<n/a>" for the media speed and 3 the speed.
constexpr int MediaAfterVersion = 2;

struct TypeIcons {
    const char* type;
    const char* plain;
    const char* protectedIcon;
};

// The types are in upper case because typeIcon() raises the interface's type before comparing;
// PPTP and DIALUP have one icon for both states.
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

using M = InterfacesModel;
using R = MonInterface;

// An entry's place is its column number, which recordData(), setData() and flags() compare with
// Name, Type and Stats. The 0 in the Type entry asks for no alignment and fills the slot before
// its comparison, which uses typeText() and not the raw type in the cell. Rates compare as
// numbers, so 900 sorts below 1000 whatever their formatted texts.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Name"), "Name"}, [](const M&, const R& itf) -> QVariant { return itf.name; }},
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Type"), "Type"}, [](const M&, const R& itf) -> QVariant { return itf.type; }, 0,
     [](const R& a, const R& b) { return a.typeText() < b.typeText(); }},
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Address/Netmask"), "Address/Netmask"}, [](const M&, const R& itf) -> QVariant { return itf.address; }},
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Throughput in"), "Throughput in"}, [](const M&, const R& itf) -> QVariant { return M::throughputInText(itf); }, RightAligned,
     [](const R& a, const R& b) { return a.values.throughput[1] < b.values.throughput[1]; }},
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Throughput out"), "Throughput out"},
     [](const M& m, const R& itf) -> QVariant { return M::throughputOutText(itf, m.commandVersion()); }, RightAligned,
     [](const R& a, const R& b) { return a.values.throughputOut[1] < b.values.throughputOut[1]; }},
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Connections"), "Connections"},
     [](const M&, const R& itf) -> QVariant { return itf.values.tcpConnCount + itf.values.udpConnCount; }, RightAligned},
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Media"), "Media"},
     [](const M& m, const R& itf) -> QVariant {
         return m.commandVersion() > MediaAfterVersion ? formatBits(itf.values.mediaSpeed()) : M::tr("<n/a>");
     },
     RightAligned},
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Bandwidth"), "Bandwidth"}, [](const M&, const R& itf) -> QVariant { return QStringLiteral("%1 %").arg(itf.values.bandwidthPercent()); }},
    {{QT_TRANSLATE_NOOP("InterfacesModel", "Stats"), "Stats"}, [](const M&, const R&) -> QVariant { return QString(); }},
};

} // namespace

QString InterfacesModel::throughputInText(const MonInterface& itf)
{
    return rateText(itf.values.throughput[1]);
}

QString InterfacesModel::throughputOutText(const MonInterface& itf, int commandVersion)
{
    // The version is tested first, so a rate that is not reported stays apart from a reported 0.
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

std::span<const InterfacesModel::ColumnEntry> InterfacesModel::columns()
{
    return table;
}

const MonInterfaces* InterfacesModel::rows() const
{
    const ClientInterfacesContainer* interfaces = interfacesContainer();
    return interfaces ? &interfaces->interfaces() : nullptr;
}

int InterfacesModel::incomingRowCount() const
{
    const ClientInterfacesContainer* interfaces = interfacesContainer();
    return interfaces ? interfaces->incomingCount() : 0;
}

QString InterfacesModel::rowKey(int row) const
{
    // The system name, not the shown name, is the key, the same one that statsChecks uses.
    const MonInterface* itf = record(row);
    return itf ? itf->systemName : QString();
}

bool InterfacesModel::isCharted(const QString& systemName) const
{
    // An interface whose box was never changed counts as charted: value() returns true for a
    // missing key.
    return statsChecks.value(systemName, true);
}

QVariant InterfacesModel::recordData(const QModelIndex& index, const MonInterface& itf, int role) const
{
    const int column = index.column();
    switch (role) {
    case Qt::DecorationRole:
        if (column == Name) {
            const ClientInterfacesContainer* interfaces = interfacesContainer();
            return interfaces->interfaces().colorIcon(itf.name);
        }
        if (column == Type) {
            const QIcon icon = typeIcon(itf);
            // A null icon has nothing to grey out and is returned as it is, like the icon of an
            // interface that is up.
            if (icon.isNull() || itf.isUp())
                return icon;
            return icon.pixmap(16, 16, QIcon::Disabled);
        }
        break;
    case Qt::ToolTipRole:
        if (column == Name)
            return itf.name + QStringLiteral(" (") + itf.systemName + QLatin1Char(')');
        if (column == Type)
            return itf.typeText();
        break;
    case Qt::ForegroundRole:
        // The grey applies to every column of the row.
        if (!itf.isUp())
            return QColor(120, 120, 120);
        break;
    case Qt::CheckStateRole:
        if (column == Stats)
            return isCharted(itf.systemName) ? Qt::Checked : Qt::Unchecked;
        break;
    default:
        break;
    }
    return ClientListModel::recordData(index, itf, role);
}

bool InterfacesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const MonInterface* itf = index.isValid() ? record(index.row()) : nullptr;
    // Anything but a check change in the Stats column is refused; an invalid index has no record
    // and ends here too.
    if (!itf || role != Qt::CheckStateRole || index.column() != Stats)
        return false;
    // Stored by name and not by row, so the choice holds when the rows change their order; a
    // partial check counts as unchecked.
    statsChecks.insert(itf->systemName, value.toInt() == Qt::Checked);
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags InterfacesModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = ClientDataModel::flags(index);
    // Without this flag the views would show the check box but not let the user change it.
    return index.column() == Stats ? base | Qt::ItemIsUserCheckable : base;
}
