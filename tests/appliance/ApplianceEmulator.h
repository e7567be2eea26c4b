#pragma once

// An emulated appliance on loopback: a real peer of the administration
// protocol for the tests of everything that talks to an appliance. It speaks
// the plain phase, the login, the protected stream and the answer framing,
// keeps a configuration store that the configuration commands change and
// read (when given a state folder), answers other commands from a fixture
// tree, records what it received and can inject faults. One thread per
// connection.

#include "tests/appliance/ConnectionCount.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace appliance {

class TestCa;

// A user of the appliance's SRP password file. The appliance keeps the
// password in the form of its kind (for "SHA1_SRP" the base64 of the SHA-1 of
// what the user types), announces the kind and its salt at login, and the
// client applies the kind to the typed password before the SRP exchange.
struct User {
    User() = default;
    User(std::string login, std::string password, std::vector<std::string> level = {})
        : login(std::move(login)), password(std::move(password)), level(std::move(level))
    {
    }

    std::string login;
    std::string password;              // the stored form: what enters the SRP computation
    bool mustChangePassword = false;   // "CHPWD" demands a change (the login then proves the replacement password)
    std::vector<std::string> level;    // rights the user may hold; empty: every right
    std::string kind = "PURE_SRP";     // the password kind announced as "AA"
    std::string kindSalt;              // its salt text, announced as "AAS"
};

// Steps of the login at which a fault answer can replace the normal one.
enum class LoginStep { Nonce, PasswordChange, Exponent, Proof, Rights };

// A status line that answers one login step instead of its answer: a
// refusal (202 to 206) or one that is no login answer (100, 200).
struct LoginFault {
    LoginStep step = LoginStep::Proof;
    int status = 202;
    std::string code = "01000000";   // the detail code of the status line
};

enum class SignatureFault {
    None,
    Stranger,       // the nonce signed by a certificate of a root no client trusts
    OtherContent,   // a valid signature over another text than the nonce
    Missing,        // the nonce's answer carries no "sign"
};

enum class FaultKind {
    Delay,         // wait value milliseconds before the answer
    Drop,          // close the connection instead of answering
    NeverAnswer,   // read the command and never answer (the connection stays open)
    Malformed,     // answer a line that is no status line
    Oversized,     // answer a status line followed by value bytes without a line end
    BadCrc,        // a download whose header announces a wrong CRC
    EndlessBody,   // a body answer whose lines never end
    Drip,          // an answer that comes one byte every value milliseconds and never ends
};

// A fault for the commands that match pattern (the fixture pattern syntax).
struct Fault {
    std::string command;
    FaultKind kind = FaultKind::Delay;
    int value = 0;
};

// What the appliance has, as its option and log-disk answers tell
// (ApplianceOptions.h).
struct Options {
    bool logs = true;        // keeps logs ("Logs" of the option answer, "State" of "log property")
    int logDisks = 1;        // disks listed by "SYSTEM LOGDISK LIST"
    bool pvm = true;         // the vulnerability service
    bool ftpProxy = true;
    int haState = 0;         // "HAState" of the option answer
    // The hardware "SYSTEM PROPERTY" tells of ({watchdog}, {led}, {clone} of its fixture).
    bool watchdog = true;
    bool led = true;
    bool clone = true;       // a backup partition
};

struct Config {
    std::string address = "127.0.0.1";
    uint16_t port = 0;                       // 0: any free port
    std::string fixtures;                    // fixture folder; empty: none
    int generation = 4;                      // protocol generation 1 to 4 (records, stream version)
    std::string protocol;                    // text announced as "Protocol="; empty: the generation
    std::string serial = "TEST0000000001";   // the certificate's common name
    int commandVersion = 9;                  // "Command=" of the protected "VERSION"
    std::vector<User> users{User("admin", "admin")};
    // The password a login proves while it carries out a demanded change.
    std::string replacementPassword = "Hq7TzLw3Rm2XbN8vKc5PjD9sFy4Ga6Ue1Wi0Ot3Bx8Ne5Lu2Yr7Ck4Ms9Pd6Vh1Z";
    std::optional<LoginFault> loginFault;
    SignatureFault signatureFault = SignatureFault::None;
    std::vector<Fault> faults;
    int dropAfterCommands = -1;              // >= 0: close the connection when command N+1 arrives
    int rebootMs = 1000;                     // how long "SYSTEM REBOOT" keeps the appliance down
    // The key of backups made without a password ("GENERIC"); readers of
    // such backups are given the same key.
    std::string genericBackupKey = "tavrik-generic-backup";
    std::string firmware = "9.1.0.0";        // the version a backup's header names
    bool restoreNeedsReboot = false;         // a restore is answered "104" (reboot needed)
    std::string model = "Emulated appliance";
    // The date and time "SYSTEM DATE" tells ({date}, "yyyy-mm-dd hh:mm:ss"); empty: the
    // current one on the appliance's clock (that of timeZone, applianceClock).
    std::string date;
    // The peer of a high-availability pair, as "HA INFO PEER" reports it; none: no pair.
    struct HaPeer {
        std::string serial, firmware, otherFirmware;
        int role = 2;   // told by "HA INFO PEER": 1 master, 2 slave, 0 none
    };
    std::optional<HaPeer> haPeer;
    std::string logPath;                     // commands received, secrets masked; empty: none
    std::string workFolder;                  // CA and password files; empty: a temporary folder
    // The configuration store's initial state (a state folder, see Store.h);
    // empty: no store, every command answered from the fixtures.
    std::string state;
    // Certificates issued by this CA's root (it must outlive the emulator),
    // so that several emulators are trusted at once; null: a CA of its own.
    const TestCa* issuer = nullptr;
    // > 0: a monitoring scenario of that size, made from monitorSeed,
    // answers the monitor's queries and actions (MonitorScenario.h).
    int monitorSize = 0;
    uint32_t monitorSeed = 1;
    // Also counts this emulator's connections, with those of the other
    // emulators given the same count (how many sessions run at once).
    ConnectionCount* sharedCount = nullptr;
    // The appliance's time zone as "SYSTEM TIMEZONE GET" tells it ({timezone},
    // {tzoffset} "+hhmm"): the clock of its log lines and of the periods the
    // log commands name, and the "tz" of every line.
    std::string timeZone = "Europe/Paris";
    int utcOffsetMinutes = 60;
    // > 0: every log family holds that many lines, logLinesPerStep of them
    // every logStepSeconds from logStart (on the appliance's clock), answered
    // by the log commands (ApplianceLogs.h).
    long long logLines = 0;
    std::string logStart = "2026-12-01 00:00:00";
    int logStepSeconds = 10;
    int logLinesPerStep = 1;
    bool logSyslog = false; // "log property": the logs are sent by syslog
    Options options;
};

// One line received, in arrival order over all connections.
struct ReceivedCommand {
    int connection = 0;    // 1 for the first connection accepted
    std::string line;      // as received
    std::string masked;    // with its secrets masked, as logged
};

// A file uploaded after a "102" answer.
struct UploadedFile {
    std::string name;      // the fixture's name for it; the command line for a stateful upload
    std::string content;   // the decoded bytes
    bool crcOk = false;    // the announced CRC matched the content
};

class MonitorScenario;

class ApplianceEmulator {
public:
    explicit ApplianceEmulator(Config config = {});
    ~ApplianceEmulator();
    ApplianceEmulator(const ApplianceEmulator&) = delete;
    ApplianceEmulator& operator=(const ApplianceEmulator&) = delete;

    // Loads the fixtures, makes the certificates and the password file and
    // starts listening. False with a reason on failure.
    bool start(std::string* error = nullptr);
    // Closes every connection and stops listening; also done by the destructor.
    void stop();
    uint16_t port() const;
    const std::string& address() const;
    // Down and back, as a reboot: every connection dropped, new ones refused
    // for ms milliseconds, then served again on the same port with the same
    // certificates, users and configuration store. Returns at once; false
    // while a restart runs or when the emulator is stopped.
    bool restartAfter(int ms);
    // Listening, and no restart under way.
    bool serving() const;
    // Why the last restart could not listen again (empty when it could).
    std::string restartError() const;

    // Changes the configuration for the connections accepted from now on.
    void configure(const std::function<void(Config&)>& change);
    Config config() const;

    // The certificates; valid after start.
    const TestCa& ca() const;
    // The user's password as it stands (a completed change replaces it).
    std::optional<std::string> password(const std::string& login) const;

    std::vector<ReceivedCommand> commands() const;
    // How many lines commands() holds, without their copy.
    size_t commandCount() const;
    std::vector<UploadedFile> uploads() const;
    // Content kept under a name (uploaded, or from the fixtures' files folder).
    std::optional<std::string> file(const std::string& name) const;
    void setFile(const std::string& name, const std::string& content);
    int connectionsAccepted() const;
    // Connections served now, and the most served at once so far.
    int connectionsOpen() const;
    int connectionsPeak() const;
    // The monitoring scenario (null without one); set by start.
    MonitorScenario* monitor() const;

    // Writes the configuration store as a state folder; false with a reason
    // (also when the emulator keeps no store).
    bool saveState(const std::string& folder, std::string* error = nullptr) const;

    // The fixtures folder shipped with the emulator.
    static std::string defaultFixtures();
    // The state folder shipped with the emulator: the objects the fixtures name.
    static std::string defaultState();

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace appliance
