/*
 * Turns an appliance's daemon list into table cells. The static column table supplies titles,
 * display texts, alignments and, for the two numeric columns, comparisons. recordData adds row
 * shade, icons, tooltip and raw values, and leaves every other role to the base class. Rows come
 * from the services container looked up under ServicesRow. The restart test and the shades are
 * static so that ServicesSortModel can apply the same rule to its own row order.
 */
#include "crosspgui/kinds/system/ServicesModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/Services.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QPixmap>

namespace {

// ServicesSortModel.cpp defines this role for itself and reads the State and Uptime cells through
// it, so both values must stay equal.
constexpr int RawValueRole = Qt::UserRole;
constexpr int LeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;
constexpr int RestartWarningSeconds = 10;
// Before command set 8 the appliance reports no processor load.
constexpr int CpuLoadSince = 8;

using M = ServicesModel;
using R = Service;

// Entries stand in the order of the Column enum, because recordData picks its case by that number.
// In the uptime text, a negative value is raised to 0 before the cast; quint32(-1) would otherwise
// show as 4294967295 seconds.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("ServicesModel", "State"), "State"},
     [](const M&, const R& s) -> QVariant { return s.running() ? M::tr("Up") : M::tr("Down"); }, LeftAligned},
    {{QT_TRANSLATE_NOOP("ServicesModel", "Name"), "Name"}, [](const M&, const R& s) -> QVariant { return s.description(); }},
    {{QT_TRANSLATE_NOOP("ServicesModel", "Uptime"), "Uptime"},
     [](const M&, const R& s) -> QVariant { return formatDuration(quint32(std::max(s.uptime(), 0)), QStringLiteral("0")); },
     RightAligned, [](const R& a, const R& b) { return a.uptime() < b.uptime(); }},
    {{QT_TRANSLATE_NOOP("ServicesModel", "Cpu"), "CPU"},
     [](const M& m, const R& s) -> QVariant {
         // Below command set 8 the text is "<n/a>" whatever the load holds. From 8 on, a load of
         // 12.5 shows "12.5%", while 0 and the -1 of a missing value both show "--".
         if (m.commandVersion() < CpuLoadSince)
             return M::tr("<n/a>");
         return s.cpuLoad() > 0 ? QStringLiteral("%1%").arg(s.cpuLoad(), 0, 'g', 6) : QStringLiteral("--");
     },
     RightAligned, [](const R& a, const R& b) { return a.cpuLoad() < b.cpuLoad(); }},
    {{QT_TRANSLATE_NOOP("ServicesModel", "Version"), "Version"}, [](const M&, const R& s) -> QVariant { return s.version(); }},
    {{QT_TRANSLATE_NOOP("ServicesModel", "Last update"), "Last update"},
     [](const M&, const R& s) -> QVariant { return formatDate(s.lastUpdate()); }},
};

} // namespace

// The limit itself still warns: a running daemon at 10 seconds gives true, at 11 false. A stopped
// one gives false even at uptime 0.
bool ServicesModel::restartWarned(bool running, qint64 uptime)
{
    return running && uptime <= RestartWarningSeconds;
}

QColor ServicesModel::warningShade(int row)
{
    return row % 2 ? QColor(255, 214, 209) : QColor(255, 226, 222);
}

std::span<const ServicesModel::ColumnEntry> ServicesModel::columns()
{
    return table;
}

const Services* ServicesModel::rows() const
{
    const auto* source = templateOf<const ClientServicesContainer>(container(), SystemViews::ServicesRow);
    return source ? source->services() : nullptr;
}

ClientDataTemplate* ServicesModel::publisher() const
{
    return templateOf<ClientDataTemplate>(container(), SystemViews::ServicesRow);
}

int ServicesModel::incomingRowCount() const
{
    return -1;
}

QVariant ServicesModel::recordData(const QModelIndex& index, const Service& service, int role) const
{
    const bool warned = restartWarned(service.running(), service.uptime());
    // Handled before the column switch so that the shade covers the whole row, not one cell. An
    // invalid QVariant leaves the background to the view.
    if (role == Qt::BackgroundRole)
        return warned ? QVariant(warningShade(index.row())) : QVariant();
    switch (index.column()) {
    case State:
        if (role == Qt::DecorationRole)
            return QPixmap(service.running() ? QStringLiteral(":/Resources/12x12/led_green.png")
                                             : QStringLiteral(":/Resources/12x12/led_grey.png"));
        if (role == RawValueRole)
            return service.running();
        break;
    // The cell displays the translated description, so the daemon's own name is reachable only
    // through the tooltip and the raw value.
    case Name:
        if (role == Qt::ToolTipRole || role == RawValueRole)
            return service.name();
        break;
    case Uptime:
        if (role == Qt::DecorationRole)
            return warned ? QVariant(QPixmap(QStringLiteral(":/Resources/12x12/warning.png"))) : QVariant();
        if (role == RawValueRole)
            return qint64(service.uptime());
        break;
    case Cpu:
        if (role == RawValueRole)
            return service.cpuLoad();
        break;
    default:
        break;
    }
    // Roles that a case above does not answer, display text and alignment among them, arrive here
    // through its break.
    return ClientListModel::recordData(index, service, role);
}
