#include "crosspgui/datasource/DataSourceWidget.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/datasource/DataSourceSortedModel.h"
#include "crosspgui/shell/MonitorConfig.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

DataSourceWidget::DataSourceWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DataSourcesForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(splitter);

    auto* top = new QWidget(splitter);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* toolBarFrame = new QWidget(top);
    toolBarFrame->setObjectName(QStringLiteral("fraToolBar"));
    auto* toolBarLayout = new QHBoxLayout(toolBarFrame);
    toolBarLayout->setContentsMargins(0, 0, 0, 0);
    toolBarLayout->setSpacing(0);
    auto* filterBar = new QToolBar(toolBarFrame);
    filter = new FilterWidget(filterBar);
    filterBar->addWidget(filter);
    auto* commandBar = new QToolBar(toolBarFrame);
    toolBarLayout->addWidget(filterBar);
    toolBarLayout->addWidget(commandBar);
    topLayout->addWidget(toolBarFrame);

    tvDataSources = new TreeView(top);
    tvDataSources->setObjectName(QStringLiteral("tvDataSources"));
    tvDataSources->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvDataSources->setRootIsDecorated(false);
    topLayout->addWidget(tvDataSources);

    auto* logsBox = new QGroupBox(tr("Connections logs"), splitter);
    logsBox->setObjectName(QStringLiteral("gbLogs"));
    auto* logsLayout = new QVBoxLayout(logsBox);
    tbLogs = new QTextBrowser(logsBox);
    tbLogs->setObjectName(QStringLiteral("tbLogs"));
    tbLogs->setReadOnly(true);
    tbLogs->setContextMenuPolicy(Qt::CustomContextMenu);
    logsLayout->addWidget(tbLogs);
    splitter->setSizes({ 275, 10 });

    actionDisconnect = new QAction(
        QIcon(QStringLiteral(":/Resources/16x16/disconnection.png")), tr("Disconnect"), this);
    actionDisconnect->setObjectName(QStringLiteral("actionDisconnect"));
    actionRemove = new QAction(QIcon(QStringLiteral(":/Resources/16x16/minus.png")), tr("Remove..."), this);
    actionRemove->setObjectName(QStringLiteral("actionRemove"));
    commandBar->addSeparator();
    commandBar->addAction(actionRemove);
    commandBar->addSeparator();
    commandBar->addAction(actionDisconnect);
    connect(actionDisconnect, &QAction::triggered, this, &DataSourceWidget::on_actionDisconnect_triggered);
    connect(actionRemove, &QAction::triggered, this, &DataSourceWidget::on_actionRemove_triggered);

    DataSourceSortedModel* sorted = DataSourceModel::sortedInstance();
    tvDataSources->setModel(sorted);
    tvDataSources->setSortingEnabled(true);
    tvDataSources->header()->setSectionResizeMode(QHeaderView::Interactive);
    tvDataSources->header()->setStretchLastSection(false);
    filter->setProxyModel(sorted);
    columnsMenu = new TreeViewColumnsMenu(tvDataSources, QStringLiteral("data_sources_form"),
        QStringLiteral("tvDataSources"), MonitorConfig::instance()->settings());
    columnsMenu->restoreColumns(QStringList());
    tvDataSources->installEventFilter(this);

    connect(tbLogs, &QWidget::customContextMenuRequested, this,
        &DataSourceWidget::on_tbLogs_customContextMenuRequested);
    // Connecting delivers the lines the model kept while no window was open.
    connect(DataSourceModel::instance(), &DataSourceModel::newConnLog, this, &DataSourceWidget::newConnLog);
    if (sorted->rowCount() > 0)
        tvDataSources->setCurrentIndex(sorted->index(0, 0));
}

DataSourceWidget::~DataSourceWidget()
{
    const QString text = tbLogs->toPlainText();
    DataSourceModel::instance()->setPendingLogLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

QList<DataSourcePtr> DataSourceWidget::selectedSources() const
{
    const DataSourceSortedModel* sorted = DataSourceModel::sortedInstance();
    QList<int> rows;
    for (const QModelIndex& index : tvDataSources->selectionModel()->selectedRows())
        rows.append(sorted->mapToSource(index).row());
    std::sort(rows.begin(), rows.end());
    QList<DataSourcePtr> result;
    for (int row : rows)
        result.append(DataSourceModel::instance()->dataSourceAt(row));
    return result;
}

void DataSourceWidget::newConnLog(const QString& logline)
{
    if (!logline.isEmpty())
        tbLogs->append(logline);
}

void DataSourceWidget::on_actionDisconnect_triggered()
{
    for (const DataSourcePtr& source : selectedSources())
        ConnDispatcher::instance()->closeConnection(source->currentConnectionId);
}

void DataSourceWidget::on_actionRemove_triggered()
{
    const QList<DataSourcePtr> sources = selectedSources();
    DataSourceModel* model = DataSourceModel::instance();
    bool all = false;
    for (const DataSourcePtr& source : sources) {
        if (source->removeOnDisconnect) {
            MessageDialogs::information(this, tr("Disconnection in progress."));
            continue;
        }
        if (!all) {
            const QString text = tr("Are you sure you want to remove %1?").arg(source->name);
            if (sources.size() == 1) {
                if (!MessageDialogs::question(this, text))
                    continue;
            } else {
                const QMessageBox::StandardButton answer = MessageDialogs::askYesNoAll(this, text);
                if (answer == QMessageBox::YesToAll)
                    all = true;
                else if (answer != QMessageBox::Yes)
                    continue;
            }
        }
        if (source->isConnected() || source->isConnecting()) {
            // The model deletes the row when the connection reports the
            // unconnected state.
            source->removeOnDisconnect = true;
            ConnDispatcher::instance()->closeConnection(source->currentConnectionId);
        } else {
            model->removeDataSource(model->rowOf(source.data()));
        }
    }
}

bool DataSourceWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvDataSources && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Minus) {
            actionRemove->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DataSourceWidget::on_tbLogs_customContextMenuRequested(const QPoint& pos)
{
    QMenu* menu = tbLogs->createStandardContextMenu(pos);
    menu->addSeparator();
    QAction* clear = menu->addAction(tr("Clear logs"));
    clear->setObjectName(QStringLiteral("actionClearLogs"));
    connect(clear, &QAction::triggered, tbLogs, &QTextBrowser::clear);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(tbLogs->viewport()->mapToGlobal(pos));
}
