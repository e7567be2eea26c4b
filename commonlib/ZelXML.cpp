#include "commonlib/ZelXML.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelCrypto.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr char kRootName[] = "Tavrik";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>";
const std::string kComment = "<!-- Tavrik configuration file -->";
// First line of the enciphered form; a wrong password is told by it.
const std::string kEncryptedHeader = "TAVRIK Configuration File\r\n";

// Path steps: split at "/", trimmed, empty steps dropped.
std::vector<std::string> Steps(const std::string& path)
{
    std::vector<std::string> steps;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string step = Trim(std::string_view(path).substr(start, end - start));
        if (!step.empty())
            steps.push_back(std::move(step));
        start = end + 1;
    }
    return steps;
}

// The first child named name whose child keyName holds keyValue (without regard to case).
TZelXmlNode* FindKeyed(TZelXmlNode& node, const std::string& name, const std::string& keyName,
                       const std::string& keyValue)
{
    for (const auto& child : node.Children) {
        if (!SameText(child->Name, name))
            continue;
        const TZelXmlNode* key = std::as_const(*child).FindChild(keyName);
        if (key && SameText(key->Value, keyValue))
            return child.get();
    }
    return nullptr;
}

// Text of the file in 8-bit form: characters below 256 are the file's own bytes, others
// (character references) take their Windows-1252 byte.
std::string ToBytes(QStringView text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar c : text)
        bytes += c.unicode() < 256 ? char(c.unicode()) : QStringToAnsi(QString(c))[0];
    return bytes;
}

// True when every character has its byte in ToBytes.
bool HasBytes(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 256 || QStringToAnsi(QString(c)) != "?";
    });
}

// A value as the tree holds it: 8-bit (ToBytes) when every character has its
// byte, else UTF-8 (a name with letters the page lacks).
void SetValue(TZelXmlNode& node, QStringView text)
{
    node.Utf8Value = !HasBytes(text);
    node.Value = node.Utf8Value ? text.toString().toStdString() : ToBytes(text);
}

// The value's characters: UTF-8 or 8-bit text, as the node holds it.
QString ValueText(const TZelXmlNode& node)
{
    return node.Utf8Value ? QString::fromStdString(node.Value) : AnsiToQString(node.Value);
}

// The value as 8-bit text.
std::string AnsiValue(const TZelXmlNode& node)
{
    return node.Utf8Value ? QStringToAnsi(ValueText(node)) : node.Value;
}

// Content as the configuration files keep it: trimmed, inner whitespace runs one blank.
QString PackWhitespace(QStringView text)
{
    QString packed;
    bool blank = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            blank = true;
            continue;
        }
        if (blank && !packed.isEmpty())
            packed += u' ';
        blank = false;
        packed += c;
    }
    return packed;
}

// The text in the file's ISO-8859-1: ASCII and the letters from U+00A0 to U+00FF
// as their bytes, every other character (and "&", "<", ">", in an attribute '"')
// as a character reference.
std::string Escape(const QString& text, bool attribute = false)
{
    std::string escaped;
    for (char32_t c : text.toUcs4()) {
        const bool markup = c == '&' || c == '<' || c == '>' || (attribute && c == '"');
        const bool byte = (c < 0x80 && !markup) || (c >= 0xA0 && c <= 0xFF);
        escaped += byte ? std::string(1, char(c)) : "&#" + std::to_string(uint32_t(c)) + ";";
    }
    return escaped;
}

// The element's name and attributes between "<" and ">".
std::string StartTag(const TZelXmlNode& node)
{
    std::string tag = "<" + node.Name;
    for (const auto& [name, value] : node.Attributes)
        tag += " " + name + "=\"" + Escape(AnsiToQString(value), true) + "\"";
    return tag + ">";
}

void WriteNode(const TZelXmlNode& node, int indent, std::string& out)
{
    const std::string pad(size_t(indent), ' ');
    if (node.Children.empty()) {
        out += pad + StartTag(node) + Escape(ValueText(node)) + "</" + node.Name + ">\r\n";
        return;
    }
    // A text beside child elements is kept too, before them.
    out += pad + StartTag(node) + Escape(ValueText(node)) + "\r\n";
    for (const auto& child : node.Children)
        WriteNode(*child, indent + 2, out);
    out += pad + "</" + node.Name + ">\r\n";
}

// Builds the tree the text's tags make (nullptr when it holds no element); false with
// error set when the text is no well-formed XML.
bool ParseXml(const std::string& text, std::unique_ptr<TZelXmlNode>& root, std::string& error)
{
    root.reset();
    error.clear();
    TZelXmlNode* node = nullptr;   // where the next element goes
    bool closed = false;           // the top-level element has ended
    qint64 startOffset = -1;       // where the element opened last ends its start tag

    // Control characters that XML does not allow stand for blanks, as all whitespace does.
    QByteArray bytes = QByteArray::fromStdString(text);
    for (char& c : bytes) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
            c = ' ';
    }
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd() && !closed) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The files are written in Latin-1: a name beyond it could not be
            // written so that it reads back.
            if (std::any_of(reader.name().begin(), reader.name().end(), [](QChar c) { return c.unicode() > 0xFF; })) {
                error = "Not a well-formed XML file: the element name " + QStringToAnsi(reader.name().toString())
                    + " holds characters outside ISO-8859-1 (line " + std::to_string(reader.lineNumber())
                    + ", column " + std::to_string(reader.columnNumber()) + ")";
                return false;
            }
            const std::string name = ToBytes(reader.name());
            if (!root) {
                root = std::make_unique<TZelXmlNode>(name);
                node = root.get();
            } else {
                node = node->AddChild(name);
            }
            // The namespaces the tag declares too: an attribute may name one.
            for (const QXmlStreamNamespaceDeclaration& declared : reader.namespaceDeclarations())
                node->Attributes.emplace_back(
                    declared.prefix().isEmpty() ? std::string("xmlns") : "xmlns:" + ToBytes(declared.prefix()),
                    ToBytes(declared.namespaceUri()));
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                node->Attributes.emplace_back(ToBytes(attribute.qualifiedName()), ToBytes(attribute.value()));
            startOffset = reader.characterOffset();
            break;
        }
        case QXmlStreamReader::EndElement: {
            // An element closed inside its own tag (<a/>) adds nothing, unless
            // it has attributes.
            const bool emptyTag = reader.characterOffset() == startOffset && node->Attributes.empty();
            startOffset = -1;
            TZelXmlNode* parent = node->Parent;
            if (emptyTag && parent)
                parent->RemoveChild(node);
            if (!parent) {
                closed = true;
                if (emptyTag)
                    root.reset();
            }
            node = parent;
            break;
        }
        case QXmlStreamReader::Characters:
            if (node && !reader.isCDATA() && !reader.isWhitespace()) {
                const QString value = PackWhitespace(reader.text());
                if (!value.isEmpty())
                    SetValue(*node, value);
            }
            break;
        default:
            break;
        }
    }
    const bool empty = !root && reader.error() == QXmlStreamReader::PrematureEndOfDocumentError
        && QByteArray::fromStdString(text).trimmed().isEmpty();
    const bool ok = closed || empty || (reader.error() == QXmlStreamReader::NoError);
    if (!ok) {
        error = "Not a well-formed XML file: " + QStringToAnsi(reader.errorString()) + " (line "
            + std::to_string(reader.lineNumber()) + ", column " + std::to_string(reader.columnNumber()) + ")";
    }
    return ok;
}

} // namespace

TZelXmlNode::TZelXmlNode(std::string name, TZelXmlNode* parent) : Name(std::move(name)), Parent(parent) {}

TZelXmlNode* TZelXmlNode::AddChild(const std::string& name)
{
    Children.push_back(std::make_unique<TZelXmlNode>(name, this));
    return Children.back().get();
}

const TZelXmlNode* TZelXmlNode::FindChild(const std::string& name) const
{
    for (const auto& child : Children) {
        if (SameText(child->Name, name))
            return child.get();
    }
    return nullptr;
}

TZelXmlNode* TZelXmlNode::FindChild(const std::string& name, bool create)
{
    if (const TZelXmlNode* found = std::as_const(*this).FindChild(name))
        return const_cast<TZelXmlNode*>(found);
    return create ? AddChild(name) : nullptr;
}

void TZelXmlNode::GetChildren(const std::string& name, std::vector<TZelXmlNode*>& list) const
{
    list.clear();
    for (const auto& child : Children) {
        if (SameText(child->Name, name))
            list.push_back(child.get());
    }
}

std::string TZelXmlNode::ReadString(const std::string& name, const std::string& defaultValue) const
{
    const TZelXmlNode* child = FindChild(name);
    return child ? AnsiValue(*child) : defaultValue;
}

TPath TZelXmlNode::ReadPath(const std::string& name, const TPath& defaultPath) const
{
    const TZelXmlNode* child = FindChild(name);
    if (!child)
        return defaultPath;
    return child->Utf8Value ? QStringToPath(ValueText(*child)) : StoredPathToPath(child->Value);
}

int32_t TZelXmlNode::ReadInteger(const std::string& name, int32_t defaultValue) const
{
    int32_t value = 0;
    return TryStrToInt(ReadString(name, std::to_string(defaultValue)), value) ? value : defaultValue;
}

bool TZelXmlNode::ReadBool(const std::string& name, bool defaultValue) const
{
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

std::string TZelXmlNode::ReadLines(const std::string& name) const
{
    std::string text;
    for (const auto& child : Children) {
        if (SameText(child->Name, name))
            text += AnsiValue(*child) + "\r\n";
    }
    return TrimRight(text);
}

void TZelXmlNode::WriteString(const std::string& name, const std::string& value)
{
    TZelXmlNode* child = FindChild(name, true);
    child->Name = name;
    child->Value = value;
    child->Utf8Value = false;
}

void TZelXmlNode::WritePath(const std::string& name, const TPath& path)
{
    WriteString(name, PathToStored(path));
    // A name that is no UTF-8 is written as the 8-bit text it reads as.
    FindChild(name, false)->Utf8Value = !PathFitsAnsi(path) && QStringToPath(PathToQString(path)) == path;
}

void TZelXmlNode::WriteInteger(const std::string& name, int32_t value)
{
    WriteString(name, std::to_string(value));
}

void TZelXmlNode::WriteBool(const std::string& name, bool value)
{
    WriteString(name, value ? "1" : "0");
}

void TZelXmlNode::WriteLines(const std::string& name, const std::string& itemName, const std::string& text)
{
    TZelXmlNode* list = FindChild(name, true);
    list->Children.clear();
    for (const std::string& line : SplitTextLines(text))
        list->AddChild(itemName)->Value = line;
}

std::unique_ptr<TZelXmlNode> TZelXmlNode::RemoveChild(TZelXmlNode* node)
{
    for (auto it = Children.begin(); it != Children.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<TZelXmlNode> taken = std::move(*it);
            Children.erase(it);
            taken->Parent = nullptr;
            return taken;
        }
    }
    return nullptr;
}

TZelXmlNode* CopyXmlSubtree(const TZelXmlNode& source, TZelXmlNode& destParent)
{
    TZelXmlNode* copy = destParent.AddChild(source.Name);
    copy->Value = source.Value;
    copy->Utf8Value = source.Utf8Value;
    copy->Attributes = source.Attributes;
    for (const auto& child : source.Children)
        CopyXmlSubtree(*child, *copy);
    return copy;
}

bool IsTavrikXmlFile(const TPath& fileName)
{
    if (!SafeFileExists(fileName))
        return false;
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::string head = file.read(96).toStdString();
    return head.size() == 96 && SameText(head, kDeclaration + "\r\n" + kComment);
}

TZelXmlFiller::TZelXmlFiller()
{
    Clear();
}

TZelXmlFiller::~TZelXmlFiller() = default;

void TZelXmlFiller::SetFilename(const TPath& fileName)
{
    fileName_ = fileName;
    text_.clear();
    QFile file(PathToQString(fileName));
    if (file.open(QIODevice::ReadOnly))
        text_ = file.readAll().toStdString();
}

void TZelXmlFiller::Clear()
{
    SetTree(nullptr);
    readInPart_ = false;
}

bool TZelXmlFiller::Reload()
{
    std::unique_ptr<TZelXmlNode> root;
    const bool ok = ParseXml(text_, root, lastError_);
    SetTree(std::move(root));
    readInPart_ = !ok;
    return ok;
}

void TZelXmlFiller::RefuseWhatWasReadInPart() const
{
    if (readInPart_)
        throw std::runtime_error(PathToAnsi(fileName_) + " was not read whole (" + lastError_
                                 + "): what was read of it is not written over it");
}

void TZelXmlFiller::SetTree(std::unique_ptr<TZelXmlNode> root)
{
    root_ = root ? std::move(root) : std::make_unique<TZelXmlNode>(kRootName);
    current_ = root_.get();
    stack_.clear();   // saved nodes of the old tree are gone with it
}

std::string TZelXmlFiller::Text() const
{
    std::string text = kDeclaration + "\r\n" + kComment + "\r\n\r\n";
    WriteNode(*root_, 0, text);
    return text;
}

void TZelXmlFiller::Save() const
{
    RefuseWhatWasReadInPart();
    const std::string text = Text();
    QSaveFile file(PathToQString(fileName_));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())
        || !file.commit())
        throw std::runtime_error("Cannot write " + PathToAnsi(fileName_) + ": " + QStringToAnsi(file.errorString()));
}

int TZelXmlFiller::LoadEncrypted(const std::string& password)
{
    lastError_.clear();
    if (!SafeFileExists(fileName_)) {
        lastError_ = "File not found: " + PathToAnsi(fileName_);
        return -2;
    }
    std::string text;
    try {
        text = DecryptFileToString(StoredCipherIV(TCipherUse::UserFile), StringToKeyBlock(password), fileName_,
                                   // the monitor's books carry the header in another letter case
                                   [](std::string_view plain) {
                                       return SameText(plain.substr(0, kEncryptedHeader.size()), kEncryptedHeader);
                                   });
    } catch (const ECryptoError& e) {
        lastError_ = e.what();   // a legacy or unreadable file: not one of ours
        return -1;
    }
    if (text.empty()) {
        lastError_ = "Wrong password, or not a configuration file: " + PathToAnsi(fileName_);
        return -1;
    }
    text.erase(0, kEncryptedHeader.size());
    std::unique_ptr<TZelXmlNode> root;
    if (!ParseXml(text, root, lastError_))
        return -3;
    text_ = std::move(text);
    SetTree(std::move(root));
    readInPart_ = false;
    return 0;
}

void TZelXmlFiller::SaveEncrypted(const std::string& password) const
{
    RefuseWhatWasReadInPart();
    if (!EncryptStringToFile(StoredCipherIV(TCipherUse::UserFile), StringToKeyBlock(password),
                             kEncryptedHeader + Text(), fileName_))
        throw std::runtime_error("Cannot encipher " + PathToAnsi(fileName_));
}

void TZelXmlFiller::GoToRoot()
{
    current_ = root_.get();
}

void TZelXmlFiller::PushNode()
{
    stack_.push_back(current_);
}

void TZelXmlFiller::PopNode()
{
    if (stack_.empty())
        throw std::out_of_range("List index out of bounds (-1)");
    current_ = stack_.back();
    stack_.pop_back();
}

std::string TZelXmlFiller::GetCurrentPath() const
{
    std::string path;
    for (const TZelXmlNode* node = current_; node && node->Parent; node = node->Parent)
        path = path.empty() ? node->Name : node->Name + "\\" + path;
    return path;
}

TZelXmlNode* TZelXmlFiller::Walk(const std::string& path, const std::string& keyName, const std::string& keyValue,
                                 bool create)
{
    TZelXmlNode* node = Trim(path).rfind('/', 0) == 0 ? root_.get() : current_;
    const std::vector<std::string> steps = Steps(path);
    for (size_t i = 0; i < steps.size() && node; ++i) {
        const std::string& step = steps[i];
        if (i + 1 == steps.size() && !keyName.empty()) {
            TZelXmlNode* found = FindKeyed(*node, step, keyName, keyValue);
            if (!found && create) {
                found = node->AddChild(step);
                found->AddChild(keyName)->Value = keyValue;
            }
            node = found;
        } else {
            node = node->FindChild(step, create);
        }
    }
    return node;
}

bool TZelXmlFiller::SelectPath(const std::string& path, const std::string& keyName, const std::string& keyValue,
                               bool create)
{
    TZelXmlNode* node = Walk(path, keyName, keyValue, create);
    if (!node)
        return false;
    current_ = node;
    return true;
}

std::string TZelXmlFiller::ReadValue(const std::string& path, const std::string& name, const std::string& defaultValue,
                                     const std::string& keyName, const std::string& keyValue)
{
    const TZelXmlNode* node = Walk(path, keyName, keyValue, false);
    return node ? node->ReadString(name, defaultValue) : defaultValue;
}

int32_t TZelXmlFiller::ReadInteger(const std::string& path, const std::string& name, int32_t defaultValue,
                                   const std::string& keyName, const std::string& keyValue)
{
    int32_t value = 0;
    return TryStrToInt(ReadValue(path, name, std::to_string(defaultValue), keyName, keyValue), value) ? value
                                                                                                      : defaultValue;
}

void TZelXmlFiller::WriteValue(const std::string& path, const std::string& name, const std::string& value,
                               const std::string& keyName, const std::string& keyValue)
{
    TZelXmlNode* node = Walk(path, keyName, keyValue, true)->FindChild(name, true);
    node->Value = value;
    node->Utf8Value = false;
}

void TZelXmlFiller::WriteInteger(const std::string& path, const std::string& name, int32_t value,
                                 const std::string& keyName, const std::string& keyValue)
{
    WriteValue(path, name, std::to_string(value), keyName, keyValue);
}

TStringList TZelXmlFiller::ReadList(const std::string& path, const std::string& name)
{
    TStringList list;
    std::vector<std::string> steps = Steps(path);
    if (steps.empty())
        return list;
    const std::string element = steps.back();
    steps.pop_back();
    std::string parentPath = Trim(path).rfind('/', 0) == 0 ? "/" : "";
    for (const std::string& step : steps)
        parentPath += step + "/";
    const TZelXmlNode* parent = Walk(parentPath, std::string(), std::string(), false);
    if (!parent)
        return list;
    for (const auto& child : parent->Children) {
        if (!SameText(child->Name, element))
            continue;
        if (const TZelXmlNode* item = std::as_const(*child).FindChild(name))
            list.Add(AnsiValue(*item));
    }
    return list;
}
