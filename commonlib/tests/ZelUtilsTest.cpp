/*
 * Checks the general helpers for command numbers, server answer lines, encodings, colours, sizes
 * and durations, token lists, versions and rights. Functions that show units read them from global
 * text tables, so their test runs in a fixture that fills the tables and sets the locale first.
 * The other tests need no preparation and mostly walk tables of cases. Some expected values come
 * from Qt, as a reference for the encoder and for the locale's decimal point.
 */
#include "commonlib/ZelUtils.h"
#include "commonlib/AnsiText.h"
#include "commonlib/glossaConsts.h"

#include <QByteArray>
#include <QLocale>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Fills the global unit tables for a test and empties them afterwards, so that no texts leak into
// other tests.
class ZelUtilsUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Numbers are shown in the user's locale: the tables are written in
        // the C locale's, another locale has its own cases.
        QLocale::setDefault(QLocale::c());
        ByteUnitTexts = {"Bytes", "KB", "MB", "GB", "TB", "PB"};
        BitUnitTexts = {"bits", "Kbits", "Mbits", "Gbits", "Tbits", "Pbits"};
        // The first six are the long names from seconds to years. The last three are the short
        // forms of days, weeks and years; s, m and h serve both styles.
        DurationUnitTexts = {"s", "m", "h", "days", "weeks", "years", "d", "w", "y"};
    }
    void TearDown() override
    {
        ByteUnitTexts = {};
        BitUnitTexts = {};
        DurationUnitTexts = {};
        // Needed because a test may switch to another locale, and this runs even when that test
        // fails.
        QLocale::setDefault(QLocale::c());
    }
};

TEST(ZelUtils, CommandIdentifiers)
{
    // An identifier is domain times 4096 plus number, so 8199 splits into 2 and 7. Domains count
    // from 1 and the name table from 0, hence the separate index.
    int32_t id = 2 * 4096 + 7;
    EXPECT_EQ(MakeCmdId(2, 7), id);
    EXPECT_EQ(GetCmdNumber(id), 7);
    EXPECT_EQ(GetCmdDomain(id), 2);
    EXPECT_EQ(GetCmdDomainIndex(id), 1);
    EXPECT_EQ(CmdDomainNames[static_cast<size_t>(GetCmdDomainIndex(id))], "URL");
    EXPECT_EQ(CmdDomainNames[24], "SUPERVISE_CONFIGURATION");
    EXPECT_EQ(GetCmdNumber(MakeCmdId(25, 1)), 1);
}

TEST(ZelUtils, AnswerFirstLines)
{
    struct Case {
        const char* line;
        int32_t code;
        bool multi, ok;
    };
    // The code is the decimal number before the first blank; a line without a blank gives -1, and
    // so does "$1F", hex being refused here. Among three-digit codes a first digit of 1 means
    // success and a last digit of 1 means more lines follow, so 201 has several lines but is no
    // success.
    const Case cases[] = {
        {"100 code=00a00100 msg=\"Ok\"", 100, false, true},
        {"101 code=00a01000 msg=\"Begin\" format=\"section\"", 101, true, true},
        {"111 code=00a01000 msg=\"Begin\"", 111, true, true},
        {"201 code=00a01000 msg=\"Begin\"", 201, true, false},
        {"200 code=00a00300 msg=\"Warning\"", 200, false, false},
        {"110 code=0 msg=x", 110, false, true},
        {"101", -1, false, false},
        {"abc def", -1, false, false},
        {"10x def", -1, false, false},
        {"$1F def", -1, false, false},
        {"", -1, false, false},
        {"1000 x", 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(GetResponseCode(c.line), c.code);
        EXPECT_EQ(IsMultiLineResponse(c.line), c.multi);
        EXPECT_EQ(IsOkResponse(c.line), c.ok);
    }
}

TEST(ZelUtils, TextForms)
{
    EXPECT_EQ(UrlEncode("a b/c", false), "a%20b%2Fc");
    EXPECT_EQ(UrlEncode("a b", true), "a+b");
    EXPECT_EQ(UrlEncode("\xE9=", false), "%E9%3D");
    EXPECT_EQ(Base64EncodeStr(""), "");
    EXPECT_EQ(Base64EncodeStr("ab"), "YWI=");
    EXPECT_EQ(Base64EncodeStr("a"), "YQ==");
    EXPECT_EQ(Base64EncodeStr("abc"), "YWJj");
    // The zero byte in the middle shows that the buffer goes by its length and does not end at a
    // null.
    const unsigned char bytes[] = {0xFF, 0x00, 0xFE};
    EXPECT_EQ(Base64EncodeBuf(bytes, 3), "/wD+");
    // A buffer long enough to be encoded in pieces, ending in a short group.
    std::string large(7 * 1024 * 1024 + 1, '\0');
    // Multiplying the index scatters the bytes, yet they are the same on each run. The size leaves
    // two bytes after the last full group of three, so the result ends in one '='.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>((i * 2654435761u) >> 13);
    EXPECT_EQ(Base64EncodeStr(large),
              QByteArray(large.data(), static_cast<qsizetype>(large.size())).toBase64().toStdString());
    struct Decoding {
        const char* text;
        bool valid;
        std::string bytes;
    };
    const Decoding decodings[] = {
        {"", true, ""},      {"YWJj", true, "abc"}, {"YQ==", true, "a"}, {"/wD+", true, std::string("\xff\0\xfe", 3)},
        {"YW*j", false, ""}, {"YQ=", false, ""},    {"Y", false, ""},
    };
    for (const Decoding& decoding : decodings) {
        SCOPED_TRACE(decoding.text);
        // Starts filled, so that a failed decoding is seen to clear it.
        std::string decoded = "left over";
        EXPECT_EQ(Base64DecodeStr(decoding.text, decoded), decoding.valid);
        EXPECT_EQ(decoded, decoding.bytes);
        // This form returns an empty text on failure, which cannot be told from an empty input.
        EXPECT_EQ(Base64DecodeStr(decoding.text), decoding.bytes);
    }

    // The number holds blue, green, red from the top and the text red, green, blue, so the ends
    // change places.
    EXPECT_EQ(ColorToHexRGB(0xA6916F), "6F91A6");
    TColor color = 42;
    EXPECT_TRUE(HexRGBToColor("6f91A6", color));
    EXPECT_EQ(color, 0xA6916F);
    for (const char* bad : {"12345", "1234567", "12345G", ""}) {
        SCOPED_TRACE(bad);
        // A refused text must leave the caller's colour as it was.
        color = 42;
        EXPECT_FALSE(HexRGBToColor(bad, color));
        EXPECT_EQ(color, 42);
    }
    // The login is first put in Base64, "YWRtaW4=", and then URL-encoded, which turns the '=' into
    // %3D.
    EXPECT_EQ(BuildWebAdminUrl("fw1.example", "admin"), "https://fw1.example/admin/admin.html?login=YWRtaW4%3D");
}

TEST_F(ZelUtilsUnits, SizesBitsAndDurations)
{
    struct SizeCase {
        int64_t value;
        int decimals;
        const char* text;
    };
    // The unit is chosen before rounding, so 1048575 shows as 1024 KB and not 1 MB. Ties go to the
    // even digit: 1.25 gives 1.2 and 1.75 gives 1.8. Trailing zeros are dropped.
    const SizeCase sizes[] = {
        {1023, 2, "1023 Bytes"}, {1536, 1, "1.5 KB"}, {1024, 2, "1 KB"},     {1048575, 0, "1024 KB"},
        {0, 2, "0 Bytes"},       {1280, 1, "1.2 KB"}, {1792, 1, "1.8 KB"},   {int64_t(1) << 50, 1, "1 PB"},
        {(int64_t(3) << 40) + (int64_t(1) << 39), 2, "3.5 TB"},
    };
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatByteSize(c.value, c.decimals), c.text);
    }
    // The comma comes from the locale, but 1023 gets no thousands separator. The fixture sets the
    // locale back.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatByteSize(1536, 1), "1,5 KB");
    EXPECT_EQ(FormatByteSize(int64_t(1024) * 1024 * 1024 * 1023, 0), "1023 GB");

    // Bits step by 1000, and the next unit starts above the step, not at it. The fraction is not
    // shown.
    EXPECT_EQ(FormatBitCount(1000), "1000 bits");
    EXPECT_EQ(FormatBitCount(1001), "1 Kbits");
    EXPECT_EQ(FormatBitCount(2500000), "2 Mbits");

    struct DurationCase {
        bool s, m, h;
        int64_t seconds;
        bool longNames;
        const char* text;
    };
    // Days and longer units show whatever the flags say. Minutes need the hour flag too, and
    // seconds the minute flag: 7265 s is 2 h 1 m 5 s, yet minutes alone give an empty text, and
    // seconds with hours give just "2 h". A year is 52 weeks, 31449600 s. Zero parts are left out
    // and the sign is ignored.
    const DurationCase durations[] = {
        {true, true, true, 3725, true, "1 h 2 m 5 s"},
        {false, false, false, 90000, true, "1 days"},
        {false, false, false, 90000, false, "1 d"},
        {false, false, false, 3600, true, ""},
        {true, true, true, 0, true, ""},
        {true, true, true, -61, true, "1 m 1 s"},
        {false, true, true, 31449600 + 604800 * 2 + 7200 + 59, true, "1 years 2 weeks 2 h"},
        {false, true, false, 7265, true, ""},
        {true, false, true, 7265, false, "2 h"},
    };
    for (const DurationCase& c : durations) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(FormatDuration(c.s, c.m, c.h, c.seconds, c.longNames), c.text);
    }
}

TEST(ZelUtils, TokenValuePairsAndOffsets)
{
    EXPECT_EQ(FormatTokValCpls({}), "");
    // A number is written in the general form of the user's locale.
    EXPECT_EQ(FormatTokValCpls({"name", "web srv", "port", 80, "enabled", true, "big", int64_t(1) << 40,
                                "flag", 'Y', "ratio", 0.5}),
              "name=web srv port=80 enabled=1 big=1099511627776 flag=Y ratio=0"
                  + QStringToAnsi(QLocale().decimalPoint()) + "5");
    // Names and values must come in pairs; here "b" has no value.
    EXPECT_THROW(FormatTokValCpls({"a", 1, "b"}), std::invalid_argument);

    struct Case {
        const char* text;
        int64_t minutes;
    };
    // The first character is taken as the sign whatever it is, so "0530" reads as 53 hours and 0
    // minutes, 3180. Missing minutes count as 0. In "-0030" the sign must survive although the
    // hours are zero.
    const Case cases[] = {{"+0530", 330}, {"-0130", -90}, {"0530", 3180}, {"+0000", 0}, {"xx", 0}, {"+05", 300},
                          {"-0030", -30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UtcOffsetToMinutes(c.text), c.minutes);
    }
}

TEST(ZelUtils, VersionsHintsAndRights)
{
    EXPECT_EQ(LowestCommandVersion(TCommandVersions("0001101000")), 3);
    EXPECT_EQ(HighestCommandVersion(TCommandVersions("0001101000")), 6);
    EXPECT_EQ(LowestCommandVersion({}), 0);
    EXPECT_EQ(HighestCommandVersion({}), 0);
    EXPECT_EQ(ManagerHintKind(9), 9);
    // Kinds above 9 fall back to 0.
    EXPECT_EQ(ManagerHintKind(10), 0);
    EXPECT_EQ(ManagerHintKind(0), 0);

    EXPECT_EQ(UserLevels[20].Name, "pvm");
    EXPECT_EQ(UserLevels[20].firstVersion, 6);
    uint32_t rights = (1u << 0) | (1u << 1) | (1u << 11) | (1u << 24);
    // The first flag picks long names over short ones; the second leaves out "ha", which is bit
    // 11.
    EXPECT_EQ(RightsToText(rights, {}, false, false, ","), "modify,admin,ha,filter_read");
    EXPECT_EQ(RightsToText(rights, {}, false, true, ", "), "modify, admin, filter_read");
    EXPECT_EQ(RightsToText(rights, {}, true, true, ", "), "Modification privilege, Administrator privilege, Filter read");
    EXPECT_EQ(RightsToText(0, {}, true, false, ","), "No rights");
    // The function translates the texts; an empty one, as above, leaves them as they are. Without
    // rights just the long form has a text.
    EXPECT_EQ(RightsToText(0, [](const std::string& s) { return "<" + s + ">"; }, true, false, ","), "<No rights>");
    EXPECT_EQ(RightsToText(0, {}, false, false, ","), "");
}

} // namespace

TEST(ZelUtils, ClassNameOfAnExceptionIsItsDemangledName)
{
    // The raw typeid name under the Itanium ABI would be "St13runtime_error".
    EXPECT_EQ(ClassNameOf(std::runtime_error("x")), "std::runtime_error");
    EXPECT_EQ(ClassNameOf(std::out_of_range("x")), "std::out_of_range");
}
