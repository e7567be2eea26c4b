// The echo probes on loopback (the ICMP socket where the system allows one,
// the ping program otherwise) and the ping thread's attempts, gate and report.

#include "console/tasks/OPingTask.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

// An address of the documentation range: no route leads there from a network
// namespace of a test's own, whatever network the computer is on.
constexpr const char* kNowhere = "192.0.2.1";

bool WaitUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000 && !done(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// Answers no request and counts them.
class SilentProbe : public TPingProbe {
public:
    explicit SilentProbe(std::atomic<int>& requests) : requests_(requests) {}
    bool Echo(const std::string&, int) override
    {
        ++requests_;
        return false;
    }

private:
    std::atomic<int>& requests_;
};

TEST(PingProbes, PingProgramAnswersForLoopbackOnly)
{
    const QString ping = QStandardPaths::findExecutable("ping");
    ASSERT_FALSE(ping.isEmpty()) << "the ping program (iputils-ping) is not installed";
    TPingCommandProbe command(ping.toStdString());
    EXPECT_TRUE(command.Echo("127.0.0.1", 3000));
    EXPECT_FALSE(command.Echo("-c", 1000)) << "an address that looks like an option stays an address";
    EXPECT_FALSE(TPingCommandProbe("/nonexistent/ping").Echo("127.0.0.1", 1000));

    auto chosen = CreatePingProbe();
    if (TIcmpSocketProbe().IsOpen())
        EXPECT_NE(dynamic_cast<TIcmpSocketProbe*>(chosen.get()), nullptr);
    else
        EXPECT_NE(dynamic_cast<TPingCommandProbe*>(chosen.get()), nullptr)
            << "a refused ICMP socket falls back to the ping program";
}

// The ping program started in a network namespace of its own: a request that
// no reply answers is no answer.
TEST(PingProbes, PingProgramUnansweredIsNoAnswer)
{
    const QString ping = QStandardPaths::findExecutable("ping");
    const QString unshare = QStandardPaths::findExecutable("unshare");
    ASSERT_FALSE(ping.isEmpty()) << "the ping program (iputils-ping) is not installed";
    if (unshare.isEmpty() || QProcess::execute(unshare, {"--net", "true"}) != 0)
        GTEST_SKIP() << "no network namespace of its own here";
    QTemporaryDir folder;
    const QString alone = folder.filePath("ping-alone");
    QFile script(alone);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\nexec " + unshare + " --net " + ping + " \"$@\"\n").toUtf8());
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(TPingCommandProbe(alone.toStdString()).Echo(kNowhere, 1000));
}

// The ICMP socket probe in a network namespace of its own whose ICMP sockets
// are open to every group (the computer's own setting stays as it is).
int IcmpSocketChecks()
{
    if (::unshare(CLONE_NEWNET) != 0)
        return 10;
    {
        std::ofstream range("/proc/sys/net/ipv4/ping_group_range");
        range << "0 2147483647\n";
        if (!range.flush())
            return 11;
    }
    const int control = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq loopback{};
    std::strcpy(loopback.ifr_name, "lo");
    if (::ioctl(control, SIOCGIFFLAGS, &loopback) != 0)
        return 12;
    loopback.ifr_flags |= IFF_UP;
    if (::ioctl(control, SIOCSIFFLAGS, &loopback) != 0)
        return 12;
    ::close(control);
    TIcmpSocketProbe socket;
    if (!socket.IsOpen())
        return 1;
    if (!socket.Echo("127.0.0.1", 3000))
        return 2;
    if (!socket.Echo("127.0.0.1", 3000))   // a second request of the same socket
        return 3;
    if (socket.Echo(kNowhere, 1000))
        return 4;
    if (socket.Echo("not an address", 1000))
        return 5;
    return 0;
}

TEST(PingProbes, IcmpSocketAnswersForLoopbackOnly)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(IcmpSocketChecks());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) >= 10)
        GTEST_SKIP() << "no network namespace of its own here (step " << WEXITSTATUS(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not opened, 2 and 3 loopback unanswered, 4 and 5 answered wrongly";
}

TEST(PingThread, ReportsAfterItsAttemptsAndWaitsWhileTheGateIsShut)
{
    struct Case {
        const char* name;
        const char* host;
        int requests;   // an unknown name sends none
    };
    const Case cases[] = {{"an address that never answers", "127.0.0.1", 2},
                          {"a name that cannot be looked up", "no-such-host.invalid", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> requests{0};
        std::atomic<bool> open{false}, reported{false}, result{true};
        TCustomPingThread thread(
            c.host, [&](TCustomPingThread*, const std::string&, bool reachable) {
                result = reachable;
                reported = true;
            },
            2);
        thread.Gate = [&] {
            while (!open)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        };
        thread.Start(std::make_unique<SilentProbe>(requests));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(requests, 0) << "no request while the gate is shut";
        EXPECT_FALSE(reported);
        open = true;
        ASSERT_TRUE(WaitUntil([&] { return reported.load(); }));
        EXPECT_FALSE(result);
        EXPECT_EQ(requests, c.requests);
    }
}

} // namespace
