/*
 * Two stacked charts show the curves of one monitor series list: counters in percent above,
 * throughput below. ParseLogs or FillFromDatabase fills series_, ShowCustomisation then rebuilds
 * the selection tree from the settings, and ApplyChoice, called back by the customisation window,
 * marks the chosen series, saves the choice and draws everything again. Points are stored at
 * absolute instants, so the displayed clock affects only the labels made by LabelTimeAxis. Both
 * charts get the same period, but each can then be zoomed on its own and is labelled again for its
 * own range.
 */
#include "logdesk/views/FNewGraph.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelDateTime.h"
#include "compo/IRes.h"
#include "commonlib/TranslationLookup.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskTrace.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "logdesk/views/FCustoGraph.h"
#include "logdesk/views/ZoomChartView.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCategoryAxis>
#include <QEvent>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSplitter>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Text(std::string_view english)
{
    return AnsiToQString(TranslateResourceString(std::string(english)));
}

// The common look of both charts.
TZoomChartView* MakeChart(QWidget* parent, const char* name, int zoomPenWidth, QCategoryAxis*& time,
                          QValueAxis*& values)
{
    auto* chart = new QChart();
    chart->setMargins(QMargins(5, 5, 5, 5));
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::NoAnimation);
    QLegend* legend = chart->legend();
    legend->setAlignment(Qt::AlignLeft);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(fixed.pointSizeF() * 0.85);
    legend->setFont(fixed);
    legend->setBackgroundVisible(true);
    legend->setBrush(QColor(255, 255, 255, 128));
    // Milliseconds since 1970 GMT, labelled on the chosen clock.
    time = new QCategoryAxis(chart);
    // Labels stand on the tick's own value. By default a category axis centres a label between two
    // bounds, which would move a time away from its grid line.
    time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    time->setLineVisible(false);
    time->setGridLinePen(QPen(QColor(192, 192, 192), 1, Qt::DotLine));
    time->setMinorTickCount(0);
    chart->addAxis(time, Qt::AlignBottom);
    values = new QValueAxis(chart);
    values->setGridLinePen(QPen(QColor(192, 192, 192), 1, Qt::DotLine));
    values->setMinorTickCount(0);
    QFont title = values->titleFont();
    title.setPixelSize(15);
    values->setTitleFont(title);
    chart->addAxis(values, Qt::AlignRight);
    auto* view = new TZoomChartView(chart, parent, zoomPenWidth);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// The largest value among the shown series of one chart: interface and QoS series when throughput
// is true, monitor series otherwise. It depends on the Shown flags, so MarkShown must have run
// before. With nothing shown the result is 0, which the callers raise to a usable axis height.
double LargestShown(const TMonitorSerieList& list, bool throughput)
{
    double largest = 0;
    for (const auto& serie : list.Series())
        if (serie->Shown && (serie->Owner != TMonitorSerie::soMonitor) == throughput)
            for (const auto& [index, value] : serie->Points)
                largest = std::max(largest, value);
    return largest;
}

} // namespace

// The station's offset is taken once, here. The sign is turned because the offsets used for labels
// count minutes ahead of GMT: a bias of -60 becomes 60.
TforNewGraph::TforNewGraph(QWidget* owner, TCustomConnectionsConf& source)
    : QWidget(owner), source_(source), stationOffset_(-GetTimeZoneBias())
{
    setObjectName("forNewGraph");
    setWindowTitle("New Graphics");
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("splitter");
    splitter->setHandleWidth(4);
    chartUp = MakeChart(splitter, "chartUp", 3, timeUp_, percent_);
    chartDown = MakeChart(splitter, "chartDown", 1, timeDown_, throughput_);
    percent_->setTitleText(Text("Percent"));
    throughput_->setLabelFormat("%.1f");
    splitter->addWidget(chartUp);
    splitter->addWidget(chartDown);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // Mouse events of a chart view arrive at its viewport, so a filter on the view itself would
    // not see the clicks.
    for (QChartView* view : {chartUp, chartDown})
        view->viewport()->installEventFilter(this);
    // A zoom shows the labels of the part it shows.
    for (QCategoryAxis* time : {timeUp_, timeDown_})
        connect(time, &QValueAxis::rangeChanged, this, [this, time] { LabelTimeAxis(*time); });
    customisation_ = new TforCustoGraph(this);
    customisation_->SetSerieList(&series_);
    customisation_->OnSelectionChanged = [this] { ApplyChoice(); };
    // The option is stored before the refresh is asked for, because ApplyChoice reads it from the
    // settings and not from the check box.
    customisation_->OnOption = [this] {
        source_.Configuration().Write(TLogdeskFlag::GraphCpuUp100, customisation_->cbCPU100->isChecked());
        if (OnRefresh)
            OnRefresh();
    };
    customisation_->OnTimeDisplay = [this](int mode) { SetTimeDisplay(static_cast<TTimeDisplay>(mode)); };
    customisation_->ShowTimeDisplay(timeMode_);
}

TforNewGraph::~TforNewGraph() = default;

// Removing the series also deletes them. The axes belong to the charts and stay, so ApplyChoice
// can attach new lines to them.
void TforNewGraph::ClearCharts()
{
    chartUp->chart()->removeAllSeries();
    chartDown->chart()->removeAllSeries();
}

// The list is emptied first, so it is also empty when the result is false. True with an empty list
// is a different answer: the model was read but holds no interface of the kinds kept below.
bool TforNewGraph::ModelInterfaces(std::vector<TInterfaceProp>& interfaces) const
{
    interfaces.clear();
    TFirewallSession* session = source_.Session();
    if (source_.Kind != skAppliance || !source_.IsSessionConnected() || !session)
        return false;
    TNetworkConfig& network = session->GetNetworkConfig();
    // The model is read only while the session holds no interfaces; later calls use what the first
    // one loaded.
    if (network.Interfaces().GetCount() == 0) {
        // The charts go on with the interfaces of the lines when the module is missing.
        session->DisableErrorMessages();
        // The order matters: NetworkLoad is tried only once the binding has been loaded.
        const bool loaded = INetwork::Binding().LoadOptional(TModuleBinding::ProgramRepository())
                            && INetwork::NetworkLoad(session, &network, nullptr);
        session->EnableErrorMessages(true);
        if (!loaded) {
            TraceWhenActive(source_.Configuration(), "ParseLogs: the appliance's interfaces cannot be read");
            return false;
        }
    }
    // Index counts the interfaces kept, not the position in the model. If the second of three is
    // of another kind, the first and third get 0 and 1, without a gap.
    for (int index = 0; index < network.Interfaces().GetCount(); ++index) {
        const TInterface& interface = *network.Interfaces().GetInterface(index);
        if (interface.Kind == ikDialup || interface.Kind == ikEthernet || interface.Kind == ikVLan
            || interface.Kind == ikWifi)
            interfaces.push_back({int(interfaces.size()), interface.Identifier, interface.Name,
                                  InterfaceColour(source_.Database().ApplianceProperties().Colours, interface.Identifier)});
    }
    return true;
}

// An exception from the model, the offset or the lines ends here as a trace and a false result, so
// the caller needs only the return value.
bool TforNewGraph::ParseLogs()
{
    TraceWhenActive(source_.Configuration(), "ParseLogs begin");
    bool parsed = false;
    try {
        std::vector<TInterfaceProp> interfaces;
        const bool fromModel = ModelInterfaces(interfaces);
        // Lines without a time zone of their own are on the clock the appliance told, as in the log grid.
        std::optional<int> offset;
        // The offset stays unset for other sources and for an appliance that has told no time
        // zone. That is not the same as 0, which would mean GMT.
        if (source_.Kind == skAppliance && !source_.TimeZoneOffset().empty())
            offset = TimeOffsetToMinutes(source_.TimeZoneOffset());
        // A null list tells the parser that the model gave nothing, whereas an empty list says
        // that it has no interface to offer.
        parsed = ParseMonitorLines(Lines, fromModel ? &interfaces : nullptr, series_, offset);
        TraceWhenActive(source_.Configuration(), "End parsing");
    } catch (const std::exception& error) {
        TraceWhenActive(source_.Configuration(), std::string("ParseLogs: ") + error.what());
    }
    TraceWhenActive(source_.Configuration(), "ParseLogs end");
    return parsed;
}

// Only a negative result is a failure; a period without lines gives 0 and counts as success.
bool TforNewGraph::FillFromDatabase(const QDateTime& start, const QDateTime& end)
{
    return source_.Database().FillChartSeries(start, end, nullptr, series_) >= 0;
}

// The five texts are given by position, so their order must follow the fields of TMonitorChoice.
// They are all texts, and a swap would still compile. ApplyChoice writes the same five settings
// back.
TMonitorChoice TforNewGraph::SavedChoice() const
{
    const TLogdeskConfiguration& settings = source_.Configuration();
    return {settings.Read(TLogdeskText::MonGraphSensor), settings.Read(TLogdeskText::MonGraphIntf),
            settings.Read(TLogdeskText::MonGraphSensorIf), settings.Read(TLogdeskText::MonGraphQos),
            settings.Read(TLogdeskText::MonGraphSensorQos)};
}

// The series must be filled before this call, as the tree is built from them. Passing false does
// not hide a window that is already open.
void TforNewGraph::ShowCustomisation(bool show)
{
    customisation_->cbCPU100->setChecked(source_.Configuration().Read(TLogdeskFlag::GraphCpuUp100));
    customisation_->BuildTree(SavedChoice(), series_);
    if (show)
        customisation_->show();
}

void TforNewGraph::HideCustomisation()
{
    customisation_->hide();
}

void TforNewGraph::ApplyChoice()
{
    const TMonitorChoice choice = customisation_->Choice();
    // The flags come first: the throughput unit, the axis heights and the drawing loop below all
    // depend on Shown.
    series_.MarkShown(choice);
    TLogdeskConfiguration& settings = source_.Configuration();
    settings.Write(TLogdeskText::MonGraphSensor, choice.Sensor);
    settings.Write(TLogdeskText::MonGraphIntf, choice.Intf);
    settings.Write(TLogdeskText::MonGraphSensorIf, choice.SensorIf);
    settings.Write(TLogdeskText::MonGraphQos, choice.Qos);
    settings.Write(TLogdeskText::MonGraphSensorQos, choice.SensorQos);

    chartUp->ResetZoom();
    chartDown->ResetZoom();
    ClearCharts();
    // One unit serves every throughput curve, chosen from the largest shown value, so the curves
    // stay comparable. With a unit of 1000, a value of 2500 is drawn at 2.5.
    const TThroughputAxis axis = ThroughputAxis(LargestShown(series_, true));
    // The kept indexes are chosen once for all curves. A series without a value at an index, or an
    // index without an instant, simply adds no point, and the line joins its neighbours.
    const std::vector<int> kept = series_.KeptPoints(series_.PointCount());
    for (const auto& serie : series_.Series()) {
        if (!serie->Shown)
            continue;
        const bool throughput = serie->Owner != TMonitorSerie::soMonitor;
        auto* line = new QLineSeries();
        line->setName(AnsiToQString(series_.SerieTitle(*serie)));
        // Each point at the instant of its line.
        for (int index : kept)
            if (const auto point = serie->Points.find(index); point != serie->Points.end())
                if (const std::optional<qint64> instant = series_.Instant(index))
                    line->append(double(*instant), throughput ? point->second / axis.Unit : point->second);
        // Only interfaces have a colour of their own; a negative one, like any other kind of
        // series, leaves the colour to the chart's theme.
        if (serie->Owner == TMonitorSerie::soInterface)
            for (const TInterfaceProp& interface : series_.Interfaces())
                if (interface.Index == serie->OwnerIndex && interface.Colour >= 0)
                    line->setColor(QColor::fromRgb(ColorToRgb(TColor(interface.Colour))));
        QChart* chart = (throughput ? chartDown : chartUp)->chart();
        // The chart takes ownership of the line. It must be added before its axes are attached,
        // since Qt Charts attaches an axis only to a series of the same chart.
        chart->addSeries(line);
        line->attachAxis(throughput ? timeDown_ : timeUp_);
        line->attachAxis(throughput ? throughput_ : percent_);
    }
    // The period on both bottom axes.
    const QDateTime from = series_.Start().isValid() ? series_.Start() : QDateTime::currentDateTimeUtc();
    // The range is never empty: an end that is missing or not after the start becomes the start
    // plus 60 seconds. A single line at 10:00:00 gives 10:00:00 to 10:01:00.
    const QDateTime to = series_.End().isValid() && series_.End() > from ? series_.End() : from.addSecs(60);
    for (QCategoryAxis* time : {timeUp_, timeDown_}) {
        time->setRange(double(from.toMSecsSinceEpoch()), double(to.toMSecsSinceEpoch()));
        // Called even though setRange can trigger it: an unchanged range sends no signal, yet the
        // new series may have another offset.
        LabelTimeAxis(*time);
    }
    if (settings.Read(TLogdeskFlag::GraphCpuUp100))
        percent_->setRange(0, 100);
    else
        percent_->setRange(0, std::max(1.0, LargestShown(series_, false) * 1.1));
    throughput_->setTitleText(AnsiToQString(axis.Title));
    // The largest value is brought to the axis unit before the headroom is added, as the points
    // were divided by the same unit.
    throughput_->setRange(0, std::max(1.0, LargestShown(series_, true) / axis.Unit * 1.1));
}

// The points stay at their instants, so a change of clock needs new labels but no new curves.
void TforNewGraph::SetTimeDisplay(TTimeDisplay mode)
{
    timeMode_ = mode;
    customisation_->ShowTimeDisplay(mode);
    for (QCategoryAxis* time : {timeUp_, timeDown_})
        LabelTimeAxis(*time);
}

// The default case is the appliance's clock, taken from the series, so it can change with each
// filling.
int TforNewGraph::ShownOffset() const
{
    switch (timeMode_) {
    case tdStation:
        return stationOffset_;
    case tdGmt:
        return 0;
    default:
        return series_.Offset();
    }
}

void TforNewGraph::LabelTimeAxis(QCategoryAxis& time)
{
    // A rangeChanged raised while the labels are being rebuilt would lead back here; the flag
    // stops that recursion.
    if (labelling_)
        return;
    labelling_ = true;
    const qint64 from = qint64(time.min()), to = qint64(time.max());
    const int offset = ShownOffset();
    // The old labels go first, because a category axis wants unique labels with rising values. The
    // loop runs over a copy of the list, so removing from the axis does not disturb it.
    for (const QString& label : time.categoriesLabels())
        time.remove(label);
    time.setStartValue(time.min());
    for (const TTimeTick& tick : TimeAxisTicks(from, to, offset))
        time.append(QString::fromStdString(tick.Label), double(tick.AtMs));
    time.setTitleText(AnsiToQString(
        BottomAxisFormat(QDateTime::fromMSecsSinceEpoch(from, Qt::UTC), QDateTime::fromMSecsSinceEpoch(to, Qt::UTC)).Title));
    labelling_ = false;
}

// The event type is tested before the cast, which is valid only for mouse events. The event is
// passed on and not consumed, so the chart still handles its own mouse actions.
bool TforNewGraph::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == chartUp->viewport() || watched == chartDown->viewport()) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !customisation_->isVisible())
        customisation_->show();
    return QWidget::eventFilter(watched, event);
}

void TforNewGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An upper chart collapsed by the splitter stays one pixel high.
    const QList<int> sizes = splitter->sizes();
    // The total height is kept: 0 and 300 become 1 and 299.
    if (sizes.size() == 2 && sizes[0] <= 0)
        splitter->setSizes({1, std::max(1, sizes[1] - 1)});
}
