/*
 * Shows alarms and log lines of the selected appliances in a tree and acts on the one the user
 * picks. setClientId hands the selection to the aggregate model, the proxy filters and sorts its
 * rows, and the tree shows the proxy; alarmAt walks the same chain backwards from a table row to
 * its record and appliance. A change of the current row looks up a help page, while opening the
 * context menu stores the alarm that the menu's actions then work on. rememberRowCount has to run
 * before a refresh changes the rows, because alarmsChanged picks its way of sorting by that count.
 */
#include "crosspgui/systemviews/MonLogsWidget.h"

#include "crosspgui/common/FilterValue.h"
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/data/ViewOpener.h"
#include "crosspgui/data/GroupAggregateModel.h"
#include "crosspgui/data/PacketAnalyser.h"
#include "commonlib/PacketCapture.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/common/HelpPane.h"
#include "crosspgui/kinds/system/MonLogsAggregateModel.h"
#include "crosspgui/kinds/system/MonLogsAggregateSortModel.h"
#include "crosspgui/kinds/system/MonLogsModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/HostQuarantine.h"

#include <QClipboard>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>

namespace {

// setClientId accepts either right: it counts this one with ReadRightsFromVersion as the last
// argument and LogReadRight with it as the middle one.
constexpr quint32 LogRight = 16;
constexpr quint32 LogReadRight = 4194304;
constexpr int ReadRightsFromVersion = 8;

// One predefined filter's criterion on a column: its texts are alternatives.
struct PresetCriterion {
    // A MonLogsWidget::Column value, under which applyActivityFilter files the texts.
    int column;
    QStringList texts;
    // Applies to each text and to the column as a whole.
    int filterOperator = FilterValue::Equals;
};

// The name reaches tr as a variable, so lupdate cannot collect it here. It must exist in the
// MonLogsModel context with the same "Log name" comment, or tr returns the English word and the
// filter misses the translated rows.
QString logName(const char* name)
{
    // The texts the table shows in its Log column.
    return MonLogsModel::tr(name, "Log name");
}

// Entry is a position in presetEntries. Each criterion in the result names a different column,
// since applyActivityFilter sets the criteria column by column.
QList<PresetCriterion> presetCriteria(int entry)
{
    const auto logs = [](std::initializer_list<const char*> names) {
        QStringList texts;
        for (const char* name : names)
            texts << logName(name);
        return PresetCriterion{MonLogsWidget::Log, texts};
    };
    // For "Malware" this asks for the translated "Alarm" in the Log column and for the pattern
    // *Malware* in the classification column. The word itself is not translated.
    const auto classified = [&](const char* word) {
        return QList<PresetCriterion>{
            logs({"Alarm"}),
            {MonLogsWidget::AlarmClassification, {QStringLiteral("*%1*").arg(QLatin1String(word))}, FilterValue::Wildcard}};
    };
    // These numbers follow the order of presetEntries. Moving or inserting a menu entry means
    // renumbering the cases, and a new one also raises PredefinedFilterCount.
    switch (entry) {
    case 1:
        return {logs({"Alarm"})};
    case 2:
        // The texts come from the model's own function, so that the comparison holds in the
        // current language. There is no Log criterion here.
        return {{MonLogsWidget::VirusMessage,
                 {MonLogsModel::antivirusTokenText(QStringLiteral("infected")),
                  MonLogsModel::antivirusTokenText(QStringLiteral("failed"))}}};
    case 3:
        return {logs({"Connection", "Plugin"})};
    case 4:
        return {logs({"Web", "Plugin"}), {MonLogsWidget::Protocol, {QStringLiteral("http"), QStringLiteral("https")}}};
    case 5:
        return {logs({"SMTP", "POP3", "Plugin"}),
                {MonLogsWidget::Protocol,
                 {QStringLiteral("pop3"), QStringLiteral("smtp"), QStringLiteral("imap"), QStringLiteral("pop3s"),
                  QStringLiteral("smtps"), QStringLiteral("imaps")}}};
    case 6:
        return {logs({"FTP"})};
    case 7:
        return {logs({"Filter"})};
    case 8:
        return {logs({"SSL"})};
    case 9:
        return {logs({"SSL VPN"})};
    case 10:
        return {logs({"Auth"})};
    case 11:
        return classified("Application");
    case 12:
        return classified("Protection");
    case 13:
        return classified("Malware");
    // Entry 0, "Clear", and unknown numbers end here: with no criteria the table is left
    // unfiltered.
    default:
        return {};
    }
}

struct PresetEntry {
    const char* text;
    const char* icon;
};

// The position is the entry number used by the menu and by presetCriteria. QT_TRANSLATE_NOOP only
// marks the texts; retranslateMenus translates them each time it runs.
const PresetEntry presetEntries[MonLogsWidget::PredefinedFilterCount] = {
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Clear"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Alarm"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Virus"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Connection"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Web"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Mail"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "FTP"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Filter"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "SSL"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "SSL VPN"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Auth"), nullptr},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Application"), ":/Resources/16x16/alarm_application.png"},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Protection"), ":/Resources/16x16/alarm_protection.png"},
    {QT_TRANSLATE_NOOP("MonLogsWidget", "Malware"), ":/Resources/16x16/alarm_malware.png"},
};

QAction* namedAction(QObject* owner, const char* name)
{
    auto* action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

MonLogsWidget::MonLogsWidget(QWidget* parent, qint32 viewType)
    : QWidget(parent)
    , logKind(viewType)
{
    // Comes first, because the help pane, the models and the menus below all use the form's
    // widgets.
    ui.setupUi(this);
    help = new HelpPane(ui.labUrl, ui.pbLoading, ui.pbOpenInBrowser, ui.wvHelp, this);
    ui.splitter->setSizes({275, 10});
    ui.fraBrowser->hide();

    aggregate = new MonLogsAggregateModel(this);
    proxy = new MonLogsAggregateSortModel(this);
    proxy->setSourceModel(aggregate);
    ui.treeView->setModel(proxy);
    quarantine = new HostQuarantine(
        this, QCoreApplication::translate("MonLogsWidget", "Send source host to quarantine", "Alarms context menu"));
    // Must precede buildFilterMenu, which calls retranslateMenus and so needs the context menu's
    // actions to exist.
    buildMenu();
    TreeView* tree = ui.treeView;
    tree->setUniformRowHeights(true);
    tree->setRootIsDecorated(false);
    // Lets eventFilter see Ctrl+C before the tree handles the key itself.
    tree->installEventFilter(this);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    tree->setSortingEnabled(true);
    // setModel gives the tree a new selection model, so this connection has to come after it.
    // Another setModel call would need the connection made again.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &MonLogsWidget::currentAlarmChanged);
    ui.filterWidget->setProxyModel(proxy);
    buildFilterMenu();
}

MonLogsWidget::~MonLogsWidget()
{
    // The tree goes with the form's widgets, after the models it shows.
    ui.treeView->setModel(nullptr);
}

void MonLogsWidget::buildMenu()
{
    actionViewSourceHost = namedAction(this, "actionViewSourceHost");
    actionViewDestinationHost = namedAction(this, "actionViewDestinationHost");
    menuQuarantine = HostQuarantine::durationsMenu(this);
    // The submenu is represented by its own action, so it can be enabled, disabled and hidden like
    // the plain actions.
    actionQuarantine = menuQuarantine->menuAction();
    actionViewPacket = namedAction(this, "actionViewPacket");
    actionEmpty = namedAction(this, "actionEmpty");
    retranslateMenus();
    connect(actionViewSourceHost, &QAction::triggered, this, &MonLogsWidget::viewSourceHost);
    connect(actionViewDestinationHost, &QAction::triggered, this, &MonLogsWidget::viewDestinationHost);
    // QMenu::triggered passes the chosen entry, whose data holds the duration for
    // sendHostToQuarantine.
    connect(menuQuarantine, &QMenu::triggered, this, &MonLogsWidget::sendHostToQuarantine);
    connect(actionViewPacket, &QAction::triggered, this, &MonLogsWidget::viewPacket);
    connect(actionEmpty, &QAction::triggered, this, &MonLogsWidget::emptyAlarms);

    TreeView* tree = ui.treeView;
    tree->addFilterActions();
    tree->addMenuSeparator();
    for (QAction* action : {actionViewSourceHost, actionViewDestinationHost, actionQuarantine, actionViewPacket})
        tree->addMenuAction(action);
    tree->addMenuSeparator();
    tree->addMenuAction(actionEmpty);
    tree->addMenuSeparator();
    tree->addCopyToClipboardAction();
    connect(tree, &TreeView::beforeContextMenuPopup, this, &MonLogsWidget::on_treeView_beforeContextMenuPopup);
}

void MonLogsWidget::buildFilterMenu()
{
    filterMenu = new QMenu(this);
    filterMenu->setObjectName(QStringLiteral("filterMenu"));
    for (int entry = 0; entry < PredefinedFilterCount; ++entry) {
        // The text stays empty until retranslateMenus fills it in below.
        QAction* action = filterMenu->addAction(QString());
        if (presetEntries[entry].icon)
            action->setIcon(QIcon(QString::fromLatin1(presetEntries[entry].icon)));
        action->setData(entry);
        connect(action, &QAction::triggered, this, [this, entry] { applyActivityFilter(entry); });
    }
    retranslateMenus();
    ui.pbPreFilter->setMenu(filterMenu);
}

void MonLogsWidget::retranslateMenus()
{
    const auto text = [](const char* source) {
        return QCoreApplication::translate("MonLogsWidget", source, "Alarms context menu");
    };
    actionViewSourceHost->setText(text("View source host..."));
    actionViewDestinationHost->setText(text("View destination host..."));
    menuQuarantine->setTitle(text("Send source host to quarantine"));
    HostQuarantine::retranslateDurations(menuQuarantine);
    actionViewPacket->setText(text("View packet..."));
    actionEmpty->setText(text("Empty alarms"));
    // The first call comes from buildMenu, before the filter menu has been created.
    if (!filterMenu)
        return;
    // Actions and presetEntries are matched by position alone, so the filter menu may hold nothing
    // but the predefined entries, in their order.
    const QList<QAction*> presets = filterMenu->actions();
    for (int i = 0; i < presets.size(); ++i)
        presets.at(i)->setText(tr(presetEntries[i].text));
}

void MonLogsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi();
        retranslateMenus();
    }
    QWidget::changeEvent(event);
}

void MonLogsWidget::setClientId(const ClientSelection& newSelection)
{
    // Setting the same selection again keeps the current row and the help page. As the member
    // starts as none(), a first call with an empty selection also stops here.
    if (newSelection == selection)
        return;
    selection = newSelection;
    ui.labelNoLog->setText(tr("Not enough level"));
    ui.stackWidgetLog->setCurrentWidget(ui.pageNoLog);
    // The page without logs is set first and replaced if at least one appliance of the selection
    // grants a right; a mixed selection therefore still shows the table.
    if (selection.countWithLevel(LogRight, -1, ReadRightsFromVersion) > 0
        || selection.countWithLevel(LogReadRight, ReadRightsFromVersion, -1) > 0)
        ui.stackWidgetLog->setCurrentWidget(ui.pageLog);
    aggregate->setClientId(selection);
    // Runs once, so that a later change of selection keeps the sort order the user has chosen
    // since.
    if (firstSelection) {
        // With logKind 3 the settings name is activity_form_Activity; other kinds share
        // activity_form_undefined. Changing the name loses the columns the users have stored.
        columnsMenu = new TreeViewColumnsMenu(
            ui.treeView,
            QStringLiteral("activity_form_%1").arg(logKind == 3 ? QStringLiteral("Activity") : QStringLiteral("undefined")),
            QStringLiteral("treeView"), MonitorConfig::instance()->settings());
        columnsMenu->restoreColumns(MonLogsModel::defaultHiddenColumns());
        ui.treeView->sortByColumn(DateLog, Qt::DescendingOrder);
        firstSelection = false;
    }
    columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
    // Row 0 of the proxy is the top row as displayed. Making it current also triggers
    // currentAlarmChanged, which brings up its help page.
    if (proxy->rowCount() > 0)
        ui.treeView->setCurrentIndexWithoutScroll(proxy->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MonLogsWidget::setPriorityFilter(int priority)
{
    if (priority != 0 && priority != 1) {
        proxy->clearFilters();
        return;
    }
    // The filter compares displayed text, so tr must give the same word here as the Priority
    // column shows.
    proxy->setColumnCriteria(Priority, priority == 0 ? tr("Minor") : tr("Major"), FilterValue::Equals, true, true);
}

void MonLogsWidget::selectFirstOfPriority(int priority)
{
    if (priority == -1)
        return;
    // Only these two priorities force the newest line to the top; for others, "first" means first
    // in the order the table has at that moment.
    if (priority == 1 || priority == 4)
        ui.treeView->sortByColumn(DateLog, Qt::DescendingOrder);
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, Priority);
        // A row without a priority gives a null QVariant, whose toInt is 0. Without the isNull
        // test such a row would be taken for priority 0, a minor alarm.
        if (index.data(Qt::UserRole).toInt() == priority && !index.data(Qt::UserRole).isNull()) {
            ui.treeView->setCurrentIndexWithoutScroll(proxy->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    }
}

void MonLogsWidget::rememberRowCount()
{
    // Counts the aggregate's rows, not the proxy's, so an active filter that hides them all does
    // not make the table look empty to alarmsChanged.
    rowsBeforeChange = aggregate->rowCount();
}

void MonLogsWidget::alarmsChanged(bool changed)
{
    // Nothing is sorted or resized when the refresh brought no change or while painting of the
    // tree is switched off.
    if (!changed || !ui.treeView->updatesEnabled())
        return;
    // The count from before the change decides: a table that had 120 rows requests a resort, one
    // that had 0 goes through refreshSort.
    if (rowsBeforeChange != 0)
        proxy->requestResort();
    else
        proxy->refreshSort();
    // The columns menu does not exist until setClientId has accepted a first selection.
    if (columnsMenu)
        columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
}

void MonLogsWidget::applyActivityFilter(int entry)
{
    // This is a reference to the proxy's own table. The proxy does not notice edits made through
    // it, hence the invalidateFilter call at the end.
    ColumnCriteriaTable& criteria = proxy->columnCriteria();
    // A preset replaces the criteria of all columns. Entry 4, for instance, leaves just two: Log
    // with "Web" or "Plugin", and Protocol with "http" or "https".
    criteria.clear();
    for (const PresetCriterion& preset : presetCriteria(entry)) {
        ColumnCriteria column;
        for (const QString& text : preset.texts)
            column.addValue(FilterValue(preset.filterOperator, text));
        column.setOperator(preset.filterOperator);
        criteria.setCriteria(preset.column, column);
    }
    proxy->invalidateFilter();
}

// The index must belong to the proxy. On false, entry and client are left untouched; on true they
// hold copies, which stay usable after the model drops the row.
bool MonLogsWidget::alarmAt(const QModelIndex& index, MonLog* entry, ClientId* client) const
{
    if (!index.isValid())
        return false;
    // The cast gives null when the row does not belong to a log model, and the lookup then fails
    // like one for a missing record.
    const auto* model = qobject_cast<const MonLogsModel*>(aggregateRowModel(proxy, index));
    const MonLog* found = model ? model->record(aggregateSourceRow(proxy, index.row())) : nullptr;
    const ClientSelection owner = aggregateRowClientId(proxy, index);
    if (!found || owner.count() == 0)
        return false;
    *entry = *found;
    *client = owner.at(0);
    return true;
}

void MonLogsWidget::on_treeView_beforeContextMenuPopup(QPoint)
{
    const QModelIndex current = ui.treeView->currentIndex();
    // Blanked first, so that a failed lookup does not leave the previous menu's alarm behind. The
    // handlers read these members rather than the current row, and so act on the alarm the menu
    // was opened for even if the table has moved on.
    alarm = MonLog();
    alarmClient = ClientId();
    const bool found = alarmAt(current, &alarm, &alarmClient);
    const bool hasSource = found && !alarm.src().isEmpty();
    actionViewSourceHost->setEnabled(hasSource);
    actionViewDestinationHost->setEnabled(found && !alarm.dst().isEmpty());
    // The address comes from the log line: only one that reads as an
    // address may go into the command.
    actionQuarantine->setEnabled(hasSource && HostQuarantine::isAddress(alarm.src())
                                 && ClientIdManager::instance()->hasMonWriteLevel(alarmClient));
    actionViewPacket->setEnabled(found && alarm.packetLength() > 0);
    // The host, quarantine and packet actions concern the current row alone. They remain visible
    // with one or two selected rows and disappear from three on.
    const bool few = ui.treeView->selectionModel()->selectedRows(0).size() <= 2;
    for (QAction* action : {actionViewSourceHost, actionViewDestinationHost, actionQuarantine, actionViewPacket})
        action->setVisible(few);
}

namespace {

// The hosts view of the appliance on the host, or the message that it is not in the host table.
void openHost(const QString& text, const ClientId& client, QWidget* parent)
{
    // Without a shell to open views the request is dropped silently.
    if (ViewOpener* opener = ViewOpener::shell())
        opener->viewHost(text, client, parent);
}

} // namespace

void MonLogsWidget::viewSourceHost()
{
    // The name is preferred, and the address serves when the log line carries no name.
    openHost(alarm.srcName().isEmpty() ? alarm.src() : alarm.srcName(), alarmClient, this);
}

void MonLogsWidget::viewDestinationHost()
{
    openHost(alarm.dstName().isEmpty() ? alarm.dst() : alarm.dstName(), alarmClient, this);
}

void MonLogsWidget::sendHostToQuarantine(QAction* action)
{
    // The duration comes from the data of the chosen menu entry; the host and the appliance were
    // stored when the menu opened.
    if (!alarm.src().isEmpty())
        quarantine->send(alarmClient, alarm.src(), action->data().toInt());
}

void MonLogsWidget::viewPacket()
{
    // A copy, so that the header and the dump come from one alarm even if the member is replaced
    // meanwhile.
    const MonLog entry = alarm;
    PacketRecord header;
    const bool carriesPacket = entry.packetHeader(header);
    // A null header tells the analyser that packetHeader could not supply one; the dump is passed
    // in both cases.
    openPacketInAnalyser(this, entry.packetDump(), carriesPacket ? &header : nullptr);
}

void MonLogsWidget::emptyAlarms()
{
    // Clears the logs of all the selected appliances, whatever rows are selected or filtered out.
    // An appliance without a log container is skipped.
    for (int i = 0; i < selection.count(); ++i) {
        if (ClientMonLogsContainer* logs = SystemViews::monLogsContainer(selection.at(i)))
            logs->clearLogs();
    }
    proxy->invalidate();
}

bool MonLogsWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.treeView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+C still reaches the tree. Returning
        // true keeps the tree from copying in its own format over this one.
        if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
            alarmsToClipboard();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MonLogsWidget::alarmsToClipboard()
{
    // The text starts with the current date and time in brackets, then a blank line, then the
    // selected rows.
    QGuiApplication::clipboard()->setText(QLatin1Char('(') + QDateTime::currentDateTime().toString(Qt::TextDate)
                                          + QStringLiteral(")\n\n") + ui.treeView->selectionText());
}

void MonLogsWidget::currentAlarmChanged(const QModelIndex& current, const QModelIndex&)
{
    MonLog entry;
    ClientId owner;
    // With no alarm under the new index, the pane is left as it is.
    if (!alarmAt(current, &entry, &owner))
        return;
    const KnowledgeBaseLinks* links = KnowledgeBaseLinks::instance();
    QUrl page;
    // The class is lowered first, so its case in the log line does not matter. The result chooses
    // which parts of the alarm make the link: the id alone or the id with the class.
    switch (KnowledgeBaseLinks::alarmClass(entry.alarmClass().toLower(), 0)) {
    case 1:
        page = links->pageUrl(entry.alarmId());
        break;
    case 2:
        page = links->alarmUrl(entry.alarmId(), entry.alarmClass());
        break;
    case 3:
        page = links->systemAlarmUrl(entry.alarmId());
        break;
    default:
        // No page for this class: the pane keeps what it shows.
        help->forget();
        return;
    }
    // Class and id are joined into one string: class "abc" with id 7 gives "abc7". The id alone
    // would not tell apart alarms of different classes.
    help->show(entry.alarmClass() + QString::number(entry.alarmId()), page);
}
