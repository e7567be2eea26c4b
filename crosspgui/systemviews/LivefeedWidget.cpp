/*
 * Shows one appliance's update modules in a sortable table with a summary line, and sends the
 * command that runs the updates now. Choosing an appliance picks between the table page and the
 * message page, then updateState() derives the line and the Run controls from the module data, the
 * last failure text and the pending ticket. A run is asynchronous: the trigger stores the ticket,
 * the answer clears it, and a good answer asks for the modules again. Around a data change,
 * rememberRowCount() has to come before dataChanged(), which hands the old count to the proxy.
 */
#include "crosspgui/systemviews/LivefeedWidget.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/kinds/system/LivefeedModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/common/FormParts.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using FormParts::gridOf;
using FormParts::named;

namespace {

// From this command-set version the appliance has Livefeed.
constexpr int LivefeedAfterVersion = 1;

QPixmap picture(const char* path)
{
    return QIcon(QString::fromLatin1(path)).pixmap(12, 12);
}

} // namespace

LivefeedWidget::LivefeedWidget()
    : commands(new MonitorCmdMgr(this))
{
    // Has to run first: the tree and the action used below are null until the form is built.
    setupForm();
    tree->setSortingEnabled(true);
    model = new LivefeedModel(this);
    proxy = new GenericSortModel(this);
    proxy->setSourceModel(model);
    tree->setModel(proxy);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->addCopyToClipboardAction();
    tree->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree->header()->setStretchLastSection(false);
    columnsMenu = new TreeViewColumnsMenu(tree, QStringLiteral("livefeed_form"), QStringLiteral("treeView"),
                                          MonitorConfig::instance()->settings());
    connect(commands, &CommandManager::commandResponse, this, &LivefeedWidget::runAnswered);
    connect(actionRunLivefeed, &QAction::triggered, this, &LivefeedWidget::on_actionRunLivefeed_triggered);
}

void LivefeedWidget::setupForm()
{
    setObjectName(QStringLiteral("LivefeedForm"));
    resize(763, 644);
    actionRunLivefeed = named(new QAction(QIcon(QStringLiteral(":/Resources/12x12/play.png")),
                                          QCoreApplication::translate("LivefeedForm", "Run Livefeed"), this),
                              "actionRunLivefeed");
    auto* grid = gridOf(this, "gridLayout", 6);
    grid->setContentsMargins(0, 0, 0, 0);
    pages = named(new QStackedWidget(this), "stackedWidget");
    grid->addWidget(pages, 0, 0);

    auto* pageWork = named(new QWidget, "pageWork");
    auto* work = gridOf(pageWork, "gridLayout1", 6);
    work->setContentsMargins(0, 0, 0, 0);
    labGlobalState = named(new QLabel(pageWork), "labGlobalState");
    labGlobalState->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    labGlobalStateValue = named(new QLabel(pageWork), "labGlobalStateValue");
    tree = named(new TreeView(pageWork), "treeView");
    tree->setItemsExpandable(false);
    tree->setRootIsDecorated(false);
    work->addWidget(labGlobalState, 0, 0);
    work->addWidget(labGlobalStateValue, 0, 1);
    work->addWidget(tree, 1, 0, 1, 2);
    pages->addWidget(pageWork);

    QWidget* pageMsg = FormParts::messagePage("pageMsg", "gridLayout3", warning, "labelWarning", message, "labelMsg");
    pageMsg->layout()->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(pageMsg);
    // The table page was added first and has index 0, the message page index 1; setMessage()
    // relies on that order. The message page stays in front until setMessage() chooses.
    pages->setCurrentWidget(pageMsg);
}

void LivefeedWidget::setRunButton(QPushButton* button)
{
    runButton = button;
    connect(runButton, &QPushButton::clicked, this, &LivefeedWidget::on_actionRunLivefeed_triggered);
    updateState();
}

void LivefeedWidget::setClientId(const ClientId& newClient)
{
    if (newClient.isSameSource(client))
        return;
    client = newClient;
    // Forgetting the ticket makes runAnswered() drop a late answer for the previous appliance,
    // whose failure text must not show under the new one either.
    runTicket = 0;
    runFailure.clear();
    // Version 2 gives an empty text and so the table; version 1 gives the message page.
    setMessage(ClientIdManager::instance()->commandVersion(client) > LivefeedAfterVersion
                   ? QString()
                   : tr("Your firewall firmware do not support Livefeed."));
    model->setClientId(client);
    // Columns and sort order are set up once, so a later appliance keeps what the user has
    // arranged since.
    if (firstSelection) {
        columnsMenu->restoreColumns({});
        // The header shows an order from the start: the rows take it.
        tree->sortByColumn(0, Qt::AscendingOrder);
        firstSelection = false;
    }
    // An appliance whose modules came before the view opened shows them now.
    columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
    updateState();
}

void LivefeedWidget::setMessage(const QString& text)
{
    message->setText(text);
    message->setVisible(!text.isEmpty());
    warning->setVisible(!text.isEmpty());
    pages->setCurrentIndex(text.isEmpty() ? 0 : 1);
}

// An open ticket blocks a second run until the answer arrives or another appliance is chosen.
bool LivefeedWidget::mayRun() const
{
    return ClientIdManager::instance()->hasMonWriteLevel(client) && runTicket == 0;
}

// The first matching case wins. With 2 modules Failed, 1 Broken and 1 Running, the line reports 3
// failures and not the run. Missing data and all modules disabled also turn off the Run controls,
// whatever mayRun() said.
void LivefeedWidget::updateState()
{
    bool runnable = mayRun();
    const ClientLivefeedContainer* livefeed = SystemViews::livefeedContainer(client);
    if (!livefeed || !livefeed->isFed()) {
        labGlobalState->setPixmap(QPixmap());
        labGlobalStateValue->setText(tr("Updating..."));
        runnable = false;
    } else if (!runFailure.isEmpty()) {
        labGlobalState->setPixmap(picture(":/Resources/12x12/warning.png"));
        labGlobalStateValue->setText(formatColored(tr("Livefeed could not be run: %1").arg(runFailure), Qt::red));
    } else {
        const LivefeedList modules = livefeed->modules();
        const int failures = modules.countInState(Livefeed::Failed) + modules.countInState(Livefeed::Broken);
        if (failures > 0) {
            labGlobalState->setPixmap(picture(":/Resources/12x12/warning.png"));
            labGlobalStateValue->setText(formatColored(tr("Livefeed failure(s): %n", "", failures), Qt::red));
        } else if (modules.countInState(Livefeed::Running) > 0) {
            labGlobalState->setPixmap(picture(":/Resources/12x12/play.png"));
            labGlobalStateValue->setText(tr("Livefeed running..."));
        } else if (modules.allDisabled()) {
            labGlobalState->setPixmap(picture(":/Resources/12x12/led_red.png"));
            labGlobalStateValue->setText(tr("Livefeed is disabled."));
            runnable = false;
        } else {
            labGlobalState->setPixmap(picture(":/Resources/12x12/led_green.png"));
            labGlobalStateValue->setText(
                tr("All update succeed. Last Livefeed run: %1").arg(formatDate(modules.lastUpdate())));
        }
    }
    // The button is null until setRunButton() is called; the action exists from the constructor
    // on.
    if (runButton)
        runButton->setEnabled(runnable);
    actionRunLivefeed->setEnabled(runnable);
}

void LivefeedWidget::rememberRowCount()
{
    rowsBeforeChange = model->rowCount();
}

void LivefeedWidget::dataChanged(bool changed)
{
    // While the tree has its updates switched off, the proxy, the columns and the summary line all
    // stay as they are.
    if (!changed || !tree->updatesEnabled())
        return;
    proxy->refreshAfterData(rowsBeforeChange);
    columnsMenu->fitColumnsOnFirstRows(proxy->rowCount());
    updateState();
}

void LivefeedWidget::on_actionRunLivefeed_triggered(bool)
{
    if (!mayRun())
        return;
    // The old failure goes first, since updateState() would otherwise show it ahead of the module
    // states during the new run.
    runFailure.clear();
    commands->setConnId(ClientIdManager::instance()->connectionId(client));
    runTicket = commands->autoupdateNow();
    // Ticket 0 is taken as nothing sent, so no answer is awaited and the reason shows at once.
    if (runTicket == 0)
        runFailure = tr("the appliance is not connected");
    updateState();
}

void LivefeedWidget::runAnswered(const TavrikResponse& response, quint32 ticket)
{
    // Answers to other tickets are ignored. The test for 0 also drops an answer numbered 0 while
    // no run is open.
    if (ticket != runTicket || runTicket == 0)
        return;
    // Cleared before updateState(), because mayRun() refuses as long as a ticket is open.
    runTicket = 0;
    if (!response.isOk()) {
        const QString lines = response.errorLines().join(QLatin1Char(' '));
        runFailure = lines.isEmpty() ? tr("no answer from the appliance") : lines;
        updateState();
        return;
    }
    updateState();
    if (ClientLivefeedContainer* livefeed = SystemViews::livefeedContainer(client))
        livefeed->forceRefreshInfos(true);
}
