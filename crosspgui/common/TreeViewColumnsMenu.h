/*
 * Declares a columns menu that passes the tree's header to its base class and keeps a plain
 * pointer to the tree.
 */
#pragma once

#include "crosspgui/common/AbstractColumnsMenu.h"

class QTreeView;

// The columns menu of a tree view's header.
class TreeViewColumnsMenu : public AbstractColumnsMenu {
    Q_OBJECT
public:
    TreeViewColumnsMenu(QTreeView *treeView, const QString &widgetName, const QString &key, QSettings *settings);

    QTreeView *treeView() const { return m_treeView; }

protected:
    void addExtraActions() override;

private:
    QTreeView *m_treeView;
};
