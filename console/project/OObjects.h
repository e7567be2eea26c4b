#pragma once

// The items of a project: entity kinds and their categories, free attributes,
// entities (appliances called clients, stations, devices, notes, topology
// placeholders, reporting servers), the links between entities and the lists
// that look entities up. Lists never free their items: the project owns its
// clients and reporting items, a topology the other entities placed in it.

#include "console/project/DefClientInfos.h"

#include "commonlib/StringList.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/ZELVersion.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TFirewallModelList;

// ---- Kinds and categories ----

constexpr int kEntityKindCount = 60;
constexpr uint8_t kKindVpnClient = 10;
constexpr uint8_t kKindCockpit = 19;
constexpr uint8_t kKindNote = 31;
constexpr uint8_t kKindTopology = 32;
constexpr uint8_t kKindCollector = 40;
constexpr uint8_t kKindDatabase = 41;
constexpr uint8_t kKindAutoreport = 42;
constexpr uint8_t kKindNone = 59;

// A set of kinds: bit n for the kind ordinal n.
using TKindSet = uint64_t;
enum TEntityCategory : uint8_t { ecTavrik, ecComputer, ecNetwork, ecHardware, ecOther, ecMany };
constexpr int kCategoryCount = 6;
// A set of categories: bit n for the category n.
using TCategorySet = uint8_t;

// The stored names of the kinds (project files) and of the categories.
extern const std::array<std::string_view, kEntityKindCount> EntityKindNames;
extern const std::array<std::string_view, kCategoryCount> CategoryNames;
extern const std::array<TKindSet, kCategoryCount> CategoryKinds;
// Every appliance model, older ones included: the kinds a client can be connected as.
extern const TKindSet ManagedApplianceKinds;

constexpr bool KindInSet(int kind, TKindSet set)
{
    return kind >= 0 && kind < kEntityKindCount && (set >> kind) & 1u;
}
// The first category whose set holds the kind; 4 ("Other") for a kind in none.
TEntityCategory KindCategory(int kind);
int KindCountInSet(TKindSet set);
// The translated names shown to the user.
std::string KindDisplayName(int kind);
std::string CategoryDisplayName(int category);
// A stored name (with the old names corrected), else a translated display
// name, else 59 ("None").
uint8_t KindFromStoredName(std::string_view name);
uint8_t KindFromDisplayName(std::string_view name);
// Without regard to case; 0 when unknown.
TEntityCategory CategoryFromName(std::string_view name);
// The appliance kind of a product model text; 0 when the model is unknown.
uint8_t KindFromProductModel(std::string_view model);

// ---- Links ----

// The type of a link, coded by the pen colour of its diagram connection.
enum TLinkType : uint8_t { ltEthernet, ltWifi, ltDialup, ltVpn, ltCustom };
struct TLinkColor {
    uint8_t Red, Green, Blue;
};
extern const std::array<TLinkColor, 5> LinkColors;
// Any colour that is not one of LinkColors reads as ltCustom.
TLinkType LinkTypeFromColor(TLinkColor color);

class TEntity;

// A link between two entities of one topology, held in the link lists of both ends.
struct TObjectConnection {
    TEntity* ObjectSrc = nullptr;
    TEntity* ObjectDst = nullptr;
};

// The links of one entity, or of a topology gathered for saving. A link is
// freed once it is in neither list of its ends.
class TConnectionList {
public:
    int Count() const { return static_cast<int>(links_.size()); }
    TObjectConnection* GetItem(int index) const { return links_.at(static_cast<size_t>(index)).get(); }
    void Add(std::shared_ptr<TObjectConnection> link) { links_.push_back(std::move(link)); }
    bool Contains(const TObjectConnection* link) const;
    void Remove(const TObjectConnection* link);
    TObjectConnection* FindByObject(const TEntity* entity) const;
    TObjectConnection* FindByDestination(const TEntity* entity) const;
    TObjectConnection* FindBetween(const TEntity* a, const TEntity* b) const;
    std::shared_ptr<TObjectConnection> Shared(const TObjectConnection* link) const;
    // Takes every link out of the lists of both its ends.
    void DetachAll();

private:
    std::vector<std::shared_ptr<TObjectConnection>> links_;
};

// ---- Attributes ----

struct TAttribut {
    std::string Name;
    std::string Value;
    void Assign(const TAttribut& other) { *this = other; }
};

// The free attributes of one entity, in insertion order; names compare
// without regard to case after trimming.
class TAttributList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TAttribut* GetItem(int index) { return &items_.at(static_cast<size_t>(index)); }
    const TAttribut* GetItem(int index) const { return &items_.at(static_cast<size_t>(index)); }
    TAttribut* AddNew();
    TAttribut* Find(std::string_view name);
    const TAttribut* Find(std::string_view name) const;
    int IndexOfName(std::string_view name) const;
    TAttribut* SetValue(std::string_view name, const std::string& value);
    std::string GetValue(std::string_view name, const std::string& defaultValue) const;
    void Remove(std::string_view name);
    void Clear() { items_.clear(); }
    void Assign(const TAttributList& other) { items_ = other.items_; }
    // Counts or values differ (values without regard to case); "GMTDate" always counts as equal.
    bool Differs(const TAttributList& other) const;

private:
    std::vector<TAttribut> items_;
};

// ---- Entities ----

enum TReachableObjectState : uint8_t { osNone, osReachable, osUnreachable, osWorking };
enum TOnlineState : uint8_t { osUnknown, osOnline, osOffline };

// The base of every project item.
class TEntity {
public:
    TEntity(uint8_t kind, const std::string& name);
    virtual ~TEntity();
    TEntity(const TEntity&) = delete;
    TEntity& operator=(const TEntity&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& value) { name_ = value; }
    const std::string& Address() const { return address_; }
    void SetAddress(const std::string& value) { address_ = value; }
    const std::string& Login() const { return login_; }
    void SetLogin(const std::string& value) { login_ = value; }
    const std::string& Password() const { return password_; }
    void SetPassword(const std::string& value) { password_ = value; }

    std::string Email;
    std::string Description;
    int32_t ID = -1;
    bool Enabled = true;
    TReachableObjectState ReachableState = osNone;
    std::array<std::string, 3> Custom;   // Custom1 .. Custom3

    uint8_t ObjectType() const { return objectType_; }
    virtual void SetObjectType(uint8_t kind) { objectType_ = kind; }
    TConnectionList& Links() { return links_; }
    const TConnectionList& Links() const { return links_; }
    TAttributList& Attributs() { return attributs_; }
    const TAttributList& Attributs() const { return attributs_; }

    // A readable dump; passwords masked.
    virtual void Debug(int depth, TStringList& lines) const;
    // Resets the fields; the address, e-mail, identifier, kind and attributes stay.
    virtual void Clear();
    // Copies the fields and attributes; not the identifier, the kind or the links.
    virtual void Assign(const TEntity& source);
    // The value of a macro "$NAME$" (without regard to case), or defaultValue.
    virtual std::string GetMacroValue(const std::string& macro, const std::string& defaultValue) const;
    // Sets a field by its property name; false for a name it does not know.
    // A flag that is neither an integer nor "True"/"False" raises EConvertError.
    virtual bool SetProperty(const std::string& name, const std::string& value);
    virtual TStringList GetPropertyNames() const;

    std::string GetSerial() const;
    void SetSerial(const std::string& serial);

    // Links this entity (as source) to other, unless they are linked already.
    void Link(TEntity* other);
    bool IsLinked(const TEntity* other) const;
    void Unlink(TEntity* other);

protected:
    // The dump's header and field lines of this class, at depth.
    void DebugFields(int depth, TStringList& lines) const;

private:
    std::string name_, address_, login_, password_;
    uint8_t objectType_;
    TConnectionList links_;
    TAttributList attributs_;
};

// A console station placed in a topology.
class TCockpitStation : public TEntity {
public:
    explicit TCockpitStation(const std::string& name) : TEntity(kKindCockpit, name) {}
};

// A server of the log analyser: collector (40), database (41) or automatic report (42).
class TReportingItem : public TEntity {
public:
    TReportingItem(uint8_t kind, const std::string& name)
        : TEntity(kind, name)
        , Port(kind == kKindDatabase ? 0 : 1380)
    {
    }
    // 0 for a database: the server's default port.
    int32_t Port;
    void Debug(int depth, TStringList& lines) const override;
};

// The placeholder of another topology inside a topology.
class TTopologyEntity : public TEntity {
public:
    explicit TTopologyEntity(const std::string& name) : TEntity(kKindTopology, name) {}
    int32_t TopologyID = -1;
    void Clear() override;
    void Assign(const TEntity& source) override;
};

// The per-client choices of the deployment tasks, with their stored names.
constexpr int kTaskFlagCount = 11;
extern const std::array<std::string_view, kTaskFlagCount> TaskFlagNames;

// Bits of TClient::GetHAState.
enum THAState : uint8_t { hsAvailable = 1, hsUnavailable = 2, hsOn = 4, hsOff = 8, hsError = 16 };

// One managed appliance; the session pool connects to it with its address,
// login and password.
class TClient : public TEntity, public TSessionClient {
public:
    explicit TClient(const std::string& name, bool ghosted = false);
    ~TClient() override;

    // TSessionClient
    std::string Name() const override { return TEntity::Name(); }
    std::string Address() const override { return TEntity::Address(); }
    std::string Login() const override { return TEntity::Login(); }
    std::string Password() const override { return TEntity::Password(); }
    bool CreatedForDirectConnection() const override { return Ghosted; }

    std::string Zipcode, City, Country, FirstName, Company, Lastname, Location;
    TClientStatus Status;
    TDateTime LastGetInfosDate = 0;
    TOnlineState OnlineState = osUnknown;
    const bool Ghosted;   // never saved with the project
    bool MonitoringOn = true;
    std::string SuperviseGenerationPassword;
    double SuperviseFirewallCheckDate = -1.0;   // -1: no validated backup yet
    bool SuperviseFirewallValidBackup = false;
    TStringList ModifiedFiles;

    void Debug(int depth, TStringList& lines) const override;
    void Clear() override;
    void Assign(const TEntity& source) override;
    std::string GetMacroValue(const std::string& macro, const std::string& defaultValue) const override;
    bool SetProperty(const std::string& name, const std::string& value) override;
    TStringList GetPropertyNames() const override;

    // Attribute "Firmware" ("0.0.0" when absent), read again on every call.
    const TVersion& GetFirmwareVersion() const;
    // Attribute "CommandVersion"; 0 when absent or not a number.
    int GetCommandVersion() const;
    // The branch of attribute "Branch" below firmware 8.0.3, else 6 (generic).
    int GetBranch() const;
    void SetBranch(int branch);
    // Raises EConvertError "Invalid branding" for an unknown name.
    int GetBranding() const;
    int GetModel() const;
    std::string GetProductModel() const;
    uint8_t GetHAState() const;
    bool GetTaskFlag(int flag) const { return taskFlags_.at(static_cast<size_t>(flag)); }
    void SetTaskFlag(int flag, bool value) { taskFlags_.at(static_cast<size_t>(flag)) = value; }
    bool ModifiedFilesEmpty() const { return ModifiedFiles.Empty(); }
    // An appliance kind, enabled, with an address.
    bool CanConnect() const;

private:
    std::array<bool, kTaskFlagCount> taskFlags_{};
    mutable TVersion version_;
};

// ---- Lists ----

// The identifiers in use among the entities of the lists that share this set
// (a project's clients, reporting items and topologies), kept up to date by
// the lists themselves: an entity counts once however many of them hold it,
// with the identifier it had when it was placed in the first of them (an
// identifier is given before the entity is placed).
class TEntityIDSet {
public:
    // One more list holds the entity.
    void Place(const TEntity* entity);
    // One list less holds it; the entity may already be freed.
    void Unplace(const TEntity* entity);
    // The placed entity's identifier changed: the set follows it.
    void Renumber(const TEntity* entity);
    // The smallest identifier ≥ 0 that no entity uses; -1 when none below 2^31 is free.
    int32_t SmallestFree() const;
    // The greatest identifier in use, -1 when there is none.
    int32_t Greatest() const;

private:
    void Use(int32_t id);
    void Release(int32_t id);

    struct TPlacement {
        int32_t id;
        int lists;
    };
    std::unordered_map<const TEntity*, TPlacement> placements_;
    std::unordered_map<int32_t, int> users_;   // identifier -> entities that have it
    std::map<int32_t, int32_t> runs_;          // the used identifiers ≥ 0 as runs: first -> last
    int32_t greatest_ = -1;                    // among all, negatives included
};

// A list of entities; it never frees them on its own. A list given an
// identifier set keeps it up to date through every change; a copy of a list
// shares no set.
class TEntityList {
public:
    TEntityList() = default;
    TEntityList(const TEntityList& other) : items_(other.items_) {}
    TEntityList& operator=(const TEntityList& other);
    virtual ~TEntityList();
    int Count() const { return static_cast<int>(items_.size()); }
    TEntity* GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
    const std::vector<TEntity*>& Items() const { return items_; }
    void Add(TEntity* entity);
    int IndexOf(const TEntity* entity) const;
    // Takes the entity out without freeing it.
    void Remove(const TEntity* entity);
    void Clear();
    // Counts the items in ids from now on (none: in no set), and no longer in the former set.
    void SetIDs(TEntityIDSet* ids);
    TEntityIDSet* IDs() const { return ids_; }
    TEntity* FindByID(int32_t id) const;
    void Debug(int depth, TStringList& lines) const;
    // With an empty set frees every entity; otherwise frees those whose kind
    // belongs to a category not in the set (entities of no category stay).
    void FreeByCategories(TCategorySet keep);

protected:
    std::vector<TEntity*> items_;

private:
    TEntityIDSet* ids_ = nullptr;
};

// The project's reporting items.
class TReportingList : public TEntityList {
public:
    TReportingItem* GetReporting(int index) const { return static_cast<TReportingItem*>(GetItem(index)); }
    // The items of kind 40, 41 or 42 (none for another kind).
    void ListByKind(uint8_t kind, std::vector<TReportingItem*>& list) const;
};

// A list of clients; the project's list keeps the program-wide product-model list up to date.
// Given an identifier set, it keeps it up to date as TEntityList does.
class TClientList {
public:
    explicit TClientList(TFirewallModelList* models = nullptr) : models_(models) {}
    TClientList(const TClientList& other) : models_(other.models_), items_(other.items_) {}
    TClientList& operator=(const TClientList& other);
    ~TClientList();
    int Count() const { return static_cast<int>(items_.size()); }
    TClient* GetClient(int index) const { return items_.at(static_cast<size_t>(index)); }
    const std::vector<TClient*>& Items() const { return items_; }
    void Add(TClient* client);
    int IndexOf(const TClient* client) const;
    void Remove(const TClient* client);
    void Clear();
    void SetIDs(TEntityIDSet* ids);
    TClient* FindByID(int32_t id) const;
    // Appends the clients of other that are not in this list yet, then rebuilds the product models.
    void Merge(const TClientList& other, bool onlyEnabled, bool skipGhosted);
    bool ListBySerial(std::string_view serial, std::vector<TClient*>& list) const;
    bool ListByAddress(std::string_view address, std::vector<TClient*>& list) const;
    // With newest the match of the latest LastGetInfosDate (the first of equals), else the first.
    TClient* FindByName(std::string_view name, bool newest) const;
    TClient* FindByAddress(std::string_view address, bool newest) const;
    TClient* FindBySerial(std::string_view serial, bool newest) const;
    TClient* FindBySerialAndAddress(std::string_view serial, std::string_view address, bool newest) const;
    // The first client with that address and login (without regard to case).
    TClient* FindByLogin(std::string_view address, std::string_view login) const;
    // Sets the serial of every client at the address whose serial differs; true when any changed.
    bool SetSerialForAddress(std::string_view address, const std::string& serial);

private:
    void AddModel(const TClient* client);

    TFirewallModelList* models_;
    std::vector<TClient*> items_;
    TEntityIDSet* ids_ = nullptr;
};

// A firmware version as the views show it, in one form whichever way the
// appliance wrote it ("9.1.0" and "9.1.0.0" both read "9.1.0.0"); a text that
// is no dotted version is shown as it stands.
std::string ShownFirmwareVersion(const std::string& text);
