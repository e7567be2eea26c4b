/*
 * Presents the firewall entries of the AddressBook singleton as a flat table of six columns.
 * Nothing is cached: row numbers are positions among the firewall entries, and rowCount() and
 * data() ask the book each time. The notification methods at the end change no entry; they tell
 * the attached views what has happened to the book.
 */
#include "crosspgui/addressbook/AddressBookModel.h"

#include "crosspgui/addressbook/AddressBook.h"

namespace {

constexpr int ColumnCount = 6;
constexpr int PasswordColumn = 3;
// Under this role headerData() gives the untranslated title, which stays the same in whatever
// language the program runs.
constexpr int ColumnIdRole = Qt::UserRole + 1;
// The order here must match the column numbers in data() and PasswordColumn.
const char* const columnTitles[ColumnCount] = {
    QT_TRANSLATE_NOOP("AddressBookModel", "Name"),
    QT_TRANSLATE_NOOP("AddressBookModel", "Address"),
    QT_TRANSLATE_NOOP("AddressBookModel", "Login"),
    QT_TRANSLATE_NOOP("AddressBookModel", "Password"),
    QT_TRANSLATE_NOOP("AddressBookModel", "Serial"),
    QT_TRANSLATE_NOOP("AddressBookModel", "Description"),
};

} // namespace

QModelIndex AddressBookModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column < 0 || column >= ColumnCount || row < 0 || row >= rowCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex AddressBookModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

bool AddressBookModel::hasChildren(const QModelIndex& parent) const
{
    // The root reports children even when the book is empty; entries have none.
    return !parent.isValid();
}

int AddressBookModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : AddressBook::instance()->countOfKind(KindFirewall);
}

int AddressBookModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant AddressBookModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return GenericModel::data(index, role);
    const AddressBookEntry* entry = AddressBook::instance()->nthOfKind(index.row(), KindFirewall);
    if (!entry)
        return QVariant();
    switch (index.column()) {
    case 0:
        return entry->name();
    case 1:
        return entry->address();
    case 2:
        return entry->login();
    case PasswordColumn:
        return displayPasswords ? entry->password() : QStringLiteral("*****");
    case 4:
        return entry->serial();
    case 5:
        // Keeps a comment of several lines on one row: "a", line feed, "b" reads "a | b". The
        // replacement works on a copy, so the entry keeps its line feeds.
        return QString(entry->comment()).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    default:
        return QVariant();
    }
}

QVariant AddressBookModel::headerData(int section, Qt::Orientation, int role) const
{
    if (section < 0 || section >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return tr(columnTitles[section]);
    if (role == ColumnIdRole)
        return QString::fromLatin1(columnTitles[section]);
    return QVariant();
}

void AddressBookModel::setDisplayPasswords(bool display)
{
    displayPasswords = display;
    const int rows = rowCount();
    // With no rows, rows - 1 would be -1 and give an invalid index, so nothing is emitted.
    if (rows > 0)
        emit dataChanged(index(0, PasswordColumn), index(rows - 1, PasswordColumn));
}

void AddressBookModel::entryChanged(const AddressBookEntry* entry)
{
    // The whole row: the editor changes more than the name.
    const int row = AddressBook::instance()->indexWithinKind(entry);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void AddressBookModel::entryAppended()
{
    // The book already holds the new entry, so it is the last row: with five firewalls, row 4.
    const int row = rowCount() - 1;
    beginInsertRows(QModelIndex(), row, row);
    endInsertRows();
}

void AddressBookModel::entriesRemoved(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
    endRemoveRows();
}
