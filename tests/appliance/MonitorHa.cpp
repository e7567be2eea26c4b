/*
 * Answers high-availability commands from one of three sources. A loaded firmware case comes
 * first; otherwise the command version picks the older or the newer built-in answers. The setters
 * change flags that these answers read, and one mutex guards them all. answer() takes the lock and
 * holds it while the chosen helper runs, so a reply never mixes states from before and after a
 * setter call.
 */
#include "tests/appliance/MonitorHa.h"

namespace appliance {

namespace {

constexpr const char* kCodeNotActivated = "01700200";
constexpr const char* kCodeRebootNeeded = "01800b00";

} // namespace

std::optional<AnswerLines> MonitorHa::answer(const std::string& command)
{
    std::lock_guard lock(mutex_);
    // A loaded case takes over completely: a command it lacks gives nullopt rather than a built-in
    // answer, and the flags and the version no longer matter.
    if (case_)
        return fromCase(command);
    // Version 7 is the last with the older forms; 8 already gets the newer ones.
    return commandVersion_ <= 7 ? older(command) : newer(command);
}

// Must be called with mutex_ held, and must not lock it again, as std::mutex is not recursive. The
// same goes for newer and fromCase.
std::optional<AnswerLines> MonitorHa::older(const std::string& command) const
{
    if (command == "ha state") {
        // The flag affects this command alone; "config ha show" and "ha info" still answer as if
        // HA ran.
        if (!activated_)
            return singleLine(200, kCodeNotActivated, "HA not running");
        return withBody(101, "Begin", {"[Result]", "State=1"});
    }
    if (command == "config ha show")
        return withBody(101, "Begin",
                        {"[Global]", "Sync=1", "Timeout=30", std::string("Initialized=") + (initialized_ ? "1" : "0"),
                         "PassiveUpdateAllowed=1", "PassiveUpdate=0", "SendARP=1", "SendARPPeriod=30", "BackupLink=1",
                         "[Communication]", "Interface=dmz2", "MasterIP=10.255.0.1", "SlaveIP=10.255.0.2",
                         "Interface2=dmz3", "MasterIP2=10.254.0.1", "SlaveIP2=10.254.0.2", "[HeartBeat]",
                         "BackupLink=1", "Limit=3", "FailoverPeriod=10"});
    if (command == "ha peerproperty") {
        if (rebootNeeded_)
            return singleLine(200, kCodeRebootNeeded, "Reboot needed");
        return withBody(101, "Begin",
                        {"[Result]", "Model=EMU-500", "Version=7.1.3", "SystemID=U50XXA0000002",
                         "Active=backup", "BackupVersion=N/A", "Date=2026-11-30 22:15:00", "Boot=main"});
    }
    if (command == "ha info")
        return withBody(101, "Begin",
                        {"[Result]", "State=Active", "Quality=100", "Sync=1", "HA=1", "ZELSessionsSend=1200",
                         "ZELSessionsRecv=15", "LastLinkDuration=3600", "CurrentLinkDuration=86400",
                         "LastPingFailed=2026-12-01 03:00:00", "Heartbeat=0"});
    if (command == "ha info peer") {
        // With the peer away, only this command fails; "ha peerproperty" depends on the reboot
        // flag instead.
        if (!peerPresent_)
            return singleLine(200, kCodeError, "Peer unreachable");
        return withBody(101, "Begin", {"[Result]", "State=Passive", "Quality=90", "Sync=1", "HA=1"});
    }
    return std::nullopt;
}

// Of the flags, only initialized_ counts here; the activation, reboot and peer settings change
// nothing from version 8 on.
std::optional<AnswerLines> MonitorHa::newer(const std::string& command) const
{
    if (command == "config ha show")
        return withBody(101, "Begin",
                        {"[Global]", "state=1", std::string("initialized=") + (initialized_ ? "1" : "0"), "timeout=30",
                         "Forward=Hosts", "waitingPeerTimeout=60", "purgeArp=0", "sendArp=1", "sendArpPeriod=30",
                         "[Communication]", "interface=dmz2", "interface2=dmz3", "[Weights]", "dmz2=2", "dmz3=1"});
    // The members differ on purpose-built points a reader must cope with: the second section name
    // is in lower case and has fewer fields, and the third holds nothing but reply=0. Key spelling
    // is mixed too, as in "Forced" beside "mode".
    if (command == "ha info")
        return withBody(101, "Begin",
                        {"[Cluster]", "FileSyncPossible=1", "ConnectionSyncPossible=1", "NormalClusterBalancing=1",
                         "[U50XXA0000001]", "reply=1", "model=EMU-500", "version=9.1.2", "supervisor=1",
                         "mode=active", "Forced=no", "quality=100", "priority=50", "uptime=86400", "state=running",
                         "BackupActive=main", "BackupVersion=9.0.4", "ip=10.255.0.1", "link=Ok",
                         "LinkStatusChanged=2026-12-01 03:00:00", "backupip=10.254.0.1", "backuplink=Failing",
                         "[u50xxa0000002]", "reply=1", "model=EMU-500", "version=9.1.2", "mode=passive",
                         "state=WAITING PEER", "ip=10.255.0.2", "link=Ok", "[U50XXA0000003]", "reply=0"});
    if (command == "ha checksync")
        return withBody(101, "Begin", {"[Result]", "sync=1", "lastConfigSync=2026-12-01 02:00:00"});
    return std::nullopt;
}

void MonitorHa::setCommandVersion(int version)
{
    std::lock_guard lock(mutex_);
    commandVersion_ = version;
}

void MonitorHa::setActivated(bool activated)
{
    std::lock_guard lock(mutex_);
    activated_ = activated;
}

void MonitorHa::setInitialized(bool initialized)
{
    std::lock_guard lock(mutex_);
    initialized_ = initialized;
}

void MonitorHa::setRebootNeeded(bool needed)
{
    std::lock_guard lock(mutex_);
    rebootNeeded_ = needed;
}

void MonitorHa::setPeerPresent(bool present)
{
    std::lock_guard lock(mutex_);
    peerPresent_ = present;
}

} // namespace appliance
