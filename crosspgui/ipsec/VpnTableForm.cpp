/*
 * Builds the two pages of a stacked widget, one with the filter bar above the table and one with
 * an icon and a text, and leaves the first on top. The owner switches pages later.
 */
#include "crosspgui/ipsec/VpnTableForm.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/FormParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>

using FormParts::gridOf;
using FormParts::named;

void VpnTableForm::setupUi(QWidget* widget, const char* formName, QSize size, bool treeFirst)
{
    // A name the caller has already given is kept.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QString::fromLatin1(formName));
    widget->resize(size);
    gridLayout = gridOf(widget, "gridLayout", 6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = named(new QStackedWidget(widget), "stackedWidget");
    gridLayout->addWidget(stackedWidget, 0, 0);

    pageWork = named(new QWidget, "pageWork");
    gridLayout1 = gridOf(pageWork, "gridLayout1", treeFirst ? 6 : -1);
    gridLayout1->setContentsMargins(0, 0, 0, 0);
    // Only the moment of creation varies, not the place: the grid below puts the filter bar in row
    // 0 and the table in row 1 either way. Qt's default tab order follows creation, so treeFirst
    // puts the table first in it.
    const auto makeTree = [this] {
        treeView = named(new TreeView(pageWork), "treeView");
        treeView->setRootIsDecorated(false);
    };
    if (treeFirst)
        makeTree();
    filterWidget = named(new FilterWidget(pageWork), "filterWidget");
    if (!treeFirst)
        makeTree();
    gridLayout1->addWidget(filterWidget, 0, 0);
    gridLayout1->addWidget(treeView, 1, 0);
    stackedWidget->addWidget(pageWork);

    pageMsg = FormParts::messagePage("pageMsg", "gridLayout2", imgMessage, "imgMessage", labMessage, "labMessage");
    // Keeps the icon from growing wider than its size hint, which leaves the spare width to the
    // text.
    imgMessage->setSizePolicy(QSizePolicy::Maximum, imgMessage->sizePolicy().verticalPolicy());
    stackedWidget->addWidget(pageMsg);
    stackedWidget->setCurrentWidget(pageWork);
}
