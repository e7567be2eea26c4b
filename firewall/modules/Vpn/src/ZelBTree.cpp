/*
 * Splits sectioned text into one line list per section, held in a tree under the upper-cased
 * section name, and passes reads and writes of single keys on to the list found there. Reads of an
 * absent section give the caller's default or an empty list and create nothing, while writes
 * create the section first. The name stands twice, as tree key and in the header line within the
 * list, so copying and renaming have to bring both into line. Text comes out sorted by key or in
 * order of first entry.
 */
#include "firewall/modules/Vpn/src/ZelBTree.h"

#include "commonlib/ZelString.h"

// Changes the letters a to z alone and no other byte, whatever the locale: "Tunnel_1" and
// "TUNNEL_1" both become "TUNNEL_1" and so share one section.
std::string TBTreeSections::KeyOf(std::string_view name)
{
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// The first "]" ends the name and blanks inside the brackets stay: "[a]b]" gives "a" and "[ a ]"
// gives " a ". On false, name is left as it was. The index is not checked against the count.
bool TBTreeSections::IsSectionHeader(const TStringList& lines, int index, std::string& name)
{
    const std::string trimmed = Trim(lines[index]);
    const size_t close = trimmed.find(']');
    if (trimmed.empty() || trimmed[0] != '[' || close == std::string::npos)
        return false;
    name = trimmed.substr(1, close - 1);
    return true;
}

void TBTreeSections::LoadFromText(std::string_view text)
{
    tree_.ClearAll();
    TStringList lines;
    lines.SetTextStr(text);
    // The section that receives lines. It is null before the first header and inside a repeated
    // block, which is how those lines get dropped.
    TSections* current = nullptr;
    for (int i = 0; i < lines.Count(); ++i) {
        std::string name;
        if (IsSectionHeader(lines, i, name)) {
            const std::string key = KeyOf(name);
            if (tree_.Exists(key)) {
                current = nullptr; // a repeated block is dropped whole
            } else {
                current = new TSections;
                tree_.Add(key, current, false);
                // A header that the section's own reader would not take as
                // this name (blanks or control characters before it, text
                // after its "]") is kept in a form it takes, so that the
                // section's keys are read: trimmed, or else "[name]".
                const auto takenAsThis = [&name](const std::string& line) {
                    std::string section, sectionKey, value, comment;
                    // An empty key means the line was read as a header; the name has to match
                    // exactly here, letter case included.
                    return ParseSectionLine(line, section, sectionKey, value, comment) && sectionKey.empty()
                        && section == name;
                };
                if (!takenAsThis(lines[i])) {
                    const std::string trimmed = Trim(lines[i]);
                    current->Add(takenAsThis(trimmed) ? trimmed : "[" + name + "]");
                    // The header has just been stored in its corrected form, so the common Add
                    // below must not store it a second time.
                    continue;
                }
            }
        }
        if (current)
            current->Add(lines[i]);
    }
}

// The pointers are borrowed from the tree and hold only until a section is erased or the text is
// loaded anew.
std::vector<const TSections*> TBTreeSections::InOrder(bool sorted) const
{
    std::vector<const TSections*> sections;
    if (sorted)
        tree_.ForEach([&](const std::string&, void* value) { sections.push_back(static_cast<TSections*>(value)); });
    else
        for (const std::string& key : tree_.Keys())
            sections.push_back(tree_.Find(key));
    return sections;
}

// Has to count just what GetText writes. Lines "[a]" and "k=1" give 5 + 5 with their CR LF, plus 2
// for the closing empty line: 12.
size_t TBTreeSections::TextLength() const
{
    size_t length = 0;
    for (const TSections* s : InOrder(false)) {
        for (const std::string& line : *s)
            length += line.size() + 2;
        if (!s->Empty() && !s->Lines().back().empty())
            length += 2;
    }
    return length;
}

std::string TBTreeSections::GetText(bool sorted) const
{
    std::string text;
    text.reserve(TextLength());
    for (const TSections* s : InOrder(sorted)) {
        for (const std::string& line : *s) {
            text += line;
            text += "\r\n";
        }
        // A section can exist without lines when it was only created; it yields no text, and
        // back() must not be called on it.
        if (!s->Empty() && !s->Lines().back().empty())
            text += "\r\n";
    }
    return text;
}

TSections* TBTreeSections::FindSection(std::string_view name) const
{
    return tree_.Find(KeyOf(name));
}

// A new section starts without lines, its header included, and takes the last place in the order
// of first entry.
TSections& TBTreeSections::GetOrAddSection(std::string_view name)
{
    if (TSections* found = FindSection(name))
        return *found;
    auto* made = new TSections;
    tree_.Add(KeyOf(name), made, false);
    return *made;
}

void TBTreeSections::EraseSection(std::string_view name)
{
    // The name leaves the entry order as well, so a section created again under it comes last. An
    // absent name changes nothing.
    tree_.Delete(KeyOf(name));
}

void TBTreeSections::CopySection(std::string_view source, std::string_view target)
{
    const TSections* from = FindSection(source);
    // Names that differ only in letter case are the same section, so there is nothing to copy and
    // the headers stay as written.
    if (!from || KeyOf(source) == KeyOf(target))
        return;
    TSections& to = GetOrAddSection(target);
    to.LoadFromStrings(*from);
    // The copied lines still carry the source's header until this renames it.
    to.RenameSection(source, target);
}

void TBTreeSections::RenameSection(std::string_view oldName, std::string_view newName)
{
    TSections* old = FindSection(oldName);
    // With one key for both names only the header text changes. Going on to the steps below would
    // erase the very section just renamed.
    if (!old || KeyOf(oldName) == KeyOf(newName)) {
        if (old)
            old->RenameSection(oldName, newName);
        return;
    }
    old->RenameSection(oldName, newName);
    // A newName that already exists keeps its place in the entry order, a new one goes last. The
    // old section is erased only afterwards, since its lines are read here; pointers to it are
    // then dead.
    GetOrAddSection(newName).LoadFromStrings(*old);
    EraseSection(oldName);
}

// A section without a header line adds no name, so the result can be shorter than the number of
// sections.
TStringList TBTreeSections::GetSectionNames() const
{
    TStringList names;
    for (const TSections* s : InOrder(true))
        for (int i = 0; i < s->Count(); ++i) {
            std::string name;
            if (IsSectionHeader(*s, i, name)) {
                names.Add(name);
                break;
            }
        }
    return names;
}

std::string TBTreeSections::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                       bool deleteAfterRead)
{
    TSections* s = FindSection(section);
    return s ? s->ReadString(section, key, defaultValue, deleteAfterRead) : std::string(defaultValue);
}

bool TBTreeSections::ReadBool(std::string_view section, std::string_view key, bool defaultValue)
{
    TSections* s = FindSection(section);
    return s ? s->ReadBool(section, key, defaultValue) : defaultValue;
}

int32_t TBTreeSections::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue)
{
    TSections* s = FindSection(section);
    return s ? s->ReadInteger(section, key, defaultValue) : defaultValue;
}

TStringList TBTreeSections::ReadSectionKeys(std::string_view section) const
{
    const TSections* s = FindSection(section);
    return s ? s->ReadSectionKeys(section) : TStringList();
}

TStringList TBTreeSections::ReadSectionValues(std::string_view section) const
{
    const TSections* s = FindSection(section);
    return s ? s->ReadSectionValues(section) : TStringList();
}

TStringList TBTreeSections::ReadSectionLines(std::string_view section) const
{
    const TSections* s = FindSection(section);
    return s ? s->ReadSectionLines(section) : TStringList();
}

// Pairs keys and values by position and stops at the shorter list: keys state, pool with values 1,
// servers give "state=1" and "pool=servers".
TStringList TBTreeSections::ReadSectionPairs(std::string_view section) const
{
    const TStringList keys = ReadSectionKeys(section), values = ReadSectionValues(section);
    TStringList pairs;
    for (int i = 0; i < keys.Count() && i < values.Count(); ++i)
        pairs.Add(keys[i] + "=" + values[i]);
    return pairs;
}

// The section is created before the value is looked at, so even an empty value with
// removeWhenEmpty set leaves the section in the store.
void TBTreeSections::WriteString(std::string_view section, std::string_view key, std::string_view value,
                                 std::string_view comment, bool removeWhenEmpty)
{
    GetOrAddSection(section).WriteString(section, key, value, comment, removeWhenEmpty);
}

void TBTreeSections::WriteInteger(std::string_view section, std::string_view key, int64_t value,
                                  std::string_view comment)
{
    WriteString(section, key, std::to_string(value), comment);
}

void TBTreeSections::WriteBool(std::string_view section, std::string_view key, bool value, std::string_view comment)
{
    WriteInteger(section, key, value ? 1 : 0, comment);
}

void TBTreeSections::AppendLine(std::string_view section, std::string_view line)
{
    GetOrAddSection(section).AppendLine(section, line);
}

void TBTreeSections::AddSectionLines(std::string_view section, const TStringList& lines)
{
    GetOrAddSection(section).AddStrings(lines);
}

// Unlike the writers, this does not create an absent section.
void TBTreeSections::DeleteKey(std::string_view section, std::string_view key)
{
    if (TSections* s = FindSection(section))
        s->DeleteKey(section, key);
}
