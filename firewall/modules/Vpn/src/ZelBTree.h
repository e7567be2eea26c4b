#pragma once

// The store of one IPsec slot's sectioned text: one section list per
// section name (letter case aside) in a search tree, the names remembered
// in the order in which they first came.

#include "commonlib/BTree.h"
#include "commonlib/ZelSection.h"

#include <string>
#include <string_view>
#include <vector>

// An object tree that also keeps its keys in the order they first entered it.
template <class T> class TOrderedBTree : public TObjectBTree<T> {
public:
    explicit TOrderedBTree(bool ownsObjects)
        : TObjectBTree<T>(ownsObjects)
    {
    }

    bool Add(const std::string& key, T* object, bool replace)
    {
        const bool known = this->Exists(key);
        const bool stored = TObjectBTree<T>::Add(key, object, replace);
        if (!known)
            keys_.push_back(key);
        return stored;
    }
    bool Delete(const std::string& key)
    {
        if (!this->Remove(key))
            return false;
        std::erase(keys_, key);
        return true;
    }
    void ClearAll()
    {
        this->Clear();
        keys_.clear();
    }
    // In the order of first entry.
    const std::vector<std::string>& Keys() const { return keys_; }

private:
    std::vector<std::string> keys_;
};

class TBTreeSections {
public:
    // Replaces the whole content: each "[name]" header starts a section that
    // holds the header and every line up to the next header, unchanged (a
    // header with blanks or control characters before it is kept trimmed,
    // one with text after its "]" as "[name]", so that the section's keys
    // read); lines before the first header are dropped, and a later block of
    // a name already seen is dropped whole.
    void LoadFromText(std::string_view text);
    void SetText(std::string_view text) { LoadFromText(text); }
    void LoadFromStrings(const TStringList& lines) { LoadFromText(lines.Text()); }
    // Every section's lines, each ended by CR LF, with an empty line after a
    // section that does not end with one; sorted by upper-cased name or in
    // the order of first entry.
    std::string GetText(bool sorted) const;
    // The exact length of GetText.
    size_t TextLength() const;

    // Null when absent.
    TSections* FindSection(std::string_view name) const;
    TSections& GetOrAddSection(std::string_view name);
    bool SectionExists(std::string_view name) const { return FindSection(name) != nullptr; }
    void EraseSection(std::string_view name);
    // The target (created when absent) gets a copy of the source's lines,
    // its headers naming the target; an absent source changes nothing.
    void CopySection(std::string_view source, std::string_view target);
    // The section's lines, headers renamed, replace those of newName, and the
    // old section goes; an absent old section changes nothing.
    void RenameSection(std::string_view oldName, std::string_view newName);
    // The first header name of each section, in ascending key order, as written.
    TStringList GetSectionNames() const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue,
                           bool deleteAfterRead = false);
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue);
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue);
    TStringList ReadSectionKeys(std::string_view section) const;
    TStringList ReadSectionValues(std::string_view section) const;
    TStringList ReadSectionLines(std::string_view section) const;
    TStringList ReadSectionPairs(std::string_view section) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value,
                     std::string_view comment = {}, bool removeWhenEmpty = false);
    void WriteInteger(std::string_view section, std::string_view key, int64_t value, std::string_view comment = {});
    void WriteBool(std::string_view section, std::string_view key, bool value, std::string_view comment = {});
    void AppendLine(std::string_view section, std::string_view line);
    void AddSectionLines(std::string_view section, const TStringList& lines);
    void DeleteKey(std::string_view section, std::string_view key);

    // True when the trimmed line at index begins with "[" and holds a "]";
    // name is the text between them.
    static bool IsSectionHeader(const TStringList& lines, int index, std::string& name);

private:
    static std::string KeyOf(std::string_view name);
    std::vector<const TSections*> InOrder(bool sorted) const;

    TOrderedBTree<TSections> tree_{true};
};
