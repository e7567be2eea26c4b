#include "crosspgui/kinds/pvm/VulnListModel.h"

#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

#include <QIcon>
#include <QLocale>

namespace {

const ColumnTitle titles[VulnListModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("VulnListModel", "Severity"), "Severity"},
    {QT_TRANSLATE_NOOP("VulnListModel", "Name"), "Name"},
    {QT_TRANSLATE_NOOP("VulnListModel", "Affected host"), "Affected host"},
    {QT_TRANSLATE_NOOP("VulnListModel", "Family"), "Family"},
    {QT_TRANSLATE_NOOP("VulnListModel", "Target"), "Target"},
    {QT_TRANSLATE_NOOP("VulnListModel", "Exploit"), "Remote"},
    {QT_TRANSLATE_NOOP("VulnListModel", "Solution"), "Solution"},
    {QT_TRANSLATE_NOOP("VulnListModel", "Release"), "Release"},
    {QT_TRANSLATE_NOOP("VulnListModel", "Id"), "Id"},
};

} // namespace

ClientPvmDataContainer* VulnListModel::pvmData() const
{
    return container() ? PvmViews::pvmDataContainer(clientId()) : nullptr;
}

ClientDataTemplate* VulnListModel::publisher() const
{
    return pvmData();
}

int VulnListModel::rowCount(const QModelIndex& parent) const
{
    const ClientPvmDataContainer* data = pvmData();
    return parent.isValid() || !data ? 0 : int(data->vulnList().size());
}

int VulnListModel::incomingRowCount() const
{
    const ClientPvmDataContainer* data = pvmData();
    return data ? data->incomingVulnCount() : 0;
}

int VulnListModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const Vuln* VulnListModel::vuln(int row) const
{
    const ClientPvmDataContainer* data = pvmData();
    return data && row >= 0 && row < data->vulnList().size() ? &data->vulnList().at(row) : nullptr;
}

QString VulnListModel::targetText(const Vuln& vuln)
{
    if (vuln.targetClient && vuln.targetServer)
        return tr("server, client");
    return vuln.targetClient ? tr("client") : tr("server");
}

QVariant VulnListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const Vuln* v = vuln(index.row());
    if (!v)
        return ClientDataModel::data(index, role);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Severity:
            return severityText("VulnListModel", v->severity);
        case Name:
            return v->name;
        case AffectedHosts:
            return v->affectedHosts;
        case Family:
            return PvmViews::familyText(clientId(), v->family);
        case Target:
            return targetText(*v);
        case Exploit:
            return v->remote ? tr("Remote") : tr("Local");
        case Solution:
            return v->solution ? tr("Yes") : tr("No");
        case Release:
            return QLocale::system().toString(v->date.date(), QLocale::ShortFormat);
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
        if (index.column() == AffectedHosts || index.column() == Release || index.column() == Id)
            return PvmViews::RightAligned;
    }
    return ClientDataModel::data(index, role);
}

QVariant VulnListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("VulnListModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
