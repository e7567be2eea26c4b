/*
 * Shows the information events held by an appliance's ClientPvmDataContainer. Rows, publisher and
 * incoming row count are all taken from that container through pvmData, so they agree on the
 * source and all cope with its absence.
 */
#include "crosspgui/kinds/pvm/InfoListModel.h"

#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

namespace {

using M = InfoListModel;

// Entries follow the order of the Column enum, whose ColumnCount sizes the table.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("InfoListModel", "Name"), "Name"}, [](const M&, const PvmInfo& i) -> QVariant { return i.name; }},
    {{QT_TRANSLATE_NOOP("InfoListModel", "Family"), "Family"},
     [](const M& m, const PvmInfo& i) -> QVariant { return PvmViews::familyText(m.clientId(), i.family); }},
    {{QT_TRANSLATE_NOOP("InfoListModel", "Affected host"), "Affected host"},
     [](const M&, const PvmInfo& i) -> QVariant { return i.affectedHosts; }, PvmViews::RightAligned},
    {{QT_TRANSLATE_NOOP("InfoListModel", "Id"), "Id"}, [](const M&, const PvmInfo& i) -> QVariant { return i.id; },
     PvmViews::RightAligned},
};

} // namespace

std::span<const InfoListModel::ColumnEntry> InfoListModel::columns()
{
    return table;
}

ClientPvmDataContainer* InfoListModel::pvmData() const
{
    // Null both when the model has no container and when the lookup finds none, so callers must
    // test the result.
    return container() ? PvmViews::pvmDataContainer(clientId()) : nullptr;
}

ClientDataTemplate* InfoListModel::publisher() const
{
    return pvmData();
}

const PvmInfoList* InfoListModel::rows() const
{
    const ClientPvmDataContainer* data = pvmData();
    return data ? &data->infoList() : nullptr;
}

int InfoListModel::incomingRowCount() const
{
    const ClientPvmDataContainer* data = pvmData();
    // Differs from the size of rows() while a publication starts: with 3 events displayed and 5
    // arriving, this is already 5.
    return data ? data->incomingInfoCount() : 0;
}
