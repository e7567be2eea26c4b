/*
 * Builds the widgets of the filtering view by hand: a stack whose first page splits vertically
 * into two trees, each under its own search bar, and whose second page holds an image and a
 * message. The form's pointers are null until setupUi has run, so it must come before any use of
 * them.
 */
#include "crosspgui/trafficviews/FilteringForm.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/FormParts.h"

#include <QGridLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

using FormParts::gridOf;
using FormParts::named;

namespace {

// A pane of the splitter: a search bar above its tree.
QWidget* searchedTree(QSplitter* splitter, FilterWidget*& filter, const char* filterName, TreeView*& tree,
                      const char* treeName)
{
    auto* pane = new QWidget(splitter);
    auto* box = new QVBoxLayout(pane);
    // Without spacing and margins the search bar sits directly on its tree and both fill the pane.
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    filter = named(new FilterWidget(pane), filterName);
    tree = named(new TreeView(pane), treeName);
    box->addWidget(filter);
    box->addWidget(tree);
    return pane;
}

} // namespace

void FilteringForm::setupUi(QWidget* widget)
{
    widget->resize(699, 625);
    auto* top = gridOf(widget, "gridLayout", 6);
    top->setContentsMargins(0, 0, 0, 0);
    stackedWidget = named(new QStackedWidget(widget), "stackedWidget");
    top->addWidget(stackedWidget, 0, 0);

    pageWork = named(new QWidget, "pageWork");
    auto* work = gridOf(pageWork, "gridLayout_2", 0);
    work->setContentsMargins(4, 4, 4, 4);
    splitter = named(new QSplitter(Qt::Vertical, pageWork), "splitter");
    splitter->setChildrenCollapsible(false);
    work->addWidget(splitter, 0, 0);
    // The pane is already a child of the splitter; addWidget settles its place, and the order of
    // the two calls puts this one on top.
    splitter->addWidget(searchedTree(splitter, filterWidget, "filterWidget", treeView, "treeView"));
    treeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter->addWidget(searchedTree(splitter, filterWidgetConnections, "filterWidgetConnections",
                                     treeViewConnections, "treeViewConnections"));
    // As the first page of the stack, this one stays current until other code chooses the message
    // page.
    stackedWidget->addWidget(pageWork);

    pageMsg = FormParts::messagePage("pageMsg", "gridLayout_3", labImg, "labImg", labMsg, "labMsg");
    stackedWidget->addWidget(pageMsg);
}
