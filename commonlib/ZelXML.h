#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One element of an XML configuration file: a name, a text value (leaves) and
// the child elements in document order, which it owns.
class TZelXmlNode {
public:
    explicit TZelXmlNode(std::string name, TZelXmlNode* parent = nullptr);

    std::vector<std::unique_ptr<TZelXmlNode>> Children;
    std::string Name;
    std::string Value;
    // Value holds UTF-8 rather than 8-bit text: a file system name with letters
    // the 8-bit page lacks (WritePath), or such a text read from a file.
    bool Utf8Value = false;
    // Name and value of each attribute, in the order of the start tag.
    std::vector<std::pair<std::string, std::string>> Attributes;
    TZelXmlNode* Parent = nullptr;

    TZelXmlNode* AddChild(const std::string& name);
    // The first child of that name (without regard to case); a new last child when none and create.
    TZelXmlNode* FindChild(const std::string& name, bool create);
    const TZelXmlNode* FindChild(const std::string& name) const;
    void GetChildren(const std::string& name, std::vector<TZelXmlNode*>& list) const;
    // The child's value as 8-bit text ("?" for a letter the page lacks).
    std::string ReadString(const std::string& name, const std::string& defaultValue) const;
    // A file or folder name (PathToStored in the file).
    TPath ReadPath(const std::string& name, const TPath& defaultPath) const;
    int32_t ReadInteger(const std::string& name, int32_t defaultValue) const;
    bool ReadBool(const std::string& name, bool defaultValue) const;
    // The values of all children of that name, one a line (CR LF between them).
    std::string ReadLines(const std::string& name) const;
    void WriteString(const std::string& name, const std::string& value);
    void WritePath(const std::string& name, const TPath& path);
    void WriteInteger(const std::string& name, int32_t value);
    void WriteBool(const std::string& name, bool value);
    void WriteLines(const std::string& name, const std::string& itemName, const std::string& text);
    // Takes node out of the children; the caller gets it.
    std::unique_ptr<TZelXmlNode> RemoveChild(TZelXmlNode* node);
};

// A copy of source and all its descendants as a new last child of destParent.
TZelXmlNode* CopyXmlSubtree(const TZelXmlNode& source, TZelXmlNode& destParent);

// True when the file begins with the declaration and comment lines of our XML files.
bool IsTavrikXmlFile(const TPath& fileName);

// An XML configuration file held whole as a tree, with a cursor (the current node)
// moved by "/"-separated paths. Paths are relative to the current node; one that begins
// with "/" starts at the root. The root's own name is part of no path.
class TZelXmlFiller {
public:
    TZelXmlFiller();
    ~TZelXmlFiller();

    // Reads the whole file at once; a file that cannot be read reads as empty text.
    void SetFilename(const TPath& fileName);
    const TPath& Filename() const { return fileName_; }

    // Builds the tree from the text read last (file or deciphered). A missing or empty
    // file gives the root alone. False when the text is no well-formed XML: the tree holds
    // what was read before the fault and LastError() tells where it is; the file is untouched,
    // and stays so: until Clear or a load that succeeds, saving that tree is refused.
    bool Reload();
    const std::string& LastError() const { return lastError_; }
    // Writes the plain form over Filename (in full or not at all); throws std::runtime_error,
    // also for the tree of a refused Reload. The file is ISO-8859-1, as it declares: a
    // character outside it is written as a character reference, so that any XML reader
    // reads every value whole.
    void Save() const;
    // -2: no such file; -1: wrong password or not such a file; -3: the content is no
    // well-formed XML (LastError() tells where). The tree changes only with 0: loaded.
    int LoadEncrypted(const std::string& password);
    // Throws std::runtime_error when the file cannot be written, or as Save does.
    void SaveEncrypted(const std::string& password) const;
    void Clear();

    TZelXmlNode* Root() const { return root_.get(); }
    TZelXmlNode* CurrentNode() const { return current_; }
    void GoToRoot();
    void PushNode();
    // Throws std::out_of_range when no node is saved.
    void PopNode();
    // The names from below the root down to the current node, joined by "\".
    std::string GetCurrentPath() const;
    bool SelectPath(const std::string& path, const std::string& keyName, const std::string& keyValue, bool create);

    std::string ReadValue(const std::string& path, const std::string& name, const std::string& defaultValue,
                          const std::string& keyName = std::string(), const std::string& keyValue = std::string());
    int32_t ReadInteger(const std::string& path, const std::string& name, int32_t defaultValue,
                        const std::string& keyName = std::string(), const std::string& keyValue = std::string());
    void WriteValue(const std::string& path, const std::string& name, const std::string& value,
                    const std::string& keyName = std::string(), const std::string& keyValue = std::string());
    void WriteInteger(const std::string& path, const std::string& name, int32_t value,
                      const std::string& keyName = std::string(), const std::string& keyValue = std::string());
    // For each element named by the path's last step, the value of its child name.
    TStringList ReadList(const std::string& path, const std::string& name);

private:
    // The node path leads to from the current node (from the root when it begins with "/");
    // nullptr when a step is missing and not create.
    TZelXmlNode* Walk(const std::string& path, const std::string& keyName, const std::string& keyValue,
                      bool create);
    // Makes root (a bare root when nullptr) the tree, its root current.
    void SetTree(std::unique_ptr<TZelXmlNode> root);
    std::string Text() const;
    // Throws when the tree is what a refused Reload left.
    void RefuseWhatWasReadInPart() const;

    TPath fileName_;
    bool readInPart_ = false;   // the tree is what a refused Reload left
    std::string text_;   // what was read last
    std::unique_ptr<TZelXmlNode> root_;
    TZelXmlNode* current_ = nullptr;
    std::vector<TZelXmlNode*> stack_;
    std::string lastError_;
};
