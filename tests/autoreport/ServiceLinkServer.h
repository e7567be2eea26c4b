#pragma once

// The service half of the log analyser's service links, for the emulated
// services on loopback: the SRP login (the secure channel library's server
// half), the line cipher, answer lines and pushed files. A service gives the
// handler that answers each deciphered command. One thread per connection.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace servicelink {

// What the link does wrong on purpose; read at each login and answer.
struct Faults {
    bool wrongProof = false;    // the server's proof of the login is wrong
    bool silent = false;        // accepts connections and never answers
    bool splitAnswers = false;  // each answer is written in two pieces, 50 ms apart
    int dropAtCommand = 0;      // > 0: closes the connection when that command (1 first) arrives
};

class ServiceLinkServer {
public:
    struct Connection;
    // Answers one deciphered command of a logged-in connection.
    using Handler = std::function<void(Connection& connection, const std::string& command)>;

    // account: the one login the service accepts.
    ServiceLinkServer(std::string address, uint16_t port, std::string login, std::string password);
    ~ServiceLinkServer();
    ServiceLinkServer(const ServiceLinkServer&) = delete;
    ServiceLinkServer& operator=(const ServiceLinkServer&) = delete;

    void setHandler(Handler handler);
    void setFaults(std::function<Faults()> faults);
    // Every deciphered command is appended to that file, through mask when
    // given (a service hides its secrets there); false when it cannot be opened.
    bool setLog(const std::string& path, std::function<std::string(const std::string&)> mask = {});

    // Makes the password file and starts listening; false with a reason.
    bool start(std::string* error = nullptr);

    // Everything a service gives its link, for started().
    struct Setup {
        std::string address;
        uint16_t port = 0;
        std::string login;
        std::string password;
        Handler handler;
        std::function<Faults()> faults;
        std::string logPath;   // empty: no log
        std::function<std::string(const std::string&)> logMask;
    };
    // A server made, configured and listening; null with a reason.
    static std::unique_ptr<ServiceLinkServer> started(Setup setup, std::string* error);
    void stop();
    uint16_t port() const;
    const std::string& address() const;

    // An answer "code hex code" to a connection.
    void answer(Connection& connection, const std::string& code, const std::string& text);
    // A pushed file ("160", or "161" for a part) to a connection; the
    // content goes out as it stands when raw is given.
    void pushFile(Connection& connection, const std::string& name, const std::string& content, bool part,
                  const std::string* raw = nullptr);

    // The same to the last logged-in connection; false (empty) without one.
    bool pushFile(const std::string& name, const std::string& content, bool part, const std::string* raw = nullptr);
    std::string answerLine(const std::string& code, const std::string& text) const;
    bool sendRaw(const std::string& bytes);
    // Writes "QUIT" to the last logged-in connection and closes it.
    bool quit();

    std::vector<std::string> commands() const;
    std::vector<std::string> loginLines() const;
    std::vector<std::string> sessionKeys() const;
    int connectionsAccepted() const;
    int connectionsLoggedIn() const;

    static std::string toHex(const std::string& bytes);
    static std::string base64(const std::string& bytes);
    // Strict: false for text that is not base64.
    static bool fromBase64(const std::string& text, std::string& bytes);

    struct State;

private:
    std::unique_ptr<State> state_;
};

// What an emulated service keeps: its configuration under a mutex (a Config
// with the link's fields: address, port, login, password, wrongProof,
// silent, splitAnswers, dropAtCommand, logPath) and its server once started.
template <typename Config>
struct ServiceState {
    Config config;
    mutable std::mutex mutex;
    std::unique_ptr<ServiceLinkServer> server;

    // Starts the server on the configuration; its port is then the one listened on.
    bool startServer(ServiceLinkServer::Handler handler, std::function<std::string(const std::string&)> logMask,
                     std::string* error)
    {
        if (server) {
            if (error)
                *error = "already started";
            return false;
        }
        server = ServiceLinkServer::started({config.address, config.port, config.login, config.password,
                                             std::move(handler),
                                             [this] {
                                                 std::lock_guard lock(mutex);
                                                 return Faults{config.wrongProof, config.silent, config.splitAnswers,
                                                               config.dropAtCommand};
                                             },
                                             config.logPath, std::move(logMask)},
                                            error);
        if (server)
            config.port = server->port();
        return server != nullptr;
    }
};

} // namespace servicelink
