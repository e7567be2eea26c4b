/*
 * Queues small texts into the decoder thread and checks where, in what order and whether they get
 * decoded. Lines objects carry a text and an id; the shared ThreadDecoder runs their decode() in
 * its own thread and reports the id by signal, which a queued connection brings back to the test
 * thread. The decoder is one object for the whole process, so the fixture destroys it after each
 * test. The MonSrcDst test needs no thread and parses key=value lines directly.
 */
#include "crosspgui/data/MonSrcDst.h"
#include "crosspgui/data/ThreadDecoder.h"
#include "crosspgui/data/ThreadDecoderObject.h"
#include "platform/ThreadPriority.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace {

// Keeps the lines of its text; refuses a text that holds "broken".
struct Lines : ThreadDecoderObject {
    QStringList lines;
    // Written in the decoder's thread and null until decode() has run; the test reads it only
    // after the queued report has arrived.
    QThread* decodedIn = nullptr;
    void decode(int) override
    {
        decodedIn = QThread::currentThread();
        // Thrown before lines is filled, so a refused text leaves it empty.
        if (text().contains("broken"))
            throw std::runtime_error("malformed answer line");
        lines = text().split('\n');
    }
};

class ThreadDecoderTest : public ::testing::Test
{
protected:
    // Runs after the locals of the test body are gone, so the decoder outlives the objects that
    // were queued in it.
    void TearDown() override { ThreadDecoder::destroyInstance(); }
};

} // namespace

// The program decodes at idle priority, which a test program does not grant.
TEST_F(ThreadDecoderTest, RunsAtIdlePriorityWhereItIsGranted)
{
    // The grant holds for the whole process: it is set before instance() makes the thread and
    // withdrawn at the end, because the next test expects NormalPriority.
    platform::setIdlePriorityGranted(true);
    EXPECT_EQ(ThreadDecoder::instance()->priority(), QThread::IdlePriority);
    // TearDown calls this again, so destroyInstance() has to accept that no instance exists.
    ThreadDecoder::destroyInstance();
    platform::setIdlePriorityGranted(false);
}

TEST_F(ThreadDecoderTest, DecodesInItsThreadInOrder)
{
    ThreadDecoder* decoder = ThreadDecoder::instance();
    EXPECT_EQ(decoder->priority(), QThread::NormalPriority) << "a test waits for no idle thread";
    QList<int> order;
    QObject receiver;
    QThread* deliveredIn = nullptr;
    // The receiver lives in the test thread, so the queued lambda runs there too and order needs
    // no lock.
    QObject::connect(decoder, &ThreadDecoder::objectDecoded, &receiver, [&](ThreadDecoderObject*, int id) {
        order.append(id);
        deliveredIn = QThread::currentThread();
    }, Qt::QueuedConnection);
    Lines first;
    Lines second;
    ASSERT_TRUE(first.queueDecoding("a=1\nb=2", 11));
    ASSERT_TRUE(second.queueDecoding("c=3", 12));
    // Runs the event loop while it waits; without it the queued reports would never be delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, 5000));
    EXPECT_EQ(order, QList<int>({11, 12}));
    EXPECT_EQ(first.lines, QStringList({"a=1", "b=2"}));
    EXPECT_TRUE(first.text().isEmpty());   // released after decoding
    EXPECT_EQ(first.decodedIn, decoder);
    EXPECT_NE(first.decodedIn, QThread::currentThread());
    EXPECT_EQ(deliveredIn, QThread::currentThread());
}

TEST_F(ThreadDecoderTest, ReportsAFailedDecodeAndGoesOn)
{
    ThreadDecoder* decoder = ThreadDecoder::instance();
    QObject receiver;
    QList<std::pair<int, QString>> failed;
    QList<int> decoded;
    QObject::connect(decoder, &ThreadDecoder::objectDecodingFailed, &receiver,
                     [&](ThreadDecoderObject*, int id, const QString& message) { failed.append({id, message}); },
                     Qt::QueuedConnection);
    QObject::connect(decoder, &ThreadDecoder::objectDecoded, &receiver,
                     [&](ThreadDecoderObject*, int id) { decoded.append(id); }, Qt::QueuedConnection);
    Lines bad;
    Lines good;
    ASSERT_TRUE(bad.queueDecoding("broken", 1));
    ASSERT_TRUE(good.queueDecoding("x=1", 2));
    // The bad text was queued first, so its failure has already been delivered when the good one
    // is reported, and waiting for the good one is enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return decoded.size() == 1; }, 5000));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).first, 1);
    EXPECT_EQ(failed.at(0).second, "malformed answer line");
    EXPECT_EQ(decoded, QList<int>({2}));
    EXPECT_TRUE(bad.text().isEmpty());
}

// An owner deleting objects that are queued or being decoded first takes them
// out of the decoder: the decoder never touches them afterwards (ASan sees any
// use after free).
TEST_F(ThreadDecoderTest, AForgottenObjectIsNeitherDecodedNorTouchedAgain)
{
    // Sleeps long enough for forget() to meet a decode that is still running. The flag is atomic
    // because the decoder's thread sets it while the test polls it.
    struct Slow : Lines {
        std::atomic<bool> started{false};
        void decode(int id) override
        {
            started = true;
            QThread::msleep(200);
            Lines::decode(id);
        }
    };
    auto busy = std::make_unique<Slow>();
    auto waiting = std::make_unique<Lines>();
    ASSERT_TRUE(busy->queueDecoding("a=1", 1));
    ASSERT_TRUE(waiting->queueDecoding("b=2", 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy->started.load(); }, 5000));
    // Forgotten while the slow decode still holds the thread. In the other order the thread could
    // take up this object next and fill its lines.
    ThreadDecoder::forget(waiting.get());
    ThreadDecoder::forget(busy.get());   // returns once its decode is over
    EXPECT_EQ(busy->lines, QStringList({"a=1"}));
    EXPECT_TRUE(waiting->lines.isEmpty());
    busy.reset();
    waiting.reset();
    // The thread must still serve new objects after two were taken out.
    Lines after;
    ASSERT_TRUE(after.queueDecoding("c=3", 3));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !after.lines.isEmpty(); }, 5000));
}

TEST(MonSrcDst, ReadsItsKeysWithDefaults)
{
    struct Case {
        const char* line;
        const char* src;
        int srcPort;
        const char* dstName;
        int dstPort;
        const char* srcPortName;
    };
    // The second row shows that keys ignore case, a port that is no number reads as 0 and quotes
    // keep the space in "web server". In the third, srcname must not end up in src.
    const Case cases[] = {
        {"src=10.0.0.1 dstport=443", "10.0.0.1", 0, "", 443, ""},
        {"SRC=a srcport=x dstname=\"web server\" srcportname=http", "a", 0, "web server", 0, "http"},
        {"srcname=pc1 srcport=1024 dst=10.0.0.2 dstname=srv dstport=22", "", 1024, "srv", 22, ""},
        {"", "", 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MonSrcDst record;
        record.decode(c.line);
        EXPECT_EQ(record.src, c.src);
        EXPECT_EQ(record.srcPort, c.srcPort);
        EXPECT_EQ(record.dstName, c.dstName);
        EXPECT_EQ(record.dstPort, c.dstPort);
        EXPECT_EQ(record.srcPortName, c.srcPortName);
    }
    MonSrcDst copy;
    MonSrcDst original;
    original.decode("src=1 dst=2 srcport=3 dstportname=ssh");
    copy = original;
    EXPECT_EQ(copy.dstPortName, "ssh");
    EXPECT_EQ(copy.srcPort, 3);
}
