/*
 * Keeps a list of address book items in step with the clients and reporting items of a project. An
 * item reads and writes its entity directly through a raw pointer, while the project owns the
 * entity once the item is inserted. Insertions and deletions therefore act on both sides, and the
 * base class versions are called directly where the project is already up to date. Loading fills
 * the project first and then wraps its entities; saving lets the project merge and then wraps what
 * it gained.
 */
#include "console/project/OAddressBookAdapter.h"

#include "commonlib/DebugDump.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ProjectArchive.h"
#include "commonlib/ZelFile.h"

#include "commonlib/AnsiText.h"

#include <QCoreApplication>

#include <algorithm>
#include <set>
#include <stdexcept>

uint8_t CategoryToObjectType(TABItemCategory category)
{
    switch (category) {
    case acFirewall:
        return 1;
    case acCollector:
        return kKindCollector;
    case acDatabase:
        return kKindDatabase;
    case acAutoreport:
        return kKindAutoreport;
    default:
        return kKindNone;
    }
}

// Not an exact inverse: every kind other than the three listed, kKindNone included, comes back as
// acFirewall.
TABItemCategory ObjectTypeToCategory(uint8_t kind)
{
    switch (kind) {
    case kKindCollector:
        return acCollector;
    case kKindDatabase:
        return acDatabase;
    case kKindAutoreport:
        return acAutoreport;
    default:
        return acFirewall;
    }
}

TABItemAdapter::TABItemAdapter(TABItemCategory category, TEntity* entity)
    : TABItem(category)
    , Entity(entity)
{
    // An entity passed in is borrowed and ownEntity_ stays empty, which is how InsertObject knows
    // there is nothing to hand to the project.
    if (Entity)
        return;
    const uint8_t kind = CategoryToObjectType(category);
    if (category == acFirewall)
        ownEntity_ = std::make_unique<TClient>(std::string());
    else if (kind != kKindNone)
        ownEntity_ = std::make_unique<TReportingItem>(kind, std::string());
    else
        ownEntity_ = std::make_unique<TEntity>(kind, std::string());
    Entity = ownEntity_.get();
}

std::string TABItemAdapter::GetText(int index) const
{
    switch (index) {
    case abfName:
        return Entity->Name();
    case abfComment:
        return Entity->Description;
    case abfAddress:
        return Entity->Address();
    case abfSerial:
        // Only a client has its serial shown; for other entities the text is empty.
        return dynamic_cast<const TClient*>(Entity) ? Entity->GetSerial() : std::string();
    case abfLogin:
        return Entity->Login();
    case abfPassword:
        return Entity->Password();
    default:
        return std::string();
    }
}

void TABItemAdapter::SetText(int index, const std::string& value)
{
    // The base item takes the value first, then the entity, which is what GetText reads back. An
    // index without a case leaves the entity unchanged.
    TABItem::SetText(index, value);
    switch (index) {
    case abfName:
        Entity->SetName(value);
        break;
    case abfComment:
        Entity->Description = value;
        break;
    case abfAddress:
        Entity->SetAddress(value);
        break;
    case abfSerial:
        if (dynamic_cast<TClient*>(Entity))
            Entity->SetSerial(value);
        break;
    case abfLogin:
        Entity->SetLogin(value);
        break;
    case abfPassword:
        Entity->SetPassword(value);
        break;
    default:
        break;
    }
}

int32_t TABItemAdapter::GetInteger(int index) const
{
    const auto* reporting = dynamic_cast<const TReportingItem*>(Entity);
    // -1 stands for "no value": the port of a firewall item gives -1, that of a reporting item
    // gives its Port.
    return index == abfPort && reporting ? reporting->Port : -1;
}

void TABItemAdapter::SetInteger(int index, int32_t value)
{
    TABItem::SetInteger(index, value);
    if (auto* reporting = dynamic_cast<TReportingItem*>(Entity); reporting && index == abfPort)
        reporting->Port = value;
}

void TABItemAdapter::Debug(int indent, TStringList& lines) const
{
    const std::string p = DebugIndent(indent);
    lines.Add(DebugHeader(indent, "TABItemAdapter"));
    lines.Add(p + "> inherited Debug");
    TABItem::Debug(indent + 1, lines);
    lines.Add(p + " Self.Entity");
    Entity->Debug(indent + 1, lines);
    lines.Add(p + "--");
}

TAddressBookAdapter::TAddressBookAdapter(bool autoManaged)
    : TAddressBookV2(autoManaged)
{
    DefaultNameKind = 2;
    CurrentFileName = GetDefaultFileName();
    // Entries another program removed leave the book with their entities.
    Project.OnBookChangedElsewhere = [this](const std::vector<TEntity*>& removed) {
        // Runs from the end because a deletion shifts the later items down. The base DeleteItem is
        // used so that the project is not altered item by item; the entities go in one call
        // afterwards, once no item points to them.
        for (int i = Count() - 1; i >= 0; --i)
            if (const auto* adapter = dynamic_cast<const TABItemAdapter*>(GetItem(i));
                adapter && std::find(removed.begin(), removed.end(), adapter->Entity) != removed.end())
                TAddressBookV2::DeleteItem(i);
        Project.RemoveEntities(removed);
    };
}

std::unique_ptr<TABItem> TAddressBookAdapter::NewItem(TABItemCategory category) const
{
    return std::make_unique<TABItemAdapter>(category);
}

void TAddressBookAdapter::Clear()
{
    // Items go before entities, since they hold raw pointers into the project.
    TAddressBookV2::Clear();
    Project.ClearEntities();
}

int TAddressBookAdapter::GetBookKind(const TPath& fileName) const
{
    TProjectArchive archive;
    if (!archive.Read(fileName.empty() ? GetDefaultFileName() : fileName))
        return 1;
    const TArchiveEntry* document = archive.FindByExtension(".rly");
    if (!document)
        return 0;
    // The marker is 9 characters long, so the kind is the byte at index 9, and the size test makes
    // sure it exists. A byte of 3 returns 3; a byte of 7 returns 0.
    if (document->Data.startsWith("!ENCRYPT=") && document->Data.size() > 9) {
        const int kind = static_cast<uint8_t>(document->Data[9]);
        return kind >= 2 && kind <= 4 ? kind : 0;
    }
    return document->Data.startsWith("<?xml") ? 1 : 0;
}

TABItem* TAddressBookAdapter::InsertObject(int index, std::unique_ptr<TABItem> item)
{
    if (auto* adapter = dynamic_cast<TABItemAdapter*>(item.get()); adapter && adapter->ownEntity_) {
        // Ownership moves to the project but the object stays where it is on the heap. An item
        // built around an existing entity skips this step, so that entity is not added twice.
        std::unique_ptr<TEntity> entity = std::move(adapter->ownEntity_);
        if (adapter->GetCategory() == acFirewall)
            Project.AddClient(std::unique_ptr<TClient>(static_cast<TClient*>(entity.release())));
        else
            Project.AddReportingItem(std::unique_ptr<TReportingItem>(static_cast<TReportingItem*>(entity.release())));
    }
    return TAddressBookV2::InsertObject(index, std::move(item));
}

void TAddressBookAdapter::DeleteItem(int index)
{
    // An index out of range is ignored, before either the project or the list is touched.
    if (index < 0 || index >= Count())
        return;
    if (auto* adapter = dynamic_cast<TABItemAdapter*>(GetItem(index))) {
        if (auto* client = dynamic_cast<TClient*>(adapter->Entity))
            Project.RemoveClient(client);   // freed here
        else if (auto* reporting = dynamic_cast<TReportingItem*>(adapter->Entity))
            Project.RemoveReportingItem(reporting);
    }
    TAddressBookV2::DeleteItem(index);
}

bool TAddressBookAdapter::LoadFromProject(const TProject* project, int maxFirewalls)
{
    // Emptied before the checks, so a refused project leaves an empty book rather than the
    // previous one.
    Clear();
    if (!project || project->Status() == psBadPassword || project->Status() == psNotLoaded)
        return false;
    return Load(project->FileName().Bytes(), project->Password(), maxFirewalls);
}

bool TAddressBookAdapter::Load(const TPath& fileName, const std::string& passPhrase, int maxFirewalls)
{
    const TPath file = FileToUse(fileName);
    // The phrase given wins; an auto-managed book falls back on its current one, and otherwise it
    // stays empty.
    std::string phrase = !passPhrase.empty() ? passPhrase : AutoManaged ? CurrentPassPhrase : std::string();
    if (phrase.empty() && IsProjectEncrypted(file))
        phrase = "\r";   // no real pass phrase: the load reports a wrong one
    Clear();
    const int32_t status = Project.Load(file, phrase);
    const bool unread = status == psTooRecent || status == psCorrupted;
    // Set again by every load, so loading a readable file lifts the refusal that Save bases on it.
    unreadFile_ = unread ? AbsoluteFilePath(file) : TPath();
    // These outcomes return true with an empty book, and the current file and pass phrase are not
    // updated below.
    if (status == psNotLoaded || status == psTooRecent || status == psCorrupted) {
        Project.ClearEntities();
        return true;
    }
    if (status > 0 || status < psCorrupted) {
        Project.ClearEntities();
        return false;
    }
    const bool encrypted = IsEncryptedBook(file);
    // Keeps the "\r" placeholder or a rejected phrase from being stored as CurrentPassPhrase.
    if (!encrypted || status == psBadPassword)
        phrase.clear();
    if (status == psLoaded) {
        // The base Clear empties only the items; the override would also discard the entities just
        // loaded.
        TAddressBookV2::Clear();
        int served = 0;
        for (TEntity* entity : Project.Reportings().Items()) {
            TAddressBookV2::InsertObject(Count(), std::make_unique<TABItemAdapter>(ObjectTypeToCategory(entity->ObjectType()), entity));
            // Lets the window repaint every 32 items, counted across both loops, while user input
            // waits so that nobody acts on a half-filled book.
            if (++served % 32 == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        int clients = 0;
        for (TClient* client : Project.Clients().Items()) {
            // A negative limit means no limit and 0 shows no firewall. Reporting items do not
            // count towards it.
            if (maxFirewalls >= 0 && clients >= maxFirewalls)
                break;
            TAddressBookV2::InsertObject(Count(), std::make_unique<TABItemAdapter>(acFirewall, client));
            ++clients;
            if (++served % 32 == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    if (AutoManaged) {
        CurrentFileName = file;
        CurrentPassPhrase = phrase;
        CurrentEncrypted = encrypted;
    }
    return status == psLoaded;
}

bool TAddressBookAdapter::Save(const TPath& fileName, bool encrypt, const std::string& passPhrase)
{
    const TPath file = FileToUse(fileName);
    // Without encryption the phrase is empty even if one was passed in.
    const std::string phrase
        = encrypt ? (!passPhrase.empty() ? passPhrase : AutoManaged ? CurrentPassPhrase : std::string()) : std::string();
    std::string error;
    // The error, or the warning of a refusal (a read-only file), that ended the save.
    Project.OnMessage = [&error](const std::string& text, int kind) {
        if (kind == 1 || kind == 2)
            error = text;
    };
    // A book this program could not read is not written over.
    if (!unreadFile_.empty() && AbsoluteFilePath(file) == unreadFile_ && SafeFileExists(file))
        throw std::runtime_error(PathToAnsi(file) + " cannot be read by this program; it was not written over.");
    const bool saved = Project.Save(file, phrase);   // which also re-enciphers the ".vie" and ".dsk" entries
    Project.OnMessage = nullptr;
    if (!saved)
        throw std::runtime_error(error.empty() ? "Cannot write " + PathToAnsi(file) : error);
    // Runs only after a successful save, when the merge may have brought in entities that have no
    // item yet.
    WrapTakenEntities();
    if (AutoManaged) {
        CurrentEncrypted = encrypt;
        CurrentPassPhrase = phrase;
    }
    return true;
}

void TAddressBookAdapter::WrapTakenEntities()
{
    // Matches by pointer, not by name, so two entities with the same name each get an item. New
    // items go to the end of the book, reporting items before clients.
    std::set<const TEntity*> wrapped;
    for (int i = 0; i < Count(); ++i)
        if (const auto* adapter = dynamic_cast<const TABItemAdapter*>(GetItem(i)))
            wrapped.insert(adapter->Entity);
    for (TEntity* entity : Project.Reportings().Items())
        if (!wrapped.count(entity))
            TAddressBookV2::InsertObject(Count(), std::make_unique<TABItemAdapter>(ObjectTypeToCategory(entity->ObjectType()), entity));
    for (TClient* client : Project.Clients().Items())
        if (!wrapped.count(client))
            TAddressBookV2::InsertObject(Count(), std::make_unique<TABItemAdapter>(acFirewall, client));
}
