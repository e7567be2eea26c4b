/*
 * Paints a grid as a paged report and shows it in Qt's print preview. The two public print methods
 * store the titles, then hand a paper link to Print, which opens the preview; the preview asks for
 * its pages through paintRequested, possibly several times, and PaintReport answers. PaintReport
 * reads the stored titles, so SetCommonInformations must have run before it. It first measures
 * columns, rows and page count, then draws page after page with these fixed sizes. The session
 * pointer is set only while the preview is open.
 */
#include "logdesk/views/dmPrinting.h"

#include "logdesk/views/dmFwTraduction.h"

#include "commonlib/AnsiText.h"
#include "firewall/modules/src/OFirewallSession.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr int kMeasuredRows = 500;  // rows measured for the column widths
constexpr double kMaxColumnMm = 50; // a column narrowed for the page keeps this much
constexpr double kPaddingMm = 0.8;
const char* const kDateFormat = "dd/MM/yyyy";
const char* const kTimeFormat = "hh:mm";

// Titles and captions are kept as std::string and become Qt text at the moment they are measured
// or drawn.
QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

// The fonts of the report: the page header and footer in Tahoma, the title
// in bold Times New Roman, the grid in Times New Roman.
QFont ReportFont(const char* family, double points, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    // The hint steers Qt to a font of the same kind when the named family is not installed: sans
    // serif for Tahoma, serif for the others.
    font.setStyleHint(QString(family) == "Tahoma" ? QFont::SansSerif : QFont::Serif);
    return font;
}

// Splits at the "\r\n" that SetCommonInformations puts between the title and the appliance; the
// number of lines sets the height kept for the title.
QStringList Lines(const std::string& text)
{
    return Q(text).split("\r\n");
}

} // namespace

const TdmPrintGrid::TReportLink& TdmPrintGrid::LogGridLink()
{
    // The top margin of 30 mm leaves 23.65 mm for the two or three header lines, which start 6.35
    // mm from the paper's edge.
    static const TReportLink link{QPageSize(QPageSize::A4), true, QMarginsF(12.7, 30, 12.7, 12.7), 6.35, 6.35};
    return link;
}

const TdmPrintGrid::TReportLink& TdmPrintGrid::StatisticsGridLink()
{
    static const TReportLink link{QPageSize(QPageSize::Letter), false, QMarginsF(12.7, 12.7, 12.7, 12.7), 6.35, 6.35};
    return link;
}

TdmPrintGrid::TdmPrintGrid(QWidget* owner) : owner_(owner) {}

std::string TdmPrintGrid::ReportTitle(TLog type)
{
    // These titles are fixed English texts, unlike "from" and "to" in the page header, which
    // follow the current language.
    switch (type) {
    case tlAlarm: return "Alarms logs";
    case tlConnection: return "Connections logs";
    case tlFilter: return "Filters logs";
    case tlSMTP: return "Mails logs";
    case tlAuth: return "Authentication logs";
    case tlServer: return "History manager logs";
    case tlFilterStat: return "Stats filter logs";
    case tlCount: return "Stats count logs";
    default: return " logs";
    }
}

void TdmPrintGrid::SetCommonInformations(const std::string& applianceName, const std::vector<std::string>& appliances,
                                         QDate startDate, QTime startTime, QDate endDate, QTime endTime, TLog type)
{
    // Message throws std::out_of_range for an unknown key, so "from" and "to" must stay in the log
    // analyser's list with exactly this spelling.
    const auto& message = TdmLogdeskTraduction::Message;
    reportTitle_ = ReportTitle(type);
    pageHeader_ = {reportTitle_,
                   message("from") + " " + QStringToAnsi(startDate.toString(kDateFormat)) + ", "
                       + QStringToAnsi(startTime.toString(kTimeFormat)) + " " + message("to") + " "
                       + QStringToAnsi(endDate.toString(kDateFormat)) + ", "
                       + QStringToAnsi(endTime.toString(kTimeFormat))};
    // A given name wins over the list: with an empty name and the list {"A", "B"} the appliance is
    // "A". The empty check keeps front() from being called on an empty list.
    const std::string appliance = !applianceName.empty() ? applianceName
                                  : appliances.empty()   ? std::string()
                                                         : appliances.front();
    // Without an appliance the title stays at one line and the page header at two; with one they
    // have two and three. PaintReport takes its heights from these counts.
    if (appliance.empty())
        return;
    reportTitle_ += "\r\nFirewall " + appliance;
    pageHeader_.push_back("Firewall " + appliance);
}

void TdmPrintGrid::PrintDBGrid(const std::string& applianceName, const std::vector<std::string>& appliances,
                               QDate startDate, QTime startTime, QDate endDate, QTime endTime, TLog type,
                               const TGridTable& grid, TFirewallSession* session)
{
    SetCommonInformations(applianceName, appliances, startDate, startTime, endDate, endTime, type);
    Print(LogGridLink(), grid, session);
}

void TdmPrintGrid::PrintTcxGrid(const std::string& applianceName, const std::vector<std::string>& appliances,
                                QDate startDate, QTime startTime, QDate endDate, QTime endTime, TLog type,
                                const TGridTable& grid, TFirewallSession* session)
{
    SetCommonInformations(applianceName, appliances, startDate, startTime, endDate, endTime, type);
    Print(StatisticsGridLink(), grid, session);
}

void TdmPrintGrid::Print(const TReportLink& link, const TGridTable& grid, TFirewallSession* session)
{
    // Kept in a member because PaintReport, called back by the preview, reports its progress
    // through it; null means no progress is shown.
    session_ = session;
    Progress(0);
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, owner_);
    preview.setObjectName("dxcpLogPreview");
    preview.setWindowTitle("Logs printing");
    SetUpPrinter(printer, link);
    // Connected before exec(), during which the preview requests its pages. The lambda captures by
    // reference, which holds because exec() returns only once the dialog is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { PaintReport(*target, grid, link); });
    preview.resize(1000, 720);
    preview.exec();
    session_ = nullptr;
}

void TdmPrintGrid::SetUpPrinter(QPrinter& printer, const TReportLink& link)
{
    // The margins come last because Qt checks them against the page size and orientation in force.
    printer.setPageSize(link.Paper);
    printer.setPageOrientation(link.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(link.Margins, QPageLayout::Millimeter);
}

void TdmPrintGrid::Progress(int percent)
{
    // Does nothing without a session or without a wait window, so PaintReport can also be called
    // on its own.
    if (IWaitForm* wait = session_ ? session_->WaitForm() : nullptr)
        wait->SetProgress(percent, 0, 100);
}

int TdmPrintGrid::PaintReport(QPrinter& printer, const TGridTable& grid, const TReportLink& link)
{
    // Puts the painter's origin at the paper's corner instead of the margin's. The positions below
    // add the margins themselves, and the header and footer lie outside them.
    printer.setFullPage(true);
    printer.setDocName("Logs printing");
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer cannot be opened");
    // Device units per millimetre: at 1200 dpi this is 47.24, so 12.7 mm become 600 units. Lengths
    // below are in device units.
    const double mm = printer.resolution() / 25.4;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // Read back from the printer, not from the link, so margins changed in the preview's page
    // setup take effect; the link gives just the header and footer distances here.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    const QFont headerFont = ReportFont("Tahoma", 10), footerFont = ReportFont("Tahoma", 8);
    const QFont titleFont = ReportFont("Times New Roman", 14, true), gridFont = ReportFont("Times New Roman", 8);
    const QFont captionFont = ReportFont("Times New Roman", 8, true);
    // The painter's own metrics: those it draws with.
    auto metricsOf = [&painter](const QFont& font) {
        painter.setFont(font);
        return QFontMetricsF(painter.fontMetrics());
    };
    const QFontMetricsF headerMetrics = metricsOf(headerFont), footerMetrics = metricsOf(footerFont);
    const QFontMetricsF titleMetrics = metricsOf(titleFont), gridMetrics = metricsOf(gridFont);
    const QFontMetricsF captionMetrics = metricsOf(captionFont);

    // The page header, the body and the page footer; the body keeps clear of both.
    const double headerTop = link.Header * mm;
    const double headerBottom = headerTop + headerMetrics.lineSpacing() * double(pageHeader_.size());
    const double footerBottom = paper.height() - link.Footer * mm;
    const double footerTop = footerBottom - footerMetrics.height();
    QRectF body(margins.left() * mm, margins.top() * mm, paper.width() - (margins.left() + margins.right()) * mm,
                paper.height() - (margins.top() + margins.bottom()) * mm);
    // With the statistics link the header wins: two 10-point lines from 6.35 mm already end beyond
    // its 12.7 mm margin, so the body is pushed down.
    body.setTop(std::max(body.top(), headerBottom + 2 * mm));
    body.setBottom(std::min(body.bottom(), footerTop - 2 * mm));

    // The columns: as wide as their caption and the longest of the first
    // rows. When they are wider than the body, the widest are narrowed (not
    // below kMaxColumnMm), then all of them scaled to the body's width.
    const std::vector<TGridTable::TShownBand> bands = grid.ShownBands();
    const double padding = kPaddingMm * mm;
    struct TColumn {
        int Band, Column;
        double Width;
    };
    std::vector<TColumn> columns;
    double total = 0;
    for (const TGridTable::TShownBand& band : bands)
        for (int column : band.Columns) {
            double width = captionMetrics.horizontalAdvance(Q(grid.Bands[size_t(band.Band)].Columns[size_t(column)].Caption));
            // Later rows are not measured; a longer text there is cut with an ellipsis by the cell
            // lambda. In an empty grid the captions alone give the widths. Band captions are not
            // measured either.
            for (int row = 0; row < std::min(grid.RowCount, kMeasuredRows); ++row)
                width = std::max(width, gridMetrics.horizontalAdvance(grid.Cell(row, band.Band, column)));
            // Half a millimetre more: the widest text is not cut by rounding.
            columns.push_back({band.Band, column, width + 2 * padding + 0.5 * mm});
            total += columns.back().Width;
        }
    if (total > body.width()) {
        double narrow = 0; // the width of the columns that stay as they are
        int wide = 0;
        for (const TColumn& column : columns) {
            if (column.Width > kMaxColumnMm * mm)
                ++wide;
            else
                narrow += column.Width;
        }
        // Shares what the narrow columns leave among the wide ones. For a body of 270 mm and
        // columns of 20, 30, 200 and 100 mm, narrow is 50 and wide is 2, so the limit is 110 mm:
        // 200 becomes 110, 100 stays, and the total of 260 fits. As the limit is at least
        // kMaxColumnMm, narrow columns are never touched; the test on wide avoids a division by
        // zero.
        const double limit = std::max(kMaxColumnMm * mm, wide ? (body.width() - narrow) / wide : 0.0);
        total = 0;
        for (TColumn& column : columns) {
            column.Width = std::min(column.Width, limit);
            total += column.Width;
        }
    }
    // Applies when narrowing was not enough, for instance with many narrow columns. It shrinks the
    // whole grid, text included, and never enlarges it.
    const double scale = total > body.width() ? body.width() / total : 1.0;
    std::vector<double> bandWidths;
    // Summed after the narrowing, so that the edges of a band heading meet those of its columns.
    for (const TGridTable::TShownBand& band : bands) {
        double width = 0;
        for (const TColumn& column : columns)
            if (column.Band == band.Band)
                width += column.Width;
        bandWidths.push_back(width);
    }
    const double rowHeight = gridMetrics.height() + 2 * padding;

    const QStringList title = Lines(reportTitle_);
    const double titleHeight = titleMetrics.lineSpacing() * double(title.size()) + 3 * mm;
    // Data rows that fit a height. Dividing by scale turns the height into the grid's unscaled
    // units, and two rows go to the band and column headings: a height of 1000 at scale 0.5 with
    // rows of 100 holds 20, so 18 data rows. The minimum of 1 lets each page advance and keeps the
    // page count from dividing by zero.
    auto rowsOn = [&](double height) { return std::max(1, int(std::floor(height / scale / rowHeight)) - 2); };
    const int firstRows = rowsOn(body.height() - titleHeight);
    const int otherRows = rowsOn(body.height());
    // Rounds up the rows left after page one: 100 rows with 30 on the first page and 35 on the
    // others give 1 + (70 + 34) / 35 = 3 pages. An empty grid still gives one page with its
    // headings.
    const int pages = 1 + (grid.RowCount > firstRows ? (grid.RowCount - firstRows + otherRows - 1) / otherRows : 0);
    // Taken once, so the pages of one painting carry the same time.
    const QDateTime printed = QDateTime::currentDateTime();

    // Declared outside the page loop: each page goes on at the row where the one before stopped.
    int row = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            printer.newPage();
        painter.setPen(Qt::black);
        painter.setFont(headerFont);
        for (size_t line = 0; line < pageHeader_.size(); ++line)
            painter.drawText(QRectF(body.left(), headerTop + headerMetrics.lineSpacing() * double(line), body.width(),
                                    headerMetrics.lineSpacing()),
                             Qt::AlignHCenter | Qt::AlignTop, Q(pageHeader_[line]));
        painter.setFont(footerFont);
        const QRectF footer(body.left(), footerTop, body.width(), footerMetrics.height());
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                         "Printed  " + printed.toString(kDateFormat) + " at " + printed.toString("hh:mm:ss"));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QString("Page %1 of %2").arg(page).arg(pages));

        double top = body.top();
        if (page == 1) {
            painter.setFont(titleFont);
            painter.drawText(QRectF(body.left(), top, body.width(), titleHeight), Qt::AlignHCenter | Qt::AlignTop,
                             title.join('\n'));
            top += titleHeight;
        }
        // The shift and scale are for the grid alone; restore() below brings back paper
        // coordinates for the next page's header and footer.
        painter.save();
        painter.translate(body.left(), top);
        painter.scale(scale, scale);
        auto cell = [&](const QRectF& rect, const QString& text, const QFont& font, const QFontMetricsF& metrics,
                        const QColor& fill, Qt::Alignment alignment) {
            // Data cells pass an invalid colour and so get no background; the headings pass a real
            // one.
            if (fill.isValid())
                painter.fillRect(rect, fill);
            painter.setPen(QColor(150, 150, 150));
            painter.drawRect(rect);
            painter.setPen(Qt::black);
            painter.setFont(font);
            const QRectF inside = rect.adjusted(padding, 0, -padding, 0);
            painter.drawText(inside, alignment | Qt::AlignVCenter,
                             metrics.elidedText(text, Qt::ElideRight, inside.width()));
        };
        double x = 0;
        for (size_t band = 0; band < bands.size(); ++band) {
            cell(QRectF(x, 0, bandWidths[band], rowHeight), Q(grid.Bands[size_t(bands[band].Band)].Caption),
                 captionFont, captionMetrics, QColor(208, 216, 232), Qt::AlignHCenter);
            x += bandWidths[band];
        }
        x = 0;
        for (const TColumn& column : columns) {
            cell(QRectF(x, rowHeight, column.Width, rowHeight),
                 Q(grid.Bands[size_t(column.Band)].Columns[size_t(column.Column)].Caption), captionFont,
                 captionMetrics, QColor(232, 232, 232), Qt::AlignLeft);
            x += column.Width;
        }
        const int last = std::min(grid.RowCount, row + (page == 1 ? firstRows : otherRows));
        // Starts at two row heights, below the band and column headings.
        for (double y = 2 * rowHeight; row < last; ++row, y += rowHeight) {
            x = 0;
            for (const TColumn& column : columns) {
                cell(QRectF(x, y, column.Width, rowHeight), grid.Cell(row, column.Band, column.Column), gridFont,
                     gridMetrics, QColor(), Qt::AlignLeft);
                x += column.Width;
            }
        }
        painter.restore();
        // Counts finished pages: with three pages it reports 33, 67 and 100.
        Progress(int(std::lround(100.0 * page / pages)));
    }
    painter.end();
    return pages;
}
