#pragma once

// The address book: named entries for the appliances and the log-analysis
// servers an administrator connects to, kept in an INI-form text file, plain
// or enciphered with a pass phrase ("!ENCRYPT=" and a kind byte). The console,
// the log analyser and the monitor (which imports and exports this form)
// read and write it through this unit alone.

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TABItemCategory : uint8_t { acFirewall, acCollector, acDatabase, acAutoreport };
constexpr int kABItemCategoryCount = 4;
// The type texts of the file, by category.
extern const std::array<std::string_view, kABItemCategoryCount> ABItemTypeNames;
// The value of "Copyright" in "[BOOK]": 38 characters beginning with "# ".
inline constexpr std::string_view AddressBookHeader = "# Tavrik address book file - version 2";

// The fields of an item, by index (TABItem::GetText / SetText, GetInteger / SetInteger).
enum TABItemField { abfName, abfComment, abfAddress, abfSerial, abfLogin, abfPassword, abfPort };

struct TABItemProfile {
    std::string Login;
    std::string Password;
};

class TABItem {
public:
    explicit TABItem(TABItemCategory category);
    virtual ~TABItem() = default;

    // Indexes 0 to 5; another index gives an empty text and is not set.
    virtual std::string GetText(int index) const;
    virtual void SetText(int index, const std::string& value);
    // Index 6 (Port); another index gives -1 and is not set.
    virtual int32_t GetInteger(int index) const;
    virtual void SetInteger(int index, int32_t value);
    virtual TABItemCategory GetCategory() const { return category_; }
    virtual void SetCategory(TABItemCategory value) { category_ = value; }
    // Passwords shown as "*****".
    virtual void Debug(int indent, TStringList& lines) const;
    // Name and address, and what the category needs to connect.
    virtual bool IsComplete() const;
    virtual void Assign(const TABItem& source);

    // Profile 0 holds the item's login and password; never empty.
    std::vector<TABItemProfile> Profiles;

private:
    std::string name_, comment_, address_, serial_;
    int32_t port_ = 1380;
    TABItemCategory category_;
};

// Kinds of an address book file: 0 unrecognised (or shorter than 56 bytes),
// 1 plain (or no file, or no name), 2 older DES, 3 older Blowfish, 4 current cipher.
int GetAddressBookFileKind(const TPath& fileName);
// The text holds a "[BOOK]" section (in any letter case), whatever its header.
bool IsIniBookText(std::string_view text);
// "AddrBook.ckp" at the suite level, the book in project form that the
// console, the log analyser and the monitor share by default. A book that
// the console or the log analyser kept only in the folder of their own
// version is copied there first (once; the former file stays).
TPath SharedAddressBookFileName();
// Kind 1: "AddrBook.dat" in the suite's per-user data folder; kind 2:
// SharedAddressBookFileName(); other kinds: empty.
TPath GetDefaultAddressBookFileName(int kind);
// Without regard to case; "Firewall" for an unknown text.
TABItemCategory TypeNameToCategory(std::string_view text);
std::string CategoryEnumName(TABItemCategory category);

class TAddressBookV2 {
public:
    explicit TAddressBookV2(bool autoManaged);
    virtual ~TAddressBookV2();
    TAddressBookV2(const TAddressBookV2&) = delete;
    TAddressBookV2& operator=(const TAddressBookV2&) = delete;

    bool CurrentEncrypted = false;
    std::string CurrentPassPhrase;
    TPath CurrentFileName;
    bool AutoManaged;
    uint8_t DefaultNameKind = 1;

    int Count() const { return static_cast<int>(items_.size()); }
    TABItem* GetItem(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    int IndexOf(const TABItem* item) const;
    virtual void Clear() { items_.clear(); }
    int CountOfType(TABItemCategory category) const;
    // The n-th item of the category (from 0), or none.
    TABItem* GetItemOfType(TABItemCategory category, int n) const;
    TABItem* FindByName(std::string_view name) const;
    // "<type>_0", "<type>_1", ...: the first name not in the book.
    std::string MakeUniqueName(TABItemCategory category) const;
    std::string MakeUniqueNameFrom(const std::string& base, int start) const;
    // The name of the lock the editor holds while the book is open for writing.
    std::string GetReadOnlyLockName(const TPath& fileName) const;

    virtual void Debug(int indent, TStringList& lines) const;
    virtual int GetFileKind(const TPath& fileName) const;
    virtual bool IsEncryptedFile(const TPath& fileName) const;
    virtual int GetBookKind(const TPath& fileName) const;
    virtual bool IsEncryptedBook(const TPath& fileName) const;
    virtual TPath GetDefaultFileName() const;
    // A new item with a unique name, appended (inserted at index when below the count).
    virtual TABItem* AddItem(TABItemCategory category);
    virtual TABItem* InsertItem(int index, TABItemCategory category);
    virtual TABItem* AddObject(std::unique_ptr<TABItem> item);
    virtual TABItem* InsertObject(int index, std::unique_ptr<TABItem> item);
    // The item's former index (negative when absent); the item is freed.
    virtual int RemoveItem(const TABItem* item);
    virtual void DeleteItem(int index);
    // A missing file loads as an empty book. False, with the book empty and
    // nothing remembered, when the file cannot be read as a book (wrong pass
    // phrase, damaged file). Files of the older DES and Blowfish kinds raise
    // ECryptoError; reading errors raise std::runtime_error.
    virtual bool LoadFromFile(const TPath& fileName, const std::string& passPhrase, int maxFirewalls);
    // Writes the whole book (plain, or enciphered in the current form) in
    // place of the old file at once; a new file only the user may read.
    // Raises std::runtime_error when the file cannot be written.
    virtual bool SaveToFile(const TPath& fileName, bool encrypt, const std::string& passPhrase);
    virtual bool Load(const TPath& fileName, const std::string& passPhrase, int maxFirewalls);
    virtual bool Save(const TPath& fileName, bool encrypt, const std::string& passPhrase);
    virtual void Assign(const TAddressBookV2& source);

    // The INI form of the book, and reading it back (maxFirewalls -1: no limit).
    // A section without a name is skipped unless keepUnnamed, as the monitor
    // reads the form: then it is an entry with an empty name.
    std::string WriteIniBook() const;
    void ReadIniBook(std::string_view text, int maxFirewalls, bool keepUnnamed = false);

protected:
    // The item class of this book.
    virtual std::unique_ptr<TABItem> NewItem(TABItemCategory category) const;
    // The file named, else the current one of a managed book, else the default one.
    TPath FileToUse(const TPath& fileName) const;
    // Takes the item out of the book, to the caller; none when the book has no such item.
    std::unique_ptr<TABItem> TakeItem(const TABItem* item);

private:

    std::vector<std::unique_ptr<TABItem>> items_;
};
