#pragma once

// An emulated log collector on loopback: a real peer of the log analyser's
// collector link for its tests. It speaks the service link (SRP login, line
// cipher, answer lines, pushed files) of the automatic-report emulator,
// answers the collector's commands with its reply codes, keeps the files and
// the configuration it was given, records what it received and can inject
// faults. One thread per connection.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace collector {

struct Config {
    std::string address = "127.0.0.1";
    uint16_t port = 0;                   // 0: any free port
    std::string login = "pelmor";        // the link account of the SRP login
    std::string password = "pelmor";
    std::string masterPassword = "collpass";   // the connection password "MASTERPASSWD" must give
    int major = 1;                       // the version "VERSION" announces
    int minor = 0;
    std::vector<std::string> configuration;    // the lines of "LogCollector.ini"
    std::map<std::string, std::string> files;  // the collector's files by name ("AddrScan.ckp")
    std::string state = "Waiting for the next scan";   // the text of the "STATE" answer
    std::vector<std::string> activity;   // "FW_REFRESH" lines, each sent once after the next "STATE"
    std::string diskFree = "48.3GB";     // "BDDSIZEIS" values
    std::string databaseSize = "2.7GB";
    std::string databasePasswords = "root=rootsecret logdesk=tamsquid";   // the "SNDBDDPASS" text

    // Faults.
    bool addressesUnreadable = false;    // "STATE" is answered "FIREWALLS ADDRESSES UNREADABLE"
    bool refusePasswordChange = false;   // "CHNGMASTPASS" is answered "CHNGMASTPNOK"
    bool refuseConfiguration = false;    // "SETCONFCOLL" is answered "NOK"
    bool wrongProof = false;             // the link's login proof is wrong
    bool silent = false;                 // accepts connections and never answers
    bool splitAnswers = false;           // each answer written in two pieces, 50 ms apart
    int dropAtCommand = 0;               // > 0: closes the connection when that command (1 first) arrives
    std::string logPath;                 // commands received, one a line, passwords masked; empty: none
};

class CollectorEmulator {
public:
    static constexpr size_t kFilePartSize = 3072;   // bytes of a pushed file per line

    explicit CollectorEmulator(Config config = {});
    ~CollectorEmulator();
    CollectorEmulator(const CollectorEmulator&) = delete;
    CollectorEmulator& operator=(const CollectorEmulator&) = delete;

    bool start(std::string* error = nullptr);
    void stop();
    uint16_t port() const;
    const std::string& address() const;

    // Changes the configuration for the commands from now on.
    void configure(const std::function<void(Config&)>& change);
    // The collector's state now (configuration, files, master password).
    Config current() const;

    // The deciphered command lines received, in arrival order.
    std::vector<std::string> commands() const;
    // The paths of "LOADLOGFILE" commands that the collector could read.
    std::vector<std::string> loadedLogFiles() const;

    // The lines of the shipped fixtures/LogCollector.ini.
    static std::vector<std::string> fixtureConfiguration();
    // A command line as the log shows it: the value of "MASTERPASSWD" and
    // "CHNGMASTPASS" replaced by "*".
    static std::string masked(const std::string& command);

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace collector
