/*
 * Draws a chart of the log partition's share per log category, or a page telling why there is
 * none. The constructor builds the two pages and the two series; setClientSelection() only stores
 * the selection, and update() does the rest. It fills the chart first and then picks the page by
 * rights, disk state and command-set version.
 */
#include "crosspgui/systemviews/LogSpaceWidget.h"

#include "crosspgui/common/GraphSeries.h"
#include "crosspgui/common/Histo.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/common/FormParts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

using FormParts::gridOf;
using FormParts::named;

namespace {

// The first right is counted for versions up to ReadRightsFromVersion, the second from it on.
constexpr quint32 LogRight = 4;
constexpr quint32 LogReadRight = 4194304;
constexpr int ReadRightsFromVersion = 8;
// From this version an appliance without a log disk can take an SD card.
constexpr int SdCardFromVersion = 9;

} // namespace

LogSpaceWidget::LogSpaceWidget()
{
    setupForm();
    auto* box = new QVBoxLayout(pageLogs);
    box->setContentsMargins(0, 0, 0, 0);
    chart = new Histo;
    box->addWidget(chart);
    chart->setTitle(tr("Allocated percent for logs files on the log partition"));
    chart->setAxisTitle(tr("Percent allocated on the partition"));
    allocatedSeries = chart->addSeries(tr("Free"), QColor(231, 236, 19));
    usedSeries = chart->addSeries(tr("Used"), QColor(0, 128, 255), QColor(200, 0, 0));
}

void LogSpaceWidget::setupForm()
{
    setObjectName(QStringLiteral("LogSpaceForm"));
    resize(571, 482);
    auto* grid = gridOf(this, "gridLayout");
    grid->setContentsMargins(0, 0, 0, 0);
    pages = named(new QStackedWidget(this), "stackedWidget");
    grid->addWidget(pages, 0, 0);
    pageLogs = named(new QWidget, "pageLogs");
    pages->addWidget(pageLogs);
    auto* pageNoLogs = FormParts::messagePage("pageNoLogs", "pageNoLogsGridLayout", labelNoLogImage, "labelNoLogImage",
                                              labelNoLogsText, "labelNoLogs");
    pageNoLogs->layout()->setContentsMargins(0, 0, 0, 0);
    labelNoLogsText->setText(QCoreApplication::translate("LogSpaceForm", "Logs are not supported on this firewall model"));
    pages->addWidget(pageNoLogs);
    // Index 0 is the chart and index 1 the message, as update() expects; the message shows until
    // logs are known to be available.
    pages->setCurrentWidget(pageNoLogs);
}

void LogSpaceWidget::setClientSelection(const ClientSelection& newSelection)
{
    selection = newSelection;
}

void LogSpaceWidget::update()
{
    if (selection.count() == 0)
        return;
    const ClientId client = selection.at(0);
    ClientDataManager::instance()->container(client, true);
    const ClientLogSpaceContainer* logSpace = SystemViews::logSpaceContainer(client);
    // While the kind is busy the last chart and page stay on screen.
    if (!logSpace || logSpace->isBusy())
        return;
    const LogDiskInfo& disk = logSpace->diskInfo();
    // Painting is held back until both series are refilled, so a half-filled chart is not drawn.
    chart->setUpdatesEnabled(false);
    allocatedSeries->clear();
    usedSeries->clear();
    const QStringList& codes = disk.categories();
    const QStringList& names = disk.categoryNames();
    for (int i = 0; i < codes.size(); ++i) {
        const LogCategoryInfo category = logSpace->categories().value(codes.at(i));
        allocatedSeries->addValue(double(category.maxSize()), names.value(i, codes.at(i)));
        // The used share is a percentage of the disk size: 50 out of 200 gives 25.0. A disk size
        // of 0 gives 0.0 instead of a division by zero.
        usedSeries->addValue(disk.diskSize() == 0 ? 0.0 : double(category.size()) * 100.0 / double(disk.diskSize()),
                             QString());
    }
    chart->setUpdatesEnabled(true);
    chart->update();

    // The refusal is set first, so the return after the rights test leaves it in place; the later
    // cases replace the page or the text.
    labelNoLogsText->setText(tr("Not enough level"));
    pages->setCurrentIndex(1);
    if (selection.countWithLevel(LogRight, -1, ReadRightsFromVersion) <= 0
        && selection.countWithLevel(LogReadRight, ReadRightsFromVersion, -1) <= 0)
        return;
    if (disk.logsAvailable()) {
        pages->setCurrentIndex(0);
        return;
    }
    // Version 8 gets the not-supported text, version 9 the SD card text.
    labelNoLogsText->setText(ClientIdManager::instance()->commandVersion(client) < SdCardFromVersion
                                 ? tr("Logs are not supported on this firewall model")
                                 : tr("Logs are ready to be activated by using a SD card."));
}
