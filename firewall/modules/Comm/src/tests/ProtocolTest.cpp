#include "firewall/modules/Comm/src/Protocol.h"

#include "firewall/modules/Comm/src/tests/TestSocketPair.h"
#include "sealib/sealib.h"

#include <gtest/gtest.h>

namespace {

const TGeneration kTestGeneration { 4, false, false, false, true, true, false, false, false };

// The exchange routines of a manager, reached from a test.
class TExposedManager : public TProtocolManager {
public:
    TExposedManager()
        : TProtocolManager(kTestGeneration)
    {
    }
    using TProtocolManager::ExceptionToStatus;
    using TProtocolManager::Find;
    using TProtocolManager::Send;
    using TProtocolManager::WaitForResponse;
};

} // namespace

TEST(WriteTCPBinary, ARecordThatCannotBeSealedEndsTheSessionAndWritesNothing)
{
    TExposedManager manager;
    TSocketPair pair;
    TInternalPropItem item(&pair);
    item.TcpClient.emplace(pair.conn);
    item.Session.State = 1; // protected, but without a stream to seal with
    item.Session.TimeOut = 1;
    std::string answer;
    TResponseCategory category = Category::Unknown;
    const TExchangeResult result = manager.Send(item, "SYSTEM PROPERTY", TSendOptions {}, answer, category);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Code, ConnectionStatus::UnknownError);
    EXPECT_TRUE(item.Aborted());
    EXPECT_EQ(pair.Pending(), 0u);
    // Nothing more is tried on the session.
    EXPECT_EQ(manager.Send(item, "MODIFY on", TSendOptions {}, answer, category).Code, ConnectionStatus::Disconnected);
}

TEST(WaitForResponse, AnAnswerEndsOnlyAtADotLineFollowedByAStatusLine)
{
    TExposedManager manager;
    TSocketPair pair;
    TInternalPropItem item(&pair);
    item.TcpClient.emplace(pair.conn);
    item.Session.TimeOut = 2;
    item.Session.State = 1;
    const unsigned char key[40] = { 1, 2, 3 };
    const std::string nonce = "bm9uY2Ugb2YgdGhlIHRlc3Qgc2Vzc2lvbiEh";
    const auto salt = reinterpret_cast<const unsigned char*>(nonce.data());
    item.Stream = pstreamh_pstream_init(key, salt, nonce.size(), 4);
    pstreamh_t appliance = pstreamh_pstream_init(key, salt, nonce.size(), 4);
    ASSERT_TRUE(item.Stream && appliance);

    // Records that end where a body line ends in "." and the next holds " code=".
    const char* const records[] = {
        "101 code=0 msg=\"Begin\"\r\nfirst line.\r\n",
        "item code=5 msg=\"not the end\"\r\n",
        "last.\r\n.\r\n100 code=0 msg=\"Ok\"\r\n",
    };
    for (const char* text : records) {
        std::string payload = std::string("\x01") + text + '\0';
        std::vector<unsigned char> wire(16421);
        size_t length = wire.size();
        ASSERT_EQ(cipherh_encrypt_buf(appliance, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                      wire.data(), &length),
            1);
        ASSERT_EQ(write(pair.peer, wire.data(), length), static_cast<ssize_t>(length));
    }
    std::string answer;
    TResponseCategory category = Category::Unknown;
    const TExchangeResult result = manager.WaitForResponse(item, answer, category, TSendOptions {}, nullptr);
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(category, Category::Download);
    EXPECT_EQ(answer, "first line.\r\nitem code=5 msg=\"not the end\"\r\nlast.");
    ASSERT_EQ(item.Results.Count(), 2);
    EXPECT_EQ(item.Results[1], "Result_=100 Code_=0 Msg_=\"Ok\"");
    pstreamh_pstream_free(appliance);
}

TEST(ExceptionToStatus, EachFailureKindHasItsConnectionState)
{
    struct Case {
        TTcpFailureKind kind;
        TConnectionStatus status;
    };
    const Case cases[] = {
        { TTcpFailureKind::ConnectTimeout, ConnectionStatus::ConnectTimeout },
        { TTcpFailureKind::ConnectRefused, ConnectionStatus::ConnectionRefused },
        { TTcpFailureKind::SocketError, ConnectionStatus::SocketError },
        { TTcpFailureKind::NotConnected, ConnectionStatus::Aborted },
        { TTcpFailureKind::ClosedGracefully, ConnectionStatus::DisconnectedGracefully },
        { TTcpFailureKind::ReadTimeout, ConnectionStatus::ReadTimeout },
    };
    TExposedManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TInternalPropItem item(nullptr);
        TExchangeResult result { ConnectionStatus::Connected, true };
        manager.ExceptionToStatus(ETcpFailure(c.kind, "x"), result, item);
        EXPECT_EQ(result.Code, c.status);
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(item.Aborted());
    }
    TInternalPropItem item(nullptr);
    TExchangeResult result { ConnectionStatus::Connected, true };
    manager.ExceptionToStatus(std::runtime_error("other"), result, item);
    EXPECT_EQ(result.Code, ConnectionStatus::UnknownError);
    EXPECT_TRUE(item.Aborted());
}

// An abort or a question from another thread finds the session's entry and
// works on it while the session's own thread may stop the session: the entry
// it found stays whole until it lets go, and the table no longer has it.
TEST(SessionTable, AnEntryFoundByACallOutlivesTheSessionsStop)
{
    TExposedManager manager;
    TSocketPair pair;
    std::string version;
    manager.SetupModule(pair.conn, &pair, 1, {}, {}, {}, 0, version);
    const TInternalPropRef found = manager.Find(&pair);
    ASSERT_NE(found, nullptr);

    EXPECT_FALSE(manager.StopSession(&pair)); // never logged in: nothing to say to the appliance
    EXPECT_EQ(manager.Find(&pair), nullptr);
    found->ClearCallbacks();
    found->SetAborted(true);
    EXPECT_TRUE(found->Aborted());
    EXPECT_EQ(found->Key, &pair);

    // The exported calls on the stopped key find nothing and say so.
    TSessionProperties properties;
    EXPECT_EQ(manager.SessionProperties(&pair, properties), 0);
    manager.Abort(&pair);
    EXPECT_FALSE(manager.StopSession(&pair));
}
