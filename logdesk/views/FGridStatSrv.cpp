#include "logdesk/views/FGridStatSrv.h"

#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogDownloadCmd.h"
#include "logdesk/data/LogStatistics.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/SyslogReader.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/GridTable.h"
#include "logdesk/views/StatisticsTableModel.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/views/dmPrinting.h"

#include "commonlib/AnsiText.h"
#include "compo/Translator.h"
#include "compo/ZELControlInfo.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

} // namespace

TforStatSrvFiles::TforStatSrvFiles(QWidget* owner, TCustomConnectionsConf& source)
    : QWidget(owner), source_(source), model_(new TStatisticsTableModel(this)), info_(new TZELControlInfo(this))
{
    setObjectName("forStatSrvFiles");
    setWindowTitle("Statistics and services");
    CreateToolbars();
    dxtlLog = new QTreeView(this);
    dxtlLog->setObjectName("dxtlLog");
    dxtlLog->setModel(model_);
    dxtlLog->setUniformRowHeights(true);
    dxtlLog->setAlternatingRowColors(false);
    dxtlLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxtlLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxtlLog->header()->setSectionsMovable(true);
    CreateBottomPanel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(tbarStatistique);
    layout->addWidget(tbarServices);
    layout->addWidget(dxtlLog, 1);
    layout->addWidget(panBottom);
    // The analysis window presses the buttons itself.
    tbarStatistique->hide();
    tbarServices->hide();
    connect(dxtlLog->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { FocusChanged(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { FocusChanged(); });
    auto* translator = new TTranslator(this);
    translator->setObjectName("transStatSrv");
    translator->Translate();
    UpdateGridMode();
}

TforStatSrvFiles::~TforStatSrvFiles() = default;

void TforStatSrvFiles::CreateToolbars()
{
    struct TDef {
        const char* Name;
        const char* Caption;
        TLog Kind;
        bool Statistics;
    };
    const TDef defs[] = {
        {"tbComptage", "&Count", tlCount, true},         {"tbStatFiltrage", "&Filter", tlFilterStat, true},
        {"tbTranslation", "&Translation", tlNone, true}, {"tbHistoServer", "&Histo manager", tlServer, false},
        {"tbLogAuth", "&Authenticate", tlAuth, false},   {"tbSystem", "&System", tlSystem, false},
        {"tbVpn", "&Vpn", tlVpn, false},                 {"tbXvpnSSL", "V&pn SSL", tlX_Vpn, false},
    };
    tbarStatistique = new QToolBar(this);
    tbarStatistique->setObjectName("tbarStatistique");
    tbarServices = new QToolBar(this);
    tbarServices->setObjectName("tbarServices");
    for (QToolBar* bar : {tbarStatistique, tbarServices})
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const TDef& def : defs) {
        QToolBar* bar = def.Statistics ? tbarStatistique : tbarServices;
        auto* button = new QToolButton(bar);
        button->setObjectName(def.Name);
        button->setText(def.Caption);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setToolTip("Click again to refresh");
        bar->addWidget(button);
        // "&Translation" has no statistics of its own.
        if (def.Kind != tlNone)
            connect(button, &QToolButton::clicked, this, [this, kind = def.Kind] { ShowStatistics(kind); });
        buttons_.push_back({button, def.Kind});
    }
}

void TforStatSrvFiles::CreateBottomPanel()
{
    panBottom = new QWidget(this);
    panBottom->setObjectName("panBottom");
    auto make = [this](const char* name, const char* caption) {
        auto* button = new QPushButton(caption, panBottom);
        button->setObjectName(name);
        return button;
    };
    butColumns = make("butColumns", "&Columns");
    pmColumnStat = new QMenu(butColumns);
    pmColumnStat->setObjectName("pmColumnStat");
    miCustomize = pmColumnStat->addAction("&Customize");
    miReset = pmColumnStat->addAction("&Reset");
    miBestFit = pmColumnStat->addAction("&Best fit");
    miFitToScreen = pmColumnStat->addAction("&Fit to screen");
    miFitToScreen->setCheckable(true);
    butColumns->setMenu(pmColumnStat);
    butPrint = make("butPrint", "&Print");
    butTime = make("butTime", "Watch time ");
    butFilter = make("butFilter", "&Filter");
    butExpand = make("butExpand", "&Expand");
    butExpand->setEnabled(false);
    panPages = new QWidget(panBottom);
    panPages->setObjectName("panPages");
    panPages->hide();
    labExplain = new QLabel(panBottom);
    labExplain->setObjectName("labExplain");
    QFont bold = labExplain->font();
    bold.setBold(true);
    labExplain->setFont(bold);
    auto* layout = new QHBoxLayout(panBottom);
    layout->setContentsMargins(4, 2, 4, 2);
    for (QWidget* widget : std::initializer_list<QWidget*>{butColumns, butPrint, butTime, butExpand, butFilter, panPages})
        layout->addWidget(widget);
    layout->addStretch();
    layout->addWidget(labExplain);
    connect(miBestFit, &QAction::triggered, this, [this] { BestFit(); });
    connect(miFitToScreen, &QAction::toggled, this, [this](bool on) { FitToScreen(on); });
    connect(butExpand, &QPushButton::clicked, this, [this] { ExpandClick(); });
    connect(butPrint, &QPushButton::clicked, this, [this] { PrintClick(); });
}

QToolButton* TforStatSrvFiles::ButtonOf(TLog kind) const
{
    for (const TButton& button : buttons_)
        if (button.Kind == kind && kind != tlNone)
            return button.Button;
    return nullptr;
}

void TforStatSrvFiles::Status(const std::string& text)
{
    if (onStatus_)
        onStatus_(text);
}

void TforStatSrvFiles::SetToolbarsEnabled(bool enabled)
{
    for (QToolBar* bar : {tbarStatistique, tbarServices})
        bar->setEnabled(enabled);
    for (const TButton& button : buttons_)
        button.Button->setEnabled(enabled);
}

void TforStatSrvFiles::UpdateGridMode()
{
    model_->Clear();
    const bool database = source_.Kind == skDatabase;
    butTime->setVisible(database);
    butFilter->setVisible(database);
    miCustomize->setEnabled(database);
    miReset->setEnabled(database);
    butExpand->setVisible(!database);
}

void TforStatSrvFiles::ClearContent()
{
    model_->Clear();
}

void TforStatSrvFiles::MarkForRefresh()
{
    for (const TButton& button : buttons_) {
        if (!button.Button->isChecked())
            continue;
        button.Button->setProperty("refresh", true);
        button.Button->setStyleSheet("font-style: italic;");
        auto* tab = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
        if (tab && isVisible()) {
            info_->SetControl(button.Button);
            info_->SetCaption(AnsiToQString(Message("Click again to refresh !!!")));
            info_->ShowInfo();
        }
    }
}

void TforStatSrvFiles::SetWorking(bool working)
{
    if (working)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    if (onWorking_)
        onWorking_(working);
}

bool TforStatSrvFiles::FetchLines(TLog kind, std::vector<std::string>& lines)
{
    const bool lastLines = selectTime_ && selectTime_->IsLastLines();
    const QDateTime start = selectTime_ ? selectTime_->PeriodStart() : QDateTime();
    const QDateTime end = selectTime_ ? selectTime_->PeriodEnd() : QDateTime();
    if (source_.Kind == skAppliance) {
        if (!command_ || !command_->IsConnected())
            return false;
        command_->SetForwardPaging(false);
        source_.BeginProgress(command_->PageSize());
        const bool downloaded = command_->DownloadLogs(LogKey(kind), start, end, lines, lastLines);
        source_.EndProgress();
        return downloaded && !source_.Cancelled();
    }
    if (kind == tlCount || kind == tlFilterStat) {
        ZelShowMessage(Message("There is no statistic log by syslog."), kMessageInformation);
        return false;
    }
    std::string error;
    if (!ReadSyslogLines(source_.Configuration().GetDirSyslog(), kind, lines, lastLines, start.date(), end.date(),
                         source_.Configuration().Read(TLogdeskNumber::LimitLinesFw), error)) {
        Status("ReadSyslogLines: " + error);
        return false;
    }
    return true;
}

void TforStatSrvFiles::ShowStatistics(TLog kind)
{
    source_.PageChanged = false;
    if (selectTime_) {
        selectTime_->SetLogKind(kind);
        selectTime_->ApplySelection();
        selectTime_->ShowFilterText(kind);
    }
    QElapsedTimer elapsed;
    elapsed.start();
    info_->HideInfo();
    for (const TButton& button : buttons_) {
        button.Button->setProperty("refresh", false);
        button.Button->setStyleSheet({});
    }
    if (QToolButton* button = ButtonOf(kind))
        button->setChecked(true);
    kind_ = kind;
    int shown = 0;
    const bool lineMode = (source_.Kind == skAppliance && command_ && command_->IsConnected())
                          || source_.Kind == skSyslog;
    if (lineMode && HasStatisticsBuilder(kind)) {
        model_->Clear();
        dxtlLog->hide();
        SetWorking(true);
        Status(Message("Building presentation") + " !");
        std::vector<std::string> lines;
        if (FetchLines(kind, lines)) {
            TStatisticsTable table;
            std::string error;
            source_.BeginProgress(int64_t(lines.size()));
            if (!BuildStatistics(kind, lines, table,
                                 [this](int64_t done, int64_t total) { return source_.StepProgress(done, total); },
                                 error))
                Status("BuildStatistics: " + error);
            source_.EndProgress();
            model_->SetTable(kind, std::move(table));
            dxtlLog->setRootIsDecorated(model_->Grouped());
            Status("Showing " + std::to_string(lines.size()) + " lines. (Take "
                   + std::to_string(elapsed.elapsed() / 1000) + " " + Message("seconds") + ")");
        }
        SetWorking(false);
        const bool groups = (kind == tlServer || kind == tlFilterStat || kind == tlCount) && model_->rowCount() > 0;
        butExpand->setEnabled(groups);
        expanded_ = false;
        butExpand->setText(AnsiToQString(Message("Expanding")));
        shown = int(model_->Table().Rows.size());
        miFitToScreen->setChecked(false);
        BestFit();
        dxtlLog->show();
        dxtlLog->setFocus();
    }
    if (shown < 1 && kind == tlX_Vpn)
        ZelShowMessage(Message("These logs are generated by the SSL VPN module. If this module is disabled, there will "
                               "not be any logs."),
                       kMessageInformation);
    if (shown < 1 && kind == tlVpn)
        ZelShowMessage(Message("This logs are generated if a vpn configuration is active."), kMessageInformation);
}

void TforStatSrvFiles::ExpandClick()
{
    expanded_ = !expanded_;
    if (expanded_)
        dxtlLog->expandAll();
    else
        dxtlLog->collapseAll();
    const std::string caption = Message(expanded_ ? "Collapsing" : "Expanding");
    butExpand->setText(AnsiToQString(caption));
    Status(caption + " ...");
    BestFit();
    Status("");
}

void TforStatSrvFiles::BestFit()
{
    const QSignalBlocker blocker(miFitToScreen);
    miFitToScreen->setChecked(false);
    QHeaderView* header = dxtlLog->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // From the table's texts: the rows of collapsed groups count too.
    const QFontMetrics metrics = dxtlLog->fontMetrics();
    const TStatisticsTable& table = model_->Table();
    const int first = model_->Grouped() ? 1 : 0;
    const size_t measured = std::min<size_t>(table.Rows.size(), 500);
    for (int column = 0; column < model_->columnCount(); ++column) {
        int width = header->fontMetrics().horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString());
        for (size_t row = 0; row < measured; ++row)
            if (size_t(column + first) < table.Rows[row].size())
                width = std::max(width, metrics.horizontalAdvance(AnsiToQString(StatisticsCellText(
                                            model_->Type(), column + first, table.Rows[row][size_t(column + first)]))));
        // The group rows' texts stand in the first column, beside the tree's indentation.
        if (column == 0 && model_->Grouped())
            for (int group = 0; group < model_->rowCount(); ++group)
                width = std::max(width, metrics.horizontalAdvance(model_->index(group, 0).data().toString()));
        // Rows under a group stand two indentations in (the group's and the tree's own).
        const int indent = column == 0 && model_->Grouped() ? 2 * dxtlLog->indentation() : 0;
        header->resizeSection(column, width + indent + 16);
    }
}

void TforStatSrvFiles::FitToScreen(bool on)
{
    if (!on) {
        BestFit();
        return;
    }
    dxtlLog->header()->setSectionResizeMode(QHeaderView::Stretch);
}

void TforStatSrvFiles::FocusChanged()
{
    const int row = model_->RowOf(dxtlLog->currentIndex());
    if (kind_ == tlFilterStat && row >= 0 && model_->Table().Rows[size_t(row)].size() > 1)
        labExplain->setText(AnsiToQString(CounterDescription(model_->Table().Rows[size_t(row)][1]) + "\t"));
    else
        labExplain->clear();
}

TGridTable TforStatSrvFiles::PrintTable() const
{
    const TStatisticsTableModel& model = *model_;
    TGridTable table;
    TGridBand band{LogDisplayName(kind_), true, {}};
    for (const TStatisticsColumn& column : model.Table().Columns)
        band.Columns.push_back({column.Caption, true});
    table.Bands.push_back(std::move(band));
    table.RowCount = int(model.Table().Rows.size());
    table.Cell = [&model](int row, int, int column) {
        const std::vector<std::string>& cells = model.Table().Rows[size_t(row)];
        return size_t(column) < cells.size() ? StatisticsCellText(model.Type(), column, cells[size_t(column)])
                                             : std::string();
    };
    return table;
}

void TforStatSrvFiles::PrintClick()
{
    TdmPrintGrid printing(this);
    const QDateTime start = selectTime_ ? selectTime_->PeriodStart() : QDateTime();
    const QDateTime end = selectTime_ ? selectTime_->PeriodEnd() : QDateTime();
    try {
        printing.PrintTcxGrid(source_.Database().ApplianceIdentifier(), source_.Database().SelectedAppliances(),
                              start.date(), start.time(), end.date(), end.time(), kind_, PrintTable(),
                              source_.Session());
    } catch (const std::exception& error) {
        Status(std::string("PrintClick(): ") + error.what());
    }
}
