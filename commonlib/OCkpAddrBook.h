#pragma once

// The address book written in project form: a project archive whose
// document holds the appliance entries as project clients and the servers
// of the log analyser as reporting items. The console, the log analyser and
// the monitor read and write this form through this unit alone.

#include "commonlib/OAddressBookV2.h"
#include "commonlib/ProjectArchive.h"

#include "commonlib/ZelXML.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The book's elements of a project document (the clients and the log
// analyser's servers) by the keys a save tells them apart with: the section
// and the Id, or the name where an element has none.
std::set<std::string> BookElementKeys(const TZelXmlNode& root);
// The book's elements of the document that none of the keys names (by Id or
// by name): those another program added since the document of the keys was read.
std::vector<const TZelXmlNode*> BookElementsAddedSince(const TZelXmlNode& root, const std::set<std::string>& known);
// The key BookElementKeys gives the book's element of that tag ("Client",
// "Collector", "Database", "Autoreport") and Id.
std::string BookElementKey(const std::string& tag, int32_t id);
// What the programs that share the book keep of the entry of a book's element
// (its name, address, comment, login, password, serial or port), as one number.
int32_t BookElementPrint(const TZelXmlNode& element);
// That of each of the document's book elements, by key (BookElementKeys).
std::map<std::string, int32_t> BookElementPrints(const TZelXmlNode& root);
// The Ids of the document's entities: the book's elements of every section
// and the objects of the topology and its sub-topologies (a topology's own Id
// is of another kind).
std::set<int32_t> DocumentEntityIds(const TZelXmlNode& root);

// An item of the project form: the Id of the element it was read from or
// written to, by which a save finds that element again.
class TCkpABItem : public TABItem {
public:
    using TABItem::TABItem;
    std::optional<int32_t> ElementId;
    // Copies the element's Id too when the source is of this class.
    void Assign(const TABItem& source) override;
};

class TAddressBookV2Ckp : public TAddressBookV2 {
public:
    TAddressBookV2Ckp(bool autoManaged, const TPath& projectFileName);

    TZelXmlFiller XmlFiller;        // the project document read last or being built
    int32_t FileFormatVersion = -1; // "General/FileFormatVersion" of the document, -1 when none
    TPath ProjectFileName;

    // The document of the archive: 4 when it is enciphered, and also for a
    // file that is no archive yet (a new book is enciphered); 1 when plain.
    int GetBookKind(const TPath& fileName) const override;

    // Reads the book from the project file under the pass phrase (none for
    // a plain document): the clients (at most maxFirewalls, -1 for no limit)
    // and the reporting items become the items, and the document is kept so
    // that a save merges into it. An archive without a document is an empty
    // book. psLoaded; psNotLoaded (no such file); psBadPassword; psTooRecent
    // (a format version above 2); psCorrupted (no archive, or no well-formed
    // document). Only psLoaded changes the book; the file is never written.
    int32_t ReadProjectFile(const TPath& fileName, const std::string& passPhrase, int maxFirewalls);
    // Through the project form, for the editor: Load is true for psLoaded,
    // and for psNotLoaded with the book emptied (a new book); Save writes the
    // project file (SaveToProjectFile) and raises std::runtime_error with
    // SaveError when that fails, as the "[BOOK]" form's save does.
    bool Load(const TPath& fileName, const std::string& passPhrase, int maxFirewalls) override;
    bool Save(const TPath& fileName, bool encrypt, const std::string& passPhrase) override;

    bool SaveAs(const TPath& fileName, const std::string& passPhrase);
    bool SaveCurrent() { return SaveToProjectFile(CurrentFileName, CurrentPassPhrase); }
    // Takes the book's save lock (TFileSaveLock), reads and checks a former
    // archive, copies it to "<archive>.bak" once the save goes on (a refused
    // save leaves that copy as it was), then writes the document into the
    // archive (its other entries stay, and its enciphered settings entries
    // ".vie" and ".dsk" follow a new pass phrase); false on any error, the
    // former archive then left as it was. A file that is no archive is not
    // written over. Saving the file that was read merges into its document as
    // it is now (see WriteBook), so that what another program wrote meanwhile
    // stays; a document there that no longer reads under the pass phrase it
    // was read with is not written over. A book that found no document in
    // the file (or read none at all) joins the document another program wrote
    // there since: it must read under the pass phrase of the save, or the
    // file is not written over. SaveError says why a save failed.
    bool SaveToProjectFile(const TPath& fileName, const std::string& passPhrase);
    // Why the last save failed (no lock, no archive, a document that does not
    // read, a write error); empty after a successful one.
    std::string SaveError;
    // Merges the book into the document. An element is the item's of the
    // same Id (the item's ElementId), or of the same name where either has no
    // Id. An element read last and now the book's no more is removed; one
    // added since (by another program) is kept and its item joins the book;
    // one another program changed since, whose item the book left as it read
    // it, keeps that program's values, which the item takes; one left unread
    // (beyond maxFirewalls) stays as it is. An item whose element another
    // program removed since, and which the book left as it read it, leaves
    // the book (DroppedItems); one the book changed is written again. What
    // the book does not know in an element stays. New items are appended,
    // with an Id that nothing of the document holds (no element of any
    // section, no object of the topology).
    void WriteBook(TZelXmlFiller& filler);
    // The items the last WriteBook took out of the book, category by category:
    // another program removed their entries. They stay valid until the book
    // is read or written again.
    const std::vector<std::unique_ptr<TABItem>>& DroppedItems() const { return dropped_; }
    // The signed CRC-32 of the item's texts, port and category.
    static int32_t ItemId(const TABItem& item);

protected:
    std::unique_ptr<TABItem> NewItem(TABItemCategory category) const override;

private:
    int32_t ReadFileFormatVersion() const;
    // An empty book and document for the file, as if read under the pass phrase.
    void StartEmpty(const TPath& fileName, const std::string& passPhrase);
    void ReadBook(const TZelXmlNode& root, int maxFirewalls);
    // Records the elements of the document as read (known) or left unread.
    void RememberElements(const TZelXmlNode& root, int maxFirewalls);
    // Records the values of the known elements as they are in root.
    void RememberPrints(const TZelXmlNode& root);
    std::string readPassPhrase_;   // of the document read last
    TPath readFileName_;     // the archive read or written last, absolute
    bool readNoDocument_ = false;  // that archive had no document (or was no file) when read
    std::set<std::string> knownKeys_;    // elements of the document read last that the book holds
    std::set<std::string> unreadKeys_;   // and those it left unread
    std::map<std::string, int32_t> readPrints_;   // the values of the known elements then, as one number
    std::vector<std::unique_ptr<TABItem>> dropped_;
};
