// Translation files, plain or compressed: the pairs read, saved and read
// again, are the same pairs, and the only files written are the saved one
// and the conflict files beside the file read.

#include "tests/fuzz/FuzzTarget.h"

#include "glossa/TranslationFiles.h"

#include <filesystem>

TAVRIK_FUZZ_TARGET(translation)
{
    const std::string folder = FuzzFolder() + "/translation";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string source = folder + "/lang.txt";
    WriteFuzzFile("translation/lang.txt", FuzzText(data, size));
    TTranslationFiles files;
    TTranslationFileInfo info;
    const std::optional<std::string> pairs = files.LoadTranslationsFromFile(source, info);
    std::string listing = FolderListing(folder);
    for (size_t start = 0; start < listing.size();) {
        const size_t end = listing.find('\n', start);
        const std::string name = listing.substr(start, end - start);
        FUZZ_CHECK(name == "lang.txt" || name.starts_with("lang.txt."), "a load wrote " + name);
        start = end + 1;
    }
    if (!pairs)
        return;
    const std::string saved = folder + "/saved.txt";
    FUZZ_CHECK(files.SaveTranslationsToFile(saved, info, pairs), "a file that loaded is not saved");
    TTranslationFiles again;
    TTranslationFileInfo savedInfo;
    const std::optional<std::string> reread = again.LoadTranslationsFromFile(saved, savedInfo);
    FUZZ_CHECK(reread && *reread == *pairs, "read:\n" + *pairs + "read again:\n" + reread.value_or("(nothing)"));
    FUZZ_CHECK(savedInfo.Compression == info.Compression, "the saved file changed its form");
}
