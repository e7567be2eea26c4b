#include "firewall/modules/src/bind/ZELDLL.h"

#include "firewall/modules/src/SessionUi.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelFile.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

constexpr int kWarning = 0;
constexpr int kError = 1;
constexpr int kCentred = 2;

void Show(const std::string& text, int kind)
{
    if (ISessionUi* ui = SessionUi())
        ui->ShowMessage(text, kind, kCentred);
}

} // namespace

void* SafeLoadModule(const TPath& fileName, bool showError, bool haltOnError)
{
    if (!fileName.Bytes().starts_with('/')) {
        DebugWriteLog("ZELDLL", "Refused to load " + PathToAnsi(fileName) + ": not a full path", 0);
    } else if (void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        return handle;
    } else {
        const char* reason = dlerror();
        DebugWriteLog("ZELDLL", "Failed to load " + PathToAnsi(fileName) + ": " + (reason ? reason : ""), 0);
    }
    static constexpr std::string_view kText = "Error loading module \"%s\"!";
    DebugTraceFmt(kText, { PathToAnsi(fileName) }, 3, true);
    if (showError)
        Show(Format(kText, { PathToAnsi(fileName) }), kError);
    if (haltOnError)
        std::exit(kExitModuleNotLoaded);
    return nullptr;
}

void* MapModuleProc(void* module, const std::string& moduleName, const std::string& procName, bool traceError,
    bool showError, bool haltOnError)
{
    if (module)
        if (void* address = dlsym(module, procName.c_str()))
            return address;
    static constexpr std::string_view kText = "Failed to map \"%s.%s\" procedure!";
    if (traceError)
        DebugTraceFmt(kText, { moduleName, procName }, 2, true);
    if (showError)
        Show(Format(kText, { moduleName, procName }), kWarning);
    if (haltOnError)
        std::exit(kExitProcedureNotMapped);
    return nullptr;
}

namespace {

TPath& ProgramModuleFolder()
{
    static TPath folder;
    return folder;
}

} // namespace

TPath GetModuleFolder(const void* instance)
{
    if (instance)
        return GetModuleFileName(instance).Folder();
    const TPath& folder = ProgramModuleFolder();
    return folder.empty() ? GetProgramFileName().Folder() : folder;
}

void SetProgramModuleFolder(const TPath& folder)
{
    ProgramModuleFolder() = folder;
}
