#pragma once

// Emulated appliances on port 1300 (the monitor's port) of loopback
// addresses of their own (a block that no other running process holds), all
// signed by one root that this process trusts. Given a state folder, each keeps a
// configuration store of its own that starts from it.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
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

    // Up to 2,500 appliances on 127.<block>.<index / 250 + ...>.<index % 250 + 1>.
    static std::string address(int index)
    {
        const Block& b = block();
        return "127." + std::to_string(b.second) + "." + std::to_string(b.third + index / 250) + "." +
               std::to_string(index % 250 + 1);
    }
    static std::string serialOf(int index) { return "SN" + std::to_string(100000 + index); }
    // The root that signs every appliance of the farm.
    const TestCa& root() const { return root_; }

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
        // Inside the farm's folder, which goes with the farm: also when the
        // process that started the emulator ends without destroying it (a
        // bench's child process ends by _exit).
        config.workFolder = makeFolder(folder_ + "/appliance-XXXXXX");
        if (change)
            change(config);
        auto emulator = std::make_unique<ApplianceEmulator>(config);
        if (!emulator->start(error))
            return nullptr;
        emulators_.push_back(std::move(emulator));
        return emulators_.back().get();
    }

private:
    struct Block {
        int second = 0;
        int third = 0;
    };

    // The block of loopback addresses of this process: the first one that no
    // other running process holds (a lock file per block, kept until the
    // process ends), so that test programs running side by side never listen
    // on the same address.
    static const Block& block()
    {
        static const Block claimed = [] {
            for (int k = 0; k < 200 * 25; ++k) {
                const Block candidate{20 + k % 200, (k / 200) * 10};
                const std::string lock = "/tmp/tavrik-farm-" + std::to_string(candidate.second) + "-" +
                                         std::to_string(candidate.third) + ".lock";
                const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
                if (fd < 0)
                    continue;
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                    return candidate;   // fd stays open: the lock lasts as long as the process
                ::close(fd);
            }
            return Block{20, 0};
        }();
        return claimed;
    }

    static std::string makeFolder(std::string pattern = (std::filesystem::temp_directory_path() / "farm-XXXXXX").string())
    {
        return ::mkdtemp(pattern.data()) ? pattern : std::string();
    }

    std::string folder_;
    std::string state_;
    TestCa root_;
    std::vector<std::unique_ptr<ApplianceEmulator>> emulators_;
};

} // namespace appliance
