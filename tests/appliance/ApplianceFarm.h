#pragma once

// Emulated appliances on port 1300 (the monitor's port) of loopback
// addresses of their own, 127.<from the process id>.x.y, all signed by one
// root that this process trusts. Given a state folder, each keeps a
// configuration store of its own that starts from it.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace appliance {

class ApplianceFarm {
public:
    explicit ApplianceFarm(std::string state = {})
        : folder_(makeFolder())
        , state_(std::move(state))
        , root_(folder_, "ROOT")
    {
        root_.trustInProcess();
    }
    ~ApplianceFarm()
    {
        emulators_.clear();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ApplianceFarm(const ApplianceFarm&) = delete;
    ApplianceFarm& operator=(const ApplianceFarm&) = delete;

    static std::string address(int index)
    {
        return "127." + std::to_string(20 + getpid() % 200) + "." + std::to_string(index / 250) + "." +
               std::to_string(index % 250 + 1);
    }
    static std::string serialOf(int index) { return "SN" + std::to_string(100000 + index); }

    // Starts the emulator of index, its serial serialOf(index) unless change
    // sets another; null with the reason in error when it cannot start.
    ApplianceEmulator* add(int index, const std::function<void(Config&)>& change = {}, std::string* error = nullptr)
    {
        Config config;
        config.address = address(index);
        config.port = 1300;
        config.fixtures = ApplianceEmulator::defaultFixtures();
        config.serial = serialOf(index);
        config.issuer = &root_;
        config.state = state_;
        if (change)
            change(config);
        auto emulator = std::make_unique<ApplianceEmulator>(config);
        if (!emulator->start(error))
            return nullptr;
        emulators_.push_back(std::move(emulator));
        return emulators_.back().get();
    }

private:
    static std::string makeFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "farm-XXXXXX").string();
        return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }

    std::string folder_;
    std::string state_;
    TestCa root_;
    std::vector<std::unique_ptr<ApplianceEmulator>> emulators_;
};

} // namespace appliance
