#pragma once

#include "crosspgui/addressbook/AddressBookEntry.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>

class TABItem;
class TAddressBookV2;
class TAddressBookV2Ckp;

// The monitor's address book: appliances and the log analyser's servers,
// kept in a book archive that the console and the log analyser share.
// Saving merges the entries into the archive's document and keeps what the
// monitor does not know; a watcher signals changes made on disk.
class AddressBook : public QObject {
    Q_OBJECT
public:
    AddressBook(const QString& versionFolder, const QString& fileName);
    ~AddressBook() override;

    static void create(const QString& versionFolder, const QString& fileName);
    static AddressBook* instance();
    static void destroyInstance();
    // AddrBook.ckp in the suite's data folder.
    static QString defaultFileName(const QString& versionFolder);
    // The archive holds an enciphered document.
    static bool isArchiveEncrypted(const QString& path);

    QString currentFileName() const;
    bool fileExists() const;
    bool isFileEncrypted() const;
    bool isLoaded() const { return loaded; }
    bool isEncrypted() const { return encrypted; }
    QString password() const { return bookPassword; }
    // Why the last save or import failed, for the caller to show.
    QString lastError() const { return errorText; }

    int countOfKind(int kind) const;
    AddressBookEntry* nthOfKind(int n, int kind) const;
    int indexWithinKind(const AddressBookEntry* entry) const;
    AddressBookEntry* findById(int id, int kind) const;
    // Names compare in upper case; KindAny matches every kind.
    AddressBookEntry* findByName(const QString& name, int kind) const;
    QList<AddressBookEntry*> find(const QString& address, const QString& login, int kind) const;

    int nextFreeId(int kind) const;
    QString uniqueName(int kind) const;
    // Appended with a free Id and a generated name; none for KindAny.
    AddressBookEntry* newEntry(int kind);
    AddressBookEntry* newFirewall() { return newEntry(KindFirewall); }
    void remove(AddressBookEntry* entry);

    void beginEdit();
    void cancelEdit();
    bool isModified() const;
    void assign(const AddressBook& other);

    // Reads the book unless it is loaded and force is false; asks the
    // password of an enciphered file unless one is given or known.
    bool open(bool force, const QString& password);
    enum LoadResult { LoadDone = 0, LoadUnreadable = 1, LoadWrongPassword = 2, LoadTooRecent = 3 };
    int load(const QString& password);
    bool save();
    // An empty path is the current file.
    bool saveAs(const QString& path, bool encrypt, const QString& password);
    // A "dat" file is the "[BOOK]" form, anything else a book archive. Only
    // the firewall entries are replaced; nothing is saved.
    bool importFile(const QString& path, const QString& password);
    bool exportIni(const QString& path, const QString& password);

    // The message of a load result (LoadUnreadable to LoadTooRecent).
    static QString loadResultText(int result);

signals:
    void fileChanged();
    // A save took in entries another program added, or let go of those it removed.
    void entriesChangedBySave();

private slots:
    void watcherTimeout();

private:
    // A new last entry of that kind, without Id (-1) or name.
    AddressBookEntry* appendEntry(int kind);
    // Free Ids of their kinds, in turn, to entries that have none.
    void giveFreeIds(const QList<AddressBookEntry*>& unnumbered);
    // The Ids of the book's document as last read or written (DocumentEntityIds).
    QSet<int> documentIds() const;
    void clearEntries();
    void clearEntriesOfKind(int kind);
    bool failed(const QString& why);
    bool importIni(const QString& path, const QString& password);
    bool importBook(const QString& path, const QString& password);
    // A new entry of the item; one without Id joins unnumbered.
    void readItem(const TABItem& item, QList<AddressBookEntry*>& unnumbered);
    // Why a save of the target failed; reason is the saver's own.
    QString saveErrorText(const QString& target, const QString& reason) const;
    // The firewalls of a "[BOOK]" file replace the book's own.
    void readIni(const TAddressBookV2& book);
    void writeIni(TAddressBookV2& book) const;

    QList<AddressBookEntry*> entries;
    QList<AddressBookEntry*> dropped;   // removed by another program; freed when the book is read again
    QString fileName;
    bool loaded = false;
    bool encrypted = false;
    QString bookPassword;
    AddressBook* snapshot = nullptr;
    QString versionFolder;
    QTimer watchTimer;
    bool watching = false;
    QDateTime lastModified;
    // The book in project form as last read or written: a save merges into
    // the file through it.
    std::unique_ptr<TAddressBookV2Ckp> projectBook;
    QString errorText;
};
