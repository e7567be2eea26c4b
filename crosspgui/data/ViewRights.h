#pragma once

#include "crosspgui/data/ClientId.h"

#include <QtGlobal>

// The rights the traffic and IPsec views test before showing their data.
namespace ViewRights {

constexpr quint32 Log = 16;
constexpr quint32 Filter = 32;
constexpr quint32 Vpn = 64;
constexpr quint32 VpnRead = 8388608;
constexpr quint32 LogRead = 4194304;
constexpr quint32 Pvm = 524288;
constexpr quint32 FilterRead = 16777216;
// From this command-set version the appliance grants the "_read" rights.
constexpr int ReadRightsFromVersion = 8;

// Whether the appliance's connection holds readRight (from the version
// that grants it) or olderRight (before it).
bool mayRead(const ClientId& client, quint32 readRight, quint32 olderRight);

} // namespace ViewRights
