#pragma once

#include "crosspgui/connection/ConnDispatcher.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Emulated appliances on loopback and the monitor's connection layer, with
// the login state of every connection the dispatcher reported.
class EmulatedAppliances : public QObject
{
public:
    static constexpr int LoginWaitMs = 20000;

    EmulatedAppliances()
    {
        ConnDispatcher::createInstance(1, "9.9.0", QThread::NormalPriority);
        connect(dispatcher(), &ConnDispatcher::socketStateChanged, this,
                [this](int id, QAbstractSocket::SocketState socket, Authentication_n::State auth) {
                    states[id] = auth;
                    sockets[id] = socket;
                });
    }
    ~EmulatedAppliances() override { ConnDispatcher::destroyInstance(); }

    static ConnDispatcher* dispatcher() { return ConnDispatcher::instance(); }

    appliance::ApplianceEmulator* add(int index, const std::function<void(appliance::Config&)>& change = {})
    {
        std::string error;
        appliance::ApplianceEmulator* emulator = farm.add(index, change, &error);
        EXPECT_TRUE(emulator) << error;
        return emulator;
    }
    static QString address(int index) { return QString::fromStdString(appliance::ApplianceFarm::address(index)); }
    static QString serialOf(int index) { return QString::fromStdString(appliance::ApplianceFarm::serialOf(index)); }

    // Opens a connection to the emulator of index asking for the rights;
    // its id once logged in, else -1.
    int login(int index, quint32 rights = 0x3)
    {
        const int id = dispatcher()->openConnection(address(index), "admin", "admin", rights, false);
        const bool in = QTest::qWaitFor(
            [&] { return states.count(id) && states[id] == Authentication_n::Authenticated; }, LoginWaitMs);
        return in ? id : -1;
    }
    // Closes it and waits until the dispatcher reports it unconnected.
    bool close(int id)
    {
        dispatcher()->closeConnection(id);
        return QTest::qWaitFor([&] { return sockets[id] == QAbstractSocket::UnconnectedState; }, LoginWaitMs);
    }

    static std::vector<std::string> linesOf(const appliance::ApplianceEmulator& emulator)
    {
        std::vector<std::string> lines;
        for (const auto& c : emulator.commands())
            lines.push_back(c.line);
        return lines;
    }

    std::map<int, Authentication_n::State> states;
    std::map<int, QAbstractSocket::SocketState> sockets;

private:
    appliance::ApplianceFarm farm;
};
