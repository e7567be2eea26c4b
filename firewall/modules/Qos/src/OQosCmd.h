#pragma once

// The command builder of an appliance's QoS settings: the drop policies,
// the bandwidth reference, the queues and the filter slots that use them,
// read into a QoS configuration; the changes written back one line each and
// activated.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/rules/OQos.h"

#include <string>

class TSlotConfig;

// What a load reads: everything with the slots that use each queue looked
// up in the appliance's filter slot lists, everything with placeholder
// slots (their numbers only), or the queue list alone.
enum TQosLoadMode : uint8_t { cmFull = 0, cmMedium = 1, cmMinimal = 2 };

class TZelCmdQos : public TCommandDomain {
public:
    static constexpr int32_t kDomain = 23;
    static constexpr int32_t kActivateIndex = 1;
    static constexpr int32_t kSetIndex = 4;
    static constexpr int32_t kListIndex = 5;
    static constexpr int32_t kAddIndex = 7;
    static constexpr int32_t kRemoveIndex = 8;

    using TCommandDomain::TCommandDomain;
    int32_t GetDomain() const override { return kDomain; }

    // Clears the configuration, then reads what the mode asks, stopping at
    // the first failure. The caller commits the reference copy afterwards.
    // A malformed queue entry raises std::runtime_error.
    bool Load(TQosConfig& config, TQosLoadMode mode);
    bool ReadDropPolicies(TQosConfig& config);
    bool ReadGeneral(TQosConfig& config);
    bool ReadQIdList(TQosConfig& config);
    // Appends the queues of a list answer in the form of the session's
    // command version.
    void DecodeQIdList(TQosConfig& config, TSections& answer);
    // The slots that use each queue; resolve: looked up in the filter slot
    // lists of the appliance (read first), else placeholders by number.
    bool ReadUsage(TQosConfig& config, bool resolve);
    bool ListFilterSlots(TSlotConfig& slotList, uint8_t scope);

    // Sends what the flags and the difference lists of the configuration
    // show, then activates ("cancel" after a failed write); stops at the
    // first failure.
    bool WriteConfig(TQosConfig& config);
    bool QIdAppend(const std::vector<TQosId*>& queues, bool update);
    bool QIdDelete(const std::vector<TQosId*>& queues);
    bool UpdateQIdList(TQosConfig& config);
    // The line of ActivateLine; nothing below command version 4.
    bool Activate(bool cancel);
    // "CONFIG OBJECT QOS ACTIVATE " followed by "cancel" or nothing (the
    // session's protocol trims the blank off before it goes out).
    static std::string ActivateLine(bool cancel);

    // Queued with their identifiers; the handler gets the answer.
    bool ActivateNotify(const TAnswerHandler& onAnswer);
    bool SetGeneralNotify(const TQosConfig& config, const TAnswerHandler& onAnswer);
    bool ListNotify(const TAnswerHandler& onAnswer);
    bool AddNotify(const TQosId& queue, bool update, const TAnswerHandler& onAnswer);
    bool RemoveNotify(const TQosId& queue, bool force, const TAnswerHandler& onAnswer);

    // The ADD line of a queue; ECommandValueError for a name or comment
    // that cannot travel between double quotes (quote, TAB, CR, LF).
    static std::string AddLine(const TQosId& queue, bool update);
    static std::string RemoveLine(const TQosId& queue, bool force);

private:
    bool SendQueued(const std::function<std::string()>& make, int32_t index, const TAnswerHandler& onAnswer);
};
