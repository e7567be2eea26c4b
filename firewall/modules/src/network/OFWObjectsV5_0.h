#pragma once

// The objects of the older firmware family (command version 1): hosts,
// networks, services, protocols and their groups, kept in the object file and
// three group files, with the appliance's implicit objects.

#include "commonlib/ObjectList.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelSection.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OFWObjectsV5_0 {

enum TFWObjectKind : uint8_t {
    okHost = 1,
    okNetwork = 2,
    okService = 3,
    okProtocol = 4,
    okHostGroup = 6,
    okNetworkGroup = 7,
    okServiceGroup = 8,
};

// The kinds set of Merge: bit 1 << Kind for each kind concerned.
constexpr uint32_t kAllKinds = 511;
// Merge options.
constexpr int kMergeOverwrite = 1;
constexpr int kMergeDeleteMissing = 2;

class TFWObject {
public:
    TFWObject() = default;
    TFWObject(const TFWObject&) = delete;
    TFWObject& operator=(const TFWObject&) = delete;
    virtual ~TFWObject() = default;

    std::string Name;
    std::string Comment;
    int32_t ID = 0;
    uint8_t Kind = 0;

    // Same identifier, kind, name and comment (these two without regard to
    // case); the kinds add their own fields.
    virtual bool IsEqual(const TFWObject& other) const;
    virtual void Reset();
    // Kind, name, comment and identifier; the kinds copy their own fields from
    // an object of the same class.
    virtual void Assign(const TFWObject& other);
    bool IsGroup() const { return Kind >= okHostGroup; }
};

class TFWHost : public TFWObject {
public:
    TFWHost() { TFWHost::Reset(); }
    std::string Address;
    bool HostFlag = false;

    bool IsEqual(const TFWObject& other) const override;
    void Reset() override;
    void Assign(const TFWObject& other) override;
};

class TFWNetwork : public TFWObject {
public:
    TFWNetwork() { TFWNetwork::Reset(); }
    std::string Address;
    std::string Mask;

    bool IsEqual(const TFWObject& other) const override;
    void Reset() override;
    void Assign(const TFWObject& other) override;
};

class TFWService : public TFWObject {
public:
    TFWService() { TFWService::Reset(); }
    std::string Protocol;
    std::string Port; // one port, or first and last joined by ":"
    std::string Plugin;
    bool HasPlugin = false;

    bool IsEqual(const TFWObject& other) const override;
    void Reset() override;
    void Assign(const TFWObject& other) override;
};

class TFWProtocol : public TFWObject {
public:
    TFWProtocol() { TFWProtocol::Reset(); }
    int32_t Number = 0;

    bool IsEqual(const TFWObject& other) const override;
    void Reset() override;
    void Assign(const TFWObject& other) override;
};

// A host, network or service group (its kind given at creation).
class TFWGroup : public TFWObject {
public:
    explicit TFWGroup(uint8_t kind);
    TStringList Members;

    bool IsEqual(const TFWObject& other) const override;
    void Reset() override;
    void Assign(const TFWObject& other) override;
};

// One object whose name changed.
class TDoubleName {
public:
    uint8_t Kind = 0; // 3 address object, 4 service or service group, 5 protocol
    std::string OldName;
    std::string NewName;
};

class TDoubleNameList : public TObjectList<TDoubleName> {
public:
    void AddPair(std::string_view oldName, std::string_view newName, uint8_t kind);
};

// The object configuration of an older-firmware appliance. Every object is in
// the list of all objects and in the list of its kind; the configuration owns
// them.
class TFWObjectConfig {
public:
    // Bound to the session's older-firmware network configuration (not owned).
    explicit TFWObjectConfig(ONetworkV5_0::TNetworkConfig* network);
    TFWObjectConfig(const TFWObjectConfig&) = delete;
    TFWObjectConfig& operator=(const TFWObjectConfig&) = delete;

    int32_t NextId = 0;
    std::array<uint8_t, 5> Settings{};
    ONetworkV5_0::TNetworkConfig* Network() const { return network_; }

    int Count() const { return int(objects_.size()); }
    TFWObject* GetItem(int index) const { return objects_.at(size_t(index)).get(); }
    const std::vector<TFWHost*>& Hosts() const { return hosts_; }
    const std::vector<TFWNetwork*>& Networks() const { return networks_; }
    const std::vector<TFWService*>& Services() const { return services_; }
    const std::vector<TFWProtocol*>& Protocols() const { return protocols_; }
    const std::vector<TFWGroup*>& HostGroups() const { return hostGroups_; }
    const std::vector<TFWGroup*>& NetworkGroups() const { return networkGroups_; }
    const std::vector<TFWGroup*>& ServiceGroups() const { return serviceGroups_; }
    // The objects of a kind, in creation order.
    std::vector<TFWObject*> ObjectsOfKind(uint8_t kind) const;

    TFWHost* AddHost();
    TFWNetwork* AddNetwork();
    TFWService* AddService();
    TFWProtocol* AddProtocol();
    TFWGroup* AddHostGroup();
    TFWGroup* AddNetworkGroup();
    TFWGroup* AddServiceGroup();
    // A reset object of the kind (1 to 8), in both lists.
    TFWObject* AddOfKind(uint8_t kind);

    // Takes the object out of both lists without freeing it (null when not
    // held); formerIndex receives its index in the list of all.
    std::unique_ptr<TFWObject> Remove(const TFWObject* object, int* formerIndex = nullptr);
    void Delete(const TFWObject* object) { Remove(object); }
    // Frees every object; NextId keeps its value.
    void Clear();
    void ClearHostGroups() { ClearKind(okHostGroup); }
    void ClearNetworkGroups() { ClearKind(okNetworkGroup); }
    void ClearServiceGroups() { ClearKind(okServiceGroup); }

    // By name, without regard to case; null when absent.
    TFWHost* FindHost(std::string_view name) const;
    TFWNetwork* FindNetwork(std::string_view name) const;
    TFWService* FindService(std::string_view name) const;
    TFWProtocol* FindProtocol(std::string_view name) const;
    TFWGroup* FindHostGroup(std::string_view name) const;
    TFWGroup* FindNetworkGroup(std::string_view name) const;
    TFWGroup* FindServiceGroup(std::string_view name) const;
    TFWObject* FindOfKind(uint8_t kind, std::string_view name) const;
    // Host, host group, network, network group.
    TFWObject* FindAddressObject(std::string_view name) const;
    // Service, service group, protocol.
    TFWObject* FindServiceObject(std::string_view name) const;
    TFWObject* FindHostOrNetwork(std::string_view name) const;
    TFWGroup* FindAddressGroup(std::string_view name) const;
    // The first service of exactly that port (and protocol when given).
    TFWService* FindServiceByPort(std::string_view port, std::optional<std::string_view> protocol) const;

    // By identifier; null when absent.
    TFWHost* FindHostById(int32_t id) const;
    TFWNetwork* FindNetworkById(int32_t id) const;
    TFWService* FindServiceById(int32_t id) const;
    TFWProtocol* FindProtocolById(int32_t id) const;
    TFWGroup* FindHostGroupById(int32_t id) const;
    TFWGroup* FindNetworkGroupById(int32_t id) const;
    TFWGroup* FindServiceGroupById(int32_t id) const;
    TFWObject* FindOfKindById(uint8_t kind, int32_t id) const;

    int32_t NextIdentifier() { return NextId++; }
    void ResetIdCounter() { NextId = 0; }
    void AdvanceIdCounter() { ++NextId; }

    std::unique_ptr<TFWObjectConfig> Clone() const;
    // Becomes a copy of other: its objects, identifiers, counter and settings.
    void Assign(const TFWObjectConfig& other);
    // Same counts per kind and, whatever the order, for every object of other
    // an equal object of the same name.
    bool IsEqual(const TFWObjectConfig& other) const;
    // Deletes the objects that source lacks (kMergeDeleteMissing), then
    // imports every object of source whose kind is in kinds. False with the
    // cycles in error when a group of source contains itself; everything
    // else is imported all the same.
    bool Merge(const TFWObjectConfig& source, int options, uint32_t kinds, std::string* error = nullptr);
    // Adds or (with overwrite) updates the object of that name, then the
    // members of a group as source has them. False with the cycle in error
    // when a group contains itself; the descent stops there.
    bool ImportObject(const TFWObject& object, const TFWObjectConfig& source, bool overwrite,
                      std::string* error = nullptr);
    // Later hosts, networks, services and protocols of an earlier name.
    void RemoveDuplicateNames();

    // The objects the appliance defines by itself; each takes the next identifier.
    void AddImplicitObjects(int32_t administrationPort);
    // The implicit hosts and networks made again from the interfaces.
    void RebuildImplicitAddressObjects();
    static void SplitImplicitName(std::string_view name, std::string& prefix, std::string& interfaceName,
                                  int& number);
    static std::string RenameImplicitName(std::string_view name, std::string_view oldInterface,
                                          std::string_view newInterface);
    void RenameInterfaceObjects(std::string_view oldInterface, std::string_view newInterface);
    // Run on the edited configuration: the objects of before whose name this
    // one lacks but whose identifier it holds.
    void BuildRenameList(TDoubleNameList& list, const TFWObjectConfig& before) const;

    std::string InterfaceOfImplicitHost(std::string_view name) const;
    std::string InterfaceOfAddressObject(std::string_view name, std::string_view defaultName) const;
    bool IsReservedAddressName(std::string_view name) const;
    static bool HasImplicitPrefix(std::string_view name);

    // The object file: sections "Host", "Network", "Service", "Protocol".
    // Decoding clears the configuration and restarts the identifiers; lines
    // it cannot use are skipped.
    void DecodeObjectFile(const TStringList& lines, bool withImplicitObjects, int32_t administrationPort);
    // Implicit objects are left out. Raises std::invalid_argument for a name,
    // value or comment that would break the file's lines.
    TSections EncodeObjectFile() const;
    // A group file ("hostgroup", "networkgroup", "servicegroup"): one
    // section per group, its lines the members. Decoding appends.
    void DecodeGroupFile(const TStringList& lines, uint8_t groupKind);
    TSections EncodeGroupFile(uint8_t groupKind) const;

private:
    template <class T>
    T* AddTo(std::vector<T*>& list, std::unique_ptr<T> object);
    void ClearKind(uint8_t kind);
    bool ImportInto(const TFWObject& object, const TFWObjectConfig& source, bool overwrite,
                    std::vector<std::string>& path, std::string* error);
    void AddImplicitAddressObjects();

    ONetworkV5_0::TNetworkConfig* network_;
    std::vector<std::unique_ptr<TFWObject>> objects_;
    std::vector<TFWHost*> hosts_;
    std::vector<TFWNetwork*> networks_;
    std::vector<TFWService*> services_;
    std::vector<TFWProtocol*> protocols_;
    std::vector<TFWGroup*> hostGroups_;
    std::vector<TFWGroup*> networkGroups_;
    std::vector<TFWGroup*> serviceGroups_;
};

bool IsReservedServiceName(std::string_view name);
bool IsReservedProtocolName(std::string_view name);
// Only letters, digits, "-", "_" and "." stay: "obj_" before an empty text or
// a leading digit, leading "_" removed, other characters made "_".
void MakeValidObjectName(std::string& text);
std::string ImplicitHostName(std::string_view interfaceName);
std::string ImplicitNetworkName(std::string_view interfaceName);
bool IsImplicitHostName(std::string_view name, std::string_view interfaceName);
bool IsImplicitNetworkName(std::string_view name, std::string_view interfaceName);
// The name begins with "Firewall_" (or "Network_"), without regard to case.
bool IsFirewallObjectName(std::string_view name);
bool IsNetworkObjectName(std::string_view name);

} // namespace OFWObjectsV5_0
