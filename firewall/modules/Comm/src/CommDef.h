#pragma once

// Types shared by the protocol managers and the session layer that binds them:
// connection states, protocol generations, the session record handed out by
// SessionProperties, the callbacks given to SetupModule and the signatures of
// the exports.

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"
#include "firewall/modules/Comm/src/DefResultCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tcpc;

// ---- Connection states; also the result of StartSession and the code of every exchange

enum class ConnectionStatus : uint8_t {
    Resolving = 0,
    None = Resolving, // StartSession: nothing was sent (no TCP client)
    Connecting = 1,
    Connected = 2,
    Disconnecting = 3,
    Disconnected = 4,
    StatusText = 5, // the text that comes with it is shown as it stands
    ConnectTimeout = 6,
    ReadTimeout = 7,
    Aborted = 8,
    Authenticating = 9,
    Authenticated = 10,
    AuthenticationFailed = 11,
    UnknownProtocol = 12,
    UnknownError = 13,
    ConnectionRefused = 14,
    SocketError = 15,
    DisconnectedGracefully = 16,
    ReadTimeoutDisconnected = 17, // the read timed out and the connection was closed
    UserLimitReached = 18,
    NotEnoughPrivilege = 19,
    NoCommandVersion = 20, // logged in, but the appliance named no command version
    VersionRefused = 21,   // logged in, but its command version was not accepted
    PasswordMustChange = 22,
    UnknownSerial = 23,
    PasswordChangeAborted = 24,
    // The appliance's login signature does not verify against the certificate
    // authority and the trust values: no password was tried.
    SignatureRefused = 25,
};
using TConnectionStatus = ConnectionStatus;
// The states above, for tables indexed by state.
constexpr size_t ConnectionStatusCount = 26;
constexpr size_t StatusIndex(ConnectionStatus status) { return static_cast<size_t>(status); }
constexpr bool IsKnownStatus(ConnectionStatus status) { return StatusIndex(status) < ConnectionStatusCount; }

// Connected, with or without the login.
constexpr bool IsOnline(ConnectionStatus status)
{
    return status == ConnectionStatus::Connected || status == ConnectionStatus::Authenticated;
}
// The login was refused for the user: wrong password or too few rights.
constexpr bool IsLoginRefused(ConnectionStatus status)
{
    return status == ConnectionStatus::AuthenticationFailed || status == ConnectionStatus::NotEnoughPrivilege;
}
// Logged in to an appliance whose firmware the program does not support.
constexpr bool IsUnsupportedFirmware(ConnectionStatus status)
{
    return status == ConnectionStatus::NoCommandVersion || status == ConnectionStatus::VersionRefused;
}

// ---- Protocol generations, by the name the appliance announces ("Protocol=")

using TProtocolVersion = uint8_t;
extern const std::array<std::string_view, 7> ProtocolVersionNames; // "Unknown", "Demo", "4.x compliant", "1" .. "4"
// The value of a name, compared without case; 0 for a name not in the table.
TProtocolVersion ProtocolIndexFromName(std::string_view name);

// ---- The session record that SessionProperties copies out

struct TSessionProperties {
    std::string Host;
    int32_t Port = 0;
    std::string Login;
    std::string Password;
    std::string Nonce;
    std::array<unsigned char, 40> SessionKey {};
    std::string Serial;
    uint32_t RequestedRights = 0;
    uint32_t SessionLevel = 0;
    uint32_t Level = 0;
    uint8_t State = 0; // 0 plain lines, 2 while the stream is negotiated, 1 protected stream on
    uint8_t RawAnswers = 0;
    uint8_t Flags[3] = { 0, 0, 0 };
    int32_t TimeOut = 0; // read time-out in seconds
    struct {
        std::string LastCommand;
        int32_t SendTime = 0; // milliseconds
        int32_t WaitTime = 0; // milliseconds
    } Timing;
    TProtocolVersion Protocol = 0;
    bool Aborted = false;
};

// ---- The time-outs of a session

// Reading an answer, and making the connection; the value is the kind the
// SetTimeOut export takes.
enum class TTimeOutKind : uint8_t { Read = 0, Connect = 1 };

// ---- Callbacks: a function and the caller's data; present when the function is set

struct TSerialCheckEvent {
    bool (*Code)(void* data, const std::string& serial) = nullptr;
    void* Data = nullptr;
};
struct TPasswordChangeEvent {
    bool (*Code)(void* data, tcpc* client, void* key, const std::string& serial, std::string& password, bool& changed)
        = nullptr;
    void* Data = nullptr;
};
struct TProgressEvent {
    void (*Code)(void* data, tcpc* client, void* key, int64_t position, int64_t total) = nullptr;
    void* Data = nullptr;
};

// ---- The exports, as the session layer binds them by name

using TSetupModuleProc = void (*)(tcpc* client, void* key, int32_t timeOut, TSerialCheckEvent onSerialCheck,
    TPasswordChangeEvent onPasswordChange, TProgressEvent onProgress, int32_t reserved, uint8_t rawAnswers,
    std::string& version);
using TSetTimeOutProc = void (*)(void* key, uint8_t kind, int32_t seconds);
using TStartSessionProc
    = TConnectionStatus (*)(void* key, const std::string& login, const std::string& password, uint32_t rights);
using TStopSessionProc = bool (*)(void* key);
// Generations 1 to 3: their commands always travel as UTF-8.
using TSendCommandProc = bool (*)(
    void* key, const std::string& command, std::string& answer, TResponseCategory& category, bool traceAnswer);
// Generation 4: ExtraOption 1 sends the command as UTF-8.
using TSendCommandExProc = bool (*)(void* key, const std::string& command, std::string& answer,
    TResponseCategory& category, bool traceAnswer, uint8_t extraOption);
using TSendStringsProc = bool (*)(void* key, const std::string& command, const TStringList* lines, std::string& answer,
    TResponseCategory& category, bool traceAnswer);
// The local files go in their order, each as the file system names it.
using TSendFilesProc = bool (*)(void* key, const std::string& command, const std::vector<TPath>* files,
    std::string& answer, TResponseCategory& category, bool traceAnswer);
using TGetFileProc = bool (*)(void* key, const std::string& command, const TPath& localFile, uint8_t extraOption,
    std::string& answer, TResponseCategory& category, bool traceAnswer);
using TGetResultsProc = bool (*)(void* key, std::string& code, std::string& message, std::string& result);
using TGetLastCommErrorProc = void (*)(void* key, std::string& text);
using TSetSessionLevelProc = bool (*)(void* key, uint32_t rights);
using TSessionPropertiesProc = uint8_t (*)(void* key, TSessionProperties& properties);
using TResponseCategoryProc = TResponseCategory (*)(const std::string& line);
using TAbortProc = void (*)(void* key);
