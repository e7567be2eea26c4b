/*
 * Answers membership and difference questions about the NTP settings without changing them.
 */
#include "firewall/modules/Ntp/src/ONTP.h"

#include <algorithm>

bool TNTPProperty::HasKey(const TNTPKey& key) const
{
    return std::find(Keys.begin(), Keys.end(), key) != Keys.end();
}

bool TNTPProperty::HasKeyNum(int32_t number) const
{
    return std::any_of(Keys.begin(), Keys.end(), [number](const TNTPKey& k) { return k.KeyNum == number; });
}

bool TNTPProperty::HasServer(const TNTPServer& server) const
{
    return std::any_of(Servers.begin(), Servers.end(), [&](const TNTPServer& s) {
        return s.Name == server.Name && s.KeyNum == server.KeyNum;
    });
}

// Entry order and server type count here but not in HasServer, so a mere reordering is a
// difference.
bool TNTPProperty::Differs(const TNTPProperty& other) const
{
    return Enabled != other.Enabled || AllowUnauth != other.AllowUnauth || Servers != other.Servers ||
           Keys != other.Keys;
}

std::vector<int32_t> TNTPProperty::FreeKeyNums() const
{
    std::vector<int32_t> free;
    // Keys 1, 2 and 4 give 3, then 5 to 15.
    for (int32_t n = 1; n <= kMaxKeys; ++n)
        if (!HasKeyNum(n))
            free.push_back(n);
    return free;
}
