/*
 * Shows an appliance's update modules as a table whose rows are read straight from the livefeed
 * container, with no copy kept here. The container serves as both publisher and source of the
 * rows, and refresh is empty because this model requests nothing itself. The column table supplies
 * the plain texts, while recordData adds the icon and the raw state code to the first column.
 * State codes are checked against the text and icon table before they index it.
 */
#include "crosspgui/kinds/system/LivefeedModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QIcon>

namespace {

// By state code.
const struct {
    const char* text;
    const char* icon;
} States[] = {
    {QT_TRANSLATE_NOOP("LivefeedModel", "Up to date"), ":/Resources/12x12/led_green.png"},
    {QT_TRANSLATE_NOOP("LivefeedModel", "Last update failed"), ":/Resources/12x12/warning.png"},
    {QT_TRANSLATE_NOOP("LivefeedModel", "Update running..."), ":/Resources/12x12/play.png"},
    {QT_TRANSLATE_NOOP("LivefeedModel", "Disabled"), ":/Resources/12x12/warning.png"},
    {QT_TRANSLATE_NOOP("LivefeedModel", "Never executed"), ":/Resources/12x12/warning.png"},
    {QT_TRANSLATE_NOOP("LivefeedModel", "Not available"), ":/Resources/12x12/warning.png"},
    {QT_TRANSLATE_NOOP("LivefeedModel", "Successive failures"), ":/Resources/12x12/warning.png"},
};

// Must hold before States is indexed. The bound follows the table's length, so codes 0 to 6 pass
// and 7 does not.
bool known(int state)
{
    return state >= 0 && state < int(std::size(States));
}

using M = LivefeedModel;
using R = Livefeed;

// The state must remain the first column, since recordData recognises it by column 0. A code
// outside the table is shown as its number, so 9 appears as "9" instead of an empty cell.
const M::ColumnEntry table[] = {
    {{QT_TRANSLATE_NOOP("LivefeedModel", "State"), "State"},
     [](const M&, const R& module) -> QVariant {
         return known(module.state) ? M::stateText(module.state) : QString::number(module.state);
     },
     int(Qt::AlignLeft | Qt::AlignVCenter)},
    {{QT_TRANSLATE_NOOP("LivefeedModel", "Name"), "Name"}, [](const M&, const R& module) -> QVariant { return module.label; }},
    {{QT_TRANSLATE_NOOP("LivefeedModel", "Last update"), "Last update"},
     [](const M&, const R& module) -> QVariant { return formatDate(module.lastUpdate); }},
};

} // namespace

std::span<const LivefeedModel::ColumnEntry> LivefeedModel::columns()
{
    return table;
}

QString LivefeedModel::stateText(int state)
{
    return known(state) ? tr(States[state].text) : QString();
}

QString LivefeedModel::stateIcon(int state)
{
    return known(state) ? QString::fromLatin1(States[state].icon) : QString();
}

ClientLivefeedContainer* LivefeedModel::livefeedContainer() const
{
    return templateOf<ClientLivefeedContainer>(container(), SystemViews::LivefeedRow);
}

ClientDataTemplate* LivefeedModel::publisher() const
{
    return livefeedContainer();
}

int LivefeedModel::incomingRowCount() const
{
    return -1;
}

void LivefeedModel::refresh()
{
}

const LivefeedList* LivefeedModel::rows() const
{
    const ClientLivefeedContainer* livefeed = livefeedContainer();
    // Points at the container's own list, so it is valid only as long as that list is; null when
    // there is no container.
    return livefeed ? &livefeed->modules() : nullptr;
}

QVariant LivefeedModel::recordData(const QModelIndex& index, const Livefeed& module, int role) const
{
    if (index.column() == 0) {
        // An unknown code gets no icon here and falls through to the base class.
        if (role == Qt::DecorationRole && known(module.state))
            return QIcon(stateIcon(module.state));
        // The code itself is returned, known or not, so that users of the model need not interpret
        // the translated text.
        if (role == Qt::UserRole)
            return module.state;
    }
    return ClientListModel::recordData(index, module, role);
}
