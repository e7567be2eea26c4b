/*
 * Builds the columns menu on the tree view's header, so treeView must not be null, and adds no
 * extra entries.
 */
#include "crosspgui/common/TreeViewColumnsMenu.h"

#include <QTreeView>

TreeViewColumnsMenu::TreeViewColumnsMenu(QTreeView *treeView, const QString &widgetName, const QString &key,
                                         QSettings *settings)
    : AbstractColumnsMenu(treeView->header(), widgetName, key, settings), m_treeView(treeView)
{
}

void TreeViewColumnsMenu::addExtraActions()
{
}
