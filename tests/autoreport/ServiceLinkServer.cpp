#include "tests/autoreport/ServiceLinkServer.h"

#include "securechannel/srp.h"
#include "securechannel/srppasswd.h"

#include <openssl/evp.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace servicelink {

namespace {

constexpr size_t kValueBlock = 344;          // each login value: its text and zero bytes
constexpr size_t kMaxLine = 4 * 1024 * 1024; // longer lines close the connection

bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

bool fromHex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        char pair[3] = {hex[i], hex[i + 1], '\0'};
        char* end = nullptr;
        long value = std::strtol(pair, &end, 16);
        if (*end != '\0')
            return false;
        bytes += static_cast<char>(value);
    }
    return true;
}

// AES-128 in CFB-8 mode from the vector, the whole line at once.
std::string cfb8(const unsigned char* key, const unsigned char* iv, const std::string& in, bool encrypt)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string out(in.size(), '\0');
    int length = 0;
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cfb8(), nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                         reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size())) != 1)
        return std::string();
    return out;
}

template <typename Get>
std::string srpText(srp_server_t* ctx, Get get)
{
    char buffer[1024];
    size_t length = sizeof buffer;
    return get(ctx, buffer, &length) == SRP_OK ? std::string(buffer) : std::string();
}

struct SrpServerFree {
    void operator()(srp_server_t* ctx) const { srp_server_free(ctx); }
};

bool writeAll(int socket, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool readLine(int socket, std::string& buffered, std::string& line)
{
    for (;;) {
        size_t end = buffered.find('\n');
        if (end != std::string::npos) {
            line = buffered.substr(0, end);
            buffered.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        if (buffered.size() > kMaxLine)
            return false;
        char chunk[65536];
        ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffered.append(chunk, static_cast<size_t>(n));
    }
}

} // namespace

struct ServiceLinkServer::Connection {
    int socket = -1;
    std::thread thread;
    std::mutex writeMutex;
    bool loggedIn = false;
    bool done = false;
    unsigned char key[16] = {};
    unsigned char iv[16] = {};
};

struct ServiceLinkServer::State {
    std::string address;
    uint16_t port = 0;
    std::string login;
    std::string password;
    Handler handler;
    std::function<Faults()> faults = [] { return Faults{}; };
    mutable std::mutex mutex;
    int listenSocket = -1;
    int wakePipe[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::thread acceptThread;
    std::string workFolder;
    std::string passwdPath;
    std::ofstream log;
    std::function<std::string(const std::string&)> logMask;
    std::vector<std::string> commands;
    std::vector<std::string> loginLines;
    std::vector<std::string> sessionKeys;
    int accepted = 0;
    std::list<Connection> connections;
    Connection* lastLoggedIn = nullptr;

    void serve(Connection& connection);
    bool loginOf(Connection& connection, std::string& buffered);
    static std::string answerLine(const Connection& connection, const std::string& code, const std::string& text);
    void acceptLoop();
};

bool ServiceLinkServer::State::loginOf(Connection& connection, std::string& buffered)
{
    auto sendValue = [&](const std::string& text) {
        std::string block(kValueBlock, '\0');
        std::memcpy(block.data(), text.data(), std::min(text.size(), kValueBlock - 1));
        return writeAll(connection.socket, block);
    };
    auto received = [&](std::string& line) {
        if (!readLine(connection.socket, buffered, line))
            return false;
        std::lock_guard lock(mutex);
        loginLines.push_back(line);
        return true;
    };
    std::string start, a, m1;
    if (!received(start) || start.rfind("START", 0) != 0)
        return false;
    const Faults faultsNow = faults();
    if (faultsNow.silent) {
        while (received(start)) {
        }
        return false;
    }
    const std::string user = start.substr(5);
    int result = 0;
    std::unique_ptr<srp_server_t, SrpServerFree> srp(
        user == login ? srp_server_init(user.c_str(), passwdPath.c_str(), &result) : nullptr);
    if (!srp)
        return false;
    if (!sendValue(srpText(srp.get(), srp_server_get_n)) || !sendValue(srpText(srp.get(), srp_server_get_g)) ||
        !sendValue(srpText(srp.get(), srp_server_get_s)) || !received(a))
        return false;
    std::string b = srpText(srp.get(), srp_server_get_exp);
    if (b.empty() || srp_server_set_exp(srp.get(), a.c_str()) != SRP_OK || !sendValue(b) || !received(m1))
        return false;
    if (srp_server_verify(srp.get(), m1.c_str()) != SRP_OK)
        return false;   // a wrong password: the connection is closed
    std::string m2 = srpText(srp.get(), srp_server_reply);
    if (faultsNow.wrongProof && !m2.empty())
        m2[0] = m2[0] == 'A' ? 'B' : 'A';
    std::unique_ptr<unsigned char, decltype(&std::free)> key(srp_server_get_key(srp.get()), std::free);
    if (!key || !sendValue(m2))
        return false;
    std::memcpy(connection.key, key.get(), 16);
    std::memcpy(connection.iv, key.get() + 16, 16);
    std::lock_guard lock(mutex);
    sessionKeys.push_back(toHex(std::string(reinterpret_cast<const char*>(key.get()), SRP_KEY_LEN)));
    connection.loggedIn = !faultsNow.wrongProof;
    if (connection.loggedIn)
        lastLoggedIn = &connection;
    return connection.loggedIn;
}

std::string ServiceLinkServer::State::answerLine(const Connection& connection, const std::string& code,
                                                 const std::string& text)
{
    return code + " " + toHex(cfb8(connection.key, connection.iv, text, true)) + " " + code + "\r\n";
}

void ServiceLinkServer::State::serve(Connection& connection)
{
    std::string buffered;
    if (!loginOf(connection, buffered))
        return;
    std::string line;
    int count = 0;
    while (readLine(connection.socket, buffered, line)) {
        std::string cipher;
        const std::string command =
            fromHex(line, cipher) ? cfb8(connection.key, connection.iv, cipher, false) : std::string();
        {
            std::lock_guard lock(mutex);
            commands.push_back(command);
            if (log.is_open())
                log << (logMask ? logMask(command) : command) << std::endl;
        }
        const int dropAt = faults().dropAtCommand;
        if (dropAt > 0 && ++count == dropAt)
            return;
        if (handler)
            handler(connection, command);
    }
}

void ServiceLinkServer::State::acceptLoop()
{
    pollfd fds[2] = {{listenSocket, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    while (!stopping) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        int socket = ::accept(listenSocket, nullptr, nullptr);
        if (socket < 0)
            continue;
        int noDelay = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        std::lock_guard lock(mutex);
        for (auto it = connections.begin(); it != connections.end();) {
            if (it->done) {
                it->thread.join();
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
        ++accepted;
        Connection& connection = connections.emplace_back();
        connection.socket = socket;
        connection.thread = std::thread([this, &connection] {
            serve(connection);
            std::lock_guard lock(mutex);
            std::lock_guard writeLock(connection.writeMutex);
            ::shutdown(connection.socket, SHUT_RDWR);
            ::close(connection.socket);
            connection.socket = -1;
            connection.loggedIn = false;
            if (lastLoggedIn == &connection)
                lastLoggedIn = nullptr;
            connection.done = true;
        });
    }
}

ServiceLinkServer::ServiceLinkServer(std::string address, uint16_t port, std::string login, std::string password)
    : state_(std::make_unique<State>())
{
    state_->address = std::move(address);
    state_->port = port;
    state_->login = std::move(login);
    state_->password = std::move(password);
}

ServiceLinkServer::~ServiceLinkServer()
{
    stop();
    if (!state_->workFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(state_->workFolder, ignored);
    }
}

void ServiceLinkServer::setHandler(Handler handler)
{
    state_->handler = std::move(handler);
}

void ServiceLinkServer::setFaults(std::function<Faults()> faults)
{
    state_->faults = std::move(faults);
}

bool ServiceLinkServer::setLog(const std::string& path, std::function<std::string(const std::string&)> mask)
{
    state_->logMask = std::move(mask);
    state_->log.open(path, std::ios::app);
    return static_cast<bool>(state_->log);
}

bool ServiceLinkServer::start(std::string* error)
{
    State& s = *state_;
    if (s.listenSocket >= 0)
        return fail(error, "already started");
    if (s.workFolder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "servicelink-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return fail(error, "cannot make a work folder");
        s.workFolder = pattern;
        s.passwdPath = s.workFolder + "/passwd";
    }
    if (srp_local_update_passwd(s.login.c_str(), s.password.c_str(), s.passwdPath.c_str()) != 0)
        return fail(error, "cannot store the account's password");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(s.port);
    if (::inet_pton(AF_INET, s.address.c_str(), &address.sin_addr) != 1)
        return fail(error, "not an IPv4 address: " + s.address);
    s.listenSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int reuse = 1;
    ::setsockopt(s.listenSocket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (s.listenSocket < 0 || ::bind(s.listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s.listenSocket, 16) != 0) {
        std::string why = std::strerror(errno);
        if (s.listenSocket >= 0)
            ::close(s.listenSocket);
        s.listenSocket = -1;
        return fail(error, "cannot listen on " + s.address + ":" + std::to_string(s.port) + ": " + why);
    }
    socklen_t length = sizeof address;
    ::getsockname(s.listenSocket, reinterpret_cast<sockaddr*>(&address), &length);
    s.port = ntohs(address.sin_port);
    if (::pipe(s.wakePipe) != 0)
        return fail(error, "cannot make the wake pipe");
    s.stopping = false;
    s.acceptThread = std::thread([&s] { s.acceptLoop(); });
    return true;
}

std::unique_ptr<ServiceLinkServer> ServiceLinkServer::started(Setup setup, std::string* error)
{
    auto server = std::make_unique<ServiceLinkServer>(setup.address, setup.port, setup.login, setup.password);
    server->setHandler(std::move(setup.handler));
    if (setup.faults)
        server->setFaults(std::move(setup.faults));
    if (!setup.logPath.empty() && !server->setLog(setup.logPath, std::move(setup.logMask))) {
        fail(error, "cannot open the log " + setup.logPath);
        return nullptr;
    }
    if (!server->start(error))
        return nullptr;
    return server;
}

void ServiceLinkServer::stop()
{
    State& s = *state_;
    if (s.listenSocket < 0)
        return;
    s.stopping = true;
    [[maybe_unused]] ssize_t woken = ::write(s.wakePipe[1], "x", 1);
    s.acceptThread.join();
    {
        std::lock_guard lock(s.mutex);
        for (auto& connection : s.connections)
            if (connection.socket >= 0)
                ::shutdown(connection.socket, SHUT_RDWR);
    }
    for (auto& connection : s.connections)
        connection.thread.join();
    s.connections.clear();
    ::close(s.listenSocket);
    ::close(s.wakePipe[0]);
    ::close(s.wakePipe[1]);
    s.listenSocket = -1;
}

uint16_t ServiceLinkServer::port() const
{
    return state_->port;
}

const std::string& ServiceLinkServer::address() const
{
    return state_->address;
}

void ServiceLinkServer::answer(Connection& connection, const std::string& code, const std::string& text)
{
    const std::string line = State::answerLine(connection, code, text);
    const bool split = state_->faults().splitAnswers;
    std::lock_guard lock(connection.writeMutex);
    if (!split) {
        writeAll(connection.socket, line);
        return;
    }
    // Cut inside the cipher text, where the first piece ends in a code's digits when it can.
    size_t cut = line.size() / 2;
    size_t digits = line.find(code, 4);
    if (digits != std::string::npos && digits + 3 < line.size() - code.size() - 3)
        cut = digits + 3;
    writeAll(connection.socket, line.substr(0, cut));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    writeAll(connection.socket, line.substr(cut));
}

void ServiceLinkServer::pushFile(Connection& connection, const std::string& name, const std::string& content,
                                 bool part, const std::string* raw)
{
    const std::string code = part ? "161" : "160";
    std::lock_guard lock(connection.writeMutex);
    writeAll(connection.socket, code + " " + base64(name) + " " + (raw ? *raw : base64(content)) + " " + code + "\r\n");
}

bool ServiceLinkServer::pushFile(const std::string& name, const std::string& content, bool part,
                                 const std::string* raw)
{
    std::lock_guard lock(state_->mutex);
    Connection* connection = state_->lastLoggedIn;
    if (!connection)
        return false;
    pushFile(*connection, name, content, part, raw);
    return true;
}

std::string ServiceLinkServer::answerLine(const std::string& code, const std::string& text) const
{
    std::lock_guard lock(state_->mutex);
    return state_->lastLoggedIn ? State::answerLine(*state_->lastLoggedIn, code, text) : std::string();
}

bool ServiceLinkServer::sendRaw(const std::string& bytes)
{
    std::lock_guard lock(state_->mutex);
    Connection* connection = state_->lastLoggedIn;
    if (!connection)
        return false;
    std::lock_guard writeLock(connection->writeMutex);
    return writeAll(connection->socket, bytes);
}

bool ServiceLinkServer::quit()
{
    std::lock_guard lock(state_->mutex);
    Connection* connection = state_->lastLoggedIn;
    if (!connection)
        return false;
    std::lock_guard writeLock(connection->writeMutex);
    bool written = writeAll(connection->socket, "QUIT\r\n");
    ::shutdown(connection->socket, SHUT_RDWR);
    return written;
}

std::vector<std::string> ServiceLinkServer::commands() const
{
    std::lock_guard lock(state_->mutex);
    return state_->commands;
}

std::vector<std::string> ServiceLinkServer::loginLines() const
{
    std::lock_guard lock(state_->mutex);
    return state_->loginLines;
}

std::vector<std::string> ServiceLinkServer::sessionKeys() const
{
    std::lock_guard lock(state_->mutex);
    return state_->sessionKeys;
}

int ServiceLinkServer::connectionsAccepted() const
{
    std::lock_guard lock(state_->mutex);
    return state_->accepted;
}

int ServiceLinkServer::connectionsLoggedIn() const
{
    std::lock_guard lock(state_->mutex);
    int count = 0;
    for (const auto& connection : state_->connections)
        count += connection.loggedIn ? 1 : 0;
    return count;
}

std::string ServiceLinkServer::toHex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0x0F];
    }
    return hex;
}

std::string ServiceLinkServer::base64(const std::string& bytes)
{
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(n));
    return text;
}

bool ServiceLinkServer::fromBase64(const std::string& text, std::string& bytes)
{
    if (text.size() % 4 != 0)
        return false;
    std::string out(text.size() / 4 * 3 + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return false;
    size_t padding = 0;
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i)
        ++padding;
    out.resize(static_cast<size_t>(n) - std::min(padding, static_cast<size_t>(n)));
    bytes = std::move(out);
    return true;
}

} // namespace servicelink
