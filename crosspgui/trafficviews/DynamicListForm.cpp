/*
 * Builds the widgets of the view by hand: a stack of two pages, one with the black and the white
 * list in a vertical splitter, the other with an image and a message. setupUi fills the form's
 * pointers and ends with retranslateUi, which needs them. retranslateUi sets nothing but texts, so
 * it can run again whenever the language changes.
 */
#include "crosspgui/trafficviews/DynamicListForm.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/FormParts.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

using FormParts::gridOf;
using FormParts::named;

namespace {

// The form is a plain struct without a tr() of its own, so the translation context is named here.
QString text(const char* source)
{
    return QCoreApplication::translate("DynamicListForm", source);
}

// Hands the new search bar and tree back through the reference parameters. The box has no parent
// until the splitter takes it.
QGroupBox* listBox(const char* name, FilterWidget*& filter, const char* filterName, TreeView*& tree,
                   const char* treeName)
{
    auto* box = named(new QGroupBox, name);
    auto* layout = new QVBoxLayout(box);
    filter = named(new FilterWidget(box), filterName);
    tree = named(new TreeView(box), treeName);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lists are shown flat, so rows neither expand nor leave room for branch arrows.
    tree->setItemsExpandable(false);
    tree->setRootIsDecorated(false);
    layout->addWidget(filter);
    layout->addWidget(tree);
    return box;
}

} // namespace

void DynamicListForm::setupUi(QWidget* widget)
{
    widget->resize(600, 450);
    const QIcon minus(QStringLiteral(":/Resources/16x16/minus.png"));
    // Both actions start without a text; retranslateUi gives them one.
    actionBlackListRemove = named(new QAction(minus, QString(), widget), "actionBlackListRemove");
    actionBlackListRemoveAll = named(new QAction(minus, QString(), widget), "actionBlackListRemoveAll");
    auto* top = gridOf(widget, "gridLayout", 0);
    top->setContentsMargins(4, 4, 4, 4);
    stackedWidget = named(new QStackedWidget(widget), "stackedWidget");
    top->addWidget(stackedWidget, 0, 0);

    pageWork = named(new QWidget, "pageWork");
    auto* work = gridOf(pageWork, "gridLayout_2", 3);
    work->setContentsMargins(0, 0, 0, 0);
    splitter = named(new QSplitter(Qt::Vertical, pageWork), "splitter");
    splitter->setHandleWidth(5);
    splitter->setChildrenCollapsible(false);
    work->addWidget(splitter, 0, 0);
    gbBlackList = listBox("gbBlackList", fwBlackList, "fwBlackList", tvBlackList, "tvBlackList");
    gbWhitelist = listBox("gbWhitelist", fwWhiteList, "fwWhiteList", tvWhiteList, "tvWhiteList");
    splitter->addWidget(gbBlackList);
    splitter->addWidget(gbWhitelist);
    stackedWidget->addWidget(pageWork);

    pageMsg = FormParts::messagePage("pageMsg", "gridLayout_3", labImg, "labImg", labMsg, "labMsg");
    stackedWidget->addWidget(pageMsg);
    // A stack shows the first page added to it, here pageWork, so the message page has to be
    // chosen explicitly until an appliance is set.
    stackedWidget->setCurrentWidget(pageMsg);
    retranslateUi();
}

void DynamicListForm::retranslateUi()
{
    actionBlackListRemove->setText(text("Remove from blacklist"));
    actionBlackListRemoveAll->setText(text("Remove all"));
    gbBlackList->setTitle(text("Black list"));
    gbWhitelist->setTitle(text("White list"));
}
