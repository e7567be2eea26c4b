#include "firewall/modules/Antivirus/src/OAV.h"

#include <strings.h>

const TAVObjectFlag kAVObjectFlags[5] = {
    { "ScanArchives", 0x0101, "scanarchives", &TAVObjects::ScanArchives },
    { "ScanOLE", 0x0102, "scanole", &TAVObjects::ScanOLE },
    { "ScanPacked", 0x0104, "scanpacked", &TAVObjects::ScanPacked },
    { "BlockEncrypted", 0x0108, "blockencrypted", &TAVObjects::BlockEncrypted },
    { "BlockUnsupported", 0x0110, "blockunsupported", &TAVObjects::BlockUnsupported },
};

bool TAVObjects::Equals(const TAVObjects& other) const
{
    for (const TAVObjectFlag& flag : kAVObjectFlags)
        if (this->*flag.Field != other.*flag.Field)
            return false;
    return true;
}

bool TAVProxies::Equals(const TAVProxies& other) const
{
    return HttpState == other.HttpState && SmtpState == other.SmtpState && Pop3State == other.Pop3State
        && FtpState == other.FtpState && HttpAV == other.HttpAV && SmtpAV == other.SmtpAV && Pop3AV == other.Pop3AV
        && FtpAV == other.FtpAV;
}

TAV::TAV(uint8_t index, bool withReference)
    : Index(index)
    , reference_(withReference ? std::make_unique<TAV>(index, false) : nullptr)
{
}

void TAV::SetSolutionFromName()
{
    static const char* const names[] = { "", "clamav", "kaspersky", "nod32" };
    for (uint8_t code = 0; code < 4; ++code)
        if (strcasecmp(names[code], Config.Name.c_str()) == 0) {
            Solution = code;
            return;
        }
}

void TAV::Assign(const TAV& other)
{
    Config = other.Config;
    DatabaseDate = other.DatabaseDate;
    Objects = other.Objects;
    Advanced = other.Advanced;
    Proxies = other.Proxies;
    Capabilities = other.Capabilities;
    Index = other.Index;
    Solution = other.Solution;
}

bool TAV::Equals(const TAV* other) const
{
    return other && Config.State == other->Config.State && Config.Selected == other->Config.Selected
        && Objects.Equals(other->Objects) && Proxies.Equals(other->Proxies)
        && Advanced.PassOnFailed == other->Advanced.PassOnFailed;
}

void TAV::StoreReference()
{
    if (reference_)
        reference_->Assign(*this);
}

TAVServices::TAVServices(bool withReference)
    : reference_(withReference ? std::make_unique<TAVServices>(false) : nullptr)
{
}

void TAVServices::Assign(const TAVServices& other)
{
    Smtp = other.Smtp;
    Pop3 = other.Pop3;
    Ftp = other.Ftp;
}

bool TAVServices::Equals(const TAVServices& other) const
{
    return Pop3.MailAdvisory == other.Pop3.MailAdvisory && Smtp.VirusCode == other.Smtp.VirusCode
        && Smtp.VirusMessage == other.Smtp.VirusMessage && Ftp.VirusCode == other.Ftp.VirusCode
        && Ftp.VirusMessage == other.Ftp.VirusMessage;
}

void TAVServices::StoreReference()
{
    if (reference_)
        reference_->Assign(*this);
}

TAV* TAVList::GetSelected() const
{
    for (const auto& engine : Engines)
        if (engine->Config.Selected)
            return engine.get();
    return nullptr;
}
