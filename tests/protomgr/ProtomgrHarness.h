#pragma once

// A protocol-manager library loaded from the program folder as the session
// layer loads it, a connection to an appliance emulator on loopback, and the
// callbacks a session hands to SetupModule.

#include "firewall/modules/Comm/src/CommDef.h"
#include "firewall/modules/Comm/src/DefResultCode.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/tcpc.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/support/Plugin.h"
#include "tests/support/SealibTrust.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace protomgrtest {

// The process's one sealib, initialised with the emulator's certificate
// authority as the host program's start-up does.
inline void TrustInSealib(const appliance::TestCa& ca)
{
    ASSERT_TRUE(TrustEmulatorInSealib(ca));
}

// The exports of one generation's library.
struct TProtocolLibrary {
    explicit TProtocolLibrary(int generation)
        : Generation(generation)
        , Plugin("protomgr" + std::to_string(generation) + ".so")
    {
        SetupModule = Plugin.Get<TSetupModuleProc>("SetupModule");
        SetTimeOut = Plugin.Get<TSetTimeOutProc>("SetTimeOut");
        StartSession = Plugin.Get<TStartSessionProc>("StartSession");
        StopSession = Plugin.Get<TStopSessionProc>("StopSession");
        if (generation == 4)
            SendCommandEx = Plugin.Get<TSendCommandExProc>("SendCommand");
        else
            SendCommandUtf8 = Plugin.Get<TSendCommandProc>("SendCommand");
        SendStrings = Plugin.Get<TSendStringsProc>("SendStrings");
        SendFiles = Plugin.Get<TSendFilesProc>("SendFiles");
        GetFile = Plugin.Get<TGetFileProc>("GetFile");
        GetResults = Plugin.Get<TGetResultsProc>("GetResults");
        GetLastCommError = Plugin.Get<TGetLastCommErrorProc>("GetLastCommError");
        SessionProperties = Plugin.Get<TSessionPropertiesProc>("SessionProperties");
        ResponseCategory = Plugin.Get<TResponseCategoryProc>("ResponseCategory");
        Abort = Plugin.Get<TAbortProc>("Abort");
        if (generation > 1)
            SetSessionLevel = Plugin.Get<TSetSessionLevelProc>("SetSessionLevel");
    }

    // SendCommand as the session layer calls it: UTF-8 for every generation.
    bool SendCommand(void* key, const std::string& command, std::string& answer, TResponseCategory& category,
        bool trace = false) const
    {
        return Generation == 4 ? SendCommandEx(key, command, answer, category, trace, 1)
                               : SendCommandUtf8(key, command, answer, category, trace);
    }

    int Generation;
    TestPlugin Plugin;
    TSetupModuleProc SetupModule = nullptr;
    TSetTimeOutProc SetTimeOut = nullptr;
    TStartSessionProc StartSession = nullptr;
    TStopSessionProc StopSession = nullptr;
    TSendCommandProc SendCommandUtf8 = nullptr;
    TSendCommandExProc SendCommandEx = nullptr;
    TSendStringsProc SendStrings = nullptr;
    TSendFilesProc SendFiles = nullptr;
    TGetFileProc GetFile = nullptr;
    TGetResultsProc GetResults = nullptr;
    TGetLastCommErrorProc GetLastCommError = nullptr;
    TSessionPropertiesProc SessionProperties = nullptr;
    TResponseCategoryProc ResponseCategory = nullptr;
    TAbortProc Abort = nullptr;
    TSetSessionLevelProc SetSessionLevel = nullptr;
};

// What the caller's callbacks were asked and what they answer.
struct TCallbacks {
    bool acceptSerial = true;
    std::vector<std::string> serialsAsked;
    bool offerPasswordChange = true; // whether SetupModule gets the password callback at all
    bool acceptPasswordChange = true;
    std::string newPassword = "n3wSecret";
    bool changed = true;
    int passwordAsked = 0;
    std::vector<std::pair<int64_t, int64_t>> progress;
    std::function<void(int64_t position)> onProgress; // runs after each report

    static bool Serial(void* data, const std::string& serial)
    {
        auto* self = static_cast<TCallbacks*>(data);
        self->serialsAsked.push_back(serial);
        return self->acceptSerial;
    }
    static bool Password(void* data, tcpc*, void*, const std::string&, std::string& password, bool& changed)
    {
        auto* self = static_cast<TCallbacks*>(data);
        ++self->passwordAsked;
        password = self->newPassword;
        changed = self->changed;
        return self->acceptPasswordChange;
    }
    static void Progress(void* data, tcpc*, void*, int64_t position, int64_t total)
    {
        static std::mutex lock; // sessions of several threads report here
        std::lock_guard guard(lock);
        auto* self = static_cast<TCallbacks*>(data);
        self->progress.emplace_back(position, total);
        if (self->onProgress)
            self->onProgress(position);
    }
};

struct TcpcFree {
    void operator()(tcpc_t* conn) const { tcpc_free(conn); }
};
using TcpcPtr = std::unique_ptr<tcpc_t, TcpcFree>;

inline TcpcPtr Connect(uint16_t port)
{
    TcpcPtr conn(tcpc_new());
    if (!conn || tcpc_init_ipv4(conn.get(), TCPC_KIND_PLAIN, "127.0.0.1", port, 0, 0) != 0)
        return nullptr;
    return conn;
}

} // namespace protomgrtest

namespace protomgrtest {

// One emulated appliance of the generation under test, the library of that
// generation, and a session on a fresh connection.
class SessionTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { library = std::make_unique<TProtocolLibrary>(GetParam()); }

    // Starts the emulator with the change applied to its configuration.
    void StartAppliance(const std::function<void(appliance::Config&)>& change = {})
    {
        appliance::Config config;
        config.generation = GetParam();
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        if (change)
            change(config);
        emulator = std::make_unique<appliance::ApplianceEmulator>(config);
        std::string error;
        ASSERT_TRUE(emulator->start(&error)) << error;
        TrustInSealib(emulator->ca());
    }

    // SetupModule on a new connection with the key given.
    void Setup(void* key, int timeOut = 5)
    {
        connections.push_back(Connect(emulator->port()));
        ASSERT_TRUE(connections.back());
        std::string version;
        TPasswordChangeEvent password;
        if (callbacks.offerPasswordChange)
            password = { &TCallbacks::Password, &callbacks };
        library->SetupModule(connections.back().get(), key, timeOut, { &TCallbacks::Serial, &callbacks }, password,
            { &TCallbacks::Progress, &callbacks }, 0, 0, version);
        EXPECT_EQ(version, std::to_string(GetParam()));
    }

    TConnectionStatus Login(
        void* key, const std::string& login = "admin", const std::string& password = "admin", uint32_t rights = 0x7)
    {
        Setup(key);
        return library->StartSession(key, login, password, rights);
    }

    // The lines the appliance received, in order.
    std::vector<std::string> Received() const
    {
        std::vector<std::string> lines;
        for (const auto& command : emulator->commands())
            lines.push_back(command.line);
        return lines;
    }

    // Every result line GetResults hands out, as "number code message".
    std::vector<std::string> Results(void* key) const
    {
        std::vector<std::string> results;
        std::string code, message, number;
        while (library->GetResults(key, code, message, number))
            results.push_back(number + " " + code + " " + message);
        return results;
    }

    void* Key(int n) { return &keys[n]; }

    std::unique_ptr<TProtocolLibrary> library;
    std::unique_ptr<appliance::ApplianceEmulator> emulator;
    std::vector<TcpcPtr> connections;
    TCallbacks callbacks;
    int keys[4] = {};
};

inline std::string GenerationName(const ::testing::TestParamInfo<int>& info)
{
    return "protomgr" + std::to_string(info.param);
}

} // namespace protomgrtest
