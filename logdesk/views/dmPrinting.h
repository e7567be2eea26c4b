#pragma once

// The printing of a log grid or a statistics grid of an analysis window: a
// report titled after the log family, the period and the appliance, shown in
// the print preview ("Logs printing") from which the user prints. The rows
// are painted page after page under the repeated band and column headers;
// each page has the header title at its top and, at its foot, the time of
// printing and its number. The progress of the report goes to the wait
// window of the appliance session when there is one.

#include "logdesk/data/LogModel.h"
#include "logdesk/views/GridTable.h"

#include <QDate>
#include <QMarginsF>
#include <QPageSize>
#include <QTime>

#include <string>
#include <vector>

class QPrinter;
class QWidget;
class TFirewallSession;

class TdmPrintGrid {
public:
    // The paper and margins of a report link, in millimetres.
    struct TReportLink {
        QPageSize Paper;
        bool Landscape;
        QMarginsF Margins;
        double Header; // from the paper's top edge to the page header
        double Footer; // from the paper's bottom edge to the page footer
    };
    // The log grid's link: A4 landscape, 30 mm at the top and 12.7 mm elsewhere.
    static const TReportLink& LogGridLink();
    // The statistics grid's link: Letter, 12.7 mm margins.
    static const TReportLink& StatisticsGridLink();

    explicit TdmPrintGrid(QWidget* owner = nullptr);

    // "Alarms logs", ... ; " logs" for the families without a title of their own.
    static std::string ReportTitle(TLog type);
    // The report title (the family's title, then "\r\n" and "Firewall <name>"
    // when an appliance is named) and the page header title (the family's
    // title, the period, and "Firewall <name>"); the appliance is the name
    // given, else the first of the list.
    void SetCommonInformations(const std::string& applianceName, const std::vector<std::string>& appliances,
                               QDate startDate, QTime startTime, QDate endDate, QTime endTime, TLog type);
    const std::string& ReportTitleText() const { return reportTitle_; }
    const std::vector<std::string>& PageHeaderTitle() const { return pageHeader_; }

    // Builds the report of the grid and shows it in the preview (modal).
    void PrintDBGrid(const std::string& applianceName, const std::vector<std::string>& appliances, QDate startDate,
                     QTime startTime, QDate endDate, QTime endTime, TLog type, const TGridTable& grid,
                     TFirewallSession* session);
    void PrintTcxGrid(const std::string& applianceName, const std::vector<std::string>& appliances, QDate startDate,
                      QTime startTime, QDate endDate, QTime endTime, TLog type, const TGridTable& grid,
                      TFirewallSession* session);

    // The printer set to the link's paper, orientation and margins.
    static void SetUpPrinter(QPrinter& printer, const TReportLink& link);
    // The report painted onto the printer as the link sets it up; the number
    // of pages. The preview and printing to a file both go through it.
    int PaintReport(QPrinter& printer, const TGridTable& grid, const TReportLink& link);

private:
    void Print(const TReportLink& link, const TGridTable& grid, TFirewallSession* session);
    void Progress(int percent);

    QWidget* owner_;
    TFirewallSession* session_ = nullptr;
    std::string reportTitle_;
    std::vector<std::string> pageHeader_;
};
