#pragma once

// A downloadable file of the update server (a firmware update or a program
// installer), known from its line in the server's resource list or from its
// name in the console's update folder; the item converts between the two.

#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/ZELVersion.h"

#include "commonlib/FileSystemName.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A resource line or file name that does not have the expected form.
class EParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file name whose product code is not one of ProductCodes.
class EProductError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TResourceItem {
public:
    // Raises EParseError "Invalid format! <detail>" when the line does not parse.
    static std::unique_ptr<TResourceItem> CreateFromLine(const std::string& line);

    // The eight comma-separated fields product, version, branding, model,
    // branch, broken, hash and URL; false with the failing field in error.
    bool ParseLine(const std::string& line, std::string& error);

    // "[BF_]<product>_<version>_<branding>_<model>_<branch>.<extension>".
    std::string GetFileName() const;
    // Takes the facts from the name part of path; raises EProductError for an
    // unknown product, EConvertError for an unknown branding or branch and
    // EParseError for any other malformed name.
    void SetFileName(const TPath& path);

    // The date, model, version and branch of a firmware file's "[MAJ]"
    // header (its first 1024 bytes); nothing for a missing file or one of
    // 1024 bytes or less. EParseError when one of the four is empty.
    void ReadMajHeader(const TPath& path);

    void SetHash(const std::string& text);
    // Also takes the extension from the URL and, from a "BF_<n>-" part, the
    // patch flag and the fourth version number.
    void SetURL(const std::string& text);

    // "<updateFolder>bin/<product folder>/<file name>" (updateFolder ends with "/").
    TPath LocalPath(const TPath& updateFolder) const;

    uint8_t Product = prNone;
    TVersion Version;
    uint8_t Branding = 0;
    uint8_t Model = 0;
    uint8_t Branch = 0;
    bool FileBroken = true;
    std::string Hash;
    std::string URL;
    std::string Extension;
    bool Patch = false;
    std::string Date, ModelText, VersionText, BranchText;
};

// Resource items, owned by the list.
class TResourceList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TResourceItem& operator[](int index) const { return *items_[static_cast<size_t>(index)]; }
    void Clear() { items_.clear(); }
    TResourceItem& Add(std::unique_ptr<TResourceItem> item);
    void Delete(int index);

    // Raises EParseError when the line does not parse.
    TResourceItem& AddFromLine(const std::string& line);
    // Raises std::runtime_error "Cannot found file <path> !" for a missing
    // file, and the errors of SetFileName for a name that does not parse.
    TResourceItem& AddFromFile(const TPath& path);
    // Case-sensitive; -1 when none.
    int IndexOfFileName(const std::string& name) const;
    // The first item of that branch, branding and model with an equal version; -1 when none.
    int FindResource(uint8_t branch, uint8_t branding, uint8_t model, const TVersion& version) const;
    // Among the items of that branch, branding and model: the newest one of
    // the same major version as version, in found. False when version has no
    // major, minor or release, when there is none, or (with higherMajor) when
    // no item has a higher major version.
    bool FindNewest(const TVersion& version, uint8_t branch, uint8_t branding, uint8_t model,
                    const TResourceItem*& found, bool higherMajor) const;
    void RemoveBroken();
    // Highest version first.
    void SortByVersion();
    // The ".maj" and ".exe" files of folder and of its product folders, each
    // level sorted by version; names that do not parse are passed over.
    void ScanFolder(const TPath& folder);

private:
    std::vector<std::unique_ptr<TResourceItem>> items_;
};

// What decides which firmware files of the update server suit an appliance.
struct TFirmwareTarget {
    TVersion Firmware;      // the running firmware; nothing suits an unknown one
    int Branch = 0;
    int Branding = 0;       // -1: a branding the console does not know (nothing suits it)
    int Model = 0;          // the model size (index into ModelSizeNames)
    int ProductModel = 0;   // the product-model number (index into FirewallModelNames)
};

// The model code of the target's resources at a version: product models 57
// and 58 take 10 and 52 takes 11 (from 9.1.0 on when versionCondition),
// every other one the target's model.
uint8_t ResourceModelOf(const TFirmwareTarget& target, const TVersion& version, bool versionCondition);
// The first resource of the list for the target's branch, branding and
// resource model at that version; null when none.
const TResourceItem* FindTargetResource(const TResourceList& list, const TFirmwareTarget& target,
                                        const TVersion& version);
// The resources of source offered to the target, in list order: of its
// branch and branding, of its model (models 57 and 58 take the model-10
// files and 52 the model-11 files from 9.1.0 on, their own model's below),
// and later than its firmware.
std::vector<const TResourceItem*> CandidateVersions(const TResourceList& source, const TFirmwareTarget& target);

// The pair the project owns: the downloaded list (files present in the
// update folder whose hash was checked) and the web list (the server's last
// answer).
class TResourceLists {
public:
    static constexpr int kDownloaded = 0, kWeb = 1;
    TResourceList& GetList(int index) { return lists_.at(static_cast<size_t>(index)); }
    const TResourceList& GetList(int index) const { return lists_.at(static_cast<size_t>(index)); }
    TResourceList& Downloaded() { return lists_[kDownloaded]; }
    const TResourceList& Downloaded() const { return lists_[kDownloaded]; }
    TResourceList& Web() { return lists_[kWeb]; }
    const TResourceList& Web() const { return lists_[kWeb]; }
    void Clear();

private:
    std::array<TResourceList, 2> lists_;
};
