#include "crosspgui/data/DataSourceDirectory.h"

namespace {

const DataSourceDirectory* theDirectory = nullptr;

} // namespace

void DataSourceDirectory::install(const DataSourceDirectory* directory)
{
    theDirectory = directory;
}

const DataSourceDirectory* DataSourceDirectory::installed()
{
    return theDirectory;
}

std::optional<DataSourceDirectory::Source> DataSourceDirectory::sourceOf(int connId)
{
    if (!theDirectory || connId < 0)
        return std::nullopt;
    return theDirectory->sourceOfConnection(connId);
}

MonitoringParams DataSourceDirectory::params()
{
    return theDirectory ? theDirectory->monitoringParams() : MonitoringParams();
}
