#pragma once

// The common shape of the binding of one module library: its description (a
// table of data: file name, exports in mapping order, InitModule options), the
// loader that binds it once from the program folder, and the call of one
// export with the preparation its wrapper names.

#include "firewall/modules/src/OConnectClient.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QCoreApplication;
class QObject;
struct QMetaObject;
class TFirewallSession;
class TGlobalTranslationContainer;
class TTranslatorRepository;
struct TTranslationHolder;

// Every export that takes an answer handler gets it as a pointer (none: the
// module waits for the answers itself).
using TModuleCallback = const TAnswerHandler*;

// The export every module library has, called once after the load.
using TInitModuleProc = void (*)(TTranslatorRepository* repository, TTranslationHolder* translations,
    QCoreApplication* application, bool loadObjectsDB, bool flag1, bool flag2, QObject* screen,
    const QMetaObject* hintWindowClass, TGlobalTranslationContainer* messageTable);

enum class TLookup : uint8_t {
    Required, // a missing export ends the program
    Optional, // a missing export leaves its wrapper unbound
    Shown, // a missing export shows its error and leaves its wrapper unbound; the program goes on
};

struct TModuleExport {
    std::string_view Name;
    TLookup Lookup = TLookup::Required;
};

enum class TLoaderForm : uint8_t {
    Standard,
    StandardHourGlass, // the cursor shows the hour-glass while the library loads
    Second, // other traces, path from GetModuleFolder
    Plain, // every export looked up plainly; when one is missing, InitModule is not called
};

struct TModuleDescription {
    std::string_view FileName;
    std::span<const TModuleExport> Exports; // in mapping order
    bool LoadObjectsDB;
    bool PassMessageTable;
    TLoaderForm Form = TLoaderForm::Standard;
};

// The values a host hands to InitModule besides LoadObjectsDB.
struct TModuleHost {
    TTranslatorRepository* Repository = nullptr;
    TTranslationHolder* Translations = nullptr;
    QCoreApplication* Application = nullptr;
    bool Flag1 = false;
    bool Flag2 = false;
    QObject* Screen = nullptr;
    const QMetaObject* HintWindowClass = nullptr;
    TGlobalTranslationContainer* MessageTable = nullptr;
};

// What the program hands on: repository as given, its translations, the
// application, the binding flags (false in the console), the user interface's
// screen and hint window class, the program's message table.
TModuleHost ProgramModuleHost(TTranslatorRepository* repository);

// The two flags this binding layer passes to every InitModule.
bool& BindingFlag1();
bool& BindingFlag2();

// How a wrapper prepares the call of its export and undoes it afterwards.
struct TPreparation {
    bool HourGlass = false;
    bool ResetCursor = true; // set the default cursor afterwards
    bool CursorOnEveryWay = false; // also when the export raises
    bool Control = false; // disable the optional control
    bool WaitForm = false; // show the session's wait form
    bool HideWaitForm = false; // hide it afterwards, also when not shown first
    bool ForceHide = false;
};

inline constexpr TPreparation kNoPreparation {};
inline constexpr TPreparation kHourGlass { .HourGlass = true };
inline constexpr TPreparation kHourGlassEveryWay { .HourGlass = true, .CursorOnEveryWay = true };
inline constexpr TPreparation kWaitForm { .WaitForm = true, .HideWaitForm = true };
inline constexpr TPreparation kWaitFormForced { .WaitForm = true, .HideWaitForm = true, .ForceHide = true };
inline constexpr TPreparation kControl { .Control = true };

// The preparation of one call, undone when it goes out of scope.
class TPreparedCall {
public:
    TPreparedCall(const TPreparation& preparation, TFirewallSession* session, QObject* control);
    // The wait form hidden afterwards is that of the session the variable holds then.
    TPreparedCall(const TPreparation& preparation, TFirewallSession** sessionVar, QObject* control);
    ~TPreparedCall();
    TPreparedCall(const TPreparedCall&) = delete;
    TPreparedCall& operator=(const TPreparedCall&) = delete;

private:
    void Prepare();

    TPreparation preparation_;
    TFirewallSession* session_ = nullptr;
    TFirewallSession** sessionVar_;
    QObject* control_;
    int uncaught_;
};

class TModuleBinding {
public:
    explicit TModuleBinding(const TModuleDescription& description)
        : description_(description)
    {
    }
    TModuleBinding(const TModuleBinding&) = delete;
    TModuleBinding& operator=(const TModuleBinding&) = delete;

    const TModuleDescription& Description() const { return description_; }
    bool IsLoaded() const { return handle_ != nullptr; }

    // The loader: binds the library from the program folder unless it is bound,
    // then calls its InitModule; true.
    bool Load(TTranslatorRepository* repository);
    bool Load(const TModuleHost& host);
    // The same for a module the program can run without: a missing library is
    // logged ("Failed to load %s.") and gives false, with no message and no halt.
    bool LoadOptional(TTranslatorRepository* repository);
    // The load of a caller that goes on without the module: a library that
    // cannot be loaded or a required export that is missing shows its error
    // once and leaves the binding unbound; false then and on every later call.
    bool LoadWithoutHalt(const TModuleHost& host);
    bool Disabled() const { return disabled_; }
    // Binds with the program's repository unless bound, without halt
    // (LoadWithoutHalt): a wrapper's call never ends the program, whose work
    // may be unsaved; the start paths end it through Load.
    void EnsureLoaded();

    // The mapped address of a listed export; none when it is not bound.
    void* Proc(std::string_view name) const;
    // Looks up an export outside the list (required: a missing one ends the program).
    void* LookUp(std::string_view name, TLookup lookup);

    // Prepares, binds if needed and calls the export with args; when it is not
    // bound (its library missing: the error shown once), traces that and gives
    // unbound, which the caller handles.
    template <class R, class... A>
    R Call(std::string_view name, R unbound, const TPreparation& preparation, TFirewallSession* session,
        QObject* control, A... args)
    {
        TPreparedCall prepared(preparation, session, control);
        EnsureLoaded();
        if (void* proc = Proc(name)) {
            return reinterpret_cast<R (*)(A...)>(proc)(args...);
        }
        NotMapped(name);
        return unbound;
    }
    // The same for an export the program can run without: a missing library
    // is traced (LoadOptional) and gives unbound, as an export not mapped does.
    template <class R, class... A>
    R CallOptional(std::string_view name, R unbound, const TPreparation& preparation, TFirewallSession* session,
        QObject* control, A... args)
    {
        TPreparedCall prepared(preparation, session, control);
        if (!IsLoaded())
            LoadOptional(ProgramRepository());
        if (void* proc = Proc(name)) {
            return reinterpret_cast<R (*)(A...)>(proc)(args...);
        }
        NotMapped(name);
        return unbound;
    }
    // The same for an export whose result (of type R) is dropped: whether it is bound.
    template <class R = void, class... A>
    bool CallBound(
        std::string_view name, const TPreparation& preparation, TFirewallSession* session, QObject* control, A... args)
    {
        TPreparedCall prepared(preparation, session, control);
        EnsureLoaded();
        if (void* proc = Proc(name)) {
            reinterpret_cast<R (*)(A...)>(proc)(args...);
            return true;
        }
        NotMapped(name);
        return false;
    }

    // Traces a wrapper's call of an export that is not bound.
    void NotMapped(std::string_view name) const;
    // The program's translation repository (none without a user interface).
    static TTranslatorRepository* ProgramRepository();

private:
    void MapProcedures();
    // Traces the mapping; false (InitModule not to be called) when a plain
    // binding misses one of its exports.
    bool Mapped() const;
    void InitModule(const TModuleHost& host);

    const TModuleDescription& description_;
    void* handle_ = nullptr;
    std::vector<void*> procs_;
    bool disabled_ = false;
};
