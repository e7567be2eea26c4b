#include "firewall/modules/Comm/src/Protocol.h"

#include "securechannel/tcpc.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

const TGeneration kTestGeneration{4, false, false, false, true, true, false, false, false};

// The exchange routines of a manager, reached from a test.
class TExposedManager : public TProtocolManager {
public:
    TExposedManager() : TProtocolManager(kTestGeneration) {}
    using TProtocolManager::Send;
};

// A connection whose other end the test reads.
struct TSocketPair {
    TSocketPair()
    {
        int fds[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        conn = tcpc_new();
        conn->socket = fds[0];
        peer = fds[1];
    }
    ~TSocketPair()
    {
        tcpc_free(conn);
        close(peer);
    }
    size_t Pending() const
    {
        char buffer[64];
        const ssize_t n = recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    tcpc_t* conn;
    int peer;
};

} // namespace

TEST(WriteTCPBinary, ARecordThatCannotBeSealedEndsTheSessionAndWritesNothing)
{
    TExposedManager manager;
    TSocketPair pair;
    TInternalPropItem item(&pair);
    item.TcpClient.emplace(pair.conn);
    item.Session.State = 1;   // protected, but without a stream to seal with
    item.Session.TimeOut = 1;
    std::string answer;
    TResponseCategory category = 0;
    const TExchangeResult result = manager.Send(item, "SYSTEM PROPERTY", TSendOptions{}, answer, category);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Code, ConnectionStatus::UnknownError);
    EXPECT_TRUE(item.Aborted());
    EXPECT_EQ(pair.Pending(), 0u);
    // Nothing more is tried on the session.
    EXPECT_EQ(manager.Send(item, "MODIFY on", TSendOptions{}, answer, category).Code, ConnectionStatus::Disconnected);
}
