#include "firewall/modules/Antivirus/src/OAntivirus.h"

#include <array>
#include <strings.h>

namespace {

constexpr std::array<const char*, 5> kFrequencies { "", "continuous", "daily", "weekly", "monthly" };
constexpr std::array<const char*, 8> kDays { "", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
constexpr std::array<const char*, 3> kProtocols { "FTP", "HTTP", "HTTPS" };

template <size_t N>
int IndexOfWord(const std::array<const char*, N>& table, const std::string& text)
{
    for (size_t i = 0; i < N; ++i)
        if (strcasecmp(table[i], text.c_str()) == 0)
            return int(i);
    return -1;
}

} // namespace

TUdFreq StrToTUdFreq(const std::string& text)
{
    const int index = IndexOfWord(kFrequencies, text);
    if (index < 0)
        throw EAVInvalidCast("StrToTUdFreq conversion error: " + text);
    return TUdFreq(index);
}

TUdDay StrToTUdDay(const std::string& text)
{
    const int index = IndexOfWord(kDays, text);
    if (index < 0)
        throw EAVInvalidCast("StrToTUdDay conversion error: " + text);
    return TUdDay(index);
}

const char* TUdFreqText(TUdFreq frequency)
{
    return kFrequencies.at(size_t(frequency));
}

const char* TUdDayText(TUdDay day)
{
    return kDays.at(size_t(day));
}

uint8_t StrToServerProtocol(const std::string& text, uint8_t defaultProtocol)
{
    const int index = IndexOfWord(kProtocols, text);
    return index < 0 ? defaultProtocol : uint8_t(index);
}

const char* ServerProtocolText(uint8_t protocol)
{
    return kProtocols.at(protocol < kProtocols.size() ? protocol : uint8_t(kServerFtp));
}

bool TAVPUpdateSchedulerConfig::Equals(const TAVPUpdateSchedulerConfig& other) const
{
    return Active == other.Active && Time == other.Time && Frequency == other.Frequency && Day == other.Day
        && MonthDay == other.MonthDay;
}

bool TAVPUpdateServerItem::Equals(const TAVPUpdateServerItem& other) const
{
    return SameServer(other) && Name == other.Name && Path == other.Path && Credentials.Equals(other.Credentials);
}

bool TAVPUpdateServerItem::SameServer(const TAVPUpdateServerItem& other) const
{
    return Protocol == other.Protocol && Service == other.Service && Host == other.Host;
}

void TAVPUpdateServerList::Add(const TAVPUpdateServerItem& item)
{
    if (Count() >= MaxCount)
        throw EMaxServerError();
    items_.push_back(item);
}

bool TAVPUpdateServerList::Equals(const TAVPUpdateServerList& other) const
{
    if (Count() != other.Count())
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!Items(i).Equals(other.Items(i)))
            return false;
    return true;
}

int TAVPUpdateServerList::IndexOf(const TAVPUpdateServerItem& item, int from) const
{
    for (int i = std::max(from, 0); i < Count(); ++i)
        if (Items(i).Equals(item))
            return i;
    return -1;
}

void TAVPUpdateServerList::Move(int from, int to)
{
    TAVPUpdateServerItem item = items_.at(size_t(from));
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
}

TAVPConfig::TAVPConfig(bool withReference)
    : reference_(withReference ? std::make_unique<TAVPConfig>(false) : nullptr)
{
}

void TAVPConfig::StoreReference()
{
    if (!reference_)
        return;
    TAVPConfig& r = *reference_;
    r.Installed = Installed;
    r.BaseInstalled = BaseInstalled;
    r.PassOnFailed = PassOnFailed;
    r.Updater = Updater;
    r.AnalyzedObjects = AnalyzedObjects;
    r.Scheduler = Scheduler;
    r.UpdateServers = UpdateServers;
    r.Services = Services;
}

void TAVPConfig::StoreFullReference()
{
    if (reference_)
        reference_->Enabled = Enabled;
    StoreReference();
}

bool TAVPConfig::ServersChanged() const
{
    return reference_ && !UpdateServers.Equals(reference_->UpdateServers);
}

bool TAVPConfig::FilesChanged() const
{
    return reference_ && !AnalyzedObjects.Equals(reference_->AnalyzedObjects);
}

bool TAVPConfig::ScheduleChanged() const
{
    return reference_ && !Scheduler.Equals(reference_->Scheduler);
}

bool TAVPConfig::SmtpChanged() const
{
    return reference_
        && (Services.SmtpVirusCode != reference_->Services.SmtpVirusCode
            || Services.SmtpVirusMessage != reference_->Services.SmtpVirusMessage);
}

bool TAVPConfig::Pop3Changed() const
{
    return reference_ && Services.Pop3MailAdvisory != reference_->Services.Pop3MailAdvisory;
}
