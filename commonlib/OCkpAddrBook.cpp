#include "commonlib/OCkpAddrBook.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/ScratchFolder.h"
#include "commonlib/ZelCrypto.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

namespace {

// By category: the section of the document and the element of one item.
constexpr std::array<std::string_view, kABItemCategoryCount> SectionNames{"Clients", "LogdeskClients",
                                                                          "LogdeskClients", "LogdeskClients"};
constexpr std::array<std::string_view, kABItemCategoryCount> ItemTags{"Client", "Collector", "Database", "Autoreport"};
constexpr std::array<int, kABItemCategoryCount> ObjectTypes{1, 40, 41, 42};
constexpr std::string_view DocumentExtension = ".rly";
// The settings entries that are enciphered under the document's pass phrase.
constexpr std::array<std::string_view, 2> SettingsExtensions{".vie", ".dsk"};

std::vector<TZelXmlNode*> Children(const TZelXmlNode& node, const std::string& name)
{
    std::vector<TZelXmlNode*> list;
    node.GetChildren(name, list);
    return list;
}

std::optional<int32_t> ElementIdOf(const TZelXmlNode& element)
{
    if (!element.FindChild("Id"))
        return std::nullopt;
    return element.ReadInteger("Id", 0);
}

std::optional<int32_t> ItemElementId(const TABItem& item)
{
    const auto* ckp = dynamic_cast<const TCkpABItem*>(&item);
    return ckp ? ckp->ElementId : std::nullopt;
}

void SetItemElementId(TABItem& item, int32_t id)
{
    if (auto* ckp = dynamic_cast<TCkpABItem*>(&item))
        ckp->ElementId = id;
}

// The key by which a save tells the elements of a category apart: the Id, or
// the name in upper case where there is no Id.
std::string NameKey(const std::string& name, int category)
{
    return std::to_string(category) + ":n" + UpperCaseStr(name);
}

std::string NameKey(const TZelXmlNode& element, int category)
{
    return NameKey(element.ReadString("Name", std::string()), category);
}

std::string IdKey(int32_t id, int category)
{
    return std::to_string(category) + ":i" + std::to_string(id);
}

std::string ElementKey(const TZelXmlNode& element, int category)
{
    const std::optional<int32_t> id = ElementIdOf(element);
    return id ? IdKey(*id, category) : NameKey(element, category);
}

// Whether the keys name the element, by its key or by its name.
bool KnownElement(const std::set<std::string>& keys, const TZelXmlNode& element, int category)
{
    return keys.count(ElementKey(element, category)) || keys.count(NameKey(element, category));
}

template <class Visit>
void ForEachBookElement(const TZelXmlNode& root, Visit visit)
{
    for (int c = 0; c < kABItemCategoryCount; ++c)
        if (const TZelXmlNode* section = root.FindChild(std::string(SectionNames[c])))
            for (const TZelXmlNode* element : Children(*section, std::string(ItemTags[c])))
                visit(*element, c);
}

// The Ids of the topology's objects below node, at any depth of sub-topologies.
void CollectObjectIds(const TZelXmlNode& node, std::set<int32_t>& ids)
{
    for (const auto& child : node.Children) {
        if (child->Name == "Object" && child->FindChild("Id"))
            ids.insert(child->ReadInteger("Id", 0));
        CollectObjectIds(*child, ids);
    }
}

void ReadItem(const TZelXmlNode& element, TABItem& item)
{
    if (const std::optional<int32_t> id = ElementIdOf(element))
        SetItemElementId(item, *id);
    const TABItemCategory category = item.GetCategory();
    item.SetText(abfName, element.ReadString("Name", std::string()));
    item.SetText(abfAddress, element.ReadString("Address", std::string()));
    const TZelXmlNode* comment = element.FindChild("Comment");
    item.SetText(abfComment, comment ? comment->ReadLines("line") : std::string());
    item.SetText(abfLogin, element.ReadString("Login", std::string()));
    item.SetText(abfPassword, element.ReadString("Password", std::string()));
    if (category == acFirewall) {
        if (const TZelXmlNode* attributs = element.FindChild("Attributs"))
            for (const TZelXmlNode* attribut : Children(*attributs, "Attribut"))
                if (SameText(attribut->ReadString("Name", std::string()), "Serial"))
                    item.SetText(abfSerial, attribut->ReadString("Value", std::string()));
        return;
    }
    // A database entry without a port takes the server's default one.
    item.SetInteger(abfPort, element.ReadInteger("Port", category == acDatabase ? 0 : 1380));
}

// The values an element of the item's category keeps (those WriteItem writes), as one number.
int32_t ItemPrint(const TABItem& item)
{
    const TABItemCategory category = item.GetCategory();
    std::string text;
    for (int field : {abfName, abfAddress, abfComment, abfLogin, abfPassword})
        if (category != acAutoreport || (field != abfLogin && field != abfPassword))
            text += item.GetText(field) + '\n';
    if (category == acFirewall)
        text += item.GetText(abfSerial);
    else if (category != acAutoreport)
        text += std::to_string(item.GetInteger(abfPort));
    return static_cast<int32_t>(crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

// The book's values of an element as one number (ItemPrint of the item it reads as).
int32_t ElementPrint(const TZelXmlNode& element, int category)
{
    TCkpABItem probe(static_cast<TABItemCategory>(category));
    ReadItem(element, probe);
    return ItemPrint(probe);
}

// A diagram of a topology of the console: "<topology Id>.grp".
bool IsDiagramEntry(const std::string& name)
{
    const size_t dot = name.size() >= 5 ? name.size() - 4 : 0;
    return dot > 0 && SameText(std::string_view(name).substr(dot), ".grp")
           && std::all_of(name.begin(), name.begin() + long(dot), [](char c) { return c >= '0' && c <= '9'; });
}

// The diagram enciphered under the key of the former pass phrase (the console
// enciphers its diagrams also without one), enciphered under the new one;
// false when it does not read under the former.
bool ReEncipherDiagram(TArchiveEntry& entry, const std::string& former, const std::string& phrase,
                       const TScratchFolder& dir)
{
    const TPath enciphered = QStringToPath(dir.filePath(QStringLiteral("diagram.grp")));
    const TPath again = QStringToPath(dir.filePath(QStringLiteral("diagram-again.grp")));
    ExtractEntryTo(entry, enciphered);
    std::vector<uint8_t> bytes;
    std::string text, error;
    try {
        if (!DecryptFileToBuffer(StoredCipherIV(TCipherUse::UserFile), StringToKeyBlock(former), enciphered, bytes)
            || !EncryptBufferToFile(StoredCipherIV(TCipherUse::UserFile), StringToKeyBlock(phrase), bytes, again)
            || !ReadFileBytes(again, text, &error))
            return false;
    } catch (const ECryptoError&) {
        return false;
    }
    entry.Data = QByteArray::fromStdString(text);
    return true;
}

// The settings entries and the diagrams of the archive, stored under the
// former pass phrase, stored under the new one; an entry that does not read
// under the former phrase stays as it is.
void ReEncipherProtectedEntries(TProjectArchive& archive, const std::string& former, const std::string& phrase,
                        const TScratchFolder& dir)
{
    if (former == phrase)
        return;
    for (TArchiveEntry& entry : archive.Entries) {
        const std::string& name = entry.Name;
        if (IsDiagramEntry(name)) {
            if (!ReEncipherDiagram(entry, former, phrase, dir))
                DebugTrace("TAddressBookV2Ckp: the diagram " + name + " does not read under the former pass phrase", 0,
                           false);
            continue;
        }
        const bool settings = std::any_of(SettingsExtensions.begin(), SettingsExtensions.end(), [&name](auto ext) {
            return name.size() >= ext.size() && SameText(std::string_view(name).substr(name.size() - ext.size()), ext);
        });
        TZelXmlFiller xml;
        if (settings && ReadProjectDocument(entry, former, xml, QStringToPath(dir.path())) == psLoaded)
            entry.Data = XmlDocumentBytes(xml, phrase);
    }
}

void WriteItem(TZelXmlNode& element, TABItem& item)
{
    const TABItemCategory category = item.GetCategory();
    element.WriteString("Name", item.GetText(abfName));
    element.WriteString("Address", item.GetText(abfAddress));
    element.WriteLines("Comment", "line", item.GetText(abfComment));
    if (!element.FindChild("Enabled"))   // a console's disabled appliance stays disabled
        element.WriteInteger("Enabled", 1);
    if (const std::optional<int32_t> id = ItemElementId(item))
        element.WriteInteger("Id", *id);
    else if (!element.FindChild("Id"))
        element.WriteInteger("Id", TAddressBookV2Ckp::ItemId(item));
    if (category != acAutoreport) {
        element.WriteString("Login", item.GetText(abfLogin));
        element.WriteString("Password", item.GetText(abfPassword));
    }
    if (category == acFirewall) {
        TZelXmlNode& attributs = *element.FindChild("Attributs", true);
        TZelXmlNode* serial = nullptr;
        for (TZelXmlNode* attribut : Children(attributs, "Attribut"))
            if (SameText(attribut->ReadString("Name", std::string()), "Serial"))
                serial = attribut;
        if (!serial)
            serial = attributs.AddChild("Attribut");
        serial->WriteString("Name", "Serial");
        serial->WriteString("Value", item.GetText(abfSerial));
    } else {
        element.WriteInteger("ObjectType", ObjectTypes[category]);
        if (category == acCollector || category == acDatabase)
            element.WriteInteger("Port", item.GetInteger(abfPort));
    }
    SetItemElementId(item, element.ReadInteger("Id", 0));
}

} // namespace

std::set<std::string> BookElementKeys(const TZelXmlNode& root)
{
    std::set<std::string> keys;
    ForEachBookElement(root, [&keys](const TZelXmlNode& element, int c) { keys.insert(ElementKey(element, c)); });
    return keys;
}

std::string BookElementKey(const std::string& tag, int32_t id)
{
    const auto tagAt = std::find(ItemTags.begin(), ItemTags.end(), tag);
    return IdKey(id, static_cast<int>(tagAt - ItemTags.begin()));
}

int32_t BookElementPrint(const TZelXmlNode& element)
{
    const auto tagAt = std::find(ItemTags.begin(), ItemTags.end(), element.Name);
    return ElementPrint(element, static_cast<int>(tagAt - ItemTags.begin()));
}

std::map<std::string, int32_t> BookElementPrints(const TZelXmlNode& root)
{
    std::map<std::string, int32_t> prints;
    ForEachBookElement(root, [&prints](const TZelXmlNode& element, int c) {
        prints[ElementKey(element, c)] = ElementPrint(element, c);
    });
    return prints;
}

std::vector<const TZelXmlNode*> BookElementsAddedSince(const TZelXmlNode& root, const std::set<std::string>& known)
{
    std::vector<const TZelXmlNode*> added;
    ForEachBookElement(root, [&](const TZelXmlNode& element, int c) {
        if (!KnownElement(known, element, c))
            added.push_back(&element);
    });
    return added;
}

std::set<int32_t> DocumentEntityIds(const TZelXmlNode& root)
{
    std::set<int32_t> ids;
    ForEachBookElement(root, [&ids](const TZelXmlNode& element, int) {
        if (const std::optional<int32_t> id = ElementIdOf(element))
            ids.insert(*id);
    });
    if (const TZelXmlNode* topology = root.FindChild("Topology"))
        CollectObjectIds(*topology, ids);
    return ids;
}

void TCkpABItem::Assign(const TABItem& source)
{
    TABItem::Assign(source);
    if (const auto* ckp = dynamic_cast<const TCkpABItem*>(&source))
        ElementId = ckp->ElementId;
}

std::unique_ptr<TABItem> TAddressBookV2Ckp::NewItem(TABItemCategory category) const
{
    return std::make_unique<TCkpABItem>(category);
}

TAddressBookV2Ckp::TAddressBookV2Ckp(bool autoManaged, const TPath& projectFileName)
    : TAddressBookV2(autoManaged)
    , ProjectFileName(projectFileName)
{
    DefaultNameKind = 2;
    CurrentFileName = AbsoluteFilePath(GetDefaultFileName());
    FileFormatVersion = ReadFileFormatVersion();
}

int TAddressBookV2Ckp::GetBookKind(const TPath& fileName) const
{
    TProjectArchive archive;
    if (!archive.Read(FileToUse(fileName)))
        return 4;
    const TArchiveEntry* document = archive.FindByExtension(std::string(DocumentExtension));
    return document && !document->Data.startsWith("!ENCRYPT=") ? 1 : 4;
}

void TAddressBookV2Ckp::ReadBook(const TZelXmlNode& root, int maxFirewalls)
{
    Clear();
    dropped_.clear();
    // The log analyser's servers first, then the appliances, as the console lists them.
    for (int c : {acCollector, acDatabase, acAutoreport, acFirewall}) {
        const TZelXmlNode* section = root.FindChild(std::string(SectionNames[c]));
        if (!section)
            continue;
        int read = 0;
        for (const TZelXmlNode* element : Children(*section, std::string(ItemTags[c]))) {
            if (c == acFirewall && maxFirewalls >= 0 && read++ >= maxFirewalls)
                break;
            ReadItem(*element, *AddObject(NewItem(static_cast<TABItemCategory>(c))));
        }
    }
    RememberElements(root, maxFirewalls);
}

void TAddressBookV2Ckp::RememberElements(const TZelXmlNode& root, int maxFirewalls)
{
    knownKeys_.clear();
    unreadKeys_.clear();
    int read = 0;
    ForEachBookElement(root, [&](const TZelXmlNode& element, int c) {
        const bool unread = c == acFirewall && maxFirewalls >= 0 && read++ >= maxFirewalls;
        (unread ? unreadKeys_ : knownKeys_).insert(ElementKey(element, c));
    });
    RememberPrints(root);
}

void TAddressBookV2Ckp::RememberPrints(const TZelXmlNode& root)
{
    readPrints_.clear();
    ForEachBookElement(root, [this](const TZelXmlNode& element, int c) {
        if (const std::string key = ElementKey(element, c); knownKeys_.count(key))
            readPrints_[key] = ElementPrint(element, c);
    });
}

void TAddressBookV2Ckp::StartEmpty(const TPath& fileName, const std::string& passPhrase)
{
    Clear();
    XmlFiller.Clear();
    FileFormatVersion = -1;
    readPassPhrase_ = passPhrase;
    readFileName_ = AbsoluteFilePath(fileName);
    readNoDocument_ = true;
    knownKeys_.clear();
    unreadKeys_.clear();
    readPrints_.clear();
    dropped_.clear();
}

int32_t TAddressBookV2Ckp::ReadProjectFile(const TPath& fileName, const std::string& passPhrase,
                                           int maxFirewalls)
{
    if (!QFile::exists(PathToQString(fileName)))
        return psNotLoaded;
    TProjectArchive archive;
    if (!archive.Read(fileName))
        return psCorrupted;
    const TArchiveEntry* document = archive.FindByExtension(std::string(DocumentExtension));
    if (!document) {   // saving adds the document beside the entries there are
        StartEmpty(fileName, passPhrase);
        return psLoaded;
    }
    try {
        // Read aside first: the book and its document change only when the file reads as a book.
        TScratchFolder dir;
        TZelXmlFiller read;
        const int32_t status = ReadProjectDocument(*document, passPhrase, read, QStringToPath(dir.path()));
        if (status != psLoaded)
            return status;
        const TZelXmlNode* general = read.Root()->FindChild("General");
        if (general && general->ReadInteger("FileFormatVersion", -1) > kProjectFormatVersion)
            return psTooRecent;
        if (ReadProjectDocument(*document, passPhrase, XmlFiller, QStringToPath(dir.path())) != psLoaded)
            return psCorrupted;
    } catch (const std::exception& e) {
        DebugTrace("TAddressBookV2Ckp.ReadProjectFile: " + PathToAnsi(fileName) + ": " + e.what(), 0, false);
        return psCorrupted;
    }
    FileFormatVersion = ReadFileFormatVersion();
    // A plain document reads under any phrase: the book's own protection is then none.
    readPassPhrase_ = document->Data.startsWith("!ENCRYPT=") ? passPhrase : std::string();
    readFileName_ = AbsoluteFilePath(fileName);
    readNoDocument_ = false;
    ReadBook(*XmlFiller.Root(), maxFirewalls);
    return psLoaded;
}

bool TAddressBookV2Ckp::Load(const TPath& fileName, const std::string& passPhrase, int maxFirewalls)
{
    const TPath file = FileToUse(fileName);
    const std::string phrase = !passPhrase.empty() ? passPhrase : AutoManaged ? CurrentPassPhrase : std::string();
    const int32_t status = ReadProjectFile(file, phrase, maxFirewalls);
    if (status != psLoaded && status != psNotLoaded)
        return false;
    if (status == psNotLoaded)   // a new book
        StartEmpty(file, std::string());
    if (AutoManaged) {
        CurrentFileName = file;
        CurrentEncrypted = status == psLoaded && IsEncryptedBook(file);
        CurrentPassPhrase = CurrentEncrypted ? phrase : std::string();
    }
    return true;
}

bool TAddressBookV2Ckp::Save(const TPath& fileName, bool encrypt, const std::string& passPhrase)
{
    const TPath file = FileToUse(fileName);
    const std::string phrase
        = encrypt ? (!passPhrase.empty() ? passPhrase : AutoManaged ? CurrentPassPhrase : std::string()) : std::string();
    if (!SaveToProjectFile(file, phrase))
        throw std::runtime_error(SaveError);
    if (AutoManaged) {
        CurrentEncrypted = !phrase.empty();
        CurrentPassPhrase = phrase;
    }
    return true;
}

int32_t TAddressBookV2Ckp::ReadFileFormatVersion() const
{
    const TZelXmlNode* general = XmlFiller.Root()->FindChild("General");
    return general ? general->ReadInteger("FileFormatVersion", -1) : -1;
}

int32_t TAddressBookV2Ckp::ItemId(const TABItem& item)
{
    const std::string text = item.GetText(abfName) + item.GetText(abfAddress) + item.GetText(abfComment)
                             + item.GetText(abfSerial) + item.GetText(abfLogin) + item.GetText(abfPassword)
                             + std::to_string(item.GetInteger(abfPort)) + std::to_string(item.GetCategory());
    return static_cast<int32_t>(~crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

bool TAddressBookV2Ckp::SaveAs(const TPath& fileName, const std::string& passPhrase)
{
    CurrentFileName = fileName.empty() ? GetDefaultFileName() : fileName;
    CurrentPassPhrase = passPhrase;
    return SaveCurrent();
}

void TAddressBookV2Ckp::WriteBook(TZelXmlFiller& filler)
{
    TZelXmlNode& root = *filler.Root();
    TZelXmlNode& general = *root.FindChild("General", true);
    general.WriteString("Name", "AddressBook");
    general.WriteInteger("FileFormatVersion", kProjectFormatVersion);
    TZelXmlNode& topology = *root.FindChild("Topology", true);
    topology.WriteString("Name", "Root");
    topology.WriteInteger("Id", 0);
    // One Id space for the whole document: a new item takes none that an
    // element of any section or an object of the topology holds.
    std::set<int32_t> taken = DocumentEntityIds(root);
    dropped_.clear();
    std::vector<const TABItem*> removed;   // by another program since the read
    for (int c = 0; c < kABItemCategoryCount; ++c) {
        const auto category = static_cast<TABItemCategory>(c);
        TZelXmlNode& section = *root.FindChild(std::string(SectionNames[c]), true);
        std::vector<TABItem*> open;   // the items of the category without their element yet
        for (int i = 0; i < Count(); ++i)
            if (GetItem(i)->GetCategory() == category)
                open.push_back(GetItem(i));
        auto take = [&open](const auto& matches) -> TABItem* {
            const auto found = std::find_if(open.begin(), open.end(), matches);
            if (found == open.end())
                return nullptr;
            TABItem* item = *found;
            open.erase(found);
            return item;
        };
        std::vector<TZelXmlNode*> known;
        std::set<const TZelXmlNode*> readByName;   // read without Id, given one by another program since
        for (TZelXmlNode* element : Children(section, std::string(ItemTags[c]))) {
            const std::string key = ElementKey(*element, c);
            if (KnownElement(knownKeys_, *element, c)) {
                if (!knownKeys_.count(key))
                    readByName.insert(element);
                known.push_back(element);
                continue;
            }
            if (!unreadKeys_.count(key))   // added by another program since the read: it joins the book
                ReadItem(*element, *AddObject(NewItem(category)));
        }
        std::vector<std::pair<TZelXmlNode*, TABItem*>> matched;
        for (TZelXmlNode*& element : known) {
            const std::optional<int32_t> id = ElementIdOf(*element);
            if (TABItem* item = id ? take([&id](const TABItem* i) { return ItemElementId(*i) == id; }) : nullptr) {
                matched.emplace_back(element, item);
                element = nullptr;
            }
        }
        for (TZelXmlNode* element : known) {
            if (!element)
                continue;
            const bool byName = !ElementIdOf(*element) || readByName.count(element);
            const std::string name = element->ReadString("Name", std::string());
            TABItem* item = take([&](const TABItem* i) {
                return SameText(i->GetText(abfName), name) && (byName || !ItemElementId(*i));
            });
            if (item)
                matched.emplace_back(element, item);
            else   // the book's no more
                section.RemoveChild(element);
        }
        for (auto& [element, item] : matched) {
            // An entry this book left as it read it, which another program changed
            // since, keeps that program's values, and the book takes them.
            const auto read = readPrints_.find(ElementKey(*element, c));
            if (read != readPrints_.end() && ItemPrint(*item) == read->second && ElementPrint(*element, c) != read->second)
                ReadItem(*element, *item);
            else
                WriteItem(*element, *item);
            taken.insert(element->ReadInteger("Id", 0));
        }
        for (TABItem* item : open) {
            // Read from an element that is gone now (one without Id is known by
            // its name), and left as it was read.
            const std::optional<int32_t> elementId = ItemElementId(*item);
            auto read = elementId ? readPrints_.find(IdKey(*elementId, c)) : readPrints_.end();
            if (read == readPrints_.end())
                read = readPrints_.find(NameKey(item->GetText(abfName), c));
            if (read != readPrints_.end() && ItemPrint(*item) == read->second) {
                removed.push_back(item);
                continue;
            }
            int32_t id = ItemElementId(*item).value_or(ItemId(*item));
            while (taken.count(id))
                ++id;
            SetItemElementId(*item, id);
            taken.insert(id);
            TZelXmlNode& element = *section.AddChild(std::string(ItemTags[c]));
            element.WriteInteger("Id", id);   // also for an item of another class, which keeps no Id
            WriteItem(element, *item);
        }
    }
    for (const TABItem* item : removed)
        dropped_.push_back(TakeItem(item));
}

bool TAddressBookV2Ckp::SaveToProjectFile(const TPath& fileName, const std::string& passPhrase)
{
    if (AutoManaged) {
        CurrentFileName = !fileName.empty() ? fileName : !ProjectFileName.empty() ? ProjectFileName : GetDefaultFileName();
        CurrentPassPhrase = passPhrase;
        CurrentEncrypted = true;
    }
    const TPath archiveName = AutoManaged ? CurrentFileName : (fileName.empty() ? GetDefaultFileName() : fileName);
    const std::string phrase = AutoManaged ? CurrentPassPhrase : passPhrase;
    SaveError.clear();
    try {
        const QString archivePath = PathToQString(archiveName);
        if (const std::string refused = ReadOnlyFileRefusal(archiveName); !refused.empty())
            throw std::runtime_error(refused);
        // Held from reading the document as it is now to the rename of the new archive.
        const TFileSaveLock lock(archiveName);
        if (!lock.IsLocked())
            throw std::runtime_error(lock.Error());
        TProjectArchive archive;
        const bool exists = QFile::exists(archivePath);
        if (exists && !archive.Read(archiveName))
            throw std::runtime_error(PathToAnsi(archiveName) + " is no project archive");
        // The copy holds the former book's passwords: it is kept only while
        // they are protected as the new book's are.
        bool otherProtection = false;
        TScratchFolder dir;
        // The document keeps its entry; a new one is named after the archive.
        const TArchiveEntry* former = archive.FindByExtension(std::string(DocumentExtension));
        const std::string documentName = former ? former->Name
                                                : QFileInfo(archivePath).completeBaseName().toStdString()
                                                      + std::string(DocumentExtension);
        const TPath absoluteName = AbsoluteFilePath(archiveName);
        if (former) {   // a document this program cannot read in full is not written over
            TZelXmlFiller formerDocument;
            const bool enciphered = former->Data.startsWith("!ENCRYPT=");
            const bool sameFile = absoluteName == readFileName_;
            // The document another program wrote where this book found none (or read none at all).
            const bool joined = readFileName_.empty() || (sameFile && readNoDocument_);
            const bool readHere = sameFile && !joined;
            // Any other document is read plain, or under the phrase it is to be written with.
            const std::string formerPhrase = readHere ? readPassPhrase_ : enciphered ? phrase : std::string();
            const int32_t status = ReadProjectDocument(*former, formerPhrase, formerDocument, QStringToPath(dir.path()));
            otherProtection = !enciphered ? !phrase.empty() : readHere ? readPassPhrase_ != phrase : status != psLoaded;
            const TZelXmlNode* general = status == psLoaded ? formerDocument.Root()->FindChild("General") : nullptr;
            if (general && general->ReadInteger("FileFormatVersion", -1) > kProjectFormatVersion)
                throw std::runtime_error(PathToAnsi(archiveName) + " is of a more recent format");
            if (joined && status != psLoaded)
                throw std::runtime_error("The book another program wrote in " + PathToAnsi(archiveName)
                                         + " does not read under the pass phrase of this save; it was not written");
            // The book's own file, or the one it joins: merged into its document as it is now.
            if ((readHere || joined)
                && (status != psLoaded
                    || ReadProjectDocument(*former, formerPhrase, XmlFiller, QStringToPath(dir.path())) != psLoaded))
                throw std::runtime_error("The document of " + PathToAnsi(archiveName)
                                         + " no longer reads under the pass phrase it was read with");
        }
        TZelXmlFiller& filler = XmlFiller;
        filler.SetFilename(QStringToPath(dir.filePath(QFileInfo(QString::fromStdString(documentName)).fileName())));
        WriteBook(filler);
        archive.Put(documentName, XmlDocumentBytes(filler, phrase));
        ReEncipherProtectedEntries(archive, readPassPhrase_, phrase, dir);
        // Only a former book this save read and took is kept as the copy: a
        // refused save leaves the copy of the last good one.
        // The copy lies beside the file itself, where its lock and new content
        // are, also when the name given is a symbolic link to it.
        const TPath copyName = FinalFilePath(archiveName).WithSuffix(".bak");
        std::string reason;
        if (exists && !CopyFileChecked(archiveName, copyName, reason))
            throw std::runtime_error("Cannot copy " + PathToAnsi(archiveName) + " to " + PathToAnsi(copyName) + ": " + reason
                                     + "; nothing was written");
        archive.Write(archiveName);
        if (exists && otherProtection && !QFile::remove(PathToQString(copyName)))
            throw std::runtime_error("The book is saved, but its former copy " + PathToAnsi(copyName) + " cannot be removed");
        readPassPhrase_ = phrase;
        readFileName_ = absoluteName;
        readNoDocument_ = false;
        knownKeys_.clear();
        for (const std::string& key : BookElementKeys(*filler.Root()))
            if (!unreadKeys_.count(key))
                knownKeys_.insert(key);
        RememberPrints(*filler.Root());
        return true;
    } catch (const std::exception& e) {
        SaveError = e.what();
        DebugTrace(std::string("TAddressBookV2Ckp.SaveToProjectFile: ") + e.what(), 0, false);
        return false;
    }
}
