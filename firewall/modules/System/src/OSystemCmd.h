#pragma once

// The system commands of an appliance: its properties, partitions, date and
// time zone, reboot, halt and alarm LEDs, and the decoders of their answers.
// A command given an answer handler is queued with the command's identifier
// and the answer reaches the handler; without one it is sent and waited for.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "commonlib/ZelDateTime.h"

#include <cstdint>
#include <string>

struct TFirewallProperties;

// What "SYSTEM CLONE" tells of the partitions.
struct TSystemClone {
    uint8_t Partition = 0; // 0 none, 1 main, 2 backup: the one running
    std::string OtherVersion; // the firmware of the other partition
    TDateTime LastSave = 0; // the last copy to the other partition; 0 unknown
};

// What "SYSTEM TIMEZONE GET" tells: the zone's region and place, and the offset from GMT ("+0100").
struct TSystemTimeZone {
    std::string Region, City, Offset;
};

class TSystemCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;
    static constexpr int32_t kDomain = 5;
    int32_t GetDomain() const override { return kDomain; }

    // Command numbers within the domain.
    enum : int32_t { cmdProperty = 2, cmdClone = 3, cmdCloneDump = 4, cmdReboot = 6, cmdDate = 10, cmdTimeZone = 14 };

    bool Property(TModuleCallback callback);
    bool Clone(TModuleCallback callback);
    // kind 0: the running partition copied to the other one; otherwise the boot sectors.
    bool CloneDump(uint8_t kind, TModuleCallback callback);
    bool Reboot(TModuleCallback callback);
    bool Halt();
    bool ClearLed();
    bool Date(TModuleCallback callback);
    bool TimeZone(TModuleCallback callback);

    // The command line of a partition copy for the session's command version.
    static std::string CloneDumpLine(uint8_t kind, TCommandVersion version);

    // Decoders of the last answer (its "Result" section); they send nothing.
    static TFirewallProperties DecodeProperties(TSections& answer);
    static TSystemClone DecodeClone(TSections& answer);
    // 0 when the answer holds no valid date.
    static TDateTime DecodeDate(TSections& answer);
    static TSystemTimeZone DecodeTimeZone(TSections& answer);

private:
    // Queued with the handler, or sent and waited for without one.
    bool Send(const std::string& line, int32_t number, TModuleCallback callback);
};
