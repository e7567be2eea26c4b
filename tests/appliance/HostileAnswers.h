#pragma once

// Answers of a hostile appliance that never end, for the tests of how much a
// client holds and how long it waits.

#include "tests/appliance/EmulatorState.h"

namespace appliance {

class Channel;

// A body answer whose lines keep coming as fast as the peer takes them.
// Returns once the connection fails or the emulator stops.
bool sendEndlessBody(Channel& channel, ApplianceEmulator::State& state);
// A body answer that comes one byte every intervalMs, its status line
// included, and never ends.
bool sendDrip(Channel& channel, ApplianceEmulator::State& state, int intervalMs);

} // namespace appliance
