// The protocol managers' line client: the bytes of a peer read as lines give
// the lines the bytes hold (a CR before the LF dropped, the text of a line up
// to a NUL byte, which ends a C string), in order and none lost, none waited
// for; only a line longer than the client takes is refused.

#include "tests/fuzz/FuzzTarget.h"

#include "firewall/modules/Comm/src/TcpLineClient.h"

#include "tests/fuzz/PeerConnection.h"

#include <vector>

namespace {

constexpr size_t kLongestLine = 16384; // what the client takes without a line end

} // namespace

TAVRIK_FUZZ_TARGET(lineclient)
{
    const std::string input = FuzzText(data, std::min(size, TFuzzPeerConnection::MaxBytes));
    const TFuzzPeerConnection connection(input);

    // The lines the bytes hold, and the first that is long enough to be
    // refused (the rest without a line end counts as one).
    std::vector<std::string> expected;
    size_t firstLong = std::string::npos;
    size_t at = 0;
    for (size_t end; (end = input.find('\n', at)) != std::string::npos; at = end + 1) {
        if (end - at >= kLongestLine && firstLong == std::string::npos)
            firstLong = expected.size();
        std::string line = input.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        expected.push_back(line.substr(0, line.find('\0')));
    }
    if (input.size() - at >= kLongestLine && firstLong == std::string::npos)
        firstLong = expected.size();

    TTcpLineClient client(connection.Client());
    std::vector<std::string> lines;
    bool refused = false;
    for (;;) {
        try {
            const std::string line = client.ReadLn(TTcpLineClient::DeadlineIn(2));
            FUZZ_CHECK(!client.ReadLnTimedOut(), "bytes that all came were waited for");
            lines.push_back(line);
        } catch (const ETcpFailure& e) {
            FUZZ_CHECK(e.Kind() == TTcpFailureKind::ClosedGracefully, std::string("failed otherwise: ") + e.what());
            break;
        } catch (const std::runtime_error&) {
            refused = true;
            break;
        }
    }
    FUZZ_CHECK(lines.size() <= expected.size() && std::equal(lines.begin(), lines.end(), expected.begin()),
        "other lines than the bytes hold");
    FUZZ_CHECK(refused ? firstLong != std::string::npos && lines.size() >= firstLong
                       : lines.size() == expected.size(),
        refused ? "a line refused before the first long one" : "lines lost");
}
