/*
 * Serves configured HTTP/1.1 answers over plain TCP or TLS, with one accepting thread and one
 * thread per connection. start() issues the certificates, binds the socket and launches the
 * acceptor, which hands accepted sockets to Serve(). Serve() parses requests in a loop and passes
 * them to Answer(), which records the request, copies the configuration and chooses the reply.
 * Configuration and recorded requests share one mutex, so a test can change or read them while
 * connections run. stop() raises a flag that the polling loops check about every 100 ms, then
 * joins the threads.
 */
#include "tests/updateserver/UpdateServerEmulator.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ProjectArchive.h"
#include "commonlib/ReadFileBytes.h"
#include "tests/support/TestPki.h"

#include <QTemporaryDir>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace updateserver {

namespace {

struct SslCtxFree { void operator()(SSL_CTX* c) const { SSL_CTX_free(c); } };
struct SslFree { void operator()(SSL* s) const { SSL_free(s); } };

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone has no first character to keep, and substr would throw on npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// One accepted connection, plain or under TLS.
class Peer {
public:
    // Owns fd from here on. A null ctx leaves ssl_ empty, and that is how the other methods
    // recognise a plain connection.
    Peer(int fd, SSL_CTX* ctx) : fd_(fd)
    {
        if (ctx) {
            ssl_.reset(SSL_new(ctx));
            SSL_set_fd(ssl_.get(), fd_);
        }
    }
    // SSL_set_fd does not pass ownership of the descriptor, so SSL_free leaves it open and it is
    // closed here.
    ~Peer() { close(fd_); }

    bool Handshake() { return !ssl_ || SSL_accept(ssl_.get()) == 1; }

    // Waits for bytes up to timeoutMs; false when the peer closed or nothing came.
    bool Fill(const std::atomic<bool>& stopping)
    {
        char buffer[16384];
        while (!stopping) {
            // TLS may hold bytes already decrypted from an earlier record. The socket then shows
            // nothing to poll, so waiting on it could stall although data is there.
            if (!ssl_ || SSL_pending(ssl_.get()) == 0) {
                pollfd p{fd_, POLLIN, 0};
                // Short waits instead of one long one let the loop see the stop flag within about
                // 100 ms on an idle connection.
                const int ready = poll(&p, 1, 100);
                if (ready < 0)
                    return false;
                if (ready == 0)
                    continue;
            }
            const int n = ssl_ ? SSL_read(ssl_.get(), buffer, sizeof buffer)
                               : static_cast<int>(recv(fd_, buffer, sizeof buffer, 0));
            if (n <= 0)
                return false;
            input.append(buffer, static_cast<size_t>(n));
            return true;
        }
        return false;
    }

    // Loops because one call may take only part of the bytes. MSG_NOSIGNAL turns a send to a
    // closed plain connection into an error instead of a SIGPIPE that would end the test program.
    bool Write(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const int n = ssl_ ? SSL_write(ssl_.get(), bytes.data() + done, static_cast<int>(bytes.size() - done))
                               : static_cast<int>(send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL));
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // Bytes received but not yet consumed. Serve() cuts requests off the front, and what remains
    // belongs to the next request.
    std::string input;

private:
    int fd_;
    std::unique_ptr<SSL, SslFree> ssl_;
};

// The parts of a multipart body by name.
std::map<std::string, std::string> Parts(const std::string& contentType, const std::string& body)
{
    std::map<std::string, std::string> parts;
    const size_t at = contentType.find("boundary=");
    if (at == std::string::npos)
        return parts;
    std::string boundary = contentType.substr(at + 9);
    if (!boundary.empty() && boundary.front() == '"')
        boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    // With boundary=X the body runs "--X", CRLF, part head, blank line, content, CRLF, "--X", and
    // so on, ending in "--X--".
    const std::string marker = "--" + boundary;
    size_t pos = body.find(marker);
    while (pos != std::string::npos) {
        // The 2 skips the CRLF that follows the marker.
        const size_t headStart = pos + marker.size() + 2;
        const size_t headEnd = body.find("\r\n\r\n", headStart);
        // The CRLF before the next marker belongs to the delimiter, so searching for both together
        // keeps it out of the part's content.
        const size_t next = body.find("\r\n" + marker, headStart);
        // The closing marker has no further marker behind it, so the loop ends here on a complete
        // body as well as on a truncated one.
        if (headEnd == std::string::npos || next == std::string::npos)
            break;
        const std::string head = body.substr(headStart, headEnd - headStart);
        const size_t name = head.find("name=\"");
        if (name != std::string::npos) {
            const size_t end = head.find('"', name + 6);
            // A repeated name keeps its last part.
            parts[head.substr(name + 6, end - name - 6)] = body.substr(headEnd + 4, next - headEnd - 4);
        }
        // Steps over the CRLF only, so that pos stands on the marker again as the loop expects.
        pos = next + 2;
    }
    return parts;
}

std::string Response(int status, const std::string& reason, const std::string& body,
                     const std::vector<std::string>& headers = {})
{
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    for (const std::string& header : headers)
        text += header + "\r\n";
    // The length tells the client where the body ends, which lets the connection stay open for
    // another request.
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    return text + body;
}

} // namespace

struct UpdateServerEmulator::State {
    Config config;
    // Guards config and requests once the threads run.
    mutable std::mutex lock;
    std::vector<Request> requests;
    // Stays null without TLS, and Peer then speaks plain HTTP.
    std::unique_ptr<SSL_CTX, SslCtxFree> ctx;
    std::string caPem, strangerPem;
    int listenFd = -1;
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    // Filled by the acceptor thread alone; stop() touches it only after joining that thread, so it
    // needs no lock.
    std::vector<std::thread> connections;

    void Accept();
    void Serve(int fd);
    // The answer of one request; false when the connection is to be closed.
    bool Answer(Peer& peer, Request& request, const std::string& body);
    bool SendFile(Peer& peer, const Request& request, const std::string& content);
    std::string BranchArchive(const std::string& serials, const Config& config);
};

UpdateServerEmulator::UpdateServerEmulator(Config config) : state_(std::make_unique<State>())
{
    state_->config = std::move(config);
}

UpdateServerEmulator::~UpdateServerEmulator()
{
    stop();
}

bool UpdateServerEmulator::start(std::string* error)
{
    // Lets each failure store its reason, when the caller wants one, and return false in one
    // statement.
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    State& s = *state_;
    try {
        // Every emulator has a root of its own name: a client trusting several finds the right one.
        static std::atomic<int> made{0};
        const std::string number = std::to_string(++made) + "-" + std::to_string(getpid());
        const sctest::Identity root = sctest::issue({{"CN", "Update Test Root " + number}}, nullptr, true);
        const sctest::Identity stranger = sctest::issue({{"CN", "Stranger Root " + number}}, nullptr, true);
        // Signed by root, so a client that trusts caPem() accepts the server, while one that
        // trusts only the stranger root has no chain to it.
        const sctest::Identity server = sctest::issue({{"CN", "update server"}}, &root, false, -1, 365,
                                                      s.config.altNames.c_str());
        s.caPem = sctest::pem(root.cert.get());
        s.strangerPem = sctest::pem(stranger.cert.get());
        if (s.config.tls) {
            s.ctx.reset(SSL_CTX_new(TLS_server_method()));
            if (!s.ctx || SSL_CTX_use_certificate(s.ctx.get(), server.cert.get()) != 1 ||
                SSL_CTX_use_PrivateKey(s.ctx.get(), server.key.get()) != 1)
                return fail("TLS set-up failed");
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    s.listenFd = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    // Allows a fixed port to be bound again while old connections on it are still in TIME_WAIT.
    setsockopt(s.listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(s.config.port);
    inet_pton(AF_INET, s.config.address.c_str(), &address.sin_addr);
    if (bind(s.listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(s.listenFd, 16) != 0)
        return fail("cannot listen on " + s.config.address);
    socklen_t length = sizeof address;
    // With port 0 the system picks the port at bind, so the real number has to be read back for
    // port() and serverAddress().
    getsockname(s.listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    s.port = ntohs(address.sin_port);
    // Started last: the new thread reads listenFd and ctx without a lock, so both must be set by
    // now.
    s.acceptor = std::thread([&s] { s.Accept(); });
    return true;
}

// The order matters: the acceptor is joined first so that no connection is added while the list is
// walked, and the socket is closed only when nobody polls it. A second call, or one after a failed
// start, finds nothing to join and does no harm.
void UpdateServerEmulator::stop()
{
    State& s = *state_;
    s.stopping = true;
    if (s.acceptor.joinable())
        s.acceptor.join();
    for (std::thread& t : s.connections)
        t.join();
    s.connections.clear();
    if (s.listenFd >= 0)
        close(s.listenFd);
    s.listenFd = -1;
}

uint16_t UpdateServerEmulator::port() const
{
    return state_->port;
}

std::string UpdateServerEmulator::serverAddress() const
{
    return state_->config.address + ":" + std::to_string(state_->port) + "/";
}

std::string UpdateServerEmulator::caPem() const
{
    return state_->caPem;
}

std::string UpdateServerEmulator::strangerCaPem() const
{
    return state_->strangerPem;
}

void UpdateServerEmulator::configure(const std::function<void(Config&)>& change)
{
    // The change runs under the lock, so it must not call configure() or requests() itself: the
    // mutex is not recursive. Requests answered later see the new values; address, port and TLS
    // are used at start().
    std::lock_guard guard(state_->lock);
    change(state_->config);
}

std::vector<Request> UpdateServerEmulator::requests() const
{
    std::lock_guard guard(state_->lock);
    return state_->requests;
}

std::string UpdateServerEmulator::sha1(const std::string& bytes)
{
    std::string hex = sctest::sha1Hex(bytes);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
    return hex;
}

void UpdateServerEmulator::State::Accept()
{
    while (!stopping) {
        pollfd p{listenFd, POLLIN, 0};
        // The timeout brings the loop back to the stop flag even when no client connects.
        if (poll(&p, 1, 100) <= 0)
            continue;
        const int fd = accept(listenFd, nullptr, nullptr);
        if (fd >= 0)
            connections.emplace_back([this, fd] {
                Serve(fd);
                OPENSSL_thread_stop();   // the thread's error queue and caches go with it
            });
    }
}

void UpdateServerEmulator::State::Serve(int fd)
{
    Peer peer(fd, ctx.get());
    if (!peer.Handshake())
        return;   // the client refused the certificate, or spoke no TLS
    for (;;) {
        size_t headEnd;
        // A head may arrive in several pieces, so reading goes on until its closing blank line is
        // in the buffer.
        while ((headEnd = peer.input.find("\r\n\r\n")) == std::string::npos)
            if (!peer.Fill(stopping))
                return;
        std::istringstream head(peer.input.substr(0, headEnd));
        peer.input.erase(0, headEnd + 4);
        Request request;
        std::string target, line;
        head >> request.method >> target;
        // Drops the rest of the request line, the HTTP version, so that the next line read is the
        // first header.
        std::getline(head, line);
        while (std::getline(head, line)) {
            const size_t colon = line.find(':');
            // getline leaves the carriage return at the end of the line, and Trimmed() removes it
            // with the blanks after the colon.
            if (colon != std::string::npos)
                request.headers[Lower(line.substr(0, colon))] = Trimmed(line.substr(colon + 1));
        }
        const size_t question = target.find('?');
        request.path = target.substr(0, question);
        request.query = question == std::string::npos ? "" : target.substr(question + 1);
        const size_t length = request.headers.count("content-length")
                                  ? std::stoul(request.headers["content-length"]) : 0;
        // Part of the body may have come with the head, so only the missing bytes are awaited.
        while (peer.input.size() < length)
            if (!peer.Fill(stopping))
                return;
        const std::string body = peer.input.substr(0, length);
        peer.input.erase(0, length);
        if (!Answer(peer, request, body))
            return;
    }
}

bool UpdateServerEmulator::State::Answer(Peer& peer, Request& request, const std::string& body)
{
    request.fields = Parts(request.headers["content-type"], body);
    Config now;
    {
        std::lock_guard guard(lock);
        // Recorded before the answer is written, so a client that has its reply finds the request
        // in requests().
        requests.push_back(request);
        // Working on a copy keeps the lock free during the writes, which may be slow, and gives
        // the whole answer one consistent configuration.
        now = config;
    }
    if (request.path == "/resource.ry")
        return peer.Write(Response(200, "OK", now.resourceAnswer, {"Content-Type: text/html"}));
    if (request.path == "/branche.php" && request.method == "POST") {
        if (!now.branchAnswer.empty())
            return peer.Write(Response(200, "OK", now.branchAnswer));
        return peer.Write(Response(200, "OK", BranchArchive(request.fields["branche_ry"], now),
                                   {"Content-Type: application/zip"}));
    }
    const auto file = now.files.find(request.path);
    if (file == now.files.end())
        return peer.Write(Response(404, "Not Found", "no such file"));
    return SendFile(peer, request, file->second);
}

bool UpdateServerEmulator::State::SendFile(Peer& peer, const Request& request, const std::string& content)
{
    int64_t from = 0;
    const auto range = request.headers.find("range");
    // Only the start is used: "bytes=100-" gives 100, since stoll stops at the dash. For 250 bytes
    // of content the answer is then 206 with 150 bytes and "Content-Range: bytes 100-249/250".
    if (range != request.headers.end() && range->second.starts_with("bytes="))
        from = std::stoll(range->second.substr(6));
    if (from >= static_cast<int64_t>(content.size()))
        return peer.Write(Response(416, "Range Not Satisfiable", ""));
    const std::string body = content.substr(static_cast<size_t>(from));
    std::string head = "HTTP/1.1 " + std::string(from > 0 ? "206 Partial Content" : "200 OK") + "\r\n" +
                       "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\n";
    if (from > 0)
        head += "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(content.size() - 1) + "/" +
                std::to_string(content.size()) + "\r\n";
    if (!peer.Write(head + "\r\n"))
        return false;
    int64_t dropAfter, delay;
    {
        // Read from the live configuration, not from Answer()'s copy, so that reading and clearing
        // dropAfter is one step and a single transfer takes the cut.
        std::lock_guard guard(lock);
        dropAfter = config.dropAfter;
        delay = config.chunkDelayMs;
        config.dropAfter = 0;   // once
    }
    constexpr size_t kChunk = 16384;
    for (size_t at = 0; at < body.size(); at += kChunk) {
        size_t size = std::min(kChunk, body.size() - at);
        // With dropAfter 20000 and a larger body, the first 16384 bytes go out whole and the
        // second chunk is cut to 3616. The head has already promised the full length, so the
        // client can tell that the transfer broke off.
        if (dropAfter > 0 && static_cast<int64_t>(at + size) >= dropAfter) {
            peer.Write(body.substr(at, static_cast<size_t>(dropAfter) - at));
            return false;   // cut in the middle
        }
        if (!peer.Write(body.substr(at, size)) || stopping)
            return false;
        if (delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    return true;
}

std::string UpdateServerEmulator::State::BranchArchive(const std::string& serials, const Config& now)
{
    std::string answer;
    std::istringstream in(serials);
    for (std::string serial; std::getline(in, serial);) {
        serial = Trimmed(serial);
        // Serials compare without regard to case. A known "AB12" on branch 3 gives the line
        // "ab12;3", and an unknown serial gives no line.
        const auto branch = std::find_if(now.branches.begin(), now.branches.end(),
                                         [&](const auto& known) { return Lower(known.first) == Lower(serial); });
        if (!serial.empty() && branch != now.branches.end())
            answer += Lower(serial) + ";" + std::to_string(branch->second) + "\r\n";
    }
    // The archive class writes to a path, so the zip goes through a temporary folder that is
    // removed on return.
    QTemporaryDir folder;
    const TPath path = QStringToPath(folder.filePath("branche.zip"));
    TProjectArchive archive;
    archive.Put("branche.ry", QByteArray::fromStdString(answer));
    archive.Write(path);
    std::string bytes, error;
    if (!ReadFileBytes(path, bytes, &error))
        throw std::runtime_error(error);
    return bytes;
}

} // namespace updateserver
