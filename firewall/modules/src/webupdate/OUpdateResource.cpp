#include "firewall/modules/src/webupdate/OUpdateResource.h"

#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// The pieces of a line cut at ",", trimmed; an empty last piece is dropped.
std::vector<std::string> Pieces(const std::string& line)
{
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        size_t comma = line.find(',', from);
        pieces.push_back(Trim(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

int ToInt(const std::string& text)
{
    try {
        size_t used = 0;
        int value = std::stoi(text, &used);
        return used == text.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

template <typename Codes, typename Field>
int IndexOfCode(const Codes& codes, std::string_view text, Field field)
{
    for (size_t i = 1; i < codes.size(); ++i)
        if (SameText(field(codes[i]), text))
            return static_cast<int>(i);
    return 0;
}

// The index of a name in a table whose entry 0 is the empty name; an unknown
// name raises EConvertError with the message of number.
template <typename Names>
uint8_t NamedIndex(const Names& names, const std::string& text, int32_t number)
{
    if (text.empty())
        return 0;
    int index = IndexOfCode(names, text, [](std::string_view name) { return name; });
    if (index == 0)
        throw EConvertError(Message(number));
    return static_cast<uint8_t>(index);
}

} // namespace

std::unique_ptr<TResourceItem> TResourceItem::CreateFromLine(const std::string& line)
{
    auto item = std::make_unique<TResourceItem>();
    std::string error;
    if (!item->ParseLine(line, error))
        throw EParseError(GlobalTranslationContainer().GetMessageFmt(1366, {error}));
    return item;
}

bool TResourceItem::ParseLine(const std::string& line, std::string& error)
{
    error.clear();
    const std::vector<std::string> pieces = Pieces(line);
    if (pieces.size() != 8)
        return false;
    std::string trace;
    auto note = [&](const char* field, const std::string& piece) {
        trace += (trace.empty() ? "" : ", ") + std::string(field) + "=" + piece;
    };
    auto decoded = [&](std::string_view name) { trace += " (" + std::string(name) + ")"; };
    try {
        note("rfProduct", pieces[0]);
        int product = IndexOfCode(ProductCodes, pieces[0], [](const TProductCodes& c) { return c.list; });
        if (product == 0)
            throw EConvertError(Message(1360));
        Product = static_cast<uint8_t>(product);
        decoded(ProductCodes[product].file);

        note("rfVersion", pieces[1]);
        Version.SetAsString(pieces[1]);

        note("rfBranding", pieces[2]);
        int branding = ToInt(pieces[2]);
        if (branding == 1 || branding == 2)
            Branding = 1;
        else if (branding == 3)
            Branding = 2;
        else
            throw EConvertError(GlobalTranslationContainer().GetMessageFmt(1362, {branding}));
        decoded(BrandingNames[Branding]);

        note("rfModel", pieces[3]);
        int model = ToInt(pieces[3]);
        Model = static_cast<uint8_t>(model >= 0 && model < static_cast<int>(ModelSizeNames.size()) ? model : 2);
        decoded(ModelSizeNames[Model]);

        note("rfBranch", pieces[4]);
        int branch = ToInt(pieces[4]);
        if (branch < 0 || branch >= static_cast<int>(BranchNames.size()))
            throw EConvertError(Message(1365));
        Branch = static_cast<uint8_t>(branch);
        decoded(BranchNames[Branch]);

        note("rfFileBroken", pieces[5]);
        FileBroken = pieces[5] == "1";
        decoded(FileBroken ? "true" : "false");

        note("rfHash", pieces[6]);
        SetHash(pieces[6]);
        note("rfURL", pieces[7]);
        SetURL(pieces[7]);
    } catch (const std::exception& e) {
        error = Format("(%s) %s. %s", {trace, std::string(e.what()), line});
        return false;
    }
    return true;
}

std::string TResourceItem::GetFileName() const
{
    if (Product == prNone || Product >= ProductCodes.size())
        return Patch ? "BF" : "";   // the name ends before the part it cannot build
    std::string name = Patch ? "BF_" : "";
    name += std::string(ProductCodes[Product].file) + "_" + Version.GetAsString() + "_" +
            std::string(Branding < BrandingNames.size() ? BrandingNames[Branding] : "") + "_" +
            std::string(Model < ModelSizeNames.size() ? ModelSizeNames[Model] : "") + "_" +
            std::string(Branch < BranchNames.size() ? BranchNames[Branch] : "");
    return name + "." + Extension;
}

void TResourceItem::SetFileName(const TPath& path)
{
    // The facts are read from the name's bytes: a name with other letters does not parse.
    const std::string& bytes = path.Bytes();
    const std::string name = bytes.substr(bytes.rfind('/') + 1);
    Patch = UpperCaseStr(name).find("BF") != std::string::npos;
    // The fields in file-name order after the patch flag; the branch ends at the ".".
    enum Field { Product_, Version_, Branding_, Model_, Branch_, End_ };
    int field = Patch ? -1 : Product_;
    std::string collected;
    auto decode = [&](const std::string& text) {
        switch (field) {
        case -1: break;
        case Product_: {
            int product = IndexOfCode(ProductCodes, text, [](const TProductCodes& c) { return c.file; });
            if (product == 0)
                throw EProductError(Message(1361));
            Product = static_cast<uint8_t>(product);
            break;
        }
        case Version_: Version.SetAsString(text); break;
        case Branding_: Branding = NamedIndex(BrandingNames, text, 1363); break;
        case Model_: Model = static_cast<uint8_t>(StrToModelSize(text)); break;
        case Branch_: Branch = NamedIndex(BranchNames, text, 1365); break;
        default:
            throw EParseError(GlobalTranslationContainer().GetMessageFmt(1366, {"(gfExt)"}));
        }
        ++field;
    };
    for (char c : name) {
        const char separator = field < Branch_ ? '_' : '.';
        if (c == separator) {
            decode(collected);
            collected.clear();
        } else {
            collected += c;
        }
    }
    if (field != End_)
        throw EParseError(GlobalTranslationContainer().GetMessageFmt(1366, {"Unknown File format"}));
    const size_t dot = name.rfind('.');
    Extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

void TResourceItem::ReadMajHeader(const TPath& path)
{
    constexpr qint64 kHeaderSize = 1024;
    QFile file(PathToQString(path));
    if (!QFileInfo(file).isFile() || file.size() <= kHeaderSize || !file.open(QIODevice::ReadOnly))
        return;
    std::string header = file.read(kHeaderSize).toStdString();
    header.resize(std::min(header.size(), header.find('\0')));
    TSections sections;
    sections.SetTextStr(header);
    Date = Trim(sections.ReadString("MAJ", "date", ""));
    ModelText = Trim(sections.ReadString("MAJ", "model", ""));
    VersionText = Trim(sections.ReadString("MAJ", "version", ""));
    BranchText = Trim(sections.ReadString("MAJ", "branch", ""));
    if (Date.empty() || ModelText.empty() || VersionText.empty() || BranchText.empty())
        throw EParseError(GlobalTranslationContainer().GetMessageFmt(1366, {"Empty Date, Model, Version or Branch"}));
}

void TResourceItem::SetHash(const std::string& text)
{
    Hash = Trim(text);
}

void TResourceItem::SetURL(const std::string& text)
{
    URL = text;
    const size_t dot = URL.rfind('.');
    if (dot != std::string::npos)
        Extension = URL.substr(dot + 1);
    const size_t patch = URL.find("BF_");
    if (patch != std::string::npos) {
        Patch = true;
        const size_t from = patch + 3;
        const size_t end = URL.find('-', from);
        Version.Build = static_cast<uint8_t>(ToInt(URL.substr(from, end == std::string::npos ? std::string::npos : end - from)));
    }
}

TPath TResourceItem::LocalPath(const TPath& updateFolder) const
{
    const std::string_view folder = Product < ProductCodes.size() ? ProductCodes[Product].file : std::string_view();
    return updateFolder / ("bin/" + std::string(folder) + "/" + GetFileName());
}

// ---- TResourceList

TResourceItem& TResourceList::Add(std::unique_ptr<TResourceItem> item)
{
    items_.push_back(std::move(item));
    return *items_.back();
}

void TResourceList::Delete(int index)
{
    items_.erase(items_.begin() + index);
}

TResourceItem& TResourceList::AddFromLine(const std::string& line)
{
    items_.push_back(TResourceItem::CreateFromLine(line));
    return *items_.back();
}

TResourceItem& TResourceList::AddFromFile(const TPath& path)
{
    if (!QFileInfo::exists(PathToQString(path)))
        throw std::runtime_error(GlobalTranslationContainer().GetMessageFmt(25, {PathToAnsi(path)}));
    auto item = std::make_unique<TResourceItem>();
    item->SetFileName(path);
    items_.push_back(std::move(item));
    return *items_.back();
}

int TResourceList::IndexOfFileName(const std::string& name) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i].GetFileName() == name)
            return i;
    return -1;
}

int TResourceList::FindResource(uint8_t branch, uint8_t branding, uint8_t model, const TVersion& version) const
{
    for (int i = 0; i < Count(); ++i) {
        const TResourceItem& item = (*this)[i];
        if (item.Branch == branch && item.Branding == branding && item.Model == model &&
            item.Version.Compare(version) == 0)
            return i;
    }
    return -1;
}

bool TResourceList::FindNewest(const TVersion& version, uint8_t branch, uint8_t branding, uint8_t model,
                               const TResourceItem*& found, bool higherMajor) const
{
    found = nullptr;
    if (version.IsEmpty())
        return false;
    int highestMajor = version.Major;
    for (int i = 0; i < Count(); ++i) {
        const TResourceItem& item = (*this)[i];
        if (item.Branch != branch || item.Branding != branding || item.Model != model)
            continue;
        highestMajor = std::max<int>(highestMajor, item.Version.Major);
        if (item.Version.Major == version.Major && (!found || item.Version.Compare(found->Version) > 0))
            found = &item;
    }
    return found && (!higherMajor || highestMajor > version.Major);
}

void TResourceList::RemoveBroken()
{
    std::erase_if(items_, [](const std::unique_ptr<TResourceItem>& item) { return item->FileBroken; });
}

void TResourceList::SortByVersion()
{
    std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
        return a->Version.Compare(b->Version) > 0;
    });
}

void TResourceList::ScanFolder(const TPath& folder)
{
    const QDir dir(PathToQString(folder));
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const TPath name = QStringToPath(entry.fileName());
        if (entry.isDir()) {
            if (std::any_of(ProductCodes.begin() + 1, ProductCodes.end(),
                            [&](const TProductCodes& codes) { return SameText(codes.file, name.Bytes()); }))
                ScanFolder(QStringToPath(entry.filePath()));
            continue;
        }
        const std::string extension = QStringToAnsi(entry.suffix());
        if (!SameText(extension, "maj") && !SameText(extension, "exe"))
            continue;
        try {
            AddFromFile(QStringToPath(entry.filePath()));
        } catch (const std::exception&) {
            // not one of the update files: its name does not parse
        }
    }
    SortByVersion();
}

// ---- Firmware files of an appliance

uint8_t ResourceModelOf(const TFirmwareTarget& target, const TVersion& version, bool versionCondition)
{
    const bool recent = !versionCondition || version.CompareToStr("9.1.0") >= 0;
    if (recent && (target.ProductModel == 57 || target.ProductModel == 58))
        return 10;
    if (recent && target.ProductModel == 52)
        return 11;
    return static_cast<uint8_t>(target.Model);
}

const TResourceItem* FindTargetResource(const TResourceList& list, const TFirmwareTarget& target,
                                        const TVersion& version)
{
    if (target.Branding < 0)
        return nullptr;
    const int index = list.FindResource(static_cast<uint8_t>(target.Branch), static_cast<uint8_t>(target.Branding),
                                        ResourceModelOf(target, version, true), version);
    return index < 0 ? nullptr : &list[index];
}

std::vector<const TResourceItem*> CandidateVersions(const TResourceList& source, const TFirmwareTarget& target)
{
    std::vector<const TResourceItem*> offered;
    if (!target.Firmware.IsValid() || target.Branding < 0)
        return offered;
    const int productModel = target.ProductModel;
    const bool mapped = productModel == 52 || productModel == 57 || productModel == 58;
    for (int i = 0; i < source.Count(); ++i) {
        const TResourceItem& resource = source[i];
        if (resource.Branch != target.Branch || resource.Branding != target.Branding)
            continue;
        const bool ownModel =
            resource.Model == target.Model && (resource.Version.CompareToStr("9.1.0") < 0 || !mapped);
        const bool mappedModel = ((productModel == 57 || productModel == 58) && resource.Model == 10) ||
                                 (productModel == 52 && resource.Model == 11);
        if ((ownModel || mappedModel) && resource.Version.Compare(target.Firmware) > 0)
            offered.push_back(&resource);
    }
    return offered;
}

void TResourceLists::Clear()
{
    for (TResourceList& list : lists_)
        list.Clear();
}
