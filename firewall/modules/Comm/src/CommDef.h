#pragma once

// Types shared by the protocol managers and the session layer that binds them:
// connection states, protocol generations, the session record handed out by
// SessionProperties, the callbacks given to SetupModule and the signatures of
// the exports.

#include "commonlib/StringList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct tcpc;

// ---- Connection states; also the result of StartSession and the code of every exchange

using TConnectionStatus = uint8_t;
namespace ConnectionStatus {
constexpr TConnectionStatus None = 0; // nothing was sent (no TCP client)
constexpr TConnectionStatus Connected = 2;
constexpr TConnectionStatus Disconnected = 4;
constexpr TConnectionStatus ConnectTimeout = 6;
constexpr TConnectionStatus ReadTimeout = 7;
constexpr TConnectionStatus Aborted = 8;
constexpr TConnectionStatus Authenticated = 10;
constexpr TConnectionStatus AuthenticationFailed = 11;
constexpr TConnectionStatus UnknownError = 13;
constexpr TConnectionStatus ConnectionRefused = 14;
constexpr TConnectionStatus SocketError = 15;
constexpr TConnectionStatus DisconnectedGracefully = 16;
constexpr TConnectionStatus UserLimitReached = 18;
constexpr TConnectionStatus NotEnoughPrivilege = 19;
constexpr TConnectionStatus PasswordMustChange = 22;
constexpr TConnectionStatus UnknownSerial = 23;
constexpr TConnectionStatus PasswordChangeAborted = 24;
// The appliance's login signature does not verify against the certificate
// authority and the trust values: no password was tried.
constexpr TConnectionStatus SignatureRefused = 25;
} // namespace ConnectionStatus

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
using TSendCommandProc
    = bool (*)(void* key, const std::string& command, std::string& answer, uint8_t& category, bool traceAnswer);
// Generation 4: ExtraOption 1 sends the command as UTF-8.
using TSendCommandExProc = bool (*)(void* key, const std::string& command, std::string& answer, uint8_t& category,
    bool traceAnswer, uint8_t extraOption);
using TSendStringsProc = bool (*)(void* key, const std::string& command, const TStringList* lines, std::string& answer,
    uint8_t& category, bool traceAnswer);
using TSendFilesProc = bool (*)(void* key, const std::string& command, const TStringList* fileNames,
    std::string& answer, uint8_t& category, bool traceAnswer);
using TGetFileProc = bool (*)(void* key, const std::string& command, const std::string& localFile, uint8_t extraOption,
    std::string& answer, uint8_t& category, bool traceAnswer);
using TGetResultsProc = bool (*)(void* key, std::string& code, std::string& message, std::string& result);
using TGetLastCommErrorProc = void (*)(void* key, std::string& text);
using TSetSessionLevelProc = bool (*)(void* key, uint32_t rights);
using TSessionPropertiesProc = uint8_t (*)(void* key, TSessionProperties& properties);
using TResponseCategoryProc = uint8_t (*)(const std::string& line);
using TAbortProc = void (*)(void* key);
