#include "tests/appliance/Channel.h"

#include "securechannel/netsock.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>

namespace appliance {

// Bytes already taken that are dropped from the front at once, so that a long
// line arriving in small pieces is searched and moved only once.
constexpr size_t kTakenBytesKept = 65536;

bool LineBuffer::take(std::string& line)
{
    size_t lf = bytes_.find('\n', start_ + scanned_);
    if (lf == std::string::npos) {
        scanned_ = bytes_.size() - start_;
        return false;
    }
    size_t end = lf > start_ && bytes_[lf - 1] == '\r' ? lf - 1 : lf;
    line.assign(bytes_, start_, end - start_);
    start_ = lf + 1;
    scanned_ = 0;
    if (start_ == bytes_.size() || start_ >= kTakenBytesKept) {
        bytes_.erase(0, start_);
        start_ = 0;
    }
    return true;
}

bool Channel::write(PayloadAnswer& answer)
{
    std::string bytes(answer.size(), '\0');
    return answer.read(bytes.data(), bytes.size()) && write(bytes);
}

bool PlainChannel::readLine(std::string& line)
{
    char chunk[4096];
    while (!buffer_.take(line)) {
        if (buffer_.overflowed())
            return false;
        ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

bool PlainChannel::write(const std::string& bytes)
{
    return bytes.empty() || net_send(socket_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

} // namespace appliance

namespace appliance {

ProtectedChannel::ProtectedChannel(int socket, int version) : conn_(tcpc_new()), version_(version)
{
    if (conn_) {
        conn_->socket = socket;
        conn_->kind = TCPC_KIND_PSTREAM;
        conn_->server = 1;
    }
}

ProtectedChannel::~ProtectedChannel()
{
    if (conn_)
        conn_->socket = -1;   // the session closes its socket itself
    tcpc_free(conn_);
}

bool ProtectedChannel::negotiate(const std::string& sessionKey, const std::string& nonce)
{
    if (!conn_ || sessionKey.size() != PSTREAM_SESSION_KEY_LEN ||
        tcpc_pstream_init(conn_, reinterpret_cast<const unsigned char*>(sessionKey.data()),
                          reinterpret_cast<const unsigned char*>(nonce.data()), nonce.size(), 0, version_) != 0)
        return false;
    // The proposal is a control record: the read that consumes it reports
    // "try again" and delivers nothing.
    unsigned char buffer[PSTREAM_MAX_RECORD + 1];
    ssize_t n;
    do {
        n = tcpc_pstream_read(conn_, buffer, sizeof buffer);
    } while (n < 0 && conn_->error == TCPC_ERROR_EAGAIN && conn_->in_len);
    if (n >= 0 || conn_->error != TCPC_ERROR_EAGAIN || !tcpc_pstream_sendsetting(conn_))
        return false;
    conn_->state = TCPC_STATE_PSTREAM;
    return true;
}

bool ProtectedChannel::readLine(std::string& line)
{
    char chunk[PSTREAM_MAX_RECORD + 1];
    while (!buffer_.take(line)) {
        if (buffer_.overflowed())
            return false;
        ssize_t n = tcpc_read(conn_, chunk, sizeof chunk);
        if (n > 0)
            buffer_.append(chunk, static_cast<size_t>(n));
        else if (n == 0 || conn_->error != TCPC_ERROR_EAGAIN)
            return false;
    }
    return true;
}

bool ProtectedChannel::write(const std::string& bytes)
{
    if (bytes.empty())
        return true;
    if (version_ < 4)
        return writeTextRecords(bytes);
    return tcpc_pstream_write_rst(conn_, bytes.data(), bytes.size(), 1) == static_cast<ssize_t>(bytes.size());
}

bool ProtectedChannel::write(PayloadAnswer& answer)
{
    if (version_ < 4)
        return Channel::write(answer);
    const tcpc_fill_fn fill = [](void* source, unsigned char* out, size_t len) {
        return static_cast<PayloadAnswer*>(source)->read(reinterpret_cast<char*>(out), len) ? 1 : 0;
    };
    return tcpc_pstream_write_from(conn_, answer.size(), 1, fill, &answer) == static_cast<ssize_t>(answer.size());
}

bool ProtectedChannel::writeTextRecords(const std::string& bytes)
{
    // Generation 3 cuts the whole answer into records and marks the last one;
    // generations 1 and 2 know one text type, and a reader there takes each
    // record as one line: every line goes in records of its own.
    if (version_ == 3)
        return writeText(bytes, true);
    for (size_t at = 0; at < bytes.size();) {
        size_t lf = bytes.find('\n', at);
        size_t end = lf == std::string::npos ? bytes.size() : lf + 1;
        if (!writeText(bytes.substr(at, end - at), false))
            return false;
        at = end;
    }
    return true;
}

bool ProtectedChannel::writeText(const std::string& text, bool markLast)
{
    // A text record holds its type byte, the text and a zero byte that ends
    // it before the record's trailing sequence number.
    pstream_t* ps = conn_->pstream;
    const size_t room = pstream_max_payload(ps) - 2;
    std::string wire(pstream_wire_length(ps), '\0');
    unsigned char record[PSTREAM_MAX_RECORD];
    for (size_t at = 0; at < text.size();) {
        size_t chunk = std::min(room, text.size() - at);
        bool last = at + chunk == text.size();
        record[0] = last && markLast ? PSTREAM_REC_TEXT_LAST : PSTREAM_REC_TEXT;
        std::copy(text.begin() + static_cast<long>(at), text.begin() + static_cast<long>(at + chunk), record + 1);
        size_t sealed = wire.size();
        if (!pstream_seal_record(ps, record, chunk + 1, reinterpret_cast<unsigned char*>(wire.data()), &sealed) ||
            net_send(conn_->socket, wire.data(), sealed) != static_cast<ssize_t>(sealed))
            return false;
        if (record[0] == PSTREAM_REC_TEXT_LAST)
            pstream_set_record_size(ps, PSTREAM_DEFAULT_RECORD);   // as the reader does after it
        at += chunk;
    }
    return true;
}

} // namespace appliance
