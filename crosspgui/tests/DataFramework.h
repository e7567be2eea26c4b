/*
 * Ties the connection dispatcher to the client registries: one signal handler turns socket and
 * login states into source entries, client ids and containers. The map it fills is what
 * sourceOfConnection answers from, for callers that go through the installed directory. The
 * destructor uninstalls the object before it runs the teardown steps, so nothing reaches a dying
 * object through the directory.
 */
#pragma once

#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/common/TeardownSteps.h"

#include <map>

// What the data-source model does for the data framework, in the tests:
// names the sources of the connections, registers an appliance when its
// connection logged in (creating its container) and tells the registry
// when a connection went away.
class FakeDataSources : public QObject, public DataSourceDirectory
{
public:
    FakeDataSources()
    {
        install(this);
        connect(ConnDispatcher::instance(), &ConnDispatcher::socketStateChanged, this,
                [this](int id, QAbstractSocket::SocketState socket, Authentication_n::State auth) {
                    // Both states must hold. A socket that is connected but not yet logged in
                    // matches neither branch and changes nothing.
                    if (auth == Authentication_n::Authenticated && socket == QAbstractSocket::ConnectedState) {
                        ConnDispatcher* dispatcher = ConnDispatcher::instance();
                        // Stored before the client and its container exist, so a lookup by
                        // connection id made during those calls already finds the source. Id 3 is
                        // named "source 3".
                        sources[id] = {QStringLiteral("source %1").arg(id), QStringLiteral("admin")};
                        const ClientId client = ClientIdManager::instance()->registerClient(
                            dispatcher->peerAddress(id).toString(), dispatcher->identity(id), id);
                        ClientDataManager::instance()->container(client, true);
                    } else if (socket == QAbstractSocket::UnconnectedState) {
                        // The entry in sources stays, so sourceOfConnection still answers for a
                        // lost connection.
                        ClientIdManager::instance()->connectionLost(id);
                    }
                });
    }
    ~FakeDataSources() override
    {
        install(nullptr);
        runTeardownStep(TeardownStep::ClientIdManager);
        runTeardownStep(TeardownStep::ClientDataManager);
        runTeardownStep(TeardownStep::ThreadDecoder);
    }

    std::optional<Source> sourceOfConnection(int connId) const override
    {
        const auto it = sources.find(connId);
        return it == sources.end() ? std::nullopt : std::optional<Source>(it->second);
    }
    MonitoringParams monitoringParams() const override { return params; }

    std::map<int, Source> sources;
    MonitoringParams params;
};
