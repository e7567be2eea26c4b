#include "crosspgui/addressbook/AddressBook.h"

#include "crosspgui/addressbook/EnvelopeCipher.h"
#include "crosspgui/addressbook/PasswordDialog.h"
#include "crosspgui/addressbook/XmlHelpers.h"
#include "crosspgui/addressbook/ZipArchive.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/TrustSettings.h"

#include "commonlib/AnsiText.h"
#include "commonlib/OAddressBookV2.h"
#include "commonlib/ScratchFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

AddressBook* globalBook = nullptr;

constexpr int WatchInterval = 5000;
constexpr int FormatVersion = 2;
constexpr int ArchiveLevel = 5;
// As the console writes it; reading compares it in upper case.
const QByteArray DocumentHeader = QByteArrayLiteral("TAVRIK Configuration File\r\n");
const QByteArray IniHeader = QByteArrayLiteral("[BOOK]");
const QString Declaration = QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"");
const QString TopComment = QStringLiteral(" Tavrik configuration file ");

// The document entry: the first whose last suffix is "rly" in any case.
const ZipEntryInfo* documentEntry(const ZipListing& listing)
{
    for (const ZipEntryInfo& entry : listing.entries) {
        const QString last = entry.name.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
        const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && last.mid(dot + 1).toUpper() == QStringLiteral("RLY"))
            return &entry;
    }
    return nullptr;
}

// The key by which saving matches an element with an entry.
QString elementKey(const QDomElement& element, int kind)
{
    if (kind == KindFirewall)
        return QStringLiteral("0:%1").arg(childElementInt(element, QStringLiteral("Id"), -1));
    return QStringLiteral("%1:%2").arg(kind).arg(childElementText(element, QStringLiteral("Name")).toUpper());
}

QString entryKey(const AddressBookEntry& entry)
{
    if (entry.kind() == KindFirewall)
        return QStringLiteral("0:%1").arg(entry.id());
    return QStringLiteral("%1:%2").arg(entry.kind()).arg(entry.name().toUpper());
}

// The document of a new book archive, named after the archive.
QString newDocumentName(const QFileInfo& archive)
{
    return archive.fileName().section(QLatin1Char('.'), 0, 0) + QStringLiteral(".rly");
}

QDomElement containerOf(const QDomNode& root, int kind)
{
    return root.firstChildElement(
        kind == KindFirewall ? entryContainerName(KindFirewall) : QStringLiteral("LogdeskClients"));
}

QList<QDomElement> childElements(const QDomElement& container, const QString& name)
{
    QList<QDomElement> found;
    for (QDomElement child = container.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        found << child;
    return found;
}

QSet<QString> documentKeys(const QDomDocument& document)
{
    QSet<QString> keys;
    const QDomElement root = document.firstChildElement(QStringLiteral("Tavrik"));
    for (int kind : { KindFirewall, KindCollector, KindDatabase, KindAutoreport }) {
        for (const QDomElement& element : childElements(containerOf(root, kind), entryElementName(kind)))
            keys.insert(elementKey(element, kind));
    }
    return keys;
}

QString attribute(const QDomElement& element, const QString& name)
{
    const QDomElement list = element.firstChildElement(QStringLiteral("Attributs"));
    for (const QDomElement& item : childElements(list, QStringLiteral("Attribut"))) {
        if (childElementText(item, QStringLiteral("Name")).toUpper() == name.toUpper())
            return childElementText(item, QStringLiteral("Value"));
    }
    return QString();
}

void setAttribute(QDomElement element, const QString& name, const QString& value)
{
    QDomElement list = findOrCreateChildElement(element, QStringLiteral("Attributs"), true);
    for (QDomElement item : childElements(list, QStringLiteral("Attribut"))) {
        if (childElementText(item, QStringLiteral("Name")).toUpper() == name.toUpper()) {
            setChildElementText(item, QStringLiteral("Name"), name);
            setChildElementText(item, QStringLiteral("Value"), value);
            return;
        }
    }
    QDomElement item = list.ownerDocument().createElement(QStringLiteral("Attribut"));
    list.appendChild(item);
    setChildElementText(item, QStringLiteral("Name"), name);
    setChildElementText(item, QStringLiteral("Value"), value);
}

QString readComment(const QDomElement& element)
{
    QStringList lines;
    for (const QDomElement& line :
        childElements(element.firstChildElement(QStringLiteral("Comment")), QStringLiteral("line")))
        lines << line.text();
    return lines.join(QLatin1Char('\n'));
}

void writeComment(QDomElement element, const QString& comment)
{
    removeChildElement(element, QStringLiteral("Comment"));
    QDomDocument document = element.ownerDocument();
    QDomElement container = document.createElement(QStringLiteral("Comment"));
    for (const QString& text : comment.split(QLatin1Char('\n'))) {
        QDomElement line = document.createElement(QStringLiteral("line"));
        line.appendChild(document.createTextNode(text));
        container.appendChild(line);
    }
    element.appendChild(container);
}

// Declaration and comment at the top of the document, as every program of
// the suite writes them.
void fixTopLevel(QDomDocument& document)
{
    bool hasInstruction = false;
    bool hasComment = false;
    QDomNode lastInstruction;
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isProcessingInstruction()) {
            hasInstruction = true;
            lastInstruction = node;
            QDomProcessingInstruction instruction = node.toProcessingInstruction();
            if (instruction.target().toLower() == QStringLiteral("xml"))
                instruction.setData(Declaration);
        } else if (node.isComment()) {
            hasComment = true;
            node.toComment().setData(TopComment);
        }
    }
    if (!hasInstruction) {
        lastInstruction = document.createProcessingInstruction(QStringLiteral("xml"), Declaration);
        document.insertBefore(lastInstruction, document.firstChild());
    }
    if (!hasComment)
        document.insertAfter(document.createComment(TopComment), lastInstruction);
}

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

QWidget* activeWindow()
{
    return QApplication::activeWindow();
}

QString bookTitle()
{
    return AddressBook::tr("Address book", "AddressBook");
}

} // namespace

AddressBook::AddressBook(const QString& versionFolder, const QString& fileName)
    : fileName(fileName)
    , versionFolder(versionFolder)
{
    initCryptoLibrary(TrustSettings::caFile());
    watchTimer.setInterval(WatchInterval);
    connect(&watchTimer, &QTimer::timeout, this, &AddressBook::watcherTimeout);
    watchTimer.start();
}

AddressBook::~AddressBook()
{
    clearEntries();
    delete snapshot;
}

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

bool AddressBook::isArchiveEncrypted(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    const ZipListing listing = listZip(path);
    const ZipEntryInfo* entry = documentEntry(listing);
    TScratchFolder folder;
    if (listing.error != 0 || !entry || !folder.isValid() || extractZipEntry(path, *entry, folder.path()) != 0)
        return false;
    return isEncryptedFile(QDir(folder.path()).filePath(safeEntryPath(entry->name)));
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
    for (AddressBookEntry* entry : entries) {
        if (entry->kind() == kind && n-- == 0)
            return entry;
    }
    return nullptr;
}

int AddressBook::indexWithinKind(const AddressBookEntry* entry) const
{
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

int AddressBook::nextFreeId(int kind) const
{
    // New Ids are counted from 0 over the Ids that are not negative: the
    // smallest one not in use, which is at most the number of entries.
    QSet<int> used;
    for (const AddressBookEntry* entry : entries) {
        if (entry->kind() == kind && entry->id() >= 0)
            used.insert(entry->id());
    }
    int id = 0;
    while (used.contains(id))
        ++id;
    return id;
}

QString AddressBook::uniqueName(int kind) const
{
    static const char* const prefixes[] = { "Firewall ", "Database ", "Collector ", "Autoreport " };
    if (kind < KindFirewall || kind > KindAutoreport)
        return QString();
    const QString prefix = QString::fromLatin1(prefixes[kind]);
    QSet<QString> names;
    for (const AddressBookEntry* entry : entries) {
        if (entry->kind() == kind)
            names.insert(entry->name().toUpper());
    }
    int n = 1;
    while (names.contains((prefix + QString::number(n)).toUpper()))
        ++n;
    return prefix + QString::number(n);
}

AddressBookEntry* AddressBook::newEntry(int kind)
{
    if (kind < KindFirewall || kind > KindAutoreport)
        return nullptr;
    AddressBookEntry* entry = appendEntry(kind);
    entry->setId(nextFreeId(kind));
    entry->setName(uniqueName(kind));
    return entry;
}

AddressBookEntry* AddressBook::appendEntry(int kind)
{
    auto entry = std::make_unique<AddressBookEntry>();
    entry->setKind(kind);
    entries.append(entry.get());
    return entry.release();
}

void AddressBook::giveFreeIds(const QList<AddressBookEntry*>& unnumbered)
{
    QHash<int, QSet<int>> used;
    for (const AddressBookEntry* entry : entries) {
        if (entry->id() >= 0)
            used[entry->kind()].insert(entry->id());
    }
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

void AddressBook::remove(AddressBookEntry* entry)
{
    if (entries.removeOne(entry))
        delete entry;
}

void AddressBook::clearEntries()
{
    qDeleteAll(entries);
    entries.clear();
}

void AddressBook::clearEntriesOfKind(int kind)
{
    for (AddressBookEntry* entry : QList<AddressBookEntry*>(entries)) {
        if (entry->kind() == kind)
            remove(entry);
    }
}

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

void AddressBook::beginEdit()
{
    delete snapshot;
    snapshot = new AddressBook(versionFolder, QString());
    snapshot->assign(*this);
}

void AddressBook::cancelEdit()
{
    if (!snapshot)
        return;
    assign(*snapshot);
    delete snapshot;
    snapshot = nullptr;
}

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

int AddressBook::readDocument(
    const QString& path, const QString& password, QDomDocument& document, bool& wasEncrypted) const
{
    QByteArray xml;
    wasEncrypted = isEncryptedFile(path);
    if (wasEncrypted) {
        if (!decryptFile(path, password, xml, DocumentHeader))
            return LoadWrongPassword;
        // The header follows any leading white space.
        const qsizetype start = xml.toUpper().indexOf(DocumentHeader.toUpper());
        xml = xml.mid(start + DocumentHeader.size());
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return LoadUnreadable;
        xml = file.readAll();
        if (xml.size() != file.size())
            return LoadUnreadable;
    }
    // The documents are Latin-1 text; the declaration says so.
    return document.setContent(xml) ? LoadDone : LoadUnreadable;
}

int AddressBook::load(const QString& password)
{
    const QString path = currentFileName();
    const QFileInfo info(path);
    if (!info.exists()) {
        clearEntries();
        loaded = true;
        encrypted = true;
        bookPassword.clear();
        watching = true;
        lastModified = QDateTime();
        diskKeys.clear();
        return LoadDone;
    }
    const QDateTime modified = info.lastModified();
    const ZipListing listing = listZip(path);
    // An entry that a save could not write back under its own name would
    // make the book impossible to save.
    if (listing.error != 0 || checkEntryNames(listing) != 0)
        return LoadUnreadable;
    // Every entry is unpacked, as a save does: a book whose save would fail
    // on a damaged entry is refused now.
    TScratchFolder folder;
    if (!folder.isValid() || extractZipAll(path, folder.path()) != 0)
        return LoadUnreadable;
    const ZipEntryInfo* entry = documentEntry(listing);
    if (!entry) {
        loaded = true;
        return LoadDone;
    }
    QDomDocument document;
    bool wasEncrypted = false;
    const int read
        = readDocument(QDir(folder.path()).filePath(safeEntryPath(entry->name)), password, document, wasEncrypted);
    if (read != LoadDone)
        return read;
    encrypted = wasEncrypted;
    bookPassword = wasEncrypted ? password : QString();
    const int result = readXml(document);
    diskKeys = documentKeys(document);
    if (result == LoadDone) {
        loaded = true;
        watching = true;
        lastModified = modified;
    }
    return result;
}

int AddressBook::readXml(const QDomDocument& document)
{
    clearEntries();
    const QDomElement root = document.firstChildElement(QStringLiteral("Tavrik"));
    const QDomElement general = root.firstChildElement(QStringLiteral("General"));
    if (root.isNull() || general.isNull())
        return LoadUnreadable;
    if (childElementInt(general, QStringLiteral("FileFormatVersion"), -1) > FormatVersion)
        return LoadTooRecent;
    QList<AddressBookEntry*> unnumbered;
    for (int kind : { KindFirewall, KindCollector, KindDatabase, KindAutoreport }) {
        for (const QDomElement& element : childElements(containerOf(root, kind), entryElementName(kind))) {
            AddressBookEntry* entry = appendEntry(kind);
            readEntry(element, entry);
            if (entry->id() == -1)
                unnumbered << entry;
        }
    }
    giveFreeIds(unnumbered);
    return LoadDone;
}

void AddressBook::readEntry(const QDomElement& element, AddressBookEntry* entry)
{
    // The console numbers its entries with a checksum that may be negative:
    // such an Id is kept too, so that saving finds the entry's element again
    // and keeps what the console stored in it. -1 is no Id.
    const int id = childElementInt(element, QStringLiteral("Id"), -1);
    if (id != -1)
        entry->setId(id);
    entry->setName(childElementText(element, QStringLiteral("Name")));
    entry->setAddress(childElementText(element, QStringLiteral("Address")));
    entry->setComment(readComment(element));
    switch (entry->kind()) {
    case KindFirewall:
        entry->setLogin(childElementText(element, QStringLiteral("Login")));
        entry->setPassword(childElementText(element, QStringLiteral("Password")));
        entry->setSerial(attribute(element, QStringLiteral("Serial")));
        break;
    case KindCollector:
        entry->setPort(childElementInt(element, QStringLiteral("Port"), 0));
        entry->setPassword(childElementText(element, QStringLiteral("Password")));
        break;
    case KindDatabase:
        entry->setLogin(childElementText(element, QStringLiteral("Login")));
        entry->setPassword(childElementText(element, QStringLiteral("Password")));
        break;
    default:
        break;
    }
}

bool AddressBook::failed(const QString& why)
{
    errorText = why;
    return false;
}

bool AddressBook::save()
{
    return saveAs(QString(), encrypted, bookPassword);
}

bool AddressBook::saveAs(const QString& path, bool encrypt, const QString& password)
{
    errorText.clear();
    const QString target = path.isEmpty() ? currentFileName() : path;
    const QFileInfo targetInfo(target);
    TScratchFolder folder;
    if (!folder.isValid())
        return failed(tr("No temporary folder can be made for the address book."));
    QStringList names;
    QString documentName;
    QDomDocument document(QStringLiteral("CKP"));
    QSet<QString> known;
    ZipListing listing;
    if (targetInfo.exists()) {
        listing = listZip(target);
        if (listing.error != 0)
            return failed(tr("%1 is not an address book archive; it was not written.").arg(target));
        if (checkEntryNames(listing) != 0 || extractZipAll(target, folder.path()) != 0)
            return failed(tr("The entries of %1 cannot be read; it was not written.").arg(target));
        names = zipEntryNames(listing);
    }
    if (const ZipEntryInfo* entry = documentEntry(listing)) {
        documentName = safeEntryPath(entry->name);
        bool wasEncrypted = false;
        const int read = readDocument(QDir(folder.path()).filePath(documentName), bookPassword, document, wasEncrypted);
        // Writing the book into a new document would drop what the other
        // programs keep in this one.
        if (read == LoadWrongPassword)
            return failed(tr("The document of %1 cannot be read with the address book's password; it was not "
                             "written. Open the address book again.")
                              .arg(target));
        if (read != LoadDone)
            return failed(tr("The document of %1 cannot be read; it was not written.").arg(target));
        const QDomElement general
            = document.firstChildElement(QStringLiteral("Tavrik")).firstChildElement(QStringLiteral("General"));
        if (childElementInt(general, QStringLiteral("FileFormatVersion"), -1) > FormatVersion)
            return failed(loadResultText(LoadTooRecent));
        encrypted = wasEncrypted;
        // Elements that were not in the book's file when it was last read
        // or written were added by another program since: they are kept.
        // Another file is the book's alone.
        known = target == currentFileName() ? diskKeys : documentKeys(document);
    } else {
        // A new book, or an archive without a document (which loads as an
        // empty book): the document, named after the archive, joins the
        // entries there are.
        documentName = newDocumentName(targetInfo);
        names << documentName;
    }
    writeXml(document, known);
    fixTopLevel(document);
    QByteArray bytes = document.toString(2).toLatin1();
    const QString documentPath = QDir(folder.path()).filePath(documentName);
    bool documentWritten = false;
    if (encrypt) {
        documentWritten = encryptToFile(DocumentHeader + bytes, documentPath, password);
    } else {
        QFile file(documentPath);
        documentWritten = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }
    bool archiveWritten = false;
    if (documentWritten) {
        watching = false;
        const int zipped = createZip(folder.path(), names, target, ArchiveLevel);
        archiveWritten = zipped == 0;
        lastModified = QFileInfo(target).lastModified();
        watching = true;
        if (!archiveWritten)
            errorText = tr("%1 cannot be written (archive error %2).").arg(target).arg(zipped);
    } else {
        errorText = tr("The address book document cannot be written.");
    }
    if (!documentWritten || !archiveWritten)
        return false;
    encrypted = encrypt;
    bookPassword = password;
    diskKeys = documentKeys(document);
    return true;
}

void AddressBook::writeXml(QDomDocument& document, const QSet<QString>& known)
{
    QDomElement root = findOrCreateChildElement(document, QStringLiteral("Tavrik"), true);
    QDomElement general = findOrCreateChildElement(root, QStringLiteral("General"), true);
    setChildElementInt(general, QStringLiteral("FileFormatVersion"), FormatVersion);
    mergeKind(findOrCreateChildElement(root, entryContainerName(KindFirewall), true), KindFirewall, known);
    QDomElement logdesk = findOrCreateChildElement(root, QStringLiteral("LogdeskClients"), true);
    for (int kind : { KindCollector, KindDatabase, KindAutoreport })
        mergeKind(logdesk, kind, known);
}

void AddressBook::mergeKind(QDomElement container, int kind, const QSet<QString>& known)
{
    // The entries of the kind by their element key, in book order: the n-th
    // element of a key is the n-th entry of that key, so that two entries
    // with one Id each keep their own element.
    QHash<QString, QList<AddressBookEntry*>> byKey;
    for (AddressBookEntry* entry : entries) {
        if (entry->kind() == kind)
            byKey[entryKey(*entry)] << entry;
    }
    QSet<const AddressBookEntry*> written;
    QList<QDomElement> orphans;
    QList<QDomElement> foreign;
    for (const QDomElement& element : childElements(container, entryElementName(kind))) {
        const QString key = elementKey(element, kind);
        if (!known.contains(key)) {
            foreign << element;
            continue;
        }
        QList<AddressBookEntry*>& candidates = byKey[key];
        if (!candidates.isEmpty()) {
            AddressBookEntry* match = candidates.takeFirst();
            for (const char* child : { "Name", "Comment", "Address", "Login", "Password", "Serial", "Port" })
                removeChildElement(element, QString::fromLatin1(child));
            writeEntryElement(element, *match);
            written.insert(match);
        } else {
            orphans << element;
        }
    }
    for (const QDomElement& element : orphans)
        container.removeChild(element);
    // Entries another program added since the book was read join the book;
    // an entry of the book whose Id one of them took gets a free one.
    const QList<AddressBookEntry*> own = entries;
    QList<AddressBookEntry*> unnumbered;
    for (const QDomElement& element : foreign) {
        AddressBookEntry* adopted = appendEntry(kind);
        readEntry(element, adopted);
        if (adopted->id() == -1)
            unnumbered << adopted;
        written.insert(adopted);
    }
    giveFreeIds(unnumbered);
    QSet<int> writtenIds;
    for (const AddressBookEntry* entry : written)
        writtenIds.insert(entry->id());
    for (AddressBookEntry* entry : own) {
        if (entry->kind() != kind || written.contains(entry))
            continue;
        if (kind == KindFirewall && writtenIds.contains(entry->id()))
            entry->setId(nextFreeId(kind));
        QDomElement element = container.ownerDocument().createElement(entryElementName(kind));
        container.appendChild(element);
        writeEntryElement(element, *entry);
    }
}

void AddressBook::writeEntryElement(QDomElement element, const AddressBookEntry& entry)
{
    const int kind = entry.kind();
    if (kind == KindFirewall)
        setChildElementInt(element, QStringLiteral("Id"), entry.id());
    setChildElementText(element, QStringLiteral("Name"), entry.name());
    writeComment(element, entry.comment());
    setChildElementText(element, QStringLiteral("Address"), entry.address());
    switch (kind) {
    case KindFirewall:
        setChildElementText(element, QStringLiteral("Login"), entry.login());
        setChildElementText(element, QStringLiteral("Password"), entry.password());
        setAttribute(element, QStringLiteral("Serial"), entry.serial());
        break;
    case KindDatabase:
        setChildElementText(element, QStringLiteral("Login"), entry.login());
        setChildElementText(element, QStringLiteral("Password"), entry.password());
        break;
    case KindCollector:
        setChildElementInt(element, QStringLiteral("Port"), entry.port());
        setChildElementText(element, QStringLiteral("Password"), entry.password());
        break;
    default:
        break;
    }
}

void AddressBook::watcherTimeout()
{
    if (!watching || !loaded)
        return;
    const QFileInfo info(currentFileName());
    if (info.exists() && info.lastModified() != lastModified) {
        watching = false;
        emit fileChanged();
    }
}

bool AddressBook::importFile(const QString& path, const QString& password)
{
    errorText.clear();
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : path.mid(dot + 1);
    return suffix == QStringLiteral("dat") ? importIni(path, password) : importBook(path, password);
}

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
        if (bytes.size() != file.size())
            return failed(loadResultText(LoadUnreadable));
    }
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    if (!IsIniBookText(text))
        return failed(tr("%1 is not an address book file.").arg(path));
    TAddressBookV2 book(false);
    book.ReadIniBook(text, -1);
    readIni(book);
    return true;
}

bool AddressBook::importBook(const QString& path, const QString& password)
{
    // A missing file, or an archive without a document, would read as an
    // empty book and empty this one.
    if (!QFileInfo::exists(path) || !documentEntry(listZip(path))) {
        MessageDialogs::error(activeWindow(), loadResultText(LoadUnreadable), bookTitle());
        return failed(loadResultText(LoadUnreadable));
    }
    AddressBook imported(versionFolder, path);
    QString chosen = password;
    if (imported.isFileEncrypted() && chosen.isEmpty()) {
        PasswordDialog dialog(QString(), bookTitle(), activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = dialog.password();
    }
    const int result = imported.load(chosen);
    if (result != LoadDone) {
        MessageDialogs::error(activeWindow(), loadResultText(result), bookTitle());
        return failed(loadResultText(result));
    }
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
        entry->setName(AnsiToQString(item.GetText(abfName)));
        entry->setAddress(AnsiToQString(item.GetText(abfAddress)));
        entry->setComment(AnsiToQString(item.GetText(abfComment)));
        entry->setPassword(AnsiToQString(item.GetText(abfPassword)));
        entry->setLogin(AnsiToQString(item.GetText(abfLogin)));
        entry->setSerial(AnsiToQString(item.GetText(abfSerial)));
    }
    giveFreeIds(unnumbered);
}

void AddressBook::writeIni(TAddressBookV2& book) const
{
    for (const AddressBookEntry* entry : entries) {
        TABItem& item = *book.AddObject(std::make_unique<TABItem>(categoryOfKind(entry->kind())));
        item.SetText(abfName, QStringToAnsi(entry->name()));
        item.SetText(abfComment, QStringToAnsi(entry->comment()));
        item.SetText(abfAddress, QStringToAnsi(entry->address()));
        item.SetText(abfLogin, QStringToAnsi(entry->login()));
        item.SetText(abfPassword, QStringToAnsi(entry->password()));
        item.SetText(abfSerial, QStringToAnsi(entry->serial()));
        item.SetInteger(abfPort, entry->port());
    }
}

bool AddressBook::exportIni(const QString& path, const QString& password)
{
    errorText.clear();
    TAddressBookV2 book(false);
    writeIni(book);
    // Written as the console writes it: plain or enciphered, in place of the
    // former file at once, and the user's alone.
    try {
        if (book.SaveToFile(QStringToAnsi(path), !password.isEmpty(), QStringToAnsi(password)))
            return true;
    } catch (const std::exception& error) {
        return failed(tr("%1 cannot be written (%2).").arg(path, AnsiToQString(error.what())));
    }
    return failed(tr("%1 cannot be written.").arg(path));
}
