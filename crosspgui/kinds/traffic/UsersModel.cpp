/*
 * Supplies what is particular to users in the generic list model: a table of columns, the
 * published rows, the size of the incoming list and a key for a row. These reach the data through
 * usersContainer, which looks the container up afresh on each call, so an appliance without one
 * shows up as a null pointer or a count of 0.
 */
#include "crosspgui/kinds/traffic/UsersModel.h"

#include "crosspgui/common/Comparisons.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientUsersContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

namespace {

// From this command-set version on the appliance reports the method and the flags.
constexpr int DetailsFromVersion = 9;

using M = UsersModel;
using R = MonUser;

// A column of the method and the flags: "--" before their command set.
QVariant detail(const M& model, const QVariant& value)
{
    // The test is on the appliance, not on the value: with command set 8 the column reads "--"
    // whatever the record holds, from 9 on it shows the value.
    return model.commandVersion() >= DetailsFromVersion ? value : QVariant(QStringLiteral("--"));
}

QString yesNo(bool yes)
{
    return yes ? M::tr("Yes") : M::tr("No");
}

// The entries stand in the order of UsersModel::Column, since the position in the array is the
// column number. An entry holds its title, the function for its text and, where text order would
// be wrong, a comparison of two records: addresses go through compareAddresses, timeouts are
// compared as numbers instead of as formatted durations.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("UsersModel", "Name"), "Name"}, [](const M&, const R& u) -> QVariant { return u.name; }},
    {{QT_TRANSLATE_NOOP("UsersModel", "Group"), "Group"}, [](const M&, const R& u) -> QVariant { return u.group; }},
    {{QT_TRANSLATE_NOOP("UsersModel", "Address"), "Address"}, [](const M&, const R& u) -> QVariant { return u.address; },
     0, [](const R& a, const R& b) { return compareAddresses(a.address, b.address) == -1; }},
    {{QT_TRANSLATE_NOOP("UsersModel", "Timeout"), "Timeout"},
     [](const M&, const R& u) -> QVariant { return formatDurationLong(u.timeout, QStringLiteral("0")); }, 0,
     [](const R& a, const R& b) { return a.timeout < b.timeout; }},
    {{QT_TRANSLATE_NOOP("UsersModel", "Authentication"), "Authentication"},
     [](const M& m, const R& u) -> QVariant { return detail(m, authMethodText(u.authMethod)); }},
    {{QT_TRANSLATE_NOOP("UsersModel", "Multi user"), "Multi user"},
     [](const M& m, const R& u) -> QVariant {
         // For users of the AuthAgent method the multi-user flag is not shown as yes or no; detail
         // still puts "--" first on older command sets.
         return detail(m, u.authMethod == AuthAgent ? M::tr("<n/a>") : yesNo(u.multiUser));
     }},
    {{QT_TRANSLATE_NOOP("UsersModel", "Administrator"), "Administrator"},
     [](const M& m, const R& u) -> QVariant { return detail(m, yesNo(u.administrator)); }},
};

} // namespace

std::span<const UsersModel::ColumnEntry> UsersModel::columns()
{
    return table;
}

ClientUsersContainer* UsersModel::usersContainer() const
{
    return templateOf<ClientUsersContainer>(container(), TrafficViews::UsersRow);
}

ClientDataTemplate* UsersModel::publisher() const
{
    return usersContainer();
}

const MonUsers* UsersModel::rows() const
{
    const ClientUsersContainer* users = usersContainer();
    return users ? &users->users() : nullptr;
}

int UsersModel::incomingRowCount() const
{
    const ClientUsersContainer* users = usersContainer();
    return users ? int(users->incoming().size()) : 0;
}

// Name and address together identify a row, so one user logged in from two addresses gives two
// keys. The line break keeps the parts apart: "ab" with "c" differs from "a" with "bc". A row
// without a record gives an empty key.
QString UsersModel::rowKey(int row) const
{
    const MonUser* record = this->record(row);
    return record ? record->name + QLatin1Char('\n') + record->address : QString();
}
