/*
 * Shows the statistics and service logs of one family at a time in one of two grids, chosen by the
 * kind of source. ShowStatistics is the centre: for an appliance or syslog source it reads raw
 * lines and builds a table for the tree, and for a database it queries rows for the banded grid.
 * The database grid's columns are kept per family: the layout in the grid is saved before another
 * family replaces it. Sorting and printing start from the family and period shown last, held in
 * kind_ and the time selector.
 */
#include "logdesk/views/FGridStatSrv.h"

#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogDownloadCmd.h"
#include "logdesk/data/LogRowCommands.h"
#include "logdesk/data/LogStatistics.h"
#include "logdesk/data/StatisticsGridLayout.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "logdesk/views/BandedHeader.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/GridControls.h"
#include "logdesk/views/GridTable.h"
#include "logdesk/views/StatisticsDbModel.h"
#include "logdesk/views/StatisticsTableModel.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/views/dmPrinting.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/Translator.h"
#include "compo/ZELControlInfo.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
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

std::string ExceptionText(const std::exception& error)
{
    return ClassNameOf(error) + " " + error.what();
}

// A band's caption; the kind's name for the one band of a kind without bands.
std::string BandCaption(const TStatGridLayout& layout, int band)
{
    const std::string& caption = layout.Bands[size_t(band)];
    return caption.empty() ? LogDisplayName(layout.Kind) : caption;
}

// The fit-to-screen setting of a kind's grid.
std::string FitSetting(TLog kind)
{
    // Saving and loading the setting both go through this key, so each family keeps its own
    // choice.
    return "Grid" + LogKey(kind);
}

} // namespace

// Both grids are created whatever the source is, and UpdateGridMode at the end shows the one that
// fits it.
TforStatSrvFiles::TforStatSrvFiles(QWidget* owner, TCustomConnectionsConf& source)
    : QWidget(owner), source_(source), logSource_(source.LogSource()), model_(new TStatisticsTableModel(this)),
      dbModel_(new TStatisticsDbModel(this)), dbFilter_(new QSortFilterProxyModel(this)),
      stationOffset_(-GetTimeZoneBias()), info_(new TZELControlInfo(this))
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
    dxdbStat = new QTableView(this);
    dxdbStat->setObjectName("dxdbStat");
    hdrStat = new TBandedHeader(dxdbStat);
    hdrStat->setObjectName("hdrStat");
    // The banded header goes in before the connections below are made: they ask the grid for its
    // header, and would otherwise be bound to the default one that this call replaces.
    dxdbStat->setHorizontalHeader(hdrStat);
    // The grid's own filter: rows holding the text as shown, case counts.
    dbFilter_->setSourceModel(dbModel_);
    // Column -1 makes the filter look into every column, so a row stays if one of its cells holds
    // the text.
    dbFilter_->setFilterKeyColumn(-1);
    dbFilter_->setFilterCaseSensitivity(Qt::CaseSensitive);
    dxdbStat->setModel(dbFilter_);
    dxdbStat->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxdbStat->setSelectionMode(QAbstractItemView::SingleSelection);
    dxdbStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxdbStat->verticalHeader()->hide();
    dxdbStat->verticalHeader()->setDefaultSectionSize(dxdbStat->fontMetrics().height() + 6);
    dxdbStat->setContextMenuPolicy(Qt::CustomContextMenu);
    pmGrid = new QMenu(dxdbStat);
    pmGrid->setObjectName("pmGrid");
    miCopyWelf = pmGrid->addAction("Copy line to clipboard as WELF");
    connect(miCopyWelf, &QAction::triggered, this, [this] {
        // The current index belongs to the filtered view, and CopyNodeAsText wants a row of the
        // model behind it. With a filter on, the first row shown may be row 7 there.
        if (dxdbStat->isVisible() && dxdbStat->currentIndex().isValid())
            CopyNodeAsText(dbFilter_->mapToSource(dxdbStat->currentIndex()).row());
    });
    connect(dxdbStat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmGrid->popup(dxdbStat->viewport()->mapToGlobal(at)); });
    dbModel_->SetTimeDisplay(timeMode_, stationOffset_);
    connect(dxdbStat->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { BuildOrderBy(column); });
    connect(dxdbStat->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { RefreshCustomizeColumns(customize_); });
    CreateBottomPanel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(tbarStatistique);
    layout->addWidget(tbarServices);
    layout->addWidget(dxtlLog, 1);
    layout->addWidget(dxdbStat, 1);
    layout->addWidget(panBottom);
    // The analysis window presses the buttons itself.
    tbarStatistique->hide();
    tbarServices->hide();
    // Connected after setModel, since the tree gets a new selection model with its model. The
    // model's reset is needed as well: the selection is then cleared without a currentChanged
    // signal, and the explanation of a vanished row would stay.
    connect(dxtlLog->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { FocusChanged(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { FocusChanged(); });
    // Runs after all the controls exist, so that their English captions are in place to be
    // translated.
    auto* translator = new TTranslator(this);
    translator->setObjectName("transStatSrv");
    translator->Translate();
    UpdateGridMode();
}

TforStatSrvFiles::~TforStatSrvFiles() = default;

// Creates the buttons from one table and records each with its family in buttons_, through which
// the other methods check, mark and enable them. A new family needs a line in this table.
void TforStatSrvFiles::CreateToolbars()
{
    struct TDef {
        const char* Name;
        const char* Caption;
        TLog Kind;
        bool Statistics;
    };
    const TDef defs[] = {
        {"tbComptage", "&Count", tlCount, true},         {"tbStatFiltrage", "Fi&lter", tlFilterStat, true},
        {"tbTranslation", "Translati&on", tlNone, true}, {"tbHistoServer", "&Histo manager", tlServer, false},
        {"tbLogAuth", "Authe&nticate", tlAuth, false},   {"tbSystem", "&System", tlSystem, false},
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
        QToolButton* button = NewFamilyButton(bar, def.Name, def.Caption);
        bar->addWidget(button);
        // "Translati&on" has no statistics of its own.
        if (def.Kind != tlNone)
            connect(button, &QToolButton::clicked, this, [this, kind = def.Kind] { ShowStatistics(kind); });
        // The button without a family is recorded too, so it is enabled, disabled and reset
        // together with the others.
        buttons_.push_back({button, def.Kind});
    }
}

void TforStatSrvFiles::CreateBottomPanel()
{
    panBottom = new QWidget(this);
    panBottom->setObjectName("panBottom");
    butColumns = NewPanelButton(panBottom, "butColumns", "&Columns");
    std::tie(pmColumnStat, miCustomize, miReset, miBestFit, miFitToScreen) = AddColumnMenu(butColumns, "pmColumnStat");
    butPrint = NewPanelButton(panBottom, "butPrint", "&Print");
    butTime = NewPanelButton(panBottom, "butTime", "Watch time ");
    pmTimezone
        = AddTimeMenu(butTime, "pmTimezone", [this](int mode) { SetTimeDisplay(static_cast<TTimeDisplay>(mode)); });
    // Taken by position: the menu's entries must come in the order station, appliance, GMT, or the
    // ticks would stand beside the wrong times.
    const QList<QAction*> times = pmTimezone->actions();
    miStationTime = times[0];
    miFirewallTime = times[1];
    miGmtTime = times[2];
    miFirewallTime->setChecked(true);
    butFilter = NewPanelButton(panBottom, "butFilter", "F&ilter");
    butFilter->setCheckable(true);
    edFilter = NewFilterField(panBottom);
    butExpand = NewPanelButton(panBottom, "butExpand", "&Expand");
    // Stays disabled until ShowStatistics has filled the tree with groups to open.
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
    for (QWidget* widget : std::initializer_list<QWidget*>{butColumns, butPrint, butTime, butExpand, butFilter, edFilter, panPages})
        layout->addWidget(widget);
    layout->addStretch();
    layout->addWidget(labExplain);
    connect(miCustomize, &QAction::triggered, this,
            [this] { ShowCustomizeColumns(customize_, *this, this, miCustomize); });
    connect(miBestFit, &QAction::triggered, this, [this] { BestFit(); });
    connect(miReset, &QAction::triggered, this, [this] { ResetClick(); });
    // The toggled signal also comes when code sets the tick, not just on a click. BestFit and
    // LoadStatGridConfiguration therefore block the signals around setChecked.
    connect(miFitToScreen, &QAction::toggled, this, [this](bool on) { FitToScreen(on); });
    connect(butExpand, &QPushButton::clicked, this, [this] { ExpandClick(); });
    connect(butPrint, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(butFilter, &QPushButton::clicked, this, [this] { FilterClick(); });
    // The filter follows the field at each change, so clearing the field is enough to show all
    // rows again.
    connect(edFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { dbFilter_->setFilterFixedString(text); });
}

// Returns null for tlNone, although a button is stored with that kind; callers must test the
// result.
QToolButton* TforStatSrvFiles::ButtonOf(TLog kind) const
{
    for (const TButton& button : buttons_)
        if (button.Kind == kind && kind != tlNone)
            return button.Button;
    return nullptr;
}

// Without a handler the text is dropped.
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

// Chooses the grid and the controls for the present source kind and empties the tree. The choice
// is not watched, so this has to run again when the source's kind changes. Filter, time display
// and column settings belong to the database grid, and expanding belongs to the tree.
void TforStatSrvFiles::UpdateGridMode()
{
    model_->Clear();
    const bool database = source_.Kind == skDatabase;
    dxdbStat->setVisible(database);
    dxtlLog->setVisible(!database);
    butTime->setVisible(database);
    butFilter->setVisible(database);
    miCustomize->setEnabled(database);
    if (!database)
        CloseCustomizeColumns(customize_);
    miReset->setEnabled(database);
    butExpand->setVisible(!database);
}

void TforStatSrvFiles::ClearContent()
{
    dbModel_->ClearRows();
    model_->Clear();
}

// Marks the checked button in italics as out of date and loads nothing itself. ShowStatistics
// takes the marks away when a family is shown again.
void TforStatSrvFiles::MarkForRefresh()
{
    for (const TButton& button : buttons_) {
        if (!button.Button->isChecked())
            continue;
        button.Button->setProperty("refresh", true);
        button.Button->setStyleSheet("font-style: italic;");
        // A page of a QTabWidget sits in the stacked widget inside it, so the tab widget is the
        // parent's parent. The hint is shown just when this window lies in such a place and is
        // visible.
        auto* tab = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
        if (tab && isVisible()) {
            info_->SetControl(button.Button);
            info_->SetCaption(AnsiToQString(Message("Click again to refresh !!!")));
            info_->ShowInfo();
        }
    }
}

// Override cursors form a stack, so each call with true needs one with false after it, on failing
// paths as well, or the wait cursor stays.
void TforStatSrvFiles::SetWorking(bool working)
{
    if (working)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    if (onWorking_)
        onWorking_(working);
}

// Reads the raw lines of the family for the selected period. The count and filter statistics exist
// on an appliance alone, so for other sources the user is told and nothing is read. False can come
// with an empty error text, and then no status is written.
bool TforStatSrvFiles::FetchLines(TLog kind, std::vector<std::string>& lines)
{
    if (source_.Kind != skAppliance && (kind == tlCount || kind == tlFilterStat)) {
        ZelShowMessage(Message("There is no statistic log by syslog."), kMessageInformation);
        return false;
    }
    std::string error;
    if (logSource_.FetchLines(kind, selectTime_ ? selectTime_->Period() : TLogPeriod(), lines, error, {true, {}}))
        return true;
    if (!error.empty())
        Status("ReadSyslogLines: " + error);
    return false;
}

void TforStatSrvFiles::ShowStatistics(TLog kind)
{
    // While this flag is set, a click on a column's header marks the column without querying, so
    // showing a family clears it.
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
    // Set before the model is filled: FocusChanged runs on the model's reset and reads kind_ to
    // decide about the explanation.
    kind_ = kind;
    int shown = 0;
    // Raw lines can be read from an appliance while its command connection is up; the syslog files
    // need no connection. If neither this nor the database applies, the grids stay as they are and
    // shown remains 0.
    const bool lineMode = (source_.Kind == skAppliance && command_ && command_->IsConnected())
                          || source_.Kind == skSyslog;
    if (source_.Kind == skDatabase) {
        shown = ShowFromDatabase(kind);
    } else if (lineMode && HasStatisticsBuilder(kind)) {
        // Emptied first, so that the former family's figures don't stay under the new button when
        // the lines can't be read.
        model_->Clear();
        dxtlLog->hide();
        SetWorking(true);
        Status(Message("Building presentation") + " !");
        std::vector<std::string> lines;
        if (FetchLines(kind, lines)) {
            TStatisticsTable table;
            std::string error;
            source_.BeginProgress(int64_t(lines.size()));
            // An error or a stop during the build doesn't discard the table: whatever it holds by
            // then goes into the model.
            if (!BuildStatistics(kind, lines, table,
                                 [this](int64_t done, int64_t total) { return source_.StepProgress(done, total); },
                                 error))
                Status("BuildStatistics: " + error);
            source_.EndProgress();
            model_->SetTable(kind, std::move(table));
            dxtlLog->setRootIsDecorated(model_->Grouped());
            // The count is of the lines read, not of the table's rows, and the time is in whole
            // seconds: 2900 ms gives 2.
            Status("Showing " + std::to_string(lines.size()) + " lines. (Take "
                   + std::to_string(elapsed.elapsed() / 1000) + " " + Message("seconds") + ")");
        }
        SetWorking(false);
        // Expanding makes sense for these three families, and only when the tree has rows. The
        // flag and the caption start again with the new table, whose groups are closed.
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
    // Also reached when nothing could be read at all. For the two VPN families an empty result is
    // often a matter of configuration, so the user is told what produces these logs.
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
    // The caption names what the next click does, so it is chosen after expanded_ has been turned
    // round.
    const std::string caption = Message(expanded_ ? "Collapsing" : "Expanding");
    butExpand->setText(AnsiToQString(caption));
    Status(caption + " ...");
    BestFit();
    Status("");
}

// Gives the columns the widths of their contents and takes the fit-to-screen tick away, as the two
// exclude each other.
void TforStatSrvFiles::BestFit()
{
    // Without the blocker, removing the tick would call FitToScreen(false), which calls this
    // method again.
    const QSignalBlocker blocker(miFitToScreen);
    miFitToScreen->setChecked(false);
    if (source_.Kind == skDatabase) {
        dxdbStat->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        dxdbStat->horizontalHeader()->setStretchLastSection(false);
        dxdbStat->resizeColumnsToContents();
        return;
    }
    QHeaderView* header = dxtlLog->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // From the table's texts: the rows of collapsed groups count too.
    const QFontMetrics metrics = dxtlLog->fontMetrics();
    const TStatisticsTable& table = model_->Table();
    // In a grouped table the first field is shown by the group rows and has no column of its own.
    // The tree's column 0 is then the table's field 1, hence the shift in the lookups below.
    const int first = model_->Grouped() ? 1 : 0;
    // At most the first 500 rows are measured, to bound the work on long tables; a wider text
    // further down may be cut off.
    const size_t measured = std::min<size_t>(table.Rows.size(), 500);
    for (int column = 0; column < model_->columnCount(); ++column) {
        int width = header->fontMetrics().horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString());
        for (size_t row = 0; row < measured; ++row)
            if (size_t(column + first) < table.Rows[row].size())
                width = std::max(width, metrics.horizontalAdvance(StatisticsCellText(
                                            model_->Type(), column + first, table.Rows[row][size_t(column + first)])));
        // The group rows' texts stand in the first column, beside the tree's indentation.
        if (column == 0 && model_->Grouped())
            for (int group = 0; group < model_->rowCount(); ++group)
                width = std::max(width, metrics.horizontalAdvance(model_->index(group, 0).data().toString()));
        // Rows under a group stand two indentations in (the group's and the tree's own).
        const int indent = column == 0 && model_->Grouped() ? 2 * dxtlLog->indentation() : 0;
        // The 16 pixels are room beside the text. With a widest text of 80 and an indentation of
        // 20, the first column of a grouped tree gets 80 + 40 + 16 = 136 pixels, the other columns
        // no indentation.
        header->resizeSection(column, width + indent + 16);
    }
}

// Follows the menu's tick. For the tree every column is stretched to the width; the database grid
// goes through FitDatabaseGrid, which may decide against stretching.
void TforStatSrvFiles::FitToScreen(bool on)
{
    if (!on) {
        BestFit();
        return;
    }
    if (source_.Kind == skDatabase)
        FitDatabaseGrid();
    else
        dxtlLog->header()->setSectionResizeMode(QHeaderView::Stretch);
}

void TforStatSrvFiles::FitDatabaseGrid()
{
    // Stretched to the width when the contents fit in it; wider layouts
    // (the filter statistics) keep their contents readable and scroll.
    QHeaderView* header = dxdbStat->horizontalHeader();
    // Set back from a former stretch first, because stretched sections take their size from the
    // window and would not show what the contents need.
    header->setSectionResizeMode(QHeaderView::Interactive);
    dxdbStat->resizeColumnsToContents();
    int width = 0;
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            width += header->sectionSize(column);
    // Columns that need 500 pixels are stretched in a view of 640; if they need 900 they keep
    // their widths and the grid scrolls.
    if (width <= dxdbStat->viewport()->width())
        header->setSectionResizeMode(QHeaderView::Stretch);
}

// Explains the focused counter of the filter statistics by the text in the row's second field. A
// negative row, another family or a row with a single field clears the label.
void TforStatSrvFiles::FocusChanged()
{
    const int row = model_->RowOf(dxtlLog->currentIndex());
    if (kind_ == tlFilterStat && row >= 0 && model_->Table().Rows[size_t(row)].size() > 1)
        labExplain->setText(AnsiToQString(CounterDescription(model_->Table().Rows[size_t(row)][1]) + "\t"));
    else
        labExplain->clear();
}

// Describes the shown grid for printing, with a function that reads the cells on demand. That
// function refers to the models instead of copying them, so the table must be used while they live
// and before their content changes.
TGridTable TforStatSrvFiles::PrintTable() const
{
    TGridTable table;
    if (source_.Kind == skDatabase) {
        const TStatisticsDbModel& rows = *dbModel_;
        const TStatGridLayout& layout = rows.Layout();
        // Holds for each band the logical columns in printed order, to find a cell from its band
        // and its position there. If columns 0 and 2 are in band 0 and column 1 in band 1, the
        // visual order 2, 0, 1 gives {2, 0} and {1}.
        std::vector<std::vector<int>> columns(layout.Bands.size());
        for (int band = 0; band < int(layout.Bands.size()); ++band)
            table.Bands.push_back({BandCaption(layout, band), true, {}});
        // In the order the grid shows them.
        const QHeaderView* header = dxdbStat->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            const TStatColumn& column = layout.Columns[size_t(logical)];
            // Hidden columns are passed on too, marked as not shown. Leaving them out here alone
            // would shift the positions against the list of logical columns.
            table.Bands[size_t(column.Band)].Columns.push_back({column.Caption, !header->isSectionHidden(logical)});
            columns[size_t(column.Band)].push_back(logical);
        }
        const QSortFilterProxyModel& shown = *dbFilter_;
        // Counts the rows the filter lets through, so the print holds what the grid shows.
        table.RowCount = shown.rowCount();
        table.Cell = [&rows, &shown, columns = std::move(columns)](int row, int band, int column) {
            const int source = shown.mapToSource(shown.index(row, 0)).row();
            return rows.Look(source, columns[size_t(band)][size_t(column)]).Text;
        };
        return table;
    }
    const TStatisticsTableModel& model = *model_;
    // The tree is printed flat: one band named after the family, with every field as a column,
    // also the one the group rows show on screen.
    TGridBand band{LogDisplayName(kind_), true, {}};
    for (const TStatisticsColumn& column : model.Table().Columns)
        band.Columns.push_back({column.Caption, true});
    table.Bands.push_back(std::move(band));
    table.RowCount = int(model.Table().Rows.size());
    table.Cell = [&model](int row, int, int column) {
        const std::vector<std::string>& cells = model.Table().Rows[size_t(row)];
        // A row may have fewer cells than the table has columns; the missing ones print empty.
        return size_t(column) < cells.size() ? StatisticsCellText(model.Type(), column, cells[size_t(column)])
                                             : QString();
    };
    return table;
}

void TforStatSrvFiles::PrintClick()
{
    TdmPrintGrid printing(this);
    const QDateTime start = selectTime_ ? selectTime_->PeriodStart() : QDateTime();
    const QDateTime end = selectTime_ ? selectTime_->PeriodEnd() : QDateTime();
    // An error in printing ends as a status text, since an exception must not leave a slot called
    // by Qt. Without a time selector the start and end passed on are null.
    try {
        printing.PrintTcxGrid(source_.Database().ApplianceIdentifier(), source_.Database().SelectedAppliances(),
                              start.date(), start.time(), end.date(), end.time(), kind_, PrintTable(),
                              source_.Session());
    } catch (const std::exception& error) {
        Status(std::string("PrintClick(): ") + error.what());
    }
}

// Shows a family from the database and returns its number of rows, 0 when no firewall is selected,
// the family has no built-in layout or the query fails. The rows are first opened with the
// built-in layout, and a stored layout is then laid over them.
int TforStatSrvFiles::ShowFromDatabase(TLog kind)
{
    if (selectTime_)
        selectTime_->CheckLastLinesForDatabase();
    // Has to come before the new rows: the grid still holds the former family's widths, order and
    // hidden columns, which would be lost once its content is replaced.
    if (layoutKind_ != tlNone)
        SaveStatGridConfiguration(layoutKind_);
    kind_ = kind;
    SetWorking(true);
    dbModel_->ClearRows();
    QElapsedTimer elapsed;
    elapsed.start();
    int records = 0;
    if (source_.Database().SelectedCount() == 0) {
        ZelShowMessage(Message("Please, choose a firewall in the Collector list."), kMessageInformation);
    } else if (const std::optional<TStatGridLayout> layout = BuiltInStatLayout(kind)) {
        // The rows come in the order of the date and time columns, as their marks show.
        sorted_.clear();
        for (const TStatColumn& column : layout->Columns)
            if (SameText(column.Field, "date") || SameText(column.Field, "time"))
                sorted_.push_back({column.Field, false});
        records = OpenRows(kind, *layout);
        LoadStatGridConfiguration(kind);
        Status("Showing " + std::to_string(records) + " lines. (Take " + std::to_string(elapsed.elapsed() / 1000) +
               " " + Message("seconds") + ")");
    }
    // The working state ends on every branch above, and the sort marks are set after the layout is
    // loaded, because they go by the column positions it brings.
    SetWorking(false);
    ShowSorting();
    return records;
}

// Queries one row set with the layout's fields in the order of sorted_. A negative result is
// reported and returned as 0, so the caller can use the number as a count; the content is replaced
// in that case as well.
int TforStatSrvFiles::OpenRows(TLog kind, TStatGridLayout layout)
{
    std::vector<std::string> fields;
    for (const TStatColumn& column : layout.Columns)
        fields.push_back(column.Field);
    const QDateTime start = selectTime_ ? selectTime_->PeriodStart() : QDateTime();
    const QDateTime end = selectTime_ ? selectTime_->PeriodEnd() : QDateTime();
    TStatRows rows;
    const int records = source_.Database().OpenStatRows(kind, start, end, fields, sorted_, rows);
    if (records < 0)
        Status("OpenRelLogData: " + source_.Database().LastError());
    dbModel_->SetContent(kind, std::move(layout), std::move(rows));
    return std::max(records, 0);
}

// Puts the family's stored layout on the rows already in the model, without another query. If
// there is none, the grid and layoutKind_ stay as they are.
void TforStatSrvFiles::LoadStatGridConfiguration(TLog kind)
{
    try {
        std::optional<TStatGridLayout> layout = LoadStatLayout(kind);
        if (!layout)
            return;
        // Taken out before SetContent replaces the content they belong to. The rows carry their
        // own field names, so the layout may list its columns in another order.
        TStatRows rows = dbModel_->Rows();
        dbModel_->SetContent(kind, *layout, std::move(rows));
        QHeaderView* header = dxdbStat->horizontalHeader();
        for (int column = 0; column < int(layout->Columns.size()); ++column) {
            const TStatColumn& shown = layout->Columns[size_t(column)];
            header->setSectionHidden(column, !shown.Shown);
            // The stored layout already lists the columns as they are to be seen, so each logical
            // column goes back to its own position. From left to right, the columns up to this one
            // are in place after each step, whatever was dragged before.
            header->moveSection(header->visualIndex(column), column);
        }
        ShowBands();
        const bool fit = source_.Configuration().GetFitToScreen(FitSetting(kind));
        {
            // Otherwise the new tick would run FitToScreen, and through it BestFit, before the
            // stored widths are applied.
            const QSignalBlocker blocker(miFitToScreen);
            miFitToScreen->setChecked(fit);
        }
        if (fit) {
            FitDatabaseGrid();
        } else {
            header->setSectionResizeMode(QHeaderView::Interactive);
            // Every column gets the width of its contents first, then the stored width where there
            // is one. SaveStatGridConfiguration stores 0 for hidden columns and for a fitted grid,
            // so 0 here means keep the width of the contents.
            dxdbStat->resizeColumnsToContents();
            for (int column = 0; column < int(layout->Columns.size()); ++column)
                if (layout->Columns[size_t(column)].Width > 0)
                    header->resizeSection(column, layout->Columns[size_t(column)].Width);
        }
        // Set at the end, once the grid really has this family's layout, as later saves go under
        // this kind.
        layoutKind_ = kind;
        RefreshCustomizeColumns(customize_);
    } catch (const std::exception& error) {
        Status("LoadStatGridConfiguration(): " + ExceptionText(error));
    }
}

// Stores the columns in visual order with their visibility and width, and the fit setting beside
// them. It writes nothing when the model's layout is of another kind or has no columns, so one
// family's columns are not saved under another's name.
void TforStatSrvFiles::SaveStatGridConfiguration(TLog kind)
{
    try {
        TStatGridLayout layout = dbModel_->Layout();
        if (layout.Kind != kind || layout.Columns.empty())
            return;
        const QHeaderView* header = dxdbStat->horizontalHeader();
        const bool fitted = miFitToScreen->isChecked();
        std::vector<TStatColumn> ordered;
        // If the user dragged column 2 to the front, the stored list reads 2, 0, 1, and the next
        // load numbers these columns 0, 1, 2.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            TStatColumn column = layout.Columns[size_t(logical)];
            column.Shown = !header->isSectionHidden(logical);
            // Widths that come from stretching are not the user's own, and a hidden column has
            // none, so 0 is stored for both.
            column.Width = fitted || !column.Shown ? 0 : header->sectionSize(logical);
            ordered.push_back(std::move(column));
        }
        layout.Columns = std::move(ordered);
        SaveStatLayout(layout);
        source_.Configuration().SetFitToScreen(FitSetting(kind), fitted);
    } catch (const std::exception& error) {
        Status("SaveStatGridConfiguration(): " + ExceptionText(error));
    }
}

// Gives the customizing window the bands with their columns in visual order. A band counts as
// shown as soon as one of its columns is.
std::vector<TCustomizableGrid::TBand> TforStatSrvFiles::CustomizeBands() const
{
    const TStatGridLayout& layout = dbModel_->Layout();
    std::vector<TBand> bands;
    for (int band = 0; band < int(layout.Bands.size()); ++band)
        bands.push_back({BandCaption(layout, band), false, {}});
    const QHeaderView* header = dxdbStat->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // The header may have more sections than the layout has columns; the extra ones belong to
        // no band and are left out.
        if (size_t(logical) >= layout.Columns.size())
            continue;
        const TStatColumn& column = layout.Columns[size_t(logical)];
        const bool shown = !header->isSectionHidden(logical);
        TBand& band = bands[size_t(column.Band)];
        band.Columns.push_back({column.Name, column.Caption, shown});
        band.Shown = band.Shown || shown;
    }
    return bands;
}

void TforStatSrvFiles::SetColumnShown(const std::string& name, bool shown)
{
    const auto& columns = dbModel_->Layout().Columns;
    for (size_t column = 0; column < columns.size(); ++column)
        if (columns[column].Name == name)
            ColumnsShown({int(column)}, shown);
}

// Collects the whole band first, so that the grid is fitted and the layout saved once instead of
// for each column.
void TforStatSrvFiles::SetBandShown(int band, bool shown)
{
    std::vector<int> inBand;
    const auto& columns = dbModel_->Layout().Columns;
    for (size_t column = 0; column < columns.size(); ++column)
        if (columns[column].Band == band)
            inBand.push_back(int(column));
    ColumnsShown(inBand, shown);
}

// The common end of showing or hiding columns: changes the header, adapts the widths, then saves
// and refreshes the customizing window. The numbers are logical columns; an empty list changes and
// saves nothing.
void TforStatSrvFiles::ColumnsShown(const std::vector<int>& columns, bool shown)
{
    if (columns.empty())
        return;
    QHeaderView* header = dxdbStat->horizontalHeader();
    for (int column : columns) {
        header->setSectionHidden(column, !shown);
        // A hidden column has no stored width, so when it appears it gets that of its contents. In
        // a fitted grid this is left to FitDatabaseGrid, which runs once after all the columns.
        if (shown && !miFitToScreen->isChecked())
            dxdbStat->resizeColumnToContents(column);
    }
    if (miFitToScreen->isChecked())
        FitDatabaseGrid();
    // Saved after the fit, so that the stored widths are the ones the grid ends up with.
    SaveStatGridConfiguration(layoutKind_);
    RefreshCustomizeColumns(customize_);
}

void TforStatSrvFiles::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    RefreshCustomizeColumns(customize_);
}

void TforStatSrvFiles::ResetColumns()
{
    // The argument is worked out first: the stored layouts are reset, and the kind this returns is
    // then loaded into the grid.
    LoadStatGridConfiguration(ResetStatLayouts());
}

void TforStatSrvFiles::ResetClick()
{
    if (!ZelConfirm(Message("Are you sure to reset columns configuration") + " ?", kMessageInformation))
        return;
    // Comes before the family is shown again, because ShowFromDatabase begins by saving the layout
    // it finds in the grid.
    ResetColumns();
    if (kind_ != tlNone)
        ShowStatistics(kind_);
}

// Sorts by the clicked column alone, replacing any former order. A column not yet marked starts
// ascending, and each further click turns it round.
void TforStatSrvFiles::BuildOrderBy(int column)
{
    const TStatGridLayout& layout = dbModel_->Layout();
    if (column < 0 || size_t(column) >= layout.Columns.size())
        return;
    const std::string field = layout.Columns[size_t(column)].Field;
    const auto marked = std::find_if(sorted_.begin(), sorted_.end(),
                                     [&field](const TSortColumn& sorted) { return SameText(sorted.Field, field); });
    // Read before sorted_ is replaced, as the iterator points into it. An ascending column gives
    // true, which becomes the new Descending flag; an unmarked or descending one gives false.
    const bool wasAscending = marked != sorted_.end() && !marked->Descending;
    sorted_ = {{field, wasAscending}};
    ShowSorting();
    TdmCustomBddFwLogs& database = source_.Database();
    // The mark alone changes when the rows can't be queried again or there are none to sort.
    if (!database.IsConnected() || source_.PageChanged || kind_ == tlNone || dbModel_->rowCount() == 0)
        return;
    const QDateTime start = selectTime_ ? selectTime_->PeriodStart() : QDateTime();
    const QDateTime end = selectTime_ ? selectTime_->PeriodEnd() : QDateTime();
    // Queries the fields the present rows have, so the new rows fit the layout that is kept.
    std::vector<std::string> fields = dbModel_->Rows().Fields;
    TStatRows rows;
    if (database.OpenStatRows(kind_, start, end, fields, sorted_, rows) < 0) {
        Status("ApplyOrderBy: " + database.LastError());
        return;
    }
    // A copy, because layout refers to the model's own layout, which SetContent replaces.
    TStatGridLayout kept = layout;
    dbModel_->SetContent(kind_, std::move(kept), std::move(rows));
}

void TforStatSrvFiles::ShowBands()
{
    const TStatGridLayout& layout = dbModel_->Layout();
    std::vector<int> bands;
    // One band number per logical column. The header gets the numbers and the captions together,
    // so they have to come from the same layout.
    for (const TStatColumn& column : layout.Columns)
        bands.push_back(column.Band);
    std::vector<QString> captions;
    for (int band = 0; band < int(layout.Bands.size()); ++band)
        captions.push_back(AnsiToQString(BandCaption(layout, band)));
    hdrStat->SetBands(std::move(bands), std::move(captions));
}

void TforStatSrvFiles::ShowSorting()
{
    const std::vector<TStatColumn>& columns = dbModel_->Layout().Columns;
    std::vector<std::pair<int, Qt::SortOrder>> marks;
    // Matched by field name, since a column's number differs from one layout to another. The marks
    // follow the order of sorted_, and a sorted field without a column gets none.
    for (const TSortColumn& sorted : sorted_)
        for (size_t column = 0; column < columns.size(); ++column)
            if (SameText(columns[column].Field, sorted.Field))
                marks.emplace_back(int(column), sorted.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    hdrStat->SetSorting(std::move(marks));
}

// Takes a row of the unfiltered model, not of the view. The fields follow the layout's own order
// and include hidden columns; columns dragged since the layout was loaded don't change it.
void TforStatSrvFiles::CopyNodeAsText(int row)
{
    const TStatRows& rows = dbModel_->Rows();
    std::vector<std::string> fields;
    for (const TStatColumn& column : dbModel_->Layout().Columns)
        fields.push_back(column.Field);
    // A field that is not among the rows, whose Text entry is false or that has no value is passed
    // on as an empty string.
    const std::string text = RowAsWelf(fields, [&rows, row](std::string_view field) {
        for (size_t column = 0; column < rows.Fields.size(); ++column)
            if (SameText(rows.Fields[column], field))
                return rows.Text[column] ? rows.Value(row, field).value_or(std::string()) : std::string();
        return std::string();
    });
    // The appliance's texts in UTF-8 keep their characters.
    if (!text.empty())
        QGuiApplication::clipboard()->setText(DecodeUtf8Text(text));
}

// The three ticks are set here together, so that exactly one stays on whatever entry was chosen.
// The change is one of display: the model gets the mode and no rows are read again.
void TforStatSrvFiles::SetTimeDisplay(TTimeDisplay mode)
{
    timeMode_ = mode;
    miStationTime->setChecked(mode == tdStation);
    miFirewallTime->setChecked(mode == tdAppliance);
    miGmtTime->setChecked(mode == tdGmt);
    dbModel_->SetTimeDisplay(timeMode_, stationOffset_);
}

// Closing the filter clears its field, which through textChanged also lifts the filter from the
// grid; hiding the field alone would leave rows missing without a visible reason.
void TforStatSrvFiles::FilterClick()
{
    const bool active = butFilter->isChecked();
    QFont font = butFilter->font();
    font.setBold(active);
    butFilter->setFont(font);
    edFilter->setVisible(active);
    if (active)
        edFilter->setFocus();
    else
        edFilter->clear();
}
