// The session thread's connection and its plain phase: the socket, its
// events, the plain exchanges before the login and the protocol detection.

#include "firewall/modules/src/OConnectClient.h"

#include "firewall/modules/src/Iprotomgr.h"
#include "firewall/modules/src/OConnectClientInternal.h"

#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "platform/HostAddress.h"
#include "platform/MonotonicClock.h"
#include "securechannel/tcpc.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

using connectclient::traceException;

namespace {

// The value after "Protocol=" in a "VERSION" answer: a quoted value up to its
// closing quote (a doubled quote standing for one), another up to the next blank.
std::string announcedProtocol(const std::string& answer)
{
    std::string text = Trim(answer);
    std::string lower = LowerCaseStr(text);
    size_t at = lower.find("protocol=");
    if (at == std::string::npos)
        return {};
    std::string rest = text.substr(at + 9);
    if (!rest.empty() && rest[0] == '"') {
        std::string value;
        for (size_t i = 1; i < rest.size(); ++i) {
            if (rest[i] == '"') {
                if (i + 1 < rest.size() && rest[i + 1] == '"') {
                    value += '"';
                    ++i;
                    continue;
                }
                return value;
            }
            value += rest[i];
        }
        return value;
    }
    return rest.substr(0, rest.find(' '));
}

} // namespace

bool TTcpClientItem::TState::IsSocketConnected() const
{
    return socketOpen_;
}

void TTcpClientItem::TState::CloseSocket()
{
    std::lock_guard lock(socketMutex_);
    socketOpen_ = false;
    if (client_->socket >= 0) {
        shutdown(client_->socket, SHUT_RDWR);
        close(client_->socket);
        client_->socket = -1;
    }
}

void TTcpClientItem::TState::ShutdownSocket()
{
    std::lock_guard lock(socketMutex_);
    if (client_->socket >= 0)
        shutdown(client_->socket, SHUT_RDWR);
}

bool TTcpClientItem::TState::PeerClosed() const
{
    if (client_->socket < 0)
        return true;
    if (tcpc_buffered(client_.get()))
        return false;
    pollfd pf{client_->socket, POLLIN, 0};
    if (poll(&pf, 1, 0) <= 0)
        return false;
    if (pf.revents & (POLLERR | POLLHUP))
        return true;
    char byte;
    return recv(client_->socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void TTcpClientItem::TState::HandleSocketException(TConnectionStatus status, const std::string& message)
{
    SetConnectionStatus(status, true, message);
}

void TTcpClientItem::TState::SocketEvent(SocketStep event)
{
    try {
        switch (event) {
        case SocketStep::Resolving:
            SetConnectionStatus(ConnectionStatus::Resolving, false);
            break;
        case SocketStep::Connecting:
            SetConnectionStatus(ConnectionStatus::Connecting, false);
            break;
        case SocketStep::Connected:
            pingConnected_ = true;
            if (CurrentKind() == CommandKind::Ping) {
                SetConnectionStatus(ConnectionStatus::Connected, true, "Pong");
            } else {
                SetConnectionStatus(ConnectionStatus::Connected, true, "Requesting protocol version...");
                DetectProtocolVersion();
                if (GetStatus() == ConnectionStatus::Connected && protocol_ == 0) {
                    SetConnectionStatus(ConnectionStatus::UnknownProtocol, true);
                    SendQuitPlain();
                }
            }
            return;
        case SocketStep::Disconnecting:
            SetConnectionStatus(ConnectionStatus::Disconnecting, false);
            StopManagerSession();
            break;
        case SocketStep::Disconnected:
            if (!stopping_) {
                SetConnectionStatus(ConnectionStatus::Disconnected, false);
                Terminate();
            }
            break;
        }
        if (event == SocketStep::Disconnected) {
            std::lock_guard lock(currentMutex_);
            TCommandKind kind = current_ ? current_->Kind.load() : CommandKind::None;
            bool quit = kind == CommandKind::SendCmd && current_->Category == Category::Bye;
            if (current_ && kind != CommandKind::Connect && kind != CommandKind::Disconnect && !quit)
                return;
        }
        DoSynchStatusChanged();
    } catch (const std::exception& e) {
        traceException("TTcpClientItem.OnStatus exception: %s, %s", e);
    }
}

void TTcpClientItem::TState::StopManagerSession()
{
    if (!managerSetUp_)
        return;
    managerSetUp_ = false;
    if (TProtocolManagerBinding* manager = Manager())
        manager->StopSession(&face_);
}

void TTcpClientItem::TState::CloseWithEvents(bool graceful)
{
    if (!IsSocketConnected()) {
        Terminate();
        return;
    }
    SocketEvent(SocketStep::Disconnecting);
    if (graceful)
        AwaitPeerClose();
    CloseSocket();
    SocketEvent(SocketStep::Disconnected);
}

void TTcpClientItem::TState::AwaitPeerClose()
{
    int socket;
    {
        std::lock_guard lock(socketMutex_);
        socket = client_->socket;
        if (socket < 0 || stopping_)
            return;
        shutdown(socket, SHUT_WR);
    }
    // What the peer still sends (the answer to "QUIT") is dropped; an abort
    // shuts the socket down, which ends the wait too.
    const uint64_t deadline =
        platform::monotonicMs() + static_cast<uint64_t>(std::min<int64_t>(readTimeOut_ * 1000LL, kPeerCloseMs));
    char scratch[512];
    for (;;) {
        const uint64_t now = platform::monotonicMs();
        if (now >= deadline)
            return;
        pollfd pf{socket, POLLIN, 0};
        int ready = poll(&pf, 1, static_cast<int>(deadline - now));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;
        ssize_t got = recv(socket, scratch, sizeof scratch, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return;
    }
}

bool TTcpClientItem::TState::OpenConnection(bool pingOnly)
{
    if (!IsSocketConnected()) {
        SocketEvent(SocketStep::Resolving);
        // The address reached is the one the text reads as everywhere.
        uint32_t address = 0;
        std::string error;
        const platform::HostText kind = platform::readHostText(host_, address);
        if (kind == platform::HostText::Refused) {
            HandleSocketException(ConnectionStatus::SocketError, platform::notAHostMessage(host_));
        } else if ((kind == platform::HostText::Name && !platform::lookUpHostName(host_, address, error)) ||
                   address == 0 || address == INADDR_NONE) {
            HandleSocketException(ConnectionStatus::SocketError, "Host not found: " + host_);
        } else if (connectTimeOut_ == 0) {
            HandleSocketException(ConnectionStatus::ConnectTimeout, "Connect timed out.");
        } else if (!stopping_) {
            SocketEvent(SocketStep::Connecting);
            tcpc_init_t params{};
            params.kind = TCPC_KIND_PLAIN;
            params.remote.sin_family = AF_INET;
            params.remote.sin_port = htons(port_);
            params.remote.sin_addr.s_addr = htonl(address);
            params.connect_timeout = connectTimeOut_;
            uint64_t start = platform::monotonicMs();
            int bound;
            {
                std::lock_guard socket(socketMutex_);
                bound = tcpc_init_bind(client_.get(), &params);
            }
            if (bound != 0) {
                client_->socket = -1;
                bool timedOut = platform::monotonicMs() - start >= static_cast<uint64_t>(connectTimeOut_) * 1000;
                if (timedOut)
                    HandleSocketException(ConnectionStatus::ConnectTimeout, "Connect timed out.");
                else
                    HandleSocketException(ConnectionStatus::ConnectionRefused,
                                          "Connection refused: " + host_ + ":" + std::to_string(port_));
            } else {
                socketOpen_ = true;
                SocketEvent(SocketStep::Connected);
            }
        }
    }
    bool result = false;
    if (GetStatus() != ConnectionStatus::Connected)
        Terminate();
    else if (pingOnly)
        result = true;
    else
        result = LoginSession();

    // Whatever did not end authenticated is disconnected: no thread stays
    // running on a connection that nothing uses.
    std::lock_guard lock(currentMutex_);
    if (GetStatus() != ConnectionStatus::Authenticated && !terminated_ && current_) {
        current_->Kind = CommandKind::Disconnect;
    } else {
        current_.reset();
        connectDone_ = true;
        signal_.Notify();
    }
    return result;
}

bool TTcpClientItem::TState::CloseConnection()
{
    if (stopping_)
        return false;
    CloseWithEvents(true);
    {
        std::lock_guard lock(currentMutex_);
        current_.reset();
    }
    return GetStatus() == ConnectionStatus::Disconnected;
}

bool TTcpClientItem::TState::ReadPlainLine(TCommandItem& item, std::string& line, int seconds)
{
    char* text = tcpc_getline_tm(client_.get(), seconds);
    if (!text) {
        item.ResponseReceived = false;
        item.Category = client_->error == TCPC_ERROR_TIMEOUT ? Category::ReadTimeout : Category::ConnectionDropped;
        return false;
    }
    line = text;
    free(text);
    return true;
}

void TTcpClientItem::TState::PlainExchange(TCommandItem& item)
{
    int seconds = readTimeOut_;
    item.Success = false;
    if (stopping_)
        return;
    std::string text = item.Command + "\r\n";
    if (tcpc_putline(client_.get(), text.c_str()) < 0) {
        item.ResponseReceived = false;
        item.Category = Category::ConnectionDropped;
        return;
    }
    std::string line;
    if (!ReadPlainLine(item, line, seconds))
        return;
    item.ResponseReceived = true;
    item.Answer = line;
    if (!IsMultiLineResponse(line))
        return;
    item.Answer.clear();
    while (!stopping_ && !terminated_) {
        if (!ReadPlainLine(item, line, seconds))
            return;
        item.Answer += " " + line;
        if (line == ".")
            break;
    }
    if (stopping_)
        return;
    std::string closing;
    if (!ReadPlainLine(item, closing, seconds))
        return;
    item.Success = IsOkResponse(closing);
}

void TTcpClientItem::TState::DetectProtocolVersion()
{
    protocol_ = 0;
    std::unique_lock lock(currentMutex_);
    if (!current_ || current_->Kind == CommandKind::Ping)
        return;
    TCommandItem& item = *current_;
    lock.unlock();
    TCommandKind kind = item.Kind;
    item.Reset();
    item.Command = "VERSION";
    item.TraceAnswer = 1;
    item.Kind = kind;
    RunCommand(item);
    if (item.Success && item.Answer.size() > 3)
        protocol_ = ProtocolIndexFromName(announcedProtocol(item.Answer));
}

void TTcpClientItem::TState::SendQuitPlain()
{
    if (!stopping_) {
        std::string text = "QUIT\r\n";
        if (tcpc_putline(client_.get(), text.c_str()) >= 0) {
            char* line = tcpc_getline_tm(client_.get(), readTimeOut_);
            free(line);
        }
    }
    CloseWithEvents(true);
}
