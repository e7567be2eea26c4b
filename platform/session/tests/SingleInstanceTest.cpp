#include "platform/session/SingleInstance.h"

#include "platform/FileLock.h"
#include "tests/support/RunUntil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[24] = "platform_session_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

constexpr char kKey[] = "tavrik-test";

// An instance that was killed: a child process that held the lock and
// listened on the socket, ended by SIGKILL, leaves both files behind.
void LeaveAKilledInstance(const QString& folder)
{
    const QByteArray lock = QFile::encodeName(folder + "/" + kKey + ".lock");
    const QByteArray socketPath = QFile::encodeName(folder + "/" + kKey + ".socket");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()) + 1);
        const bool held = platform::lockFile(lock.constData()).locked()
            && ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::listen(listener, 1) == 0;
        const char answer = held ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');
    EXPECT_TRUE(platform::SingleInstance::isClaimed(folder, kKey));
    platform::SingleInstance later(folder, kKey);
    EXPECT_FALSE(later.claim());
    EXPECT_TRUE(later.isRunning());
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    ASSERT_TRUE(QFileInfo::exists(QFile::decodeName(socketPath)));
}

} // namespace

TEST(SingleInstance, TakesOverWhatAKilledInstanceLeftAndTakesTheMessagesOfLaterStarts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LeaveAKilledInstance(folder.path());
    ASSERT_FALSE(platform::SingleInstance::isClaimed(folder.path(), kKey));

    platform::SingleInstance first(folder.path(), kKey);
    ASSERT_TRUE(first.claim());
    EXPECT_FALSE(first.isRunning());
    ASSERT_TRUE(first.listen()) << first.errorString().toStdString();
    EXPECT_TRUE(platform::SingleInstance::isClaimed(folder.path(), kKey));
    QWidget window;
    window.showMinimized();
    first.setActivationWindow(&window);
    QSignalSpy received(&first, &platform::SingleInstance::messageReceived);

    // A later start, whose wait for the answer runs beside the first's event loop.
    platform::SingleInstance second(folder.path(), kKey);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(second.isRunning());
    std::future<bool> delivered
        = std::async(std::launch::async, [&second] { return second.sendMessage("forward é", 20000); });
    ASSERT_TRUE(RunUntil([&] { return delivered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                         30000));
    EXPECT_TRUE(delivered.get());
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), QString("forward é"));
    EXPECT_FALSE(window.isMinimized());
}

TEST(SingleInstance, AStartWithoutARunningInstanceIsToldNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* what;
        bool claimed;
        bool listening;
    };
    const Case cases[] = {
        {"no instance", false, false},
        {"an instance that does not listen yet", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SingleInstance first(folder.path(), kKey);
        if (c.claimed) {
            ASSERT_TRUE(first.claim());
        }
        platform::SingleInstance later(folder.path(), kKey);
        EXPECT_EQ(later.claim(), !c.claimed);
        EXPECT_EQ(later.isRunning(), c.claimed);
        EXPECT_FALSE(first.sendMessage("forward", 2000));
    }
}

TEST(SingleInstance, TheLockGoesWithTheInstance)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        platform::SingleInstance first(folder.path(), kKey);
        ASSERT_TRUE(first.claim());
        ASSERT_TRUE(first.listen());
    }
    EXPECT_FALSE(platform::SingleInstance::isClaimed(folder.path(), kKey));
    platform::SingleInstance next(folder.path(), kKey);
    EXPECT_TRUE(next.claim());
    EXPECT_TRUE(next.listen()) << next.errorString().toStdString();
}
