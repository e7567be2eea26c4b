#pragma once

// The web update tasks: the server's resource list, the check of the update
// folder's files, the download of a resource (proved by its SHA-1 before it
// is used) and the firmware branch of older appliances. Each task runs one
// job in its manager's thread and waits there for its transfer; every event
// reaches the windows in the main thread.

#include "commonlib/FileSystemName.h"
#include "firewall/modules/src/webupdate/OBranchWebUpdate.h"
#include "firewall/modules/src/webupdate/OHTTPConnect.h"
#include "firewall/modules/src/tasks/OTask.h"

#include "firewall/modules/src/webupdate/OWebSettings.h"
#include "firewall/modules/src/webupdate/OUpdateResource.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class TUpdateTask;

namespace UpdateJob {
constexpr int32_t Information = 0, LocalFiles = 1, Download = 2, Report = 4, Branch = 5;
}

// What the web update needs of the project, taken when the manager is made.
struct TWebUpdateContext {
    TProjectWebSettings Settings;
    TPath UpdateFolder;                      // ends with "/"
    std::string ConsoleSerial;               // sent as "login_ck"
    TResourceLists* Lists = nullptr;
    std::function<void()> MarkModified;      // called in the main thread
};

using TTransferErrorEvent =
    std::function<void(int kind, const std::string& raw, int code, const std::string& user, TUpdateTask* task)>;
using TTransferProgressEvent =
    std::function<void(int32_t job, TUpdateTask* task, int64_t expected, int64_t received, int64_t speed)>;
using TTransferStatusEvent =
    std::function<void(int status, const std::string& text, int32_t job, TUpdateTask* task)>;
using TTaskMessageEvent = std::function<void(const std::string& text, int32_t job)>;

class TUpdateManager : public TCustomTaskManager {
public:
    // maxRunning is clamped to 1..100; the thread runs at idle priority.
    TUpdateManager(TWebUpdateContext context, int32_t maxRunning);
    ~TUpdateManager() override;

    // At the end of the first root's Next chain; the four handlers are copied into an update task.
    int AddTask(TCustomTask* task, TCustomTask* relative = nullptr, TLinkKind kind = LinkKind::Next) override;
    // The user's stop: every transfer is ended and the run stops.
    void Abort();
    bool AbortedByUser() const { return abortedByUser_; }

    TWebUpdateContext& Context() { return context_; }

    TTransferErrorEvent OnTransferError;
    TTransferProgressEvent OnTransferProgress;
    TTransferStatusEvent OnTransferStatus;
    TTaskMessageEvent OnTaskMessage;

private:
    TWebUpdateContext context_;
    std::atomic<bool> abortedByUser_{false};
};

class TUpdateTask : public TCustomTask {
public:
    TUpdateTask(TUpdateManager* manager, std::string name, int32_t job);
    ~TUpdateTask() override;

    void ExecuteJob(int32_t job) override;
    void BeforeJob(int32_t job) override;
    // Also raises OnTaskMessage in the main thread.
    void SetStatusText(const std::string& text) override;
    void StateChanged(TTaskState state) override;
    void CancelWork() override;
    // Ends the running transfer.
    void AbortTransfer();

    // The file exists and its SHA-1 is the expected one (without regard to case).
    static bool CheckFileHash(const std::string& expected, const TPath& file);
    // The index (1 to 8) of a server error code in the trimmed answer, or in
    // the file when the answer is empty; its message becomes the status and
    // the file is deleted. 0 when none.
    int CheckServerAnswer(const std::string& answer, const TPath& file);
    // Fills the web list from the server's answer; false for an empty answer.
    bool LoadResourceListFromResponse(const std::string& answer);

    // A failure of this task stops the whole manager.
    bool StopsManagerOnFailure = false;
    std::string Serial;                       // sent with the resource request
    TResourceItem* Resource = nullptr;        // the download's item, in the web list
    TBranchWebUpdate Group;                   // the branch request's appliances

    TTransferErrorEvent OnTransferError;
    TTransferProgressEvent OnTransferProgress;
    TTransferStatusEvent OnTransferStatus;
    TTaskMessageEvent OnTaskMessage;

private:
    TUpdateManager& UpdateManager() const { return *static_cast<TUpdateManager*>(Manager()); }
    std::string ServerUrl() const;
    // False (status set) when the account's password would go out without TLS.
    bool AccountMayBeSent();
    TProxyDescription Proxy() const;
    THTTPHandlers Handlers();
    // Waits for the transfer; its completed flag.
    bool Transfer(std::unique_ptr<THTTPConnectThread> request, std::string* answer = nullptr);
    void MarkModified();

    void GetInformation();
    void ScanLocalFiles();
    void DownloadBinary();
    void GetFirewallsBranch();
    bool ReadBranchAnswer(const TPath& archive);

    std::mutex transferLock_;
    THTTPConnectThread* transfer_ = nullptr;
};

class TGetInformationUpdateTask : public TUpdateTask {
public:
    explicit TGetInformationUpdateTask(TUpdateManager* manager, const std::string& serial = {});
};
class TScanLocalFilesUpdateTask : public TUpdateTask {
public:
    explicit TScanLocalFilesUpdateTask(TUpdateManager* manager);
};
class TBinariesDownloadUpdateTask : public TUpdateTask {
public:
    TBinariesDownloadUpdateTask(TUpdateManager* manager, TResourceItem* resource);
};
class TGetFwBranchUpdateTask : public TUpdateTask {
public:
    TGetFwBranchUpdateTask(TUpdateManager* manager, TBranchWebUpdate group);
};
