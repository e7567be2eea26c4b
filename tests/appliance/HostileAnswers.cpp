#include "tests/appliance/HostileAnswers.h"

#include "tests/appliance/Answer.h"
#include "tests/appliance/Channel.h"

#include <algorithm>
#include <string>

namespace appliance {

bool sendEndlessBody(Channel& channel, ApplianceEmulator::State& state)
{
    if (!channel.write(statusLine(101, kCodeOk, "Endless") + "\r\n"))
        return false;
    std::string lines;
    for (int n = 0; lines.size() < 65536; ++n)
        lines += "line " + std::to_string(n) + " of a body without end\r\n";
    while (!state.stopping)
        if (!channel.write(lines))
            return false;
    return false;
}

bool sendDrip(Channel& channel, ApplianceEmulator::State& state, int intervalMs)
{
    const std::string opening = statusLine(101, kCodeOk, "Drip") + "\r\n";
    for (size_t sent = 0;; ++sent) {
        const char byte = sent < opening.size() ? opening[sent] : 'x';
        if (!channel.write(std::string(1, byte)) || !state.sleepFor(std::max(intervalMs, 1)))
            return false;
    }
}

} // namespace appliance
