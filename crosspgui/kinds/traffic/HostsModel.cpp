/*
 * Supplies the cells of the hosts table from the container's displayed hosts. Each column is one
 * entry of a static table, holding its heading, the function that makes its text and, where
 * wanted, its alignment and a comparison of the raw values. columns() and rows() hand the table
 * and the records to the base class, and recordData() steps in for the icons and tool tips of a
 * few columns before leaving the rest to it. What some cells can show depends on commandVersion(),
 * which their entries ask for on each call.
 */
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

constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;
// The vulnerability manager's columns, and the software total.
constexpr int PvmFromVersion = 6;
// Between the two limits the vulnerability columns work but the software total does not: version 6
// shows open ports under Softwares.
constexpr int SoftwareTotalFromVersion = 7;

QString throughputText(quint64 bits)
{
    return bits != 0 ? HostsModel::tr("%1/s").arg(formatBits(bits)) : QStringLiteral("0");
}

using M = HostsModel;
using R = MonHost;
constexpr int Right = RightAligned;

bool pvm(const M& model)
{
    return model.commandVersion() >= PvmFromVersion;
}

// A value of the vulnerability manager's columns, "<n/a>" before its command set.
QVariant pvmValue(const M& model, const QVariant& value)
{
    // The value is worked out by the caller even when it is replaced here, so it must be readable
    // on older versions too.
    return pvm(model) ? value : QVariant(M::tr("<n/a>"));
}

// Entries follow the order of the Column enum, since recordData() picks columns by those numbers;
// a new column needs a place in the enum, one here and a higher ColumnCount. The function at the
// end of some entries makes the order follow the value and not the formatted text.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("HostsModel", "Name"), "Name"}, [](const M&, const R& h) -> QVariant { return M::nameText(h); }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Address"), "Address"}, [](const M&, const R& h) -> QVariant { return h.address(); }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Users"), "Users"},
     [](const M& m, const R& h) -> QVariant {
         // The users come from another container, so the cell stays empty when that one is absent.
         const auto* users = templateOf<const ClientUsersContainer>(m.container(), TrafficViews::UsersRow);
         return users ? users->users().usersAt(h.address()) : QString();
     }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Os version"), "OsVersion"},
     [](const M& m, const R& h) -> QVariant { return pvmValue(m, h.osText()); }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Vulnerabilities"), "Vulnerabilities"},
     [](const M& m, const R& h) -> QVariant { return pvmValue(m, h.vulnerabilityCount()); }, Right},
    {{QT_TRANSLATE_NOOP("HostsModel", "Softwares"), "Softwares"},
     [](const M& m, const R& h) -> QVariant {
         // Unlike its neighbours this column does not show "<n/a>": version 7 with 2 server and 3
         // client softwares gives 5, version 6 the number of open ports.
         return m.commandVersion() >= SoftwareTotalFromVersion ? h.serverSoftwareCount() + h.clientSoftwareCount()
                                                                : h.openPortCount();
     },
     Right},
    {{QT_TRANSLATE_NOOP("HostsModel", "Events"), "Informations"},
     [](const M& m, const R& h) -> QVariant { return pvmValue(m, h.informationCount()); }, Right},
    {{QT_TRANSLATE_NOOP("HostsModel", "Opened port"), "Opened port"},
     [](const M& m, const R& h) -> QVariant { return pvmValue(m, h.openPortCount()); }, Right},
    {{QT_TRANSLATE_NOOP("HostsModel", "Last veyrac event"), "Last veyrac event"},
     [](const M& m, const R& h) -> QVariant { return pvmValue(m, formatDate(h.lastEvent())); }, Right,
     [](const R& a, const R& b) { return a.lastEvent() < b.lastEvent(); }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Interface"), "Interface"},
     [](const M&, const R& h) -> QVariant { return h.interfaceName(); }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Bytes in"), "Bytes in"},
     [](const M&, const R& h) -> QVariant { return formatBytes(h.bytesIn()); }, Right,
     [](const R& a, const R& b) { return a.bytesIn() < b.bytesIn(); }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Bytes out"), "Bytes out"},
     [](const M& m, const R& h) -> QVariant { return pvmValue(m, formatBytes(h.bytesOut())); }, Right,
     [](const R& a, const R& b) { return a.bytesOut() < b.bytesOut(); }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Throughput in"), "Throughput in"},
     [](const M&, const R& h) -> QVariant { return M::throughputInText(h); }, Right,
     [](const R& a, const R& b) { return a.throughputIn().first < b.throughputIn().first; }},
    {{QT_TRANSLATE_NOOP("HostsModel", "Throughput out"), "Throughput out"},
     [](const M& m, const R& h) -> QVariant { return M::throughputOutText(h, m.commandVersion()); }, Right,
     [](const R& a, const R& b) { return a.throughputOut().first < b.throughputOut().first; }},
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

std::span<const HostsModel::ColumnEntry> HostsModel::columns()
{
    return table;
}

const MonHosts* HostsModel::rows() const
{
    const ClientHostsContainer* hosts = hostsContainer();
    return hosts ? &hosts->hosts() : nullptr;
}

int HostsModel::incomingRowCount() const
{
    const ClientHostsContainer* hosts = hostsContainer();
    return hosts ? hosts->incomingCount() : 0;
}

QString HostsModel::rowKey(int row) const
{
    // The address identifies a row, as a host's name may be empty.
    const MonHost* record = this->record(row);
    return record ? record->address() : QString();
}

QVariant HostsModel::recordData(const QModelIndex& index, const MonHost& host, int role) const
{
    const int version = commandVersion();
    switch (role) {
    case Qt::DecorationRole:
        // These columns answer here even when they have no icon; other columns go on to the base
        // class.
        if (index.column() == Interface || index.column() == OsVersion)
            return decoration(host, index.column(), version);
        break;
    case Qt::ToolTipRole:
        if (index.column() == OsVersion || index.column() == Softwares)
            return toolTip(host, index.column(), version);
        break;
    default:
        break;
    }
    return ClientListModel::recordData(index, host, role);
}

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

// The OS column marks an operating system other than the detected one (one
// set by hand, say).
QVariant HostsModel::decoration(const MonHost& host, int column, int version) const
{
    if (column == Interface) {
        // Shows the colour the interfaces container gives to this interface name, or an empty
        // pixmap without that container.
        const auto* interfaces = templateOf<const ClientInterfacesContainer>(container(), TrafficViews::InterfacesRow);
        return interfaces ? interfaces->interfaces().colorIcon(host.interfaceName()) : QPixmap();
    }
    // An empty os() gets no mark, even when something was detected.
    if (version >= PvmFromVersion && !host.os().isEmpty() && host.os() != host.detectedOs())
        return QIcon(QStringLiteral(":/Resources/16x16/addrbook_edit.png"));
    return QString();
}

QVariant HostsModel::toolTip(const MonHost& host, int column, int version) const
{
    // A tip appears just when it adds to the cell: text "A" with nothing detected gives "Detected
    // OS: none", "A" with "B" detected gives "Detected OS: B", and "A" with "A" gives no tip.
    if (column == OsVersion) {
        if (version < PvmFromVersion)
            return QString();
        if (host.detectedOsText().isEmpty())
            return host.osText().isEmpty() ? QString() : tr("Detected OS: none");
        return host.detectedOsText() == host.osText() ? QString() : tr("Detected OS: %1").arg(host.detectedOsText());
    }
    // Before version 7 the cell shows open ports, so a split of the software total would not match
    // it.
    if (version < SoftwareTotalFromVersion)
        return QString();
    return tr("Server softwares: %1\nClient softwares: %2")
        .arg(host.serverSoftwareCount())
        .arg(host.clientSoftwareCount());
}
