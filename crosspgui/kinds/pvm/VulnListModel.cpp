/*
 * Presents an appliance's vulnerabilities as a table fed by its vulnerability manager container.
 * That container is looked up anew at each use through pvmData(), and serves as publisher, as
 * source of the rows and as source of the incoming row count. A static table describes the
 * columns, and recordData() adds icons before leaving the rest to the base list model.
 */
#include "crosspgui/kinds/pvm/VulnListModel.h"

#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

#include <QIcon>
#include <QLocale>

namespace {

using M = VulnListModel;
constexpr int Right = PvmViews::RightAligned;

// Entries stand in the order of the Column enumeration, and both must change together. Severity,
// affected hosts and release carry their own comparison. Release shows just the day but compares
// the full date and time, so two vulnerabilities of the same day still sort by hour.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("VulnListModel", "Severity"), "Severity"},
     [](const M&, const Vuln& v) -> QVariant { return severityText("VulnListModel", v.severity); }, 0,
     [](const Vuln& a, const Vuln& b) { return a.severity < b.severity; }},
    {{QT_TRANSLATE_NOOP("VulnListModel", "Name"), "Name"}, [](const M&, const Vuln& v) -> QVariant { return v.name; }},
    {{QT_TRANSLATE_NOOP("VulnListModel", "Affected host"), "Affected host"},
     [](const M&, const Vuln& v) -> QVariant { return v.affectedHosts; }, Right,
     [](const Vuln& a, const Vuln& b) { return a.affectedHosts < b.affectedHosts; }},
    {{QT_TRANSLATE_NOOP("VulnListModel", "Family"), "Family"},
     [](const M& m, const Vuln& v) -> QVariant { return PvmViews::familyText(m.clientId(), v.family); }},
    {{QT_TRANSLATE_NOOP("VulnListModel", "Target"), "Target"},
     [](const M&, const Vuln& v) -> QVariant { return M::targetText(v); }},
    {{QT_TRANSLATE_NOOP("VulnListModel", "Exploit"), "Remote"},
     [](const M&, const Vuln& v) -> QVariant { return v.remote ? M::tr("Remote") : M::tr("Local"); }},
    {{QT_TRANSLATE_NOOP("VulnListModel", "Solution"), "Solution"},
     [](const M&, const Vuln& v) -> QVariant { return v.solution ? M::tr("Yes") : M::tr("No"); }},
    {{QT_TRANSLATE_NOOP("VulnListModel", "Release"), "Release"},
     [](const M&, const Vuln& v) -> QVariant { return QLocale::system().toString(v.date.date(), QLocale::ShortFormat); },
     Right, [](const Vuln& a, const Vuln& b) { return a.date < b.date; }},
    {{QT_TRANSLATE_NOOP("VulnListModel", "Id"), "Id"}, [](const M&, const Vuln& v) -> QVariant { return v.id; }, Right},
};

} // namespace

std::span<const VulnListModel::ColumnEntry> VulnListModel::columns()
{
    return table;
}

// Null while the model has no container; the callers below must allow for that.
ClientPvmDataContainer* VulnListModel::pvmData() const
{
    return container() ? PvmViews::pvmDataContainer(clientId()) : nullptr;
}

ClientDataTemplate* VulnListModel::publisher() const
{
    return pvmData();
}

const VulnList* VulnListModel::rows() const
{
    const ClientPvmDataContainer* data = pvmData();
    // A null list stands for "no data source", which differs from an existing list that is empty.
    return data ? &data->vulnList() : nullptr;
}

// The count comes from the container's incoming data, not from the list that rows() returns, so
// the two can differ while new data is being published.
int VulnListModel::incomingRowCount() const
{
    const ClientPvmDataContainer* data = pvmData();
    return data ? data->incomingVulnCount() : 0;
}

QString VulnListModel::targetText(const Vuln& vuln)
{
    if (vuln.targetClient && vuln.targetServer)
        return tr("server, client");
    return vuln.targetClient ? tr("client") : tr("server");
}

QVariant VulnListModel::recordData(const QModelIndex& index, const Vuln& vuln, int role) const
{
    if (role == Qt::DecorationRole) {
        // An empty name means that this column or record has no icon; the base class then answers
        // the role.
        const QString icon = vulnerabilityIcon<VulnListModel>(index.column(), vuln);
        if (!icon.isEmpty())
            return QIcon(icon);
    }
    return ClientListModel::recordData(index, vuln, role);
}
