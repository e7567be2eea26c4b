#pragma once

// What the connections of one emulator share: the configuration, the
// fixtures, the configuration store, the certificates, the users and what
// was received.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/ApplianceLogClear.h"
#include "tests/appliance/ConnectionCount.h"
#include "tests/appliance/Fixtures.h"
#include "tests/appliance/Store.h"
#include "tests/appliance/MonitorScenario.h"
#include "tests/appliance/TestCa.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace appliance {

// A file the emulator keeps, with the CRC register over its bytes that a
// download announces.
struct KeptFile {
    explicit KeptFile(std::string bytes);
    // Bytes whose register is known already (an upload's, checked as it came).
    KeptFile(std::string bytes, uint32_t knownCrc);
    std::string content;
    uint32_t crc;
};

// An upload as the emulator records it: its content shared with the kept
// file it became, copied only when a test asks for the uploads.
struct UploadRecord {
    std::string name;
    std::shared_ptr<const std::string> content;
    bool crcOk = false;
};

struct ApplianceEmulator::State {
    mutable std::mutex mutex;
    Config config;
    FixtureTree fixtures;
    std::unique_ptr<TestCa> ca;
    std::string workFolder;
    bool ownWorkFolder = false;
    std::string passwdPath;
    std::mutex passwdMutex;                    // the password file is rewritten in place
    std::map<std::string, User> users;         // by login, as they stand now
    // The connection that holds the modification right (0: none), and the
    // connections it was taken from whose next command learns it.
    int modifyHolder = 0;
    std::set<int> modifyTaken;
    std::vector<ReceivedCommand> commands;
    std::vector<UploadRecord> uploads;
    std::map<std::string, std::shared_ptr<const KeptFile>> files;
    std::unique_ptr<MonitorScenario> monitor;   // null: the fixtures answer monitoring too
    ClearedLogs clearedLogs;
    std::ofstream log;
    // The configuration store (null without a state folder); it outlives a
    // stop and a start.
    std::unique_ptr<Store> store;
    mutable std::mutex storeMutex;

    // Listening and connections.
    std::atomic<int> listenSocket{-1};
    int wakePipe[2] = {-1, -1};
    uint16_t port = 0;
    std::thread acceptThread;
    struct Connection {
        int socket = -1;
        std::thread thread;
        bool done = false;
    };
    std::list<Connection> connections;
    int accepted = 0;
    ConnectionCount connectionCount;
    std::atomic<bool> stopping{false};
    std::condition_variable stopped;           // woken by stop, for waits inside sessions

    // Down and back: a restart drops every connection and stops listening,
    // then listens again on the same port after its wait, unless stop or
    // start ends the wait first.
    std::mutex restartMutex;
    std::condition_variable restartWake;
    std::thread restartThread;
    bool restarting = false;
    bool ended = false;                        // stopped: no restart begins
    std::string restartError;                  // why the last restart could not listen again

    // Listens on port on (0: any free one) and starts accepting.
    bool listen(uint16_t on, std::string* error);
    // Closes every connection and stops listening.
    void unlisten();
    // Starts a restart that serves again after ms milliseconds; false while
    // one runs or after stop.
    bool restartAfter(int ms);
    // Ends a running restart's wait and joins it.
    void endRestart();

    // Appends to the record and the log.
    void record(int connection, const std::string& line, const std::string& masked);
    // Waits ms milliseconds; false when the emulator stops meanwhile.
    bool sleepFor(int ms);
    // Writes the user's password (or the replacement one while a change is
    // demanded) into the SRP password file.
    bool storePassword(const User& user, const std::string& replacement, std::string* error);
    // A kept file: uploaded, or from the fixtures' "files" folder; null when
    // there is none.
    std::shared_ptr<const KeptFile> keptFile(const std::string& name);
};

} // namespace appliance
