/*
 * Runs a password login in four phases over the owner's write and read callbacks, then enciphers
 * single lines with material cut from the session key. Login resets the previous outcome, sends
 * the user name and builds the library handle from the server's first three values; LoginSteps
 * does the exchange and checks the server's proof, and CompleteLogin sets the authenticated state.
 * failedPhase_ is moved on before each phase starts, so after a failure it names the phase that
 * stopped.
 */
#include "logdesk/data/ZelSRPClient.h"

#include "securechannel/srp.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct TSrpClientFree {
    void operator()(srp_client_t* handle) const { srp_client_free(handle); }
};

struct TKeyCopyFree {
    void operator()(unsigned char* key) const
    {
        if (key)
            std::memset(key, 0, TZelSRP::kSessionKeyLength);
        std::free(key);
    }
};

} // namespace

void TZelSRPClient::Log(const std::string& label, const std::string& value) const
{
    if (onLog_)
        onLog_(label, value);
}

bool TZelSRPClient::Write(int phase, const std::string& line)
{
    Log("PHASE:", std::to_string(phase));
    Log("WRITE:", line);
    return onWrite_ && onWrite_(line);
}

bool TZelSRPClient::Read(std::string& value)
{
    // One byte more than the handler may fill, so a value of the full kServerValueSize bytes still
    // ends in a zero for the assign below.
    std::vector<char> buffer(kServerValueSize + 1, '\0');
    if (!onRead_ || !onRead_(buffer.data(), kServerValueSize))
        return false;
    value.assign(buffer.data());   // up to the first zero byte
    Log("READ:", value);
    return true;
}

bool TZelSRPClient::Login(const std::string& user, const std::string& password)
{
    authenticated_ = false;
    for (std::string* text : {&n_, &g_, &s_, &b_, &serverProof_})
        text->clear();
    failedPhase_ = 1;
    // The three values are told apart only by their order, one per read; the first failure skips
    // the rest.
    if (!Write(1, "START" + user) || !Read(n_) || !Read(g_) || !Read(s_))
        return false;
    std::unique_ptr<srp_client_t, TSrpClientFree> handle(
        srp_client_init(user.c_str(), n_.c_str(), g_.c_str(), s_.c_str()));
    if (!handle) {
        lastResult_ = SRP_ERR_INTERNAL;
        return false;
    }
    return LoginSteps(handle.get(), password);   // the handle is freed whatever the outcome
}

bool TZelSRPClient::LoginSteps(srp_client* handle, const std::string& password)
{
    char exchange[kExchangeCapacity];
    size_t capacity = sizeof exchange;
    std::memset(exchange, 0, sizeof exchange);
    if ((lastResult_ = srp_client_get_exp(handle, exchange, &capacity)) != SRP_OK)
        return false;
    if ((lastResult_ = srp_client_set_password(handle, password.c_str(), mode_.c_str(), nullptr)) != SRP_OK)
        return false;
    failedPhase_ = 2;
    if (!Write(2, exchange) || !Read(b_))
        return false;
    if ((lastResult_ = srp_client_set_exp(handle, b_.c_str())) != SRP_OK)
        return false;
    std::unique_ptr<unsigned char, TKeyCopyFree> key(srp_client_get_key(handle));
    if (!key) {
        lastResult_ = SRP_ERR_INTERNAL;
        return false;
    }
    // The buffer is used a second time, and capacity was passed by address to the first call, so
    // both are reset.
    std::memset(exchange, 0, sizeof exchange);
    capacity = sizeof exchange;
    if ((lastResult_ = srp_client_reply(handle, exchange, &capacity)) != SRP_OK)
        return false;
    failedPhase_ = 3;
    if (!Write(3, exchange) || !Read(serverProof_))
        return false;
    failedPhase_ = 4;
    if ((lastResult_ = srp_client_verify(handle, serverProof_.c_str())) != SRP_OK)
        return false;
    // Reached only after the server's proof has verified; a failure before this point leaves the
    // line key and vector untouched.
    TSessionKey sessionKey;
    std::memcpy(sessionKey.data(), key.get(), sessionKey.size());
    CompleteLogin(sessionKey);
    sessionKey.fill(0);
    return true;
}

void TZelSRPClient::CompleteLogin(const TSessionKey& sessionKey)
{
    // Of the 40 session key bytes, the last 8 are not used here.
    std::memcpy(lineKey_.data(), sessionKey.data(), lineKey_.size());
    std::memcpy(lineIV_.data(), sessionKey.data() + lineKey_.size(), lineIV_.size());
    authenticated_ = true;
    failedPhase_ = 0;
    Log("State:", "Authentified !!!");
}

std::string TZelSRPClient::EncryptLine(std::string_view line) const
{
    // Nothing is carried from one line to the next, so a line can be deciphered alone and in any
    // order.
    return EncryptStringToHex(lineIV_, lineKey_, line);
}

std::string TZelSRPClient::DecryptLine(std::string_view hex) const
{
    return DecryptHexString(lineIV_, lineKey_, hex, 4);
}
