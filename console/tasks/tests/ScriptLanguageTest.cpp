// The script language without a session: the value of every placeholder,
// each form of line and what is sent for it, and the values that may not go
// into a command or a file name as they are.

#include "console/tasks/OScriptCmd.h"
#include "console/tasks/OScriptJobs.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "firewall/modules/src/CommandValue.h"

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace {

// 2026-12-27 09:30:15 and its midnight.
constexpr TDateTime kMorning = 46383.0 + (9 * 3600 + 30 * 60 + 15) / 86400.0, kMidnight = 46383.0;

class ScriptLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dates are the user's short dates: a French user's here.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        client_.SetAddress("10.0.0.1");
        client_.Attributs().SetValue("Serial", "SN100000");
        client_.Attributs().SetValue("ProductModel", "TVM200");
        client_.Attributs().SetValue("Firmware", "9.1.2");
        client_.Attributs().SetValue("PeerSerial", "SN100000P");
        client_.Attributs().SetValue("PeerFirmware", "9.1.1");
        client_.Company = "Corp";
        client_.Location = "Rack 1";
        client_.Zipcode = "75001";
        client_.Country = "France";
        client_.Description = "edge";
        client_.Custom = {"c1", "c2", "c3"};
        client_.City = "Paris";
        client_.Lastname = "Martin";
        client_.FirstName = "Lea";
        client_.Email = "lea@corp.example";
        context_ = {&client_, kMorning, "/opt/cockpit/", "/home/lea/scripts/"};
    }

    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    TParsedCmd Parse(const std::string& line) { return ParseScriptLine(line, context_); }

    TClient client_{"fw-paris"};
    TScriptContext context_;
};

TEST_F(ScriptLanguageTest, EveryPlaceholderTakesItsValue)
{
    const std::pair<const char*, const char*> cases[] = {
        {"FW_SERIAL", "SN100000"},          {"NOW", "27/12/2026 09:30:15"},
        {"FW_NAME", "fw-paris"},            {"NOW_AS_TIME", "09:30:15"},
        {"NOW_AS_DATE", "27/12/2026"},      {"FW_COMPANY", "Corp"},
        {"FW_LOCATION", "Rack 1"},          {"FW_ZIP_CODE", "75001"},
        {"FW_COUNTRY", "France"},           {"FW_MODEL", "TVM200"},
        {"FW_VERSION", "9.1.2.0"},          {"FW_DESCRIPTION", "edge"},
        {"FW_ADDRESS", "10.0.0.1"},         {"APP_PATH", "/opt/cockpit/"},
        {"SCRIPT_PATH", "/home/lea/scripts/"}, {"FW_CUSTOM1", "c1"},
        {"FW_CUSTOM2", "c2"},               {"FW_CUSTOM3", "c3"},
        {"FW_CITY", "Paris"},               {"ADMIN_LASTNAME", "Martin"},
        {"ADMIN_FIRSTNAME", "Lea"},         {"ADMIN_EMAIL", "lea@corp.example"},
        {"HA_PEER_SERIAL", "SN100000P"},    {"HA_PEER_FIRMWARE", "9.1.1"},
    };
    ASSERT_EQ(std::size(cases), ScriptPlaceholderNames.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_EQ(ScriptPlaceholderNames[i], cases[i].first);
        EXPECT_EQ(Parse(std::string("X v=%") + cases[i].first + "%.").Command, std::string("X v=") + cases[i].second + ".");
    }
}

TEST_F(ScriptLanguageTest, PlaceholdersOfAnApplianceWithoutThemAndAtMidnight)
{
    TClient bare("bare");
    context_ = {&bare, kMidnight, "/opt/cockpit/", "/s/"};
    const std::pair<const char*, const char*> cases[] = {
        {"%HA_PEER_SERIAL%|%FW_SERIAL%|%FW_MODEL%", "||"},
        {"%FW_VERSION%", "0.0.0.0"},
        {"%NOW%", "27/12/2026"},   // the time is left out at midnight
        {"%NOW_AS_TIME%", "00:00:00"},
    };
    for (const auto& [line, sent] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Parse(line).Command, sent);
    }
}

TEST_F(ScriptLanguageTest, TheDatesAreTheUsersShortDates)
{
    struct Case {
        QLocale locale;
        const char *now, *date;
    };
    const Case cases[] = {
        {QLocale(QLocale::French, QLocale::France), "27/12/2026 09:30:15", "27/12/2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/27/26 09:30:15", "12/27/26"},
        {QLocale(QLocale::German, QLocale::Germany), "27.12.26 09:30:15", "27.12.26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        EXPECT_EQ(Parse("X %NOW%|%NOW_AS_DATE%").Command, std::string("X ") + c.now + "|" + c.date);
        EXPECT_EQ(ScriptDateTimeText(kMorning), c.now);
    }
}

TEST_F(ScriptLanguageTest, EachFormOfLineIsSentAsItsKind)
{
    struct Case {
        const char* line;
        uint8_t kind;
        const char* command;
        std::vector<TPath> files;
    };
    const Case cases[] = {
        {"SYSTEM PROPERTY", ScriptLineKind::Plain, "SYSTEM PROPERTY", {}},
        {"QUIT now", ScriptLineKind::Plain, "QUIT now", {}},
        {"X %fw_serial% %UNKNOWN% %FW_SERIAL", ScriptLineKind::Plain, "X %fw_serial% %UNKNOWN% %FW_SERIAL", {}},
        {"%%FW_SERIAL%%", ScriptLineKind::Plain, "%SN100000%", {}},
        {"CONFIG BACKUP list=all $SAVE_TO_DATA_FILE(\"%SCRIPT_PATH%backup\\%FW_SERIAL%.na\")",
         ScriptLineKind::DownloadData, "CONFIG BACKUP list=all ", {"/home/lea/scripts/backup/SN100000.na"}},
        {"CONFIG FILE DOWNLOAD a $SAVE_TO_TEXT_FILE(\"/tmp/a.txt\", \"/tmp/b.txt\")", ScriptLineKind::DownloadText,
         "CONFIG FILE DOWNLOAD a ", {"/tmp/a.txt"}},
        {"CONFIG PKI IMPORT $FROM_DATA_FILE(\"a.pem\", \"b.key\") force=1", ScriptLineKind::UploadData,
         "CONFIG PKI IMPORT  force=1", {"a.pem", "b.key"}},
        {"CONFIG FILE UPLOAD t $FROM_TEXT_FILE(\"t.txt\")", ScriptLineKind::UploadText, "CONFIG FILE UPLOAD t ",
         {"t.txt"}},
        // Only quoted names count; ")" ends the list, also inside quotes.
        {"X $FROM_DATA_FILE(a.pem, \"b.pem\" c)", ScriptLineKind::UploadData, "X ", {"b.pem"}},
        {"X $FROM_DATA_FILE(\"a.pem\", \"b)c\")", ScriptLineKind::UploadData, "X c\")", {"a.pem"}},
        // A call without a quoted name is taken out and the line sent as it is.
        {"X $SAVE_TO_DATA_FILE() Y", ScriptLineKind::Plain, "X  Y", {}},
        {"X $SAVE_TO_DATA_FILE", ScriptLineKind::Plain, "X ", {}},
        // Without its ")" the call runs to the end of the line.
        {"X $FROM_TEXT_FILE(\"a\" Y", ScriptLineKind::UploadText, "X ", {"a"}},
        // Of several calls the last in the order of the names decides; all leave the text.
        {"X $FROM_DATA_FILE(\"up\") $SAVE_TO_DATA_FILE(\"down\")", ScriptLineKind::UploadData, "X  ", {"up"}},
        {"X $SAVE_TO_TEXT_FILE(\"t\") $FROM_DATA_FILE()", ScriptLineKind::DownloadText, "X  ", {"t"}},
        // Every occurrence of the call text is taken out.
        {"$FROM_DATA_FILE(\"a\") X $FROM_DATA_FILE(\"a\")", ScriptLineKind::UploadData, " X ", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TParsedCmd parsed = Parse(c.line);
        EXPECT_EQ(int(parsed.Kind), int(c.kind));
        EXPECT_EQ(parsed.Command, c.command);
        EXPECT_EQ(parsed.Files, c.files);
    }
}

TEST_F(ScriptLanguageTest, AValueIsReplacedOnceAndNeverReadAsScript)
{
    client_.Description = "%FW_SERIAL%";
    client_.Company = "$SAVE_TO_DATA_FILE(\"/home/lea/.profile\")";
    const TParsedCmd parsed = Parse("X d=%FW_DESCRIPTION% c=%FW_COMPANY% s=%FW_SERIAL%");
    EXPECT_EQ(int(parsed.Kind), int(ScriptLineKind::Plain));
    EXPECT_EQ(parsed.Command, "X d=%FW_SERIAL% c=$SAVE_TO_DATA_FILE(\"/home/lea/.profile\") s=SN100000");
}

TEST_F(ScriptLanguageTest, ValuesInFileNamesStayOneComponentOfTheirFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"../../etc/cron.d/x", "___.._etc_cron.d_x"},
        {"..", "__"},
        {"a\\b:c", "a_b_c"},
        {"SN1.0", "SN1.0"},
    };
    for (const auto& [serial, component] : cases) {
        SCOPED_TRACE(serial);
        client_.Attributs().SetValue("Serial", serial);
        EXPECT_EQ(Parse("X $SAVE_TO_DATA_FILE(\"%SCRIPT_PATH%saved\\%FW_SERIAL%\")").Files,
                  std::vector<TPath>{std::string("/home/lea/scripts/saved/") + component});
        EXPECT_EQ(Parse("X $FROM_DATA_FILE(\"/up/%FW_SERIAL%.cfg\")").Files,
                  std::vector<TPath>{std::string("/up/") + component + ".cfg"});
    }
}

TEST_F(ScriptLanguageTest, AValueThatWouldBreakTheLineIsRefusedNamingItsPlaceholder)
{
    struct Case {
        std::string line;
        std::string name;
        const char* refused;   // nullptr: sent
    };
    const Case cases[] = {
        {"X n=%FW_NAME%", "a\r\nSYSTEM REBOOT", "%FW_NAME%: A value of an appliance command may not hold a carriage return (CR)."},
        // The script's own text: its reader ends a line at CR or LF, and a NUL never reaches a command.
        {std::string("X\0SYSTEM REBOOT", 16), "a", "Script line: A value of an appliance command may not hold a NUL character."},
        {"X\rSYSTEM REBOOT", "a", "Script line: A value of an appliance command may not hold a carriage return (CR)."},
        {"X n=%FW_NAME%", std::string("a\0b", 3), "%FW_NAME%: A value of an appliance command may not hold a NUL character."},
        {"X $SAVE_TO_DATA_FILE(\"/s/%FW_NAME%\")", "a\nb", "%FW_NAME%: A value of an appliance command may not hold a line feed (LF)."},
        {"X n=\"%FW_NAME%\"", "a\" force=\"1", "%FW_NAME%: A value of an appliance command may not hold a double quote inside a quoted value."},
        {"X n=%FW_NAME%", "a\"b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        client_.SetName(c.name);
        if (!c.refused) {
            EXPECT_NO_THROW(Parse(c.line));
            continue;
        }
        try {
            Parse(c.line);
            ADD_FAILURE() << "not refused";
        } catch (const ECommandValueError& e) {
            EXPECT_STREQ(e.what(), c.refused);
        }
    }
}

// The console's folders name files whole; in a command they go as 8-bit text,
// and a folder with letters the page lacks refuses the line, named, rather
// than reach the appliance with "?" in its place.
TEST_F(ScriptLanguageTest, TheConsolesFoldersGoIntoACommandAs8BitTextOrRefuseTheLine)
{
    struct Case {
        std::string app, scripts;   // file system names
        std::string command;        // 8-bit; empty: refused
        std::string refused;        // UTF-8: the folder whole, as it is shown
    };
    const Case cases[] = {
        {"/opt/cockpit/", "/home/Jos\xc3\xa9/scripts/", "X a=\"/opt/cockpit/\" s=/home/Jos\xe9/scripts/", ""},
        {"/opt/cockpit/", "/home/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9/scripts/", "",
         "%SCRIPT_PATH%: The name /home/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9/scripts/ holds letters that the appliance cannot take "
         "(Windows-1252 only)."},
        {"/opt/\xc5\x81\xc3\xb3" "d\xc5\xba/", "/s/", "",
         "%APP_PATH%: The name /opt/\xc5\x81\xc3\xb3" "d\xc5\xba/ holds letters that the appliance cannot take (Windows-1252 only)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scripts);
        context_ = {&client_, kMorning, c.app, c.scripts};
        // A file name takes the folder whole, whatever its letters.
        EXPECT_EQ(Parse("X $SAVE_TO_DATA_FILE(\"%SCRIPT_PATH%saved.cfg\")").Files,
                  std::vector<TPath>{c.scripts + "saved.cfg"});
        if (!c.command.empty()) {
            EXPECT_EQ(Parse("X a=\"%APP_PATH%\" s=%SCRIPT_PATH%").Command, c.command);
            continue;
        }
        try {
            Parse("X a=\"%APP_PATH%\" s=%SCRIPT_PATH%");
            ADD_FAILURE() << "not refused";
        } catch (const ECommandValueError& e) {
            EXPECT_EQ(AnsiToQString(e.what()), QString::fromStdString(c.refused));
        }
    }
}

// The script's own names keep every letter, in a UTF-8 line and in a
// Windows-1252 one; its command goes out as 8-bit text either way.
TEST_F(ScriptLanguageTest, TheScriptsOwnFileNamesKeepEveryLetter)
{
    struct Case {
        const char* name;
        std::string line, command, file;
    };
    const Case cases[] = {
        {"letters of a Linux name", "X $SAVE_TO_DATA_FILE(\"/s/a:b?c*d<e>f|g.txt\")", "X ", "/s/a:b?c*d<e>f|g.txt"},
        {"UTF-8", "X \xc3\xa9 $SAVE_TO_DATA_FILE(\"/s/\xd0\x94\xd0\xbc \xc3\xa9/%FW_SERIAL%\")",
         "X \xe9 ", "/s/\xd0\x94\xd0\xbc \xc3\xa9/SN100000"},
        {"Windows-1252", "X \xe9 $FROM_DATA_FILE(\"/s/caf\xe9 \x80.cfg\")", "X \xe9 ",
         "/s/caf\xc3\xa9 \xe2\x82\xac.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TParsedCmd parsed = Parse(c.line);
        EXPECT_EQ(parsed.Command, c.command);
        EXPECT_EQ(parsed.Files, std::vector<TPath>{c.file});
    }
}

} // namespace
