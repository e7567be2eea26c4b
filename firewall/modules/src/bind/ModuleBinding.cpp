#include "firewall/modules/src/bind/ModuleBinding.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/BindingUi.h"
#include "firewall/modules/src/bind/ZELDLL.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslatorRepository.h"

#include <algorithm>

#include <QCoreApplication>

#include <dlfcn.h>

#include <exception>

namespace {

// Puts the cursor noted on entry back on every way out.
class TCursorKeeper {
public:
    explicit TCursorKeeper(bool active)
        : ui_(active ? BindingUi() : nullptr)
    {
        if (!ui_)
            return;
        noted_ = ui_->Cursor();
        if (noted_ != TScreenCursor::HourGlass)
            ui_->SetCursor(TScreenCursor::HourGlass);
    }
    ~TCursorKeeper()
    {
        if (ui_ && ui_->Cursor() != noted_)
            ui_->SetCursor(noted_);
    }
    TCursorKeeper(const TCursorKeeper&) = delete;
    TCursorKeeper& operator=(const TCursorKeeper&) = delete;

private:
    IBindingUi* ui_;
    TScreenCursor noted_ = TScreenCursor::Default;
};

IWaitForm* WaitFormOf(TFirewallSession* session)
{
    return session ? session->WaitForm() : nullptr;
}

} // namespace

bool& BindingFlag1()
{
    static bool flag = false;
    return flag;
}

bool& BindingFlag2()
{
    static bool flag = false;
    return flag;
}

TModuleHost ProgramModuleHost(TTranslatorRepository* repository)
{
    TModuleHost host;
    host.Repository = repository;
    host.Translations = repository ? repository->GetTranslations() : nullptr;
    host.Application = QCoreApplication::instance();
    host.Flag1 = BindingFlag1();
    host.Flag2 = BindingFlag2();
    if (IBindingUi* ui = BindingUi()) {
        host.Screen = ui->Screen();
        host.HintWindowClass = ui->HintWindowClass();
    }
    host.MessageTable = &GlobalTranslationContainer();
    return host;
}

TPreparedCall::TPreparedCall(const TPreparation& preparation, TFirewallSession* session, QObject* control)
    : preparation_(preparation)
    , session_(session)
    , sessionVar_(&session_)
    , control_(preparation.Control ? control : nullptr)
    , uncaught_(std::uncaught_exceptions())
{
    Prepare();
}

TPreparedCall::TPreparedCall(const TPreparation& preparation, TFirewallSession** sessionVar, QObject* control)
    : preparation_(preparation)
    , sessionVar_(sessionVar)
    , control_(preparation.Control ? control : nullptr)
    , uncaught_(std::uncaught_exceptions())
{
    Prepare();
}

void TPreparedCall::Prepare()
{
    IBindingUi* ui = BindingUi();
    if (preparation_.HourGlass && ui)
        ui->SetCursor(TScreenCursor::HourGlass);
    if (control_ && ui)
        ui->SetControlEnabled(control_, false);
    if (preparation_.WaitForm)
        if (IWaitForm* form = WaitFormOf(*sessionVar_))
            form->ShowWait(std::nullopt);
}

TPreparedCall::~TPreparedCall()
{
    const bool raised = std::uncaught_exceptions() > uncaught_;
    IBindingUi* ui = BindingUi();
    if (preparation_.HideWaitForm)
        if (IWaitForm* form = WaitFormOf(*sessionVar_))
            form->HideWait(preparation_.ForceHide);
    if (control_ && ui)
        ui->SetControlEnabled(control_, true);
    if (preparation_.HourGlass && preparation_.ResetCursor && ui && (!raised || preparation_.CursorOnEveryWay))
        ui->SetCursor(TScreenCursor::Default);
}

bool TModuleBinding::Load(TTranslatorRepository* repository)
{
    return Load(ProgramModuleHost(repository));
}

bool TModuleBinding::Load(const TModuleHost& host)
{
    const std::string fileName(description_.FileName);
    const bool second = description_.Form == TLoaderForm::Second;
    if (handle_) {
        DebugTraceFmt(second ? "%s - already loaded. !" : "%s already loaded.", { fileName }, 0, false);
        return true;
    }
    TCursorKeeper cursor(description_.Form == TLoaderForm::StandardHourGlass);
    handle_ = SafeLoadModule(GetModuleFolder(nullptr) / fileName, true, true);
    if (!handle_)
        return true; // only when the load error does not stop the program
    DebugTraceFmt(second ? "%s - loaded." : "%s loaded.", { fileName }, 0, false);
    MapProcedures();
    if (second)
        DebugTraceFmt("%s - methods mapped.", { fileName }, 0, false);
    else if (!Mapped())
        return true;
    InitModule(host);
    if (second)
        DebugTraceFmt("%s - InitModule done.", { fileName }, 0, false);
    return true;
}

bool TModuleBinding::LoadOptional(TTranslatorRepository* repository)
{
    if (handle_)
        return true;
    const std::string fileName(description_.FileName);
    handle_ = SafeLoadModule(GetModuleFolder(nullptr) / fileName, false, false);
    if (!handle_) {
        DebugTraceFmt("Failed to load %s.", { fileName }, 0, false);
        return false;
    }
    DebugTraceFmt("%s loaded.", { fileName }, 0, false);
    MapProcedures();
    if (Mapped())
        InitModule(ProgramModuleHost(repository));
    return true;
}

bool TModuleBinding::LoadWithoutHalt(const TModuleHost& host)
{
    if (handle_)
        return true;
    if (disabled_)
        return false;
    const std::string fileName(description_.FileName);
    void* handle = SafeLoadModule(GetModuleFolder(nullptr) / fileName, true, false);
    if (!handle) {
        disabled_ = true;
        return false;
    }
    std::vector<void*> procs;
    for (const TModuleExport& entry : description_.Exports) {
        const bool required = entry.Lookup == TLookup::Required;
        void* proc = required ? MapModuleProc(handle, fileName, std::string(entry.Name), true, true, false)
                              : dlsym(handle, std::string(entry.Name).c_str());
        if (required && !proc) {
            dlclose(handle);
            disabled_ = true;
            return false;
        }
        procs.push_back(proc);
    }
    handle_ = handle;
    procs_ = std::move(procs);
    if (Mapped())
        InitModule(host);
    return true;
}

bool TModuleBinding::Mapped() const
{
    const std::string fileName(description_.FileName);
    if (description_.Form == TLoaderForm::Plain && std::find(procs_.begin(), procs_.end(), nullptr) != procs_.end()) {
        DebugTraceFmt("Failed to map %s procedures.", { fileName }, 2, false);
        return false;
    }
    DebugTraceFmt("%s procedures mapped.", { fileName }, 0, false);
    return true;
}

TTranslatorRepository* TModuleBinding::ProgramRepository()
{
    return BindingUi() ? BindingUi()->Repository() : nullptr;
}

void TModuleBinding::EnsureLoaded()
{
    if (!handle_)
        LoadWithoutHalt(ProgramModuleHost(ProgramRepository()));
}

void TModuleBinding::MapProcedures()
{
    procs_.clear();
    for (const TModuleExport& entry : description_.Exports)
        procs_.push_back(LookUp(entry.Name, entry.Lookup));
}

void* TModuleBinding::LookUp(std::string_view name, TLookup lookup)
{
    if (lookup == TLookup::Optional)
        return handle_ ? dlsym(handle_, std::string(name).c_str()) : nullptr;
    if (lookup == TLookup::Shown && !handle_)
        return nullptr;
    return MapModuleProc(handle_, std::string(description_.FileName), std::string(name), true, true,
        lookup == TLookup::Required);
}

void* TModuleBinding::Proc(std::string_view name) const
{
    for (size_t i = 0; i < procs_.size(); ++i)
        if (description_.Exports[i].Name == name)
            return procs_[i];
    return nullptr;
}

void TModuleBinding::InitModule(const TModuleHost& host)
{
    auto* init = reinterpret_cast<TInitModuleProc>(Proc("InitModule"));
    if (!init) {
        NotMapped("InitModule");
        return;
    }
    init(host.Repository, host.Translations, host.Application, description_.LoadObjectsDB, host.Flag1, host.Flag2,
        host.Screen, host.HintWindowClass, description_.PassMessageTable ? host.MessageTable : nullptr);
}

void TModuleBinding::NotMapped(std::string_view name) const
{
    DebugTrace(std::string(description_.FileName) + "." + std::string(name) + " not mapped!", 2, true);
}
