/*
 * Holds the hosts, networks, services, protocols and groups of a firmware-5 configuration and
 * converts them to and from the object and group files. TFWObjectConfig owns the objects in
 * objects_, while one list per kind points into it, so adding, removing and clearing have to keep
 * both in step. DecodeObjectFile empties the configuration first and DecodeGroupFile appends to
 * it, so the object file has to be read before the group files. Groups refer to their members by
 * name, which is why renames are reported as pairs of names and why an import looks members up in
 * the source.
 */
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/model/ListCompare.h"
#include "firewall/modules/src/network/OAddress.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace OFWObjectsV5_0 {

using OInterfacesV5_0::TInterface;
using OInterfacesV5_0::TInterfaceList;

namespace {

// Compares the exact dynamic type, so a derived class does not match its base. The IsEqual and
// Assign methods rely on it before they cast the other object.
bool sameClass(const TFWObject& a, const TFWObject& b)
{
    return typeid(a) == typeid(b);
}

template <class T>
T* findByName(const std::vector<T*>& list, std::string_view name)
{
    return FindByText(list, &T::Name, name);
}

// The first match in list order wins. Objects that were never numbered share ID 0, the value Reset
// gives, so looking for 0 finds just one of them.
template <class T>
T* findById(const std::vector<T*>& list, int32_t id)
{
    for (T* item : list)
        if (item->ID == id)
            return item;
    return nullptr;
}

// Returns a new vector of base pointers, so a caller may remove objects from the configuration
// while walking through it.
template <class T>
std::vector<TFWObject*> asObjects(const std::vector<T*>& list)
{
    return std::vector<TFWObject*>(list.begin(), list.end());
}

// Ignores case, so "firewall_lan" starts with "Firewall_". The size test rejects a text shorter
// than the prefix, and an empty prefix matches any text.
bool startsWithText(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

// An empty text is not a number, and neither is one with a sign, so "-1" gives false.
bool isDecimal(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Names, values and comments of the files are single lines.
void checkFileText(std::string_view text)
{
    // The explicit length 3 is needed: without it the literal would end at its NUL, and only the
    // two line break characters would be looked for. In the message, line breaks become blanks to
    // keep it on one line.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw std::invalid_argument("An object file line may not hold a line break or NUL: \"" +
                                    ReplaceCharCopy('\n', ' ', ReplaceCharCopy('\r', ' ', text)) + "\".");
}

// Names in these tables are skipped when an object file is read and left out when it is written.
// The service names are the same seven that AddImplicitObjects creates, so the two lists have to
// change together.
constexpr std::array<std::string_view, 4> kReservedAddressNames{"Firewall_dialup", "any", "anonymous", "broadcast"};
constexpr std::array<std::string_view, 7> kReservedServiceNames{
    "ssh", "isakmp", "firewall_auth", "firewall_srv", "ephemeral_fw", "ephemeral_tcp", "ephemeral_udp"};
constexpr std::array<std::string_view, 9> kReservedProtocolNames{"group", "all",     "tcp",     "udp", "icmp",
                                                                  "igmp",  "vpn-ah", "vpn-esp", "gre"};

template <size_t N>
bool inTable(const std::array<std::string_view, N>& table, std::string_view name)
{
    return std::any_of(table.begin(), table.end(), [&](std::string_view word) { return SameText(word, name); });
}

// The key, value and comment of each key line of a section, in order.
struct FileLine {
    std::string key, value, comment;
};

// Lines that ParseKeyLine refuses and lines with an empty key are dropped. The others keep their
// order, which becomes the order of the objects.
std::vector<FileLine> sectionLines(const TSections& sections, std::string_view section)
{
    std::vector<FileLine> lines;
    for (const std::string& raw : sections.ReadSectionRaw(section)) {
        FileLine line;
        if (sections.ParseKeyLine(raw, line.key, line.value, line.comment) && !line.key.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

// ---- Objects

bool TFWObject::IsEqual(const TFWObject& o) const
{
    // A name or comment that differs only in case counts as equal, but a different ID does not:
    // the same host under another number is a different object here.
    return ID == o.ID && Kind == o.Kind && SameText(Name, o.Name) && SameText(Comment, o.Comment);
}

void TFWObject::Reset()
{
    Name.clear();
    Comment.clear();
    ID = 0;
}

// Copies the ID as well instead of drawing a new one, so a copy can still be matched with its
// original by number.
void TFWObject::Assign(const TFWObject& o)
{
    Kind = o.Kind;
    Name = o.Name;
    Comment = o.Comment;
    ID = o.ID;
}

// The class check stands before the cast, since a matching Kind value alone does not prove the
// type.
bool TFWHost::IsEqual(const TFWObject& other) const
{
    if (!TFWObject::IsEqual(other) || !sameClass(*this, other))
        return false;
    const auto& o = static_cast<const TFWHost&>(other);
    return SameText(Address, o.Address) && HostFlag == o.HostFlag;
}

void TFWHost::Reset()
{
    TFWObject::Reset();
    Kind = okHost;
    Address.clear();
}

// From an object of another class only the common fields, Kind included, are taken. Callers in
// this code create or look up the target by the source's kind first, so that both classes match.
void TFWHost::Assign(const TFWObject& other)
{
    TFWObject::Assign(other);
    if (sameClass(*this, other)) {
        const auto& o = static_cast<const TFWHost&>(other);
        Address = o.Address;
        HostFlag = o.HostFlag;
    }
}

bool TFWNetwork::IsEqual(const TFWObject& other) const
{
    if (!TFWObject::IsEqual(other) || !sameClass(*this, other))
        return false;
    const auto& o = static_cast<const TFWNetwork&>(other);
    // Address and mask are compared as texts, so two spellings of the same address count as
    // different.
    return SameText(Address, o.Address) && SameText(Mask, o.Mask);
}

void TFWNetwork::Reset()
{
    TFWObject::Reset();
    Kind = okNetwork;
    Address.clear();
    Mask.clear();
}

void TFWNetwork::Assign(const TFWObject& other)
{
    TFWObject::Assign(other);
    if (sameClass(*this, other)) {
        const auto& o = static_cast<const TFWNetwork&>(other);
        Address = o.Address;
        Mask = o.Mask;
    }
}

bool TFWService::IsEqual(const TFWObject& other) const
{
    if (!TFWObject::IsEqual(other) || !sameClass(*this, other))
        return false;
    const auto& o = static_cast<const TFWService&>(other);
    // HasPlugin is compared beside the plugin text, as it alone decides whether the plugin is
    // written to the file.
    return SameText(Protocol, o.Protocol) && SameText(Port, o.Port) && SameText(Plugin, o.Plugin) &&
           HasPlugin == o.HasPlugin;
}

void TFWService::Reset()
{
    TFWObject::Reset();
    Kind = okService;
    Protocol.clear();
    Port.clear();
    Plugin.clear();
    HasPlugin = false;
}

void TFWService::Assign(const TFWObject& other)
{
    TFWObject::Assign(other);
    if (sameClass(*this, other)) {
        const auto& o = static_cast<const TFWService&>(other);
        Protocol = o.Protocol;
        Port = o.Port;
        Plugin = o.Plugin;
        HasPlugin = o.HasPlugin;
    }
}

bool TFWProtocol::IsEqual(const TFWObject& other) const
{
    // The cast is reached only when the class check before it has succeeded.
    return TFWObject::IsEqual(other) && sameClass(*this, other) &&
           Number == static_cast<const TFWProtocol&>(other).Number;
}

void TFWProtocol::Reset()
{
    TFWObject::Reset();
    Kind = okProtocol;
    Number = 0;
}

void TFWProtocol::Assign(const TFWObject& other)
{
    TFWObject::Assign(other);
    if (sameClass(*this, other))
        Number = static_cast<const TFWProtocol&>(other).Number;
}

// One class serves the three group kinds, so its Reset does not set Kind and the constructor does
// it.
TFWGroup::TFWGroup(uint8_t kind)
{
    TFWGroup::Reset();
    Kind = kind;
}

bool TFWGroup::IsEqual(const TFWObject& other) const
{
    return TFWObject::IsEqual(other) && sameClass(*this, other) &&
           Members == static_cast<const TFWGroup&>(other).Members;
}

void TFWGroup::Reset()
{
    TFWObject::Reset();
    Members.Clear();
}

void TFWGroup::Assign(const TFWObject& other)
{
    TFWObject::Assign(other);
    if (sameClass(*this, other))
        Members = static_cast<const TFWGroup&>(other).Members;
}

// The kind is the code chosen in BuildRenameList: 3 for address objects, 4 for services and
// service groups, 5 for protocols.
void TDoubleNameList::AddPair(std::string_view oldName, std::string_view newName, uint8_t kind)
{
    TDoubleName* pair = Add();
    pair->OldName = oldName;
    pair->NewName = newName;
    pair->Kind = kind;
}

// ---- The configuration: lists and look-ups

TFWObjectConfig::TFWObjectConfig(ONetworkV5_0::TNetworkConfig* network) : network_(network) {}

// The plain pointer is taken before the move, which leaves the unique_ptr empty. It stays valid
// while objects_ grows, because only the owning pointers move, and ends with the object's removal.
template <class T>
T* TFWObjectConfig::AddTo(std::vector<T*>& list, std::unique_ptr<T> object)
{
    T* added = object.get();
    objects_.push_back(std::move(object));
    list.push_back(added);
    return added;
}

TFWHost* TFWObjectConfig::AddHost() { return AddTo(hosts_, std::make_unique<TFWHost>()); }
TFWNetwork* TFWObjectConfig::AddNetwork() { return AddTo(networks_, std::make_unique<TFWNetwork>()); }
TFWService* TFWObjectConfig::AddService() { return AddTo(services_, std::make_unique<TFWService>()); }
TFWProtocol* TFWObjectConfig::AddProtocol() { return AddTo(protocols_, std::make_unique<TFWProtocol>()); }
TFWGroup* TFWObjectConfig::AddHostGroup() { return AddTo(hostGroups_, std::make_unique<TFWGroup>(okHostGroup)); }
TFWGroup* TFWObjectConfig::AddNetworkGroup()
{
    return AddTo(networkGroups_, std::make_unique<TFWGroup>(okNetworkGroup));
}
TFWGroup* TFWObjectConfig::AddServiceGroup()
{
    return AddTo(serviceGroups_, std::make_unique<TFWGroup>(okServiceGroup));
}

// Unlike ObjectsOfKind, which answers an unknown kind with an empty list, this throws, so callers
// can use the result without a null test.
TFWObject* TFWObjectConfig::AddOfKind(uint8_t kind)
{
    switch (kind) {
    case okHost: return AddHost();
    case okNetwork: return AddNetwork();
    case okService: return AddService();
    case okProtocol: return AddProtocol();
    case okHostGroup: return AddHostGroup();
    case okNetworkGroup: return AddNetworkGroup();
    case okServiceGroup: return AddServiceGroup();
    default: throw std::invalid_argument("Unknown object kind " + std::to_string(kind) + ".");
    }
}

// The vector is a copy: deleting objects does not disturb a loop over it, but objects added later
// do not appear in it.
std::vector<TFWObject*> TFWObjectConfig::ObjectsOfKind(uint8_t kind) const
{
    switch (kind) {
    case okHost: return asObjects(hosts_);
    case okNetwork: return asObjects(networks_);
    case okService: return asObjects(services_);
    case okProtocol: return asObjects(protocols_);
    case okHostGroup: return asObjects(hostGroups_);
    case okNetworkGroup: return asObjects(networkGroups_);
    case okServiceGroup: return asObjects(serviceGroups_);
    default: return {};
    }
}

// Hands ownership to the caller, who may keep the object or let it be destroyed. The index is the
// position among all objects, not within the kind: the third object added gives 2 if nothing was
// removed before. An unknown pointer gives null and -1; it is only compared, never followed.
std::unique_ptr<TFWObject> TFWObjectConfig::Remove(const TFWObject* object, int* formerIndex)
{
    const auto found =
        std::find_if(objects_.begin(), objects_.end(), [&](const auto& item) { return item.get() == object; });
    if (formerIndex)
        *formerIndex = found == objects_.end() ? -1 : int(found - objects_.begin());
    if (found == objects_.end())
        return nullptr;
    // The object is moved out before its slot is erased, otherwise the erase would destroy it. The
    // kind lists are then cleared of the pointer by value, which does nothing in the lists that
    // lack it.
    std::unique_ptr<TFWObject> taken = std::move(*found);
    objects_.erase(found);
    std::erase(hosts_, object);
    std::erase(networks_, object);
    std::erase(services_, object);
    std::erase(protocols_, object);
    std::erase(hostGroups_, object);
    std::erase(networkGroups_, object);
    std::erase(serviceGroups_, object);
    return taken;
}

// The pointer lists go first, so that none of them points to a destroyed object. NextId and
// Settings are left alone.
void TFWObjectConfig::Clear()
{
    hosts_.clear();
    networks_.clear();
    services_.clear();
    protocols_.clear();
    hostGroups_.clear();
    networkGroups_.clear();
    serviceGroups_.clear();
    objects_.clear();
}

// Walks through the copy from ObjectsOfKind, since each Delete shortens the real list.
void TFWObjectConfig::ClearKind(uint8_t kind)
{
    for (TFWObject* object : ObjectsOfKind(kind))
        Delete(object);
}

TFWHost* TFWObjectConfig::FindHost(std::string_view name) const { return findByName(hosts_, name); }
TFWNetwork* TFWObjectConfig::FindNetwork(std::string_view name) const { return findByName(networks_, name); }
TFWService* TFWObjectConfig::FindService(std::string_view name) const { return findByName(services_, name); }
TFWProtocol* TFWObjectConfig::FindProtocol(std::string_view name) const { return findByName(protocols_, name); }
TFWGroup* TFWObjectConfig::FindHostGroup(std::string_view name) const { return findByName(hostGroups_, name); }
TFWGroup* TFWObjectConfig::FindNetworkGroup(std::string_view name) const
{
    return findByName(networkGroups_, name);
}
TFWGroup* TFWObjectConfig::FindServiceGroup(std::string_view name) const
{
    return findByName(serviceGroups_, name);
}

TFWObject* TFWObjectConfig::FindOfKind(uint8_t kind, std::string_view name) const
{
    return findByName(ObjectsOfKind(kind), name);
}

// The order decides which object a name means when several kinds share it: host, host group,
// network, network group.
TFWObject* TFWObjectConfig::FindAddressObject(std::string_view name) const
{
    if (TFWObject* found = FindHost(name))
        return found;
    if (TFWObject* found = FindHostGroup(name))
        return found;
    if (TFWObject* found = FindNetwork(name))
        return found;
    return FindNetworkGroup(name);
}

// A service hides a service group of the same name, and both hide a protocol.
TFWObject* TFWObjectConfig::FindServiceObject(std::string_view name) const
{
    if (TFWObject* found = FindService(name))
        return found;
    if (TFWObject* found = FindServiceGroup(name))
        return found;
    return FindProtocol(name);
}

TFWObject* TFWObjectConfig::FindHostOrNetwork(std::string_view name) const
{
    if (TFWObject* found = FindHost(name))
        return found;
    return FindNetwork(name);
}

TFWGroup* TFWObjectConfig::FindAddressGroup(std::string_view name) const
{
    if (TFWGroup* found = FindHostGroup(name))
        return found;
    return FindNetworkGroup(name);
}

// Port and protocol have to match exactly, case included, so "TCP" does not find "tcp". Without a
// protocol the first service with that port wins, whether it is tcp or udp.
TFWService* TFWObjectConfig::FindServiceByPort(std::string_view port, std::optional<std::string_view> protocol) const
{
    for (TFWService* service : services_)
        if (service->Port == port && (!protocol || service->Protocol == *protocol))
            return service;
    return nullptr;
}

TFWHost* TFWObjectConfig::FindHostById(int32_t id) const { return findById(hosts_, id); }
TFWNetwork* TFWObjectConfig::FindNetworkById(int32_t id) const { return findById(networks_, id); }
TFWService* TFWObjectConfig::FindServiceById(int32_t id) const { return findById(services_, id); }
TFWProtocol* TFWObjectConfig::FindProtocolById(int32_t id) const { return findById(protocols_, id); }
TFWGroup* TFWObjectConfig::FindHostGroupById(int32_t id) const { return findById(hostGroups_, id); }
TFWGroup* TFWObjectConfig::FindNetworkGroupById(int32_t id) const { return findById(networkGroups_, id); }
TFWGroup* TFWObjectConfig::FindServiceGroupById(int32_t id) const { return findById(serviceGroups_, id); }

TFWObject* TFWObjectConfig::FindOfKindById(uint8_t kind, int32_t id) const
{
    return findById(ObjectsOfKind(kind), id);
}

// ---- Copies, comparison, merge and import

namespace {

// The kinds that comparison, merge and rename go through, groups last. A kind missing here would
// be passed over by them.
constexpr std::array<uint8_t, 7> kKindOrder{okHost,      okNetwork,      okService,     okProtocol,
                                            okHostGroup, okNetworkGroup, okServiceGroup};

} // namespace

// The copy points to the same network configuration, which is not duplicated.
std::unique_ptr<TFWObjectConfig> TFWObjectConfig::Clone() const
{
    auto copy = std::make_unique<TFWObjectConfig>(network_);
    copy->Assign(*this);
    return copy;
}

// Keeps the IDs and takes over NextId with them, so that numbers given later continue after the
// copied ones. The network pointer stays this object's own.
void TFWObjectConfig::Assign(const TFWObjectConfig& other)
{
    // Without this test, Clear would destroy the source before it is copied.
    if (&other == this)
        return;
    Clear();
    NextId = other.NextId;
    Settings = other.Settings;
    // AddOfKind makes an object of the matching class, so the virtual Assign copies the class's
    // own fields too. Following objects_ keeps the order within each kind.
    for (const auto& object : other.objects_)
        AddOfKind(object->Kind)->Assign(*object);
}

// Objects are matched by name, so their order does not matter. Equal counts let one direction
// suffice as long as names are unique within a kind: if three hosts each find their partner among
// three, none is left over. Settings and NextId are not compared.
bool TFWObjectConfig::IsEqual(const TFWObjectConfig& other) const
{
    for (uint8_t kind : kKindOrder)
        if (ObjectsOfKind(kind).size() != other.ObjectsOfKind(kind).size())
            return false;
    for (uint8_t kind : kKindOrder) {
        const auto theirs = other.ObjectsOfKind(kind);
        for (auto it = theirs.rbegin(); it != theirs.rend(); ++it) {
            const TFWObject* mine = FindOfKind(kind, (*it)->Name);
            if (!mine || !mine->IsEqual(**it))
                return false;
        }
    }
    return true;
}

// The mask has one bit per kind, at position kind: kind 2 is bit value 4. It selects the objects
// to start from, but members of an imported group come along even if their own kind is not
// selected.
bool TFWObjectConfig::Merge(const TFWObjectConfig& source, int options, uint32_t kinds, std::string* error)
{
    const auto concerned = [kinds](uint8_t kind) { return (kinds & (1u << kind)) != 0; };
    // Objects whose names the source lacks are deleted first, before anything is imported.
    if (options & kMergeDeleteMissing)
        for (uint8_t kind : kKindOrder)
            if (concerned(kind))
                for (TFWObject* object : ObjectsOfKind(kind))
                    if (!source.FindOfKind(kind, object->Name))
                        Delete(object);
    bool ok = true;
    std::string cycle;
    for (const auto& object : source.objects_) {
        if (!concerned(object->Kind))
            continue;
        // One failure does not stop the merge. The remaining objects are still imported, and the
        // caller gets the text of the first failure.
        if (!ImportObject(*object, source, (options & kMergeOverwrite) != 0, &cycle)) {
            if (ok && error)
                *error = cycle;
            ok = false;
        }
    }
    return ok;
}

bool TFWObjectConfig::ImportObject(const TFWObject& object, const TFWObjectConfig& source, bool overwrite,
                                   std::string* error)
{
    std::vector<std::string> path;
    return ImportInto(object, source, overwrite, path, error);
}

// Copies one object and, for a group, its members down to the last level. An object already
// present keeps its values unless overwrite is set, but the members of such a group are followed
// all the same.
bool TFWObjectConfig::ImportInto(const TFWObject& object, const TFWObjectConfig& source, bool overwrite,
                                 std::vector<std::string>& path, std::string* error)
{
    TFWObject* mine = FindOfKind(object.Kind, object.Name);
    if (!mine) {
        mine = AddOfKind(object.Kind);
        mine->Assign(object);
    } else if (overwrite) {
        mine->Assign(object);
    }
    if (!mine->IsGroup() || !object.IsGroup())
        return true;

    // A group met again on the way down contains itself: stop there.
    if (std::any_of(path.begin(), path.end(), [&](const std::string& n) { return SameText(n, object.Name); })) {
        // The path shows how the group was reached: if A holds B and B holds A, the message ends
        // in "(A > B > A)".
        if (error) {
            std::string chain;
            for (const std::string& name : path)
                chain += name + " > ";
            *error = "The group \"" + object.Name + "\" contains itself (" + chain + object.Name + ").";
        }
        return false;
    }
    // The path covers the current branch only, as the name is taken off again below. A group
    // reached through two different branches is therefore not mistaken for a cycle.
    path.push_back(object.Name);
    bool ok = true;
    for (const std::string& memberName : static_cast<const TFWGroup&>(object).Members) {
        // Members of a service group are looked up among the services only, while address groups
        // may hold further groups. A member the source does not have is skipped and does not count
        // as a failure.
        const TFWObject* member = object.Kind == okServiceGroup ? source.FindService(memberName)
                                                                : source.FindAddressObject(memberName);
        // After the first failure null is passed on, so a later one cannot overwrite its message.
        if (member && !ImportInto(*member, source, overwrite, path, ok ? error : nullptr))
            ok = false;
    }
    path.pop_back();
    return ok;
}

// The first object of a name in list order stays. Each kind is treated on its own, so a host and a
// network may share a name, and groups are not touched.
void TFWObjectConfig::RemoveDuplicateNames()
{
    for (uint8_t kind : {okHost, okNetwork, okService, okProtocol}) {
        // Compared with the objects kept so far only: a removed one is freed.
        std::vector<const TFWObject*> kept;
        for (TFWObject* object : ObjectsOfKind(kind)) {
            const bool duplicate = std::any_of(kept.begin(), kept.end(),
                                               [&](const TFWObject* earlier) { return SameText(earlier->Name, object->Name); });
            if (duplicate)
                Delete(object);
            else
                kept.push_back(object);
        }
    }
}

// ---- Implicit objects and names

bool IsReservedServiceName(std::string_view name) { return inTable(kReservedServiceNames, name); }
bool IsReservedProtocolName(std::string_view name) { return inTable(kReservedProtocolNames, name); }
std::string ImplicitHostName(std::string_view interfaceName) { return "Firewall_" + std::string(interfaceName); }
std::string ImplicitNetworkName(std::string_view interfaceName) { return "Network_" + std::string(interfaceName); }

bool IsImplicitHostName(std::string_view name, std::string_view interfaceName)
{
    return SameText(name, ImplicitHostName(interfaceName));
}

bool IsImplicitNetworkName(std::string_view name, std::string_view interfaceName)
{
    return SameText(name, ImplicitNetworkName(interfaceName));
}

// Changes the text in place. A name that is empty or starts with a digit gets a prefix, so "1st"
// becomes "obj_1st"; leading underscores are cut, so "__lan" becomes "lan".
void MakeValidObjectName(std::string& text)
{
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        text = "obj_" + text;
    text.erase(0, text.find_first_not_of('_') == std::string::npos ? text.size() : text.find_first_not_of('_'));
    for (char& c : text) {
        c = SanitizeNameChar(c, false);
        // Catches what SanitizeNameChar lets through: a "=" or "#" within a name would be
        // confusing in a key line of the object file.
        if (c == ' ' || c == '#' || c == '<' || c == '=' || c == '>')
            c = '_';
    }
}

bool IsFirewallObjectName(std::string_view name)
{
    return startsWithText(name, "Firewall_");
}

bool IsNetworkObjectName(std::string_view name)
{
    return startsWithText(name, "Network_");
}

bool TFWObjectConfig::HasImplicitPrefix(std::string_view name)
{
    return IsFirewallObjectName(name) || IsNetworkObjectName(name);
}

// Without a network configuration only the fixed names are reserved.
bool TFWObjectConfig::IsReservedAddressName(std::string_view name) const
{
    if (inTable(kReservedAddressNames, name))
        return true;
    if (!network_)
        return false;
    const TInterfaceList& interfaces = network_->Interfaces();
    for (int i = 0; i < interfaces.Count(); ++i) {
        const std::string& itf = interfaces.GetItem(i)->Name;
        // Comparing the start of the name also covers the numbered alias objects, such as
        // "Firewall_lan_1" for the interface "lan". An unnamed interface is skipped, because its
        // prefix would be just "Firewall_" and reserve any name beginning so.
        if (!itf.empty() && (startsWithText(name, ImplicitHostName(itf)) || startsWithText(name, ImplicitNetworkName(itf))))
            return true;
    }
    return false;
}

// Appends without looking for objects already there, so a second call needs the old ones removed
// first, as RebuildImplicitAddressObjects does.
void TFWObjectConfig::AddImplicitAddressObjects()
{
    if (!network_)
        return;
    const TInterfaceList& interfaces = network_->Interfaces();
    for (int i = 0; i < interfaces.Count(); ++i) {
        const TInterface* itf = interfaces.GetItem(i);
        if (!TInterfaceList::GivesImplicitObjects(itf))
            continue;
        // A bridge without a name gives plain "Firewall" and "Network" instead of names ending in
        // an underscore; its aliases become "Firewall_1" and so on.
        const bool unnamedBridge = itf->Kind == OInterfacesV5_0::ikBridge && itf->Name.empty();
        const std::string hostBase = unnamedBridge ? "Firewall" : ImplicitHostName(itf->Name);
        const std::string networkBase = unnamedBridge ? "Network" : ImplicitNetworkName(itf->Name);
        TFWHost* host = AddHost();
        host->Name = hostBase;
        host->Address = itf->GetAddress();
        host->Comment = itf->Comment;
        host->ID = NextIdentifier();
        // Counting starts at 1 because the host above already carries the address from GetAddress.
        // The index becomes the suffix, which SplitImplicitName reads back as the number.
        for (int a = 1; a < itf->Addresses.Count(); ++a) {
            const auto* alias = itf->Addresses.GetItem(a);
            TFWHost* aliasHost = AddHost();
            aliasHost->Name = hostBase + "_" + std::to_string(a);
            aliasHost->Address = alias->Address;
            aliasHost->Comment = alias->Comment;
            aliasHost->ID = NextIdentifier();
        }
        // A dial-up interface gives hosts but no network objects.
        if (itf->Kind == OInterfacesV5_0::ikDialup)
            continue;
        TFWNetwork* network = AddNetwork();
        network->Name = networkBase;
        // The object holds the network's address, worked out from the interface address and mask,
        // not the interface address itself.
        network->Address = GetNetworkAddress(itf->GetAddress(), itf->GetMask());
        network->Mask = itf->GetMask();
        network->Comment = itf->Comment;
        network->ID = NextIdentifier();
        for (int a = 1; a < itf->Addresses.Count(); ++a) {
            const auto* alias = itf->Addresses.GetItem(a);
            TFWNetwork* aliasNetwork = AddNetwork();
            aliasNetwork->Name = networkBase + "_" + std::to_string(a);
            aliasNetwork->Address = GetNetworkAddress(alias->Address, alias->Mask);
            aliasNetwork->Mask = alias->Mask;
            aliasNetwork->Comment = alias->Comment;
            aliasNetwork->ID = NextIdentifier();
        }
    }
}

// Creates the objects that the file reader and writer leave out under their reserved names. The
// administration port becomes the port of firewall_srv.
void TFWObjectConfig::AddImplicitObjects(int32_t administrationPort)
{
    AddImplicitAddressObjects();
    struct Service {
        const char* name;
        const char* protocol;
        std::string port;
        int message;
    };
    // The last number of each row selects the comment from the message table; the two general
    // ephemeral services share one text. The port is a std::string because the administration port
    // is converted while running.
    const Service services[] = {
        {"ssh", "tcp", "22", 214},
        {"isakmp", "udp", "500", 216},
        {"firewall_srv", "tcp", std::to_string(administrationPort), 220},
        {"firewall_auth", "tcp", "1200", 221},
        {"ephemeral_tcp", "tcp", "1023", 217},
        {"ephemeral_udp", "udp", "1023", 217},
        {"ephemeral_fw", "tcp", "20000:59999", 218},
    };
    for (const Service& s : services) {
        TFWService* service = AddService();
        service->Name = s.name;
        service->Protocol = s.protocol;
        service->Port = s.port;
        service->Comment = GlobalTranslationContainer().GetMessage(s.message);
        service->ID = NextIdentifier();
    }
    // These are the protocol numbers of the IP header. The names "group" and "all" are reserved
    // too but get no object here.
    const std::pair<const char*, int32_t> protocols[] = {{"tcp", 6},    {"udp", 17},     {"icmp", 1}, {"igmp", 2},
                                                         {"vpn-ah", 51}, {"vpn-esp", 50}, {"gre", 47}};
    for (const auto& [name, number] : protocols) {
        TFWProtocol* protocol = AddProtocol();
        protocol->Name = name;
        protocol->Number = number;
        protocol->ID = NextIdentifier();
    }
}

// Implicit objects are recognised by name alone. The new ones get new IDs and stand at the end of
// their lists; groups that list them by name need no change while the names stay the same.
void TFWObjectConfig::RebuildImplicitAddressObjects()
{
    // Loops over a copy, since Delete removes entries from hosts_ itself.
    for (TFWHost* host : std::vector<TFWHost*>(hosts_))
        if (SameText(host->Name, "Firewall") || startsWithText(host->Name, "Firewall_"))
            Delete(host);
    for (TFWNetwork* network : std::vector<TFWNetwork*>(networks_))
        if (SameText(network->Name, "Network") || startsWithText(network->Name, "Network_"))
            Delete(network);
    AddImplicitAddressObjects();
}

// Takes "Firewall_lan_2" apart into "Firewall", "lan" and 2; "Network_lan" gives -1 as its number.
// For any other name, including plain "Firewall" without an underscore, the prefix stays empty,
// which is how callers recognise it.
void TFWObjectConfig::SplitImplicitName(std::string_view name, std::string& prefix, std::string& interfaceName,
                                        int& number)
{
    prefix.clear();
    interfaceName.clear();
    number = -1;
    const size_t first = name.find('_');
    if (first == std::string_view::npos)
        return;
    const std::string_view head = name.substr(0, first);
    if (!SameText(head, "Firewall") && !SameText(head, "Network"))
        return;
    prefix = head;
    std::string_view rest = name.substr(first + 1);
    // Searches from the end, so an interface name may hold underscores itself: "Firewall_my_lan_1"
    // gives "my_lan" and 1. With "Firewall_1" the rest has no underscore, so "1" is taken as the
    // interface name.
    const size_t last = rest.rfind('_');
    if (last != std::string_view::npos && isDecimal(rest.substr(last + 1))) {
        int32_t value;
        // Digits that TryStrToInt refuses stay part of the interface name.
        if (TryStrToInt(rest.substr(last + 1), value)) {
            number = value;
            rest = rest.substr(0, last);
        }
    }
    interfaceName = rest;
}

// With "lan" renamed to "dmz", "Firewall_lan_2" becomes "Firewall_dmz_2". The prefix keeps its
// spelling, and a name that belongs to another interface or is not implicit comes back unchanged.
std::string TFWObjectConfig::RenameImplicitName(std::string_view name, std::string_view oldInterface,
                                                std::string_view newInterface)
{
    std::string prefix, interfaceName;
    int number;
    SplitImplicitName(name, prefix, interfaceName, number);
    if (prefix.empty() || !SameText(interfaceName, oldInterface))
        return std::string(name);
    std::string renamed = prefix + "_" + std::string(newInterface);
    if (number != -1)
        renamed += "_" + std::to_string(number);
    return renamed;
}

// Members of groups are names and are not changed here; BuildRenameList yields the pairs of old
// and new names. The IDs stay, and that list depends on them.
void TFWObjectConfig::RenameInterfaceObjects(std::string_view oldInterface, std::string_view newInterface)
{
    for (TFWHost* host : hosts_)
        host->Name = RenameImplicitName(host->Name, oldInterface, newInterface);
    for (TFWNetwork* network : networks_)
        network->Name = RenameImplicitName(network->Name, oldInterface, newInterface);
}

// An old name that no longer exists counts as renamed if its ID still does: host 12 "web" that is
// now "www" gives the pair "web", "www" with code 3. If the ID is gone too, the object was deleted
// and no pair is added. Both configurations have to share their numbering, as a clone does.
void TFWObjectConfig::BuildRenameList(TDoubleNameList& list, const TFWObjectConfig& before) const
{
    for (uint8_t kind : kKindOrder) {
        for (const TFWObject* old : before.ObjectsOfKind(kind)) {
            bool lacking;
            uint8_t code;
            // A name is lacking only if nothing that could answer to it is left. An old service
            // group whose name now belongs to a service is therefore not reported, nor is a host
            // whose name a network has taken.
            switch (kind) {
            case okService:
                lacking = !FindService(old->Name);
                code = 4;
                break;
            case okProtocol:
                lacking = !FindProtocol(old->Name);
                code = 5;
                break;
            case okServiceGroup:
                lacking = !FindService(old->Name) && !FindServiceGroup(old->Name);
                code = 4;
                break;
            default:
                lacking = !FindAddressObject(old->Name);
                code = 3;
                break;
            }
            if (!lacking)
                continue;
            if (const TFWObject* renamed = FindOfKindById(kind, old->ID))
                list.AddPair(old->Name, renamed->Name, code);
        }
    }
}

std::string TFWObjectConfig::InterfaceOfImplicitHost(std::string_view name) const
{
    // Answered before the network test, so this name works without a network configuration.
    if (SameText(name, "Firewall_dialup"))
        return "dialup";
    if (!network_)
        return {};
    const TInterfaceList& interfaces = network_->Interfaces();
    for (int i = 0; i < interfaces.Count(); ++i) {
        const TInterface* itf = interfaces.GetItem(i);
        if (itf->Kind == OInterfacesV5_0::ikBridge) {
            if (itf->Name.empty() && SameText(name, "Firewall")) {
                std::string member;
                // There is no early exit, so the last real interface attached to the bridge is
                // returned, or an empty name if there is none.
                for (int r = 0; r < interfaces.RealInterfaces.Count(); ++r)
                    if (interfaces.RealInterfaces.GetItem(r)->Bridge == itf)
                        member = interfaces.RealInterfaces.GetItem(r)->Name;
                return member;
            }
            continue;
        }
        // Compares the whole name, so an alias such as "Firewall_lan_1" is not found here and
        // gives an empty result.
        if (IsImplicitHostName(name, itf->Name))
            return itf->Name;
    }
    return {};
}

// Tries the implicit name first and then the subnets of the interfaces. Groups and unknown names
// have no single address and give the default name.
std::string TFWObjectConfig::InterfaceOfAddressObject(std::string_view name, std::string_view defaultName) const
{
    const TFWObject* object = FindAddressObject(name);
    std::string address;
    if (const auto* host = dynamic_cast<const TFWHost*>(object))
        address = host->Address;
    else if (const auto* net = dynamic_cast<const TFWNetwork*>(object))
        address = net->Address;
    else
        return std::string(defaultName);
    if (std::string implicit = InterfaceOfImplicitHost(name); !implicit.empty())
        return implicit;
    if (network_) {
        const TInterfaceList& interfaces = network_->Interfaces();
        for (int i = 0; i < interfaces.Count(); ++i) {
            const TInterface* itf = interfaces.GetItem(i);
            // An interface without a complete static address has no subnet to compare with.
            if (!itf->HasUsableStaticAddress() || !itf->IsAddressingComplete())
                continue;
            // Both addresses are reduced with the interface's mask, so equal results mean the
            // object lies in that subnet. For a network object its own mask plays no part, and the
            // first matching interface wins.
            const std::string network = GetNetworkAddress(itf->GetAddress(), itf->GetMask());
            if (network == GetNetworkAddress(address, itf->GetMask()))
                return itf->Name;
        }
    }
    return std::string(defaultName);
}

// ---- Files

void TFWObjectConfig::DecodeObjectFile(const TStringList& lines, bool withImplicitObjects,
                                       int32_t administrationPort)
{
    TSections file;
    file.LoadFromStrings(lines);
    // Groups are emptied as well, and numbering starts anew. The implicit objects come first and
    // so take the first IDs when they are wanted.
    Clear();
    ResetIdCounter();
    if (withImplicitObjects)
        AddImplicitObjects(administrationPort);
    for (const FileLine& line : sectionLines(file, "Host")) {
        if (IsReservedAddressName(line.key))
            continue;
        TFWHost* host = AddHost();
        host->Name = line.key;
        host->Comment = line.comment;
        host->Address = line.value;
        host->ID = NextIdentifier();
    }
    for (const FileLine& line : sectionLines(file, "Network")) {
        // The value has to be an address and a mask with one "/" between them; a line with fewer
        // or more parts is skipped and uses up no ID.
        const TStringList parts = SplitString("/", line.value, true);
        if (IsReservedAddressName(line.key) || parts.Count() != 2)
            continue;
        TFWNetwork* network = AddNetwork();
        network->Name = line.key;
        network->Comment = line.comment;
        network->Address = parts[0];
        network->Mask = parts[1];
        network->ID = NextIdentifier();
    }
    for (const FileLine& line : sectionLines(file, "Service")) {
        if (IsReservedServiceName(line.key))
            continue;
        std::string value = file.ReadString("Service", line.key, "");
        std::string plugin;
        // The value reads "port/protocol,plugin", and the plugin has to be cut off first, or it
        // would end up in the protocol. "21/tcp,ftp" gives port "21", protocol "tcp" and plugin
        // "ftp".
        if (const size_t comma = value.find(','); comma != std::string::npos) {
            plugin = value.substr(comma + 1);
            value.resize(comma);
        }
        const size_t slash = value.find('/');
        if (slash == std::string::npos)
            continue;
        TFWService* service = AddService();
        service->Name = line.key;
        service->Comment = line.comment;
        service->Port = value.substr(0, slash);
        service->Protocol = value.substr(slash + 1);
        service->Plugin = plugin;
        // A value that ends with the comma, such as "21/tcp,", has no plugin.
        service->HasPlugin = !plugin.empty();
        service->ID = NextIdentifier();
    }
    for (const FileLine& line : sectionLines(file, "Protocol")) {
        if (IsReservedProtocolName(line.key))
            continue;
        TFWProtocol* protocol = AddProtocol();
        protocol->Name = line.key;
        protocol->Comment = line.comment;
        int32_t number;
        // A value that is not a number does not drop the line: the protocol is kept with number 0.
        protocol->Number = TryStrToInt(line.value, number) ? number : 0;
        protocol->ID = NextIdentifier();
    }
}

// The counterpart of DecodeObjectFile. Reserved names are left out, since reading skips them and
// AddImplicitObjects creates their objects again.
TSections TFWObjectConfig::EncodeObjectFile() const
{
    TSections file;
    const auto write = [&file](std::string_view section, const TFWObject& object, const std::string& value) {
        // A line break in a text would split the entry in two when it is read back. The check
        // throws, and as the sections are still local, the caller receives no partial result.
        checkFileText(object.Name);
        checkFileText(value);
        checkFileText(object.Comment);
        file.WriteString(section, object.Name, value, Trim(object.Comment).empty() ? std::string() : object.Comment);
    };
    for (const TFWHost* host : hosts_)
        if (!IsReservedAddressName(host->Name))
            write("Host", *host, host->Address);
    for (const TFWNetwork* network : networks_)
        if (!IsReservedAddressName(network->Name))
            write("Network", *network, network->Address + "/" + network->Mask);
    for (const TFWService* service : services_)
        if (!IsReservedServiceName(service->Name))
            write("Service", *service,
                  service->Port + "/" + service->Protocol + (service->HasPlugin ? "," + service->Plugin : ""));
    for (const TFWProtocol* protocol : protocols_)
        if (!IsReservedProtocolName(protocol->Name))
            write("Protocol", *protocol, std::to_string(protocol->Number));
    return file;
}

// Adds groups to those already there. Each section line opens a new group and the lines below it
// are its members; lines before the first section belong to no group and are dropped.
void TFWObjectConfig::DecodeGroupFile(const TStringList& lines, uint8_t groupKind)
{
    TSections file;
    file.LoadFromStrings(lines);
    TFWGroup* group = nullptr;
    for (const std::string& line : file) {
        std::string name, comment;
        if (file.IsSectionLine(line, name, comment)) {
            // The cast holds for the three group kinds only, so the caller has to pass one of
            // those.
            group = static_cast<TFWGroup*>(AddOfKind(groupKind));
            group->Name = name;
            group->Comment = comment;
            group->ID = NextIdentifier();
            continue;
        }
        // Members are stored as plain names and not looked up, so a group may name an object that
        // does not exist.
        const std::string member = Trim(file.StripLineComment(line));
        if (group && !member.empty())
            group->Members.Add(member);
    }
}

// Like reading, this needs one of the group kinds because of the cast below; an unknown kind gives
// an empty result.
TSections TFWObjectConfig::EncodeGroupFile(uint8_t groupKind) const
{
    TSections file;
    for (const TFWObject* object : ObjectsOfKind(groupKind)) {
        const auto& group = static_cast<const TFWGroup&>(*object);
        const std::string name = Trim(group.Name);
        checkFileText(name);
        checkFileText(group.Comment);
        // An empty group keeps its section, so that it comes back when read.
        if (file.SectionIndex(name) < 0) {
            // Puts a blank line between two sections, but none at the top of the file and no
            // second one where the last line is already blank.
            if (!file.Empty() && !file.Lines().back().empty())
                file.Add("");
            file.Add("[" + name + "]");
        }
        // Groups whose trimmed names lead to the same section share it: their members are appended
        // one after another, and the comment is set again by the later group.
        file.SetSectionComment(name, group.Comment);
        for (const std::string& member : group.Members) {
            checkFileText(member);
            file.AppendLine(name, member);
        }
    }
    return file;
}

} // namespace OFWObjectsV5_0
