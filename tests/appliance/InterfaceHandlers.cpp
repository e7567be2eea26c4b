// The changes of one interface in the store's "network" area besides its
// creation and update (NetworkHandlers.cpp): "INTERFACE REMOVE", "INTERFACE
// CHECK" and "INTERFACE ADDRESS ADD|UPDATE|REMOVE". An interface is named
// by its identifier or by its Name, without regard to case. Its addresses
// are the keys Address/Mask, then Address1/Mask1, Address2/Mask2 ...; a
// comment rides on the address line ("10.0.0.1\t# office"). A DHCP address
// is Address=DHCP with the keys DHCPLeaseTime, DHCPHostName, DHCPRequestGW
// and RequestDNS.

#include "tests/appliance/Handlers.h"
#include "tests/appliance/NetworkActivation.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace appliance {

namespace {

bool same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

struct StaticAddress {
    std::string address, mask, comment;
};

std::string withoutComment(const std::string& value, std::string* comment = nullptr)
{
    const size_t hash = value.find("\t# ");
    if (comment)
        *comment = hash == std::string::npos ? std::string() : value.substr(hash + 3);
    return value.substr(0, hash);
}

std::vector<StaticAddress> staticAddresses(const Record& r)
{
    std::vector<StaticAddress> out;
    for (int n = 0;; ++n) {
        const std::string suffix = n == 0 ? std::string() : std::to_string(n);
        if (!r.has("Address" + suffix))
            return out;
        StaticAddress a;
        a.address = withoutComment(r.get("Address" + suffix), &a.comment);
        a.mask = r.get("Mask" + suffix);
        out.push_back(a);
    }
}

void eraseAddresses(Record& r)
{
    std::erase_if(r.fields, [](const auto& field) {
        for (const char* prefix : {"Address", "Mask"}) {
            const std::string p = prefix;
            if (field.first.size() >= p.size() && strncasecmp(field.first.c_str(), prefix, p.size()) == 0 &&
                std::all_of(field.first.begin() + long(p.size()), field.first.end(), ::isdigit))
                return true;
        }
        for (const char* key : {"DHCPLeaseTime", "DHCPHostName", "DHCPRequestGW", "RequestDNS"})
            if (same(field.first, key))
                return true;
        return false;
    });
}

void writeAddresses(Record& r, const std::vector<StaticAddress>& addresses)
{
    eraseAddresses(r);
    for (size_t n = 0; n < addresses.size(); ++n) {
        const std::string suffix = n == 0 ? std::string() : std::to_string(n);
        const StaticAddress& a = addresses[n];
        r.add("Address" + suffix, a.comment.empty() ? a.address : a.address + "\t# " + a.comment);
        r.add("Mask" + suffix, a.mask);
    }
}

bool dottedAddress(const std::string& text)
{
    int parts = 0;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) || std::stoi(part) > 255)
            return false;
        ++parts;
        if (dot == std::string::npos)
            return parts == 4;
        start = dot + 1;
    }
}

bool flag(const std::string& value)
{
    return value == "0" || value == "1";
}

HandlerAnswer addAddress(Record& r, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"ifname", "address", "mask", "AddressComment", "dhcpleasetime", "dhcphostname",
                                      "dhcprequestGW", "RequestDNS"});
        !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    const std::string address = c.value("address"), comment = c.value("AddressComment");
    if (same(address, "DHCP")) {
        const std::string lease = c.value("dhcpleasetime");
        if (lease.empty() || lease.size() > 9 || !std::all_of(lease.begin(), lease.end(), ::isdigit))
            return refused(kCodeBadValue, "Invalid lease time " + lease);
        for (const char* key : {"dhcprequestGW", "RequestDNS"})
            if (c.has(key) && !flag(c.value(key)))
                return refused(kCodeBadValue, std::string("Invalid ") + key);
        eraseAddresses(r);
        r.add("Address", comment.empty() ? std::string("DHCP") : "DHCP\t# " + comment);
        r.add("DHCPLeaseTime", lease);
        r.add("DHCPHostName", c.value("dhcphostname"));
        if (c.has("dhcprequestGW"))
            r.add("DHCPRequestGW", c.value("dhcprequestGW"));
        if (c.has("RequestDNS"))
            r.add("RequestDNS", c.value("RequestDNS"));
        return done();
    }
    if (!dottedAddress(address) || !dottedAddress(c.value("mask")))
        return refused(kCodeBadValue, "Invalid address " + address);
    std::vector<StaticAddress> addresses = staticAddresses(r);
    const bool dhcp = !addresses.empty() && same(addresses[0].address, "DHCP");
    const bool blank = addresses.size() == 1 && addresses[0].address.empty();
    if (dhcp || blank)
        addresses.clear();
    if (std::any_of(addresses.begin(), addresses.end(), [&](const StaticAddress& a) { return a.address == address; }))
        return refused(kCodeNameTaken, "Address exists: " + address);
    addresses.push_back({address, c.value("mask"), comment});
    writeAddresses(r, addresses);
    return done();
}

HandlerAnswer updateAddress(Record& r, const CommandLine& c)
{
    if (auto unknown = c.unknownKeys({"ifname", "addrnb", "address", "mask", "AddressComment"}); !unknown.empty())
        return refused(kCodeBadValue, "Unknown parameter " + unknown[0]);
    std::vector<StaticAddress> addresses = staticAddresses(r);
    const std::string n = c.value("addrnb");
    if (n.empty() || n.size() > 3 || !std::all_of(n.begin(), n.end(), ::isdigit) || size_t(std::stoi(n)) >= addresses.size())
        return refused(kCodeBadValue, "Invalid address number " + n);
    if (!dottedAddress(c.value("address")) || !dottedAddress(c.value("mask")))
        return refused(kCodeBadValue, "Invalid address " + c.value("address"));
    addresses[size_t(std::stoi(n))] = {c.value("address"), c.value("mask"), c.value("AddressComment")};
    writeAddresses(r, addresses);
    return done();
}

HandlerAnswer removeAddress(Record& r, const CommandLine& c)
{
    std::vector<StaticAddress> addresses = staticAddresses(r);
    const std::string address = c.value("address");
    const auto at = std::find_if(addresses.begin(), addresses.end(),
                                 [&](const StaticAddress& a) { return same(a.address, address); });
    if (address.empty() || at == addresses.end())
        return refused(kCodeUnknownName, "No address " + address);
    addresses.erase(at);
    writeAddresses(r, addresses);
    return done();
}

// The modules whose configuration names the interface: the static routes
// that leave by it.
AnswerLines check(Area& area, const Record& r)
{
    std::vector<std::string> body{"[Configuration]"};
    for (const auto& route : area)
        if (route.header.size() == 2 && route.header[0] == "route" &&
            (same(route.get("Interface"), r.get("Name")) || same(route.get("Interface"), r.header[1]))) {
            body.push_back("Module=route");
            break;
        }
    return withBody(101, "Begin", body);
}

} // namespace

Record* findNamedInterface(Area& area, const std::string& ifname)
{
    if (ifname.empty())
        return nullptr;
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "interface" && same(r.header[1], ifname))
            return &r;
    for (auto& r : area)
        if (r.header.size() == 2 && r.header[0] == "interface" && same(r.get("Name"), ifname))
            return &r;
    return nullptr;
}

std::optional<HandlerAnswer> answerInterfaceChange(Store& store, const Request& request, const std::string& verb)
{
    const CommandLine& c = request.command;
    const bool address = same(verb, "ADDRESS");
    if (!address && !same(verb, "REMOVE") && !same(verb, "CHECK"))
        return std::nullopt;
    Area& area = store.area("network");
    const std::string ifname = c.value("ifname");
    if (!findNamedInterface(area, ifname))
        return refused(kCodeUnknownName, "No interface " + ifname);
    if (same(verb, "CHECK"))
        return check(area, *findNamedInterface(area, ifname));
    if (!request.holdsModify)
        return needsModify();
    const std::string change = address && c.head().size() > 4 ? c.head()[4] : std::string();
    if (address && !same(change, "ADD") && !same(change, "UPDATE") && !same(change, "REMOVE"))
        return refused(kCodeError, "Unknown command");
    keepActivated(store, "interface");
    Record* r = findNamedInterface(area, ifname);
    if (!address) {
        area.erase(area.begin() + (r - area.data()));
        return done();
    }
    if (same(change, "ADD"))
        return addAddress(*r, c);
    if (same(change, "UPDATE"))
        return updateAddress(*r, c);
    return removeAddress(*r, c);
}

} // namespace appliance
