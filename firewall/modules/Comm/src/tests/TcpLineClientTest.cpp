#include "firewall/modules/Comm/src/TcpLineClient.h"

#include "firewall/modules/Comm/src/tests/TestSocketPair.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

TEST(TcpLineClient, LinesThenBytesTakenInByTheLineReaderFirst)
{
    TSocketPair c;
    TTcpLineClient client(c.conn);
    c.Send("101 code=0 msg=\"x\"\r\nRECORD");
    EXPECT_EQ(client.ReadLn(1), "101 code=0 msg=\"x\"");
    unsigned char bytes[6];
    client.ReadBytes(bytes, sizeof bytes, 1); // read ahead by the line reader
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6), "RECORD");
    client.WriteLn("QUIT", 1);
    char back[6] = {};
    EXPECT_EQ(read(c.peer, back, sizeof back), 6);
    EXPECT_EQ(std::string(back, 6), "QUIT\r\n");
}

TEST(TcpLineClient, TimeOutsAndClosedConnections)
{
    TSocketPair c;
    TTcpLineClient client(c.conn);
    EXPECT_EQ(client.ReadLn(1), "");
    EXPECT_TRUE(client.ReadLnTimedOut());
    unsigned char bytes[4];
    try {
        client.ReadBytes(bytes, sizeof bytes, 1);
        ADD_FAILURE() << "no time-out";
    } catch (const ETcpFailure& e) {
        EXPECT_EQ(e.Kind(), TTcpFailureKind::ReadTimeout);
    }
    close(c.peer);
    c.peer = -1;
    try {
        client.ReadLn(1);
        ADD_FAILURE() << "no failure";
    } catch (const ETcpFailure& e) {
        EXPECT_EQ(e.Kind(), TTcpFailureKind::ClosedGracefully);
        EXPECT_TRUE(client.ClosedGracefully());
    }
}
