#pragma once

#include <QString>

#include <functional>

class ClientDataTemplate;

// What the monitor views' benchmarks do with their emulated appliances.
namespace BenchAppliance {

// Runs the event loop until done, two minutes at most; false when it never was.
bool waitFor(const std::function<bool()>& done);
// A forced refresh of the kind, until it is fed and idle.
bool refreshed(ClientDataTemplate* kind);
// Opens a connection to the appliance at address asking for the rights,
// until it is logged in.
bool loggedIn(const QString& address, quint32 rights);

} // namespace BenchAppliance
