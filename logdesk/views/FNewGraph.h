#pragma once

// "New Graphics": two stacked charts of an appliance's "monitor" log over
// the period, the upper one in percent (indicators, processor load,
// vulnerability and information counters), the lower one in bits per second
// (throughput per interface and per QoS queue). The curves are chosen in
// the customisation window, which a left click on a chart shows; a drag with the
// right mouse button zooms a chart. Each point stands at the instant of its
// line; the time axes are labelled on the clock chosen there.

#include "logdesk/data/LogCellRender.h"
#include "logdesk/data/MonitorSerieList.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCategoryAxis;
class QSplitter;
class QValueAxis;
class TCustomConnectionsConf;
class TforCustoGraph;
class TZoomChartView;

class TforNewGraph : public QWidget {
    Q_OBJECT
public:
    TforNewGraph(QWidget* owner, TCustomConnectionsConf& source);
    ~TforNewGraph() override;

    // Both charts drop their series.
    void ClearCharts();
    // The series from Lines (the "monitor" lines of the period); the choice
    // applied. False when the lines cannot be read.
    bool ParseLogs();
    // The series from the log database's "monitor" lines of the period (the
    // database source). False when they cannot be read (the database's LastError).
    bool FillFromDatabase(const QDateTime& start, const QDateTime& end);
    // The tree from the settings and the series, the charts drawn again;
    // the window shown when asked.
    void ShowCustomisation(bool show);
    void HideCustomisation();
    // The clock the bottom axes are labelled on: the appliance's (that of
    // the lines), the station's or GMT, as the grids show times.
    void SetTimeDisplay(TTimeDisplay mode);
    TTimeDisplay TimeDisplay() const { return timeMode_; }

    // Written by the container before ParseLogs.
    std::vector<std::string> Lines;
    // Asks the container to compute the charts again (an option changed).
    std::function<void()> OnRefresh;

    const TMonitorSerieList& Series() const { return series_; }
    TforCustoGraph& Customisation() const { return *customisation_; }

    QSplitter* splitter;
    TZoomChartView* chartUp;
    TZoomChartView* chartDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Marks, keeps and draws the curves of the customisation window's choice.
    void ApplyChoice();
    TMonitorChoice SavedChoice() const;
    // The interfaces of kinds dial-up, Ethernet, VLAN and wireless of an
    // appliance source's configuration model, in its order (read through the
    // network module when the session holds none). False without an
    // authenticated appliance session or when the model cannot be read.
    bool ModelInterfaces(std::vector<TInterfaceProp>& interfaces) const;
    // Minutes ahead of GMT of the clock of the time display.
    int ShownOffset() const;
    // The labels and title of a bottom axis for the range it shows.
    void LabelTimeAxis(QCategoryAxis& time);

    TCustomConnectionsConf& source_;
    TMonitorSerieList series_;
    TforCustoGraph* customisation_;
    QCategoryAxis* timeUp_;
    QCategoryAxis* timeDown_;
    TTimeDisplay timeMode_ = tdAppliance;
    int stationOffset_; // minutes
    bool labelling_ = false;
    QValueAxis* percent_;
    QValueAxis* throughput_;
};
