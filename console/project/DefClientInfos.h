#pragma once

// What the information command reports of an appliance: its live status
// (alarm counters, status levels, details) and one answer's information.

#include "commonlib/ZelDateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// A percentage and the raw value of one status detail.
struct TStatusDetail {
    int32_t Percent = 0;
    int32_t Raw = 0;
    bool operator==(const TStatusDetail&) const = default;
};

// "a/b": a × 100 / b rounded to the nearest integer (halves to even), and a; both 0 when b ≤ 0
// or the text does not split into exactly two parts at "/" (a part that is
// not a number counts as 0).
TStatusDetail ParseStatusDetail(std::string_view text);

// The live status of a client.
class TClientStatus {
public:
    enum TSystemDetail { sdLog, sdCPU, sdHA, sdEthernet, sdDaemon };
    enum TSecurityDetail { sdMinorAlarm, sdMajorAlarm, sdZELMemory };

    TClientStatus() { Clear(); }
    void Clear();

    // "level/maximum"; the level is the integer before the first "/" (0 when
    // the "/" is missing or first, or the text is not a number).
    void SetSecurityStatus(const std::string& text);
    void SetSystemStatus(const std::string& text);
    const std::string& SecurityStatus() const { return securityText_; }
    const std::string& SystemStatus() const { return systemText_; }
    int32_t SecurityLevel() const { return securityLevel_; }
    int32_t SystemLevel() const { return systemLevel_; }

    // The appliance's latest alarm identifiers, fed on every poll.
    void SetCurrentMajorId(int64_t id) { SetCurrentId(id, major_); }
    void SetCurrentMinorId(int64_t id) { SetCurrentId(id, minor_); }
    int64_t CurrentMajorId() const { return major_.current; }
    int64_t CurrentMinorId() const { return minor_.current; }
    // The new-alarm counts of appliances that report counts instead of identifiers.
    void SetNewAlarms(int32_t major, int32_t minor);
    int32_t NewMajorAlarms() const { return major_.fresh; }
    int32_t NewMinorAlarms() const { return minor_.fresh; }
    int64_t MajorReference() const { return major_.reference; }
    int64_t MinorReference() const { return minor_.reference; }
    // Alarms since the last acknowledgement; 0 while the boot date is unknown
    // or no reference is set.
    int64_t UnackedMajorAlarms() const { return Unacked(major_); }
    int64_t UnackedMinorAlarms() const { return Unacked(minor_); }
    // Both references := the current identifiers.
    void Acknowledge();
    // Both references := -1 (the appliance rebooted).
    void Reset();

    TDateTime BootDate = 0;        // 0: unknown
    TDateTime ApplianceDate = 0;
    std::array<TStatusDetail, 5> SystemDetails{};     // by TSystemDetail
    std::array<TStatusDetail, 3> SecurityDetails{};   // by TSecurityDetail

private:
    struct TAlarmCounter {
        int64_t current = 0;
        int64_t reference = -1;
        int32_t fresh = 0;
    };
    void SetCurrentId(int64_t id, TAlarmCounter& counter);
    int64_t Unacked(const TAlarmCounter& counter) const;

    std::string securityText_, systemText_;
    int32_t securityLevel_ = 0, systemLevel_ = 0;
    TAlarmCounter major_, minor_;
};

// One answer of the information command.
struct TClientInfos {
    enum THAFlag : uint8_t { haPeerKnown = 1, haPeerUnavailable = 2, haOn = 4, haOff = 8 };

    void Clear() { *this = TClientInfos(); }

    std::string Serial;
    std::string Firmware;
    uint8_t Branding = 0;
    uint8_t Model = 0;
    TDateTime GMTBootDate = 0;
    TDateTime GMTDate = 0;
    std::string GMTOffset;
    uint8_t HAFlags = 0;
    std::string PeerSerial;
    std::string PeerFirmware;
    std::string PeerOtherPartitionFirmware;
    uint8_t CurrentPartition = 0;   // 0 none, 1 main, 2 backup
    std::string OtherPartitionVersion;
    TDateTime LastSaveToOtherPartition = 0;
    std::string ProductModel;
};
