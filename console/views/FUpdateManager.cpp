/*
 * Drives one window per task kind that runs jobs on a list of appliances. Initialize sets the
 * window up for its kind, builds a manager and a data source, and makes tasks from the kind's
 * update list in the project. The grid reads the tasks through TTaskDataSource and
 * TUpdateGridModel, so moves and removals must change the task list and the update list together.
 * UpdateAll checks and starts a run, and the manager's events come back through ManagerStarted,
 * TaskStateChanged and ManagerFinished. Tasks waiting to succeed another sit in followers_ under
 * followersLock_. After a run, ResetTasks rebuilds manager, source and tasks.
 */
#include "console/views/FUpdateManager.h"

#include "console/views/FSuperviseModifiedFiles.h"
#include "console/views/OFlatGridModel.h"
#include "console/views/UDispatchLaunchers.h"

#include "console/dialogs/FBackupCategorySelection.h"
#include "console/dialogs/FBackupSelection.h"
#include "console/dialogs/FConfBackupWizard.h"
#include "console/dialogs/FConfRestoreWizard.h"
#include "console/dialogs/FScriptWizard.h"
#include "console/dialogs/FGeneralSelection.h"
#include "console/dialogs/FGenericTransfer.h"
#include "console/dialogs/FGetInfos.h"
#include "console/dialogs/FLogReader.h"
#include "console/dialogs/FScriptEditor.h"
#include "console/dialogs/FrFile.h"
#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/FWaitingWebUpdate.h"
#include "console/dialogs/OTaskProgressPainter.h"

#include "console/tasks/OBackupConfigTask.h"
#include "console/tasks/OBackupRestoreConfigTask.h"
#include "console/tasks/OObjectsDispatchingTask.h"
#include "console/tasks/OPartitionUpdateTask.h"
#include "console/tasks/OQOSDispatchingTask.h"
#include "console/tasks/OScriptTask.h"
#include "console/tasks/OSlotDispatchingTask.h"
#include "console/tasks/OZELDispatchingTask.h"
#include "console/tasks/OWebUpdateTask.h"

#include "console/project/OBackupFile.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"

#include "firewall/modules/src/bind/SlotHandler.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace {

// Gives the translation as an ANSI std::string, the form that Format, Ask and Inform take here;
// QTr turns the same text into a QString for the widgets.
std::string Tr(const char* text)
{
    return TranslateResourceString(text, "TforUpdateManager");
}

QString QTr(const char* text)
{
    return AnsiToQString(Tr(text));
}

// Read with the value of TUpdateKind as index, so the rows must stay in the order of the enum, and
// a new kind needs its row at its own position. The texts are the untranslated resource strings:
// the window's caption first, then the caption of the button that starts the run.
const std::array<TUpdateKindLook, kUpdateKindCount> kLooks = {{
    {"Fw update version manager", "Update"},
    {"Fw configuration backup manager", "Backup"},
    {"Fw configuration restore manager", "Restore"},
    {"Fw partition backup manager", "Backup"},
    {"Fw objects dispatching", "Dispatch"},
    {"Fw filtering dispatching", "Dispatch"},
    {"Fw global filtering dispatching", "Dispatch"},
    {"Fw NAT dispatching", "Dispatch"},
    {"Fw URL dispatching", "Dispatch"},
    {"Fw ZEL dispatching", "Dispatch"},
    {"Fw QoS dispatching", "Dispatch"},
    {"Scripts execution", "Execute"},
    {"Fw filtering dispatching", "Dispatch"},
    {"Fw global filtering dispatching", "Dispatch"},
}};

// The grid's columns in their order, with their widths.
struct TGridColumn {
    // The column's logical index in the model. Its visual place is its position in kGridColumns,
    // not this number.
    TTaskColumnId Id;
    // The width set when the columns are first laid out; the last visible column stretches beyond
    // it to fill the grid.
    int Width;
};
// CreateManager gives these columns the visual places 0, 1, 2 and so on from left to right, and
// CustomizeColumns lists them in the same order. DataChanged has no entry because HiddenColumns
// hides it for every kind.
const TGridColumn kGridColumns[] = {
    {TaskColumn::Bp, 28},           {TaskColumn::Validate, 60},       {TaskColumn::StatePicture, 26},
    {TaskColumn::Status, 50},       {TaskColumn::Name, 130},          {TaskColumn::Address, 100},
    {TaskColumn::CurrentState, 110}, {TaskColumn::CurrentVersion, 110}, {TaskColumn::FwModel, 80},
    {TaskColumn::UpdateVersion, 170}, {TaskColumn::Storage, 80},       {TaskColumn::Backup, 150},
    {TaskColumn::SelectedBackup, 300}, {TaskColumn::SelectedScript, 260}, {TaskColumn::Comment, 150},
    {TaskColumn::WorkProgress, 110}, {TaskColumn::Result, 70},          {TaskColumn::Msg, 220},
    {TaskColumn::Log, 36},
};

// These two kinds send their slot by restoring a backup file, not by a slot dispatching task of
// their own (see MakeTask), and CreateTaskFor may add a filtering task after the restore.
bool IsV9Kind(TUpdateKind kind)
{
    return kind == ukFilterSlotV9Dispatch || kind == ukGlobalFilterSlotV9Dispatch;
}

// The slot and intrusion-prevention kinds, whose own task may follow an objects task.
bool IsSlotKind(TUpdateKind kind)
{
    // Relies on the slot kinds standing side by side in the enum: a kind inserted between these
    // two bounds would count as a slot kind and could get an objects task in front of its own.
    return kind >= ukFilterDispatch && kind <= ukZelDispatch;
}

// A missing attribute reads as the empty default, so a client never asked for its infos, one with
// an empty value and one whose text does not parse as a version all count as unknown.
bool IsUnknownFirmware(const TClient& client)
{
    const std::string firmware = client.Attributs().GetValue("Firmware", std::string());
    TVersion version;
    version.SetAsString(firmware);
    return firmware.empty() || !version.IsValid();
}

// The breakpoint mark of a row: a red disc set by the administrator, an
// orange one taken over from the task a follower replaced.
class TBreakPointDelegate : public TPictureCellDelegate {
public:
    using TPictureCellDelegate::TPictureCellDelegate;

protected:
    void PaintPicture(QPainter& painter, const QRect& cell, const QModelIndex& index) const override
    {
        // 0 draws nothing, 1 gives the red disc and any other value the orange one; CreateTaskFor
        // gives 2 to the followers of a task that has a breakpoint.
        const int mark = index.data(Qt::EditRole).toInt();
        if (mark == 0)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(mark == 1 ? QColor(200, 30, 30) : QColor(235, 150, 20));
        // The two fives are radii, so the disc is 10 pixels across whatever the size of the cell.
        painter.drawEllipse(cell.center(), 5, 5);
    }
};

// The log file of a script row: a page, centred.
class TLogDelegate : public TPictureCellDelegate {
public:
    using TPictureCellDelegate::TPictureCellDelegate;

protected:
    void PaintPicture(QPainter& painter, const QRect& cell, const QModelIndex&) const override
    {
        // Stepping back 5 and 7 pixels, half of the 11 by 14 page, puts the middle of the page on
        // the middle of the cell.
        const QRect page(cell.center() - QPoint(5, 7), QSize(11, 14));
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(Qt::white);
        painter.drawRect(page);
        // The strokes lie 4, 7 and 10 pixels below the top edge, which keeps all three inside the
        // 14 pixels of the page.
        for (int line = 0; line < 3; ++line)
            painter.drawLine(page.left() + 2, page.top() + 4 + 3 * line, page.right() - 2, page.top() + 4 + 3 * line);
    }
};

// The supervision state of a row: modified files (red), unknown (grey
// question mark), known and unmodified (green); nothing up to command version 4.
class TSuperviseStateDelegate : public TPictureCellDelegate {
public:
    // The client is looked up by row at each paint instead of being stored, because resets, moves
    // and followers change which task stands in a row.
    TSuperviseStateDelegate(std::function<const TClient*(int row)> clientOf, QObject* parent)
        : TPictureCellDelegate(parent), clientOf_(std::move(clientOf))
    {
    }
    // Image 0 modified files, 1 unknown, 2 known and unmodified.
    static int SuperviseState(const TClient& client)
    {
        // Tested before the list of modified files: without a valid check date an empty list
        // proves nothing, and the row would otherwise be shown as unmodified.
        if (client.SuperviseFirewallCheckDate < 0)
            return 1;
        return client.ModifiedFilesEmpty() ? 2 : 0;
    }

protected:
    void PaintPicture(QPainter& painter, const QRect& cell, const QModelIndex& index) const override
    {
        const TClient* client = clientOf_(index.row());
        // A row whose task is not an appliance task has no client, and its cell stays blank.
        if (!client || client->GetCommandVersion() <= 4)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect box(cell.center() - QPoint(7, 7), QSize(14, 14));
        const int state = SuperviseState(*client);
        // Indexed by the result of SuperviseState, so red, grey and green must stay in the order
        // of its values 0, 1 and 2.
        const QColor colours[] = {QColor(200, 30, 30), QColor(130, 130, 130), QColor(30, 150, 60)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours[state]);
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(box, Qt::AlignCenter, state == 0 ? "!" : state == 1 ? "?" : "\u2713");
    }

private:
    std::function<const TClient*(int row)> clientOf_;
};

// The "Update version" editor of a firmware row: the row's choices.
class TVersionDelegate : public QStyledItemDelegate {
public:
    TVersionDelegate(TforUpdateManager* window, QObject* parent) : QStyledItemDelegate(parent), window_(window) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* combo = new QComboBox(parent);
        // The choices are asked for each time an editor opens, so they follow what the window
        // offers for the row at that moment.
        combo->addItems(window_->VersionChoices(index.row()));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        const int at = combo->findText(index.data(Qt::EditRole).toString());
        // findText gives -1 when the row's present text is not among the choices; the editor then
        // starts on the first one.
        combo->setCurrentIndex(std::max(at, 0));
    }
    // Writes nothing to the model. The text goes to the window's SetUpdateVersion on a later turn
    // of the event loop, so row and text are captured by value: neither the editor nor the index
    // can be relied on by then. With window_ as the timer's context object, the call is dropped if
    // the window is destroyed first.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QString text = static_cast<QComboBox*>(editor)->currentText();
        const int row = index.row();
        // The choice may ask for a file: after the editor has gone.
        QTimer::singleShot(0, window_, [window = window_, row, text] {
            window->SetUpdateVersion(row, QStringToAnsi(text));
        });
    }

private:
    TforUpdateManager* window_;
};

} // namespace

// The data source as the window shows it: its captions, the check box of the
// validation column, the hints and what may be edited while no run is on.
class TUpdateGridModel : public QIdentityProxyModel {
public:
    TUpdateGridModel(TUpdateKind kind, const TProject& project, QObject* parent)
        : QIdentityProxyModel(parent), kind_(kind), project_(project)
    {
    }
    // Set by SetRunning. While it is true, flags() returns before it gives back any editing or
    // checking.
    bool Running = false;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Partition backup shows the same column under another caption, as HiddenColumns leaves
        // UpdateVersion visible for that kind.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == TaskColumn::UpdateVersion &&
            kind_ == ukPartitionBackup)
            return QTr("Other partition");
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int column = index.column();
        if (column == TaskColumn::Validate) {
            if (role == Qt::CheckStateRole) {
                // The source keeps the tick as a boolean under the edit role. An invalid value
                // gives no check box at all, which is not the same as an unticked one.
                const QVariant value = QIdentityProxyModel::data(index, Qt::EditRole);
                return value.isValid() ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
            }
            if (role == Qt::DisplayRole)
                return {};
        }
        // These cells are painted by their delegates and must not show text as well. As SortTasks
        // compares display texts, a click on one of these headers compares empty strings and
        // leaves the rows in their order.
        if ((column == TaskColumn::Status || column == TaskColumn::StatePicture || column == TaskColumn::Bp ||
             column == TaskColumn::Log) &&
            role == Qt::DisplayRole)
            return {};
        // With supervision on, Hint decides about tooltips in every column, and cells it has
        // nothing to say about get none, whatever the source would answer.
        if (role == Qt::ToolTipRole && project_.SuperviceConfigState)
            return Hint(index);
        if (role == Qt::ForegroundRole && ClientOf(index.row()) && !ClientOf(index.row())->Enabled)
            return QColor(Qt::gray);
        return QIdentityProxyModel::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // The view sends a check state while the source expects a boolean under the edit role.
        // Only Qt::Checked becomes true.
        if (index.column() == TaskColumn::Validate && role == Qt::CheckStateRole)
            return QIdentityProxyModel::setData(index, value.toInt() == Qt::Checked, Qt::EditRole);
        return QIdentityProxyModel::setData(index, value, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The right to edit is taken away first and given back column by column for the kind that
        // may use it, so a column added to the source stays read-only until it is named in this
        // switch.
        Qt::ItemFlags flags = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
        if (Running)
            return flags;
        switch (index.column()) {
        case TaskColumn::UpdateVersion:
            return kind_ == ukFirmware ? flags | Qt::ItemIsEditable : flags;
        case TaskColumn::Comment: return kind_ == ukBackup ? flags | Qt::ItemIsEditable : flags;
        case TaskColumn::Validate: return kind_ == ukBackup ? flags | Qt::ItemIsUserCheckable : flags;
        default: return flags;
        }
    }
    // CreateManager and FreeManager set nothing but a TTaskDataSource or null as source, so the
    // cast holds. Between the two there is no source, and ClientOf must not be called then.
    TTaskDataSource* Source() const { return static_cast<TTaskDataSource*>(sourceModel()); }
    const TClient* ClientOf(int row) const
    {
        auto* task = dynamic_cast<TTavrikConnectTask*>(Source()->GetTask(row));
        return task ? task->Client() : nullptr;
    }

private:
    // Two cells can have a hint: Validate for backups and Status for restores. A known and
    // unmodified configuration, state 2, gives none.
    QVariant Hint(const QModelIndex& index) const
    {
        const TClient* client = ClientOf(index.row());
        if (!client)
            return {};
        if (kind_ == ukBackup && index.column() == TaskColumn::Validate)
            return QTr("Check to validate the configuration during the backup");
        if (kind_ != ukRestore || index.column() != TaskColumn::Status)
            return {};
        switch (TSuperviseStateDelegate::SuperviseState(*client)) {
        case 0: return QTr("Firewall's configuration have been modified");
        case 1: return QTr("Firewall's configuration state is unknown");
        default: return {};
        }
    }

    // Fixed for the life of the window: a reset keeps this model and changes only its source, so
    // the kind is never handed over a second time.
    TUpdateKind kind_;
    const TProject& project_;
};

// at() throws for a kind beyond the table, where plain indexing would read past its end.
const TUpdateKindLook& UpdateKindLook(TUpdateKind kind)
{
    return kLooks.at(kind);
}

// Relies on the dispatching kinds being contiguous in the enum. The kinds in this range also keep
// their targets in Dispatching.Destinations, which is why RemoveSelected, AddFirewalls and
// AddAllEnabled treat them apart.
bool IsDispatchKind(TUpdateKind kind)
{
    return kind >= ukObjectsDispatch && kind <= ukQosDispatch;
}

// Gives the columns that make no sense for the kind. CreateManager hides them and CustomizeColumns
// does not offer them. Supervision adds one column to two kinds: Validate for backups and Status
// for restores.
std::vector<TTaskColumnId> HiddenColumns(TUpdateKind kind, bool supervision)
{
    using namespace TaskColumn;
    // The starting set for firmware, partition backup and the dispatching kinds. A dispatching
    // kind hides these eight plus Storage, UpdateVersion and DataChanged, which leaves 9 of the 19
    // columns in kGridColumns.
    const std::vector<TTaskColumnId> common = {Backup, Comment, SelectedBackup, FwModel, SelectedScript, Log, Status,
                                               Validate};
    std::vector<TTaskColumnId> hidden;
    switch (kind) {
    case ukFirmware: hidden = common; break;
    case ukBackup:
        hidden = {Storage, UpdateVersion, Backup, SelectedBackup, FwModel, SelectedScript, Log, Status};
        if (!supervision)
            hidden.push_back(Validate);
        break;
    case ukRestore:
        hidden = {Storage, UpdateVersion, Comment, SelectedScript, Log, Validate};
        if (!supervision)
            hidden.push_back(Status);
        break;
    case ukPartitionBackup:
        hidden = common;
        hidden.push_back(Storage);
        break;
    case ukScript: hidden = {Storage, UpdateVersion, Backup, SelectedBackup, Comment, Status, Validate}; break;
    default:
        hidden = common;
        hidden.push_back(Storage);
        hidden.push_back(UpdateVersion);
        break;
    }
    hidden.push_back(DataChanged);
    // The callers look columns up with std::binary_search, which needs ascending order.
    std::sort(hidden.begin(), hidden.end());
    return hidden;
}

// ---- The window

TforUpdateManager::TforUpdateManager(TView* view, const TUpdateManagerEnvironment& environment, QWidget* parent)
    : TforViewForm(view, parent), environment_(environment)
{
    setObjectName("forUpdateManager");
    if (!View)
        setWindowTitle(QTr("Client update manager"));
    resize(890, 610);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 0);

    pcInfo = new QTabWidget(content);
    pcInfo->setObjectName("pcInfo");
    pcInfo->setMaximumHeight(118);
    // Adds a tab and returns the column that takes its labels. The wizard button is the same on
    // each page, since RunWizard goes by kind_ and not by the page it was pressed on.
    auto page = [this](const char* name, const char* caption) {
        auto* widget = new QWidget(pcInfo);
        widget->setObjectName(name);
        auto* pageLayout = new QHBoxLayout(widget);
        auto* lines = new QVBoxLayout();
        pageLayout->addLayout(lines, 1);
        auto* wizard = new QPushButton(QTr("&Wizard"), widget);
        wizard->setObjectName(QString(name) + "Wizard");
        connect(wizard, &QPushButton::clicked, this, &TforUpdateManager::RunWizard);
        pageLayout->addWidget(wizard, 0, Qt::AlignTop);
        pcInfo->addTab(widget, QTr(caption));
        return lines;
    };
    // The column of labels already belongs to the page's layout, so parentWidget() gives the page
    // itself, which becomes the label's parent and owner.
    auto label = [](QVBoxLayout* lines, const char* name) {
        auto* made = new QLabel(lines->parentWidget());
        made->setObjectName(name);
        lines->addWidget(made);
        return made;
    };
    // The order of the three page() calls fixes the tab numbers: 0 for backup, 1 for restore, 2
    // for scripts. The widget() calls below and ShowInfoPanel use these numbers, so a new page
    // belongs at the end.
    QVBoxLayout* backupLines = page("tsConfigBackup", "Configuration backup");
    tsConfigBackup = pcInfo->widget(0);
    lblBackupComment = label(backupLines, "lblBackupComment");
    lblValidateInfo = label(backupLines, "lblValidateInfo");
    lblValidateInfo->setText(QTr("Firewall will be validated during the backup procedure if validate option is checked"));
    backupLines->addStretch(1);
    QVBoxLayout* restoreLines = page("tsConfigRestore", "Configuration restore");
    tsConfigRestore = pcInfo->widget(1);
    lblRestoreCategories = label(restoreLines, "lblRestoreCategories");
    lblRestoreDate = label(restoreLines, "lblRestoreDate");
    lblHaSync = label(restoreLines, "lblHaSync");
    lblHaSync->setText(QTr("HA peer will be synchronized"));
    restoreLines->addStretch(1);
    QVBoxLayout* scriptLines = page("tsConfigScript", "Script");
    tsConfigScript = pcInfo->widget(2);
    label(scriptLines, "lblScriptInfo")->setText(QTr("Run the wizard to choose the script and the firewalls."));
    scriptLines->addStretch(1);
    layout->addWidget(pcInfo);

    auto* titleRow = new QHBoxLayout();
    lblTitle = new QLabel(QTr("  Varnguard list:"), content);
    lblTitle->setObjectName("lblTitle");
    titleRow->addWidget(lblTitle, 1);
    butUp = new QPushButton(QString::fromUtf8("\u25B2"), content);
    butUp->setObjectName("butUp");
    butDown = new QPushButton(QString::fromUtf8("\u25BC"), content);
    butDown->setObjectName("butDown");
    for (QPushButton* arrow : {butUp, butDown}) {
        arrow->setFixedWidth(32);
        titleRow->addWidget(arrow);
    }
    layout->addLayout(titleRow);

    Grid = new QTableView(content);
    Grid->setObjectName("Grid");
    // SelectedRows() asks the selection for complete rows, and a row with only some cells selected
    // would be missing from its answer.
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click is left out on purpose: GridDoubleClicked handles it, with an action that
    // depends on the column.
    Grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    Grid->setAlternatingRowColors(true);
    // Paths keep their file names: a cell is one line, shortened in its middle.
    Grid->setWordWrap(false);
    Grid->setTextElideMode(Qt::ElideMiddle);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    // A click on a column header puts the tasks in that column's order.
    Grid->horizontalHeader()->setSectionsClickable(true);
    Grid->horizontalHeader()->setSortIndicatorShown(true);
    // -1 means no sort column: the rows show the order of the update list until a header is
    // clicked.
    Grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The tasks themselves are put in a new order rather than only their display, so the order
    // lasts in the project. MoveSelected takes the indicator away with column -1, which is no
    // request to sort.
    connect(Grid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        if (column >= 0)
            SortTasks(column, order);
    });
    // Qt sends the drag events of a scrolling view to its viewport, so drops are allowed there and
    // eventFilter watches that widget instead of the grid.
    Grid->viewport()->setAcceptDrops(true);
    Grid->viewport()->installEventFilter(this);
    ApplyGridStyle(Grid);
    layout->addWidget(Grid, 1);

    pbProgress = new QProgressBar(content);
    pbProgress->setObjectName("pbProgress");
    pbProgress->setToolTip("  0%");
    // The maximum is 1 although there is nothing to count yet, because Qt shows a bar with the
    // range 0 to 0 as a moving busy bar.
    pbProgress->setRange(0, 1);
    pbProgress->setValue(0);
    layout->addWidget(pbProgress);
    // Going in at place 0 pushes what the base form had there to place 1, where the next line
    // takes it out. takeAt hands the item over to the caller, hence the delete.
    static_cast<QVBoxLayout*>(this->layout())->insertWidget(0, content, 1);
    delete this->layout()->takeAt(1);   // the base's stretch

    auto* bottom = static_cast<QHBoxLayout*>(panBottom->layout());
    // At a place of the bottom row; -1: just left of "&Close".
    auto button = [this, bottom](const char* name, const char* caption, int at = -1) {
        auto* made = new QPushButton(QTr(caption), panBottom);
        made->setObjectName(name);
        // count() - 1 is the place of the last item, so the new button pushes "&Close" one to the
        // right. The buttons made without a place therefore appear in the order of their calls:
        // View modifications, Reset, Update all, then Close.
        bottom->insertWidget(at < 0 ? bottom->count() - 1 : at, made);
        return made;
    };
    bCustomizeColumns = button("bCustomizeColumns", "Customize columns..", 0);
    bUpdateInfos = button("bUpdateInfos", "&Update infos", 1);
    butRefreshWebData = button("butRefreshWebData", "Refresh web data", 2);
    btnViewModifications = button("btnViewModifications", "&View modifications");
    bReset = button("bReset", "&Reset");
    bUpdate = button("bUpdate", "&Update all");

    // Ticks only during a run: ManagerStarted starts it, and AskStop or ManagerFinished stops it.
    // Each tick brings the grid and the gauge up to date.
    timRefresh = new QTimer(this);
    timRefresh->setObjectName("timRefresh");
    timRefresh->setInterval(1000);
    connect(timRefresh, &QTimer::timeout, this, &TforUpdateManager::RefreshChanged);

    pmMain = new QMenu(this);
    pmMain->setObjectName("pmMain");

    // A running job must first be stopped with the user's consent, and a refusal leaves everything
    // as it was. After a consent, the wait for the end of the run happens in FreeManager, which
    // ResetTasks calls.
    connect(bReset, &QPushButton::clicked, this, [this] {
        if (manager_ && manager_->IsRunning() && !manager_->IsTerminated() && !AskStop())
            return;
        ResetTasks();
    });
    connect(bUpdate, &QPushButton::clicked, this, &TforUpdateManager::UpdateAll);
    connect(butUp, &QPushButton::clicked, this, [this] { MoveSelected(true); });
    connect(butDown, &QPushButton::clicked, this, [this] { MoveSelected(false); });
    connect(bUpdateInfos, &QPushButton::clicked, this, [this] { UpdateInfos(false, false); });
    connect(butRefreshWebData, &QPushButton::clicked, this, [this] { RefreshWebData(true); });
    connect(bCustomizeColumns, &QPushButton::clicked, this, &TforUpdateManager::CustomizeColumns);
    connect(btnViewModifications, &QPushButton::clicked, this, &TforUpdateManager::ViewModifications);
    connect(Grid, &QTableView::doubleClicked, this, &TforUpdateManager::GridDoubleClicked);
    connect(Grid, &QWidget::customContextMenuRequested, this, &TforUpdateManager::ShowPopupMenu);

    // From here on the defaults of the window's questions, data collection, web access and file
    // choices. They are function members, so others can be put in their place after construction.
    // Those that capture this must not be called once the window is gone.
    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
    Inform = [](const std::string& text) { ZelShowMessage(text, kMessageInformation); };
    CollectInfos = [this](const std::vector<TClient*>& clients) {
        const TGetInfosEnvironment collection{environment_.Project, environment_.Threads, environment_.Config};
        RunGetInfos(collection, clients, false, false, this);
    };
    FetchWebList = [this] { return GetUpdateInformationFromWeb(WebUpdateContextOf(*environment_.Project)); };
    DownloadResources = [this](TResourceList& resources) {
        return DownloadResourcesFromWeb(&resources, WebUpdateContextOf(*environment_.Project));
    };
    AskUpdateFile = [this](const TPath& defaultPath) {
        QString folder = PathToQString(defaultPath);
        // Without a default path the dialog starts in the "bin" folder below the project's update
        // folder.
        if (folder.isEmpty())
            folder = PathToQString(environment_.Project->UpdateFolder / "bin");
        return QStringToPath(QFileDialog::getOpenFileName(this, QTr("Select a firewall version file"), folder,
                                                          QTr("Update files (*.maj);;All files (*.*)")));
    };
    AskCategories = [this](TBackupRestoreConfigTask& task, const TSections& description, bool builtIn,
                           bool advanced, TCommandVersion version) {
        TforBackupCategorySelection popup(this);
        popup.Setup(description, builtIn, advanced, version, &task);
        return popup.exec() == QDialog::Accepted;
    };
    AskBackup = [this](TBackupRestoreConfigTask& task, std::unique_ptr<TBackupFile>& chosen) {
        TforBackupSelection popup(*environment_.Project, this);
        // The task gives out its file as const while the dialog's Setup takes a plain pointer,
        // hence the cast.
        popup.Setup(const_cast<TBackupFile*>(task.BackupFile()), task.Client());
        if (popup.exec() != QDialog::Accepted || !popup.GetSelectedBackup())
            return false;
        // The caller gets a copy of its own, which does not depend on the dialog that is destroyed
        // on return.
        chosen = popup.GetSelectedBackup()->Clone();
        return true;
    };
}

// The grid lets go of its model first, so that it reads no rows while FreeManager takes the tasks
// apart and serves events. An exception is written to the trace and stops there, because one
// leaving a destructor would end the program.
TforUpdateManager::~TforUpdateManager()
{
    Grid->setModel(nullptr);
    try {
        FreeManager();
    } catch (const std::exception& e) {
        DebugTraceFmt("TforUpdateManager.FormDestroy exception: %s", {std::string(e.what())}, 2, false);
    }
    if (environment_.Views && View)
        environment_.Views->RemoveView(View);
}

// Must run once, before the window is used, because the manager, the data source and the grid's
// model are made here. kind_ is set first since the steps after it read it; LoadTasks needs the
// manager to add tasks to, and SetRunning needs the grid's model.
void TforUpdateManager::Initialize(TUpdateKind kind, bool rebootIfNeeded)
{
    kind_ = kind;
    rebootIfNeeded_ = rebootIfNeeded;
    ConfigureForKind();
    CreateManager();
    LoadTasks();
    SetRunning(false);
    source_->Refresh();
}

// The lasting record of which clients take part, in which order and with which choices. Tasks are
// made from it, so an addition, a move or a removal that is not written here is lost at the next
// reset.
TUpdateList& TforUpdateManager::UpdateList() const
{
    return environment_.Project->UpdateLists.GetList(kind_);
}

TPath TforUpdateManager::BackupFolder() const
{
    return environment_.Config ? environment_.Config->BackupFolder : TPath();
}

void TforUpdateManager::ConfigureForKind()
{
    const TUpdateKindLook& look = UpdateKindLook(kind_);
    SetCaption(Tr(look.Caption));
    bUpdate->setText(QTr(look.UpdateCaption));
    butRefreshWebData->setVisible(kind_ == ukFirmware);
    btnViewModifications->setVisible(ViewModificationsOffered());
    // During Initialize the grid's model does not exist yet; ModificationsClient then answers null
    // and the button starts disabled.
    UpdateViewModifications();
    ShowInfoPanel();
}

// Hides all the tabs and shows the one of the kind with the project's present settings. RunWizard
// calls it again because the wizard may have changed them.
void TforUpdateManager::ShowInfoPanel()
{
    const TProject& project = *environment_.Project;
    pcInfo->setVisible(kind_ == ukBackup || kind_ == ukRestore || kind_ == ukScript);
    for (int i = 0; i < pcInfo->count(); ++i)
        pcInfo->setTabVisible(i, false);
    if (kind_ == ukBackup) {
        lblBackupComment->setText(QTr("Comment:") + " " + AnsiToQString(project.BackupInfo.Comment));
        lblValidateInfo->setVisible(project.SuperviceConfigState);
        pcInfo->setTabVisible(0, true);
        pcInfo->setCurrentIndex(0);
    } else if (kind_ == ukRestore) {
        const TRestoreInfo& restore = project.RestoreInfo;
        lblRestoreCategories->setText(QTr("Restoration configuration:") + " " +
                                      AnsiToQString(RestoreCategoriesText(restore.Categories)));
        // The text depends on the source chosen for the restore: the day for rsLastBackupOfDay,
        // the path for rsSpecifiedFile, and a plain "Last backup" for anything else.
        const std::string date = restore.Source == TRestoreInfo::rsLastBackupOfDay
                                     ? Format(Tr("Last backup made the %s"), {FormatDateTime("dd/mm/yyyy", restore.Day)})
                                 : restore.Source == TRestoreInfo::rsSpecifiedFile ? PathToAnsi(restore.SpecifiedFile)
                                                                                    : Tr("Last backup");
        lblRestoreDate->setText(QTr("Restoration default date:") + " " + AnsiToQString(date));
        lblHaSync->setVisible(restore.SynchronizeHAPeer);
        pcInfo->setTabVisible(1, true);
        pcInfo->setCurrentIndex(1);
    } else if (kind_ == ukScript) {
        pcInfo->setTabVisible(2, true);
        pcInfo->setCurrentIndex(2);
    }
}

// Called by Initialize, and by ResetTasks after FreeManager. Manager and source are new each time,
// while the grid's model, its delegates and the selection's connections are made on the first call
// only. The delegates reach the tasks through the members source_ and columns_, so they follow the
// new source without being made again.
void TforUpdateManager::CreateManager()
{
    TProject& project = *environment_.Project;
    manager_ = std::make_unique<TBackupManager>(environment_.Threads, project.WebSettings.SimultaneousUpdate,
                                                &project, BackupFolder());
    manager_->TimeoutForConnection = project.WebSettings.TimeoutForConnection;
    manager_->TimeoutForRead = project.WebSettings.TimeoutForRead;
    manager_->OnStart = [this](TCustomTaskManager*) { ManagerStarted(); };
    manager_->OnFinish = [this](TCustomTaskManager*) { ManagerFinished(); };
    manager_->OnTaskState = [this](TCustomTask* task, TTaskState state) { TaskStateChanged(task, state); };
    // Hands the manager the task that takes the place of the finished one, together with its
    // ownership, or an empty pointer when the chain ends. The entry leaves the map under the lock,
    // so a follower is given out once. The follower may itself be a key in the map, which carries
    // chains of three tasks.
    manager_->TakeFollower = [this](TCustomTask* done) {
        std::lock_guard guard(followersLock_);
        auto found = followers_.find(done);
        if (found == followers_.end())
            return std::unique_ptr<TCustomTask>();
        std::unique_ptr<TCustomTask> follower = std::move(found->second);
        followers_.erase(found);
        return follower;
    };
    // Null after FreeManager, as in a reset. Otherwise the old source must live until the grid's
    // model points to the new one, hence the delete at the end.
    TTaskDataSource* old = source_;
    source_ = new TTaskDataSource(manager_.get(), &project, this);
    if (!columns_) {
        columns_ = new TUpdateGridModel(kind_, project, this);
        columns_->setSourceModel(source_);
        Grid->setModel(columns_);
        // The selection model exists only once the grid has its model, so the connections come
        // after setModel. They last through resets because the grid keeps that model.
        connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TforUpdateManager::UpdateViewModifications);
        connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &TforUpdateManager::UpdateViewModifications);
        const std::vector<TTaskColumnId> hidden = HiddenColumns(kind_, project.SuperviceConfigState);
        QHeaderView* header = Grid->horizontalHeader();
        int visual = 0;
        for (const TGridColumn& column : kGridColumns) {
            // moveSection works with visual places, and each move shifts the columns to its right,
            // so the column's present place is asked for every time. Those already placed to the
            // left are not disturbed.
            header->moveSection(header->visualIndex(column.Id), visual++);
            Grid->setColumnWidth(column.Id, column.Width);
        }
        // Goes through the column ids and not through kGridColumns, so that a column without a
        // place in that table can be hidden too.
        for (int id = 0; id < TaskColumn::Count; ++id)
            Grid->setColumnHidden(id, std::binary_search(hidden.begin(), hidden.end(), id));
        Grid->setItemDelegateForColumn(TaskColumn::StatePicture,
                                       new TTaskStateDelegate(
                                           [this](int row, uint8_t& state) {
                                               TCustomTask* task = source_->GetTask(row);
                                               if (task)
                                                   state = task->GetState();
                                               return task != nullptr;
                                           },
                                           Grid));
        Grid->setItemDelegateForColumn(TaskColumn::Bp, new TBreakPointDelegate(Grid));
        Grid->setItemDelegateForColumn(TaskColumn::Log, new TLogDelegate(Grid));
        Grid->setItemDelegateForColumn(
            TaskColumn::Status,
            new TSuperviseStateDelegate([this](int row) { return columns_->ClientOf(row); }, Grid));
        Grid->setItemDelegateForColumn(TaskColumn::UpdateVersion, new TVersionDelegate(this, Grid));
        Grid->setItemDelegateForColumn(
            TaskColumn::WorkProgress,
            new TTaskProgressDelegate(
                [this](const QModelIndex& index, TTaskProgress& progress) {
                    TCustomTask* task = source_->GetTask(index.row());
                    if (!task)
                        return false;
                    progress = {task->GetState(), task->ProgressPosition(), task->ProgressMax(),
                                task->CurrentJobIndex(), task->JobCount()};
                    return true;
                },
                Grid));
    } else {
        // The kind's columns as they were shown before the tasks were made again.
        columns_->setSourceModel(source_);
        // Must follow setSourceModel: the header needs its sections back before the saved widths,
        // order and hidden flags can apply to them.
        Grid->horizontalHeader()->restoreState(columnsState_);
    }
    delete old;
}

// Ends a run that is still on, then takes things apart against the order of their use: the
// callbacks, the waiting followers, the model's source, the data source and at last the manager
// whose tasks the source reads. Without a manager it does nothing, so the destructor may call it
// on a window that was never initialized. The grid's model stays, without a source, for
// CreateManager.
void TforUpdateManager::FreeManager()
{
    if (!manager_)
        return;
    // The manager's events are queued to this thread: waiting here serves
    // them, so a task's last event can never wait for the window, and a run
    // that has just ended, by its stop or by itself, still serves its finish.
    if (manager_->IsRunning() || manager_->HasEnded()) {
        if (!manager_->IsTerminated() && !manager_->HasEnded()) {
            // A run suspended by a question would not get on to its end, so Resume follows Stop
            // here just as it does in AskStop.
            manager_->Stop();
            manager_->Resume();
        }
        if (!manager_->WaitFor(60000))
            DebugTrace("TforUpdateManager.FreeManager: the run did not end", 2, false);
    }
    // Cleared after the wait, which still needs them to serve the last events, and before the
    // freeing, so that no later event reaches handlers that use source_.
    manager_->OnStart = nullptr;
    manager_->OnFinish = nullptr;
    manager_->OnTaskState = nullptr;
    {
        // The followers were made for this manager and their keys are its tasks, so they must go
        // before it does.
        std::lock_guard guard(followersLock_);
        followers_.clear();
    }
    if (columns_) {
        // A model without columns takes the header's arrangement with it.
        columnsState_ = Grid->horizontalHeader()->saveState();
        columns_->setSourceModel(nullptr);
    }
    delete source_;
    source_ = nullptr;
    manager_.reset();
}

// The web data and the list of backups come first, because CreateTaskFor picks a default version
// or a default backup. An item whose client is no longer in the project gives no task here;
// SyncTasks removes such items from the list.
void TforUpdateManager::LoadTasks()
{
    if (kind_ == ukFirmware)
        RefreshWebData(false);
    if (kind_ == ukRestore)
        ScanBackups();
    TProject& project = *environment_.Project;
    TUpdateList& list = UpdateList();
    for (int i = 0; i < list.Count(); ++i)
        if (TClient* client = project.GetClientByID(list.GetItem(i)->ClientId))
            CreateTaskFor(client);
}

// Null counts as not usable. Partition backup also leaves out clients whose CurrentPartition is
// "None", while a client without that attribute reads as empty and is let through.
bool TforUpdateManager::Usable(const TClient* client) const
{
    if (!client || !client->CanConnect())
        return false;
    return kind_ != ukPartitionBackup || !SameText(client->Attributs().GetValue("CurrentPartition", std::string()), "None");
}

// Null without a manager or when the client has no task. CreateTaskFor relies on this to keep a
// client to a single row.
TCustomTask* TforUpdateManager::TaskOfClient(int32_t clientId) const
{
    if (!manager_)
        return nullptr;
    const int index = manager_->IndexOfClientId(clientId);
    return index < 0 ? nullptr : manager_->GetTask(index);
}

// With chainHead true it gives the first task of the client's chain, with false the kind's own
// task. For ukNatDispatch with CopyObjects on and a command version other than 1, true gives a
// TObjectsDispatchingTaskV6 and false the TTranslationDispatchingTask that is to follow it.
// Without CopyObjects both give the translation task. The result is null for a kind the switch
// does not know, and the caller owns the task.
std::unique_ptr<TTavrikConnectTask> TforUpdateManager::MakeTask(TClient* client, bool chainHead)
{
    TProject& project = *environment_.Project;
    TDispatching& job = project.Dispatching;
    TTCPClientList* threads = environment_.Threads;
    TBackupManager* manager = manager_.get();
    // Clients with command version 1 have an objects task of their own, and for the slot kinds
    // they get no objects task in front.
    const bool v1 = client->GetCommandVersion() == 1;
    if (chainHead && ((IsSlotKind(kind_) && !v1 && job.CopyObjects) || (IsV9Kind(kind_) && job.CopyObjects)))
        return std::make_unique<TObjectsDispatchingTaskV6>(manager, threads, client, job);
    switch (kind_) {
    case ukFirmware: return std::make_unique<TWebUpdateTask>(manager, threads, client, project);
    case ukBackup: return std::make_unique<TBackupConfigTask>(manager, threads, client, project.BackupInfo.Comment);
    case ukRestore: return std::make_unique<TBackupRestoreConfigTask>(manager, threads, client);
    case ukPartitionBackup: return std::make_unique<TPartitionUpdateTask>(manager, threads, client);
    case ukObjectsDispatch:
        if (v1)
            return std::make_unique<TObjectsDispatchingTask>(manager, threads, client, job);
        return std::make_unique<TObjectsDispatchingTaskV6>(manager, threads, client, job);
    case ukFilterDispatch: return std::make_unique<TFilteringDispatchingTask>(manager, threads, client, false, job);
    case ukGlobalFilterDispatch:
        return std::make_unique<TFilteringDispatchingTask>(manager, threads, client, true, job);
    case ukNatDispatch: return std::make_unique<TTranslationDispatchingTask>(manager, threads, client, job);
    case ukUrlDispatch: return std::make_unique<TUrlDispatchingTask>(manager, threads, client, job);
    case ukQosDispatch: return std::make_unique<TQOSDispatchingTask>(manager, threads, client, job);
    case ukZelDispatch: return std::make_unique<TZELDispatchingTask>(manager, threads, client, job);
    case ukScript: {
        const TPath folder = environment_.Config ? environment_.Config->ScriptFolder : TPath();
        const TPath log = environment_.Config ? environment_.Config->GetScriptLogFolder() / "" : TPath();
        return std::make_unique<TScriptTask>(manager, threads, client, folder, log);
    }
    case ukFilterSlotV9Dispatch:
    case ukGlobalFilterSlotV9Dispatch: {
        // The slot travels as a restore of the file named in the restore settings, limited to the
        // categories that the dispatching job gives. If that file does not exist, the task is made
        // without a backup file.
        auto restore = std::make_unique<TBackupRestoreConfigTask>(manager, threads, client);
        if (QFileInfo::exists(PathToQString(project.RestoreInfo.SpecifiedFile)))
            restore->SetBackupFile(std::make_unique<TBackupFile>(project.RestoreInfo.SpecifiedFile));
        restore->Categories = job.RestoreCategories();
        return restore;
    }
    default: return nullptr;
    }
}

// Adds a client's first task to the manager, puts the tasks that come after it in followers_ and
// makes sure the client has an item in the update list. Returns null and adds nothing when the
// client is not usable, already has a task or its task cannot be made, so callers may pass any
// client, even twice. An item from before is kept with its breakpoint and script, which is how
// these choices come through a reset.
TCustomTask* TforUpdateManager::CreateTaskFor(TClient* client)
{
    if (!manager_ || !Usable(client) || TaskOfClient(client->ID))
        return nullptr;
    std::unique_ptr<TTavrikConnectTask> made;
    try {
        // A failure is reported with the client's name and ends this client only; callers that
        // loop over a list go on with the next one.
        made = MakeTask(client, true);
    } catch (const std::exception& e) {
        Inform(client->Name() + ": " + e.what());
        return nullptr;
    }
    if (!made)
        return nullptr;
    TTavrikConnectTask* task = made.get();
    // The manager owns the task from here on, and the plain pointer is only for setting it up
    // further.
    manager_->AddTask(made.release());
    TUpdateList& list = UpdateList();
    TUpdateItem* item = FindUpdateItem(list, client->ID);
    if (!item) {
        item = AddUpdateItem(list);
        item->ClientId = client->ID;
    }
    if (item->BreakPoint)
        task->BreakPointMark = 1;
    // The tasks that take the head's place one after the other when it ends done.
    TCustomTask* head = task;
    // Files a task under the one it comes after and then becomes that one itself, so repeated
    // calls build a chain. For a V9 kind with CopyObjects and ActivateSlot on, the map gets
    // objects to restore, then restore to filtering. A breakpoint on the first task is passed to
    // each follower as mark 2. The lock is needed because the manager takes followers from its own
    // thread.
    auto follow = [&](std::unique_ptr<TCustomTask> follower) {
        TCustomTask* next = follower.get();
        follower->BreakPointMark = task->BreakPointMark ? 2 : 0;
        std::lock_guard guard(followersLock_);
        followers_[head] = std::move(follower);
        head = next;
    };
    // An objects task at the head of any other kind was put there by MakeTask to go first; the
    // second call, with chainHead false, makes the kind's own task.
    if (dynamic_cast<TObjectsDispatchingTaskV6*>(task) && client->GetCommandVersion() != 1 && kind_ != ukObjectsDispatch)
        if (std::unique_ptr<TTavrikConnectTask> own = MakeTask(client, false))
            follow(std::move(own));
    // Comes last in the chain. When no objects are copied, the restore task is the head itself and
    // this task follows it directly.
    if (IsV9Kind(kind_) && environment_.Project->Dispatching.ActivateSlot)
        follow(std::make_unique<TFilteringDispatchingTask>(manager_.get(), environment_.Threads, client,
                                                           kind_ == ukGlobalFilterSlotV9Dispatch,
                                                           environment_.Project->Dispatching));
    if (kind_ == ukRestore) {
        auto* restore = static_cast<TBackupRestoreConfigTask*>(task);
        const TRestoreInfo& settings = environment_.Project->RestoreInfo;
        restore->RebootIfNeeded = rebootIfNeeded_;
        restore->Categories = settings.Categories;
        // A specified file that does not exist leaves the task without a backup, and
        // CheckBeforeRun then refuses to start until one is chosen. For the other sources a backup
        // is looked for among those known for the client.
        if (settings.Source == TRestoreInfo::rsSpecifiedFile) {
            if (QFileInfo::exists(PathToQString(settings.SpecifiedFile)))
                restore->SetBackupFile(std::make_unique<TBackupFile>(settings.SpecifiedFile));
        } else {
            ChooseDefaultBackup(*restore);
        }
        // The chosen categories apply only to a file of the client's own command version. With
        // another version, or without a file, they are replaced by "all".
        const TBackupFile* file = restore->BackupFile();
        if (!file || file->CommandVersion() != client->GetCommandVersion())
            restore->Categories = "all";
    } else if (kind_ == ukScript) {
        auto* script = static_cast<TScriptTask*>(task);
        auto* scriptItem = static_cast<TScriptUpdateItem*>(item);
        // The project's script is copied into the item, so this client keeps it even if the
        // project's script is changed later.
        if (scriptItem->FileName.empty())
            scriptItem->FileName = environment_.Project->ScriptFileName;
        script->SetScriptFileName(scriptItem->FileName);
    } else if (kind_ == ukFirmware) {
        ChooseDefaultVersion(task);
    }
    environment_.Project->SetModified(true);
    if (source_)
        source_->Refresh();
    return task;
}

// Deletes the tasks but not the items of the update list, which AddAllEnabled and AddFirewalls
// reset themselves. The followers go first because their keys are the tasks deleted next.
void TforUpdateManager::ClearTasks()
{
    {
        std::lock_guard guard(followersLock_);
        followers_.clear();
    }
    while (manager_->GetCount() > 0)
        manager_->Tasks().DeleteTask(manager_->GetTask(manager_->GetCount() - 1));
    source_->Refresh();
}

// Makes the manager, the source and the tasks anew from the update list, which is how a window
// whose run has ended becomes ready again. It stops a run that is still on, without asking.
// Pointers to tasks taken before the call are dead afterwards and must be looked up again.
void TforUpdateManager::ResetTasks()
{
    // The comments typed in the rows of backups go on with their appliances' new tasks.
    std::map<int32_t, std::string> comments;
    for (int row = 0; row < manager_->GetCount(); ++row)
        if (const auto* backup = dynamic_cast<const TBackupConfigTask*>(manager_->GetTask(row)))
            comments[backup->Client()->ID] = backup->Comment();
    FreeManager();
    CreateManager();
    LoadTasks();
    for (int row = 0; row < manager_->GetCount(); ++row)
        if (auto* backup = dynamic_cast<TBackupConfigTask*>(manager_->GetTask(row)))
            if (const auto kept = comments.find(backup->Client()->ID); kept != comments.end())
                backup->SetComment(kept->second);
    RefreshChanged();   // the gauge starts again from nothing done
    // ManagerFinished leaves this button disabled, so only the new tasks make another run
    // possible.
    bUpdate->setEnabled(true);
    stoppedByUser_ = false;
    SetRunning(false);
}

void TforUpdateManager::RefreshView()
{
    SyncTasks();
}

// The grid does not paint until EndViewUpdate, so the two calls must come in pairs or the grid
// stays frozen.
void TforUpdateManager::BeginViewUpdate()
{
    TforViewForm::BeginViewUpdate();
    Grid->setUpdatesEnabled(false);
}

void TforUpdateManager::EndViewUpdate()
{
    TforViewForm::EndViewUpdate();
    Grid->setUpdatesEnabled(true);
}

// Brings the tasks in line with the project in both directions: items whose client is gone
// disappear with their task, items without a task get one, and tasks without an item are deleted.
// Does nothing during a run, as the manager is then working through the same tasks.
void TforUpdateManager::SyncTasks()
{
    if (!manager_ || (manager_->IsRunning() && !manager_->IsTerminated()))
        return;
    TProject& project = *environment_.Project;
    TUpdateList& list = UpdateList();
    // The index moves on only when the item stays: after a removal, the next item stands at the
    // same position.
    for (int i = 0; i < list.Count();) {
        TUpdateItem* item = list.GetItem(i);
        TClient* client = project.GetClientByID(item->ClientId);
        TCustomTask* task = TaskOfClient(item->ClientId);
        if (!client) {
            if (task)
                manager_->Tasks().DeleteTask(task);
            RemoveUpdateItem(list, item->ClientId);
            continue;
        }
        // A client disabled in the project has its task disabled too. Otherwise the task goes back
        // to Ready, which also brings back a client that was enabled again, except under a
        // terminated manager, where it keeps the state it ended with.
        if (!task)
            CreateTaskFor(client);
        else if (!client->Enabled)
            task->SetState(TaskState::Disabled);
        else if (!manager_->IsTerminated())
            task->SetState(TaskState::Ready);
        ++i;
    }
    // Goes backwards so that a deletion does not shift the rows still to be looked at.
    if (list.Count() != manager_->GetCount())
        for (int i = manager_->GetCount() - 1; i >= 0; --i) {
            auto* task = dynamic_cast<TTavrikConnectTask*>(manager_->GetTask(i));
            if (task && !FindUpdateItem(list, task->Client()->ID))
                manager_->Tasks().DeleteTask(task);
        }
    if (!popupBusy_)
        source_->Refresh();
    butRefreshWebData->setEnabled(!project.WebSettings.SiteOfflineMode);
}

// Ascending order is part of the result: RemoveSelected walks it from the end, UpdateInfos
// searches it with binary_search, and MoveSelected takes its first and last element as the edges
// of the selection.
std::vector<int> TforUpdateManager::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : Grid->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TforUpdateManager::SelectRow(int row)
{
    Grid->clearSelection();
    Grid->selectRow(row);
    Grid->setCurrentIndex(columns_->index(row, TaskColumn::Name));
}

// Removes from the bottom up so that the remaining row numbers stay right: with rows 1 and 4
// selected, row 4 goes first and row 1 still means the same task. Each client leaves the update
// list as well, and the destinations for a dispatching kind, or the next reset would bring it
// back.
void TforUpdateManager::RemoveSelected()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || (manager_->IsRunning() && !manager_->IsTerminated()))
        return;
    if (!Ask(Tr(rows.size() == 1 ? "Remove selected firewall?" : "Remove selected firewalls?")))
        return;
    TProject& project = *environment_.Project;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        auto* task = dynamic_cast<TTavrikConnectTask*>(source_->GetTask(*row));
        if (!task)
            continue;
        TClient* client = task->Client();
        RemoveUpdateItem(UpdateList(), client->ID);
        if (IsDispatchKind(kind_)) {
            auto& destinations = project.Dispatching.Destinations;
            destinations.erase(std::remove(destinations.begin(), destinations.end(), client), destinations.end());
        }
        {
            // The task is the key of its follower, so the entry is dropped while the task is still
            // there.
            std::lock_guard guard(followersLock_);
            followers_.erase(task);
        }
        source_->removeRows(*row, 1);
    }
    project.SetModified(true);
}

void TforUpdateManager::MoveSelected(bool up)
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || (manager_->IsRunning() && !manager_->IsTerminated()))
        return;
    {
        // The order is now the user's own and no longer that of a column, so the header's mark
        // goes. The signals are blocked so that this is not taken for a click.
        const QSignalBlocker quiet(Grid->horizontalHeader());
        Grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    TCustomTaskList& tasks = manager_->Tasks();
    // The tasks are remembered by pointer, because row numbers change with each move.
    std::vector<TCustomTask*> chosen;
    for (int row : rows)
        chosen.push_back(tasks.GetTask(row));
    auto selected = [&chosen](const TCustomTask* task) {
        return std::find(chosen.begin(), chosen.end(), task) != chosen.end();
    };
    TUpdateList& list = UpdateList();
    // Each selected task passes its neighbour unless that one is selected too (as it is after its own move).
    auto move = [&](TCustomTask* task) {
        const int from = tasks.IndexOf(task);
        const int to = up ? from - 1 : from + 1;
        // For the first row going up or the last one going down there is no neighbour, and the
        // task stays where it is.
        TCustomTask* neighbour = tasks.GetTask(to);
        if (!neighbour || selected(neighbour))
            return;
        if (up)
            tasks.MoveTo(task, neighbour, LinkKind::Next);
        else
            tasks.MoveUnder(task, neighbour, LinkKind::Next);
        // The update list follows the same step, so the new order is still there after a reset.
        if (auto* appliance = dynamic_cast<TTavrikConnectTask*>(task))
            MoveUpdateItem(list, appliance->Client()->ID, to);
    };
    // The task nearest the edge goes first and clears the way for the next. With rows 2 and 3
    // moved up, the task in row 2 goes to 1, and the one in row 3 then passes the unselected task
    // now in row 2. With rows 0 and 1, the first stays at the edge, the second finds a selected
    // neighbour, and neither moves.
    if (up)
        std::for_each(chosen.begin(), chosen.end(), move);
    else
        std::for_each(chosen.rbegin(), chosen.rend(), move);
    source_->Refresh();
    Grid->clearSelection();
    // The selection is put back by task and not by row, so it travels with the moved tasks and the
    // button can be pressed again.
    for (TCustomTask* task : chosen)
        Grid->selectionModel()->select(columns_->index(tasks.IndexOf(task), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Grid->selectionModel()->setCurrentIndex(columns_->index(up ? rows.front() : rows.back(), TaskColumn::Name),
                                            QItemSelectionModel::NoUpdate);
    environment_.Project->SetModified(true);
}

// Sorts by the text shown in the column, so digits compare as characters and "10" comes before
// "9". Does nothing during a run.
void TforUpdateManager::SortTasks(int column, Qt::SortOrder order)
{
    if (!manager_ || (manager_->IsRunning() && !manager_->IsTerminated()))
        return;
    TCustomTaskList& tasks = manager_->Tasks();
    std::vector<std::pair<QString, TCustomTask*>> rows;
    for (int row = 0; row < source_->rowCount(); ++row)
        rows.emplace_back(columns_->index(row, column).data().toString(), source_->GetTask(row));
    // Descending order turns the comparison round instead of reversing the result, so rows with
    // equal texts keep their order among themselves in both directions.
    std::stable_sort(rows.begin(), rows.end(), [order](const auto& a, const auto& b) {
        const int compared = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    TUpdateList& list = UpdateList();
    // Fills the places from the top, and what lies above the current place is final. From C, A, B
    // to A, B, C: A goes before C, which gives A, C, B; then B goes before C, and at the last
    // place nothing is left to do. The update list follows in the same steps.
    for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
        TCustomTask* task = rows[static_cast<size_t>(at)].second;
        if (TCustomTask* there = tasks.GetTask(at); there != task)
            tasks.MoveTo(task, there, LinkKind::Next);
        if (auto* appliance = dynamic_cast<TTavrikConnectTask*>(task))
            MoveUpdateItem(list, appliance->Client()->ID, at);
    }
    source_->Refresh();
    environment_.Project->SetModified(true);
}

// One suitable client is enough to accept the whole drag, since CreateTaskFor leaves out the
// others at the drop. Data in another format or without any known client is refused.
bool TforUpdateManager::AcceptsDraggedClients(const QMimeData& data) const
{
    if (!data.hasFormat(kClientsMimeType))
        return false;
    const std::vector<TClient*> clients = DraggedClients(data, *environment_.Project);
    return std::any_of(clients.begin(), clients.end(), [this](const TClient* client) {
        return kind_ != ukPartitionBackup ||
               !SameText(client->Attributs().GetValue("CurrentPartition", std::string()), "None");
    });
}

// CreateTaskFor passes over clients that are not usable or already have a row, so dropping the
// same client twice adds it once.
void TforUpdateManager::DropClients(const QMimeData& data)
{
    for (TClient* client : DraggedClients(data, *environment_.Project))
        CreateTaskFor(client);
    source_->Refresh();
}

bool TforUpdateManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Holds for both events, because Qt derives the drag enter event from the drag move
            // event.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!AcceptsDraggedClients(*drag->mimeData()))
                return false;
            if (!isActiveWindow())
                activateWindow();
            // The drag is accepted on entering and on each move, for Qt delivers the drop only
            // where it was accepted. Returning true keeps the event from the view's own handling,
            // which could refuse it.
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!AcceptsDraggedClients(*drop->mimeData()))
                return false;
            DropClients(*drop->mimeData());
            drop->acceptProposedAction();
            return true;
        }
        default: break;
        }
    }
    return TforViewForm::eventFilter(watched, event);
}

// For a dispatching kind the project's clients become the destinations, and the tasks and the
// update list are made again from them. For the other kinds the present rows stay, and only
// clients without a task are added.
void TforUpdateManager::AddAllEnabled()
{
    TProject& project = *environment_.Project;
    if (IsDispatchKind(kind_)) {
        project.Dispatching.SetDestinations(project.Clients());
        ClearTasks();
        project.ResetUpdateList(kind_);
        for (TClient* client : project.Dispatching.Destinations)
            CreateTaskFor(client);
        return;
    }
    for (int i = 0; i < project.Clients().Count(); ++i)
        CreateTaskFor(project.Clients().GetClient(i));
}

void TforUpdateManager::AddFirewalls()
{
    TProject& project = *environment_.Project;
    // Clients that CreateTaskFor would turn down, as unusable or already in the grid, are not
    // offered in the dialog.
    std::vector<const void*> excluded;
    for (int i = 0; i < project.Clients().Count(); ++i) {
        auto* client = project.Clients().GetClient(i);
        if (!Usable(client) || TaskOfClient(client->ID))
            excluded.push_back(client);
    }
    TClientList chosen;
    if (!SelectClients(project, chosen, excluded, true, kSelectClients, false, this))
        return;
    if (IsDispatchKind(kind_)) {
        // SetDestinations takes the complete list, so the destinations there already join the
        // newly chosen ones; without this they would be lost when the tasks are made again.
        for (TClient* destination : project.Dispatching.Destinations)
            chosen.Add(destination);
        ClearTasks();
        project.Dispatching.SetDestinations(chosen);
        project.ResetUpdateList(kind_);
        for (TClient* client : project.Dispatching.Destinations)
            CreateTaskFor(client);
        return;
    }
    for (int i = 0; i < chosen.Count(); ++i)
        CreateTaskFor(chosen.GetClient(i));
}

// Works only on a task that has not started, which relies on Started and the later states
// comparing higher than the waiting ones. A mark of 1 or 2 goes to 0, and 0 to 1. The item keeps
// the choice for the tasks of the next reset.
void TforUpdateManager::ToggleBreakPoint(int row)
{
    auto* task = dynamic_cast<TTavrikConnectTask*>(source_->GetTask(row));
    if (!task || task->GetState() >= TaskState::Started)
        return;
    task->BreakPointMark = task->BreakPointMark == 0 ? 1 : 0;
    if (TUpdateItem* item = FindUpdateItem(UpdateList(), task->Client()->ID))
        item->BreakPoint = task->BreakPointMark == 1;
    environment_.Project->SetModified(true);
    source_->Refresh();
}

// The column decides: the breakpoint, backup, script and log cells have their own action, and
// other cells open the client's parameters unless they are edited in place. The backup cells do
// not react during a run, while the script and log cells still open.
void TforUpdateManager::GridDoubleClicked(const QModelIndex& index)
{
    auto* task = dynamic_cast<TTavrikConnectTask*>(source_->GetTask(index.row()));
    if (!task)
        return;
    const bool running = manager_->IsRunning() && !manager_->IsTerminated();
    switch (index.column()) {
    case TaskColumn::Bp: ToggleBreakPoint(index.row()); return;
    case TaskColumn::Backup:
    case TaskColumn::SelectedBackup:
        if (kind_ == ukRestore && !running)
            EditBackupCell(index.row(), index.column());
        return;
    case TaskColumn::SelectedScript:
        if (kind_ == ukScript)
            EditScriptCell(index.row());
        return;
    case TaskColumn::Log:
        if (auto* script = dynamic_cast<TScriptTask*>(task)) {
            TforLogReader reader(this);
            reader.Reader()->SetFileName(script->ResultFileName());
            reader.exec();
        }
        return;
    case TaskColumn::UpdateVersion:
    case TaskColumn::Comment:
    case TaskColumn::Validate: return;   // edited in place
    default:
        if (EditClientParameters(*environment_.Project, false, task->Client(), kKindNone, 0, false, nullptr, this)
                .Entity == task->Client())
            source_->Refresh();
    }
}

// Opens a small menu at the mouse pointer: edit the present script, go back to the project's
// script, or choose another file. Nothing happens when the task is not a script task or its client
// has no item in the update list.
void TforUpdateManager::EditScriptCell(int row)
{
    auto* task = dynamic_cast<TScriptTask*>(source_->GetTask(row));
    auto* item = task ? dynamic_cast<TScriptUpdateItem*>(FindUpdateItem(UpdateList(), task->Client()->ID)) : nullptr;
    if (!item)
        return;
    QMenu menu(this);
    QAction* edit = menu.addAction(QTr("Edit the script..."));
    edit->setEnabled(QFileInfo::exists(PathToQString(task->ScriptFileName())));
    QAction* projectScript = menu.addAction(QTr("The project's script"));
    QAction* choose = menu.addAction(QTr("Select a script file..."));
    const QAction* chosen = menu.exec(QCursor::pos());
    TPath file;
    if (chosen == edit) {
        TforScriptEditor editor(this);
        // While the task is working its script can be read but not changed.
        editor.SetReadOnly(task->GetState() == TaskState::Working);
        editor.Editor()->Open(task->ScriptFileName());
        editor.exec();
        return;
    }
    if (chosen == projectScript)
        file = environment_.Project->ScriptFileName;
    else if (chosen == choose)
        file = QStringToPath(QFileDialog::getOpenFileName(
            this, QTr("Select a script file"),
            PathToQString(environment_.Config ? environment_.Config->ScriptFolder : TPath()), "*.*"));
    // A menu closed without a choice, a cancelled file dialog and a project without a script all
    // end here with the old script kept.
    if (file.empty())
        return;
    // The task uses the file in the coming run; the item keeps it for the tasks that a reset will
    // make.
    task->SetScriptFileName(file);
    item->FileName = file;
    environment_.Project->SetModified(true);
    source_->Refresh();
}

// The menu is built anew on each call, as its entries depend on the selection, the kind and the
// chosen versions. It is shown with popup(), which returns at once, so it has to be a member and
// not a local variable.
void TforUpdateManager::ShowPopupMenu(const QPoint& at)
{
    pmMain->clear();
    QMenu* add = pmMain->addMenu(QTr("Add"));
    add->addAction(QTr("Firewalls..."), this, &TforUpdateManager::AddFirewalls);
    add->addAction(QTr("All enabled firewalls"), this, &TforUpdateManager::AddAllEnabled);
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty()) {
        pmMain->addAction(QTr("Remove"), this, &TforUpdateManager::RemoveSelected);
        if (kind_ == ukFirmware) {
            QMenu* version = pmMain->addMenu(QTr("Update version"));
            // "Clear" is offered only if at least one selected row has a version to clear.
            bool anySelected = false;
            for (int row : rows)
                if (const TVersionUpdateItem* item = FirmwareItem(source_->GetTask(row)))
                    anySelected = anySelected || item->Storage != UpdateStorage::Unselected;
            if (anySelected)
                version->addAction(QTr("Clear"), this, &TforUpdateManager::ClearVersions);
            version->addAction(QTr("Custom..."), this, &TforUpdateManager::SetCustomFile);
        }
    }
    QAction* modifications = ViewModificationsOffered()
        ? pmMain->addAction(QTr("View modifications"), this, &TforUpdateManager::ViewModifications)
        : nullptr;
    const bool running = manager_->IsRunning() && !manager_->IsTerminated();
    for (QAction* action : pmMain->actions())
        action->setEnabled(!running);
    // Comes after the loop, which would otherwise enable this entry for a selection without
    // modifications to show.
    if (modifications)
        modifications->setEnabled(!running && ModificationsClient());
    pmMain->popup(Grid->viewport()->mapToGlobal(at));
}

bool TforUpdateManager::ViewModificationsOffered() const
{
    return kind_ == ukRestore && environment_.Project->SuperviceConfigState;
}

// Gives the one client whose modifications can be shown: a single selected row that is also the
// current one, with modified files on record. The button, the menu entry and the action itself
// share this test, so they agree. The client is looked up again by its ID because the grid's model
// gives it out only as const.
TClient* TforUpdateManager::ModificationsClient() const
{
    if (!ViewModificationsOffered() || !columns_)
        return nullptr;
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1 || Grid->selectionModel()->currentIndex().row() != rows.front())
        return nullptr;
    const TClient* shown = columns_->ClientOf(rows.front());
    TClient* client = shown ? environment_.Project->GetClientByID(shown->ID) : nullptr;
    return client && !client->ModifiedFilesEmpty() ? client : nullptr;
}

void TforUpdateManager::UpdateViewModifications()
{
    btnViewModifications->setEnabled(ModificationsClient() != nullptr);
}

void TforUpdateManager::ViewModifications()
{
    if (TClient* client = ModificationsClient())
        ShowSupervision(environment_, *client);
}

// Offers only the columns the kind can use and shows or hides each one as it is ticked.
// FreeManager saves the header's state, so the choice lasts through a reset.
void TforUpdateManager::CustomizeColumns()
{
    const std::vector<TTaskColumnId> hidden = HiddenColumns(kind_, environment_.Project->SuperviceConfigState);
    QMenu menu(this);
    for (const TGridColumn& column : kGridColumns) {
        if (std::binary_search(hidden.begin(), hidden.end(), column.Id))
            continue;
        QString caption = columns_->headerData(column.Id, Qt::Horizontal, Qt::DisplayRole).toString();
        // Columns whose header has no text need some name in the menu.
        if (caption.isEmpty())
            caption = QTr("State");
        QAction* action = menu.addAction(caption);
        action->setCheckable(true);
        action->setChecked(!Grid->isColumnHidden(column.Id));
        connect(action, &QAction::toggled, this, [this, id = column.Id](bool on) { Grid->setColumnHidden(id, !on); });
    }
    menu.exec(bCustomizeColumns->mapToGlobal(QPoint(0, bCustomizeColumns->height())));
}

// A refused wizard, or a window without one, leaves the tasks alone. An accepted one may have
// changed the update list, the project's settings and, by reference, rebootIfNeeded_, so the tasks
// and the panel are made again.
void TforUpdateManager::RunWizard()
{
    if (Wizard && Wizard(kind_, {}, rebootIfNeeded_)) {
        ResetTasks();
        ShowInfoPanel();
    }
}

// With allUnknown it takes the clients of unknown firmware whatever the selection; otherwise all
// of them, or the selected rows, or again all when nothing is selected. Disabled clients are left
// out. It ends with a reset even if no client was picked, so callers must fetch their tasks again
// and states set before are gone.
void TforUpdateManager::UpdateInfos(bool allUnknown, bool all)
{
    std::vector<TClient*> clients;
    const std::vector<int> selected = SelectedRows();
    for (int row = 0; row < manager_->GetCount(); ++row) {
        auto* task = dynamic_cast<TTavrikConnectTask*>(manager_->GetTask(row));
        if (!task || !task->Client()->Enabled)
            continue;
        TClient* client = task->Client();
        const bool wanted = allUnknown ? IsUnknownFirmware(*client)
                                       : all || selected.empty() || std::binary_search(selected.begin(), selected.end(), row);
        if (wanted && std::find(clients.begin(), clients.end(), client) == clients.end())
            clients.push_back(client);
    }
    if (CollectInfos)
        CollectInfos(clients);
    ResetTasks();
    if (environment_.Views)
        environment_.Views->NotifyRefresh(View);
}

// Returns false at the first row that cannot run, with that row selected and the reason shown, so
// the user mends one problem at a time. Disabled rows are not checked. If the user declines to
// update unknown versions, or some stay unknown, these tasks are disabled and the run goes on
// without them.
bool TforUpdateManager::CheckBeforeRun()
{
    bool unknown = false;
    for (int row = 0; row < manager_->GetCount(); ++row)
        if (auto* task = dynamic_cast<TTavrikConnectTask*>(manager_->GetTask(row)))
            unknown = unknown || IsUnknownFirmware(*task->Client());
    if (unknown) {
        if (Ask(Tr("Some client versions are unknown, do you want to update infos?")))
            UpdateInfos(true, false);   // new tasks: those still unknown are left out below
        // The tasks are read afresh from the manager, because UpdateInfos has replaced them if the
        // user agreed.
        for (int row = 0; row < manager_->GetCount(); ++row)
            if (auto* task = dynamic_cast<TTavrikConnectTask*>(manager_->GetTask(row));
                task && IsUnknownFirmware(*task->Client()))
                task->SetState(TaskState::Disabled);
    }
    const TProject& project = *environment_.Project;
    for (int row = 0; row < manager_->GetCount(); ++row) {
        auto* task = dynamic_cast<TTavrikConnectTask*>(manager_->GetTask(row));
        if (!task || task->GetState() == TaskState::Disabled)
            continue;
        const TClient& client = *task->Client();
        std::string failure;
        if (Trim(client.Address()).empty() || Trim(client.Password()).empty())
            failure = Tr("Address or password are empty.");
        else if (client.Attributs().GetValue("Firmware", std::string()).empty())
            failure = Tr("Unknown firmware. You need to update this client informations.");
        else if (kind_ == ukFirmware) {
            // A local version needs its entry among the downloaded resources and its file on disk;
            // a custom version needs just the file. Other storages pass, as UpdateAll fetches
            // missing web files only after this check. Without an item the row counts as having no
            // version chosen.
            const TVersionUpdateItem* item = FirmwareItem(task);
            const int32_t storage = item ? item->Storage : UpdateStorage::Unselected;
            if (storage == UpdateStorage::Unselected)
                failure = Tr("Please select a version.");
            else if (storage == UpdateStorage::Local) {
                const TResourceItem* resource =
                    FindClientResource(project.ResourceLists.Downloaded(), client, item->Version);
                if (!resource)
                    failure = Format(Tr("Could not find a version file %s."), {item->Version.GetAsString()});
                else if (!QFileInfo::exists(PathToQString(resource->LocalPath(project.UpdateFolder.Bytes()))))
                    failure = Format(Tr("Could not find a version file %s."), {resource->GetFileName()});
            } else if (storage == UpdateStorage::Custom && !QFileInfo::exists(PathToQString(item->FileName)))
                failure = Format(Tr("Could not find a version file %s."), {PathToAnsi(item->FileName)});
        } else if (kind_ == ukRestore && !static_cast<TBackupRestoreConfigTask*>(task)->BackupFile())
            failure = Tr("No backup selected for this client.");
        else if (auto* script = dynamic_cast<TScriptTask*>(task);
                 script && !QFileInfo::exists(PathToQString(script->ScriptFileName())))
            failure = Format(Tr("Script file missing (%s)"), {PathToAnsi(script->ScriptFileName())});
        if (!failure.empty()) {
            SelectRow(row);
            Inform(failure);
            return false;
        }
    }
    return true;
}

// The checks come before the question about the reboot, so nobody is asked about a run that cannot
// start. For firmware the order of the steps matters: UpdateInfos makes all tasks anew, so
// downloading, choosing versions and stopping unready tasks must come after it to act on the tasks
// that will run.
void TforUpdateManager::UpdateAll()
{
    if (kind_ == ukBackup)
        UpdateInfos(false, true);   // the serials name the backup folders
    if (!CheckBeforeRun()) {
        Grid->setFocus();
        return;
    }
    if (kind_ == ukFirmware) {
        if (!Ask(Tr("Client(s) will reboot after update. Continue ?")))
            return;
        UpdateInfos(false, true);
        DownloadMissingWebFiles();
        ChooseDefaultVersions();
        ReconcileStorage();
        StopUnready();
    } else if (kind_ == ukZelDispatch && !Ask(Tr("Some clients could reboot after update. Do you want to continue?"))) {
        return;
    }
    // A manager that was terminated is not started again; ResetTasks makes a new one for the next
    // run. The button is disabled before Run and not only when the start event arrives, which
    // leaves no time for a second click.
    if (!manager_->IsRunning() && !manager_->IsTerminated()) {
        stoppedByUser_ = false;
        SetRunning(true);
        bUpdate->setEnabled(false);
        manager_->Run();
    }
}

// True means that no run stands in the way any more, because none was on or it has been told to
// stop; the run may still need time to end. False means that the user wants it to go on. The run
// is held while the question is open, and it is resumed either way: to continue, or to carry out
// the stop.
bool TforUpdateManager::AskStop()
{
    if (!manager_ || !manager_->IsRunning() || manager_->IsTerminated())
        return true;
    manager_->Suspend();
    const bool stop = Ask(Tr("Do you really want to stop this process?"));
    if (stop) {
        timRefresh->stop();
        // Read by ManagerFinished, which does not look for new backups after a run the user broke
        // off.
        stoppedByUser_ = true;
        manager_->Stop();
    }
    manager_->Resume();
    return stop;
}

// Refusing the question keeps the window open and the run going. After a consent, the wait for the
// end of the run is left to FreeManager in the destructor.
void TforUpdateManager::closeEvent(QCloseEvent* event)
{
    if (!AskStop()) {
        event->ignore();
        return;
    }
    TforViewForm::closeEvent(event);
}

void TforUpdateManager::showEvent(QShowEvent* event)
{
    TforViewForm::showEvent(event);
    Grid->setFocus();
}

void TforUpdateManager::ManagerStarted()
{
    bUpdate->setEnabled(false);
    timRefresh->start();
}

// Counts the tasks in a final state, with the percentage rounded down: 1 of 3 gives 33%. Followers
// still waiting are not in the manager's list and so are not counted. The maximum is at least 1,
// because an empty list would turn the bar into a busy bar.
void TforUpdateManager::RefreshChanged()
{
    if (!manager_)
        return;
    source_->Refresh();
    int done = 0;
    for (int i = 0; i < manager_->GetCount(); ++i)
        if (TCustomTask* task = manager_->GetTask(i); task && IsFinalState(task->GetState()))
            ++done;
    pbProgress->setMaximum(std::max(1, manager_->GetCount()));
    pbProgress->setValue(done);
    pbProgress->setToolTip(QString("  %1%").arg(manager_->GetCount() ? done * 100 / manager_->GetCount() : 0));
}

// The last refresh is needed because tasks may have ended since the timer's last tick. New backups
// are looked for only after a backup run that was not stopped and has at least one finished task.
// The start button stays disabled, since these tasks have had their run and ResetTasks must make
// new ones.
void TforUpdateManager::ManagerFinished()
{
    timRefresh->stop();
    RefreshChanged();
    if (kind_ == ukBackup && !stoppedByUser_ && manager_->AnyDone())
        ScanBackups();
    bUpdate->setEnabled(false);
    SetRunning(false);
    emit RunEnded();
}

void TforUpdateManager::TaskStateChanged(TCustomTask*, uint8_t)
{
    // Followers take their places in the manager thread; the grid follows the list.
    if (source_)
        source_->Refresh();
}

// Switches the window's controls and the editing of the grid, not the manager. It leaves the start
// button to its callers, as that one must stay disabled after a run as well. It needs the grid's
// model and the data source, so it cannot come before CreateManager.
void TforUpdateManager::SetRunning(bool running)
{
    columns_->Running = running;
    for (QPushButton* control : {butUp, butDown, bUpdateInfos, bCustomizeColumns})
        control->setEnabled(!running);
    butRefreshWebData->setEnabled(!running && !environment_.Project->WebSettings.SiteOfflineMode);
    source_->Refresh();
}

// ---- Opening

TUpdateWizard KindWizards(const TUpdateManagerEnvironment& environment)
{
    // The environment is captured by copy, because the window keeps this function long after the
    // call. Only the restore wizard can change rebootIfNeeded. A kind without a wizard gives
    // false, which RunWizard takes as refused.
    return [environment](TUpdateKind kind, const std::vector<TClient*>& clients, bool& rebootIfNeeded) {
        TClientList list;
        for (TClient* client : clients)
            list.Add(client);
        TProject& project = *environment.Project;
        switch (kind) {
        case ukBackup: return RunConfBackupWizard(project, environment.Config, list);
        case ukRestore: return RunConfRestoreWizard(project, environment.Config, list, rebootIfNeeded);
        case ukScript: return RunScriptWizard(project, environment.Config, list);
        default: return false;
        }
    };
}

// Keeps one window per kind: if it is open it is brought to the front, and the clients passed in
// are not used. Otherwise the source of a dispatch is fetched first, then the wizard may run, and
// only then is the window made. Null means that one of these steps was refused and no window
// exists.
TforUpdateManager* ShowUpdateManager(const TUpdateManagerEnvironment& environment, TUpdateKind kind,
                                     const std::vector<TClient*>& clients, TUpdateWizard wizard)
{
    if (!wizard)
        wizard = KindWizards(environment);
    TViewContext& views = *environment.Views;
    if (auto* open = static_cast<TforUpdateManager*>(views.UpdateManagers.Form(kind))) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    const auto& transfer = environment.Transfer;
    if (!(transfer ? transfer(kind) : TransferDispatchSource(environment, kind)))
        return nullptr;
    bool rebootIfNeeded = false;
    const bool needsWizard = kind == ukBackup || kind == ukRestore || kind == ukScript;
    // The wizard runs only when the kind's update list is empty. A list from before is taken up as
    // it is, and rebootIfNeeded then stays false.
    if (needsWizard && environment.Project->UpdateLists.GetList(kind).Count() == 0 &&
        !wizard(kind, clients, rebootIfNeeded))
        return nullptr;
    std::unique_ptr<TView> view = TView::CreateDefault(vtTask);
    // The form gets a plain pointer to the view. It stays valid after RegisterView takes over the
    // ownership below, since moving the unique_ptr does not move the view itself.
    auto* form = new TforUpdateManager(view.get(), environment);
    form->Wizard = wizard;
    form->Initialize(kind, rebootIfNeeded);
    views.RegisterView(std::move(view), form);   // its kind's slot too
    if (environment.Place)
        environment.Place(form);
    else
        form->show();
    return form;
}

// Fetches what is to be deployed before any task window opens, and false keeps the window from
// opening. The last argument of RunSlotChoice tells the global filter slots from the ordinary
// ones. The V9 kinds need the objects only when these are to be copied along, and the kinds that
// deploy nothing pass at once.
bool TransferDispatchSource(const TUpdateManagerEnvironment& environment, TUpdateKind kind)
{
    TProject& project = *environment.Project;
    TTCPClientList* threads = environment.Threads;
    switch (kind) {
    case ukObjectsDispatch: return StartObjectsTransfer(project, threads);
    case ukFilterDispatch: return RunSlotChoice(project, threads, kSlotKindFilter, false);
    case ukGlobalFilterDispatch: return RunSlotChoice(project, threads, kSlotKindFilter, true);
    case ukNatDispatch: return RunSlotChoice(project, threads, kSlotKindNat, false);
    case ukUrlDispatch: return RunSlotChoice(project, threads, kSlotKindUrl, false);
    case ukQosDispatch: return StartQosTransfer(project, threads);
    case ukZelDispatch: return StartZelTransfer(project, threads);
    case ukFilterSlotV9Dispatch:
    case ukGlobalFilterSlotV9Dispatch: return !project.Dispatching.CopyObjects || StartObjectsTransfer(project, threads);
    default: return true;
    }
}

// The placing function holds a reference to the main window, so an environment made here must not
// be used after that window is gone. The members after it stay empty, which makes
// ShowUpdateManager fetch the source through TransferDispatchSource.
TUpdateManagerEnvironment TaskEnvironment(TforMain& main)
{
    return {&main.Project(), main.Config(), &main.Views(), main.Threads(),
            [&main](TforViewForm* form) { main.AddViewForm(form, vtTask); }, {}, {}};
}

void RegisterUpdateManager()
{
    // The dispatching kinds go through their launchers, and every other number goes straight to
    // ShowUpdateManager. No wizard is passed there, so KindWizards supplies the usual ones, and
    // the empty client list means that none is chosen beforehand.
    TforMain::RegisterTaskWindows([](TforMain& main, int kind) {
        const TUpdateManagerEnvironment environment = TaskEnvironment(main);
        // The deployments start with their dialogs; no appliance is given from the menus.
        switch (kind) {
        case ukObjectsDispatch: LaunchObjectsDispatch(environment, nullptr); break;
        case ukFilterDispatch: LaunchFilterDispatch(environment, nullptr); break;
        case ukGlobalFilterDispatch: LaunchGlobalFilterDispatch(environment, nullptr); break;
        case ukNatDispatch: LaunchNatDispatch(environment, nullptr); break;
        case ukUrlDispatch: LaunchUrlDispatch(environment, nullptr); break;
        case ukQosDispatch: LaunchQosDispatch(environment, nullptr); break;
        case ukZelDispatch: LaunchZelDispatch(environment, nullptr); break;
        default: ShowUpdateManager(environment, static_cast<TUpdateKind>(kind), {}); break;
        }
    });
}
