/*
 * Reads an appliance's global authentication settings into a model and sends back, as CONFIG AUTH
 * lines, the groups whose edited values differ from those read. The static builders only compose
 * text; the setters build one line and send it at once, while Upload uses the same builders to
 * prepare its whole list of steps before it sends the first. Download fills the Orig fields that
 * Upload compares with, so a model has to be downloaded before its differences mean anything.
 * Upload takes the model as const, so after a successful upload the Orig fields still hold the old
 * values until the next Download.
 */
#include "firewall/modules/Authentification/src/OAuthenticationCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <vector>

namespace OAuthentication {

namespace {

    std::string OnOff(bool on)
    {
        return on ? "on" : "off";
    }

    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which bytes above 127 give where char is signed. Lower does the same.
    std::string Upper(std::string text)
    {
        for (char& c : text)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }

    std::string Lower(std::string_view text)
    {
        std::string lower(text);
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }

    // One step of an upload: a line, the keytab file to send, or neither (the
    // operation fails without sending).
    struct TStep {
        std::optional<std::string> line;
        // Looked at only when line holds nothing; an empty path then marks the step that fails.
        TPath keytab;
    };

    // Reads a CONFIG word and converts it with read, which reports an unknown word by throwing
    // std::runtime_error. A missing key yields defaultWord and so takes the normal path without a
    // warning; an unknown word is logged and gives fallback. The two defaults have to name the
    // same value, as traPass and "pass" do, or a missing key and a bad word would be read
    // differently.
    template <class T, class Read>
    T ReadWord(const char* key, T fallback, Read read, TSections& sections, const char* defaultWord)
    {
        const std::string word = sections.ReadString("CONFIG", key, defaultWord);
        try {
            return read(word);
        } catch (const std::runtime_error& e) {
            DebugWriteLog("authmod", std::string(e.what()) + ", taken as " + defaultWord, 0);
            return fallback;
        }
    }

} // namespace

// The none bit wins over all others, so a set holding both none and RADIUS gives "none". An empty
// set gives an empty string, which MethodsLine avoids by passing the none bit instead.
std::string TZELCmdAuth::MethodList(TAuthenticationMethods methods, bool userPriority)
{
    if (HasMethod(methods, amNone))
        return "none";
    std::string list;
    for (TAuthenticationMethod m : {amPlain, amSsl, amSrp, amRadius, amKerberos, amNtlm, amSpnego})
        if (HasMethod(methods, m))
            list += std::string(kMethodWords[m]) + ",";
    // Each method word above brought its own comma, so this one follows directly and ends the
    // list. Without it the last comma is left over and is removed below.
    if (HasMethod(methods, amSpnego) && userPriority)
        list += "userpriority";
    if (!list.empty() && list.back() == ',')
        list.pop_back();
    return list;
}

std::string TZELCmdAuth::StateLine(bool on)
{
    return on ? "CONFIG AUTH STATE ON" : "CONFIG AUTH STATE OFF";
}

std::string TZELCmdAuth::MethodsLine(TAuthenticationMethods methods, TAuthenticationMethod defaultMethod,
                                     bool userPriority)
{
    // Zero is turned into the none bit so that the argument is never left without a value: no
    // methods and a default of amNone give "CONFIG AUTH METHOD allowed=none".
    std::string line = "CONFIG AUTH METHOD allowed=" + MethodList(methods ? methods : MethodBit(amNone), userPriority);
    if (defaultMethod != amNone)
        line += WordCommandArgument("default", std::string(kMethodWords[defaultMethod]));
    return line;
}

// The two numbers have no keys, so their order carries the meaning: a minimum of 600 and a maximum
// of 3600 give "CONFIG AUTH TIME 600 3600".
std::string TZELCmdAuth::TimeLine(int32_t minimum, int32_t maximum)
{
    return "CONFIG AUTH TIME " + std::to_string(minimum) + " " + std::to_string(maximum);
}

std::string TZELCmdAuth::SslLine(uint32_t seconds)
{
    return "CONFIG AUTH SSL" + WordCommandArgument("crltimeout", std::to_string(seconds));
}

// No line without both a host and a port. SetRadius then returns false, and in Upload the empty
// result becomes a step that stops the upload when its turn comes.
std::optional<std::string> TZELCmdAuth::RadiusLine(const std::string& host, const std::string& port,
                                                   const std::string& key)
{
    if (host.empty() || port.empty())
        return std::nullopt;
    return "CONFIG AUTH RADIUS" + WordCommandArgument("host", host) + WordCommandArgument("port", port)
        + WordCommandArgument("key", key);
}

// Unlike the main server, an empty host still gives a line, so a backup server that was removed
// can be sent. The port is then left out, and the key is blanked only when host and port are both
// empty: an empty host with port "1812" still carries the key.
std::string TZELCmdAuth::RadiusBackupLine(const std::string& host, const std::string& port, const std::string& key)
{
    std::string line = "CONFIG AUTH ALTRADIUS" + WordCommandArgument("host", host);
    if (!host.empty())
        line += WordCommandArgument("port", port);
    return line + WordCommandArgument("key", host.empty() && port.empty() ? std::string() : key);
}

// The main and the backup server are two independent groups. The main one needs host and domain,
// and its port is added only inside that group; the backup needs both host and port. A half-filled
// group is dropped without an error, so a host without a domain and no backup give the bare
// command.
std::string TZELCmdAuth::KerberosLine(const std::string& host, const std::string& domain, const std::string& port,
                                      const std::string& backupHost, const std::string& backupPort)
{
    std::string line = "CONFIG AUTH KERBEROS";
    if (!host.empty() && !domain.empty()) {
        line += WordCommandArgument("host", host) + QuotedCommandArgument("domain", domain);
        if (!port.empty())
            line += WordCommandArgument("port", port);
    }
    if (!backupHost.empty() && !backupPort.empty())
        line += WordCommandArgument("bhost", backupHost) + WordCommandArgument("bport", backupPort) + " ";
    return line;
}

std::string TZELCmdAuth::SpnegoLine(const std::string& principal, const std::string& domain)
{
    return "CONFIG AUTH SPNEGO" + QuotedCommandArgument("principal", principal)
        + QuotedCommandArgument("domain", domain);
}

// Only the main server is checked here: the backup host and its NetBIOS name go into the line even
// when empty. An empty main host passes too, since only "..." counts as unset.
std::optional<std::string> TZELCmdAuth::NtlmLine(const std::string& host, const std::string& netbios,
                                                 const std::string& domain, const std::string& backupHost,
                                                 const std::string& backupNetbios)
{
    if (host == "..." || netbios.empty() || domain.empty())
        return std::nullopt;
    return "CONFIG AUTH NTLM" + WordCommandArgument("host", host) + WordCommandArgument("netbios", netbios)
        + WordCommandArgument("domain", domain) + WordCommandArgument("bhost", backupHost)
        + WordCommandArgument("bnetbios", backupNetbios);
}

// One switch per line. The keys passed by the setters and by Upload are the names under which
// Download reads the same switches from CONFIG.
std::string TZELCmdAuth::AdvancedLine(const char* key, bool on)
{
    return "CONFIG AUTH ADVANCED" + WordCommandArgument(key, OnOff(on));
}

// Form type and mail switch share one line, so a change of either sends both.
std::string TZELCmdAuth::EnrolmentLine(TWebEnrolment formType, bool mail)
{
    return "CONFIG AUTH ENROLMENT" + WordCommandArgument("type", Lower(kWebEnrolmentWords[formType]))
        + WordCommandArgument("mail", OnOff(mail));
}

// An empty calendar leaves DefaultCal out, and the line then carries the action alone.
std::string TZELCmdAuth::TimeRangeLine(TTimeRangeAction action, const std::string& calendar)
{
    std::string line
        = "CONFIG AUTH TIMERANGE" + WordCommandArgument("action", std::string(kTimeRangeActionWords[action]));
    if (!calendar.empty())
        line += WordCommandArgument("DefaultCal", calendar);
    return line;
}

// Takes a function rather than a finished line so that the builder runs inside this try block;
// built by the caller, a refused value would throw past it. A builder that returns nothing gives
// false and no command is sent.
bool TZELCmdAuth::SendLine(const std::function<std::optional<std::string>()>& make)
{
    std::optional<std::string> line;
    try {
        line = make();
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return line && SendCommand(*line);
}

// The reply is what GetSections gives access to afterwards, so Download calls this first.
bool TZELCmdAuth::Show()
{
    return SendCommand("CONFIG AUTH SHOW");
}

// The single setters leave this call to their caller; Upload makes it itself once its last step
// has succeeded.
bool TZELCmdAuth::Activate()
{
    return SendCommand("CONFIG AUTH ACTIVATE");
}

bool TZELCmdAuth::SetState(bool on)
{
    return SendCommand(StateLine(on));
}

bool TZELCmdAuth::SetMethods(TAuthenticationMethods methods, TAuthenticationMethod defaultMethod, bool userPriority)
{
    return SendLine([&] { return MethodsLine(methods, defaultMethod, userPriority); });
}

bool TZELCmdAuth::SetTime(int32_t minimum, int32_t maximum)
{
    return SendCommand(TimeLine(minimum, maximum));
}

bool TZELCmdAuth::SetSslCrlTimeout(uint32_t seconds)
{
    return SendCommand(SslLine(seconds));
}

bool TZELCmdAuth::SetRadius(const std::string& host, const std::string& port, const std::string& key)
{
    return SendLine([&] { return RadiusLine(host, port, key); });
}

bool TZELCmdAuth::SetRadiusBackup(const std::string& host, const std::string& port, const std::string& key)
{
    return SendLine([&] { return RadiusBackupLine(host, port, key); });
}

bool TZELCmdAuth::SetKerberos(const std::string& host, const std::string& domain, const std::string& port,
                              const std::string& backupHost, const std::string& backupPort)
{
    return SendLine([&] { return KerberosLine(host, domain, port, backupHost, backupPort); });
}

bool TZELCmdAuth::SetSpnego(const std::string& principal, const std::string& domain)
{
    return SendLine([&] { return SpnegoLine(principal, domain); });
}

// Upload has already tested the file while preparing its steps; the test here also covers a file
// that disappears before its turn to be sent.
bool TZELCmdAuth::UploadKeytab(const TPath& fileName)
{
    return QFileInfo::exists(PathToQString(fileName)) &&
           SendFileWait("CONFIG UPLOAD keytab", fileName, 1, false);
}

bool TZELCmdAuth::SetNtlm(const std::string& host, const std::string& netbios, const std::string& domain,
                          const std::string& backupHost, const std::string& backupNetbios)
{
    return SendLine([&] { return NtlmLine(host, netbios, domain, backupHost, backupNetbios); });
}

bool TZELCmdAuth::SetUseDns(bool on)
{
    return SendCommand(AdvancedLine("usedns", on));
}

bool TZELCmdAuth::SetUpdatePassword(bool on)
{
    return SendCommand(AdvancedLine("updpwd", on));
}

bool TZELCmdAuth::SetRealBind(bool on)
{
    return SendCommand(AdvancedLine("realbind", on));
}

bool TZELCmdAuth::SetAnonymised(bool on)
{
    return SendCommand(AdvancedLine("anonymised", on));
}

bool TZELCmdAuth::SetEnrolment(TWebEnrolment formType, bool mail)
{
    return SendCommand(EnrolmentLine(formType, mail));
}

bool TZELCmdAuth::SetTimeRange(TTimeRangeAction action, const std::string& calendar)
{
    return SendLine([&] { return TimeRangeLine(action, calendar); });
}

// Writes only the Orig fields and the RADIUS key fields. Nothing is touched before SHOW has
// succeeded, so a failed read keeps the previous values.
bool TZELCmdAuth::Download(TAuthProperties& model)
{
    if (!Show())
        return false;
    TSections& s = GetSections();
    model.OrigState = s.ReadBool("CONFIG", "state", false);
    TAuthenticationMethods methods = 0;
    for (TAuthenticationMethod m : {amPlain, amSsl, amSrp, amRadius, amKerberos, amNtlm, amSpnego})
        if (s.ReadBool("CONFIG", kMethodWords[m], false))
            methods |= MethodBit(m);
    // No method switched on is stored as the none bit, not as zero, so that it compares equal in
    // Upload to a choice of none.
    model.OrigMethods = methods ? methods : MethodBit(amNone);
    model.OrigUseDns = s.ReadBool("CONFIG", "usedns", false);
    model.OrigUpdatePassword = s.ReadBool("CONFIG", "updpwd", false);
    model.OrigRealBind = s.ReadBool("CONFIG", "realbind", false);
    model.OrigAnonymised = s.ReadBool("CONFIG", "anonymised", false);
    model.OrigUserPriority = s.ReadBool("CONFIG", "userpriority", false);
    model.OrigRadiusHost = s.ReadString("RADIUS", "host", "");
    model.OrigRadiusPort = s.ReadString("RADIUS", "port", "radius");
    model.OrigRadiusBackupHost = s.ReadString("ALTRADIUS", "host", "");
    model.OrigRadiusBackupPort = s.ReadString("ALTRADIUS", "port", "");
    model.OrigKerberosHost = s.ReadString("KERBEROS", "pkdc_host", "");
    model.OrigKerberosPort = s.ReadString("KERBEROS", "pkdc_port", "kerberos");
    model.OrigKerberosDomain = s.ReadString("KERBEROS", "domain", "");
    model.OrigKerberosBackupHost = s.ReadString("KERBEROS", "bkdc_host", "");
    model.OrigKerberosBackupPort = s.ReadString("KERBEROS", "bkdc_port", "");
    model.OrigSpnegoPrincipal = s.ReadString("SPNEGO", "principal", "");
    model.OrigSpnegoDomain = s.ReadString("SPNEGO", "domain", "");
    model.OrigNtlmHost = s.ReadString("NTLM", "ip_phost", "");
    // The NetBIOS names and the NTLM domain are held in upper case, so "dc1" is read as "DC1".
    // Upload compares exactly, and a value edited in lower case therefore counts as a change.
    model.OrigNtlmNetbios = Upper(s.ReadString("NTLM", "netbios_phost", ""));
    model.OrigNtlmDomain = Upper(s.ReadString("NTLM", "domain", ""));
    model.OrigNtlmBackupHost = s.ReadString("NTLM", "ip_bhost", "");
    model.OrigNtlmBackupNetbios = Upper(s.ReadString("NTLM", "netbios_bhost", ""));
    model.OrigCrlTimeout = uint32_t(s.ReadInteger("ssl", "crltimeout", 0));
    model.OrigMaxTime = s.ReadInteger("CONFIG", "maxtime", 3600);
    model.OrigMinTime = s.ReadInteger("CONFIG", "mintime", 3600);
    // Lower-cased so that the case of the reply does not matter in the comparison. Only RADIUS,
    // Kerberos and NTLM are accepted as default; for another word, or none, amNone set below
    // stays.
    const std::string defaultWord = Lower(s.ReadString("CONFIG", "default", ""));
    model.OrigDefaultMethod = amNone;
    for (TAuthenticationMethod m : {amRadius, amKerberos, amNtlm})
        if (defaultWord == kMethodWords[m])
            model.SetAuthDefaultOld(m);
    model.OrigWebEnrolment = ReadWord("EnrolFormType", weNone, StrToTWebEnrolment, s, "None");
    model.OrigEnrolmentMail = s.ReadBool("CONFIG", "EnrolFormMail", false);
    model.OrigTimeRangeAction = ReadWord("Timerange", traPass, StrToTTimeRangeAction, s, "pass");
    model.OrigDefaultCalendar = s.ReadString("CONFIG", "CalendarId", "");
    // The shared keys are not read from the reply, so there is no original to compare with. Upload
    // goes by the Typed flags instead, and clearing them keeps a key typed earlier from being sent
    // again after a new read.
    model.RadiusKey.clear();
    model.RadiusKeyTyped = false;
    model.RadiusBackupKey.clear();
    model.RadiusBackupKeyTyped = false;
    return true;
}

// Works in two passes: every line is built first, then the steps are sent in list order. A refused
// value in the last group therefore stops the upload before the first command. A null model counts
// as nothing to do and gives true.
bool TZELCmdAuth::Upload(const TAuthProperties* model, bool sendTimeRange)
{
    if (!model)
        return true;
    const TAuthProperties& m = *model;
    // Command version 1 gets no SPNEGO, updpwd, realbind or anonymised line; a change to one of
    // these is passed over there without making the upload fail.
    const bool older = Session()->GetCommandVersion() == 1;
    const auto has = [&](TAuthenticationMethod method) { return HasMethod(m.Methods, method); };
    std::vector<TStep> steps;
    try {
        if (m.State != m.OrigState)
            steps.push_back({StateLine(m.State), {}});
        // The user priority counts as a change only while SPNEGO is chosen, because MethodList
        // writes it only then. The method blocks below likewise test the edited set: new RADIUS
        // values are not sent while RADIUS is switched off.
        if (m.Methods != m.OrigMethods || m.DefaultMethod != m.OrigDefaultMethod ||
            (has(amSpnego) && m.UserPriority != m.OrigUserPriority))
            steps.push_back({MethodsLine(m.Methods, m.DefaultMethod, m.UserPriority), {}});
        if (m.MinTime != m.OrigMinTime || m.MaxTime != m.OrigMaxTime)
            steps.push_back({TimeLine(m.MinTime, m.MaxTime), {}});
        if (has(amSsl) && m.CrlTimeout != m.OrigCrlTimeout)
            steps.push_back({SslLine(m.CrlTimeout), {}});
        // A typed key is reason enough to send the line, even with host and port unchanged.
        if (has(amRadius) && (m.RadiusHost != m.OrigRadiusHost || m.RadiusPort != m.OrigRadiusPort || m.RadiusKeyTyped))
            steps.push_back({RadiusLine(m.RadiusHost, m.RadiusPort, m.RadiusKey), {}});
        if (has(amRadius) && (m.RadiusBackupHost != m.OrigRadiusBackupHost ||
                              m.RadiusBackupPort != m.OrigRadiusBackupPort || m.RadiusBackupKeyTyped))
            steps.push_back({RadiusBackupLine(m.RadiusBackupHost, m.RadiusBackupPort, m.RadiusBackupKey), {}});
        // Switching SPNEGO on or off also sends the Kerberos line, even when no Kerberos value has
        // changed.
        if (has(amKerberos) &&
            (m.KerberosHost != m.OrigKerberosHost || m.KerberosPort != m.OrigKerberosPort ||
             m.KerberosDomain != m.OrigKerberosDomain || m.KerberosBackupHost != m.OrigKerberosBackupHost ||
             m.KerberosBackupPort != m.OrigKerberosBackupPort || has(amSpnego) != HasMethod(m.OrigMethods, amSpnego)))
            steps.push_back({KerberosLine(m.KerberosHost, m.KerberosDomain, m.KerberosPort, m.KerberosBackupHost,
                                          m.KerberosBackupPort), {}});
        if (has(amSpnego)) {
            // A keytab has no original to differ from, so it is sent on each upload while its path
            // names an existing file. A path to a missing file adds no step, where an incomplete
            // RADIUS or NTLM group adds one that fails.
            if (!m.SpnegoKeytab.empty() && QFileInfo::exists(PathToQString(m.SpnegoKeytab)))
                steps.push_back({std::nullopt, m.SpnegoKeytab});
            if ((m.SpnegoPrincipal != m.OrigSpnegoPrincipal || m.SpnegoDomain != m.OrigSpnegoDomain) && !older)
                steps.push_back({SpnegoLine(m.SpnegoPrincipal, m.SpnegoDomain), {}});
        }
        if (has(amNtlm) &&
            (m.NtlmHost != m.OrigNtlmHost || m.NtlmNetbios != m.OrigNtlmNetbios || m.NtlmDomain != m.OrigNtlmDomain ||
             m.NtlmBackupHost != m.OrigNtlmBackupHost || m.NtlmBackupNetbios != m.OrigNtlmBackupNetbios))
            steps.push_back(
                {NtlmLine(m.NtlmHost, m.NtlmNetbios, m.NtlmDomain, m.NtlmBackupHost, m.NtlmBackupNetbios), {}});
        if (m.UseDns != m.OrigUseDns)
            steps.push_back({AdvancedLine("usedns", m.UseDns), {}});
        if (m.UpdatePassword != m.OrigUpdatePassword && !older)
            steps.push_back({AdvancedLine("updpwd", m.UpdatePassword), {}});
        if (m.RealBind != m.OrigRealBind && !older)
            steps.push_back({AdvancedLine("realbind", m.RealBind), {}});
        if (m.Anonymised != m.OrigAnonymised && !older)
            steps.push_back({AdvancedLine("anonymised", m.Anonymised), {}});
        if (m.WebEnrolment != m.OrigWebEnrolment || m.EnrolmentMail != m.OrigEnrolmentMail)
            steps.push_back({EnrolmentLine(m.WebEnrolment, m.EnrolmentMail), {}});
        // The caller can hold the time range back with sendTimeRange; a difference there is then
        // neither sent nor reported.
        if (sendTimeRange && (m.TimeRangeAction != m.OrigTimeRangeAction || m.DefaultCalendar != m.OrigDefaultCalendar))
            steps.push_back({TimeRangeLine(m.TimeRangeAction, m.DefaultCalendar), {}});
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }

    // There may be no wait form, hence the test at each use. Once shown it has to be hidden on
    // every way out, which is why the sending below is wrapped in a try block.
    IWaitForm* wait = GetWaitForm();
    if (wait)
        wait->ShowWait(std::nullopt);
    bool ok = true, sent = false;
    try {
        for (const TStep& step : steps) {
            // A step with neither line nor keytab gives false here and ends the loop. With a
            // changed state and a RADIUS host without a port, the state line is sent, the RADIUS
            // step fails, and nothing after it goes out.
            ok = step.line ? SendCommand(*step.line) : !step.keytab.empty() && UploadKeytab(step.keytab);
            if (!ok)
                break;
            sent = true;
        }
        // Activation needs both flags: after a failure the lines already sent are not activated,
        // and with no differences there is nothing to activate, so ok stays true and the upload
        // succeeds.
        if (ok && sent)
            Activate();
    } catch (...) {
        if (wait)
            wait->HideWait(false);
        throw;
    }
    if (wait)
        wait->HideWait(false);
    return ok;
}

} // namespace OAuthentication
