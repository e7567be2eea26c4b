#pragma once

// The command builder of the vulnerability-management settings: reads the
// whole configuration ("CONFIG PVM ...") and keeps a copy of what it read,
// then writes back only what changed and activates it; a failure stops the
// save and cancels the activation.

#include "firewall/modules/PVM/src/ORvaContainers.h"

#include "firewall/modules/src/OCmdDomain.h"

#include <stdexcept>
#include <string>

// An answer the reading cannot use (an identifier that is no number); it
// names the line.
class ERvaAnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TRvaCmd : public TCommandDomain {
public:
    explicit TRvaCmd(TFirewallSession* session);

    // The configuration as last read (and the profiles as last saved).
    TRvaConfigutation Stored;

    // False at the first command that fails, or (shown) at an answer that
    // cannot be read; Stored changes only when everything was read.
    bool ReadConfiguration(TRvaConfigutation& config);
    // Sends the differences from Stored, then activates; nothing for none.
    bool SaveConfiguration(const TRvaConfigutation& config);

    bool Activate(bool cancel);
    bool ReadVulnerabilities(TRvaConfigutation& config);
    bool ReadFamilies(TRvaConfigutation& config);
    bool ReadSeverities(TRvaConfigutation& config);
    bool ReadState(TRvaConfigutation& config);
    bool WriteState(bool state);
    bool ReadTimeout(TRvaConfigutation& config);
    bool WriteTimeout(int32_t days);
    bool ReadHosts(TRvaConfigutation& config);
    bool ClearIncludedHosts();
    bool AddIncludedHost(const TRvaHostIncludedInformation& line);
    bool ClearExcludedHosts();
    bool AddExcludedHost(const TRvaHostExludedInformation& entry);
    bool ReadProfileList(TRvaProfileList& profiles);
    bool CreateProfile(const std::string& name, const std::string& comment);
    bool UpdateProfile(const std::string& name, const std::string& comment);
    bool RemoveProfile(const std::string& name);
    bool ReadProfile(TRvaProfile& profile);
    bool AddProfileLine(const std::string& profile, const TRvaProfileInformation& line);
    bool UpdateProfileLine(const std::string& profile, const TRvaProfileInformation& line);
    bool RemoveProfileLine(const std::string& profile, int32_t lineId);
    bool AddProfileVuln(const std::string& profile, int32_t lineId, int32_t pvmId);
    bool ClearProfileVulns(const std::string& profile, int32_t lineId);
    bool ReadProfileVulns(const std::string& profile, int32_t lineId, TRvaProfileVulnList& list);

    // The catalogue lines of a "DATA VULN" answer appended to list.
    static void DecodeVulnerabilities(TSections& answer, TRvaVulnList& list);
    // Days from the seconds of "EventTTL", to the nearest day, halves to the even one.
    static int32_t DaysOfSeconds(int64_t seconds);
    // The arguments of a rule in "LINE ADD" and "LINE UPDATE".
    static std::string RuleArguments(const std::string& profile, const TRvaProfileInformation& line);
    // The lines of the hosts and of a profile's creation or update ("CREATE",
    // "UPDATE"); ECommandValueError, naming the field, for a value that
    // cannot travel.
    static std::string IncludedHostLine(const TRvaHostIncludedInformation& line);
    static std::string ExcludedHostLine(const TRvaHostExludedInformation& entry);
    static std::string ProfileLine(const char* verb, const std::string& name, const std::string& comment);

private:
    bool SaveProfiles(const TRvaProfileList& edited);
    bool SendLine(const char* verb, const std::string& profile, const TRvaProfileInformation& line);
    bool AddProfileVulns(const std::string& profile, const TRvaProfileInformation& line);
};
