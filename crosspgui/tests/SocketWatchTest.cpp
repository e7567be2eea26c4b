#include "crosspgui/connection/SocketWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// A connected pair of stream sockets, closed at the end.
struct SocketPair {
    int ends[2] = {-1, -1};
    SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0); }
    ~SocketPair()
    {
        for (int fd : ends)
            if (fd >= 0)
                ::close(fd);
    }
    void closeEnd(int i)
    {
        ::close(ends[i]);
        ends[i] = -1;
    }
};

// What the watch reported, per key: (readable, writable) counts.
struct Heard {
    std::map<void*, std::pair<int, int>> counts;
    SocketWatch::Handler handler()
    {
        return [this](void* key, bool readable, bool writable) {
            counts[key].first += readable;
            counts[key].second += writable;
        };
    }
};

// Runs the loop for ms (the watch is looked at on every turn).
void turns(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

int key1, key2;

} // namespace

TEST(SocketWatch, ReportsWhatIsWatchedAsLongAsItIsReady)
{
    Heard heard;
    SocketWatch watch(heard.handler());
    ASSERT_TRUE(watch.isValid());
    SocketPair pair;
    ASSERT_TRUE(watch.set(pair.ends[0], &key1, true, false));
    turns(30);
    EXPECT_EQ(heard.counts[&key1].first, 0) << "nothing to read yet";

    ASSERT_EQ(::write(pair.ends[1], "x", 1), 1);
    turns(30);
    const int whileUnread = heard.counts[&key1].first;
    EXPECT_GT(whileUnread, 1) << "a byte left unread is reported again";
    EXPECT_EQ(heard.counts[&key1].second, 0) << "writing was not watched";

    char byte = 0;
    ASSERT_EQ(::read(pair.ends[0], &byte, 1), 1);
    turns(30);
    EXPECT_LE(heard.counts[&key1].first, whileUnread + 1) << "read: no longer ready";

    ASSERT_TRUE(watch.set(pair.ends[0], &key1, false, true));
    turns(30);
    EXPECT_GT(heard.counts[&key1].second, 0) << "an empty send buffer takes bytes";
}

TEST(SocketWatch, AHangUpWatchedForNothingIsNotReportedAndOneWatchedForReadingIs)
{
    Heard heard;
    SocketWatch watch(heard.handler());
    SocketPair pair;
    ASSERT_TRUE(watch.set(pair.ends[0], &key1, true, false));
    ASSERT_TRUE(watch.set(pair.ends[0], &key1, false, false));
    pair.closeEnd(1);
    turns(30);
    EXPECT_EQ(heard.counts[&key1], std::make_pair(0, 0));

    ASSERT_TRUE(watch.set(pair.ends[0], &key1, true, false));
    turns(30);
    EXPECT_GT(heard.counts[&key1].first, 0) << "the end of the stream is news for the reader";
}

TEST(SocketWatch, ADescriptorReusedForAnotherSocketKeepsOnlyTheNewWatch)
{
    Heard heard;
    SocketWatch watch(heard.handler());
    auto first = std::make_unique<SocketPair>();
    const int fd = first->ends[0];
    ASSERT_TRUE(watch.set(fd, &key1, true, false));
    first.reset();   // closed without a word to the watch

    SocketPair second;
    // Make the second pair's first end take the old number.
    if (second.ends[0] != fd) {
        ASSERT_EQ(::dup2(second.ends[0], fd), fd);
        ::close(second.ends[0]);
        second.ends[0] = fd;
    }
    ASSERT_TRUE(watch.set(fd, &key2, true, false));
    watch.remove(fd, &key1);   // the old socket's late goodbye
    ASSERT_EQ(::write(second.ends[1], "x", 1), 1);
    turns(30);
    EXPECT_GT(heard.counts[&key2].first, 0);
    EXPECT_EQ(heard.counts[&key1].first, 0);

    watch.remove(fd, &key2);
    const auto before = heard.counts[&key2];
    turns(30);
    EXPECT_EQ(heard.counts[&key2], before) << "forgotten";
}

TEST(SocketWatch, ARefusedDescriptorSaysSo)
{
    Heard heard;
    SocketWatch watch(heard.handler());
    // A number no descriptor has (a closed one could be reused meanwhile by
    // another thread of the process).
    const int noDescriptor = std::numeric_limits<int>::max();
    errno = 0;
    EXPECT_FALSE(watch.set(noDescriptor, &key1, true, false));
    EXPECT_EQ(errno, EBADF);
}
