#include "crosspgui/kinds/traffic/UsersModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientUsersContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

namespace {

// The untranslated column title that the column menus identify columns by.
constexpr int columnKeyRole = Qt::UserRole + 1;
// From this command-set version on the appliance reports the method and the flags.
constexpr int DetailsFromVersion = 9;

const char* const titles[UsersModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("UsersModel", "Name"),
    QT_TRANSLATE_NOOP("UsersModel", "Group"),
    QT_TRANSLATE_NOOP("UsersModel", "Address"),
    QT_TRANSLATE_NOOP("UsersModel", "Timeout"),
    QT_TRANSLATE_NOOP("UsersModel", "Authentication"),
    QT_TRANSLATE_NOOP("UsersModel", "Multi user"),
    QT_TRANSLATE_NOOP("UsersModel", "Administrator"),
};

} // namespace

UsersModel::UsersModel(QObject* parent)
    : ClientDataModel(parent)
{
}

ClientUsersContainer* UsersModel::usersContainer() const
{
    return templateOf<ClientUsersContainer>(container(), TrafficViews::UsersRow);
}

ClientDataTemplate* UsersModel::publisher() const
{
    return usersContainer();
}

int UsersModel::rowCount(const QModelIndex& parent) const
{
    const ClientUsersContainer* users = usersContainer();
    return parent.isValid() || !users ? 0 : int(users->users().size());
}

int UsersModel::incomingRowCount() const
{
    const ClientUsersContainer* users = usersContainer();
    return users ? int(users->incoming().size()) : 0;
}

QString UsersModel::rowKey(int row) const
{
    const MonUser* record = user(row);
    return record ? record->name + QLatin1Char('\n') + record->address : QString();
}

int UsersModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const MonUser* UsersModel::user(int row) const
{
    const ClientUsersContainer* users = usersContainer();
    return users && row >= 0 && row < users->users().size() ? &users->users().at(row) : nullptr;
}

bool UsersModel::timeoutLess(const QModelIndex& left, const QModelIndex& right)
{
    const auto* leftUsers = qobject_cast<const UsersModel*>(left.model());
    const auto* rightUsers = qobject_cast<const UsersModel*>(right.model());
    const MonUser* a = leftUsers ? leftUsers->user(left.row()) : nullptr;
    const MonUser* b = rightUsers ? rightUsers->user(right.row()) : nullptr;
    return a && b && a->timeout < b->timeout;
}

QVariant UsersModel::data(const QModelIndex& index, int role) const
{
    const MonUser* record = index.isValid() ? user(index.row()) : nullptr;
    if (!record || role != Qt::DisplayRole)
        return ClientDataModel::data(index, role);
    const bool details = commandVersion() >= DetailsFromVersion;
    const QString none = QStringLiteral("--");
    switch (index.column()) {
    case Name:
        return record->name;
    case Group:
        return record->group;
    case Address:
        return record->address;
    case Timeout:
        return formatDurationLong(record->timeout, QStringLiteral("0"));
    case Authentication:
        return details ? authMethodText(record->authMethod) : none;
    case MultiUser:
        if (!details)
            return none;
        if (record->authMethod == AuthAgent)
            return tr("<n/a>");
        return record->multiUser ? tr("Yes") : tr("No");
    case Administrator:
        if (!details)
            return none;
        return record->administrator ? tr("Yes") : tr("No");
    default:
        return ClientDataModel::data(index, role);
    }
}

QVariant UsersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QString();
    if (section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return tr(titles[section]);
        if (role == columnKeyRole)
            return QString::fromLatin1(titles[section]);
    }
    return ClientDataModel::headerData(section, orientation, role);
}
