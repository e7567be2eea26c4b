#include "tests/appliance/ApplianceWebLogs.h"

#include <array>
#include <strings.h>

namespace appliance {

bool isWebFamily(const std::string& family)
{
    return strcasecmp(family.c_str(), "web") == 0;
}

std::string webLogItems(long long n)
{
    static const std::array<const char*, 4> paths = {"/index.html", "/news/today.html", "/search?q=<b>fw</b>&page=2",
                                                     "/index.html"};
    return std::string(" arg=\"") + paths[size_t(n % 4)] + "\"";
}

} // namespace appliance
