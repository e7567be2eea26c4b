#include "platform/session/SingleInstance.h"

#include "platform/FileLock.h"
#include "tests/support/HostileRuntimeFolders.h"
#include "tests/support/RunUntil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <vector>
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

// A folder for an instance's lock and socket: in the temporary folder, or in
// "/tmp" where that is too long a path for a local socket (a long TMPDIR).
class InstanceFolder : public QTemporaryDir {
    static bool Fits(const QString& folder)
    {
        return size_t(QFile::encodeName(folder + "/" + kKey + ".socket").size()) < sizeof(sockaddr_un::sun_path);
    }

public:
    InstanceFolder()
        : QTemporaryDir(Fits(QDir::tempPath() + "/instance-XXXXXX") ? QDir::tempPath() + "/instance-XXXXXX"
                                                                     : QStringLiteral("/tmp/instance-XXXXXX"))
    {
    }
};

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
        const bool fits = size_t(socketPath.size()) < sizeof address.sun_path;
        if (fits)
            std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()) + 1);
        const bool held = fits && platform::lockFile(lock.constData()).locked()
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
    InstanceFolder folder;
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

// A later start is answered as soon as the message is taken: it does not
// wait for what the running instance then does with it (a handler that runs
// until the later start has its answer).
TEST(SingleInstance, ALaterStartIsAnsweredBeforeTheMessageIsHandled)
{
    InstanceFolder folder;
    ASSERT_TRUE(folder.isValid());
    platform::SingleInstance first(folder.path(), kKey);
    ASSERT_TRUE(first.claim());
    ASSERT_TRUE(first.listen());
    platform::SingleInstance second(folder.path(), kKey);
    EXPECT_FALSE(second.claim());
    std::future<bool> delivered;
    bool answeredWhileHandled = false;
    QObject::connect(&first, &platform::SingleInstance::messageReceived, [&] {
        answeredWhileHandled
            = RunUntil([&] { return delivered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
    });
    delivered = std::async(std::launch::async, [&second] { return second.sendMessage("raise", 10000); });
    ASSERT_TRUE(RunUntil([&] { return delivered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
    EXPECT_TRUE(delivered.get());
    EXPECT_TRUE(answeredWhileHandled);
}

TEST(SingleInstance, AStartWithoutARunningInstanceIsToldNothing)
{
    InstanceFolder folder;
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
    InstanceFolder folder;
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

namespace {

// The environment the runtime folder is chosen by, set for one case and put back.
class FolderEnvironment {
public:
    FolderEnvironment()
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "HOME"})
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    ~FolderEnvironment()
    {
        for (const Saved& s : saved_)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> saved_;
};

// What the code under test warned of.
QByteArray& Said()
{
    static QByteArray said;
    return said;
}

} // namespace

// The lock and the socket go only into a folder of the user's own that no
// other user can enter: a folder that is not, XDG_RUNTIME_DIR included, is
// passed by for the next one, which is made when missing; the instance there
// runs and is found by a later start. A lock that cannot be made is no
// running instance.
TEST(SingleInstance, TheRuntimeFolderIsTheUsersOwnAndOnlyARunningInstanceHoldsTheLock)
{
    for (const testsupport::RuntimeCase& c : testsupport::kRuntimeCases) {
        SCOPED_TRACE(c.what);
        if (!testsupport::RuntimeCaseRuns(c))
            continue;
        const FolderEnvironment environment;
        testsupport::RuntimePlaces places(c, kKey);
        ASSERT_TRUE(places.made);
        places.apply();
        // Nothing runs where no folder of the user's is made yet.
        const bool madeAlready = c.chosen == testsupport::RuntimeChoice::Named;
        EXPECT_EQ(platform::SingleInstance::runtimeFolder(kKey), madeAlready ? places.expected : QString());
        const QString folder = platform::SingleInstance::makeRuntimeFolder(kKey);
        EXPECT_EQ(folder, places.expected);
        EXPECT_EQ(platform::SingleInstance::runtimeFolder(kKey), places.expected);
        EXPECT_EQ(platform::SingleInstance::unfitRuntimeFolder(folder, kKey), QString());

        platform::SingleInstance first(folder, kKey);
        if (c.hostility == testsupport::RuntimeHostility::LockIsAFolder) {
            EXPECT_FALSE(first.claim());
            EXPECT_FALSE(first.isRunning());
            EXPECT_FALSE(first.lockError().isEmpty());
            EXPECT_FALSE(first.listen());
            EXPECT_TRUE(first.errorString().contains(first.lockPath()));
            continue;
        }
        ASSERT_TRUE(first.claim()) << first.lockError().toStdString();
        ASSERT_TRUE(first.listen()) << first.errorString().toStdString();
        QSignalSpy received(&first, &platform::SingleInstance::messageReceived);
        platform::SingleInstance later(platform::SingleInstance::makeRuntimeFolder(kKey), kKey);
        EXPECT_FALSE(later.claim());
        EXPECT_TRUE(later.isRunning());
        std::future<bool> delivered = std::async(std::launch::async, [&later] { return later.sendMessage("raise", 20000); });
        ASSERT_TRUE(RunUntil([&] { return delivered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
        EXPECT_TRUE(delivered.get());
        EXPECT_EQ(received.count(), 1);
        if (places.squatter) {   // the other user's instance was never asked
            EXPECT_FALSE(places.squatter->asked());
        }
    }
}

// Where no folder of the user's own can be had, a folder is made in "/tmp"
// for this start alone: the instance runs there, later starts do not find
// it, and it goes with the instance.
TEST(SingleInstance, AFolderMadeForThisStartGoesWithTheInstance)
{
    const FolderEnvironment environment;
    testsupport::RuntimePlaces places(testsupport::kNoRuntimeFolderOfTheUsers, kKey);
    ASSERT_TRUE(places.made);
    places.apply();
    QString folder;
    {
        QtMessageHandler former = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            Said() += QFile::encodeName(text);
        });
        folder = platform::SingleInstance::makeRuntimeFolder(kKey);
        qInstallMessageHandler(former);
    }
    EXPECT_EQ(folder, testsupport::FolderMadeForThisStart(Said()));
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(platform::SingleInstance::unfitRuntimeFolder(folder, kKey), QString());
    EXPECT_EQ(platform::SingleInstance::runtimeFolder(kKey), QString());
    {
        platform::SingleInstance first(folder, kKey);
        ASSERT_TRUE(first.claim()) << first.lockError().toStdString();
        ASSERT_TRUE(first.listen()) << first.errorString().toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + kKey + ".socket"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// A peer that writes more than a message without a line end loses its
// connection, and the instance goes on taking the messages of later starts.
TEST(SingleInstance, APeerSendingMoreThanAMessageWithoutALineEndIsCutOff)
{
    InstanceFolder folder;
    ASSERT_TRUE(folder.isValid());
    platform::SingleInstance first(folder.path(), kKey);
    ASSERT_TRUE(first.claim());
    ASSERT_TRUE(first.listen());
    QSignalSpy received(&first, &platform::SingleInstance::messageReceived);
    struct Case {
        const char* what;
        qint64 bytes;
        bool cutOff;
    };
    const Case cases[] = {
        {"a message of the longest size", platform::SingleInstance::kMaxMessageBytes, false},
        {"one byte more", platform::SingleInstance::kMaxMessageBytes + 1, true},
        {"300 MiB", qint64(300) << 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        QLocalSocket peer;
        peer.connectToServer(folder.path() + "/" + kKey + ".socket");
        ASSERT_TRUE(peer.waitForConnected(5000));
        const QByteArray chunk(64 * 1024, 'x');
        qint64 sent = 0;   // of the message and its line end
        // Writes while the instance keeps the connection, until it took the message.
        RunUntil([&] {
            if (peer.state() != QLocalSocket::ConnectedState || received.count() > 0)
                return true;
            if (sent <= c.bytes && peer.bytesToWrite() < chunk.size()) {
                QByteArray part = chunk.left(int(std::min<qint64>(chunk.size(), c.bytes - sent)));
                if (sent + part.size() == c.bytes)
                    part += '\n';
                sent += peer.write(part);
            }
            return false;
        }, 60000);
        EXPECT_EQ(peer.state() != QLocalSocket::ConnectedState, c.cutOff);
        ASSERT_EQ(received.count(), c.cutOff ? 0 : 1);
        if (!c.cutOff) {
            EXPECT_EQ(received.at(0).at(0).toString().size(), c.bytes);
        }
        if (c.bytes > (qint64(8) << 20)) {   // cut off long before all of it was sent
            EXPECT_LT(sent, qint64(8) << 20);
        }
    }
    // A later start is still heard.
    platform::SingleInstance later(folder.path(), kKey);
    EXPECT_FALSE(later.claim());
    std::future<bool> delivered = std::async(std::launch::async, [&later] { return later.sendMessage("raise", 20000); });
    ASSERT_TRUE(RunUntil([&] { return delivered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
    EXPECT_TRUE(delivered.get());
}

// The box of a lock that cannot be made names the lock on a line of its own,
// whole and selectable, in a folder whose path holds "é" and blanks; a lock
// that was made is told nothing.
TEST(SingleInstance, ALockThatCannotBeMadeIsToldWithItsPathWholeOnALine)
{
    QTemporaryDir folder(QStringLiteral("/tmp/Hélène Marchand-Lefèvre tâches-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    // Whatever modal box opens is read and closed; one that lasts fails the test.
    struct Shown {
        QString title, text, path;
        bool selectable = false, whole = false;
    };
    std::vector<Shown> shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        Shown read{box->windowTitle(), label ? label->text() : QString()};
        const QString path = folder.path() + "/" + kKey + ".lock";
        read.selectable = label && (label->textInteractionFlags() & Qt::TextSelectableByMouse);
        read.whole = label && label->width() >= QFontMetrics(label->font()).horizontalAdvance(path);
        shown.push_back(read);
        box->accept();
    });
    answer.start(20);

    {
        platform::SingleInstance made(folder.path(), kKey);
        ASSERT_TRUE(made.claim());
        made.showLockFailure("Tavrik TALLYRA", "Tavrik TALLYRA");
        EXPECT_TRUE(shown.empty());
    }
    // A folder where the lock would be.
    ASSERT_TRUE(QFile::remove(folder.path() + "/" + kKey + ".lock"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QString(kKey) + ".lock"));
    platform::SingleInstance blocked(folder.path(), kKey);
    ASSERT_FALSE(blocked.claim());
    blocked.showLockFailure("Tavrik ORVANE 9.1", "Tavrik ORVANE");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Tavrik ORVANE 9.1");
    EXPECT_TRUE(shown[0].text.contains(blocked.lockPath().toHtmlEscaped())) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(blocked.lockError().toHtmlEscaped())) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains("A later start of Tavrik ORVANE starts another one"));
    EXPECT_TRUE(shown[0].selectable);
    EXPECT_TRUE(shown[0].whole) << "the lock's path is not cut over two lines";
}
