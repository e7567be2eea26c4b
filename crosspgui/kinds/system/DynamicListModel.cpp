/*
 * Shows one of the two address lists that an appliance's list container holds. The list type given
 * at construction selects it, list() finds it again at each call, and rows() passes its entries to
 * the base class, which gets the cell values through the column table and recordData(). With no
 * container, or with another type, the model has no rows.
 */
#include "crosspgui/kinds/system/DynamicListModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

namespace {

using M = DynamicListModel;
using R = DynamicListItem;

// The entries must stand in the order of the Column enum, by which recordData() tests the column.
// The expiration text takes the current time at each call, so the time left is that of the moment
// the cell is read.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("DynamicListModel", "Items"), "Items"}, [](const M&, const R& e) -> QVariant { return e.text(); }},
    {{QT_TRANSLATE_NOOP("DynamicListModel", "Type"), "Type"},
     [](const M&, const R& e) -> QVariant { return DynamicListItem::kindText(e.kind()); }},
    {{QT_TRANSLATE_NOOP("DynamicListModel", "Expiration"), "Expiration"},
     [](const M&, const R& e) -> QVariant { return M::expirationText(e.expiration(), QDateTime::currentDateTime()); }},
};

} // namespace

DynamicListModel::DynamicListModel(int listType, QObject* parent)
    : ClientListModel(parent)
    , m_listType(listType)
{
}

ClientDynamicListContainer* DynamicListModel::listContainer() const
{
    return templateOf<ClientDynamicListContainer>(container(), SystemViews::DynamicListRow);
}

ClientDataTemplate* DynamicListModel::publisher() const
{
    // The black and the white list come from the same container, so the models of both types have
    // one publisher.
    return listContainer();
}

std::shared_ptr<const DynamicList> DynamicListModel::list() const
{
    const ClientDynamicListContainer* lists = listContainer();
    if (!lists)
        return nullptr;
    if (m_listType == BlackList)
        return lists->blackList();
    return m_listType == WhiteList ? lists->whiteList() : nullptr;
}

std::span<const DynamicListModel::ColumnEntry> DynamicListModel::columns()
{
    return table;
}

const QList<DynamicListItem>* DynamicListModel::rows() const
{
    // This shared pointer ends with the call, so the address returned relies on the container's
    // own hold on the list.
    const std::shared_ptr<const DynamicList> shown = list();
    return shown ? &shown->entries() : nullptr;
}

int DynamicListModel::incomingRowCount() const
{
    const ClientDynamicListContainer* lists = listContainer();
    // The type is tested first because the result of incoming() is used below without a null test.
    if (!lists || (m_listType != BlackList && m_listType != WhiteList))
        return 0;
    return int(lists->incoming(m_listType)->entries().size());
}

// An entry whose time is up but that the appliance still listed at the
// last refresh shows as expired rather than with a negative duration.
QString DynamicListModel::expirationText(const QDateTime& expiration, const QDateTime& now)
{
    if (expiration.isNull())
        return tr("Never");
    // Negative once the expiration has passed. An entry that expires at 12:10:00 and is read at
    // 12:00:00 has 600 seconds left; at exactly 12:10:00 it has 0 and is not yet shown as expired.
    const qint64 remaining = now.secsTo(expiration);
    // The cap comes before the cast, since a larger 64-bit value would wrap in quint32 and show a
    // far too short duration.
    const QString duration
        = remaining < 0 ? tr("expired") : formatDuration(quint32(qMin<qint64>(remaining, 0xFFFFFFFF)), QStringLiteral("0"));
    return QStringLiteral("%1 (%2)").arg(formatDate(expiration), duration);
}

QVariant DynamicListModel::recordData(const QModelIndex& index, const DynamicListItem& entry, int role) const
{
    // This role gives the plain value behind the text, the kind as a number and the expiration as
    // a date. The Items column and the other roles are left to the base class.
    if (role == Qt::UserRole) {
        if (index.column() == Type)
            return entry.kind();
        if (index.column() == Expiration)
            return entry.expiration();
    }
    return ClientListModel::recordData(index, entry, role);
}
