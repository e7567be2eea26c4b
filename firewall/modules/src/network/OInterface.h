#pragma once

#include "commonlib/StringList.h"
#include "commonlib/ZelColors.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "firewall/modules/src/network/OAddress.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Kinds of interfaces of the current firmware family.
enum TInterfaceKind : uint8_t {
    ikDialup = 0,
    ikBridge = 1,
    ikEthernet = 2,
    ikVLan = 3,
    ikLoopback = 4,
    ikSerial = 5,
    ikWifi = 6,
};

// Key=value pairs of an interface command, joined by single blanks. Values
// that could change what the line does are refused with ECommandValueError.
class TInterfaceArgs {
public:
    // The value between double quotes.
    void Quoted(std::string_view key, std::string_view value);
    // The value as it stands: one word without a comma (it may be empty).
    void Word(std::string_view key, std::string_view value);
    void Flag(std::string_view key, bool value) { Pair(key, value ? "1" : "0"); }
    void Number(std::string_view key, int64_t value) { Pair(key, std::to_string(value)); }
    // Six hexadecimal digits, red first.
    void Colour(std::string_view key, TColor value) { Pair(key, ColorToHexRGB(value)); }
    std::string Text() const { return text_; }

private:
    void Pair(std::string_view key, std::string_view value);
    std::string text_;
};

// The key=value lines of one interface's answer, read as the section "Global"
// (the lines before any header) and typed reads of it.
class TInterfaceAnswer {
public:
    explicit TInterfaceAnswer(const TStringList& lines);
    std::string String(std::string_view key, std::string_view defaultValue = {});
    bool Bool(std::string_view key, bool defaultValue = false);
    int32_t Integer(std::string_view key, int32_t defaultValue = 0);
    int64_t Int64(std::string_view key, int64_t defaultValue = 0);
    std::string Comment(std::string_view key) const;
    TStringList Keys() const;
    // "Color": six hexadecimal digits, red first; "NOCOLOR" or a malformed
    // value gives defaultColor.
    TColor Colour(TColor defaultColor);

private:
    TSections sections_;
};

// One network interface: the fields every kind has, its addresses and the
// operations that the network interfaces module calls.
class TInterface {
public:
    TInterface() = default;
    TInterface(const TInterface&) = delete;
    TInterface& operator=(const TInterface&) = delete;
    virtual ~TInterface() = default;

    std::string Identifier; // the appliance's name of the interface
    bool State = true;
    std::string Name;
    std::string Gateway;
    TAddressList Addresses;
    int32_t MTU = 1500;
    uint8_t Type = 0;
    bool Hidden = false;
    TColor Color = 0;
    bool ForwardIPX = false;
    bool ForwardNetBios = false;
    bool ForwardAppleTalk = false;
    bool ForwardPPPoE = false;
    bool ForwardIPv6 = false;
    int64_t MaxThroughPut = 0;
    std::string DynamicDNS;
    std::string Comment;
    uint8_t Kind = ikDialup;

    // Every field to its default, one empty address record.
    virtual void Reset();
    // The base fields, the identifier and a copy of the addresses.
    virtual void Assign(const TInterface& other);
    virtual bool HasUsableStaticAddress() const;
    virtual bool IsAddressingComplete() const { return true; }
    virtual bool UsesStaticAddress() const { return false; }
    virtual bool UsesDHCP() const { return false; }
    // Reads the keys of the kind from the interface's answer lines.
    virtual void LoadFromAnswer(const TStringList& lines, TColor defaultColor) = 0;
    // The changed keys against the copy taken before editing, empty when
    // nothing changed (addresses are not compared). Raises ECommandValueError
    // for a value that cannot be sent.
    virtual std::string GetChanges(TCommandVersion version, const TInterface& reference) const;
    // The arguments that create the interface; empty for kinds never created.
    virtual std::string GetCreateArguments(TCommandVersion version) const { return {}; }
    // True when a field differs (the kinds add their own fields).
    virtual bool Differs(const TInterface& other) const;

    // The main address (the first record): readers give empty, false or 0
    // and writers do nothing when there is none.
    std::string GetAddress() const;
    std::string GetMask() const;
    bool IsDHCP() const;
    std::string GetDHCPHostName() const;
    int32_t GetDHCPLeaseTime() const;
    bool GetDHCPRequestGW() const;
    void SetAddress(std::string_view value);
    void SetMask(std::string_view value);
    void SetAddressComment(std::string_view value);
    void SetDHCP(bool value);
    void SetDHCPHostName(std::string_view value);
    void SetDHCPLeaseTime(int32_t value);
    void SetDHCPRequestGW(bool value);
    void SetRequestDNS(bool value);

    bool IsLanKind() const { return Kind == ikBridge || Kind == ikEthernet || Kind == ikVLan; }
    // The identifier from its first digit on as a number; -1 without digit.
    int IdentifierNumber() const;

protected:
    TAddress* Main() const { return Addresses.Count() > 0 ? Addresses.GetItem(0) : nullptr; }
    // "Address", "Mask" and the numbered aliases; the DHCP keys when the main
    // address reads "DHCP".
    void ReadAddressBlock(TInterfaceAnswer& answer);
    // The five forward flags, then "MaxThroughPut".
    void ReadForwarding(TInterfaceAnswer& answer);
    // The address part of creation arguments under DHCP.
    void AddDHCPCreateArguments(TInterfaceArgs& args, TCommandVersion version) const;
};

// The rest of an interface identifier from its first digit on as a number
// ("Ethernet2" gives 2); -1 without digit.
int IdentifierNumberOf(std::string_view identifier);

// Whether two references (bridge, physical interface) differ: equal when both
// are absent or both name the same identifier without regard to case.
template <class Interface>
bool ReferencesDiffer(const Interface* a, const Interface* b)
{
    if (!a || !b)
        return a != b;
    return !SameText(a->Identifier, b->Identifier);
}

// The other interface as the class of self; std::invalid_argument when the
// two are of different kinds.
template <class T>
const T& SameKindAs(const TInterface& self, const TInterface& other)
{
    if (other.Kind != self.Kind)
        throw std::invalid_argument("Interfaces of different kinds cannot be compared.");
    return static_cast<const T&>(other);
}

// A list of interfaces of one kind; it owns them.
class TInterfacesList {
public:
    TInterfacesList() = default;
    TInterfacesList(const TInterfacesList&) = delete;
    TInterfacesList& operator=(const TInterfacesList&) = delete;
    virtual ~TInterfacesList() = default;

    virtual std::string KindName() const { return {}; }

    int Count() const { return int(items_.size()); }
    TInterface* GetItem(int index) const { return items_.at(size_t(index)).get(); }
    TInterface* Add(std::unique_ptr<TInterface> item);
    // Takes the interface out without freeing it; null when not held.
    std::unique_ptr<TInterface> Extract(const TInterface* item);
    void Clear() { items_.clear(); }

    // Without regard to case; null when absent.
    TInterface* FindByIdentifier(std::string_view identifier) const;
    TInterface* FindByName(std::string_view name) const;
    // Interfaces whose dial status is "on" (without regard to case).
    int CountDialStatusOn() const;
    // Kind 6 and above: some interface's state is set; smaller kinds: some
    // interface's dial status is not "off".
    bool AnyActive(uint8_t kind) const;
    // Different counts, or a pair at the same position that differs.
    bool Differs(const TInterfacesList& other) const;

private:
    std::vector<std::unique_ptr<TInterface>> items_;
};

// A list of one interface class, with typed items.
template <class T>
class TKindList : public TInterfacesList {
public:
    T* GetItem(int index) const { return static_cast<T*>(TInterfacesList::GetItem(index)); }
};
