#pragma once

#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/OLoopback.h"
#include "firewall/modules/src/network/OSerial.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/network/OWifi.h"

#include <array>
#include <functional>
#include <memory>

// The colours offered to new interfaces, in order.
extern const std::array<TColor, 18> InterfaceColorPalette;
// The first palette colour that isUsed refuses; 0 when all are used.
TColor FirstFreePaletteColor(const std::function<bool(TColor)>& isUsed);
// The network windows' search: the colour 0x800040 first, which the
// model's own search skips, then the palette.
TColor FirstFreeWindowColor(const std::function<bool(TColor)>& isUsed);

// Limits of a kind of interface that the appliance model allows.
class TInterfaceLimits {
public:
    int32_t ModelLimit = 0;
    int32_t CurrentMax = 0;
    int32_t NextMax = 0;
    int32_t Step = 0;
};

// Every interface of an appliance: each owned by the list of its kind, all of
// them in one list in the order they were added.
class TInterfaces {
public:
    TInterfaces() = default;
    TInterfaces(const TInterfaces&) = delete;
    TInterfaces& operator=(const TInterfaces&) = delete;

    TDialupList Dialups;
    TBridgeList Bridges;
    TEthernetList Ethernets;
    TVlanList VLans;
    TLoopbackList Loopbacks;
    TSerialList Serials;
    TWifiList Wifis;
    TInterfaceLimits VlanLimits;
    TInterfaceLimits PptpLimits;

    // A reset interface of the kind with that identifier, in both lists.
    TDialup* AddDialup(std::string_view identifier);
    TBridge* AddBridge(std::string_view identifier);
    TEthernet* AddEthernet(std::string_view identifier);
    TVLan* AddVLan(std::string_view identifier);
    TLoopback* AddLoopback(std::string_view identifier);
    TSerial* AddSerial(std::string_view identifier);
    TWifi* AddWifi(std::string_view identifier);

    int GetCount() const { return int(all_.size()); }
    TInterface* GetInterface(int index) const { return all_.at(size_t(index)); }
    void Clear();
    // Takes the interface out of both lists without freeing it (null when it
    // is not held); formerIndex receives its index in the list of all.
    std::unique_ptr<TInterface> Remove(TInterface* item, int* formerIndex = nullptr);
    // A deep copy, bridge and physical-interface references bound inside it.
    std::unique_ptr<TInterfaces> Clone() const;
    // A copy of an interface of any kind added (its references unchanged).
    TInterface* AddCopy(const TInterface& item);
    // All values of source (of the same kind) into target.
    static void AssignInterface(TInterface& target, const TInterface& source);
    // The Ethernet, Wi-Fi, bridge, VLAN, loopback, dial-up and serial lists.
    bool Differs(const TInterfaces& other) const;

    TBridge* FindBridge(std::string_view identifier) const;
    TEthernet* FindEthernet(std::string_view identifier) const;
    TInterface* FindByIdentifier(std::string_view identifier) const;
    TInterface* FindByName(std::string_view name) const;
    TEthernet* FindEthernetByName(std::string_view name) const;
    // The first interface with a usable static address whose addresses hold it.
    TInterface* FindByAddress(std::string_view address) const;

    // The kind's prefix and the lowest number no interface of the kind has
    // (identifiers compared without regard to case).
    std::string NextDialupDevice() const;
    std::string NextBridgeDevice() const;
    std::string NextVlanDevice() const;
    TColor FreeColor() const;
    // Loopbacks and VLANs without physical interface do not count.
    bool IsColorUsed(TColor color) const;

    // Bridge membership of Ethernet, VLAN and Wi-Fi interfaces.
    static TBridge* GetBridgeOf(const TInterface* item);
    static void SetBridgeOf(TInterface* item, TBridge* bridge);
    static bool CanBeBridgeMember(const TInterface* item);
    static bool IsProtected(const TInterface* item);

private:
    template <class T, class List>
    T* AddTo(List& list, std::string_view identifier);
    TInterfacesList& ListOf(const TInterface& item);

    std::vector<TInterface*> all_; // owned by the kind lists
};
