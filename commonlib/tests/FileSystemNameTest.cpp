#include "commonlib/FileSystemName.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ReadFileBytes.h"
#include "commonlib/SystemErrorText.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGenericParser.h"
#include "commonlib/ZelXML.h"

#include "TestFiles.h"

#include <QSettings>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <gtest/gtest.h>

namespace {

// A name crosses to Qt and back whole. As 8-bit text it keeps the letters the
// page has as the page's bytes, which alone may travel in a peer's 8-bit
// field, and the others between the marks that the crossings to Qt and to the
// terminal turn back into them: shown, the name is whole, in any text around it.
TEST(FileSystemName, NamesCrossToQtWholeAndShowWholeFrom8BitText)
{
    struct Case {
        const char* name;   // UTF-8
        bool fits;
        const char* ansi;
    };
    const Case cases[] = {
        {"/home/ann/projets", true, "/home/ann/projets"},
        {"/home/Jos\xc3\xa9 \xe2\x82\xac", true, "/home/Jos\xe9 \x80"},
        {"/home/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9", false,
         "/home/\x0e\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9\x0f"},
        {"/home/\xc5\x81\xc3\xb3" "d\xc5\xba", false, "/home/\x0e\xc5\x81\x0f\xf3" "d\x0e\xc5\xba\x0f"},
        {"/home/\xe7\x8e\x8b\xe4\xbc\x9f \xf0\x9f\x93\x81?", false, "/home/\x0e\xe7\x8e\x8b\xe4\xbc\x9f\x0f \x0e\xf0\x9f\x93\x81\x0f?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPath name(c.name);
        const QString whole = QString::fromUtf8(c.name);
        EXPECT_EQ(PathToQString(name), whole);
        EXPECT_EQ(QStringToPath(PathToQString(name)), name);
        EXPECT_EQ(PathFitsAnsi(name), c.fits);
        EXPECT_EQ(PathToAnsi(name), c.ansi);
        EXPECT_EQ(AnsiToQString("Cannot open \"" + PathToAnsi(name) + "\": d\xe9j\xe0 pris"),
                  "Cannot open \"" + whole + QString::fromUtf8("\": déjà pris"));
        EXPECT_EQ(QString::fromLocal8Bit(AnsiToLocal(PathToAnsi(name))), whole);   // the test's locale is UTF-8
        EXPECT_EQ(AnsiToPath(PathToAnsi(name)), c.name);
    }
}

// A byte that begins no UTF-8 sequence shows as its value, the letters around
// it as always: the user tells the name from the one it would read as.
TEST(FileSystemName, AByteThatIsNoUtf8ShowsAsItsValue)
{
    struct Case {
        const char* name;
        const char* shown;   // as the user reads it
    };
    const Case cases[] = {
        {"/home/caf\xe9", "/home/caf\\xE9"},
        {"/home/caf\xef\xbf\xbd", "/home/caf\xef\xbf\xbd"},   // U+FFFD itself is a letter
        {"/home/\xd0\x94\xd0 \xc3\xa9", "/home/\xd0\x94\\xD0 \xc3\xa9"},   // a sequence cut short
        {"/\xed\xa0\x80/\xc0\xaf/\xf4\x90\x80\x80", "/\\xED\\xA0\\x80/\\xC0\\xAF/\\xF4\\x90\\x80\\x80"},
        {"\xe7\x8e\x8b\xff", "\xe7\x8e\x8b\\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(AnsiToQString(PathToAnsi(TPath(c.name))), QString::fromUtf8(c.shown));
    }
}

// Only a run between the marks that is UTF-8 is read as letters: any other
// 8-bit text that holds a mark reads byte for byte as always.
TEST(FileSystemName, EightBitTextWithAMarkButNoPathReadsAsAlways)
{
    struct Case {
        std::string text;
        QString shown;
    };
    const Case cases[] = {
        {"a\x0e" "b", QString::fromLatin1("a\x0e" "b")},
        {"a\x0e\xe9\x0f" "b", QString::fromLatin1("a\x0e\xe9\x0f" "b")},
        {"a\x0e\x0f" "b", QString::fromLatin1("a\x0e\x0f" "b")},
        {"\x0f\x80\x0e\xd0\x94\x0f", QString::fromUtf8("\x0f\xe2\x82\xac\xd0\x94")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AnsiToQString(c.text), c.shown);
    }
}

// A peer's 8-bit field takes a name the page holds as 8-bit text, and refuses
// any other with a message naming the file as 8-bit text shows it: never "?"
// in the field, and the name whole in the refusal.
TEST(FileSystemName, APeersFieldTakesANameThePageHoldsAndRefusesAnyOtherNamingIt)
{
    const std::string cyrillic = "\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9";
    struct Case {
        std::string name, file;   // UTF-8; the file the name is part of, or none
        TAnsiPeer peer;
        std::string field;        // empty: refused
        std::string refusal;      // UTF-8
    };
    const Case cases[] = {
        {"/home/Jos\xc3\xa9/certificats", "", TAnsiPeer::Appliance, "/home/Jos\xe9/certificats", ""},
        {"caf\xc3\xa9", "/home/" + cyrillic + "/caf\xc3\xa9.txt", TAnsiPeer::Appliance, "caf\xe9", ""},
        {"/home/" + cyrillic + "/scripts/", "", TAnsiPeer::Appliance, "",
         "The name /home/" + cyrillic + "/scripts/ holds letters that the appliance cannot take (Windows-1252 only)."},
        {cyrillic, "/home/Jos\xc3\xa9/" + cyrillic + ".txt", TAnsiPeer::Appliance, "",
         "The name /home/Jos\xc3\xa9/" + cyrillic + ".txt holds letters that the appliance cannot take (Windows-1252 only)."},
        {"/var/log/\xc5\x81\xc3\xb3" "d\xc5\xba.log", "", TAnsiPeer::LogCollector, "",
         "The name /var/log/\xc5\x81\xc3\xb3" "d\xc5\xba.log holds letters that the log collector cannot take (Windows-1252 only)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.field.empty()) {
            try {
                PathToAnsiField(c.name, c.peer, c.file);
                ADD_FAILURE() << "taken";
            } catch (const std::invalid_argument& refused) {
                EXPECT_EQ(AnsiToQString(refused.what()), QString::fromStdString(c.refusal));
            }
        } else {
            EXPECT_EQ(PathToAnsiField(c.name, c.peer, c.file), c.field);
        }
    }
}

// The readers that cannot open a file name it whole.
TEST(FileSystemName, ReadersNameAFileTheyCannotOpenWhole)
{
    const std::string missing = "/nonexistent/Jos\xc3\xa9 \xd0\x94\xd0\xbc/x.txt";
    const QString shown = QString::fromUtf8(missing);
    std::string bytes, error;
    EXPECT_FALSE(ReadFileBytes(missing, bytes, &error));
    EXPECT_TRUE(AnsiToQString(error).startsWith("Cannot read " + shown + ": ")) << error;
    TZelGenericParser parser;
    try {
        parser.LoadFromFile(missing);
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& refused) {
        EXPECT_TRUE(AnsiToQString(refused.what()).startsWith("Cannot open file \"" + shown + "\". ")) << refused.what();
    }
}

// A file of our own holding 8-bit text keeps a name as it always did where
// the page holds it, else as the file system's name; both read back, and so
// do the names files of before hold.
TEST(FileSystemName, StoredNamesOfBeforeAndOfNowReadBackAsTheSameName)
{
    const std::string accented = "/home/Jos\xc3\xa9/projets", cyrillic = "/home/\xd0\x94\xd0\xbc/projets";
    EXPECT_EQ(PathToStored(accented), "/home/Jos\xe9/projets");   // as files were always written
    EXPECT_EQ(PathToStored(cyrillic), cyrillic);
    for (const std::string& name : {accented, cyrillic})
        EXPECT_EQ(StoredPathToPath(PathToStored(name)), name) << name;
    EXPECT_EQ(StoredPathToPath("/home/Jos\xe9/projets"), accented);   // a file of before

    TZelXmlNode root("Tavrik");
    root.WritePath("BackupFolder", cyrillic);
    EXPECT_EQ(root.ReadPath("BackupFolder", ""), cyrillic);
    root.WriteString("ScriptFolder", "/home/Jos\xe9/scripts/");   // written before, 8-bit
    EXPECT_EQ(root.ReadPath("ScriptFolder", ""), "/home/Jos\xc3\xa9/scripts/");
}

// The settings keep names as characters: a folder saved under a home with
// "é" reads as that folder, and one with letters outside the page whole.
TEST(FileSystemName, SettingsKeepNamesWhole)
{
    TestApp();
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik")
        .setValue("PacketyzerPath", QString::fromUtf8("/home/José/bin/capture"));
    TTavrikConfiguration configuration;
    EXPECT_EQ(configuration.GetPacketyzerPath(), "/home/Jos\xc3\xa9/bin/capture");
    const std::string foreign = "/home/\xd0\x94\xd0\xbc \xe7\x8e\x8b/bin/capture";
    configuration.SetPacketyzerPath(foreign);
    EXPECT_EQ(TTavrikConfiguration().GetPacketyzerPath(), foreign);
    EXPECT_EQ(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik").value("PacketyzerPath"),
              QString::fromUtf8(foreign));
    configuration.SetPacketyzerPath("");
}

// The system's error text reaches the 8-bit text once: shown, it is the
// system's own text in the user's language.
TEST(FileSystemName, SystemErrorTextsAreDecodedOnce)
{
    TestApp();
    const QString shown = AnsiToQString(SystemErrorText(EACCES));
    EXPECT_EQ(shown, QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_FALSE(shown.contains(QChar(0xC3))) << shown.toStdString();
}

// A path is a type of its own: nothing turns it back into a text on the
// quiet, and a text and a path do not add up, so a path reaches a message,
// a cell or a log line only through the crossings above.
template <typename A, typename B>
concept Addable = requires(A a, B b) { a + b; };
static_assert(!std::is_convertible_v<TPath, std::string>);
static_assert(!std::is_convertible_v<TPath, std::string_view>);
static_assert(!std::is_convertible_v<TPath, const char*>);
static_assert(!std::is_constructible_v<std::string, TPath>);
static_assert(!Addable<std::string, TPath>);
static_assert(!Addable<TPath, std::string>);
static_assert(!Addable<const char*, TPath>);
static_assert(!Addable<TPath, const char*>);
static_assert(!Addable<TPath, char>);
static_assert(!Addable<TPath, TPath>);

// A name joins a folder with one separator, the disk's bytes kept.
TEST(FileSystemName, APathJoinsAFolderAndANameWithOneSeparator)
{
    const TPath folder("/home/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9");
    EXPECT_EQ((folder / "proj\xc3\xa9t.ckp").Bytes(), folder.Bytes() + "/proj\xc3\xa9t.ckp");
    EXPECT_EQ((TPath("/home/ann/") / "a.ckp").Bytes(), "/home/ann/a.ckp");
    EXPECT_EQ((TPath() / "a.ckp").Bytes(), "a.ckp");
    EXPECT_EQ(TPath("/home/ann"), TPath(std::string("/home/ann")));
    EXPECT_LT(TPath("/home/ann"), TPath("/home/bob"));
    EXPECT_EQ(std::hash<TPath>()(folder), std::hash<std::string>()(folder.Bytes()));
    EXPECT_EQ(PathToQString(folder / "proj\xc3\xa9t.ckp"), QString::fromUtf8("/home/Дмитрий/projét.ckp"));
}

// The folder of a name keeps its trailing separator and the disk's bytes, its
// last name is what follows that separator; a suffix goes at the end of the name.
TEST(FileSystemName, APathGivesItsFolderAndNameAndTakesASuffix)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"/home/\xd0\x94\xd0\xbc/proj\xc3\xa9t.ckp", "/home/\xd0\x94\xd0\xbc/", "proj\xc3\xa9t.ckp"},
        {"/home/ann/data/", "/home/ann/", ""},
        {"/home/ann/data//", "/home/ann/", ""},
        {"/a.ckp", "/", "a.ckp"},
        {"a.ckp", "", "a.ckp"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TPath(c.path).Folder().Bytes(), c.folder);
        EXPECT_EQ(TPath(c.path).Name().Bytes(), c.name);
    }
    EXPECT_EQ(TPath("/home/\xd0\x94\xd0\xbc/book.ckp").WithSuffix(".bak").Bytes(), "/home/\xd0\x94\xd0\xbc/book.ckp.bak");
}

} // namespace
