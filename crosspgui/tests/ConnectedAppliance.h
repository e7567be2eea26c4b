#pragma once

#include "crosspgui/connection/ConnDispatcher.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// One emulated appliance and a dispatcher connection logged in to it, for
// the tests of what sends commands.
class ConnectedAppliance {
public:
    explicit ConnectedAppliance(const std::function<void(appliance::Config&)>& change = {})
    {
        std::string error;
        emulator = farm.add(0, change, &error);
        EXPECT_TRUE(emulator) << error;
        ConnDispatcher::createInstance(1, "9.9.0", QThread::NormalPriority);
    }
    ~ConnectedAppliance() { ConnDispatcher::destroyInstance(); }

    static QString address() { return QString::fromStdString(appliance::ApplianceFarm::address(0)); }

    // A new connection as admin, logged in; -1 when the login did not finish.
    int connect(quint32 rights = 0x3)
    {
        ConnDispatcher* dispatcher = ConnDispatcher::instance();
        bool loggedIn = false;
        int id = -1;
        QObject guard;
        QObject::connect(dispatcher, &ConnDispatcher::socketStateChanged, &guard,
            [&](int connId, QAbstractSocket::SocketState, Authentication_n::State state) {
                if (connId == id && state == Authentication_n::Authenticated)
                    loggedIn = true;
            });
        id = dispatcher->openConnection(address(), "admin", "admin", rights, false);
        return QTest::qWaitFor([&] { return loggedIn; }, 20000) ? id : -1;
    }

    // The lines received after the login and the connection's own
    // "SYSTEM PROPERTY", in order.
    std::vector<std::string> commandsAfterLogin() const
    {
        std::vector<std::string> lines;
        bool ownDone = false;
        for (const auto& c : emulator->commands()) {
            if (ownDone)
                lines.push_back(c.line);
            else if (c.line == "SYSTEM PROPERTY")
                ownDone = true;
        }
        return lines;
    }

    appliance::ApplianceFarm farm;
    appliance::ApplianceEmulator* emulator = nullptr;
};
