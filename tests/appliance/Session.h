#pragma once

// One connection of the emulated appliance: the plain phase, the login, and
// the commands of the authenticated session, one at a time.

#include "tests/appliance/Answer.h"
#include "tests/appliance/Channel.h"
#include "tests/appliance/CommandLine.h"
#include "tests/appliance/EmulatorState.h"

#include "securechannel/srp.h"

#include <memory>
#include <optional>

namespace appliance {

class Session {
public:
    // config is the snapshot taken when the connection was accepted.
    Session(ApplianceEmulator::State& state, Config config, int socket, int id);
    ~Session();
    // Serves the connection until the peer closes, "QUIT", a fault or stop.
    void run();

private:
    enum class Login { Start, NonceSigned, ExponentSent, ProofChecked, Authenticated };
    struct SrpFree { void operator()(srp_server_t* s) const { srp_server_free(s); } };

    // false ends the connection.
    bool handle(const std::string& line);
    bool handleAuth(const std::vector<std::string>& words);
    bool answerNonce(const std::string& login, const std::string& nonce);
    bool answerExponent(const std::string& a);
    bool answerProof(const std::string& m1);
    bool answerRights(const std::vector<std::string>& words);
    bool answerPasswordChange();
    bool answerVersion();
    // "MODIFY on|off [force]": the modification right, one session at a time.
    bool answerModify(bool on, bool force);
    // Takes the modification right for this session (from another one with
    // force); false when another holds it.
    bool takeModify(bool force);
    // The refusal of the first command after another session took the right.
    std::optional<bool> modifyTakenOver();
    bool answerFixture(const std::string& line);
    // Answers with the configuration store's handlers (a file received first
    // when the handler takes one; a download announcing a wrong CRC with
    // badCrc): the result of the answer, nothing when the emulator keeps no
    // store or no handler takes the line.
    std::optional<bool> answerFromStore(const std::string& line, bool badCrc);
    bool holdsRight(const std::string& right) const;
    bool upload(const FixtureMatch& match);
    bool download(const FixtureMatch& match, bool badCrc);
    // After a "102": the file the client sends; a value when the exchange
    // already ended (false: the connection failed).
    std::optional<bool> receiveUpload(DecodedPayload& payload);
    bool setPassphrase(const std::string& password);
    // Switches to the protected stream after the proofs.
    bool startProtectedStream();

    // The logged-in user as the emulator now knows it (empty when unknown).
    User currentUser() const;
    bool send(const AnswerLines& lines);
    bool sendStatus(int number, const std::string& msg);
    // When a login fault replaces the answer of step: its answer's result.
    std::optional<bool> loginFault(LoginStep step);
    const Fault* faultFor(const std::string& line) const;
    std::string masked(const std::string& line) const;
    // Serves the rest of the connection without answering.
    void stayMute();

    ApplianceEmulator::State& state_;
    Config config_;
    int socket_;
    int id_;
    PlainChannel plain_;
    std::unique_ptr<ProtectedChannel> protected_;
    Channel* channel_ = &plain_;
    Login login_ = Login::Start;
    std::string user_;                       // the login without a leading "!"
    std::vector<std::string> granted_;       // the rights the session holds
    bool steal_ = false;                     // the login started with "!": it takes the modification right
    std::string nonce_;
    std::unique_ptr<srp_server_t, SrpFree> srp_;
    std::string sessionKey_;
    int received_ = 0;
    const Fault* pendingBadCrc_ = nullptr;
};

} // namespace appliance
