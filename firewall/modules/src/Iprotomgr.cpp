/*
 * Forwards session calls to one of four shared libraries, one per protocol generation, opened when
 * first needed. ProtocolManagerOf picks the binding; each forwarding method passes through Bound,
 * which loads the library if necessary and checks that the entry point exists. If it does not, the
 * method returns its failure value and leaves a trace instead of calling a null pointer. The mutex
 * guards loading, and the atomic mapped_ lets later calls read the entry points without it.
 */
#include "firewall/modules/src/Iprotomgr.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelFile.h"

#include <dlfcn.h>

#include <array>
#include <memory>

// Only builds the name, "protomgr3.so" for generation 3; nothing is opened yet.
TProtocolManagerBinding::TProtocolManagerBinding(int generation, TPath folder)
    : generation_(generation), libraryName_("protomgr" + std::to_string(generation) + ".so"), folder_(std::move(folder))
{
}

// Tells that the library is open, not that all of its entry points were found.
bool TProtocolManagerBinding::IsLoaded() const
{
    std::lock_guard lock(mutex_);
    return handle_ != nullptr;
}

bool TProtocolManagerBinding::Load()
{
    std::lock_guard lock(mutex_);
    // Threads that make their first call together queue at the lock; the later ones find the
    // handle here and do not open the library again.
    if (handle_) {
        DebugTraceFmt("%s already loaded.", {libraryName_}, 0, false);
        return true;
    }
    const TPath path = folder_ / libraryName_;
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a session.
    // RTLD_LOCAL keeps the equally named exports of the libraries out of each other's symbol
    // lookup.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        DebugTraceFmt("Failed to load %s.", {libraryName_}, 2, false);
        const char* reason = dlerror();
        // dlerror() may return null, from which no string can be built.
        DebugWriteLog("protomgr", "Failed to load " + PathToAnsi(path) + ": " + (reason ? reason : ""), 0);
        return true;
    }
    DebugTraceFmt("%s loaded.", {libraryName_}, 0, false);
    const bool all = Map();
    // Stored after Map() with release order, so a thread that reads true also sees the pointers.
    // It is set even if some are missing, as Bound tests each one; after a failed dlopen it stays
    // false and the next call tries again.
    mapped_.store(true, std::memory_order_release);
    return all;
}

// Runs under the lock taken in Load(). A missing name clears the result but does not stop the
// search, so the entry points that exist remain usable.
bool TProtocolManagerBinding::Map()
{
    bool all = true;
    auto map = [&](auto& proc, const char* name) {
        // The cast takes its type from the member, and nothing checks it against the library: a
        // member's signature must match the export exactly.
        proc = reinterpret_cast<std::remove_reference_t<decltype(proc)>>(dlsym(handle_, name));
        all = all && proc;
    };
    map(setupModule_, "SetupModule");
    map(startSession_, "StartSession");
    map(stopSession_, "StopSession");
    // Generation 4 exports the same name with one more parameter, hence a second pointer of
    // another type. Only one of the two is ever filled.
    if (generation_ == 4)
        map(sendCommandEx_, "SendCommand");
    else
        map(sendCommand_, "SendCommand");
    map(sessionProperties_, "SessionProperties");
    map(responseCategory_, "ResponseCategory");
    map(getLastCommError_, "GetLastCommError");
    map(getResults_, "GetResults");
    map(sendStrings_, "SendStrings");
    map(sendFiles_, "SendFiles");
    map(getFile_, "GetFile");
    map(setTimeOut_, "SetTimeOut");
    map(abort_, "Abort");
    // Not looked up for generation 1, so that its absence does not count as a failed mapping.
    if (generation_ != 1)
        map(setSessionLevel_, "SetSessionLevel");
    if (all)
        DebugTraceFmt("%s procedures mapped.", {libraryName_}, 0, false);
    else
        DebugTraceFmt("Failed to map %s procedures.", {libraryName_}, 2, false);
    return all;
}

// proc is taken by reference because Load() may fill it during this call; a copy would still be
// null at the test.
template <class Proc>
bool TProtocolManagerBinding::Bound(Proc& proc, const char* name)
{
    // Every call of every session comes here: once mapped, the entry points
    // are only read, without the lock.
    if (!mapped_.load(std::memory_order_acquire))
        Load();
    if (mapped_.load(std::memory_order_acquire) && proc)
        return true;
    DebugTraceFmt("%sProc not mapped !!!", {name}, 2, false);
    return false;
}

void TProtocolManagerBinding::SetupModule(tcpc* client, void* session, int32_t readTimeOut,
                                          TSerialCheckEvent onSerialCheck, TPasswordChangeEvent onPasswordChange,
                                          TProgressEvent onProgress, int32_t reserved, bool rawAnswers,
                                          std::string& version)
{
    // Cleared first, so the caller gets an empty version when the library cannot be called.
    version.clear();
    if (Bound(setupModule_, "SetupModule"))
        setupModule_(client, session, readTimeOut, onSerialCheck, onPasswordChange, onProgress, reserved,
                     rawAnswers ? 1 : 0, version);
}

void TProtocolManagerBinding::SetTimeOut(void* session, TTimeOutKind kind, int32_t seconds)
{
    if (Bound(setTimeOut_, "SetTimeOut"))
        setTimeOut_(session, static_cast<uint8_t>(kind), seconds);
}

// Without the entry point the result is UnknownError, the same value whatever kept it from being
// mapped.
TConnectionStatus TProtocolManagerBinding::StartSession(void* session, const std::string& login,
                                                        const std::string& password, uint32_t rights)
{
    return Bound(startSession_, "StartSession") ? startSession_(session, login, password, rights)
                                                : ConnectionStatus::UnknownError;
}

bool TProtocolManagerBinding::StopSession(void* session)
{
    return Bound(stopSession_, "StopSession") && stopSession_(session);
}

// extraOption reaches the library only in generation 4 and is dropped otherwise. False means
// either that the entry point is missing, in which case answer and category are left untouched, or
// that the library returned false.
bool TProtocolManagerBinding::SendCommand(void* session, const std::string& command, std::string& answer,
                                          TResponseCategory& category, bool traceAnswer, uint8_t extraOption)
{
    if (generation_ == 4)
        return Bound(sendCommandEx_, "SendCommand") &&
               sendCommandEx_(session, command, answer, category, traceAnswer, extraOption);
    return Bound(sendCommand_, "SendCommand") && sendCommand_(session, command, answer, category, traceAnswer);
}

bool TProtocolManagerBinding::SendStrings(void* session, const std::string& command, const TStringList& lines,
                                          std::string& answer, TResponseCategory& category, bool traceAnswer)
{
    return Bound(sendStrings_, "SendStrings") && sendStrings_(session, command, &lines, answer, category, traceAnswer);
}

bool TProtocolManagerBinding::SendFiles(void* session, const std::string& command, const std::vector<TPath>& files,
                                        std::string& answer, TResponseCategory& category, bool traceAnswer)
{
    return Bound(sendFiles_, "SendFiles") && sendFiles_(session, command, &files, answer, category, traceAnswer);
}

bool TProtocolManagerBinding::GetFile(void* session, const std::string& command, const TPath& localFile,
                                      uint8_t extraOption, std::string& answer, TResponseCategory& category,
                                      bool traceAnswer)
{
    return Bound(getFile_, "GetFile") &&
           getFile_(session, command, localFile, extraOption, answer, category, traceAnswer);
}

bool TProtocolManagerBinding::GetResults(void* session, std::string& code, std::string& message,
                                         std::string& responseNumber)
{
    return Bound(getResults_, "GetResults") && getResults_(session, code, message, responseNumber);
}

// The library's call yields no result that is used here; true means only that it was made.
bool TProtocolManagerBinding::SessionProperties(void* session, TSessionProperties& properties)
{
    if (!Bound(sessionProperties_, "SessionProperties"))
        return false;
    sessionProperties_(session, properties);
    return true;
}

void TProtocolManagerBinding::Abort(void* session)
{
    if (Bound(abort_, "AbortCurrentWork"))
        abort_(session);
}

bool TProtocolManagerBinding::SetSessionLevel(void* session, uint32_t rights)
{
    // Generation 1 is answered before Bound, so it neither loads the library nor leaves a "not
    // mapped" trace.
    return generation_ != 1 && Bound(setSessionLevel_, "SetSessionLevel") && setSessionLevel_(session, rights);
}

TProtocolManagerBinding* ProtocolManagerOf(uint8_t protocol)
{
    // The folder is that of the module containing this function, found by its address, so the
    // libraries are sought beside it and not in the working directory.
    static const TPath folder = GetModuleFileName(reinterpret_cast<const void*>(&ProtocolManagerOf)).Folder();
    static std::array<std::unique_ptr<TProtocolManagerBinding>, 4> bindings{
        std::make_unique<TProtocolManagerBinding>(1, folder), std::make_unique<TProtocolManagerBinding>(2, folder),
        std::make_unique<TProtocolManagerBinding>(3, folder), std::make_unique<TProtocolManagerBinding>(4, folder)};
    // Protocols 3 to 6 map to generations 1 to 4: protocol 5 gives bindings[2], generation 3.
    // Others give null, which callers must test. The static array keeps ownership, so the pointer
    // must not be deleted.
    return protocol >= 3 && protocol <= 6 ? bindings[protocol - 3].get() : nullptr;
}
