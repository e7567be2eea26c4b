#include "commonlib/TranslatorRepository.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/IGlossa.h"
#include "commonlib/Languages.h"
#include "commonlib/TransConsts.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelFile.h"

#include <QEvent>
#include <QLocale>
#include <filesystem>
#include <unistd.h>

namespace {

int registerEvent(int standIn)
{
    const int type = QEvent::registerEventType();
    return type < 0 ? standIn : type;
}

// fileName with its extension (from the last dot of the name) replaced by ext.
TPath changeFileExt(const TPath& fileName, const std::string& ext)
{
    const std::string& bytes = fileName.Bytes();
    const size_t slash = bytes.rfind('/');
    const size_t dot = bytes.rfind('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return TPath(hasExt ? bytes.substr(0, dot) : bytes).WithSuffix(ext);
}

void reportError(const std::string& text)
{
    DebugWriteLog("TranslatorRepository", text + "\r\n", 0);
}

} // namespace

const int WM_RELOAD_TRANSLATIONS = registerEvent(1357);
const int WM_TRANSLATOR_BLINK = registerEvent(1358);

TTranslationFileInfo& TranslationFileInfo()
{
    static TTranslationFileInfo info;
    return info;
}

TTranslatorRepository::TTranslatorRepository()
    : localeId_(UserDefaultLCID()),
      list_(std::make_unique<TStringList>()),
      holder_(std::make_unique<TTranslationHolder>())
{
    LoadGlossaLibrary();
    SetDefaultFileName();
    holder_->List = list_.get();
    SetCurrentTranslationHolder(holder_.get());
    ResetTranslationFileInfo(TranslationFileInfo());
}

TTranslatorRepository::~TTranslatorRepository()
{
    try {
        const TPath flag = changeFileExt(GetProgramFileName(), ".dbg");
        const TPath userFlag = GetUserAppDataPath("") / flag.Name();
        if (SafeFileExists(flag) || SafeFileExists(userFlag))
            Save();
        else if (SaveIfModified && ((AddNewMessage && messagesAdded_) || IsTranslationModified()))
            Save();
    } catch (const std::exception& e) {
        reportError(std::string("Cannot save the translations: ") + e.what());
    }
    if (CurrentTranslationHolder() == holder_.get())
        SetCurrentTranslationHolder(nullptr);
    UnloadGlossaLibrary();
}

bool TTranslatorRepository::LoadFromFile(const TPath& fileName)
{
    messagesAdded_ = false;
    fileName_ = fileName;
    std::string text;
    bool loaded = false;
    if (const auto load = GlossaExports().LoadTranslationsFromFile) {
        try {
            if (const char* pairs = load(fileName.c_str(), &TranslationFileInfo())) {
                text = pairs;
                loaded = true;
            }
        } catch (const std::exception& e) {
            reportError("Cannot load " + PathToAnsi(fileName) + ": " + e.what());
        }
    }
    if (!loaded)
        return false;
    list_->SetTextStr(text);
    RebuildTranslationIndex();
    Charset = TranslationFileInfo().FontCharset;
    if (OnMessageLoaded) {
        OnMessageLoaded(*this);
        TranslateCommonConsts();
    }
    return true;
}

bool TTranslatorRepository::LoadLanguage(std::string ext)
{
    if (!ext.empty() && !ext.starts_with('.'))
        ext = "." + ext;
    if (fileName_.empty())
        SetDefaultFileName();
    return LoadFromFile(changeFileExt(fileName_, ext));
}

bool TTranslatorRepository::LoadUserLanguage()
{
    if (fileName_.empty())
        SetDefaultFileName();
    return LoadFromFile(changeFileExt(fileName_, "." + LocaleExtAt(IndexOfLocale(localeId_))));
}

void TTranslatorRepository::SetDefaultFileName()
{
    fileName_ = changeFileExt(GetProgramFileName(), "." + LocaleExtAt(IndexOfLocale(localeId_)));
}

QLocale TTranslatorRepository::GetLocale() const
{
    return LocaleOfLanguageExt(GetCurrentLanguageExt());
}

std::string TTranslatorRepository::GetCurrentLanguageExt() const
{
    const std::string name = fileName_.Name().Bytes();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    size_t start = dot;
    while (start < name.size() && name[start] == '.')
        ++start;
    return name.substr(start);
}

void TTranslatorRepository::Save()
{
    if (fileName_.empty())
        return;
    TPath target = fileName_;
    const std::string folder = std::filesystem::absolute(fileName_.Bytes()).parent_path().string();
    if (::access(folder.c_str(), W_OK) != 0)
        target = GetUserAppDataPath("") / fileName_.Name();
    SaveToFile(target, TranslationFileInfo());
}

void TTranslatorRepository::SaveToFile(const TPath& fileName, const TTranslationFileInfo& info)
{
    TTranslationFileInfo copy = info;
    if (copy.Created == 0)
        copy.Created = Now();
    copy.Updated = Now();
    if (const auto save = GlossaExports().SaveTranslationsToFile) {
        try {
            if (!save(fileName.c_str(), &copy, list_->Text().c_str()))
                reportError("Cannot save the translations to " + PathToAnsi(fileName));
        } catch (const std::exception& e) {
            reportError("Cannot save the translations to " + PathToAnsi(fileName) + ": " + e.what());
        }
    }
    if (OnTranslationSaved)
        OnTranslationSaved(*this);
}

void TTranslatorRepository::Translate(const std::string& context, const std::string& text, std::string& result)
{
    bool added = false;
    LookupTranslation(text, context, AddNewMessage, result, added);
    if (fileName_.empty() && NoFileException)
        throw ETranslatorException("A translation file MUST be loaded prior to use translations.");
    if (added) {
        messagesAdded_ = true;
        if (OnMessageAdded)
            OnMessageAdded(*this);
    }
}
