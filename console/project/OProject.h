#pragma once

// The console's project in global mode: the clients, the reporting servers,
// the topology tree, the view layout, the deployment settings and the update
// items, read from and written to one project file (".ckp", a ZIP archive
// holding the XML document "<base>.rly", one enciphered diagram stream
// "<id>.grp" per topology and the settings entries "<base>.vie" and "<base>.dsk").

#include "console/project/OBackupFile.h"
#include "console/project/OBackupInfo.h"
#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"
#include "console/project/OTopology.h"
#include "console/project/OUpdateObjects.h"
#include "firewall/modules/src/webupdate/OUpdateResource.h"
#include "console/project/OViewData.h"
#include "commonlib/ProjectArchive.h"
#include "firewall/modules/src/webupdate/OWebSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TFirewallModelList;
class TZelXmlNode;

// Copies of the registry's web and connection settings, read when the project
// is created, cleared or read; never saved in the project file.

class TProject {
public:
    using TChangeEvent = std::function<void(TProject& project, bool modified)>;
    using TLoadStepEvent = std::function<void(TProject& project, int step)>;
    // A message for the user: kind 0 warning, 1 error, 2 information.
    using TMessageEvent = std::function<void(const std::string& text, int kind)>;

    TProject(TChangeEvent onChange = {}, TLoadStepEvent onLoadStep = {}, TFirewallModelList* models = nullptr);
    ~TProject();
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    TChangeEvent OnChange;
    TLoadStepEvent OnLoadStep;
    TMessageEvent OnMessage;
    // Writes one archive entry on save (tests put a failing writer here).
    TProjectArchive::TEntryWriter EntryWriter = TProjectArchive::WriteEntry;

    std::string Name;
    std::string ProgramVersion;
    std::string FileFormatVersion = "2";
    TProjectWebSettings WebSettings;
    int32_t GetInfosFrequency = 2;
    bool AutomaticGetInfos = false;
    uint8_t AlarmIndicator = 0;
    bool ShowAlarmsInTopology = true;
    bool HideHint = false;
    TPath ScriptFileName;
    bool SuperviceConfigState = false;
    uint8_t SuperviceConfigPasswordType = 0;
    std::string SuperviceConfigPassword;
    TPath SuperviceConfigComparisonExe;
    std::string SuperviceConfigComparisonExeParams = "\"%F1\" \"%F2\"";

    TDispatching Dispatching;
    TFlatViewData FlatViewData;
    TTopologicalViewData TopologicalViewData;
    TManagerViewData ManagerViewData;
    TUpdateLists UpdateLists;
    // The update files: the downloaded list is kept in the project file (an
    // entry only while its file is in UpdateFolder), the web list is not.
    TResourceLists ResourceLists;
    // config.xml's update folder, read when the project is cleared or read.
    TPath UpdateFolder;
    TBackupInfo BackupInfo;
    TRestoreInfo RestoreInfo;
    TBackupFileList BackupFiles;

    int32_t Status() const { return status_; }
    bool IsLoaded() const { return status_ == psLoaded; }
    const TPath& FileName() const { return fileName_; }
    // Read from a file that is not a native project (the older sibling
    // format, or any extension but ".ckp"): only a save under a new name may
    // write it. Cleared once the project is saved under a native name.
    bool IsForeignFormat() const;
    const std::string& Password() const { return password_; }
    bool Modified() const { return modified_; }
    TClientList& Clients() { return clients_; }
    const TClientList& Clients() const { return clients_; }
    TReportingList& Reportings() { return reportings_; }
    const TReportingList& Reportings() const { return reportings_; }
    TTopology& Root() { return *root_; }
    const TTopology& Root() const { return *root_; }

    // The status; the document of a file that is too recent is read, with -3.
    int32_t Load(const TPath& fileName, const std::string& password);
    // Writes a new archive beside the file (the views and desktop entries of
    // the former file carried over) and renames it over the file; false, the
    // former file untouched and the status unchanged, on failure. The file is
    // also an address book that other programs write: the save holds the
    // book's save lock (TFileSaveLock) from reading the file as it is now to
    // the rename, and a save of the file read or written last takes in the
    // clients and servers another program added there since (its own new
    // entities giving up an identifier such an entry holds), as the shared
    // book's saver merges. An entity whose entry another program changed
    // there since, and which this project left as it read it, takes that
    // program's values; one whose entry another program removed, left as
    // read here, leaves the project (through OnBookChangedElsewhere).
    bool Save(const TPath& fileName, const std::string& password);
    // Called by a save, before it writes, when it took in entries another
    // program added or changed in the book since the read, or found entries
    // it removed there: removed are those entities, which this project left
    // as it read them. The handler takes them out of the project, with what
    // shows them; without a handler the project removes them (RemoveEntities).
    std::function<void(const std::vector<TEntity*>& removed)> OnBookChangedElsewhere;

    // A project of the book's entries, modified and without a file name: -2 on
    // success (no file yet), -1 when the book cannot be read.
    int32_t ImportAddressBook(const TPath& fileName, const std::string& password);

    void Clear();
    void ClearEntities();
    // The file and password a later load uses, set again after a failed load.
    void KeepFile(const TPath& fileName, const std::string& password)
    {
        fileName_ = fileName;
        password_ = password;
    }
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate(bool modified);
    void SetModified(bool value);
    bool CanModify() const { return true; }

    // Takes the client in with the next free identifier (nothing when it is in already).
    TClient* AddClient(std::unique_ptr<TClient> client);
    TClient* AddClientWithID(std::unique_ptr<TClient> client, int32_t id);
    // Out of every topology and of the project; the caller gets it.
    std::unique_ptr<TClient> RemoveClient(TClient* client);
    TReportingItem* AddReportingItem(std::unique_ptr<TReportingItem> item);
    std::unique_ptr<TReportingItem> RemoveReportingItem(TReportingItem* item);
    // The clients and reporting items out of every topology and of the project, freed.
    void RemoveEntities(const std::vector<TEntity*>& entities);
    void RemoveEntityFromTopologies(const TEntity* entity);
    // None when the parent has a sub-topology of that name (without regard to case).
    TTopology* AddTopology(TTopology& parent, const std::string& name);
    void RemoveTopology(TTopology* topology);

    // The smallest identifier ≥ 0 in use nowhere; -1 when none is free. The
    // project's lists keep the identifiers in use, so that neither this nor
    // MaxEntityID looks at every entity.
    int32_t NextFreeEntityID() const;
    int32_t NextFreeTopologyID() const;
    int32_t MaxEntityID() const;
    TClient* GetClientByID(int32_t id) const { return clients_.FindByID(id); }
    TEntity* FindEntity(int32_t id, const TTopology* topology) const;
    TTopology* FindTopology(int32_t id) const;
    // 1 a client of the serial is at the address, 2 the serial's clients are
    // elsewhere only, 3 no client has the serial but one at the address has
    // another non-empty serial, 0 otherwise.
    int CheckClientIdentity(const std::string& serial, const std::string& address) const;
    // The clients not placed directly in the topology.
    TClientList ClientsOutsideTopology(const TTopology& topology) const;
    // One item per destination client of the deployment.
    void ResetUpdateList(TUpdateKind kind);
    void LoadConnectionSettings() { WebSettings.Load(); }
    void SetWebSiteOfflineMode(bool value);
    std::string StatusText() const;
    bool FormatVersionMissing() const { return FileFormatVersion.empty(); }

private:
    void ReadDocument(const TZelXmlNode& root);
    void WriteDocument(TZelXmlNode& root) const;
    void ResetFields();
    void ReadStreams(TProjectArchive& archive);
    // The book's part of the document just read or written, for the next save's merge.
    void RememberBook(const TZelXmlNode& root);
    // The merge of a save of the file read last (see Save), or of the file that was not there
    // when it was to be read, whose book another program wrote since: raises std::runtime_error
    // when the document there does not read under the password it was read with (the one of
    // the save for a book written since).
    void TakeBookChangesSince(TProjectArchive& former, const TPath& fileName, const std::string& password);
    // Of the file read last: the entities whose entries another program changed since, where
    // this project left them as it read them, take that program's values; those whose entries
    // another program removed, left as read here, are given. True when an entity took values.
    bool TakeBookValuesChangedSince(const TZelXmlNode& current, std::vector<TEntity*>& removed);
    // The smallest identifier ≥ 0 that no entity and nothing of the document holds.
    int32_t FreeEntityID(const std::set<int32_t>& document) const;
    void RenumberEntity(TEntity& entity, int32_t id);
    // The status of reading the document entry under the password.
    int32_t ReadDocumentEntry(const TArchiveEntry& entry, const std::string& password);

    int32_t status_ = psNotLoaded;
    TPath fileName_;
    std::string password_;
    TPath absentFileName_;   // the file the last load did not find
    bool modified_ = false;
    int updateCount_ = 0;
    // Before the lists that keep it up to date, so that it outlives them.
    TEntityIDSet entityIDs_;
    TClientList clients_;
    TReportingList reportings_;
    std::unique_ptr<TTopology> root_;
    std::set<std::string> bookKeys_;   // the book's elements of the document read or written last
    std::set<int32_t> documentIds_;    // and every identifier it held
    std::map<std::string, int32_t> bookPrints_;   // and what the programs sharing the book keep of each entry
};

// Archive-level helpers on project files.
// The project's document entry is enciphered.
bool IsProjectEncrypted(const TPath& fileName);
bool IsWritableFile(const TPath& fileName);
TPath DefaultProjectFileName();

// The fixed form of date-times in project files: "dd/mm/yyyy", then " hh:nn:ss" unless midnight.
std::string ProjectDateTimeToStr(double value);
bool TryStrToProjectDateTime(std::string_view text, double& value);
