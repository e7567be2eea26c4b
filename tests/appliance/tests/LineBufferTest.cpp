#include "tests/appliance/Channel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace appliance;

namespace {

// The lines a buffer gives for a stream handed to it in pieces of the given size.
std::vector<std::string> LinesOf(const std::string& stream, size_t piece, LineBuffer& buffer)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t at = 0; at < stream.size(); at += piece) {
        buffer.append(stream.data() + at, std::min(piece, stream.size() - at));
        while (buffer.take(line))
            lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(LineBufferTest, LinesComeWholeHoweverTheBytesArrive)
{
    // Long lines past the bytes kept before the front is dropped, short ones,
    // an empty one and a CR that is not part of a line end.
    const std::vector<std::string> expected{
        "first", std::string(70000, 'A'), "", "a\rb", std::string(140001, 'B'), "last"};
    std::string stream;
    for (size_t i = 0; i < expected.size(); ++i)
        stream += expected[i] + (i % 2 ? "\n" : "\r\n");
    for (size_t piece : {size_t{1}, size_t{7}, size_t{512}, size_t{16384}, stream.size()}) {
        SCOPED_TRACE(piece);
        LineBuffer buffer(1 << 20);
        EXPECT_EQ(LinesOf(stream, piece, buffer), expected);
        EXPECT_TRUE(buffer.empty());
    }
    LineBuffer partial(1 << 20);
    EXPECT_EQ(LinesOf("one\r\ntwo", 3, partial), std::vector<std::string>{"one"});
    EXPECT_FALSE(partial.empty());
}

TEST(LineBufferTest, AnUnendedLinePastTheLongestOverflows)
{
    LineBuffer buffer(100);
    std::string line;
    const std::string taken(150, 'x');
    buffer.append((taken + "\n").data(), taken.size() + 1);
    ASSERT_TRUE(buffer.take(line));
    EXPECT_FALSE(buffer.overflowed());   // a long line already taken does not count
    buffer.append(std::string(100, 'y').data(), 100);
    EXPECT_FALSE(buffer.take(line));
    EXPECT_FALSE(buffer.overflowed());
    buffer.append("y", 1);
    EXPECT_FALSE(buffer.take(line));
    EXPECT_TRUE(buffer.overflowed());
}
