// The per-row choices of the update manager: the firmware rows' target
// versions and update files, the restore rows' backups and categories.

#include "console/views/FUpdateManager.h"

#include "console/tasks/OBackupConfigTask.h"
#include "console/tasks/OBackupRestoreConfigTask.h"
#include "console/tasks/OWebUpdateTask.h"

#include "console/project/OBackupFile.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "firewall/modules/src/webupdate/OUpdateResource.h"


#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QTableView>

#include <algorithm>

namespace {

std::string Tr(const char* text)
{
    return TranslateResourceString(text, "TforUpdateManager");
}

// The version as the combo shows it: "Patch " and four numbers for a patch.
std::string VersionChoiceText(const TVersion& version, bool patch)
{
    // SetUpdateVersion finds the chosen resource by comparing this exact text, so the combo and
    // the lookup must both build it here. A patch and a plain version with the same numbers stay
    // apart through the prefix.
    return patch ? Tr("Patch") + " " + version.GetAsString() : version.GetAsString();
}

// Text that is not an integer counts as 0, so a malformed part is compared as 0 instead of raising
// an error.
int FirstNumber(const std::string& text)
{
    int32_t value = 0;
    return TryStrToInt(Trim(text), value) ? value : 0;
}

} // namespace

// ---- Firmware

bool RequireAccepts(const std::string& requireList, const std::string& version)
{
    // One matching entry is enough. With "8.3,9.1" and version 9.0.4, the entry 8.3 fails on the
    // major number, then 9.1 matches since 9 equals 9 and 1 >= 0. Version 9.2.0 is refused,
    // because 1 >= 2 is false.
    const TStringList wanted = SplitString(",", requireList, false);
    const TStringList have = SplitString(".", version, true);
    for (const std::string& entry : wanted) {
        const TStringList parts = SplitString(".", entry, true);
        // An entry or a version without a minor number cannot be compared, so it is accepted at
        // once, whatever the entries after it say.
        if (parts.Count() < 2 || have.Count() < 2)
            return true;
        if (FirstNumber(parts[0]) == FirstNumber(have[0]) && FirstNumber(parts[1]) >= FirstNumber(have[1]))
            return true;
    }
    return false;
}

// Decides from the first 1024 bytes alone: the text part is cut out, its marker line checked, and
// the "require" list compared with the client's current firmware. A file that cannot be opened or
// is shorter than 1024 bytes is refused.
bool IsUpdateFileValid(const TPath& path, const TClient& client)
{
    QFile file(PathToQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(1024);
    if (header.size() < 1024)
        return false;
    // The header text ends at the first zero byte. Without one, all 1024 bytes are taken as text.
    const qsizetype end = header.indexOf('\0');
    const std::string text(header.constData(), static_cast<size_t>(end < 0 ? header.size() : end));
    const std::vector<std::string> lines = SplitTextLines(text);
    if (lines.size() < 4 || Trim(lines[0]) != "[MAJ]")
        return false;
    std::string require;
    bool keyed = false;
    for (const std::string& line : lines)
        for (const char* key : {"require", "type", "OEM"}) {
            // Keys are matched at the start of a line without regard to case, and a later
            // "require" line replaces an earlier one. Of "type" and "OEM" only the presence counts
            // here; their values are not read.
            const std::string prefix = std::string(key) + "=";
            if (line.size() >= prefix.size() && SameText(line.substr(0, prefix.size()), prefix)) {
                keyed = true;
                if (std::string_view(key) == "require")
                    require = line.substr(prefix.size());
            }
        }
    // A header with none of the three keys sets no condition and suits any client.
    if (!keyed)
        return true;
    const TVersion& firmware = client.GetFirmwareVersion();
    return RequireAccepts(require, firmware.GetAsString());
}

std::vector<const TResourceItem*> CandidateVersions(const TResourceLists& lists, const TClient& client)
{
    // The two lists are never mixed: a single web entry is enough to hide the downloaded ones. The
    // result points at the list's own items, which ChooseDefaultVersion relies on when it compares
    // addresses.
    const TResourceList& source = lists.Web().Count() > 0 ? lists.Web() : lists.Downloaded();
    return CandidateVersions(source, FirmwareTargetOf(client));
}

// Links a task to its stored choice through the client's ID. A result that is not null also proves
// that the task is a TWebUpdateTask, and the callers' static_cast depends on that. Null covers
// another task type, a null task and a client without a firmware item.
TVersionUpdateItem* TforUpdateManager::FirmwareItem(const TCustomTask* task) const
{
    auto* update = dynamic_cast<const TWebUpdateTask*>(task);
    if (!update)
        return nullptr;
    return dynamic_cast<TVersionUpdateItem*>(
        FindUpdateItem(environment_.Project->UpdateLists.GetList(ukFirmware), update->Client()->ID));
}

// Fills only rows that are still Unselected, so a version or file chosen earlier is kept however
// often this runs.
void TforUpdateManager::ChooseDefaultVersion(TCustomTask* task)
{
    TVersionUpdateItem* item = FirmwareItem(task);
    if (kind_ != ukFirmware || !item || item->Storage != UpdateStorage::Unselected)
        return;
    const TProject& project = *environment_.Project;
    const TClient& client = *static_cast<TWebUpdateTask*>(task)->Client();
    const uint8_t model = ResourceModelOf(FirmwareTargetOf(client), client.GetFirmwareVersion(), false);
    const TResourceItem* chosen = nullptr;
    // Keeps the highest version within the client's major number and model. From firmware 9.0.3,
    // with 9.0.5, 9.1.2 and 10.0.1 offered for that model, 9.1.2 is taken. On equal versions the
    // first one found stays.
    for (const TResourceItem* resource : CandidateVersions(project.ResourceLists, client))
        if (resource->Version.Major == client.GetFirmwareVersion().Major && resource->Model == model &&
            (!chosen || resource->Version.Compare(chosen->Version) > 0))
            chosen = resource;
    // Without a match the row stays Unselected, and StopUnready would abort its task.
    if (!chosen)
        return;
    item->Version = chosen->Version;
    item->Patch = chosen->Patch;
    const TResourceList& web = project.ResourceLists.Web();
    // The candidate does not say which list it came from, so its address is looked for among the
    // web items. This works only while the candidates are pointers into the list and not copies.
    bool onWeb = false;
    for (int i = 0; i < web.Count() && !onWeb; ++i)
        onWeb = &web[i] == chosen;
    if (onWeb) {
        item->Storage = UpdateStorage::Web;
    } else {
        item->Storage = UpdateStorage::Local;
        if (IsUpdateFileValid(chosen->LocalPath(project.UpdateFolder), client))
            item->FileName = chosen->GetFileName();
    }
}

void TforUpdateManager::ChooseDefaultVersions()
{
    for (int i = 0; i < manager_->GetCount(); ++i)
        ChooseDefaultVersion(manager_->GetTask(i));
    source_->Refresh();
}

// Brings the stored choices back in line with the resource lists, for example after a download or
// a new web list. It looks up each item's version again and changes only the items whose storage
// no longer fits.
void TforUpdateManager::ReconcileStorage()
{
    if (kind_ != ukFirmware)
        return;
    const TProject& project = *environment_.Project;
    bool changed = false;
    for (int i = 0; i < manager_->GetCount(); ++i) {
        TVersionUpdateItem* item = FirmwareItem(manager_->GetTask(i));
        // Custom rows rest on a file the user picked, outside both lists, so looking them up here
        // would wrongly reset them. Unselected rows have nothing to look up.
        if (!item || (item->Storage != UpdateStorage::Web && item->Storage != UpdateStorage::Local))
            continue;
        const TClient& client = *static_cast<TWebUpdateTask*>(manager_->GetTask(i))->Client();
        const bool local = FindClientResource(project.ResourceLists.Downloaded(), client, item->Version);
        const bool web = FindClientResource(project.ResourceLists.Web(), client, item->Version);
        // A local copy wins over the web entry: a Web item whose file has since been downloaded
        // becomes Local. When neither list has the version, the item becomes Unselected and its
        // version is emptied below.
        const int32_t storage = local ? UpdateStorage::Local : web ? UpdateStorage::Web : UpdateStorage::Unselected;
        if (storage == item->Storage)
            continue;
        item->Storage = storage;
        if (storage == UpdateStorage::Unselected)
            item->Version = TVersion();
        changed = true;
    }
    if (changed)
        source_->Refresh();
}

void TforUpdateManager::RefreshWebData(bool force)
{
    TProject& project = *environment_.Project;
    if (kind_ != ukFirmware || project.WebSettings.SiteOfflineMode)
        return;
    // The list is fetched when forced or still empty. The outcome is not looked at: the steps
    // below work with whatever the lists then hold.
    if ((force || project.ResourceLists.Web().Count() == 0) && FetchWebList)
        FetchWebList();
    // Defaults come first, so that ReconcileStorage also covers the rows just filled: a default
    // taken from the web list turns Local if its file is already downloaded.
    ChooseDefaultVersions();
    ReconcileStorage();
}

void TforUpdateManager::DownloadMissingWebFiles()
{
    TProject& project = *environment_.Project;
    TResourceList missing;
    for (int i = 0; i < manager_->GetCount(); ++i) {
        const TVersionUpdateItem* item = FirmwareItem(manager_->GetTask(i));
        if (!item || item->Storage != UpdateStorage::Web)
            continue;
        const TClient& client = *static_cast<TWebUpdateTask*>(manager_->GetTask(i))->Client();
        const TResourceItem* resource = FindClientResource(project.ResourceLists.Web(), client, item->Version);
        // Appliances that need the same file share one download, since the file name is the key.
        // The items are copied because the temporary list owns its entries.
        if (resource && missing.IndexOfFileName(resource->GetFileName()) < 0)
            missing.Add(std::make_unique<TResourceItem>(*resource));
    }
    // The update items keep the Web storage after the download; ReconcileStorage is what turns
    // them Local.
    if (missing.Count() > 0 && DownloadResources)
        DownloadResources(missing);
}

void TforUpdateManager::StopUnready()
{
    bool stopped = false;
    for (int i = 0; i < manager_->GetCount(); ++i) {
        const TVersionUpdateItem* item = FirmwareItem(manager_->GetTask(i));
        // Web counts as unready because the file is not yet held locally. Calling this before the
        // download and ReconcileStorage would abort tasks whose file could still be fetched.
        // Custom and Local rows, and tasks without a firmware item, are left alone.
        if (item && (item->Storage == UpdateStorage::Unselected || item->Storage == UpdateStorage::Web)) {
            manager_->GetTask(i)->SetState(TaskState::Aborted);
            stopped = true;
        }
    }
    if (stopped)
        source_->Refresh();
}

QStringList TforUpdateManager::VersionChoices(int row) const
{
    QStringList choices;
    auto* task = dynamic_cast<TWebUpdateTask*>(source_->GetTask(row));
    if (kind_ != ukFirmware || !task)
        return choices;
    const QString current = source_->GetValue(task, TaskColumn::UpdateVersion).toString();
    // A slash or backslash marks the current value as a file path, not a version. It is listed
    // first so that the combo can still show the custom file.
    if (current.contains('/') || current.contains('\\'))
        choices << current;
    for (const TResourceItem* resource : CandidateVersions(environment_.Project->ResourceLists, *task->Client()))
        choices << AnsiToQString(VersionChoiceText(resource->Version, resource->Patch));
    choices << AnsiToQString(Tr("Custom..."));
    return choices;
}

void TforUpdateManager::SetUpdateVersion(int row, const std::string& text)
{
    try {
        auto* task = dynamic_cast<TWebUpdateTask*>(source_->GetTask(row));
        TVersionUpdateItem* item = FirmwareItem(task);
        if (!item)
            return;
        if (SameText(text, Tr("Custom..."))) {
            // A row from a list has no custom path yet, so its version text serves as the starting
            // value. It is also what the result is compared with below.
            const TPath start = item->Storage == UpdateStorage::Web || item->Storage == UpdateStorage::Local
                                    ? AnsiToPath(VersionChoiceText(item->Version, item->Patch))
                                    : item->FileName;
            // SelectVersionFile checks the selected rows, not a row passed to it, so the edited
            // row must be selected first.
            SelectRow(row);
            const TPath path = SelectVersionFile(start);
            // An unchanged path means that the user cancelled or that the file suited no selected
            // row; the item then keeps its storage and file.
            if (path != start) {
                item->Storage = UpdateStorage::Custom;
                item->FileName = path;
            }
        } else {
            // UpdateItemStorage leaves any other state untouched, so the storage is reset before
            // the new version is looked up. If the text matches no candidate, the old version
            // stays and its storage is worked out again.
            item->Storage = UpdateStorage::Unselected;
            for (const TResourceItem* resource :
                 CandidateVersions(environment_.Project->ResourceLists, *task->Client()))
                if (VersionChoiceText(resource->Version, resource->Patch) == text) {
                    item->Version = resource->Version;
                    item->Patch = resource->Patch;
                }
            UpdateItemStorage(*item, *task->Client());
        }
        environment_.Project->SetModified(true);
        source_->Refresh();
    } catch (const std::exception& e) {
        DebugTraceFmt("TforFwUpdateManager.EditRepositoryUpdateVersionPropertiesValidate exception (%s):, %s",
                      {ClassNameOf(e), std::string(e.what())}, 2, false);
    }
}

// Finds where the item's version can be had. It expects Version to be set already, and leaves the
// item Unselected when the list consulted does not have it.
void TforUpdateManager::UpdateItemStorage(TVersionUpdateItem& item, const TClient& client)
{
    if (item.Storage != UpdateStorage::Unselected)
        return;
    const TResourceLists& lists = environment_.Project->ResourceLists;
    if (lists.Web().Count() == 0) {
        if (const TResourceItem* local = FindClientResource(lists.Downloaded(), client, item.Version)) {
            item.Storage = UpdateStorage::Local;
            item.FileName = local->GetFileName();
        }
        return;
    }
    // The web list decides whether the version exists; the downloaded list only tells whether that
    // file is already here, by its name.
    if (const TResourceItem* web = FindClientResource(lists.Web(), client, item.Version))
        item.Storage = lists.Downloaded().IndexOfFileName(web->GetFileName()) >= 0 ? UpdateStorage::Local
                                                                                   : UpdateStorage::Web;
}

// Returns the chosen file as soon as one selected row accepts it, and reports each firmware row it
// does not suit. The items are not written here, so the callers must store the path and check each
// row again.
TPath TforUpdateManager::SelectVersionFile(const TPath& defaultPath)
{
    TPath result = defaultPath;
    try {
        if (manager_->GetCount() == 0 || !AskUpdateFile)
            return result;
        const TPath chosen = AskUpdateFile(defaultPath);
        if (chosen.empty())
            return result;
        for (int row : SelectedRows()) {
            auto* task = dynamic_cast<TWebUpdateTask*>(source_->GetTask(row));
            if (!task)
                continue;
            if (!IsUpdateFileValid(chosen, *task->Client())) {
                Inform(task->Client()->Name() + ": " + Tr("Update file is not valid for this firewall"));
                continue;
            }
            if (FirmwareItem(task)) {
                result = chosen;
                environment_.Project->SetModified(true);
            }
        }
    } catch (const std::exception& e) {
        DebugTraceFmt("function TforFwUpdateManager.SelectAVersionFile exception(%s): %s",
                      {ClassNameOf(e), std::string(e.what())}, 2, false);
    }
    return result;
}

void TforUpdateManager::ClearVersions()
{
    for (int row : SelectedRows())
        if (TVersionUpdateItem* item = FirmwareItem(source_->GetTask(row))) {
            // Emptying the storage along with the version lets ChooseDefaultVersion fill the row
            // again later.
            item->Version = TVersion();
            item->Storage = UpdateStorage::Unselected;
            item->FileName = TPath();
            item->Patch = false;
        }
    environment_.Project->SetModified(true);
    source_->Refresh();
}

void TforUpdateManager::SetCustomFile()
{
    if (kind_ != ukFirmware || SelectedRows().empty())
        return;
    // With an empty default, an empty result can only mean cancelled or refused for the selected
    // rows, so nothing is stored.
    const TPath path = SelectVersionFile({});
    if (path.empty())
        return;
    try {
        // The parsed item is thrown away. It serves only to test the name, as SetFileName throws
        // on one it cannot read.
        TResourceItem parsed;
        parsed.SetFileName(path.Bytes());
    } catch (const std::exception&) {
        Inform(Tr("Invalid filename."));
        return;
    }
    // Only the rows whose appliance the file suits took it (SelectVersionFile).
    for (int row : SelectedRows()) {
        auto* task = dynamic_cast<TWebUpdateTask*>(source_->GetTask(row));
        TVersionUpdateItem* item = FirmwareItem(task);
        if (!item || !IsUpdateFileValid(path, *task->Client()))
            continue;
        // The row now rests on FileName. ReconcileStorage skips Custom rows, so the empty version
        // does not reset them.
        item->Version = TVersion();
        item->Storage = UpdateStorage::Custom;
        item->FileName = path;
    }
    environment_.Project->SetModified(true);
    source_->Refresh();
}

// ---- Backup and restore

std::string RestoreCategoriesText(const std::string& categories)
{
    std::string text;
    for (const std::string& piece : SplitString(",", categories, false)) {
        const std::string name = Trim(piece);
        if (name.empty())
            continue;
        // "all" anywhere in the list outweighs the other names, including those already collected.
        if (SameText(name, "all"))
            return "all";
        const int id = BackupCategoryFromName(LowerCaseStr(name));
        text += (text.empty() ? "" : ", ") + (id == 0 ? std::string("all") : BackupCategoryToStr(id));
    }
    // An empty setting, or one made only of commas and blanks, reads as "all".
    return text.empty() ? "all" : text;
}

// Works by filtering and sorting the project's shared backup list, then resets the filter. The
// caller owns the copy it gets, which therefore does not depend on the list's own entries.
std::unique_ptr<TBackupFile> DefaultBackupFor(TProject& project, const TClient& client)
{
    TBackupFileList& files = project.BackupFiles;
    if (files.Count() == 0)
        return nullptr;
    const TRestoreInfo& settings = project.RestoreInfo;
    // The serial number may come from another appliance, but the version limit below is still that
    // of the client being restored.
    const TClient* source = settings.FromOtherAppliance && settings.OtherAppliance ? settings.OtherAppliance : &client;
    files.SetSerialFilter(source->GetSerial(), std::string());
    files.SetDateFilter(settings.Source == TRestoreInfo::rsLastBackupOfDay, settings.Day);
    files.SetFilterActive(true);
    files.SetSortMode(1);   // newest first
    std::unique_ptr<TBackupFile> chosen;
    // Stops at the first backup that fits. For a client of command version 5 and visible backups
    // of versions 6, 5 and 4, the one of version 5 is taken.
    for (int i = 0; i < files.VisibleCount() && !chosen; ++i) {
        const TBackupFile* file = files.VisibleItems(i);
        if (file->CommandVersion() <= client.GetCommandVersion())
            chosen = file->Clone();
    }
    // The list belongs to the project, so a filter left on would hide backups from its other
    // users.
    files.ResetFilter();
    return chosen;
}

void TforUpdateManager::ChooseDefaultBackup(TBackupRestoreConfigTask& task)
{
    // The task takes ownership of the copy. When no backup fits it receives null, which replaces
    // its earlier file.
    task.SetBackupFile(DefaultBackupFor(*environment_.Project, *task.Client()));
}

void TforUpdateManager::ScanBackups()
{
    TProject& project = *environment_.Project;
    const TPath folder = manager_->BackupFolder();
    if (folder.empty() || !QFileInfo(PathToQString(folder)).isDir())
        return;
    project.BackupFiles.ScanFolder(folder);
    project.BackupFiles.SetClientNames(project.Clients());
    // Backups are not swapped under a running or terminated manager, and a file the user specified
    // is not replaced by a default.
    if (!manager_->IsTerminated() && !manager_->IsRunning())
        for (int i = 0; i < manager_->GetCount(); ++i)
            if (auto* restore = dynamic_cast<TBackupRestoreConfigTask*>(manager_->GetTask(i));
                restore && project.RestoreInfo.Source != TRestoreInfo::rsSpecifiedFile)
                ChooseDefaultBackup(*restore);
    project.BackupFiles.ResetFilter();
    source_->Refresh();
}

void TforUpdateManager::EditBackupCell(int row, TTaskColumnId column)
{
    auto* task = dynamic_cast<TBackupRestoreConfigTask*>(source_->GetTask(row));
    if (!task)
        return;
    popupBusy_ = true;
    const int clientVersion = task->Client()->GetCommandVersion();
    if (column == TaskColumn::Backup) {
        const TBackupFile* file = task->BackupFile();
        bool accepted = false;
        // The header can be read only while the file is still there. Otherwise the popup offers
        // the default categories of the client's own version.
        if (file && QFileInfo::exists(PathToQString(file->FileName))) {
            TSections header;
            header.SetTextStr(ReadBackupHeader(file->FileName));
            const std::string content = header.ReadString("BACKUP", "content", "");
            const bool advanced = header.ReadInteger("BACKUP", "advanced", 0) == 2;
            // 0 (the "any other" set) for a version the command-version table does not know.
            const TCommandVersion headerVersion = file->CommandVersion();
            // Three cases follow: no content line gives the client's default categories, a list of
            // names gives just those sections, and a list containing "all" gives the defaults of
            // the backup's version.
            if (content.empty()) {
                const TCommandVersion own = static_cast<TCommandVersion>(clientVersion);
                // Compares addresses, not contents: a version the table does not know gets the
                // same set object as version 0, and only then is the advanced option offered here.
                const bool anyOther = &DefaultBackupCategories(own) == &DefaultBackupCategories(0);
                accepted = AskCategories(*task, DefaultBackupCategories(own), true, anyOther, own);
            } else if (SplitString(",", LowerCaseStr(content), false).IndexOf("all") < 0) {
                bool advancedLine = false;
                const TSections sections = BackupContentSections(content, advanced, advancedLine);
                // The option needs all three: the header's advanced mark, an advanced line found
                // in the content, and a client command version of at least 4.
                const bool advancedOption = advanced && advancedLine && clientVersion > 3;
                accepted = AskCategories(*task, sections, false, advancedOption, headerVersion);
            } else {
                accepted = AskCategories(*task, DefaultBackupCategories(headerVersion), true, false, headerVersion);
            }
        } else {
            const TCommandVersion own = static_cast<TCommandVersion>(clientVersion);
            accepted = AskCategories(*task, DefaultBackupCategories(own), true, false, own);
        }
        if (accepted)
            environment_.Project->SetModified(true);
    } else {
        std::unique_ptr<TBackupFile> chosen;
        if (AskBackup(*task, chosen) && chosen) {
            // The file must be in the task before RestoreTaskTakesFile, which reads the header of
            // the task's own backup.
            task->SetBackupFile(std::move(chosen));
            RestoreTaskTakesFile(*task);
        }
    }
    popupBusy_ = false;
    source_->Refresh();
}

// Adjusts the categories to a backup just given to the task; the task must hold one, as it is used
// without a null test.
void TforUpdateManager::RestoreTaskTakesFile(TBackupRestoreConfigTask& task)
{
    const TBackupFile* file = task.BackupFile();
    TSections header;
    header.SetTextStr(ReadBackupHeader(file->FileName));
    const std::string content = header.ReadString("BACKUP", "content", "");
    // An earlier choice of categories is kept only when the backup lists its content and has the
    // client's command version. For a version 4 backup on a version 5 client it goes back to
    // "all".
    if (content.empty() || file->CommandVersion() != task.Client()->GetCommandVersion())
        task.Categories = "all";
    environment_.Project->SetModified(true);
}
