#pragma once

// The SRP login and the line cipher of the log analyser's service links. The
// login runs over whatever connection the owner provides, through its write
// and read events; afterwards single lines are enciphered with a key and a
// vector taken from the session key.

#include "commonlib/ZelCrypto.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct srp_client;

// What both halves of a service link hold.
class TZelSRP {
public:
    static constexpr size_t kExchangeCapacity = 345;
    static constexpr size_t kSessionKeyLength = 40;
    using TSessionKey = std::array<uint8_t, kSessionKeyLength>;

    bool Authenticated() const { return authenticated_; }
    // The owner clears it when the connection is lost.
    void ClearAuthenticated() { authenticated_ = false; }
    int LastResult() const { return lastResult_; }
    const std::string& Mode() const { return mode_; }

protected:
    TZelSRP() = default;

    TKeyBlock lineKey_{};
    TKeyBlock lineIV_{};
    bool authenticated_ = false;
    int lastResult_ = 0;
    std::string mode_ = "PURE_SRP";
};

class TZelSRPClient : public TZelSRP {
public:
    // label ("PHASE:", "WRITE:", "READ:", "State:") and value; never a key.
    using TLogEvent = std::function<void(const std::string& label, const std::string& value)>;
    // One line to the server; false when it could not be written.
    using TWriteEvent = std::function<bool(const std::string& line)>;
    // The next server value into buffer (at most size bytes, zero-filled
    // beforehand); false when none came (connection lost, time-out).
    using TReadEvent = std::function<bool(char* buffer, size_t size)>;

    static constexpr size_t kServerValueSize = 344;

    TZelSRPClient() = default;

    void SetOnLog(TLogEvent handler) { onLog_ = std::move(handler); }
    void SetOnWrite(TWriteEvent handler) { onWrite_ = std::move(handler); }
    void SetOnRead(TReadEvent handler) { onRead_ = std::move(handler); }

    // The whole exchange; false at the first step that fails (a library
    // error, a value that does not come, a server proof that does not verify).
    bool Login(const std::string& user, const std::string& password);
    // The end of a successful login: the line key and vector from the
    // session key's bytes 0 to 15 and 16 to 31.
    void CompleteLogin(const TSessionKey& sessionKey);

    // AES-128 in CFB-8 mode from the vector for every line, as upper-case
    // hexadecimal; DecryptLine stops at the first zero byte.
    std::string EncryptLine(std::string_view line) const;
    std::string DecryptLine(std::string_view hex) const;

    // The texts the server sent during the last login.
    const std::string& N() const { return n_; }
    const std::string& G() const { return g_; }
    const std::string& S() const { return s_; }
    const std::string& B() const { return b_; }
    const std::string& ServerProof() const { return serverProof_; }
    // The step at which the last login stopped (1 "START", 2 A, 3 M1, 4 the
    // server's proof); 0 after a success.
    int FailedPhase() const { return failedPhase_; }

private:
    bool Write(int phase, const std::string& line);
    bool Read(std::string& value);
    void Log(const std::string& label, const std::string& value) const;
    bool LoginSteps(srp_client* handle, const std::string& password);

    TLogEvent onLog_;
    TWriteEvent onWrite_;
    TReadEvent onRead_;
    std::string n_, g_, s_, b_, serverProof_;
    int failedPhase_ = 0;
};
