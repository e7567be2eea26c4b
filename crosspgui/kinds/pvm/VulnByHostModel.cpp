#include "crosspgui/kinds/pvm/VulnByHostModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

#include <QIcon>

namespace {

const ColumnTitle titles[VulnByHostModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Severity"), "Severity"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Software name"), "Software Name"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Name"), "Name"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Family"), "Family"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Software type"), "Software Type"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Target"), "Target"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Detected"), "Detected"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Exploit"), "Exploit"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Solution"), "Solution"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Port"), "Port"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Internet Protocol"), "Internet Protocol"},
    {QT_TRANSLATE_NOOP("VulnByHostModel", "Id"), "Id"},
};

} // namespace

int VulnByHostModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(host().vulnerabilities().size());
}

int VulnByHostModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const PvmHostVuln* VulnByHostModel::vuln(int row) const
{
    const PvmHostVulnList& vulns = host().vulnerabilities();
    return row >= 0 && row < vulns.size() ? &vulns.at(row) : nullptr;
}

QVariant VulnByHostModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const PvmHostVuln* v = vuln(index.row());
    if (!v)
        return ClientDataModel::data(index, role);
    if (role == Qt::DisplayRole) {
        const bool softwareKnown = commandVersion() >= SoftwareNamedSince;
        switch (index.column()) {
        case Severity:
            return severityText("VulnByHostModel", v->severity);
        case SoftwareName:
            return softwareKnown ? v->softwareName() : tr("<n/a>");
        case Name:
            return v->name;
        case Family:
            return PvmViews::familyText(clientId(), v->family);
        case SoftwareType:
            return softwareKnown ? softwareTypeText(v->softwareType()) : tr("<n/a>");
        case Target:
            return v->displayDetail;
        case Detected:
            return formatDate(v->detectionDate);
        case Exploit:
            return v->remote ? tr("Remote") : tr("Local");
        case Solution:
            return v->solution ? tr("Yes") : tr("No");
        case Port:
            return v->port;
        case InternetProtocol:
            return v->protocol;
        case Id:
            return v->id;
        default:
            break;
        }
    } else if (role == Qt::DecorationRole) {
        switch (index.column()) {
        case Severity:
            return QIcon(severityIcon(v->severity));
        case Exploit:
            return QIcon(exploitIcon(v->remote));
        case Solution:
            return QIcon(solutionIcon(v->solution));
        default:
            break;
        }
    } else if (role == Qt::TextAlignmentRole) {
        if (index.column() == Port || index.column() == Id)
            return PvmViews::RightAligned;
    }
    return ClientDataModel::data(index, role);
}

QVariant VulnByHostModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("VulnByHostModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
