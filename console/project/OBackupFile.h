#pragma once

// The configuration backups of the appliances found on disk (".tv" files,
// one sub-folder per serial number under the backup folder), described by
// their 1024-byte headers, and the filtered and sorted list of them that the
// selection windows show.

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelDateTime.h"
#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/ZELVersion.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TClientList;
class TSections;

class EBackupFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EBackupFileInvalidCategory : public EBackupFile {
public:
    using EBackupFile::EBackupFile;
};
class EBackupFileInvalidFile : public EBackupFile {
public:
    using EBackupFile::EBackupFile;
};

// The kinds of the header key "type": "" 0, "GENERIC" 1, "PASSWORD" 2.
uint8_t BackupKindFromName(std::string_view name);

class TBackupFile {
public:
    // Reads the header; raises EBackupFileInvalidFile for an invalid one.
    explicit TBackupFile(const TPath& fileName);

    uint8_t Algo = 0;
    std::string Serial;
    std::string Description;
    std::string Model;
    uint8_t Type = 0;
    TDateTime Date = 0;
    TBackupCategories Categories;
    TVersion Version;
    TPath FileName;
    bool Visible = false;
    TDateTime DateRead = 0;
    std::string ClientName;
    uint8_t Custom = 0;
    // 1 validated, 2 not, 0 header not read.
    uint8_t Validated = 0;

    void ReadHeader(const TPath& fileName);
    // The command version of the firmware that made the backup; 0 (any
    // other) for a version the command-version table does not know.
    TCommandVersion CommandVersion() const;
    bool SameAs(const TBackupFile& other) const;
    std::unique_ptr<TBackupFile> Clone() const;
};

class TBackupFileList {
public:
    int Count() const { return static_cast<int>(files_.size()); }
    TBackupFile* GetItem(int index) const { return files_.at(static_cast<size_t>(index)).get(); }
    TBackupFile* Add(std::unique_ptr<TBackupFile> file);
    void Clear();

    void ResetFilter();
    void SetFilterActive(bool value);
    void SetSerialFilter(const std::string& serial, const std::string& peerSerial);
    void SetClientNameFilter(const std::string& value);
    void SetModelFilter(const std::string& value);
    void SetVersionPart(const std::string& value);
    void SetDateFilter(bool on, TDateTime date);
    void SetValidatedFilter(uint8_t value);
    // 1: by date, newest first (at once).
    void SetSortMode(int mode);
    // The current filter (texts as stored: the client name upper-cased).
    bool FilterActive() const { return filterActive_; }
    const std::string& ClientNameFilter() const { return clientNameFilter_; }
    const std::string& ModelFilter() const { return modelFilter_; }
    const std::string& VersionPart() const { return versionPart_; }
    bool DateFilterOn() const { return dateFilterOn_; }
    TDateTime FilterDate() const { return filterDate_; }

    int VisibleCount() const;
    TBackupFile* VisibleItems(int index) const;
    // Among the first VisibleCount files, without regard to case; -1 when none.
    int IndexOfFileName(const TPath& fileName) const;
    // Clears the list and the filter, then adds every ".tv" file under the
    // folder (its sub-folders too); files with an invalid header are skipped.
    void ScanFolder(const TPath& folder);
    // Each file's client name: the most recent project client of its serial, else the serial.
    void SetClientNames(const TClientList& clients);

private:
    void Refresh() const;

    mutable std::vector<std::unique_ptr<TBackupFile>> files_;   // sorted lazily
    bool filterActive_ = false;
    std::string serialFilter_, peerSerialFilter_, clientNameFilter_, modelFilter_, versionPart_;
    bool dateFilterOn_ = false;
    TDateTime filterDate_ = 0;
    uint8_t validatedFilter_ = 0;
    int sortMode_ = 0;
    mutable int visibleCount_ = 0;
    mutable bool needsFilter_ = true, needsSort_ = false;
    mutable std::vector<TBackupFile*> visible_;
};

// Scans the folder on a thread of its own; done runs in the user-interface
// thread afterwards. Raises std::runtime_error when the folder does not exist.
void RunBackupScanThread(TBackupFileList& list, const TPath& folder, std::function<void()> done);

// The category sets used when a backup does not say what it holds, by
// command version (1; 2 and 3; 4 and 5; 6 and 7; any other).
const TSections& DefaultBackupCategories(int commandVersion);
// What the category popup offers for a backup whose header content lists
// categories other than "all": "[CONFIG]" and "[DATA]" with their "List=" and
// (advanced backups) "list_adv=" lines.
TSections BackupContentSections(const std::string& content, bool advanced, bool& hasAdvancedLine);
