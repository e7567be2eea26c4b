#pragma once

// The appliance's names for configuration areas, update files, antivirus
// engines, model sizes, brandings and firmware branches, and their
// conversions to small enumerations.

#include "fwmodels/FirewallModels.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The configuration areas of backup files and of the "CONFIG" commands.
using TBackupCategory = uint8_t;
using TBackupCategories = std::bitset<45>;
extern const std::array<std::string_view, 45> BackupCategoryNames;

// Every category named among the comma-separated pieces (trimmed, without regard to case).
TBackupCategories StrToBackupCategories(std::string_view text);
// Exact comparison; the last matching index, 0 when none.
TBackupCategory BackupCategoryFromName(std::string_view name);
// Empty outside 0 to 44.
std::string BackupCategoryToStr(int index);
// "pattern", "urlgroup", "data": parts of other areas.
bool IsInnerBackupCategory(int index);
// The areas a restore lists: 1 to 7, 11 to 15 and 36.
bool IsListedBackupCategory(int index);

extern const std::array<std::string_view, 3> PartitionNames;        // "None", "Main", "Backup"
extern const std::array<std::string_view, 4> UpdateFileTypeNames;   // "", "Firewall", "Antivirus", "Autoupdate"
extern const std::array<std::string_view, 4> AntivirusEngineNames;  // "", "Tavrik", "Clamav", "Kaspersky"
extern const std::array<std::string_view, 12> ModelSizeNames;       // "", "S" .. "XL-64"
extern const std::array<std::string_view, 3> BrandingNames;         // "", the maker's, the partner's
extern const std::array<std::string_view, 7> BranchNames;           // "", "Europe" .. "Generic"

// The maker's downloadable products, 1 to 10 (0 none). Each has the code of
// the update server's resource list (lower case, words joined by "_") and the
// code of file names, which is also the name of its folder in the update
// folder (no "_", no "BF").
enum TProduct : uint8_t { prNone = 0, prFirmware = 1, prConsole = 6 };
struct TProductCodes {
    std::string_view list;
    std::string_view file;
};
extern const std::array<TProductCodes, 11> ProductCodes;

// Without regard to case; 0 when none.
int StrToUpdateFileType(std::string_view text);
int StrToAntivirusEngine(std::string_view text);
// Without regard to case; the empty text gives 0, a text not in the table 2 ("M").
int StrToModelSize(std::string_view text);
// Without regard to case; the empty text gives 0; a text not in the table
// raises EConvertError "Invalid branding" / "Invalid branch".
int StrToBranding(std::string_view text);
int StrToBranch(std::string_view text);
// 1 for a serial starting with "F" or "V" (either case), 2 for "B", else 0.
int BrandingFromSerial(std::string_view serial);

// The product models of the appliances a program knows of, sorted without
// regard to case, each once.
class TFirewallModelList {
public:
    void Add(const std::string& name);
    void Clear() { names_.clear(); }
    int Count() const { return static_cast<int>(names_.size()); }
    const std::string& GetItem(int index) const { return names_.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
};

// The configuration areas a backup of each firmware generation offers, as a
// section "[Config]" with a "list=" line and, from the fourth on, a "list_adv=" line.
extern const std::array<std::string_view, 6> BackupAreaLists;

// The number of a command within its domain.
int GetCmdIndex(int32_t commandId);
