// The export wizard: the files of each format for a grid of three rows in two
// bands (against committed files), what readers of HTML, XML and spreadsheets
// make of them, the pages it walks through, the saved column selections, the
// settings it keeps and an export that cannot be written.

#include "logdesk/views/FExportWizard.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/dmFwTraduction.h"
#include "tests/support/StandInOpener.h"
#include "logdesk/views/tests/ViewShots.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// This has to expand to a string literal, because its users put another literal right after it and
// the two join at compile time: FIXTURES "/txtexp.dat" is one path.
#define FIXTURES LOGDESK_VIEWS_SOURCE "/tests/fixtures/export"

// Two shown bands of three rows, a hidden column and a hidden band; cells
// with markup, a formula, quotes and the separators, an 8-bit letter.
const std::vector<std::vector<std::string>>& Cells()
{
    // Each row holds six texts in the order of the grid's columns, hidden ones included: three for
    // the first band, two for the second, one for the third. The name with \xe9 is split in two
    // literals because the following "a" is a hex digit and would otherwise be read as part of the
    // escape.
    static const std::vector<std::vector<std::string>> cells{
        {"1", "2026/12/01", "10:00:00", "alice", "fw <script>alert(1)</script> & co", "Blocked"},
        {"2", "2026/12/01", "10:00:10", "=1+1", "say \"hi\", bye; ok|done", "Passed"},
        {"10", "2026/12/02", "08:30:00", "b\xe9" "atrice", "0080", "-12.5"},
    };
    return cells;
}

// Builds the grid the tests share. Its column "Time" and its band "Action" are hidden, so the
// files are expected to hold Line, Date, User and Source Name only; a time or an action showing up
// in an expected list means that hidden parts leaked into the export.
TGridTable FixtureGrid()
{
    TGridTable grid;
    grid.Bands = {{"Lines - date", true, {{"Line", true}, {"Date", true}, {"Time", false}}},
                  {"Source", true, {{"User", true}, {"Source Name", true}}},
                  {"Action", false, {{"Action", true}}}};
    grid.RowCount = 3;
    grid.Cell = [](int row, int band, int column) {
        // The place of each band's first column in a row of Cells(), with hidden columns counted:
        // band 1, column 1 is 3 + 1 = 4, the source name. A column added to a band moves the
        // offsets of the bands after it.
        const int offsets[] = {0, 3, 5};
        // No index is checked here, so RowCount and the bands must agree with Cells(). The fixture
        // texts are 8-bit; the conversion turns the byte \xe9 into the letter é that the readers
        // below expect.
        return AnsiToQString(Cells()[size_t(row)][size_t(offsets[band] + column)]);
    };
    return grid;
}

// The second text carries markup characters on purpose: the HTML test expects "<b>" back as text,
// which also covers the escaping of the header and not just that of the cells.
const TExportHeader kHeader{"", "Filter => <b> & c", "Groups Columns => None"};

// One text per line, for readable comparisons.
std::string Joined(const QStringList& texts)
{
    return texts.join('\n').toStdString();
}

// Opened without text mode, so \r\n and 8-bit bytes come back as they stand on disk. A file that
// cannot be opened gives the same empty array as an empty file, so tests also look at the result
// of the export itself.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExportWizardTest : public ::testing::Test {
protected:
    // Undoes what a test with auto save on leaves behind: the flag, the separator choice, the last
    // folders and the selection files. Without it the outcome of a test would depend on which ones
    // ran before.
    void SetUp() override
    {
        configuration_.Write(TLogdeskFlag::ExportAutoSaveConfig, false);
        configuration_.Write(TLogdeskNumber::ExportLastTXTSeparatorOption, 0);
        configuration_.Write(TLogdeskText::ExportLastTXTOtherSeparatorOption, ";");
        // The four folders start at a known value that is never the temporary folder, so a test
        // can tell whether an export changed them.
        for (TLogdeskText folder : {TLogdeskText::LastTXTSaveDirectory, TLogdeskText::LasXMLSaveDirectory,
                                    TLogdeskText::LastHTMLSaveDirectory, TLogdeskText::LastXLSSaveDirectory})
            configuration_.WritePath(folder, TTavrikConfiguration::ProgramFolder());
        // A selection file left from an earlier test could replace the grid's own ticks in a new
        // wizard. Removing a file that does not exist just returns false, which is ignored.
        for (const char* format : {"TXT", "XML", "HTML", "XLS"})
            QFile::remove(PathToQString(TExportSelection::FileName(format)));
    }

    // The export of the fixture grid into the folder; the boxes it showed.
    QStringList Export(TforExportWizard& wizard, const QString& name, bool* written = nullptr)
    {
        // The export runs inside the lambda so that boxes it shows are collected instead of
        // waiting for a user. Its result comes out through the captured variable, since the call
        // itself returns the box texts; an empty list means that no box came up.
        bool result = false;
        const QStringList boxes = TextsOfBoxesShownBy(
            [&] { result = wizard.ExportTo(QStringToPath(folder_.filePath(name)), "Alarm", kHeader); });
        if (written)
            *written = result;
        return boxes;
    }

    // These members are built in this order before the test body runs and destroyed after it, so
    // they outlive the wizards that the bodies hold as locals.
    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    TGridTable grid_ = FixtureGrid();
    // Removes itself with all exported files when the test ends.
    QTemporaryDir folder_;
    TStandInOpener browser_{0};
};

TEST_F(ExportWizardTest, EachFormatWritesTheCommittedFile)
{
    // The separator matters for the text format and the other text for spOther alone. The
    // remaining rows still name a valid separator, since it is used as an index into the radio
    // buttons.
    struct Case {
        const char* file;
        TforExportWizard::TFormat format;
        TforExportWizard::TSeparator separator;
        const char* other;
    };
    const Case cases[] = {
        {"grid.csv", TforExportWizard::efTXT, TforExportWizard::spComma, ""},
        {"grid-semicolon.txt", TforExportWizard::efTXT, TforExportWizard::spSemicolon, ""},
        {"grid-other.txt", TforExportWizard::efTXT, TforExportWizard::spOther, "|"},
        {"grid-empty-separator.txt", TforExportWizard::efTXT, TforExportWizard::spOther, ""},
        {"grid.xml", TforExportWizard::efXML, TforExportWizard::spComma, ""},
        {"grid.html", TforExportWizard::efHTML, TforExportWizard::spComma, ""},
        {"grid.xls", TforExportWizard::efXLS, TforExportWizard::spComma, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new wizard for each case, so that no format, separator or tick carries over from the
        // case before.
        TforExportWizard wizard(grid_);
        wizard.SetFormat(c.format);
        wizard.rbSeparators[c.separator]->setChecked(true);
        wizard.edOther->setText(c.other);
        bool written = false;
        EXPECT_TRUE(Export(wizard, c.file, &written).isEmpty());
        EXPECT_TRUE(written);
        const QByteArray actual = Bytes(folder_.filePath(c.file));
        // Compared byte for byte, so line ends, encoding and quoting are all pinned. A wanted
        // change of a format needs its committed file changed with it.
        EXPECT_EQ(actual.toStdString(), Bytes(FIXTURES "/" + QString(c.file)).toStdString());
    }
    // Only the HTML page is opened, as a local file.
    EXPECT_EQ(browser_.Opened(1), std::vector<std::string>{QFile::encodeName(folder_.filePath("grid.html")).toStdString()});
}

// The field of another separator is greyed with its button off and white again with it on.
TEST_F(ExportWizardTest, TheOtherSeparatorFieldTakesItsColourBackWhenChosenAgain)
{
    TforExportWizard wizard(grid_);
    wizard.SetFormat(TforExportWizard::efTXT);
    // Asks the application for the default palette of this kind of widget, not the field for its
    // own, since the field's palette is what the wizard changes.
    const QPalette standard = QApplication::palette(wizard.edOther);
    const QColor field = standard.color(QPalette::Active, QPalette::Base);
    const QColor greyed = standard.color(QPalette::Inactive, QPalette::Window);
    // If the style gave both colours the same value, the checks below would hold whatever the
    // wizard did.
    ASSERT_NE(field, greyed);
    // The second round starts from the state the first one left, so a field that recovers its
    // colour only once, or that remembers the grey as its normal colour, is caught.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        wizard.rbSeparators[TforExportWizard::spComma]->setChecked(true);
        EXPECT_EQ(wizard.edOther->palette().color(QPalette::Base), greyed);
        EXPECT_FALSE(wizard.edOther->isEnabled());
        wizard.rbSeparators[TforExportWizard::spOther]->setChecked(true);
        EXPECT_EQ(wizard.edOther->palette().color(QPalette::Base), field);
        EXPECT_TRUE(wizard.edOther->isEnabled());
    }
}

// The tags and the cell texts that Python's HTML parser reads from the page.
TEST_F(ExportWizardTest, TheHtmlPageParsesAndItsCellsAreText)
{
    // The search path holds the stand-in opener alone while the test runs.
    const QString parser = QStandardPaths::findExecutable("python3", {"/usr/local/bin", "/usr/bin", "/bin"});
    ASSERT_FALSE(parser.isEmpty()) << "python3 is one of the project's packages";
    // The texts of the cells, and the texts standing in the body itself.
    const char* script = R"(
import html.parser, sys
class Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags, self.open, self.cell, self.texts = set(), [], None, []
    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag not in ('meta', 'br'):
            self.open.append(tag)
        if tag in ('td', 'th'):
            self.cell = ''
    def handle_endtag(self, tag):
        if self.open and self.open[-1] == tag:
            self.open.pop()
        if tag in ('td', 'th'):
            self.texts.append(self.cell)
            self.cell = None
    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        elif self.open and self.open[-1] == 'body' and data.strip():
            self.texts.append('body:' + data.strip())
reader = Reader()
reader.feed(open(sys.argv[1], encoding='utf-8').read())
reader.close()
print(' '.join(sorted(reader.tags)))
for text in reader.texts:
    print(text)
)";
    TforExportWizard wizard(grid_);
    wizard.SetFormat(TforExportWizard::efHTML);
    Export(wizard, "grid.html");
    QProcess python;
    // The arguments go as a list without a shell, so the quotes and line breaks of the script
    // arrive unchanged. After "-c" Python puts the path into sys.argv[1], which the script opens.
    python.start(parser, {"-c", script, folder_.filePath("grid.html")});
    // False both when Python does not start and when it runs longer than 20 seconds.
    ASSERT_TRUE(python.waitForFinished(20000));
    // The script reads the page strictly as UTF-8, so a stray 8-bit byte raises an exception and
    // shows up here as a non-zero exit code.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Skipping empty parts drops the one after the last line break. It would also drop an empty
    // cell, and the list compared below would then be one text short.
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The first line is the sorted set of tags. Had the cell of "alice" been written unescaped,
    // "script" would stand among them, and a raw "<b>" in the header would add "b".
    EXPECT_EQ(lines[0].toStdString(), "body head html meta style table td th title tr") << "no script element";
    // The order is that of the page: the header texts, the captions of the two shown bands, the
    // four column captions, then three rows of four cells.
    EXPECT_EQ(Joined(lines.mid(1)),
              Joined(QStringList{"body:Filter => <b> & c", "body:Groups Columns => None", "Lines - date", "Source", "Line",
                           "Date", "User", "Source Name", "1", "2026/12/01", "alice",
                           "fw <script>alert(1)</script> & co", "2", "2026/12/01", "=1+1", "say \"hi\", bye; ok|done",
                           "10", "2026/12/02", QString::fromUtf8("béatrice"), "0080"}));
}

TEST_F(ExportWizardTest, TheXmlFileReadsBackWithItsCellsAsText)
{
    TforExportWizard wizard(grid_);
    wizard.SetFormat(TforExportWizard::efXML);
    Export(wizard, "grid.xml");
    QFile file(folder_.filePath("grid.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList columns, cells;
    while (!xml.atEnd()) {
        // Skips end tags, text and comments. The reader also reports its end after an error, so
        // the loop stops on a broken file and the error has to be asked for afterwards.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"column")
            columns << xml.attributes().value("caption").toString();
        else if (xml.name() == u"cell")
            cells << xml.readElementText();
    }
    // Also catches unescaped markup in a cell: readElementText takes a child element such as
    // "script" for an error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(Joined(columns), Joined({"Line", "Date", "User", "Source Name"}));
    // Three rows of four cells, row by row. Entities are resolved by the reader, so the texts
    // equal the fixture's, with é decoded from the file's own encoding.
    EXPECT_EQ(Joined(cells), Joined({"1", "2026/12/01", "alice", "fw <script>alert(1)</script> & co", "2", "2026/12/01",
                                  "=1+1", "say \"hi\", bye; ok|done", "10", "2026/12/02", QString::fromUtf8("béatrice"),
                                  "0080"}));
}

// Read back as a spreadsheet reads it: numbers are Number cells, everything
// else String cells, "=1+1" too, and no cell carries a formula.
TEST_F(ExportWizardTest, TheXlsCellsReadBackAsNumbersAndTextsWithoutFormulas)
{
    TforExportWizard wizard(grid_);
    wizard.SetFormat(TforExportWizard::efXLS);
    Export(wizard, "grid.xls");
    QFile file(folder_.filePath("grid.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Attributes are looked up by this namespace and not by a prefix, so the checks hold whichever
    // prefix the file binds to it.
    const QString ss = "urn:schemas-microsoft-com:office:spreadsheet";
    QXmlStreamReader xml(&file);
    QStringList cells;
    bool formula = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"Cell")
            formula = formula || xml.attributes().hasAttribute(ss, "Formula");
        else if (xml.name() == u"Data" && xml.namespaceUri() == ss) {
            // Taken before the text is read, because readElementText moves the reader on to the
            // end tag, where the attributes of the start tag are gone.
            const QString type = xml.attributes().value(ss, "Type").toString();
            cells << type + ":" + xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_FALSE(formula) << "no cell is a formula";
    // Two band captions, four column captions and twelve cells. "10" is a number, while "0080"
    // stays a text because as a number it would lose its leading zeros; dates are texts too. The
    // "-12.5" of the fixture is in the hidden band and so is absent.
    EXPECT_EQ(Joined(cells), Joined({"String:Lines - date", "String:Source", "String:Line", "String:Date", "String:User",
                                  "String:Source Name", "Number:1", "String:2026/12/01", "String:alice",
                                  "String:fw <script>alert(1)</script> & co", "Number:2", "String:2026/12/01",
                                  "String:=1+1", "String:say \"hi\", bye; ok|done", "Number:10", "String:2026/12/02",
                                  QString::fromUtf8("String:béatrice"), "String:0080"}));
}

TEST_F(ExportWizardTest, AnUnwritableFileGivesTheErrorBoxAndOpensNothing)
{
    // A folder cannot be written over with a file, whoever runs the test.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("taken.html"));
    TforExportWizard wizard(grid_);
    wizard.SetFormat(TforExportWizard::efHTML);
    // Turns on the saving of settings, so that the checks at the end can tell the settings that
    // are kept after a failure from the folder that is not.
    wizard.cbAutoSave->setChecked(true);
    // Starts as true, so the false expected below cannot be a leftover of this line.
    bool written = true;
    EXPECT_EQ(Export(wizard, "taken.html", &written),
              QStringList{"File export error: You should verify that you can write the file in that folder."});
    EXPECT_FALSE(written);
    EXPECT_TRUE(browser_.Opened(0, 200).empty());
    // The failed export must leave what stood at the path in place and not replace it with a file.
    EXPECT_TRUE(QFileInfo(folder_.filePath("taken.html")).isDir());
    EXPECT_TRUE(configuration_.Read(TLogdeskFlag::ExportAutoSaveConfig)) << "the settings are saved all the same";
    EXPECT_EQ(configuration_.ReadPath(TLogdeskText::LastHTMLSaveDirectory), TTavrikConfiguration::ProgramFolder())
        << "the folder of a failed export is not kept";
}

// A cell of the appliance's UTF-8 text outside the code page: the UTF-8
// formats keep its characters, the 8-bit text export writes marks in their
// place; each export says where it was written, and an HTML page that no
// browser opens is said, with its file.
TEST_F(ExportWizardTest, TextsOutsideTheCodePageAreKeptOrMarkedAndTheExportSaysWhereItWent)
{
    // Seven Cyrillic letters and one emoji lie outside Windows-1252, which makes the 8 characters
    // of the message; é and € are in it, as \xe9 and \x80. The emoji takes two UTF-16 units in a
    // QString but counts as one character and gets one mark, <U+1F600>.
    const QString text = QString::fromUtf8("\u0414\u043C\u0438\u0442\u0440\u0438\u0439 \U0001F600 caf\u00E9 \u20AC");
    TGridTable grid;
    grid.Bands = {{"Source", true, {{"User", true}}}};
    grid.RowCount = 1;
    // Holds the text by reference, which works because it is declared before the grid and the
    // wizards and therefore outlives them.
    grid.Cell = [&text](int, int, int) { return text; };
    struct Case {
        const char* file;
        TforExportWizard::TFormat format;
        QByteArray written; // found in the file
        const char* said;   // after the file's name
    };
    // The text has no markup characters, so its plain UTF-8 bytes can be searched for in the XML,
    // HTML and XLS files without regard to escaping. In the text file the cell is the only one of
    // its row, hence the line end right after it.
    const Case cases[] = {
        {"marked.csv", TforExportWizard::efTXT,
         "<U+0414><U+043C><U+0438><U+0442><U+0440><U+0438><U+0439> <U+1F600> caf\xe9 \x80\r\n",
         " (8 characters outside the code page written as <U+hhhh>)"},
        {"kept.xml", TforExportWizard::efXML, text.toUtf8(), ""},
        {"kept.html", TforExportWizard::efHTML, text.toUtf8(), ""},
        {"kept.xls", TforExportWizard::efXLS, text.toUtf8(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TforExportWizard wizard(grid);
        wizard.SetFormat(c.format);
        bool written = false;
        // Characters that had to be marked are no reason for a box: the export counts as written
        // and tells of them in its outcome only.
        EXPECT_TRUE(Export(wizard, c.file, &written).isEmpty());
        ASSERT_TRUE(written);
        EXPECT_TRUE(Bytes(folder_.filePath(c.file)).contains(c.written)) << Bytes(folder_.filePath(c.file)).toStdString();
        // The status line names the file as the disk does (the tests' home holds letters the 8-bit page lacks).
        EXPECT_EQ(AnsiToQString(wizard.Outcome()), "Exported to " + folder_.filePath(c.file) + c.said);
    }
    // No browser comes up for the page.
    const TStandInOpener refusing(3);
    TforExportWizard wizard(grid);
    wizard.SetFormat(TforExportWizard::efHTML);
    const QString page = folder_.filePath("unopened.html");
    // A page that does not open is no failed export: the file is there, ExportTo returns true and
    // the outcome reads as usual. Only the box tells the user, and it ends with the path so that
    // the page can be opened by hand.
    const QStringList told = TextsOfBoxesShownBy([&] {
        EXPECT_TRUE(wizard.ExportTo(QStringToPath(page), "Alarm", kHeader));
        EXPECT_EQ(refusing.Opened(1).size(), 1u);
    });
    EXPECT_EQ(AnsiToQString(wizard.Outcome()), "Exported to " + page);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("No web browser could be started")) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(page)) << told[0].toStdString();
}

TEST_F(ExportWizardTest, ThePagesFollowTheFormat)
{
    // The presses start on the format page. Text passes all three pages, so "next", "next",
    // "previous" goes 0, 1, 2, 1; the other formats jump from 0 to 2 and go back from 2 to 0.
    struct Case {
        const char* name;
        TforExportWizard::TFormat format;
        std::vector<const char*> presses; // "next" or "previous"
        int page;
        // Includes the "&" of the keyboard shortcut, as the button's text() returns it.
        const char* nextCaption;
        bool previousEnabled;
    };
    const Case cases[] = {
        {"at creation", TforExportWizard::efTXT, {}, TforExportWizard::pgFormat, "&Next >", false},
        {"text asks for the separator", TforExportWizard::efTXT, {"next"}, TforExportWizard::pgText, "&Next >", true},
        {"text, then the columns", TforExportWizard::efTXT, {"next", "next"}, TforExportWizard::pgColumns, "&Finish",
         true},
        {"text, back from the columns to the separator", TforExportWizard::efTXT, {"next", "next", "previous"},
         TforExportWizard::pgText, "&Next >", true},
        {"XML skips the separator", TforExportWizard::efXML, {"next"}, TforExportWizard::pgColumns, "&Finish", true},
        {"XML goes back to the format", TforExportWizard::efXML, {"next", "previous"}, TforExportWizard::pgFormat,
         "&Next >", false},
        {"HTML skips the separator", TforExportWizard::efHTML, {"next"}, TforExportWizard::pgColumns, "&Finish", true},
        {"XLS skips the separator", TforExportWizard::efXLS, {"next"}, TforExportWizard::pgColumns, "&Finish", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TforExportWizard wizard(grid_);
        wizard.SetFormat(c.format);
        for (const char* press : c.presses)
            (std::string(press) == "next" ? wizard.bNext : wizard.bPrevious)->click();
        EXPECT_EQ(wizard.PageIndex(), c.page);
        EXPECT_EQ(wizard.bNext->text().toStdString(), c.nextCaption);
        EXPECT_EQ(wizard.bPrevious->isEnabled(), c.previousEnabled);
        // The step is the page's index plus one and is not renumbered when a page is skipped: XML
        // goes from "Step 1 of 3" straight to "Step 3 of 3".
        EXPECT_EQ(wizard.lblStep->text().toStdString(), "Step " + std::to_string(c.page + 1) + " of 3");
    }
    // With XML the first press reaches the columns and the second is Finish. A dialog's result is
    // Rejected until it is accepted, so the check cannot hold without the second press.
    TforExportWizard wizard(grid_);
    wizard.SetFormat(TforExportWizard::efXML);
    wizard.bNext->click();
    wizard.bNext->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted) << "Finish ends the wizard with OK";
}

TEST_F(ExportWizardTest, NextOnTheColumnsPageNeedsATickedNode)
{
    TforExportWizard wizard(grid_);
    wizard.SetFormat(TforExportWizard::efXML);
    wizard.bNext->click();
    ASSERT_EQ(wizard.PageIndex(), TforExportWizard::pgColumns);
    // The shown columns start ticked, so Next is available at once. The hidden column "Time"
    // starts unticked, which is why the button below still offers "Check all".
    EXPECT_TRUE(wizard.bNext->isEnabled());
    EXPECT_EQ(wizard.bCheckAll->text(), "Check all") << "not every node is ticked";
    wizard.bCheckAll->click();
    EXPECT_EQ(wizard.bCheckAll->text(), "Uncheck all");
    // Clears the whole tree, so that the tick set next is the only one in it.
    wizard.bCheckAll->click();
    EXPECT_EQ(wizard.bCheckAll->text(), "Check all");
    EXPECT_TRUE(wizard.bNext->isEnabled()) << "Next keeps its state until the tree is clicked";
    QTreeWidgetItem* line = wizard.tvExport->topLevelItem(0)->child(0);
    line->setCheckState(0, Qt::Checked); // a click on its box
    EXPECT_TRUE(wizard.bNext->isEnabled());
    EXPECT_EQ(wizard.tvExport->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    // Takes away the last tick of the tree. The band follows its columns, from partly ticked to
    // clear, and Next goes off because there is nothing left to export.
    line->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(wizard.bNext->isEnabled());
    EXPECT_EQ(wizard.tvExport->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // The partly ticked band clicked: it and its columns clear.
    wizard.tvExport->topLevelItem(1)->child(0)->setCheckState(0, Qt::Unchecked);
    // Ticking a band ticks all its columns, the grid's hidden "Time" (child 2) among them, and
    // that is enough to bring Next back.
    wizard.tvExport->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(wizard.tvExport->topLevelItem(0)->child(2)->checkState(0), Qt::Checked);
    EXPECT_TRUE(wizard.bNext->isEnabled());
}

TEST_F(ExportWizardTest, AutoSaveKeepsTheColumnsOfEachFormatForTheNextExport)
{
    {
        TforExportWizard wizard(grid_);
        wizard.SetFormat(TforExportWizard::efTXT);
        wizard.rbSeparators[TforExportWizard::spOther]->setChecked(true);
        wizard.edOther->setText("#");
        wizard.cbAutoSave->setChecked(true);
        // Unticks a column that the grid shows, so a choice that was saved can be told from the
        // grid's default.
        wizard.tvExport->topLevelItem(1)->child(1)->setCheckState(0, Qt::Unchecked); // "Source Name"
        EXPECT_TRUE(Export(wizard, "first.txt").isEmpty());
    }
    // Reads the file with the class itself, apart from the wizard, so that a fault in saving is
    // not taken for one in loading.
    TExportSelection saved;
    ASSERT_EQ(saved.Load(TExportSelection::FileName("TXT")), TExportSelection::TLoadResult::Loaded);
    EXPECT_EQ(saved.Bands()[1].Columns[1].State, TExportSelection::stClear);
    EXPECT_EQ(configuration_.Read(TLogdeskNumber::ExportLastTXTSeparatorOption), TforExportWizard::spOther);
    EXPECT_EQ(configuration_.Read(TLogdeskText::ExportLastTXTOtherSeparatorOption), "#");
    EXPECT_EQ(configuration_.Read(TLogdeskNumber::LastExportFormat), TforExportWizard::efTXT);
    // The counterpart of the failed export: after a successful one the folder of the file becomes
    // the format's last folder.
    EXPECT_EQ(configuration_.ReadPath(TLogdeskText::LastTXTSaveDirectory), QStringToPath(folder_.path()));

    // No format or separator is set here: format, "#", ticks and the auto save box all come from
    // what the first wizard kept.
    TforExportWizard again(grid_);
    EXPECT_TRUE(again.cbAutoSave->isChecked());
    EXPECT_EQ(again.Separator(), "#");
    EXPECT_EQ(again.tvExport->topLevelItem(1)->child(1)->checkState(0), Qt::Unchecked) << "the saved choice came back";
    Export(again, "second.txt");
    // Lines end in \r\n, so splitting at \n leaves the \r. "Source Name" is missing because of the
    // saved choice and "Time" because the grid hides it.
    EXPECT_EQ(Bytes(folder_.filePath("second.txt")).split('\n').first(), "Line#Date#User\r");
    // Changing the format also changes the selection to that of the new format. SetUp removed the
    // XML file and nothing has written one since, so the ticks are the grid's.
    again.SetFormat(TforExportWizard::efXML);
    EXPECT_EQ(again.tvExport->topLevelItem(1)->child(1)->checkState(0), Qt::Checked)
        << "XML has no saved choice: the grid's";
    again.bDefault->click();
    EXPECT_EQ(again.tvExport->topLevelItem(1)->checkState(0), Qt::Checked);
}

TEST_F(ExportWizardTest, ADamagedSavedSelectionLoadsWhatIsWholeAndSaysSo)
{
    configuration_.Write(TLogdeskFlag::ExportAutoSaveConfig, true);
    QFile fixture(FIXTURES "/txtexp.dat");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QFile cut(PathToQString(TExportSelection::FileName("TXT")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Five whole records and three bytes of a sixth. The records run band by band with the columns
    // after their band: "Lines - date", its three columns, "Source"; the cut goes through the
    // first column of "Source".
    cut.write(fixture.read(5 * TExportSelection::kRecordSize + 3));
    // Closing writes out what is still buffered; the wizard must find the whole cut file when it
    // loads it.
    cut.close();
    // The box comes up while the wizard is being constructed, so the construction has to happen
    // inside the lambda, yet the wizard is still needed after it.
    std::unique_ptr<TforExportWizard> wizard;
    const QStringList boxes = TextsOfBoxesShownBy([&] { wizard = std::make_unique<TforExportWizard>(grid_); });
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("is damaged")) << boxes[0].toStdString();
    // The first band with its three columns and the second band are whole.
    ASSERT_EQ(wizard->tvExport->topLevelItemCount(), 2);
    EXPECT_EQ(wizard->tvExport->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(wizard->tvExport->topLevelItem(1)->text(0), "Source");
    // The band itself was whole and is kept, but its columns lay behind the cut.
    EXPECT_EQ(wizard->tvExport->topLevelItem(1)->childCount(), 0);
}

// The whole way from the grid's button: the wizard, then the save dialog with
// the format's filter, extension, folder and the log's name.
TEST_F(ExportWizardTest, TheSaveDialogProposesTheFormatsFileInItsLastFolder)
{
    struct Case {
        TforExportWizard::TFormat format;
        TforExportWizard::TSeparator separator;
        const char* filter;
        const char* suffix;
        TLogdeskText folder;
    };
    // Text depends on the separator as well: with a comma it is proposed as .csv, with a tab as
    // .txt. All five suffixes differ, so each case writes a file of its own into the shared
    // folder.
    const Case cases[] = {
        {TforExportWizard::efTXT, TforExportWizard::spComma, "Comma separated value file (*.csv)", "csv",
         TLogdeskText::LastTXTSaveDirectory},
        {TforExportWizard::efTXT, TforExportWizard::spTab, "Text file (*.txt)", "txt", TLogdeskText::LastTXTSaveDirectory},
        {TforExportWizard::efXML, TforExportWizard::spComma, "Extensible markup language file (*.xml)", "xml",
         TLogdeskText::LasXMLSaveDirectory},
        {TforExportWizard::efHTML, TforExportWizard::spComma, "Hypertext markup language page (*.html)", "html",
         TLogdeskText::LastHTMLSaveDirectory},
        {TforExportWizard::efXLS, TforExportWizard::spComma, "Microsoft Excel file (*.xls)", "xls",
         TLogdeskText::LastXLSSaveDirectory},
    };
    // The last folder is named in letters that Windows-1252 lacks.
    const QString last = folder_.filePath(QString::fromUtf8("Журналы Łódź 王"));
    ASSERT_TRUE(QDir().mkpath(last));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        // Has to be set before the wizard runs, since the save dialog is expected to open in the
        // folder kept for the format.
        configuration_.WritePath(c.folder, QStringToPath(last));
        QStringList filters;
        QString suffix, proposed, directory;
        // The first function is called for the modal windows that the second one brings up: first
        // the wizard, then the save dialog. It must close each of them, or the export would keep
        // waiting.
        Answering(
            [&](QWidget* modal) {
                if (auto* wizard = qobject_cast<TforExportWizard*>(modal)) {
                    wizard->SetFormat(c.format);
                    wizard->rbSeparators[c.separator]->setChecked(true);
                    // Text needs three presses, the last on Finish; the other formats need two,
                    // after which the wizard is no longer visible and the loop stops. The limit
                    // keeps the loop finite if the wizard does not close.
                    for (int press = 0; press < 3 && wizard->isVisible(); ++press)
                        wizard->bNext->click();
                } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    // Copied out now, because the dialog is gone by the time the checks run.
                    filters = dialog->nameFilters();
                    suffix = dialog->defaultSuffix();
                    directory = dialog->directory().path();
                    proposed = dialog->selectedFiles().value(0);
                    dialog->selectFile(QDir(last).filePath(QString("chosen.") + c.suffix));
                    static_cast<QDialog*>(dialog)->accept(); // QFileDialog takes the chosen file there
                }
            },
            [&] { ExecuteExportWizard(grid_, "Alarm", kHeader); });
        // Equal to one line, so the dialog offers this filter and no other.
        EXPECT_EQ(Joined(filters), c.filter);
        EXPECT_EQ(suffix.toStdString(), c.suffix);
        EXPECT_EQ(directory, last);
        EXPECT_EQ(QFileInfo(proposed).baseName(), "Alarm");
        EXPECT_TRUE(QFile::exists(QDir(last).filePath(QString("chosen.") + c.suffix)));
        EXPECT_EQ(PathToQString(configuration_.ReadPath(c.folder)), last);
    }
}

// Also renders the three pages for the eye (scripts/render.sh logdesk-export).
TEST_F(ExportWizardTest, ThePagesAreReadable)
{
    TforExportWizard wizard(grid_);
    wizard.show();
    SaveShot(&wizard, "export-wizard-format.png");
    // Goes to the separator page, where "other" is chosen and filled in so that the picture shows
    // the field enabled and not greyed.
    wizard.bNext->click();
    wizard.rbSeparators[TforExportWizard::spOther]->setChecked(true);
    wizard.edOther->setText("|");
    SaveShot(&wizard, "export-wizard-separator.png");
    wizard.bNext->click();
    // Leaves the second band partly ticked, so the picture has all the states of a box: ticked,
    // partly ticked and clear.
    wizard.tvExport->topLevelItem(1)->child(1)->setCheckState(0, Qt::Unchecked);
    SaveShot(&wizard, "export-wizard-columns.png");
    // Two presses that end on the columns page show that the separator page lay between them, so
    // each of the three pictures is of a different page.
    EXPECT_EQ(wizard.PageIndex(), TforExportWizard::pgColumns);
}

} // namespace
