#pragma once

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

// Emulated appliances on port 1300 of loopback addresses of their own
// (127.<from the process id>.x.y), all signed by one trusted root.
class ApplianceFarm
{
public:
    ApplianceFarm()
        : root((dir.path() + "/root").toStdString(), "ROOT")
    {
        root.trustInProcess();
    }

    static QString address(int index)
    {
        return QStringLiteral("127.%1.%2.%3").arg(20 + getpid() % 200).arg(index / 250).arg(index % 250 + 1);
    }

    static std::string serialOf(int index) { return "SN" + std::to_string(100000 + index); }

    // Starts the emulator of index (its serial is serialOf(index) unless
    // change sets another); null when it cannot start.
    appliance::ApplianceEmulator* add(int index, const std::function<void(appliance::Config&)>& change = {})
    {
        appliance::Config config;
        config.address = address(index).toStdString();
        config.port = 1300;
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        config.serial = serialOf(index);
        config.issuer = &root;
        if (change)
            change(config);
        auto emulator = std::make_unique<appliance::ApplianceEmulator>(config);
        std::string error;
        if (!emulator->start(&error)) {
            ADD_FAILURE() << "emulator " << config.address << ": " << error;
            return nullptr;
        }
        emulators.push_back(std::move(emulator));
        return emulators.back().get();
    }

private:
    QTemporaryDir dir;
    std::vector<std::unique_ptr<appliance::ApplianceEmulator>> emulators;

    struct MakeFolder {
        explicit MakeFolder(const QString& path) { QDir().mkpath(path); }
    };
    MakeFolder folder{dir.path() + "/root"};

public:
    appliance::TestCa root;
};
