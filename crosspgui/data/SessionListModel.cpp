/*
 * Presents a session list owned elsewhere as a flat table, one row per session. Nothing is copied
 * into the model: data() reads the list in place, so the list must outlive it. With a container as
 * the source, its publishing and published signals bracket a change as a model reset; with a bare
 * list, this class announces no change to the views.
 */
#include "crosspgui/data/SessionListModel.h"

#include "crosspgui/connection/Authentication_n.h"
#include "crosspgui/data/AdminSession.h"
#include "crosspgui/data/ClientSessionsContainer.h"

namespace {

constexpr int ColumnCount = 5;
// The untranslated column title that the column menus identify columns by.
constexpr int columnIdRole = Qt::UserRole + 1;

// The order must match the cases in data(). The macro only marks the texts for translation;
// headerData() translates them when asked.
const char* const titles[ColumnCount] = {
    QT_TRANSLATE_NOOP("SessionListModel", "User"),
    QT_TRANSLATE_NOOP("SessionListModel", "Address"),
    QT_TRANSLATE_NOOP("SessionListModel", "Session rights"),
    QT_TRANSLATE_NOOP("SessionListModel", "User rights"),
    QT_TRANSLATE_NOOP("SessionListModel", "Session Id"),
};

QString rightNames(quint32 rights)
{
    return Authentication_n::namesFromRights(rights).join(QStringLiteral(", "));
}

} // namespace

SessionListModel::SessionListModel(const AdminSessionList* sessionList, QObject* parent)
    : GenericModel(parent)
    , sessionList(sessionList)
{
}

SessionListModel::SessionListModel(const ClientSessionsContainer* sessions, QObject* parent)
    : SessionListModel(sessions ? &sessions->sessionList() : nullptr, parent)
{
    // A null container gives an empty table with no connections.
    if (!sessions)
        return;
    // Views must drop their indexes before the list changes, so the reset begins at publishing and
    // ends at published; each begin needs its end.
    connect(sessions, &ClientDataTemplate::publishing, this, &SessionListModel::beginResetModel);
    connect(sessions, &ClientDataTemplate::published, this, &SessionListModel::endResetModel);
}

int SessionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sessionList ? 0 : sessionList->sessions.size();
}

int SessionListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SessionListModel::data(const QModelIndex& index, int role) const
{
    // rowCount() is 0 without a list, so sessionList is not null past this check.
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return GenericModel::data(index, role);
    const AdminSession& session = sessionList->sessions.at(index.row());
    switch (index.column()) {
    case 0:
        return session.user;
    case 1:
        return session.address;
    case 2:
        return rightNames(session.sessionRights);
    case 3:
        return rightNames(session.userRights);
    case 4:
        return session.sessionId;
    default:
        return GenericModel::data(index, role);
    }
}

QVariant SessionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section >= 0 && section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return tr(titles[section]);
        // The same in every language, unlike the displayed title.
        if (role == columnIdRole)
            return QString::fromLatin1(titles[section]);
    }
    return GenericModel::headerData(section, orientation, role);
}
