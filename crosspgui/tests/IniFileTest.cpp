/*
 * Pins down how IniFile parses text, answers typed lookups and writes itself back. Most tests feed
 * a literal through parsed() and compare what the getters return, while the later ones work on
 * files in a temporary folder and compare their bytes. Each test builds its own objects, but
 * within a test a second parsed() on the same object replaces the sections of the first.
 */
#include "crosspgui/common/IniFile.h"
#include "crosspgui/tests/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the address of the caller's own object, so there is nothing to free. With createDefault
// left false, lines ahead of the first header are dropped, as "lost=1" is in HeadersAndSections.
IniFile* parsed(IniFile& ini, const char* body, bool createDefault = false)
{
    ini.loadFromString(QString::fromUtf8(body), createDefault);
    return &ini;
}

} // namespace

TEST(IniFile, ValuesOfKeyLines)
{
    IniFile ini;
    parsed(ini,
           "[S]\r\n"
           "a=b=c\n"
           "=nokey\n"
           "sp = spaced\n"
           "hash=abc # def\n"
           "quoted=\"abc # def\"\n"
           "trailing=\"abc\" more text\n"
           "open=\"abc # def\n"
           "Name=1\n"
           "name=2\n"
           "empty=\n"
           "#c=commented\n"
           "  padded  =  x  \n");
    struct Case {
        const char* key;
        const char* expected;
    };
    // A key loses the blanks before it but keeps those before the '=', so "  padded  =  x  " gives
    // the key "padded  " and the value "x". A '#' cuts an unquoted value. An opening quote without
    // a closing one does not protect it, so "open" ends up as "\"abc".
    const Case cases[] = {
        {"a", "b=c"},          {"", "<default>"},       {"sp", "<default>"}, {"sp ", "spaced"},
        {"hash", "abc"},       {"quoted", "abc # def"}, {"trailing", "abc"}, {"open", "\"abc"},
        {"NAME", "1"},         {"name", "1"},           {"empty", ""},       {"#c", "commented"},
        {"padded  ", "x"},     {"missing", "<default>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Section and key match in any case, and the first matching line wins: "name" finds
        // Name=1, not name=2. A key with an empty value gives "" and not the default.
        EXPECT_EQ(ini.getString("s", c.key, "<default>"), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(ini.getString("missing", "a", "<default>"), "<default>");
    EXPECT_EQ(ini.keys("S"), QStringList({"a", "sp ", "hash", "quoted", "trailing", "open", "Name", "name",
                                          "empty", "#c", "padded  "}));
    // getLine() returns the line with the quotes and the text after them, which getString() drops.
    EXPECT_EQ(ini.getLine("s", "TRAILING"), "trailing=\"abc\" more text");
}

TEST(IniFile, HeadersAndSections)
{
    IniFile ini;
    parsed(ini,
           "lost=1\n"
           "[A] # note\n"
           "x=1\n"
           "\n"
           "# a comment line\n"
           "[ B ]\n"
           "y=2\n"
           "[]\n"
           "[a]\n"
           "z=3\n");
    // [a] names the same section as [A]: it keeps the first one's place but takes the later
    // spelling and lines, so x is gone.
    EXPECT_EQ(ini.sectionNames(), QStringList({"a", " B "}));
    EXPECT_EQ(ini.getString("A", "x", "gone"), "gone"); // the later header wins
    EXPECT_EQ(ini.getString("A", "z", ""), "3");
    EXPECT_EQ(ini.getString("B", "y", "none"), "none"); // blanks inside the brackets are kept
    // Empty brackets open no section, so "[]" stays as an ordinary line of the section before it.
    EXPECT_EQ(ini.sectionText(" b "), "y=2\n[]");
    EXPECT_EQ(ini.findSection("Result"), nullptr);

    parsed(ini, "[A] # note\nx=1\n# a comment line\n");
    ASSERT_NE(ini.findSection("a"), nullptr);
    EXPECT_EQ(ini.findSection("a")->comment, "note");
    EXPECT_EQ(ini.sectionText("A"), "x=1\n# a comment line");
}

TEST(IniFile, DefaultSectionCollectsLinesBeforeTheFirstHeader)
{
    IniFile ini;
    parsed(ini, "code=100\nmsg=ok\n[Next]\nk=v\n", true);
    EXPECT_EQ(ini.getInt("Result", "code", 0), 100);
    EXPECT_EQ(ini.sectionNames(), QStringList({"Result", "Next"}));

    parsed(ini, "\n", true); // even a blank line creates it
    EXPECT_EQ(ini.sectionNames(), QStringList({"Result"}));

    // A text without a single line creates no default section, so the lookup below falls back to
    // 7.
    parsed(ini, "", true);
    EXPECT_TRUE(ini.sectionNames().isEmpty());
    EXPECT_EQ(ini.getInt("Result", "code", 7), 7);
}

TEST(IniFile, TypedGetters)
{
    IniFile ini;
    parsed(ini,
           "[T]\n"
           "int=-12\nbad=12abc\nempty=\nbig=18446744073709551615\n"
           "two=2\nyes=yes\n"
           "blank=2024-02-29 13:14:15\nt=2024-02-29T13:14:15\nnotdate=yesterday\nday=2024-02-29\n"
           "list=a,,b\n");
    EXPECT_EQ(ini.getInt("T", "int", 0), -12);
    // The whole value has to be a number; the leading 12 of "12abc" is not used.
    EXPECT_EQ(ini.getInt("T", "bad", 5), 5);
    EXPECT_EQ(ini.getInt("T", "empty", 5), 5);
    EXPECT_EQ(ini.getInt("T", "missing", 5), 5);
    EXPECT_EQ(ini.getLong("T", "int", 0), -12);
    // This is 2^64 - 1, the largest value the type holds. A negative number is not wrapped into
    // that range but gives the default.
    EXPECT_EQ(ini.getULongLong("T", "big", 0), 18446744073709551615ull);
    EXPECT_EQ(ini.getULongLong("T", "int", 3), 3u);
    EXPECT_TRUE(ini.getBool("T", "two", false));
    EXPECT_TRUE(ini.getBool("T", "yes", true)); // not a number: the default
    EXPECT_FALSE(ini.getBool("T", "yes", false));

    const QDateTime expected(QDate(2024, 2, 29), QTime(13, 14, 15));
    const QDateTime fallback(QDate(2000, 1, 1), QTime(0, 0));
    EXPECT_EQ(ini.getDateTime("T", "blank", fallback), expected);
    EXPECT_EQ(ini.getDateTime("T", "t", fallback), expected);
    EXPECT_EQ(ini.getDateTime("T", "notdate", fallback), fallback);
    EXPECT_EQ(ini.getDateTime("T", "missing", fallback), fallback);
    EXPECT_EQ(ini.getDate("T", "day", QDate()), QDate(2024, 2, 29));

    EXPECT_EQ(ini.getStringList("T", "list", ","), QStringList({"a", "", "b"}));
    EXPECT_EQ(ini.getStringList("T", "list", ",", Qt::SkipEmptyParts), QStringList({"a", "b"}));
    // An empty value gives an empty list, where a plain QString::split() would give one empty
    // string.
    EXPECT_TRUE(ini.getStringList("T", "empty", ",").isEmpty());
}

TEST(IniFile, BytesAboveAsciiSurviveEveryReadingAndWriting)
{
    // Both characters take one byte in Latin-1 and two in UTF-8, so a mixed-up encoding changes
    // the text or the bytes compared below.
    const QString text = QString::fromUtf8("[Book]\nname=Caf\u00e9 \u00b0\n");
    IniFile fromText;
    fromText.loadFromString(text, false);
    EXPECT_EQ(fromText.getString("book", "name", ""), QString::fromUtf8("Caf\u00e9 \u00b0"));

    const QByteArray latin1 = text.toLatin1();
    IniFile fromBuffer;
    fromBuffer.loadFromBuffer(latin1, false);
    EXPECT_EQ(fromBuffer.getString("book", "name", ""), QString::fromUtf8("Caf\u00e9 \u00b0"));
    EXPECT_EQ(fromBuffer.saveToBuffer(), latin1);

    QTemporaryDir dir;
    const QString path = dir.filePath("book.ini");
    writeFile(path, latin1);
    IniFile fromFile;
    ASSERT_EQ(fromFile.load(path, false), 0);
    EXPECT_EQ(fromFile.getString("book", "name", ""), QString::fromUtf8("Caf\u00e9 \u00b0"));
    ASSERT_EQ(fromFile.save(dir.filePath("utf8.ini"), "UTF-8"), 0);
    EXPECT_EQ(readFile(dir.filePath("utf8.ini")), text.toUtf8());
}

TEST(IniFile, SetStringReplacesTheFirstKeyLineAndWritesSections)
{
    IniFile ini;
    parsed(ini, "[A] # head\nk=1\nK=2\n# kept\n[B]\n");
    // Replaces k=1, the first match in any case, and writes the key as spelled in this call; the
    // second line K=2 stays.
    ini.setString("a", "K", "3");
    ini.setInt("New", "n", 4, "four");
    ini.setString("A", "extra", "\"quoted\"");
    EXPECT_EQ(ini.saveToBuffer(), QByteArray("[A] # head\nK=3\nK=2\n# kept\nextra=\"quoted\"\n"
                                             "\n[B]\n"
                                             "\n[New]\nn=4 # four\n"));
    EXPECT_EQ(ini.getString("A", "extra", ""), "quoted"); // quotes do not survive a round trip
}

TEST(IniFile, DuplicateHeaderIsWrittenOnce)
{
    IniFile ini;
    parsed(ini, "[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n");
    EXPECT_EQ(ini.saveToBuffer(), QByteArray("[a]\nz=3\n\n[B]\ny=2\n"));
}

TEST(IniFile, FileErrorsAreReportedAndKeepTheSections)
{
    QTemporaryDir dir;
    IniFile ini;
    parsed(ini, "[A]\nx=1\n");
    EXPECT_NE(ini.load(dir.filePath("missing.ini"), false), 0);
    EXPECT_FALSE(ini.errorText().isEmpty());
    EXPECT_EQ(ini.getInt("A", "x", 0), 1);
    EXPECT_NE(ini.save(dir.filePath("no/such/folder/x.ini")), 0);
    // An unknown codec has to be refused before the file is opened, or an empty x.ini would be
    // left behind.
    EXPECT_NE(ini.save(dir.filePath("x.ini"), "no-such-codec"), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.ini")));
    EXPECT_EQ(ini.save(dir.filePath("x.ini")), 0);
    EXPECT_TRUE(ini.errorText().isEmpty());
}

TEST(IniFile, BoundFileIsWrittenOnlyWhenLoadedAndModified)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bound.ini");
    { IniFile missing(path); } // a failed load never creates the file
    EXPECT_FALSE(QFile::exists(path));

    writeFile(path, "[A]\r\nx = 1\r\n");
    { IniFile unchanged(path); } // nothing set: the file keeps its bytes
    // A rewrite would turn CR LF into LF, so unchanged bytes show that nothing was written.
    EXPECT_EQ(readFile(path), QByteArray("[A]\r\nx = 1\r\n"));

    {
        // The inner block ends the object's life before the file is read back, because the write
        // happens on destruction.
        IniFile changed(path);
        changed.setInt("A", "y", 2);
    }
    EXPECT_EQ(readFile(path), QByteArray("[A]\nx = 1\ny=2\n"));
}
