#pragma once

// The NTP client settings of one appliance: whether it runs, the servers it
// synchronises with (objects of the appliance's object base, each with the
// number of the key that authenticates it), its authentication keys, and
// whether servers without a key are accepted.

#include <cstdint>
#include <string>
#include <vector>

struct TNTPKey {
    int32_t KeyNum = 0;   // 1 to 15
    std::string Data;     // 1 to 8 characters, no double quote; sent as "md5-ascii"
    bool operator==(const TNTPKey&) const = default;
};

struct TNTPServer {
    static constexpr int32_t kNoKey = -1;
    std::string Name;              // the object as the appliance lists it
    int32_t KeyNum = kNoKey;
    std::string Type;              // shown and compared, never sent
    bool operator==(const TNTPServer&) const = default;
};

// Ordered lists; comparing two compares them entry by entry in order.
using TNTPServerList = std::vector<TNTPServer>;
using TNTPKeyList = std::vector<TNTPKey>;

class TNTPProperty {
public:
    static constexpr int32_t kMaxKeys = 15;

    bool Enabled = false;
    bool AllowUnauth = false;
    TNTPServerList Servers;
    TNTPKeyList Keys;

    // A key of the same number and data (exact).
    bool HasKey(const TNTPKey& key) const;
    bool HasKeyNum(int32_t number) const;
    // A server of the same name (exact) and key number; the type is not compared.
    bool HasServer(const TNTPServer& server) const;
    bool Differs(const TNTPProperty& other) const;
    // The numbers from 1 to 15 that no key uses, ascending.
    std::vector<int32_t> FreeKeyNums() const;
};
