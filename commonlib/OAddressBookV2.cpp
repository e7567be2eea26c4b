/*
 * Keeps the address book in memory as an owned list of items and moves it to and from an INI text,
 * stored plain or enciphered. Loading tests the first bytes of the file for its kind, deciphers if
 * needed, parses the text into sections and builds one item per accepted section. Saving runs the
 * other way: the items become text, which is enciphered on request and replaces the file in one
 * step. The writer and the reader must agree on quoting, on escaping and on the keys of each
 * category. When AutoManaged is set, the book also remembers the file, the phrase and the
 * encryption state, and later calls without a name fall back on that file.
 */
#include "commonlib/OAddressBookV2.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/DataFolders.h"
#include "commonlib/DebugDump.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelFile.h"
#include "commonlib/Format.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/SystemErrorText.h"
#include "commonlib/ZelCrypto.h"
#include "commonlib/ZelString.h"

#include "platform/UnnamedFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

// The position of a name is the numeric value of its category, so the order must follow
// TABItemCategory. These words are also the Type values in saved books and the base of generated
// item names; a word that is no longer listed reads back as a firewall.
const std::array<std::string_view, kABItemCategoryCount> ABItemTypeNames{"Firewall", "Collector", "Database",
                                                                         "Autoreport"};

namespace {

static_assert(AddressBookHeader.size() == 38);

// "[BOOK]", CR LF, "Copyright=" and the header end at this byte.
constexpr size_t kKindTestSize = 56;
// The byte right after these nine characters holds the kind of encryption.
constexpr std::string_view EncryptMarker = "!ENCRYPT=";
const std::string LineEnd = "\r\n";

// "<prefix> <label padded with underscores> `value`".
std::string Field(int indent, std::string_view label, const std::string& value)
{
    // The label and its blank fill at least 18 columns: "Name" becomes "Name " and 13 underscores.
    // A longer label is not cut.
    std::string padded = std::string(label) + " ";
    if (padded.size() < 18)
        padded.append(18 - padded.size(), '_');
    return DebugIndent(indent) + " " + padded + " `" + value + "`";
}

QString Q(const TPath& path)
{
    return PathToQString(path);
}

bool IsPlainBookText(std::string_view text)
{
    // The header must lie wholly within the first 56 bytes; the same words further down do not
    // count. LoadFromFile also hands this test to the deciphering.
    return text.size() >= kKindTestSize && text.substr(0, kKindTestSize).find(AddressBookHeader) != std::string_view::npos;
}

// A value of one line: a line break in a value would start another key; it
// is written as a blank (a comment keeps its lines, see EscapedComment).
std::string OneLine(const std::string& value)
{
    // The pair goes first, so that CR LF turns into one blank instead of two.
    std::string line = ReplaceAllText("\r\n", " ", value);
    ReplaceChar('\r', ' ', line);
    ReplaceChar('\n', ' ', line);
    return line;
}

// A comment of several lines stays on its one line between double quotes,
// its line breaks and back-slashes escaped (\n, \r, \\); so does a comment
// that reading would change. Any other comment is written as it stands.
std::string EscapedComment(const std::string& comment)
{
    // The back-slash itself is doubled, otherwise a comment holding a typed back-slash and n would
    // come back as a line break. For example, a, line feed, b is written as "a\nb", quotes
    // included.
    std::string escaped = "\"";
    for (const char c : comment)
        escaped += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return escaped + "\"";
}

// The sections of an INI text as the platform's profile reading gives them:
// names and keys without regard to case, the first of equal sections and keys
// wins, values trimmed and without one pair of enclosing quotes.
class TIniText {
public:
    // Lines before the first section header have no section to go to and are dropped, as are lines
    // without an equals sign.
    explicit TIniText(std::string_view text)
    {
        std::map<std::string, std::string>* section = nullptr;
        for (const std::string& raw : SplitLines(text)) {
            const std::string line = Trim(raw);
            if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string::npos) {
                // The name ends at the first closing bracket, and what follows on the line is
                // ignored: "[ 2 ] x" opens section 2.
                const std::string name = UpperCaseStr(Trim(line.substr(1, line.find(']') - 1)));
                const bool known = sections_.count(name) != 0;
                // A repeated section sets the pointer to null, so its keys are skipped up to the
                // next header and the first section stays unchanged.
                section = known ? nullptr : &sections_[name];
                continue;
            }
            const size_t equals = line.find('=');
            if (!section || equals == std::string::npos)
                continue;
            // The line is split at its first equals sign, so a value may contain more of them.
            // emplace does not overwrite, which lets the first of equal keys win. The enclosing
            // quotes are kept here because ReadComment needs to see them.
            section->emplace(UpperCaseStr(Trim(line.substr(0, equals))), Trim(line.substr(equals + 1)));
        }
    }

    // The default stands only for an absent section or key; a key written with nothing after its
    // "=" gives an empty string.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const
    {
        const std::string* written = Written(section, key);
        return written ? ValueOf(*written) : defaultValue;
    }

    // A comment between double quotes is in its escaped form (see
    // EscapedComment); any other is read as every value is.
    std::string ReadComment(const std::string& section) const
    {
        const std::string* written = Written(section, "Comment");
        if (!written)
            return std::string();
        // Without a pair of double quotes back-slashes are ordinary characters, so a plain comment
        // such as C:\new keeps its text.
        if (written->size() < 2 || written->front() != '"' || written->back() != '"')
            return ValueOf(*written);
        std::string text;
        for (size_t i = 1; i + 1 < written->size(); ++i) {
            const char c = (*written)[i];
            // The loop leaves out both enclosing quotes, and next is zero at the last inner
            // character, so a back-slash there is kept as text and does not join up with the
            // closing quote.
            const char next = i + 2 < written->size() ? (*written)[i + 1] : '\0';
            // Only the three escapes that EscapedComment writes are undone. A back-slash before
            // another character stays, and that character is read in the next round.
            if (c == '\\' && (next == '\\' || next == 'n' || next == 'r')) {
                text += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
                ++i;
            } else {
                text += c;
            }
        }
        return text;
    }

    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const
    {
        int32_t value = 0;
        // Text that TryStrToInt refuses gives defaultValue, just as an absent key does.
        return TryStrToInt(ReadString(section, key, std::string()), value) ? value : defaultValue;
    }

    // The numbers n from 1 to last of the sections "[n]" the text holds, in
    // ascending order: as many as there are sections, whatever last claims.
    // The value a line gives for the text after its "=".
    static std::string ValueOf(std::string_view written)
    {
        std::string value = Trim(written);
        // The length test keeps a lone quote from counting as a pair. One pair is removed and the
        // rest is not trimmed again, so blanks inside the quotes survive; this is what the writer
        // uses to protect them.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            return value.substr(1, value.size() - 2);
        return value;
    }

    bool HasSection(const std::string& name) const { return sections_.count(UpperCaseStr(name)) != 0; }

    // Walks the sections that exist instead of counting up to last, so a huge number in the file
    // costs nothing.
    std::vector<int32_t> NumberedSections(int32_t last) const
    {
        std::vector<int32_t> numbers;
        for (const auto& section : sections_) {
            int32_t n = 0;
            // The comparison with to_string admits only the plain spelling. A section "01"
            // converts to 1 but could not be found later under the name "1".
            if (TryStrToInt(section.first, n) && n >= 1 && n <= last && std::to_string(n) == section.first)
                numbers.push_back(n);
        }
        // The map orders names as text, with "10" before "2"; sorting restores the numeric order
        // in which the items were saved.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

private:
    // The text after the key's "=", trimmed; none when the key is absent.
    const std::string* Written(const std::string& section, const std::string& key) const
    {
        // Names are upper-cased here exactly as the constructor stored them; both places must keep
        // the same folding.
        auto s = sections_.find(UpperCaseStr(section));
        if (s == sections_.end())
            return nullptr;
        auto k = s->second.find(UpperCaseStr(key));
        return k == s->second.end() ? nullptr : &k->second;
    }

    static std::vector<std::string> SplitLines(std::string_view text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        // Start may equal the size, so a text that ends in a line break yields one last empty
        // line, which the parser ignores.
        while (start <= text.size()) {
            const size_t end = text.find_first_of("\r\n", start);
            lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos)
                break;
            // CR LF is stepped over as one break; a CR or an LF alone also ends a line.
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
        return lines;
    }

    // Upper-case section name to upper-case key to trimmed value, with any enclosing quotes still
    // on it.
    std::map<std::string, std::map<std::string, std::string>> sections_;
};

} // namespace

// ---- Items ----

TABItem::TABItem(TABItemCategory category)
    : Profiles(1)
    , category_(category)
{
}

// Login and password live in the first profile, which the constructor creates. Profiles must
// therefore hold at least one element whenever these fields are read or set. An unknown index
// gives an empty string.
std::string TABItem::GetText(int index) const
{
    switch (index) {
    case abfName:
        return name_;
    case abfComment:
        return comment_;
    case abfAddress:
        return address_;
    case abfSerial:
        return serial_;
    case abfLogin:
        return Profiles.front().Login;
    case abfPassword:
        return Profiles.front().Password;
    default:
        return std::string();
    }
}

// Writes to the same places GetText reads from; an unknown index changes nothing.
void TABItem::SetText(int index, const std::string& value)
{
    switch (index) {
    case abfName:
        name_ = value;
        break;
    case abfComment:
        comment_ = value;
        break;
    case abfAddress:
        address_ = value;
        break;
    case abfSerial:
        serial_ = value;
        break;
    case abfLogin:
        Profiles.front().Login = value;
        break;
    case abfPassword:
        Profiles.front().Password = value;
        break;
    default:
        break;
    }
}

int32_t TABItem::GetInteger(int index) const
{
    // The port is the one numeric field, and -1 answers for every other index.
    return index == abfPort ? port_ : -1;
}

void TABItem::SetInteger(int index, int32_t value)
{
    if (index == abfPort)
        port_ = value;
}

void TABItem::Debug(int indent, TStringList& lines) const
{
    lines.Add(DebugHeader(indent, "TABItem"));
    lines.Add(Field(indent, "Category", CategoryEnumName(GetCategory())));
    lines.Add(Field(indent, "Name", GetText(abfName)));
    lines.Add(Field(indent, "Address", GetText(abfAddress)));
    lines.Add(Field(indent, "Login", GetText(abfLogin)));
    // The password passes through DebugMask before it enters the dump.
    lines.Add(Field(indent, "Password", DebugMask(GetText(abfPassword))));
    lines.Add(Field(indent, "Serial", GetText(abfSerial)));
    lines.Add(Field(indent, "Description", GetText(abfComment)));
    lines.Add(Field(indent, "Port", std::to_string(GetInteger(abfPort))));
    lines.Add(DebugIndent(indent) + "--");
}

// Each category has its own minimum beyond name and address: firewalls and databases need login
// and password, collectors a password, and the rest nothing more. Serial and port are not looked
// at.
bool TABItem::IsComplete() const
{
    if (GetText(abfName).empty() || GetText(abfAddress).empty())
        return false;
    switch (GetCategory()) {
    case acFirewall:
    case acDatabase:
        return !GetText(abfLogin).empty() && !GetText(abfPassword).empty();
    case acCollector:
        return !GetText(abfPassword).empty();
    default:
        return true;
    }
}

void TABItem::Assign(const TABItem& source)
{
    SetText(abfAddress, source.GetText(abfAddress));
    SetCategory(source.GetCategory());
    SetText(abfComment, source.GetText(abfComment));
    SetText(abfName, source.GetText(abfName));
    SetInteger(abfPort, source.GetInteger(abfPort));
    SetText(abfSerial, source.GetText(abfSerial));
    // The whole profile list is copied before login and password are set, since those two are
    // written into its first element. In the other order the list would replace them.
    Profiles = source.Profiles;
    SetText(abfLogin, source.GetText(abfLogin));
    SetText(abfPassword, source.GetText(abfPassword));
}

// ---- Unit routines ----

int GetAddressBookFileKind(const TPath& fileName)
{
    // A missing file or empty name counts as a plain book, so IsEncryptedFile answers false for a
    // book that has not been saved yet.
    if (fileName.empty() || !QFile::exists(Q(fileName)))
        return 1;
    QFile file(Q(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString()));
    const QByteArray head = file.read(kKindTestSize);
    const std::string_view text(head.constData(), static_cast<size_t>(head.size()));
    // Even an enciphered file must reach 56 bytes to be recognised; anything shorter is kind 0.
    if (text.size() < kKindTestSize)
        return 0;
    if (IsPlainBookText(text))
        return 1;
    if (text.substr(0, EncryptMarker.size()) == EncryptMarker) {
        // The kind is the raw byte value, not a digit: byte 2 gives kind 2, while the character
        // "2" has the value 50 and gives 0.
        const int kind = static_cast<uint8_t>(text[EncryptMarker.size()]);
        return kind >= 2 && kind <= 4 ? kind : 0;
    }
    return 0;
}

bool IsIniBookText(std::string_view text)
{
    return TIniText(text).HasSection("BOOK");
}

namespace {

// The book in project form that the console and the log analyser kept in
// the folder of their own version before the three programs shared the suite
// level's: copied to the suite level once, where there is no book yet, and
// left where it was.
void AdoptFormerBook(const TPath& book)
{
    // Settles the usual case before any lock is taken.
    if (QFile::exists(Q(book)))
        return;
    // The folder is only looked at, never made: the monitor has none there.
    std::string version;
    try {
        version = DataFolderVersion(GetProgramFileName());
    } catch (const std::exception&) {
        return;   // a program without a version record had no folder of its own
    }
    const TPath former = QStringToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Tavrik/Helm/"
                                       + QString::fromStdString(version) + "/AddrBook.ckp");
    // Where both paths are the same there is nothing to copy.
    if (former == book || !QFile::exists(Q(former)))
        return;
    // The first test for the book ran without the lock, so it is repeated while holding it;
    // otherwise a book that another program made in between could be overwritten.
    const TFileSaveLock lock(book);
    if (!lock.IsLocked() || QFile::exists(Q(book)))
        return;   // another program adopts it, or did
    // The book's own name, which may be a link to where the user keeps it.
    std::string reason;
    // A failed copy is only traced. The caller still gets the path, the missing file loads as an
    // empty book, and the next call tries again.
    if (!CopyFileChecked(former, FinalFilePath(book), reason))
        DebugTrace("GetDefaultAddressBookFileName: cannot copy " + PathToAnsi(former) + " to " + PathToAnsi(book) + ": "
                       + reason, 0, false);
}

} // namespace

TPath SharedAddressBookFileName()
{
    const TPath book = SuiteLevelDataFolder() / "AddrBook.ckp";
    // Runs before the path is handed out, so that a caller who opens it at once already finds the
    // adopted book.
    AdoptFormerBook(book);
    return book;
}

TPath GetDefaultAddressBookFileName(int kind)
{
    // Kind 2 does more than build a name: it may copy a former book into place. A kind other than
    // 1 and 2 gives an empty path.
    switch (kind) {
    case 1:
        return SuiteUserDataFolder() / "AddrBook.dat";
    case 2:
        return SharedAddressBookFileName();
    default:
        return {};
    }
}

TABItemCategory TypeNameToCategory(std::string_view text)
{
    for (size_t i = 0; i < ABItemTypeNames.size(); ++i)
        if (SameText(ABItemTypeNames[i], text))
            return static_cast<TABItemCategory>(i);
    // An unknown type name falls back to firewall, the same category that ReadIniBook assumes when
    // the Type key is absent.
    return acFirewall;
}

std::string CategoryEnumName(TABItemCategory category)
{
    static constexpr std::array<std::string_view, kABItemCategoryCount> names{"acFirewall", "acCollector",
                                                                              "acDatabase", "acAutoreport"};
    // These are the enumerator names used in the debug dump, distinct from the names stored in the
    // file. A value beyond the list gives an empty string.
    return category < names.size() ? std::string(names[category]) : std::string();
}

// ---- The book ----

TAddressBookV2::TAddressBookV2(bool autoManaged)
    : AutoManaged(autoManaged)
{
    CurrentFileName = GetDefaultAddressBookFileName(DefaultNameKind);
}

TAddressBookV2::~TAddressBookV2() = default;

int TAddressBookV2::IndexOf(const TABItem* item) const
{
    // Items are compared by address, so a different item with equal contents is not found.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

int TAddressBookV2::CountOfType(TABItemCategory category) const
{
    int count = 0;
    for (const auto& item : items_)
        count += item->GetCategory() == category ? 1 : 0;
    return count;
}

TABItem* TAddressBookV2::GetItemOfType(TABItemCategory category, int n) const
{
    // n counts from 0 among items of this category alone, because the decrement runs only after
    // the category matched. With firewall, collector, firewall, asking for firewall 1 gives the
    // third item; a negative n or one too large gives null.
    for (const auto& item : items_)
        if (item->GetCategory() == category && n-- == 0)
            return item.get();
    return nullptr;
}

TABItem* TAddressBookV2::FindByName(std::string_view name) const
{
    // Letter case is ignored and the first match in list order wins.
    for (const auto& item : items_)
        if (SameText(item->GetText(abfName), name))
            return item.get();
    return nullptr;
}

std::string TAddressBookV2::MakeUniqueNameFrom(const std::string& base, int start) const
{
    std::string candidate;
    // Tries Count() + 1 names. Each item can occupy at most one of them, so a free one is always
    // reached: with Firewall_0 and Firewall_1 in the book and start 0, the third try returns
    // Firewall_2.
    for (int n = start; n <= start + Count(); ++n) {
        candidate = base + "_" + std::to_string(n);
        if (!FindByName(candidate))
            break;
    }
    return candidate;
}

std::string TAddressBookV2::MakeUniqueName(TABItemCategory category) const
{
    return MakeUniqueNameFrom(std::string(ABItemTypeNames.at(category)), 0);
}

std::string TAddressBookV2::GetReadOnlyLockName(const TPath& fileName) const
{
    // An empty name is replaced by the default file first, so that both ways of naming that file
    // lead to the same lock name.
    return "TavrikAddressBookReadOnly_" + ReplaceCharCopy('\\', '/', (fileName.empty() ? GetDefaultFileName() : fileName).Bytes());
}

void TAddressBookV2::Debug(int indent, TStringList& lines) const
{
    const std::string p = DebugIndent(indent);
    lines.Add(DebugHeader(indent, "TAddressBookV2"));
    lines.Add(Field(indent, "FileName", PathToAnsi(CurrentFileName)));
    lines.Add(Field(indent, "PassPhrase", DebugMask(CurrentPassPhrase)));
    lines.Add(Field(indent, "AutoManaged", AutoManaged ? "True" : "False"));
    lines.Add(Field(indent, "CurrentEncrypted", CurrentEncrypted ? "True" : "False"));
    lines.Add(std::string());
    lines.Add(Field(indent, "Count", std::to_string(Count())));
    for (int i = 0; i < Count(); ++i) {
        lines.Add(Format("%s- Self.Items[%d]", {p, i}));
        GetItem(i)->Debug(indent + 1, lines);
    }
    lines.Add(p + " --");
}

int TAddressBookV2::GetFileKind(const TPath& fileName) const
{
    return GetAddressBookFileKind(fileName.empty() ? GetDefaultFileName() : fileName);
}

bool TAddressBookV2::IsEncryptedFile(const TPath& fileName) const
{
    // Everything but kind 1 counts as encrypted, including kind 0, a file whose form was not
    // recognised.
    return GetFileKind(fileName) != 1;
}

int TAddressBookV2::GetBookKind(const TPath& fileName) const
{
    return GetFileKind(fileName);
}

bool TAddressBookV2::IsEncryptedBook(const TPath& fileName) const
{
    return GetBookKind(fileName) != 1;
}

TPath TAddressBookV2::GetDefaultFileName() const
{
    return GetDefaultAddressBookFileName(DefaultNameKind);
}

std::unique_ptr<TABItem> TAddressBookV2::NewItem(TABItemCategory category) const
{
    return std::make_unique<TABItem>(category);
}

TABItem* TAddressBookV2::AddItem(TABItemCategory category)
{
    return InsertItem(Count(), category);
}

TABItem* TAddressBookV2::InsertItem(int index, TABItemCategory category)
{
    std::unique_ptr<TABItem> item = NewItem(category);
    // The name is chosen while the item is still outside the list, so it is checked against the
    // other items only.
    item->SetText(abfName, MakeUniqueName(category));
    return InsertObject(index, std::move(item));
}

TABItem* TAddressBookV2::AddObject(std::unique_ptr<TABItem> item)
{
    return InsertObject(Count(), std::move(item));
}

TABItem* TAddressBookV2::InsertObject(int index, std::unique_ptr<TABItem> item)
{
    // An index outside the list appends; AddItem and AddObject rely on this by passing Count().
    const auto place = index >= 0 && index < Count() ? items_.begin() + index : items_.end();
    // The book takes ownership. The returned pointer survives later insertions, since the vector
    // moves its smart pointers and not the items themselves.
    return items_.insert(place, std::move(item))->get();
}

// Destroys the item and returns the position it had, or -1 when the book does not hold it.
// Pointers to a removed item are invalid afterwards.
int TAddressBookV2::RemoveItem(const TABItem* item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        DeleteItem(index);
    return index;
}

void TAddressBookV2::DeleteItem(int index)
{
    // The index must lie within 0..Count()-1; callers check it beforehand, as RemoveItem does.
    items_.erase(items_.begin() + index);
}

std::unique_ptr<TABItem> TAddressBookV2::TakeItem(const TABItem* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    // Ownership moves out first, so erasing the slot drops an empty pointer and the item lives on
    // with the caller.
    std::unique_ptr<TABItem> taken = std::move(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    return taken;
}

TPath TAddressBookV2::FileToUse(const TPath& fileName) const
{
    // An explicit name comes first, then the remembered file of an auto-managed book, then the
    // default.
    if (!fileName.empty())
        return fileName;
    if (AutoManaged && !CurrentFileName.empty())
        return CurrentFileName;
    return GetDefaultFileName();
}

bool TAddressBookV2::LoadFromFile(const TPath& fileName, const std::string& passPhrase, int maxFirewalls)
{
    const TPath file = FileToUse(fileName);
    std::string phrase = !passPhrase.empty() ? passPhrase : AutoManaged ? CurrentPassPhrase : std::string();
    // The old items go before the file is examined, so a false return or an exception leaves an
    // empty book, not the previous one.
    Clear();
    // A file that does not exist is a valid empty book, not a failure.
    if (!QFile::exists(Q(file)))
        return true;
    const int kind = GetAddressBookFileKind(file);
    // Kind 0 is also sent to deciphering, which decides whether the content turns into a book.
    const bool encrypted = kind != 1;
    if (kind == 3)
        throw ECryptoError("The address book " + PathToAnsi(file)
                           + " is enciphered in the older Blowfish form, which this program does not read.");
    std::string text;
    if (encrypted) {
        // Deciphered in memory: the clear book never reaches the disk.
        text = DecryptFileToString(StoredCipherIV(TCipherUse::UserFile), StringToKeyBlock(phrase), file,
                                   IsPlainBookText);
        // An empty result can only mean failure, because a plain book has at least 56 bytes.
        if (text.empty())
            return false;
    } else {
        // A phrase given for a plain book is dropped, so it is not remembered below.
        phrase.clear();
        std::string error;
        if (!ReadFileBytes(file, text, &error))
            throw std::runtime_error(error);
    }
    ReadIniBook(text, maxFirewalls);
    // The state is recorded only once the text has been read; a failed attempt does not store its
    // file or phrase here.
    if (AutoManaged) {
        CurrentFileName = file;
        CurrentPassPhrase = phrase;
        CurrentEncrypted = encrypted;
    }
    return true;
}

bool TAddressBookV2::SaveToFile(const TPath& fileName, bool encrypt, const std::string& passPhrase)
{
    const TPath file = FileToUse(fileName);
    std::string content = WriteIniBook();
    if (encrypt) {
        content = EncryptStringToFileContent(StoredCipherIV(TCipherUse::UserFile), StringToKeyBlock(passPhrase), content);
        // Returns before the output is opened, so a failed encryption leaves the existing file
        // untouched.
        if (content.empty())
            return false;
    }
    // The book holds passwords: it is the user's alone from its first byte,
    // and it has no name until it is whole, so a program killed while
    // saving leaves the old book and nothing else.
    platform::UnnamedFile out(AbsoluteFilePath(file));
    // The conditions are tested in order and stop at the first failure, so the old file is
    // replaced only after a complete write.
    if (!out.isOpen() || !out.write(content) || !out.replace())
        throw std::runtime_error("Cannot write " + PathToAnsi(file) + ": " + SystemErrorText(out.error()));
    if (AutoManaged) {
        CurrentEncrypted = encrypt;
        // Kept so that a later load without a phrase can use it; a plain save forgets the phrase.
        CurrentPassPhrase = encrypt ? passPhrase : std::string();
    }
    return true;
}

bool TAddressBookV2::Load(const TPath& fileName, const std::string& passPhrase, int maxFirewalls)
{
    return LoadFromFile(fileName, passPhrase, maxFirewalls);
}

bool TAddressBookV2::Save(const TPath& fileName, bool encrypt, const std::string& passPhrase)
{
    return SaveToFile(fileName, encrypt, passPhrase);
}

void TAddressBookV2::Assign(const TAddressBookV2& source)
{
    // Without this test Clear would empty the source before it could be copied.
    if (&source == this)
        return;
    CurrentEncrypted = source.CurrentEncrypted;
    CurrentPassPhrase = source.CurrentPassPhrase;
    CurrentFileName = source.CurrentFileName;
    AutoManaged = source.AutoManaged;
    Clear();
    // The category passed here is a placeholder: the item's Assign overwrites it, along with the
    // generated name. The items are copies, so the two books share none.
    for (int i = 0; i < source.Count(); ++i)
        AddItem(acFirewall)->Assign(*source.GetItem(i));
}

std::string TAddressBookV2::WriteIniBook() const
{
    std::string text = "[BOOK]" + LineEnd;
    text += "Copyright=" + std::string(AddressBookHeader) + LineEnd;
    // ReadIniBook takes this number as the highest section it accepts.
    text += "AddressNumber=" + std::to_string(Count()) + LineEnd + LineEnd;
    // A value that reading would change (blanks or control characters at an
    // end, a pair of enclosing quotes) is written between double quotes,
    // which reading takes away again.
    auto key = [&text](std::string_view name, const std::string& value) {
        // The line is compared with what ValueOf would make of it, and quotes are added only if
        // they differ. A value already in quotes gains a second pair, of which reading removes
        // just the outer one.
        const std::string line = OneLine(value);
        text += std::string(name) + "=" + (TIniText::ValueOf(line) == line ? line : "\"" + line + "\"") + LineEnd;
    };
    for (int i = 0; i < Count(); ++i) {
        const TABItem& item = *GetItem(i);
        const TABItemCategory category = item.GetCategory();
        // Sections count from 1, items from 0.
        text += "[" + std::to_string(i + 1) + "]" + LineEnd;
        key("Name", item.GetText(abfName));
        const std::string comment = item.GetText(abfComment);
        // The escaped form is chosen for line breaks and for text that trimming or unquoting would
        // alter. Other comments go out unchanged, and an empty one gets no key.
        if (comment.find_first_of("\r\n") != std::string::npos || TIniText::ValueOf(comment) != comment)
            text += "Comment=" + EscapedComment(comment) + LineEnd;
        else if (!comment.empty())
            key("Comment", comment);
        key("Type", std::string(ABItemTypeNames.at(category)));
        key("Address", item.GetText(abfAddress));
        // The keys written per category must match those ReadIniBook accepts. A login set on a
        // collector, for instance, is not saved.
        switch (category) {
        case acFirewall:
            key("User", item.GetText(abfLogin));
            key("Password", item.GetText(abfPassword));
            key("Serial", item.GetText(abfSerial));
            break;
        case acCollector:
            key("Password", item.GetText(abfPassword));
            key("Port", std::to_string(item.GetInteger(abfPort)));
            break;
        case acDatabase:
            key("User", item.GetText(abfLogin));
            key("Password", item.GetText(abfPassword));
            break;
        default:
            break;
        }
        text += LineEnd;
    }
    return text;
}

void TAddressBookV2::ReadIniBook(std::string_view text, int maxFirewalls, bool keepUnnamed)
{
    Clear();
    const TIniText ini(text);
    // Without a readable AddressNumber the limit is 0 and no item is read. With 3 and the sections
    // 1, 2 and 5, the first two are taken and the gap at 3 does no harm.
    const int32_t count = ini.ReadInteger("BOOK", "AddressNumber", 0);
    for (const int32_t n : ini.NumberedSections(count)) {
        const std::string section = std::to_string(n);
        const std::string name = ini.ReadString(section, "Name", std::string());
        if (name.empty() && !keepUnnamed)
            continue;
        const TABItemCategory category = TypeNameToCategory(ini.ReadString(section, "Type", "Firewall"));
        // A negative maxFirewalls means no limit, and 0 admits none. Surplus firewalls are skipped
        // one by one, so items of other categories after them are still read.
        if (category == acFirewall && maxFirewalls >= 0 && CountOfType(acFirewall) >= maxFirewalls)
            continue;
        TABItem* item = AddItem(category);
        std::string address = ini.ReadString(section, "Address", std::string());
        // The key "Ip" is consulted when Address is absent or empty; saving writes the value back
        // under Address.
        if (address.empty())
            address = ini.ReadString(section, "Ip", std::string());
        // Replaces the name that AddItem generated, also with an empty one when keepUnnamed is
        // set.
        item->SetText(abfName, name);
        item->SetText(abfComment, ini.ReadComment(section));
        item->SetText(abfAddress, address);
        // Each kind keeps what its kind writes, so that a book reads the same
        // after it was saved (a port in an appliance's section, or in one of
        // a type this program does not know, is not kept).
        const bool login = category == acFirewall || category == acDatabase;
        const bool password = category != acAutoreport;
        if (login)
            item->SetText(abfLogin, ini.ReadString(section, "User", std::string()));
        if (password)
            item->SetText(abfPassword, ini.ReadString(section, "Password", std::string()));
        if (category == acFirewall)
            item->SetText(abfSerial, ini.ReadString(section, "Serial", std::string()));
        // A collector whose port is absent or not a number gets 1380.
        if (category == acCollector)
            item->SetInteger(abfPort, ini.ReadInteger(section, "Port", 1380));
    }
}
