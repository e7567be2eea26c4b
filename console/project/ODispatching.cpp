#include "console/project/ODispatching.h"

#include "console/project/OObjects.h"

#include <algorithm>

const std::array<std::string_view, 7> OldObjectKindNames{"Hosts",    "HostGroups",    "Networks", "NetworkGroups",
                                                         "Services", "ServiceGroups", "Protocols"};
const std::array<std::string_view, 7> ObjectKindNames{"Hosts",    "Ranges",        "Networks", "Protocols",
                                                      "Services", "ServiceGroups", "Groups"};

void TDispatching::SetSource(TClient* client)
{
    SourceClient = client;
    SourceClientId = client ? client->ID : -1;
}

void TDispatching::RemoveClient(const TClient* client)
{
    if (SourceClient == client)
        SetSource(nullptr);
    std::erase(Destinations, client);
}
