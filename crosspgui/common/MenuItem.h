#pragma once

#include <QtGlobal>

class QTreeWidgetItem;

// One entry of a static menu table; each level is an array ended by an entry
// whose id is 0.
struct MenuItem
{
    qint32 id;
    QTreeWidgetItem* item;
    MenuItem* children;
    qint32 flag;
};
