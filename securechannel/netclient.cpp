#include "securechannel/netclient.h"

#include "securechannel/ascii.h"
#include "securechannel/netaddr.h"
#include "securechannel/netio.h"
#include "securechannel/netsock.h"
#include "securechannel/str.h"

#include <sys/socket.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kSmtpPort = 25;
constexpr uint16_t kIdentPort = 113;
constexpr int kSmtpConnectTimeout = 10;
constexpr int kSmtpReplyTimeout = 8;
constexpr int kSmtpHelloTimeout = 32;
constexpr size_t kReplyLineMax = 64 * 1024;
constexpr size_t kIdentLineMax = 511;
constexpr size_t kSocksAnswerMax = 1024;

enum AuthMethod { kAuthNone = 0, kAuthLogin = 1, kAuthPlain = 2 };

// Closes the socket when the exchange ends, however it ends.
class Connection {
public:
    explicit Connection(int socket) : socket_(socket) {}
    ~Connection()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int fd() const { return socket_; }
    int release()
    {
        int s = socket_;
        socket_ = -1;
        return s;
    }

private:
    int socket_;
};

// ---- SOCKS 5 ----

// Waits (with a time-out) for the proxy's answer and receives up to 1024 bytes.
bool receiveSocksAnswer(int socket, int timeout, std::vector<unsigned char>& answer)
{
    stime_t start;
    stime_get(&start);
    if (timeout > 0 && sc::waitReadableSliced(socket, timeout, start) != sc::kWaitReadable)
        return false;
    answer.resize(kSocksAnswerMax);
    for (;;) {
        ssize_t n = ::recv(socket, answer.data(), answer.size(), 0);
        if (n > 0) {
            answer.resize(size_t(n));
            return true;
        }
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// ---- SMTP ----

bool holdsLineBreak(const char* text) { return text && std::strpbrk(text, "\r\n") != nullptr; }

// One reply: lines "ddd-..." continue it, any other line ends it; it succeeds
// when its code is below 400. The lines are appended to text when asked.
bool readReply(int socket, int timeout, std::string* text)
{
    std::string line;
    for (;;) {
        if (sc::readLine(socket, line, kReplyLineMax, timeout) <= 0)
            return false;
        if (text)
            *text += line;
        if (line.size() < 5 || !sc::isDigit(line[0]))
            return false;
        if (line[3] != '-')
            return line[0] < '4';
    }
}

template <typename... Args>
bool command(int socket, int timeout, std::string* text, const char* format, Args... args)
{
    return net_fprintf(socket, format, args...) > 0 && readReply(socket, timeout, text);
}

bool plainCommand(int socket, const char* line) { return command(socket, kSmtpReplyTimeout, nullptr, "%s", line); }

// The first of LOGIN or PLAIN on the AUTH line of an EHLO reply.
int authMethodOf(const std::string& ehlo)
{
    size_t at = std::string::npos;
    for (const char* marker : {"\r\n250-AUTH", "\r\n250 AUTH"})
        at = std::min(at, ehlo.find(marker));
    if (at == std::string::npos)
        return kAuthNone;
    size_t begin = at + std::strlen("\r\n250-AUTH");
    size_t end = ehlo.find_first_of("\r\n", begin);
    std::string line = ehlo.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    size_t pos = 0;
    while (pos < line.size()) {
        size_t next = line.find(' ', pos);
        std::string word = line.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (strcasecmp(word.c_str(), "LOGIN") == 0)
            return kAuthLogin;
        if (strcasecmp(word.c_str(), "PLAIN") == 0)
            return kAuthPlain;
        if (next == std::string::npos)
            break;
        pos = next + 1;
    }
    return kAuthNone;
}

std::string base64(const std::string& data)
{
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n = str_b64_ntop(data.data(), data.size(), out.data(), out.size());
    out.resize(n > 0 ? size_t(n) : 0);
    return out;
}

bool authenticate(int socket, int method, const char* user, const char* password)
{
    if (method == kAuthLogin)
        return plainCommand(socket, "AUTH LOGIN\r\n") &&
               command(socket, kSmtpReplyTimeout, nullptr, "%s\r\n", base64(user).c_str()) &&
               command(socket, kSmtpReplyTimeout, nullptr, "%s\r\n", base64(password).c_str());
    std::string credentials = std::string(1, '\0') + user + '\0' + password;
    return command(socket, kSmtpReplyTimeout, nullptr, "AUTH PLAIN %s\r\n", base64(credentials).c_str());
}

// At least one recipient of the comma-separated list must be accepted.
bool sendRecipients(int socket, const std::string& to)
{
    bool accepted = false;
    size_t pos = 0;
    for (;;) {
        size_t comma = to.find(',', pos);
        std::string item = to.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (command(socket, kSmtpReplyTimeout, nullptr, "RCPT TO: <%s>\r\n", item.c_str()))
            accepted = true;
        if (comma == std::string::npos)
            return accepted;
        pos = comma + 1;
    }
}

// A line of the body that begins with '.' gets a second one, so that no body
// line can end the mail early.
std::string dotStuffed(const char* body)
{
    std::string out;
    bool lineStart = true;
    for (const char* p = body; *p; ++p) {
        if (lineStart && *p == '.')
            out += '.';
        out += *p;
        lineStart = *p == '\n';
    }
    return out;
}

bool sendMessage(int socket, const char* from, const char* to, const char* subject, const char* body,
                 int headersIncluded)
{
    if (!plainCommand(socket, "DATA\r\n"))
        return false;
    bool sent = net_fprintf(socket, "From: %s\r\n", from) > 0 &&
                (!subject || net_fprintf(socket, "Subject: %s\r\n", subject) > 0) &&
                net_fprintf(socket, "Sender: %s\r\nTo: %s\r\n", from, to) > 0 &&
                (headersIncluded || net_fprintf(socket, "\r\n") > 0);
    std::string stuffed = dotStuffed(body);
    if (!sent || (!stuffed.empty() && net_send(socket, stuffed.data(), stuffed.size()) < 0))
        return false;
    return plainCommand(socket, "\r\n.\r\n");
}

} // namespace

namespace sc {

int identQuery(char** user, uint16_t identPort, uint16_t localPort, uint32_t peerAddress, uint16_t peerPort,
               int timeout)
{
    if (!user)
        return 0;
    Connection connection(net_connectip(peerAddress, identPort, timeout));
    if (connection.fd() < 0 || net_fprintf(connection.fd(), "%u,%u\r\n", unsigned(peerPort), unsigned(localPort)) <= 0)
        return 0;
    std::string line;
    if (readLine(connection.fd(), line, kIdentLineMax, timeout) <= 0)
        return 0;
    unsigned answeredPeer = 0, answeredLocal = 0;
    char id[256] = {};
    if (std::sscanf(line.c_str(), "%u , %u : USERID :%*[^:]:%255s", &answeredPeer, &answeredLocal, id) != 3 ||
        answeredPeer != peerPort || answeredLocal != localPort)
        return 0;
    if (char* cr = std::strchr(id, '\r'))
        *cr = '\0';
    *user = strdup(id);
    return *user != nullptr;
}

} // namespace sc

extern "C" {

int net_socks_put_s5info(int socket, const char* target_host, uint16_t target_port, int timeout)
{
    // The host's length travels in one byte.
    size_t hostLength = target_host ? std::strlen(target_host) : 0;
    if (hostLength == 0 || hostLength > 255)
        return -1;
    static const unsigned char methods[] = {5, 1, 0};  // version 5, one method: no authentication
    std::vector<unsigned char> answer;
    if (net_send(socket, methods, sizeof methods) < 0 || !receiveSocksAnswer(socket, timeout, answer))
        return -1;
    std::vector<unsigned char> request = {5, 1, 0, 3, static_cast<unsigned char>(hostLength)};  // CONNECT, domain
    request.insert(request.end(), target_host, target_host + hostLength);
    request.push_back(static_cast<unsigned char>(target_port >> 8));
    request.push_back(static_cast<unsigned char>(target_port & 0xFF));
    if (net_send(socket, request.data(), request.size()) < 0 || !receiveSocksAnswer(socket, timeout, answer))
        return -1;
    return answer.size() >= 2 && answer[1] == 0 ? 1 : -1;
}

int net_socks_connect(const char* proxy_host, uint16_t proxy_port, const char* target_host, uint16_t target_port,
                      int timeout)
{
    Connection connection(net_connect(nullptr, proxy_host, proxy_port, timeout));
    if (connection.fd() < 0 || net_socks_put_s5info(connection.fd(), target_host, target_port, timeout) != 1)
        return -1;
    return connection.release();
}

int net_smtpclient(const char* helo, const char* from, const char* to, uint16_t port, const char* subject,
                   const char* body, const char* server, const char* bind_host, int headers_included,
                   const char* user, const char* password, int allow_clear_auth)
{
    if (!helo || !from || !to || !body || !server)
        return 0;
    // A line break would end the command or header line and start another.
    if (holdsLineBreak(helo) || holdsLineBreak(from) || holdsLineBreak(to) || holdsLineBreak(subject))
        return 0;

    std::string host = server;
    if (port == 0)
        port = kSmtpPort;
    if (std::strchr(server, ':')) {
        char* parsedHost = nullptr;
        if (!net_parseip(server, &parsedHost, &port))
            return 0;
        host = parsedHost;
        std::free(parsedHost);
    }
    net_ip4_addr_t addr;
    if (!net_ip4_addr_from_dns_name(&addr, host.c_str()))
        return 0;
    Connection connection(net_connectipb(net_ip4_addr_to_in_addr_t(&addr), port, kSmtpConnectTimeout, bind_host, 0));
    int s = connection.fd();
    if (s < 0)
        return 0;

    readReply(s, kSmtpReplyTimeout, nullptr);  // the greeting says nothing we need
    std::string ehlo;
    int method = kAuthNone;
    if (command(s, kSmtpHelloTimeout, &ehlo, "EHLO %s\r\n", helo))
        method = authMethodOf(ehlo);
    else if (!command(s, kSmtpHelloTimeout, nullptr, "HELO %s\r\n", helo))
        return 0;

    if (user && *user && password && *password && method != kAuthNone) {
        // Nothing protects this connection: the credentials go in clear only
        // when the caller says so.
        if (!allow_clear_auth || !authenticate(s, method, user, password))
            return 0;
    }
    if (!command(s, kSmtpReplyTimeout, nullptr, "MAIL FROM: <%s>\r\n", from) || !sendRecipients(s, to) ||
        !sendMessage(s, from, to, subject, body, headers_included) || !plainCommand(s, "QUIT\r\n"))
        return 0;
    return 1;
}

int net_ident(char** user, uint16_t local_port, uint32_t peer_address, uint16_t peer_port, int timeout)
{
    return sc::identQuery(user, kIdentPort, local_port, peer_address, peer_port, timeout);
}

} // extern "C"
