#include "firewall/modules/Comm/src/ProtocolExports.h"

#include "commonlib/IGlossa.h"

#include <cstdio>

// Generation 4 locks its logins and every sealib call of them, carries text in
// records of types 1, 4, 5 and 6 and converts answers from UTF-8 on request.
const TGeneration Generation4 {
    .Number = 4,
    .LoginLock = true,
    .LockEverySealibCall = true,
    .RefusalsAreUnknown = false,
    .DataRecords = true,
    .LastRecordsResetSize = true,
    .AnswersAlwaysUtf8 = false,
    .ClosedWaitIsUnknown = false,
    .ClearCategoryPerFile = false,
};
// Generation 3: concurrent logins, text only in records of types 1 and 5,
// every answer from UTF-8, an early end of a wait is an unknown error.
const TGeneration Generation3 {
    .Number = 3,
    .LoginLock = false,
    .LockEverySealibCall = false,
    .RefusalsAreUnknown = false,
    .DataRecords = false,
    .LastRecordsResetSize = true,
    .AnswersAlwaysUtf8 = true,
    .ClosedWaitIsUnknown = true,
    .ClearCategoryPerFile = false,
};
// Generations 2 and 1: text only in records of type 1, refusals end with 13.
const TGeneration Generation2 {
    .Number = 2,
    .LoginLock = false,
    .LockEverySealibCall = false,
    .RefusalsAreUnknown = true,
    .DataRecords = false,
    .LastRecordsResetSize = false,
    .AnswersAlwaysUtf8 = true,
    .ClosedWaitIsUnknown = false,
    .ClearCategoryPerFile = true,
};
const TGeneration Generation1 = [] {
    TGeneration generation = Generation2;
    generation.Number = 1;
    return generation;
}();

bool BindTranslationLibrary(const char* libraryName)
{
    try {
        LoadGlossaLibrary();
        return true;
    } catch (const EGlossaError& e) {
        std::fprintf(stderr, "%s: %s\n", libraryName, e.what());
        return false;
    }
}
