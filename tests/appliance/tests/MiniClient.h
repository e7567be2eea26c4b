#pragma once

// The smallest client of the administration protocol, built from the secure
// channel library, that the emulator's own tests drive it with.

#include "tests/appliance/Channel.h"

#include "securechannel/cipher.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/netsock.h"
#include "securechannel/srp.h"
#include "securechannel/str.h"
#include "securechannel/tcpc.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace emutest {

struct Answer {
    bool complete = false;             // every line of the answer arrived
    std::vector<std::string> status;   // the opening (and closing) status lines
    std::vector<std::string> body;
    int number() const { return status.empty() ? -1 : std::atoi(status[0].c_str()); }
    // The value of key=value in the body (any letter case), without quotes.
    std::string value(const std::string& key) const
    {
        for (const auto& line : body) {
            size_t eq = line.find('=');
            if (eq == key.size() && strncasecmp(line.c_str(), key.c_str(), key.size()) == 0) {
                std::string v = line.substr(eq + 1);
                if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                    v = v.substr(1, v.size() - 2);
                return v;
            }
        }
        return {};
    }
    bool has(const std::string& key) const
    {
        for (const auto& line : body)
            if (line.size() > key.size() && line[key.size()] == '=' &&
                strncasecmp(line.c_str(), key.c_str(), key.size()) == 0)
                return true;
        return false;
    }
};

// What the login saw, step by step.
struct LoginTrace {
    Answer nonce, exponent, proof;
    std::string nonceSent;
    std::string signedContent;   // empty when the signature did not verify
    std::string signer;
    bool serverProofOk = false;
    int failedStep = 0;          // 0: all steps passed; else the step (1 nonce, 2 exponent, 3 proof)
};

class MiniClient {
public:
    ~MiniClient() { close(); }
    MiniClient() = default;
    MiniClient(const MiniClient&) = delete;
    MiniClient& operator=(const MiniClient&) = delete;

    bool connect(uint16_t port, const std::string& address = "127.0.0.1")
    {
        socket_ = net_connect(nullptr, address.c_str(), port, 5);
        return socket_ >= 0;
    }
    void close()
    {
        if (conn_)
            conn_->socket = -1;
        tcpc_free(conn_);
        conn_ = nullptr;
        if (socket_ >= 0)
            ::close(socket_);
        socket_ = -1;
    }
    int socket() const { return socket_; }

    // After the proofs: the protected stream, as the initiator. With
    // waitForSettings the settings record is read before anything is written
    // (as the monitor does); without, the next record goes out under the
    // initial settings (as the console's protocol managers do).
    bool startStream(int version, bool waitForSettings)
    {
        conn_ = tcpc_new();
        if (!conn_)
            return false;
        conn_->socket = socket_;
        conn_->kind = TCPC_KIND_PSTREAM;
        if (tcpc_pstream_init(conn_, reinterpret_cast<const unsigned char*>(sessionKey_.data()),
                              reinterpret_cast<const unsigned char*>(nonce_.data()), nonce_.size(), 0, version) != 0 ||
            !tcpc_pstream_client_negociation(conn_))
            return false;
        if (waitForSettings) {
            char buffer[PSTREAM_MAX_RECORD + 1];
            if (tcpc_read(conn_, buffer, sizeof buffer) != -1 || conn_->error != TCPC_ERROR_EAGAIN)
                return false;
        }
        return true;
    }

    // A line ended by CR LF: plain, or in data records once the stream is on.
    bool sendLine(const std::string& line)
    {
        std::string bytes = line + "\r\n";
        if (conn_)
            return tcpc_write(conn_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return net_send(socket_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // A line in text records (type byte, text, zero byte), as the console's
    // protocol managers write: at most chunk characters per record.
    bool sendTextRecords(const std::string& line, size_t chunk)
    {
        std::string bytes = line + "\r\n";
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            std::string payload = "\x01" + bytes.substr(at, chunk) + std::string(1, '\0');
            std::string wire(pstream_wire_length(conn_->pstream), '\0');
            size_t sealed = wire.size();
            if (!pstream_seal_record(conn_->pstream, reinterpret_cast<const unsigned char*>(payload.data()),
                                     payload.size(), reinterpret_cast<unsigned char*>(wire.data()), &sealed) ||
                net_send(socket_, wire.data(), sealed) != static_cast<ssize_t>(sealed))
                return false;
        }
        return true;
    }

    // The next line, waiting at most timeout seconds; false on time-out or close.
    bool readLine(std::string& line, int timeout = 10)
    {
        char chunk[PSTREAM_MAX_RECORD + 1];
        while (!buffer_.take(line)) {
            if (!tcpc_buffered(conn_) && net_rtimeout(socket_, timeout) != 1)
                return false;
            ssize_t n = conn_ ? tcpc_read(conn_, chunk, sizeof chunk) : ::recv(socket_, chunk, sizeof chunk, 0);
            if (n < 0 && conn_ && conn_->error == TCPC_ERROR_EAGAIN)
                continue;
            if (n <= 0) {
                closed_ = n == 0 || (conn_ && conn_->error == TCPC_ERROR_EOF);
                return false;
            }
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        return true;
    }
    bool peerClosed() const { return closed_; }
    // The text of the next record of the protected stream, as a reader that
    // takes one record for one line sees it (nothing buffered may be pending).
    bool readRecord(std::string& text, int timeout = 10)
    {
        char chunk[PSTREAM_MAX_RECORD + 1];
        while (conn_ && buffer_.empty() && (tcpc_buffered(conn_) || net_rtimeout(socket_, timeout) == 1)) {
            ssize_t n = tcpc_read(conn_, chunk, sizeof chunk);
            if (n > 0) {
                text.assign(chunk, static_cast<size_t>(n));
                return true;
            }
            if (n == 0 || conn_->error != TCPC_ERROR_EAGAIN)
                return false;
        }
        return false;
    }

    Answer readAnswer(int timeout = 10)
    {
        Answer answer;
        std::string line;
        if (!readLine(line, timeout))
            return answer;
        answer.status.push_back(line);
        int number = answer.number();
        if (number != 101 && number != 111 && number != 201) {
            answer.complete = true;
            return answer;
        }
        while (readLine(line, timeout)) {
            if (line == ".") {
                if (readLine(line, timeout)) {
                    answer.status.push_back(line);
                    answer.complete = true;
                }
                break;
            }
            answer.body.push_back(line);
        }
        return answer;
    }

    Answer command(const std::string& line)
    {
        return sendLine(line) ? readAnswer() : Answer{};
    }

    // The plain part of the login: nonce and signature, SRP exchange and proofs.
    LoginTrace login(const std::string& user, const std::string& password)
    {
        LoginTrace trace;
        unsigned char random[24];
        char nonce[40];
        fwcrypto_fillrand(random, sizeof random);
        str_b64_ntop(random, sizeof random, nonce, sizeof nonce);
        trace.nonceSent = nonce;
        nonce_ = nonce;

        trace.nonce = command("AUTH " + user + " " + trace.nonceSent);
        if (trace.nonce.number() != 101)
            return failAt(trace, 1);
        std::string sign = trace.nonce.value("sign");
        char signer[33] = {0};
        if (unsigned char* content = fwcrypto_verify_data(sign.c_str(), sign.size(), signer, sizeof signer)) {
            trace.signedContent = reinterpret_cast<char*>(content);
            std::free(content);
        }
        trace.signer = signer;

        std::string login = !user.empty() && user[0] == '!' ? user.substr(1) : user;
        srp_.reset(srp_client_init(login.c_str(), trace.nonce.value("n").c_str(), trace.nonce.value("g").c_str(),
                                   trace.nonce.value("s").c_str()));
        char a[400];
        size_t length = sizeof a;
        if (!srp_ || srp_client_get_exp(srp_.get(), a, &length) != SRP_OK ||
            srp_client_set_password(srp_.get(), password.c_str(), trace.nonce.value("AA").c_str(),
                                    trace.nonce.value("AAS").c_str()) != SRP_OK)
            return failAt(trace, 1);

        trace.exponent = command(std::string("AUTH ") + a);
        if (trace.exponent.number() != 101 || srp_client_set_exp(srp_.get(), trace.exponent.value("b").c_str()) != SRP_OK)
            return failAt(trace, 2);
        unsigned char* key = srp_client_get_key(srp_.get());
        if (key) {
            sessionKey_.assign(reinterpret_cast<char*>(key), SRP_KEY_LEN);
            std::free(key);
        }
        char m1[64];
        length = sizeof m1;
        if (srp_client_reply(srp_.get(), m1, &length) != SRP_OK)
            return failAt(trace, 2);

        trace.proof = command(std::string("AUTH ") + m1);
        if (trace.proof.number() != 101)
            return failAt(trace, 3);
        trace.serverProofOk = srp_client_verify(srp_.get(), trace.proof.value("p2").c_str()) == SRP_OK;
        return trace;
    }
    const std::string& sessionKey() const { return sessionKey_; }

    // The whole login on a new connection: proofs, protected stream, the rights asked for.
    bool logIn(uint16_t port, const std::string& rights = "base", const std::string& user = "admin",
               const std::string& password = "admin", int generation = 4, const std::string& address = "127.0.0.1")
    {
        return connect(port, address) && login(user, password).failedStep == 0 && startStream(generation, false) &&
               command("AUTH ReqLevel=" + rights).number() == 101;
    }

private:
    struct SrpFree { void operator()(srp_client_t* c) const { srp_client_free(c); } };

    static LoginTrace& failAt(LoginTrace& trace, int step)
    {
        trace.failedStep = step;
        return trace;
    }

    int socket_ = -1;
    bool closed_ = false;
    appliance::LineBuffer buffer_{1 << 20};
    std::unique_ptr<srp_client_t, SrpFree> srp_;
    std::string sessionKey_;
    std::string nonce_;
    tcpc_t* conn_ = nullptr;
};

} // namespace emutest
