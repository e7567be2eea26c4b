/*
 * Tests an INI document that is kept as a list of lines, so that edits touch single lines and
 * leave comments, blank lines and order alone. The first test edits in memory, the second replaces
 * the content by comma text, in parts or whole, and the third works with files on disk. The
 * documents built on absent paths start empty and get their lines from the test; a document built
 * on an existing file loads it at once.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/data/RemoteIniFile.h"
#include "logdesk/reports/tests/PrintLists.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// A file of the temporary folder.
std::string TempPath(const std::string& name)
{
    return QStringToPath(QDir::tempPath()).Bytes() + "/" + name;
}

TEST(RemoteIniFile, EditsLinesInPlaceAndKeepsEverythingElse)
{
    TRemoteIniFile document(TempPath("absent.ini"));
    EXPECT_TRUE(document.Lines().Empty());
    document.SetLines({"; kept comment", "[Report_N1]", "Name=Daily", "Other=kept", "", "[section_n2]", "Name=x"});

    // Section and key are found in any case, but the line keeps its own spelling: "name" updates
    // "Name=Daily" to "Name=Weekly".
    document.WriteString("REPORT_N1", "name", "Weekly");       // in place, any case
    // The end of a section is its last filled line, so the new key lands after "Other=kept" and
    // before the blank line.
    document.WriteInteger("Report_N1", "Frequency", 1);        // new key: end of its section
    document.WriteFloat("Report_N1", "TimeToExecute", 0.5);
    document.WriteBool("Report_N3", "Enabled", false);          // new section: end of the document
    EXPECT_EQ(document.Lines(), (TStringList{"; kept comment", "[Report_N1]", "Name=Weekly", "Other=kept",
                                             "Frequency=1", "TimeToExecute=0.5", "", "[section_n2]", "Name=x",
                                             "[Report_N3]", "Enabled=0"}));

    EXPECT_EQ(document.ReadSections(), (std::vector<std::string>{"Report_N1", "section_n2", "Report_N3"}));
    EXPECT_EQ(document.ReadInteger("Report_N1", "Frequency", 7), 1);
    EXPECT_EQ(document.ReadInteger("Report_N1", "Name", 7), 7);   // not an integer: the default
    EXPECT_FALSE(document.ReadBool("Report_N3", "Enabled", true));
    EXPECT_TRUE(document.ReadBool("Report_N3", "Absent", true));

    document.DeleteKey("Report_N1", "Other");
    document.EraseSection("Section_N2");
    EXPECT_FALSE(document.SectionExists("Section_N2"));
    EXPECT_FALSE(document.ValueExists("Report_N1", "Other"));
    // Eleven lines, less one for the key and two for the section, leave eight; the blank line
    // before the erased section stays.
    EXPECT_EQ(document.Lines().Count(), 8);
}

TEST(RemoteIniFile, PartsCommitAndCommaTextRoundTrip)
{
    TRemoteIniFile document(TempPath("parts.ini"));
    document.SetLines({"[old]"});
    // The closing comma and space add no empty line, so parts can be cut after any item. Doubled
    // quotes inside an item stand for one quote.
    EXPECT_TRUE(document.AddPartCommaText("\"[Section_N1]\", \"Name=Top hosts\", "));
    EXPECT_EQ(document.Lines(), TStringList{"[old]"});   // nothing changes before the commit
    EXPECT_TRUE(document.AddPartCommaText("\"Comment1=say \"\"hi\"\"\", "));
    // The commit replaces the whole content instead of appending to it: "[old]" is gone.
    EXPECT_TRUE(document.CommitPart());
    EXPECT_EQ(document.Lines(), (TStringList{"[Section_N1]", "Name=Top hosts", "Comment1=say \"hi\""}));

    TRemoteIniFile copy(TempPath("copy.ini"));
    copy.SetCommaText(document.CommaText());
    EXPECT_EQ(copy.Lines(), document.Lines());
}

TEST(RemoteIniFile, LoadsItsFileWritesPrivateCopiesAndImports)
{
    // A folder named with an accented letter.
    const std::string folder = TempPath("rapports \xc3\xa9t\xc3\xa9/"), disk = folder;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(disk)));
    {
        // The inner block closes the stream, so the text is on disk before the document reads it.
        std::ofstream out(disk + "cli_AutoReportDef.ini");
        out << "[Report_N1]\r\nName=From file\r\nPassFTPREP=secret\r\n";
    }
    TRemoteIniFile document(folder + "cli_AutoReportDef.ini");
    EXPECT_EQ(document.ReadString("Report_N1", "Name", ""), "From file");

    ASSERT_TRUE(document.WriteLinesToFile(folder + "written.ini"));
    const QString copy = QString::fromStdString(disk + "written.ini");
    // Only the owner may read and write the copy, as it can hold passwords such as PassFTPREP. Qt
    // reports the User flags for the current user, who owns the file here.
    EXPECT_EQ(QFile::permissions(copy), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                            QFileDevice::WriteUser);
    EXPECT_EQ(TRemoteIniFile(folder + "written.ini").Lines(), document.Lines());

    {
        std::ofstream out(disk + "import.ini");
        out << "[report_n1]\nName=ignored\n[Section_N2]\nName=new\n";
    }
    int total = -1, skipped = -1;
    // total counts the sections in the file and skipped those already present in any case: of two,
    // [report_n1] is skipped and its "Name=ignored" does not overwrite the existing name. A
    // missing file sets both counts to 0.
    document.ImportFile(folder + "import.ini", total, skipped);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(document.ReadString("Section_N2", "Name", ""), "new");
    EXPECT_EQ(document.ReadString("Report_N1", "Name", ""), "From file");
    document.ImportFile(TempPath("none.ini"), total, skipped);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(skipped, 0);
}

} // namespace
