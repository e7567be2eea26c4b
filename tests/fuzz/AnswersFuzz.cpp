// Answers of the four protocol managers: whatever the appliance sends after a
// command (here in the plain phase, then the connection closes), the
// exchange ends, the command went out once and whole, and the answer holds
// no more than what came.

#include "tests/fuzz/FuzzTarget.h"

#include "firewall/modules/Comm/src/LineProtocol.h"
#include "firewall/modules/Comm/src/ProtocolExports.h"

#include "securechannel/tcpc.h"

#include <algorithm>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

TAVRIK_FUZZ_TARGET(answers)
{
    EnsureQtApplication();
    const std::string input = FuzzText(data, std::min<size_t>(size, 65536));
    static TLineProtocol first(Generation1), second(Generation2);
    static TProtocolManager third(Generation3), fourth(Generation4);
    for (TProtocolManager* manager : { static_cast<TProtocolManager*>(&first), static_cast<TProtocolManager*>(&second),
             &third, &fourth }) {
        int fds[2];
        FUZZ_CHECK(socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0, "no socket pair");
        tcpc_t* conn = tcpc_new();
        conn->socket = fds[0];
        FUZZ_CHECK(write(fds[1], input.data(), input.size()) == static_cast<ssize_t>(input.size()), "short write");
        shutdown(fds[1], SHUT_WR);
        int key = 0;
        std::string version;
        manager->SetupModule(conn, &key, 2, {}, {}, {}, 0, version);
        std::string answer;
        uint8_t category = 0;
        manager->SendCommand(&key, "MONITOR STAT", answer, category, false, true);
        // Lines ended by a LF alone come back with CR LF.
        const size_t lineEnds = static_cast<size_t>(std::count(input.begin(), input.end(), '\n'));
        FUZZ_CHECK(answer.size() <= input.size() + lineEnds, "an answer larger than what came");
        char sent[64] = {};
        const ssize_t n = recv(fds[1], sent, sizeof sent - 1, MSG_DONTWAIT);
        FUZZ_CHECK(n == 14 && std::string(sent) == "MONITOR STAT\r\n", std::string("sent: ") + sent);
        manager->StopSession(&key);
        tcpc_free(conn);
        close(fds[1]);
    }
}
