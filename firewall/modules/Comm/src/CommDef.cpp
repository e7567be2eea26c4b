#include "firewall/modules/Comm/src/CommDef.h"

#include "commonlib/ZelString.h"

const std::array<std::string_view, 7> ProtocolVersionNames { "Unknown", "Demo", "4.x compliant", "1", "2", "3", "4" };

TProtocolVersion ProtocolIndexFromName(std::string_view name)
{
    for (size_t i = 0; i < ProtocolVersionNames.size(); ++i)
        if (SameText(ProtocolVersionNames[i], name))
            return static_cast<TProtocolVersion>(i);
    return 0;
}
