/*
 * Puts a C-linkage shell round one manager object that lives in the source file expanding the
 * first macro. The binding is tried once, on the first call of Manager(), which kLoaded forces
 * during static initialisation; its outcome is kept, so a failed binding is not tried again. Each
 * export but ResponseCategory asks Manager() anew and, on null, does nothing or returns false, 0
 * or UnknownError; ResponseCategory needs no manager and turns an exception into Unknown. The
 * other macros call the same Manager(), so they must be expanded after TAVRIK_PROTOCOL_LIBRARY in
 * the same file, with only one of the two SendCommand forms.
 */
#pragma once

// The exports of a generation's library, each calling the library's one
// protocol manager: TAVRIK_PROTOCOL_LIBRARY gives the manager and the exports
// every generation has; SendCommand comes in two forms, and SetSessionLevel
// is missing from the first generation.

#include "firewall/modules/Comm/src/Protocol.h"

// Binds the translation library when the library is loaded; false when it
// is missing or too old, which leaves the library unusable.
bool BindTranslationLibrary(const char* libraryName);

// The differences of the generations.
extern const TGeneration Generation1, Generation2, Generation3, Generation4;

// The library's manager, usable once the translation library is bound (null
// otherwise), made when the library is loaded; then the shared exports.
#define TAVRIK_PROTOCOL_LIBRARY(ManagerClass, libraryName, generation)                                                 \
    namespace {                                                                                                        \
        TProtocolManager* Manager()                                                                                    \
        {                                                                                                              \
            static const bool usable = BindTranslationLibrary(libraryName);                                            \
            static ManagerClass manager(generation);                                                                   \
            return usable ? &manager : nullptr;                                                                        \
        }                                                                                                              \
        [[maybe_unused]] const bool kLoaded = (Manager(), true);                                                       \
    }                                                                                                                  \
    extern "C" {                                                                                                       \
    void SetupModule(tcpc* client, void* key, int32_t timeOut, TSerialCheckEvent onSerialCheck,                        \
        TPasswordChangeEvent onPasswordChange, TProgressEvent onProgress, int32_t, uint8_t rawAnswers,                 \
        std::string& version)                                                                                          \
    {                                                                                                                  \
        if (TProtocolManager* m = Manager())                                                                           \
            m->SetupModule(client, key, timeOut, onSerialCheck, onPasswordChange, onProgress, rawAnswers, version);    \
    }                                                                                                                  \
    void SetTimeOut(void* key, uint8_t kind, int32_t seconds)                                                          \
    {                                                                                                                  \
        if (TProtocolManager* m = Manager())                                                                           \
            m->SetTimeOut(key, kind, seconds);                                                                         \
    }                                                                                                                  \
    TConnectionStatus StartSession(void* key, const std::string& login, const std::string& password, uint32_t rights)  \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m ? m->StartSession(key, login, password, rights) : ConnectionStatus::UnknownError;                     \
    }                                                                                                                  \
    bool StopSession(void* key)                                                                                        \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m && m->StopSession(key);                                                                               \
    }                                                                                                                  \
    bool SendStrings(void* key, const std::string& command, const TStringList* lines, std::string& answer,             \
        TResponseCategory& category, bool traceAnswer)                                                                 \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m && m->SendStrings(key, command, lines, answer, category, traceAnswer);                                \
    }                                                                                                                  \
    bool SendFiles(void* key, const std::string& command, const std::vector<TPath>* files, std::string& answer,       \
        TResponseCategory& category, bool traceAnswer)                                                                 \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m && m->SendFiles(key, command, files, answer, category, traceAnswer);                                  \
    }                                                                                                                  \
    bool GetFile(void* key, const std::string& command, const TPath& localFile, uint8_t extraOption,                   \
        std::string& answer, TResponseCategory& category, bool traceAnswer)                                            \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m && m->GetFile(key, command, localFile, extraOption, answer, category, traceAnswer);                   \
    }                                                                                                                  \
    bool GetResults(void* key, std::string& code, std::string& message, std::string& result)                           \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m && m->GetResults(key, code, message, result);                                                         \
    }                                                                                                                  \
    void GetLastCommError(void* key, std::string& text)                                                                \
    {                                                                                                                  \
        text.clear();                                                                                                  \
        if (TProtocolManager* m = Manager())                                                                           \
            m->GetLastCommError(key, text);                                                                            \
    }                                                                                                                  \
    uint8_t SessionProperties(void* key, TSessionProperties& properties)                                               \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m ? m->SessionProperties(key, properties) : 0;                                                          \
    }                                                                                                                  \
    TResponseCategory ResponseCategory(const std::string& line)                                                        \
    {                                                                                                                  \
        try {                                                                                                          \
            return CategoryOfLine(line);                                                                               \
        } catch (...) {                                                                                                \
            return Category::Unknown;                                                                                  \
        }                                                                                                              \
    }                                                                                                                  \
    void Abort(void* key)                                                                                              \
    {                                                                                                                  \
        if (TProtocolManager* m = Manager())                                                                           \
            m->Abort(key);                                                                                             \
    }                                                                                                                  \
    }

// Generations 1 to 3: commands always travel as UTF-8.
#define TAVRIK_SEND_COMMAND_UTF8                                                                                       \
    extern "C" bool SendCommand(                                                                                       \
        void* key, const std::string& command, std::string& answer, TResponseCategory& category, bool traceAnswer)     \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m && m->SendCommand(key, command, answer, category, traceAnswer, true);                                 \
    }

// Generation 4: ExtraOption 1 sends the command as UTF-8.
#define TAVRIK_SEND_COMMAND_EXTRA_OPTION                                                                               \
    extern "C" bool SendCommand(void* key, const std::string& command, std::string& answer,                            \
        TResponseCategory& category, bool traceAnswer, uint8_t extraOption)                                            \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m && m->SendCommand(key, command, answer, category, traceAnswer, extraOption == 1);                     \
    }

// Expanded only by a library that offers the call, after TAVRIK_PROTOCOL_LIBRARY because it uses
// that macro's Manager(). A false answer has two sources that the caller cannot tell apart here:
// the translation library was not bound, so no manager was asked, or the manager itself returned
// false. The rights go through unchanged.
#define TAVRIK_SET_SESSION_LEVEL                                                                                       \
    extern "C" bool SetSessionLevel(void* key, uint32_t rights)                                                        \
    {                                                                                                                  \
        TProtocolManager* m = Manager();                                                                               \
        return m && m->SetSessionLevel(key, rights);                                                                   \
    }
