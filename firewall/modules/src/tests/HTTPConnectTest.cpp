// The HTTP client against the update-server emulator on loopback (HTTPS
// with the emulator's own root trusted, and plain HTTP).

#include "firewall/modules/src/webupdate/OHTTPConnect.h"

#include "tests/support/RefusedPort.h"
#include "tests/updateserver/UpdateServerEmulator.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/SHA1.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <thread>

namespace {

struct Error {
    int kind = -1;
    std::string raw, user;
    int code = 0;
};

// Keeps what a request reports. The handlers hold a pointer to this object, so it must stay in
// place and outlive the request. The lists have no lock; the tests read them only after WaitFor
// has returned.
struct Recorder {
    std::vector<Error> errors;
    std::vector<std::pair<int64_t, int64_t>> progress;
    THTTPHandlers Handlers()
    {
        THTTPHandlers handlers;
        handlers.OnError = [this](int kind, const std::string& raw, const std::string& user, int code) {
            errors.push_back({kind, raw, user, code});
        };
        handlers.OnProgress = [this](int64_t expected, int64_t received, int64_t) {
            progress.emplace_back(expected, received);
        };
        return handlers;
    }
};

// Makes content in which a shifted or repeated piece shows. The product alone would repeat every
// 256 bytes, and adding i / 251 breaks that: byte 0 is 0, while byte 256 is 1.
std::string Bytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7919 + i / 251) & 0xFF);
    return bytes;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A proxy on loopback that asks for Basic credentials, keeps the answer it
// gets and refuses the tunnel; it serves until destroyed, each wait of its
// thread bounded.
class TAskingProxy {
public:
    // The port is left at 0 for the bind, so the system picks a free one and getsockname reads it
    // back. If a step fails, port_ stays 0 and no thread starts, which the test detects through
    // Port().
    TAskingProxy()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::pipe(stop_) != 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started last, when the socket already listens and port_ is set. A client that connects
        // before the first accept waits in the backlog.
        thread_ = std::thread([this] { Serve(); });
    }
    ~TAskingProxy()
    {
        // The byte in the pipe wakes the poll in Serve. The thread is joined before the
        // descriptors are closed, so it cannot go on using a number that the system may have given
        // to something else.
        if (thread_.joinable()) {
            EXPECT_EQ(::write(stop_[1], "x", 1), 1);
            thread_.join();
        }
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    int Port() const { return port_; }
    // The last "Proxy-Authorization" value received.
    std::string Authorization() const
    {
        // The serving thread writes this text while the test may be reading it, hence the lock and
        // the returned copy.
        std::lock_guard guard(lock_);
        return authorization_;
    }

private:
    static bool Readable(int socket)
    {
        // Waits at most five seconds. A peer that hung up also counts as readable, and the recv
        // that follows then returns 0 and ends the reading.
        pollfd wait{socket, POLLIN, 0};
        return ::poll(&wait, 1, 5000) == 1;
    }
    // One request's head, or empty when the peer closed or went silent.
    static std::string Head(int socket)
    {
        std::string head;
        char c = 0;
        // Taking one byte at a time stops the reading exactly at the blank line that ends the
        // head.
        while (head.find("\r\n\r\n") == std::string::npos && Readable(socket) && ::recv(socket, &c, 1, 0) == 1)
            head += c;
        return head;
    }
    void Serve()
    {
        for (;;) {
            pollfd waits[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            // Ends the thread on the stop byte, on an error and after 30 seconds without a
            // connection. The pipe is looked at before accept, so a waiting client does not delay
            // the destructor.
            if (::poll(waits, 2, 30000) <= 0 || (waits[1].revents & POLLIN) != 0)
                return;
            const int peer = ::accept(listener_, nullptr, nullptr);
            if (peer < 0)
                return;
            const std::string head = Head(peer);
            const size_t at = head.find("Proxy-Authorization: ");
            if (at != std::string::npos) {
                std::lock_guard guard(lock_);
                // 21 is the length of "Proxy-Authorization: " with its space. The value runs from
                // there to the end of the header line.
                authorization_ = head.substr(at + 21, head.find("\r\n", at) - at - 21);
            }
            // A request without credentials gets the 407 that asks for them, and one with
            // credentials gets a 403 whatever they are. Both answers close the connection, so the
            // client's second attempt arrives through a new accept.
            const std::string answer = at == std::string::npos
                ? "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"corp\"\r\n"
                  "Content-Length: 0\r\nConnection: close\r\n\r\n"
                : "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(peer);
        }
    }

    int listener_ = -1;
    int stop_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex lock_;
    std::string authorization_;
    std::thread thread_;
};

// Each test has its own server, folder and proxy description. The default proxy is passed to
// requests that go directly to the emulator.
class HTTPConnectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start(&error)) << error;
        // Needed before the first HTTPS request, because the emulator's certificate comes from a
        // root of its own that the system does not know.
        THTTPConnectThread::TrustAuthorities(server.caPem());
    }
    std::string Url(const std::string& path) const { return "https://" + server.serverAddress() + path; }
    TPath Path(const std::string& name) const { return QStringToPath(folder.path()) / name; }

    updateserver::UpdateServerEmulator server;
    QTemporaryDir folder;
    std::string error;
    TProxyDescription proxy;
};

TEST(HTTPTextsTest, StatusSocketAndResumeRules)
{
    struct Case { int code; std::string text; };
    for (const Case& c : {Case{404, "Not found."}, Case{401, "Unauthorized."}, Case{503, "Service unavailable."},
                          Case{414, "Request URI too long."}, Case{299, ""}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(HTTPStatusText(c.code), c.text);
    }
    for (const Case& c : {Case{11001, "Could not connnect on website. (host not found)"},
                          Case{10060, "Could not connnect on website. (time Out)"},
                          Case{11004, "Could not connnect on website. (no connexion)"},
                          Case{0, "Could not connnect on website. (unknown error: 0)"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SocketErrorUserText(c.code), c.text);
    }
    // A resumed download goes back 163840 bytes from the end of the partial file: 200000 - 163840
    // is 36160. A file of 100000 bytes is shorter than that step, so it starts again from 0.
    EXPECT_EQ(ResumeOffset(100000), 0);
    EXPECT_EQ(ResumeOffset(200000), 36160);
    // Everything from the question mark on is cut, which keeps the login and the password out of
    // the log.
    EXPECT_EQ(UrlForLog("https://h/resource.ry?login=a&pwd=b"), "https://h/resource.ry");

    TTransferSpeed speed;
    EXPECT_EQ(speed.Update(1000, 5), 0);
    EXPECT_EQ(speed.Update(2000, 5), 0);       // the same millisecond
    // 2000 more bytes in 5 ms make 400000 bytes a second. The next step adds 1000 bytes in 10 ms,
    // which is 100000 a second, and the mean of the two is 250000.
    EXPECT_EQ(speed.Update(4000, 10), 400000);
    EXPECT_EQ(speed.Update(5000, 20), 250000);   // averaged with the last speed
}

TEST_F(HTTPConnectTest, ATextAnswerComesOverCheckedTls)
{
    server.configure([](updateserver::Config& c) { c.resourceAnswer = "firmware_update,9.1.2.0,1,2,1,0,AB,u.maj"; });
    Recorder recorder;
    auto request = StartHTTPGet(Url("resource.ry?login=adm&pwd=s%20cret&login_ck=1"), 10, proxy, recorder.Handlers());
    ASSERT_TRUE(request->WaitFor());
    EXPECT_EQ(request->AnswerText(), "firmware_update,9.1.2.0,1,2,1,0,AB,u.maj");
    ASSERT_EQ(server.requests().size(), 1u);
    // The escaped space must arrive as %20, neither decoded nor escaped a second time.
    EXPECT_EQ(server.requests()[0].query, "login=adm&pwd=s%20cret&login_ck=1");
    EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(HTTPConnectTest, FailuresGiveTheirKindAndTextWithoutTheQuery)
{
    updateserver::Config plain;
    plain.tls = false;
    updateserver::UpdateServerEmulator http(plain);
    ASSERT_TRUE(http.start(&error)) << error;
    updateserver::UpdateServerEmulator stranger;   // its root is trusted nowhere
    ASSERT_TRUE(stranger.start(&error)) << error;
    updateserver::Config misnamed;
    misnamed.altNames = "DNS:updates.example";
    updateserver::UpdateServerEmulator elsewhere(misnamed);
    ASSERT_TRUE(elsewhere.start(&error)) << error;
    // With this root trusted, the name in the certificate is the only thing left to refuse. The
    // call adds to the root trusted in SetUp and does not replace it, since the first case still
    // has to get its 404 over HTTPS.
    THTTPConnectThread::TrustAuthorities(elsewhere.caPem());
    const testsupport::RefusedPort closed;
    const std::string closedAddress = "127.0.0.1:" + std::to_string(closed.Port()) + "/";

    struct Case {
        const char* name;
        std::string url;
        int kind;
        // An empty text means that the message is not compared, as for the two certificate cases,
        // where only the kind and the code are fixed.
        std::string user;
        int code;
    };
    const std::string query = "?login=adm&pwd=secret&login_ck=1";
    // A refused connection is reported under code 10061. The socket texts have no wording for it,
    // so the message falls back to "unknown error" with the number.
    const Case cases[] = {
        {"missing file", Url("bin/none.maj") + query, HTTPErrorKind::Protocol, "Not found.", 404},
        {"certificate of another root", "https://" + stranger.serverAddress() + "resource.ry" + query,
         HTTPErrorKind::Connect, "", 0},
        {"host name the certificate does not name", "https://" + elsewhere.serverAddress() + "resource.ry" + query,
         HTTPErrorKind::Connect, "", 0},
        {"nobody listens", "https://" + closedAddress + "resource.ry" + query, HTTPErrorKind::Socket,
         "Could not connnect on website. (unknown error: 10061)", 10061},
        {"plain http peer", "http://" + http.serverAddress() + "bin/none.maj" + query, HTTPErrorKind::Protocol,
         "Not found.", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        auto request = StartHTTPGet(c.url, 10, proxy, recorder.Handlers());
        EXPECT_FALSE(request->WaitFor());
        // One failure must give exactly one report. The ASSERT also guards the access to the first
        // entry below.
        ASSERT_EQ(recorder.errors.size(), 1u);
        const Error& e = recorder.errors[0];
        EXPECT_EQ(e.kind, c.kind);
        if (!c.user.empty()) {
            EXPECT_EQ(e.user, c.user);
        }
        EXPECT_EQ(e.code, c.code);
        // Each URL above carries the password in its query, so finding it in either text would
        // mean that the query was passed on.
        for (const std::string& text : {e.raw, e.user})
            EXPECT_EQ(text.find("secret"), std::string::npos) << text;
        // A failed request offers no text, even where the server did answer, as with the 404.
        EXPECT_EQ(request->AnswerText(), "");
    }
}

TEST_F(HTTPConnectTest, ACutDownloadResumesAndEndsWithTheRightBytes)
{
    const std::string content = Bytes(500000);
    // The server breaks off after 300000 of the 500000 bytes. The second request gets its
    // remaining 363840 bytes whole, so the cut applies to the first transfer only.
    server.configure([&](updateserver::Config& c) {
        c.files["/bin/fw.maj"] = content;
        c.dropAfter = 300000;
    });
    // Until a download is complete its bytes lie beside the target under the same name with the
    // extension ~tmp. The target itself appears only on success.
    const TPath target = Path("fw.maj"), partial = Path("fw.~tmp");
    Recorder first;
    auto cut = StartHTTPGetFile(Url("bin/fw.maj"), 10, proxy, first.Handlers(), target);
    EXPECT_FALSE(cut->WaitFor());
    EXPECT_FALSE(first.errors.empty());
    EXPECT_FALSE(std::filesystem::exists(target.Bytes()));
    ASSERT_EQ(std::filesystem::file_size(partial.Bytes()), 300000u);   // kept for the next attempt

    Recorder second;
    auto resumed = StartHTTPGetFile(Url("bin/fw.maj"), 10, proxy, second.Handlers(), target);
    ASSERT_TRUE(resumed->WaitFor());
    EXPECT_TRUE(second.errors.empty());
    // The partial file holds 300000 bytes and the client goes back 163840 of them, so it asks from
    // 136160 on.
    EXPECT_EQ(server.requests().back().headers["range"], "bytes=136160-");
    // The hash covers the whole file, so bytes lost or doubled where the two transfers meet would
    // show.
    EXPECT_EQ(SHA1FileHex(target), updateserver::UpdateServerEmulator::sha1(content));
    EXPECT_FALSE(std::filesystem::exists(partial.Bytes()));
    ASSERT_FALSE(second.progress.empty());
    // The expected size is that of the whole file and not the 363840 bytes of this transfer, and
    // the received count includes the part already on disk.
    EXPECT_EQ(second.progress.back().first, 500000);
    EXPECT_EQ(second.progress.back().second, 500000);
}

TEST_F(HTTPConnectTest, APostSendsItsPartsAndKeepsTheAnswerBody)
{
    // The error is only text in the body of a successful answer. WaitFor therefore returns true
    // and the text lands in the target file, where the caller has to recognise it.
    server.configure([](updateserver::Config& c) { c.branchAnswer = "ERROR:401"; });
    THTTPPostData data;
    data.AddField("login", "adm", THTTPPostData::pdField);
    data.AddField("pwd", "secret", THTTPPostData::pdField);
    data.AddStrings("branche_ry", {"SN1", "SN2"});
    Recorder recorder;
    auto request = StartHTTPPost(Url("branche.php"), 10, proxy, recorder.Handlers(), Path("answer.zip"), data);
    ASSERT_TRUE(request->WaitFor());
    EXPECT_EQ(ReadAll(Path("answer.zip").Bytes()), "ERROR:401");
    ASSERT_EQ(server.requests().size(), 1u);
    const updateserver::Request sent = server.requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.fields.at("login"), "adm");
    EXPECT_EQ(sent.fields.at("pwd"), "secret");
    // The strings travel as one field, each followed by CR LF, the last one included.
    EXPECT_EQ(sent.fields.at("branche_ry"), "SN1\r\nSN2\r\n");
}

TEST_F(HTTPConnectTest, AnAbortedDownloadFailsAndLeavesNoPartialFile)
{
    // A slow file is stopped in the middle; a small one has often come in whole when the
    // first progress is told, and the abort asked for then must still win.
    struct Case { size_t size; int delayMs; };
    for (const Case& c : {Case{2000000, 20}, Case{1000, 0}}) {
        SCOPED_TRACE(c.size);
        server.configure([&](updateserver::Config& config) {
            config.files["/bin/big.exe"] = Bytes(c.size);
            config.chunkDelayMs = c.delayMs;
        });
        Recorder recorder;
        THTTPHandlers handlers = recorder.Handlers();
        std::unique_ptr<THTTPConnectThread> request;
        // Only the progress handler is replaced, so errors still go to the recorder. The test on
        // received holds the abort back until some data has come in.
        handlers.OnProgress = [&](int64_t, int64_t received, int64_t) {
            if (received > 0)
                request->Abort();
        };
        request = StartHTTPGetFile(Url("bin/big.exe"), 10, proxy, handlers, Path("big.exe"));
        EXPECT_FALSE(request->WaitFor());
        ASSERT_EQ(recorder.errors.size(), 1u);
        EXPECT_EQ(recorder.errors[0].kind, HTTPErrorKind::Killed);
        // Unlike a broken connection, which keeps the partial file for resuming, an abort removes
        // it.
        EXPECT_FALSE(std::filesystem::exists(Path("big.~tmp").Bytes()));
        EXPECT_FALSE(std::filesystem::exists(Path("big.exe").Bytes()));
    }
}

TEST_F(HTTPConnectTest, TheProxyGetsTheUsersCredentialsAsTyped)
{
    TAskingProxy corporate;
    // Port 0 means that the proxy could not be set up, and the request below would then test
    // nothing.
    ASSERT_GT(corporate.Port(), 0);
    TProxyDescription asking{true, "127.0.0.1", corporate.Port(), "proxy \xe9t\xe9", "pass \xe9t\xe9"};   // 8-bit text
    Recorder recorder;
    auto request = StartHTTPGet(Url("resource.ry"), 10, asking, recorder.Handlers());
    // The proxy refuses the tunnel even after the credentials have come, so the request fails. The
    // test is about what the proxy received.
    EXPECT_FALSE(request->WaitFor());
    // The first 6 characters are "Basic "; the rest is the Base64 form of user and password joined
    // by a colon.
    const QByteArray credentials = QByteArray::fromBase64(QByteArray::fromStdString(corporate.Authorization()).mid(6));
    // Either encoding of the accented letter is accepted, the single byte E9 or the UTF-8 pair C3
    // A9, as long as user and password use the same one.
    EXPECT_TRUE(credentials == "proxy \xe9t\xe9:pass \xe9t\xe9" || credentials == "proxy \xc3\xa9t\xc3\xa9:pass \xc3\xa9t\xc3\xa9")
        << credentials.toHex().toStdString();
}

} // namespace
