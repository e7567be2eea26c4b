#pragma once

#include "firewall/modules/src/network/OInterface.h"

#include <array>

// Dial types and modes as the appliance names them; index = field value.
extern const std::array<std::string_view, 5> DialTypeWords;  // "", "PPPoE", "PPTP", "PPP", "L2TP"
extern const std::array<std::string_view, 3> DialModeWords;  // "", "auto", "ddial"
extern const std::array<std::string_view, 3> DialModeTexts;  // "none", "On demand", "Permanent"

enum TDialType : uint8_t { dtNone = 0, dtPPPoE = 1, dtPPTP = 2, dtPPP = 3, dtL2TP = 4 };

// A dial-up link (PPPoE, PPTP, PPP or L2TP).
class TDialup : public TInterface {
public:
    // Reset, then "0.0.0.0" as main address and mask and an idle time of 300.
    TDialup();

    std::string AuthName;
    std::string AuthKey;
    uint8_t DialType = dtNone;
    std::string Phone;
    std::string DialString;
    std::string ModemAddress;
    std::string PPPoEInterface;
    std::string PPPoEService;
    std::string DialStatus = "off";
    bool DialDefault = false;
    uint8_t DialMode = 0;
    int32_t IdleTime = 3600;
    bool RequestDNS = false;
    std::string L2TPServer;
    std::string L2TPBackupServer;
    std::string L2TPSecret;
    int32_t L2TPRedialTimeout = 2;
    int32_t L2TPMaxRedial = 2;
    bool L2TPLengthBit = false;
    bool L2TPHiddenAVP = false;
    bool L2TPChallengeAuth = false;
    // The router and the interface of the static routes that lead to the
    // main and the backup LNS; kept with the dial-up, never sent.
    std::string L2TPRouter;
    std::string L2TPInterface;
    std::string L2TPBackupRouter;
    std::string L2TPBackupInterface;

    void Reset() override;
    void Assign(const TDialup& other);
    void LoadFromAnswer(const TStringList& lines, TColor defaultColor) override;
    std::string GetChanges(TCommandVersion version, const TInterface& reference) const override;
    std::string GetCreateArguments(TCommandVersion version) const override;
    bool Differs(const TInterface& other) const override;

private:
    // The values of the dial type's own keys, in the order they are sent.
    void AddTypeValues(TInterfaceArgs& args, TCommandVersion version) const;
    bool TypeValuesDiffer(TCommandVersion version, const TDialup& reference) const;
};

class TDialupList : public TKindList<TDialup> {
public:
    std::string KindName() const override { return "Dialup"; }
    // "Dialup" followed by the number of dial-up interfaces.
};
