#include "crosspgui/pvm/PvmListForm.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/FormParts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

using FormParts::gridOf;
using FormParts::named;

// A filter bar above its tree, a count below, on a grid of that widget.
void fillList(QWidget* pane, const char* gridName, FilterWidget*& filter, const char* filterName, TreeView*& tree,
              const char* treeName, QLabel*& count, const char* countName)
{
    auto* grid = gridOf(pane, gridName);
    filter = named(new FilterWidget(pane), filterName);
    tree = named(new TreeView(pane), treeName);
    count = named(new QLabel(pane), countName);
    grid->addWidget(filter, 0, 0);
    grid->addWidget(tree, 1, 0);
    grid->addWidget(count, 2, 0);
}

QWidget* listPane(const char* name, const char* gridName, FilterWidget*& filter, const char* filterName,
                  TreeView*& tree, const char* treeName, QLabel*& count, const char* countName)
{
    auto* pane = named(new QWidget, name);
    fillList(pane, gridName, filter, filterName, tree, treeName, count, countName);
    pane->layout()->setContentsMargins(0, 0, 0, 0);
    return pane;
}

QGroupBox* hostsBox(const char* name, const char* gridName, FilterWidget*& filter, const char* filterName,
                    TreeView*& tree, const char* treeName, QLabel*& count, const char* countName)
{
    auto* box = named(new QGroupBox, name);
    fillList(box, gridName, filter, filterName, tree, treeName, count, countName);
    return box;
}

// The help frame, its widgets named after the list they serve.
PvmListForm::Help helpFrame(const char* frameName, const char* gridName, const char* urlName, const char* loadingName,
                            const char* browserName, const char* viewName)
{
    const FormParts::HelpFrame parts = FormParts::helpFrame(gridName);
    PvmListForm::Help help{named(parts.frame, frameName), named(parts.labUrl, urlName),
                           named(parts.pbLoading, loadingName), named(parts.pbOpenInBrowser, browserName),
                           named(parts.wvHelp, viewName)};
    help.frame->layout()->setContentsMargins(0, 0, 0, 0);
    return help;
}

QSplitter* verticalSplitter(const char* name, bool collapsible)
{
    auto* splitter = named(new QSplitter(Qt::Vertical), name);
    splitter->setChildrenCollapsible(collapsible);
    return splitter;
}

QWidget* tabOf(QWidget* content, const char* name, const char* gridName)
{
    auto* tab = named(new QWidget, name);
    gridOf(tab, gridName)->addWidget(content, 0, 0);
    return tab;
}

QString text(const char* source)
{
    return QCoreApplication::translate("PvmListForm", source);
}

} // namespace

void PvmListForm::setupUi(QWidget* widget)
{
    auto* outer = gridOf(widget, "gridLayout", 0);
    outer->setContentsMargins(0, 0, 0, 0);
    stackedWidget = named(new QStackedWidget(widget), "stackedWidget");
    outer->addWidget(stackedWidget, 0, 0);

    pageNoVeyrac = FormParts::messagePage("pageNoVeyrac", "gridLayoutMessage", imgMessage, "imgMessage", labMessage,
                                          "labMessage");
    labMessage->setWordWrap(true);
    labMessage->setOpenExternalLinks(true);
    stackedWidget->addWidget(pageNoVeyrac);

    pageVeyrac = named(new QWidget, "pageVeyrac");
    auto* dataGrid = gridOf(pageVeyrac, "gridLayout1");
    dataGrid->setContentsMargins(0, 0, 0, 0);
    twPvmData = named(new QTabWidget(pageVeyrac), "twPvmData");
    dataGrid->addWidget(twPvmData, 0, 0);
    gbLastQuarter = named(new QGroupBox(pageVeyrac), "gbLastQuarter");
    auto* quarterGrid = gridOf(gbLastQuarter, "gridLayout2");
    labLastQuarterVuln = named(new QLabel(gbLastQuarter), "labLastQuarterVuln");
    labLastQuarterInfo = named(new QLabel(gbLastQuarter), "labLastQuarterInfo");
    labLastQuarterHost = named(new QLabel(gbLastQuarter), "labLastQuarterHost");
    quarterGrid->addWidget(labLastQuarterVuln, 0, 0);
    quarterGrid->addWidget(labLastQuarterInfo, 0, 1);
    quarterGrid->addWidget(labLastQuarterHost, 0, 2);
    dataGrid->addWidget(gbLastQuarter, 1, 0);
    stackedWidget->addWidget(pageVeyrac);

    splitterVuln = verticalSplitter("splitterVuln", true);
    splitterVulnHelp = verticalSplitter("splitterVulnHelp", false);
    splitterVulnHelp->addWidget(listPane("layoutWidget", "gridLayoutVuln", filterWidgetVulns, "filterWidgetVulns",
                                         vulnTreeView, "vulnTreeView", labVulnCount, "labVulnCount"));
    gbHostsByVuln = hostsBox("gbHostsByVuln", "gridLayout3", filterWidgetHostsByVuln, "filterWidgetHostsByVuln",
                             hostsByVulnTreeView, "hostsByVulnTreeView", labHostbyVulnCount, "labHostbyVulnCount");
    splitterVulnHelp->addWidget(gbHostsByVuln);
    splitterVuln->addWidget(splitterVulnHelp);
    vulnHelp = helpFrame("fraVulnHelpBrowser", "gridLayout4", "labVulnHelpUrl", "pbVulnHelpLoading",
                         "pbVulnHelpOpenBrowser", "wvVulnHelp");
    splitterVuln->addWidget(vulnHelp.frame);
    twPvmData->addTab(tabOf(splitterVuln, "tabVuln", "tabVulngridLayout"), QString());

    splitterSoftware = verticalSplitter("splitterSoftware", false);
    splitterSoftware->addWidget(listPane("layoutWidget1", "layoutSoftware", filterWidgetSoftwares,
                                         "filterWidgetSoftwares", softwareTreeView, "softwareTreeView",
                                         labSoftwareCount, "labSoftwareCount"));
    gbHostsBySoftware = hostsBox("gbHostsBySoftware", "gridLayout6", filterWidgetHostsBySoftware,
                                 "filterWidgetHostsBySoftware", hostsBySoftwareTreeView, "hostsBySoftwareTreeView",
                                 labHostbySoftwareCount, "labHostbySoftwareCount");
    splitterSoftware->addWidget(gbHostsBySoftware);
    twPvmData->addTab(tabOf(splitterSoftware, "tabSoftware", "gridLayout5"), QString());

    splitterTabInfo = verticalSplitter("splitterTabInfo", true);
    splitterInfo = verticalSplitter("splitterInfo", false);
    splitterInfo->addWidget(listPane("layoutWidget2", "gridLayoutInfos", filterWidgetInfos, "filterWidgetInfos",
                                     infoTreeView, "infoTreeView", labInfoCount, "labInfoCount"));
    gbHostsByInfo = hostsBox("gbHostsByInfo", "gridLayout7", filterWidgetHostsByInfo, "filterWidgetHostsByInfo",
                             hostsByInfoTreeView, "hostsByInfoTreeView", labHostbyInfoCount, "labHostbyInfoCount");
    splitterInfo->addWidget(gbHostsByInfo);
    splitterTabInfo->addWidget(splitterInfo);
    infoHelp = helpFrame("fraInfoHelpBrowser", "fraInfoHelpBrowseGgridLayout", "labInfoHelpUrl", "pbInfoHelpLoading",
                         "pbInfoHelpOpenBrowser", "wvInfoHelp");
    splitterTabInfo->addWidget(infoHelp.frame);
    twPvmData->addTab(tabOf(splitterTabInfo, "tabInfo", "tabInfoGridLayout"), QString());

    for (TreeView* list : {vulnTreeView, softwareTreeView, infoTreeView})
        list->setItemsExpandable(false);
    retranslateUi();
    stackedWidget->setCurrentIndex(DataPage);
    twPvmData->setCurrentIndex(VulnTab);
}

void PvmListForm::retranslateUi()
{
    gbLastQuarter->setTitle(text("In the last quarter"));
    twPvmData->setTabText(VulnTab, text("Vulnerabilities"));
    twPvmData->setTabText(SoftwareTab, text("Software"));
    twPvmData->setTabText(InfoTab, text("Events"));
    for (QGroupBox* box : {gbHostsByVuln, gbHostsBySoftware, gbHostsByInfo})
        box->setTitle(text("Hosts"));
    for (const Help* help : {&vulnHelp, &infoHelp}) {
        help->labUrl->setText(text("Help url"));
        help->pbOpenBrowser->setText(text("Open in a browser"));
    }
}
