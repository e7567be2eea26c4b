#pragma once

// The library side of every module library: what its InitModule does with
// the host's objects, and the entry and exit of the library. Each module
// library keeps one TModuleLibrary of its own, made by TAVRIK_MODULE_LIBRARY()
// in one of its sources, which also defines its InitModule export.

#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

// The values a module library adopted from its host; the library's own until
// the first InitModule.
class TModuleLibrary {
public:
    // inLibrary: made by the entry of a library (not in a program).
    explicit TModuleLibrary(bool inLibrary);
    // The exit of the library: its own objects are put back.
    ~TModuleLibrary();
    TModuleLibrary(const TModuleLibrary&) = delete;
    TModuleLibrary& operator=(const TModuleLibrary&) = delete;

    // Adopts the host's objects, rebuilds the translation index, translates the
    // shared texts, loads the section names beside the program and, when asked,
    // binds objectsmod with the same values. Failures are traced, never raised.
    void InitModule(TTranslatorRepository* repository, TTranslationHolder* translations, QCoreApplication* application,
        bool loadObjectsDB, bool logAnalyserHost, bool forceGlobalConfiguration, QObject* screen,
        const QMetaObject* hintWindowClass, TGlobalTranslationContainer* messageTable) noexcept;

    bool InLibrary() const { return inLibrary_; }
    // Flag1 and Flag2 of the host: handed on to every module this one binds.
    bool LogAnalyserHost() const { return host_.Flag1; }
    bool ForceGlobalConfiguration() const { return host_.Flag2; }
    const TModuleHost& Host() const { return host_; }

private:
    void Adopt(TTranslatorRepository* repository, TTranslationHolder* translations, QCoreApplication* application,
        bool loadObjectsDB, bool logAnalyserHost, bool forceGlobalConfiguration, QObject* screen,
        const QMetaObject* hintWindowClass, TGlobalTranslationContainer* messageTable);

    bool inLibrary_;
    TModuleHost own_;
    TModuleHost host_;
};

// The TModuleLibrary of the module library that calls it.
TModuleLibrary& ThisModuleLibrary();

// Defines, in one source of a module library, its TModuleLibrary and its InitModule export.
#define TAVRIK_MODULE_LIBRARY()                                                                                        \
    __attribute__((visibility("hidden"))) TModuleLibrary& ThisModuleLibrary()                                          \
    {                                                                                                                  \
        static TModuleLibrary library(true);                                                                           \
        return library;                                                                                                \
    }                                                                                                                  \
    namespace {                                                                                                        \
        [[maybe_unused]] const TModuleLibrary& libraryEntry = ThisModuleLibrary();                                     \
    }                                                                                                                  \
    extern "C" void InitModule(TTranslatorRepository* repository, TTranslationHolder* translations,                    \
        QCoreApplication* application, bool loadObjectsDB, bool logAnalyserHost, bool forceGlobalConfiguration,        \
        QObject* screen, const QMetaObject* hintWindowClass, TGlobalTranslationContainer* messageTable)                \
    {                                                                                                                  \
        GuardedExport("module library", "InitModule", [&] {                                                            \
            ThisModuleLibrary().InitModule(repository, translations, application, loadObjectsDB, logAnalyserHost,      \
                forceGlobalConfiguration, screen, hintWindowClass, messageTable);                                      \
        });                                                                                                            \
    }

// An export of a module library's list whose feature this version does not
// offer yet: the binding finds it, and a call writes that to the debug log and
// answers 0 (false, no object), as a wrapper of an unmapped export does.
void TraceExportNotAvailable(const char* name);
#define TAVRIK_EXPORT_NOT_AVAILABLE(name)                                                                              \
    extern "C" int32_t name()                                                                                          \
    {                                                                                                                  \
        TraceExportNotAvailable(#name);                                                                                \
        return 0;                                                                                                      \
    }
