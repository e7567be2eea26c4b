#pragma once

// The program in another language while the object lives: a repository of
// the translation pairs given ("<key>=<English>" then the translation, CR LF
// ended, as a translation file holds them), which the windows made meanwhile
// translate with. No pairs: the program stays in English.

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/Translator.h"

#include <optional>

class TProgramLanguage {
public:
    explicit TProgramLanguage(const char* pairs)
    {
        if (!pairs)
            return;
        repository_.emplace().SaveIfModified = false;
        repository_->GetTranslations()->List->SetTextStr(pairs);
        RebuildTranslationIndex();
        previous_ = ApplicationRepository();
        SetApplicationRepository(&*repository_);
    }
    ~TProgramLanguage()
    {
        if (repository_)
            SetApplicationRepository(previous_);
    }
    TProgramLanguage(const TProgramLanguage&) = delete;
    TProgramLanguage& operator=(const TProgramLanguage&) = delete;

private:
    std::optional<TTranslatorRepository> repository_;
    TTranslatorRepository* previous_ = nullptr;
};
