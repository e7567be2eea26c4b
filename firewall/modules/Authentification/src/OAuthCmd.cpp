/*
 * Turns the difference between an authentication model and its Reference into CONFIG AUTH command
 * lines, and fills the model back from the appliance's replies. Upload builds the global lines and
 * those of the two interface categories, sends them with the files, activates, and takes a new
 * snapshot on success. Download clears the model, reads the global section and then both
 * categories, and takes the snapshot the next upload is compared with. Both directions therefore
 * depend on a Reference being present, and the command version decides which interface settings
 * are sent.
 */
#include "firewall/modules/Authentification/src/OAuthCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace OAuth {

namespace {

    const char* OnOff(bool on)
    {
        return on ? "on" : "off";
    }

    // The line of a global command with its pieces, none when nothing differs.
    void Global(std::vector<std::string>& lines, const char* command, const std::string& args)
    {
        if (!args.empty())
            lines.push_back(std::string(command) + " " + args);
    }

    // The same for a command that works on one interface category, which goes in as config= ahead
    // of the pieces. Empty args add no line, so callers can pass their result without testing it.
    void PerInterface(std::vector<std::string>& lines, const char* command, int category, const std::string& args)
    {
        if (!args.empty())
            lines.push_back(std::string(command) + " config=" + std::to_string(category) + " " + args);
    }

    // In these helpers a is the model to send and r its reference. Each switch is compared on its
    // own, so flipping one yields one argument and leaves the other three unmentioned.
    std::string AdvancedArgs(const TAuthAdvanced& a, const TAuthAdvanced& r)
    {
        std::string args;
        if (a.Anonymised != r.Anonymised)
            args += WordCommandArgument("anonymised", OnOff(a.Anonymised));
        if (a.RealBind != r.RealBind)
            args += WordCommandArgument("realbind", OnOff(a.RealBind));
        if (a.UseDNS != r.UseDNS)
            args += WordCommandArgument("usedns", OnOff(a.UseDNS));
        if (a.UserPriority != r.UserPriority)
            args += WordCommandArgument("userpriority", OnOff(a.UserPriority));
        return args;
    }

    // The certificate and the CA list are compared separately. A change to one name in CACustom
    // sends the whole list again, since the argument carries the complete list and not the added
    // or removed entries.
    std::string HttpsArgs(const TAuthHTTPS& a, const TAuthHTTPS& r)
    {
        std::string args;
        if (a.Certificate != r.Certificate)
            args += QuotedCommandArgument("certificate", a.Certificate);
        if (a.CACustom != r.CACustom)
            args += " ca_custom=" + TZELAuthCmd::CAList(a.CACustom);
        return args;
    }

    // The main server and the backup server are two independent groups, each sent whole when one
    // of its three values differs. Changing only Port sends host, key and port, but no bhost, bkey
    // or bport.
    std::string RadiusArgs(const TAuthRadius& a, const TAuthRadius& r)
    {
        std::string args;
        if (a.Host != r.Host || a.Key != r.Key || a.Port != r.Port)
            args += WordCommandArgument("host", a.Host) + WordCommandArgument("key", a.Key)
                + WordCommandArgument("port", a.Port);
        if (a.BackupHost != r.BackupHost || a.BackupKey != r.BackupKey || a.BackupPort != r.BackupPort)
            args += WordCommandArgument("bhost", a.BackupHost) + WordCommandArgument("bkey", a.BackupKey)
                + WordCommandArgument("bport", a.BackupPort);
        return args;
    }

    // CRLTimeout and CAVerify are independent; as with the HTTPS list, a changed CAVerify is sent
    // in full.
    std::string SslArgs(const TAuthSSL& a, const TAuthSSL& r)
    {
        std::string args;
        if (a.CRLTimeout != r.CRLTimeout)
            args += WordCommandArgument("crltimeout", std::to_string(a.CRLTimeout));
        if (a.CAVerify != r.CAVerify)
            args += " ca_verify=" + TZELAuthCmd::CAList(a.CAVerify);
        return args;
    }

    // Once Equals reports a difference, host, netbios and domain are all sent, even if the change
    // lies in the backup. The backup pair joins only when one of its own two values differs: a new
    // BackupHost alone gives five arguments, a new Domain alone gives three.
    std::string NtlmArgs(const TAuthNTLM& a, const TAuthNTLM& r)
    {
        if (a.Equals(r))
            return {};
        std::string args = WordCommandArgument("host", a.Host) + WordCommandArgument("netbios", a.NetbiosName)
            + WordCommandArgument("domain", a.Domain);
        if (a.BackupHost != r.BackupHost || a.BackupNetbiosName != r.BackupNetbiosName)
            args += WordCommandArgument("bhost", a.BackupHost) + WordCommandArgument("bnetbios", a.BackupNetbiosName);
        return args;
    }

    // Built like the NTLM line: domain, host and port go with every change, while the backup host
    // and port are added together only when one of them differs.
    std::string KerberosArgs(const TAuthKerberos& a, const TAuthKerberos& r)
    {
        if (a.Equals(r))
            return {};
        std::string args = WordCommandArgument("domain", a.Domain) + WordCommandArgument("host", a.Host)
            + WordCommandArgument("port", a.Port);
        if (a.BackupHost != r.BackupHost || a.BackupPort != r.BackupPort)
            args += WordCommandArgument("bhost", a.BackupHost) + WordCommandArgument("bport", a.BackupPort);
        return args;
    }

    // Principal and domain travel as a pair on any difference. The keytab is not part of this
    // line; UploadKeytab sends it as a file.
    std::string SpnegoArgs(const TAuthSPNEGO& a, const TAuthSPNEGO& r)
    {
        return a.Equals(r) ? std::string()
                           : WordCommandArgument("principal", a.Principal) + WordCommandArgument("domain", a.Domain);
    }

    // Methods that LoadInterface does not accept as a default when it reads one from the
    // appliance. They can still be among the allowed methods, as that list is read without this
    // test.
    bool IsForbiddenDefault(TAuthMethod method)
    {
        return method == amSsl || method == amTransparentSsl || method == amSpnego;
    }

} // namespace

// Walks the enum values from amSsl to amPlain and joins the words of those whose bit is set,
// separated by commas. The loop needs these values to stay contiguous and kAuthMethodWords to keep
// the same order. A set with two methods gives one quoted text with one comma; an empty set gives
// the bare word none, without quotes.
std::string TZELAuthCmd::MethodList(TAuthMethods allowed)
{
    std::string list;
    for (int bit = amSsl; bit <= amPlain; ++bit)
        if (allowed & MethodBit(TAuthMethod(bit)))
            list += (list.empty() ? "" : ",") + std::string(kAuthMethodWords[bit]);
    return list.empty() ? "none" : "\"" + list + "\"";
}

// Joins the names with commas inside one outer pair of quotes. An empty list gives just the two
// quotes, so clearing a list still produces an argument.
std::string TZELAuthCmd::CAList(const std::vector<std::string>& names)
{
    std::string list;
    // A name that is no single word travels in double quotes of its own.
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + WordOrQuotedCommandField("Certificate authority", name);
    return "\"" + list + "\"";
}

// Each helper returns empty text when its section is unchanged, so an unmodified model gives an
// empty vector. Throws EAuthAssertion without a Reference, as there would be nothing to compare
// with.
std::vector<std::string> TZELAuthCmd::GlobalLines(const TAuth& auth)
{
    if (!auth.Reference)
        throw EAuthAssertion("upload of a model without reference");
    const TAuth& r = *auth.Reference;
    std::vector<std::string> lines;
    Global(lines, "CONFIG AUTH ADVANCED", AdvancedArgs(auth.Advanced, r.Advanced));
    Global(lines, "CONFIG AUTH HTTPS", HttpsArgs(auth.WebPortal, r.WebPortal));
    Global(lines, "CONFIG AUTH RADIUS", RadiusArgs(auth.Radius, r.Radius));
    Global(lines, "CONFIG AUTH SSL", SslArgs(auth.SSL, r.SSL));
    Global(lines, "CONFIG AUTH NTLM", NtlmArgs(auth.NTLM, r.NTLM));
    Global(lines, "CONFIG AUTH KERBEROS", KerberosArgs(auth.Kerberos, r.Kerberos));
    Global(lines, "CONFIG AUTH SPNEGO", SpnegoArgs(auth.SPNEGO, r.SPNEGO));
    return lines;
}

// Builds the lines of one category, where 0 is the internal and 1 the external configuration.
// Nothing is sent here, so a value that cannot be written is found before the appliance is
// touched. Throws EAuthAssertion when the interface has no Reference.
std::vector<std::string> TZELAuthCmd::InterfaceLines(int category, const TInterface& i, int commandVersion)
{
    if (!i.Reference)
        throw EAuthAssertion("upload of an interface without reference");
    const TInterface& r = *i.Reference;
    std::vector<std::string> lines;
    std::string args;
    if (i.Advanced.MultipleUser != r.Advanced.MultipleUser)
        args += WordCommandArgument("multipleuser", OnOff(i.Advanced.MultipleUser));
    if (i.Advanced.UseCookie != r.Advanced.UseCookie)
        args += WordCommandArgument("usecookie", kCookieModeWords[i.Advanced.UseCookie]);
    if (i.Advanced.OnlyOneLogin != r.Advanced.OnlyOneLogin)
        args += WordCommandArgument("onlyonelogin", OnOff(i.Advanced.OnlyOneLogin));
    PerInterface(lines, "CONFIG AUTH INTERFACE ADVANCED", category, args);

    // args is shared by the blocks below and has to be emptied before each one; otherwise the
    // pieces of the previous command would end up in the next.
    args.clear();
    if (i.Enrolment.FormType != r.Enrolment.FormType)
        args += WordCommandArgument("type", kEnrolmentTypeWords[i.Enrolment.FormType]);
    // The enrolment mail setting has two forms: from version 6 on it is a group name, before that
    // an on/off switch. Only the form that fits the version is compared and sent, matching what
    // LoadInterface reads.
    if (commandVersion >= 6 && i.Enrolment.MailGroup != r.Enrolment.MailGroup)
        args += QuotedCommandArgument("mailgroup", i.Enrolment.MailGroup);
    if (commandVersion < 6 && i.Enrolment.Mail != r.Enrolment.Mail)
        args += WordCommandArgument("mail", OnOff(i.Enrolment.Mail));
    PerInterface(lines, "CONFIG AUTH INTERFACE ENROLMENT", category, args);

    args.clear();
    // The allowed list goes with every change to the methods, even when only the default differs.
    // The default is added when it changed, and the redirect when it changed to something other
    // than rmNone, so rmNone is never written on the line.
    if (!i.Methods.Equals(r.Methods)) {
        args = " allowed=" + MethodList(i.Methods.Allowed);
        if (i.Methods.DefaultMethod != r.Methods.DefaultMethod)
            args += WordCommandArgument("default", kAuthMethodWords[i.Methods.DefaultMethod]);
        if (i.Methods.ProxyRedirect != r.Methods.ProxyRedirect && i.Methods.ProxyRedirect != rmNone)
            args += WordCommandArgument("proxyredirect", kRedirectMethodWords[i.Methods.ProxyRedirect]);
    }
    PerInterface(lines, "CONFIG AUTH INTERFACE METHOD", category, args);

    args.clear();
    if (i.Password.UpdatePassword != r.Password.UpdatePassword)
        args += WordCommandArgument("updpwd", kPasswordPolicyWords[i.Password.UpdatePassword]);
    if (i.Password.PasswordExpire != r.Password.PasswordExpire)
        args += WordCommandArgument("pwdexpire", std::to_string(i.Password.PasswordExpire));
    PerInterface(lines, "CONFIG AUTH INTERFACE PASSWORD", category, args);

    if (i.AuthState != r.AuthState)
        lines.push_back("CONFIG AUTH INTERFACE STATE config=" + std::to_string(category) +
                        " state=" + OnOff(i.AuthState));

    args.clear();
    // Minimum and maximum are always sent together. If MaxTime goes from 60 to 120 while MinTime
    // stays 15, the line carries min 15 and max 120; ssotime is added only when it differs itself.
    if (!i.Time.Equals(r.Time)) {
        args = WordCommandArgument("min", std::to_string(i.Time.MinTime))
            + WordCommandArgument("max", std::to_string(i.Time.MaxTime));
        if (i.Time.SsoTime != r.Time.SsoTime)
            args += WordCommandArgument("ssotime", std::to_string(i.Time.SsoTime));
    }
    PerInterface(lines, "CONFIG AUTH INTERFACE TIME", category, args);

    args.clear();
    if (!i.TimeRange.Equals(r.TimeRange)) {
        args = WordCommandArgument("action", kTimeRangeActionWords[i.TimeRange.Action]);
        // The calendar matters to the command only with the traDefault action. Under another
        // action a changed CalendarId leaves just the action on the line.
        if (i.TimeRange.Action == traDefault && i.TimeRange.CalendarId != r.TimeRange.CalendarId)
            args += WordCommandArgument("defaultcal", i.TimeRange.CalendarId);
    }
    PerInterface(lines, "CONFIG AUTH INTERFACE TIMERANGE", category, args);

    // wpad needs a version above 6, so version 6 gets the mail group but not this. It forms a
    // second ADVANCED line of its own, apart from the one built at the top.
    if (commandVersion > 6 && i.Wpad != r.Wpad)
        PerInterface(lines, "CONFIG AUTH INTERFACE ADVANCED", category, WordCommandArgument("wpad", OnOff(i.Wpad)));
    return lines;
}

// Sends every line even after a failure and returns true only if all succeeded. SendCommand must
// stay on the left of &&: with ok first, the first failure would keep the remaining lines from
// being sent.
bool TZELAuthCmd::SendLines(const std::vector<std::string>& lines)
{
    bool ok = true;
    for (const std::string& line : lines)
        ok = SendCommand(line) && ok;
    return ok;
}

bool TZELAuthCmd::Activate()
{
    return SendCommand("CONFIG AUTH ACTIVATE");
}

bool TZELAuthCmd::RestoreDefault()
{
    return SendCommand("CONFIG AUTH DEFAULT");
}

// With no path, or a path that is not an existing file, there is nothing to send and the result is
// true, so a model without a keytab does not make Upload fail.
bool TZELAuthCmd::UploadKeytab(const TAuth& auth)
{
    const TPath& path = auth.SPNEGO.KeytabFile;
    if (path.empty() || !QFileInfo(PathToQString(path)).isFile())
        return true;
    return SendFileWait("CONFIG UPLOAD keytab", path, 1, false);
}

bool TZELAuthCmd::UploadPacFile(const TPath& path)
{
    if (path.empty() || !QFileInfo(PathToQString(path)).isFile())
        return true;
    return SendFileWait("CONFIG UPLOAD wpad.dat", path, 1, true);
}

// Sends the differences of a single category. Unlike Upload it neither activates them nor takes a
// snapshot, so both are left to the caller.
bool TZELAuthCmd::UploadInterface(int category, const TInterface& interface)
{
    std::vector<std::string> lines;
    try {
        lines = InterfaceLines(category, interface, Session()->GetCommandVersion());
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendLines(lines);
}

// Sends everything that differs, then activates it. A failed step does not stop the later ones; it
// only turns the result false.
bool TZELAuthCmd::Upload(TAuth& auth)
{
    const int version = Session()->GetCommandVersion();
    std::vector<std::string> global, internal, external;
    // All three sets of lines are built before the first one is sent, so a value refused in the
    // external configuration also holds back the global and internal lines.
    try {
        global = GlobalLines(auth);
        internal = InterfaceLines(0, auth.Internal, version);
        external = InterfaceLines(1, auth.External, version);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // The count is reset right before sending so that it covers this upload only. Activation
    // depends on it and not on ok: it is skipped when nothing succeeded, but still done after a
    // partial failure.
    Session()->ResetSuccessCount();
    bool ok = SendLines(global);
    ok = UploadKeytab(auth) && ok;
    if (version > 6 && !auth.PacFile.empty())
        UploadPacFile(auth.PacFile);
    ok = SendLines(internal) && ok;
    ok = SendLines(external) && ok;
    if (Session()->GetSuccessCount() > 0)
        ok = Activate() && ok;
    // The reference moves on only after full success. After a failure it stays as it was, so a
    // repeated Upload compares with the same state and builds the differences again.
    if (ok)
        auth.Snapshot();
    return ok;
}

// Fills the settings shared by both categories from one SHOW reply. The RADIUS keys are not among
// the values read.
bool TZELAuthCmd::LoadGlobal(TAuth& auth)
{
    if (!SendCommand("CONFIG AUTH SHOW"))
        return false;
    TSections& s = GetSections();
    auth.Advanced.Anonymised = s.ReadBool("CONFIG", "anonymised", false);
    auth.Advanced.RealBind = s.ReadBool("CONFIG", "realbind", false);
    auth.Advanced.UseDNS = s.ReadBool("CONFIG", "usedns", false);
    auth.Advanced.UserPriority = s.ReadBool("CONFIG", "userpriority", false);
    auth.WebPortal.Certificate = s.ReadString("CONFIG", "SslCertificate", "");
    // In Download these two states are provisional: LoadInterface runs afterwards and overwrites
    // each with the state key of its own reply.
    auth.Internal.AuthState = s.ReadBool("CONFIG", "InternalConfig", false);
    auth.External.AuthState = s.ReadBool("CONFIG", "ExternalConfig", false);
    // Reads a list stored as a count and numbered keys: number=2 reads CA_00 and CA_01. A count of
    // zero or a missing one leaves the list empty, and a missing key within the count adds an
    // empty name.
    const auto readList = [&](const char* section, std::vector<std::string>& list) {
        list.clear();
        const int number = s.ReadInteger(section, "number", 0);
        char key[16];
        for (int i = 0; i < number; ++i) {
            std::snprintf(key, sizeof key, "CA_%.2d", i);
            list.push_back(s.ReadString(section, key, ""));
        }
    };
    readList("CACustomlist", auth.WebPortal.CACustom);
    readList("CAVerifyList", auth.SSL.CAVerify);
    auth.Radius.Host = s.ReadString("radius", "host", "");
    auth.Radius.Port = s.ReadString("radius", "port", "");
    auth.Radius.BackupHost = s.ReadString("radius", "bhost", "");
    auth.Radius.BackupPort = s.ReadString("radius", "bport", "");
    auth.SSL.CRLTimeout = uint32_t(s.ReadInteger("ssl", "crltimeout", 0));
    auth.NTLM.Host = s.ReadString("ntlm", "ip_phost", "");
    auth.NTLM.NetbiosName = s.ReadString("ntlm", "netbios_phost", "");
    auth.NTLM.Domain = s.ReadString("ntlm", "domain", "");
    auth.NTLM.BackupHost = s.ReadString("ntlm", "ip_bhost", "");
    auth.NTLM.BackupNetbiosName = s.ReadString("ntlm", "netbios_bhost", "");
    auth.Kerberos.Domain = s.ReadString("kerberos", "domain", "");
    auth.Kerberos.Host = s.ReadString("kerberos", "pkdc_host", "");
    auth.Kerberos.Port = s.ReadString("kerberos", "pkdc_port", "");
    auth.Kerberos.BackupHost = s.ReadString("kerberos", "bkdc_host", "");
    auth.Kerberos.BackupPort = s.ReadString("kerberos", "bkdc_port", "");
    auth.SPNEGO.Principal = s.ReadString("spnego", "principal", "");
    auth.SPNEGO.Domain = s.ReadString("spnego", "domain", "");
    return true;
}

// Reads one category into i, with the same numbering as InterfaceLines. All values come from the
// CONFIG section of the reply.
bool TZELAuthCmd::LoadInterface(int category, TInterface& i)
{
    if (!SendCommand("CONFIG AUTH INTERFACE SHOW config=" + std::to_string(category)))
        return false;
    TSections& s = GetSections();
    const auto text = [&](const char* key) { return s.ReadString("CONFIG", key, ""); };
    const auto flag = [&](const char* key) { return s.ReadBool("CONFIG", key, false); };
    i.AuthState = flag("state");
    i.Enrolment.FormType = KeywordToEnrolmentType(text("EnrolFormType"), etNone);
    if (Session()->GetCommandVersion() >= 6)
        i.Enrolment.MailGroup = text("EnrolFormMail");
    else
        i.Enrolment.Mail = flag("EnrolFormMail");
    i.Advanced.MultipleUser = flag("MultipleUser");
    i.Advanced.UseCookie = KeywordToCookieMode(text("UseCookie"), cmNone);
    i.Advanced.OnlyOneLogin = flag("onlyonelogin");
    i.Password.UpdatePassword = KeywordToPasswordPolicy(text("updpwd"), ppNo);
    i.Password.PasswordExpire = uint16_t(s.ReadInteger("CONFIG", "PwdExpire", 0));
    i.Time.MinTime = s.ReadInteger("CONFIG", "mintime", 0);
    i.Time.MaxTime = s.ReadInteger("CONFIG", "maxtime", 0);
    i.Time.SsoTime = s.ReadInteger("CONFIG", "ssotime", 0);
    i.TimeRange.Action = KeywordToTimeRangeAction(text("Timerange"), traBlock);
    i.TimeRange.CalendarId = text("calendarId");
    i.Wpad = flag("wpad");
    // The bits are only ever added in the loop, so the set must start from zero or methods from an
    // earlier state would remain. Each method has a flag under its own word; flag takes a plain C
    // string, so the words in the table must be null-terminated.
    i.Methods.Allowed = 0;
    for (TAuthMethod m : {amSsl, amTransparentSsl, amSrp, amPlain, amSpnego, amRadius, amNtlm, amKerberos})
        if (flag(kAuthMethodWords[m].data()))
            i.Methods.Allowed |= MethodBit(m);
    const std::string defaultWord = text("default");
    TAuthMethod byDefault = KeywordToAuthMethod(defaultWord, amNone);
    // A default the appliance reports but this model does not accept is logged and replaced by
    // amNone, so the loaded model can differ from the reply here.
    if (IsForbiddenDefault(byDefault)) {
        DebugWriteLog("authmod", "default method " + defaultWord + " of category " + std::to_string(category) +
                                     " is not allowed as a default, taken as none", 0);
        byDefault = amNone;
    }
    i.Methods.SetDefaultMethod(byDefault);
    i.Methods.ProxyRedirect = KeywordToRedirectMethod(text("proxyredirect"), rmNone);
    return true;
}

// The model is cleared before reading, so after a false result it may be empty or partly filled,
// and no snapshot has been taken. The snapshot comes last, once all three reads have succeeded, so
// that a fresh model shows no differences.
bool TZELAuthCmd::Download(TAuth& auth)
{
    if (!auth.Reference)
        throw EAuthAssertion("download into a model without reference");
    auth.Clear();
    if (!LoadGlobal(auth) || !LoadInterface(0, auth.Internal) || !LoadInterface(1, auth.External))
        return false;
    auth.Snapshot();
    return true;
}

} // namespace OAuth
