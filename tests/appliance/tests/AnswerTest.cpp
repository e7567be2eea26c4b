#include "tests/appliance/Answer.h"

#include "securechannel/crc32.h"

#include <gtest/gtest.h>

using namespace appliance;

TEST(AnswerTest, StatusLinesAndBodies)
{
    EXPECT_EQ(statusLine(100, kCodeOk, "Ok"), "100 code=00000000 msg=\"Ok\"");
    AnswerLines lines = withBody(101, "Begin", resultSection({{"Protocol", "4"}}));
    EXPECT_EQ(joinLines(lines), "101 code=00000000 msg=\"Begin\"\r\n[Result]\r\nProtocol=4\r\n.\r\n"
                                "100 code=00000000 msg=\"Ok\"\r\n");
}

TEST(AnswerTest, PayloadRoundTripAndDamage)
{
    std::string content(12161, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    std::vector<std::string> lines = encodePayload(content);
    ASSERT_EQ(lines.size(), 3u);   // header, one full block, one byte
    EXPECT_EQ(lines[1].size(), 16216u);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), "==");

    DecodedPayload back = decodePayload(lines[0], {lines.begin() + 1, lines.end()});
    EXPECT_TRUE(back.ok());
    EXPECT_EQ(back.content, content);

    struct Case {
        const char* what;
        std::string header;
        std::vector<std::string> lines;
        bool ok;
    };
    const Case cases[] = {
        {"empty content, crc of no bytes", "format=base64,crc=FFFFFFFF", {}, true},
        {"lower case without leading zeros", "format=base64,crc=cadbbe3d", {"YWJj"}, true},
        {"wrong crc", "format=base64,crc=CADBBE3E", {"YWJj"}, false},
        {"no crc", "format=base64", {"YWJj"}, false},
        {"not base64", "format=base64,crc=CADBBE3D", {"YWJ"}, false},
        {"crc beyond 32 bits", "format=base64,crc=1CADBBE3D", {"YWJj"}, false},
        {"empty content, 64-bit all ones", "format=base64,crc=ffffffffffffffff", {}, true},
        {"content with 64-bit all ones", "format=base64,crc=FFFFFFFFFFFFFFFF", {"YWJj"}, false},
        {"seventeen digits", "format=base64,crc=0ffffffffffffffff", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodePayload(c.header, c.lines).ok(), c.ok);
    }
    EXPECT_FALSE(decodePayload(encodePayload("abc", 12160, 0x1234u)[0], {"YWJj"}).ok());
}

TEST(AnswerTest, DownloadAnswerMadeAsItGoesHoldsTheWholeAnswersBytes)
{
    const size_t block = 7;
    for (size_t size : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, block - 1, block, block + 1, 3 * block + 2}) {
        std::string content(size, '\0');
        for (size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>(i * 31 + 5);
        for (std::optional<uint32_t> crc : {std::optional<uint32_t>(), std::optional<uint32_t>(0x1234ABCDu)}) {
            const std::string whole = joinLines(withBody(101, "Download", encodePayload(content, block, crc)));
            for (size_t piece : {size_t{1}, size_t{5}, size_t{13}, whole.size()}) {
                SCOPED_TRACE(std::to_string(size) + " bytes in pieces of " + std::to_string(piece));
                PayloadAnswer answer(std::make_shared<const std::string>(content),
                                     crc.value_or(compute_crc32(content.data(), content.size())), block);
                ASSERT_EQ(answer.size(), whole.size());
                std::string out;
                for (size_t at = 0; at < whole.size(); at += piece) {
                    std::string part(std::min(piece, whole.size() - at), '\0');
                    ASSERT_TRUE(answer.read(part.data(), part.size()));
                    out += part;
                }
                EXPECT_EQ(out, whole);
                char more;
                EXPECT_FALSE(answer.read(&more, 1));
            }
        }
    }
}
