/*
 * Gives address-book entries their comparison, copying and lookup rules, and turns kind numbers
 * into document element names through one table. The list searches scan from the front and compare
 * texts exactly, so letter case counts. The lists hold plain pointers, dereferenced without a null
 * test.
 */
#include "crosspgui/addressbook/AddressBookEntry.h"

namespace {

// Indexed by EntryKind, so the order must follow the enum: kind 2 reads "Collector". KindAny (4)
// has no name here, and isStoredKind() keeps it from reading past the end.
const char* const elementNames[] = { "Client", "Database", "Collector", "Autoreport" };

bool isStoredKind(int kind)
{
    return kind >= KindFirewall && kind <= KindAutoreport;
}

} // namespace

QString entryElementName(int kind)
{
    return isStoredKind(kind) ? QString::fromLatin1(elementNames[kind]) : QString();
}

QString entryContainerName(int kind)
{
    // For KindAny the result is a bare "s", since the element name is empty.
    return entryElementName(kind) + QLatin1Char('s');
}

bool AddressBookEntry::equals(const AddressBookEntry& other) const
{
    return m_id == other.m_id && m_name == other.m_name && m_comment == other.m_comment && m_address == other.m_address
        && m_login == other.m_login && m_password == other.m_password && m_serial == other.m_serial
        && m_port == other.m_port && m_kind == other.m_kind;
}

void AddressBookEntry::copyFrom(const AddressBookEntry& other)
{
    m_kind = other.m_kind;
    m_name = other.m_name;
    m_address = other.m_address;
    m_comment = other.m_comment;
    m_password = other.m_password;
    // Fields the other's kind does not store keep their old values: copying a database entry over
    // a firewall leaves Serial in place.
    switch (other.m_kind) {
    case KindFirewall:
        m_login = other.m_login;
        m_serial = other.m_serial;
        break;
    case KindDatabase:
        m_login = other.m_login;
        break;
    case KindCollector:
        m_port = other.m_port;
        break;
    default:
        break;
    }
}

int indexOfEntryName(const QList<AddressBookEntry*>& list, const QString& name)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i)->name() == name)
            return int(i);
    }
    return -1;
}

int indexOfEntryAddressLogin(const QList<AddressBookEntry*>& list, const QString& address, const QString& login)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i)->address() == address && list.at(i)->login() == login)
            return int(i);
    }
    return -1;
}

bool entryListsDiffer(const QList<AddressBookEntry*>& first, const QList<AddressBookEntry*>& second)
{
    if (first.size() != second.size())
        return true;
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (!first.at(i)->equals(*second.at(i)))
            return true;
    }
    return false;
}
