#pragma once

// The settings of the older, embedded antivirus engine ("CONFIG AVP"): its
// state, the kinds of files it analyses, the update servers and schedule of
// its virus database, the virus messages of the mail services and the last
// update's report. A configuration keeps a reference copy of what the
// appliance holds, so that a send emits only what differs.

#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Update frequency: none, "continuous", "daily", "weekly", "monthly".
enum class TUdFreq : uint8_t { None, Continuous, Daily, Weekly, Monthly };
// Weekday of a weekly update: none, "Mon" to "Sun".
enum class TUdDay : uint8_t { None, Mon, Tue, Wed, Thu, Fri, Sat, Sun };

// Protocols of an update server, as the appliance spells them.
enum : uint8_t { kServerFtp = 0, kServerHttp = 1, kServerHttps = 2 };

class EAntivirusError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A frequency or day word outside its table.
class EAVInvalidCast : public EAntivirusError {
public:
    using EAntivirusError::EAntivirusError;
};
// A server beyond the list's capacity.
class EMaxServerError : public std::runtime_error {
public:
    EMaxServerError() : std::runtime_error("Max server limit reached") {}
};

// The index of the word in its table ignoring case, an empty word giving 0;
// EAVInvalidCast for any other word.
TUdFreq StrToTUdFreq(const std::string& text);
TUdDay StrToTUdDay(const std::string& text);
const char* TUdFreqText(TUdFreq frequency);
const char* TUdDayText(TUdDay day);
// "FTP", "HTTP" or "HTTPS" ignoring case, else defaultProtocol.
uint8_t StrToServerProtocol(const std::string& text, uint8_t defaultProtocol);
const char* ServerProtocolText(uint8_t protocol);

struct TUserPassword {
    std::string User;
    std::string Password; // kept in memory only
    bool Anonymous = false; // no credentials are used
    bool Equals(const TUserPassword& other) const
    {
        return User == other.User && Password == other.Password && Anonymous == other.Anonymous;
    }
};

struct TAVPUpdaterProxyConfig : TUserPassword {};

struct TAVPUpdaterConfig {
    bool PassiveFtp = false;
    TAVPUpdaterProxyConfig Proxy;
    TStringList Report; // the last update report
    bool Randomize = false;
    bool UpdateRunning = false; // a database download runs on the appliance
    TDateTime LastUpdate = 0;
    bool LastUpdateSucceeded = false;
    bool ForceUpdate = false;
    bool ReplaceAll = false;
};

struct TAVPAnalyzedObjectConfig {
    bool SelfExtArchives = false;
    bool Packed = false;
    bool Archives = false;
    bool Equals(const TAVPAnalyzedObjectConfig& other) const
    {
        return SelfExtArchives == other.SelfExtArchives && Packed == other.Packed && Archives == other.Archives;
    }
};

struct TAVPUpdateSchedulerConfig {
    bool Active = false;
    TDateTime Time = 0; // hour and minute only
    TUdDay Day = TUdDay::None;
    TUdFreq Frequency = TUdFreq::None;
    uint8_t MonthDay = 1;
    bool Equals(const TAVPUpdateSchedulerConfig& other) const;
};

struct TAVPUpdateServerItem {
    uint8_t Protocol = kServerFtp;
    std::string Host;
    std::string Path;
    TUserPassword Credentials { {}, {}, true };
    std::string Service = "ftp";
    std::string Name; // as the appliance lists it; empty for a new server

    // Every field, credentials included.
    bool Equals(const TAVPUpdateServerItem& other) const;
    // The appliance's key of a server: protocol, service and host.
    bool SameServer(const TAVPUpdateServerItem& other) const;
};

class TAVPUpdateServerList {
public:
    static constexpr int MaxCount = 10;

    // EMaxServerError when the list is full.
    void Add(const TAVPUpdateServerItem& item);
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const TAVPUpdateServerItem& Items(int index) const { return items_.at(size_t(index)); }
    TAVPUpdateServerItem& Items(int index) { return items_.at(size_t(index)); }
    bool Equals(const TAVPUpdateServerList& other) const;
    // The first index from `from` whose item equals item; -1 when none.
    int IndexOf(const TAVPUpdateServerItem& item, int from = 0) const;
    void Move(int from, int to);
    void Delete(int index) { items_.erase(items_.begin() + index); }

private:
    std::vector<TAVPUpdateServerItem> items_;
};

struct TAVPServices {
    int32_t SmtpVirusCode = 0;
    std::string SmtpVirusMessage;
    std::string Pop3MailAdvisory;
};

class TAVPConfig {
public:
    explicit TAVPConfig(bool withReference);

    bool Installed = false;
    bool BaseInstalled = false;
    TAVPUpdaterConfig Updater;
    TAVPAnalyzedObjectConfig AnalyzedObjects;
    TAVPUpdateSchedulerConfig Scheduler;
    TAVPUpdateServerList UpdateServers;
    bool Enabled = false;
    bool PassOnFailed = false;
    TAVPServices Services;

    // Null for a reference itself.
    TAVPConfig* Reference() const { return reference_.get(); }
    // Everything but Enabled into the reference; the full one with it.
    void StoreReference();
    void StoreFullReference();
    bool ServersChanged() const;
    bool FilesChanged() const;
    bool ScheduleChanged() const;
    bool SmtpChanged() const;
    bool Pop3Changed() const;

private:
    std::unique_ptr<TAVPConfig> reference_;
};
