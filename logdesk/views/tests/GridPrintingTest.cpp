// The printing of a grid: the titles of each family, the appliance and the
// period; the report printed to a PDF file (its pages, header and footer read
// back from the file, its first page rasterised for the eye) and the preview.

#include "logdesk/views/dmPrinting.h"

#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/views/tests/PrintPreviewAnswers.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The period shared by the tests. A day below 13 shows the order of day and month: 1 December must
// come out as 01/12/2026, not 12/01/2026.
const QDate kStart(2026, 12, 1), kEnd(2026, 12, 4);

// Each case sets the common information on an object of its own, then compares the two forms of
// the title: one text with its lines joined by CR LF and without the period, and a list of lines
// for the page header with the period in second place.
TEST(GridPrintingTest, TheTitlesNameTheFamilyThePeriodAndTheAppliance)
{
    TdmLogdeskTraduction translation;
    // name and appliances are the two sources of the firewall line; title and header are what must
    // come out of them.
    struct Case {
        TLog type;
        std::string name;
        std::vector<std::string> appliances;
        std::string title;
        std::vector<std::string> header;
    };
    const std::string period = "from 01/12/2026, 00:00 to 04/12/2026, 23:59";
    // A name given wins over the list (fw-paris over fw-lyon in the mail case), an empty name
    // takes the first of the list (fw-lyon, not fw-nice), and with neither there is no firewall
    // line at all. The last two types have no family name, so their titles begin with the space
    // before "logs".
    const Case cases[] = {
        {tlAlarm, "fw-paris", {}, "Alarms logs\r\nFirewall fw-paris", {"Alarms logs", period, "Firewall fw-paris"}},
        {tlConnection, "", {}, "Connections logs", {"Connections logs", period}},
        {tlFilter, "", {"fw-lyon", "fw-nice"}, "Filters logs\r\nFirewall fw-lyon",
         {"Filters logs", period, "Firewall fw-lyon"}},
        {tlSMTP, "fw-paris", {"fw-lyon"}, "Mails logs\r\nFirewall fw-paris",
         {"Mails logs", period, "Firewall fw-paris"}},
        {tlAuth, "", {}, "Authentication logs", {"Authentication logs", period}},
        {tlServer, "", {}, "History manager logs", {"History manager logs", period}},
        {tlFilterStat, "", {}, "Stats filter logs", {"Stats filter logs", period}},
        {tlCount, "", {}, "Stats count logs", {"Stats count logs", period}},
        {tlWebClipp, "fw-paris", {}, " logs\r\nFirewall fw-paris", {" logs", period, "Firewall fw-paris"}},
        {tlSystem, "", {}, " logs", {" logs", period}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TdmPrintGrid printing;
        printing.SetCommonInformations(c.name, c.appliances, kStart, QTime(0, 0), kEnd, QTime(23, 59), c.type);
        EXPECT_EQ(printing.ReportTitleText(), c.title);
        EXPECT_EQ(printing.PageHeaderTitle(), c.header);
    }
}

// The text of a cell of the grid below.
std::string Text(int row, int band, int column)
{
    // Band and column make one key, band 1 column 1 being 11; this holds while a band has fewer
    // than ten columns.
    switch (band * 10 + column) {
    case 0: return std::to_string(row + 1);
    case 1: return "2026/12/01";
    // The minutes run from 10 to 59 and so keep two digits: row 119 gives 10:29:00.
    case 2: return "10:" + std::to_string(10 + row % 50) + ":00";
    case 10: return row % 3 ? "alice" : "bob";
    case 11: return "host-" + std::to_string(row % 7) + ".example.net";
    case 20: return row % 2 ? "Blocked" : "Passed";
    // Reached by the message (key 21) and by the hidden column (key 12).
    default: return "Possible port scan from a host of the internal network (line " + std::to_string(row + 1) + ")";
    }
}

// A grid of rows lines in two bands.
TGridTable Grid(int rows)
{
    TGridTable grid;
    grid.Bands = {{"Lines - date", true, {{"Line", true}, {"Date", true}, {"Time", true}}},
                  {"Source", true, {{"User", true}, {"Source Name", true}, {"Hidden", false}}},
                  {"Action", true, {{"Action", true}, {"Message", true}}}};
    grid.RowCount = rows;
    // The lambda captures nothing, so the grid can outlive this function; a cell's text is made
    // when it is asked for.
    grid.Cell = [](int row, int band, int column) { return QString::fromStdString(Text(row, band, column)); };
    return grid;
}

// The printer writing the file, set up as the link says.
void ToPdf(QPrinter& printer, const QString& file, const TdmPrintGrid::TReportLink& link)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    TdmPrintGrid::SetUpPrinter(printer, link);
}

// Runs a tool to its end, or for 30 seconds at most, and returns its standard output. The exit
// code is not looked at: a tool that does not start gives an empty text, which the callers'
// expectations then refuse.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(GridPrintingTest, TheReportPrintedToAFileHasItsTitlesHeadersAndPageNumbers)
{
    TdmLogdeskTraduction translation;
    const QString pdfText = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdfText.isEmpty()) << "poppler-utils is one of the project's packages";
    QTemporaryDir folder;
    // Enough rows to need a second page; the last one is numbered 120, which is looked for below.
    const TGridTable grid = Grid(120);
    TdmPrintGrid printing;
    printing.SetCommonInformations("fw-paris", {}, kStart, QTime(0, 0), kEnd, QTime(23, 59), tlAlarm);
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, folder.filePath("report.pdf"), TdmPrintGrid::LogGridLink());
    const int pages = printing.PaintReport(printer, grid, TdmPrintGrid::LogGridLink());
    EXPECT_GT(pages, 1);

    const QString info = Output(QStandardPaths::findExecutable("pdfinfo"), {folder.filePath("report.pdf")});
    // The line end after the number keeps a count of 3 from matching 30 or 35.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +" + QString::number(pages) + "\\n"))) << info.toStdString();
    // 297 x 210 mm at 72 points to the inch is 842 x 595; the width coming first makes it
    // landscape.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size: +842 x 595 pts \\(A4\\)"))) << "A4 landscape: "
                                                                                     << info.toStdString();

    // Each page's text, the pages apart.
    const QStringList texts = Output(pdfText, {"-layout", folder.filePath("report.pdf"), "-"}).split('\f');
    // pdftotext ends each page with a form feed, so the split can leave an empty piece after the
    // last page: at least as many pieces as pages, not exactly as many. The indexing below relies
    // on this check.
    ASSERT_GE(texts.size(), pages);
    const QString first = texts[0];
    for (const char* expected : {"Alarms logs", "from 01/12/2026, 00:00 to 04/12/2026, 23:59", "Firewall fw-paris",
                                 "Lines - date", "Source", "Source Name", "Message", "host-1.example.net"})
        EXPECT_TRUE(first.contains(expected)) << expected;
    EXPECT_FALSE(first.contains("Hidden")) << "a hidden column is not printed";
    // Only the shape is compared, since the moment of printing changes with each run.
    EXPECT_TRUE(first.contains(QRegularExpression("Printed +\\d\\d/\\d\\d/\\d{4} at \\d\\d:\\d\\d:\\d\\d")));
    EXPECT_TRUE(first.contains(QString("Page 1 of %1").arg(pages)));
    const QString last = texts[pages - 1];
    // arg() replaces both markers with the same number: 4 pages give "Page 4 of 4".
    EXPECT_TRUE(last.contains(QString("Page %1 of %1").arg(pages)));
    EXPECT_TRUE(last.contains("Lines - date")) << "the bands are printed again on every page";
    EXPECT_TRUE(last.contains(QRegularExpression("\\n *120 +2026/12/01"))) << "the last row is on the last page";
    EXPECT_EQ(last.count("Firewall fw-paris"), 1) << "the title is on the first page only, the header on all";
    EXPECT_EQ(first.count("Firewall fw-paris"), 2);

    // The first page as a picture for the eye (scripts/render.sh logdesk-export).
    const QString shots = qEnvironmentVariable("LOGDESK_SCREENSHOT_DIR");
    // Without the variable no picture is made; the tool's output is dropped, so a failed picture
    // does not fail the test.
    if (!shots.isEmpty())
        Output(QStandardPaths::findExecutable("pdftoppm"),
            {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", folder.filePath("report.pdf"),
             shots + "/log-grid-print-page1"});
}

TEST(GridPrintingTest, TheStatisticsLinkPrintsOnLetterPaper)
{
    TdmLogdeskTraduction translation;
    QTemporaryDir folder;
    TdmPrintGrid printing;
    printing.SetCommonInformations("", {}, kStart, QTime(0, 0), kEnd, QTime(0, 0), tlFilterStat);
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer, folder.filePath("statistics.pdf"), TdmPrintGrid::StatisticsGridLink());
    EXPECT_EQ(printing.PaintReport(printer, Grid(3), TdmPrintGrid::StatisticsGridLink()), 1);
    const QString info = Output(QStandardPaths::findExecutable("pdfinfo"), {folder.filePath("statistics.pdf")});
    // 8.5 x 11 inches at 72 points to the inch, upright this time.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size: +612 x 792 pts \\(letter\\)"))) << info.toStdString();
    // Compatibility forms undo the ligatures of the printed text ("fi").
    const QString text = Output(QStandardPaths::findExecutable("pdftotext"), {folder.filePath("statistics.pdf"), "-"})
                             .normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains("Stats filter logs")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1 of 1"));
}

TEST(GridPrintingTest, ThePreviewShowsTheReportWithoutASession)
{
    TdmLogdeskTraduction translation;
    TdmPrintGrid printing;
    // The print call receives the names, period and type itself, so SetCommonInformations is not
    // called first here.
    const TPreviewShown preview = AnswerPrintPreview(
        [&] { printing.PrintDBGrid("", {"fw-lyon"}, kStart, QTime(0, 0), kEnd, QTime(0, 0), tlWebClipp, Grid(3), nullptr); });
    EXPECT_EQ(preview.Title, "Logs printing");
    EXPECT_EQ(preview.Pages, 1);
    // The titles stay readable after the preview has ended.
    EXPECT_EQ(printing.ReportTitleText(), " logs\r\nFirewall fw-lyon");
    // The same object prints again through the other entry point; its new titles must replace
    // those of the first preview.
    EXPECT_EQ(AnswerPrintPreview([&] {
                  printing.PrintTcxGrid("fw-nice", {}, kStart, QTime(0, 0), kEnd, QTime(0, 0), tlCount, Grid(3), nullptr);
              }).Title,
              "Logs printing");
    EXPECT_EQ(printing.ReportTitleText(), "Stats count logs\r\nFirewall fw-nice");
}

} // namespace
