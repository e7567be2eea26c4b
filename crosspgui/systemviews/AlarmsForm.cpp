/*
 * Builds the widget tree of the alarms view and its English source texts. A stack holds two pages:
 * the log page, with a filter bar above a splitter of list and help frame, and a message page for
 * when there is no log. setupUi() must run before the pointers of the struct are used, and it ends
 * with retranslateUi(), which can be called again later to renew the texts.
 */
#include "crosspgui/systemviews/AlarmsForm.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/FormParts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>

using FormParts::gridOf;
using FormParts::named;

void AlarmsForm::setupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("AlarmsForm"));
    widget->resize(760, 658);
    auto* grid = gridOf(widget, "gridLayout");
    grid->setContentsMargins(0, 0, 0, 0);
    stackWidgetLog = named(new QStackedWidget(widget), "stackWidgetLog");
    stackWidgetLog->setLineWidth(1);
    grid->addWidget(stackWidgetLog, 0, 0);

    pageLog = named(new QWidget, "pageLog");
    auto* logGrid = gridOf(pageLog, "gridLayout_3");
    logGrid->setContentsMargins(0, 0, 0, 0);
    logGrid->setHorizontalSpacing(0);
    auto* bar = named(new QHBoxLayout, "horizontalLayout");
    pbPreFilter = named(new QPushButton(pageLog), "pbPreFilter");
    auto* line = named(new QFrame(pageLog), "line");
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    filterWidget = named(new FilterWidget(pageLog), "filterWidget");
    bar->addWidget(pbPreFilter);
    bar->addWidget(line);
    // The stretch of 1 gives the filter the spare width of the bar, while the button and the line
    // keep their own size.
    bar->addWidget(filterWidget, 1);
    logGrid->addLayout(bar, 0, 0);

    splitter = named(new QSplitter(Qt::Vertical, pageLog), "splitter");
    // Keeps the user from dragging either the list or the help frame down to nothing.
    splitter->setChildrenCollapsible(false);
    treeView = named(new TreeView(splitter), "treeView");
    treeView->setItemsExpandable(false);
    treeView->setSortingEnabled(true);
    splitter->addWidget(treeView);
    // The frame arrives with its parts already made; their pointers are copied to the members, and
    // adding the frame to the splitter gives it its parent.
    const FormParts::HelpFrame help = FormParts::helpFrame("gridLayout_2");
    help.frame->layout()->setContentsMargins(0, 0, 0, 0);
    fraBrowser = help.frame;
    fraBrowser->setObjectName(QStringLiteral("fraBrowser"));
    labUrl = help.labUrl;
    pbLoading = help.pbLoading;
    pbOpenInBrowser = help.pbOpenInBrowser;
    wvHelp = help.wvHelp;
    splitter->addWidget(fraBrowser);
    logGrid->addWidget(splitter, 1, 0);
    stackWidgetLog->addWidget(pageLog);

    pageNoLog = FormParts::messagePage("pageNoLog", "gridLayout_4", labelImgNoLog, "labelImgNoLog", labelNoLog,
                                       "labelNoLog");
    stackWidgetLog->addWidget(pageNoLog);
    stackWidgetLog->setCurrentWidget(pageLog);
    // Comes last because it writes to the button and the help parts, which are null until the
    // steps above have set them.
    retranslateUi();
}

void AlarmsForm::retranslateUi()
{
    pbPreFilter->setText(QCoreApplication::translate("AlarmsForm", "Predefined filter"));
    labUrl->setText(QCoreApplication::translate("AlarmsForm", "Help url"));
    pbOpenInBrowser->setText(QCoreApplication::translate("AlarmsForm", "Open in a browser"));
}
