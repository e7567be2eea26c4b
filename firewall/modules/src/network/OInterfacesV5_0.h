#pragma once

// The interface model of the older firmware family (command version 1),
// whose network configuration is one whole file.

#include "commonlib/ObjectList.h"
#include "commonlib/ZelColors.h"
#include "commonlib/ZelSection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OInterfacesV5_0 {

enum TInterfaceKind : uint8_t {
    ikDialup = 0,
    ikBridge = 1,
    ikRealInterface = 2,
    ikVLan = 3,
    ikLoopback = 4,
    ikSerial = 5,
};

// One address of an interface.
class TAddressAlias {
public:
    std::string Address;
    std::string Mask;
    std::string Comment;

    void Assign(const TAddressAlias& other) { *this = other; }
    // A valid dotted address and mask.
    bool IsComplete() const;
    bool Differs(const TAddressAlias& other) const;
};

// The first alias is the interface's main address.
class TAddressList : public TObjectList<TAddressAlias> {
public:
    using TObjectList<TAddressAlias>::Add;
    TAddressAlias* Add(std::string_view address, std::string_view mask, std::string_view comment);
    bool Differs(const TAddressList& other) const;
};

class TInterface {
public:
    TInterface() = default;
    TInterface(const TInterface&) = delete;
    TInterface& operator=(const TInterface&) = delete;
    virtual ~TInterface() = default;

    uint8_t Kind = ikDialup;
    std::string Identifier; // the interface's section name in the network file
    bool State = true;
    std::string Name;
    std::string Gateway;
    bool LocalGateway = false;
    TAddressList Addresses;
    bool DHCP = false;
    std::string DHCPHostName;
    int32_t DHCPLeaseTime = 3600;
    bool DHCPRequestGW = false;
    int32_t MTU = 1500;
    uint8_t Type = 0;
    bool Hidden = false;
    // Left out of the names that other configurations pick from (such as the
    // local ends of IPsec tunnels); not excluded unless the network module
    // says so.
    bool Excluded = false;
    TColor Color = 0;
    bool ForwardIPX = false;
    bool ForwardNetBios = false;
    bool ForwardAppleTalk = false;
    bool ForwardPPPoE = false;
    bool ForwardIPv6 = false;
    int64_t MaxThroughPut = 0;
    std::string Comment;

    virtual void Reset();
    // Every base field except the kind, and a copy of the addresses.
    virtual void Assign(const TInterface& other);
    virtual bool HasUsableStaticAddress() const;
    virtual bool IsAddressingComplete() const { return true; }
    // The interface's section with its comment, "Name=" and, for bridges,
    // physical interfaces and VLANs, "Color=".
    virtual TSections GetNameSections() const;
    virtual bool Differs(const TInterface& other) const;

    std::string GetAddress() const;
    std::string GetMask() const;
    void SetAddress(std::string_view value);
    void SetMask(std::string_view value);
    void SetAddressComment(std::string_view value);
    int IdentifierNumber() const;

protected:
    TAddressAlias* Main() const { return Addresses.Count() > 0 ? Addresses.GetItem(0) : nullptr; }
};

class TDialup : public TInterface {
public:
    // Reset, then "0.0.0.0" as main address and mask.
    TDialup();

    std::string AuthName;
    std::string AuthKey;
    std::string DialType; // "PPPoE", "PPP", "PPTP" ...
    std::string Phone;
    std::string DialString;
    std::string ModemAddress;
    std::string PPPoEInterface;
    std::string PPPoEService;
    std::string DialStatus = "off";
    bool DialDefault = false;
    uint8_t DialMode = 0; // 0 none, 1 "auto", 2 "ddial"

    void Reset() override;
    void Assign(const TDialup& other);
    bool Differs(const TInterface& other) const override;
    std::string GetDialModeWord() const;
    // A word that matches none of the mode words leaves the mode unchanged.
    void SetDialModeWord(std::string_view word);
};

class TBridge : public TInterface {
public:
    TBridge() { TBridge::Reset(); }

    std::string MacAddress;

    void Reset() override;
    void Assign(const TBridge& other);
    // A bridge has no name section of its own: empty.
    TSections GetNameSections() const override { return {}; }
    bool Differs(const TInterface& other) const override;
};

// A physical (Ethernet) interface.
class TRealInterface : public TInterface {
public:
    TRealInterface() { TRealInterface::Reset(); }

    int32_t Media = 0;
    bool Protected = true;
    bool Private = false;
    std::string MacAddress;
    TBridge* Bridge = nullptr; // not owned
    bool FastRoute = false;

    void Reset() override;
    void Assign(const TRealInterface& other);
    bool HasUsableStaticAddress() const override;
    bool IsAddressingComplete() const override;
    bool Differs(const TInterface& other) const override;
};

class TVLan : public TInterface {
public:
    TVLan() { TVLan::Reset(); }

    std::string Tag;
    bool Protected = true;
    bool Private = false;
    TRealInterface* Physical = nullptr; // not owned
    TBridge* Bridge = nullptr;          // not owned
    bool FastRoute = false;

    void Reset() override;
    void Assign(const TVLan& other);
    bool IsAddressingComplete() const override;
    bool Differs(const TInterface& other) const override;
};

class TLoopback : public TInterface {
public:
    TLoopback() { TLoopback::Reset(); }

    bool Protected = false;

    void Reset() override;
    void Assign(const TLoopback& other);
    bool Differs(const TInterface& other) const override;
};

class TSerial : public TInterface {
public:
    TSerial() { TSerial::Reset(); }

    std::string PeerAddress;

    void Reset() override;
    void Assign(const TSerial& other);
    bool Differs(const TInterface& other) const override;
};

// References to the interfaces of one kind (owned by the TInterfaceList).
template <class T>
class TKindRefs {
public:
    int Count() const { return int(items_.size()); }
    T* GetItem(int index) const { return items_.at(size_t(index)); }
    void Add(T* item) { items_.push_back(item); }
    void Remove(const TInterface* item) { std::erase(items_, item); }
    void Clear() { items_.clear(); }
    // Different counts, or a pair at the same position that differs.
    bool Differs(const TKindRefs& other) const;

protected:
    // The highest number after prefix in the identifiers, at least floor.
    int HighestNumberAfter(std::string_view prefix, int floor) const;

    std::vector<T*> items_;
};

class TDialupList : public TKindRefs<TDialup> {
public:
    // The highest number after "Dialup", -1 when there is none.
    int HighestNumber() const { return HighestNumberAfter("Dialup", -1); }
    int CountDialStatusOn() const;
    // Some dial status is not "off".
    bool AnyActive() const;
};

class TBridgeList : public TKindRefs<TBridge> {
public:
    // The highest number after "Bridge", 0 when none is higher.
    int HighestNumber() const { return HighestNumberAfter("Bridge", 0); }
};

class TRealInterfaceList : public TKindRefs<TRealInterface> {};

class TVlanList : public TKindRefs<TVLan> {
public:
    int CountWithPhysical() const;
};

class TLoopbackList : public TKindRefs<TLoopback> {};
class TSerialList : public TKindRefs<TSerial> {};

// Every interface of an older-firmware appliance; the list owns them.
class TInterfaceList {
public:
    TInterfaceList() = default;
    TInterfaceList(const TInterfaceList&) = delete;
    TInterfaceList& operator=(const TInterfaceList&) = delete;

    TDialupList Dialups;
    TBridgeList Bridges;
    TRealInterfaceList RealInterfaces;
    TVlanList VLans;
    TLoopbackList Loopbacks;
    TSerialList Serials;

    // A reset interface of the kind, without identifier, in both lists.
    TDialup* AddDialup();
    TBridge* AddBridge();
    TRealInterface* AddRealInterface();
    TVLan* AddVLan();
    TLoopback* AddLoopback();
    TSerial* AddSerial();

    int Count() const { return int(items_.size()); }
    TInterface* GetItem(int index) const { return items_.at(size_t(index)).get(); }
    void Clear();
    // Takes the interface out of both lists without freeing it (null when not
    // held); formerIndex receives its position.
    std::unique_ptr<TInterface> Remove(const TInterface* item, int* formerIndex = nullptr);
    // Removes and frees.
    void Delete(const TInterface* item) { Remove(item); }
    std::unique_ptr<TInterfaceList> Clone() const;

    // Without regard to case; null when absent (or of another class).
    TInterface* FindByIdentifier(std::string_view identifier) const;
    TBridge* FindBridge(std::string_view identifier) const;
    TRealInterface* FindRealInterface(std::string_view identifier) const;
    TVLan* FindVLan(std::string_view identifier) const;
    TInterface* FindByName(std::string_view name) const;
    TRealInterface* FindRealInterfaceByName(std::string_view name) const;

    // "Bridge" followed by one more than the highest number of a bridge.
    std::string NewBridgeIdentifier() const;
    TColor FreeColor() const;
    // Loopbacks and VLANs without physical interface do not count.
    bool IsColorUsed(TColor color) const;
    // Present, addressing complete, not hidden, and a dial-up interface or a
    // bridge, or a physical interface or VLAN outside a bridge.
    static bool GivesImplicitObjects(const TInterface* item);

    // The physical-interface, bridge, VLAN, loopback and serial lists.
    bool Differs(const TInterfaceList& other) const;
    // Bridge membership, DHCP and the addresses and masks of the physical
    // interfaces, bridges and VLANs.
    bool AddressingDiffers(const TInterfaceList& other) const;

private:
    template <class T, class Refs>
    T* AddTo(Refs& refs);

    std::vector<std::unique_ptr<TInterface>> items_;
};

} // namespace OInterfacesV5_0
