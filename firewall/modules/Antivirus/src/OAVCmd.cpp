#include "firewall/modules/Antivirus/src/OAVCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/ZelSection.h"

namespace {

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

std::string Engine(const char* command, const TAV& engine)
{
    return std::string(command) + " config=" + std::to_string(engine.Index);
}

bool VirusServiceDiffers(const TSMTPService& edited, const TSMTPService* reference)
{
    return reference && (edited.VirusCode != reference->VirusCode || edited.VirusMessage != reference->VirusMessage);
}

bool Pop3Differs(const TAVServices& services)
{
    return services.Reference() && services.Pop3.MailAdvisory != services.Reference()->Pop3.MailAdvisory;
}

} // namespace

std::string TAVCmd::VirusServiceLine(const char* service, const TSMTPService& edited)
{
    return std::string("CONFIG ANTIVIRUS SERVICES ") + service + " viruscode=" + std::to_string(edited.VirusCode)
        + " virusmsg=" + QuoteCommandField("virusmsg", edited.VirusMessage);
}

std::string TAVCmd::Pop3Line(const TAVServices& services)
{
    return "CONFIG ANTIVIRUS SERVICES POP3 mailadvisory=" + QuoteCommandField("mailadvisory", services.Pop3.MailAdvisory);
}

bool TAVCmd::LoadList(TAVList& list)
{
    list.Engines.clear();
    if (!SendCommand("CONFIG ANTIVIRUS LIST"))
        return false;
    const size_t count = size_t(GetSections().GetSectionNames().Count());
    for (size_t i = 0; i < count && i <= 255; ++i)
        list.Engines.push_back(std::make_unique<TAV>(uint8_t(i), true));
    for (const auto& engine : list.Engines)
        LoadEngine(*engine);
    if (!LoadServices(list.Services))
        return false;
    list.Services.StoreReference();
    return true;
}

bool TAVCmd::LoadEngine(TAV& engine)
{
    if (!ShowEngine(engine))
        return false;
    engine.StoreReference();
    return true;
}

bool TAVCmd::ShowEngine(TAV& engine)
{
    if (!SendCommand(Engine("CONFIG ANTIVIRUS SHOW", engine)))
        return false;
    TSections& answer = GetSections();
    engine.Config.State = answer.ReadBool("Config", "State", false);
    engine.Config.Name = answer.ReadString("Config", "Name", "");
    engine.SetSolutionFromName();
    engine.Config.Version = answer.ReadString("Config", "Version", "");
    engine.Config.Selected = answer.ReadBool("Config", "Selected", false);
    engine.Advanced.PassOnFailed = answer.ReadBool("Config", "OnFailedPass", false);
    engine.DatabaseDate = answer.ReadDateTime("Base", "Date", "YYYY-MM-DD", "HH:NN:SS", 0);
    for (const TAVObjectFlag& flag : kAVObjectFlags) {
        engine.Objects.*flag.Field = answer.ReadBool("Objects", flag.Key, false);
        if (answer.ReadBool("Objects", std::string(flag.Key) + "_capa", false))
            engine.AddCapability(flag.Mask);
    }
    TAVProxies& proxies = engine.Proxies;
    proxies.HttpState = answer.ReadBool("Proxies", "HttpState", false);
    proxies.SmtpState = answer.ReadBool("Proxies", "SmtpState", false);
    proxies.Pop3State = answer.ReadBool("Proxies", "Pop3State", false);
    proxies.FtpState = answer.ReadBool("Proxies", "FtpState", false);
    proxies.HttpAV = answer.ReadString("Proxies", "HttpAV", "");
    proxies.SmtpAV = answer.ReadString("Proxies", "SmtpAV", "");
    proxies.Pop3AV = answer.ReadString("Proxies", "Pop3AV", "");
    proxies.FtpAV = answer.ReadString("Proxies", "FtpAV", "");
    return true;
}

bool TAVCmd::LoadServices(TAVServices& services)
{
    if (!SendCommand("CONFIG ANTIVIRUS SERVICES SHOW"))
        return false;
    TSections& answer = GetSections();
    services.Smtp.VirusCode = answer.ReadInteger("SMTP", "VirusCode", 0);
    services.Smtp.VirusMessage = answer.ReadString("SMTP", "VirusMsg", "");
    services.Pop3.MailAdvisory = answer.ReadString("POP3", "MailAdvisory", "");
    if (Session()->GetCommandVersion() > 6) {
        services.Ftp.VirusCode = answer.ReadInteger("FTP", "VirusCode", 0);
        services.Ftp.VirusMessage = answer.ReadString("FTP", "VirusMsg", "");
    }
    services.StoreReference();
    return true;
}

bool TAVCmd::SendAll(TAVList& list)
{
    Changed = false;
    // The service lines carry the typed texts: each is built before anything is sent.
    const TAVServices& services = list.Services;
    const TAVServices* reference = services.Reference();
    try {
        if (VirusServiceDiffers(services.Smtp, reference ? &reference->Smtp : nullptr))
            VirusServiceLine("SMTP", services.Smtp);
        if (Pop3Differs(services))
            Pop3Line(services);
        if (Session()->GetCommandVersion() >= 7 && VirusServiceDiffers(services.Ftp, reference ? &reference->Ftp : nullptr))
            VirusServiceLine("FTP", services.Ftp);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    for (const auto& engine : list.Engines)
        if (!SendEngine(*engine))
            return false;
    return SendSmtpService(list.Services) && SendPop3Service(list.Services)
        && (Session()->GetCommandVersion() < 7 || SendFtpService(list.Services)) && Activate();
}

bool TAVCmd::SendEngine(TAV& engine)
{
    if (Session()->GetCommandVersion() >= 6 && engine.Config.Selected && engine.Reference()
        && !engine.Reference()->Config.Selected && !Select(engine))
        return false;
    return SendObjects(engine) && SendState(engine) && SendAdvanced(engine);
}

bool TAVCmd::Select(TAV& engine)
{
    Changed = true;
    if (!SendCommand(Engine("CONFIG ANTIVIRUS SELECT", engine)))
        return false;
    engine.Reference()->Config.Selected = true;
    return true;
}

std::string TAVCmd::ObjectArguments(const TAV& engine)
{
    std::string arguments;
    const TAV* reference = engine.Reference();
    for (const TAVObjectFlag& flag : kAVObjectFlags) {
        const bool value = engine.Objects.*flag.Field;
        if (engine.Supports(flag.Mask) && reference && value != reference->Objects.*flag.Field)
            arguments += std::string(" ") + flag.CommandKey + "=" + OnOff(value);
    }
    return arguments;
}

bool TAVCmd::SendObjects(TAV& engine)
{
    const std::string arguments = ObjectArguments(engine);
    if (arguments.empty())
        return true;
    if (!SendCommand(Engine("CONFIG ANTIVIRUS OBJECTS", engine) + " " + arguments))
        return false;
    engine.Reference()->Objects = engine.Objects;
    Changed = true;
    return true;
}

bool TAVCmd::SendState(TAV& engine)
{
    if (!engine.Reference() || engine.Config.State == engine.Reference()->Config.State)
        return true;
    if (!SendCommand(Engine("CONFIG ANTIVIRUS STATE", engine) + " " + OnOff(engine.Config.State)))
        return false;
    engine.Reference()->Config.State = engine.Config.State;
    Changed = true;
    return true;
}

bool TAVCmd::SendAdvanced(TAV& engine)
{
    if (!engine.Reference() || engine.Advanced.PassOnFailed == engine.Reference()->Advanced.PassOnFailed)
        return true;
    if (!SendCommand(Engine("CONFIG ANTIVIRUS ADVANCED", engine) + " OnFailedPass=" + OnOff(engine.Advanced.PassOnFailed)))
        return false;
    engine.Reference()->Advanced = engine.Advanced;
    Changed = true;
    return true;
}

bool TAVCmd::SendVirusService(const char* service, TSMTPService& edited, TSMTPService* reference)
{
    if (!VirusServiceDiffers(edited, reference))
        return true;
    if (!SendBuiltCommand([&] { return VirusServiceLine(service, edited); }))
        return false;
    *reference = edited;
    Changed = true;
    return true;
}

bool TAVCmd::SendSmtpService(TAVServices& services)
{
    return SendVirusService("SMTP", services.Smtp, services.Reference() ? &services.Reference()->Smtp : nullptr);
}

bool TAVCmd::SendPop3Service(TAVServices& services)
{
    if (!Pop3Differs(services))
        return true;
    if (!SendBuiltCommand([&] { return Pop3Line(services); }))
        return false;
    services.Reference()->Pop3 = services.Pop3;
    Changed = true;
    return true;
}

bool TAVCmd::SendFtpService(TAVServices& services)
{
    return SendVirusService("FTP", services.Ftp, services.Reference() ? &services.Reference()->Ftp : nullptr);
}

bool TAVCmd::Activate()
{
    return !Changed || SendCommand("CONFIG ANTIVIRUS ACTIVATE");
}

bool TAVCmd::Cleanup(TAV& engine)
{
    return SendCommand(Engine("CONFIG ANTIVIRUS CLEANUP", engine));
}
