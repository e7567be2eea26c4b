#include "firewall/modules/PKI/src/OPKICmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/ILog.h"

#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"

namespace {

// " key=" and the number, when it is above 0.
std::string PositiveKey(std::string_view key, int32_t value)
{
    return value > 0 ? " " + std::string(key) + "=" + std::to_string(value) : std::string();
}

// A comma-separated list of numbers, 0 for a piece that is not one.
std::vector<int32_t> ReadSizes(std::string text)
{
    std::vector<int32_t> sizes(static_cast<size_t>(CountTokens(text, {","})));
    for (int32_t& size : sizes)
        if (!TryStrToInt(Trim(FetchToken(text, {","})), size))
            size = 0;
    return sizes;
}

std::string OnOff(bool on)
{
    return on ? "on" : "off";
}

} // namespace

bool TPKICmd::GetProperties(TPKIProperties& properties)
{
    if (!SendCommand("CA PROPERTY"))
        return false;
    TSections& answer = GetSections();
    constexpr std::string_view s = "PKI";
    properties.Initialized = answer.ReadBool(s, "Initialized", false);
    properties.CaKeySizes = ReadSizes(answer.ReadString(s, "CaKeySize", ""));
    properties.DefaultCaKeySize = answer.ReadInteger(s, "DefaultCaKeySize", 0);
    properties.DefaultCaDays = answer.ReadInteger(s, "DefaultCaDays", 0);
    properties.DefaultCrlDays = answer.ReadInteger(s, "DefaultCrlDays", 0);
    properties.UserKeySizes = ReadSizes(answer.ReadString(s, "UserKeySize", ""));
    properties.DefaultUserKeySize = answer.ReadInteger(s, "DefaultUserKeySize", 0);
    properties.DefaultUserDays = answer.ReadInteger(s, "DefaultUserDays", 0);
    return true;
}

bool TPKICmd::IsInitialized()
{
    TPKIProperties properties;
    return GetProperties(properties) && properties.Initialized;
}

bool TPKICmd::Initialize(const std::string& organisation, const std::string& unit, const std::string& city,
                         const std::string& state, const std::string& country, const std::string& passphrase,
                         int32_t caKeySize, int32_t userKeySize, int32_t caDays, int32_t crlDays, int32_t userDays,
                         const std::string& distributionPoints, const std::string& serial)
{
    return SendBuiltCommand([&] {
        std::string line = "CA INITIALIZE" + QuotedCommandArgument("o", organisation) + QuotedCommandArgument("ou", unit)
            + QuotedCommandArgument("l", city) + QuotedCommandArgument("st", state) + QuotedCommandArgument("c", country)
            + QuotedCommandArgument("password", passphrase);
        if (Session()->GetCommandVersion() >= 2) {
            line += " serial=" + WordCommandField("serial", serial);
        }
        line += PositiveKey("casize", caKeySize) + PositiveKey("usersize", userKeySize)
            + PositiveKey("cadays", caDays) + PositiveKey("crldays", crlDays) + PositiveKey("userdays", userDays);
        if (!Trim(distributionPoints).empty())
            line += QuotedCommandArgument("crldp", distributionPoints);
        return line;
    });
}

bool TPKICmd::Update(int32_t userKeySize, int32_t crlDays, int32_t userDays)
{
    const std::string keys
        = PositiveKey("usersize", userKeySize) + PositiveKey("crldays", crlDays) + PositiveKey("userdays", userDays);
    return !keys.empty() && SendCommand("CA UPDATE" + keys);
}

bool TPKICmd::Remove(const std::string& passphrase, bool force)
{
    return SendBuiltCommand([&] {
        return "CA REMOVE" + (passphrase.empty() ? std::string() : QuotedCommandArgument("password", passphrase))
            + (force ? " force=1" : "");
    });
}

bool TPKICmd::CreateCRL(const std::string& passphrase)
{
    return SendBuiltCommand([&] { return "CA CRL CREATE " + QuoteCommandField("password", passphrase); });
}

bool TPKICmd::GetCRL(const TPath& localFile)
{
    return GetFile("CA CRL GET", localFile, 0);
}

bool TPKICmd::ShowCRL(TStringList& lines)
{
    return SendCommandToList("CA CRL SHOW", &lines, 1, 0, 0);
}

bool TPKICmd::GetCACertificate(const TPath& localFile)
{
    return GetFile("CA GET", localFile, 0);
}

bool TPKICmd::ShowCACertificate(TStringList& lines)
{
    return SendCommandToList("CA SHOW", &lines, 1, 0, 0);
}

bool TPKICmd::ShowConfiguration(TStringList& lines)
{
    return SendCommandToList("CA SHOW CONF", &lines, 1, 0, 0);
}

bool TPKICmd::ListRequests()
{
    return SendCommand("CA REQUEST LIST");
}

bool TPKICmd::ShowRequest(const std::string& request, TStringList& lines)
{
    return SendBuiltCommandToList([&] { return "CA REQUEST SHOW " + QuoteCommandField("mail", request); }, &lines);
}

bool TPKICmd::RemoveRequest(const std::string& request)
{
    return SendBuiltCommand([&] { return "CA REQUEST REMOVE " + QuoteCommandField("mail", request); });
}

bool TPKICmd::RemoveRequestIfListed(const std::string& request)
{
    TStringList lines;
    bool listed = false;
    {
        TSilentSection silent(Session());
        listed = SendCommandToList("CA REQUEST LIST", &lines, 1, 0, 0);
    }
    if (!listed)
        return false;
    bool result = false;
    for (const std::string& line : lines)
        if (SameText(RequestLineFields(line).ReadString("email", ""), request))
            result = RemoveRequest(request);
    return result;
}

TZelParser RequestLineFields(const std::string& line)
{
    TZelParser fields(",", "");
    fields.SetTextStr(line);
    return fields;
}

bool TPKICmd::SignRequest(const std::string& request, const std::string& passphrase)
{
    return SendBuiltCommand([&] {
        if (Session()->GetCommandVersion() == 1)
            return "CA REQUEST SIGN " + QuoteCommandField("mail", request) + " " +
                   QuoteCommandField("password", passphrase);
        return "CA REQUEST SIGN" + QuotedCommandArgument("mail", request) + QuotedCommandArgument("password", passphrase);
    });
}

bool TPKICmd::ReadMailSwitch(const std::string& command)
{
    return SendCommand(command) && GetSections().ReadBool("Result", "sendmail", false);
}

bool TPKICmd::GetRequestMail()
{
    return ReadMailSwitch("CA REQUEST SENDMAIL");
}

bool TPKICmd::SetRequestMail(bool on)
{
    SendCommand("CA REQUEST SENDMAIL " + OnOff(on));
    return GetRequestMail();
}

bool TPKICmd::GetUserRequestMail()
{
    return ReadMailSwitch("USER REQUEST SENDMAIL");
}

bool TPKICmd::SetUserRequestMail(bool on)
{
    SendCommand("USER REQUEST SENDMAIL " + OnOff(on));
    return GetUserRequestMail();
}

bool TPKICmd::IsMailServiceDisabled()
{
    bool active = false;
    return ILog::LogSMTPServerState(Session(), active) && !active;
}
