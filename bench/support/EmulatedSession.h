#pragma once

// A bench's stateful emulated appliance and a logged-in session on it: the
// state folder holds the given areas (file name, text), the faults delay or
// disturb the commands they name, and errors are not shown.

#include "firewall/modules/src/OFirewallSession.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/support/SealibTrust.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct EmulatedSession {
    QTemporaryDir state;
    std::unique_ptr<appliance::ApplianceEmulator> emulator;
    TTCPClientList clients;
    std::unique_ptr<TFirewallSession> session;

    bool Start(const std::vector<std::pair<std::string, std::string>>& areas, std::vector<appliance::Fault> faults,
        int commandVersion = 0)
    {
        for (const auto& [fileName, text] : areas) {
            QFile file(QDir(state.path()).filePath(QString::fromStdString(fileName)));
            if (!file.open(QIODevice::WriteOnly) || file.write(text.c_str()) < 0)
                return false;
        }
        appliance::Config config;
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        config.state = state.path().toStdString();
        if (commandVersion)
            config.commandVersion = commandVersion;
        config.faults = std::move(faults);
        emulator = std::make_unique<appliance::ApplianceEmulator>(config);
        std::string error;
        if (!emulator->start(&error) || !TrustEmulatorInSealib(emulator->ca()))
            return false;
        clients.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        clients.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        session
            = std::make_unique<TFirewallSession>(&clients, emulator->address(), "admin", "admin", TSessionOptions {});
        session->Port = emulator->port();
        session->RequestedLevel = 0x3;
        session->NoMessages = true;
        return session->Connect();
    }
};

// A bench's appliance, started at its first use; a line on stderr names the bench when it cannot be.
template <class Appliance>
Appliance& StartedOnce(std::unique_ptr<Appliance>& appliance, const char* bench)
{
    if (!appliance) {
        appliance = std::make_unique<Appliance>();
        if (!appliance->Start())
            std::fprintf(stderr, "%s: the emulated appliance could not be reached\n", bench);
    }
    return *appliance;
}
