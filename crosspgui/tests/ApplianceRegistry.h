#pragma once

#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"

#include <map>

// Appliances registered as the data-source model registers them after a
// login, with the data sources that carry their connections; the registry and
// the data framework are ended with the fixture.
class ApplianceRegistry : public DataSourceDirectory {
public:
    ApplianceRegistry() { DataSourceDirectory::install(this); }
    ~ApplianceRegistry() override
    {
        DataSourceDirectory::install(nullptr);
        ClientIdManager::destroyInstance();
        ClientDataManager::destroyInstance();
    }

    ClientId add(const QString& address, const QString& sourceName, int connId)
    {
        sources[connId] = Source { sourceName, QStringLiteral("admin") };
        return ClientIdManager::instance()->registerClient(address, QStringLiteral("SN-") + address, connId);
    }

    std::optional<Source> sourceOfConnection(int connId) const override
    {
        const auto it = sources.find(connId);
        return it == sources.end() ? std::nullopt : std::optional<Source>(it->second);
    }
    MonitoringParams monitoringParams() const override { return {}; }

private:
    std::map<int, Source> sources;
};
