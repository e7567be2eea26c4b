#pragma once

// An emulated automatic-report service on loopback: a real peer of the
// automatic-report link for the tests of the log analyser. It speaks the SRP
// login (the secure channel library's server half), the line cipher, the
// answer codes, the documents' part uploads and downloads with their hashes
// and the files it pushes; it records what it received and can inject
// faults. One thread per connection.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace autoreport {

// The service's three documents, as lines.
struct Documents {
    std::vector<std::string> configuration;
    std::vector<std::string> definitions;
    std::vector<std::string> filters;
};

struct Config {
    std::string address = "127.0.0.1";
    uint16_t port = 0;                  // 0: any free port
    std::string login = "pelmor";       // the one account of the service
    std::string password = "pelmor";
    int major = 1;                      // the version "VERSION" announces
    int minor = 0;
    Documents documents;
    std::vector<std::string> activity;  // the lines "GETACTIVITY" answers
    int partLines = 40;                 // lines per part of a download

    // Faults.
    bool wrongProof = false;            // the server's proof of the login is wrong
    bool silent = false;                // accepts connections and never answers
    int dropAtCommand = 0;              // > 0: closes the connection when that command (1 first) arrives
    int reportHashMismatches = 0;       // the first N hashes of definitions downloads are wrong; -1: all
    bool databaseError = false;         // "STATE" is answered with the database error (210)
    bool splitAnswers = false;          // each answer is written in two pieces, 50 ms apart
    std::string logPath;                // commands received, one a line; empty: none
};

class AutoReportEmulator {
public:
    explicit AutoReportEmulator(Config config = {});
    ~AutoReportEmulator();
    AutoReportEmulator(const AutoReportEmulator&) = delete;
    AutoReportEmulator& operator=(const AutoReportEmulator&) = delete;

    // Makes the password file and starts listening; false with a reason.
    bool start(std::string* error = nullptr);
    void stop();
    uint16_t port() const;
    const std::string& address() const;

    // Changes the configuration for the connections and commands from now on.
    void configure(const std::function<void(Config&)>& change);

    // The deciphered command lines received, in arrival order.
    std::vector<std::string> commands() const;
    // The plain lines of the logins ("START" + user, A, M1), in arrival order.
    std::vector<std::string> loginLines() const;
    // The documents as they stand after the uploads.
    Documents documents() const;
    int connectionsAccepted() const;
    // Logged-in connections open now.
    int connectionsLoggedIn() const;

    // Pushes a file to the last logged-in connection ("160", or "161" for a
    // part): name and content as bytes, base64-encoded on the wire unless
    // rawContent is given, which goes out as it stands. False when no
    // connection is logged in.
    bool pushFile(const std::string& name, const std::string& content, bool part = false,
                  const std::string* rawContent = nullptr);
    // Writes "QUIT" to the last logged-in connection and closes it.
    bool quit();
    // An answer line as the last logged-in connection would send it
    // (empty without one), and raw bytes written to that connection.
    std::string answerLine(const std::string& code, const std::string& text) const;
    bool sendRaw(const std::string& bytes);
    // The session keys of the logins, in order, as hexadecimal text.
    std::vector<std::string> sessionKeys() const;

    // SHA-1 of the lines each followed by CR LF, 40 upper-case digits.
    static std::string hashOf(const std::vector<std::string>& lines);

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace autoreport
