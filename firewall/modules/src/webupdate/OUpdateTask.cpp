/*
 * Carries out the web update's jobs in a task manager's thread: it fetches the resource list,
 * checks the update folder, downloads a resource and asks for appliance branches. ExecuteJob picks
 * one worker method, which sets WaitForJob when it is through and Aborted when it cannot go on.
 * The network workers hand their request to Transfer, which blocks the task's thread but publishes
 * the connection under transferLock_, so that another thread can abort it. The tasks share the web
 * and downloaded lists of the manager's context. The resource list has to be loaded first, since
 * the scan and the downloads take their hashes from it.
 */
#include "firewall/modules/src/webupdate/OUpdateTask.h"

#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ProjectArchive.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/SHA1.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <sstream>

namespace {

// The server's error answers, index 1 to 8, and their messages.
constexpr std::array<std::pair<const char*, int>, 8> kServerErrors{{{"ERROR:200", 1423},
                                                                    {"ERROR:202", 1424},
                                                                    {"ERROR:300", 1425},
                                                                    {"ERROR:401", 1426},
                                                                    {"ERROR:402", 1427},
                                                                    {"ERROR:403", 1428},
                                                                    {"ERROR:404", 1429},
                                                                    {"ERROR:405", 1430}}};

// A job without a title gets an empty text, which BeforeJob still sends out as the status.
std::string JobTitle(int32_t job)
{
    switch (job) {
    case UpdateJob::Information: return TranslateResourceString("Getting informations");
    case UpdateJob::LocalFiles: return TranslateResourceString("Scanning local file(s)");
    case UpdateJob::Download: return TranslateResourceString("Downloading binarie(s)");
    case UpdateJob::Report: return TranslateResourceString("Report");
    case UpdateJob::Branch: return TranslateResourceString("Getting Firewall(s) branch");
    default: return {};
    }
}

// A file name from the server that stays one component inside its folder.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool StartsNoCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(std::string_view(text).substr(0, prefix.size()), prefix);
}

// Any other scheme, such as "file:" or "ftp:", is refused by DownloadBinary before a request is
// made.
bool IsWebUrl(const std::string& url)
{
    return StartsNoCase(url, "http://") || StartsNoCase(url, "https://");
}

std::string TrimmedFileText(const TPath& path)
{
    QFile file(PathToQString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An error answer is a short code, so 65536 bytes are enough and a large download is not
    // loaded whole. A file that cannot be opened gives an empty text, which matches no error code.
    return Trim(file.read(64 * 1024).toStdString());
}

} // namespace

// ---- TUpdateManager

TUpdateManager::TUpdateManager(TWebUpdateContext context, int32_t maxRunning)
    : TCustomTaskManager(std::clamp(maxRunning, 1, 100))
    , context_(std::move(context))
{
    SetIdlePriority();
}

TUpdateManager::~TUpdateManager()
{
    // A task may be blocked in WaitFor, so its transfer is aborted before the thread is ended.
    Abort();
    EndThread();
}

// The relative task and the link kind given by the caller are ignored, and the task is linked as
// Next. The handlers are copied at this moment: one that is set on the manager later does not
// reach a task already added. Tasks of other types are added without handlers.
int TUpdateManager::AddTask(TCustomTask* task, TCustomTask*, TLinkKind)
{
    if (auto* update = dynamic_cast<TUpdateTask*>(task)) {
        update->OnTransferError = OnTransferError;
        update->OnTransferProgress = OnTransferProgress;
        update->OnTransferStatus = OnTransferStatus;
        update->OnTaskMessage = OnTaskMessage;
    }
    return TCustomTaskManager::AddTask(task, nullptr, LinkKind::Next);
}

void TUpdateManager::Abort()
{
    // When nothing runs, the call has no effect and abortedByUser_ keeps its value.
    if (!IsRunning() || IsTerminated())
        return;
    // Set before Stop, so that StateChanged, on seeing a task aborted by this stop, does not stop
    // the manager a second time.
    abortedByUser_ = true;
    Stop();
    for (int i = 0; i < GetCount(); ++i)
        if (auto* task = dynamic_cast<TUpdateTask*>(GetTask(i)))
            task->AbortTransfer();
}

// ---- TUpdateTask

TUpdateTask::TUpdateTask(TUpdateManager* manager, std::string name, int32_t job)
    : TCustomTask(manager, std::move(name))
{
    AddJob(job);
}

TUpdateTask::~TUpdateTask()
{
    AbortTransfer();
}

void TUpdateTask::BeforeJob(int32_t job)
{
    SetStatusText(JobTitle(job));
}

void TUpdateTask::SetStatusText(const std::string& text)
{
    TCustomTask::SetStatusText(text);
    if (OnTaskMessage) {
        // The job is read now, in the task's thread, because another job may be current when the
        // notification runs. Handler, text and job are captured by value, so the notification does
        // not need the task itself.
        const int32_t job = CurrentJobId();
        Manager()->Notify([handler = OnTaskMessage, text, job] { handler(text, job); });
    }
}

// With StopsManagerOnFailure set, one aborted task ends the whole run. After the user's Abort the
// manager has already been told to stop, so nothing is done here.
void TUpdateTask::StateChanged(TTaskState state)
{
    if (state == TaskState::Aborted && StopsManagerOnFailure && !UpdateManager().AbortedByUser())
        Manager()->Stop();
}

void TUpdateTask::CancelWork()
{
    AbortTransfer();
}

void TUpdateTask::AbortTransfer()
{
    // Transfer clears the pointer under the same lock before the request is destroyed, so a
    // pointer that is not null here belongs to a living connection.
    std::lock_guard guard(transferLock_);
    if (transfer_)
        transfer_->Abort();
}

void TUpdateTask::ExecuteJob(int32_t job)
{
    // A worker may throw at any step. The exception's text becomes the status and the task ends as
    // Aborted, as with a failure the worker finds itself.
    try {
        switch (job) {
        case UpdateJob::Information: GetInformation(); break;
        case UpdateJob::LocalFiles: ScanLocalFiles(); break;
        case UpdateJob::Download: DownloadBinary(); break;
        case UpdateJob::Branch: GetFirewallsBranch(); break;
        // A job id without a worker, such as Report, counts as done.
        default: SetState(TaskState::WaitForJob); break;
        }
    } catch (const std::exception& e) {
        SetStatusText(e.what());
        SetState(TaskState::Aborted);
    }
}

std::string TUpdateTask::ServerUrl() const
{
    const TProjectWebSettings& settings = UpdateManager().Context().Settings;
    std::string address = Trim(settings.ServerAddress);
    if (!address.empty() && address.back() != '/')
        address += '/';
    return settings.ServerProtoPrefix + address;
}

// An empty password may go out over any protocol, any other needs the HTTPS prefix. On a refusal
// the status and the Aborted state are already set, so the caller just returns.
bool TUpdateTask::AccountMayBeSent()
{
    const TProjectWebSettings& settings = UpdateManager().Context().Settings;
    if (settings.ServerPassword.empty() || StartsNoCase(settings.ServerProtoPrefix, "https://"))
        return true;
    SetStatusText(TranslateResourceString(
        "The update server account is sent over HTTPS only: choose HTTPS for the web server in the preferences."));
    SetState(TaskState::Aborted);
    return false;
}

TProxyDescription TUpdateTask::Proxy() const
{
    const TProjectWebSettings& settings = UpdateManager().Context().Settings;
    // The values are matched by position, so their order has to follow the fields of
    // TProxyDescription.
    return {settings.ProxyBasicAuth, settings.ProxyHost, settings.ProxyPort, settings.ProxyUsername,
            settings.ProxyPassword};
}

// The handlers capture a plain pointer to this task, so the task must live for as long as they can
// be called. They also put the arguments into the order the task's own events expect.
THTTPHandlers TUpdateTask::Handlers()
{
    THTTPHandlers handlers;   // called in the main thread
    handlers.OnError = [this](int kind, const std::string& raw, const std::string& user, int code) {
        // The task is aborted even when nobody listens to OnTransferError.
        SetState(TaskState::Aborted);
        if (OnTransferError)
            OnTransferError(kind, raw, code, user, this);
    };
    handlers.OnProgress = [this](int64_t expected, int64_t received, int64_t speed) {
        if (OnTransferProgress)
            OnTransferProgress(CurrentJobId(), this, expected, received, speed);
    };
    handlers.OnStatus = [this](int status, const std::string& text) {
        if (OnTransferStatus)
            OnTransferStatus(status, text, CurrentJobId(), this);
    };
    return handlers;
}

// The request stays owned by the parameter; transfer_ only lends its address to AbortTransfer. The
// answer text is filled in whether or not the transfer completed, so the caller has to look at the
// result first.
bool TUpdateTask::Transfer(std::unique_ptr<THTTPConnectThread> request, std::string* answer)
{
    {
        std::lock_guard guard(transferLock_);
        transfer_ = request.get();
    }
    // This test must follow the publishing of transfer_. A stop that came earlier found a null
    // pointer and aborted nothing, so it is caught here; a stop that comes later finds the pointer
    // and aborts the request itself.
    if (GetState() == TaskState::Aborted || Manager()->IsStopping())
        request->Abort();   // stopped while the request was being made
    // The lock is not held while waiting, otherwise AbortTransfer would block until the transfer
    // had ended by itself.
    const bool completed = request->WaitFor();
    if (answer)
        *answer = request->AnswerText();
    std::lock_guard guard(transferLock_);
    transfer_ = nullptr;
    return completed;
}

void TUpdateTask::MarkModified()
{
    if (UpdateManager().Context().MarkModified)
        Manager()->Notify(UpdateManager().Context().MarkModified);
}

bool TUpdateTask::CheckFileHash(const std::string& expected, const TPath& file)
{
    // A missing file fails without being hashed. The expected value is trimmed, as it may carry
    // blanks from the text it came from.
    return SafeFileExists(file) && SameText(SHA1FileHex(file), Trim(expected));
}

int TUpdateTask::CheckServerAnswer(const std::string& answer, const TPath& file)
{
    std::string text = Trim(answer);
    const bool hasFile = SafeFileExists(file);
    // A transfer that writes to a file can leave the answer text empty, in which case the error
    // code is looked for in the file.
    if (text.empty() && hasFile)
        text = TrimmedFileText(file);
    // The whole trimmed text has to equal a code. " ERROR:300" followed by a line end matches
    // entry 2, so message 1425 is shown and 3 is returned; a text that merely contains a code
    // gives 0.
    for (size_t i = 0; i < kServerErrors.size(); ++i)
        if (SameText(text, kServerErrors[i].first)) {
            SetStatusText(Message(kServerErrors[i].second));
            if (hasFile)
                DeleteFileForced(file);
            return static_cast<int>(i) + 1;
        }
    return 0;
}

void TUpdateTask::GetInformation()
{
    const TWebUpdateContext& context = UpdateManager().Context();
    if (!AccountMayBeSent())
        return;
    // The values are encoded one by one, so that a "&" or "=" inside the account or password does
    // not split the query.
    std::string url = ServerUrl() + "resource.ry?" + "login=" + UrlEncode(context.Settings.ServerAccount, false) +
                      "&pwd=" + UrlEncode(context.Settings.ServerPassword, false) +
                      "&login_ck=" + UrlEncode(context.ConsoleSerial, false);
    if (!Serial.empty())
        url += "&serial=" + UrlEncode(Serial, false);
    SetStatusText(GlobalTranslationContainer().GetMessageFmt(1374, {Trim(context.Settings.ServerAddress)}));
    std::string answer;
    if (!Transfer(StartHTTPGet(url, context.Settings.ServerTimeOut, Proxy(), Handlers()), &answer)) {
        SetState(TaskState::Aborted);
        return;
    }
    // There is no file here, hence the empty path. The error codes are tested first, because an
    // error answer would otherwise replace the web list and be parsed as a resource line.
    if (CheckServerAnswer(answer, {}) != 0 || !LoadResourceListFromResponse(answer)) {
        SetState(TaskState::Aborted);
        return;
    }
    SetState(TaskState::WaitForJob);
}

bool TUpdateTask::LoadResourceListFromResponse(const std::string& answer)
{
    // Tested before the list is cleared, so an empty answer leaves the former web list as it was.
    if (Trim(answer).empty()) {
        SetStatusText(Message(1379));
        return false;
    }
    SetStatusText(Message(1376));
    TResourceList& web = UpdateManager().Context().Lists->Web();
    web.Clear();
    std::istringstream lines(answer);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines are counted too, so that the number in message 1377 is the line's place in
        // the answer.
        ++number;
        // A stop in mid-list returns false with the lines read so far left in the web list.
        if (GetState() == TaskState::Aborted)
            return false;
        if (Trim(line).empty())
            continue;
        // A line that cannot be parsed is reported and skipped; the lines after it are still
        // loaded.
        try {
            web.AddFromLine(Trim(line));
        } catch (const EParseError& e) {
            const std::string text = GlobalTranslationContainer().GetMessageFmt(1377, {number, std::string(e.what())});
            SetStatusText(text);
            DebugTrace(text, 0, false);
        }
    }
    web.SortByVersion();
    web.RemoveBroken();
    SetStatusText(Message(1378));
    return true;
}

void TUpdateTask::ScanLocalFiles()
{
    const TWebUpdateContext& context = UpdateManager().Context();
    TResourceList scanned;
    scanned.ScanFolder(context.UpdateFolder / "bin/");
    SetStatusText(GlobalTranslationContainer().GetMessageFmt(1381, {scanned.Count()}));
    for (int i = 0; i < scanned.Count(); ++i) {
        if (GetState() == TaskState::Aborted)
            return;
        SetStatusText(scanned[i].GetFileName());
    }
    TResourceList& downloaded = context.Lists->Downloaded();
    // Entries whose file has gone from the folder are dropped. The loop runs backwards because a
    // deletion shifts the entries behind it, which have been visited already.
    for (int i = downloaded.Count() - 1; i >= 0; --i)
        if (scanned.IndexOfFileName(downloaded[i].GetFileName()) < 0)
            downloaded.Delete(i);
    int corrupted = 0;
    const TResourceList& web = context.Lists->Web();
    // Without a web list there is no hash to compare with, so no file is added or removed as
    // corrupted.
    if (web.Count() > 0)
        for (int k = 0; k < scanned.Count(); ++k) {
            if (GetState() == TaskState::Aborted)
                return;
            SetProgress(k + 1, scanned.Count());
            const std::string name = scanned[k].GetFileName();
            const int known = web.IndexOfFileName(name);
            // A file already listed as downloaded is not hashed again, and one the server does not
            // list is left alone.
            if (downloaded.IndexOfFileName(name) >= 0 || known < 0)
                continue;
            const TPath path = scanned[k].LocalPath(context.UpdateFolder);
            if (CheckFileHash(web[known].Hash, path)) {
                downloaded.AddFromFile(path).SetHash(web[known].Hash);
                continue;
            }
            // Counted before the removal is tried, so the total includes files that could not be
            // moved to the recycle bin.
            ++corrupted;
            SetStatusText(GlobalTranslationContainer().GetMessageFmt(1382, {name}));
            if (DeleteToRecycleBin(path))
                SetStatusText(GlobalTranslationContainer().GetMessageFmt(1384, {name}));
            else
                SetStatusText(GlobalTranslationContainer().GetMessageFmt(1385, {name}));
        }
    if (corrupted == 0)
        SetStatusText(Message(1386));
    else
        SetStatusText(GlobalTranslationContainer().GetMessageFmt(1383, {corrupted}));
    MarkModified();
    SetState(TaskState::WaitForJob);
}

void TUpdateTask::DownloadBinary()
{
    TWebUpdateContext& context = UpdateManager().Context();
    if (!Resource) {
        SetState(TaskState::Aborted);
        return;
    }
    const std::string name = Resource->GetFileName();
    const TPath target = Resource->LocalPath(context.UpdateFolder);
    // Both values come from the server's list. They are checked before a folder is created or a
    // request made, as a name with a path separator could lead out of the update folder.
    if (!IsPlainFileName(name) || !IsWebUrl(Resource->URL)) {
        SetStatusText(GlobalTranslationContainer().GetMessageFmt(1366, {name}));
        SetState(TaskState::Aborted);
        return;
    }
    QDir().mkpath(QFileInfo(PathToQString(target)).path());
    // An existing file is not fetched again, and its hash is not compared here. ScanLocalFiles
    // does that for files not yet in the downloaded list.
    if (QFileInfo::exists(PathToQString(target))) {
        SetState(TaskState::WaitForJob);
        return;
    }
    SetStatusText(GlobalTranslationContainer().GetMessageFmt(1371, {name}));
    if (!Transfer(StartHTTPGetFile(Resource->URL, context.Settings.ServerTimeOut, Proxy(), Handlers(), target))) {
        SetState(TaskState::Aborted);
        return;
    }
    SetStatusText(Message(1367));
    if (CheckFileHash(Resource->Hash, target)) {
        // The hash is copied to the downloaded entry before the web entry that Resource points to
        // is deleted.
        context.Lists->Downloaded().AddFromFile(target).SetHash(Resource->Hash);
        TResourceList& web = context.Lists->Web();
        // The entry is found by its address and not by its name, so that exactly the item this
        // task was given is removed.
        for (int i = 0; i < web.Count(); ++i)
            if (&web[i] == Resource) {
                web.Delete(i);
                break;
            }
        // The item has left the web list, so the pointer must not be used again.
        Resource = nullptr;
        SetStatusText(Message(1368));
        MarkModified();
    } else {
        SetStatusText(Message(1369));
        if (DeleteToRecycleBin(target))
            SetStatusText(Message(1370));
        else
            DeleteFileForced(target);   // an unproved file is never left for use
    }
    // A wrong hash ends here as well: the item stays in the web list and the task is not aborted.
    SetState(TaskState::WaitForJob);
}

void TUpdateTask::GetFirewallsBranch()
{
    const TWebUpdateContext& context = UpdateManager().Context();
    if (!AccountMayBeSent())
        return;
    const TPath target = GetTempDirectory() / "branche.zip";
    THTTPPostData data;
    data.AddField("login", context.Settings.ServerAccount, THTTPPostData::pdField);
    data.AddField("pwd", context.Settings.ServerPassword, THTTPPostData::pdField);
    data.AddField("login_ck", context.ConsoleSerial, THTTPPostData::pdField);
    data.AddStrings("branche_ry", Group.Serials());
    SetStatusText(Message(1372));
    // An archive left from an earlier request must not be taken for the answer to this one.
    DeleteFileForced(target);
    std::string answer;
    const bool completed = Transfer(
        StartHTTPPost(ServerUrl() + "branche.php", context.Settings.ServerTimeOut, Proxy(), Handlers(), target, data),
        &answer);
    // The order matters: a transfer that did not complete is not looked at, and an error code is
    // recognised before the file is opened as an archive.
    if (completed && CheckServerAnswer(answer, target) == 0 && ReadBranchAnswer(target)) {
        SetState(TaskState::WaitForJob);
        return;
    }
    // Mainly for a transfer that broke off, since CheckServerAnswer and ReadBranchAnswer delete
    // the file themselves.
    DeleteFileForced(target);
    SetState(TaskState::Aborted);
}

// Applies the first archive entry named "branche.ry", in any case, and ignores the rest. The
// archive is deleted whether or not it could be read, and the project is marked as modified only
// when an answer was applied.
bool TUpdateTask::ReadBranchAnswer(const TPath& archive)
{
    bool read = false;
    TProjectArchive zip;
    if (SafeFileExists(archive) && zip.Read(archive)) {
        for (const TArchiveEntry& entry : zip.Entries)
            if (SameText(entry.Name, "branche.ry")) {
                Group.ApplyAnswer(entry.Data.toStdString());
                read = true;
                break;
            }
    }
    DeleteFileForced(archive);
    if (read)
        MarkModified();
    return read;
}

// ---- the kinds

TGetInformationUpdateTask::TGetInformationUpdateTask(TUpdateManager* manager, const std::string& serial)
    : TUpdateTask(manager, "TGetInformationUpdateTask", UpdateJob::Information)
{
    Serial = serial;
}

TScanLocalFilesUpdateTask::TScanLocalFilesUpdateTask(TUpdateManager* manager)
    : TUpdateTask(manager, "TScanLocalFilesUpdateTask", UpdateJob::LocalFiles)
{
}

TBinariesDownloadUpdateTask::TBinariesDownloadUpdateTask(TUpdateManager* manager, TResourceItem* resource)
    : TUpdateTask(manager, "TBinariesDownloadUpdateTask", UpdateJob::Download)
{
    // Not owned: the item has to stay in the web list until the job has used it.
    Resource = resource;
}

TGetFwBranchUpdateTask::TGetFwBranchUpdateTask(TUpdateManager* manager, TBranchWebUpdate group)
    : TUpdateTask(manager, "TGetFwBranchUpdateTask", UpdateJob::Branch)
{
    Group = std::move(group);
    // StateChanged reads this flag, so a failed branch request stops the manager.
    StopsManagerOnFailure = true;
}
