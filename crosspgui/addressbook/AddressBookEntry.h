#pragma once

#include <QList>
#include <QString>

// Kinds of address-book entries: appliances, and the log analyser's servers.
enum EntryKind {
    KindFirewall = 0,
    KindDatabase = 1,
    KindCollector = 2,
    KindAutoreport = 3,
    KindAny = 4, // a search argument only: matches every kind
};

// The document element of a kind ("Client", "Database", ...), empty for any other value.
QString entryElementName(int kind);
// The element name followed by "s" ("Clients").
QString entryContainerName(int kind);

// One entry of the address book.
class AddressBookEntry {
public:
    AddressBookEntry() = default;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // Lines are separated by line feeds.
    const QString& comment() const { return m_comment; }
    void setComment(const QString& comment) { m_comment = comment; }
    const QString& address() const { return m_address; }
    void setAddress(const QString& address) { m_address = address; }
    const QString& login() const { return m_login; }
    void setLogin(const QString& login) { m_login = login; }
    const QString& password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    const QString& serial() const { return m_serial; }
    void setSerial(const QString& serial) { m_serial = serial; }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }

    // All nine fields equal, texts compared exactly.
    bool equals(const AddressBookEntry& other) const;
    // Kind, Name, Address, Comment and Password, then what the other's kind
    // stores: Login and Serial (firewall), Login (database), Port (collector).
    // The Id stays.
    void copyFrom(const AddressBookEntry& other);

private:
    int m_id = -1;
    QString m_name;
    QString m_comment;
    QString m_address;
    QString m_login;
    QString m_password;
    QString m_serial;
    int m_port = 0;
    int m_kind = KindFirewall;
};

// Index of the first entry whose Name, or whose Address and Login, equal
// the texts exactly; -1 when none.
int indexOfEntryName(const QList<AddressBookEntry*>& list, const QString& name);
int indexOfEntryAddressLogin(const QList<AddressBookEntry*>& list, const QString& address, const QString& login);
// Lists of different length, or with entries at one position that are not equal.
bool entryListsDiffer(const QList<AddressBookEntry*>& first, const QList<AddressBookEntry*>& second);
