/*
 * Describes the columns of a host's information events as a table of headings, value functions
 * and, where needed, an alignment and a comparison. The value functions get the model as well as
 * the row, since some texts depend on the appliance or its command set.
 */
#include "crosspgui/kinds/pvm/InfoByHostModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

namespace {

using M = InfoByHostModel;
using R = PvmHostInfo;
constexpr int Right = PvmViews::RightAligned;

// Entries follow the order of the Column enum, so a column added or moved must change in both
// places. The detection date brings its own comparison because its formatted text need not sort in
// date order. QT_TRANSLATE_NOOP only marks a heading for translation and leaves the text as it is.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("InfoByHostModel", "Name"), "Name"},
     [](const M& m, const R& i) -> QVariant {
         // Older command sets show the event's own name here.
         return m.commandVersion() >= SoftwareNamedSince ? i.softwareName() : i.name;
     }},
    {{QT_TRANSLATE_NOOP("InfoByHostModel", "Family"), "Family"},
     [](const M& m, const R& i) -> QVariant { return PvmViews::familyText(m.clientId(), i.family); }},
    {{QT_TRANSLATE_NOOP("InfoByHostModel", "Software Type"), "Software Type"},
     [](const M&, const R& i) -> QVariant { return softwareTypeText(i.softwareType()); }},
    {{QT_TRANSLATE_NOOP("InfoByHostModel", "Detail"), "Detail"},
     [](const M&, const R& i) -> QVariant { return i.displayDetail; }},
    {{QT_TRANSLATE_NOOP("InfoByHostModel", "Detected"), "Detected"},
     [](const M&, const R& i) -> QVariant { return formatDate(i.detectionDate); }, 0,
     [](const R& a, const R& b) { return a.detectionDate < b.detectionDate; }},
    {{QT_TRANSLATE_NOOP("InfoByHostModel", "Port"), "Port"}, [](const M&, const R& i) -> QVariant { return i.port; },
     Right},
    {{QT_TRANSLATE_NOOP("InfoByHostModel", "Internet Protocol"), "Internet Protocol"},
     [](const M&, const R& i) -> QVariant { return i.protocol; }},
    {{QT_TRANSLATE_NOOP("InfoByHostModel", "Id"), "Id"}, [](const M&, const R& i) -> QVariant { return i.id; }, Right},
};

} // namespace

std::span<const InfoByHostModel::ColumnEntry> InfoByHostModel::columns()
{
    return table;
}

const PvmHostInfoList* InfoByHostModel::rows() const
{
    // Points into the host's own list and is never null; a host without events gives an empty
    // list.
    return &host().infos();
}
