#include "crosspgui/kinds/system/DynamicListModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

namespace {

constexpr int columnKeyRole = Qt::UserRole + 1;

const char* const titles[DynamicListModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("DynamicListModel", "Items"),
    QT_TRANSLATE_NOOP("DynamicListModel", "Type"),
    QT_TRANSLATE_NOOP("DynamicListModel", "Expiration"),
};

} // namespace

DynamicListModel::DynamicListModel(int listType, QObject* parent)
    : ClientDataModel(parent)
    , m_listType(listType)
{
}

ClientDynamicListContainer* DynamicListModel::listContainer() const
{
    return templateOf<ClientDynamicListContainer>(container(), SystemViews::DynamicListRow);
}

ClientDataTemplate* DynamicListModel::publisher() const
{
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

int DynamicListModel::rowCount(const QModelIndex& parent) const
{
    const std::shared_ptr<const DynamicList> shown = list();
    return parent.isValid() || !shown ? 0 : int(shown->entries().size());
}

int DynamicListModel::incomingRowCount() const
{
    const ClientDynamicListContainer* lists = listContainer();
    if (!lists || (m_listType != BlackList && m_listType != WhiteList))
        return 0;
    return int(lists->incoming(m_listType)->entries().size());
}

int DynamicListModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

// An entry whose time is up but that the appliance still listed at the
// last refresh shows as expired rather than with a negative duration.
QString DynamicListModel::expirationText(const QDateTime& expiration, const QDateTime& now)
{
    if (expiration.isNull())
        return tr("Never");
    const qint64 remaining = now.secsTo(expiration);
    const QString duration
        = remaining < 0 ? tr("expired") : formatDuration(quint32(qMin<qint64>(remaining, 0xFFFFFFFF)), QStringLiteral("0"));
    return QStringLiteral("%1 (%2)").arg(formatDate(expiration), duration);
}

QVariant DynamicListModel::data(const QModelIndex& index, int role) const
{
    const std::shared_ptr<const DynamicList> shown = list();
    if (!index.isValid() || !shown || index.row() >= shown->entries().size())
        return QString();
    const DynamicListItem& entry = shown->entries().at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Items:
            return entry.text();
        case Type:
            return DynamicListItem::kindText(entry.kind());
        case Expiration:
            return expirationText(entry.expiration(), QDateTime::currentDateTime());
        default:
            break;
        }
    } else if (role == Qt::UserRole) {
        if (index.column() == Type)
            return entry.kind();
        if (index.column() == Expiration)
            return entry.expiration();
    }
    return ClientDataModel::data(index, role);
}

QVariant DynamicListModel::headerData(int section, Qt::Orientation orientation, int role) const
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
