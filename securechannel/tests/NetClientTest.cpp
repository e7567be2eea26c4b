#include "securechannel/netclient.h"

#include "securechannel/netio.h"
#include "securechannel/netsock.h"
#include "NetTestUtil.h"
#include "tests/support/RefusedPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace nettest;

namespace {

// ---- a small mail server ----

struct SmtpScript {
    std::string ehloReply = "250-mail.test\r\n250 SIZE 10000\r\n";
    std::string mailFromReply = "250 OK\r\n";
    std::set<std::string> refusedRecipients;
};

struct SmtpLog {
    std::vector<std::string> commands;
    std::string data;  // what came between DATA and the closing dot line

    bool saw(const std::string& prefix) const
    {
        return std::any_of(commands.begin(), commands.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
};

void serveSmtp(int s, const SmtpScript& script, SmtpLog& log)
{
    sendText(s, "220 mail.test ready\r\n");
    for (;;) {
        std::string line = recvLine(s);
        if (line.empty())
            return;
        log.commands.push_back(line);
        auto is = [&](const char* word) { return line.rfind(word, 0) == 0; };
        if (is("EHLO")) {
            sendText(s, script.ehloReply);
        } else if (is("HELO")) {
            sendText(s, "250 hello\r\n");
        } else if (is("AUTH LOGIN")) {
            sendText(s, "334 VXNlcm5hbWU6\r\n");
            log.commands.push_back(recvLine(s));
            sendText(s, "334 UGFzc3dvcmQ6\r\n");
            log.commands.push_back(recvLine(s));
            sendText(s, "235 welcome\r\n");
        } else if (is("AUTH PLAIN")) {
            sendText(s, "235 welcome\r\n");
        } else if (is("MAIL FROM:")) {
            sendText(s, script.mailFromReply);
        } else if (is("RCPT TO: <")) {
            std::string who = line.substr(10, line.size() - 10 - 3);  // without "RCPT TO: <" and ">\r\n"
            sendText(s, script.refusedRecipients.count(who) ? "550 no such user\r\n" : "250 OK\r\n");
        } else if (is("DATA")) {
            sendText(s, "354 go ahead\r\n");
            for (std::string dataLine; (dataLine = recvLine(s)) != ".\r\n" && !dataLine.empty();)
                log.data += dataLine;
            sendText(s, "250 queued\r\n");
        } else if (is("QUIT")) {
            sendText(s, "221 bye\r\n");
            return;
        } else {
            sendText(s, "500 what?\r\n");
        }
    }
}

struct Mail {
    const char* helo = "client.test";
    const char* from = "admin@client.test";
    const char* to = "ops@mail.test";
    const char* subject = "Alarm";
    const char* body = "Hello";
    int headersIncluded = 0;
    const char* user = nullptr;
    const char* password = nullptr;
    int allowClearAuth = 0;
};

// Sends the mail to a server that follows the script; the server's log.
int sendMail(const Mail& m, const SmtpScript& script, SmtpLog& log)
{
    Peer server([&](int s) { serveSmtp(s, script, log); });
    std::string address = "127.0.0.1:" + std::to_string(server.port());
    return net_smtpclient(m.helo, m.from, m.to, 0, m.subject, m.body, address.c_str(), nullptr, m.headersIncluded,
                          m.user, m.password, m.allowClearAuth);
}

std::string headersOf(const Mail& m)
{
    return std::string("From: ") + m.from + "\r\nSubject: " + m.subject + "\r\nSender: " + m.from + "\r\nTo: " + m.to +
           "\r\n";
}

} // namespace

TEST(NetSmtp, SendsOneMailToEveryRecipient)
{
    Mail m;
    m.to = "ops@mail.test, boss@mail.test";
    m.body = "Line one\r\nLine two";
    SmtpLog log;
    ASSERT_EQ(sendMail(m, SmtpScript(), log), 1);
    const std::vector<std::string> expected = {
        "EHLO client.test\r\n",          "MAIL FROM: <admin@client.test>\r\n", "RCPT TO: <ops@mail.test>\r\n",
        "RCPT TO: < boss@mail.test>\r\n", "DATA\r\n",                          "QUIT\r\n",
    };
    EXPECT_EQ(log.commands, expected);
    EXPECT_EQ(log.data, headersOf(m) + "\r\nLine one\r\nLine two\r\n");
}

TEST(NetSmtp, ServerGivenByNameAndPort)
{
    SmtpLog log;
    Peer server([&](int s) { serveSmtp(s, SmtpScript(), log); });
    EXPECT_EQ(net_smtpclient("h", "a@b.c", "d@e.f", server.port(), nullptr, "x", "localhost", "127.0.0.1", 0,
                             nullptr, nullptr, 0),
              1);
    EXPECT_EQ(log.data, "From: a@b.c\r\nSender: a@b.c\r\nTo: d@e.f\r\n\r\nx\r\n") << "no Subject without a subject";
}

TEST(NetSmtp, AuthenticatesAsTheServerOffers)
{
    struct Case {
        const char* authLine;  // in the EHLO reply, after its first line
        const char* user;
        int allowClearAuth;
        int result;
        std::vector<std::string> authCommands;  // the AUTH exchange, if any
    };
    const Case cases[] = {
        {"250-AUTH PLAIN LOGIN", "user", 1, 1, {"AUTH PLAIN AHVzZXIAcGFzcw==\r\n"}},
        {"250-AUTH LOGIN PLAIN", "user", 1, 1, {"AUTH LOGIN\r\n", "dXNlcg==\r\n", "cGFzcw==\r\n"}},
        {"250 AUTH CRAM-MD5 plain", "user", 1, 1, {"AUTH PLAIN AHVzZXIAcGFzcw==\r\n"}},
        {"250-AUTH CRAM-MD5", "user", 1, 1, {}},
        {"250-SIZE 5", "user", 1, 1, {}},
        {"250-AUTH LOGIN PLAIN", "", 1, 1, {}},
        // Credentials in clear only when the caller says so.
        {"250-AUTH LOGIN PLAIN", "user", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.authLine) + " allow " + std::to_string(c.allowClearAuth));
        SmtpScript script;
        script.ehloReply = std::string("250-mail.test\r\n") + c.authLine + "\r\n250 HELP\r\n";
        Mail m;
        m.user = c.user;
        m.password = "pass";
        m.allowClearAuth = c.allowClearAuth;
        SmtpLog log;
        EXPECT_EQ(sendMail(m, script, log), c.result);
        std::vector<std::string> auth;
        for (size_t i = 1; i < log.commands.size() && log.commands[i].rfind("MAIL", 0) != 0; ++i)
            auth.push_back(log.commands[i]);
        EXPECT_EQ(auth, c.authCommands);
        EXPECT_EQ(log.saw("MAIL FROM:"), c.result == 1);
    }
}

TEST(NetSmtp, FallsBackToHeloWhenEhloFails)
{
    SmtpScript script;
    script.ehloReply = "502 not here\r\n";
    SmtpLog log;
    ASSERT_EQ(sendMail(Mail(), script, log), 1);
    ASSERT_GE(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[1], "HELO client.test\r\n");
}

TEST(NetSmtp, NeedsOneAcceptedRecipient)
{
    Mail m;
    m.to = "gone@mail.test,ops@mail.test";
    SmtpScript script;
    script.refusedRecipients = {"gone@mail.test"};
    SmtpLog log;
    EXPECT_EQ(sendMail(m, script, log), 1);
    EXPECT_TRUE(log.saw("DATA"));

    script.refusedRecipients.insert("ops@mail.test");
    SmtpLog refused;
    EXPECT_EQ(sendMail(m, script, refused), 0);
    EXPECT_FALSE(refused.saw("DATA"));
}

TEST(NetSmtp, ReplyLines)
{
    struct Case {
        const char* reply;
        int result;
    };
    const Case cases[] = {
        {"250\r\n", 1},  // the bare code ends the reply
        {"250 OK\r\n", 1},
        {"250-first\r\n250-second\r\n250 last\r\n", 1},
        {"25\r\n", 0},
        {"x50 OK\r\n", 0},
        {"450 later\r\n", 0},
        {"550 never\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        SmtpScript script;
        script.mailFromReply = c.reply;
        SmtpLog log;
        EXPECT_EQ(sendMail(Mail(), script, log), c.result);
        EXPECT_EQ(log.saw("RCPT"), c.result == 1);
    }
}

TEST(NetSmtp, BodyLinesAreDotStuffed)
{
    struct Case {
        const char* body;
        int headersIncluded;
        const char* sent;  // after the generated headers
    };
    const Case cases[] = {
        {".one\r\nline\r\n.\r\nQUIT\r\n..two\n.three", 0, "\r\n..one\r\nline\r\n..\r\nQUIT\r\n...two\n..three\r\n"},
        {"X-Extra: 1\r\n\r\n.body", 1, "X-Extra: 1\r\n\r\n..body\r\n"},
        {"", 0, "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Mail m;
        m.body = c.body;
        m.headersIncluded = c.headersIncluded;
        SmtpLog log;
        ASSERT_EQ(sendMail(m, SmtpScript(), log), 1);
        EXPECT_EQ(log.data, headersOf(m) + c.sent);
        EXPECT_EQ(log.commands.back(), "QUIT\r\n") << "the body never ends the mail early";
    }
}

TEST(NetSmtp, RefusesLineBreaksInCommandsAndHeaders)
{
    Listener server;
    std::string address = "127.0.0.1:" + std::to_string(server.port());
    struct Case {
        const char* helo;
        const char* from;
        const char* to;
        const char* subject;
    };
    const Case cases[] = {
        {"h\r\nMAIL FROM: <x>", "a@b.c", "d@e.f", "s"},
        {"h", "a@b.c>\r\nRCPT TO: <evil@x.y", "d@e.f", "s"},
        {"h", "a@b.c", "d@e.f\nevil@x.y", "s"},
        {"h", "a@b.c", "d@e.f", "hi\r\nBcc: evil@x.y"},
        {"h", "a@b.c", "d@e.f", "hi\rthere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.helo) + "|" + c.from + "|" + c.to + "|" + c.subject);
        EXPECT_EQ(net_smtpclient(c.helo, c.from, c.to, 0, c.subject, "body", address.c_str(), nullptr, 0, nullptr,
                                 nullptr, 0),
                  0);
    }
    EXPECT_EQ(server.acceptOne(100), -1) << "nothing was sent to the server";
}

TEST(NetSmtp, FailsWithoutServer)
{
    testsupport::RefusedPort refused;
    std::string address = "127.0.0.1:" + std::to_string(refused.Port());
    EXPECT_EQ(net_smtpclient("h", "a@b.c", "d@e.f", 0, "s", "b", address.c_str(), nullptr, 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(net_smtpclient("h", "a@b.c", "d@e.f", 0, "s", "b", "127.0.0.1:port", nullptr, 0, nullptr, nullptr, 0), 0);
}

// ---- ident ----

TEST(NetIdent, ReadsTheUserOfTheAskedPorts)
{
    struct Case {
        const char* answer;
        int result;
        const char* user;
    };
    const Case cases[] = {
        {"6193 , 23 : USERID : UNIX : alice\r\n", 1, "alice"},
        {"6193,23:USERID:UNIX,UTF-8:bob\r\n", 1, "bob"},
        {"6193 , 23 : USERID : UNIX : carol extra\r\n", 1, "carol"},
        {"6193 , 24 : USERID : UNIX : alice\r\n", 0, nullptr},
        {"6194 , 23 : USERID : UNIX : alice\r\n", 0, nullptr},
        {"6193 , 23 : ERROR : NO-USER\r\n", 0, nullptr},
        {"6193 , 23 : USERID : UNIX : alice", 0, nullptr},  // no line end before the peer closed
    };
    const std::string tooLong = "6193 , 23 : USERID : UNIX : " + std::string(600, 'u') + "\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::string query;
        char* user = nullptr;
        int result;
        {
            Peer ident([&](int s) {
                query = recvLine(s);
                sendText(s, c.answer);
            });
            result = sc::identQuery(&user, ident.port(), 23, loopback(), 6193, 2);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(query, "6193,23\r\n");
        EXPECT_STREQ(user, c.user);
        std::free(user);
    }
    {
        char* user = nullptr;
        Peer ident([&](int s) {
            recvLine(s);
            sendText(s, tooLong);
        });
        EXPECT_EQ(sc::identQuery(&user, ident.port(), 23, loopback(), 6193, 2), 0) << "a line beyond 511 bytes";
        EXPECT_EQ(user, nullptr);
    }
}

TEST(NetIdent, TimesOutOnASilentService)
{
    std::string query;
    Peer ident([&](int s) {
        query = recvLine(s);
        awaitClose(s);
    });
    char* user = nullptr;
    Stopwatch watch;
    EXPECT_EQ(sc::identQuery(&user, ident.port(), 23, loopback(), 6193, 1), 0);
    EXPECT_GE(watch.seconds(), 0.9);
    EXPECT_LT(watch.seconds(), 3.0);
}

// ---- SOCKS 5 ----

namespace {

struct SocksLog {
    std::string greeting;
    std::string request;
};

// A proxy that answers the CONNECT with the given reply code, then says hello.
void serveSocks(int s, unsigned char code, SocksLog& log)
{
    log.greeting = recvExactly(s, 3);
    sendText(s, std::string("\x05\x00", 2));
    log.request = recvExactly(s, 5);
    if (log.request.size() == 5)
        log.request += recvExactly(s, size_t(static_cast<unsigned char>(log.request[4])) + 2);
    std::string reply = {5, char(code), 0, 1, 127, 0, 0, 1, 0, 80};
    sendText(s, reply);
    if (code == 0)
        sendText(s, "hello");
    awaitClose(s);
}

} // namespace

TEST(NetSocks, ConnectsThroughTheProxy)
{
    SocksLog log;
    int s;
    {
        Peer proxy([&](int c) { serveSocks(c, 0, log); });
        s = net_socks_connect("127.0.0.1", proxy.port(), "fw.example", 0x1234, 2);
        ASSERT_GE(s, 0);
        char hello[5];
        EXPECT_EQ(base_net_read(s, hello, sizeof hello, 2), 5);
        EXPECT_EQ(std::string(hello, 5), "hello");
        close(s);
    }
    EXPECT_EQ(log.greeting, std::string("\x05\x01\x00", 3));
    EXPECT_EQ(log.request, std::string("\x05\x01\x00\x03\x0a", 5) + "fw.example" + "\x12\x34");
}

TEST(NetSocks, RefusedOrSilentProxies)
{
    {
        // Counted around the proxy's whole life, so its own accepted socket
        // is closed again by the time of the second count.
        int before = openDescriptors();
        {
            SocksLog log;
            Peer proxy([&](int c) { serveSocks(c, 5, log); });
            EXPECT_EQ(net_socks_connect("127.0.0.1", proxy.port(), "fw.example", 22, 2), -1);
        }
        EXPECT_EQ(openDescriptors(), before) << "the refused connection is closed";
    }
    {
        Peer silent([](int c) { awaitClose(c); });
        Stopwatch watch;
        EXPECT_EQ(net_socks_connect("127.0.0.1", silent.port(), "fw.example", 22, 1), -1);
        EXPECT_GE(watch.seconds(), 0.9);
        EXPECT_LT(watch.seconds(), 3.0);
    }
    testsupport::RefusedPort refused;
    EXPECT_EQ(net_socks_connect("127.0.0.1", refused.Port(), "fw.example", 22, 1), -1);

    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(net_socks_put_s5info(pair[0], std::string(256, 'h').c_str(), 22, 1), -1) << "the length takes one byte";
    EXPECT_EQ(net_socks_put_s5info(pair[0], "", 22, 1), -1);
    pollfd p{pair[1], POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 0) << "nothing was sent";
    close(pair[0]);
    close(pair[1]);
}
