/*
 * Keeps the address book's entries in memory and moves them to and from a project archive or a
 * "[BOOK]" text. load reads the archive into a project form that stays in projectBook; saveAs
 * refills that form from the entries, merges it into the file, then takes the merged values back
 * into the entries. The Ids tie an entry to its element in the document, which is why free ones
 * are chosen with care. Editing works on the live entries, with a snapshot beside them for
 * cancelling. A timer compares the file's time with the one last kept, so load and saveAs must
 * keep lastModified and watching in step.
 */
#include "crosspgui/addressbook/AddressBook.h"

#include "crosspgui/addressbook/EnvelopeCipher.h"
#include "crosspgui/addressbook/PasswordDialog.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/TrustSettings.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/OAddressBookV2.h"
#include "commonlib/OCkpAddrBook.h"
#include "commonlib/ProjectArchive.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <memory>

namespace {

// Owned here: null until create and again after destroyInstance, so instance may return null
// outside that span.
AddressBook* globalBook = nullptr;

// In milliseconds, the unit of QTimer::setInterval.
constexpr int WatchInterval = 5000;
const QByteArray IniHeader = QByteArrayLiteral("[BOOK]");

// The "[BOOK]" form's categories by entry kind.
TABItemCategory categoryOfKind(int kind)
{
    switch (kind) {
    case KindCollector:
        return acCollector;
    case KindDatabase:
        return acDatabase;
    case KindAutoreport:
        return acAutoreport;
    default:
        return acFirewall;
    }
}

// The inverse of categoryOfKind for the four kinds. In both directions a value not listed ends up
// as the firewall, so a new kind needs a case in each switch.
int kindOfCategory(TABItemCategory category)
{
    switch (category) {
    case acCollector:
        return KindCollector;
    case acDatabase:
        return KindDatabase;
    case acAutoreport:
        return KindAutoreport;
    default:
        return KindFirewall;
    }
}

// The project form keeps the lines of a comment apart by CR LF.
void fillItem(TABItem& item, const AddressBookEntry& entry)
{
    item.SetText(abfName, QStringToAnsi(entry.name()));
    item.SetText(abfComment, QStringToAnsi(QString(entry.comment()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    item.SetText(abfAddress, QStringToAnsi(entry.address()));
    item.SetText(abfLogin, QStringToAnsi(entry.login()));
    item.SetText(abfPassword, QStringToAnsi(entry.password()));
    item.SetText(abfSerial, QStringToAnsi(entry.serial()));
    item.SetInteger(abfPort, entry.port());
}

// Takes back what fillItem wrote, with the line ends of the comment turned to LF again. The kind
// must be set before the call, since it decides whether the port is taken; a firewall or
// autoreport entry keeps the port it had. Neither kind nor Id is changed here.
void fillEntry(AddressBookEntry& entry, const TABItem& item)
{
    entry.setName(AnsiToQString(item.GetText(abfName)));
    entry.setAddress(AnsiToQString(item.GetText(abfAddress)));
    entry.setComment(AnsiToQString(item.GetText(abfComment)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    entry.setLogin(AnsiToQString(item.GetText(abfLogin)));
    entry.setPassword(AnsiToQString(item.GetText(abfPassword)));
    entry.setSerial(AnsiToQString(item.GetText(abfSerial)));
    // The log analyser reaches its database on the port of its entry: kept, so that a save writes it back.
    if (entry.kind() == KindCollector || entry.kind() == KindDatabase)
        entry.setPort(item.GetInteger(abfPort));
}

// The archive of the book, read whole; false when the file is none.
bool readArchive(const QString& path, TProjectArchive& archive)
{
    return QFileInfo::exists(path) && archive.Read(QStringToPath(path));
}

// The book is no widget itself, so its dialogs take the window in use as parent; this is null when
// no window of the application is active.
QWidget* activeWindow()
{
    return QApplication::activeWindow();
}

QString bookTitle()
{
    return AddressBook::tr("Address book", "AddressBook");
}

} // namespace

// Reads nothing from the book file yet. The timer runs from the start, but watcherTimeout does
// nothing until a load or save turns watching on. Snapshots, filled by assign alone, therefore
// never signal a change.
AddressBook::AddressBook(const QString& versionFolder, const QString& fileName)
    : fileName(fileName)
    , versionFolder(versionFolder)
{
    initCryptoLibrary(TrustSettings::caFile());
    watchTimer.setInterval(WatchInterval);
    connect(&watchTimer, &QTimer::timeout, this, &AddressBook::watcherTimeout);
    watchTimer.start();
}

// The snapshot is a whole book with copies of its own, so deleting it leaves this book's entries
// alone.
AddressBook::~AddressBook()
{
    clearEntries();
    delete snapshot;
}

// The first call decides the folder and the file name; later ones have no effect until
// destroyInstance has run.
void AddressBook::create(const QString& versionFolder, const QString& fileName)
{
    if (!globalBook)
        globalBook = new AddressBook(versionFolder, fileName);
}

AddressBook* AddressBook::instance()
{
    return globalBook;
}

void AddressBook::destroyInstance()
{
    delete globalBook;
    globalBook = nullptr;
}

QString AddressBook::defaultFileName(const QString& versionFolder)
{
    return QDir(Paths::dataDirectory(0, versionFolder)).filePath(QStringLiteral("AddrBook.ckp"));
}

QString AddressBook::currentFileName() const
{
    return fileName.isEmpty() ? defaultFileName(versionFolder) : fileName;
}

bool AddressBook::fileExists() const
{
    return QFileInfo::exists(currentFileName());
}

// A file that is missing, cannot be read or holds no ".rly" document gives false, just as a plain
// one does. Callers that must tell these apart test the file themselves.
bool AddressBook::isArchiveEncrypted(const QString& path)
{
    TProjectArchive archive;
    const TArchiveEntry* document = readArchive(path, archive) ? archive.FindByExtension(".rly") : nullptr;
    return document && isEnvelope(document->Data);
}

bool AddressBook::isFileEncrypted() const
{
    return isArchiveEncrypted(currentFileName());
}

int AddressBook::countOfKind(int kind) const
{
    return int(std::count_if(
        entries.begin(), entries.end(), [kind](const AddressBookEntry* entry) { return entry->kind() == kind; }));
}

AddressBookEntry* AddressBook::nthOfKind(int n, int kind) const
{
    // n counts down on entries of the kind only, as the second test is not reached for others.
    // With n = 1 over firewall, database, firewall, the first firewall lowers n to 0, the database
    // leaves it, and the second firewall is returned. A negative n never meets 0 and ends in null.
    for (AddressBookEntry* entry : entries) {
        if (entry->kind() == kind && n-- == 0)
            return entry;
    }
    return nullptr;
}

int AddressBook::indexWithinKind(const AddressBookEntry* entry) const
{
    // The search compares pointers only. It comes before entry->kind() is read below, so a pointer
    // that is no longer in the list gives -1 without being followed.
    if (!entry || !entries.contains(entry))
        return -1;
    int index = 0;
    for (const AddressBookEntry* other : entries) {
        if (other == entry)
            return index;
        if (other->kind() == entry->kind())
            ++index;
    }
    return -1;
}

// The kind is part of the key: two new entries of different kinds may hold the same Id, as free
// Ids are counted for each kind apart.
AddressBookEntry* AddressBook::findById(int id, int kind) const
{
    for (AddressBookEntry* entry : entries) {
        if (entry->id() == id && entry->kind() == kind)
            return entry;
    }
    return nullptr;
}

AddressBookEntry* AddressBook::findByName(const QString& name, int kind) const
{
    const QString upper = name.toUpper();
    for (AddressBookEntry* entry : entries) {
        if ((kind == KindAny || entry->kind() == kind) && entry->name().toUpper() == upper)
            return entry;
    }
    return nullptr;
}

QList<AddressBookEntry*> AddressBook::find(const QString& address, const QString& login, int kind) const
{
    QList<AddressBookEntry*> found;
    const QString upperAddress = address.toUpper();
    const QString upperLogin = login.toUpper();
    for (AddressBookEntry* entry : entries) {
        if ((kind == KindAny || entry->kind() == kind) && entry->address().toUpper() == upperAddress
            && entry->login().toUpper() == upperLogin)
            found << entry;
    }
    return found;
}

// The Ids of the whole document, whatever their kind; empty while no book has been read or saved.
QSet<int> AddressBook::documentIds() const
{
    QSet<int> ids;
    if (projectBook)
        for (int32_t id : DocumentEntityIds(*projectBook->XmlFiller.Root()))
            ids.insert(id);
    return ids;
}

int AddressBook::nextFreeId(int kind) const
{
    // New Ids are counted from 0 over the Ids that are not negative: the
    // smallest one that no entry holds, nor anything of the book's document as
    // last read or written (an entry removed since keeps its Id there until
    // the save: a new entry with it would take over that entry's element).
    QSet<int> used = documentIds();
    for (const AddressBookEntry* entry : entries) {
        if (entry->kind() == kind && entry->id() >= 0)
            used.insert(entry->id());
    }
    // With 0, 1 and 3 in the document and 2 held by an unsaved entry of this kind, the result is
    // 4.
    int id = 0;
    while (used.contains(id))
        ++id;
    return id;
}

QString AddressBook::uniqueName(int kind) const
{
    // The kind itself is the index, so the order of these texts must follow the values of the
    // kinds. The range test below keeps any other value from indexing the array.
    static const char* const prefixes[] = { "Firewall ", "Database ", "Collector ", "Autoreport " };
    if (kind < KindFirewall || kind > KindAutoreport)
        return QString();
    const QString prefix = QString::fromLatin1(prefixes[kind]);
    QSet<QString> names;
    for (const AddressBookEntry* entry : entries) {
        if (entry->kind() == kind)
            names.insert(entry->name().toUpper());
    }
    // The lowest free number is taken, so gaps are filled: beside "Firewall 1" and "FIREWALL 3"
    // the new name is "Firewall 2".
    int n = 1;
    while (names.contains((prefix + QString::number(n)).toUpper()))
        ++n;
    return prefix + QString::number(n);
}

AddressBookEntry* AddressBook::newEntry(int kind)
{
    if (kind < KindFirewall || kind > KindAutoreport)
        return nullptr;
    // The entry is already in the list when its Id and name are sought. That does no harm: its Id
    // of -1 is passed over, and its empty name equals no generated one. The book keeps ownership
    // of the entry returned.
    AddressBookEntry* entry = appendEntry(kind);
    entry->setId(nextFreeId(kind));
    entry->setName(uniqueName(kind));
    return entry;
}

AddressBookEntry* AddressBook::appendEntry(int kind)
{
    // Held by the unique_ptr until the list has it, so that an exception from append leaks
    // nothing; from then on the list owns it.
    auto entry = std::make_unique<AddressBookEntry>();
    entry->setKind(kind);
    entries.append(entry.get());
    return entry.release();
}

// Does for a batch what nextFreeId does for one entry, but gathers the used Ids once. Entries that
// have Ids must be in the list before the call, or their Ids could be given out a second time.
void AddressBook::giveFreeIds(const QList<AddressBookEntry*>& unnumbered)
{
    QHash<int, QSet<int>> used;
    const QSet<int> document = documentIds();
    for (int kind : { KindFirewall, KindCollector, KindDatabase, KindAutoreport })
        used[kind] = document;
    for (const AddressBookEntry* entry : entries) {
        if (entry->id() >= 0)
            used[entry->kind()].insert(entry->id());
    }
    // The place reached for each kind, starting at 0. With 0 and 2 used, three firewalls get 1, 3
    // and 4; a database in the same batch counts from 0 over its own set.
    QHash<int, int> next;
    for (AddressBookEntry* entry : unnumbered) {
        QSet<int>& ids = used[entry->kind()];
        int& id = next[entry->kind()];
        while (ids.contains(id))
            ++id;
        entry->setId(id);
        ids.insert(id);
    }
}

// Deletes only what the list holds: null or an entry of another book is left alone.
void AddressBook::remove(AddressBookEntry* entry)
{
    if (entries.removeOne(entry))
        delete entry;
}

// Frees the dropped entries too, so every entry pointer handed out before becomes invalid, also
// those a dialog still holds after a save.
void AddressBook::clearEntries()
{
    qDeleteAll(entries);
    entries.clear();
    qDeleteAll(dropped);
    dropped.clear();
}

void AddressBook::clearEntriesOfKind(int kind)
{
    // Walks a copy of the list, because remove takes entries out of the original.
    for (AddressBookEntry* entry : QList<AddressBookEntry*>(entries)) {
        if (entry->kind() == kind)
            remove(entry);
    }
}

// Makes copies, so neither book holds the other's entries, and earlier pointers into this one
// become invalid. The other book must not be this one, as the list is cleared before it is copied.
// File name, project form and watching state are not taken over.
void AddressBook::assign(const AddressBook& other)
{
    clearEntries();
    for (const AddressBookEntry* entry : other.entries)
        entries.append(new AddressBookEntry(*entry));
    loaded = other.loaded;
    encrypted = other.encrypted;
    bookPassword = other.bookPassword;
    lastModified = other.lastModified;
}

// The entries as they are now become the base for isModified and cancelEdit; a former snapshot is
// given up. Called again after a save, it makes the saved state the new base.
void AddressBook::beginEdit()
{
    delete snapshot;
    snapshot = new AddressBook(versionFolder, QString());
    snapshot->assign(*this);
}

// Puts copies of the snapshot's entries in place, along with the password and encryption state of
// that moment. Pointers taken during the edit are invalid afterwards.
void AddressBook::cancelEdit()
{
    if (!snapshot)
        return;
    assign(*snapshot);
    delete snapshot;
    snapshot = nullptr;
}

// Without a snapshot the answer is false, so changes are noticed only between beginEdit and
// cancelEdit.
bool AddressBook::isModified() const
{
    return snapshot && entryListsDiffer(entries, snapshot->entries);
}

QString AddressBook::loadResultText(int result)
{
    switch (result) {
    case LoadUnreadable:
        return tr("The address book cannot be opened. File does not exists or you might not have permissions enough.",
            "AddressBook");
    case LoadWrongPassword:
        return tr("Wrong password", "AddressBook");
    case LoadTooRecent:
        return tr("The address book file is to recent to be opened with this application", "AddressBook");
    default:
        return QString();
    }
}

// For an enciphered file the password given comes first, then on a forced read the one already
// known, and last the dialog. There is one attempt: a wrong password is reported and ends in
// false. A cancelled dialog also gives false, but without a message.
bool AddressBook::open(bool force, const QString& password)
{
    if (loaded && !force)
        return true;
    QString chosen;
    if (isFileEncrypted()) {
        if (!password.isEmpty()) {
            chosen = password;
        } else if (force && !bookPassword.isEmpty()) {
            chosen = bookPassword;
        } else {
            PasswordDialog dialog(QString(), bookTitle(), activeWindow());
            if (dialog.exec() != QDialog::Accepted)
                return false;
            chosen = dialog.password();
        }
    }
    const int result = load(chosen);
    if (result == LoadDone)
        return true;
    MessageDialogs::error(activeWindow(), loadResultText(result), bookTitle());
    return false;
}

int AddressBook::load(const QString& password)
{
    const QString path = currentFileName();
    // The default book is the one the console and the log analyser share: a
    // book they kept only in the folder of their own version is adopted first.
    if (QFileInfo(path) == QFileInfo(defaultFileName(versionFolder)) && !QFileInfo::exists(path)) {
        try {
            SharedAddressBookFileName();
        } catch (const std::exception&) {   // no data folder: the book starts empty
        }
    }
    const QFileInfo info(path);
    // Read into a new object, which replaces projectBook only on success. After a failure the
    // former form, and the document Ids taken from it, still stand.
    auto read = std::make_unique<TAddressBookV2Ckp>(false, std::string());
    if (!info.exists()) {
        read->Load(QStringToPath(path), std::string(), -1);   // a new book
        projectBook = std::move(read);
        clearEntries();
        loaded = true;
        // A new book starts as one to encipher, without a pass phrase; AddressBookDialog asks for
        // one before it saves such a book.
        encrypted = true;
        bookPassword.clear();
        watching = true;
        // A null time differs from that of any real file, so when another program creates the book
        // later, the watcher signals it.
        lastModified = QDateTime();
        return LoadDone;
    }
    // Taken before the file is read: if another program writes meanwhile, the time kept is the
    // older one and the watcher signals the change. Taken afterwards, it would hide that write.
    const QDateTime modified = info.lastModified();
    // An entry that leads out of a folder, or two that unpack to one place,
    // make no book.
    TProjectArchive archive;
    if (!readArchive(path, archive) || !archive.NamesAreSafe())
        return LoadUnreadable;
    if (!archive.FindByExtension(".rly")) {   // no book yet: a save adds the document
        read->ReadProjectFile(QStringToPath(path), std::string(), -1);
        projectBook = std::move(read);
        loaded = true;
        return LoadDone;
    }
    const bool wasEncrypted = isArchiveEncrypted(path);
    // A pass phrase's letter the page lacks would count as "?", so that
    // another phrase would open the book: no such phrase opens one.
    if (wasEncrypted && !AnsiLackedLetters(password).isEmpty())
        return LoadWrongPassword;
    // A password given for a plain document plays no part in the read, and is not kept as
    // bookPassword either.
    switch (read->ReadProjectFile(QStringToPath(path), wasEncrypted ? QStringToAnsi(password) : std::string(), -1)) {
    case psLoaded:
        break;
    case psBadPassword:
        return LoadWrongPassword;
    // The one failure that empties the list; the others leave the entries as they were.
    case psTooRecent:
        clearEntries();
        return LoadTooRecent;
    default:
        return LoadUnreadable;
    }
    // Must be in place before giveFreeIds below, which learns the document's Ids from it.
    projectBook = std::move(read);
    encrypted = wasEncrypted;
    bookPassword = wasEncrypted ? password : QString();
    clearEntries();
    // Entries without Id wait here until all have been read; numbered at once, one could take an
    // Id that a later item brings with it. The list ends up grouped by kind, in the order of the
    // loop.
    QList<AddressBookEntry*> unnumbered;
    for (int kind : { KindFirewall, KindCollector, KindDatabase, KindAutoreport })
        for (int n = 0; n < projectBook->CountOfType(categoryOfKind(kind)); ++n)
            readItem(*projectBook->GetItemOfType(categoryOfKind(kind), n), unnumbered);
    giveFreeIds(unnumbered);
    loaded = true;
    watching = true;
    lastModified = modified;
    return LoadDone;
}

void AddressBook::readItem(const TABItem& item, QList<AddressBookEntry*>& unnumbered)
{
    // The console numbers its entries with a checksum that may be negative:
    // such an Id is kept too, so that saving finds the entry's element again
    // and keeps what the console stored in it.
    AddressBookEntry* entry = appendEntry(kindOfCategory(item.GetCategory()));
    fillEntry(*entry, item);
    const auto* ckp = dynamic_cast<const TCkpABItem*>(&item);
    // Tests whether there is an Id, not its value, so an Id of 0 is kept. A plain TABItem fails
    // the cast and counts as unnumbered.
    if (ckp && ckp->ElementId)
        entry->setId(*ckp->ElementId);
    else
        unnumbered << entry;
}

// Always returns false, so that a caller can keep the reason and leave in one statement.
bool AddressBook::failed(const QString& why)
{
    errorText = why;
    return false;
}

// Writes to the current file in the state last read or saved: enciphered with the known pass
// phrase, or plain.
bool AddressBook::save()
{
    return saveAs(QString(), encrypted, bookPassword);
}

// The checks come first, so a refused pass phrase or a file that is no archive leaves both the
// file and projectBook untouched. Then the form is refilled from the entries, merged into the file
// and read back into them. The new encryption state and pass phrase are kept only after success;
// on false, lastError has the reason. Saving to another path does not change fileName.
bool AddressBook::saveAs(const QString& path, bool encrypt, const QString& password)
{
    errorText.clear();
    const QString target = path.isEmpty() ? currentFileName() : path;
    if (encrypt) {
        const std::string refusal = AnsiFieldRefusal(password, tr("Pass phrase"), true);
        if (!refusal.empty())
            return failed(AnsiToQString(refusal));
    }
    // Stays empty when the target does not exist yet, which is no error: the save creates the
    // file.
    TProjectArchive archive;
    if (QFileInfo::exists(target) && !readArchive(target, archive))
        return failed(tr("%1 is not an address book archive; it was not written.").arg(target));
    if (!archive.NamesAreSafe())
        return failed(tr("The entries of %1 cannot be read; it was not written.").arg(target));
    if (!projectBook)
        projectBook = std::make_unique<TAddressBookV2Ckp>(false, std::string());
    TAddressBookV2Ckp& book = *projectBook;
    // The book's entries in turn, each with its Id: the save finds their
    // elements by it, and appends what another program added since.
    book.Clear();
    // Leads from the items back to the entries after the merge, by the address of the item. An
    // item not found here was added by the merge, and so comes from another program.
    QHash<const TABItem*, AddressBookEntry*> entryOfItem;
    for (AddressBookEntry* entry : entries) {
        auto& item = static_cast<TCkpABItem&>(*book.AddObject(std::make_unique<TCkpABItem>(categoryOfKind(entry->kind()))));
        fillItem(item, *entry);
        item.ElementId = entry->id();
        entryOfItem.insert(&item, entry);
    }
    // The write changes the file's time. Watching is off until the new time has been kept, so that
    // the book's own save is not signalled as another program's; it goes on again after a failure
    // too.
    watching = false;
    const bool saved = book.SaveToProjectFile(QStringToPath(target), encrypt ? QStringToAnsi(password) : std::string());
    lastModified = QFileInfo(target).lastModified();
    watching = true;
    if (!saved)
        return failed(saveErrorText(target, AnsiToQString(book.SaveError)));
    // Entries another program removed since the read, which this one left as
    // read, leave the book; an open dialog may still hold them until the book
    // is read again.
    bool entriesChanged = !book.DroppedItems().empty();
    for (const auto& item : book.DroppedItems()) {
        AddressBookEntry* entry = entryOfItem.value(item.get());
        entries.removeOne(entry);
        dropped << entry;
    }
    QList<AddressBookEntry*> unnumbered;
    for (int i = 0; i < book.Count(); ++i) {
        const auto* item = dynamic_cast<const TCkpABItem*>(book.GetItem(i));
        AddressBookEntry* entry = entryOfItem.value(book.GetItem(i));
        if (!entry) {   // another program's since the read
            // Appends to entries while the loop walks the form's items, so the loop is not
            // disturbed.
            readItem(*book.GetItem(i), unnumbered);
            entriesChanged = true;
            continue;
        }
        // Values another program gave the entry since, where this one left it
        // as read; an Id another program's entry took meanwhile was given up
        // for a free one.
        fillEntry(*entry, *book.GetItem(i));
        if (item && item->ElementId)
            entry->setId(*item->ElementId);
    }
    // Only now, when the merged items have given back their Ids, is it known which are free.
    giveFreeIds(unnumbered);
    // Sent once, after list and Ids are settled, so a slot may walk the entries. At this point
    // encrypted and bookPassword still have their values from before the save.
    if (entriesChanged)
        emit entriesChangedBySave();
    encrypted = encrypt;
    bookPassword = password;
    return true;
}

// Finds the cause by reading the target again: a document too recent comes first, then one the
// password does not open, and otherwise the writing itself failed. The probe is a form of its own,
// so projectBook is not changed by it.
QString AddressBook::saveErrorText(const QString& target, const QString& reason) const
{
    TProjectArchive archive;
    readArchive(target, archive);
    TAddressBookV2Ckp probe(false, std::string());
    // The failed save is taken to have left the former document in place, so the known pass phrase
    // is tried here, not the one the save was to introduce.
    const bool targetEncrypted = isArchiveEncrypted(target);
    // An archive without a document has nothing to read and counts as loaded, which leads to the
    // message about writing.
    const int32_t status = archive.FindByExtension(".rly")
                               ? probe.ReadProjectFile(QStringToPath(target),
                                     targetEncrypted ? QStringToAnsi(bookPassword) : std::string(), 0)
                               : psLoaded;
    if (status == psTooRecent)
        return loadResultText(LoadTooRecent);
    if (status != psLoaded)
        return tr("The document of %1 cannot be read with the address book's password; it was not "
                  "written. Open the address book again.")
            .arg(target);
    return reason.isEmpty() ? tr("%1 cannot be written.").arg(target) : tr("%1 cannot be written (%2).").arg(target, reason);
}

// Any other time counts as a change, also an older one, as when a former copy is put back. A file
// that has vanished is not signalled.
void AddressBook::watcherTimeout()
{
    if (!watching || !loaded)
        return;
    const QFileInfo info(currentFileName());
    if (info.exists() && info.lastModified() != lastModified) {
        // Off before the signal, so one change is signalled once, even if a slot keeps a dialog
        // open over several ticks. The next load that reads a book, or the next save, turns it on
        // again.
        watching = false;
        emit fileChanged();
    }
}

bool AddressBook::importFile(const QString& path, const QString& password)
{
    errorText.clear();
    // Only what follows the last dot counts: "book.old.dat" gives "dat". A path without a dot
    // gives an empty suffix and is read as an archive.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : path.mid(dot + 1);
    return suffix == QStringLiteral("dat") ? importIni(path, password) : importBook(path, password);
}

// Every check comes before readIni, so a file that is refused leaves the book's firewalls as they
// were.
bool AddressBook::importIni(const QString& path, const QString& password)
{
    QByteArray bytes;
    if (isEncryptedFile(path)) {
        if (!decryptFile(path, password, bytes, IniHeader))
            return failed(loadResultText(LoadWrongPassword));
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return failed(loadResultText(LoadUnreadable));
        bytes = file.readAll();
        // readAll returns what it got without reporting an error; comparing the sizes catches a
        // read that broke off, which would otherwise import part of a book.
        if (bytes.size() != file.size())
            return failed(loadResultText(LoadUnreadable));
    }
    // A view into bytes, which must stay unchanged until ReadIniBook is done.
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    if (!IsIniBookText(text))
        return failed(tr("%1 is not an address book file.").arg(path));
    TAddressBookV2 book(false);
    book.ReadIniBook(text, -1, true);
    readIni(book);
    return true;
}

bool AddressBook::importBook(const QString& path, const QString& password)
{
    // A missing file, or an archive without a document, would read as an
    // empty book and empty this one.
    TProjectArchive archive;
    if (!readArchive(path, archive) || !archive.FindByExtension(".rly")) {
        MessageDialogs::error(activeWindow(), loadResultText(LoadUnreadable), bookTitle());
        return failed(loadResultText(LoadUnreadable));
    }
    // Loaded as a book of its own, so a failed read does not touch this one. It frees its entries
    // on return, which is why they are copied below.
    AddressBook imported(versionFolder, path);
    QString chosen = password;
    if (imported.isFileEncrypted() && chosen.isEmpty()) {
        PasswordDialog dialog(QString(), bookTitle(), activeWindow());
        // A cancelled dialog leaves lastError empty, by which a caller can tell it from a failure.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = dialog.password();
    }
    const int result = imported.load(chosen);
    if (result != LoadDone) {
        MessageDialogs::error(activeWindow(), loadResultText(result), bookTitle());
        return failed(loadResultText(result));
    }
    // Only after the load has succeeded; until here the former firewalls are still there.
    clearEntriesOfKind(KindFirewall);
    for (const AddressBookEntry* entry : imported.entries) {
        if (entry->kind() == KindFirewall)
            newEntry(KindFirewall)->copyFrom(*entry);
    }
    return true;
}

void AddressBook::readIni(const TAddressBookV2& book)
{
    clearEntriesOfKind(KindFirewall);
    // The monitor's own entries only: the servers of the log analyser stay as they are.
    QList<AddressBookEntry*> unnumbered;
    for (int n = 0; n < book.CountOfType(acFirewall); ++n) {
        const TABItem& item = *book.GetItemOfType(acFirewall, n);
        AddressBookEntry* entry = appendEntry(KindFirewall);
        unnumbered << entry;
        fillEntry(*entry, item);
    }
    // All entries taken from the form are numbered here. The replaced firewalls keep their Ids in
    // the document until the save: if it holds 0 and 1, the imported ones start at 2.
    giveFreeIds(unnumbered);
}

// Writes entries of every kind, while readIni takes back firewalls only.
void AddressBook::writeIni(TAddressBookV2& book) const
{
    for (const AddressBookEntry* entry : entries) {
        fillItem(*book.AddObject(std::make_unique<TABItem>(categoryOfKind(entry->kind()))), *entry);
    }
}

// Writes the entries as they are in memory, saved or not; an empty password asks for the plain
// form.
bool AddressBook::exportIni(const QString& path, const QString& password)
{
    errorText.clear();
    TAddressBookV2 book(false);
    writeIni(book);
    // Written as the console writes it: plain or enciphered, in place of the
    // former file at once, and the user's alone.
    try {
        // The pass phrase is converted inside the try as well, so an exception from that step also
        // ends up in lastError.
        if (book.SaveToFile(QStringToPath(path), !password.isEmpty(), QStringToAnsiField(password, tr("Pass phrase"), true)))
            return true;
    } catch (const std::exception& error) {
        return failed(tr("%1 cannot be written (%2).").arg(path, AnsiToQString(error.what())));
    }
    return failed(tr("%1 cannot be written.").arg(path));
}
