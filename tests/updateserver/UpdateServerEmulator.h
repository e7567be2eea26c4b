#pragma once

// An emulated update server on loopback: a real HTTP or HTTPS peer (a test
// certificate issued at start by a root of its own) for the console's web
// update. It answers the resource list, the branch request with a zip
// archive, and files with byte ranges; it records every request and can
// answer "ERROR:" codes, cut a transfer in the middle or send slowly.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace updateserver {

struct Config {
    std::string address = "127.0.0.1";
    uint16_t port = 0;                       // 0: any free port
    bool tls = true;
    std::string altNames = "IP:127.0.0.1,DNS:localhost";   // the names the certificate is issued for
    std::string resourceAnswer;              // the body of "resource.ry" ("ERROR:401" for a code)
    std::map<std::string, std::string> files;   // path ("/bin/x.maj") -> content
    std::map<std::string, int> branches;     // serial (any case) -> branch, answered in lower case
    std::string branchAnswer;                // not empty: the body of "branche.php" instead of the archive
    int64_t dropAfter = 0;                   // > 0: the next file transfer closes after that many body bytes
    int chunkDelayMs = 0;                    // pause after every 16 KB of a file
};

struct Request {
    std::string method, path, query;
    std::map<std::string, std::string> headers;   // names in lower case
    std::map<std::string, std::string> fields;    // multipart parts by name
};

class UpdateServerEmulator {
public:
    explicit UpdateServerEmulator(Config config = {});
    ~UpdateServerEmulator();
    UpdateServerEmulator(const UpdateServerEmulator&) = delete;
    UpdateServerEmulator& operator=(const UpdateServerEmulator&) = delete;

    // Issues the certificate and starts listening; false with a reason.
    bool start(std::string* error = nullptr);
    void stop();
    uint16_t port() const;
    // "127.0.0.1:<port>/", the server address as the console's setting holds it.
    std::string serverAddress() const;
    // The root that issued the server's certificate (PEM).
    std::string caPem() const;
    // A root that did not issue it (PEM), for refusal tests.
    std::string strangerCaPem() const;

    void configure(const std::function<void(Config&)>& change);
    std::vector<Request> requests() const;

    // SHA-1 of bytes, 40 upper-case hexadecimal digits.
    static std::string sha1(const std::string& bytes);

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace updateserver
