/*
 * Lets a library module work with its host's application, screen and translations. InitModule
 * hands the host's objects to Adopt, which stores them in host_, sets up the translations and, on
 * request, loads the objects database. The destructor puts the module's own objects back from
 * own_. Outside a library both paths leave host_ as it was.
 */
#include "firewall/modules/src/bind/DEFGlobal.h"

#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/ZELDLL.h"

#include "commonlib/IDebug.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelUtils.h"

#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace {

void TraceInitModuleException(const std::string& className, const std::string& message)
{
    DebugTraceFmt("InitModule Exception: %s %s", { className, message }, 2, true);
    DebugWriteLog("DEFGlobal", "InitModule Exception: " + className + " " + message, 0);
}

} // namespace

TModuleLibrary::TModuleLibrary(bool inLibrary)
    : inLibrary_(inLibrary)
{
    // Until a host is adopted, host_ equals own_, so its readers find the module's own objects.
    host_ = own_;
}

TModuleLibrary::~TModuleLibrary()
{
    if (!inLibrary_)
        return;
    // Only these three fields are put back; the repository, translations, message table and flags
    // stay as adopted.
    host_.Screen = own_.Screen;
    DebugTrace("Dll screen object restored.", 0, false);
    host_.Application = own_.Application;
    DebugTrace("Dll Application object restored.", 0, false);
    host_.HintWindowClass = own_.HintWindowClass;
    DebugTrace("Dll DLLHintWindowClass object restored.", 0, false);
}

void TModuleLibrary::InitModule(TTranslatorRepository* repository, TTranslationHolder* translations,
    QCoreApplication* application, bool loadObjectsDB, bool logAnalyserHost, bool forceGlobalConfiguration,
    QObject* screen, const QMetaObject* hintWindowClass, TGlobalTranslationContainer* messageTable) noexcept
{
    // The method is noexcept, so an exception that got past these handlers would end the process.
    // The caller gets no result; a failure shows only in the trace and the log.
    try {
        Adopt(repository, translations, application, loadObjectsDB, logAnalyserHost, forceGlobalConfiguration, screen,
            hintWindowClass, messageTable);
    } catch (const std::exception& error) {
        TraceInitModuleException(ClassNameOf(error), error.what());
    } catch (...) {
        TraceInitModuleException("unknown", "exception of no known class");
    }
}

void TModuleLibrary::Adopt(TTranslatorRepository* repository, TTranslationHolder* translations,
    QCoreApplication* application, bool loadObjectsDB, bool logAnalyserHost, bool forceGlobalConfiguration,
    QObject* screen, const QMetaObject* hintWindowClass, TGlobalTranslationContainer* messageTable)
{
    // A call outside a library is traced and refused before a field of host_ changes.
    if (!inLibrary_) {
        TraceInitModuleException("Exception", "Forbidden: DEFGlobal.InitModule must be called only from library !");
        return;
    }
    host_.Application = application;
    host_.Screen = screen;
    host_.HintWindowClass = hintWindowClass;
    host_.Flag1 = logAnalyserHost;
    host_.Flag2 = forceGlobalConfiguration;
    host_.Repository = repository;
    host_.MessageTable = messageTable;
    host_.Translations = translations;
    // Checked before repository is dereferenced for the language extension below. The host fields
    // are already set by then and stay set; the exception ends in InitModule's handler.
    if (!repository || !translations)
        throw std::invalid_argument("InitModule needs the host's translation repository and its translations");
    SetCurrentTranslationHolder(translations);
    TranslateCommonConsts();
    LoadCodeAreaNames(GetModuleFolder(nullptr) / ("secnames." + repository->GetCurrentLanguageExt()));
    DebugTrace("Translation initialized.", 0, false);
    // Comes last, so a failed load leaves the translations in place.
    if (loadObjectsDB)
        IObjectsDB::Binding().Load(host_);
}

void TraceExportNotAvailable(const char* name)
{
    DebugWriteLog("DEFGlobal", std::string(name) + " is not available in this version.", 0);
}
