// Configuration backups: the archive inside a backup, unpacked, puts plain
// files and folders inside the folder it is unpacked into and nothing
// anywhere else.

#include "tests/fuzz/FuzzTarget.h"

#include "console/project/OBackupArchive.h"

#include <filesystem>

TAVRIK_FUZZ_TARGET(backup)
{
    const std::string work = FuzzFolder() + "/backup";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work + "/out");
    const std::string archive = WriteFuzzFile("backup/archive.tar", FuzzText(data, size));
    std::string error;
    ExtractTarFile(archive, work + "/out", error);
    for (const std::string& path : SplitFuzzText(FolderListing(work), '\n'))
        FUZZ_CHECK(path.empty() || path == "archive.tar" || path.rfind("out/", 0) == 0,
                   "unpacked outside its folder: " + path);
    std::error_code failed;
    for (auto it = std::filesystem::recursive_directory_iterator(work + "/out", failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
        FUZZ_CHECK(it->is_regular_file() || (it->is_directory() && !it->is_symlink()),
                   "unpacked what is neither a plain file nor a folder: " + it->path().string());
}
