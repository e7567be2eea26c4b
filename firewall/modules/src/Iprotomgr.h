#pragma once

// The bindings of the four protocol managers: one library per generation,
// loaded from this library's folder at the first call of one of its exports
// and kept until the process ends. A wrapper whose export is not bound traces
// it and returns the default result.

#include "firewall/modules/Comm/src/CommDef.h"

#include "commonlib/FileSystemName.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class TStringList;

class TProtocolManagerBinding {
public:
    // generation 1 to 4: the library "protomgr<generation>.so" in folder.
    TProtocolManagerBinding(int generation, TPath folder);
    TProtocolManagerBinding(const TProtocolManagerBinding&) = delete;
    TProtocolManagerBinding& operator=(const TProtocolManagerBinding&) = delete;

    const std::string& LibraryName() const { return libraryName_; }
    bool IsLoaded() const;
    // Loads the library unless it is loaded; true also when the load failed.
    bool Load();

    void SetupModule(tcpc* client, void* session, int32_t readTimeOut, TSerialCheckEvent onSerialCheck,
                     TPasswordChangeEvent onPasswordChange, TProgressEvent onProgress, int32_t reserved,
                     bool rawAnswers, std::string& version);
    void SetTimeOut(void* session, TTimeOutKind kind, int32_t seconds);
    // 13 (Unknown error) when the export is not bound.
    TConnectionStatus StartSession(void* session, const std::string& login, const std::string& password,
                                   uint32_t rights);
    bool StopSession(void* session);
    // extraOption reaches only the fourth generation.
    bool SendCommand(void* session, const std::string& command, std::string& answer, TResponseCategory& category,
                     bool traceAnswer, uint8_t extraOption);
    bool SendStrings(void* session, const std::string& command, const TStringList& lines, std::string& answer,
                     TResponseCategory& category, bool traceAnswer);
    bool SendFiles(void* session, const std::string& command, const std::vector<TPath>& files, std::string& answer,
                   TResponseCategory& category, bool traceAnswer);
    bool GetFile(void* session, const std::string& command, const TPath& localFile, uint8_t extraOption,
                 std::string& answer, TResponseCategory& category, bool traceAnswer);
    bool GetResults(void* session, std::string& code, std::string& message, std::string& responseNumber);
    bool SessionProperties(void* session, TSessionProperties& properties);
    void Abort(void* session);
    // Generations 2 to 4.
    bool SetSessionLevel(void* session, uint32_t rights);

private:
    bool Map();
    // Loads when needed; true when the entry point is bound, else traces it.
    template <class Proc>
    bool Bound(Proc& proc, const char* name);

    int generation_;
    std::string libraryName_;
    TPath folder_;
    mutable std::mutex mutex_;
    void* handle_ = nullptr;
    // Set once the library is loaded and its entry points mapped, which do
    // not change after it.
    std::atomic<bool> mapped_{false};
    TSetupModuleProc setupModule_ = nullptr;
    TStartSessionProc startSession_ = nullptr;
    TStopSessionProc stopSession_ = nullptr;
    TSendCommandProc sendCommand_ = nullptr;
    TSendCommandExProc sendCommandEx_ = nullptr;
    TSessionPropertiesProc sessionProperties_ = nullptr;
    TResponseCategoryProc responseCategory_ = nullptr;
    TGetLastCommErrorProc getLastCommError_ = nullptr;
    TGetResultsProc getResults_ = nullptr;
    TSendStringsProc sendStrings_ = nullptr;
    TSendFilesProc sendFiles_ = nullptr;
    TGetFileProc getFile_ = nullptr;
    TSetTimeOutProc setTimeOut_ = nullptr;
    TAbortProc abort_ = nullptr;
    TSetSessionLevelProc setSessionLevel_ = nullptr;
};

// The binding of a protocol value 3 to 6 (generations 1 to 4) from this
// library's own folder; none for any other value.
TProtocolManagerBinding* ProtocolManagerOf(uint8_t protocol);
