#pragma once

// The check of a whole IPsec slot before it is sent: every rule of every
// tunnel, proposal and policy, all failures reported at once, each line
// naming its tunnel and, where it applies, its proposal or policy.

#include "firewall/modules/Vpn/src/VPNObj.h"
#include "firewall/modules/Vpn/src/ZelBTree.h"

#include <optional>
#include <string>
#include <vector>

class TFirewallSession;
class TStaticKeyConfig;

// The four lists the editor offers: the algorithms of each phase.
struct TVpnAlgorithmTables {
    std::vector<T_VPN_ALGO> Phase1Hash, Phase1Enc, Phase2Auth, Phase2Enc;
};
TVpnAlgorithmTables AlgorithmTables(const TVpnAlgorithms& algorithms);
// Null when the list has no such algorithm.
const T_VPN_ALGO* AlgorithmById(const std::vector<T_VPN_ALGO>& list, int id);
const T_VPN_ALGO* AlgorithmByName(const std::vector<T_VPN_ALGO>& list, const std::string& name);
// min, min+step, ... up to max; only min with a step of 0.
std::vector<int> KeyLengths(const T_VPN_ALGO& algorithm);
// "id/strength" split at "/": the pieces that are whole numbers.
struct TAlgorithmRef {
    std::optional<int> Id, Strength;
    int Parts = 0;
};
TAlgorithmRef ParseAlgorithmRef(const std::string& text);

// What the check and the pages ask of the appliance's objects and
// interfaces.
class IVpnObjects {
public:
    virtual ~IVpnObjects() = default;
    virtual bool IsHost(const std::string& name) = 0;
    virtual bool IsNetwork(const std::string& name) = 0;
    virtual bool IsGroup(const std::string& name) = 0;
    // A name of the appliance's own interfaces (special names: also
    // "Firewall_dialups" and Any).
    virtual bool IsLocalEnd(const std::string& name, bool specialNames) = 0;
};

// The session's objects: with command version 1 through the objects
// module, otherwise the session's object list.
class TSessionVpnObjects : public IVpnObjects {
public:
    explicit TSessionVpnObjects(TFirewallSession& session)
        : session_(session)
    {
    }
    bool IsHost(const std::string& name) override;
    bool IsNetwork(const std::string& name) override;
    bool IsGroup(const std::string& name) override;
    bool IsLocalEnd(const std::string& name, bool specialNames) override;

private:
    TFirewallSession& session_;
};

struct TVpnCheckContext {
    const TVpnAlgorithmTables& Algorithms;
    const TStaticKeyConfig& StaticKeys;
    IVpnObjects& Objects;
    int CommandVersion = 0;
    bool Keelgate = false;
    int SlotNumber = 0;
};

struct TVpnCheckReport {
    bool Ok = true;
    // One line per failure, in the order of the rules.
    std::vector<std::string> Lines;
    // Shown at once in boxes of their own (a manual tunnel's Any peer).
    std::vector<std::string> Separate;
    // The heading and every line, each after a carriage return.
    std::string Text() const;
};

TVpnCheckReport CheckSlot(TBTreeSections& slot, const TVpnCheckContext& context);
