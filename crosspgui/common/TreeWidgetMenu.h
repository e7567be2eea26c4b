#pragma once

#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;
struct MenuItem;

// Builds a tree widget from a static menu table and shows, hides, enables,
// disables and selects its entries by id. Lookups search the table depth
// first (each entry, then its children, before the next entry).
class TreeWidgetMenu : public QObject
{
    Q_OBJECT
public:
    TreeWidgetMenu(QTreeWidget* tree, MenuItem* root);

    void build();
    qint32 idOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(qint32 id) const;
    MenuItem* entryOf(qint32 id) const;
    MenuItem* parentEntryOf(qint32 id) const;
    void select(qint32 id);
    void setEntryVisible(bool show, qint32 id);
    static void setItemDisabled(bool disabled, QTreeWidgetItem* item);
    void setEntryDisabled(bool disabled, qint32 id);
    void setEntriesDisabled(bool disabled, MenuItem* level);
    void setAllDisabled(bool disabled);

signals:
    // A tree item was made for the entry: its owner gives it text and icon.
    void setResources(MenuItem* menu);

private:
    void buildChildren(MenuItem* parent);
    void hide(MenuItem* entry);

    QTreeWidget* tree;
    MenuItem* root;
};
