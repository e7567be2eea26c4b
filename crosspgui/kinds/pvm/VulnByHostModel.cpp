/*
 * Presents one host's vulnerabilities as a table, one column per entry of a static table. An entry
 * holds a title, a function that gives the cell value, an alignment and, where needed, a
 * comparison of two records. The base list model gets the entries from columns() and the records
 * from rows(), and recordData() adds icons before leaving the other roles to the base. Nothing is
 * copied here: the rows are those of the host's own list.
 */
#include "crosspgui/kinds/pvm/VulnByHostModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

#include <QIcon>

namespace {

using M = VulnByHostModel;
using R = PvmHostVuln;
constexpr int Right = PvmViews::RightAligned;

// Both software columns ask this first, so an appliance with an older command set shows "<n/a>"
// instead of the record's software fields.
bool softwareKnown(const M& model)
{
    return model.commandVersion() >= SoftwareNamedSince;
}

// Entries stand in the order of the Column enumeration, so a new column goes into both at the same
// place. The 0 before a comparison just fills the alignment position. Severity and Detected
// compare the record's values, not the displayed texts.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Severity"), "Severity"},
     [](const M&, const R& v) -> QVariant { return severityText("VulnByHostModel", v.severity); }, 0,
     [](const R& a, const R& b) { return a.severity < b.severity; }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Software name"), "Software Name"},
     [](const M& m, const R& v) -> QVariant { return softwareKnown(m) ? v.softwareName() : M::tr("<n/a>"); }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Name"), "Name"}, [](const M&, const R& v) -> QVariant { return v.name; }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Family"), "Family"},
     [](const M& m, const R& v) -> QVariant { return PvmViews::familyText(m.clientId(), v.family); }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Software type"), "Software Type"},
     [](const M& m, const R& v) -> QVariant {
         return softwareKnown(m) ? softwareTypeText(v.softwareType()) : M::tr("<n/a>");
     }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Target"), "Target"},
     [](const M&, const R& v) -> QVariant { return v.displayDetail; }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Detected"), "Detected"},
     [](const M&, const R& v) -> QVariant { return formatDate(v.detectionDate); }, 0,
     [](const R& a, const R& b) { return a.detectionDate < b.detectionDate; }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Exploit"), "Exploit"},
     [](const M&, const R& v) -> QVariant { return v.remote ? M::tr("Remote") : M::tr("Local"); }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Solution"), "Solution"},
     [](const M&, const R& v) -> QVariant { return v.solution ? M::tr("Yes") : M::tr("No"); }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Port"), "Port"}, [](const M&, const R& v) -> QVariant { return v.port; },
     Right},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Internet Protocol"), "Internet Protocol"},
     [](const M&, const R& v) -> QVariant { return v.protocol; }},
    {{QT_TRANSLATE_NOOP("VulnByHostModel", "Id"), "Id"}, [](const M&, const R& v) -> QVariant { return v.id; }, Right},
};

} // namespace

std::span<const VulnByHostModel::ColumnEntry> VulnByHostModel::columns()
{
    return table;
}

const PvmHostVulnList* VulnByHostModel::rows() const
{
    // The address of the host's own list, so the result is not null.
    return &host().vulnerabilities();
}

QVariant VulnByHostModel::recordData(const QModelIndex& index, const PvmHostVuln& vuln, int role) const
{
    if (role == Qt::DecorationRole) {
        // The icon depends on the column as well as the record; an empty name means no icon for
        // this cell, and the base class then answers the role.
        const QString icon = vulnerabilityIcon<VulnByHostModel>(index.column(), vuln);
        if (!icon.isEmpty())
            return QIcon(icon);
    }
    return ClientListModel::recordData(index, vuln, role);
}
