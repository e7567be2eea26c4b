/*
 * Shows the software list of one appliance's vulnerability manager. The publisher, the rows and
 * the incoming count are all taken from the same data container through pvmData(), so each must
 * cope with its absence.
 */
#include "crosspgui/kinds/pvm/SoftwareListModel.h"

#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

namespace {

using M = SoftwareListModel;

// Positions must match the Column enum, as each entry serves the column of its index.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("SoftwareListModel", "Name"), "Name"},
     [](const M&, const PvmSoftware& s) -> QVariant { return s.displayName; }},
    {{QT_TRANSLATE_NOOP("SoftwareListModel", "Family"), "Family"},
     [](const M& m, const PvmSoftware& s) -> QVariant { return PvmViews::familyText(m.clientId(), s.family); }},
    {{QT_TRANSLATE_NOOP("SoftwareListModel", "Software Type"), "Software Type"},
     [](const M&, const PvmSoftware& s) -> QVariant { return s.typeText; }},
    {{QT_TRANSLATE_NOOP("SoftwareListModel", "Instance"), "Instance"},
     [](const M&, const PvmSoftware& s) -> QVariant { return s.count; }, PvmViews::RightAligned},
};

} // namespace

std::span<const SoftwareListModel::ColumnEntry> SoftwareListModel::columns()
{
    return table;
}

// Null when the model has no container or the appliance has no such data kind; callers must test
// it.
ClientPvmDataContainer* SoftwareListModel::pvmData() const
{
    return container() ? PvmViews::pvmDataContainer(clientId()) : nullptr;
}

ClientDataTemplate* SoftwareListModel::publisher() const
{
    return pvmData();
}

const PvmSoftwareList* SoftwareListModel::rows() const
{
    const ClientPvmDataContainer* data = pvmData();
    return data ? &data->softwareList() : nullptr;
}

int SoftwareListModel::incomingRowCount() const
{
    const ClientPvmDataContainer* data = pvmData();
    // The count is that of the incoming list, not of rows(). Without data it is 0, not the -1 with
    // which PvmHostModel has its table reset.
    return data ? data->incomingSoftwareCount() : 0;
}
