/*
 * Loads tracelib on demand and forwards log lines and the flag file question to its exports.
 * Loading and binding happen under one lock, and the handle then stays open, as nothing here
 * closes it. The trace functions do nothing.
 */
#include "commonlib/IDebug.h"

#include "platform/ModulePath.h"
#include "commonlib/DefDebug.h"

#include <atomic>
#include <dlfcn.h>
#include <mutex>

namespace {

std::mutex bindLock;
void* tracelibHandle = nullptr;
// Atomic because DebugWriteLog reads it without taking the lock.
std::atomic<TWriteLogProc> writeLogProc{nullptr};
TZELODSProc zelodsProc = nullptr;
TZELNameProcessAddProc nameProcessAddProc = nullptr;
TZELNameProcessRemoveProc nameProcessRemoveProc = nullptr;
TDBGFlagFileExistsProc flagFileExistsProc = nullptr;

template <typename Proc>
bool bind(Proc& proc, const char* name)
{
    proc = reinterpret_cast<Proc>(dlsym(tracelibHandle, name));
    return proc != nullptr;
}

} // namespace

bool BindTracelibExports()
{
    TWriteLogProc writeLog = nullptr;
    bool complete = bind(zelodsProc, "ZELODS");
    // The lookup stands before "&&", so a missing export does not stop the search for the others.
    complete = bind(writeLog, "WriteLog") && complete;
    complete = bind(nameProcessAddProc, "ZELNameProcessAdd") && complete;
    complete = bind(nameProcessRemoveProc, "ZELNameProcessRemove") && complete;
    complete = bind(flagFileExistsProc, "DBGFlagFileExists") && complete;
    writeLogProc = writeLog;
    return complete;
}

bool LoadTracelib()
{
    std::lock_guard lock(bindLock);
    if (tracelibHandle)
        return true;
    const TPath path = platform::modulePath(reinterpret_cast<const void*>(&LoadTracelib)).Folder() / "tracelib.so";
    tracelibHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!tracelibHandle)
        return false;
    // The result is dropped on purpose of use: a library lacking some exports stays loaded, and
    // callers test the pointer they need.
    BindTracelibExports();
    return true;
}

void DebugWriteLog(const std::string& id, const std::string& text, int32_t type)
{
    if (!writeLogProc && !LoadTracelib())
        return;
    if (const TWriteLogProc writeLog = writeLogProc)
        writeLog(id.c_str(), text.c_str(), type);
}

bool DebugFlagFileExists()
{
    // LoadTracelib takes bindLock itself, and the mutex is not recursive, so it must return before
    // the lock is taken below.
    if (!LoadTracelib())
        return false;
    std::lock_guard lock(bindLock);
    return flagFileExistsProc && flagFileExistsProc();
}

void DebugTrace(const std::string&, int32_t, bool) {}

void DebugTraceFmt(std::string_view, std::initializer_list<FormatArg>, int32_t, bool) {}
