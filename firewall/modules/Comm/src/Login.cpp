// StartSession's login: signed nonce, serial check, password change, SRP,
// protected stream and rights request.
#include "firewall/modules/Comm/src/MiscFunc.h"
#include "firewall/modules/Comm/src/Payload.h"
#include "firewall/modules/Comm/src/Protocol.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "platform/MonotonicClock.h"
#include "platform/SecureRandom.h"
#include "securechannel/str.h"

#include <openssl/crypto.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr size_t kSrpTextRoom = 344;

// 24 random bytes, none of them 255, in base64.
std::string MakeNonce()
{
    unsigned char bytes[24];
    for (unsigned char& byte : bytes) {
        do {
            if (!platform::secureRandomBytes(&byte, 1))
                throw std::runtime_error("no random bytes for the login nonce");
        } while (byte == 255);
    }
    return EncodeBase64Block(bytes, sizeof bytes);
}

struct TSrpFree {
    void operator()(srp_client_t* context) const { srp_client_free(context); }
};

// Ends the login's deadline when the login ends, however it ends.
struct TLoginEnd {
    TInternalPropItem& item;
    ~TLoginEnd() { item.LoginDeadline = TTcpLineClient::NoDeadline; }
};

// Erases a secret held in a text when it goes out of scope.
struct TWipe {
    std::string& text;
    ~TWipe()
    {
        if (!text.empty())
            OPENSSL_cleanse(text.data(), text.size());
    }
};

} // namespace

TConnectionStatus TProtocolManager::Login(
    TInternalPropItem& item, const std::string& loginArgument, const std::string& password, uint32_t rights)
{
    item.Results.Clear();
    const std::string keyId = std::to_string(reinterpret_cast<uintptr_t>(item.Key));
    DebugWriteLog(keyId, "+" + std::string(76, '^') + "+", 0);
    DebugWriteLog(keyId, "|----------------------------- STARTING SESSION -----------------------------|", 0);
    DebugWriteLog(keyId, "+" + std::string(76, '-') + "+", 0);

    TSessionProperties& session = item.Session;
    item.SessionOpen = false;
    session.Login = !loginArgument.empty() && loginArgument[0] == '!' ? loginArgument.substr(1) : loginArgument;
    session.State = 0;
    if (item.TcpClient) {
        session.Host = item.TcpClient->Host();
        session.Port = item.TcpClient->Port();
    }
    session.Password = password;
    session.RequestedRights = rights;
    DebugTraceFmt("Connecting %s@%s:%d", { session.Login, session.Host, session.Port }, 0, false);
    DebugWriteLog(item.LogId(), "Protocol version " + std::string(ProtocolVersionNames.at(session.Protocol)), 1);
    session.Nonce = MakeNonce();
    if (!item.TcpClient)
        return ConnectionStatus::None;
    // Every read of the login ends by its time-out from now, however the
    // appliance spreads its answers; the time the caller's callbacks take
    // (a question to the user) does not count.
    item.LoginDeadline = TTcpLineClient::DeadlineIn(ReadTimeOut(item));
    const TLoginEnd loginEnd { item };
    const auto callerTime = [&](auto call) {
        const uint64_t start = platform::monotonicMs();
        const auto answer = call();
        if (item.LoginDeadline != TTcpLineClient::NoDeadline)
            item.LoginDeadline += platform::monotonicMs() - start;
        return answer;
    };

    const bool lockEverySealibCall = generation_.LockEverySealibCall;
    const auto sealib = [&](auto call) {
        std::unique_lock<std::mutex> lock(sealibLock_, std::defer_lock);
        if (lockEverySealibCall)
            lock.lock();
        return call();
    };
    TSendOptions options;
    options.Flatten = true;
    options.Decode = true;
    options.Trace = true;
    // The login travels as the page's bytes, as its SRP exchange proves it
    // and as every program of the suite gives it.
    options.Utf8 = false;
    std::string answer;
    TResponseCategory category = Category::Unknown;
    TExchangeResult result;
    const auto markFailed = [&] {
        if (result.Code == ConnectionStatus::Connected)
            result.Code = ConnectionStatus::AuthenticationFailed;
        return result.Code;
    };
    // An answer of a login step that lacks the step's values: a refusal (202
    // to 206) or a login answer (101) fails the login; any other answer (a
    // 100, a 200, a line of no status) is no answer of a login at all.
    const auto stepFailed = [&] {
        const int32_t number = ResponseNumberOf(category);
        if (category == Category::Download || (number >= 202 && number <= 206))
            return markFailed();
        return ConnectionStatus::UnknownError;
    };
    const auto exchange = [&](const std::string& line) {
        result = Send(item, line, options, answer, category);
        return result.Ok;
    };

    // Signed nonce.
    ReportProgress(item, 0, 14);
    if (!exchange("AUTH " + loginArgument + " " + session.Nonce))
        return markFailed();
    ReportProgress(item, 1, 14);
    // A login answer without a signature proves nothing of the appliance: the
    // password is not tried.
    std::string sign;
    if (!GetKeyValue("sign", answer, sign))
        return category == Category::Download ? ConnectionStatus::SignatureRefused : stepFailed();
    std::vector<unsigned char> der(sign.size() / 4 * 3 + 3);
    const int derLength = str_b64_pton(sign.c_str(), der.data(), der.size());
    char serial[32] = {};
    unsigned char content[33] = {};
    int verified = -1;
    if (derLength > 0) {
        std::lock_guard lock(sealibLock_);
        verified = VerifySignData(
            der.data(), static_cast<size_t>(derLength), serial, sizeof serial, content, sizeof content, 1);
    }
    serial[sizeof serial - 1] = '\0';
    session.Serial = serial;
    if (verified != 0)
        DebugTraceFmt("Sealib VerifySignData return error %d", { verified }, 2, false);
    // A signature that does not verify, or that verifies over another text
    // than the nonce sent (a longer one included), is said as such before the
    // serial is questioned: the password is never tried.
    if (verified != 0 || reinterpret_cast<const char*>(content) != session.Nonce)
        return ConnectionStatus::SignatureRefused;

    // Password change, when the appliance demands one and the caller can offer it.
    std::string aas, n, g, s, aa;
    GetKeyValue("aas", answer, aas);
    const bool haveGroup = GetKeyValue("n", answer, n) && GetKeyValue("g", answer, g) && GetKeyValue("s", answer, s)
        && GetKeyValue("aa", answer, aa);
    std::string srpPassword = password;
    TWipe wipeSrpPassword { srpPassword };
    std::string newPassword;
    TWipe wipeNewPassword { newPassword };
    bool updatePassword = false;
    if (!haveGroup) {
        markFailed();
    } else {
        if (item.PasswordChange().Code && !item.Aborted()) {
            exchange("CHPWD");
            // A connection that failed under the exchange leaves nothing to go on with.
            if (!result.Ok && result.Code != ConnectionStatus::Connected)
                return result.Code;
        }
        if (result.Ok && category == Category::Download) {
            if (GetKeyBool("UpdatePasswd", answer)) {
                newPassword = password;
                bool changed = false;
                const TPasswordChangeEvent change = item.PasswordChange();
                if (!item.Aborted() && change.Code && callerTime([&] {
                        return change.Code(
                            change.Data, item.TcpClient->Client(), item.Key, session.Serial, newPassword, changed);
                    })) {
                    srpPassword = ReplacementPassword();
                    updatePassword = true;
                    if (!changed && Trim(newPassword).empty())
                        return ConnectionStatus::PasswordMustChange;
                } else {
                    DebugTrace("CHPWD : UpdatePasswd=1 but password not modified !", 2, false);
                    return generation_.RefusalsAreUnknown ? ConnectionStatus::UnknownError
                                                          : ConnectionStatus::PasswordChangeAborted;
                }
            } else {
                markFailed();
            }
        } else {
            markFailed();
        }
    }

    // The caller confirms the appliance's serial number.
    const TSerialCheckEvent check = item.SerialCheck();
    if (!item.Aborted() && check.Code && !callerTime([&] { return check.Code(check.Data, session.Serial); })) {
        DebugWriteLog(item.LogId(), "Serial " + session.Serial + " not verified !", 0);
        return generation_.RefusalsAreUnknown ? ConnectionStatus::UnknownError : ConnectionStatus::UnknownSerial;
    }
    ReportProgress(item, 2, 14);

    // SRP.
    std::unique_ptr<srp_client_t, TSrpFree> srp(
        sealib([&] { return srp_client_init(session.Login.c_str(), n.c_str(), g.c_str(), s.c_str()); }));
    if (!srp)
        return markFailed();
    ReportProgress(item, 3, 14);
    char A[kSrpTextRoom + 1] = {};
    size_t length = kSrpTextRoom;
    if (sealib([&] { return srp_client_get_exp(srp.get(), A, &length); }) != 0)
        return markFailed();
    ReportProgress(item, 4, 14);
    if (sealib([&] { return srp_client_set_password(srp.get(), srpPassword.c_str(), aa.c_str(), aas.c_str()); }) != 0)
        return markFailed();
    ReportProgress(item, 5, 14);
    if (!exchange(std::string("AUTH ") + A))
        return markFailed();
    ReportProgress(item, 6, 14);
    std::string b;
    if (!GetKeyValue("b", answer, b))
        return stepFailed();
    ReportProgress(item, 7, 14);
    if (srp_client_set_exp(srp.get(), b.c_str()) != 0)
        return markFailed();
    ReportProgress(item, 8, 14);
    unsigned char* key = sealib([&] { return srp_client_get_key(srp.get()); });
    if (!key)
        return markFailed();
    std::copy(key, key + session.SessionKey.size(), session.SessionKey.begin());
    OPENSSL_cleanse(key, session.SessionKey.size());
    std::free(key);
    char M1[kSrpTextRoom + 1] = {};
    length = kSrpTextRoom;
    if (sealib([&] { return srp_client_reply(srp.get(), M1, &length); }) != 0)
        return markFailed();
    ReportProgress(item, 9, 14);
    std::string p2;
    if (!exchange(std::string("AUTH ") + M1))
        return markFailed();
    if (GetResponseCode(answer) == 202 || !GetKeyValue("p2", answer, p2))
        return stepFailed();
    ReportProgress(item, 10, 14);
    if (srp_client_verify(srp.get(), p2.c_str()) != 0)
        return markFailed();
    srp.reset();

    // Protected stream.
    const std::string rightsText = RightsToText(rights, {}, false, false, ",");
    const std::string rightsRequest = rightsText.empty() ? "AUTH" : "AUTH ReqLevel=" + rightsText;
    ReportProgress(item, 11, 14);
    session.State = 2;
    item.Stream = sealib([&] {
        return pstreamh_pstream_init(session.SessionKey.data(),
            reinterpret_cast<const unsigned char*>(session.Nonce.data()), session.Nonce.size(), generation_.Number);
    });
    if (!item.Stream)
        throw std::logic_error("no protected stream for the session");
    session.State = 1;
    std::vector<unsigned char> proposal(pstreamh_pstream_recordsize(item.Stream));
    const int proposalLength
        = sealib([&] { return pstreamh_pstream_client_negociation(proposal.data(), proposal.size()); });
    if (proposalLength < 1)
        return markFailed();
    TSendOptions raw;
    raw.Raw = true;
    raw.Wait = false;
    raw.Utf8 = false;
    result
        = Send(item, std::string(reinterpret_cast<const char*>(proposal.data()), static_cast<size_t>(proposalLength)),
            raw, answer, category);
    if (!result.Ok)
        return markFailed();
    ReportProgress(item, 12, 14);
    if (!exchange(rightsRequest))
        return markFailed();

    // Rights.
    ReportProgress(item, 13, 14);
    std::string level;
    if (GetKeyValue("SessionLevel", answer, level)) {
        session.SessionLevel = TextToRights(level);
        if (!GetKeyValue("Level", answer, level))
            return markFailed();
        session.Level = TextToRights(level);
        ReportProgress(item, 14, 14);
        item.SessionOpen = true;
        // The session record keeps the password the appliance holds from now on;
        // the replacement password never leaves this function.
        if (updatePassword && exchange("config console setpassphrase " + newPassword)
            && ResponseNumberOf(category) >= 100 && ResponseNumberOf(category) < 200)
            session.Password = newPassword;
        return result.Code;
    }
    if (category == Category::UserLimit)
        return ConnectionStatus::UserLimitReached;
    if (category == Category::Privilege)
        return ConnectionStatus::NotEnoughPrivilege;
    // A rights answer without a session level is no login.
    return stepFailed();
}
