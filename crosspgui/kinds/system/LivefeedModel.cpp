#include "crosspgui/kinds/system/LivefeedModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QIcon>

namespace {

constexpr int ColumnCount = 3;
constexpr int ColumnKeyRole = Qt::UserRole + 1;

const char* const Titles[ColumnCount] = {
    QT_TRANSLATE_NOOP("LivefeedModel", "State"),
    QT_TRANSLATE_NOOP("LivefeedModel", "Name"),
    QT_TRANSLATE_NOOP("LivefeedModel", "Last update"),
};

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

bool known(int state)
{
    return state >= 0 && state < int(std::size(States));
}

} // namespace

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

int LivefeedModel::rowCount(const QModelIndex& parent) const
{
    const ClientLivefeedContainer* livefeed = livefeedContainer();
    return parent.isValid() || !livefeed ? 0 : int(livefeed->modules().size());
}

int LivefeedModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant LivefeedModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const ClientLivefeedContainer* livefeed = livefeedContainer();
    if (!livefeed || index.row() >= livefeed->modules().size())
        return ClientDataModel::data(index, role);
    const Livefeed& module = livefeed->modules().at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return known(module.state) ? stateText(module.state) : QString::number(module.state);
        case 1:
            return module.label;
        case 2:
            return formatDate(module.lastUpdate);
        default:
            break;
        }
    } else if (index.column() == 0) {
        if (role == Qt::DecorationRole && known(module.state))
            return QIcon(stateIcon(module.state));
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role == Qt::UserRole)
            return module.state;
    }
    return ClientDataModel::data(index, role);
}

QVariant LivefeedModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QString();
    if (section < ColumnCount && role == Qt::DisplayRole)
        return tr(Titles[section]);
    if (section < ColumnCount && role == ColumnKeyRole)
        return QString::fromLatin1(Titles[section]);
    return QAbstractItemModel::headerData(section, orientation, role);
}
