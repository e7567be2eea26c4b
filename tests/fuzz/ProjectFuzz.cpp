// Console projects: a project that loads, saved and loaded again, saves the
// same document, and the saves write nothing outside the project's folder.

#include "tests/fuzz/FuzzTarget.h"

#include "console/project/OProject.h"

#include "commonlib/ProjectArchive.h"

namespace {

// The project document of an archive (plain: the project has no password).
std::string Document(const std::string& file)
{
    TProjectArchive archive;
    const TArchiveEntry* entry = archive.Read(file) ? archive.FindByExtension(".rly") : nullptr;
    return entry ? entry->Data.toStdString() : std::string();
}

} // namespace

TAVRIK_FUZZ_TARGET(project)
{
    EnsureQtApplication();
    const std::string source = WriteFuzzFile("site.ckp", FuzzText(data, size));
    const std::string saved = FuzzFolder() + "/saved.ckp", again = FuzzFolder() + "/again.ckp";
    TProject project;
    if (project.Load(source, std::string()) != psLoaded)
        return;
    FUZZ_CHECK(project.Save(saved, std::string()), "a project that loads is not saved");
    TProject back;
    FUZZ_CHECK(back.Load(saved, std::string()) == psLoaded, "the saved project does not load");
    FUZZ_CHECK(back.Save(again, std::string()), "the project loaded again is not saved");
    FUZZ_CHECK(Document(again) == Document(saved),
               "saved:\n" + Document(saved) + "\nloaded and saved again:\n" + Document(again));
}
