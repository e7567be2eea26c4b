#pragma once

#include "crosspgui/data/MonitoringParams.h"

#include <QString>

#include <optional>

// The data sources as the data framework and the registry of appliances see
// them: which source uses a connection, and the monitoring parameters. The
// data-source model installs itself; while none is installed no connection
// has a source and the parameters are the defaults.
class DataSourceDirectory
{
public:
    struct Source {
        QString name;
        QString login;
    };

    virtual ~DataSourceDirectory() = default;

    // The source whose connection is connId; none when no source has it.
    virtual std::optional<Source> sourceOfConnection(int connId) const = 0;
    virtual MonitoringParams monitoringParams() const = 0;

    // Null uninstalls. The directory must outlive its installation.
    static void install(const DataSourceDirectory* directory);
    static const DataSourceDirectory* installed();

    // Through the installed directory, or none / the defaults without one.
    static std::optional<Source> sourceOf(int connId);
    static MonitoringParams params();
};
