#pragma once

// How a session reads command lines and writes answers: plain lines on the
// socket, or (after the login) through the protected stream.

#include "securechannel/tcpc.h"
#include "tests/appliance/Answer.h"

#include <cstddef>
#include <memory>
#include <string>

namespace appliance {

class Channel {
public:
    virtual ~Channel() = default;
    // The next line without its line end (a CR before the LF is dropped).
    // False when the peer closed, the connection failed, or a line grew past
    // the longest line accepted.
    virtual bool readLine(std::string& line) = 0;
    // Writes the bytes of one answer; false when the connection failed.
    virtual bool write(const std::string& bytes) = 0;
    // Writes a download answer as write(bytes) does its whole text.
    virtual bool write(PayloadAnswer& answer);
};

// Cuts a byte stream into lines.
class LineBuffer {
public:
    explicit LineBuffer(size_t maxLine) : maxLine_(maxLine) {}
    void append(const char* data, size_t length) { bytes_.append(data, length); }
    // A complete line taken from the front, without its line end.
    bool take(std::string& line);
    // The bytes buffered without a line end exceed the longest line.
    bool overflowed() const { return bytes_.size() - start_ > maxLine_; }
    bool empty() const { return bytes_.size() == start_; }

private:
    size_t maxLine_;
    std::string bytes_;
    size_t start_ = 0;     // where the next line begins; the bytes before it are taken
    size_t scanned_ = 0;   // bytes from start_ on already known to hold no line feed
};

// Plain text lines on a socket that the session owns.
class PlainChannel : public Channel {
public:
    explicit PlainChannel(int socket) : socket_(socket) {}
    using Channel::write;
    bool readLine(std::string& line) override;
    bool write(const std::string& bytes) override;
    // Bytes read past the last line taken (which a switch to the protected
    // stream would lose).
    bool hasPending() const { return !buffer_.empty(); }

    // The longest line accepted: a base64 upload line of one 12,160-byte
    // block with room to spare.
    static constexpr size_t kMaxLine = 65536;

private:
    int socket_;
    LineBuffer buffer_{kMaxLine};
};

// The protected stream on a socket that the session owns, as the responder:
// it answers the initiator's proposal with its settings record at once and
// opens the initiator's next records under the initial settings or the new
// ones (the secure channel library keeps both until the first record under
// the new ones). Answers go out as data records in generation 4, as text
// records in generations 1 to 3.
class ProtectedChannel : public Channel {
public:
    ProtectedChannel(int socket, int version);
    ~ProtectedChannel() override;
    // Starts the stream with the session key and the login's nonce, reads the
    // proposal and sends the settings record. False when any of it fails.
    bool negotiate(const std::string& sessionKey, const std::string& nonce);
    bool readLine(std::string& line) override;
    bool write(const std::string& bytes) override;
    // In generation 4 the answer is sealed as it is made, in the records
    // that its whole text would fill.
    bool write(PayloadAnswer& answer) override;

private:
    bool writeTextRecords(const std::string& bytes);
    // The text in as many text records as it needs; markLast: the last one
    // carries the type that ends an answer.
    bool writeText(const std::string& text, bool markLast);

    tcpc_t* conn_;
    int version_;
    LineBuffer buffer_{PlainChannel::kMaxLine};
};

} // namespace appliance
