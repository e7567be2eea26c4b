/*
 * A widget that shows firewall and proxy log lines in a grid, with buttons to filter, page, total,
 * export and print them. Rows pass from the source's data set through the log model, the text
 * filter and the grouping model to the grid, while totals, export and print read the filtered rows
 * and map them back to data set rows. The kind of source (appliance, database or other) and the
 * current log type decide which buttons, pages and time settings apply. SetBusy takes the rows out
 * of the model during a load and puts them back with fresh view settings, and the wait form stays
 * a single one however often its text changes.
 */
#include "logdesk/views/FGridFiles.h"

#include "logdesk/views/BandedHeader.h"
#include "logdesk/views/FCustomizeColumns.h"
#include "logdesk/views/GridControls.h"
#include "logdesk/views/GridFooter.h"
#include "logdesk/views/GroupPanel.h"
#include "logdesk/views/LogGridView.h"
#include "logdesk/views/LogCellDelegate.h"
#include "logdesk/views/dmPrinting.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogGroupModel.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/ProtoClient.h"
#include "commonlib/ZelConfig.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelUtils.h"
#include "compo/FNewWaitForm.h"
#include "compo/Translator.h"
#include "compo/ZELControlInfo.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogTableModel.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <strings.h>

namespace {

// Where a toolbar button is shown.
enum class TButtonGroup { Firewall, Proxy, Always };

const std::string& Message(std::string_view english)
{
    return TdmLogdeskTraduction::Message(english);
}

} // namespace

// One toolbar button with what it opens. The action is kept next to the button because a widget
// placed in a QToolBar is shown and hidden through the action that addWidget returned, not through
// the widget itself.
struct TforSimpleFiles::TButton {
    QToolButton* Button;
    QAction* Action; // the toolbar's action of the button: its visibility
    TLog Type; // tlNone: no action
    TButtonGroup Group;
};

// The order of the steps matters: the toolbar, grid, header and bottom panel must exist before the
// layouts are applied and before SetToolbarMode and SetTimeMode, which walk the buttons and the
// time menu.
TforSimpleFiles::TforSimpleFiles(QWidget* owner, TCustomConnectionsConf& source)
    : QWidget(owner)
    , source_(source)
    , model_(new TLogTableModel(this))
    , filterModel_(new QSortFilterProxyModel(this))
    , groupModel_(new TLogGroupModel(this))
    , info_(new TZELControlInfo(this))
    , logSource_(source.LogSource())
{
    setObjectName("forSimpleFiles");
    logSource_.SetOnStatus([this](const std::string& text) { Status(text); });
    logSource_.SetOnWait([this](const std::string& text) { ShowWait(text); });
    logSource_.SetTranslate([](std::string_view english) { return Message(english); });
    setWindowTitle("Files");
    CreateToolbar();
    panGroup = new TGroupPanel(this);
    connect(panGroup, &TGroupPanel::ColumnDropped, this,
            [this](const QString& field, int level) { GroupByColumn(field.toStdString(), level); });
    connect(panGroup, &TGroupPanel::LevelRemoved, this,
            [this](const QString& field) { UngroupColumn(field.toStdString()); });
    dbgAnalyse = new TLogGridView(this);
    dbgAnalyse->setObjectName("dbgAnalyse");
    hdrAnalyse = new TBandedHeader(dbgAnalyse);
    hdrAnalyse->setObjectName("hdrAnalyse");
    // The banded header has to be in place before the later horizontalHeader() calls, or the
    // section size, clickability and signals would be set up on the header it replaces.
    dbgAnalyse->setHorizontalHeader(hdrAnalyse);
    filterModel_->setSourceModel(model_);
    // Column -1 makes the proxy look for the text in every column instead of just one.
    filterModel_->setFilterKeyColumn(-1);
    filterModel_->setFilterCaseSensitivity(Qt::CaseSensitive);
    // Grouping sits on top of the filter, so groups are built from rows that passed it. Grid row
    // numbers are therefore not data set row numbers, and code that reads values must map them
    // back.
    groupModel_->setSourceModel(filterModel_);
    dbgAnalyse->setModel(groupModel_);
    // A view does not take ownership of its delegate, so the grid is made its parent to have it
    // deleted with the grid.
    dbgAnalyse->setItemDelegate(new TLogCellDelegate(dbgAnalyse));
    dbgAnalyse->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgAnalyse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgAnalyse->setAlternatingRowColors(true);
    dbgAnalyse->setWordWrap(false);
    dbgAnalyse->verticalHeader()->hide();
    // Row height follows the font with 6 pixels to spare: a font 15 pixels high gives rows of 21.
    dbgAnalyse->verticalHeader()->setDefaultSectionSize(dbgAnalyse->fontMetrics().height() + 6);
    dbgAnalyse->horizontalHeader()->setDefaultSectionSize(110);
    // The mouse events of a scroll area arrive at its viewport, so a filter on the grid itself
    // would miss them.
    dbgAnalyse->viewport()->installEventFilter(this);
    footAnalyse = new TGridFooter(dbgAnalyse, this);
    footAnalyse->hide();
    CreateBottomPanel();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(tbarFiles);
    layout->addWidget(panGroup);
    layout->addWidget(dbgAnalyse, 1);
    layout->addWidget(footAnalyse);
    layout->addWidget(panBottom);
    tbarFiles->hide(); // the analysis window chooses the family
    ApplyDefaultLayouts(false);
    LoadGridConfiguration(tlNone);
    CreateRowMenu();
    // A header emits sectionClicked only while its sections are clickable. The header signals are
    // connected after the stored layout is loaded, so moves and resizes made by loading do not
    // reach ColumnMoved and ColumnLayoutChanged.
    dbgAnalyse->horizontalHeader()->setSectionsClickable(true);
    connect(dbgAnalyse->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ColumnClick(column); });
    connect(dbgAnalyse->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int logical, int, int position) { ColumnMoved(logical, position); });
    connect(dbgAnalyse->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ColumnLayoutChanged(); });
    connect(hdrAnalyse, &TBandedHeader::ColumnDraggedOut, this, [this](int logical) { DragColumn(logical); });

    transFiles = new TTranslator(this);
    transFiles->setObjectName("transFiles");
    transFiles->Translate();
    panGroup->SetHint(AnsiToQString(transFiles->TranslateText("Drag a column header here to group by that column")));
    // Kept with the sign turned round, so a bias of -60 is stored as 60. It must be set before
    // SetTimeMode below, which copies it into the model's view through UpdateModelView.
    stationOffset_ = -GetTimeZoneBias();
    SetToolbarMode(true);
    SetTimeMode(tmAppliance);
    collector_ = TProtoClient::ForSettings(source_.Configuration());
    collector_->SetOnAnswer([this](int kind, const std::string& reply) { HandleCollectorReply(kind, reply); });
    connect(butLoad, &QPushButton::clicked, this, [this] { butLoadClick(); });
    // Nothing to export or print before a family is shown.
    UpdateCommandButtons();
}

// Defined here because buttons_ holds TButton, which is only complete in this file.
TforSimpleFiles::~TforSimpleFiles() = default;

// Builds the buttons from a table and records each in buttons_, which the visibility, enabling and
// refresh-mark methods walk later. A new family needs a row here and a TLog value.
void TforSimpleFiles::CreateToolbar()
{
    tbarFiles = new QToolBar(this);
    tbarFiles->setObjectName("tbarFiles");
    tbarFiles->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct TDef {
        const char* Name;
        const char* Caption;
        TLog Type;
        TButtonGroup Group;
    };
    const TDef defs[] = {
        {"tbAlarme", "Alar&ms", tlAlarm, TButtonGroup::Firewall},
        {"tbConnexion", "&Connections", tlConnection, TButtonGroup::Firewall},
        {"tbFiltrage", "Filter&s", tlFilter, TButtonGroup::Firewall},
        {"tbImportedWelfFile", "WE&LF file", tlLoadedFile, TButtonGroup::Firewall},
        {"tbSmtp", "&Mails (SMTP)", tlSMTP, TButtonGroup::Proxy},
        {"tbPop3", "Mails (POP3)", tlPop, TButtonGroup::Proxy},
        {"tbWeb", "We&b", tlNone, TButtonGroup::Proxy},
        {"tbPlugin", "&Plugin", tlNone, TButtonGroup::Proxy},
        {"tbPvm", "Pvm", tlPvm, TButtonGroup::Always},
        {"tbFTP", "FTP", tlFTP, TButtonGroup::Always},
        {"tbSSL", "SSL", tlSSL, TButtonGroup::Always},
        {"tbWebClipp", "Web", tlWebClipp, TButtonGroup::Always},
        {"tbPluginClipp", "Plugin", tlPluginClipp, TButtonGroup::Always},
    };
    for (const TDef& def : defs) {
        QToolButton* button = NewFamilyButton(tbarFiles, def.Name, def.Caption);
        QAction* action = tbarFiles->addWidget(button);
        // Rows with tlNone, the proxy "We&b" and "&Plugin" buttons, get no click handler. The type
        // is captured by value because def does not outlive the loop.
        if (def.Type != tlNone)
            connect(button, &QToolButton::clicked, this, [this, type = def.Type] { ShowLogType(type); });
        buttons_.push_back({button, action, def.Type, def.Group});
    }
}

// Builds the button row under the grid with its menus and page selector. The handlers are
// connected to clicked and triggered, which setChecked does not emit, so code that changes a tick
// must also call the handler if it wants its effect.
void TforSimpleFiles::CreateBottomPanel()
{
    panBottom = new QWidget(this);
    panBottom->setObjectName("panBottom");
    butFilter = NewPanelButton(panBottom, "butFilter", "Filt&er");
    butFilter->setCheckable(true);
    edFilter = NewFilterField(panBottom);
    butColumns = NewPanelButton(panBottom, "butColumns", "&Columns");
    butLoad = NewPanelButton(panBottom, "butLoad", "&Import WELF file");
    butExport = NewPanelButton(panBottom, "butExport", "Export...");
    butTime = NewPanelButton(panBottom, "butTime", "Watch time ");
    butPrint = NewPanelButton(panBottom, "butPrint", "&Print ...");
    for (QPushButton* button : {butExport, butPrint})
        button->setEnabled(false);
    connect(butExport, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(butPrint, &QPushButton::clicked, this, [this] { PrintClick(); });
    std::tie(pmColumns, miCustomize, miReset, miBestFit, miFitToScreen) = AddColumnMenu(butColumns, "pmColumns");
    miTotalization = pmColumns->addAction("&Totalization");
    miTotalization->setObjectName("miTotalization");
    miTotalization->setCheckable(true);
    connect(miCustomize, &QAction::triggered, this, [this] { CustomizeClick(); });
    connect(miReset, &QAction::triggered, this, [this] { ResetLayouts(); });
    connect(miBestFit, &QAction::triggered, this, [this] {
        // Unticking does not emit triggered, so the handler of miFitToScreen does not run here and
        // the columns are fitted and saved only once.
        miFitToScreen->setChecked(false);
        BestFitColumns();
        SaveGridConfiguration(logType_);
    });
    connect(miFitToScreen, &QAction::triggered, this, [this] {
        BestFitColumns();
        SaveGridConfiguration(logType_);
    });
    connect(miTotalization, &QAction::triggered, this, [this] { TotalizationClick(); });

    pmTime = AddTimeMenu(butTime, "pmTime", [this](int mode) { SetTimeMode(static_cast<TTimeMode>(mode)); });

    panPage = new QWidget(panBottom);
    panPage->setObjectName("panPage");
    labPage = new QLabel(panPage);
    labPage->setObjectName("labPage");
    sePage = new QSpinBox(panPage);
    sePage->setObjectName("sePage");
    sePage->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Without this, typing 12 would report page 1 and then page 12, and PageClick would load both.
    sePage->setKeyboardTracking(false);
    auto* pageLayout = new QHBoxLayout(panPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(labPage);
    pageLayout->addWidget(sePage);
    panPage->hide();

    auto* layout = new QHBoxLayout(panBottom);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(butFilter);
    layout->addWidget(edFilter);
    layout->addWidget(butColumns);
    layout->addWidget(butLoad);
    layout->addWidget(butExport);
    layout->addWidget(butTime);
    layout->addWidget(butPrint);
    layout->addStretch();
    layout->addWidget(panPage);

    // Bound to the click alone: UpdateCommandButtons unticks the button in code and then calls
    // FilterClick itself.
    connect(butFilter, &QPushButton::clicked, this, [this] { FilterClick(); });
    connect(edFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        {
            // The filter would tell each run of rows it takes out or lets in
            // apart, and the grouped rows would be made again for each: they
            // learn of the new rows once.
            const QSignalBlocker quiet(filterModel_);
            filterModel_->setFilterFixedString(text);
        }
        // Sent with signals on again: this is the one notice from which the grouping model learns
        // that the set of rows has changed. The totals are worked out after it, since they cover
        // only the rows that pass the filter.
        filterModel_->invalidate();
        ApplyDataOptions();
    });
    connect(sePage, &QSpinBox::valueChanged, this, [this](int value) { PageClick(value); });
}

// Returns null for tlNone, which marks buttons without a type of their own, and for a type that
// has no button.
QToolButton* TforSimpleFiles::ButtonOf(TLog type) const
{
    for (const TButton& button : buttons_)
        if (button.Type == type && type != tlNone)
            return button.Button;
    return nullptr;
}

void TforSimpleFiles::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show sets up the empty view; later ones, such as coming back to the tab, keep
    // the rows on display.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    ShowLogType(tlNone);
    UpdatePagePanel();
}

void TforSimpleFiles::Status(const std::string& text)
{
    if (onStatus_)
        onStatus_(text);
}

// Shows either the firewall or the proxy group and leaves the Always group untouched. With
// firewallMode false, a proxy button compares false with false and is shown, while a firewall
// button compares true with false and is hidden.
void TforSimpleFiles::SetToolbarMode(bool firewallMode)
{
    for (const TButton& button : buttons_)
        if (button.Group != TButtonGroup::Always)
            button.Action->setVisible((button.Group == TButtonGroup::Firewall) == firewallMode);
}

void TforSimpleFiles::EnableToolbar(bool enabled)
{
    tbarFiles->setEnabled(enabled);
    for (const TButton& button : buttons_)
        button.Button->setEnabled(enabled);
    // The bottom buttons do not follow the enabled argument: they are set again from the source
    // kind and the rows present.
    UpdateCommandButtons();
}

// Must be called after the data set or the source kind changes, since it derives the button states
// from both. Export and Print look at the unfiltered row count, so they stay enabled when the
// filter hides every row.
void TforSimpleFiles::UpdateCommandButtons()
{
    // The grid's own filter is off for the database source, whose requests
    // apply the filter of the period selector.
    const bool database = source_.Kind == skDatabase;
    const bool rows = model_->DataSet() && model_->DataSet()->RowCount() > 0;
    butExport->setEnabled(rows);
    butPrint->setEnabled(rows);
    butLoad->setEnabled(database);
    butFilter->setVisible(!database);
    if (database && butFilter->isChecked()) {
        butFilter->setChecked(false);
        // Hiding the button is not enough: FilterClick empties the field, which takes the text
        // filter off the rows. Otherwise a filter would go on working with no visible sign of it.
        FilterClick();
    }
    UpdatePagePanel();
}

// The page selector appears only if paging is on in the options, the source is an appliance, the
// current type has more than one page and the period selector is not set to last lines. Without a
// period selector the last condition counts as met.
void TforSimpleFiles::UpdatePagePanel()
{
    const bool shown = source_.Configuration().Read(TLogdeskFlag::ByPage) && source_.Kind == skAppliance
                       && pages_.PageCount(logType_) > 1 && !(selectTime_ && selectTime_->IsLastLines());
    panPage->setVisible(shown);
    if (!shown)
        return;
    // Changing the range or the value would otherwise emit valueChanged and start a page load
    // through PageClick.
    const QSignalBlocker blocker(sePage);
    // The range goes first because setValue clamps to it: moving from 3 pages to 7 with page 5
    // current, the value set first would end up as 3.
    sePage->setRange(1, pages_.PageCount(logType_));
    sePage->setValue(pages_.CurrentPage(logType_));
    labPage->setText(QString::fromStdString(pages_.Text(logType_)));
}

// Moves to another page by announcing the move, reloading the current type and then closing the
// move. If BeginPageMove refuses, nothing is reloaded.
void TforSimpleFiles::PageClick(int value)
{
    // Read before the move begins, so that EndPageMove is given the page to return to.
    const int before = pages_.CurrentPage(logType_);
    if (!logSource_.BeginPageMove(logType_, value))
        return;
    UpdatePagePanel();
    ShowLogType(logType_);
    if (logSource_.EndPageMove(logType_, before))
        UpdatePagePanel(); // the move was cancelled: the page shown before stays
}

// Clearing the field emits textChanged, whose handler removes the filter and recounts the totals.
// A hidden field therefore never leaves a filter behind.
void TforSimpleFiles::FilterClick()
{
    const bool active = butFilter->isChecked();
    QFont font = butFilter->font();
    font.setBold(active);
    butFilter->setFont(font);
    edFilter->setVisible(active);
    if (!active)
        edFilter->clear();
    else
        edFilter->setFocus();
}

void TforSimpleFiles::SetTimeMode(TTimeMode mode)
{
    timeMode_ = mode;
    // The menu entries carry their mode as data; ticking by comparison leaves only the entries of
    // the chosen mode ticked.
    for (QAction* action : pmTime->actions())
        action->setChecked(action->data().toInt() == mode);
    UpdateModelView();
}

// Builds the model's view settings from scratch, so a value that does not apply falls back to its
// default instead of staying from the former source. Call it after a change of log type, time mode
// or source.
void TforSimpleFiles::UpdateModelView()
{
    TLogTableModel::TView view;
    view.Type = logType_;
    // A plain cast: TTimeMode and TTimeDisplay must keep the same numeric values for the same
    // modes.
    view.TimeMode = static_cast<TTimeDisplay>(timeMode_);
    view.StationOffset = stationOffset_;
    view.DatabaseSource = source_.Kind == skDatabase;
    if (source_.Kind == skAppliance && !source_.TimeZoneOffset().empty())
        view.ApplianceOffset = TimeOffsetToMinutes(source_.TimeZoneOffset());
    if (const TFirewallSession* session = source_.Session())
        view.ApplianceName = session->Name;
    model_->SetView(std::move(view));
}

// Marks the ticked button in italics and notes that a reload is due. reloadNeeded_ is set even if
// no button is ticked, so the next display can still tell that its rows are out of date.
void TforSimpleFiles::MarkForRefresh()
{
    QToolButton* pressed = nullptr;
    for (const TButton& button : buttons_)
        if (button.Button->isChecked())
            pressed = button.Button;
    if (pressed) {
        pressed->setProperty("refresh", true);
        pressed->setStyleSheet("font-style: italic;");
        // QTabWidget keeps its pages in an inner stacked widget, so the tab control is the
        // grandparent. The hint is left out if this widget sits elsewhere or is not visible.
        auto* tab = qobject_cast<QTabWidget*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
        if (tab && isVisible()) {
            info_->SetControl(pressed);
            info_->SetCaption(AnsiToQString(Message("Click again to refresh !!!")));
            info_->ShowInfo();
        }
    }
    reloadNeeded_ = true;
}

// Resets the look of the buttons only; reloadNeeded_ keeps its value.
void TforSimpleFiles::ClearRefreshMarks()
{
    for (const TButton& button : buttons_) {
        button.Button->setProperty("refresh", false);
        button.Button->setStyleSheet({});
    }
}

// Describes the grid for export and printing: bands with their columns, hidden ones included but
// flagged, and a function that fetches a cell's text on demand. Rows are the filtered ones without
// group rows. The function reads the live models through this, so the table must not outlive the
// widget or a change of the rows.
TGridTable TforSimpleFiles::GridTable() const
{
    TGridTable table;
    std::vector<std::vector<int>> fields(kLogBandCount);
    for (int band = 0; band < kLogBandCount; ++band)
        table.Bands.push_back({TranslateResourceString(LogBandCaptions()[size_t(band)]), layout_.BandShown[size_t(band)], {}});
    for (const TLogColumnLayout& column : layout_.Columns) {
        // The result is used as an index into LogFields(), so the layout may name only known
        // fields.
        const int field = LogFieldIndex(column.Field);
        table.Bands[size_t(column.Band)].Columns.push_back({LogFields()[size_t(field)].Caption, column.Shown});
        // Filled in step with the band's Columns, so the same band and column numbers find both
        // the caption here and the field in Cell.
        fields[size_t(column.Band)].push_back(field);
    }
    table.RowCount = filterModel_->rowCount();
    table.Cell = [this, fields = std::move(fields)](int row, int band, int column) {
        // Translates a filtered row into a data set row: if rows 2, 5 and 9 pass the filter, row 1
        // reads data set row 5.
        const int source = filterModel_->mapToSource(filterModel_->index(row, 0)).row();
        return model_->Look(source, fields[size_t(band)][size_t(column)]).ShownText();
    };
    return table;
}

// Gives the filter and grouping lines that go with an export. Text in the field counts only while
// the filter button is ticked. Grouping by one column captioned "Source" gives "Groups Columns =>
// Source; ", and no grouping gives "Groups Columns => None", both before translation.
TExportHeader TforSimpleFiles::ExportHeader() const
{
    const QString filter = butFilter->isChecked() ? edFilter->text() : QString();
    std::string groups = Message("Groups Columns") + " =>";
    for (const std::string& field : layout_.Grouped)
        groups += " " + std::string(LogFields()[size_t(LogFieldIndex(field))].Caption) + "; ";
    if (layout_.Grouped.empty())
        groups += " " + Message("None");
    return {std::string(), filter.isEmpty() ? Message("None") : Message("Filter") + " => " + QStringToAnsi(filter),
            groups};
}

void TforSimpleFiles::ExportClick()
{
    // An empty outcome leaves the status text as it is.
    if (const std::string outcome = ExecuteExportWizard(GridTable(), LogTypeName(logType_), ExportHeader(), this);
        !outcome.empty())
        Status(outcome);
}

void TforSimpleFiles::PrintClick()
{
    TdmPrintGrid printing(this);
    // Without a period selector both ends stay null date-times, and the printout receives invalid
    // dates and times.
    const QDateTime start = selectTime_ ? selectTime_->PeriodStart() : QDateTime();
    const QDateTime end = selectTime_ ? selectTime_->PeriodEnd() : QDateTime();
    printing.PrintDBGrid(source_.Database().CurrentApplianceName(), source_.Database().SelectedAppliances(),
                         start.date(), start.time(), end.date(), end.time(), logType_, GridTable(), source_.Session());
}

bool TforSimpleFiles::SourceConnected() const
{
    switch (source_.Kind) {
    case skDatabase:
        return source_.IsDatabaseOpen() && source_.Database().IsConnected();
    case skAppliance:
        return source_.IsSessionConnected();
    // Other kinds of source have no connection to lose, so they count as connected and ClearGrid
    // shows no "Not connected" text for them.
    default:
        return true;
    }
}

void TforSimpleFiles::ClearGrid()
{
    // Empty until a family is shown; without a source it says why.
    dbgAnalyse->SetEmptyText(SourceConnected() ? QString() : AnsiToQString(Message("Not connected")));
    footAnalyse->hide();
    groupModel_->SetFooters(false);
    // The model lets go of its rows before the database detaches the data set, so the grid cannot
    // read from it afterwards. UpdateCommandButtons comes last because it looks at the model's
    // data set.
    model_->SetDataSet(nullptr);
    source_.Database().DetachSimpleDataSet();
    reloadNeeded_ = true;
    UpdateCommandButtons();
}

void TforSimpleFiles::ApplyGridFont()
{
    TTavrikConfiguration& suite = source_.Configuration().Suite();
    ::ApplyGridFont(dbgAnalyse, suite.GetGridsFontName(), suite.GetGridsFontSize());
    // Has the layout ask for the footer's size again after the font change.
    footAnalyse->updateGeometry();
}

// Works out the footer for the current rows and shows or hides it. It appears only if totals are
// on, at least one of the three summed columns is visible, rows pass the filter and some sum is
// not zero. Call it again when the rows, the filter or the option change.
void TforSimpleFiles::ApplyDataOptions()
{
    const bool totals = source_.Configuration().Read(TLogdeskFlag::ShowTotals);
    miTotalization->setChecked(totals);
    const TSimpleDataSet* rows = model_->DataSet();
    const char* const summed[] = {"sent", "rcvd", "duration"};
    bool anyShown = false;
    for (const char* field : summed)
        anyShown = anyShown || !dbgAnalyse->isColumnHidden(LogFieldIndex(field));
    TLogTotals sums;
    if (totals && anyShown && rows) {
        const int sent = LogFieldIndex("sent"), received = LogFieldIndex("rcvd"), duration = LogFieldIndex("duration");
        for (int row = 0; row < filterModel_->rowCount(); ++row) {
            // The data set knows nothing of the filter, so each filtered row is mapped back before
            // its values are read.
            const int source = filterModel_->mapToSource(filterModel_->index(row, 0)).row();
            AddToLogTotals(sums, rows->ValueText(source, sent), rows->ValueText(source, received),
                           rows->ValueText(source, duration));
        }
    }
    const bool shown = totals && anyShown && filterModel_->rowCount() > 0 && sums.AnyNonZero();
    if (shown) {
        std::map<int, QString> texts;
        for (const char* field : summed)
            texts[LogFieldIndex(field)] = AnsiToQString(LogFooterText(field, sums));
        footAnalyse->SetTexts(std::move(texts));
    }
    footAnalyse->setVisible(shown);
    // Group footers follow the same condition as the grid's footer, so the two appear and vanish
    // together.
    groupModel_->SetFooters(shown);
}

void TforSimpleFiles::TotalizationClick()
{
    ShowWait("");
    // The new state comes from the stored option, not from the menu's tick; ApplyDataOptions then
    // sets the tick to match.
    const bool totals = !source_.Configuration().Read(TLogdeskFlag::ShowTotals);
    source_.Configuration().Write(TLogdeskFlag::ShowTotals, totals);
    ApplyDataOptions();
    HideWait();
    // Only switching totals on asks the database for the rows again; switching them off just hides
    // the footers.
    if (totals && source_.Kind == skDatabase && logType_ != tlNone)
        ShowLogType(logType_);
}

// Calls must come in pairs, true then false, because Qt stacks override cursors: a missing false
// leaves the wait cursor on. Rows are absent from the model while busy.
void TforSimpleFiles::SetBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        model_->SetDataSet(nullptr);
    } else {
        // The view settings go in before the rows, so the new rows are not shown with the type or
        // time zone of the former ones.
        UpdateModelView();
        model_->SetDataSet(source_.Database().DataSource());
        HideWait();
        QApplication::restoreOverrideCursor();
    }
    if (onBusy_)
        onBusy_(busy);
}

// Uses the session's wait form if there is one, else a form of its own made at first need. While a
// form is up, further calls only change its text; an empty text opens the form without one.
void TforSimpleFiles::ShowWait(const std::string& text)
{
    if (IWaitForm* sessionWait = source_.Session() ? source_.Session()->WaitForm() : nullptr) {
        if (waitShown_) {
            sessionWait->SetText(text);
            return;
        }
        // The form may still hold the progress and cancel handler of an earlier use, so they are
        // reset before it is shown.
        sessionWait->SetProgress(0, 0, 0);
        sessionWait->SetCancelHandler({});
        sessionWait->SetProgressVisible(false);
        sessionWait->ShowWait(text.empty() ? std::nullopt : std::optional<std::string>(text));
        waitShown_ = true;
        return;
    }
    if (!wait_)
        wait_ = std::make_unique<TWaitObjectForm>(this, true);
    if (waitShown_) {
        wait_->SetText(text);
        return;
    }
    wait_->SetProgress(0, 0, 0);
    wait_->SetOnCancel({});
    wait_->SetProgressVisible(false);
    wait_->SetShowCancelButton(false);
    wait_->ShowWait(text.empty() ? std::nullopt : std::optional<std::string>(text));
    waitShown_ = true;
}

// Does nothing if no wait is up, so callers such as ShowInfo and SetBusy need not check first.
void TforSimpleFiles::HideWait()
{
    if (!waitShown_)
        return;
    waitShown_ = false;
    if (IWaitForm* sessionWait = source_.Session() ? source_.Session()->WaitForm() : nullptr)
        sessionWait->HideWait(false);
    else if (wait_)
        wait_->HideWait(false);
}

// Kind 0 is a warning, 1 an error, and any other value, such as 2, an information. The wait form
// is closed first so that it is not up together with the message.
void TforSimpleFiles::ShowInfo(const std::string& text, int kind)
{
    HideWait();
    ZelShowMessage(text, kind == 0 ? kMessageWarning : kind == 1 ? kMessageError : kMessageInformation);
}
