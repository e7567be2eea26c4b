#include "crosspgui/data/MonSrcDst.h"
#include "crosspgui/data/ThreadDecoder.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Keeps the lines of its text; refuses a text that holds "broken".
struct Lines : ThreadDecoderObject {
    QStringList lines;
    QThread* decodedIn = nullptr;
    void decode(int) override
    {
        decodedIn = QThread::currentThread();
        if (text().contains("broken"))
            throw std::runtime_error("malformed answer line");
        lines = text().split('\n');
    }
};

class ThreadDecoderTest : public ::testing::Test
{
protected:
    void TearDown() override { ThreadDecoder::destroyInstance(); }
};

} // namespace

TEST_F(ThreadDecoderTest, DecodesInItsThreadInOrder)
{
    ThreadDecoder* decoder = ThreadDecoder::instance();
    EXPECT_EQ(decoder->priority(), QThread::IdlePriority);
    QList<int> order;
    QObject receiver;
    QThread* deliveredIn = nullptr;
    QObject::connect(decoder, &ThreadDecoder::objectDecoded, &receiver, [&](ThreadDecoderObject*, int id) {
        order.append(id);
        deliveredIn = QThread::currentThread();
    }, Qt::QueuedConnection);
    Lines first;
    Lines second;
    ASSERT_TRUE(first.queueDecoding("a=1\nb=2", 11));
    ASSERT_TRUE(second.queueDecoding("c=3", 12));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return decoded.size() == 1; }, 5000));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).first, 1);
    EXPECT_EQ(failed.at(0).second, "malformed answer line");
    EXPECT_EQ(decoded, QList<int>({2}));
    EXPECT_TRUE(bad.text().isEmpty());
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
