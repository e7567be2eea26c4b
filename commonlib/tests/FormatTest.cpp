#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/StringList.h"

#include <gtest/gtest.h>

namespace {

TEST(Format, FormatsTypedArguments)
{
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* result;
    };
    std::string owned = "text";
    const Case cases[] = {
        {"%s:%d", {"a", 5}, "a:5"},
        {"%d%%", {42}, "42%"},
        {"%5d|%-5d|", {-3, 7}, "   -3|7    |"},
        {"%.3d", {-7}, "-007"},
        {"%u", {-1}, "4294967295"},
        {"%u", {int64_t(-1)}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%.4x", {uint32_t(10)}, "000A"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%.2s|%4s", {"abc", "ab"}, "ab|  ab"},
        {"%s", {owned}, "text"},
        {"%s", {'c'}, "c"},
        {"%*d", {4, 1}, "   1"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"Step %d of %d", {1, 3}, "Step 1 of 3"},
        {"%D %S", {1, "x"}, "1 x"},
        {"no args", {}, "no args"},
        {"%d", {int64_t(INT64_MIN)}, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Format(c.format, std::span<const FormatArg>(c.args)), c.result);
    }
}

TEST(Format, BadFormatsRaise)
{
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
    };
    const Case cases[] = {
        {"%d", {"text"}}, {"%s", {5}}, {"%d %d", {1}}, {"%", {1}}, {"%5", {1}},
        {"%f", {1}},      {"%q", {1}}, {"%.d", {1}},   {"%*d", {"x", 1}}, {"%9:d", {1}},
        {"%99999999d", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_THROW(Format(c.format, std::span<const FormatArg>(c.args)), EConvertError);
    }
}

TEST(AnsiText, RoundTripsEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    QString text = AnsiToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
    EXPECT_EQ(QStringToAnsi(text), all);
    EXPECT_EQ(QStringToAnsi(QString::fromUtf8("\xE2\x82\xAC \xE2\x98\x83 \xF0\x9F\x98\x80")), "\x80 ? ?");
    EXPECT_EQ(QStringToAnsi(QString(QChar(0x0080))), "?");
}

TEST(StringList, TextCutsAtEveryLineBreak)
{
    TStringList list;
    list.SetTextStr("a\r\nb\nc\rd\r\n\r\n");
    EXPECT_EQ(list, (TStringList{"a", "b", "c", "d", ""}));
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_EQ(list.IndexOf("C"), 2);
    EXPECT_EQ(list.IndexOf("x"), -1);
    list.Insert(0, "first");
    list.Delete(1);
    EXPECT_EQ(list[0], "first");
    EXPECT_EQ(list[1], "b");
    EXPECT_THROW(list.Delete(9), std::out_of_range);
}

} // namespace

TEST(StringList, CommaTextRoundTripsAndReadsTheUploadForm)
{
    const TStringList lines{"[Report_N1]", "Name=Weekly traffic", "Comment1=say \"hi\", then go", "", "Enabled=1"};
    EXPECT_EQ(lines.CommaText(), "[Report_N1],\"Name=Weekly traffic\",\"Comment1=say \"\"hi\"\", then go\",\"\",Enabled=1");
    TStringList back;
    back.SetCommaText(lines.CommaText());
    EXPECT_EQ(back, lines);

    struct Case {
        const char* text;
        TStringList items;
    };
    const Case cases[] = {
        {"", {}},
        {"\"a b\", \"c\", ", {"a b", "c"}},   // each line quoted, followed by a comma and a blank
        {"a b,c", {"a", "b", "c"}},           // blanks outside quotes separate
        {"a,", {"a", ""}},
        {"  a ,, b", {"a", "", "b"}},
        {"\"unterminated", {"unterminated"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList list{"old"};
        list.SetCommaText(c.text);
        EXPECT_EQ(list, c.items);
    }
}
