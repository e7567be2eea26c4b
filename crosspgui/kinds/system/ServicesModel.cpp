#include "crosspgui/kinds/system/ServicesModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/Services.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QPixmap>

namespace {

constexpr int ColumnKeyRole = Qt::UserRole + 1;
constexpr int RawValueRole = Qt::UserRole;
constexpr int LeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;
constexpr int RestartWarningSeconds = 10;
// Before command set 8 the appliance reports no processor load.
constexpr int CpuLoadSince = 8;

struct ColumnTitle {
    const char* header;
    const char* key;
};

const ColumnTitle Columns[ServicesModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("ServicesModel", "State"), "State"},
    {QT_TRANSLATE_NOOP("ServicesModel", "Name"), "Name"},
    {QT_TRANSLATE_NOOP("ServicesModel", "Uptime"), "Uptime"},
    {QT_TRANSLATE_NOOP("ServicesModel", "Cpu"), "CPU"},
    {QT_TRANSLATE_NOOP("ServicesModel", "Version"), "Version"},
    {QT_TRANSLATE_NOOP("ServicesModel", "Last update"), "Last update"},
};

} // namespace

bool ServicesModel::restartWarned(bool running, qint64 uptime)
{
    return running && uptime <= RestartWarningSeconds;
}

QColor ServicesModel::warningShade(int row)
{
    return row % 2 ? QColor(255, 214, 209) : QColor(255, 226, 222);
}

const Services* ServicesModel::services() const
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

int ServicesModel::rowCount(const QModelIndex& parent) const
{
    const Services* list = services();
    return parent.isValid() || !list ? 0 : int(list->size());
}

int ServicesModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant ServicesModel::data(const QModelIndex& index, int role) const
{
    const Services* list = services();
    if (!index.isValid() || !list || index.row() >= list->size())
        return QString();
    const Service& service = list->at(index.row());
    const bool warned = restartWarned(service.running(), service.uptime());
    if (role == Qt::BackgroundRole)
        return warned ? QVariant(warningShade(index.row())) : QVariant();
    switch (index.column()) {
    case State:
        switch (role) {
        case Qt::DisplayRole:
            return service.running() ? tr("Up") : tr("Down");
        case Qt::DecorationRole:
            return QPixmap(service.running() ? QStringLiteral(":/Resources/12x12/led_green.png")
                                             : QStringLiteral(":/Resources/12x12/led_grey.png"));
        case Qt::TextAlignmentRole:
            return LeftAligned;
        case RawValueRole:
            return service.running();
        }
        break;
    case Name:
        switch (role) {
        case Qt::DisplayRole:
            return service.description();
        case Qt::ToolTipRole:
        case RawValueRole:
            return service.name();
        }
        break;
    case Uptime:
        switch (role) {
        case Qt::DisplayRole:
            return formatDuration(quint32(std::max(service.uptime(), 0)), QStringLiteral("0"));
        case Qt::DecorationRole:
            return warned ? QVariant(QPixmap(QStringLiteral(":/Resources/12x12/warning.png"))) : QVariant();
        case Qt::TextAlignmentRole:
            return RightAligned;
        case RawValueRole:
            return qint64(service.uptime());
        }
        break;
    case Cpu:
        if (role == Qt::TextAlignmentRole)
            return RightAligned;
        if (role == RawValueRole)
            return service.cpuLoad();
        if (role == Qt::DisplayRole) {
            if (commandVersion() < CpuLoadSince)
                return tr("<n/a>");
            return service.cpuLoad() > 0 ? QStringLiteral("%1%").arg(service.cpuLoad(), 0, 'g', 6)
                                         : QStringLiteral("--");
        }
        break;
    case Version:
        if (role == Qt::DisplayRole)
            return service.version();
        break;
    case LastUpdate:
        if (role == Qt::DisplayRole)
            return formatDate(service.lastUpdate());
        break;
    }
    return ClientDataModel::data(index, role);
}

QVariant ServicesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QString();
    if (section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return tr(Columns[section].header);
        if (role == ColumnKeyRole)
            return QString::fromLatin1(Columns[section].key);
    }
    return ClientDataModel::headerData(section, orientation, role);
}
