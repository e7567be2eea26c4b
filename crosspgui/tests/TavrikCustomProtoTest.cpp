#include "crosspgui/connection/TavrikCustomProto.h"
#include "crosspgui/connection/TavrikResponse.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Verdicts {
    std::vector<bool> complete;   // after each chunk
    TavrikResponse response;
};

// Feeds the chunks as a connection reads them: all bytes so far after each.
Verdicts frame(const std::vector<QByteArray>& chunks)
{
    TavrikCustomProto framer;
    framer.reset();
    Verdicts result;
    QByteArray buffer;
    for (const auto& chunk : chunks) {
        buffer += chunk;
        result.complete.push_back(framer.isComplete(buffer, result.response));
    }
    return result;
}

QByteArray bodyOfSize(qsizetype size)
{
    QByteArray body;
    while (body.size() < size)
        body += "line=" + QByteArray::number(body.size()) + "\r\n";
    body.truncate(size - 2);
    return body + "\r\n";
}

} // namespace

TEST(TavrikCustomProto, CompletenessVerdicts)
{
    const QByteArray longBody = bodyOfSize(1024);   // the body ends on a 512-byte boundary
    const QByteArray longFinal = "100 code=00a00000 msg=\"" + QByteArray(700, 'x') + "\"\r\n";
    struct Case {
        const char* name;
        std::vector<QByteArray> chunks;
        std::vector<bool> complete;
        int lines;
        QByteArray body;
    };
    const Case cases[] = {
        {"single line", {"100 code=00a00000 msg=\"Ok\"\r\n"}, {true}, 1, {}},
        {"first line split", {"100 code=00a0", "0000 msg=\"Ok\"\r\n"}, {false, true}, 1, {}},
        {"line end split", {"100 code=00a00000 msg=\"Ok\"\r", "\n"}, {false, true}, 1, {}},
        {"body in one read", {"101 code=00a00100 msg=\"Begin\"\r\na=1\r\nb=2\r\n.\r\n100 code=00a00000 msg=\"Ok\"\r\n"},
         {true}, 2, "a=1\r\nb=2"},
        {"empty body", {"101 code=00a00100 msg=\"Begin\"\r\n.\r\n100 code=00a00000 msg=\"Ok\"\r\n"}, {true}, 2, {}},
        {"terminator split",
         {"101 code=00a00100 msg=\"Begin\"\r\na=1\r", "\n.", "\r\n1", "00 code=00a00000 msg=\"Ok\"\r", "\n"},
         {false, false, false, false, true}, 2, "a=1"},
        {"body on a 512-byte boundary",
         {"101 code=00a00100 msg=\"Begin\"\r\n", longBody.left(512), longBody.mid(512), ".\r\n",
          "100 code=00a00000 msg=\"Ok\"\r\n"},
         {false, false, false, false, true}, 2, longBody.chopped(2)},
        {"long final line",
         {"101 code=00a00100 msg=\"Begin\"\r\nx\r\n.\r\n", longFinal.left(600), longFinal.mid(600)},
         {false, false, true}, 2, "x"},
        {"201 then 100", {"201 code=00b00100 msg=\"Bad\"\r\nwhy=1\r\n.\r\n", "100 code=00a00000 msg=\"Ok\"\r\n"},
         {false, true}, 2, "why=1"},
        {"unknown number is one line", {"999 x\r\nmore"}, {true}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Verdicts v = frame(c.chunks);
        EXPECT_EQ(v.complete, c.complete);
        EXPECT_EQ(v.response.lines().size(), c.lines);
        EXPECT_EQ(v.response.rawData(), c.body);
    }
}

TEST(TavrikCustomProto, AnswerOfABodyWithErrorFirst)
{
    const Verdicts v = frame({"201 code=00b00100 msg=\"Bad thing\"\r\nwhy=1\r\n.\r\n100 code=00a00000 msg=\"Ok\"\r\n"});
    ASSERT_EQ(v.response.lines().size(), 2);
    EXPECT_FALSE(v.response.isOk());
    EXPECT_EQ(v.response.errorLines(), QStringList{"Bad thing"});
    EXPECT_EQ(v.response.lines().at(1).number(), "100");
}

TEST(TavrikCustomProto, ReusedForTheNextAnswer)
{
    TavrikCustomProto framer;
    TavrikResponse first;
    framer.reset();
    ASSERT_TRUE(framer.isComplete("101 code=00a00100 msg=\"B\"\r\nz\r\n.\r\n100 code=00a00000 msg=\"Ok\"\r\n", first));
    TavrikResponse second;
    framer.reset();
    EXPECT_TRUE(framer.isComplete("100 code=00a00000 msg=\"Ok\"\r\n", second));
    EXPECT_EQ(second.lines().size(), 1);
    EXPECT_TRUE(second.isOk());
}
