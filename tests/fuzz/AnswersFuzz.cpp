// Answers of the four protocol managers: whatever the appliance sends after a
// command (here in the plain phase, then the connection closes), the
// exchange ends, the command went out once and whole, and the answer holds
// no more than what came.

#include "tests/fuzz/FuzzTarget.h"

#include "firewall/modules/Comm/src/LineProtocol.h"
#include "firewall/modules/Comm/src/ProtocolExports.h"

#include "tests/fuzz/PeerConnection.h"

#include <algorithm>
#include <memory>

#include <sys/socket.h>

TAVRIK_FUZZ_TARGET(answers)
{
    EnsureQtApplication();
    const std::string input = FuzzText(data, std::min(size, TFuzzPeerConnection::MaxBytes));
    static TLineProtocol first(Generation1), second(Generation2);
    static TProtocolManager third(Generation3), fourth(Generation4);
    for (TProtocolManager* manager : { static_cast<TProtocolManager*>(&first), static_cast<TProtocolManager*>(&second),
             &third, &fourth }) {
        const TFuzzPeerConnection connection(input);
        int key = 0;
        std::string version;
        manager->SetupModule(connection.Client(), &key, 2, {}, {}, {}, 0, version);
        std::string answer;
        TResponseCategory category = Category::Unknown;
        manager->SendCommand(&key, "MONITOR STAT", answer, category, false, true);
        // The answer comes back as lines: a CR or a LF alone ends one with CR LF.
        const size_t lineEnds = static_cast<size_t>(
            std::count_if(input.begin(), input.end(), [](char c) { return c == '\r' || c == '\n'; }));
        FUZZ_CHECK(answer.size() <= input.size() + lineEnds, "an answer larger than what came: " + answer);
        char sent[64] = {};
        const ssize_t n = recv(connection.Peer(), sent, sizeof sent - 1, MSG_DONTWAIT);
        FUZZ_CHECK(n == 14 && std::string(sent) == "MONITOR STAT\r\n", std::string("sent: ") + sent);
        manager->StopSession(&key);
    }
}
