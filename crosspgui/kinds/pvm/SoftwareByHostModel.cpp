/*
 * Shows the services and products of the selected host, one row each. The column table supplies
 * the ordinary cell values, while recordData() adds an icon and a tool tip to a service's version
 * cell and leaves the rest to the base. The rows come from the host that PvmHostModel finds, so
 * they follow its host id and appliance.
 */
#include "crosspgui/kinds/pvm/SoftwareByHostModel.h"

#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

#include <QIcon>

namespace {

using M = SoftwareByHostModel;
using R = PvmHostSoftware;
constexpr int Right = PvmViews::RightAligned;

bool isService(const R& s)
{
    return s.kind == PvmHostSoftware::Service;
}

// A service whose name was set by hand rather than detected.
bool namedByHand(const R& s)
{
    // Raw names are compared: detected "a" with service "b" is by hand, "a" with "a" is not. With
    // nothing detected, a service name is enough.
    return s.isDetected() ? s.detectedName != s.service : !s.service.isEmpty();
}

// The entries must stand in the order of the Column enum, since recordData() finds the first by
// the value Version.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("SoftwareByHostModel", "Version"), "Version"},
     [](const M&, const R& s) -> QVariant { return isService(s) ? s.displayService : s.displayDetectedName; }},
    {{QT_TRANSLATE_NOOP("SoftwareByHostModel", "Vulnerability"), "Vulnerability"},
     [](const M&, const R& s) -> QVariant { return s.vulnCount; }, Right},
    {{QT_TRANSLATE_NOOP("SoftwareByHostModel", "Family"), "Family"},
     [](const M& m, const R& s) -> QVariant {
         // Family names belong to an appliance, hence the client id; before version 7 a
         // placeholder is shown.
         return m.commandVersion() >= SoftwareNamedSince ? PvmViews::familyText(m.clientId(), s.family)
                                                         : M::tr("<n/a>");
     }},
    {{QT_TRANSLATE_NOOP("SoftwareByHostModel", "Type"), "Software type"},
     [](const M&, const R& s) -> QVariant { return softwareTypeText(isService(s) ? ServerSoftware : ClientSoftware); }},
    {{QT_TRANSLATE_NOOP("SoftwareByHostModel", "Port"), "Port"}, [](const M&, const R& s) -> QVariant { return s.port; },
     Right},
    {{QT_TRANSLATE_NOOP("SoftwareByHostModel", "Internet Protocol"), "Internet Protocol"},
     [](const M&, const R& s) -> QVariant { return s.protocol; }},
};

} // namespace

std::span<const SoftwareByHostModel::ColumnEntry> SoftwareByHostModel::columns()
{
    return table;
}

const QList<PvmHostSoftware>* SoftwareByHostModel::rows() const
{
    // Not null even without a host: host() then refers to its static empty one.
    return &host().softwares();
}

QVariant SoftwareByHostModel::recordData(const QModelIndex& index, const PvmHostSoftware& s, int role) const
{
    if (index.column() == Version && isService(s)) {
        // A service not named by hand falls through to the base for its decoration, whereas the
        // tool tip is settled here, empty if it would only repeat the name shown.
        if (role == Qt::DecorationRole && namedByHand(s))
            return QIcon(QStringLiteral(":/Resources/16x16/addrbook_edit.png"));
        if (role == Qt::ToolTipRole)
            return !s.displayDetectedName.isEmpty() && s.displayDetectedName != s.displayService
                       ? tr("Detected software: %1").arg(s.displayDetectedName)
                       : QString();
    }
    return ClientListModel::recordData(index, s, role);
}
