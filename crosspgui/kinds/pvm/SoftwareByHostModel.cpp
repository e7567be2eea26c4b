#include "crosspgui/kinds/pvm/SoftwareByHostModel.h"

#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

#include <QIcon>

namespace {

const ColumnTitle titles[SoftwareByHostModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("SoftwareByHostModel", "Version"), "Version"},
    {QT_TRANSLATE_NOOP("SoftwareByHostModel", "Vulnerability"), "Vulnerability"},
    {QT_TRANSLATE_NOOP("SoftwareByHostModel", "Family"), "Family"},
    {QT_TRANSLATE_NOOP("SoftwareByHostModel", "Type"), "Software type"},
    {QT_TRANSLATE_NOOP("SoftwareByHostModel", "Port"), "Port"},
    {QT_TRANSLATE_NOOP("SoftwareByHostModel", "Internet Protocol"), "Internet Protocol"},
};

// A service whose name was set by hand rather than detected.
bool namedByHand(const PvmHostSoftware& s)
{
    return s.isDetected() ? s.detectedName != s.service : !s.service.isEmpty();
}

} // namespace

int SoftwareByHostModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(host().softwares().size());
}

int SoftwareByHostModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const PvmHostSoftware* SoftwareByHostModel::software(int row) const
{
    const QList<PvmHostSoftware>& rows = host().softwares();
    return row >= 0 && row < rows.size() ? &rows.at(row) : nullptr;
}

QVariant SoftwareByHostModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const PvmHostSoftware* s = software(index.row());
    if (!s)
        return ClientDataModel::data(index, role);
    const bool service = s->kind == PvmHostSoftware::Service;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Version:
            return service ? s->displayService : s->displayDetectedName;
        case Vulnerabilities:
            return s->vulnCount;
        case Family:
            return commandVersion() >= SoftwareNamedSince ? PvmViews::familyText(clientId(), s->family)
                                                          : tr("<n/a>");
        case Type:
            return softwareTypeText(service ? ServerSoftware : ClientSoftware);
        case Port:
            return s->port;
        case InternetProtocol:
            return s->protocol;
        default:
            break;
        }
    } else if (role == Qt::DecorationRole && index.column() == Version && service && namedByHand(*s)) {
        return QIcon(QStringLiteral(":/Resources/16x16/addrbook_edit.png"));
    } else if (role == Qt::ToolTipRole && index.column() == Version && service) {
        return !s->displayDetectedName.isEmpty() && s->displayDetectedName != s->displayService
                   ? tr("Detected software: %1").arg(s->displayDetectedName)
                   : QString();
    } else if (role == Qt::TextAlignmentRole && (index.column() == Vulnerabilities || index.column() == Port)) {
        return PvmViews::RightAligned;
    }
    return ClientDataModel::data(index, role);
}

QVariant SoftwareByHostModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("SoftwareByHostModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
