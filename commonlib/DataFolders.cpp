#include "commonlib/DataFolders.h"

#include "commonlib/ZelFile.h"

namespace {

std::string ParentFolder(const std::string& folder)
{
    const size_t last = folder.find_last_not_of('/');
    const size_t slash = folder.rfind('/', last);
    return slash == std::string::npos ? folder : folder.substr(0, slash + 1);
}

} // namespace

std::string SuiteUserDataFolder()
{
    return ParentFolder(GetUserAppDataPath(std::string()));
}

std::string SuiteCommonDataFolder()
{
    return ParentFolder(GetCommonAppDataPath(std::string()));
}
